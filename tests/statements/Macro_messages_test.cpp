// Mistakes around macros, directives and hand-written assembly, each named
// once on the source line (and file) where it was made: a macro called
// above its MACRO line, declared twice (outside a #IF family block) or
// named like an assembler word; a
// #IF family block left open at the end of its file; an assembler error in
// an ASM block, a macro's body or after a misspelt #ENABLE word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Macro_error_at(int line, const std::string& text, const std::string& file = "prog.bas") {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [" + file + "]\t\t*** " + text + "! ***";
}

struct Message_row {
    const char* what;
    Lines program;             // after "DEVICE 16F877A" and "DIM A AS BYTE" (lines 1 and 2)
    Lines defs;                // DEFS.BAS, when the program includes it
    std::string expected;      // the one error line
};

std::vector<Message_row> Macro_message_rows() {
    return {
        {"a call above the MACRO line",
         {"SHOW", "SHOW MACRO", "A = 1", "ENDM", "SHOW"},
         {},
         Macro_error_at(3, "Macro 'SHOW' is called above its MACRO line (line 4 in prog.bas). Declare a macro above its "
                     "calls")},
        {"a call of a macro whose body calls a macro declared below the call",
         {"OUTER MACRO", "INNER", "ENDM", "OUTER", "INNER MACRO", "A = 1", "ENDM"},
         {},
         Macro_error_at(6, "Macro 'OUTER' calls 'INNER', whose MACRO line (line 7 in prog.bas) stands below this call. "
                     "Declare a macro above its calls")},
        {"a call above a MACRO line in an included file",
         {"SHOW", "INCLUDE \"DEFS.BAS\"", "SHOW"},
         {"' the macros", "SHOW MACRO", "A = 1", "ENDM"},
         Macro_error_at(3, "Macro 'SHOW' is called above its MACRO line (line 2 in DEFS.BAS). Declare a macro above its "
                     "calls")},
        {"a macro declared twice",
         {"SHOW MACRO", "A = 1", "ENDM", "SHOW MACRO", "A = 2", "ENDM", "SHOW"},
         {},
         Macro_error_at(6, "Macro 'SHOW' is declared twice: its first MACRO line is line 3 in prog.bas")},
        {"a macro named like an assembler directive",
         {"FILL MACRO", "A = 1", "ENDM", "FILL", "FILL"},
         {},
         Macro_error_at(3, "'FILL' is a PROTECTED keyword, and cannot be used at this position")},
        {"a macro named like an instruction",
         {"MOVWF MACRO", "A = 1", "ENDM", "MOVWF"},
         {},
         Macro_error_at(3, "'MOVWF' is a PROTECTED keyword, and cannot be used at this position")},
    };
}

// The MACRO lines of `count` macros MC0.. with a body each.
Lines Numbered_macros(int count) {
    Lines lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("MC" + std::to_string(i) + " MACRO");
        lines.push_back("A = A + 1");
        lines.push_back("ENDM");
    }
    return lines;
}

Lines Followed(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A MACRO line the table cannot hold is the one error: the 201st and those
// after it, a name of 33 characters, and their calls (as a statement and as
// a value) say nothing more.
std::vector<Message_row> Macro_limit_rows() {
    const std::string long_name(33, 'M');
    return {
        {"the 201st macro and its calls",
         Followed(Numbered_macros(201), {"MC200", "MC200 1, 2", "A = MC200 5", "MC5"}),
         {},
         Macro_error_at(3 + 200 * 3, "Too many macros: 'MC200' is beyond the limit of 200")},
        {"three macros past the limit and their calls",
         Followed(Numbered_macros(203), {"MC202", "MC201 1", "A = MC200", "MC199"}),
         {},
         Macro_error_at(3 + 200 * 3, "Too many macros: 'MC200' is beyond the limit of 200")},
        {"a 33-character macro name and its calls",
         {long_name + " MACRO", "A = 1", "ENDM", long_name, long_name + " 5", "A = " + long_name},
         {},
         Macro_error_at(3, "Macro name '" + long_name + "' is longer than 32 characters")},
    };
}

// EXITM inside a block of a body is one error on its line; the statements
// after it on the line (the NEXT of a one-line FOR) are still read.
std::vector<Message_row> Exitm_message_rows() {
    const auto error_at = [](int line) {
        return Macro_error_at(line, "EXITM inside a FOR, IF, WHILE or REPEAT block of macro 'SHOW': EXITM ends the "
                                    "expansion where the assembler meets it, not when the program runs. Jump to a "
                                    "label at the end of the body instead");
    };
    return {
        {"a one-line IF", {"SHOW MACRO", "IF A = 1 THEN EXITM", "A = 2", "ENDM", "SHOW"}, {}, error_at(4)},
        {"a block IF", {"SHOW MACRO", "IF A = 1 THEN", "  EXITM", "ENDIF", "ENDM", "SHOW"}, {}, error_at(5)},
        {"the ELSE of a block IF",
         {"SHOW MACRO", "IF A = 1 THEN", "  A = 2", "ELSE", "  EXITM", "ENDIF", "ENDM", "SHOW"},
         {},
         error_at(7)},
        {"a one-line FOR", {"SHOW MACRO", "FOR A = 1 TO 3 : EXITM : NEXT", "ENDM", "SHOW"}, {}, error_at(4)},
        {"a WHILE", {"SHOW MACRO", "WHILE A = 1", "  EXITM", "WEND", "ENDM", "SHOW"}, {}, error_at(5)},
        {"a REPEAT", {"SHOW MACRO", "REPEAT", "  EXITM", "UNTIL A = 1", "ENDM", "SHOW"}, {}, error_at(5)},
        {"an IF inside a FOR", {"SHOW MACRO", "FOR A = 1 TO 3", "  IF A = 2 THEN EXITM", "NEXT", "ENDM", "SHOW"},
         {}, error_at(5)},
        {"a macro declared never called", {"SHOW MACRO", "IF A = 1 THEN EXITM", "ENDM"}, {}, error_at(4)},
    };
}

std::vector<Message_row> Directive_message_rows() {
    return {
        {"a true #IFDEF left open in the main file",
         {"#IFDEF __16F877A", "A = 1", "END"},
         {},
         Macro_error_at(3, "#IFDEF without #ENDIF before the end of its file")},
        {"a false #IF left open in an included file",
         {"INCLUDE \"DEFS.BAS\"", "A = 2", "END"},
         {"' the settings", "A = 0", "#IF 0", "A = 1"},
         Macro_error_at(3, "#IF without #ENDIF before the end of its file", "DEFS.BAS")},
        {"an #IFNDEF of an included file closed in the main file",
         {"INCLUDE \"DEFS.BAS\"", "#ENDIF", "END"},
         {"' the settings", "#IFNDEF FAST", "A = 1"},
         Macro_error_at(2, "#IFNDEF without #ENDIF before the end of its file", "DEFS.BAS")},
        {"a #WHILE left open",
         {"#WHILE 0", "A = 1", "END"},
         {},
         Macro_error_at(3, "#WHILE without #ENDW before the end of its file")},
    };
}

Lines Message_program(const Message_row& row) {
    Lines lines = {"DEVICE 16F877A", "DIM A AS BYTE"};
    lines.insert(lines.end(), row.program.begin(), row.program.end());
    return lines;
}

void Expect_message_rows(const std::vector<Message_row>& rows) {
    for (const Message_row& row : rows) {
        Chip_program program;
        if (!row.defs.empty()) program.fixture.Write_source("DEFS.BAS", row.defs);
        EXPECT_FALSE(program.Compile(Message_program(row))) << row.what;
        EXPECT_EQ(program.Result_lines_starting("Error"), Lines{row.expected}) << row.what << "\n" << program.Report();
    }
}

TEST(Macro_messages, EachMacroMistakeIsOneErrorOnItsLine) { Expect_message_rows(Macro_message_rows()); }

TEST(Macro_messages, AMacroPastALimitIsOneErrorOnItsMacroLine) { Expect_message_rows(Macro_limit_rows()); }

TEST(Macro_messages, ExitmInsideABlockOfABodyIsOneErrorOnItsLine) { Expect_message_rows(Exitm_message_rows()); }

// EXITM outside the body's blocks ends the expansion there: the statements
// after it are not run, at each call.
TEST(Macro_messages, ExitmOutsideTheBlocksOfABodyEndsTheExpansion) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM CALLS AS BYTE", "DIM AFTER AS BYTE",
                                     "SHOW MACRO", "IF CALLS < 9 THEN", "  CALLS = CALLS + 1", "ENDIF", "EXITM",
                                     "AFTER = 99", "ENDM", "CALLS = 0", "AFTER = 0", "SHOW", "SHOW", "FIN:", "END"}))
            << program.Report();
        const Simulation sim = program.Run(device, "FIN");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("CALLS"), 2);
        EXPECT_EQ(sim.byte("AFTER"), 0) << "the lines after EXITM are no part of the expansion";
    }
}

TEST(Macro_messages, AnIfFamilyBlockLeftOpenIsAnErrorOnItsLine) { Expect_message_rows(Directive_message_rows()); }

// A one-letter name is shown as the program writes it, not as the assembler
// text names it (X, not _X).
TEST(Macro_messages, AOneLetterNameIsShownAsWritten) {
    Expect_message_rows({
        {"a macro's argument", {"SHOW MACRO P", "ENDM", "SHOW X"}, {}, Macro_error_at(5, " Variable ' X ' not defined")},
        {"the variable after NEXT", {"FOR A = 1 TO 2", "NEXT Y"}, {}, Macro_error_at(4, " Variable ' Y ' not defined")},
    });
}

// What the rows above refuse, written the right way round, compiles: a body
// calling a macro declared below it, before either is called; blocks
// closed in their own file; the device test.
TEST(Macro_messages, TheSameProgramsWrittenInOrderCompile) {
    const Lines programs[] = {
        {"OUTER MACRO", "INNER", "ENDM", "INNER MACRO", "A = A + 1", "ENDM", "OUTER", "OUTER", "END"},
        {"INCLUDE \"DEFS.BAS\"", "SHOW", "#IFDEF __16F877A", "A = 5", "#ELSE", "A = 6", "#ENDIF", "END"},
        {"#WHILE 0", "A = 1", "#ENDW", "#IF 1", "#IF 0", "A = 2", "#ENDIF", "#ENDIF", "END"},
    };
    for (const Lines& lines : programs) {
        Chip_program program;
        program.fixture.Write_source("DEFS.BAS", {"' the macros", "#IFNDEF FAST", "SHOW MACRO", "A = 1", "ENDM",
                                                  "#ENDIF"});
        Lines source = {"DEVICE 16F877A", "DIM A AS BYTE"};
        source.insert(source.end(), lines.begin(), lines.end());
        EXPECT_TRUE(program.Compile(source)) << lines[0] << "\n" << program.Report();
    }
}

// A macro declared once in each branch of a device test is the part's own:
// the assembler keeps one MACRO line, so no second declaration is refused.
TEST(Macro_messages, AMacroDeclaredInEachBranchOfADeviceTestIsThePartsOwn) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(device), "DIM BLINKS AS BYTE", "#IFDEF __16F877A",
                                     "BLINK MACRO", "  BLINKS = BLINKS + 5", "ENDM", "#ELSE", "BLINK MACRO",
                                     "  IF BLINKS < 100 THEN BLINKS = BLINKS + 6", "ENDM", "#ENDIF", "BLINKS = 0", "BLINK",
                                     "BLINK", "FIN:", "END"}))
            << program.Report();
        const Simulation sim = program.Run(device, "FIN");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("BLINKS"), std::string(device) == "16F877A" ? 10 : 12);
    }
}

// An assembler error in text the program wrote itself names the source line
// it came from (in the result file, which the terminal prints): a line of an
// ASM block, of an included file's block, of a macro's body (once, however
// many calls expand it), and a call of a library routine that a misspelt
// #ENABLE word did not bring in. gpasm's own text stands in the message,
// with the assembler file's line.
TEST(Macro_messages, AnAssemblerErrorNamesTheSourceLineItCameFrom) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* what;
        Lines program;  // after DEVICE and DIM A (lines 1 and 2)
        Lines defs;
        std::string place;   // "Error at Line [n]\tIn file [f]\t\t*** "
        std::string symbol;  // the name gpasm's text quotes
    } rows[] = {
        {"an ASM block", {"A = 1", "ASM", "movlw 1", "movwf NOWHERE", "ENDASM", "END"}, {}, "6]\tIn file [prog.bas]",
         "NOWHERE"},
        {"an @ line", {"A = 1", "@ goto NOWHERE", "END"}, {}, "4]\tIn file [prog.bas]", "NOWHERE"},
        {"an ASM block of an included file",
         {"INCLUDE \"DEFS.BAS\"", "END"},
         {"' the code", "A = 1", "ASM", "clrf ELSEWHERE", "ENDASM"},
         "4]\tIn file [DEFS.BAS]",
         "ELSEWHERE"},
        {"a macro's body called three times",
         {"JUMPER MACRO", "A = 2", "ASM", "goto NOWHERE", "ENDASM", "ENDM", "JUMPER", "JUMPER", "JUMPER", "END"},
         {},
         "6]\tIn file [prog.bas]",
         "NOWHERE"},
        {"a routine a misspelt #ENABLE word left out",
         {"#ENABLE DELAYMZ", "@ movlw 10", "@ call dly@w", "END"},
         {},
         "5]\tIn file [prog.bas]",
         "dly@w"},
    };
    for (const auto& row : rows) {
        Chip_program program;
        if (!row.defs.empty()) program.fixture.Write_source("DEFS.BAS", row.defs);
        Lines source = {"DEVICE 16F877A", "DIM A AS BYTE"};
        source.insert(source.end(), row.program.begin(), row.program.end());
        EXPECT_FALSE(program.Compile(source)) << row.what;
        const Lines result = program.Result();
        ASSERT_FALSE(result.empty()) << row.what;
        EXPECT_EQ(result[0], "ASSEMBLER ERRORS") << row.what;
        const Lines errors = program.Result_lines_starting("Error");
        ASSERT_EQ(errors.size(), 1u) << row.what << "\n" << program.Report();
        const std::string& error = errors[0];
        EXPECT_EQ(error.rfind("Error at Line [" + row.place + "\t\t*** ", 0), 0u) << row.what << "\n" << error;
        EXPECT_NE(error.find("\"" + row.symbol + "\""), std::string::npos) << row.what << "\n" << error;
        EXPECT_NE(error.find(" (prog.ASM line "), std::string::npos) << row.what << "\n" << error;
        EXPECT_TRUE(error.ends_with(")! ***")) << row.what << "\n" << error;
    }
}

}  // namespace
}  // namespace quarlo::test
