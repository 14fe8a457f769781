// A right side that is one operand, in parentheses or not, with a sign, a
// complement or a function word outside or inside the parentheses, run on
// the chip: each row's statement beside its twin written another way (most
// often without the parentheses) must leave the same value, the one worked
// out by hand, on the 14-bit core (16F877A), the 16-bit core (18F452) and
// the 12-bit core (16F505, whose small RAM takes the rows in a few
// programs; it has no DWORD or FLOAT).
//
// X = 300 (WORD), C = 3 (BYTE) before every row; AW is a WORD array, AB a
// BYTE array; an element's value is copied into a variable to be read.
// One signed value (a literal, a variable, in parentheses or not) into each
// type beside its value written plainly.
// Beside them, a function word in parentheses as the whole expression of
// another statement (a LOOKUP index, a DEC item).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

enum class Width { byte, word, dword, floating };

struct Lone_row {
    Width width;        // the type of both results
    const char* lone;   // the right side as the row is about ("(-X)"), or a
                        // whole statement writing PA / PB when it starts with "@"
    const char* twin;   // the same value written another way
    int64_t expected;   // worked out by hand, at the result's width
};

const std::vector<Lone_row>& Rows() {
    static const std::vector<Lone_row> rows = {
        // The forms that lost their sign or their function.
        {Width::word, "(-X)", "-X", 65536 - 300},
        {Width::byte, "(-C)", "-C", 256 - 3},
        {Width::word, "(~X)", "~X", 65535 - 300},
        {Width::word, "(-5)", "-5", 65536 - 5},
        {Width::dword, "(-5)", "-5", 4294967296LL - 5},
        {Width::dword, "(~5)", "~5", 4294967295LL - 5},
        {Width::word, "(ABS X)", "ABS X", 300},
        {Width::word, "(SQR X)", "SQR X", 17},
        {Width::word, "(DCD C)", "DCD C", 8},
        // Their neighbours: signs outside, doubled, mixed, nested.
        {Width::word, "((-X))", "-X", 65536 - 300},
        {Width::word, "-(X)", "-X", 65536 - 300},
        {Width::word, "-(-X)", "X", 300},
        {Width::word, "(-(-X))", "X", 300},
        {Width::word, "~(~(~X))", "~X", 65535 - 300},
        {Width::word, "-(~X)", "X + 1", 301},
        {Width::word, "~(-X)", "X - 1", 299},
        {Width::dword, "~(-X)", "X - 1", 299},
        {Width::byte, "(~C)", "~C", 255 - 3},
        {Width::byte, "(-5)", "-5", 256 - 5},
        {Width::word, "(-C)", "-C", 65536 - 3},
        {Width::dword, "(-X)", "-X", 4294967296LL - 300},
        {Width::byte, "-(DCD C)", "-DCD C", 256 - 8},
        {Width::byte, "(-DCD C)", "-DCD C", 256 - 8},
        {Width::word, "-((ABS X))", "-ABS X", 65536 - 300},
        {Width::floating, "(-X)", "-X", Held_float(-300.0f)},  // the negative of the WORD's value
        // Without a sign, and with one more operand (the expression road).
        {Width::word, "(X)", "X", 300},
        {Width::byte, "((C))", "C", 3},
        {Width::word, "(5)", "5", 5},
        {Width::word, "(-X) + 1", "-X + 1", 65536 - 299},
        {Width::word, "(ABS X) + 1", "X + 1", 301},
        // One signed value: a sign before a literal, a variable or a
        // parenthesis, at the target's width, into each type (a second sign
        // in a row, "--1", "-~1", is refused as an expression refuses it).
        {Width::byte, "-1", "255", 255},
        {Width::word, "-1", "65535", 65535},
        {Width::dword, "-1", "4294967295", 4294967295LL},
        {Width::floating, "-1", "-1.0", Held_float(-1.0f)},
        {Width::byte, "-C", "0 - C", 256 - 3},
        {Width::word, "-C", "0 - C", 65536 - 3},
        {Width::dword, "-C", "0 - C", 4294967296LL - 3},
        {Width::floating, "-C", "0 - C", Held_float(-3.0f)},  // converted, then negated
        {Width::byte, "-(-1)", "1", 1},
        {Width::word, "-(-1)", "1", 1},
        {Width::dword, "-(-1)", "1", 1},
        {Width::floating, "-(-1)", "1.0", Held_float(1.0f)},
        {Width::byte, "(-1)", "-1", 255},
        {Width::word, "(-1)", "-1", 65535},
        {Width::dword, "(-1)", "-1", 4294967295LL},
        {Width::floating, "(-1)", "-1.0", Held_float(-1.0f)},
        {Width::byte, "~1", "254", 254},
        {Width::word, "~1", "65534", 65534},
        {Width::dword, "~1", "4294967294", 4294967294LL},
        {Width::floating, "~1", "-2.0", Held_float(-2.0f)},
        {Width::byte, "-(~1)", "2", 2},
        {Width::word, "-(~1)", "2", 2},
        {Width::dword, "-(~1)", "2", 2},
        {Width::floating, "-(~1)", "2.0", Held_float(2.0f)},
        {Width::byte, "~(-1)", "0", 0},
        {Width::word, "~(-1)", "0", 0},
        {Width::dword, "~(-1)", "0", 0},
        {Width::byte, "-(-C)", "C", 3},
        {Width::word, "-(-C)", "C", 3},
        {Width::dword, "-(-C)", "C", 3},
        // Array elements as the target.
        {Width::word, "@AW[1] = (-X) : PA = AW[1]", "@AW[0] = -X : PB = AW[0]", 65536 - 300},
        {Width::byte, "@AB[1] = (SQR X) : PA = AB[1]", "@AB[0] = SQR X : PB = AB[0]", 17},
        {Width::byte, "@AB[1] = -(~C) : PA = AB[1]", "@AB[0] = C + 1 : PB = AB[0]", 4},
    };
    return rows;
}

const char* Type_name(Width width) {
    switch (width) {
        case Width::byte: return "BYTE";
        case Width::word: return "WORD";
        case Width::dword: return "DWORD";
        default: return "FLOAT";
    }
}

int Bytes(Width width) { return width == Width::byte ? 1 : width == Width::word ? 2 : 4; }

bool On_12bit(const Lone_row& row) { return row.width == Width::byte || row.width == Width::word; }

// The row's result names: P<n> for the row's form, T<n> for its twin.
std::string Lone_name(std::size_t n) { return "P" + std::to_string(n); }
std::string Twin_name(std::size_t n) { return "T" + std::to_string(n); }

// A right side into the result; a whole statement ("@...") has its result's
// name put in for PA or PB.
std::string Statement(const char* text, const std::string& result) {
    std::string s = text;
    if (s.front() != '@') return result + " = " + s;
    s.erase(0, 1);
    for (const char* placeholder : {"PA", "PB"})
        if (const std::size_t at = s.find(placeholder); at != std::string::npos) s.replace(at, 2, result);
    return s;
}

std::vector<std::string> Program(const std::string& device, const std::vector<std::size_t>& rows) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM X AS WORD", "DIM C AS BYTE", "DIM AW[2] AS WORD",
                                      "DIM AB[2] AS BYTE"};
    for (std::size_t n : rows) {
        const char* type = Type_name(Rows()[n].width);
        lines.push_back("DIM " + Lone_name(n) + " AS " + type);
        lines.push_back("DIM " + Twin_name(n) + " AS " + type);
    }
    for (std::size_t n : rows) {
        lines.push_back("X = 300 : C = 3");
        lines.push_back(Statement(Rows()[n].lone, Lone_name(n)));
        lines.push_back("X = 300 : C = 3");
        lines.push_back(Statement(Rows()[n].twin, Twin_name(n)));
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

// The rows a device runs, in programs that fit its RAM.
std::vector<std::vector<std::size_t>> Batches(const std::string& device) {
    const bool small = device == "16F505";
    return Row_batches(
        Rows().size(), [&](std::size_t n) { return !small || On_12bit(Rows()[n]); },
        [](std::size_t n) { return 2 * Bytes(Rows()[n].width); }, small ? 24 : 0);
}

class Lone_operand_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Lone_operand_on, ASignOrAFunctionInsideParenthesesIsAppliedAsWithout) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    for (const auto& batch : Batches(device)) {
        std::string report;
        const Simulation sim = Run_to_done_here(device, Program(device, batch), &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
        for (std::size_t n : batch) {
            const Lone_row& row = Rows()[n];
            const int bytes = Bytes(row.width);
            const std::string what = std::string(Type_name(row.width)) + " = " + row.lone + " beside = " + row.twin;
            EXPECT_EQ(Value_by_byte_names(sim, Lone_name(n), bytes), row.expected) << device << ": " << what;
            EXPECT_EQ(Value_by_byte_names(sim, Twin_name(n), bytes), row.expected) << device << ": " << what;
        }
    }
}

// A function word in parentheses as the whole expression of another
// statement (a LOOKUP index, a DEC item) gives its value as without them:
// one program prints each form beside its twin through the USART on the 14-
// and 16-bit cores, and the LOOKUP index runs on the 12-bit core too.
TEST_P(Lone_operand_on, AFunctionInParenthesesAsAWholeExpressionGivesItsValue) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const bool usart = device != "16F505";
    std::vector<std::string> lines = {"DEVICE " + device, "DIM X AS WORD", "DIM C AS BYTE", "DIM RA AS BYTE",
                                      "DIM RB AS BYTE", "X = 300 : C = 3",
                                      "RA = LOOKUP (DCD C), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]",
                                      "RB = LOOKUP DCD C, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]"};
    const std::pair<const char*, const char*> items[] = {
        {"DEC (SQR X)", "DEC SQR X"},     {"DEC ((ABS X))", "DEC ABS X"}, {"DEC -(ABS X)", "DEC -ABS X"},
        {"DEC (-DCD C)", "DEC -DCD C"},
    };
    std::string printed;
    if (usart) {
        lines.insert(lines.begin() + 1, "DECLARE HSERIAL_BAUD 9600");
        for (const auto& [lone, twin] : items) lines.push_back(std::string("HRSOUT ") + lone + ", \"|\", " + twin + ", \" \"");
        printed = "17|17 300|300 65236|65236 65528|65528 ";
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    Port_write_log log;
    auto options = Simulation_options::For(device, "DONE_HERE", 400000);
    if (usart) options.setup_commands = log.Commands(device == "18F452" ? 0xFAD : 0x19);
    std::string report;
    const Simulation sim = Simulate_basic(Program_text(lines), options, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report << sim.log;
    EXPECT_EQ(sim.byte("RA"), 8) << device << ": LOOKUP (DCD C), ...";
    EXPECT_EQ(sim.byte("RB"), 8) << device << ": LOOKUP DCD C, ...";
    if (!usart) return;
    std::string sent;
    for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, printed) << device;
}

INSTANTIATE_TEST_SUITE_P(Cores, Lone_operand_on, ::testing::Values("16F877A", "18F452", "16F505"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
