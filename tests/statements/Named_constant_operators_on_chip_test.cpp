// A named constant written negative beside an operator is what its literal
// is, on the chip: the operator takes it at the expression's width (W / KS
// with KS = -1 divides by 65535, as W / -1 does), with the constant on either
// side; and a constant from 2^31 up is no negative number (RSOUT DEC KE with
// KE = 4294967294 sends 4294967294, as RSOUT DEC 4294967294 does). One
// program a part, each value computed by the number and by the name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program_16.h"
#include "Serial_wave.h"

namespace quarlo::test {
namespace {

struct Operator_chip_case {
    const char* set;        // the operand's value first ("W = 65535")
    const char* statement;  // "{}" is the constant: the number, then the name
    const char* number;
    const char* name;
    bool byte;              // the result is a BYTE, else a WORD
    int expected;
};

// clang-format off
const Operator_chip_case Operator_chip_cases[] = {
    {"W = 65535", "R = W / {}", "-1", "KS1", false, 1},
    {"W = 65300", "R = W MIN {}", "-300", "KT", false, 65236},
    {"W = 65535", "R = W // {}", "-300", "KT", false, 299},
    {"W = 65535", "R = W MAX {}", "-5", "KS5", false, 65535},
    {"W = 300", "R = {} - W", "-5", "KS5", false, 65231},
    {"W = 2", "R = {} / W", "-300", "KT", false, 32618},
    {"B = 253", "R = B / {}", "-3", "KB", true, 1},
    {"B = 250", "R = {} MIN B", "-5", "KS5", true, 250},
    {"B = 7", "R = B + {}", "-5", "KS5", true, 2},
};
// clang-format on

std::string With_constant(const std::string& statement, const std::string& result, const std::string& constant) {
    std::string text = statement;
    text.replace(text.find('R'), 1, result);
    text.replace(text.find("{}"), 2, constant);
    return text;
}

void Expect_operators_on_chip(const std::string& device) {
    SCOPED_TRACE(device);
    std::vector<std::string> lines = {"SYMBOL KS1 = -1", "SYMBOL KT = -300", "SYMBOL KS5 = -5", "SYMBOL KB = -3",
                                      "DIM W AS WORD", "DIM B AS BYTE"};
    const size_t count = std::size(Operator_chip_cases);
    for (size_t i = 0; i < count; ++i) {
        const char* type = Operator_chip_cases[i].byte ? " AS BYTE" : " AS WORD";
        lines.push_back("DIM RN" + std::to_string(i) + type);
        lines.push_back("DIM RK" + std::to_string(i) + type);
    }
    for (size_t i = 0; i < count; ++i) {
        const Operator_chip_case& c = Operator_chip_cases[i];
        lines.push_back(c.set);
        lines.push_back(With_constant(c.statement, "RN" + std::to_string(i), c.number));
        lines.push_back(With_constant(c.statement, "RK" + std::to_string(i), c.name));
    }
    std::string failure;
    const Simulation sim = Run_at_crystal(device, 4, lines, {}, 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const auto value = [&](const std::string& r, bool byte) {
        return byte ? sim.byte(r) : sim.byte(r) + 256 * sim.byte(r + "H");
    };
    for (size_t i = 0; i < count; ++i) {
        const Operator_chip_case& c = Operator_chip_cases[i];
        EXPECT_EQ(value("RN" + std::to_string(i), c.byte), c.expected) << c.set << ": " << c.statement << " " << c.number;
        EXPECT_EQ(value("RK" + std::to_string(i), c.byte), c.expected) << c.set << ": " << c.statement << " " << c.name;
    }
}

TEST(Named_constant_operators_on_chip, NegativeNamesBesideOperators) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "16F877A", "18F452"}) Expect_operators_on_chip(device);
}

void Expect_wide_decimal_sent(const char* device, int rsout_port) {
    SCOPED_TRACE(device);
    const double bit = Cycles_per_bit(20, 9600);
    Port_write_log log;
    const std::vector<std::string> setup = log.Commands(rsout_port);
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.0", "DECLARE RSOUT_MODE 0",
        "SYMBOL KE = 4294967294",   "SYMBOL KH = 2147483648",    "HIGH PORTB.0",
        "RSOUT DEC KE, \"|\", DEC 4294967294, \"|\", DEC KH"};
    std::string failure;
    const Simulation sim = Run_at_crystal(device, 20, lines, setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const Decoded_line line = Decode_serial(log.Writes(rsout_port), 0, bit, 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "4294967294|4294967294|2147483648");
}

TEST(Named_constant_operators_on_chip, ConstantsFromTwoToTheThirtyFirstUpAreSentWhole) {
    if (!Require_chip_tools()) return;
    Expect_wide_decimal_sent("16F877A", 6);
    Expect_wide_decimal_sent("18F452", Latb_18);
}

}  // namespace
}  // namespace quarlo::test
