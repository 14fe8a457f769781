// The program's own assembly read as the chip runs it: a skip guards the one
// instruction after it (a statement of more is warned about on its line, an
// ASM block's skip before ENDASM's return to bank 0 on the ENDASM line), a
// mnemonic's operand is the byte and bit it names (an array element by a
// constant index, a bit past a WORD's low byte), a plain jump into another
// code page is refused with its line, S_ASM writes an instruction as '@'
// does, and a BASIC jump to a label of an ASM block names the forms that
// reach one.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* Skip_warning =
    "This statement after a skip instruction is more than one instruction, and the skip passes over only the "
    "first. After a skip write one instruction (GOTO (label) is one), or test with IF";

// The warning lines of a compile that carry the text, as "line: text".
std::vector<int> Warned_lines(const Chip_program& program, const std::string& text) {
    std::vector<int> lines;
    for (const std::string& line : program.Result_lines_starting("Warning! Line ["))
        if (line.find("*** " + text + "! ***") != std::string::npos)
            lines.push_back(std::stoi(line.substr(std::string("Warning! Line [").size())));
    return lines;
}

// ---- A skip guards one instruction -----------------------------------------

// After a skipping mnemonic (or an '@' line's skip), every statement that
// writes more than one instruction is warned about on its own line, on
// every core; one that writes one instruction there is not. On the
// 16F628A (one code page) GOSUB is one Call; on the 12- and 14-bit parts
// of several pages it is a page macro that sets the page bits first (the
// 12-bit core's a stack push as well); on the 16-bit core the page macro
// is one Call.
TEST(Skip_guards, AStatementOfSeveralInstructionsAfterASkipIsWarnedOnItsLine) {
    const struct {
        const char* statement;
        bool several;  // on the 12- and 14-bit parts of several pages
        bool several_on_one_page;
        bool several_on_16;
    } statements[] = {
        {"GOSUB SB", true, false, false},  {"A9 = 7", true, true, true},  {"HIGH {PIN}", true, true, true},
        {"DELAYMS 10", true, true, true},  {"A9 = 0", false, false, false}, {"INCF A9, F", false, false, false},
        {"GOTO (SB)", false, false, false}, {"NOP", false, false, false},
    };
    for (const char* device : {"16F505", "12F509", "16F877A", "16F628A", "18F452", "18F26K22", "18F4550"}) {
        const std::string part(device);
        const bool core_16 = part.starts_with("18F");
        const std::string pin = part == "12F509" ? "GPIO.0" : part == "16F505" ? "PORTC.0" : "PORTB.0";
        Lines program = {"DEVICE " + part, "DIM A9 AS BYTE", "A9 = 3"};
        std::vector<int> expected;
        for (const auto& s : statements) {
            std::string statement = s.statement;
            if (const std::size_t at = statement.find("{PIN}"); at != std::string::npos) statement.replace(at, 5, pin);
            for (const char* skip : {"DECFSZ A9, F", "@ btfss STATUS, 2"}) {
                program.push_back(skip);
                program.push_back(statement);
                if (core_16 ? s.several_on_16 : part == "16F628A" ? s.several_on_one_page : s.several)
                    expected.push_back(static_cast<int>(program.size()));
            }
        }
        program.insert(program.end(), {"END", "SB:", "A9 = A9 + 1", "RETURN"});
        Chip_program compiled;
        ASSERT_TRUE(compiled.Compile(program)) << device << compiled.Report();
        EXPECT_EQ(Warned_lines(compiled, Skip_warning), expected) << device << compiled.Report();
    }
}

// The skip inside a macro body guards the body's next statement, at each
// call: the body's assignment is warned about on its line.
TEST(Skip_guards, InsideAMacroBodyTheStatementAfterASkipIsWarned) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM A9 AS BYTE", "COUNT_OFF MACRO", "DECFSZ A9, F", "A9 = 7",
                                 "ENDM", "A9 = 3", "COUNT_OFF", "COUNT_OFF", "END"}))
        << program.Report();
    const std::vector<int> warned = Warned_lines(program, Skip_warning);
    ASSERT_FALSE(warned.empty()) << program.Report();
    for (int line : warned) EXPECT_EQ(line, 5) << program.Report();
}

// An ASM block that ends in a skip, then GOTO (label): ENDASM's return to
// bank 0 stands between them when the block left another bank selected,
// and the skip would pass over it instead of the jump; the ENDASM line is
// warned about. With ENDASM- nothing comes between, and the skip guards the
// jump: RUNS counts the runs in which DECFSZ reached 0 (FAR 1: 1; FAR 2: 0).
// FAR lies outside bank 0's own bytes on every core: in the 12-bit core's
// bank 1 (FSR bit 5), the 14-bit core's bank 1 (RP0), above the 16-bit
// core's access bank.
TEST(Skip_guards, ABlockEndingInASkipBeforeAJumpIsWarnedOrRunsWithEndasmDash) {
    if (!Require_chip_tools()) return;
    for (const auto& [device, select, address] :
         {std::tuple{"16F505", "bsf FSR, 5", "$30"}, std::tuple{"12F509", "bsf FSR, 5", "$30"},
          std::tuple{"16F877A", "bsf STATUS, RP0", "$A0"}, std::tuple{"16F628A", "bsf STATUS, RP0", "$A0"},
          std::tuple{"18F452", "movlb high FAR", "$A0"}, std::tuple{"18F26K22", "movlb high FAR", "$A0"}}) {
        for (const bool dash : {false, true}) {
            for (const int far : {1, 2}) {
                SCOPED_TRACE(std::string(device) + (dash ? ", ENDASM-" : ", ENDASM") + ", FAR " +
                             std::to_string(far));
                Chip_program program;
                ASSERT_TRUE(program.Compile(
                    {"DEVICE " + std::string(device), "DIM RUNS AS BYTE", "DIM FAR AS BYTE AT " + std::string(address),
                     "RUNS = 0", "FAR = " + std::to_string(far), "ASM", std::string(select), "decfsz FAR, f",
                     dash ? "ENDASM-" : "ENDASM", "GOTO (NOT_ZERO)", "RUNS = RUNS + 1", "NOT_ZERO:", "DONE_HERE:",
                     "END"}))
                    << program.Report();
                EXPECT_EQ(Warned_lines(program, "The ASM block ends in a skip instruction, which passes over the "
                                                "return to bank 0 that ENDASM writes, not over the statement "
                                                "after ENDASM. Select bank 0 in the block before the skip, or "
                                                "end the block with ENDASM-"),
                          dash ? std::vector<int>{} : std::vector<int>{9})
                    << program.Report();
                if (!dash) continue;
                const Simulation sim = program.Run(device, "DONE_HERE");
                ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
                EXPECT_EQ(sim.byte("RUNS"), far == 1 ? 1 : 0);
            }
        }
    }
}

// ---- A mnemonic's operand is the byte and bit it names ------------------------

// An array element by a constant index (a number or a SYMBOL) is its own
// byte (a WORD element's low byte); bits 8 to 15 of a WORD, and 8 to 31 of
// a DWORD, are bits of its higher bytes, set, cleared and tested; on every
// core, and in a macro body called twice. Guard bytes around the arrays stay
// as they were.
TEST(Mnemonic_operands, AnElementAndAHighBitAreTheBytesTheyName) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "12F509", "16F877A", "16F628A", "18F452", "18F26K22"}) {
        SCOPED_TRACE(device);
        // The 12-bit core has no DWORD.
        const bool dword = std::string(device) != "12F509" && std::string(device) != "16F505";
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM G1 AS BYTE", "DIM ARR[4] AS BYTE",
                                     "DIM G2 AS BYTE", "DIM WA[3] AS WORD", "DIM G3 AS BYTE", "DIM WV AS WORD",
                                     dword ? "DIM DV AS DWORD" : "", "SYMBOL TWO = 2",
                                     "SET_HIGH MACRO", "BSF WV, 9", "ENDM",
                                     "G1 = 0: G2 = 0: G3 = 0: WV = 0", "ARR[0] = 0: ARR[1] = 0: ARR[2] = 0: ARR[3] = 0",
                                     "WA[0] = 0: WA[1] = 0: WA[2] = 0", dword ? "DV = 0" : "",
                                     "MOVLW 77", "MOVWF ARR[2]", "MOVLW 5", "MOVWF WA[1]", "INCF ARR[TWO], F",
                                     "INCF ARR[3], F", "CLRF ARR[3]", "DECF ARR[1], F", "BSF WA[2], 3",
                                     "SET_HIGH", "SET_HIGH", "BSF WV, 15", "BSF WV, 0", "BCF WV, 0",
                                     dword ? "BSF DV, 20" : "", dword ? "BSF DV, 31" : "", "BTFSC WV, 9",
                                     "BSF G3, 0", "BTFSS WV, 9", "BSF G3, 1", "BTFSC WV, 10", "BSF G3, 2",
                                     "BTFSS WV, 10", "BSF G3, 3", "DONE_HERE:", "END"}))
            << program.Report();
        const Simulation sim = program.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("ARR"), 0);
        EXPECT_EQ(sim.byte("ARR#1"), 255) << "DECF ARR[1], F";
        EXPECT_EQ(sim.byte("ARR#2"), 78) << "MOVWF ARR[2], INCF ARR[TWO], F";
        EXPECT_EQ(sim.byte("ARR#3"), 0) << "INCF, then CLRF ARR[3]";
        EXPECT_EQ(sim.value("WA", 2), 0);
        EXPECT_EQ(sim.value("WA#1", 2), 5) << "MOVWF WA[1]: its low byte";
        EXPECT_EQ(sim.value("WA#2", 2), 8) << "BSF WA[2], 3";
        EXPECT_EQ(sim.value("WV", 2), 0x8200) << "bits 9 and 15 set, bit 0 set and cleared";
        if (dword) {
            EXPECT_EQ(sim.value("DV", 4), 0x80100000LL) << "bits 20 and 31";
        }
        EXPECT_EQ(sim.byte("G3"), 0b1001) << "bit 9 set (BTFSC passes on, BTFSS skips), bit 10 clear";
        EXPECT_EQ(sim.byte("G1") + sim.byte("G2"), 0);
    }
}

// What one instruction cannot reach is refused on its line: an element by a
// run-time index, an element past the array's end, a bit past the last bit
// of the byte, WORD or DWORD named.
TEST(Mnemonic_operands, WhatOneInstructionCannotReachIsRefused) {
    const struct {
        const char* statement;
        const char* error;
    } cases[] = {
        {"MOVWF ARR[I]", "An instruction reaches the one byte it names: the index of ARR must be a constant"},
        {"INCF ARR[I], F", "An instruction reaches the one byte it names: the index of ARR must be a constant"},
        {"BSF ARR[I + 1], 2", "An instruction reaches the one byte it names: the index of ARR must be a constant"},
        {"CLRF ARR[4]", "ARR[4] is past the end of ARR (4 elements)"},
        {"MOVWF ARR[4]", "ARR[4] is past the end of ARR (4 elements)"},
        {"BSF B, 8", "Bit 8 is past the last bit of B (7)"},
        {"BCF PORTB, 9", "Bit 9 is past the last bit of PORTB (7)"},
        {"BTFSS WV, 16", "Bit 16 is past the last bit of WV (15)"},
        {"BSF DV, 32", "Bit 32 is past the last bit of DV (31)"},
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const auto& c : cases) {
            const std::string error = Only_error({"DEVICE " + std::string(device), "DIM ARR[4] AS BYTE",
                                                  "DIM I AS BYTE", "DIM B AS BYTE", "DIM WV AS WORD",
                                                  "DIM DV AS DWORD", c.statement});
            EXPECT_TRUE(Has_error_text(error, c.error)) << device << ": " << c.statement << "\n" << error;
            EXPECT_NE(error.find("Line [7]"), std::string::npos) << error;
        }
    }
}

// ---- A plain jump into another code page ------------------------------------

// JUMP, BRA, BNZ (a skip and a plain Goto on these cores), GOTO (label) and
// SCALL of a label in another code page are refused by the assembler, each
// with its own line; the same statements to a label of their own page
// assemble. The 16F877A's pages are 2048 words, the 12-bit parts' 512; the
// 16F628A has one page, where every label is in reach.
TEST(Plain_jumps, AJumpIntoAnotherCodePageIsRefusedWithItsLine) {
    const char* statements[] = {"JUMP FARL", "BRA FARL", "BNZ FARL", "GOTO (FARL)", "SCALL FARL"};
    for (const auto& [device, far, near] :
         {std::tuple{"16F877A", "$0900", "$0100"}, std::tuple{"12F509", "$0240", "$0080"},
          std::tuple{"16F505", "$0240", "$0080"}, std::tuple{"16F628A", "$0700", "$0700"}}) {
        for (const char* origin : {far, near}) {
            SCOPED_TRACE(std::string(device) + ", FARL at " + origin);
            Lines program = {"DEVICE " + std::string(device)};
            program.insert(program.end(), std::begin(statements), std::end(statements));
            program.insert(program.end(), {"END", "ORG " + std::string(origin), "FARL:", "@ retlw 0"});
            Chip_program compiled;
            const bool compiled_ok = compiled.Compile(program);
            std::vector<std::string> refused;
            for (const std::string& line : compiled.Result())
                if (line.starts_with("Error")) refused.push_back(line);
            if (std::string(origin) == near) {
                EXPECT_TRUE(compiled_ok) << compiled.Report();
                EXPECT_TRUE(refused.empty()) << compiled.Report();
                continue;
            }
            EXPECT_FALSE(compiled_ok);
            ASSERT_EQ(refused.size(), std::size(statements)) << compiled.Report();
            for (std::size_t n = 0; n < refused.size(); ++n) {
                const std::string word = std::string(statements[n]).substr(0, std::string(statements[n]).find(' '));
                const std::string text = "Line[" + std::to_string(n + 2) + "] " + word +
                                         " cannot reach FARL: it lies in another code page";
                EXPECT_NE(refused[n].find(text), std::string::npos) << text << "\n" << compiled.Report();
            }
        }
    }
}

// A plain jump in a macro body is refused on the body's line, once however
// many calls repeat it.
TEST(Plain_jumps, InsideAMacroBodyAJumpIntoAnotherPageIsRefusedWithItsLine) {
    Chip_program compiled;
    EXPECT_FALSE(compiled.Compile({"DEVICE 16F877A", "GO_FAR MACRO", "JUMP FARL", "ENDM", "GO_FAR", "GO_FAR", "END",
                                   "ORG $0900", "FARL:", "@ retlw 0"}));
    int refused = 0;
    for (const std::string& line : compiled.Result())
        if (line.starts_with("Error")) {
            EXPECT_NE(line.find("Line[3] JUMP cannot reach FARL: it lies in another code page"), std::string::npos)
                << line;
            refused += 1;
        }
    EXPECT_EQ(refused, 1) << compiled.Report();
}

// ---- S_ASM and ASM labels -----------------------------------------------------

// S_ASM writes the rest of its line as an instruction, as '@' does: two of
// them assemble, and either after a label, and run on every core.
TEST(Asm_lines, SAsmLinesAreInstructions) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "12F509", "16F877A", "16F628A", "18F452", "18F26K22"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM RSLT AS BYTE", "DIM RSLT2 AS BYTE",
                                     "S_ASM movlw 5", "S_ASM movwf RSLT", "HERE: S_ASM movlw 6",
                                     "THERE: @ movwf RSLT2", "DONE_HERE:", "END"}))
            << program.Report();
        const Simulation sim = program.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("RSLT"), 5);
        EXPECT_EQ(sim.byte("RSLT2"), 6);
    }
}

// GOTO, GOSUB and BRANCH to a label that only an ASM block defines are told
// that it is one and how to reach it; GOTO (label) and CALL label reach it.
TEST(Asm_lines, ABasicJumpToABlockLabelNamesTheFormsThatReachOne) {
    const std::string message = "Label 'HLAB' is a label of an ASM block, which GOTO, GOSUB and BRANCH do not "
                                "reach. Jump to it with GOTO (HLAB) or call it with CALL HLAB";
    for (const char* statement : {"GOTO HLAB", "GOSUB HLAB", "BRANCH I, [HLAB]"}) {
        const std::string error = Only_error({"DEVICE 16F877A", "DIM I AS BYTE", statement, "END", "ASM",
                                              "HLAB movlw 1", "  return", "ENDASM"});
        EXPECT_TRUE(Has_error_text(error, message)) << statement << "\n" << error;
    }
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM HI AS BYTE", "HI = 0", "CALL HLAB", "GOTO (HNEXT)",
                                 "HI = 100", "DONE_HERE:", "END", "ASM", "HLAB incf HI, f", "  return",
                                 "HNEXT incf HI, f", "ENDASM", "GOTO DONE_HERE"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("HI"), 2);
}

}  // namespace
}  // namespace quarlo::test
