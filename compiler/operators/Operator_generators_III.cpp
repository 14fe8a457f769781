/*
 * Chains the install functions of the six operator headers included here, so one call covers them
 * all; an operator left out of this chain is not installed by it.
 */
#include "operators/Operator_generators_III.h"

#include "operators/Integer_dig.h"
#include "operators/Integer_divide.h"
#include "operators/Integer_maximum.h"
#include "operators/Integer_minimum.h"
#include "operators/Integer_modulus.h"
#include "operators/Integer_reversebits.h"

namespace quarlo {

void Install_operator_generators_III() {
    Install_divide_generators();
    Install_modulus_generators();
    Install_maximum_generators();
    Install_minimum_generators();
    Install_reversebits_generators();
    Install_dig_generators();
}

}  // namespace quarlo
