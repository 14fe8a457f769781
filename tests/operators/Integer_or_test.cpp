// Chip matrix of the Integer_or members: every member on the three cores,
// checked on gpsim against the reference model (unsigned, truncated to the
// result's width).
#include <gtest/gtest.h>

#include "operators/Operator_test_support.h"

namespace quarlo::test {
namespace {

class Integer_or_chip : public ::testing::TestWithParam<Op_device> {};

TEST_P(Integer_or_chip, every_member_against_the_model) {
    Run_cases(GetParam(), Quick_cases(Integer_operator::Or, "Integer_or"));
}

TEST_P(Integer_or_chip, full_matrix_of_edge_values_and_placements) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    Run_cases(GetParam(), Full_cases(Integer_operator::Or, "Integer_or"));
}

INSTANTIATE_TEST_SUITE_P(Devices, Integer_or_chip,
                         ::testing::Values(Op_device::pic16f505, Op_device::pic16f877a_one_page, Op_device::pic16f877a,
                                           Op_device::pic18f452),
                         [](const ::testing::TestParamInfo<Op_device>& info) {
                             switch (info.param) {
                                 case Op_device::pic16f505: return std::string("pic16f505");
                                 case Op_device::pic16f877a_one_page: return std::string("pic16f877a_one_page");
                                 case Op_device::pic16f877a: return std::string("pic16f877a_four_pages");
                                 case Op_device::pic18f452: return std::string("pic18f452");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace quarlo::test
