// SETBIT, CLEARBIT, LOADBIT, GETBIT, ROL and ROR on the chip against a C++ model:
// every variable kind, constant and run-time bit positions, on the 16-, 14-
// and 12-bit cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// One statement tried on a variable of its own. The action may hold several statements parted by "
// : ", so a case can load I, J, T or A before the one under test, and R stands for the receiver of
// GETBIT.
struct Bit_case {
    int size;            // bytes of the variable
    uint32_t start;      // its value before
    std::string action;  // statement, V standing for the variable
    uint32_t expected;   // its value after (or the GETBIT result)
    bool getbit = false;
};

// Four bytes need a branch of their own, because shifting a 32-bit 1 by 32 is undefined in C++.
// One byte gives 255 and two give 65535.
uint32_t Mask(int size) { return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1; }

// Builds the cases for variables of 1, 2 and 4 bytes, leaving out those wider than widest, so 2
// drops the DWORDs.
std::vector<Bit_case> Bit_cases(int widest) {
    std::vector<Bit_case> cases;
    for (int size : {1, 2, 4}) {
        if (size > widest) continue;
        const int bits = 8 * size;
        for (int n : {0, 3, 7, 8, 9, 15, 16, 23, 24, 30, 31}) {
            if (n >= bits) continue;
            const uint32_t one = 1u << n;
            const std::string idx = std::to_string(n);
            // The SETBIT cases here start from all zeros and the CLEARBIT cases from all ones, so
            // a stray change to a neighbouring bit shows in the result.
            cases.push_back({size, 0, "SETBIT V, " + idx, one});
            cases.push_back({size, 0, "I = " + idx + " : SETBIT V, I", one});
            cases.push_back({size, Mask(size), "CLEARBIT V, " + idx, Mask(size) & ~one});
            cases.push_back({size, Mask(size), "I = " + idx + " : CLEARBIT V, I + 0", Mask(size) & ~one});
            cases.push_back({size, one, "R = GETBIT V, " + idx, 1, true});
            // All bits but the one asked for are 1, so reading a wrong position inside the
            // variable returns 1 and fails.
            cases.push_back({size, ~one & Mask(size), "I = " + idx + " : R = GETBIT V, I", 0, true});
            cases.push_back({size, one, "I = " + idx + " : R = GETBIT V, I", 1, true});
            // LOADBIT: the index and the value as constants, registers, BITs
            // and expressions; bit 0 of a register value, a constant as 0
            // or not 0.
            cases.push_back({size, 0, "LOADBIT V, " + idx + ", 1", one});
            cases.push_back({size, Mask(size), "LOADBIT V, " + idx + ", 0", Mask(size) & ~one});
            cases.push_back({size, 0, "J = 3 : LOADBIT V, " + idx + ", J", one});
            cases.push_back({size, 0, "T = 1 : LOADBIT V, " + idx + ", T", one});
            cases.push_back({size, 0, "I = " + idx + " : LOADBIT V, I, 1", one});
            // The constant 2 counts as 1 because it is not 0. The next case passes the same 2 in
            // J, where only bit 0 counts, and that bit is 0.
            cases.push_back({size, 0, "I = " + idx + " : LOADBIT V, I, 2", one});
            cases.push_back({size, Mask(size), "I = " + idx + " : J = 2 : LOADBIT V, I, J", Mask(size) & ~one});
            cases.push_back({size, 0, "I = " + idx + " : T = 1 : LOADBIT V, I, T", one});
            cases.push_back({size, Mask(size), "I = " + idx + " : T = 0 : LOADBIT V, I, T", Mask(size) & ~one});
            // Both operands are expressions here. With index 0, I - 1 drops below zero and the + 1
            // must bring it back to 0.
            cases.push_back({size, Mask(size) & ~one, "I = " + idx + " : J = 0 : LOADBIT V, I - 1 + 1, J + 1",
                             Mask(size)});
            cases.push_back({size, Mask(size), "A[2] = " + idx + " : J = 4 : LOADBIT V, A[2], J * 2",
                             Mask(size) & ~one});
            cases.push_back({size, 0, "A[1] = 1 : I = " + idx + " : LOADBIT V, I, A[1]", one});
        }
        // Every statement takes a run-time position modulo the width: the
        // bit changed or read always lies inside the variable (a byte's 8
        // acts as 0, 9 as 1).
        const std::string past = std::to_string(bits), past_one = std::to_string(bits + 1);
        cases.push_back({size, 0, "I = " + past + " : SETBIT V, I", 1});
        cases.push_back({size, 0, "I = " + past_one + " : SETBIT V, I", 2});
        cases.push_back({size, Mask(size), "I = " + past_one + " : CLEARBIT V, I", Mask(size) & ~2u});
        cases.push_back({size, 1, "I = " + past + " : R = GETBIT V, I", 1, true});
        cases.push_back({size, 1, "I = " + past_one + " : R = GETBIT V, I", 0, true});
        cases.push_back({size, 0, "I = " + past_one + " : LOADBIT V, I, 1", 2});
        // A BIT as LOADBIT's index: position 0 or 1.
        cases.push_back({size, 0, "T = 1 : LOADBIT V, T, 1", 2});
        cases.push_back({size, 3, "T = 0 : LOADBIT V, T, 0", 2});
        // The top bit and bit 0 are both 1 at every width. A plain circular rotate would therefore
        // bring in a 1, and the cases that shift in 0 show that the new bit comes from the
        // operand. For the byte $F1, ROL gives $E3 with SET and $E2 with CLEAR.
        const uint32_t v = 0x81C3A5F1u & Mask(size);
        const uint32_t top = 1u << (bits - 1);
        cases.push_back({size, v, "ROL V, SET", ((v << 1) | 1u) & Mask(size)});
        cases.push_back({size, v, "ROL V, CLEAR", (v << 1) & Mask(size)});
        cases.push_back({size, v, "ROR V, 1", (v >> 1) | top});
        cases.push_back({size, v, "ROR V, 0", v >> 1});
        cases.push_back({size, v, "I = 3 : ROL V, I", ((v << 1) | 1u) & Mask(size)});
        cases.push_back({size, v, "T = 0 : ROR V, T", v >> 1});
        cases.push_back({size, v, "I = 2 : ROR V, I - 1", (v >> 1) | top});
    }
    return cases;
}

// A variable's value read byte by byte through the names of its bytes (a
// variable may straddle a RAM bank boundary).
int64_t Value_by_names(const Simulation& sim, const std::string& name, int size) {
    const char* const highs[] = {"", "H", "HH", "HHH"};
    int64_t value = 0;
    // The bytes are taken from the most significant down: for a WORD, the H byte times 256 plus
    // the plain one. The 64-bit total keeps $FFFFFFFF positive for the comparison.
    for (int i = size - 1; i >= 0; --i) value = value * 256 + sim.byte(name + highs[i]);
    return value;
}

// Packs all the cases into one program, gives case i its own V and R with i appended, runs it once
// and then compares. I, J, T and A are shared, so a case must itself load the ones it reads.
void Run_bit_cases(const std::string& device, const std::vector<Bit_case>& cases) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM I AS BYTE", "DIM J AS BYTE", "DIM T AS BIT",
                                      "DIM A[3] AS BYTE"};
    for (size_t i = 0; i < cases.size(); ++i) {
        const int size = cases[i].size;
        const std::string n = std::to_string(i);
        lines.push_back("DIM V" + n + (size == 1 ? " AS BYTE" : size == 2 ? " AS WORD" : " AS DWORD"));
        if (cases[i].getbit) lines.push_back("DIM R" + n + " AS BYTE");
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("V" + n + " = " + std::to_string(cases[i].start));
        std::string action = cases[i].action;
        // The search goes on behind the inserted number, or it would find the same V again for
        // ever. Every capital V in the action is taken for the variable, so no statement word with
        // a V may be used.
        for (size_t at = action.find('V'); at != std::string::npos; at = action.find('V', at + 1 + n.size()))
            action.replace(at, 1, "V" + n);
        // Among the actions only the receiver of GETBIT has an R right before " ="; ROR and CLEAR
        // do not match.
        const size_t r = action.find("R =");
        if (r != std::string::npos) action.replace(r, 1, "R" + n);
        for (size_t at = action.find(" : "); at != std::string::npos; at = action.find(" : ")) {
            lines.push_back(action.substr(0, at));
            action = action.substr(at + 3);
        }
        lines.push_back(action);
    }
    lines.push_back("DONE_HERE:");
    lines.push_back("GOTO DONE_HERE");
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE", 1000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        if (cases[i].getbit) EXPECT_EQ(sim.value("R" + n, 1), cases[i].expected) << cases[i].action << " " << i;
        else EXPECT_EQ(Value_by_names(sim, "V" + n, cases[i].size), cases[i].expected)
                 << cases[i].action << " size " << cases[i].size;
    }
}

TEST(Bit_statements_on_chip, EveryKindAndIndexForm14) {
    if (!Require_chip_tools()) return;
    const auto cases = Bit_cases(4);
    // A batch of 60 takes at most 60 * 5 = 300 bytes for V and R, and the 16F877A has 368. The
    // last batch is cut at the end of the list.
    for (size_t first = 0; first < cases.size(); first += 60)
        Run_bit_cases("16F877A", std::vector<Bit_case>(cases.begin() + first, cases.begin() + std::min(cases.size(), first + 60)));
}

TEST(Bit_statements_on_chip, EveryKindAndIndexForm16) {
    if (!Require_chip_tools()) return;
    const auto cases = Bit_cases(4);
    for (size_t first = 0; first < cases.size(); first += 120)
        Run_bit_cases("18F452", std::vector<Bit_case>(cases.begin() + first, cases.begin() + std::min(cases.size(), first + 120)));
}

TEST(Bit_statements_on_chip, BytesAndWords12) {
    if (!Require_chip_tools()) return;
    const auto cases = Bit_cases(2);
    // The 12F509 has 41 bytes of data memory: nine cases of a WORD and a GETBIT result take up to
    // 27, beside I, J, T and A.
    for (size_t first = 0; first < cases.size(); first += 9)
        Run_bit_cases("12F509", std::vector<Bit_case>(cases.begin() + first, cases.begin() + std::min(cases.size(), first + 9)));
}

TEST(Bit_statements, RefuseWhatTheyCannotTake) {
    const struct {
        std::string statement;
        std::string text;
    } cases[] = {
        {"SETBIT T, 1", "'T' is an unsupported variable type for SETBIT"},
        {"CLEARBIT 5, 1", "'5' is an unsupported variable type for CLEARBIT"},
        {"ROL B + 1", "Expressions not supported with ROL/ROR"},
        {"SETBIT B + 1, 2", "Expressions not supported at this position"},
        {"B = GETBIT FL, 1", "'FL' is an unsupported variable type for GETBIT"},
        {"ROR B, FL", "'FL' is an unsupported variable type for ROR"},
        {"LOADBIT T, 1, 1", "'T' is an unsupported variable type for LOADBIT"},
        {"LOADBIT B, FL, 1", "'FL' is an unsupported variable type for LOADBIT"},
        {"LOADBIT B, 1, FL", "'FL' is an unsupported variable type for LOADBIT"},
        {"LOADBIT B + 1, 1, 1", "Expressions not supported at this position"},
        // A constant position past the variable's top bit, as on Var.n.
        {"SETBIT B, 8", "Bit value too large for variable B"},
        {"CLEARBIT W, 16", "Bit value too large for variable W"},
        {"B = GETBIT D, 32", "Bit value too large for variable D"},
        {"LOADBIT B, 9, 1", "Bit value too large for variable B"},
        {"SETBIT D, $FF", "Bit value too large for variable D"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error({"DEVICE 16F877A", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD",
                                              "DIM T AS BIT", "DIM FL AS FLOAT", c.statement});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
