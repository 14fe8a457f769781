// Register moves (NUM_WORD, BYTE_BYTE ... ) as the assembler gets them: a
// constant written $1234, %1010 or 0b1010 reaches it in decimal, which it
// reads (it takes "$" for its location counter and "%" for a remainder); an
// argument that does arithmetic on the address of a variable split by a bank
// end is refused on its line, as the byte it names is not the variable's.
// The moves themselves, split and whole, run on the chip in
// Split_variables_matrix_test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct Move_text_case {
    const char* statement;
    const char* written;  // its line in the assembler file
};

TEST(Split_register_moves, NumberFormsReachTheAssemblerInDecimal) {
    const Move_text_case cases[] = {
        {"NUM_WORD $1234, W2", "\tnum_word 4660, W2"},
        {"NUM_WORD %1010, W2", "\tnum_word 10, W2"},
        {"NUM_WORD 0b1010, W2", "\tnum_word 10, W2"},
        {"NUM_WORD 0B1010, W2", "\tnum_word 10, W2"},
        {"NUM_WORD $abcd, W2", "\tnum_word 43981, W2"},
        {"NUM_DWORD $89ABCDEF, D2", "\tnum_dword 2309737967, D2"},
        {"NUM_BIT %1, B, 3", "\tnum_bit 1, _B, 3"},
        {"NUM_WORD $12 + %11 * 0b10, W2", "\tnum_word 18 + 3 * 2, W2"},
        {"NUM_WORD (%11), W2", "\tnum_word (3), W2"},
        // Forms the assembler reads stay as written; "%" after an operand is
        // its remainder.
        {"NUM_WORD 0x12, W2", "\tnum_word 0x12, W2"},
        {"NUM_BYTE 10 %11, B", "\tnum_byte 10 %11, _B"},
        {"NUM_BYTE 10 % 3, B", "\tnum_byte 10 % 3, _B"},
    };
    for (const Move_text_case& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "DIM W2 AS WORD", "DIM D2 AS DWORD",
                                     c.statement, "END"}))
            << c.statement << program.Report();
        EXPECT_NE(program.Asm().find(std::string("\n") + c.written + "\r\n"), std::string::npos)
            << c.statement << " is not written " << c.written;
    }
}

// SW lies at 0x7F and 0xA0 (PAD1 fills bank 0 before it), AR at 0xEE,
// 0xEF, 0x110 and 0x111; W2 is whole.
TEST(Split_register_moves, ArithmeticOnASplitVariableIsRefusedOnItsLine) {
    const Chip_program::Lines head = {"DEVICE 16F877A", "DIM PAD1[95] AS BYTE", "DIM SW AS WORD", "DIM B AS BYTE",
                                      "DIM W2 AS WORD", "DIM PAD2[74] AS BYTE", "DIM AR[4] AS BYTE"};
    const struct {
        const char* statement;
        const char* name;
    } refused[] = {{"BYTE_BYTE SW + 1, B", "SW"},   {"WORD_WORD (SW), W2", "SW"}, {"BIT_BYTE SW + 1, 3, B", "SW"},
                   {"NUM_BYTE 5, SW + 1", "SW"},    {"WORD_DWORD W2, SW+0", "SW"}, {"BYTE_BYTE AR + 3, B", "AR"}};
    for (const auto& c : refused) {
        Chip_program::Lines lines = head;
        lines.insert(lines.end(), {"SW = 4660", c.statement, "END"});
        const std::string error = Only_error(lines);
        EXPECT_EQ(error, "Error at Line [9]\tIn file [prog.bas]\t\t*** '" + std::string(c.name) +
                             "' lies across a RAM bank end: a register move takes it by its name alone! ***")
            << c.statement;
    }
    // By its name, or arithmetic on a whole variable, it compiles.
    Chip_program program;
    Chip_program::Lines lines = head;
    lines.insert(lines.end(), {"BYTE_BYTE SW, B", "WORD_WORD SW, W2", "BYTE_BYTE W2 + 1, B", "END"});
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    EXPECT_EQ(program.Result_lines_starting("\tWarning!"),
              Chip_program::Lines{"\tWarning!\t*** WORD Variable 'SW' Crossing Bank boundary 0-1 ***"});
    const auto symbols = Read_listing_symbols(program.Listing());
    EXPECT_EQ(symbols.at("AR#1"), 0xEF);
    EXPECT_EQ(symbols.at("AR#2"), 0x110);
}

}  // namespace
}  // namespace quarlo::test
