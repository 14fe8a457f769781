// Mnemonic statements on the chip, each beside the same instruction written
// on an '@' line: a DWORD operand (in bank 0 and in another bank, and the
// one-letter DWORDs D, S, P and Q, whose assembler names differ from the
// device header's D, S, P and Q) reaches its own low byte; CLRWDT right
// after a skip is the instruction the skip passes over, with the watchdog
// setting off; a character literal, MOVFF with an array element and LFSR
// with FSR0 run as their twins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test::mnemonic_statement_twins {

// Runs two versions of a small program in the simulator and compares the memory they leave. A case
// supplies start-up lines shared by both versions, a body of mnemonic statements and a body of '@'
// lines. Check_twins runs each body to the label FIN, then compares the listed bytes of the two
// runs, and finally checks absolute values, so that two equally wrong runs do not pass. Other
// tests stop at compiling and look at the text written or the error reported.
struct Operand_case {
    const char* part;
    std::vector<std::string> head;       // declarations and start values
    std::vector<std::string> statement;  // the mnemonic statements
    std::vector<std::string> twin;       // the same as '@' lines
    // Names follow the assembler's spelling, so the program's D is _D here and AR[2] is AR#2.
    // Listing a variable that no line of the body touches shows that nothing wrote to it by
    // mistake.
    std::vector<std::pair<std::string, int>> bytes;  // variable (assembler name) and width compared
    std::vector<std::pair<std::string, int>> expected = {};  // a byte and its value after the run
};

// Runs the program and its twin; both must leave the same bytes.
void Check_twins(const Operand_case& c) {
    // Reads the first statement, so a case must have at least one.
    SCOPED_TRACE(std::string(c.part) + ": " + c.statement.front());
    std::string failure;
    // Both runs get this same head, with DEVICE first, so a difference in the results can only
    // come from the bodies.
    const Chip_program::Lines head = [&] {
        Chip_program::Lines lines = {"DEVICE " + std::string(c.part)};
        lines.insert(lines.end(), c.head.begin(), c.head.end());
        return lines;
    }();
    const Simulation statement = Run_to_label(c.part, head, c.statement, "FIN", {}, 100000, &failure);
    // A fatal assertion leaves only Check_twins; the calling test goes on with its next case.
    ASSERT_TRUE(statement.ok()) << failure;
    const Simulation twin = Run_to_label(c.part, head, c.twin, "FIN", {}, 100000, &failure);
    ASSERT_TRUE(twin.ok()) << failure;
    for (const auto& [name, width] : c.bytes)
        for (int n = 0; n < width; ++n) {
            // Without this check, a name that gives a negative result in both runs would compare
            // as equal.
            ASSERT_GE(statement.byte(name, n), 0) << name;
            EXPECT_EQ(statement.byte(name, n), twin.byte(name, n)) << name << " byte " << n;
        }
    // Only the statement run is checked here. The twin is covered by the comparison above, as long
    // as the variable is also listed in bytes.
    for (const auto& [name, value] : c.expected) EXPECT_EQ(statement.byte(name), value) << name;
}

// The low byte $7F makes a single INCF visible without a wrap: it becomes $80, DECF gives $7E and
// COMF gives $80. The upper bytes are nonzero and differ from it, so an operation that reaches the
// wrong byte shows.
const std::vector<std::string> Dword_head = {
    "DIM BV AS BYTE", "DIM D AS DWORD", "DIM S AS DWORD", "DIM P AS DWORD", "DIM Q AS DWORD",
    "D = $80FF017F", "S = $80FF017F", "P = $80FF017F", "Q = $80FF017F", "BV = 126"};

TEST(Mnemonic_statement_twins, DwordOperandReachesItsLowByteInItsBank) {
    if (!Require_chip_tools()) return;
    // In the first case DQ goes 126, 127, $F7 and, after the rotate, ends at 0 through CLRF; the
    // second stops after INCF so that 127 itself is seen. On the 18F452, the store to B5 in bank 1
    // comes before DQ in bank 2 is used, and 126 becomes 127, then 254 by the rotate. BTG P, 25 is
    // bit 1 of the fourth byte (25 = 3 * 8 + 1), hence _PHHH in the twin.
    const std::vector<Operand_case> cases = {
        {"16F877A",
         {"DIM BV AS BYTE", "DIM DQ AS DWORD AT $A2", "DQ = 126", "BV = 126"},
         {"INCF DQ, F", "SWAPF DQ, F", "RLCF DQ, F", "CLRF DQ"},
         {"@ banksel DQ", "@ incf DQ, F", "@ swapf DQ, F", "@ rlf DQ, F", "@ clrf DQ"},
         {{"DQ", 4}, {"BV", 1}},
         {{"DQ", 0}}},
        {"16F877A",
         {"DIM BV AS BYTE", "DIM DQ AS DWORD AT $A2", "DQ = 126", "BV = 126"},
         {"INCF DQ, F"},
         {"@ banksel DQ", "@ incf DQ, F"},
         {{"DQ", 4}, {"BV", 1}},
         {{"DQ", 127}}},
        {"16F628A",
         {"DIM BV AS BYTE", "DIM DQ AS DWORD AT $A2", "DQ = 126", "BV = 126"},
         {"INCF DQ, F", "SETF DQ"},
         {"@ banksel DQ", "@ incf DQ, F", "@ clrf DQ", "@ decf DQ, F"},
         {{"DQ", 4}, {"BV", 1}},
         {{"DQ", 255}}},
        {"18F452",
         {"DIM DQ AS DWORD AT $2A2", "DIM B5 AS BYTE AT $1A0", "DQ = 126"},
         {"B5 = 1", "INCF DQ, F", "RLNCF DQ, F"},
         {"B5 = 1", "@ banksel DQ", "@ incf DQ, F", "@ rlncf DQ, F"},
         {{"DQ", 4}, {"B5", 1}},
         {{"DQ", 254}}},
        {"16F877A", Dword_head, {"INCF D, F", "INCF S, F", "INCF P, F", "INCF Q, F"},
         {"@ banksel _D", "@ incf _D, F", "@ incf _S, F", "@ incf _P, F", "@ incf _Q, F"},
         {{"_D", 4}, {"_S", 4}, {"_P", 4}, {"_Q", 4}, {"BV", 1}},
         {{"_D", 0x80}, {"_S", 0x80}, {"_P", 0x80}, {"_Q", 0x80}}},
        {"18F452", Dword_head, {"INCF D, F", "INCF S, F", "DECF P, F", "COMF Q, F"},
         {"@ banksel _D", "@ incf _D, F", "@ incf _S, F", "@ decf _P, F", "@ comf _Q, F"},
         {{"_D", 4}, {"_S", 4}, {"_P", 4}, {"_Q", 4}, {"BV", 1}},
         {{"_D", 0x80}, {"_S", 0x80}, {"_P", 0x7E}, {"_Q", 0x80}}},
        {"18F26K22", Dword_head, {"BSF D, 0", "BCF S, 0", "BTG P, 25", "SETF Q"},
         {"@ banksel _D", "@ bsf _D, 0", "@ bcf _S, 0", "@ btg _PHHH, 1", "@ setf _Q"},
         {{"_D", 4}, {"_S", 4}, {"_P", 4}, {"_Q", 4}, {"BV", 1}},
         {{"_D", 0x7F}, {"_S", 0x7E}, {"_Q", 0xFF}}},
    };
    for (const auto& c : cases) Check_twins(c);
}

// With the watchdog setting off CLRWDT writes no instruction of its own;
// right after the program's skip it is written, so that the skip passes
// over it and not over the next statement's first instruction.
TEST(Mnemonic_statement_twins, ClrwdtAfterASkipIsTheInstructionTheSkipPassesOver) {
    if (!Require_chip_tools()) return;
    // BV = 0 decides which skips are taken, and MK starts at 2 so that one INC gives 3 and a lost
    // one leaves 2.
    const std::vector<std::string> head = {"DIM BV AS BYTE", "DIM MK AS BYTE", "BV = 0", "MK = 2"};
    for (const char* part : {"16F877A", "16F505", "18F452"}) {
        // Bit 0 is clear, so BTFSS does not skip: CLRWDT runs and INC follows. In the macro case
        // further down, GOTO OVER jumps past the definition and the two calls take MK from 2 to 4.
        Check_twins({part, head, {"BTFSS BV, 0 : CLRWDT : INC MK"}, {"BTFSS BV, 0", "@ clrwdt", "INC MK"},
                     {{"MK", 1}}, {{"MK", 3}}});
        // Here the skip is taken. If CLRWDT wrote nothing, the skip would land on the increment
        // and MK would not reach 3.
        Check_twins({part, head, {"BTFSC BV, 0 : CLRWDT : INC MK"}, {"BTFSC BV, 0", "@ clrwdt", "INC MK"},
                     {{"MK", 1}}, {{"MK", 3}}});
        // DECFSZ takes BV from 0 to 255, which is not zero, so nothing is skipped.
        Check_twins({part, head, {"DECFSZ BV, F : CLRWDT : INC MK"}, {"DECFSZ BV, F", "@ clrwdt", "INC MK"},
                     {{"MK", 1}, {"BV", 1}}, {{"MK", 3}}});
        // Inside a macro body, called twice.
        Check_twins({part, head,
                     {"GOTO OVER", "SHOW MACRO", "BTFSS BV, 0 : CLRWDT : INC MK", "ENDM", "OVER:", "SHOW", "SHOW"},
                     {"BTFSS BV, 0", "@ clrwdt", "INC MK", "BTFSS BV, 0", "@ clrwdt", "INC MK"},
                     {{"MK", 1}}, {{"MK", 4}}});
    }
}

TEST(Mnemonic_statement_twins, ClrwdtElsewhereStillWritesNothingWithTheWatchdogOff) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM MK AS BYTE", "CLRWDT", "INC MK"})) << program.Report();
    // No skip stands before this CLRWDT, so its text is empty. Compiling is enough to see that,
    // and the chip tools are not needed.
    EXPECT_EQ(program.Statement_text("CLRWDT"), "");
}

TEST(Mnemonic_statement_twins, CharacterLiteralsMovffElementsAndLfsrRunAsTheirTwins) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> head = {"DIM BV AS BYTE", "DIM B2 AS BYTE", "DIM AR[4] AS BYTE", "DIM VA AS WORD",
                                           "AR[0] = 1 : AR[1] = 2 : AR[2] = 3 : AR[3] = 4", "BV = 9", "B2 = 0"};
    for (const char* part : {"16F505", "16F877A", "16F628A", "18F452", "18F26K22"}) {
        Check_twins({part, head, {"MOVLW 'A'", "@ movwf BV"}, {"@ movlw 'A'", "@ movwf BV"}, {{"BV", 1}}, {{"BV", 65}}});
        // $FF and $61 give $61, the OR with $20 changes nothing, and the XOR with $5A gives $3B.
        Check_twins({part, head, {"MOVLW $FF", "ANDLW 'a'", "IORLW ' '", "XORLW 'Z'", "@ movwf B2"},
                     {"@ movlw 255", "@ andlw 'a'", "@ iorlw ' '", "@ xorlw 'Z'", "@ movwf B2"},
                     {{"B2", 1}},
                     {{"B2", (0x61 | 0x20) ^ 0x5A}}});
        const bool twelve = std::string(part) == "16F505";
        const bool sixteen = std::string(part).starts_with("18");
        // The 12-bit core has no ADDLW or SUBLW. SUBLW takes W from the literal: 1 + $41 = $42,
        // then $7A - $42 = $38.
        if (!twelve)
            Check_twins({part, head, {"MOVLW 1", "ADDLW 'A'", "SUBLW 'z'", "@ movwf B2"},
                         {"@ movlw 1", "@ addlw 'A'", "@ sublw 'z'", "@ movwf B2"},
                         {{"B2", 1}},
                         {{"B2", 0x7A - 0x42}}});
        // 2 * 65 = 130 fits in PRODL, so the low half of the product is enough.
        if (sixteen)
            Check_twins({part, head, {"MOVLW 2", "MULLW 'A'", "MOVFF PRODL, B2"},
                         {"@ movlw 2", "@ mullw 'A'", "@ movff PRODL, B2"},
                         {{"B2", 1}},
                         {{"B2", 130}}});
        // MOVFF exists only on the 16-bit core; elsewhere the twin copies through W and selects
        // the bank of each register first.
        const std::vector<std::string> moves_twin =
            sixteen ? std::vector<std::string>{"@ movff AR#2, BV", "@ movff BV, AR#1"}
                    : std::vector<std::string>{"@ banksel AR#2", "@ movf AR#2, W", "@ banksel BV", "@ movwf BV",
                                               "@ banksel BV",   "@ movf BV, W",    "@ banksel AR#1", "@ movwf AR#1"};
        // The order matters: BV first takes 3 from AR[2], then passes it to AR[1]. The other
        // elements are compared to show that they were left alone.
        Check_twins({part, head, {"MOVFF AR[2], BV", "MOVFF BV, AR[1]"}, moves_twin,
                     {{"BV", 1}, {"AR#0", 1}, {"AR#1", 1}, {"AR#2", 1}, {"AR#3", 1}},
                     {{"BV", 3}, {"AR#1", 3}}});
        // The 7 written through INDF0 and POSTINC2 lands where each pointer was loaded: the low
        // byte of VA and AR[0]. A bare array name is accepted here and stands for the address of
        // its first element.
        if (sixteen)
            Check_twins({part, head, {"LFSR FSR0, VA", "LFSR FSR2, AR", "MOVLW 7", "@ movwf INDF0", "@ movwf POSTINC2"},
                         {"@ lfsr FSR0, VA", "@ lfsr FSR2, AR#0", "@ movlw 7", "@ movwf INDF0", "@ movwf POSTINC2"},
                         {{"VA", 2}, {"AR#0", 1}, {"AR#1", 1}},
                         {{"VA", 7}, {"AR#0", 7}}});
    }
}

// The same statements in a macro body, called twice after a store to
// another bank.
TEST(Mnemonic_statement_twins, InsideAMacroBodyAsAlone) {
    if (!Require_chip_tools()) return;
    for (const auto& [part, other] : {std::pair<const char*, const char*>{"16F877A", "$A2"}, {"18F452", "$1A2"}}) {
        const std::vector<std::string> head = {"DIM BV AS BYTE",  "DIM B2 AS BYTE", "DIM D AS DWORD",
                                               "DIM AR[4] AS BYTE", std::string("DIM DQ AS DWORD AT ") + other,
                                               "DQ = 126", "D = 255", "AR[2] = 9"};
        // One pass of the macro body, with a banksel before each register so that it holds
        // whatever bank was selected before.
        const std::vector<std::string> twice = {"@ movlw 'A'",  "@ banksel BV", "@ movwf BV",  "@ banksel DQ",
                                                "@ incf DQ, F", "@ banksel _D", "@ incf _D, F", "@ banksel AR#2",
                                                "@ movf AR#2, W", "@ banksel B2", "@ movwf B2", "@ banksel DQ",
                                                "@ incf DQ, F"};
        std::vector<std::string> twin = twice;
        twin.insert(twin.end(), twice.begin(), twice.end());
        // DQ = DQ + 0 keeps the value but stores to the other bank between the calls, so the
        // second call does not start as the first did. Each call adds 2 to DQ, 126 to 130, and 1
        // to the low byte of D, which wraps from 255 to 0 and then reaches 1. The first macro line
        // also has a comment apostrophe after a character literal.
        Check_twins({part, head,
                     {"GOTO OVER", "SHOW MACRO", "MOVLW 'A' ' the code of A", "@ movwf BV", "INCF DQ, F", "INCF D, F",
                      "MOVFF AR[2], B2", "INCF DQ, F", "ENDM", "OVER:", "SHOW", "DQ = DQ + 0", "SHOW"},
                     twin,
                     {{"BV", 1}, {"B2", 1}, {"_D", 4}, {"DQ", 4}},
                     {{"BV", 65}, {"B2", 9}, {"DQ", 130}, {"_D", 1}}});
    }
}

TEST(Mnemonic_statement_twins, WholeArrayOperandIsRefusedAsSuch) {
    // Covers a file register, a bit operand and the source of a MOVFF; each must give the same
    // message.
    for (const char* statement : {"INCF AR, F", "CLRF AR", "BSF AR, 1", "MOVFF AR, BV"}) {
        const std::string error = Only_error({"DEVICE 18F452", "DIM BV AS BYTE", "DIM AR[4] AS BYTE", statement});
        EXPECT_TRUE(Has_error_text(error,
                                   "A whole array cannot be the operand of an instruction: name one element, as AR[0]"))
            << statement << ": " << error;
    }
}

}  // namespace quarlo::test::mnemonic_statement_twins
