// The generated text of the documented forms of division, modulus, MAX,
// MIN, REV and DIG (the lines themselves are the contract there), and the
// same text in passes 3 and 4.
#include <gtest/gtest.h>

#include "Operator_test_support.h"
#include "source/Messages.h"
#include "operators/Integer_dig.h"
#include "operators/Integer_divide.h"
#include "operators/Integer_maximum.h"
#include "operators/Integer_minimum.h"
#include "operators/Integer_modulus.h"
#include "operators/Integer_reversebits.h"
#include "operators/Operator_generators_III.h"

namespace quarlo::test {
namespace {

// Joins the output list into one string with a newline after every line, so an empty list gives
// "", which is what the in-place cases that generate nothing expect. It does not clear the list,
// so each test clears it before generating.
std::string Text() {
    std::string text;
    for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
    return text;
}

// run is a plain function pointer, so the lambdas in the table can't capture anything; they reach
// the generators through literals and globals. expected holds the whole text, tabs and newlines
// included, because the comparison is exact.
struct Text_case {
    const char* what;
    Op_device device;
    void (*run)();
    const char* expected;
};

// Constants appear split into bytes, high byte first: 1000 is 3 * 256 + 232, and 300 is 1 * 256 +
// 44. A modulus by a power of two masks with one less: 1024 gives 1023, so the low byte is copied
// whole and only the high byte is masked, with 3. For BYTE / 128 the first Rlf puts bit 7 in
// carry, the second brings it into bit 0 of S2, and the mask removes what S2 held before.
const Text_case Text_cases[] = {
    {"BYTE / 4 in place: two halvings", Op_device::pic16f877a_one_page, [] { Div_BTNMBT("S1", "4", "S1"); },
     "\tClrc\n\tRrf S1,F\n\tClrc\n\tRrf S1,F\n"},
    {"BYTE / 128 into another BYTE: bit 7 rotated into bit 0", Op_device::pic16f877a_one_page,
     [] { Div_BTNMBT("S1", "128", "S2"); }, "\tRlf S1,W\n\tRlf S2,F\n\tMovlw 1\n\tAndwf S2,F\n"},
    {"BYTE / 2 into W", Op_device::pic16f877a_one_page, [] { Div_BTNMWR("S1", "2"); }, "\tClrc\n\tRrf S1,W\n"},
    {"BYTE / 65538 into W: the divisor is not cut to 2", Op_device::pic16f877a_one_page,
     [] { Div_BTNMWR("S1", "65538"); }, "\tClrw\n"},
    {"WORD / 8 into a BYTE: the counted loop", Op_device::pic16f877a_one_page,
     [] {
         // Fixes the number that the expected text carries in D@LB5, whatever ran earlier.
         Counters.Expression_label_counter = 5;
         // 8 is 2 to the 3rd, so PP0 counts three turns while PP0H holds a copy of the high byte,
         // leaving S1H unchanged. Rotating the high byte first passes its low bit through carry
         // into S2: 291 (1 and 35) gives S2 = 145, 72, then 36. Carry needs no clearing, since
         // stray bits enter at the top of PP0H and can't reach S2 in three turns.
         Div_WDNMBT("S1", "8", "S2");
     },
     "\tMovfw S1\n\tMovwf S2\n\tMovfw S1H\n\tMovwf PP0H\n\tMovlw 3\n\tMovwf PP0\nD@LB5\n\tRrf PP0H,F\n\tRrf S2,F\n"
     "\tDecfsz PP0,F\n\tGoto D@LB5\n"},
    {"WORD / 65536 into a WORD", Op_device::pic16f877a_one_page, [] { Div_WDNMWD("S1", "65536", "S2"); },
     "\tClrf S2H\n\tClrf S2\n"},
    {"BYTE / WORD into a BYTE through d@vd", Op_device::pic16f877a_one_page, [] { Div_BTWDBT("S1", "S2", "S3"); },
     "\tClrf PP0H\n\tMovfw S1\n\tMovwf PP0\n\tMovfw S2H\n\tMovwf PP1H\n\tMovfw S2\n\tMovwf PP1\n\tCall d@vd\n"
     "\tMovwf S3\n"},
    {"BYTE // 16 into a BYTE: a mask", Op_device::pic16f877a_one_page, [] { Mod_BTNMBT("S1", "16", "S2"); },
     "\tMovlw 15\n\tAndwf S1,W\n\tMovwf S2\n"},
    {"BYTE // 256 in place: nothing", Op_device::pic16f877a_one_page, [] { Mod_BTNMBT("S1", "256", "S1"); }, ""},
    {"BYTE // 64 into W", Op_device::pic16f877a_one_page, [] { Mod_BTNMWR("S1", "64"); }, "\tMovfw S1\n\tAndlw 63\n"},
    {"WORD // 1024 into a WORD", Op_device::pic16f877a_one_page, [] { Mod_WDNMWD("S1", "1024", "S2"); },
     "\tMovfw S1\n\tMovwf S2\n\tMovlw 3\n\tAndwf S1H,W\n\tMovwf S2H\n"},
    {"WORD // 1024 into a WORD on the 16-bit core copies with Movff", Op_device::pic18f452,
     [] { Mod_WDNMWD("S1", "1024", "S2"); }, "\tMovff S1,S2\n\tMovlw 3\n\tMovlb 1\nram_bank = 1\n\tAndwf S1H,W\n\tMovwf S2H\n"},
    {"WORD // 65536 in place: nothing", Op_device::pic16f877a_one_page, [] { Mod_WDNMWD("S1", "65536", "S1"); }, ""},
    {"WORD MAX WORD into W", Op_device::pic16f877a_one_page, [] { Max_WDWDWR("S1", "S2"); },
     "\tMovfw S1H\n\tMovwf PP0H\n\tMovfw S1\n\tMovwf PP0\n\tMovfw S2H\n\tMovwf PP1H\n\tMovfw S2\n\tCall ma@x\n"},
    {"MAX of 5 and 1000 into a WORD folds", Op_device::pic16f877a_one_page, [] { Max_NMNMWD("5", "1000", "S1"); },
     "\tMovlw 3\n\tMovwf S1H\n\tMovlw 232\n\tMovwf S1\n"},
    {"MIN of 300 and 7 runs through mi@n", Op_device::pic16f877a_one_page, [] { Min_NMNMWR("300", "7"); },
     "\tMovlw 1\n\tMovwf PP0H\n\tMovlw 44\n\tMovwf PP0\n\tMovlw 0\n\tMovwf PP1H\n\tMovlw 7\n\tCall mi@n\n"},
    {"BYTE REV 4 into a BYTE", Op_device::pic16f877a_one_page, [] { Rev_BTNMBT("S1", "4", "S2"); },
     "\tClrf PP0H\n\tMovfw S1\n\tMovwf PP0\n\tMovlw 4\n\tCall r@bs\n\tMovwf S2\n"},
    {"WORD DIG BYTE into a BYTE", Op_device::pic16f877a_one_page, [] { Dig_WDBTBT("S1", "S2", "S3"); },
     "\tMovfw S1H\n\tMovwf PP0H\n\tMovfw S1\n\tMovwf PP0\n\tMovfw S2\n\tCall dig\n\tMovwf S3\n"},
    {"WORD DIG BYTE into a BYTE on the 12-bit core (two pages) reads PP2", Op_device::pic16f505,
     [] { Dig_WDBTBT("S1", "S2", "S3"); },
     "\tMovfw S1H\n\tMovwf PP0H\n\tMovfw S1\n\tMovwf PP0\n\tMovfw S2\n\tF@Call dig\n\tMovfw PP2\n\tMovwf S3\n"},
};

TEST(Documented_forms, TheirLines) {
    for (const auto& c : Text_cases) {
        Start_op_device(c.device);
        Install_operator_generators_III();
        // One address serves all five names because the expected lines show names, not addresses.
        // The 12-bit core's instructions have a five-bit file address, which 0x27 would not fit.
        for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "GPR"}) Add_op_symbol(name, c.device == Op_device::pic16f505 ? 0x0D : 0x27);
        // Drops the previous case's lines and anything the setup wrote, so only the generator's
        // own output is compared.
        Lists.Output_list.clear();
        c.run();
        EXPECT_EQ(Text(), c.expected) << c.what;
    }
}

// Generates the same two loops twice, each time after a fresh device start, without setting the
// label counter. The texts match only if numbering begins again each time.
TEST(Documented_forms, EveryPassWritesTheSameLoopLabels) {
    std::string texts[2];
    for (auto& text : texts) {
        Start_op_device(Op_device::pic16f877a);
        Lists.Output_list.clear();
        // 16 and 32 are both divisors that need a counted loop, so each call uses up one label
        // number.
        Div_WDNMWD("S1", "16", "X1");
        Div_WDNMBT("X2", "32", "S2");
        text = Text();
    }
    EXPECT_EQ(texts[0], texts[1]);
    // The newlines on both sides match the line that defines the label, not the Goto that names
    // it, nor a longer number such as D@LB10.
    EXPECT_NE(texts[0].find("\nD@LB1\n"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("\nD@LB2\n"), std::string::npos) << texts[0];
}

// All three results collect in one list, in call order, so the last division also shows that
// generation carries on after a zero divisor.
TEST(Documented_forms, ConstantByZeroFoldsWithoutFailing) {
    Start_op_device(Op_device::pic16f877a_one_page);
    Lists.Output_list.clear();
    Div_NMNMBT("100", "0", "S1");
    Mod_NMNMWR("100", "0");
    Div_NMNMBT("100", "7", "S2");
    // Division and modulus by zero both fold to 0, written as a clear of S1 and of W. 100 / 7
    // folds to 14, with the remainder 2 dropped.
    EXPECT_EQ(Text(), "\tClrf S1\n\tClrw\n\tMovlw 14\n\tMovwf S2\n");
}

}  // namespace
}  // namespace quarlo::test
