// The register-move statements (NUM_WREG .. DWORD_BIT) through a whole
// compile and gpsim, one table of cases run on the 14-bit core (16F877A)
// and on the 16-bit core (18F452): every moved value must equal the one
// worked out by hand on both, so the cores agree. The cases cut constants
// to the target's width, zero-extend narrow sources, move bits of 0 and 1
// and bit 0 of nonzero values, and take the edge values 0, 255, 256, 65535,
// 65536 and 0xFFFFFFFF. Each target is preset to a pattern the move must
// overwrite.
//
// On the 16-bit core (the 18F452, and the 18F26K22, whose access bank ends
// at 0x5F) pads spread the targets over the RAM banks (above 0x100, one
// across a bank boundary) and put the sources at 0x64 to 0x78, and the
// counter the program raises after every move lies at 0x90, outside the
// access bank: a move that left BSR anywhere but 0 raises another byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "writer/Conversion_macros.h"

namespace quarlo::test {
namespace {

struct Register_move_case {
    std::vector<std::string> statements;  // "{T}" names the case's target
    int size;                             // the target's bytes: 1, 2 or 4
    int64_t preset;                       // the target before the move
    int64_t expected;                     // worked out by hand
};

// The sources: their declarations and values.
const std::vector<std::string> Register_move_sources = {
    "DIM SB AS BYTE",  "DIM SB1 AS BYTE", "DIM SW AS WORD",  "DIM SW1 AS WORD", "DIM SW2 AS WORD",
    "DIM SD AS DWORD", "DIM SD1 AS DWORD", "DIM SD2 AS DWORD", "DIM SF AS BYTE"};
const std::vector<std::string> Register_move_source_values = {
    "SB = 200",        "SB1 = 255",         "SW = 4660",     "SW1 = 65535", "SW2 = 256",
    "SD = 305419896",  "SD1 = 4294967295",  "SD2 = 65536",   "SF = 10"};  // SF: bits 1 and 3 set

constexpr int64_t Pattern_8 = 0x55, Pattern_16 = 0xAAAA, Pattern_32 = 0xAAAAAAAA;

const Register_move_case Register_move_cases[] = {
    // A constant, cut to the target's width.
    {.statements = {"NUM_BYTE 7, {T}"}, .size = 1, .preset = Pattern_8, .expected = 7},
    {.statements = {"NUM_BYTE 0, {T}"}, .size = 1, .preset = Pattern_8, .expected = 0},
    {.statements = {"NUM_BYTE 255, {T}"}, .size = 1, .preset = 0, .expected = 255},
    {.statements = {"NUM_BYTE 256, {T}"}, .size = 1, .preset = Pattern_8, .expected = 0},
    {.statements = {"NUM_BYTE 1000, {T}"}, .size = 1, .preset = 0, .expected = 232},
    {.statements = {"NUM_WORD 1000, {T}"}, .size = 2, .preset = Pattern_16, .expected = 1000},
    {.statements = {"NUM_WORD 0, {T}"}, .size = 2, .preset = Pattern_16, .expected = 0},
    {.statements = {"NUM_WORD 255, {T}"}, .size = 2, .preset = Pattern_16, .expected = 255},
    {.statements = {"NUM_WORD 256, {T}"}, .size = 2, .preset = Pattern_16, .expected = 256},
    {.statements = {"NUM_WORD 65535, {T}"}, .size = 2, .preset = 0, .expected = 65535},
    {.statements = {"NUM_WORD 65536, {T}"}, .size = 2, .preset = Pattern_16, .expected = 0},
    {.statements = {"NUM_DWORD 65536, {T}"}, .size = 4, .preset = Pattern_32, .expected = 65536},
    {.statements = {"NUM_DWORD 4294967295, {T}"}, .size = 4, .preset = 0, .expected = 0xFFFFFFFF},
    {.statements = {"NUM_DWORD 0, {T}"}, .size = 4, .preset = Pattern_32, .expected = 0},
    // Bit 0 of the constant.
    {.statements = {"NUM_BIT 1, {T}, 6"}, .size = 1, .preset = 0, .expected = 0x40},
    {.statements = {"NUM_BIT 0, {T}, 6"}, .size = 1, .preset = 0xFF, .expected = 0xBF},
    {.statements = {"NUM_BIT 2, {T}, 0"}, .size = 1, .preset = 0xFF, .expected = 0xFE},
    {.statements = {"NUM_BIT 3, {T}, 7"}, .size = 1, .preset = 0, .expected = 0x80},
    // A byte: zero-extended; bit 0 of it.
    {.statements = {"BYTE_BYTE SB, {T}"}, .size = 1, .preset = 0, .expected = 200},
    {.statements = {"BYTE_WORD SB, {T}"}, .size = 2, .preset = Pattern_16, .expected = 200},
    {.statements = {"BYTE_DWORD SB1, {T}"}, .size = 4, .preset = Pattern_32, .expected = 255},
    {.statements = {"BYTE_BIT SB, {T}, 3"}, .size = 1, .preset = 0xFF, .expected = 0xF7},
    {.statements = {"BYTE_BIT SB1, {T}, 3"}, .size = 1, .preset = 0, .expected = 0x08},
    // A word: cut, zero-extended; bit 0 of it.
    {.statements = {"WORD_BYTE SW, {T}"}, .size = 1, .preset = 0, .expected = 0x34},
    {.statements = {"WORD_BYTE SW2, {T}"}, .size = 1, .preset = Pattern_8, .expected = 0},
    {.statements = {"WORD_WORD SW1, {T}"}, .size = 2, .preset = 0, .expected = 65535},
    {.statements = {"WORD_WORD SW2, {T}"}, .size = 2, .preset = Pattern_16, .expected = 256},
    {.statements = {"WORD_DWORD SW1, {T}"}, .size = 4, .preset = Pattern_32, .expected = 65535},
    {.statements = {"WORD_BIT SW, {T}, 4"}, .size = 1, .preset = 0xFF, .expected = 0xEF},
    {.statements = {"WORD_BIT SW1, {T}, 4"}, .size = 1, .preset = 0, .expected = 0x10},
    // A dword: cut; bit 0 of it.
    {.statements = {"DWORD_BYTE SD, {T}"}, .size = 1, .preset = 0, .expected = 0x78},
    {.statements = {"DWORD_WORD SD, {T}"}, .size = 2, .preset = 0, .expected = 0x5678},
    {.statements = {"DWORD_WORD SD2, {T}"}, .size = 2, .preset = Pattern_16, .expected = 0},
    {.statements = {"DWORD_DWORD SD1, {T}"}, .size = 4, .preset = 0, .expected = 0xFFFFFFFF},
    {.statements = {"DWORD_DWORD SD2, {T}"}, .size = 4, .preset = Pattern_32, .expected = 65536},
    {.statements = {"DWORD_BIT SD2, {T}, 2"}, .size = 1, .preset = 0xFF, .expected = 0xFB},
    {.statements = {"DWORD_BIT SD1, {T}, 2"}, .size = 1, .preset = 0, .expected = 0x04},
    // A bit: 0 or 1, zero-extended.
    {.statements = {"BIT_BYTE SF, 3, {T}"}, .size = 1, .preset = Pattern_8, .expected = 1},
    {.statements = {"BIT_BYTE SF, 2, {T}"}, .size = 1, .preset = Pattern_8, .expected = 0},
    {.statements = {"BIT_WORD SF, 1, {T}"}, .size = 2, .preset = Pattern_16, .expected = 1},
    {.statements = {"BIT_DWORD SF, 3, {T}"}, .size = 4, .preset = Pattern_32, .expected = 1},
    {.statements = {"BIT_DWORD SF, 0, {T}"}, .size = 4, .preset = Pattern_32, .expected = 0},
    {.statements = {"BIT_BIT SF, 3, {T}, 7"}, .size = 1, .preset = 0, .expected = 0x80},
    {.statements = {"BIT_BIT SF, 2, {T}, 0"}, .size = 1, .preset = 0xFF, .expected = 0xFE},
    // Through W: a constant cut to a byte, W's bit 0 into a bit.
    {.statements = {"NUM_WREG 1000", "WREG_BYTE {T}"}, .size = 1, .preset = 0, .expected = 232},
    {.statements = {"NUM_WREG 0", "WREG_BYTE {T}"}, .size = 1, .preset = Pattern_8, .expected = 0},
    {.statements = {"BYTE_WREG SB", "WREG_WORD {T}"}, .size = 2, .preset = Pattern_16, .expected = 200},
    {.statements = {"WORD_WREG SW", "WREG_DWORD {T}"}, .size = 4, .preset = Pattern_32, .expected = 0x34},
    {.statements = {"DWORD_WREG SD", "WREG_BYTE {T}"}, .size = 1, .preset = 0, .expected = 0x78},
    {.statements = {"BIT_WREG SF, 3", "WREG_BIT {T}, 5"}, .size = 1, .preset = 0, .expected = 0x20},
    {.statements = {"BIT_WREG SF, 2", "WREG_BIT {T}, 5"}, .size = 1, .preset = 0xFF, .expected = 0xDF},
    {.statements = {"NUM_WREG 2", "WREG_BIT {T}, 5"}, .size = 1, .preset = 0xFF, .expected = 0xDF},
    {.statements = {"NUM_WREG 255", "WREG_BIT {T}, 5"}, .size = 1, .preset = 0, .expected = 0x20},
};

constexpr int Register_move_count = static_cast<int>(std::size(Register_move_cases));

std::string Register_move_target(int index) { return "MV" + std::to_string(index); }

std::string Register_move_type(int size) { return size == 1 ? "BYTE" : size == 2 ? "WORD" : "DWORD"; }

// The case's statements with its target's name.
std::vector<std::string> Register_move_lines(const Register_move_case& c, int index) {
    std::vector<std::string> lines;
    for (std::string statement : c.statements) {
        if (const auto at = statement.find("{T}"); at != std::string::npos)
            statement.replace(at, 3, Register_move_target(index));
        lines.push_back(statement);
    }
    return lines;
}

std::string Register_move_text(const Register_move_case& c, int index) {
    std::string text;
    for (const auto& statement : Register_move_lines(c, index)) text += (text.empty() ? "" : " / ") + statement;
    return text;
}

// Every case in one program. `pads`: BYTE arrays between the declarations,
// which move the counter out of the access bank and spread the targets
// over the banks.
std::vector<std::string> Register_move_program(const std::string& device, bool pads) {
    std::vector<std::string> lines = {"DEVICE " + device};
    // The 21 bytes of sources at 0x64 to 0x78 (in the access bank of the
    // 18F452, not of the 18F26K22), the counter at 0x90.
    if (pads) lines.push_back("DIM PAD_LOW[100] AS BYTE");
    lines.insert(lines.end(), Register_move_sources.begin(), Register_move_sources.end());
    if (pads) lines.push_back("DIM PAD_MID[23] AS BYTE");
    lines.push_back("DIM MOVES_DONE AS BYTE");
    // The widest targets first: the 16F877A's bank 0 then ends in bytes
    // (a DWORD there would cross into bank 1 at INDF).
    int declared = 0;
    for (int size : {4, 2, 1})
        for (int i = 0; i < Register_move_count; ++i) {
            if (Register_move_cases[i].size != size) continue;
            // The first pad puts the first DWORD at 0xFE, across banks 0
            // and 1.
            if (pads && declared % 5 == 0)
                lines.push_back("DIM PAD" + std::to_string(i) + "[" + (declared == 0 ? "109" : "97") + "] AS BYTE");
            ++declared;
            lines.push_back("DIM " + Register_move_target(i) + " AS " + Register_move_type(size));
        }
    lines.insert(lines.end(), Register_move_source_values.begin(), Register_move_source_values.end());
    lines.push_back("MOVES_DONE = 0");
    for (int i = 0; i < Register_move_count; ++i) {
        const Register_move_case& c = Register_move_cases[i];
        const std::string target = Register_move_target(i);
        // The preset selects the target's bank: the move starts from there.
        lines.push_back(target + " = " + std::to_string(c.preset));
        const std::vector<std::string> moves = Register_move_lines(c, i);
        lines.insert(lines.end(), moves.begin(), moves.end());
        lines.push_back("MOVES_DONE = MOVES_DONE + 1");
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

struct Register_move_run {
    std::string device;
    bool ran = false;
    std::vector<int64_t> values;
    std::vector<int64_t> addresses;
    int moves_done = -1;
    int64_t source_address = -1;
    int64_t moves_done_address = -1;
    std::string report;
};

Register_move_run Run_register_moves(const std::string& device, bool pads) {
    Register_move_run run;
    run.device = device;
    const Simulation sim = Run_to_done_here(device, Register_move_program(device, pads), &run.report);
    run.ran = sim.ok() && sim.reached_label;
    if (!run.ran) return run;
    for (int i = 0; i < Register_move_count; ++i) {
        const std::string name = Register_move_target(i);
        run.values.push_back(Value_by_byte_names(sim, name, Register_move_cases[i].size));
        run.addresses.push_back(sim.address(name).value_or(-1));
    }
    run.moves_done = sim.byte("MOVES_DONE");
    run.source_address = sim.address("SB").value_or(-1);
    run.moves_done_address = sim.address("MOVES_DONE").value_or(-1);
    return run;
}

std::string Hex_text(int64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

TEST(Register_move_statements, EveryWordIsInTheTable) {
    std::set<std::string> used;
    for (const auto& c : Register_move_cases)
        for (const auto& statement : c.statements) used.insert(statement.substr(0, statement.find(' ')));
    for (const auto& word : Conversion_words) EXPECT_TRUE(used.contains(std::string(word.word))) << word.word;
}

TEST(Register_move_statements, MoveTheSameValuesOnTheFourteenAndSixteenBitCores) {
    if (!Require_chip_tools()) return;
    const Register_move_run core14 = Run_register_moves("16F877A", false);
    const Register_move_run core16 = Run_register_moves("18F452", true);
    // A part whose access bank ends at 0x5F: 0x60 to 0x7F are reached through BSR.
    const Register_move_run k_series = Run_register_moves("18F26K22", true);
    ASSERT_TRUE(core14.ran) << core14.report;
    ASSERT_TRUE(core16.ran) << core16.report;
    ASSERT_TRUE(k_series.ran) << k_series.report;
    for (const Register_move_run* run : {&core16, &k_series}) {
        ASSERT_EQ(run->source_address, 0x64) << run->device;
        ASSERT_EQ(run->moves_done_address, 0x90) << run->device;
    }
    std::string table = "statement | by hand | 16F877A | 18F452 | 18F26K22\n";
    for (int i = 0; i < Register_move_count; ++i) {
        const Register_move_case& c = Register_move_cases[i];
        const std::string text = Register_move_text(c, i);
        table += text + " | " + Hex_text(c.expected) + " | " + Hex_text(core14.values[i]) + " | " +
                 Hex_text(core16.values[i]) + " | " + Hex_text(k_series.values[i]) + "\n";
        EXPECT_EQ(core14.values[i], c.expected) << "16F877A: " << text;
        EXPECT_EQ(core16.values[i], c.expected) << "18F452: " << text;
        EXPECT_EQ(k_series.values[i], c.expected) << "18F26K22: " << text;
    }
    EXPECT_EQ(core14.moves_done, Register_move_count) << "16F877A: bank 0 after every move";
    EXPECT_EQ(core16.moves_done, Register_move_count) << "18F452: bank 0 after every move";
    EXPECT_EQ(k_series.moves_done, Register_move_count) << "18F26K22: bank 0 after every move";
    // The 18F452's targets: in at least four banks, above 0x100, one of
    // them across a bank boundary.
    std::set<int64_t> banks;
    bool straddles = false;
    for (int i = 0; i < Register_move_count; ++i) {
        const int64_t first = core16.addresses[i], last = first + Register_move_cases[i].size - 1;
        banks.insert(first >> 8);
        straddles = straddles || (first >> 8) != (last >> 8);
    }
    EXPECT_GE(banks.size(), 4u);
    EXPECT_TRUE(straddles) << "no target lies across a bank boundary";
    if (HasFailure()) ADD_FAILURE() << table;
}

// On the 18F452 a move ends in bank 0 however it was entered: NUM_WREG
// after a store into bank 2, and NUM_BYTE after the program's own Movff into
// BSR, which the compiler cannot follow. MOVES_DONE (0x90) and NEAR (0x91)
// lie outside the access bank, so a BSR left elsewhere sends their stores
// to another bank.
TEST(Register_move_statements, EndInBankZeroFromAnyBankOnThe18F452) {
    if (!Require_chip_tools()) return;
    std::string report;
    const Simulation sim = Run_to_done_here(
        "18F452",
        {"DEVICE 18F452", "DIM BK AS BYTE", "DIM PAD_LOW[143] AS BYTE", "DIM MOVES_DONE AS BYTE", "DIM NEAR AS BYTE",
         "DIM PAD_MID[250] AS BYTE", "DIM PAD_HIGH[250] AS BYTE", "DIM FAR AS BYTE", "MOVES_DONE = 0", "BK = 5",
         "@ movff BK, BSR", "NUM_BYTE 7, NEAR", "MOVES_DONE = MOVES_DONE + 1", "FAR = 1", "NUM_WREG 9",
         "MOVES_DONE = MOVES_DONE + 1", "DONE_HERE:", "END"},
        &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << report;
    ASSERT_EQ(sim.address("MOVES_DONE"), 0x90) << report;
    ASSERT_EQ(sim.address("FAR").value_or(0) >> 8, 2) << report;
    EXPECT_EQ(sim.byte("NEAR"), 7) << "NUM_BYTE after the Movff into BSR";
    EXPECT_EQ(sim.byte("MOVES_DONE"), 2) << "bank 0 after NUM_BYTE and after NUM_WREG";
}


// NUM_WREG between a store into bank 1 and one into bank 0: the move ends in
// bank 0, which the compiler takes to be selected, so B0 gets its 9 and V1,
// which shares B0's low address bits, keeps its 3.
TEST(Register_move_statements, NumWregEndsInBankZeroOnTheTwelveAndFourteenBitCores) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        const char* bank1;  // an address in RAM bank 1
        const char* bank0;  // the address in bank 0 with the same low bits
    } cases[] = {{"16F877A", "$A0", "$20"},
                 {"16F88", "$A0", "$20"},
                 {"16F628A", "$A0", "$20"},
                 {"16F505", "$30", "$10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        std::string report;
        const Simulation sim =
            Run_to_done_here(c.device,
                             {std::string("DEVICE ") + c.device, std::string("DIM V1 AS BYTE AT ") + c.bank1,
                              std::string("DIM B0 AS BYTE AT ") + c.bank0, "V1 = 3", "NUM_WREG 5", "B0 = 9",
                              "DONE_HERE:", "END"},
                             &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << report;
        EXPECT_EQ(sim.byte("V1"), 3) << report;
        EXPECT_EQ(sim.byte("B0"), 9) << report;
    }
}

// Moves into and out of a WORD or DWORD that a RAM bank end splits (the
// "Crossing Bank boundary" warning): each byte is reached where it lies, the
// registers after the first part of the bank (INDF, OPTION_REG) are left
// alone. On the 16F877A D lies at 0x7E, 0x7F, 0xA0, 0xA1 and WS at 0xEF,
// 0x110; on the 16F505 WS at 0x1F, 0x30.
TEST(Register_move_statements, MovesReachEveryByteOfAVariableSplitByABankEnd) {
    if (!Require_chip_tools()) return;
    {
        std::string report;
        const Simulation sim = Run_to_done_here(
            "16F877A",
            {"DEVICE 16F877A", "DIM PAD1[94] AS BYTE", "DIM D AS DWORD", "DIM PAD2[77] AS BYTE", "DIM WS AS WORD",
             "DIM D2 AS DWORD", "DIM D3 AS DWORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD",
             "PAD1[80] = 77", "NUM_DWORD 70000, D", "DWORD_DWORD D, D2", "NUM_WORD 4660, WS", "WORD_WORD WS, W2",
             "WORD_DWORD WS, D3", "W3 = 43981", "WORD_WORD W3, WS", "DWORD_WORD D, W4", "WORD_DWORD W3, D",
             "DONE_HERE:", "END"},
            &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << report;
        ASSERT_EQ(sim.address("_D"), 0x7E) << report;
        ASSERT_EQ(sim.address("_DHH"), 0xA0) << report;
        ASSERT_EQ(sim.address("WS"), 0xEF) << report;
        ASSERT_EQ(sim.address("WSH"), 0x110) << report;
        EXPECT_EQ(Value_by_byte_names(sim, "D2", 4), 70000) << "NUM_DWORD into D, DWORD_DWORD out of it";
        EXPECT_EQ(Value_by_byte_names(sim, "W2", 2), 4660) << "NUM_WORD into WS, WORD_WORD out of it";
        EXPECT_EQ(Value_by_byte_names(sim, "D3", 4), 4660) << "WORD_DWORD out of WS";
        EXPECT_EQ(Value_by_byte_names(sim, "W4", 2), 70000 & 0xFFFF) << "DWORD_WORD out of D";
        EXPECT_EQ(Value_by_byte_names(sim, "WS", 2), 43981) << "WORD_WORD into WS";
        EXPECT_EQ(Value_by_byte_names(sim, "_D", 4), 43981) << "WORD_DWORD into D";
        EXPECT_EQ(sim.at(0x81), 0xFF) << "OPTION_REG as reset left it";
        EXPECT_EQ(sim.at(0x70), 77) << "PAD1[80] (0x70, seen at 0xF0 too)";
    }
    {
        std::string report;
        const Simulation sim = Run_to_done_here(
            "16F505",
            {"DEVICE 16F505", "DIM PAD1[19] AS BYTE", "DIM WS AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD",
             "NUM_WORD 4660, WS", "WORD_WORD WS, W2", "W3 = 43981", "WORD_WORD W3, WS", "DONE_HERE:", "END"},
            &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << report;
        ASSERT_EQ(sim.address("WS"), 0x1F) << report;
        ASSERT_EQ(sim.address("WSH"), 0x30) << report;
        EXPECT_EQ(Value_by_byte_names(sim, "W2", 2), 4660) << "NUM_WORD into WS, WORD_WORD out of it";
        EXPECT_EQ(Value_by_byte_names(sim, "WS", 2), 43981) << "WORD_WORD into WS";
    }
}

// The 16-bit library defines its register moves only for a program that
// uses a conversion statement.
TEST(Register_move_statements, The16BitLibraryWritesItsMovesOnlyWhenUsed) {
    for (const bool used : {false, true}) {
        Chip_program program;
        Chip_program::Lines lines = {"DEVICE 18F452", "DIM B AS BYTE", "B = 1"};
        if (used) lines.push_back("NUM_BYTE 7, B");
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const std::string library = program.Library();
        for (const char* macro : {"s@b macro varin", "num_wreg macro numin", "dword_bit macro dwordin,varout,bitout"})
            EXPECT_EQ(library.find(macro) != std::string::npos, used) << macro << (used ? " missing" : " written");
    }
}

}  // namespace
}  // namespace quarlo::test
