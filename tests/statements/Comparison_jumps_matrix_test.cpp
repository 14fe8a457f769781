// The = <> > < jump forms on the chip, against the oracle of
// Comparison_chip.h: every member without a FLOAT operand, reached through
// the registry in mode 3 (the key's own jump form) and in mode 2 (the key
// of the opposite operator), over the edge values of each kind and every
// constant that selects its own code path, with the operands in bank 0, in
// the highest bank and in different banks, on a 12-bit part, the 16F877A
// with its code on pages 1 to 3 and the 18F452. The full cross product, and
// the 16F628A and the 18F452 with every variable in bank 0, run under the
// ctest label "full".
#include <gtest/gtest.h>

#include "Comparison_chip.h"

namespace quarlo::test {
namespace {

class Comparison_jumps_on_chip : public ::testing::TestWithParam<Cmp_run> {};

TEST_P(Comparison_jumps_on_chip, every_member_in_both_modes_against_the_oracle) {
    Run_cmp_cases(GetParam(), Cmp_quick_cases());
}

class Comparison_jumps_full_on_chip : public ::testing::TestWithParam<Cmp_device> {};

TEST_P(Comparison_jumps_full_on_chip, full_matrix_of_values_modes_and_placements) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    Run_cmp_cases({GetParam()}, Cmp_full_cases());
}

INSTANTIATE_TEST_SUITE_P(Devices, Comparison_jumps_on_chip, ::testing::ValuesIn(Cmp_runs()), Cmp_run_name);
INSTANTIATE_TEST_SUITE_P(Devices, Comparison_jumps_full_on_chip, Cmp_full_matrix_devices(), Cmp_device_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Comparison_jumps_full_on_chip);

}  // namespace
}  // namespace quarlo::test
