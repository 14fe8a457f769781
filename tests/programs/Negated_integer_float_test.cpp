// A negated integer assigned to a FLOAT is the negative of its value: the
// BYTE, WORD, DWORD or BIT (a variable, an array element, alone, in
// parentheses or in an expression) is converted first and the FLOAT then
// negated. -C of the BYTE 3 was the BYTE's negation, 253, converted (253.0);
// -W of the WORD 300 was 65236.0. A zero stays 0.0 (no minus zero). Beside
// them the forms that were right (constants, a FLOAT source, a function
// word), the complement, which keeps working at the source's own width
// (~C is 252.0), and the integer targets, which keep the two's complement
// at their width (W = -C is 65533). Run on the chip on the 14-bit core
// (16F877A) and the 16-bit core (18F452); the 12-bit core has no FLOAT.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

enum class Negated_type { byte, word, dword, floating };

struct Negated_row {
    Negated_type type;  // the target's type
    const char* right;  // the right side
    int64_t expected;   // the value held: an integer at the target's width, a FLOAT's bytes
};

// The operands: C = 3 and CZ = 0 (BYTE), W = 300 and WZ = 0 (WORD),
// D = 70000, DN = -5 and DZ = 0 (DWORD), BT = 1 and BTZ = 0 (BIT), AB[1] = 3
// (BYTE array), AW[1] = 300 (WORD array), F = 2.5 and FN = -2.5 (FLOAT).
const std::vector<Negated_row>& Negated_rows() {
    using enum Negated_type;
    static const std::vector<Negated_row> rows = {
        // The reported forms and their neighbours: each source type, zero
        // and not, with and without parentheses.
        {floating, "-C", Held_float(-3.0f)},
        {floating, "-(C)", Held_float(-3.0f)},
        {floating, "(-C)", Held_float(-3.0f)},
        {floating, "-((C))", Held_float(-3.0f)},
        {floating, "-(-C)", Held_float(3.0f)},
        {floating, "-CZ", Held_float(0.0f)},
        {floating, "-W", Held_float(-300.0f)},
        {floating, "(-W)", Held_float(-300.0f)},
        {floating, "-(W)", Held_float(-300.0f)},
        {floating, "-WZ", Held_float(0.0f)},
        {floating, "-D", Held_float(-70000.0f)},
        {floating, "-DN", Held_float(5.0f)},
        {floating, "-DZ", Held_float(0.0f)},
        {floating, "-BT", Held_float(-1.0f)},
        {floating, "(-BT)", Held_float(-1.0f)},
        {floating, "-BTZ", Held_float(0.0f)},
        {floating, "-AB[1]", Held_float(-3.0f)},
        {floating, "(-AB[1])", Held_float(-3.0f)},
        {floating, "-AW[1]", Held_float(-300.0f)},
        // In an expression: two and three operands with a FLOAT, integer
        // operands only (two, three and four of them).
        {floating, "-C + 1.5", Held_float(-1.5f)},
        {floating, "2.0 * -W", Held_float(-600.0f)},
        {floating, "-(C) + 1.5", Held_float(-1.5f)},
        {floating, "-CZ + 1.5", Held_float(1.5f)},
        {floating, "-AB[1] + 0.5", Held_float(-2.5f)},
        {floating, "F * -C", Held_float(-7.5f)},
        {floating, "-C + W", Held_float(297.0f)},
        {floating, "-C * W", Held_float(-900.0f)},
        {floating, "W - -C", Held_float(303.0f)},
        {floating, "-W / 4", Held_float(-75.0f)},
        {floating, "-D + C", Held_float(-69997.0f)},
        {floating, "-C + W + C", Held_float(300.0f)},
        {floating, "-C + W + C + W", Held_float(600.0f)},
        // The forms that were right: constants fold, a FLOAT is negated by
        // its sign, a function word's value is negated as a FLOAT.
        {floating, "-3", Held_float(-3.0f)},
        {floating, "-(3)", Held_float(-3.0f)},
        {floating, "-F", Held_float(-2.5f)},
        {floating, "-FN", Held_float(2.5f)},
        {floating, "-(F)", Held_float(-2.5f)},
        {floating, "-ABS C", Held_float(-3.0f)},
        {floating, "-(DCD C)", Held_float(-8.0f)},
        // The complement, kept: at the source's width, then converted (a
        // DWORD's converted as a signed value); a constant's folds as a
        // 32-bit value.
        {floating, "~C", Held_float(252.0f)},
        {floating, "~W", Held_float(65235.0f)},
        {floating, "~D", Held_float(-70001.0f)},
        {floating, "~3", Held_float(-4.0f)},
        {floating, "-(~C)", Held_float(-252.0f)},
        // The integer targets keep the two's complement at their width.
        {byte, "-C", U8(-3)},
        {word, "-C", U16(-3)},
        {dword, "-C", U32(-3)},
        {word, "-W", U16(-300)},
        {dword, "-W", U32(-300)},
        {dword, "-D", U32(-70000)},
        {byte, "-BT", 255},
        {word, "-AB[1]", U16(-3)},
        {word, "-C + 1", U16(-2)},
        {word, "~C", U16(~3)},
    };
    return rows;
}

const char* Negated_type_name(Negated_type type) {
    switch (type) {
        case Negated_type::byte: return "BYTE";
        case Negated_type::word: return "WORD";
        case Negated_type::dword: return "DWORD";
        default: return "FLOAT";
    }
}

int Negated_bytes(Negated_type type) {
    return type == Negated_type::byte ? 1 : type == Negated_type::word ? 2 : 4;
}

std::string Negated_name(std::size_t n) { return "R" + std::to_string(n); }

std::vector<std::string> Negated_program(const std::string& device) {
    std::vector<std::string> lines = {"DEVICE " + device,  "DIM C AS BYTE",      "DIM CZ AS BYTE",
                                      "DIM W AS WORD",     "DIM WZ AS WORD",     "DIM D AS DWORD",
                                      "DIM DN AS DWORD",   "DIM DZ AS DWORD",    "DIM BT AS BIT",
                                      "DIM BTZ AS BIT",     "DIM AB[2] AS BYTE",  "DIM AW[2] AS WORD",
                                      "DIM F AS FLOAT",    "DIM FN AS FLOAT"};
    for (std::size_t n = 0; n < Negated_rows().size(); ++n)
        lines.push_back("DIM " + Negated_name(n) + " AS " + Negated_type_name(Negated_rows()[n].type));
    lines.insert(lines.end(), {"C = 3 : CZ = 0 : W = 300 : WZ = 0", "D = 70000 : DN = -5 : DZ = 0",
                               "BT = 1 : BTZ = 0 : AB[1] = 3 : AW[1] = 300", "F = 2.5 : FN = -2.5"});
    for (std::size_t n = 0; n < Negated_rows().size(); ++n)
        lines.push_back(Negated_name(n) + " = " + Negated_rows()[n].right);
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

class Negated_integer_into_float_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Negated_integer_into_float_on, IsTheNegativeOfItsValue) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::string report;
    const Simulation sim = Run_to_done_here(device, Negated_program(device), &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    for (std::size_t n = 0; n < Negated_rows().size(); ++n) {
        const Negated_row& row = Negated_rows()[n];
        EXPECT_EQ(Value_by_byte_names(sim, Negated_name(n), Negated_bytes(row.type)), row.expected)
            << device << ": " << Negated_type_name(row.type) << " = " << row.right;
    }
}

// An output item computed in floating point (an expression with a FLOAT
// variable) takes a negated integer as a FLOAT too: DEC1 -C + F prints
// -2.5 (it printed 253.5); an integer item keeps the two's complement at
// its width (DEC -C + 1 of a BYTE is 65534).
TEST_P(Negated_integer_into_float_on, InAPrintedFloatExpression) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const std::vector<std::string> lines = {"DEVICE " + device,
                                            "DECLARE HSERIAL_BAUD 9600",
                                            "DIM C AS BYTE",
                                            "DIM W AS WORD",
                                            "DIM F AS FLOAT",
                                            "C = 3 : W = 300 : F = 0.5",
                                            "HRSOUT DEC1 -C + F, \" \", DEC1 F - -W, \" \", DEC1 -(C) * F, \" \"",
                                            "HRSOUT DEC -C + 1, \" \", SDEC -W",
                                            "DONE_HERE:",
                                            "END"};
    Port_write_log log;
    auto options = Simulation_options::For(device, "DONE_HERE", 400000);
    options.setup_commands = log.Commands(device == "18F452" ? 0xFAD : 0x19);
    std::string report;
    const Simulation sim = Simulate_basic(Program_text(lines), options, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report << sim.log;
    std::string sent;
    for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, "-2.5 300.5 -1.5 65534 -300") << device;
}

INSTANTIATE_TEST_SUITE_P(Cores, Negated_integer_into_float_on, ::testing::Values("16F877A", "18F452"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
