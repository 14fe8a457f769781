// << on the chip: every member that runs, counts 0 to 17, 31, 32, 255 and
// 256 (and WORD or DWORD counts of 65536 and more), against the model of
// logical shifts; the BIT members report; worked lines.
#include <gtest/gtest.h>

#include "source/Messages.h"
#include "operators/Integer_shiftleft.h"
#include "operators/Operator_II_test_support.h"

namespace quarlo::test {
namespace {

class Shiftleft_chip : public ::testing::TestWithParam<Op_device> {};

TEST_P(Shiftleft_chip, EveryMemberAgainstTheModel) {
    Run_op2_cases(GetParam(), Op2_cases(Op2::Shift_left, Shift_counts()));
}

QUARLO_OPERATOR_FULL_MATRIX_SUITE(Shiftleft_full_chip);

TEST_P(Shiftleft_full_chip, FullMatrixOfValuesAndPlacements) {
    std::vector<Op2_case> cases = Op2_full_cases(Op2::Shift_left, Shift_counts());
    Run_op2_cases(GetParam(), cases);
}

INSTANTIATE_TEST_SUITE_P(Devices, Shiftleft_chip, Op_run_devices(), Op_device_name);

// The worked cases of the mended faults, on the 14-bit core.
TEST(Shiftleft, MendedCasesOnTheChip) {
    std::vector<Op2_case> cases;
    auto add = [&](const char* member, uint32_t a, uint32_t b) {
        Op2_case c;
        c.op = Op2::Shift_left;
        c.member = member;
        c.signature = Signature_of(member);
        c.a = a;
        c.b = b;
        cases.push_back(c);
    };
    add("Shiftleft_BTNMDW", 255, 8);   // 0x0000FF00, not sign-extended
    add("Shiftleft_BTBTDW", 255, 8);
    add("Shiftleft_BTNMWD", 255, 4);   // 12 bits kept
    add("Shiftleft_BTNMBI", 1, 0);     // a count of 0 copies bit 0
    add("Shiftleft_WDWDWD", 1, 256);   // a count of 256 clears the value
    add("Shiftleft_NMBTDW", 255, 20);  // 32-bit, no 16-bit loop
    add("Shiftleft_DWDWDW", 1, 31);
    Run_op2_cases(Op_device::pic16f877a, cases);
}

TEST(Shiftleft, ConstantsFoldWithoutWrappingTheCount) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Shiftleft_NMNMWD("1", "33", "S1");
    Shiftleft_NMNMWD("255", "8", "S2");
    std::vector<std::string> expected = {"\tClrf S1H", "\tClrf S1", "\tMovlw 255", "\tMovwf S2H", "\tClrf S2"};
    EXPECT_EQ(Lists.Output_list.lines(), expected);
}

TEST(Shiftleft, BitOperandsReportShiftLeft) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Compile.Pass_number = 3;
    Shiftleft_BIBTBT("S1", 2, "S2", "S3");
    EXPECT_TRUE(Lists.Output_list.lines().empty());
    ASSERT_EQ(Compile.Error_count, 1);
    bool found = false;
    for (const auto& line : Lists.Message_list.lines())
        found = found || line.find("This type of expression not supported in SHIFT LEFT") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST(Shiftleft, RunTimeCountsCallTheRoutinesAndSetTheirFlags) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Shiftleft_WDBTWD("S1", "S2", "S3");
    EXPECT_TRUE(Routine_requested("Leftshift_required"));
    Shiftleft_DWBTDW("S1", "S2", "S3");
    EXPECT_TRUE(Routine_requested("Leftshift32_required"));
    const std::vector<std::string> first = {"\tMovfw S1H", "\tMovwf PP0H", "\tMovfw S1", "\tMovwf PP0",
                                            "\tMovfw S2", "\tCall l@sh", "\tMovwf S3", "\tMovfw PP0H",
                                            "\tMovwf S3H"};
    const auto& lines = Lists.Output_list.lines();
    ASSERT_GE(lines.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + first.size()), first);
}

}  // namespace
}  // namespace quarlo::test
