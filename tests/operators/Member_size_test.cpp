// Code size of the + - << >> members on the 14-bit core: each row is a
// member with its operands (all in bank 0, one code page, so no bank or page
// line is written) and the length of the reference sequence for that member,
// which its text may not exceed. A few reference sequences lose bits (the
// carry out of a WORD sum into a DWORD, the bits a BYTE shifted left into a
// WORD moves past bit 7); those rows keep every bit and carry, as the chip
// matrices check, and are bound by the words of that exact form instead.
// The test writes the member in pass 4, counts its instruction lines and
// prints both figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "writer/Mnemonics.h"
#include "operators/Operator_generators_II.h"
#include "operators/Operator_test_support.h"

namespace quarlo::test {
namespace {

struct Size_row {
    const char* member;
    const char* op1;
    const char* op2;
    const char* res;
    int reference;  // words of the reference sequence
    int exact = 0;  // where the reference loses bits: the words of the exact form
};

// S1 and S2 are the operands, S3 the result; a row whose res is S1 writes
// the result in place. Constants stand as their decimal texts.
const std::vector<Size_row> Rows = {
    // addition
    {"Add_BTBTWR", "S1", "S2", "", 2},
    {"Add_BTBTBT", "S1", "S2", "S3", 3},
    {"Add_BTBTBT", "S1", "S2", "S1", 2},
    {"Add_BTNMWR", "S1", "5", "", 2},
    {"Add_BTNMWR", "S1", "1", "", 1},
    {"Add_BTNMBT", "S1", "5", "S3", 3},
    {"Add_BTNMBT", "S1", "5", "S1", 2},
    {"Add_BTNMBT", "S1", "1", "S1", 1},
    {"Add_BTNMWD", "S1", "5", "S3", 5},
    {"Add_BTNMWD", "S1", "300", "S3", 7},
    {"Add_BTWDWD", "S1", "S2", "S3", 7},
    {"Add_NMWDWD", "5", "S2", "S3", 7},
    {"Add_NMWDWD", "300", "S2", "S3", 8},
    {"Add_NMWDWD", "1", "S2", "S2", 3},
    {"Add_WDWDWD", "S1", "S2", "S3", 8},
    {"Add_WDWDWD", "S1", "S2", "S1", 6},
    {"Add_BTBTDW", "S1", "S2", "S3", 10},
    {"Add_BTNMDW", "S1", "5", "S3", 7},
    {"Add_BTWDDW", "S1", "S2", "S3", 9, 10},
    {"Add_WDWDDW", "S1", "S2", "S3", 10, 12},
    {"Add_DWDWDW", "S1", "S2", "S1", 14},
    // subtraction
    {"Sub_BTBTDW", "S1", "S2", "S3", 11},
    {"Sub_BTBIWD", "S1", "S2", "S3", 8},
    {"Sub_BTNMWD", "S1", "5", "S3", 7},
    {"Sub_BTNMDW", "S1", "5", "S3", 12},
    {"Sub_BTWDWD", "S1", "S2", "S3", 7},
    {"Sub_WDBTWD", "S1", "S2", "S3", 7},
    {"Sub_WDBTWD", "S1", "S2", "S1", 4},
    {"Sub_WDNMWD", "S1", "300", "S3", 8},
    {"Sub_WDNMWD", "S1", "300", "S1", 6},
    {"Sub_WDWDWD", "S1", "S2", "S3", 8},
    {"Sub_WDWDWD", "S1", "S2", "S1", 6},
    {"Sub_DWDWDW", "S1", "S2", "S1", 14},
    // shift left by a constant
    {"Shiftleft_BTNMWR", "S1", "1", "", 2},
    {"Shiftleft_BTNMWR", "S1", "4", "", 2},
    {"Shiftleft_BTNMBT", "S1", "1", "S3", 3},
    {"Shiftleft_BTNMBT", "S1", "1", "S1", 2},
    {"Shiftleft_BTNMBT", "S1", "2", "S3", 5},
    {"Shiftleft_BTNMBT", "S1", "3", "S3", 7},
    {"Shiftleft_BTNMBT", "S1", "4", "S3", 3},
    {"Shiftleft_BTNMBT", "S1", "5", "S3", 5},
    {"Shiftleft_BTNMBT", "S1", "6", "S3", 6},
    {"Shiftleft_BTNMBT", "S1", "7", "S3", 4},
    {"Shiftleft_BTNMBT", "S1", "8", "S3", 1},
    {"Shiftleft_BTNMWD", "S1", "4", "S3", 4, 6},
    {"Shiftleft_WDNMBT", "S1", "4", "S3", 3},
    {"Shiftleft_WDNMWD", "S1", "1", "S3", 5},
    {"Shiftleft_WDNMWD", "S1", "2", "S3", 8},
    {"Shiftleft_WDNMWD", "S1", "7", "S3", 5},
    {"Shiftleft_WDNMWD", "S1", "8", "S3", 3},
    {"Shiftleft_WDNMWD", "S1", "9", "S3", 5},
    {"Shiftleft_WDNMWD", "S1", "12", "S3", 4},
    {"Shiftleft_WDNMWD", "S1", "15", "S3", 5},
    {"Shiftleft_WDNMWD", "S1", "16", "S3", 2},
    // shift right by a constant
    {"Shiftright_BTNMWR", "S1", "1", "", 2},
    {"Shiftright_BTNMWR", "S1", "4", "", 2},
    {"Shiftright_BTNMBT", "S1", "1", "S3", 3},
    {"Shiftright_BTNMBT", "S1", "2", "S3", 5},
    {"Shiftright_BTNMBT", "S1", "4", "S3", 3},
    {"Shiftright_BTNMBT", "S1", "6", "S3", 6},
    {"Shiftright_BTNMBT", "S1", "7", "S3", 4},
    {"Shiftright_WDNMWR", "S1", "1", "", 3},
    {"Shiftright_WDNMBT", "S1", "1", "S3", 3},
    {"Shiftright_WDNMBT", "S1", "2", "S3", 6},
    {"Shiftright_WDNMBT", "S1", "8", "S3", 2},
    {"Shiftright_WDNMBT", "S1", "9", "S3", 4},
    {"Shiftright_WDNMBT", "S1", "12", "S3", 3},
    {"Shiftright_WDNMBT", "S1", "15", "S3", 4},
    {"Shiftright_WDNMWD", "S1", "1", "S3", 5},
    {"Shiftright_WDNMWD", "S1", "2", "S3", 8},
    {"Shiftright_WDNMWD", "S1", "8", "S3", 3},
    {"Shiftright_WDNMWD", "S1", "12", "S3", 4},
    {"Shiftright_WDNMWD", "S1", "15", "S3", 5},
};

// The words of a member's text: every instruction line counts one word; a
// line of any other kind fails the count (-1).
int Words_of(const Size_row& row) {
    Lists.Output_list.clear();
    Bank.Current_bank = 0;
    Generator_call call;
    call.signature = Signature_of(row.member);
    call.op1 = row.op1;
    call.op2 = row.op2;
    call.res = row.res;
    call.bit1 = Bit1;
    call.bit2 = Bit2;
    call.bitr = Bitr;
    const Generator_function member = Installed_generator(row.member);
    if (member == nullptr) return -1;
    member(call);
    int words = 0;
    for (const auto& line : Lists.Output_list.lines()) {
        if (line.empty() || line[0] != '\t') continue;  // a label line
        const std::size_t end = line.find(' ', 1);
        if (Find_instruction(line.substr(1, end == std::string::npos ? std::string::npos : end - 1)) == nullptr)
            return -1;
        ++words;
    }
    return words;
}

TEST(Member_size, no_member_takes_more_words_than_its_reference_sequence) {
    Start_op_device(Op_device::pic16f877a_one_page);
    Install_operator_generators();
    Install_operator_generators_II();
    std::printf("%-20s %-6s %-6s %-4s %9s %5s\n", "member", "op1", "op2", "res", "reference", "ours");
    // Rows whose reference loses bits are marked with "*".
    int reference_total = 0, our_total = 0;
    for (const auto& row : Rows) {
        const int words = Words_of(row);
        std::printf("%-20s %-6s %-6s %-4s %9d %5d%s\n", row.member, row.op1, row.op2, row.res, row.reference, words,
                    row.exact != 0 ? " *" : "");
        reference_total += row.reference;
        our_total += words;
        EXPECT_GE(words, 1) << row.member << "(" << row.op1 << ", " << row.op2 << ", " << row.res << ")";
        EXPECT_LE(words, row.exact != 0 ? row.exact : row.reference)
            << row.member << "(" << row.op1 << ", " << row.op2 << ", " << row.res << ")";
    }
    std::printf("%-39s %9d %5d\n", "total", reference_total, our_total);
}

}  // namespace
}  // namespace quarlo::test
