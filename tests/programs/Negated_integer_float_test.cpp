// A negated integer assigned to a FLOAT is the negative of its value: the
// BYTE, WORD, DWORD or BIT (a variable, an array element, alone, in
// parentheses or in an expression) is converted first and the FLOAT then
// negated. -C of the BYTE 3 was the BYTE's negation, 253, converted (253.0);
// -W of the WORD 300 was 65236.0. A zero stays 0.0 (no minus zero). Beside
// them the forms that were right (constants, a FLOAT source, a function
// word), the complement, which keeps working at the source's own width
// (~C is 252.0), and the integer targets, which keep the two's complement
// at their width (W = -C is 65533).
// The same rule wherever a negated integer is computed in floating point:
// in an expression with a FLOAT operand into an integer target (WX = -C + F
// of F = 0.5 is -2.5, truncated toward zero and kept at the target's width
// as WX = -2.5 is: 65534; it was 253) and in a comparison with a FLOAT
// (IF -B < F holds; it compared 253 with F). An integer operator (& | ^ <<
// >> // MIN MAX DIG REV) takes the integer's two's complement there, as it
// did before the FLOAT targets' mend (it was refused since). Run on the chip
// on the 14-bit core (16F877A) and the 16-bit core (18F452); the 12-bit
// core has no FLOAT.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// The type of a row's target, its name and its size in bytes (a BIT is
// read from the BYTE it is copied into).
enum class Target_type { byte, word, dword, floating, bit };

const char* Target_type_name(Target_type type) {
    switch (type) {
        case Target_type::byte: return "BYTE";
        case Target_type::word: return "WORD";
        case Target_type::dword: return "DWORD";
        case Target_type::floating: return "FLOAT";
        default: return "BIT";
    }
}

int Target_bytes(Target_type type) {
    switch (type) {
        case Target_type::word: return 2;
        case Target_type::dword:
        case Target_type::floating: return 4;
        default: return 1;
    }
}

struct Negated_row {
    Target_type type;   // the target's type
    const char* right;  // the right side
    int64_t expected;   // the value held: an integer at the target's width, a FLOAT's bytes
};

// The operands: C = 3 and CZ = 0 (BYTE), W = 300 and WZ = 0 (WORD),
// D = 70000, DN = -5 and DZ = 0 (DWORD), BT = 1 and BTZ = 0 (BIT), AB[1] = 3
// (BYTE array), AW[1] = 300 (WORD array), F = 2.5 and FN = -2.5 (FLOAT).
const std::vector<Negated_row>& Negated_rows() {
    using enum Target_type;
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
        // A second sign undoes the first; an integer operator takes the
        // BYTE's two's complement (it was refused since the FLOAT targets'
        // mend): -C | 0 is 253.0, as before it.
        {floating, "-(-C) + 1.5", Held_float(4.5f)},
        {floating, "-C | 0", Held_float(253.0f)},
        {floating, "-C MAX 2", Held_float(253.0f)},
        {floating, "2 + -C & 1", Held_float(3.0f)},
        {floating, "-C * 2 + 1", Held_float(-5.0f)},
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

std::string Negated_name(std::size_t n) { return "R" + std::to_string(n); }

std::vector<std::string> Negated_program(const std::string& device) {
    std::vector<std::string> lines = {"DEVICE " + device,  "DIM C AS BYTE",      "DIM CZ AS BYTE",
                                      "DIM W AS WORD",     "DIM WZ AS WORD",     "DIM D AS DWORD",
                                      "DIM DN AS DWORD",   "DIM DZ AS DWORD",    "DIM BT AS BIT",
                                      "DIM BTZ AS BIT",     "DIM AB[2] AS BYTE",  "DIM AW[2] AS WORD",
                                      "DIM F AS FLOAT",    "DIM FN AS FLOAT"};
    for (std::size_t n = 0; n < Negated_rows().size(); ++n)
        lines.push_back("DIM " + Negated_name(n) + " AS " + Target_type_name(Negated_rows()[n].type));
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
        EXPECT_EQ(Value_by_byte_names(sim, Negated_name(n), Target_bytes(row.type)), row.expected)
            << device << ": " << Target_type_name(row.type) << " = " << row.right;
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

struct Float_target_row {
    Target_type type;        // the target's type
    const char* right;       // the right side
    int64_t value;           // the value computed, truncated toward zero; the target keeps it at its width
};

// An integer target of an expression computed in floating point: a negated
// integer there is the negative of its value, and the FLOAT result goes in
// as any FLOAT does (truncated toward zero, then at the target's width:
// WX = -C + F equals WX = -2.5). Beside each reported form: the integer not
// negated, a constant in its place, parentheses, the FLOAT converted alone,
// a function word's argument, and integer-only expressions, which keep the
// two's complement. The operands: C = 3 and CZ = 0 (BYTE), W = 300 (WORD),
// D = 70000 (DWORD), AB[1] = 3, AW[1] = 300, F = 0.5, G = -2.5 (FLOAT).
const std::vector<Float_target_row>& Float_target_rows() {
    using enum Target_type;
    static const std::vector<Float_target_row> rows = {
        {word, "-C + F", -2},  // -2.5 (was 253)
        {word, "C + F", 3},
        {word, "-3 + F", -2},
        {word, "-(C) + F", -2},
        {word, "(-C) + F", -2},
        {word, "-(C + F)", -3},
        {word, "F + -C", -2},
        {word, "F - -C", 3},  // 3.5 (was -252)
        {word, "F - C", -2},
        {word, "-C * F", -1},  // -1.5 (was 126)
        {word, "F * -C", -1},
        {word, "-C / F", -6},
        {word, "-CZ + F", 0},
        {word, "-W + F", -299},  // was -300
        {word, "-AB[1] + F", -2},
        {word, "-AW[1] + F", -299},
        {word, "-D + F", -69999},
        {word, "-C + C + F", 0},  // three operands: 0.5 (was 256)
        {word, "-C + F + C", 0},
        {word, "-C | 0 + F", 253},  // an integer operator: the BYTE's two's complement
        {word, "-2.5", -2},
        {word, "G", -2},
        {word, "-G", 2},
        {word, "ABS (-C + F)", 2},  // a function word's argument computed in floating point (was 253)
        {word, "ABS (C + F)", 3},
        {byte, "-C + F", -2},  // 254 (was 253)
        {byte, "C + F", 3},
        {byte, "-C * F", -1},
        {byte, "-C * 100 + F", -299},
        {byte, "-299.5", -299},
        {byte, "G", -2},
        {dword, "-C + F", -2},
        {dword, "-W * F", -150},
        {dword, "-D + F", -69999},
        {dword, "G", -2},
        {bit, "-C + F", -2},  // bit 0 of -2 (was of 253)
        {bit, "-C * F", -1},
        {bit, "C + F", 3},
        {bit, "G", -2},
        // Integer-only expressions keep the two's complement at the target's width.
        {word, "-C + 1", -2},
        {word, "-C + W", 297},
        {word, "-C * 2", -6},
        {word, "C - 5", -2},
        {word, "W & -C", 300},
        {byte, "-C + 1", -2},
        {dword, "-C + 1", -2},
        {bit, "-C + 2", -1},
    };
    return rows;
}

// The value a target of the type keeps: the low byte, word or double word;
// a BIT its bit 0, read from the BYTE it is copied into.
int64_t Float_target_held(Target_type type, int64_t value) {
    switch (type) {
        case Target_type::byte: return U8(value);
        case Target_type::word: return U16(value);
        case Target_type::dword: return U32(value);
        default: return value & 1;
    }
}

std::vector<std::string> Float_target_program(const std::string& device) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM C AS BYTE",     "DIM CZ AS BYTE",   "DIM W AS WORD",
                                      "DIM D AS DWORD",   "DIM AB[2] AS BYTE", "DIM AW[2] AS WORD", "DIM F AS FLOAT",
                                      "DIM G AS FLOAT"};
    const auto& rows = Float_target_rows();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        lines.push_back("DIM R" + std::to_string(n) + " AS " + Target_type_name(rows[n].type));
        if (rows[n].type == Target_type::bit) lines.push_back("DIM S" + std::to_string(n) + " AS BYTE");
    }
    lines.insert(lines.end(), {"C = 3 : CZ = 0 : W = 300 : D = 70000", "AB[1] = 3 : AW[1] = 300", "F = 0.5 : G = -2.5"});
    for (std::size_t n = 0; n < rows.size(); ++n) lines.push_back("R" + std::to_string(n) + " = " + rows[n].right);
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (rows[n].type == Target_type::bit) lines.push_back("S" + std::to_string(n) + " = R" + std::to_string(n));
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

TEST_P(Negated_integer_into_float_on, IsTheNegativeOfItsValueInAFloatComputationIntoAnInteger) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::string report;
    const Simulation sim = Run_to_done_here(device, Float_target_program(device), &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    const auto& rows = Float_target_rows();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Float_target_row& row = rows[n];
        const bool bit = row.type == Target_type::bit;
        const std::string name = (bit ? "S" : "R") + std::to_string(n);
        EXPECT_EQ(Value_by_byte_names(sim, name, Target_bytes(row.type)), Float_target_held(row.type, row.value))
            << device << ": " << Target_type_name(row.type) << " = " << row.right;
    }
}

struct Float_relation_row {
    const char* condition;
    bool holds;
};

// A comparison with a FLOAT on either side takes a negated integer as the
// negative of its value, alone (a variable, an array element, a BIT) or in
// an integer side worked with + - * /, which is then worked out as a FLOAT.
// Beside them: the integer not negated, a constant in its place, a side
// with a FLOAT operand, an integer operator (its two's complement, kept),
// and integer comparisons, which keep the two's complement. The operands:
// B = 3 (BYTE), W = 300 (WORD), D = 70000 (DWORD), BT = 1 (BIT), AB[1] = 3,
// AW[1] = 300, F = 0.5 and FN = -0.5 (FLOAT).
const std::vector<Float_relation_row>& Float_relation_rows() {
    static const std::vector<Float_relation_row> rows = {
        {"-B < F", true},  // was 253 < 0.5
        {"F > -B", true},
        {"-B <= F", true},
        {"-B >= F", false},
        {"-B = F - 3.5", true},
        {"-B <> F", true},
        {"-B < FN", true},
        {"-B > FN", false},
        {"FN > -B", true},
        {"B < F", false},
        {"B > F", true},
        {"-3 < F", true},
        {"-W < F", true},
        {"-D < F", true},
        {"-BT < F", true},
        {"-AB[1] < F", true},
        {"F > -AW[1]", true},
        {"-B + 1 < F", true},  // an integer side that negates: -2 (was 65534)
        {"F > -B * 2", true},
        {"-(B + 1) < F", true},
        {"B + 1 < F", false},
        {"-B + F < 0", true},  // a side with a FLOAT: -2.5 (was 253.5)
        {"0 > -B + F", true},
        {"-B & 255 < F", false},  // an integer operator: 253
        {"NOT -B < F", false},
        {"-B < F AND F > -W", true},
        // Integer comparisons keep the two's complement.
        {"-B < 5", false},
        {"-B + 1 < 5", false},
        {"-B > 250", true},
    };
    return rows;
}

std::vector<std::string> Float_relation_program(const std::string& device) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM B AS BYTE", "DIM W AS WORD",  "DIM D AS DWORD",
                                      "DIM BT AS BIT",    "DIM AB[2] AS BYTE", "DIM AW[2] AS WORD",
                                      "DIM F AS FLOAT",   "DIM FN AS FLOAT", "DIM WN AS BYTE", "DIM WZ AS BYTE",
                                      "DIM RN AS BYTE"};
    const auto& rows = Float_relation_rows();
    for (std::size_t n = 0; n < rows.size(); ++n) lines.push_back("DIM M" + std::to_string(n) + " AS BYTE");
    lines.insert(lines.end(), {"B = 3 : W = 300 : D = 70000 : BT = 1", "AB[1] = 3 : AW[1] = 300", "F = 0.5 : FN = -0.5"});
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::string mark = "M" + std::to_string(n);
        lines.push_back(mark + " = 0");
        lines.push_back("IF " + std::string(rows[n].condition) + " THEN " + mark + " = 1");
    }
    // WHILE and REPEAT: -B against FN = -0.5 holds while B is 3, 2 and 1.
    lines.insert(lines.end(), {"B = 3 : WN = 0", "WHILE -B < FN", "WN = WN + 1 : B = B - 1", "WEND",
                               "B = 3 : WZ = 0", "WHILE -B > FN", "WZ = WZ + 1 : B = 0", "WEND",
                               "B = 3 : RN = 0", "REPEAT", "RN = RN + 1 : B = B - 1", "UNTIL -B > FN",
                               "DONE_HERE:", "END"});
    return lines;
}

TEST_P(Negated_integer_into_float_on, IsTheNegativeOfItsValueInAComparisonWithAFloat) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::string report;
    const Simulation sim = Run_to_done_here(device, Float_relation_program(device), &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    const auto& rows = Float_relation_rows();
    for (std::size_t n = 0; n < rows.size(); ++n)
        EXPECT_EQ(sim.byte("M" + std::to_string(n)), rows[n].holds ? 1 : 0) << device << ": IF " << rows[n].condition;
    EXPECT_EQ(sim.byte("WN"), 3) << device << ": WHILE -B < FN runs for B = 3, 2, 1 (it ran not at all)";
    EXPECT_EQ(sim.byte("WZ"), 0) << device << ": WHILE -B > FN does not run (it ran once)";
    EXPECT_EQ(sim.byte("RN"), 3) << device << ": REPEAT ... UNTIL -B > FN runs for B = 3, 2, 1 (it ran once)";
}

INSTANTIATE_TEST_SUITE_P(Cores, Negated_integer_into_float_on, ::testing::Values("16F877A", "18F452"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
