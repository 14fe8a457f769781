// IF, WHILE and REPEAT: block labels and layouts, the code shape of
// conditions (jump forms, value forms combined in W, temporaries), the
// compare dispatcher's sign checks, and the errors of the block statements
// with their exact lines. The comparison generators are replaced by a
// recorder that writes each call as an assembler comment, so the program
// around them still assembles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "expressions/Expression_parser.h"
#include "statements/conditions/Compare_dispatcher.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// "\t; Cpne_BTNM_jump _X 1 bc@ll1": the member, the operands (a BIT with
// "/bit") and the label of a jump form.
struct Recorded_generators {
    // The hook is global to the compiler, so while an object of this type lives, each comparison
    // that reaches it becomes one line of text in the program.
    Recorded_generators() {
        Compare_dispatch_hooks.Call_generator = [](const std::string& name, const Compare_operand& left,
                                                   const Compare_operand& right, const std::string& label) {
            // The tab before the semicolon matters: Code_of drops lines that begin with a
            // semicolon, and the tab is what keeps this one in the code it returns.
            std::string text = "\t; " + name + " " + left.name;
            if (left.kind == Compare_kind::BI) text += "/" + std::to_string(left.bit);
            text += " " + right.name;
            if (right.kind == Compare_kind::BI) text += "/" + std::to_string(right.bit);
            // Value forms pass no label, so their lines end with the right operand.
            if (!label.empty()) text += " " + label;
            Emit_line(text);
        };
    }
    // The destructor clears the hook, so no later compilation meets the recorder even if the code
    // in between returns early.
    ~Recorded_generators() { Compare_dispatch_hooks.reset(); }
    // A copy would reset the hook when it dies, while the first object still counts on it.
    Recorded_generators(const Recorded_generators&) = delete;
    Recorded_generators& operator=(const Recorded_generators&) = delete;
};

// The code lines of an assembler file: after the equates, without the
// source line markers, up to END.
Lines Code_of(const std::string& asm_text) {
    Lines code;
    bool in_code = false;
    std::string line;
    // The bound includes the end of the text, so a last line without a newline is taken too; at
    // then becomes size + 1 and the loop stops.
    for (size_t at = 0; at <= asm_text.size();) {
        size_t end = asm_text.find('\n', at);
        if (end == std::string::npos) end = asm_text.size();
        line = asm_text.substr(at, end - at);
        // Both line endings are accepted, since the expected lines carry no carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (line == "\tEND") break;
        // An equate opens the code part and is never code itself, even when it stands among later
        // lines.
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

const Lines Declarations = {"DEVICE 16F84",       "DIM X AS BYTE", "DIM Y AS BYTE", "DIM W AS WORD",
                            "DIM L AS DWORD",     "DIM FLAG AS BIT", "DIM ARR[4] AS BYTE"};

struct Code_case {
    const char* what;
    Lines program;  // after the declarations
    Lines code;     // the code the program compiles to
};

// Puts the program behind the declarations, compiles it with the recorder in place and returns the
// code part of the assembler text. The lines of the result file go to result when the caller
// passes one.
Lines Compile_code(const Lines& program, Lines* result = nullptr, const std::string& device = "16F84") {
    // The recorder must exist before Compile runs and goes away on return, so each call ends
    // without a hook left over.
    Recorded_generators generators;
    Chip_program chip;
    Lines lines = Declarations;
    lines[0] = "DEVICE " + device;
    lines.insert(lines.end(), program.begin(), program.end());
    // Nothing is asserted about the outcome, because the error tests come through here as well;
    // the caller judges by the code or the result lines.
    chip.Compile(lines);
    if (result) *result = chip.Result();
    return Code_of(chip.Asm());
}

// The result lines are fetched only for the failure message: a refused program shows up as a
// mismatch, and its error text then explains it.
void Expect_code(const std::vector<Code_case>& cases) {
    for (const auto& c : cases) {
        Lines result;
        const Lines code = Compile_code(c.program, &result);
        EXPECT_EQ(code, c.code) << c.what << "\n" << Compile_fixture::Joined(code) << "result:\n" << Compile_fixture::Joined(result);
    }
}

// The error line of the block statements (one tab, a blank before "!") and
// the standard one (two tabs).
std::string Block_error(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t*** " + text + " ! ***";
}
std::string Standard_error(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}
// A third shape: one tab like a block error, but no blank before the exclamation mark.
std::string Misplaced(int line, const std::string& word) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t*** Misplaced or Incorrect '" + word +
           "' command! ***";
}

// Labels are numbered as they are handed out, so the rows also fix when that happens. WHILE and
// REPEAT take two at once, the top and the exit: in the nested row REPEAT has 1 and 2 and the
// WHILE inside it 3 and 4. IF takes one for its false exit and a second only at ELSE, which is why
// the IF after ELSE gets number 3.
TEST(Block_layouts, EachFormLaysOutItsLabelsAndJumps) {
    // Trace of the first row: with X = 5, Cpne jumps to bc@ll1 and Y becomes 3. With X = 1 it
    // falls through, Y becomes 2 and the Goto passes over the ELSE part to bc@ll2.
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
        {"a one-line IF inside a one-line WHILE ends at WEND, which closes the WHILE",
         {"WHILE X < 5 : IF X = 2 THEN Y = 1 : WEND"},
         {"bc@ll1", "\t; Cpge_BTNM_jump _X 5 bc@ll2", "\t; Cpne_BTNM_jump _X 2 bc@ll3", "\tMovlw 1", "\tMovwf _Y",
          "bc@ll3", "\tGoto bc@ll1", "bc@ll2"}},
        {"nested WHILE and IF in a REPEAT",
         {"REPEAT", "WHILE X < 3", "IF Y = 1 THEN", "Y = 0", "ELSE", "X = X + 1", "ENDIF", "WEND", "UNTIL Y = 9"},
         {"bc@ll1", "bc@ll3", "\t; Cpge_BTNM_jump _X 3 bc@ll4", "\t; Cpne_BTNM_jump _Y 1 bc@ll5", "\tClrf _Y",
          "\tGoto bc@ll6", "bc@ll5", "\tIncf _X,F", "bc@ll6", "\tGoto bc@ll3", "bc@ll4",
          "\t; Cpe_BTNM_jump _Y 9 bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
    });
}

// The code of Y = 1 and the label behind it, shared by the condition tests. It fits programs with
// a single IF without ELSE, where the false exit is bc@ll1.
const Lines Then_y = {"\tMovlw 1", "\tMovwf _Y", "bc@ll1"};

// Appends the common ending to the lines of the condition, so a row has to spell out only what the
// condition itself compiles to.
Lines With_body(Lines code) {
    code.insert(code.end(), Then_y.begin(), Then_y.end());
    return code;
}

// On a device with several code pages the block jumps and the jump to a
// label after THEN go through the page macro; the final zero test selects
// the page of its label first.
TEST(Block_layouts, OnSeveralCodePagesJumpsGoThroughThePageMacro) {
    const Lines code = Compile_code({"IF X = 1 THEN THERE", "WHILE X < 3 AND Y = 1 : X = X + 1 : WEND", "THERE:"},
                                    nullptr, "16F877A");
    // Andwf leaves the zero flag, bit 2 of STATUS, for the test. Btfsc passes over a single
    // instruction, so the page of bc@ll3 has to be selected before it; a page select between the
    // two would be skipped in place of the Goto.
    const Lines expected = {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tF@Jump THERE", "bc@ll1", "bc@ll2",
                            "\t; Cpl_BTNM_value _X 3", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 1",
                            "\tAndwf SPP@15,W", "\tset@page bc@ll3", "\tBtfsc STATUS,2", "\tGoto bc@ll3",
                            "\tIncf _X,F", "\tF@Jump bc@ll2", "bc@ll3", "THERE"};
    EXPECT_EQ(code, expected) << Compile_fixture::Joined(code);
}

// The 16-bit core: block jumps through the page macro, the zero tests with
// its own jump macro.
TEST(Block_layouts, OnThe16BitCore) {
    const Lines code = Compile_code({"IF X = 1 THEN THERE", "WHILE X < 3 AND Y = 1 : X = X + 1 : WEND",
                                     "REPEAT : UNTIL X = 1 OR Y = 2", "THERE:"},
                                    nullptr, "18F452");
    // The two loops end differently. WHILE leaves when its value is 0, so Btfsc lets the jump run
    // with the zero flag set; UNTIL leaves when its value is not 0 and uses Btfss.
    const Lines expected = {"\t; Cpne_BTNM_jump _X 1 bc@ll1", "\tF@Jump THERE", "bc@ll1", "bc@ll2",
                            "\t; Cpl_BTNM_value _X 3", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 1",
                            "\tAndwf SPP@15,W", "\tBtfsc STATUS,2", "\tGo@to bc@ll3", "\tIncf _X,F",
                            "\tF@Jump bc@ll2", "bc@ll3", "bc@ll4", "\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15",
                            "\t; Cpe_BTNM_value _Y 2", "\tIorwf SPP@15,W", "\tBtfss STATUS,2", "\tGo@to bc@ll5",
                            "\tF@Jump bc@ll4", "bc@ll5", "THERE"};
    EXPECT_EQ(code, expected) << Compile_fixture::Joined(code);
}

// The body of an IF is skipped by the opposite relation, so IF X = 1 appears as Cpne. Each NOT
// swaps the relation once: NOT X = 1 appears as Cpe, and a second NOT brings Cpne back. An operand
// alone is read as X <> 0, whose opposite is Cpe against 0.
TEST(Condition_shapes, OneRelationIsOneJumpFormAndNotTurnsItAround) {
    // FLAG shows up as bit 0 of _B#VR1, and X.3 as _X/3, because the recorder adds the bit number
    // to BIT operands.
    Expect_code({
        {"mode 2: the opposite relation jumps to L1", {"IF X = 1 THEN Y = 1"},
         With_body({"\t; Cpne_BTNM_jump _X 1 bc@ll1"})},
        {"NOT: the relation's own jump form", {"IF NOT X = 1 THEN Y = 1"}, With_body({"\t; Cpe_BTNM_jump _X 1 bc@ll1"})},
        {"NOT NOT cancels", {"IF NOT NOT X = 1 THEN Y = 1"}, With_body({"\t; Cpne_BTNM_jump _X 1 bc@ll1"})},
        {"! before a relation is NOT", {"IF !X = 3 THEN Y = 1"}, With_body({"\t; Cpe_BTNM_jump _X 3 bc@ll1"})},
        {"UNTIL NOT: the opposite relation jumps out",
         {"REPEAT : UNTIL NOT X = 1"},
         {"bc@ll1", "\t; Cpne_BTNM_jump _X 1 bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
        {"an operand alone holds when it is not zero", {"IF X THEN Y = 1"},
         With_body({"\t; Cpe_BTNM_jump _X 0 bc@ll1"})},
        {"a BIT alone", {"IF FLAG THEN Y = 1"}, With_body({"\t; Cpe_BINM_jump _B#VR1/0 0 bc@ll1"})},
        {"<> written as a lone !", {"IF X ! 3 THEN Y = 1"}, With_body({"\t; Cpe_BTNM_jump _X 3 bc@ll1"})},
        {"<= with a blank inside", {"IF X < = 3 THEN Y = 1"}, With_body({"\t; Cpg_BTNM_jump _X 3 bc@ll1"})},
        {"a hex constant by its value", {"IF X <> $1F THEN Y = 1"}, With_body({"\t; Cpe_BTNM_jump _X 31 bc@ll1"})},
        {"a quoted character by its code", {"IF X = \"a\" THEN Y = 1"},
         With_body({"\t; Cpne_BTNM_jump _X 97 bc@ll1"})},
        {"a part of a WORD", {"IF W.HIGHBYTE = 3 THEN Y = 1"}, With_body({"\t; Cpne_BTNM_jump _WH 3 bc@ll1"})},
        {"BIT against a bit of a BYTE", {"IF FLAG = X.3 THEN Y = 1"},
         With_body({"\t; Cpne_BIBI_jump _B#VR1/0 _X/3 bc@ll1"})},
    });
}

// The code around the value forms relies on W holding 1 when a relation holds and 0 otherwise;
// that is what lets Xorlw 1 invert it. The left value waits in SPP@15 while the right one is
// worked out, and the last operation leaves the zero flag for the final test. With X = 1 and Y =
// 5, AND combines 1 and 0 into 0, so the Goto to bc@ll1 runs.
TEST(Condition_shapes, SeveralRelationsAreValuesCombinedInW) {
    // The row with AND after OR needs SPP@16 because SPP@15 still holds the value of X = 1 until
    // the AND is done. In the NOR and XOR row the first pair is finished before the third relation
    // starts, so SPP@15 is used again.
    Expect_code({
        {"AND, then the zero test to L1",
         {"IF X = 1 AND Y = 2 THEN Y = 1"},
         With_body({"\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 2", "\tAndwf SPP@15,W",
                    "\tBtfsc STATUS,2", "\tGoto bc@ll1"})},
        {"NAND is the inverted AND",
         {"IF X = 1 NAND Y = 2 THEN Y = 1"},
         With_body({"\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 2", "\tAndwf SPP@15,W",
                    "\tXorlw 1", "\tBtfsc STATUS,2", "\tGoto bc@ll1"})},
        {"NOR is the inverted OR, then XOR, left to right",
         {"IF X = 1 NOR Y = 2 XOR X = 3 THEN Y = 1"},
         With_body({"\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 2", "\tIorwf SPP@15,W",
                    "\tXorlw 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _X 3", "\tXorwf SPP@15,W",
                    "\tBtfsc STATUS,2", "\tGoto bc@ll1"})},
        {"AND before OR: the second pending value has a byte of its own",
         {"IF X = 1 OR Y = 2 AND X = 3 THEN Y = 1"},
         With_body({"\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 2", "\tMovwf SPP@16",
                    "\t; Cpe_BTNM_value _X 3", "\tAndwf SPP@16,W", "\tIorwf SPP@15,W", "\tBtfsc STATUS,2",
                    "\tGoto bc@ll1"})},
        {"NOT inverts its own relation only",
         {"IF X = 1 AND NOT Y = 2 THEN Y = 1"},
         With_body({"\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 2", "\tXorlw 1",
                    "\tAndwf SPP@15,W", "\tBtfsc STATUS,2", "\tGoto bc@ll1"})},
        {"UNTIL leaves the loop when the value is not zero",
         {"REPEAT : UNTIL X = 1 OR Y = 2"},
         {"bc@ll1", "\t; Cpe_BTNM_value _X 1", "\tMovwf SPP@15", "\t; Cpe_BTNM_value _Y 2", "\tIorwf SPP@15,W",
          "\tBtfss STATUS,2", "\tGoto bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
    });
}

// Operands reach the generators by name, so anything computed is stored first, and the kind of the
// temporary decides which generator is called.
TEST(Condition_shapes, OperandsThatAreComputedGoThroughTemporaries) {
    // -X is the complement plus 1: for X = 251 that is 4 + 1 = 5, and the condition holds. X + 1
    // goes to a WORD with the carry rolled into the high byte, so 255 + 1 compares as 256 and not
    // as 0. With an expression on both sides, TNC@VAR0 must survive the second one, which
    // therefore takes TNC@VAR1.
    Expect_code({
        {"minus before a BYTE: its negation in a BYTE temporary",
         {"IF -X = 5 THEN Y = 1"},
         With_body({"\tComf _X,W", "\tAddlw 1", "\tMovwf TNC@VAR0", "\t; Cpne_BTNM_jump TNC@VAR0 5 bc@ll1"})},
        {"complement before a WORD: a WORD temporary",
         {"IF ~W = 5 THEN Y = 1"},
         With_body({"\tComf _W,W", "\tMovwf TNC@VAR0", "\tComf _WH,W", "\tMovwf TNC@VAR0H",
                    "\t; Cpne_WDNM_jump TNC@VAR0 5 bc@ll1"})},
        {"an expression is compared as a WORD",
         {"IF X + 1 = Y THEN Y = 1"},
         With_body({"\tMovlw 1", "\tAddwf _X,W", "\tMovwf TNC@VAR0", "\tClrf TNC@VAR0H", "\tRlf TNC@VAR0H,F",
                    "\t; Cpne_WDBT_jump TNC@VAR0 _Y bc@ll1"})},
        {"two expressions take two temporaries",
         {"IF X + 1 = Y + 2 THEN Y = 1"},
         With_body({"\tMovlw 1", "\tAddwf _X,W", "\tMovwf TNC@VAR0", "\tClrf TNC@VAR0H", "\tRlf TNC@VAR0H,F",
                    "\tMovlw 2", "\tAddwf _Y,W", "\tMovwf TNC@VAR1", "\tClrf TNC@VAR1H", "\tRlf TNC@VAR1H,F",
                    "\t; Cpne_WDWD_jump TNC@VAR0 TNC@VAR1 bc@ll1"})},
    });
    // A sign before a plain variable of every kind is applied in a temporary
    // of that kind; a float constant keeps its minus.
    const std::vector<std::pair<Lines, std::string>> signed_operands = {
        {{"DIM F AS FLOAT", "IF F = -1.5 THEN Y = 1"}, "\t; Cpne_FLNM_jump _F -1.5 bc@ll1"},
        {{"DIM F AS FLOAT", "IF -F = 2 THEN Y = 1"}, "\t; Cpne_FLNM_jump TNC@VAR0 2 bc@ll1"},
        {{"IF -FLAG = 255 THEN Y = 1"}, "\t; Cpne_BTNM_jump TNC@VAR0 255 bc@ll1"},
        {{"IF -L = 5 THEN Y = 1"}, "\t; Cpne_DWNM_jump TNC@VAR0 5 bc@ll1"},
    };
    // Only the comparison line is looked for here; the instructions that apply the sign are not
    // fixed by these rows.
    for (const auto& [program, comparison] : signed_operands) {
        const Lines code = Compile_code(program);
        EXPECT_TRUE(std::find(code.begin(), code.end(), comparison) != code.end()) << program.back() << Compile_fixture::Joined(code);
    }
    Lines result;
    Compile_code({"DIM F AS FLOAT", "IF ~F = 2 THEN Y = 1"}, &result);
    EXPECT_EQ(result, (Lines{"ERROR", Standard_error(9, "Cannot complement a FLOAT type variable")}));
    // An expression with a DWORD is compared as a DWORD, not cut to a WORD.
    const Lines code = Compile_code({"IF L + 1 > 70000 THEN Y = 1"});
    // 70000 does not fit in 16 bits, so a WORD comparison could not give the right answer. IF
    // jumps on the opposite relation, so > appears as Cple.
    EXPECT_TRUE(std::find(code.begin(), code.end(), "\t; Cple_DWNM_jump TNC@VAR0 70000 bc@ll1") != code.end())
        << Compile_fixture::Joined(code);
}

// The result is compared whole, so a row fails on a second error or a warning as much as on a
// wrong line number.
struct Error_case {
    const char* what;
    Lines program;  // after the seven declaration lines: its first line is line 8
    Lines result;   // the whole result file
};

// An unclosed block is reported on the line that opened it, and a stray ELSE or ENDIF on its own
// line. The rows that stay paired show that a bad condition still opens its block: otherwise the
// ENDIF behind it would add a Misplaced error.
TEST(Block_errors, EachErrorNamesItsLineOnce) {
    const std::vector<Error_case> cases = {
        {"missing ENDIF: the IF's line", {"IF X = 1 THEN", "Y = 2"},
         {"ERROR", Block_error(8, "IF without corresponding ENDIF")}},
        {"missing WEND", {"WHILE X < 3", "X = X + 1"}, {"ERROR", Block_error(8, "WHILE without corresponding WEND")}},
        {"missing UNTIL", {"REPEAT", "X = X + 1"}, {"ERROR", Block_error(8, "REPEAT without corresponding UNTIL")}},
        {"blocks open at the end: the innermost only",
         {"IF X = 1 THEN", "WHILE X < 3", "X = X + 1"},
         {"ERROR", Block_error(9, "WHILE without corresponding WEND")}},
        {"an unclosed IF around a closed WHILE names the IF's line",
         {"IF X = 1 THEN", "WHILE X < 3", "WEND", "Y = 1"},
         {"ERROR", Block_error(8, "IF without corresponding ENDIF")}},
        {"ENDIF inside a WHILE", {"WHILE X < 3", "ENDIF", "Y = 1"},
         {"ERROR", Block_error(8, "WHILE without corresponding WEND")}},
        {"ELSE outside a block", {"Y = 1", "ELSE"}, {"ERROR", Misplaced(9, "ELSE")}},
        {"ENDIF after a one-line IF", {"IF X = 1 THEN Y = 1", "ENDIF"}, {"ERROR", Misplaced(9, "ENDIF")}},
        {"missing THEN: the block stays paired with its ENDIF",
         {"IF X = 1", "Y = 2", "ENDIF"},
         {"ERROR", Block_error(8, "'THEN' directive missing")}},
        {"nothing after THEN", {"IF X = 1 THEN : Y = 2"},
         {"ERROR", Standard_error(8, "Command or Assignment required after THEN directive")}},
        {"a negative constant ordered against a BYTE", {"IF X < -1 THEN Y = 1"},
         {"ERROR", Block_error(8, "SIGN comparison on an unsigned variable")}},
        {"against a WORD, in a block IF that stays paired",
         {"IF W <= -5 THEN", "Y = 1", "ENDIF"},
         {"ERROR", Block_error(8, "SIGN comparison on an unsigned variable")}},
        {"one error for a line with two faults", {"IF X < -1 AND Q = 2 THEN Y = 1"},
         {"ERROR", Block_error(8, "SIGN comparison on an unsigned variable")}},
        {"an undeclared variable, and the block stays paired",
         {"IF Q = 1 THEN", "Y = 1", "ENDIF"},
         {"ERROR", Standard_error(8, " Variable ' Q ' not defined")}},
        {"a label cannot be compared", {"HERE:", "IF HERE = 1 THEN Y = 1"},
         {"ERROR", Standard_error(9, "HERE is an unsupported variable type/value at this position")}},
        {"a missing right operand", {"IF X = THEN Y = 1"},
         {"ERROR", Standard_error(8, "THEN is an unsupported variable type/value at this position")}},
        {"text after the UNTIL condition", {"REPEAT", "UNTIL X = 1 Y"},
         {"ERROR", Standard_error(9, "Unrecognised character ' Y '")}},
        {"text after ENDIF", {"IF X = 1 THEN", "ENDIF Y"}, {"ERROR", Standard_error(9, "Unrecognised character ' Y '")}},
        {"a WHILE condition ended by a word", {"WHILE X < 3 DO", "WEND"},
         {"ERROR", Standard_error(8, "Expression Syntax error")}},
        {"a name after a WHILE condition", {"WHILE X < 3 YY", "WEND"},
         {"ERROR", Standard_error(8, "Unrecognised character ' YY '")}},
    };
    for (const auto& c : cases) {
        Lines result;
        // The returned code does not matter for a refused program.
        Compile_code(c.program, &result);
        EXPECT_EQ(result, c.result) << c.what << "\n" << Compile_fixture::Joined(result);
    }
}

// Each block kind nests 200 deep and compiles. The block that passes 256
// levels is one error on its line and nothing else is reported; nestings
// tens of thousands deep (which once ran the compiler out of stack) end
// the same way.
TEST(Block_errors, NestingIsBoundedWithOneErrorOnItsLine) {
    // open and close are the lines of one level, and very_deep is the depth far past the limit
    // that is tried for this kind.
    struct Block_kind {
        const char* open;
        const char* close;
        int very_deep;
    };
    const Block_kind kinds[] = {{"FOR X = 1 TO 2", "NEXT", 12000},
                                {"IF X = 1 THEN", "ENDIF", 45000},
                                {"WHILE X < 3", "WEND", 45000},
                                {"REPEAT", "UNTIL X = 1", 45000}};
    // Writes all the opening lines, one assignment and as many closing lines: depth 2 with IF
    // gives IF, IF, Y = 1, ENDIF, ENDIF.
    const auto nested = [](const Block_kind& kind, int depth) {
        Lines program(static_cast<size_t>(depth), kind.open);
        program.push_back("Y = 1");
        program.insert(program.end(), static_cast<size_t>(depth), kind.close);
        return program;
    };
    const Lines too_deep = {"ERROR", Standard_error(8 + 256, "Blocks nested too deeply: more than 256 FOR, IF, "
                                                             "WHILE or REPEAT blocks inside each other")};
    for (const auto& kind : kinds) {
        Lines result;
        Compile_code(nested(kind, 200), &result, "16F877A");
        // result[0] is read next, so an empty result has to end the test here.
        ASSERT_FALSE(result.empty()) << kind.open;
        // rfind with position 0 looks only at the start of the line. A successful compilation
        // begins its result with the device name, where a refused one has ERROR.
        EXPECT_EQ(result[0].rfind("16F877A,", 0), 0u) << kind.open << "\n" << Compile_fixture::Joined(result);
        // 257 is the first depth refused, and the far deeper program must give exactly the same
        // result: the further levels and the closing lines add no errors of their own.
        for (const int depth : {257, kind.very_deep}) {
            Compile_code(nested(kind, depth), &result, "16F877A");
            EXPECT_EQ(result, too_deep) << kind.open << " " << depth << " deep";
        }
    }
}

// With = and <>, a negative constant is brought to the width of the unsigned operand. -1 becomes
// 256 - 1 = 255 for a BYTE and 65536 - 1 = 65535 for a WORD; -300 gets 256 added once and is
// passed on as -44. Ordered relations with such a constant are refused instead, as the rows of
// EachErrorNamesItsLineOnce show.
TEST(Block_errors, NegativeConstantsAgainstUnsignedOperandsWarn) {
    const std::string warning = "Warning! Line [8]\tIn file [prog.bas]\t\t*** SIGN comparison on an unsigned variable. "
                                "Two's compliment values will be operated on! ***";
    const std::vector<Code_case> cases = {
        {"= -1 against a BYTE is = 255", {"IF X = -1 THEN Y = 1"}, With_body({"\t; Cpne_BTNM_jump _X 255 bc@ll1"})},
        {"= -1 against a WORD is = 65535", {"IF W = -1 THEN Y = 1"}, With_body({"\t; Cpne_WDNM_jump _W 65535 bc@ll1"})},
        {"-300 against a BYTE", {"IF X = -300 THEN Y = 1"}, With_body({"\t; Cpne_BTNM_jump _X -44 bc@ll1"})},
    };
    for (const auto& c : cases) {
        Lines result;
        const Lines code = Compile_code(c.program, &result);
        EXPECT_EQ(code, c.code) << c.what << "\n" << Compile_fixture::Joined(code);
        // The warning does not stop the compilation, so it stands among other result lines and is
        // searched for.
        EXPECT_TRUE(std::find(result.begin(), result.end(), warning) != result.end()) << c.what << "\n" << Compile_fixture::Joined(result);
    }
    // No warning: a DWORD is signed, and a negative constant keeps its minus;
    // a BYTE, WORD or BIT compares with 0 unsigned on either side of every
    // operator, so no two's complement value is operated on.
    for (const auto& c : std::vector<Code_case>{
             {"DWORD = -1", {"IF L = -1 THEN Y = 1"}, With_body({"\t; Cpne_DWNM_jump _L -1 bc@ll1"})},
             {"0 <= DWORD", {"IF 0 <= L THEN Y = 1"}, With_body({"\t; Cpg_NMDW_jump 0 _L bc@ll1"})},
             {"X > 0", {"IF X > 0 THEN Y = 1"}, With_body({"\t; Cple_BTNM_jump _X 0 bc@ll1"})},
             {"X < 0", {"IF X < 0 THEN Y = 1"}, With_body({"\t; Cpge_BTNM_jump _X 0 bc@ll1"})},
             {"X <= 0", {"IF X <= 0 THEN Y = 1"}, With_body({"\t; Cpg_BTNM_jump _X 0 bc@ll1"})},
             {"0 < X", {"IF 0 < X THEN Y = 1"}, With_body({"\t; Cpge_NMBT_jump 0 _X bc@ll1"})},
             {"0 <= X", {"IF 0 <= X THEN Y = 1"}, With_body({"\t; Cpg_NMBT_jump 0 _X bc@ll1"})},
             {"W < 0", {"IF W < 0 THEN Y = 1"}, With_body({"\t; Cpge_WDNM_jump _W 0 bc@ll1"})},
             {"0 <= W", {"IF 0 <= W THEN Y = 1"}, With_body({"\t; Cpg_NMWD_jump 0 _W bc@ll1"})},
         }) {
        Lines result;
        // A 0 on the left keeps its side: the body of 0 <= X is skipped by 0 > X, hence Cpg_NMBT
        // with 0 first.
        const Lines code = Compile_code(c.program, &result);
        EXPECT_EQ(code, c.code) << c.what << "\n" << Compile_fixture::Joined(code);
        EXPECT_TRUE(std::find(result.begin(), result.end(), warning) == result.end()) << c.what << "\n" << Compile_fixture::Joined(result);
    }
}

// A floating-point constant beside an integer operand reaches the integer
// generators as the integer that gives the same answer: a fraction rounds
// up for X < c and X >= c, down for X > c and X <= c (the other way round
// with the constant on the left); = and <> with a fraction, and a DWORD
// beside a constant beyond its range, are decided at compile time (0 = 0
// holds, 0 = 1 does not). A whole number is its integer, and a FLOAT
// operand still gets the constant as written.
TEST(Condition_shapes, FloatConstantsBesideIntegersCompareByTheirValue) {
    // For a BYTE, X < 0.5 and X < 1 both hold for 0 alone. L < -1.5 rounds up to -1, which -2
    // fulfils and -1 does not. A relation settled at compile time still goes through a generator,
    // as two constants: Cpne with 0 and 1 jumps every time, so the body never runs, and with 0 and
    // 0 it never jumps. A DWORD is signed and ends at 2147483647, so 3000000000.5 lies above all
    // its values.
    Expect_code({
        {"X < 0.5 is X < 1", {"IF X < 0.5 THEN Y = 1"}, With_body({"\t; Cpge_BTNM_jump _X 1 bc@ll1"})},
        {"X >= 2.5 is X >= 3", {"IF X >= 2.5 THEN Y = 1"}, With_body({"\t; Cpl_BTNM_jump _X 3 bc@ll1"})},
        {"X > 2.5 is X > 2", {"IF X > 2.5 THEN Y = 1"}, With_body({"\t; Cple_BTNM_jump _X 2 bc@ll1"})},
        {"X <= 2.5 is X <= 2", {"IF X <= 2.5 THEN Y = 1"}, With_body({"\t; Cpg_BTNM_jump _X 2 bc@ll1"})},
        {"2.5 < X is 2 < X", {"IF 2.5 < X THEN Y = 1"}, With_body({"\t; Cpge_NMBT_jump 2 _X bc@ll1"})},
        {"2.5 >= X is 2 >= X", {"IF 2.5 >= X THEN Y = 1"}, With_body({"\t; Cpl_NMBT_jump 2 _X bc@ll1"})},
        {"2.5 > X is 3 > X", {"IF 2.5 > X THEN Y = 1"}, With_body({"\t; Cple_NMBT_jump 3 _X bc@ll1"})},
        {"2.5 <= X is 3 <= X", {"IF 2.5 <= X THEN Y = 1"}, With_body({"\t; Cpg_NMBT_jump 3 _X bc@ll1"})},
        {"X = 1.5 never holds", {"IF X = 1.5 THEN Y = 1"}, With_body({"\t; Cpne_NMNM_jump 0 1 bc@ll1"})},
        {"1.5 <> X always holds", {"IF 1.5 <> X THEN Y = 1"}, With_body({"\t; Cpne_NMNM_jump 0 0 bc@ll1"})},
        {"UNTIL X = 1.5: the relation's own jump form",
         {"REPEAT", "UNTIL X = 1.5"},
         {"bc@ll1", "\t; Cpe_NMNM_jump 0 1 bc@ll2", "\tGoto bc@ll1", "bc@ll2"}},
        {"a whole number is its integer", {"IF X = 2.0 THEN Y = 1"}, With_body({"\t; Cpne_BTNM_jump _X 2 bc@ll1"})},
        {"a WORD", {"IF W >= 1000.5 THEN Y = 1"}, With_body({"\t; Cpl_WDNM_jump _W 1001 bc@ll1"})},
        {"a BIT", {"IF FLAG < 0.5 THEN Y = 1"}, With_body({"\t; Cpge_BINM_jump _B#VR1/0 1 bc@ll1"})},
        {"a DWORD below a negative fraction", {"IF L < -1.5 THEN Y = 1"},
         With_body({"\t; Cpge_DWNM_jump _L -1 bc@ll1"})},
        {"a DWORD above a negative fraction", {"IF L > -1.5 THEN Y = 1"},
         With_body({"\t; Cple_DWNM_jump _L -2 bc@ll1"})},
        {"a DWORD is below a constant above its range", {"IF L < 3000000000.5 THEN Y = 1"},
         With_body({"\t; Cpne_NMNM_jump 0 0 bc@ll1"})},
        {"and never above it, on either side", {"IF 3000000000.0 < L THEN Y = 1"},
         With_body({"\t; Cpne_NMNM_jump 0 1 bc@ll1"})},
        {"a DWORD is above a constant below its range", {"IF -3000000000.5 <= L THEN Y = 1"},
         With_body({"\t; Cpne_NMNM_jump 0 0 bc@ll1"})},
        {"a BYTE below -0.5 is below 0", {"IF X < -0.5 THEN Y = 1"}, With_body({"\t; Cpge_BTNM_jump _X 0 bc@ll1"})},
        {"a BYTE at or above -0.5 is at or above 0", {"IF X >= -0.5 THEN Y = 1"},
         With_body({"\t; Cpl_BTNM_jump _X 0 bc@ll1"})},
        {"a named constant", {"SYMBOL HALF = 0.5", "IF X < HALF THEN Y = 1"},
         With_body({"\t; Cpge_BTNM_jump _X 1 bc@ll1"})},
        {"a minus before a named constant", {"SYMBOL HALF = 0.5", "IF L > -HALF THEN Y = 1"},
         With_body({"\t; Cple_DWNM_jump _L -1 bc@ll1"})},
        {"a FLOAT gets the constant as written", {"DIM F AS FLOAT", "IF F < 0.5 THEN Y = 1"},
         With_body({"\t; Cpge_FLNM_jump _F 0.5 bc@ll1"})},
        {"a FLOAT gets a named constant's value with its minus",
         {"DIM F AS FLOAT", "SYMBOL HALF = 0.5", "SYMBOL MHALF = -0.5", "IF F < -HALF OR F > -MHALF THEN Y = 1"},
         With_body({"\t; Cpl_FLNM_value _F -0.5", "\tMovwf SPP@15", "\t; Cpg_FLNM_value _F 0.5", "\tIorwf SPP@15,W",
                    "\tBtfsc STATUS,2", "\tGoto bc@ll1"})},
    });
}

// A negative floating-point constant beside a BYTE, WORD or BIT meets the
// sign checks of the integer it compares as: = and <> warn, an ordered
// relation with a negative integer is refused.
TEST(Block_errors, NegativeFloatConstantsMeetTheSignChecksOfTheirInteger) {
    const std::string warning = "Warning! Line [8]\tIn file [prog.bas]\t\t*** SIGN comparison on an unsigned variable. "
                                "Two's compliment values will be operated on! ***";
    // Equality with a fraction is settled without the variable, yet the warning is still due. -2.0
    // is whole, so it follows the integer rule: 256 - 2 = 254.
    const std::vector<Code_case> warned = {
        {"X = -0.5 warns and never holds", {"IF X = -0.5 THEN Y = 1"}, With_body({"\t; Cpne_NMNM_jump 0 1 bc@ll1"})},
        {"W <> -1.5 warns and always holds", {"IF W <> -1.5 THEN Y = 1"}, With_body({"\t; Cpne_NMNM_jump 0 0 bc@ll1"})},
        {"X = -2.0 is X = -2, which is X = 254", {"IF X = -2.0 THEN Y = 1"},
         With_body({"\t; Cpne_BTNM_jump _X 254 bc@ll1"})},
    };
    for (const auto& c : warned) {
        Lines result;
        const Lines code = Compile_code(c.program, &result);
        EXPECT_EQ(code, c.code) << c.what << "\n" << Compile_fixture::Joined(code);
        EXPECT_TRUE(std::find(result.begin(), result.end(), warning) != result.end())
            << c.what << "\n" << Compile_fixture::Joined(result);
    }
    const Lines refused = {"ERROR", Block_error(8, "SIGN comparison on an unsigned variable")};
    // Rounding decides which side of the check a constant falls on. X > -0.5 rounds down to -1 and
    // is refused, whereas X >= -0.5 rounds up to 0 and compiles. With the constant on the left,
    // -1.5 < FLAG rounds down to -2; -2.0 needs no rounding.
    for (const Lines& program : std::vector<Lines>{{"IF X > -0.5 THEN Y = 1"},
                                                   {"IF W <= -0.5 THEN Y = 1"},
                                                   {"IF -1.5 < FLAG THEN Y = 1"},
                                                   {"IF X >= -2.0 THEN Y = 1"}}) {
        Lines result;
        Compile_code(program, &result);
        EXPECT_EQ(result, refused) << program[0] << "\n" << Compile_fixture::Joined(result);
    }
}

// In-line commands that write their call as a comment: the word, the
// argument, the temporary and its kind.
struct Recorded_inline_commands {
    Recorded_inline_commands() {
        // The hook returns a compiler for every word it is asked about, so the source text of a
        // test alone decides which commands occur.
        Factor_hooks.Function_word = [](std::string_view word) -> Value_compiler {
            // The lambda keeps its own copy of the word, because a string_view does not own its
            // text and the lambda runs later.
            const std::string name(word);
            return [name](int32_t kind, const std::string& target, int32_t) {
                // This moves on to the token after the command word, which is its argument. INKEY
                // has none, and the expected line then shows an empty text between two blanks.
                Get_token();
                Emit_line("\t; " + name + " " + Source.Token_buffer + " into " + target + " kind " +
                          std::to_string(kind));
            };
        };
    }
    // Runs at the end of the test's scope, so later tests start without the recorded commands.
    ~Recorded_inline_commands() { Factor_hooks.reset(); }
    Recorded_inline_commands(const Recorded_inline_commands&) = delete;
    Recorded_inline_commands& operator=(const Recorded_inline_commands&) = delete;
};

TEST(Condition_shapes, InlineCommandsAndMacrosAreComputedIntoTemporaries) {
    // This has to outlive every compilation below, while Compile_code sets up the comparison
    // recorder itself for each program.
    Recorded_inline_commands commands;
    // Kind 0 goes with a BYTE temporary and kind 1 with a WORD, which is what ADIN is given. After
    // AND the first relation's result sits in SPP@15, so its temporary is free and EREAD writes to
    // TNC@VAR0 again.
    Expect_code({
        {"EREAD into a BYTE temporary", {"IF EREAD 3 = 4 THEN Y = 1"},
         With_body({"\t; EREAD 3 into TNC@VAR0 kind 0", "\t; Cpne_BTNM_jump TNC@VAR0 4 bc@ll1"})},
        {"two commands: the right one at the next depth, ADIN into a WORD",
         {"IF INKEY = ADIN 2 THEN Y = 1"},
         With_body({"\t; INKEY  into TNC@VAR0 kind 0", "\t; ADIN 2 into TNC@VAR1 kind 1",
                    "\t; Cpne_BTWD_jump TNC@VAR0 TNC@VAR1 bc@ll1"})},
        {"the right side of AND starts at the saved depth again",
         {"IF INKEY = 1 AND EREAD 2 > ADIN 5 THEN Y = 1"},
         With_body({"\t; INKEY  into TNC@VAR0 kind 0", "\t; Cpe_BTNM_value TNC@VAR0 1", "\tMovwf SPP@15",
                    "\t; EREAD 2 into TNC@VAR0 kind 0", "\t; ADIN 5 into TNC@VAR1 kind 1",
                    "\t; Cpg_BTWD_value TNC@VAR0 TNC@VAR1", "\tAndwf SPP@15,W", "\tBtfsc STATUS,2",
                    "\tGoto bc@ll1"})},
    });
    // A macro with a BYTE result: its call, then its temporary compared.
    const Lines code = Compile_code({"GETV MACRO \\ BYTE", "@ movlw 4", "ENDM", "IF GETV = 4 THEN Y = 1"});
    // The lines before the call are not compared; the search sets the starting point.
    const auto call = std::find(code.begin(), code.end(), "\tGETV  .,.,.,.,.,.,.,.,.,.,.,.,.,.,.");
    // call + 1 is valid only if the line was found, so the test must end here otherwise.
    ASSERT_TRUE(call != code.end()) << Compile_fixture::Joined(code);
    // Everything behind the call has to match, so an extra instruction between the call and the
    // comparison would fail: the comparison reads TNC@VAR0 directly.
    EXPECT_EQ(Lines(call + 1, code.end()), With_body({"\t; Cpne_BTNM_jump TNC@VAR0 4 bc@ll1"})) << Compile_fixture::Joined(code);
}

}  // namespace
}  // namespace quarlo::test
