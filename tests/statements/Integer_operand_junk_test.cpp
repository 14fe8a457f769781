// A floating-point constant where an integer is taken (an array index, a bit
// position, an AT address, a statement's amount, a shift count, an operand
// of //), a number that is no number, and a relation written twice: each is
// one error on its own line, from a literal and from a SYMBOL alike, never
// element 0 for index 1.5 or bit 1 for bit 1.5. The integer forms beside
// them still run on the chip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

std::string Error_line(size_t line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

std::string Unsupported(const std::string& what) { return what + " is an unsupported variable type/value at this position"; }

struct Junk_row {
    std::string statement;
    std::string message;
};

const std::vector<std::string> Declarations = {
    "DIM AB[4] AS BYTE", "DIM AW[4] AS WORD", "DIM B AS BYTE", "DIM BB AS BYTE", "DIM K AS BYTE",
    "DIM W AS WORD",     "DIM F AS FLOAT",    "SYMBOL KF = 2.5", "SYMBOL KW = 2.0",
};

TEST(Integer_operand_junk, EachIsOneErrorOnItsLine) {
    const std::string long_number = "12345678901234567890.12345678901234567890";  // 41 characters
    // One program each (a compile records at most 21 errors).
    const std::vector<std::vector<Junk_row>> tables = {
        {
            // A floating-point constant where an integer is taken.
            {"AB[1.5] = 99", Unsupported("1.5")},
            {"B = AB[KF]", Unsupported("KF")},
            {"W = AW[KW]", Unsupported("KW")},
            {"B = AB[KF + 1]", Unsupported("KF + 1")},
            {"BB.1.5 = 1", Unsupported("1.5")},
            {"DIM X AS BYTE AT KF", "AT needs an address: 'KF' is a floating point constant, not an address"},
            {"DIM X2 AS BYTE AT 32.5", "AT needs an address: 32.5 is a fraction, not an address"},
            {"DELAYMS 2.5", Unsupported("2.5")},
            {"DELAYUS KF", Unsupported("2.5")},
            {"B = B << 2.5", Unsupported("2.5")},
            {"B = B >> KF", Unsupported("2.5")},
            {"B = B // 2.5", Unsupported("2.5")},
        },
        {
            // Numbers that are no numbers.
            {"F = 1.5.5", "Unrecognised character ' .5 '"},
            {"F = 1..5", "Unrecognised character ' .5 '"},
            {"F = 1.5E", "Unrecognised character ' E '"},
            {"F = 1E3", "Unrecognised character ' E3 '"},  // an exponent only after a point
            {"F = $1.5", "Unrecognised character ' .5 '"},
            {"F = %1.1", "Unrecognised character ' .1 '"},
            {"F = .", "Unrecognised character ' . '"},
            {"IF F > " + long_number + " THEN K = 1",
             "Number '" + long_number + "' is too long. Maximum length is 39 characters"},
            // A relation written with a blank inside.
            {"IF B = = 1 THEN K = 1", "Value Expected"},
        },
    };
    for (const auto& rows : tables) {
        for (const std::string device : {"16F877A", "18F452"}) {
            std::vector<std::string> program = {"DEVICE " + device};
            program.insert(program.end(), Declarations.begin(), Declarations.end());
            std::vector<std::string> expected;
            for (const auto& row : rows) {
                program.push_back(row.statement);
                expected.push_back(Error_line(program.size(), row.message));
            }
            Chip_program chip;
            EXPECT_FALSE(chip.Compile(program));
            EXPECT_EQ(chip.Result_lines_starting("Error at"), expected) << device << chip.Report();
            EXPECT_TRUE(chip.Result_lines_starting("Warning!").empty()) << device << chip.Report();
        }
    }
}

// The integer neighbours of the refused rows, from literals and from SYMBOLs:
// the element, the bit, the shift and the remainder they name, "==" written
// together.
TEST(Integer_operand_junk, TheIntegerFormsStillRunOnTheChip) {
    if (!Require_chip_tools()) return;
    for (const std::string device : {"16F877A", "18F452"}) {
        std::vector<std::string> program = {"DEVICE " + device};
        program.insert(program.end(), Declarations.begin(), Declarations.end());
        const std::vector<std::string> body = {
            "SYMBOL K2 = 2", "SYMBOL K1 = 1",
            "DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM R3 AS BYTE", "DIM R4 AS BYTE", "DIM R5 AS BYTE",
            "AB[1] = 99", "AB[K2] = 77", "R1 = AB[1]", "R2 = AB[K2]",
            "BB = 0", "BB.1 = 1", "BB.2 = 1",
            "B = 3", "R3 = B << 2", "R4 = B << K1", "B = 17", "R5 = B // 5",
            "DELAYMS 1", "DELAYUS K2",
            "K = 0", "B = 1", "IF B == 1 THEN K = 1",
            "DONE_HERE:", "GOTO DONE_HERE",
        };
        program.insert(program.end(), body.begin(), body.end());
        Chip_program chip;
        ASSERT_TRUE(chip.Compile(program)) << device << chip.Report();
        const Simulation sim = chip.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        EXPECT_EQ(sim.value("AB#1", 1), 99) << device;
        EXPECT_EQ(sim.value("AB#2", 1), 77) << device;
        EXPECT_EQ(sim.value("AB#0", 1), 0) << device;
        EXPECT_EQ(sim.value("R1", 1), 99) << device;
        EXPECT_EQ(sim.value("R2", 1), 77) << device;
        EXPECT_EQ(sim.value("BB", 1), 6) << device;
        EXPECT_EQ(sim.value("R3", 1), 12) << device;
        EXPECT_EQ(sim.value("R4", 1), 6) << device;
        EXPECT_EQ(sim.value("R5", 1), 2) << device;
        EXPECT_EQ(sim.value("_K", 1), 1) << device;
    }
}

}  // namespace
}  // namespace quarlo::test
