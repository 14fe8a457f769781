#include "driver/Compiler_services.h"

#include "expressions/Expression_compiler.h"
#include "operators/Float_operators.h"
#include "operators/Operator_generators.h"
#include "operators/Operator_generators_II.h"
#include "operators/Operator_generators_III.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/assign/Array_elements.h"
#include "statements/tables/Edata_statement.h"

namespace quarlo {

void Install_compiler_services() {
    Install_expression_services();
    Install_operator_generators();
    Install_operator_generators_II();
    Install_operator_generators_III();
    Install_float_generators();
    Install_function_compilers();
    Install_array_services();
    Install_edata_services();
}

}  // namespace quarlo
