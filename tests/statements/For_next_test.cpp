// FOR..NEXT: the messages of refused loops (exact result-file lines), the
// labels and the one-page WORD step code, and an undefined name after NEXT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Error_at(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

// Every refused head is followed by its NEXT on the same line, so each line
// reports alone; the last FOR has no NEXT at all.
TEST(For_next_messages, RefusedLoopsReportTheirLines) {
    struct Row {
        const char* line;
        const char* text;
    };
    const Row rows[] = {
        {"FOR 5 = 1 TO 2 : NEXT", "BYTE, WORD,or DWORD type variable Required"},
        {"FOR B1 1 TO 2 : NEXT", "equals operator '=' missing"},
        {"FOR B1 = T1 TO 2 : NEXT", "BIT type variables are not valid in FOR-NEXT"},
        {"FOR B1 = 1.5 TO 2 : NEXT", "flaoting point constants are not valid in FOR-NEXT"},
        {"FOR B1 = F1 TO 2 : NEXT", "BYTE, WORD,or DWORD type variable Required"},
        {"FOR B1 = 1 2 : NEXT", "FOR statement's 'TO' operand missing"},
        {"FOR B1 = 1 TO T1 : NEXT", "BIT type variables are not valid in FOR-NEXT"},
        {"FOR B1 = 1 TO 9 STEP : NEXT", "Variable or Value is Missing"},
        {"FOR B1 = 1 TO 9 STEP T1 : NEXT", "BIT type variables are not valid for STEP"},
        {"FOR B1 = 1 TO 9 STEP F1 : NEXT", "FLOAT type variables are not valid for STEP"},
        {"FOR B1 = 1 TO 9 STEP 1.5 : NEXT", "FLOAT POINT values are not valid for STEP"},
        {"FOR B1 = 1 TO 9 STEP 0 : NEXT", "STEP value of 0 never ends the loop"},
        {"FOR B1 = 1 TO 9 STEP -300 : NEXT", "STEP value too large for a BYTE loop variable"},
        {"FOR B1 = 1 TO F1 : NEXT", "FLOAT type variables are not valid in FOR-NEXT"},
        {"FOR F1 = 1 TO 2 : NEXT", "BYTE, WORD,or DWORD type variable Required"},
        {"FOR T1 = 1 TO 2 : NEXT", "BYTE, WORD,or DWORD type variable Required"},
        {"FOR GOTO = 1 TO 2 : NEXT", "'GOTO' is a PROTECTED keyword, and cannot be used at this position"},
        {"FOR B1 = 1 TO 5 : NEXT NOSUCH", " Variable ' NOSUCH ' not defined"},
    };
    Lines program = {"DEVICE 16F628A", "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM F1 AS FLOAT", "DIM T1 AS BIT"};
    Lines expected;
    for (const Row& row : rows) {
        program.push_back(row.line);
        expected.push_back(Error_at(static_cast<int>(program.size()), row.text));
    }
    // A correct block loop after them still pairs with its NEXT.
    program.insert(program.end(), {"FOR W1 = 1 TO 3", "B1 = 2", "NEXT", "FOR B1 = 1 TO 3", "B1 = 2", "END"});
    expected.push_back(Error_at(static_cast<int>(program.size()) - 2, "FOR without NEXT"));
    Chip_program chip;
    EXPECT_FALSE(chip.Compile(program));
    EXPECT_EQ(chip.Result_lines_starting("Error at"), expected) << chip.Report();
}

// The first FOR of a pass takes fr@lb2 and nx@lb3; a WORD loop variable in
// bank 0 with STEP 1 on a one-page device steps with Incf, Skpnz, Incfsz and
// Goto; a BYTE one with Incfsz and Goto.
TEST(For_next_text, LabelsAndOnePageStepForms) {
    Chip_program chip;
    ASSERT_TRUE(chip.Compile({"DEVICE 16F628A", "DIM W1 AS WORD", "DIM B1 AS BYTE", "FOR W1 = 0 TO 10", "NEXT W1",
                              "FOR B1 = 1 TO 5 : NEXT", "END"}))
        << chip.Report();
    const std::string text = chip.Asm();
    for (const char* block : {"fr@lb2\n", "\tIncf W1,F\n\tSkpnz\n\tIncfsz W1H,F\n\tGoto fr@lb2\nnx@lb3\n",
                              "\tIncfsz B1,F\n\tGoto fr@lb4\nnx@lb5\n"}) {
        std::string normalised = text;
        std::erase(normalised, '\r');
        EXPECT_NE(normalised.find(block), std::string::npos) << block << "\n" << text;
    }
}

}  // namespace
}  // namespace quarlo::test
