// Chip matrix of the Integer_addition members: every member on the three cores,
// checked on gpsim against the reference model (unsigned, truncated to the
// result's width).
#include <gtest/gtest.h>

#include "operators/Operator_test_support.h"

namespace quarlo::test {
namespace {

QUARLO_INTEGER_OPERATOR_CHIP_MATRIX(Integer_addition_chip, Integer_operator::Add, "Integer_addition");

}  // namespace
}  // namespace quarlo::test
