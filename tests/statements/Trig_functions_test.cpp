// SIN and COS on the chip against 127 x sine of the angle (256ths of a
// turn): every angle byte through both functions, then the argument forms
// and the sign extension into wider targets on the 14- and 12-bit cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The expected result as a signed number from -127 to 127, rounded to nearest. The mask wraps any
// angle into one turn, negative ones too: -32 becomes 224 and gives -90, where 32 gives 90.
int Sine(int angle) { return static_cast<int>(std::lround(127.0 * std::sin((angle & 255) * std::numbers::pi / 128.0))); }
// A cosine is the sine a quarter turn, 64 steps, further on. Angles that pass 255 are wrapped by
// Sine: 200 becomes 264 and then 8.
int Cosine(int angle) { return Sine(angle + 64); }

// Runs four programs of 64 angles each, as 512 result bytes for all angles at once would not fit
// the 16F877A's 368 bytes of RAM.
TEST(Trig_on_chip, EveryAngleThroughSinAndCos) {
    if (!Require_chip_tools()) return;
    for (int first = 0; first < 256; first += 64) {
        std::vector<std::string> lines = {"DEVICE 16F877A", "DIM SN[64] AS BYTE", "DIM CS[64] AS BYTE"};
        for (int i = 0; i < 64; ++i) {
            const std::string angle = std::to_string(first + i), at = std::to_string(i);
            lines.push_back("SN[" + at + "] = SIN " + angle);
            lines.push_back("CS[" + at + "] = COS " + angle);
        }
        lines.push_back("DONE:");
        // Jumps to itself so that the program does not run on past its last statement.
        lines.push_back("GOTO DONE");
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const Simulation sim = program.Run("16F877A", "DONE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        for (int i = 0; i < 64; ++i) {
            // The simulator returns an unsigned byte, so the expected value is cut to its two's
            // complement: -127 is compared as 129.
            EXPECT_EQ(sim.byte("SN#" + std::to_string(i)), Sine(first + i) & 255) << "SIN " << first + i;
            EXPECT_EQ(sim.byte("CS#" + std::to_string(i)), Cosine(first + i) & 255) << "COS " << first + i;
        }
    }
}

struct Form {
    std::string statement;  // "R = ...", R replaced by the result name
    int size;
    // The signed result; Run_trig_program cuts it to `size` bytes before comparing.
    int64_t expected;
};

// Gives each form a result variable of its own, R0, R1 and so on, declared before any form is
// computed. The values assigned to A, W, T, V[1] and U[1] are the ones the expectations in Forms
// are worked out from, so the two must change together.
void Run_trig_program(const std::string& device, const std::vector<Form>& forms) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM A AS BYTE", "DIM W AS WORD", "DIM T AS BIT",
                                      "DIM V[2] AS BYTE", "DIM U[2] AS WORD",
                                      "A = 32", "W = 300", "T = 1", "V[1] = 192", "U[1] = 576"};
    for (size_t i = 0; i < forms.size(); ++i) {
        const int size = forms[i].size;
        lines.push_back("DIM R" + std::to_string(i) + (size == 1 ? " AS BYTE" : size == 2 ? " AS WORD" : " AS DWORD"));
    }
    for (size_t i = 0; i < forms.size(); ++i) {
        std::string s = forms[i].statement;
        // Replaces just the first character, so a statement has to begin with the R of its result.
        s.replace(0, 1, "R" + std::to_string(i));
        lines.push_back(s);
    }
    lines.push_back("DONE:");
    lines.push_back("GOTO DONE");
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run(device, "DONE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t i = 0; i < forms.size(); ++i) {
        // Keeps as many low bytes as the target has. For -127 a WORD must hold 65409 and a DWORD
        // 4294967169, so a result whose sign was not extended into the upper bytes fails.
        const int64_t mask = forms[i].size == 4 ? 0xFFFFFFFFll : (1ll << (8 * forms[i].size)) - 1;
        EXPECT_EQ(sim.value("R" + std::to_string(i), forms[i].size), forms[i].expected & mask) << forms[i].statement;
    }
}

// A few forms per program on a small device.
void Run_forms(const std::string& device, const std::vector<Form>& forms, size_t per_program = 100) {
    // `per_program` must not be zero, or the loop would not advance. The smaller of the two ends
    // keeps the last batch within the list.
    for (size_t first = 0; first < forms.size(); first += per_program)
        Run_trig_program(device, std::vector<Form>(forms.begin() + first,
                                              forms.begin() + std::min(forms.size(), first + per_program)));
}

// Covers constants, variables, signs, complements, sums, bits and array elements. Word arguments
// count by their low byte: 300 acts as 44 and 576 as 64. `dwords` adds the four-byte targets,
// which only the 14-bit test asks for.
std::vector<Form> Forms(bool dwords) {
    std::vector<Form> forms = {
        {"R = SIN A", 1, Sine(32)},          {"R = SIN -A", 1, Sine(-32)},      {"R = COS ~A", 1, Cosine(~32)},
        {"R = SIN W", 1, Sine(300)},         {"R = SIN 192", 2, -127},          {"R = SIN 64", 2, 127},
        {"R = SIN A + 100", 2, Sine(132)},   {"R = COS -(A + 1)", 1, Cosine(-33)}, {"R = SIN T", 1, Sine(1)},
        {"R = SIN -T", 1, Sine(255)},        {"R = SIN V[1]", 2, -127},         {"R = COS -V[1]", 1, Cosine(64)},
        {"R = SIN U[1]", 1, Sine(576)},      {"R = COS 128", 2, -127},          {"R = 1 + SIN 64", 1, 128},
    };
    if (dwords) {
        forms.push_back({"R = SIN 192", 4, -127});
        forms.push_back({"R = COS 0", 4, 127});
    }
    return forms;
}

TEST(Trig_on_chip, ArgumentFormsAndWideTargets14) {
    if (!Require_chip_tools()) return;
    Run_forms("16F877A", Forms(true));
}

TEST(Trig_on_chip, ArgumentFormsAndWideTargets12) {
    if (!Require_chip_tools()) return;
    // The 12F509 has little RAM, so the 15 forms are spread over three programs of five.
    Run_forms("12F509", Forms(false), 5);
}

// A float is refused both as the argument and as the target of each function, and the compiler
// alone shows it without a chip run.
TEST(Trig_functions, RefuseFloats) {
    const struct {
        std::string statement;
        std::string text;
    } cases[] = {
        {"B = SIN 2.5", "Floating point values not supported with SIN"},
        {"B = COS 1.5", "Floating point values not supported with COS"},
        {"F = SIN B", "SIN command cannot return its value to a FLOAT type variable"},
        {"F = COS B", "COS command cannot return its value to a FLOAT type veriable"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error({"DEVICE 16F877A", "DIM B AS BYTE", "DIM F AS FLOAT", c.statement});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
