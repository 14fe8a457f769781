// IF, WHILE and REPEAT: block labels and layouts, the code shape of
// conditions (jump forms, value forms combined in W, temporaries), the
// compare dispatcher's sign checks, and the errors of the block statements
// with their exact lines. The comparison generators are replaced by a
// recorder that writes each call as an assembler comment, so the program
// around them still assembles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "core/Compile_state.h"
#include "core/Messages.h"
#include "statements/Compare_dispatcher.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// "\t; Cpne_BTNM_jump _X 1 bc@ll1": the member, the operands (a BIT with
// "/bit") and the label of a jump form.
struct Recorded_generators {
    Recorded_generators() {
        Compare_dispatch_hooks.Call_generator = [](const std::string& name, const Compare_arguments& a) {
            const std::string kinds = name.substr(name.find('_') + 1, 4);
            std::string text = "\t; " + name + " " + a.left;
            if (kinds.starts_with("BI")) text += "/" + std::to_string(a.left_bit);
            text += " " + a.right;
            if (kinds.substr(2) == "BI") text += "/" + std::to_string(a.right_bit);
            if (!a.label.empty()) text += " " + a.label;
            Emit_line(text);
        };
    }
    ~Recorded_generators() { Compare_dispatch_hooks.reset(); }
    Recorded_generators(const Recorded_generators&) = delete;
    Recorded_generators& operator=(const Recorded_generators&) = delete;
};

// The code lines of an assembler file: after the equates, without the
// source line markers, up to END.
Lines Code_of(const std::string& asm_text) {
    Lines code;
    bool in_code = false;
    std::string line;
    for (size_t at = 0; at <= asm_text.size();) {
        size_t end = asm_text.find('\n', at);
        if (end == std::string::npos) end = asm_text.size();
        line = asm_text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (line == "\tEND") break;
        if (line.find(" Equ ") != std::string::npos) {
            in_code = true;
            continue;
        }
        if (!in_code || line.empty() || line.starts_with("F1_") || line.starts_with(";")) continue;
        if (line.starts_with("Variable ") || line.starts_with("\t#Define ")) continue;
        code.push_back(line);
    }
    return code;
}

std::string Joined(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += "  [" + line + "]\n";
    return text;
}

const Lines Declarations = {"DEVICE 16F84",       "DIM X AS BYTE", "DIM Y AS BYTE", "DIM W AS WORD",
                            "DIM L AS DWORD",     "DIM FLAG AS BIT", "DIM ARR[4] AS BYTE"};

struct Code_case {
    const char* what;
    Lines program;  // after the declarations
    Lines code;     // the code the program compiles to
};

Lines Compile_code(const Lines& program, Lines* result = nullptr) {
    Recorded_generators generators;
    Chip_program chip;
    Lines lines = Declarations;
    lines.insert(lines.end(), program.begin(), program.end());
    chip.Compile(lines);
    if (result) *result = chip.Result();
    return Code_of(chip.Asm());
}

void Expect_code(const std::vector<Code_case>& cases) {
    for (const auto& c : cases) {
        Lines result;
        const Lines code = Compile_code(c.program, &result);
        EXPECT_EQ(code, c.code) << c.what << "\n" << Joined(code) << "result:\n" << Joined(result);
    }
}

TEST(Block_layouts, EachFormLaysOutItsLabelsAndJumps) {
    Expect_code({
        {"block IF with ELSE",
         {"IF X = 1 THEN", "Y = 2", "ELSE", "Y = 3", "ENDIF"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tMovlw 2", "\tMovwf _Y", "\tGoto bc@ll2", "bc@ll1", "\tMovlw 3",
          "\tMovwf _Y", "bc@ll2"}},
        {"block IF without ELSE: one label",
         {"IF X = 1 THEN", "Y = 2", "ENDIF"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tMovlw 2", "\tMovwf _Y", "bc@ll1"}},
        {"empty THEN and ELSE bodies",
         {"IF X = 1 THEN", "ELSE", "ENDIF"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tGoto bc@ll2", "bc@ll1", "bc@ll2"}},
        {"WHILE: the opposite relation jumps out",
         {"WHILE X < 10", "X = X + 1", "WEND"},
         {"bc@ll1", "\t; Cpge_BTNM_jump _X 10 bc@ll2", "\tIncf _X,F", "\tGoto bc@ll1", "bc@ll2"}},
        {"WHILE with a comment after the condition is a block",
         {"WHILE X < 10 ' count up", "X = X + 1", "WEND"},
         {"bc@ll1", "\t; Cpge_BTNM_jump _X 10 bc@ll2", "\tIncf _X,F", "\tGoto bc@ll1", "bc@ll2"}},
        {"REPEAT: UNTIL's own relation jumps out",
         {"REPEAT", "X = X - 1", "UNTIL X = 0"},
         {"bc@ll1", "\tDecf _X,F", "\t; Cpe_BTNM_jump _X 0 bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
        {"one-line REPEAT",
         {"REPEAT : X = X + 1 : UNTIL X > 5"},
         {"bc@ll1", "\tIncf _X,F", "\t; Cpg_BTNM_jump _X 5 bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
        {"one-line WHILE",
         {"WHILE X < 5 : X = X + 1 : WEND"},
         {"bc@ll1", "\t; Cpge_BTNM_jump _X 5 bc@ll2", "\tIncf _X,F", "\tGoto bc@ll1", "bc@ll2"}},
        {"one-line IF with a label after THEN",
         {"IF X = 1 THEN THERE", "Y = 1", "THERE:"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tGoto THERE", "bc@ll1", "\tMovlw 1", "\tMovwf _Y", "THERE"}},
        {"one-line IF with ELSE, with and without colons",
         {"IF X = 1 THEN Y = 5 ELSE Y = 6", "IF X = 2 THEN Y = 7 : ELSE : Y = 8"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tMovlw 5", "\tMovwf _Y", "\tGoto bc@ll2", "bc@ll1", "\tMovlw 6",
          "\tMovwf _Y", "bc@ll2", "\t; Cpne_BTNM_jump _X 2 bc@ll3", "\tMovlw 7", "\tMovwf _Y", "\tGoto bc@ll4",
          "bc@ll3", "\tMovlw 8", "\tMovwf _Y", "bc@ll4"}},
        {"one-line IF ended by ENDIF: the statements after it always run",
         {"IF X = 1 THEN Y = 5 ENDIF : X = 0"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tMovlw 5", "\tMovwf _Y", "bc@ll1", "\tClrf _X"}},
        {"ELSE IF opens a nested block closed by its own ENDIF",
         {"IF X = 1 THEN", "Y = 1", "ELSE IF X = 2 THEN", "Y = 2", "ENDIF", "ENDIF"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tMovlw 1", "\tMovwf _Y", "\tGoto bc@ll2", "bc@ll1",
          "\t; Cpne_BTNM_jump _X 2 bc@ll3", "\tMovlw 2", "\tMovwf _Y", "bc@ll3", "bc@ll2"}},
        {"statements after ENDIF, WEND and the UNTIL condition run after the block",
         {"IF X = 1 THEN", "ENDIF : Y = 1", "WHILE X < 2", "WEND : Y = 2", "REPEAT", "UNTIL X = 3 : Y = 3"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "bc@ll1", "\tMovlw 1", "\tMovwf _Y", "bc@ll2",
          "\t; Cpge_BTNM_jump _X 2 bc@ll3", "\tGoto bc@ll2", "bc@ll3", "\tMovlw 2", "\tMovwf _Y", "bc@ll4",
          "\t; Cpe_BTNM_jump _X 3 bc@ll5", "\tGoto bc@ll4", "bc@ll5", "\tMovlw 3", "\tMovwf _Y"}},
        {"ENDIF : ENDIF closes two blocks",
         {"IF X = 1 THEN", "IF Y = 2 THEN", "X = 0", "ENDIF : ENDIF", "Y = 0"},
         {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\t; Cpne_BTNM_jump _Y 2 bc@ll2", "\tClrf _X", "bc@ll2", "bc@ll1",
          "\tClrf _Y"}},
        {"nested WHILE and IF in a REPEAT",
         {"REPEAT", "WHILE X < 3", "IF Y = 1 THEN", "Y = 0", "ELSE", "X = X + 1", "ENDIF", "WEND", "UNTIL Y = 9"},
         {"bc@ll1", "bc@ll3", "\t; Cpge_BTNM_jump _X 3 bc@ll4", "\t; Cpne_BTNM_jump _Y 1 bc@ll5", "\tClrf _Y",
          "\tGoto bc@ll6", "bc@ll5", "\tIncf _X,F", "bc@ll6", "\tGoto bc@ll3", "bc@ll4",
          "\t; Cpe_BTNM_jump _Y 9 bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
    });
}

}  // namespace
}  // namespace quarlo::test
