// Messages and the output sink: exact line formats of errors and warnings,
// one error per line, the 21-error cap, pass gating and the cursor.
#include "source/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "source/Instruction_trace.h"
#include "writer/Mnemonics.h"

namespace quarlo {
namespace {

// Checks what the error, warning and output writers leave in the shared state Compile, Source,
// Lists and Instruction_trace. A test starts from a known source position, chooses a pass number,
// calls a reporter or writer, and then compares the message list, output list, flags, counters or
// cursor with exact expected values. The reporters take the line number, file name and cursor from
// Source, so that state must be in place before the call.
class Messages_test : public ::testing::Test {
protected:
    // Runs before each test through gtest, and the table tests also call it at the top of each
    // row. Without that second use, the Line_error_flag and Error_count left by one row would keep
    // the next row's error from being recorded.
    void SetUp() override {
        Compile.reset();
        Source.reset();
        Lists.reset();
        Instruction_trace.reset();
        Source.Current_file_name = "PROG.BAS";
        // The stored number counts from 0 and messages print it plus one, so 4 appears as "Line
        // [5]" in the expected texts.
        Source.Source_line_number = 4;  // the fifth line of the file
        Set_line("PRINT A, B");
    }
    void TearDown() override {
        Compile.reset();
        Source.reset();
        Lists.reset();
    }
    // The upper field receives the text unchanged, so callers must pass text that is already in
    // capitals. The cursor starts at 2, which is neither the start nor the end of the line, so a
    // test can tell a cursor that moved from one that was left alone. The text must therefore have
    // more than two characters.
    static void Set_line(const std::string& text) {
        Source.Current_line.text = text;
        Source.Current_line.upper = text;
        Source.Current_line.length = static_cast<int32_t>(text.size());
        Source.Current_line.cursor = 2;
    }
    // A new source line: the line compiler clears the flag for each line.
    static void Next_line() {
        // Only the per-line flag is cleared. Error_count stays, because the cap runs over the
        // whole compile and not over one line.
        Compile.Line_error_flag = 0;
        Source.Source_line_number += 1;
        Source.Current_line.cursor = 2;
    }
};

// One call of Report_error with the whole entry it must add to the message list, tabs and
// asterisks included.
struct Message_error_case {
    const char* what;
    uint8_t code;
    const char* text;
    const char* line;
};

const Message_error_case Error_cases[] = {
    {"code 0 has its own line form", 0, "Stack overflow", "\t*** Stack overflow ***"},
    {"code 1 keeps the caller's text", 1, "Missing quotes",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Missing quotes! ***"},
    {"code 2 without text is a general syntax error", 2, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** General Syntax Error! ***"},
    {"code 2 with a text names it", 2, "PRINT",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** PRINT Syntax Error! ***"},
    {"code 3", 3, "ignored",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Comma missing, or command terminated incorrectly! ***"},
    {"code 4", 4, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** '[' missing! ***"},
    {"code 5", 5, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** ']' missing! ***"},
    {"code 6", 6, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** '{' missing! ***"},
    {"code 7", 7, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** '}' missing! ***"},
    {"code 8 reports the text at the line it opens with", 8, "12] FOR without NEXT",
     "Error at Line [12]\tIn file [PROG.BAS]\t\t*** FOR without NEXT! ***"},
    {"code 9", 9, "HSEROUT",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** This type of expression not supported in HSEROUT! ***"},
    {"code 10", 10, "PEEK",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** ARRAY variables not supported in PEEK! ***"},
    {"code 11", 11, "RETFIE",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** RETFIE not supported with 12-bit core devices! ***"},
    {"code 12", 12, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Expressions not supported as a PIN declaration! ***"},
    {"code 13", 13, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Arrays not allowed as a PIN declaration! ***"},
    {"code 14", 14, "GOTO",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** 'GOTO' is a PROTECTED keyword, and cannot be used at "
     "this position! ***"},
    {"code 15", 15, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Variable or Value is Missing! ***"},
    {"code 16", 16, "MOVFF",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** MOVFF only supported on 16-bit core devices! ***"},
    {"code 17", 17, "THEN", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** THEN Missing! ***"},
    {"code 18", 18, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Preceding parenthasis '(' missing! ***"},
    {"code 19", 19, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** End parenthasis ')' missing! ***"},
    {"code 20", 20, "HIGH",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** HIGH PIN variable/value required! ***"},
    {"code 21", 21, "FLOAT",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** FLOAT is an unsupported variable type/value at this "
     "position! ***"},
    {"code 22", 22, "", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Array name is Missing! ***"},
    {"code 23", 23, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** PICmicro device does not contain a USART! ***"},
    {"code 24", 24, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** PICmicro device does not support USB! ***"},
    {"code 25", 25, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** PICmicro device does not contain an MSSP module! ***"},
    {"code 26", 26, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Must be a BYTE ARRAY variable for STR! ***"},
    {"code 27", 27, "",
     "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Must be a constant value for STR length! ***"},
    {"code 28 has an empty message", 28, "lost", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** ! ***"},
    {"code 255 has an empty message", 255, "lost", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** ! ***"},
};

TEST_F(Messages_test, EveryErrorCodeRecordsItsExactLineInPassThree) {
    for (const auto& c : Error_cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // This must follow SetUp, whose reset of Compile would undo it. Pass 3 is the pass in
        // which errors are kept.
        Compile.Pass_number = 3;
        Report_error(c.code, c.text);
        // An ASSERT is used here because the next check reads entry 0, which must exist.
        ASSERT_EQ(Lists.Message_list.size(), 1u);
        EXPECT_EQ(Lists.Message_list[0], c.line);
        EXPECT_EQ(Compile.Error_count, 1);
        EXPECT_EQ(Compile.Line_error_flag, 1);
    }
}

// An empty text matters differently by code. Code 2 switches to its general wording, while code 17
// keeps the space that would follow the missing word, which leaves two spaces before "Missing".
// Code 0 likewise keeps both spaces around nothing.
TEST_F(Messages_test, ReportErrorCodeIsReportErrorWithAnEmptyText) {
    struct Case {
        const char* what;
        uint8_t code;
        const char* line;
    };
    const Case cases[] = {
        {"code 2 gives the general syntax error", 2,
         "Error at Line [5]\tIn file [PROG.BAS]\t\t*** General Syntax Error! ***"},
        {"code 17 gives the missing-word form with nothing before it", 17,
         "Error at Line [5]\tIn file [PROG.BAS]\t\t***  Missing! ***"},
        {"code 0 gives an empty own line", 0, "\t***  ***"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Compile.Pass_number = 3;
        Report_error_code(c.code);
        ASSERT_EQ(Lists.Message_list.size(), 1u);
        EXPECT_EQ(Lists.Message_list[0], c.line);
    }
}

TEST_F(Messages_test, EveryWarningTypeWritesItsExactLineInPassFour) {
    struct Case {
        const char* what;
        uint8_t type;
        int32_t line_number;  // 0-based
        const char* file;
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"type 0 has its own line form", 0, 4, "PROG.BAS", "Code may not fit",
         "\tWarning!\t*** Code may not fit ***"},
        {"type 1 at the third line of an included file", 1, 2, "DEFS.BAS", "ON DEBUG GOTO has not been initialised",
         "Warning! Line [3]\tIn file [DEFS.BAS]\t\t*** ON DEBUG GOTO has not been initialised! ***"},
        {"type 30 names a two part mnemonic", 30, 4, "PROG.BAS", "SKPZ",
         "Warning! Line [5]\tIn file [PROG.BAS]\t\t*** SKPZ is a two part mnemonic! ***"},
        {"type 31 names a multi instruction macro", 31, 4, "PROG.BAS", "MOVFW",
         "Warning! Line [5]\tIn file [PROG.BAS]\t\t*** MOVFW is a multi instruction macro! ***"},
        {"type 2 has an empty message", 2, 4, "PROG.BAS", "lost",
         "Warning! Line [5]\tIn file [PROG.BAS]\t\t*** ! ***"},
        {"type 255 has an empty message", 255, 0, "PROG.BAS", "lost",
         "Warning! Line [1]\tIn file [PROG.BAS]\t\t*** ! ***"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Compile.Pass_number = 4;
        // The row's position replaces the one SetUp stored, which shows that a warning takes its
        // line and file from Source at the moment of the call.
        Source.Source_line_number = c.line_number;
        Source.Current_file_name = c.file;
        Report_warning(c.type, c.text);
        ASSERT_EQ(Lists.Message_list.size(), 1u);
        EXPECT_EQ(Lists.Message_list[0], c.line);
        EXPECT_EQ(Compile.Warning_flag, 1);
    }
}

TEST_F(Messages_test, OnlyTheFirstErrorOfALineIsRecordedAndCounted) {
    Compile.Pass_number = 3;
    Report_error(17, "THEN");
    Report_error(3, "");
    ASSERT_EQ(Lists.Message_list.size(), 1u) << "the second error on the same line was recorded";
    EXPECT_EQ(Compile.Error_count, 1) << "the second error on the same line was counted";
    // The count alone would not show which error survived. Finding the THEN text proves that the
    // first one was kept and not overwritten by the second.
    EXPECT_NE(Lists.Message_list[0].find("THEN Missing"), std::string::npos);

    Next_line();
    Report_error(3, "");
    ASSERT_EQ(Lists.Message_list.size(), 2u) << "an error on the next line was not recorded";
    EXPECT_EQ(Lists.Message_list[1],
              "Error at Line [6]\tIn file [PROG.BAS]\t\t*** Comma missing, or command terminated incorrectly! ***");
    EXPECT_EQ(Compile.Error_count, 2);
}

// Each of the 30 errors falls on a new line, so the one-error-per-line rule never interferes and
// only the cap can stop recording.
TEST_F(Messages_test, AtMostTwentyOneErrorsAreRecordedInACompile) {
    Compile.Pass_number = 3;
    for (int i = 0; i < 30; ++i) {
        Report_error(15, "");
        Next_line();
    }
    EXPECT_EQ(Lists.Message_list.size(), 21u);
    EXPECT_EQ(Compile.Error_count, 21) << "errors beyond the 21st were counted";
    // Entry 20 is the 21st error. By then Next_line has run 20 times, so the stored line is 4 + 20
    // = 24 and prints as 25.
    EXPECT_EQ(Lists.Message_list[20],
              "Error at Line [25]\tIn file [PROG.BAS]\t\t*** Variable or Value is Missing! ***");
}

TEST_F(Messages_test, TheTwentySecondErrorIsDroppedWhateverItsCode) {
    Compile.Pass_number = 3;
    // Presets the counter instead of reporting 20 errors, so the list holds only what this test
    // adds. At 20 one more error is accepted and the counter becomes 21; at 21 the next is
    // refused. Code 0 is used because its separate line form must obey the same cap.
    Compile.Error_count = 20;
    Report_error(0, "the 21st");
    Next_line();
    Report_error(0, "the 22nd");
    ASSERT_EQ(Lists.Message_list.size(), 1u);
    EXPECT_EQ(Lists.Message_list[0], "\t*** the 21st ***");
    EXPECT_EQ(Compile.Error_count, 21);
}

TEST_F(Messages_test, EachKindOfTextIsKeptOnlyInItsPass) {
    struct Case {
        const char* what;
        int32_t pass;
        // Also the expected value of Error_count and Line_error_flag, so it can only be 0 or 1.
        std::size_t errors_kept;
        std::size_t warnings_kept;
        std::size_t emitted_kept;
    };
    const Case cases[] = {
        {"pass 1 keeps nothing", 1, 0, 0, 0},
        {"pass 2 keeps nothing", 2, 0, 0, 0},
        {"pass 3 keeps the error only", 3, 1, 0, 0},
        {"pass 4 keeps the warning and the text only", 4, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Compile.Pass_number = c.pass;
        Report_error(15, "");
        EXPECT_EQ(Lists.Message_list.size(), c.errors_kept) << "error";
        EXPECT_EQ(Compile.Error_count, static_cast<int32_t>(c.errors_kept)) << "error count";
        EXPECT_EQ(Compile.Line_error_flag, c.errors_kept) << "line error flag";

        // Removes the error kept in pass 3, so that the next size check counts the warning alone.
        Lists.Message_list.clear();
        Report_warning(1, "careful");
        EXPECT_EQ(Lists.Message_list.size(), c.warnings_kept) << "warning";
        EXPECT_EQ(Compile.Warning_flag, 1) << "the warning flag is set in every pass";

        Emit_line("\tNop");
        EXPECT_EQ(Lists.Output_list.size(), c.emitted_kept) << "emitted text";
    }
}

// CR LF together count as one break, and CR or LF alone also counts as one. A text with n breaks
// gives n + 1 lines, so a break at the end leaves a final empty line: "\tEND\r\n" becomes two
// entries.
TEST_F(Messages_test, EmitLineMakesOneLineMoreThanTheTextHasLineBreaks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a plain line", "\tMovlw 5", {"\tMovlw 5"}},
        {"an empty text is one empty line", "", {""}},
        {"an include between two empty lines", "\r\n\t#include \"PROG.TNC\" \r\n",
         {"", "\t#include \"PROG.TNC\" ", ""}},
        {"END followed by an empty line", "\tEND\r\n", {"\tEND", ""}},
        {"LF and CR alone also break lines", "a\nb\rc", {"a", "b", "c"}},
        {"two breaks in a row give an empty line between", "a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Compile.Pass_number = 4;
        // The earlier entry shows that Emit_line starts a new line and does not continue the last
        // one. It also makes the empty text visible as an added empty entry.
        Lists.Output_list.append("before");
        Emit_line(c.text);
        std::vector<std::string> expected{"before"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Lists.Output_list.lines(), expected);
    }
}

// Each line of the output list knows the source line being compiled when it
// was written (none before the pass read its first line), a line break
// inside a text included; a directive line (Local) is kept in the list and
// its place, but is no instruction: a skip before it still guards the next.
TEST_F(Messages_test, EachOutputLineKnowsTheSourceLineThatWroteIt) {
    // The instruction table tells the trace which words skip.
    Install_assembler_words();
    Compile.Pass_number = 4;
    Emit_line("; the banner");
    Source.Line_read_in_pass = true;
    Source.Current_file_name = "PROG.BAS";
    Source.Source_line_number = 11;
    Emit_line("\tMovlw 1");
    Emit_line("\tBtfss STATUS,2");
    // The Btfss just before it set the skip state. This line takes output index 3 and has a source
    // place, but it must leave that state as it was.
    Emit_directive_line("\tLocal bc@ll1");
    EXPECT_TRUE(Instruction_trace.Last_instruction_skips) << "the Local line is no instruction";
    Source.Current_file_name = "DEFS.BAS";
    Source.Source_line_number = 1;
    Emit_line("\tNop\r\n\tNop");
    EXPECT_EQ(Lists.Output_list.size(), 6u);
    EXPECT_EQ(Output_place_of(0), nullptr);
    const struct {
        uint32_t index;
        int32_t line;
        const char* file;
    } expected[] = {{1, 12, "PROG.BAS"}, {2, 12, "PROG.BAS"}, {3, 12, "PROG.BAS"}, {4, 2, "DEFS.BAS"},
                    {5, 2, "DEFS.BAS"}};
    for (const auto& e : expected) {
        const Output_place* place = Output_place_of(e.index);
        // Stops the test before a null place is dereferenced below.
        ASSERT_NE(place, nullptr) << e.index;
        EXPECT_EQ(place->line, e.line) << e.index;
        EXPECT_EQ(place->file, e.file) << e.index;
    }
    Compile.Pass_number = 3;
    Emit_line("\tNop");
    // Six output lines share three entries, so this list does not grow by one for each line. The
    // Nop written in pass 3 must add nothing to it.
    EXPECT_EQ(Lists.Output_places.size(), 3u) << "only pass 4 keeps lines and their places";
}

// The rows cover both the error that is recorded and those that are dropped: by the pass, by the
// line flag, or by the cap at 21. The cursor must move in all of them, so the move cannot depend
// on the message being kept.
TEST_F(Messages_test, AnErrorMovesTheCursorToTheLineEndInEveryPass) {
    struct Case {
        const char* what;
        int32_t pass;
        uint8_t line_error_flag;
        int32_t error_count;
    };
    const Case cases[] = {
        {"pass 1", 1, 0, 0},
        {"pass 2", 2, 0, 0},
        {"pass 3, recorded", 3, 0, 0},
        {"pass 3, second error of the line", 3, 1, 1},
        {"pass 3, beyond the cap", 3, 0, 21},
        {"pass 4", 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Compile.Pass_number = c.pass;
        Compile.Line_error_flag = c.line_error_flag;
        Compile.Error_count = c.error_count;
        Report_error(2, "PRINT");
        // "PRINT A, B" has 10 characters, so 10 is the position just past the last one.
        EXPECT_EQ(Source.Current_line.cursor, 10u);
        EXPECT_TRUE(Source.Current_line.At_end());
    }
}

// Two warnings are given on the same line because one alone could not show that warnings lack the
// per-line limit errors have. The cursor must remain at the 2 set by Set_line, so the rest of the
// line can still be read after a warning.
TEST_F(Messages_test, AWarningLeavesTheCursorAndTheErrorStateAlone) {
    for (int32_t pass = 1; pass <= 4; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        SetUp();
        Compile.Pass_number = pass;
        Report_warning(1, "careful");
        Report_warning(1, "careful again");
        EXPECT_EQ(Source.Current_line.cursor, 2u);
        EXPECT_EQ(Compile.Error_count, 0);
        EXPECT_EQ(Compile.Line_error_flag, 0);
        // Both warnings are kept in pass 4, and neither is kept in passes 1 to 3.
        EXPECT_EQ(Lists.Message_list.size(), pass == 4 ? 2u : 0u) << "warnings have no per-line limit";
    }
}

}  // namespace
}  // namespace quarlo
