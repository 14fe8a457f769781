// Chip matrix of the Integer_or members: every member on the three cores,
// checked on gpsim against the reference model (unsigned, truncated to the
// result's width).
#include <gtest/gtest.h>

#include "operators/Operator_test_support.h"

namespace quarlo::test {
namespace {

QUARLO_INTEGER_OPERATOR_CHIP_MATRIX(Integer_or_chip, Integer_operator::Or, "Integer_or");

}  // namespace
}  // namespace quarlo::test
