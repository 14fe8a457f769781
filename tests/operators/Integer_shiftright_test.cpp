// >> on the chip: every member that runs, counts 0 to 17, 31, 32, 255 and
// 256 (and WORD or DWORD counts of 65536 and more), against the model of
// logical shifts; the BIT members report; worked lines.
#include <gtest/gtest.h>

#include "source/Messages.h"
#include "operators/Integer_shiftright.h"
#include "operators/Operator_II_test_support.h"

namespace quarlo::test {
namespace {

class Shiftright_chip : public ::testing::TestWithParam<Op_device> {};

TEST_P(Shiftright_chip, EveryMemberAgainstTheModel) {
    Run_op2_cases(GetParam(), Op2_cases(Op2::Shift_right, Shift_counts()));
}

QUARLO_OPERATOR_FULL_MATRIX_SUITE(Shiftright_full_chip);

TEST_P(Shiftright_full_chip, FullMatrixOfValuesAndPlacements) {
    std::vector<Op2_case> cases = Op2_full_cases(Op2::Shift_right, Shift_counts());
    Run_op2_cases(GetParam(), cases);
}

INSTANTIATE_TEST_SUITE_P(Devices, Shiftright_chip, Op_run_devices(), Op_device_name);

// The worked cases of the mended faults: logical at every width, the high
// part of op1 kept when the result is narrower, counts not wrapped.
TEST(Shiftright, MendedCasesOnTheChip) {
    std::vector<Op2_case> cases;
    auto add = [&](const char* member, uint32_t a, uint32_t b, Placement placement = Placement::same_bank) {
        Op2_case c;
        c.op = Op2::Shift_right;
        c.member = member;
        c.signature = Signature_of(member);
        c.a = a;
        c.b = b;
        c.placement = placement;
        cases.push_back(c);
    };
    add("Shiftright_NMBTDW", 40000, 1);                             // 20000, not negative
    add("Shiftright_DWNMDW", 0x80000000u, 1, Placement::res_is_op1);  // 0x40000000 in place too
    add("Shiftright_DWNMDW", 0x80000000u, 1);
    add("Shiftright_DWDWDW", 0x80000000u, 1, Placement::res_is_op1);
    add("Shiftright_DWNMWD", 0x12345678u, 16);  // the high word of op1 reaches the result
    add("Shiftright_WDDWWD", 0xFFFF, 0x100);    // a count of 256
    add("Shiftright_BTNMBI", 0xFF, 9);          // beyond the byte: 0
    add("Shiftright_WDNMBI", 0x8000, 15);
    Run_op2_cases(Op_device::pic16f877a, cases);
}

TEST(Shiftright, ConstantsFold) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Shiftright_NMNMWD("256", "4", "S1");
    Shiftright_NMNMWD("65535", "32", "S2");
    const std::vector<std::string> expected = {"\tClrf S1H", "\tMovlw 16", "\tMovwf S1", "\tClrf S2H", "\tClrf S2"};
    EXPECT_EQ(Lists.Output_list.lines(), expected);
}

TEST(Shiftright, WholeBytesIntoANarrowerResultMoveOnlyTheBytesKept) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Shiftright_WDNMBT("S1", "8", "S2");
    const std::vector<std::string> expected = {"\tMovfw S1H", "\tMovwf S2"};
    EXPECT_EQ(Lists.Output_list.lines(), expected);
    EXPECT_FALSE(Routine_requested("Rightshift_required"));
}

TEST(Shiftright, BitOperandsReportShiftRight) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Compile.Pass_number = 3;
    Shiftright_WDBIWD("S1", "S2", 1, "S3");
    EXPECT_TRUE(Lists.Output_list.lines().empty());
    ASSERT_EQ(Compile.Error_count, 1);
    bool found = false;
    for (const auto& line : Lists.Message_list.lines())
        found = found || line.find("This type of expression not supported in SHIFT RIGHT") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST(Shiftright, RunTimeLoopsOnTheTwelveBitCoreUsePageSafeJumps) {
    Start_op2_device(Op_device::pic16f505);
    Shiftright_DWBTDW("S1", "S2", "S3");
    bool page_jump = false;
    for (const auto& line : Lists.Output_list.lines()) {
        page_jump = page_jump || line.starts_with("\tF@Jump") || line.starts_with("\tset@page");
    }
    EXPECT_TRUE(page_jump);
    EXPECT_FALSE(Routine_requested("Rightshift32_required"));
}

}  // namespace
}  // namespace quarlo::test
