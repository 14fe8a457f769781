// Flow writers: page-safe calls and jumps, bit jumps from bank 0, the table
// and even-page guards, debug records and line labels.
#include "writer/Flow_writers.h"

#include <gtest/gtest.h>

#include "writer/Mnemonics.h"
#include "support/Simulator.h"
#include "source/Text_utils.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

using Flow_case = Output_case;

class Flow_output : public ::testing::TestWithParam<Flow_case> {};

// The addresses pick the bank each case needs. X is in bank 0 and R in bank 1 of a 14-bit part,
// V12 is in bank 1 and W12 needs no switch on a 12-bit part, and Z is in bank 2 of a 16-bit part.
// Each row's function then runs against a freshly started writer.
TEST_P(Flow_output, Writes_the_expected_lines) {
    const Flow_case& c = GetParam();
    Start_writer(c.device);
    Add_core_registers();
    Add_symbol("X", 0x20);
    Add_symbol("R", 0xA0);
    Add_symbol("V12", 0x30);
    Add_symbol("W12", 0x10);
    Add_symbol("Z", 0x2A0);
    c.write();
    EXPECT_EQ(Output_text(), c.expected) << c.what;
}

// Puts the code in bank 1 of a 14-bit device and forgets what that wrote.
void In_bank_1() {
    // Clearing R, at A0h, makes the writer select bank 1. Clear_output then drops the text while
    // the writer still counts bank 1 as selected, which is why later cases expect a switch back to
    // bank 0. R must be declared first.
    Emit_clrf("R");
    Clear_output();
}

// The first argument of Emit_bit_jump is the bit value that causes the jump: 1 gives Btfsc before
// the Goto, 0 gives Btfss. For a register outside bank 0 the bit is first copied to a STATUS bit,
// because the bank must be reset between the test and the jump. In the worked example Setdc runs
// when R,3 is clear, and the Goto follows after the return to bank 0.
const Flow_case Flow_cases[] = {
    {"call on one page", Writer_device::pic16f877a_one_page, [] { Emit_call("X@R"); }, "\tCall X@R\n"},
    {"call on one page from bank 1 resets the bank", Writer_device::pic16f877a_one_page,
     [] { In_bank_1(); Emit_call("X@R"); }, "\tBcf STATUS,5\nram_bank = 0\n\tCall X@R\n"},
    {"call on several pages", Writer_device::pic16f877a, [] { Emit_call("X@R"); }, "\tF@Call X@R\n"},
    {"16-bit call and jump", Writer_device::pic18f452, [] { Emit_call("X@R"); Emit_jump("L"); },
     "\tF@Call X@R\n\tF@Jump L\n"},
    {"jump on one page", Writer_device::pic16f877a_one_page, [] { Emit_jump("L"); }, "\tGoto L\n"},
    {"long jump on one page keeps the bank", Writer_device::pic16f877a_one_page,
     [] { In_bank_1(); Emit_long_jump("L"); }, "\tF@Jump L\n"},
    // Mended: the jump must arrive in bank 0, so the bank is reset first.
    {"bit jump on STATUS, one page, bank 0", Writer_device::pic16f877a_one_page,
     [] { Emit_bit_jump(1, "STATUS", 2, "L"); }, "\tBtfsc STATUS,2\n\tGoto L\n"},
    {"bit jump on STATUS, one page, from bank 1 returns to bank 0 first", Writer_device::pic16f877a_one_page,
     [] { In_bank_1(); Emit_bit_jump(1, "STATUS", 2, "L"); },
     "\tBcf STATUS,5\nram_bank = 0\n\tBtfsc STATUS,2\n\tGoto L\n"},
    {"bit jump on a bank-1 register, two pages (worked example)", Writer_device::pic16f877a,
     [] { Emit_bit_jump(0, "R", 3, "L"); },
     "\tset@page L\n\tBsf STATUS,5\nram_bank = 1\n\tClrdc\n\tBtfss R,3\n\tSetdc\n\tBcf STATUS,5\nram_bank = 0\n"
     "\tSkpndc\n\tGoto L\n"},
    {"bit jump on a bank-0 register, several pages", Writer_device::pic16f877a,
     [] { In_bank_1(); Emit_bit_jump(1, "X", 0, "L"); },
     "\tset@page L\n\tBcf STATUS,5\nram_bank = 0\n\tBtfsc X,0\n\tGoto L\n"},
    {"12-bit bit jump always writes set@page", Writer_device::pic12f509_one_page,
     [] { Emit_bit_jump(1, "W12", 1, "L"); }, "\tset@page L\n\tBtfsc W12,1\n\tGoto L\n"},
    {"12-bit bit jump on a bank-1 register", Writer_device::pic12f509,
     [] { Emit_bit_jump(1, "V12", 1, "L"); },
     "\tset@page L\n\tBsf FSR,5\nram_bank = 1\n\tBcf STATUS,1\n\tBtfsc V12,1\n\tBsf STATUS,1\n\tBcf FSR,5\n"
     "ram_bank = 0\n\tBtfsc STATUS,1\n\tGoto L\n"},
    {"16-bit bit jump on a banked register", Writer_device::pic18f452, [] { Emit_bit_jump(1, "Z", 1, "L"); },
     "\tBcf STATUS,3\n\tMovlb 2\nram_bank = 2\n\tBtfsc Z,1\n\tBsf STATUS,3\n\tMovlb 0\nram_bank = 0\n\tG@oto L\n"},
    {"16-bit bit jump on access RAM with WATCHDOG", Writer_device::pic18f452,
     [] { Settings.WATCHDOG = 1; Emit_bit_jump(0, "X", 1, "L"); },
     "\tchk@slf L\n\tBtfss X,1\n\tGo@to L\n"},
    {"page guard, counter at 1", Writer_device::pic16f877a, [] { Emit_table_page_guard("5"); },
     "\tif($ >> 8) != (($ + 5) >> 8)\n\tGoto so@lb1\n\tOrg (($ + 255) & 65280)\nso@lb1\n\tendif\n"},
    {"16-bit page guard", Writer_device::pic18f452, [] { Emit_table_page_guard("N"); },
     "\tif (($ + 2) >> 8) != (($ + (N * 2)) >> 8)\n\tBra so@lb1\n\tOrg (($ + 255) & 65280)\nso@lb1\n\tendif\n"},
    {"even page alignment", Writer_device::pic12f509, [] { Emit_even_page_align(); },
     "\tif(($ & 256) != 0)\n\tOrg (($ + 511) & 65024)\n\tendif\n"},
    {"debug record, counter at 1", Writer_device::pic16f877a_one_page,
     [] {
         // The record stores the address of the label behind its own Goto, low byte in DBG@ADDR
         // and high byte in DBG@ADDRH, so the routine it jumps to can find the way back.
         Add_symbol("DBG@ADDR", 0x30);
         Add_symbol("DBG@ADDRH", 0x31);
         Emit_debug_record("MYDEBUG");
     },
     "\tMovlw db@lb2 & 255\n\tMovwf DBG@ADDR\n\tMovlw db@lb2 >> 8\n\tMovwf DBG@ADDRH\n\tGoto MYDEBUG\ndb@lb2\n"},
    {"debug record with CURRENT_LINE", Writer_device::pic16f877a_one_page,
     [] {
         Add_symbol("CURRENT_LINE", 0x32);
         Add_symbol("CURRENT_LINEH", 0x33);
         Source.Source_line_number = 300;
         Emit_debug_record("D");
     },
     "\tMovlw 1\n\tMovwf CURRENT_LINEH\n\tMovlw 44\n\tMovwf CURRENT_LINE\n\tMovlw db@lb2 & 255\n"
     "\tMovwf DBG@ADDR\n\tMovlw db@lb2 >> 8\n\tMovwf DBG@ADDRH\n\tGoto D\ndb@lb2\n"},
};

INSTANTIATE_TEST_SUITE_P(Writers, Flow_output, ::testing::ValuesIn(Flow_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

// The counter starts at 1 and each writer raises it by one. The guard names its label with the
// number before the step, so@lb1, and the debug record with the number after it, db@lb2. The
// different prefixes keep the two apart if they meet on one number.
TEST(Label_counter, Guard_and_debug_record_share_it) {
    Start_writer(Writer_device::pic16f877a_one_page);
    Emit_table_page_guard("3");
    EXPECT_EQ(Counters.Label_counter, 2);
    Start_writer(Writer_device::pic16f877a_one_page);
    Emit_debug_record("D");
    EXPECT_EQ(Counters.Label_counter, 2);
}

// The text, its upper-case copy, the length and the cursor describe one line and must change
// together. Resetting the cursor matters when the same line is read again, because the statement
// before has moved it past what it read.
void Set_flow_line(const std::string& text) {
    Source.Current_line.text = text;
    Source.Current_line.upper = To_upper(text);
    Source.Current_line.length = static_cast<int32_t>(text.size());
    Source.Current_line.cursor = 0;
}

// On a part of several code pages the assembler is asked to refuse a label
// in another page than the Goto's, naming the statement and its line.
TEST(Emit_goto_operand, Jumps_to_the_label_written_in_the_source) {
    Start_writer(Writer_device::pic16f877a);
    // The pass 3 call reads the operand and moves the cursor but adds no text: the expected output
    // below holds the statement only once, from pass 4.
    Compile.Pass_number = 3;
    Set_flow_line("Again: x = 1");
    Emit_goto_operand("JUMP");
    EXPECT_EQ(Source.Current_line.cursor, 5u) << "cursor on the colon";
    Compile.Pass_number = 4;
    Source.Source_line_number = 6;
    // The line has to be set again because the first call left the cursor on the colon, where no
    // label name is left to read.
    Set_flow_line("Again: x = 1");
    Emit_goto_operand("JUMP");
    EXPECT_EQ(Output_text(), "\tif ((((AGAIN) ^ $) & -2048) != 0)\n"
                             "\tError \"Line[7] JUMP cannot reach AGAIN: it lies in another code page\"\n"
                             "\tendif\n"
                             "\tGoto AGAIN\n");
}

// A line of blanks counts as empty. The list size is asserted first because the next check reads
// element 0.
TEST(Emit_goto_operand, Nothing_left_is_a_syntax_error) {
    Start_writer(Writer_device::pic16f877a);
    Compile.Pass_number = 3;
    Set_flow_line("   ");
    Emit_goto_operand("JUMP");
    ASSERT_EQ(Lists.Message_list.size(), 1u);
    EXPECT_NE(Lists.Message_list[0].find("General Syntax Error"), std::string::npos) << Lists.Message_list[0];
}

struct Line_label_case {
    const char* what;
    int file_number;
    // Counted from zero, so the number in the expected label is one higher.
    int line_number;
    // When set, the text up to and including the label's colon is left out of the comment that
    // follows the equ.
    bool label_on_line;
    const char* text;
    const char* expected;
};

// File number 0 prints as F1. The line number is padded to six digits, but a longer one is kept
// whole, so 1234567 is not cut. Blanks and tabs before the statement are dropped.
TEST(Emit_line_label, Names_the_line_by_file_and_number) {
    const Line_label_case cases[] = {
        {"line 12 of the main file", 0, 11, false, "\tHigh PORTB.0", "F1_000012 equ $ ; in [MAIN.BAS] High PORTB.0\n"},
        {"line 1234567 of the second included file", 2, 1234566, false, "x = 1",
         "F3_1234567 equ $ ; in [MAIN.BAS] x = 1\n"},
        {"a line that starts with a label", 0, 0, true, "Start: HIGH PORTB.1",
         "F1_000001 equ $ ; in [MAIN.BAS] HIGH PORTB.1\n"},
    };
    for (const auto& c : cases) {
        Start_writer(Writer_device::pic16f877a);
        Source.Current_file_name = "MAIN.BAS";
        Source.Current_file_number = static_cast<uint8_t>(c.file_number);
        Source.Source_line_number = c.line_number;
        Set_flow_line(c.text);
        Flow.Label_on_line_flag = c.label_on_line;
        Flow.Line_label_pending_flag = 1;
        Emit_line_label();
        // The first call uses up the pending request, so this one must write nothing. A second equ
        // for the same name would define the label twice.
        Emit_line_label();
        EXPECT_EQ(Output_text(), c.expected) << c.what << " (written once)";
    }
}

TEST(Emit_line_label, Nothing_without_file_markers) {
    Start_writer(Writer_device::pic16f877a);
    Settings.File_markers_flag = 0;
    Flow.Line_label_pending_flag = 1;
    Set_flow_line("x = 1");
    Emit_line_label();
    EXPECT_EQ(Output_text(), "");
    // The request is left pending when markers are off, so writing nothing does not count as
    // having served it.
    EXPECT_EQ(Flow.Line_label_pending_flag, 1);
}

// The jump is taken while bank 1 is selected; the path that falls through
// reaches the label in bank 0, so nothing follows the label line. The code
// at the label stores into a bank-0 variable and must reach it.
TEST(Bit_jump_on_the_chip, Arrives_at_the_label_in_bank_0) {
    // X0 at 20h and R1 at A0h share their low seven address bits, so a Movwf with the wrong bank
    // selected lands in the other variable. That makes a bank mistake visible in the simulated
    // memory.
    Start_writer(Writer_device::pic16f877a_one_page);
    Add_core_registers();
    Add_symbol("X0", 0x20);
    Add_symbol("R1", 0xA0);
    Emit_clrf("R1");  // bank 1, and Z is set
    // Clrf has set Z, which is STATUS bit 2, so the jump is taken. The bank reset in front of the
    // test changes only STATUS bit 5 and leaves Z alone.
    Emit_bit_jump(1, "STATUS", 2, "L");
    Emit_movlw("99");
    Emit_movwf("X0");
    Emit_label("L");
    Emit_movlw("7");
    Emit_movwf("X0");
    Simulation sim = Simulate_assembler(Chip_program(""), Chip_options(Writer_device::pic16f877a));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    // If the jump arrived with bank 1 still selected, the 7 would be in R1 and X0 would never
    // receive it. The two checks together tell that case from a store that did not happen.
    EXPECT_EQ(sim.byte("X0"), 7) << "the store at the label went to the wrong bank";
    EXPECT_EQ(sim.byte("R1"), 0) << "the store at the label hit the bank-1 twin";
}

}  // namespace
}  // namespace quarlo::test
