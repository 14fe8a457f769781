// STR on the chip: values, texts and array copies into a BYTE array, and
// the refusals, among them copy lengths that would leave either array.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The simulation knows element 0 by the array's plain name and element i by name#i, so AA with n =
// 3 reads AA, AA#1 and AA#2. The caller passes n, which must not exceed the array's DIM length.
std::vector<int> Elements(const Simulation& sim, const std::string& array, int n) {
    std::vector<int> bytes;
    for (int i = 0; i < n; ++i) bytes.push_back(sim.byte(i == 0 ? array : array + "#" + std::to_string(i)));
    return bytes;
}

// STR EE = 100, 101, ... 139.
std::string Fill_line() {
    // The first value stands in the opening text, so the loop starts at 1 and puts a comma before
    // each further one. The 40 values fill EE exactly, and the last, 139, still fits a byte.
    std::string line = "STR EE = 100";
    for (int i = 1; i < 40; ++i) line += "," + std::to_string(100 + i);
    return line;
}

TEST(Str_on_chip, ValuesTextsAndCopies) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // Values wider than a byte keep their low byte: 300 is stored as 44 (300 - 256), $1234 as $34
    // and WV[1] = $0A0B as 11. With three characters, BV and TB that makes eight, the full length
    // of AA.
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F877A", "DIM AA[8] AS BYTE", "DIM BB[4] AS BYTE", "DIM CC[6] AS BYTE", "DIM DD[3] AS BYTE",
        "DIM EE[40] AS BYTE", "DIM FF[40] AS BYTE", "DIM WV[2] AS WORD",
        "DIM BV AS BYTE", "DIM WD AS WORD", "DIM TB AS BIT", "DIM I AS BYTE",
        "BV = 7", "WD = $1234", "TB = 1", "WV[1] = $0A0B", "I = 1",
        "STR AA = \"AAB\", BV, WD, TB, 300, WV[I]",  // 65 65 66 7 $34 1 44 11
        "STR BB = \"It's\"",
        "BB[3] = 9",
        "STR CC = 1, 2, \"\", 3",
        "STR DD = STR BB \\ 2",                     // 73 116 then left as cleared
        "STR CC = 5, STR BB",                       // overwrites elements 0..3 from BB
        Fill_line(),
        "STR FF = STR EE",                          // across RAM banks
        "DONE:", "GOTO DONE"}))
        << program.Report();
    // The closing loop at DONE holds the program there, so the arrays are read only once each STR
    // has run.
    const Simulation sim = program.Run("16F877A", "DONE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(Elements(sim, "AA", 8), (std::vector<int>{65, 65, 66, 7, 0x34, 1, 44, 11}));
    EXPECT_EQ(Elements(sim, "BB", 4), (std::vector<int>{'I', 't', '\'', 9}));
    EXPECT_EQ(Elements(sim, "DD", 3), (std::vector<int>{'I', 't', 0}));
    // The copy of BB begins at element 0, so the 5 written before it is gone, and the 9 put into
    // BB[3] beforehand comes along. Elements 4 and 5 stay 0.
    EXPECT_EQ(Elements(sim, "CC", 6), (std::vector<int>{'I', 't', '\'', 9, 0, 0}));
    // Must follow the values Fill_line writes.
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(i + 100);
    EXPECT_EQ(Elements(sim, "FF", 40), expected);
}

TEST(Str_statement, RefusesWhatItCannotDo) {
    const struct {
        std::string device;
        std::string statement;
        std::string text;
    } cases[] = {
        {"16F877A", "STR BV = 1", "Variable must be a BYTE array"},
        {"16F877A", "STR AA 1", "Operator missing"},
        {"16F877A", "STR AA = 1, 2, 3, 4, 5", "Too many values for the length of the ARRAY"},
        {"16F877A", "STR AA = \"ABCDE\"", "Too many values for the length of the ARRAY"},
        {"16F877A", "STR AA = \"AB", "End Quote Expected"},
        {"16F877A", "STR AA = STR BV", "Must be a BYTE ARRAY variable for STR"},
        {"16F877A", "STR AA = STR BB \\ BV", "Must be a constant value for STR length"},
        {"16F877A", "STR AA = STR BB \\ 0", "STR length must be from 1 to 2"},
        {"16F877A", "STR AA = STR BB \\ 3", "STR length must be from 1 to 2"},
        {"12F509", "STR AA = 1", "STR command not supported with 12-bit core devices"},
    };
    for (const auto& c : cases) {
        // The limits in the expected texts come from these declarations: five values overrun
        // AA[4], and the copy length ends at 2 because BB has two elements.
        const std::string error = Only_error(
            {"DEVICE " + c.device, "DIM AA[4] AS BYTE", "DIM BB[2] AS BYTE", "DIM BV AS BYTE", c.statement});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
