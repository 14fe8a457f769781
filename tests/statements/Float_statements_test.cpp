// FLOAT variables in BASIC programs on the chip: assignments, the float
// operators, conversions both ways, INC and DEC, ABS and the float
// comparisons, compiled for a 16F877A and run in gpsim; the FLOAT bytes in
// RAM against the host's single-precision arithmetic in the same order.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// A float's four bytes as the chip keeps them: exponent, sign with the top
// mantissa bits, middle, low.
std::vector<int> Chip_bytes(float x) {
    if (x == 0.0f) return {0, 0, 0, 0};
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    return {static_cast<int>((bits >> 23) & 255u), static_cast<int>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
            static_cast<int>((bits >> 8) & 255u), static_cast<int>(bits & 255u)};
}

std::vector<int> Ram_float(const Simulation& sim, const std::string& name) {
    return {sim.byte(name), sim.byte(name + "H"), sim.byte(name + "HH"), sim.byte(name + "HHH")};
}

struct Float_expectation {
    const char* name;
    float value;
};

struct Integer_expectation {
    const char* name;
    int size;
    int64_t value;
};

TEST(Float_statements, ProgramsComputingWithFloatsLeaveTheHostsBytesInRam) {
    if (!Require_chip_tools()) return;
    const Chip_program::Lines program = {
        "DEVICE 16F877A",
        "DIM RADIUS AS FLOAT", "DIM AREA AS FLOAT", "DIM CELS AS FLOAT", "DIM FAHR AS FLOAT", "DIM BACK AS FLOAT",
        "DIM SUM AS FLOAT", "DIM AVG AS FLOAT", "DIM FB AS FLOAT", "DIM FW AS FLOAT", "DIM FD AS FLOAT",
        "DIM FBIT AS FLOAT", "DIM F1 AS FLOAT", "DIM F2 AS FLOAT", "DIM F3 AS FLOAT", "DIM F4 AS FLOAT",
        "DIM F5 AS FLOAT", "DIM F6 AS FLOAT", "DIM FA AS FLOAT", "DIM FI AS FLOAT", "DIM FJ AS FLOAT",
        "DIM FZ AS FLOAT", "DIM FQ AS FLOAT", "DIM FBIG AS FLOAT", "DIM FO AS FLOAT", "DIM FU AS FLOAT",
        "DIM FM AS FLOAT", "DIM FM2 AS FLOAT", "DIM FM3 AS FLOAT", "DIM FN AS FLOAT", "DIM FS AS FLOAT",
        "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM D1 AS DWORD",
        "DIM BT AS BIT", "DIM RB AS BYTE", "DIM XB2 AS BYTE", "DIM RW AS WORD", "DIM RW2 AS WORD",
        "DIM XD AS DWORD", "DIM XD2 AS DWORD", "DIM FLAGS AS BYTE", "DIM BQ AS BIT", "DIM BR AS BIT",
        "DIM BYTES AS BYTE", "DIM ARR[5] AS WORD", "DIM II AS BYTE",
        // The area of a circle, a temperature and back.
        "RADIUS = 2.5",
        "AREA = RADIUS * RADIUS * 3.14159",
        "CELS = 37",
        "FAHR = CELS * 1.8",
        "FAHR = FAHR + 32",
        "BACK = FAHR - 32",
        "BACK = BACK / 1.8",
        // The average of an array.
        "ARR[0] = 10", "ARR[1] = 20", "ARR[2] = 35", "ARR[3] = 40", "ARR[4] = 51",
        "SUM = 0",
        "FOR II = 0 TO 4",
        "SUM = SUM + ARR[II]",
        "NEXT",
        "AVG = SUM / 5",
        // Integers into FLOATs and back.
        "B1 = 3", "B2 = 5", "W1 = 65535", "W2 = 1", "D1 = -7", "BT = 1",
        "FB = B1", "FW = W1", "FD = D1", "FBIT = BT",
        "FN = -1234.9",
        "RB = AREA", "RW = FAHR", "XD = FN",
        "FBIG = 30000000000.0",
        "XD2 = FBIG",
        // Integer operators into a FLOAT: a negative difference stays negative.
        "F1 = B1 - B2", "F2 = W1 + W2", "F3 = B1 / 2", "F4 = B1 | B2", "F5 = W1 << 2", "F6 = D1 * B2",
        // Mixed operands.
        "FM = B1 * 2.5", "FM2 = 10 - FB", "FM3 = FB - W1", "RW2 = FAHR * 2",
        // A FLOAT result into a BIT keeps bit 0 of the truncated value.
        "BQ = FM - 0.5", "BR = FM + 0.5", "BYTES = 0", "BYTES.0 = BQ", "BYTES.1 = BR",
        "FS = 0.1 + 0.2",
        // ABS, INC and DEC.
        "FA = ABS F1", "XB2 = ABS FN",
        "FI = 1.5", "INC FI", "FJ = 1.5", "DEC FJ",
        // A division by zero and an overflow hold at the largest float; an
        // underflow gives zero.
        "FZ = 0", "FQ = AREA / FZ", "FO = FBIG * FBIG", "FO = FO * FBIG", "FO = FO * FBIG",
        "FO = FO * -1",
        "FU = 0.000000000000001", "FU = FU * FU", "FU = FU * FU",
        // Comparisons, one bit each.
        "FLAGS = 0",
        "IF AVG > 30 THEN FLAGS = FLAGS | 1",
        "IF F1 < 0 THEN FLAGS = FLAGS | 2",
        "IF F1 = -2 THEN FLAGS = FLAGS | 4",
        "IF AREA >= 19.6 THEN FLAGS = FLAGS | 8",
        "IF B1 > F3 THEN FLAGS = FLAGS | 16",
        "IF FB <> 3 THEN FLAGS = FLAGS | 32",
        "IF F1 > -2.5 THEN FLAGS = FLAGS | 64",
        "IF FZ <= 0 THEN FLAGS = FLAGS | 128",
        "DONE:",
        "GOTO DONE",
    };
    Chip_program chip;
    ASSERT_TRUE(chip.Compile(program)) << chip.Report();
    EXPECT_EQ(chip.Report().find("SIGN comparison"), std::string::npos) << chip.Report();
    const Simulation sim = chip.Run("16F877A", "DONE", 3000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;

    const float area = (2.5f * 2.5f) * 3.14159f;
    const float fahr = 37.0f * 1.8f + 32.0f;
    const float sum = (((10.0f + 20.0f) + 35.0f) + 40.0f) + 51.0f;
    const Float_expectation floats[] = {
        {"AREA", area},
        {"FAHR", fahr},
        {"BACK", (fahr - 32.0f) / 1.8f},
        {"SUM", sum},
        {"AVG", sum / 5.0f},
        {"FB", 3.0f},
        {"FW", 65535.0f},
        {"FD", -7.0f},
        {"FBIT", 1.0f},
        {"F1", -2.0f},
        {"F2", 65536.0f},
        {"F3", 1.5f},
        {"F4", 7.0f},
        {"F5", 65532.0f},
        {"F6", -35.0f},
        {"FM", 7.5f},
        {"FM2", 7.0f},
        {"FM3", -65532.0f},
        {"FS", 0.1f + 0.2f},
        {"FA", 2.0f},
        {"FI", 2.5f},
        {"FJ", 0.5f},
        {"FQ", FLT_MAX},
        {"FO", -FLT_MAX},
        {"FU", 0.0f},
    };
    for (const auto& f : floats) EXPECT_EQ(Ram_float(sim, f.name), Chip_bytes(f.value)) << f.name << " " << f.value;
    const Integer_expectation integers[] = {
        {"RB", 1, 19},
        {"RW", 2, 98},
        {"XD", 4, static_cast<uint32_t>(-1234)},
        {"XD2", 4, 2147483647},
        {"RW2", 2, static_cast<int>(fahr * 2.0f)},
        {"XB2", 1, 1234 & 255},
        {"FLAGS", 1, 1 | 2 | 4 | 8 | 16 | 64 | 128},
        {"BYTES", 1, 1},
    };
    // By the bytes' names (X, XH, XHH, XHHH): the arrangement may split a
    // variable at a bank end.
    for (const auto& i : integers) {
        int64_t value = 0;
        for (int b = i.size - 1; b >= 0; --b) value = value * 256 + sim.byte(i.name + std::string(b, 'H'));
        EXPECT_EQ(value, i.value) << i.name;
    }
}

// Every relation of a FLOAT with every operand kind, in both places, each
// setting a byte of its own when it holds.
TEST(Float_statements, ComparisonsWithAFloatAgainstEveryOperandKind) {
    if (!Require_chip_tools()) return;
    struct Operand {
        const char* text;
        double value;
    };
    // FA = 2.5, FB = -1.5, FC = 1, FE = 2.5, FZ = 0; BV = 3, WV = 2, DV = -2,
    // BT = 1, WL = 65535.
    const std::pair<Operand, Operand> pairs[] = {
        {{"FA", 2.5}, {"FB", -1.5}},   {{"FA", 2.5}, {"FE", 2.5}},    {{"FB", -1.5}, {"FZ", 0}},
        {{"FA", 2.5}, {"2.5", 2.5}},   {{"FB", -1.5}, {"-1.25", -1.25}}, {{"-3", -3}, {"FB", -1.5}},
        {{"BV", 3}, {"FA", 2.5}},      {{"FA", 2.5}, {"WV", 2}},      {{"DV", -2}, {"FB", -1.5}},
        {{"FB", -1.5}, {"DV", -2}},    {{"BT", 1}, {"FC", 1}},        {{"FC", 1}, {"BT", 1}},
        {{"WL", 65535}, {"FA", 2.5}},  {{"FZ", 0}, {"0", 0}},         {{"FA", 2.5}, {"2", 2}},
    };
    const char* const relations[] = {"=", "<>", "<", "<=", ">", ">="};
    Chip_program::Lines program = {"DEVICE 16F877A",  "DIM FA AS FLOAT", "DIM FB AS FLOAT", "DIM FC AS FLOAT",
                                   "DIM FE AS FLOAT", "DIM FZ AS FLOAT", "DIM BV AS BYTE",  "DIM WV AS WORD",
                                   "DIM DV AS DWORD", "DIM BT AS BIT",   "DIM WL AS WORD"};
    std::vector<bool> expected;
    std::vector<std::string> statements;
    for (const auto& [left, right] : pairs)
        for (const char* relation : relations) {
            const std::string r = relation;
            const double x = left.value, y = right.value;
            expected.push_back(r == "=" ? x == y : r == "<>" ? x != y : r == "<" ? x < y : r == "<=" ? x <= y
                                                                    : r == ">" ? x > y : x >= y);
            const std::string flag = "HOLDS" + std::to_string(expected.size() - 1);
            program.push_back("DIM " + flag + " AS BYTE");
            statements.push_back(flag + " = 0");
            statements.push_back("IF " + std::string(left.text) + " " + r + " " + right.text + " THEN " + flag +
                                 " = 1");
        }
    program.insert(program.end(), {"FA = 2.5", "FB = -1.5", "FC = 1", "FE = FA", "FZ = 0", "BV = 3", "WV = 2",
                                   "DV = -2", "BT = 1", "WL = 65535"});
    program.insert(program.end(), statements.begin(), statements.end());
    program.insert(program.end(), {"DONE:", "GOTO DONE"});
    Chip_program chip;
    ASSERT_TRUE(chip.Compile(program)) << chip.Report();
    const Simulation sim = chip.Run("16F877A", "DONE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sim.byte("HOLDS" + std::to_string(i)), expected[i] ? 1 : 0)
            << statements[2 * i + 1];
}

}  // namespace
}  // namespace quarlo::test
