// The value forms of the six operators on the chip, against the oracle of
// Comparison_chip.h: every member without a FLOAT operand, reached through
// the registry in mode 1, leaves W = 1 or 0 as the relation holds (a
// constant above 1 never equal to a BIT) and the RAM
// bank the writer tracks. Same values, placements and devices as the jump
// forms; the full cross product runs under the ctest label "full".
#include <gtest/gtest.h>

#include "Comparison_chip.h"

namespace quarlo::test {
namespace {

class Comparison_values_on_chip : public ::testing::TestWithParam<Cmp_run> {};

TEST_P(Comparison_values_on_chip, every_member_leaves_the_oracle_value_in_w) {
    // Both halves of the quick jump cases (modes 2 and 3) as value forms.
    std::vector<Cmp_case> cases = Cmp_quick_cases();
    for (auto& c : cases) c.mode = 3;
    Run_cmp_cases(GetParam(), As_value_forms(cases));
}

class Comparison_values_full_on_chip : public ::testing::TestWithParam<Cmp_device> {};

TEST_P(Comparison_values_full_on_chip, full_matrix_of_values_and_placements) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    Run_cmp_cases({GetParam()}, As_value_forms(Cmp_full_cases()));
}

INSTANTIATE_TEST_SUITE_P(Devices, Comparison_values_on_chip, ::testing::ValuesIn(Cmp_runs()), Cmp_run_name);
INSTANTIATE_TEST_SUITE_P(Devices, Comparison_values_full_on_chip, Cmp_full_matrix_devices(), Cmp_device_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Comparison_values_full_on_chip);

}  // namespace
}  // namespace quarlo::test
