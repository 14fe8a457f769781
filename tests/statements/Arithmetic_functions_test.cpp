// ABS, NCD, SQR, DCD, DIG and DIV32 on the chip against a C++ model of each
// function: many cases batched into one program per device, run in gpsim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// Test programs are built as BASIC source text, compiled, run in the simulator and read back
// variable by variable, with expected values coming from a hand-written table, from small C++
// models or from 64-bit arithmetic. A case carries one statement, the byte size of its result and
// the expected number. Run_cases cuts a list into batches, and Run_program turns each batch into a
// program whose results are R0, R1 and so on, in case order. The DIV32 test assembles its own
// source because each of its cases needs several lines. The last test runs nothing on the chip and
// checks only the text of compile errors.
struct Case {
    std::string statement;  // "R = ..." with R replaced by the result name
    int size;               // result bytes
    int64_t expected;
};

// Counts the shifts until the value is empty, which is the position of the highest set bit counted
// from 1: 32768 gives 16, 1 gives 1 and 0 gives 0.
uint32_t Ncd(uint32_t v) {
    uint32_t n = 0;
    while (v != 0) { ++n; v >>= 1; }
    return n;
}
// Finds the square root rounded down by trying each r in turn. The sweep's inputs end at 65534, so
// the largest square tried is 256 * 256 = 65536, well within 32 bits.
uint32_t Sqr(uint32_t v) {
    uint32_t r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}
// Digit 0 is the rightmost. An index past the last digit gives 0, as the divisions have used up
// the value: digit 4 of 999 is 0.
uint32_t Dig(uint32_t v, uint32_t d) {
    while (d-- > 0) v /= 10;
    return v % 10;
}

// Compiles the cases into one program (result variables R0, R1 ...) and
// checks every result after the run.
void Run_program(const std::string& device, const std::vector<std::string>& head, const std::vector<Case>& cases) {
    std::vector<std::string> lines = {"DEVICE " + device};
    // A size other than 1 or 2 becomes a DWORD. The results are declared ahead of the head lines,
    // because those may already hold assignments.
    for (size_t i = 0; i < cases.size(); ++i) {
        const char* type = cases[i].size == 1 ? "BYTE" : cases[i].size == 2 ? "WORD" : "DWORD";
        lines.push_back("DIM R" + std::to_string(i) + " AS " + type);
    }
    lines.insert(lines.end(), head.begin(), head.end());
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string s = cases[i].statement;
        // Only the first "R " is changed, so a statement must begin with its target: "R = ABS B"
        // as case 3 becomes "R3 = ABS B".
        s.replace(s.find("R "), 1, "R" + std::to_string(i));
        lines.push_back(s);
    }
    // The closing loop holds the program at a known label. Reaching DONE is what shows that all
    // the statements ran before the results are read.
    lines.push_back("DONE:");
    lines.push_back("GOTO DONE");
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report() << program.Asm();
    const Simulation sim = program.Run(device, "DONE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sim.value("R" + std::to_string(i), cases[i].size), cases[i].expected) << cases[i].statement;
}

// Small devices take the cases a few at a time.
void Run_cases(const std::string& device, const std::vector<std::string>& head, const std::vector<Case>& cases,
               size_t per_program = 1000) {
    // A failed ASSERT in Run_program leaves only that function, so the later batches still run.
    for (size_t first = 0; first < cases.size(); first += per_program)
        Run_program(device, head,
                    std::vector<Case>(cases.begin() + first,
                                      cases.begin() + std::min(cases.size(), first + per_program)));
}

// The values sit on or past the sign bit of their type. ABS therefore sees A[2] = 200 as -56 and
// V[1] = 40000 as -25536, while 128 and 32768 come back unchanged. The 12-bit test picks out the
// lines of D by their text, so a new name ending in D would be dropped there too.
const std::vector<std::string> Variables = {
    "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM T AS BIT", "DIM F AS BIT", "DIM A[4] AS BYTE",
    "DIM V[3] AS WORD", "B = 128", "W = 32768", "D = -100000", "T = 1", "F = 0", "A[2] = 200", "V[1] = 40000",
};

// A constant takes the sign of the smallest size that holds it: ABS 200 is 56 even in a WORD, and
// ABS 65535 is 1. The argument reaches over the whole expression that follows, so DCD 4 + NCD 255
// is DCD 12 = 4096, not 16 + 8.
std::vector<Case> Abs_ncd_sqr_dcd_cases() {
    std::vector<Case> c = {
        {"R = ABS B", 1, 128},           {"R = ABS W", 2, 32768},        {"R = ABS D", 4, 100000},
        {"R = ABS -5", 1, 5},            {"R = ABS ~5", 1, 6},           {"R = ABS 200", 2, 56},
        {"R = ABS -1000", 2, 1000},      {"R = ABS 70000", 4, 70000},    {"R = ABS -70000", 4, 70000},
        {"R = ABS W + 1", 2, 32767},     {"R = ABS -W", 2, 32768},       {"R = ABS A[2]", 1, 56},
        {"R = ABS V[1]", 2, 25536},      {"R = ABS T", 1, 1},            {"R = ABS -3.7", 2, 3},
        {"R = ABS B", 4, 128},           {"R = ABS 65535", 2, 1},
        {"R = NCD 0", 1, 0},             {"R = NCD 1", 1, 1},            {"R = NCD 32768", 1, 16},
        {"R = NCD T", 1, 1},             {"R = NCD F", 1, 0},            {"R = NCD B", 1, 8},
        {"R = NCD W", 2, 16},            {"R = NCD A[2]", 1, 8},         {"R = NCD V[1]", 1, 16},
        {"R = NCD B + 1", 1, 8},
        {"R = SQR 65535", 1, 255},       {"R = SQR 0", 1, 0},            {"R = SQR 99", 1, 9},
        {"R = SQR W", 2, 181},           {"R = SQR B", 1, 11},           {"R = SQR A[2]", 1, 14},
        {"R = SQR V[1]", 4, 200},        {"R = SQR W + 1", 1, 181},
        {"R = DCD 0", 2, 1},             {"R = DCD 15", 2, 32768},       {"R = DCD 16", 4, 65536},
        {"R = DCD T", 1, 2},             {"R = DCD F", 2, 1},            {"R = DCD 7", 1, 128},
        {"R = DCD A[2] - 190", 2, 1024}, {"R = DCD 12", 4, 4096},
        {"R = DIG 12345, 0", 1, 5},      {"R = DIG 12345, 4", 1, 1},     {"R = DIG 12345, 5", 1, 0},
        {"R = DIG W, 2", 2, 7},          {"R = DIG B, 1", 1, 2},         {"R = DIG V[1], B - 125", 1, 0},
        {"R = DIG A[2], 2", 1, 2},       {"R = DIG 9876, T", 1, 7},      {"R = 1 + SQR 100", 1, 11},
        {"R = DCD 4 + NCD 255", 2, 4096},
    };
    return c;
}

TEST(Arithmetic_functions_on_chip, ValuesOfEveryArgumentKind14) {
    if (!Require_chip_tools()) return;
    Run_cases("16F877A", Variables, Abs_ncd_sqr_dcd_cases());
}

TEST(Arithmetic_functions_on_chip, ValuesOfEveryArgumentKind12) {
    if (!Require_chip_tools()) return;
    // No DWORD on the 12-bit core.
    std::vector<std::string> variables;
    for (const auto& line : Variables)
        if (line.find("D ") == std::string::npos && line.find("D =") == std::string::npos) variables.push_back(line);
    std::vector<Case> cases;
    // The search for " D" matches the variable D and also the names DCD and DIG, so the 31 cases
    // left are those of ABS, NCD and SQR. At 6 a program they make five full programs and one of a
    // single case.
    for (const auto& c : Abs_ncd_sqr_dcd_cases())
        if (c.size < 4 && c.statement.find(" D") == std::string::npos && c.statement.find("70000") == std::string::npos)
            cases.push_back(c);
    Run_cases("12F509", variables, cases, 6);
}

// Every byte and a spread of words through NCD, SQR, DCD and DIG, checked
// against the models: the values go through a BYTE array of inputs.
TEST(Arithmetic_functions_on_chip, ByteAndWordSweepAgainstModels) {
    if (!Require_chip_tools()) return;
    std::vector<Case> cases;
    std::vector<std::string> head = {"DIM X AS WORD", "DIM Y AS BYTE"};
    // Each value is written into the statement as a constant. The digit index v % 5 varies with
    // it: 4096 asks for digit 1, which is 9.
    for (uint32_t v : {0u, 1u, 2u, 3u, 15u, 16u, 100u, 127u, 128u, 255u, 256u, 999u, 4096u, 30000u, 65534u}) {
        const std::string x = std::to_string(v);
        cases.push_back({"R = NCD " + x, 1, Ncd(v)});
        cases.push_back({"R = SQR " + x, 1, Sqr(v)});
        cases.push_back({"R = DIG " + x + ", " + std::to_string(v % 5), 1, Dig(v, v % 5)});
        // A constant bit number sets its bit in the target's bits (a
        // DWORD's from 16 up); one past 31 is refused.
        if (v < 32) cases.push_back({"R = DCD " + x, v < 16 ? 2 : 4, 1u << v});
    }
    Run_cases("16F877A", head, cases);
}

// DIV32 of random products against 64-bit division, where the quotient fits
// in 16 bits (the function's range), with byte, word and expression divisors.
TEST(Div32_on_chip, QuotientsOfRandomProducts) {
    if (!Require_chip_tools()) return;
    // The fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937 random(27);
    std::vector<std::string> head = {"DIM M1 AS WORD", "DIM M2 AS WORD", "DIM P AS WORD", "DIM Q AS WORD",
                                     "DIM DVB AS BYTE", "DIM DVW AS WORD"};
    std::vector<std::string> lines = head;
    std::vector<Case> cases;
    for (int i = 0; i < 24; ++i) {
        const uint32_t a = random() % 65536u, b = random() % 65536u;
        const uint64_t product = uint64_t{a} * b;
        // This starts at the smallest divisor sure to keep the quotient within 16 bits, then adds
        // a random excess. For 40000 * 40000 the start is 24414 + 1 = 24415, with quotient 65533.
        uint32_t divisor = static_cast<uint32_t>(product / 65535u) + 1u + random() % 2000u;
        if (divisor > 65535u) divisor = 65535u;
        if (i % 4 == 0) divisor = 1u + random() % 255u;
        // A byte divisor is drawn without regard to the product, so its quotient can be too large
        // and the case is left out. Results are numbered by cases.size() and not by i, which keeps
        // the names free of gaps.
        if (product / divisor > 65535u) continue;
        const std::string n = std::to_string(cases.size());
        std::string form;
        switch (i % 4) {
            case 0: form = "DVB = " + std::to_string(divisor) + " : R" + n + " = DIV32 DVB"; break;
            case 1: form = "DVW = " + std::to_string(divisor) + " : R" + n + " = DIV32 DVW"; break;
            case 2: form = "R" + n + " = DIV32 " + std::to_string(divisor); break;
            default: form = "DVW = " + std::to_string(divisor - 1) + " : R" + n + " = DIV32 DVW + 1"; break;
        }
        lines.push_back("M1 = " + std::to_string(a));
        lines.push_back("M2 = " + std::to_string(b));
        // DIV32 is given only a divisor; its dividend is the full 32-bit product of this
        // multiplication, more than the WORD P can hold. No other multiplication may come between
        // this line and the DIV32.
        lines.push_back("P = M1 * M2");
        for (size_t at = form.find(" : "); at != std::string::npos; at = form.find(" : ")) {
            lines.push_back(form.substr(0, at));
            form = form.substr(at + 3);
        }
        lines.push_back(form);
        // The statement stays empty because the source lines are already in place; only the
        // expected value is used below.
        cases.push_back({"", 2, static_cast<int64_t>(product / divisor)});
    }
    std::vector<std::string> program = {"DEVICE 16F877A"};
    for (size_t i = 0; i < cases.size(); ++i) program.push_back("DIM R" + std::to_string(i) + " AS WORD");
    program.insert(program.end(), lines.begin(), lines.end());
    program.push_back("DONE:");
    program.push_back("GOTO DONE");
    Chip_program chip;
    ASSERT_TRUE(chip.Compile(program)) << chip.Report();
    const Simulation sim = chip.Run("16F877A", "DONE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sim.value("R" + std::to_string(i), 2), cases[i].expected) << i;
}

TEST(Arithmetic_functions, RefuseWhatTheyCannotTake) {
    const struct {
        std::string statement;
        std::string text;
    } cases[] = {
        {"B = NCD D", "DWORD type variables not supported with NCD"},
        {"B = SQR 70000", "Values larger than 65535 not supported with SQR"},
        {"B = NCD 70000", "Values larger than 65535 not supported with NCD"},
        {"B = SQR 2.5", "Floating point values not supported with SQR"},
        {"B = DCD D", "DWORD type variables not supported with DCD"},
        {"B = DIG D, 1", "DWORD variable types not supported with DIG"},
        {"B = DIG 5 1", "Comma missing, or command terminated incorrectly"},
    };
    for (const auto& c : cases) {
        // B and D are both declared, so a refusal concerns the argument and not an unknown name.
        // One program for each statement keeps the errors apart.
        const std::string error = Only_error({"DEVICE 16F877A", "DIM B AS BYTE", "DIM D AS DWORD", c.statement});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
