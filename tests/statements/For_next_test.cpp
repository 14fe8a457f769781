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

// A constant step past the loop variable's width (written in decimal or
// hexadecimal, past 32 bits too), and a step with two signs, give one message
// on the FOR line on every core where the variable's type exists, in the
// one-line form and in the block form with NEXT and the variable's name; the
// loops after them compile as usual.
TEST(For_next_messages, StepPastTheWidthIsOneMessageOnEveryCore) {
    struct Row {
        const char* head;
        const char* text;
        bool dword;
        bool block = true;
    };
    const Row rows[] = {
        {"FOR W1 = 1 TO 10 STEP 65536", "STEP value too large for a WORD loop variable", false},
        {"FOR W1 = 65535 TO 0 STEP -65536", "STEP value too large for a WORD loop variable", false},
        {"FOR W1 = 1 TO 10 STEP --1", "Value Expected", false},
        {"FOR D1 = 1 TO 10 STEP 4294967296", "STEP value too large for a DWORD loop variable", true},
        {"FOR D1 = 1 TO 10 STEP -4294967296", "STEP value too large for a DWORD loop variable", true},
        {"FOR W1 = 1 TO 10 STEP 65537 : NEXT", "STEP value too large for a WORD loop variable", false, false},
        {"FOR W1 = 1 TO 10 STEP $10000 : NEXT", "STEP value too large for a WORD loop variable", false, false},
        {"FOR B1 = 1 TO 9 STEP 4294967296 : NEXT", "STEP value too large for a BYTE loop variable", false, false},
        {"FOR D1 = 10 TO 1 STEP -$100000000 : NEXT", "STEP value too large for a DWORD loop variable", true, false},
        {"FOR D1 = 1 TO 10 STEP 99999999999 : NEXT", "STEP value too large for a DWORD loop variable", true, false},
        {"FOR B1 = 10 TO 1 STEP - -1 : NEXT", "Value Expected", false, false},
        {"FOR W1 = 1 TO 10 STEP -~1 : NEXT", "Value Expected", false, false},
        {"FOR W1 = 1 TO 10 STEP --B1 : NEXT", "Value Expected", false, false},
    };
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        const bool dwords = std::string(device) != "12F509";
        Lines program = {std::string("DEVICE ") + device, "DIM B1 AS BYTE", "DIM W1 AS WORD"};
        if (dwords) program.push_back("DIM D1 AS DWORD");
        Lines expected;
        for (const Row& row : rows) {
            if (row.dword && !dwords) continue;
            program.push_back(row.head);
            expected.push_back(Error_at(static_cast<int>(program.size()), row.text));
            if (row.block)
                program.insert(program.end(), {"  B1 = B1 + 1", std::string("NEXT ") + (row.dword ? "D1" : "W1")});
        }
        program.insert(program.end(), {"FOR W1 = 1 TO 10 STEP 65535 : B1 = B1 + 1 : NEXT", "END"});
        Chip_program chip;
        EXPECT_FALSE(chip.Compile(program)) << device;
        EXPECT_EQ(chip.Result_lines_starting("Error at"), expected) << device << "\n" << chip.Report();
        EXPECT_TRUE(chip.Result_lines_starting("Warning").empty()) << device << "\n" << chip.Report();
    }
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
