// '@' lines, ASM .. ENDASM blocks and comments: the text they put into the
// assembler file (each line as written, its leading blanks removed), and an
// inline block on the chip.
#include <gtest/gtest.h>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The assembler file's lines from the first one that starts with `from`
// up to (not including) the first one that starts with `to`.
std::vector<std::string> Lines_between(const std::string& text, const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        if (!inside && line.starts_with(from)) inside = true;
        if (inside && !to.empty() && line.starts_with(to)) break;
        if (inside) lines.push_back(line);
    }
    return lines;
}

TEST(Inline_assembler, AnAtLineKeepsItsCaseAndLosesTheAt) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 16F84", "@ MovLW 7 ; Seven", "    @bsf PortB,1"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("\r\n  MovLW 7 ; Seven\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n bsf PortB,1\r\n"), std::string::npos) << text;
}

TEST(Inline_assembler, ABlockIsCopiedAsWrittenWithItsRemarks) {
    struct Case {
        const char* what;
        const char* remarks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"REMARKS on",
         "REMARKS ON",
         {"; Start of Inline Code.", "Here_1 movlw 5", "MovWF Tally  ; keep it", "; End of Inline Code."}},
        {"REMARKS off", "REMARKS OFF", {"Here_1 movlw 5", "MovWF Tally  ; keep it"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        program.fixture.Use_library("", 1);
        program.Compile({"DEVICE 16F84", "TALLY VAR BYTE", c.remarks, "ASM", "Here_1 movlw 5", "",
                         "  MovWF Tally  ; keep it", "ENDASM", "TALLY = 1"});
        const std::string text = program.Asm();
        const auto lines = Lines_between(text, c.expected.front(), "\tMovlw 1");
        const std::size_t last = c.expected.size();
        ASSERT_GE(lines.size(), last) << c.what << "\n" << text;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(last)), c.expected)
            << c.what << "\n" << text;
    }
}

TEST(Inline_assembler, ABlockWithoutEndasmRunsToTheLastLine) {
    Chip_program program;
    program.fixture.Use_library("", 1);
    program.Compile({"DEVICE 16F84", "REMARKS OFF", "ASM", "\tnop", "TALLY = 1", "\tclrw"});
    const std::string text = program.Asm();
    EXPECT_NE(text.find("\r\nnop\r\nTALLY = 1\r\nclrw\r\n\tEND"), std::string::npos)
        << "the loader's end-of-file line is no program text\n"
        << text;
}

// A block leaves bank 0 selected, as ASM and ENDASM tell the compiled code
// around it.
TEST(Inline_assembler, ABlockRunsOnTheChipAndTheCodeAfterItFindsItsBank) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM TALLY AS BYTE", "DIM FAR_BYTE AS BYTE AT $A0",
                                 "DIM COPY AS BYTE", "FAR_BYTE = 1", "ASM", "\tmovlw 21", "\tbanksel TALLY",
                                 "\tmovwf TALLY", "ENDASM", "COPY = TALLY", "FAR_BYTE = 9",
                                 "' a comment", "REM another", "DONE_HERE:", "END"}))
        << program.Report() << program.Asm();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("TALLY"), 21);
    EXPECT_EQ(sim.byte("COPY"), 21);
    EXPECT_EQ(sim.at(0xA0), 9);
}

}  // namespace
}  // namespace quarlo::test

namespace quarlo::test {
namespace {

// Mnemonics written among BASIC lines on 16F877A: a mnemonic on a variable
// reaches the variable's bank whatever bank the line before left selected;
// the user's own writes to the bank bits (a mnemonic, an '@' line, an ASM
// block, a whole STATUS) leave the BASIC lines after them in the right bank;
// a skip guards the instruction written after it; DECFSZ with GOTO (label)
// loops as a one-instruction jump.
TEST(Inline_assembler, MnemonicsReachTheirVariablesAndBasicLinesAfterThemTheirs) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F877A",
        "DIM COUNT_A AS BYTE",      "DIM COUNT_B AS BYTE",      "DIM COUNT_C AS BYTE",
        "DIM COUNT_D AS BYTE",      "DIM LOOPS AS BYTE",        "DIM LAPS AS BYTE",
        "DIM FAR_B AS BYTE AT $A0", "DIM FLAG1 AS BYTE AT $A1", "DIM FAR_E AS BYTE AT $A2",
        "DIM FAR_C AS BYTE AT $120", "DIM FAR_D AS BYTE AT $1A0",
        "COUNT_A = 0", "COUNT_B = 0", "COUNT_C = 0", "COUNT_D = 0", "FAR_E = 0",
        "FAR_B = 1",           // leaves bank 1 selected
        "INCF COUNT_A, F",     // bank 0
        "FAR_C = 5",           // leaves bank 2 selected
        "INCF FAR_B, F",       // bank 1: 2
        "MOVLW 7",
        "MOVWF FAR_D",         // written as its address, in bank 3
        "FAR_C = 6",
        "@ bcf STATUS, RP1",   // the user returns to bank 0
        "FAR_C = 8",           // bank 2 again
        "BCF STATUS, RP1",     // the user's own bank change as a mnemonic
        "FAR_C = FAR_C + 1",   // 9
        "MOVLW $60",
        "MOVWF STATUS",        // bank 3 through the whole register
        "COUNT_B = 9",
        "ASM",
        "\tbsf STATUS, 5",
        "ENDASM",
        "COUNT_C = 4",
        "FLAG1 = 1",
        "COUNT_D = 2",         // leaves bank 0 selected
        "BTFSS FLAG1, 0",      // set: the next instruction is skipped
        "INCF FAR_E, F",
        "FLAG1 = 0",
        "COUNT_D = 3",
        "BTFSS FLAG1, 0",      // clear: the next instruction runs
        "INCF FAR_E, F",
        "LOOPS = 5",
        "LAPS = 0",
        "AGAIN:",
        "INCF LAPS, F",
        "DECFSZ LOOPS, F",
        "GOTO (AGAIN)",
        "DONE_HERE:",
        "END",
    })) << program.Report();
    EXPECT_EQ(program.Report().find("Warning"), std::string::npos) << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("COUNT_A"), 1) << "INCF in bank 0 after a bank 1 line";
    EXPECT_EQ(sim.byte("FAR_B"), 2) << "INCF in bank 1 after a bank 2 line";
    EXPECT_EQ(sim.byte("FAR_D"), 7) << "MOVWF by address in bank 3";
    EXPECT_EQ(sim.byte("FAR_C"), 9) << "bank 2 lines after the user's bank writes";
    EXPECT_EQ(sim.byte("COUNT_B"), 9) << "a bank 0 line after STATUS was written whole";
    EXPECT_EQ(sim.byte("COUNT_C"), 4) << "a bank 0 line after an ASM block that selected bank 1";
    EXPECT_EQ(sim.byte("FAR_E"), 1) << "the skip guarded the INCF once and let it run once";
    EXPECT_EQ(sim.byte("LAPS"), 5) << "DECFSZ with a one-instruction GOTO";
    EXPECT_EQ(sim.byte("LOOPS"), 0);
}

// The same on the 12-bit core, whose bank bit is bit 5 of FSR: FAR_B lies
// in bank 1 behind the fillers.
TEST(Inline_assembler, MnemonicsReachTheirBanksOnTheTwelveBitCore) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 12F509",
        "DIM COUNT_A AS BYTE", "DIM F1 AS WORD", "DIM F2 AS WORD", "DIM F3 AS WORD", "DIM F4 AS WORD",
        "DIM F5 AS WORD", "DIM F6 AS WORD", "DIM F7 AS WORD", "DIM F8 AS WORD", "DIM F9 AS WORD",
        "DIM F10 AS WORD", "DIM F11 AS WORD", "DIM FAR_B AS BYTE",
        "COUNT_A = 0",
        "FAR_B = 1",          // leaves bank 1 selected
        "INCF COUNT_A, F",    // bank 0: 1
        "INCF FAR_B, F",      // bank 1: 2
        "MOVLW $20",
        "MOVWF FSR",          // the user selects bank 1 through FSR
        "COUNT_A = COUNT_A + 5",
        "DONE_HERE:",
        "END",
    })) << program.Report();
    const Simulation sim = program.Run("12F509", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    ASSERT_GE(sim.address("FAR_B").value_or(0), 0x30) << "FAR_B lies in bank 1";
    EXPECT_EQ(sim.byte("COUNT_A"), 6);
    EXPECT_EQ(sim.byte("FAR_B"), 2);
}

// A skip followed by a mnemonic on a variable in another bank: no bank line
// may stand between them, so the user is told where to select it.
TEST(Inline_assembler, ABankThatASkipWouldSeparateIsWarnedAbout) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM FLAG0 AS BYTE", "DIM FAR_B AS BYTE AT $A0",
                                 "BTFSS FLAG0, 0", "INCF FAR_B, F", "END"}))
        << program.Report();
    const auto result = program.Result();
    const std::string expected =
        "Warning! Line [5]\tIn file [prog.bas]\t\t*** The RAM bank of FAR_B cannot be selected between a skip and "
        "the instruction it guards. Select it before the skip! ***";
    EXPECT_NE(std::find(result.begin(), result.end(), expected), result.end()) << program.Report();
    const std::string text = program.Asm();
    const std::size_t skip = text.find("\tBtfss FLAG0,0\r\n");
    ASSERT_NE(skip, std::string::npos) << text;
    EXPECT_EQ(text.find("\tIncf FAR_B,F"), text.find("\r\n\t", skip) + 2) << "no instruction between\n" << text;
}

// The warning names a one-letter variable as the program writes it, not by
// its assembler name (_K).
TEST(Inline_assembler, ABankWarningNamesAOneLetterVariableAsWritten) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM FLAG0 AS BYTE", "DIM K AS BYTE AT $A0", "BTFSC FLAG0, 1",
                                 "CLRF K", "END"}))
        << program.Report();
    EXPECT_EQ(program.Result_lines_starting("Warning"),
              std::vector<std::string>{"Warning! Line [5]\tIn file [prog.bas]\t\t*** The RAM bank of K cannot be "
                                       "selected between a skip and the instruction it guards. Select it before the "
                                       "skip! ***"})
        << program.Report();
}

// MOVWF, MOVF and CLRF on a part of a variable reach that part's own byte
// (base + 1, 2 or 3) and no other, on the 14- and the 16-bit core; the WORD
// in bank 1 of the 16F877A needs its bank selected.
TEST(Inline_assembler, MnemonicsOnAPartOfAVariableReachThatByte) {
    if (!Require_chip_tools()) return;
    struct Part {
        const char* operand;
        const char* variable;
        int bytes;
        int offset;
    };
    const Part parts[] = {
        {"W1.HIGHBYTE", "W1", 2, 1}, {"W2.BYTE1", "W2", 2, 1},   {"D1.BYTE2", "D1", 4, 2},
        {"D2.BYTE3", "D2", 4, 3},    {"D3.HIGHBYTE", "D3", 4, 3}, {"FARW.HIGHBYTE", "FARW", 2, 1},
    };
    for (const char* device : {"16F877A", "18F452"}) {
        Chip_program::Lines program = {std::string("DEVICE ") + device, "DIM W1 AS WORD", "DIM W2 AS WORD",
                                       "DIM D1 AS DWORD", "DIM D2 AS DWORD", "DIM D3 AS DWORD",
                                       "DIM FARW AS WORD AT $A0", "DIM W3 AS WORD", "DIM C1 AS BYTE"};
        for (const Part& part : parts) program.insert(program.end(), {std::string(part.variable) + " = 0",
                                                                      "MOVLW 90", std::string("MOVWF ") + part.operand});
        // MOVF reads the part back; CLRF clears only the part.
        program.insert(program.end(), {"MOVF D1.BYTE2, W", "MOVWF C1", "W3 = $FFFF", "CLRF W3.HIGHBYTE",
                                       "DONE_HERE:", "END"});
        Chip_program chip;
        ASSERT_TRUE(chip.Compile(program)) << device << chip.Report();
        const Simulation sim = chip.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        for (const Part& part : parts) {
            for (int i = 0; i < part.bytes; ++i)
                EXPECT_EQ(sim.byte(part.variable, i), i == part.offset ? 90 : 0)
                    << device << ": MOVWF " << part.operand << ", byte " << i;
        }
        EXPECT_EQ(sim.byte("C1"), 90) << device << ": MOVF D1.BYTE2, W";
        EXPECT_EQ(sim.byte("W3", 0), 255) << device << ": CLRF W3.HIGHBYTE keeps the low byte";
        EXPECT_EQ(sim.byte("W3", 1), 0) << device << ": CLRF W3.HIGHBYTE";
    }
}

}  // namespace
}  // namespace quarlo::test

namespace quarlo::test {
namespace {

// A mnemonic statement on a device register reaches that register whatever
// bank the statement before it left selected: each row sets the register
// by BASIC, runs a statement that leaves another bank selected (bank 0, or
// bank 1 for PORTB after TRISB), then one instruction on the register; BASIC
// reads the register back. On the PIC18 the registers outside the access
// bank (ANSELA, ANSELB of the 18F26K22) get BSR set for them after a store
// that left BSR at 1.
struct Register_mnemonic_row {
    const char* reg;
    const char* before;  // the statement that leaves the other bank selected
    int start;           // the value BASIC gives the register first (bit 2 set)
    int mask;            // its bits the part implements
    bool counts;         // INCF may run on it (not on EECON1, whose RD bit starts a read)
};

struct Register_mnemonic_part {
    const char* device;
    std::vector<std::string> setup;
    std::vector<Register_mnemonic_row> rows;
};

TEST(Inline_assembler, MnemonicsOnDeviceRegistersReachThemWhateverBankIsSelected) {
    if (!Require_chip_tools()) return;
    const std::vector<Register_mnemonic_row> mid_range = {
        {"TRISB", "B0 = 1", 0x5E, 0xFF, true},
        {"OPTION_REG", "B0 = 1", 0x5E, 0xFF, true},
        {"EEADR", "B0 = 1", 0x5E, 0xFF, true},
        {"EECON1", "B0 = 1", 0x04, 0x04, false},
        {"PORTB", "TRISB = 0", 0x5E, 0xFF, true},
    };
    const Register_mnemonic_part parts[] = {
        {"16F877A", {}, mid_range},
        {"16F628A", {"CMCON = 7"}, mid_range},
        {"16F88", {"ANSEL = 0"}, mid_range},
        // BFAR's store leaves BSR at 1.
        {"18F26K22",
         {"DIM BFAR AS BYTE AT $100"},
         {{"ANSELA", "BFAR = 1", 0x06, 0x2F, true}, {"ANSELB", "BFAR = 1", 0x06, 0x3F, true}}},
    };
    // Each instruction with the value BASIC gives the register first (its
    // bit 2 clear for BSF) and the value it leaves (W holds 0x24 before it);
    // MOVF .., W leaves the register, and W its value.
    struct Instruction {
        const char* text;  // "%" stands for the register
        int (*start_of)(int start);
        int (*result)(int start);
    };
    const auto same = [](int start) { return start; };
    const Instruction instructions[] = {
        {"MOVWF %", same, [](int) { return 0x24; }},
        {"CLRF %", same, [](int) { return 0; }},
        {"INCF %, F", same, [](int start) { return start + 1; }},
        {"BSF %, 2", [](int start) { return start & ~0x04; }, [](int start) { return start | 0x04; }},
        {"BCF %, 2", same, [](int start) { return start & ~0x04; }},
        {"MOVF %, W", same, same},
    };
    for (const Register_mnemonic_part& part : parts) {
        SCOPED_TRACE(part.device);
        std::vector<std::string> lines = {"DEVICE " + std::string(part.device), "DIM B0 AS BYTE", "DIM WKEPT AS BYTE",
                                          "DIM RV[40] AS BYTE", "DIM WV[40] AS BYTE"};
        lines.insert(lines.end(), part.setup.begin(), part.setup.end());
        struct Expected {
            std::string what;
            int reg;
            int w;
        };
        std::vector<Expected> expected;
        for (const Register_mnemonic_row& row : part.rows) {
            for (const Instruction& instruction : instructions) {
                std::string text = instruction.text;
                const bool counts = text.rfind("INCF", 0) == 0;
                if (counts && !row.counts) continue;
                text.replace(text.find('%'), 1, row.reg);
                const std::size_t n = expected.size();
                // PORTB's rows keep TRISB at 0 (outputs) after them.
                const int start = instruction.start_of(row.start);
                lines.insert(lines.end(), {std::string(row.reg) + " = " + std::to_string(start), row.before,
                                           "MOVLW $24", text, "MOVWF WKEPT", "RV[" + std::to_string(n) + "] = " + row.reg,
                                           "WV[" + std::to_string(n) + "] = WKEPT"});
                expected.push_back({text, instruction.result(start) & row.mask,
                                    text.rfind("MOVF", 0) == 0 ? start & row.mask : 0x24});
            }
        }
        lines.insert(lines.end(), {"DONE_HERE:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const Simulation sim = program.Run(part.device, "DONE_HERE", 2000000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << sim.assembler_errors;
        for (std::size_t n = 0; n < expected.size(); ++n) {
            EXPECT_EQ(sim.byte("RV", static_cast<int>(n)), expected[n].reg) << expected[n].what;
            EXPECT_EQ(sim.byte("WV", static_cast<int>(n)), expected[n].w) << expected[n].what;
        }
    }
}

// The reference's own example: PORTB = 255 : TRISB = 0 : BCF PORTB, 3 clears
// the latch's bit 3 and leaves TRISB as it was.
TEST(Inline_assembler, ABitClearOnPortbAfterTrisbReachesPortb) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM PB AS BYTE", "DIM TB AS BYTE", "PORTB = 255", "TRISB = 0",
                                 "BCF PORTB, 3", "PB = PORTB", "TB = TRISB", "DONE_HERE:", "END"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("PB"), 0xF7);
    EXPECT_EQ(sim.byte("TB"), 0);
}

}  // namespace
}  // namespace quarlo::test

namespace quarlo::test {
namespace {

// The program's own write of the bank bits is followed whatever name it
// gives STATUS: its name, a SYMBOL, a variable AT its address, its number.
// A BASIC store after `bsf .., 5` selects bank 0 for its variable again, so
// X holds what the store gave it.
TEST(Inline_assembler, TheBankTrackerKnowsStatusUnderEveryName) {
    if (!Require_chip_tools()) return;
    for (const char* name : {"STATUS", "ST", "SREG", "3", "SREG+0"}) {
        SCOPED_TRACE(name);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM XV AS BYTE", "DIM SREG AS BYTE AT 3",
                                     "SYMBOL ST = STATUS", "XV = 0", std::string("@ bsf ") + name + ", 5",
                                     "XV = 5", std::string("@ bcf ") + name + ", 5", "DONE_HERE:", "END"}))
            << program.Report();
        const Simulation sim = program.Run("16F877A", "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("XV"), 5);
    }
}

}  // namespace
}  // namespace quarlo::test
