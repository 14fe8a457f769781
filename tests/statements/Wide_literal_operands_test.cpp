// A literal past 32 bits where a table entry or a CLEAR/SET address stands
// is measured whole: in every spelling (decimal, $, %, 0x, 0b, either case)
// it is refused with the statement's range error, never taken by its low 32
// bits (2^32 + 1 would be 1, a valid entry and address). The largest values
// in range still compile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

// 2^32 + 1 as each spelling writes it, and 2^36 + 255, whose low part is
// the largest byte.
const std::vector<std::string> Spellings = {
    "4294967297", "$100000001", "%100000000000000000000000000000001", "0x100000001",
    "0b100000000000000000000000000000001", "0X100000001", "$1000000ff",
};

std::string Error_line(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

TEST(Wide_literal_operands, TableEntriesAndClearSetAddressesPast32BitsAreRangeErrors) {
    for (const std::string& n : Spellings) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE 16F877A",                    // 1
                                      "DIM B AS BYTE",                     // 2
                                      "DIM C AS BYTE",                     // 3
                                      "DIM W AS WORD",                     // 4
                                      "B = 1",                             // 5
                                      "LOOKUP B, [1, " + n + "], C",       // 6
                                      "LOOKUPL B, [1, " + n + "], W",      // 7
                                      "C = LOOKDOWN 1, [" + n + ", 2]",    // 8
                                      "C = LOOKDOWNL 1, [" + n + ", 2]",   // 9
                                      "CLEAR " + n,                        // 10
                                      "SET " + n}));                       // 11
        const std::vector<std::string> expected = {
            Error_line(6, "Constant value too large for LOOKUP command. Use LOOKUPL instead"),
            Error_line(7, "Value out of range for LOOKUPL"),
            Error_line(8, "Constant value too large for LOOKDOWN command. Use LOOKDOWNL instead"),
            Error_line(9, "Value out of range for LOOKDOWNL"),
            Error_line(10, "CLEAR " + n + ": the 16F877A has no RAM at address " + n),
            Error_line(11, "SET " + n + ": the 16F877A has no RAM at address " + n),
        };
        EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << n << program.Report();
        EXPECT_TRUE(program.Result_lines_starting("Warning!").empty()) << n << program.Report();
    }
}

// The edges inside the ranges: 255 in a byte table, 65535 in a word table,
// the last RAM address of the part.
TEST(Wide_literal_operands, TheLargestValuesInRangeCompile) {
    Chip_program program;
    EXPECT_TRUE(program.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "DIM C AS BYTE", "DIM W AS WORD", "B = 1",
                                 "LOOKUP B, [1, $FF], C", "LOOKUPL B, [1, 0xFFFF], W", "C = LOOKDOWN 1, [%11111111, 2]",
                                 "C = LOOKDOWNL 1, [65535, 2]", "CLEAR $1FF", "SET 0x1ff"}))
        << program.Report();
}

}  // namespace
}  // namespace quarlo::test
