// Named constants where a function, a FOR step, a bit number or a table
// entry reads a value: each case beside its literal twin, on the chip of each
// core (12-bit 16F505, 14-bit 16F877A, 16-bit 18F452), every case of a core
// batched into as few programs as its RAM takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// "@" in the statement stands for the result variable; size 1, 2 or 4 bytes
// of an integer result, 0 for a FLOAT result (`real`).
struct Case {
    std::string statement;
    int size;
    int64_t expected;
    float real = 0.0f;
};

const Lines Constants = {
    "SYMBOL CPOS = 99",    "SYMBOL CNEG = -5",  "SYMBOL CNEGW = -1000", "SYMBOL CNEGL = -70000",
    "SYMBOL CBIG = 100000", "SYMBOL KF = 2.5",  "SYMBOL KN = -2.5",     "SYMBOL KBF = 300.7",
    "SYMBOL KI = 3",       "SYMBOL KJ = 12",    "SYMBOL KT = -2",       "SYMBOL KS = -2",
    "SYMBOL KSW = -250",   "KC CON 0 - 5",      "SYMBOL KM1 = -1",      "SYMBOL KTW = -300",
    "SYMBOL KU = 4294967295", "SYMBOL KUF = 4294967040", "SYMBOL KH = 2147483648",
    "SYMBOL KCP = ~5",     "SYMBOL KC0 = ~0",
};

const Lines Variables = {
    "DIM XB AS BYTE", "DIM XW AS WORD", "DIM M1 AS WORD", "DIM M2 AS WORD", "DIM P AS WORD",
    "DIM XT AS BIT",  "DIM XA[2] AS BYTE", "DIM XV[2] AS WORD",
};

// The cases every core takes: integer results of at most 16 bits.
std::vector<Case> Common_cases() {
    // DIV32 divides the product left by the multiplication just before it.
    const std::string product = "M1 = 1000 : M2 = 7 : P = M1 * M2 : ";
    return {
        // ABS: a named constant and its literal twin, the exact magnitude.
        {"@ = ABS CNEG", 1, 5},              {"@ = ABS -5", 1, 5},
        {"@ = ABS CNEG", 2, 5},              {"@ = ABS KC", 2, 5},
        {"@ = ABS CNEGW", 2, 1000},          {"@ = ABS -1000", 2, 1000},
        {"@ = ABS CNEGL", 2, 70000 & 65535}, {"@ = ABS -70000", 2, 70000 & 65535},
        {"@ = ABS CBIG", 2, 100000 & 65535}, {"@ = ABS 100000", 2, 100000 & 65535},
        {"@ = ABS CPOS", 1, 99},             {"@ = ABS ~CPOS", 1, 100},
        {"@ = ABS ~99", 1, 100},             {"@ = ABS -CNEG", 1, 5},
        {"@ = ABS KF", 1, 2},                {"@ = ABS KF", 2, 2},
        {"@ = ABS KN", 1, 2},                {"@ = ABS -2.5", 1, 2},
        {"@ = 1 + ABS KF", 2, 3},            {"@ = 1 + ABS KN", 1, 3},
        {"@ = -ABS KF", 1, 254},             {"@ = 10 - ABS CNEG", 1, 5},
        // Into a BIT, array elements and a condition's operand.
        {"XT = ABS CNEG : @ = XT", 1, 1},    {"XT = ABS KF : @ = XT", 1, 0},
        {"XA[1] = ABS CNEG : @ = XA[1]", 1, 5}, {"XV[1] = ABS CNEGW : @ = XV[1]", 2, 1000},
        {"@ = 0 : IF ABS CNEG = 5 THEN @ = 1", 1, 1},
        // SQR and NCD: a negative constant is the same number as the
        // literal, which takes the width of its magnitude (-5 is 251).
        {"@ = SQR CNEG", 1, 15},             {"@ = SQR -5", 1, 15},
        {"@ = SQR CNEGW", 1, 254},           {"@ = SQR -1000", 1, 254},
        {"@ = SQR CPOS", 1, 9},              {"@ = NCD CNEG", 1, 8},
        {"@ = NCD -5", 1, 8},                {"@ = NCD CNEGW", 1, 16},
        {"@ = NCD -1000", 1, 16},
        // DIV32: 7000 by the divisor.
        {product + "@ = DIV32 KF", 2, 3500},  {product + "@ = DIV32 2.5", 2, 3500},
        {product + "@ = DIV32 KN", 2, 3500},  {product + "@ = DIV32 -2.5", 2, 3500},
        {product + "@ = DIV32 KBF", 2, 23},   {product + "@ = DIV32 300.7", 2, 23},
        {product + "@ = DIV32 CNEG", 2, 27},  {product + "@ = DIV32 -5", 2, 27},
        {product + "@ = DIV32 CPOS", 2, 70},
        // FOR with a named negative step counts down: passes counted.
        {"@ = 0 : FOR XB = 10 TO 0 STEP KS : @ = @ + 1 : NEXT", 1, 6},
        {"@ = 0 : FOR XB = 10 TO 0 STEP -2 : @ = @ + 1 : NEXT", 1, 6},
        {"@ = 0 : FOR XB = 0 TO 10 STEP -KS : @ = @ + 1 : NEXT", 1, 6},
        {"@ = 0 : FOR XW = 1000 TO 0 STEP KSW : @ = @ + 1 : NEXT", 1, 5},
        {"@ = 0 : FOR XW = 1000 TO 0 STEP -250 : @ = @ + 1 : NEXT", 1, 5},
        {"@ = 0 : FOR XW = 1000 TO 10 STEP KS : @ = @ + 1 : NEXT", 2, 496},
        // A named negative start or limit is taken at the counter's width.
        {"@ = 0 : FOR XB = KM1 TO 250 STEP KS : @ = @ + 1 : NEXT", 1, 3},
        {"@ = 0 : FOR XB = -1 TO 250 STEP -2 : @ = @ + 1 : NEXT", 1, 3},
        {"@ = 0 : FOR XB = 250 TO KM1 : @ = @ + 1 : NEXT", 1, 6},
        {"@ = 0 : FOR XW = KM1 TO 65530 STEP KS : @ = @ + 1 : NEXT", 1, 3},
        {"@ = 0 : FOR XW = 65530 TO KM1 : @ = @ + 1 : NEXT", 1, 6},
        // A named negative limit or start below the type's top is the
        // literal's value, its exit test kept: beside the literal and a
        // written sign before a positive name.
        {"@ = 0 : FOR XB = 248 TO CNEG : @ = @ + 1 : NEXT", 1, 4},
        {"@ = 0 : FOR XB = 248 TO -5 : @ = @ + 1 : NEXT", 1, 4},
        {"@ = 0 : FOR XB = 150 TO -CPOS : @ = @ + 1 : NEXT", 1, 8},
        {"@ = 0 : FOR XB = CNEG TO 253 : @ = @ + 1 : NEXT", 1, 3},
        {"@ = 0 : FOR XW = 65528 TO CNEG : @ = @ + 1 : NEXT", 1, 4},
        {"@ = 0 : FOR XW = 65528 TO -5 : @ = @ + 1 : NEXT", 1, 4},
        {"@ = 0 : FOR XW = 64530 TO CNEGW : @ = @ + 1 : NEXT", 1, 7},
        // A named bit number.
        {"@ = 0 : @.KI = 1", 1, 8},          {"@ = 0 : @.3 = 1", 1, 8},
        {"@ = 0 : @.KJ = 1", 2, 4096},       {"@ = 255 : @.KI = 0", 1, 247},
        {"XB = 8 : @ = XB.KI", 1, 1},
        // Negative named table entries.
        {"LOOKUP 1, [5, KT, 7], @", 1, 254},          {"LOOKUP 1, [5, -2, 7], @", 1, 254},
        {"LOOKDOWN 254, [5, KT, 7], @", 1, 1},        {"LOOKDOWN 254, [5, -2, 7], @", 1, 1},
        // A 16-bit entry takes a negative value's 16 bits, as a WORD holds
        // it: the value just stored is found.
        {"LOOKUPL 1, [500, KT, 7], @", 2, 65534},     {"LOOKUPL 1, [500, -2, 7], @", 2, 65534},
        {"LOOKUPL 1, [500, CNEGW, 7], @", 2, 64536},  {"LOOKUPL 1, [500, -1000, 7], @", 2, 64536},
        {"LOOKDOWNL 64536, [500, CNEGW], @", 1, 1},
        // A complement entry is taken at the entry's width, named as
        // written: ~5 is 65530 in a 16-bit entry (as -6 is, and W = ~5
        // stores), 250 in a byte one; ~0 is 65535. LOOKDOWNL finds 65530
        // at a ~5 entry.
        {"LOOKUPL 1, [500, ~5, 7], @", 2, 65530},     {"LOOKUPL 1, [500, KCP, 7], @", 2, 65530},
        {"LOOKUPL 1, [500, ~0, 7], @", 2, 65535},     {"LOOKUPL 1, [500, KC0, 7], @", 2, 65535},
        {"LOOKDOWNL 65530, [500, ~5], @", 1, 1},      {"LOOKDOWNL 65530, [500, KCP], @", 1, 1},
        {"LOOKDOWNL 65535, [500, ~0], @", 1, 1},      {"LOOKDOWNL 65535, [500, KC0], @", 1, 1},
        {"XW = 65530 : LOOKDOWNL XW, [7, KCP], @", 1, 1},
        {"LOOKUP 1, [5, ~5, 7], @", 1, 250},          {"LOOKUP 1, [5, KCP, 7], @", 1, 250},
        // A named complement folded beside another constant is the
        // complement at 32 bits, as written: ~5 - 1 is 65529 in a WORD.
        {"@ = KCP - 1", 2, 65529},                    {"@ = ~5 - 1", 2, 65529},
        {"@ = KCP - 1", 1, 249},                      {"@ = 60000 / KCP", 2, 0},
        {"@ = KC0 * 128", 2, 65408},                  {"@ = ~0 * 128", 2, 65408},
        {"@ = KCP + KC0", 2, 65529},
    };
}

// The 14- and 16-bit cores' DWORD and FLOAT operands.
const Lines Wide_variables = {"DIM XD AS DWORD", "DIM F0 AS FLOAT", "DIM FN AS FLOAT", "F0 = 1.0", "FN = -2.5"};

// DWORD and FLOAT results: the 14- and 16-bit cores.
std::vector<Case> Wide_cases() {
    return {
        {"@ = ABS CNEGL", 4, 70000},     {"@ = ABS -70000", 4, 70000}, {"@ = ABS CBIG", 4, 100000},
        {"@ = ABS CNEG", 4, 5},          {"@ = ABS KF", 4, 2},         {"@ = 0 - ABS KN", 4, -2},
        {"@ = 0 : FOR XD = 10 TO 0 STEP KS : @ = @ + 1 : NEXT", 1, 6},
        // A negative 16-bit table entry is found where a WORD holds it.
        {"LOOKUPL 1, [500, KTW, 7], @", 2, 65236},    {"LOOKUPL 1, [500, -300, 7], @", 2, 65236},
        {"XW = -2 : LOOKDOWNL XW, [500, KT, 7], @", 1, 1}, {"XW = -2 : LOOKDOWNL XW, [500, -2, 7], @", 1, 1},
        {"XW = -300 : LOOKDOWNL XW, [7, KTW], @", 1, 1},   {"XW = -300 : LOOKDOWNL XW, [7, -300], @", 1, 1},
        // A complement as a STEP: its value at its magnitude's width, 250.
        {"@ = 0 : FOR XW = 1 TO 10 STEP ~5 : @ = @ + 1 : NEXT", 1, 1},
        {"@ = 0 : FOR XW = 1 TO 10 STEP KCP : @ = @ + 1 : NEXT", 1, 1},
        // A complement in a comparison is 250, named as written; in an
        // assignment it is worked out at the target's width.
        {"XD = 100 : @ = 0 : IF XD > ~5 THEN @ = 1", 1, 0}, {"XD = 100 : @ = 0 : IF XD > KCP THEN @ = 1", 1, 0},
        {"XD = 100 : @ = 0 : IF ~5 > XD THEN @ = 1", 1, 1}, {"XD = 100 : @ = 0 : IF KCP > XD THEN @ = 1", 1, 1},
        {"@ = ~5", 2, 65530},                              {"@ = KCP", 2, 65530},
        // A STEP from 2^31 up counts up, named as written: one pass from 10
        // TO 20, none from 10 TO 0.
        {"@ = 0 : FOR XD = 10 TO 0 STEP KU : @ = @ + 1 : NEXT", 1, 0},
        {"@ = 0 : FOR XD = 10 TO 0 STEP 4294967295 : @ = @ + 1 : NEXT", 1, 0},
        {"@ = 0 : FOR XD = 10 TO 20 STEP KU : @ = @ + 1 : NEXT", 1, 1},
        {"@ = 0 : FOR XD = 1000 TO 0 STEP KUF : @ = @ + 1 : NEXT", 1, 0},
        {"@ = 0 : FOR XD = 1000 TO 0 STEP 4294967040 : @ = @ + 1 : NEXT", 1, 0},
        {"@ = 0 : FOR XD = 10 TO 20 STEP KH : @ = @ + 1 : NEXT", 1, 1},
        {"@ = 0 : FOR XD = 10 TO 20 STEP 2147483648 : @ = @ + 1 : NEXT", 1, 1},
        {"@ = 0 : FOR XD = 10 TO 0 STEP -2 : @ = @ + 1 : NEXT", 1, 6},
        {"@ = 0 : FOR XD = 10 TO -10 STEP KS : @ = @ + 1 : NEXT", 1, 11},
        {"@ = 0 : FOR XD = 0 TO 100000 STEP -CNEGL : @ = @ + 1 : NEXT", 1, 2},
        {"@ = 0 : FOR XD = KM1 TO -5 STEP KS : @ = @ + 1 : NEXT", 1, 3},
        {"@ = 0 : FOR XD = -6 TO KM1 : @ = @ + 1 : NEXT", 1, 6},
        {"@ = ABS KN", 0, 0, 2.5f},      {"@ = ABS KF", 0, 0, 2.5f},    {"@ = ABS -2.5", 0, 0, 2.5f},
        {"@ = F0 + ABS -2.5", 0, 0, 3.5f}, {"@ = F0 + ABS KN", 0, 0, 3.5f},
        {"@ = ABS 2.5 + 1", 0, 0, 3.5f}, {"@ = ABS KN + 1", 0, 0, 1.5f}, {"@ = ABS CBIG", 0, 0, 100000.0f},
        {"@ = ABS CNEG", 0, 0, 5.0f},    {"@ = F0 + ABS FN", 0, 0, 3.5f},
        {"@ = F0 + ABS CNEGL", 0, 0, 70001.0f},
        // Every argument kind of ABS in a FLOAT expression.
        {"XT = 1 : @ = F0 + ABS XT", 0, 0, 2.0f},          {"XB = 100 : @ = F0 + ABS XB", 0, 0, 101.0f},
        {"XB = 200 : @ = F0 + ABS XB", 0, 0, 57.0f},       {"XW = 65000 : @ = F0 + ABS XW", 0, 0, 537.0f},
        {"XD = -100000 : @ = F0 + ABS XD", 0, 0, 100001.0f}, {"XA[1] = 200 : @ = F0 + ABS XA[1]", 0, 0, 57.0f},
        {"XW = 1000 : @ = F0 + ABS XW + 1", 0, 0, 1002.0f}, {"XT = 1 : @ = ABS XT", 0, 0, 1.0f},
    };
}

// A float's four bytes as the chip keeps them: exponent, sign with the top
// mantissa bits, middle, low.
std::vector<int> Chip_bytes(float x) {
    if (x == 0.0f) return {0, 0, 0, 0};
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    return {static_cast<int>((bits >> 23) & 255u), static_cast<int>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
            static_cast<int>((bits >> 8) & 255u), static_cast<int>(bits & 255u)};
}

std::string Replaced(std::string statement, const std::string& name) {
    for (size_t at = statement.find('@'); at != std::string::npos; at = statement.find('@', at + name.size()))
        statement.replace(at, 1, name);
    return statement;
}

// One program of the cases, run to FIN; every result checked. No line of it
// may warn: each value is taken whole.
void Run_program(const std::string& device, const Lines& head, const std::vector<Case>& cases) {
    Lines lines = {"DEVICE " + device};
    lines.insert(lines.end(), Constants.begin(), Constants.end());
    lines.insert(lines.end(), head.begin(), head.end());
    for (size_t i = 0; i < cases.size(); ++i) {
        const int size = cases[i].size;
        const char* type = size == 0 ? "FLOAT" : size == 1 ? "BYTE" : size == 2 ? "WORD" : "DWORD";
        lines.push_back("DIM R" + std::to_string(i) + " AS " + type);
    }
    for (size_t i = 0; i < cases.size(); ++i) lines.push_back(Replaced(cases[i].statement, "R" + std::to_string(i)));
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    // No warning but the one of ABS after an operator taking the rest of
    // its expression, as one of the FLOAT cases means it to.
    const Lines warnings = program.Result_lines_starting("Warning");
    EXPECT_LE(warnings.size(), 1u) << device;
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find("*** ABS takes XW + 1 here: write (ABS XW) + 1 for the magnitude of XW alone! ***"),
                  std::string::npos)
            << device << ": " << warning;
    const Simulation sim = program.Run(device, "FIN", 3000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string r = "R" + std::to_string(i);
        const Case& c = cases[i];
        if (c.size == 0) {
            const std::vector<int> ram = {sim.byte(r), sim.byte(r + "H"), sim.byte(r + "HH"), sim.byte(r + "HHH")};
            EXPECT_EQ(ram, Chip_bytes(c.real)) << device << " " << r << ": " << c.statement;
        } else {
            // Byte by byte: a WORD of the 12-bit core may cross a bank.
            const char* suffixes[] = {"", "H", "HH", "HHH"};
            int64_t value = 0;
            for (int b = 0; b < c.size; ++b) value |= int64_t{sim.byte(r + suffixes[b])} << (8 * b);
            const int64_t mask = (int64_t{1} << (8 * c.size)) - 1;
            EXPECT_EQ(value, c.expected & mask) << device << " " << r << ": " << c.statement;
        }
    }
}

void Run_cases(const std::string& device, const Lines& head, const std::vector<Case>& cases, size_t per_program) {
    for (size_t first = 0; first < cases.size(); first += per_program)
        Run_program(device, head,
                    std::vector<Case>(cases.begin() + static_cast<std::ptrdiff_t>(first),
                                      cases.begin() + static_cast<std::ptrdiff_t>(
                                                          std::min(cases.size(), first + per_program))));
}

// What the literal refuses the named constant of the same value refuses
// with the same message.
TEST(Named_constant_functions, RefusedAsTheirLiteralTwins) {
    const struct {
        const char* named;
        const char* literal;
        const char* text;  // how the message starts
    } rows[] = {
        {"FOR XB = 1 TO 9 STEP KNB : NEXT", "FOR XB = 1 TO 9 STEP -300 : NEXT",
         "STEP value too large for a BYTE loop variable"},
        {"FOR XW = 1 TO 9 STEP KNL : NEXT", "FOR XW = 1 TO 9 STEP -70000 : NEXT",
         "STEP value too large for a WORD loop variable"},
        {"XB = SQR KNL", "XB = SQR -70000", "Values larger than 65535 not supported with SQR"},
        {"XB = NCD KNL", "XB = NCD -70000", "Values larger than 65535 not supported with NCD"},
        {"LOOKUP 1, [5, KNB], XB", "LOOKUP 1, [5, -300], XB",
         "Constant value too large for LOOKUP command. Use LOOKUPL instead"},
        {"LOOKUPL 1, [5, KNL], XW", "LOOKUPL 1, [5, -70000], XW", "Value out of range for LOOKUPL"},
        {"XB.KBIT = 1", "XB.8 = 1", "Bit value too large for variable"},
    };
    const auto message = [](const char* statement) {
        const std::string error = Only_error({"DEVICE 16F877A", "SYMBOL KNB = -300", "SYMBOL KNL = -70000",
                                              "SYMBOL KBIT = 8", "DIM XB AS BYTE", "DIM XW AS WORD", statement});
        const size_t at = error.find("*** ");
        return at == std::string::npos ? error : error.substr(at);
    };
    for (const auto& row : rows) {
        const std::string named = message(row.named);
        EXPECT_TRUE(named.starts_with(std::string("*** ") + row.text)) << row.named << ": " << named;
        EXPECT_EQ(named, message(row.literal)) << row.named;
    }
}

TEST(Named_constant_functions_on_chip, Core12) {
    if (!Require_chip_tools()) return;
    Run_cases("16F505", Variables, Common_cases(), 8);
}

TEST(Named_constant_functions_on_chip, Core14) {
    if (!Require_chip_tools()) return;
    std::vector<Case> cases = Common_cases();
    const std::vector<Case> wide = Wide_cases();
    cases.insert(cases.end(), wide.begin(), wide.end());
    Lines head = Variables;
    head.insert(head.end(), Wide_variables.begin(), Wide_variables.end());
    Run_cases("16F877A", head, cases, 1000);
}

TEST(Named_constant_functions_on_chip, Core16) {
    if (!Require_chip_tools()) return;
    std::vector<Case> cases = Common_cases();
    const std::vector<Case> wide = Wide_cases();
    cases.insert(cases.end(), wide.begin(), wide.end());
    Lines head = Variables;
    head.insert(head.end(), Wide_variables.begin(), Wide_variables.end());
    Run_cases("18F452", head, cases, 1000);
}

}  // namespace
}  // namespace quarlo::test
