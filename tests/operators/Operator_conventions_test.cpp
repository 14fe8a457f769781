// The shared shapes of the integer operators: carries and borrows that must
// cross every byte, in-place updates of variables in other banks, two
// constants folded into a BIT as the chip computes them, and the worked
// examples whose text is the contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operators/Integer_addition.h"
#include "operators/Integer_and.h"
#include "operators/Integer_subtraction.h"
#include "operators/Operator_test_support.h"

namespace quarlo::test {
namespace {

// One row of the chip table: a generator with two operand values and the way its variables are
// placed. The operator stands twice, in op and at the head of the member's name, and nothing here
// compares the two, so a new row must keep them in step.
struct Chip_case {
    const char* what;
    Integer_operator op;
    // The name also carries the kinds, since Signature_of reads them from it: Add_BTNMDW takes a
    // BT and an NM operand and gives a DW result.
    const char* member;
    // The values are chosen so that a lost carry or borrow shows in the result. 65535 + 1 is
    // 0x10000, which would read 0 without the carry into the third byte; 1 - 100000 is 0xFFFE7961
    // in 32 bits, which needs the borrow in all the upper bytes.
    uint32_t a, b;
    // An in-place row fits only a member whose result has the kind of the operand it overwrites,
    // as in Add_DWWDDW with res_is_op1 or Sub_NMDWDW with res_is_op2.
    Placement placement;
};

// Each case names the result that used to come out wrong.
const std::vector<Chip_case> Carry_and_bank_cases = {
    {"B + 65535 into a DWORD keeps the carry out of bit 15", Integer_operator::Add, "Add_BTNMDW", 1, 65535,
     Placement::cross_bank},
    {"W + 1 into a DWORD keeps the carry out of bit 15", Integer_operator::Add, "Add_WDNMDW", 65535, 1,
     Placement::cross_bank},
    {"1 + W into a DWORD keeps the carry out of bit 15", Integer_operator::Add, "Add_NMWDDW", 1, 65535,
     Placement::same_bank},
    {"WORD + WORD into a DWORD keeps the carry", Integer_operator::Add, "Add_WDWDDW", 65535, 65535,
     Placement::cross_bank},
    {"BYTE + WORD into a DWORD keeps the carry", Integer_operator::Add, "Add_BTWDDW", 255, 65535,
     Placement::same_bank},
    {"DWORD += WORD in another bank carries into every byte", Integer_operator::Add, "Add_DWWDDW", 0x00FFFFFFu,
     0xFFFFu, Placement::res_is_op1},
    {"DWORD += DWORD in another bank carries into every byte", Integer_operator::Add, "Add_DWDWDW", 0xFFFFFFFFu, 1,
     Placement::res_is_op1},
    {"BIT - DWORD uses all four bytes", Integer_operator::Sub, "Sub_BIDWDW", 1, 100000, Placement::cross_bank},
    {"DWORD - BIT uses all four bytes", Integer_operator::Sub, "Sub_DWBIDW", 100000, 1, Placement::cross_bank},
    {"bit - 0 into a WORD", Integer_operator::Sub, "Sub_BIBTWD", 1, 0, Placement::same_bank},
    {"bit - 256 into a WORD", Integer_operator::Sub, "Sub_BIWDWD", 1, 256, Placement::same_bank},
    {"bit - constant 256 into a WORD", Integer_operator::Sub, "Sub_BINMWD", 1, 256, Placement::same_bank},
    {"bit - constant 0 into a WORD", Integer_operator::Sub, "Sub_BINMWD", 1, 0, Placement::cross_bank},
    {"W - 0 into a DWORD", Integer_operator::Sub, "Sub_WDNMDW", 1000, 0, Placement::cross_bank},
    {"5 - 40000 into a DWORD", Integer_operator::Sub, "Sub_NMWDDW", 5, 40000, Placement::cross_bank},
    {"300 - 65535 into a DWORD", Integer_operator::Sub, "Sub_NMWDDW", 300, 65535, Placement::same_bank},
    {"BYTE - WORD below 0 into a DWORD", Integer_operator::Sub, "Sub_BTWDDW", 0, 1, Placement::cross_bank},
    {"WORD - BYTE below 0 into a DWORD", Integer_operator::Sub, "Sub_WDBTDW", 0, 1, Placement::cross_bank},
    {"WORD - WORD below 0 into a DWORD", Integer_operator::Sub, "Sub_WDWDDW", 0, 1, Placement::cross_bank},
    {"WORD - 1 below 0 into a DWORD", Integer_operator::Sub, "Sub_WDNMDW", 0, 1, Placement::same_bank},
    {"DWORD -= DWORD in another bank borrows through every byte", Integer_operator::Sub, "Sub_DWDWDW", 0x10000u, 1,
     Placement::res_is_op1},
    {"DWORD -= WORD in another bank borrows through every byte", Integer_operator::Sub, "Sub_DWWDDW", 0x1000000u,
     0xFFFFu, Placement::res_is_op1},
    {"DWORD = constant - DWORD in place", Integer_operator::Sub, "Sub_NMDWDW", 1000, 0xFFFFFFFFu,
     Placement::res_is_op2},
    {"BYTE += bit with the bit in another bank", Integer_operator::Add, "Add_BTBIBT", 255, 1, Placement::res_is_op1},
    {"BYTE -= bit with the bit in another bank", Integer_operator::Sub, "Sub_BTBIBT", 0, 1, Placement::res_is_op1},
    {"BYTE |= bit with the bit in another bank", Integer_operator::Or, "Or_BTBIBT", 0x40, 1, Placement::res_is_op1},
    {"WORD ^= bit with the bit in another bank", Integer_operator::Xor, "Xor_WDBIWD", 0x1234, 1,
     Placement::res_is_op1},
    {"6 & 3 into a BIT is bit 0 of 2", Integer_operator::And, "And_NMNMBI", 6, 3, Placement::same_bank},
    {"4 & 12 into a BIT is bit 0 of 4", Integer_operator::And, "And_NMNMBI", 4, 12, Placement::same_bank},
    {"1 | 2 into a BIT is bit 0 of 3", Integer_operator::Or, "Or_NMNMBI", 1, 2, Placement::same_bank},
    {"3 ^ 2 into a BIT is bit 0 of 1", Integer_operator::Xor, "Xor_NMNMBI", 3, 2, Placement::same_bank},
    {"1 + 1 into a BIT is bit 0 of 2", Integer_operator::Add, "Add_NMNMBI", 1, 1, Placement::same_bank},
};

// Holds no state of its own; the parameter is the device, so each device runs the whole table as a
// separate test.
class Mended_cases : public ::testing::TestWithParam<Op_device> {};

TEST_P(Mended_cases, carries_borrows_banks_and_bit_folds_on_the_chip) {
    std::vector<Op_case> cases;
    // Turns each row into the case type that Op_program runs. The signature is derived from the
    // member's name here, so the table can't give kinds that disagree with the name.
    for (const auto& c : Carry_and_bank_cases) {
        Op_case op_case;
        op_case.op = c.op;
        op_case.member = c.member;
        op_case.signature = Signature_of(c.member);
        op_case.a = c.a;
        op_case.b = c.b;
        op_case.placement = c.placement;
        cases.push_back(op_case);
    }
    // The device is started before the generators are installed, and both come before the batches
    // are run.
    Start_op_device(GetParam());
    Install_operator_generators();
    // The last argument is 700 for all four devices, the figure Op2_program sets for its 12-bit
    // core and the lowest of its limits.
    Run_in_batches<Op_program>(GetParam(), cases, 700);
}

// Covers the 12-bit core, the 14-bit core in its one-page and its ordinary setup, and the 16-bit
// core, because carries and bank changes are written differently on each.
INSTANTIATE_TEST_SUITE_P(Devices, Mended_cases,
                         ::testing::Values(Op_device::pic16f505, Op_device::pic16f877a_one_page, Op_device::pic16f877a,
                                           Op_device::pic18f452));

// Two constants into a BIT: the bit is bit 0 of the folded value, without
// the loader's "treated as 1" warning.
TEST(Constant_folds, two_constants_into_a_bit_take_bit_0_without_a_warning) {
    struct Case {
        const char* what;
        // The generators are called directly through this pointer. The bit number comes last
        // because it belongs to the result, the only BIT among the three.
        void (*member)(const std::string&, const std::string&, const std::string&, uint8_t);
        const char* a;
        const char* b;
        const char* expected;
    };
    // Most rows tell bit 0 apart from "not zero": 6 & 3 is 2, 256 & 256 is 256 and 1 + 1 is 2, all
    // non-zero with bit 0 clear, so Bcf is expected. 7 & 3 and 5 - 2 both give 3, whose bit 0 is
    // set, so Bsf is expected.
    const std::vector<Case> cases = {
        {"6 & 3", And_NMNMBI, "6", "3", "\tBcf S3,5\n"},
        {"7 & 3", And_NMNMBI, "7", "3", "\tBsf S3,5\n"},
        {"256 & 256", And_NMNMBI, "256", "256", "\tBcf S3,5\n"},
        {"1 + 1", Add_NMNMBI, "1", "1", "\tBcf S3,5\n"},
        {"5 - 2", Sub_NMNMBI, "5", "2", "\tBsf S3,5\n"},
    };
    for (const auto& c : cases) {
        // A fresh start for each case, because both lists are checked whole below and text left by
        // an earlier case would count against this one.
        Start_op_device(Op_device::pic16f877a_one_page);
        c.member(c.a, c.b, "S3", 5);
        std::string text;
        for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
        EXPECT_EQ(text, c.expected) << c.what;
        // Stricter than looking for the one warning: a message of any kind fails the case.
        EXPECT_TRUE(Lists.Message_list.lines().empty()) << c.what << " gave a message";
    }
}

// BIT - 2 into a BYTE warns; BIT - 1 does not.
TEST(Warnings, bit_minus_a_constant_above_1_into_a_byte) {
    // A bit is at most 1, so bit - 2 is below 0 whatever the bit holds, while bit - 1 can still
    // give 0 and bit - 0 never goes below 0.
    struct Case {
        const char* what;
        const char* constant;
        bool warns;
    };
    for (const Case& c : std::vector<Case>{{"bit - 2", "2", true}, {"bit - 1", "1", false}, {"bit - 0", "0", false}}) {
        Start_op_device(Op_device::pic16f877a_one_page);
        Install_operator_generators();
        // Here the bit number 3 follows the first operand, as that is the BIT; the result S3 is a
        // whole BYTE and takes none.
        Sub_BINMBT("S1", 3, c.constant, "S3");
        std::string messages;
        for (const auto& line : Lists.Message_list.lines()) messages += line + "\n";
        // Checks both directions: the warning must be there when warns is true and absent when it
        // is false. Other messages don't affect the outcome.
        EXPECT_EQ(messages.find("Possible incorrect SUBTRACTION") != std::string::npos, c.warns) << c.what << ": " << messages;
    }
}

// The worked examples of the generators whose text is the contract.
TEST(Worked_examples, text_of_the_documented_forms) {
    struct Case {
        const char* what;
        Op_device device;
        // A lambda without captures converts to this plain pointer, which lets generators with
        // different parameter lists, such as And_BTNMWR with two and Add_BTNMBT with three, share
        // one table.
        void (*run)();
        const char* expected;
    };
    // The order of lines matters because of the flags. Movwf, Movfw and Clrf leave the carry
    // alone, so it survives from the low byte to the high one. Incf sets only Z on the 14-bit
    // core, so WORD + 1 tests Z: 0x00FF becomes 0x00 in the low byte, then the high byte steps to
    // 1. After Subwf a clear carry means a borrow: 0x0100 - 1 leaves 0xFF, W becomes 1 and the
    // high byte drops to 0. The 12-bit core has no Addlw, so its form loads 1 instead.
    const std::vector<Case> cases = {
        {"B = B + 1 is one increment", Op_device::pic16f877a_one_page, [] { Add_BTNMBT("S1", "1", "S1"); },
         "\tIncf S1,F\n"},
        {"B = C + 1 increments into W and stores", Op_device::pic16f877a_one_page,
         [] { Add_BTNMBT("S2", "1", "S1"); }, "\tIncf S2,W\n\tMovwf S1\n"},
        {"B = B - 1 is one decrement", Op_device::pic16f877a_one_page, [] { Sub_BTNMBT("S1", "1", "S1"); },
         "\tDecf S1,F\n"},
        {"B = C - 3", Op_device::pic16f877a_one_page, [] { Sub_BTNMBT("S2", "3", "S1"); },
         "\tMovlw 3\n\tSubwf S2,W\n\tMovwf S1\n"},
        {"W = 5 - B on the 14-bit core", Op_device::pic16f877a_one_page, [] { Sub_NMBTWR("5", "S2"); },
         "\tMovfw S2\n\tSublw 5\n"},
        {"mirror: 5 + B writes what B + 5 writes", Op_device::pic16f877a_one_page, [] { Add_NMBTBT("5", "S2", "S3"); },
         "\tMovlw 5\n\tAddwf S2,W\n\tMovwf S3\n"},
        {"B & 0 in place", Op_device::pic16f877a_one_page, [] { And_BTNMBT("S1", "0", "S1"); },
         "\tMovlw 0\n\tAndwf S1,F\n"},
        {"B & 300 writes the constant's text", Op_device::pic16f877a_one_page, [] { And_BTNMWR("S1", "300"); },
         "\tMovlw 300\n\tAndwf S1,W\n"},
        {"A & B into a DWORD", Op_device::pic16f877a_one_page, [] { And_BTBTDW("S1", "S2", "S3"); },
         "\tMovfw S1\n\tAndwf S2,W\n\tClrf S3HHH\n\tClrf S3HH\n\tClrf S3H\n\tMovwf S3\n"},
        {"D1 & D2 into a BYTE reads the low bytes only", Op_device::pic16f877a_one_page,
         [] { And_DWDWBT("S1", "S2", "S3"); }, "\tMovfw S1\n\tAndwf S2,W\n\tMovwf S3\n"},
        {"three WORDs on the 16-bit core", Op_device::pic18f452, [] { Add_WDWDWD("S2", "S3", "S1"); },
         "\tMovlb 1\nram_bank = 1\n\tMovfw S3\n\tAddwf S2,W\n\tMovwf S1\n\tMovfw S3H\n\tAddwfc S2H,W\n\tMovwf S1H\n"},
        {"three WORDs on the 14-bit core", Op_device::pic16f877a_one_page, [] { Add_WDWDWD("S2", "S3", "S1"); },
         "\tMovfw S2\n\tAddwf S3,W\n\tMovwf S1\n\tMovfw S2H\n\tSkpnc\n\tAddlw 1\n\tAddwf S3H,W\n\tMovwf S1H\n"},
        {"WORD + 1 in place", Op_device::pic16f877a_one_page, [] { Add_WDNMWD("S1", "1", "S1"); },
         "\tIncf S1,F\n\tSkpnz\n\tIncf S1H,F\n"},
        {"WORD - 1 in place", Op_device::pic16f877a_one_page, [] { Sub_WDNMWD("S1", "1", "S1"); },
         "\tMovlw 1\n\tSubwf S1,F\n\tMovlw 0\n\tSkpc\n\tAddlw 1\n\tSubwf S1H,F\n"},
        {"WORD - 1 in place on the 12-bit core", Op_device::pic16f505, [] { Sub_WDNMWD("S1", "1", "S1"); },
         "\tMovlw 1\n\tSubwf S1,F\n\tMovlw 0\n\tBtfss STATUS,0\n\tMovlw 1\n\tSubwf S1H,F\n"},
        {"B - C into a WORD keeps the borrow in the high byte", Op_device::pic16f877a_one_page,
         [] { Sub_BTBTWD("S1", "S2", "S3"); },
         "\tMovfw S2\n\tSubwf S1,W\n\tMovwf S3\n\tClrf S3H\n\tSkpc\n\tDecf S3H,F\n"},
    };
    for (const auto& c : cases) {
        // The device is part of the row, since the same operation has a different text on each
        // core; the start also precedes the call because the generator writes for the current
        // device.
        Start_op_device(c.device);
        c.run();
        std::string text;
        for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
        // Compares the text exactly, including tabs, operand order and the bank lines of the
        // 16-bit row, so an equivalent sequence with another wording fails too.
        EXPECT_EQ(text, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace quarlo::test
