// The register-move macros of REG_LD14.INC, called by the conversion
// statements of a program: every macro on the chip, with operands spread
// over the four RAM banks of the 16F877A, each leaving bank 0 selected for
// the compiled code after it.
#include <gtest/gtest.h>

#include <cstdio>

#include "../statements/Chip_program.h"

namespace quarlo::test {
namespace {

// The address serves twice: the test declares the target there with DIM and later reads size bytes
// back from it. So size has to agree with the type Type_of takes from the target's name, and no
// two targets may overlap.
struct Move_case {
    const char* statement;
    int address;  // first byte read back
    int size;
    int64_t expected;
};

// Sources: SRC_BYTE 77 (bank 1), SRC_WORD $1234 (bank 2), SRC_DWORD
// $12345678 (bank 3), SRC_FLAGS $08 (bank 1: bit 3 set). Targets: one per
// case at its own address.
const Move_case Move_cases[] = {
    {"NUM_BYTE 99, OUT_BYTE0", 0x40, 1, 99},
    {"NUM_BYTE 0, OUT_BYTE1", 0xB0, 1, 0},
    {"NUM_WORD 4660, OUT_WORD0", 0x42, 2, 0x1234},
    {"NUM_WORD 256, OUT_WORD1", 0x120, 2, 256},
    {"NUM_DWORD 305419896, OUT_DWORD0", 0x1A0, 4, 0x12345678},
    {"BYTE_BYTE SRC_BYTE, OUT_BYTE2", 0x44, 1, 77},
    {"BYTE_WORD SRC_BYTE, OUT_WORD2", 0x124, 2, 77},
    {"BYTE_DWORD SRC_BYTE, OUT_DWORD1", 0x48, 4, 77},
    {"WORD_BYTE SRC_WORD, OUT_BYTE3", 0xB2, 1, 0x34},
    {"WORD_WORD SRC_WORD, OUT_WORD3", 0x4C, 2, 0x1234},
    {"WORD_DWORD SRC_WORD, OUT_DWORD2", 0x1A4, 4, 0x1234},
    {"DWORD_BYTE SRC_DWORD, OUT_BYTE4", 0x4E, 1, 0x78},
    {"DWORD_WORD SRC_DWORD, OUT_WORD4", 0xB4, 2, 0x5678},
    {"DWORD_DWORD SRC_DWORD, OUT_DWORD3", 0x50, 4, 0x12345678},
    {"BIT_BYTE SRC_FLAGS, 3, OUT_BYTE5", 0x128, 1, 1},
    {"BIT_WORD SRC_FLAGS, 2, OUT_WORD5", 0x54, 2, 0},
    {"BIT_DWORD SRC_FLAGS, 3, OUT_DWORD4", 0xB8, 4, 1},
    {"NUM_BIT 1, OUT_FLAGS0, 6", 0x56, 1, 0x40},
    {"BYTE_BIT SRC_BYTE, OUT_FLAGS1, 2", 0x57, 1, 0x04},
    {"BYTE_BIT SRC_BYTE, OUT_FLAGS2, 1", 0xBC, 1, 0x02},
    {"BIT_BIT SRC_FLAGS, 3, OUT_FLAGS3, 7", 0x12A, 1, 0x80},
    {"BIT_BIT SRC_FLAGS, 3, OUT_FLAGS4, 0", 0xBD, 1, 0x01},
    {"WORD_BIT SRC_WORD, OUT_FLAGS5, 4", 0x58, 1, 0x00},
    {"DWORD_BIT SRC_DWORD, OUT_FLAGS6, 4", 0x59, 1, 0x00},
};

// Gives the digits alone, 0x1A0 as "1A0"; the caller puts the $ in front. The buffer holds seven
// digits and the terminator.
std::string Hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// The target a case writes: its last operand that starts with OUT_.
std::string Target_of(const std::string& statement) {
    // "NUM_BIT 1, OUT_FLAGS0, 6" is cut to "OUT_FLAGS0, 6" and then to "OUT_FLAGS0". Without a
    // comma after the name, find gives npos and the rest is taken whole. A statement with no OUT_
    // operand makes substr throw.
    std::string name = statement.substr(statement.rfind("OUT_"));
    return name.substr(0, name.find(','));
}

// The OUT_FLAGS targets fall through to BYTE, as the bit macros write into a byte.
std::string Type_of(const std::string& target) {
    if (target.starts_with("OUT_WORD")) return "WORD";
    if (target.starts_with("OUT_DWORD")) return "DWORD";
    return "BYTE";
}

TEST(Register_moves, EveryMacroMovesAcrossBanksAndEndsInBankZero) {
    if (!Require_chip_tools()) return;
    // The fixed variables fill gaps between the case targets: $5A to $5F in bank 0 are all taken
    // here, with W_DWORD using the last four. A new case needs an address clear of these too.
    std::vector<std::string> lines = {"DEVICE 16F877A",
                                      "DIM SRC_BYTE AS BYTE AT $A0",
                                      "DIM SRC_WORD AS WORD AT $112",
                                      "DIM SRC_DWORD AS DWORD AT $194",
                                      "DIM SRC_FLAGS AS BYTE AT $A1",
                                      "DIM IN_W AS BYTE AT $5A",
                                      "DIM BANK0_CHECK AS BYTE AT $5B",
                                      "DIM W_BYTE AS BYTE AT $C0",
                                      "DIM W_WORD AS WORD AT $12C",
                                      "DIM W_DWORD AS DWORD AT $5C",
                                      "DIM W_FLAGS AS BYTE AT $C1"};
    for (const auto& c : Move_cases) {
        const std::string target = Target_of(c.statement);
        lines.push_back("DIM " + target + " AS " + Type_of(target) + " AT $" + Hex(c.address));
    }
    // SRC_FLAGS = 8 has bit 3 set and bit 2 clear, so the BIT cases can copy a 1 as well as a 0.
    lines.insert(lines.end(), {"SRC_BYTE = 77", "SRC_WORD = $1234", "SRC_DWORD = $12345678", "SRC_FLAGS = 8",
                               "BANK0_CHECK = 0"});
    for (const auto& c : Move_cases) {
        const std::string target = Target_of(c.statement);
        // A bit macro sets one bit but the whole byte is compared, so the other seven must start
        // at 0. BYTE_BIT from 77, an odd number, into bit 2 then reads back as exactly 4.
        if (target.starts_with("OUT_FLAGS")) lines.push_back(target + " = 0");
        lines.push_back(c.statement);
        // The counter lies at $5B in bank 0. If a macro left bank 1 selected, the increment would
        // land at $DB and the final count would fall short.
        lines.push_back("BANK0_CHECK = BANK0_CHECK + 1");
    }
    // These macros work in pairs through the W register: one loads it, the next stores it. Nothing
    // that changes W may come between the two.
    lines.insert(lines.end(), {"NUM_WREG 200", "WREG_BYTE W_BYTE", "BYTE_WREG SRC_BYTE", "WREG_WORD W_WORD",
                               "WORD_WREG SRC_WORD", "WREG_DWORD W_DWORD", "BIT_WREG SRC_FLAGS, 3",
                               "WREG_BIT W_FLAGS, 5", "DWORD_WREG SRC_DWORD", "WREG_BYTE IN_W", "DONE_HERE:", "END"});
    Chip_program chip;
    ASSERT_TRUE(chip.Compile(lines)) << chip.Report() << chip.Asm();
    const Simulation sim = chip.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (const auto& c : Move_cases) {
        int64_t value = 0;
        // The low byte lies first in RAM, so the loop starts at the top: $12 at 0x43, then $34 at
        // 0x42, gives 0x12 * 256 + 0x34 = 0x1234.
        for (int i = c.size - 1; i >= 0; --i) value = value * 256 + sim.at(c.address + i);
        EXPECT_EQ(value, c.expected) << c.statement;
    }
    // One increment per case; the counter is a byte, so this comparison holds only up to 255
    // cases.
    EXPECT_EQ(sim.byte("BANK0_CHECK"), static_cast<int>(std::size(Move_cases))) << "bank 0 after every macro";
    EXPECT_EQ(sim.at(0xC0), 200) << "NUM_WREG, WREG_BYTE";
    // The high byte is part of the check: WREG_WORD has to clear it for the result to be 77.
    EXPECT_EQ(sim.at(0x12C) | (sim.at(0x12D) << 8), 77) << "BYTE_WREG, WREG_WORD";
    EXPECT_EQ(sim.at(0x5C) | (sim.at(0x5D) << 8) | (sim.at(0x5E) << 16) | (sim.at(0x5F) << 24), 0x34)
        << "WORD_WREG, WREG_DWORD";
    EXPECT_EQ(sim.at(0xC1), 0x20) << "BIT_WREG, WREG_BIT";
    EXPECT_EQ(sim.byte("IN_W"), 0x78) << "DWORD_WREG";
}

// One-letter variables (the assembler file names them _W, _B, ...) as the
// macros' operands, W among them, on both cores' macros.
TEST(Register_moves, OneLetterVariablesAsOperands) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16C54"}) {
        Chip_program chip;
        ASSERT_TRUE(chip.Compile({std::string("DEVICE ") + device, "DIM W AS WORD", "DIM B AS BYTE", "DIM F AS WORD",
                                  "DIM C AS BYTE", "W = $1234", "WORD_BYTE W, B", "byte_word b, f", "NUM_BYTE 7, C",
                                  "DONE_HERE:", "END"}))
            << device << chip.Report() << chip.Asm();
        const Simulation sim = chip.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        EXPECT_EQ(sim.byte("_B"), 0x34) << device << ": WORD_BYTE W, B";
        EXPECT_EQ(sim.value("_F", 2), 0x34) << device << ": byte_word b, f";
        EXPECT_EQ(sim.byte("_C"), 7) << device << ": NUM_BYTE 7, C";
        // The source must still hold $1234, which shows that the macros did not write to the
        // variable in place of the working register.
        EXPECT_EQ(sim.value("_W", 2), 0x1234) << device << ": W is kept";
    }
}

}  // namespace
}  // namespace quarlo::test
