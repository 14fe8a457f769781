/*
 * Forwards one call to the install function of each operator header included here; a further
 * operator in this group needs both its include and its call.
 */
#include "operators/Operator_generators.h"

#include "operators/Integer_addition.h"
#include "operators/Integer_and.h"
#include "operators/Integer_or.h"
#include "operators/Integer_subtraction.h"
#include "operators/Integer_xor.h"

namespace quarlo {

void Install_operator_generators() {
    Install_addition_generators();
    Install_subtraction_generators();
    Install_and_generators();
    Install_or_generators();
    Install_xor_generators();
}

}  // namespace quarlo
