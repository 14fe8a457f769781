// Whole programs as a user writes them, compiled by quarlo_cc, assembled by
// gpasm and run in gpsim: BYTE, WORD, DWORD and BIT variables spread over
// the RAM banks, expressions of several operands with precedence, brackets,
// signs, hex and binary literals and named constants, and GOSUB chains. The
// RAM each program leaves is compared with what the program computes in
// unsigned arithmetic of each variable's width.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "driver/Progress_display.h"
#include "writer/Writer_context.h"
#include "statements/Chip_program.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// One check of a case: once the simulated program has stopped at DONE_HERE, size bytes are read
// from the RAM at name and compared with value. The field what only labels the failure message.
// The fields are filled by position in the tables below, so reordering them would silently change
// the meaning of the rows or break them.
struct Expected_value {
    const char* what;
    // The listing's name can differ from the one in the DIM line. In Macros_and_loops_877a the
    // variable A is looked up as _A, while B0 in the same program keeps its name.
    const char* name;  // as the listing names it
    // It has to match the width in the DIM line: 1 for BYTE, 2 for WORD, 4 for DWORD. A size too
    // small would leave the high bytes unchecked, and one too large would mix in bytes of a
    // neighbouring variable.
    int size;          // bytes read
    // Held as the unsigned pattern of the variable's width, in a type wide enough for a whole
    // DWORD. A negative result must be wrapped first: 7 negated into a BYTE is expected as 249,
    // not -7, and -1 in a DWORD as 0xFFFFFFFF, which stays positive in 64 bits.
    int64_t value;
};

// One program with the RAM it should leave. Programs_on_chip runs it and checks the results, and
// Programs_passes compiles the same lines and compares label counters, so a change to a case
// affects both tests. The cases are initialised by position and some leave out the last field, so
// a new field belongs at the end with a default.
struct Program_case {
    const char* what;
    // This goes to the simulator's options, while the program names its part in its own DEVICE
    // line. The two are separate strings and must be kept equal, or the code would be built for
    // one part and run on another.
    const char* device;
    // DONE_HERE comes after the main statements and before END, and subroutines follow END. The
    // run therefore stops once the main flow is complete, and the main flow does not fall into a
    // subroutine body.
    std::vector<std::string> lines;  // the program; it stops at the label DONE_HERE
    // The values hold at DONE_HERE, not at the time of each assignment. In Bank_spread_877a, B4 is
    // set to 3 and R3 = (5000 + 7) * 3 - 1 = 15020 uses that 3, but SUB2 then adds one, so the row
    // for B4 expects 4.
    std::vector<Expected_value> results;
    // Pass 3 selects the banks pass 4 does. Where it does not (variables
    // pushed out of bank 0 by the temporaries pass 3 finds), multi-byte steps
    // across banks draw expression labels in pass 4 only.
    bool pass3_banks_final = true;
};

// 16F877A: fillers push the variables into banks 1, 2 and 3.
const Program_case Bank_spread_877a = {
    "16F877A: mixed widths in four banks, a GOSUB chain and signed operands",
    "16F877A",
    {
        "DEVICE 16F877A",
        "DIM B1 AS BYTE",          "DIM W1 AS WORD",          "DIM D1 AS DWORD",
        "DIM FILL0[90] AS BYTE",   "DIM B2 AS BYTE",          "DIM W2 AS WORD",
        "DIM FILL1[80] AS BYTE",   "DIM B3 AS BYTE",          "DIM W3 AS WORD",
        "DIM D3 AS DWORD",         "DIM FILL2[60] AS BYTE",   "DIM B4 AS BYTE",
        "DIM W4 AS WORD",          "DIM D4 AS DWORD",         "DIM R1 AS BYTE",
        "DIM R2 AS WORD",          "DIM R3 AS WORD",          "DIM R4 AS DWORD",
        "DIM R5 AS WORD",          "DIM R6 AS BYTE",          "DIM R7 AS WORD",
        "DIM R8 AS DWORD",         "DIM R9 AS WORD",          "DIM R10 AS BYTE",
        "DIM R11 AS WORD",         "DIM R12 AS WORD",         "DIM R13 AS DWORD",
        "DIM R14 AS WORD",         "DIM R15 AS WORD",         "DIM R16 AS BYTE",
        "SYMBOL LIMIT = 1000",     "SYMBOL NEGK = -300",
        "B1 = 200",                "W1 = $1234",              "D1 = 100000",
        "B2 = %10100101",          "W2 = 5000",               "B3 = 7",
        "W3 = 60000",              "D3 = $12345678",          "B4 = 3",
        "W4 = 700",                "D4 = 70000",
        "R1 = B1 + B2 * B3",
        "R2 = W1 - B1 * 3 + W2",
        "R3 = (W2 + B3) * B4 - 1",
        "R4 = D3 + W3 * 2",
        "R5 = -B1 + LIMIT",
        "R6 = B2 & $0F | B3 << 4",
        "R7 = W3 / B3 + W2 // 7",
        "R8 = D4 * 3 - W4",
        "R9 = W2 ^ $FFFF",
        "R10 = B1 REV 4 + B2 DIG 1",
        "R11 = W3 ** B4",
        "R12 = W2 */ 300",
        "R13 = -D4 + 1",
        "R14 = -W4 + 1000",
        "R15 = B4 - B1",
        "R16 = -B3",
        "GOSUB SUB1",
        "DONE_HERE:",
        "END",
        "SUB1:",
        "GOSUB SUB2",
        "W4 = W4 + NEGK",
        "RETURN",
        "SUB2:",
        "B4 = B4 + 1",
        "RETURN",
    },
    {
        {"B2 lies in bank 1", "B2", 1, 0xA5},
        {"W3 lies in bank 2", "W3", 2, 60000},
        {"D3 lies in bank 2", "D3", 4, 0x12345678},
        {"a product before a sum, kept in a BYTE", "R1", 1, U8(200 + 0xA5 * 7)},
        {"a product subtracted, then a sum", "R2", 2, U16(0x1234 - 200 * 3 + 5000)},
        {"brackets before a product", "R3", 2, U16((5000 + 7) * 3 - 1)},
        {"a DWORD plus a WORD product", "R4", 4, U32(0x12345678 + 60000 * 2)},
        {"minus a BYTE plus a named constant, at WORD width", "R5", 2, U16(-200 + 1000)},
        {"AND before OR, the shift last", "R6", 1, U8(((0xA5 & 0x0F) | 7) << 4)},
        {"division and modulus", "R7", 2, U16(60000 / 7 + 5000 % 7)},
        {"a DWORD product minus a WORD", "R8", 4, U32(70000 * 3 - 700)},
        {"XOR with a hex constant", "R9", 2, U16(5000 ^ 0xFFFF)},
        {"REV then a sum then DIG", "R10", 1, U8(((1 + 0xA5) / 10) % 10)},
        {"the high word of a product", "R11", 2, U16((60000 * 3) >> 16)},
        {"the middle word of a product", "R12", 2, U16((5000 * 300) >> 8)},
        {"minus a DWORD plus one", "R13", 4, U32(-70000 + 1)},
        {"minus a WORD plus a constant", "R14", 2, U16(-700 + 1000)},
        {"a BYTE minus a bigger BYTE into a WORD", "R15", 2, U16(3 - 200)},
        {"minus a BYTE into a BYTE", "R16", 1, U8(-7)},
        {"GOSUB chain: the inner routine ran", "B4", 1, 4},
        {"GOSUB chain: the outer routine added a negative constant", "W4", 2, U16(700 - 300)},
    },
    false,
};

// Signed BYTE and WORD variables in expressions of a wider destination: the
// sign applies at the destination's width.
const Program_case Signed_operands_877a = {
    "16F877A: a signed BYTE or WORD inside a wider expression",
    "16F877A",
    {
        "DEVICE 16F877A",
        "DIM B AS BYTE",          "DIM W AS WORD",        "DIM FILL0[90] AS BYTE",
        "DIM R1 AS WORD",         "DIM R2 AS DWORD",      "DIM R3 AS BYTE",
        "DIM R4 AS DWORD",        "DIM R5 AS WORD",       "DIM FILL1[80] AS BYTE",
        "DIM R6 AS WORD",         "DIM R7 AS DWORD",      "DIM R8 AS WORD",
        "DIM R9 AS WORD",
        "B = 200",
        "W = 1000",
        "R1 = -B * 2",
        "R2 = -B + 1",
        "R3 = -W + 5",
        "R4 = -W + 70000",
        "R5 = W - -B",
        "R6 = ~B & $0FFF",
        "R7 = ~B + 1",
        "R8 = -B / 2",
        "R9 = -B + 1000",
        "DONE_HERE:",
        "END",
    },
    {
        {"minus a BYTE times two into a WORD", "R1", 2, U16(-200 * 2)},
        {"minus a BYTE plus one into a DWORD", "R2", 4, U32(-200 + 1)},
        {"minus a WORD plus a constant into a BYTE", "R3", 1, U8(-1000 + 5)},
        {"minus a WORD plus a constant into a DWORD", "R4", 4, U32(-1000 + 70000)},
        {"a WORD minus a negated BYTE", "R5", 2, U16(1000 + 200)},
        {"the complement of a BYTE masked at WORD width", "R6", 2, U16(~200 & 0x0FFF)},
        {"the complement of a BYTE plus one into a DWORD", "R7", 4, U32(~200 + 1)},
        {"minus a BYTE divided at WORD width", "R8", 2, U16(0x10000 - 200) / 2},
        {"minus a BYTE plus 1000 into a WORD", "R9", 2, U16(-200 + 1000)},
    },
    false,
};

// 12F509: B2 and the variables after it lie in bank 1, so the statements
// before a GOSUB and before a RETURN leave bank 1 selected.
const Program_case Gosub_from_bank1_12f509 = {
    "12F509: nested GOSUBs called and returning while bank 1 is selected",
    "12F509",
    {
        "DEVICE 12F509",
        "DIM B1 AS BYTE",   "DIM W1 AS WORD",   "DIM B2 AS BYTE",  "DIM W2 AS WORD",
        "DIM B3 AS BYTE",   "DIM B4 AS BYTE",   "DIM R1 AS BYTE",  "DIM R2 AS WORD",
        "DIM R5 AS WORD",   "DIM R14 AS WORD",  "DIM R15 AS WORD", "DIM R6 AS BYTE",
        "DIM CALLS AS BYTE",
        "SYMBOL LIMIT = 1000",
        "SYMBOL NEGK = -300",
        "B1 = 200",
        "W1 = $1234",
        "B2 = %10100101",
        "W2 = 5000",
        "B3 = 7",
        "B4 = 3",
        "R1 = B1 + B2 * B3",
        "R2 = W1 - B1 * 3 + W2",
        "R5 = -B1 + LIMIT",
        "R14 = ~B1 + W2",
        "R15 = B4 - B1",
        "R6 = B2 & $0F | B3 << 4",
        "GOSUB SUB1",
        "DONE_HERE:",
        "END",
        "SUB1:",
        "CALLS = CALLS + 1",
        "GOSUB SUB2",
        "W2 = W2 + NEGK",
        "RETURN",
        "SUB2:",
        "B4 = B4 + 1",
        "RETURN",
    },
    {
        {"the first call came back: CALLS starts at 0 in gpsim and is counted once", "CALLS", 1, 1},
        {"a product before a sum, kept in a BYTE", "R1", 1, U8(200 + 0xA5 * 7)},
        {"a product subtracted, then a sum", "R2", 2, U16(0x1234 - 200 * 3 + 5000)},
        {"minus a BYTE plus a named constant, at WORD width", "R5", 2, U16(-200 + 1000)},
        {"the complement of a BYTE plus a WORD", "R14", 2, U16(~200 + 5000)},
        {"a BYTE minus a bigger BYTE into a WORD", "R15", 2, U16(3 - 200)},
        {"AND before OR, the shift last", "R6", 1, U8(((0xA5 & 0x0F) | 7) << 4)},
        {"GOSUB chain: the inner routine ran once", "B4", 1, 4},
        {"GOSUB chain: the outer routine added a negative constant once", "W2", 2, U16(5000 - 300)},
    },
};

// 16F628A: the fillers push the variables into banks 1 and 2.
const Program_case Bank_spread_628a = {
    "16F628A: three banks, DWORD sums, signed operands and a GOSUB chain",
    "16F628A",
    {
        "DEVICE 16F628A",
        "DIM A1 AS BYTE",         "DIM AW AS WORD",   "DIM AD AS DWORD",  "DIM FILL0[85] AS BYTE",
        "DIM B1 AS BYTE",         "DIM BW AS WORD",   "DIM BD AS DWORD",  "DIM FILL1[75] AS BYTE",
        "DIM C1 AS BYTE",         "DIM CW AS WORD",   "DIM CD AS DWORD",  "DIM R1 AS WORD",
        "DIM R2 AS DWORD",        "DIM R3 AS BYTE",   "DIM R4 AS WORD",   "DIM R5 AS DWORD",
        "DIM R6 AS WORD",         "DIM R7 AS WORD",   "DIM FLAGS AS BYTE",
        "SYMBOL STEPK = -7",
        "A1 = 13",
        "AW = $0102",
        "AD = -1",
        "B1 = 250",
        "BW = 40000",
        "BD = $00FF00FF",
        "C1 = %00001111",
        "CW = 1234",
        "CD = 123456789",
        "FLAGS = 0",
        "GOSUB LEVEL1",
        "R1 = -CW + BW / (A1 + 2) * 3",
        "R2 = CD - BD + AW",
        "R3 = (B1 - A1) & C1 ^ $55",
        "R4 = -C1 - -B1",
        "R5 = ~AW + CD",
        "R6 = BW // 1000 + AW ** 700",
        "R7 = ~C1 + B1 * 2",
        "FLAGS.3 = 1",
        "FLAGS.0 = B1",
        "DONE_HERE:",
        "END",
        "LEVEL1:",
        "A1 = A1 + STEPK",
        "GOSUB LEVEL2",
        "C1 = C1 | $30",
        "RETURN",
        "LEVEL2:",
        "CW = CW + AW",
        "GOSUB LEVEL3",
        "RETURN",
        "LEVEL3:",
        "B1 = B1 - 1",
        "BW = BW >> 2",
        "RETURN",
    },
    {
        {"a negative constant into a DWORD", "AD", 4, 0xFFFFFFFFLL},
        {"level 1 added a negative named constant", "A1", 1, 6},
        {"level 1 ORed after the inner levels returned", "C1", 1, 0x3F},
        {"level 2 added in bank 2", "CW", 2, 1234 + 0x102},
        {"level 3 decremented", "B1", 1, 249},
        {"level 3 shifted a WORD", "BW", 2, 10000},
        {"minus a WORD plus a quotient times a constant", "R1", 2, U16(-1492 + 10000 / (6 + 2) * 3)},
        {"DWORD minus DWORD plus WORD", "R2", 4, U32(123456789 - 0x00FF00FF + 0x102)},
        {"brackets, then AND before XOR", "R3", 1, U8(((249 - 6) & 0x3F) ^ 0x55)},
        {"minus a BYTE minus a negated BYTE", "R4", 2, U16(-0x3F + 249)},
        {"the complement of a WORD plus a DWORD", "R5", 4, U32(~0x102 + 123456789)},
        {"modulus plus the high word of a product", "R6", 2, U16(10000 % 1000 + ((0x102 * 700) >> 16))},
        {"the complement of a BYTE plus a product", "R7", 2, U16(~0x3F + 249 * 2)},
        {"bits set from a constant and from a BYTE", "FLAGS", 1, 8 | (249 & 1)},
    },
};

// The results here show where width cuts in. R3 adds 3 to $FFFE, giving $10001, and keeps 1. R4
// shifts 127 left by 3 to 1016 and keeps 248 in its BYTE. R5 goes left to right: 1000 << 6 is
// 64000, which still fits a WORD, and >> 2 gives 16000. R8 is -130 + 1 = -129, stored as 127. R2
// is 100 - 1000 = -900, stored in the DWORD as 4294966396. There are no filler arrays, and
// pass3_banks_final keeps its default, so expression labels are compared for this program too.
const Program_case Widths_16f84 = {
    "16F84: DWORD products and quotients, shifts and bracketed signs",
    "16F84",
    {
        "DEVICE 16F84",
        "DIM A AS BYTE",    "DIM B AS BYTE",    "DIM W1 AS WORD",   "DIM W2 AS WORD",
        "DIM D1 AS DWORD",  "DIM D2 AS DWORD",  "DIM R1 AS DWORD",  "DIM R2 AS DWORD",
        "DIM R3 AS WORD",   "DIM R4 AS BYTE",   "DIM R5 AS WORD",   "DIM R6 AS DWORD",
        "DIM R7 AS WORD",   "DIM R8 AS BYTE",
        "SYMBOL BIG = 100000",
        "SYMBOL NEG = -1000",
        "A = $7F",
        "B = %11",
        "W1 = 1000",
        "W2 = $FFFE",
        "D1 = BIG",
        "D2 = NEG",
        "R1 = D1 * A",
        "R2 = D1 / W1 + D2",
        "R3 = W2 + 3",
        "R4 = A << B",
        "R5 = W1 << 6 >> 2",
        "R6 = -W1",
        "R7 = (W1 - A) * (B + 1)",
        "R8 = -(A + B) + 1",
        "DONE_HERE:",
        "END",
    },
    {
        {"a negative named constant into a DWORD", "D2", 4, U32(-1000)},
        {"a DWORD times a BYTE", "R1", 4, U32(100000 * 127)},
        {"a DWORD quotient plus a negative DWORD", "R2", 4, U32(100000 / 1000 - 1000)},
        {"a WORD that wraps", "R3", 2, U16(0xFFFE + 3)},
        {"a BYTE shifted by a BYTE", "R4", 1, U8(127 << 3)},
        {"two shifts in a row", "R5", 2, U16(U16(1000 << 6) >> 2)},
        {"minus a WORD into a DWORD", "R6", 4, U32(-1000)},
        {"two brackets multiplied", "R7", 2, U16((1000 - 127) * (3 + 1))},
        {"minus a bracket plus one", "R8", 1, U8(-(127 + 3) + 1)},
    },
};

// Macros called inside a DJNZ loop while other banks are selected: one of
// inline assembler lines that adds to a bank 0 variable, one whose body is a
// statement on a bank 2 variable.
const Program_case Macros_and_loops_877a = {
    "16F877A: macros and a DJNZ loop amid variables of banks 1 and 2",
    "16F877A",
    {
        "DEVICE 16F877A",
        "DIM A AS BYTE",           "DIM B0 AS BYTE",         "DIM FILL0[95] AS BYTE",
        "DIM LOOPS AS BYTE",       "DIM TOTAL AS WORD",      "DIM FILL1[80] AS BYTE",
        "DIM HITS AS BYTE",        "DIM WV AS WORD",
        "ADDTO MACRO DEST, AMOUNT",
        "@ movlw AMOUNT",
        "@ addwf DEST,f",
        "ENDM",
        "COUNT_HIT MACRO",
        "    HITS = HITS + 1",
        "ENDM",
        "A = 0",
        "B0 = 0",
        "TOTAL = 0",
        "HITS = 0",
        "LOOPS = 5",
        "AGAIN:",
        "    TOTAL = TOTAL + 300",
        "    ADDTO A, 2",
        "    COUNT_HIT",
        "    B0 = B0 + 3",
        "    DJNZ LOOPS, AGAIN",
        "WV = TOTAL * 2 + HITS",
        "GOSUB SUB1",
        "B0 = B0 + HITS",
        "DONE_HERE:",
        "END",
        "SUB1:",
        "    HITS = HITS + 100",
        "    RETURN",
    },
    {
        {"the loop ran five times", "LOOPS", 1, 0},
        {"a WORD in bank 1 summed in the loop", "TOTAL", 2, 1500},
        {"the assembler macro reached its bank 0 argument after a bank 1 statement", "_A", 1, 10},
        {"the statement macro counted in bank 2", "HITS", 1, 105},
        {"a bank 0 statement after the statement macro", "B0", 1, 15 + 105},
        {"a product plus a bank 2 BYTE", "WV", 2, 3000 + 5},
    },
};

// Both the chip test and the pass test walk this table, so a Program_case that is defined but not
// listed here is not exercised. It holds pointers to the constants above, which live as long as
// the program, so the line and result vectors are not copied.
const Program_case* const Program_cases[] = {&Bank_spread_877a, &Signed_operands_877a, &Gosub_from_bank1_12f509,
                                              &Bank_spread_628a, &Widths_16f84, &Macros_and_loops_877a};

// Joins the lines into the single source text that Simulate_basic takes. Each line gets its own CR
// LF, the last one included, so a closing END or RETURN is a terminated line as well: {"DEVICE
// 16F84", "END"} becomes "DEVICE 16F84\r\nEND\r\n". An empty list gives an empty text.
std::string Program_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Takes each case through compiler, assembler and simulator up to DONE_HERE, then reads its
// variables back by name. A program that does not get that far ends the whole test, so the cases
// after it in Program_cases are not run; a wrong value is only recorded and the walk goes on.
TEST(Programs_on_chip, EachProgramLeavesWhatItComputes) {
    // The rest of the test depends on the external assembler and simulator, so a false result
    // leaves before the first case.
    if (!Require_chip_tools()) return;
    for (const Program_case* c : Program_cases) {
        // Declared inside the loop so that a failure message carries the output of its own case
        // and nothing from earlier ones.
        std::string output;
        // The label given here must be spelled as in the case's lines, because it is the point at
        // which RAM is taken as final.
        const Simulation sim = Simulate_basic(Program_text(c->lines), Simulation_options::For(c->device, "DONE_HERE"),
                                              &output);
        // Both conditions are needed: a run without errors that did not arrive at DONE_HERE would
        // leave RAM from the middle of the program, and comparing it would report misleading
        // values. The message joins the output, the assembler's errors and the simulator's log,
        // since the failure may come from any of these stages.
        ASSERT_TRUE(sim.ok() && sim.reached_label) << c->what << "\n" << output << sim.assembler_errors << sim.log;
        // The checks are not fatal, so one run shows all the wrong variables of a program. That
        // helps to tell one bad expression from a fault that spoils several.
        for (const auto& e : c->results)
            EXPECT_EQ(sim.value(e.name, e.size), e.value) << c->what << ": " << e.what << " (" << e.name << ")";
    }
}

// Programs that use every input and output statement (and the BCD
// conversions) on the 16F877A, in two halves: the library routines of each
// fit into code page 0, and each program compiles and assembles. (All of
// them in one program need 13 words more than page 0 holds since COUNT,
// FREQOUT, DTMFOUT, XOUT, SHOUT and SHIN handle a count or time of 0.)
TEST(Programs_io, EveryInputOutputStatementFitsTheLibraryIntoPageZero) {
    // Put in front of both halves. Each half is a complete program, so a variable or DECLARE that
    // a statement relies on has to stand here and not among the statements, where only one half
    // would see it.
    const std::vector<std::string> head = {
        "DEVICE 16F877A", "DECLARE XTAL 20", "DECLARE KEYPAD_PORT PORTD",
        "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM F AS FLOAT", "DIM ARR[10] AS BYTE",
        "DIM BIG[120] AS BYTE"};
    // The position of an entry matters, because the list is cut in the middle. Adding or moving
    // one can shift statements from one half to the other and change which library routines must
    // share page 0. A doubled backslash is C++ escaping: the compiler reads STR ARR\3.
    const std::vector<std::string> statements = {
        "PRINT AT 1, 1, \"Hi\", DEC W, HEX B, BIN B, SDEC W, STR ARR\\3, REP \"-\"\\3, DEC D, F",
        "LCDOUT \"X\"", "CLS", "CURSOR 1, 1",
        "RSOUT \"Hi\", DEC W, HEX B, STR BIG\\3, REP \"x\"\\2", "B = RSIN", "RSIN B",
        "SEROUT PORTB.0, 84, [STR BIG\\3, DEC W, HEX B, BIN B]", "SERIN PORTB.1, 84, [B]",
        "SEROUT2 PORTB.0, 84, [B]", "SERIN2 PORTB.1, 84, [B]", "DEBUG B", "DEBUGIN B",
        "HSEROUT [\"Hi\", DEC W]", "HSERIN [B]", "HRSOUT \"A\", DEC B", "B = HRSIN", "HRSIN B",
        "BUSOUT $A0, 5, [B]", "BUSIN $A0, 5, [B]", "HBUSOUT $A0, 5, [B]", "HBUSIN $A0, 5, [B]",
        "SHOUT PORTB.2, PORTB.3, MSBFIRST, [B]", "SHIN PORTB.2, PORTB.3, MSBPRE, [B]",
        "OWRITE PORTB.4, 1, [B]", "OREAD PORTB.4, 1, [B]", "XOUT PORTB.5, PORTB.6, [W\\B]",
        "XIN PORTB.5, PORTB.6, [W]", "PULSOUT PORTB.7, 100", "W = PULSIN PORTB.7, 1", "PWM PORTB.7, 100, 10",
        "HPWM 1, 128, 2000", "B = POT PORTB.7, 255", "W = RCIN PORTB.7, 1", "RCTIME PORTB.7, 1, W",
        "W = COUNT PORTB.7, 100", "COUNTER PORTB.7, 100, W", "FREQOUT PORTB.7, 100, 1000",
        "DTMFOUT PORTB.7, [1, 2]", "SOUND PORTB.7, [100, 10]", "SOUND2 PORTB.7, PORTB.6, [500\\600\\10]",
        "BUTTON PORTB.0, 0, 255, 0, B, 1, DONE", "B = ADIN 0", "EWRITE 0, [B]", "B = EREAD 0", "B = INKEY",
        "SERVO PORTB.7, 100", "BIN2BCD D, ARR", "BCD2BIN ARR, D", "TOGGLE PORTB.7", "HIGH PORTB.7",
        "LOW PORTB.7", "INPUT PORTB.7", "OUTPUT PORTB.7", "NAP 1", "SLEEP 1"};
    // The 56 entries split into 28 and 28: the first program ends with XIN and the second starts
    // with PULSOUT. With an odd count the second half would take the extra entry.
    const std::size_t half = statements.size() / 2;
    // The ranges are half-open and share the bound half, so no statement is left out or compiled
    // twice.
    for (const auto& [from, to] : {std::pair{std::size_t{0}, half}, std::pair{half, statements.size()}}) {
        // A fresh copy of the declarations for each half; appending to a shared list would carry
        // the first half's statements into the second program.
        std::vector<std::string> lines = head;
        // The casts are there because iterator offsets are signed while the indices are
        // std::size_t.
        lines.insert(lines.end(), statements.begin() + static_cast<long>(from),
                     statements.begin() + static_cast<long>(to));
        // BUTTON names DONE as its jump target, so the label must exist in the half that holds it.
        // Both halves get it, which keeps the program valid wherever the cut falls.
        lines.insert(lines.end(), {"DONE:", "END"});
        Chip_program program;
        const bool compiled = program.Compile(lines);
        // Not fatal, so the second half is still tried when the first fails. The numbers in the
        // message are indices into statements, counted from 0, with the upper one excluded.
        EXPECT_TRUE(compiled) << "statements " << from << " to " << to << "\n" << program.Report();
        // Non-empty HEX text is the evidence that the assembler produced code as well. Nothing is
        // simulated in this test, so it says nothing about what the statements do on the chip.
        EXPECT_FALSE(Read_file(Compile_fixture::Output(program.source, ".HEX")).empty()) << program.Report();
    }
}

// The label counters after each line of passes 3 and 4.
struct Line_state {
    // The progress value reported with the counters. It only names the place in a failure message;
    // the entries of the two passes are paired by their position in the lists.
    int32_t line;
    int32_t labels;
    // Compared only for cases whose pass3_banks_final is true, whereas labels is compared for all
    // of them.
    int32_t expression_labels;
};

// Passed to Compile_program as its progress display, and uses the progress calls as sampling
// points. The call itself brings only a number; the pass and the label counters are read from the
// compiler's own state, Compile and Counters, at that moment. This lets the test watch the passes
// from outside.
class Pass_recorder : public Recording_progress {
public:
    // Filled in the order of the calls and not cleared here, so one recorder serves one compile.
    // Calls made during other passes leave no entry.
    std::vector<Line_state> pass3, pass4;
    void Set_gauge_progress(int32_t progress) override {
        // The base class still gets the call that this override takes over, so its own recording
        // is not lost.
        Recording_progress::Set_gauge_progress(progress);
        // A copy by value, because the counters go on changing as later lines are compiled.
        const Line_state state{progress, Counters.Label_counter, Counters.Expression_label_counter};
        if (Compile.Pass_number == 3) pass3.push_back(state);
        if (Compile.Pass_number == 4) pass4.push_back(state);
    }
};

// Pass 3 writes nothing and pass 4 writes the assembler file; both must
// draw the same generated labels line by line: the statement labels always,
// the expression labels where pass 3 already selects pass 4's banks.
TEST(Programs_passes, PassesThreeAndFourDrawTheSameLabels) {
    // Uses the chip test's programs but only compiles them; their result tables play no part here.
    for (const Program_case* c : Program_cases) {
        Chip_program program;
        // The steps of a compile are written out because Chip_program::Compile, as called above
        // with just the lines, offers no place to hand over the recorder.
        program.source = program.fixture.Write_source("prog.bas", c->lines);
        // Must come before Compile_program, which receives only the progress object and so has to
        // find the source by the name set here.
        Set_source_name(program.source);
        // New for each case, so the two lists start empty and hold one program's lines.
        Pass_recorder port;
        // Fatal, since a compile that stopped early would leave incomplete lists and the
        // comparison below would mean nothing.
        ASSERT_TRUE(Compile_program(port)) << c->what << "\n" << program.Report();
        EXPECT_EQ(Pass_3_reruns_fault(), "") << c->what;
        // Without this check two empty lists would pass the size comparison, and the loop would
        // succeed without comparing a line.
        ASSERT_FALSE(port.pass3.empty()) << c->what;
        // The loop indexes pass4 with positions from pass3, so equal lengths are needed to pair
        // the lines and to keep the index within pass4.
        ASSERT_EQ(port.pass3.size(), port.pass4.size()) << c->what;
        for (std::size_t i = 0; i < port.pass3.size(); ++i) {
            const Line_state& a = port.pass3[i];
            const Line_state& b = port.pass4[i];
            // Stops at the first difference. The counters run on from line to line, so a drift at
            // one line tends to show on those after it too, and the first line is the one that
            // points to the cause.
            ASSERT_EQ(a.labels, b.labels) << c->what << ": label counter after line " << a.line;
            // False for Bank_spread_877a and Signed_operands_877a, where pass 4 may draw
            // expression labels that pass 3 did not; their statement labels have still been
            // compared above. The other four cases must agree in both counters.
            if (c->pass3_banks_final) {
                ASSERT_EQ(a.expression_labels, b.expression_labels)
                    << c->what << ": expression label counter after line " << a.line;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
