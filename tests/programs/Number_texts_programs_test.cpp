// Numbers as they are written, and the names a constant adds, on the chip:
// - A float text with a point and an unsigned exponent is one literal of
//   its exact value (F = 1.5E3 was refused), literal and SYMBOL alike; every
//   other notation keeps its value; a whole float stored into an integer
//   is stored without a warning, one that is cut warns.
// - A constant above 255 adds the byte name nameH: with a harmless name a
//   LOOKUP past program address 0x100 on the 16F877A returns (SYMBOL
//   PCLAT = 300 wrote "#Define PCLATH 1" over the register, and it never
//   did; that name is now refused).
// - The 12-bit core has no floating point: a float constant alone still
//   loads its integer part, in an assignment and in a comparison.
// Compiled by quarlo_cc, assembled by gpasm and run in gpsim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Float_text_row {
    const char* text;
    float value;
};

const Float_text_row Float_text_rows[] = {
    {"1.5E3", 1500.0f}, {"2.5E2", 250.0f}, {"1.0E0", 1.0f},   {"12.5E1", 125.0f}, {".5E1", 5.0f},
    {"2.E2", 200.0f},   {"1.25E10", 1.25e10f}, {"12.5", 12.5f}, {".5", 0.5f},     {"2.", 2.0f},
};

struct Integer_text_row {
    const char* text;
    int bytes;  // 1 BYTE, 2 WORD
    int64_t value;
};

const Integer_text_row Integer_text_rows[] = {
    {"$1F", 1, 31},       {"0X1F", 1, 31},      {"%1010", 1, 10},     {"0B101", 1, 5},        {"31", 1, 31},
    {"\"A\"", 1, 65},     {"\"\"\"", 1, 34},    {"$FFFF", 2, 65535},  {"0XFFFF", 2, 65535},   {"-1", 2, 65535},
    {"1.5E3", 2, 1500},   {"100 * 2.5", 2, 250}, {"2.4E2 + 10.0", 2, 250}, {"-2.0", 1, 254},
};

class Number_texts_on : public ::testing::TestWithParam<const char*> {};

// Each float text into a FLOAT as a literal and through a SYMBOL and a CON of
// it; each integer notation into a BYTE or WORD. No warning: nothing is cut
// but -2.0's sign into a BYTE.
TEST_P(Number_texts_on, EveryNotationKeepsItsExactValue) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::vector<std::string> lines = {"DEVICE " + device};
    const std::size_t floats = std::size(Float_text_rows), integers = std::size(Integer_text_rows);
    // A SYMBOL or CON value starts with a digit: ".5" is named as "0.5".
    const auto named_text = [](const char* text) { return (text[0] == '.' ? "0" : "") + std::string(text); };
    for (std::size_t n = 0; n < floats; ++n) {
        const std::string k = std::to_string(n);
        lines.push_back("SYMBOL KS" + k + " = " + named_text(Float_text_rows[n].text));
        lines.push_back("KC" + k + " CON " + named_text(Float_text_rows[n].text));
        for (const char* prefix : {"FL", "FS", "FC"}) lines.push_back("DIM " + std::string(prefix) + k + " AS FLOAT");
    }
    for (std::size_t n = 0; n < integers; ++n)
        lines.push_back("DIM I" + std::to_string(n) + (Integer_text_rows[n].bytes == 1 ? " AS BYTE" : " AS WORD"));
    for (std::size_t n = 0; n < floats; ++n) {
        const std::string k = std::to_string(n);
        lines.push_back("FL" + k + " = " + Float_text_rows[n].text);
        lines.push_back("FS" + k + " = KS" + k);
        lines.push_back("FC" + k + " = KC" + k);
    }
    for (std::size_t n = 0; n < integers; ++n)
        lines.push_back("I" + std::to_string(n) + " = " + Integer_text_rows[n].text);
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    std::string report;
    const Simulation sim = Run_to_done_here(device, lines, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    for (std::size_t n = 0; n < floats; ++n)
        for (const char* prefix : {"FL", "FS", "FC"})
            EXPECT_EQ(Value_by_byte_names(sim, prefix + std::to_string(n), 4), Held_float(Float_text_rows[n].value))
                << device << ": " << prefix << " of " << Float_text_rows[n].text;
    for (std::size_t n = 0; n < integers; ++n) {
        const Integer_text_row& row = Integer_text_rows[n];
        EXPECT_EQ(Value_by_byte_names(sim, "I" + std::to_string(n), row.bytes), row.value) << device << ": " << row.text;
    }
    // Only -2.0 into a BYTE is cut.
    EXPECT_EQ(report.find("truncated to 250"), std::string::npos) << report;
    EXPECT_EQ(report.find("truncated to 1500"), std::string::npos) << report;
    EXPECT_NE(report.find("Value will be truncated to 254 in order to fit a BYTE variable"), std::string::npos)
        << report;
}

INSTANTIATE_TEST_SUITE_P(Cores, Number_texts_on, ::testing::Values("16F877A", "18F452"),
                         [](const auto& info) { return std::string("pic") + info.param; });

// A LOOKUP past program address 0x100 sets PCLATH for its computed jump:
// with a constant whose high byte name is harmless (PCLXH) the program and
// the library's PCLATH writes reach the register, and the table returns.
TEST(Constant_byte_names, A_lookup_past_the_first_page_returns_beside_a_constant_above_255) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DEVICE 16F877A", "SYMBOL PCLX = 300", "DIM BV AS BYTE", "DIM QV AS BYTE",
                                      "DIM IV AS BYTE", "DIM WV AS WORD", "BV = 99 : QV = 0 : IV = 2 : WV = PCLX"};
    // Code enough to put the table past 0x100.
    for (int n = 0; n < 150; ++n) lines.push_back("QV = " + std::to_string(n % 200 + 1));
    lines.insert(lines.end(),
                 {"QV = 0", "AT_TABLE:", "LOOKUP IV, [10, 20, 30, 40], BV", "QV = 7", "DONE_HERE:", "END"});
    std::string report;
    const Simulation sim = Run_to_done_here("16F877A", lines, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << report;
    ASSERT_TRUE(sim.address("AT_TABLE").has_value()) << report;
    EXPECT_GT(*sim.address("AT_TABLE"), 0x100) << "the table lies past the first 256 words";
    EXPECT_EQ(sim.byte("BV"), 30);
    EXPECT_EQ(sim.byte("QV"), 7);
    EXPECT_EQ(Value_by_byte_names(sim, "WV", 2), 300);
}

// The 12-bit core has no floating-point routine: a float constant alone is
// its integer part as on the other cores, in an assignment (literal and
// SYMBOL) and in a comparison, on the parts from the smallest up.
class Lone_float_constant_12_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Lone_float_constant_12_on, LoadsItsIntegerPartAndCompares) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const std::vector<std::string> lines = {
        "DEVICE " + device, "SYMBOL KF = 2.5", "DIM BV AS BYTE", "DIM RV AS BYTE", "DIM WV AS WORD",
        "BV = 2.5 : RV = 0", "IF BV > 1.5 THEN RV = RV + 1", "IF BV < 2.5 THEN RV = RV + 2", "BV = 3",
        "IF BV > 2.5 THEN RV = RV + 4", "IF BV > KF THEN RV = RV + 8", "WV = 100 * 2.5", "BV = KF + 0",
        "DONE_HERE:", "END"};
    std::string report;
    const Simulation sim = Run_to_done_here(device, lines, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    EXPECT_EQ(sim.byte("RV"), 1 + 2 + 4 + 8) << device << ": every comparison holds";
    EXPECT_EQ(Value_by_byte_names(sim, "WV", 2), 250) << device;
    EXPECT_EQ(sim.byte("BV"), 2) << device;
}

INSTANTIATE_TEST_SUITE_P(Parts, Lone_float_constant_12_on, ::testing::Values("16F505", "12F509", "10F200"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
