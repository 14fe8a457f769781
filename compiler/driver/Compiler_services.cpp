#include "driver/Compiler_services.h"

#include <cstdint>
#include <optional>

#include "expressions/Expression_compiler.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Float_operators.h"
#include "operators/Operator_generators.h"
#include "operators/Operator_generators_II.h"
#include "operators/Operator_generators_III.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/assign/Array_elements.h"
#include "statements/tables/Edata_statement.h"
#include "writer/Mnemonics.h"

namespace quarlo {

namespace {

// The registry's change count just after the families were last installed;
// empty before the first install.
std::optional<uint64_t>& Installed_at_change() {
    static std::optional<uint64_t> change;
    return change;
}

// Installs every operator generator family, unless the registry is known to
// hold them still: nothing installed or cleared a member since the last
// install (tests put recorders of their own in between compiles).
void Install_generator_families() {
    if (Installed_at_change() == Generator_registry_changes()) return;
    Install_operator_generators();
    Install_operator_generators_II();
    Install_operator_generators_III();
    Install_float_generators();
    Installed_at_change() = Generator_registry_changes();
}

}  // namespace

void Install_compiler_services() {
    Install_expression_services();
    Install_generator_families();
    Install_function_compilers();
    Install_array_services();
    Install_edata_services();
    Install_assembler_words();
}

}  // namespace quarlo
