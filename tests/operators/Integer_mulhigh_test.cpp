// ** and */ on the chip: every member against the high and middle words of
// the product of the operands' low 16 bits; folds; the BIT members of **.
#include <gtest/gtest.h>

#include "source/Messages.h"
#include "operators/Integer_mulhigh.h"
#include "operators/Integer_mulmiddle.h"
#include "operators/Operator_II_test_support.h"

namespace quarlo::test {
namespace {

// 65536 and 70000 do not fit in 16 bits. Only the low 16 bits of an operand count, so they act as
// 0 and 4464.
const std::vector<uint32_t>& Constants() {
    static const std::vector<uint32_t> k = {0, 1, 2, 255, 256, 300, 1000, 32768, 65535, 65536, 70000};
    return k;
}

class Product_part_chip : public ::testing::TestWithParam<Op_device> {};

TEST_P(Product_part_chip, HighWordAgainstTheModel) { Run_op2_cases(GetParam(), Op2_cases(Op2::Mulhigh, Constants())); }

TEST_P(Product_part_chip, MiddleWordAgainstTheModel) {
    Run_op2_cases(GetParam(), Op2_cases(Op2::Mulmiddle, Constants()));
}

INSTANTIATE_TEST_SUITE_P(Devices, Product_part_chip,
                         Op_run_devices({Op_device::pic16f505, Op_device::pic16f877a_one_page, Op_device::pic18f452,
                                         Op_device::pic18f4520, Op_device::pic18f26k22}),
                         Op_device_name);

TEST(Product_part, EdgeProductsOnTheChip) {
    // The signature is derived from the member's name, so the operand kinds cannot disagree with
    // the member that is run.
    auto make = [](Op2 op, const char* member, uint32_t a, uint32_t b) {
        Op2_case c;
        c.op = op;
        c.member = member;
        c.signature = Signature_of(member);
        c.a = a;
        c.b = b;
        return c;
    };
    // 65535 * 65535 is 0xFFFE0001, with high word 0xFFFE and middle word 0xFE00. 255 * 255 is
    // 0xFE01, so its high word is 0 and its middle word 254. 300 * 200 is 0xEA60, whose middle
    // word is 234.
    Run_op2_cases(Op_device::pic16f877a_one_page,
                  {make(Op2::Mulhigh, "Mulhigh_WDWDWD", 65535, 65535), make(Op2::Mulmiddle, "Mulmiddle_WDWDWD", 65535, 65535),
                   make(Op2::Mulhigh, "Mulhigh_BTBTBT", 255, 255), make(Op2::Mulmiddle, "Mulmiddle_BTBTBT", 255, 255),
                   make(Op2::Mulmiddle, "Mulmiddle_WDNMWD", 300, 200)});
}

// The folds keep what the run-time code keeps: the middle word of
// 65535 */ 65535 is 65024, 300 ** 300 is 1, 300 */ 300 is 351.
TEST(Product_part, FoldsKeepTheRunTimeBits) {
    struct Row {
        const char* what;
        void (*run)();
        std::vector<std::string> lines;
    };
    // Expected bytes: 65024 is 254 * 256 + 0, and the zero low byte is written with Clrf instead
    // of a load. 300 * 300 is 0x15F90, so the high word is 1 and the middle word is 1 * 256 + 95.
    const std::vector<Row> rows = {
        {"65535 */ 65535", [] { Mulmiddle_NMNMWD("65535", "65535", "S1"); }, {"\tMovlw 254", "\tMovwf S1H", "\tClrf S1"}},
        {"300 ** 300", [] { Mulhigh_NMNMWD("300", "300", "S1"); }, {"\tClrf S1H", "\tMovlw 1", "\tMovwf S1"}},
        {"300 */ 300", [] { Mulmiddle_NMNMWD("300", "300", "S1"); }, {"\tMovlw 1", "\tMovwf S1H", "\tMovlw 95", "\tMovwf S1"}},
    };
    for (const auto& row : rows) {
        // Each row needs a fresh start, because the whole output list is compared and lines of an
        // earlier row would make it fail.
        Start_op2_device(Op_device::pic16f877a_one_page);
        row.run();
        EXPECT_EQ(Lists.Output_list.lines(), row.lines) << row.what;
    }
}

// A BIT operand must give exactly one error, no output line and no request for the multiply
// routine, so a refused member leaves nothing behind for the library to supply.
TEST(Product_part, BitOperandsOfMulhighReport) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Compile.Pass_number = 3;
    Mulhigh_BIBTBT("S1", 1, "S2", "S3");
    EXPECT_TRUE(Lists.Output_list.lines().empty());
    EXPECT_EQ(Compile.Error_count, 1);
    EXPECT_FALSE(Routine_requested("Multiply_required"));
}

TEST(Product_part, MiddleOfAWordBySomeConstantReadsPP2HAndPP0) {
    Start_op2_device(Op_device::pic16f877a_one_page);
    Mulmiddle_WDNMWD("S1", "1000", "S2");
    const auto& lines = Lists.Output_list.lines();
    // This has to be an ASSERT: with fewer than four lines, the iterator lines.end() - 4 below
    // would point before the list.
    ASSERT_GE(lines.size(), 4u);
    // Only the last four lines are compared, so the loading of the operands may change freely. The
    // middle word takes its low byte from PP2H and its high byte from PP0.
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    const std::vector<std::string> expected = {"\tMovfw PP2H", "\tMovwf S2", "\tMovfw PP0", "\tMovwf S2H"};
    EXPECT_EQ(tail, expected);
}

}  // namespace
}  // namespace quarlo::test
