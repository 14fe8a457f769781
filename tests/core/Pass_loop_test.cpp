// The line compiler and the pass loop: which statements reach the
// dispatcher, label lines and their bank reset, comments, macro headers,
// block words and the pass loop's stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Device_override.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Labels.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "driver/Pass_loop.h"
#include "driver/Pass_settings.h"
#include "source/Text_utils.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The brackets keep empty entries and stray spaces visible in a failure message: {"A", ""} becomes
// "[A] [] ".
std::string Bracketed_words(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += "[" + line + "] ";
    return text;
}

// Records the statement words the dispatcher receives and acts like a
// statement compiler: "BAD" reports an error, a block word is left for the
// pass loop, "FOR" compiles its body on the following lines up to NEXT,
// and any other statement reads its operands up to the next ":".
class Dispatch_recorder {
public:
    // The hook is global and captures this, so the recorder has to live as long as lines are being
    // compiled. The destructor resets the hooks, so a test needs one recorder in scope at a time.
    Dispatch_recorder() {
        Line_compiler_hooks.Compile_statement = [this] { Dispatch(); };
    }
    ~Dispatch_recorder() { Line_compiler_hooks.reset(); }
    // A copy would leave the hook pointing at the first object, and its destructor would unhook
    // that one while it is still in use.
    Dispatch_recorder(const Dispatch_recorder&) = delete;
    Dispatch_recorder& operator=(const Dispatch_recorder&) = delete;

    Lines words;

private:
    void Dispatch() {
        // Copied, because a nested Compile_pass in the FOR branch overwrites
        // Source.Statement_word. It is recorded before the word is acted on, so FOR comes ahead of
        // the words of its body.
        const std::string word = Source.Statement_word;
        words.push_back(word);
        auto& line = Source.Current_line;
        if (word == "BAD") {
            // The cursor is left where it is. The "BAD : B = 2 : C = 3" row relies on this to show
            // that the line compiler drops the rest of a line after an error.
            Report_error(Error_text, "bad statement");
            return;
        }
        // The word stays in Source.Statement_word, where the FOR branch of an enclosing Dispatch
        // looks for it once its Compile_pass has returned.
        if (Is_block_end_word(word)) return;
        if (word == "REM") {
            // Jumping to the end keeps a ":" inside a comment from starting another statement.
            line.cursor = static_cast<uint32_t>(line.length);
            return;
        }
        if (word == "FOR") {
            // The nested pass has to begin on the line after FOR; otherwise it would meet the same
            // FOR again.
            Compile.Line_index += 1;
            Compile_pass();
            // The nested pass can also return at the loop limit, so the word is checked first.
            // Clearing it keeps an outer FOR from taking this NEXT as its own end. As line refers
            // to the shared current line, it is now the NEXT line that is marked as read.
            if (Source.Statement_word == "NEXT") {
                words.push_back("(body ended at NEXT)");
                Source.Statement_word.clear();
                line.cursor = static_cast<uint32_t>(line.length);
            }
            return;
        }
        while (!line.At_end() && line.Upper_at(line.cursor) != ':') line.cursor += 1;
    }
};

// Pass number, bank and file name are set after the resets, which would otherwise wipe them.
// Label_table, Macros, Settings and the device table are not touched here, so tests that change or
// depend on them reset them themselves.
void Start_pass(int pass, int bank = 0) {
    Compile.reset();
    Source.reset();
    Lists.reset();
    Bank.reset();
    Line_compiler.reset();
    Compile.Pass_number = pass;
    Bank.Current_bank = bank;
    Source.Current_file_name = "T.BAS";
}

// Fills the current line by hand, so that Compile_line can be run without a work buffer or the
// pass loop.
void Set_pass_line(const std::string& text) {
    auto& line = Source.Current_line;
    line.clear();
    line.text = text;
    line.upper = To_upper(text);
    line.length = static_cast<int32_t>(text.size());
}

struct Line_case {
    const char* text;
    int pass;
    Lines statements;  // words the dispatcher received, in order
    Lines output;      // output lines of pass 4; "*" stands for any further lines
    std::string message_part;  // part of the one message recorded in pass 3, "" for none
};

// Rows run with bank 1 selected, so a label that resets the bank adds lines after its name. A
// label before CDATA or LDATA, or one written with ":-", must give its name and nothing more.
// "CLS:" is a statement rather than a label. In the ENDIF row Y is not reached, because a block
// word ends the work on the line. The pass 3 rows also require that no output is written, even
// after "HERE:".
const Line_case Line_cases[] = {
    {"HERE:", 4, {}, {"HERE", "*"}, ""},
    {"HERE: X = 1", 4, {"X"}, {"HERE", "*"}, ""},
    {"TABLE: CDATA 1, 2", 4, {"CDATA"}, {"TABLE"}, ""},
    {"TABLE: LDATA 1, 2", 4, {"LDATA"}, {"TABLE"}, ""},
    {"PLACE:- X = 1", 4, {"X"}, {"PLACE"}, ""},
    {"CLS: PRINT 1", 4, {"CLS", "PRINT"}, {}, ""},
    {"A = 1 : B = 2 : C = 3", 4, {"A", "B", "C"}, {}, ""},
    {"A = 1 :   ", 4, {"A"}, {}, ""},
    {"A = 1 : ' the rest is a comment", 4, {"A", "REM"}, {}, ""},
    {"BAD : B = 2 : C = 3", 3, {"BAD"}, {}, "bad statement"},
    {"CLS'x : PRINT 1", 4, {"REM"}, {}, ""},
    {"CLS 'x", 4, {"CLS"}, {}, ""},
    {"@ Nop", 4, {"S_ASM"}, {}, ""},
    {"X = 1 : ENDIF : Y = 2", 4, {"X", "ENDIF"}, {}, ""},
    {"1ABC: X = 1", 3, {"1ABC"}, {}, "Labels cannot start with a numeric value"},
    {"GOTO: X = 1", 3, {"X"}, {}, "'GOTO' is a PROTECTED keyword"},
    {"GOTO MACRO P1", 3, {"GOTO"}, {}, "'GOTO' is a PROTECTED keyword"},
    {"B: X = 1", 3, {"X"}, {}, "'B' is a PROTECTED keyword"},
    {"((( THIS IS NO BASIC", 3, {}, {}, "General Syntax Error"},
    {"A = 1 : = 5", 3, {"A"}, {}, "General Syntax Error"},
    {"HERE: (", 3, {}, {}, "General Syntax Error"},
};

TEST(Line_compiler, Statements_labels_and_comments_of_one_line) {
    for (const auto& c : Line_cases) {
        Start_pass(c.pass, 1);
        // HERE is defined in several rows, so labels and macros of an earlier row must not be
        // carried over.
        Label_table.reset();
        Macros.reset();
        Dispatch_recorder recorder;
        Set_pass_line(c.text);
        Compile_line();
        EXPECT_EQ(recorder.words, c.statements) << "line \"" << c.text << "\": statements " << Bracketed_words(recorder.words);
        const Lines& output = Lists.Output_list.lines();
        if (!c.output.empty() && c.output.back() == "*") {
            // "*" requires at least one further line: for {"HERE", "*"} the size must exceed 1, so
            // a label without its bank reset fails.
            EXPECT_GT(output.size(), c.output.size() - 1) << "line \"" << c.text << "\": the bank reset after the label "
                                                          << Bracketed_words(output);
            // EXPECT_GT does not end the test, so the output may still be too short here. With no
            // output at all, min(0, 1) gives an empty range instead of an iterator past the end.
            EXPECT_EQ(Lines(output.begin(), output.begin() + static_cast<long>(std::min(output.size(), c.output.size() - 1))),
                      Lines(c.output.begin(), c.output.end() - 1))
                << "line \"" << c.text << "\"";
        } else {
            EXPECT_EQ(output, c.output) << "line \"" << c.text << "\"";
        }
        const Lines& messages = Lists.Message_list.lines();
        if (c.message_part[0] == '\0') {
            EXPECT_TRUE(messages.empty()) << "line \"" << c.text << "\": " << Bracketed_words(messages);
        } else {
            // ASSERT rather than EXPECT, because messages[0] is read next. A failure here also
            // leaves the remaining rows unrun.
            ASSERT_EQ(messages.size(), 1u) << "line \"" << c.text << "\": " << Bracketed_words(messages);
            EXPECT_NE(messages[0].find(c.message_part), std::string::npos) << "line \"" << c.text << "\": " << messages[0];
        }
    }
}

TEST(Line_compiler, A_label_alone_ends_the_line_and_marks_it) {
    Start_pass(4);
    Dispatch_recorder recorder;
    Set_pass_line("ALONE:");
    Compile_line();
    // The flag is set although nothing reached the dispatcher: the label was the whole line.
    EXPECT_EQ(Line_compiler.Statement_done_flag, 1);
    EXPECT_EQ(Line_compiler.Label_on_line_flag, 1);
    EXPECT_TRUE(recorder.words.empty());
}

TEST(Line_compiler, A_block_word_is_left_with_the_cursor_after_it) {
    Start_pass(3);
    Dispatch_recorder recorder;
    Set_pass_line("UNTIL X = 5");
    Compile_line();
    EXPECT_EQ(Source.Statement_word, "UNTIL");
    // 5 is the index of the blank after "UNTIL", so the condition is still unread. The recorder
    // doesn't move the cursor for block words, which makes this the position Compile_line left.
    EXPECT_EQ(Source.Current_line.cursor, 5u);
}

TEST(Line_compiler, Macro_headers_are_registered_in_pass_1) {
    Start_pass(1);
    Label_table.reset();
    Macros.reset();
    Dispatch_recorder recorder;
    Set_pass_line("SHOW MACRO P1, P2");
    Compile_line();
    // The table holds the bare name; the parameters P1 and P2 are not part of the entry.
    EXPECT_EQ(Macros.Macro_table, Lines{"SHOW"});
    EXPECT_EQ(recorder.words, Lines{"SHOW"}) << "the header goes on to the dispatcher";
}

// A label line resets the bank tracked before it (bank 1 here) to bank 0.
// The 14-bit handler's label keeps it: its vector clears STATUS. The 16-bit
// handler's label selects bank 0 whatever the interrupted program had
// selected (its vector keeps BSR for the return).
TEST(Line_compiler, An_interrupt_handler_label_keeps_the_bank_or_selects_bank_0) {
    struct Case {
        int core;
        const char* interrupt_label;
        const char* low_label;
        const char* line;
        Lines output;
    } cases[] = {
        {14, "ISR", "", "ISR:", {"ISR"}},
        {14, "ISR", "", "OTHER:", {"OTHER", "\tBcf STATUS,5", "ram_bank = 0"}},
        // No low-priority handler on this core.
        {14, "", "LOW_ISR", "LOW_ISR:", {"LOW_ISR", "\tBcf STATUS,5", "ram_bank = 0"}},
        {18, "", "LOW_ISR", "LOW_ISR:", {"LOW_ISR", "\tMovlb 0", "ram_bank = 0"}},
        {18, "ISR", "", "ISR:", {"ISR", "\tMovlb 0", "ram_bank = 0"}},
    };
    for (const auto& c : cases) {
        Start_pass(4, 1);
        // The core decides how bank 0 is selected: "Bcf STATUS,5" on core 14, "Movlb 0" on core
        // 18. It is set per row because the table is reset at the end of the loop body.
        test::Device_table_for_test().Device_core = static_cast<uint8_t>(c.core);
        Settings.Interrupt_label = c.interrupt_label;
        Settings.Low_interrupt_label = c.low_label;
        Dispatch_recorder recorder;
        Set_pass_line(c.line);
        Compile_line();
        EXPECT_EQ(Lists.Output_list.lines(), c.output)
            << "core " << c.core << ", line \"" << c.line << "\": " << Bracketed_words(Lists.Output_list.lines());
        // Start_pass does not undo these two, so handler labels and core would otherwise leak into
        // the next row and into later tests.
        Settings.reset();
        test::Device_table_for_test().reset();
    }
}

// A work buffer of the main file's lines, framed as the loader frames it.
void Load_work_buffer(const Lines& lines) {
    auto& buffer = Source.Work_buffer;
    buffer.clear();
    buffer.append("[][][0]FILE_REF S 1,T.BAS");
    for (std::size_t i = 0; i < lines.size(); ++i) buffer.append("[][][" + std::to_string(i) + "]" + lines[i]);
    buffer.append("[][][" + std::to_string(lines.size()) + "]");
    buffer.append("[][][0]FILE_REF E 1,T.BAS");
    // Leaves Line_count at the index of the empty line before the closing FILE_REF. Three source
    // lines give six entries and a Line_count of 4, so an ordinary pass ends before it dispatches
    // the closing FILE_REF at index 5.
    Compile.Line_count = static_cast<int32_t>(buffer.size()) - 2;
    Compile.Line_index = 0;
    Compile.Loop_limit = 100000;
}

TEST(Pass_loop, A_block_word_outside_its_block_stops_pass_2_only) {
    // Pass 1 runs on to B. Pass 3 ends at NEXT as well, but still returns true and leaves
    // Misplaced_block_flag at 0; in pass 2 the result is false and the flag is set.
    struct Case {
        int pass;
        bool result;
        Lines statements;
    } cases[] = {
        {1, true, {"FILE_REF", "A", "NEXT", "B"}},
        {2, false, {"FILE_REF", "A", "NEXT"}},
        {3, true, {"FILE_REF", "A", "NEXT"}},
    };
    for (const auto& c : cases) {
        Start_pass(c.pass);
        Dispatch_recorder recorder;
        Load_work_buffer({"A = 1", "NEXT", "B = 2"});
        bool result = Compile_pass();
        EXPECT_EQ(result, c.result) << "pass " << c.pass;
        EXPECT_EQ(recorder.words, c.statements) << "pass " << c.pass << ": " << Bracketed_words(recorder.words);
        EXPECT_EQ(Compile.Misplaced_block_flag, c.pass == 2 ? 1 : 0) << "pass " << c.pass;
        if (c.pass == 2) {
            EXPECT_EQ(Compile.Line_index, 2u) << "Line_index stays on the NEXT line";
        }
    }
}

TEST(Pass_loop, A_body_on_the_following_lines_returns_at_its_end_word) {
    Start_pass(3);
    Dispatch_recorder recorder;
    Load_work_buffer({"FOR", "A = 1", "", "FOR", "B = 2", "NEXT", "NEXT", "C = 3"});
    EXPECT_TRUE(Compile_pass());
    // The first NEXT, at index 6, closes the inner FOR and the second, at index 7, the outer one,
    // after which C is compiled at the top level. The empty line at index 3 leaves no entry.
    Lines expected = {"FILE_REF", "FOR",  "A", "FOR", "B", "NEXT", "(body ended at NEXT)",
                      "NEXT",     "(body ended at NEXT)", "C"};
    EXPECT_EQ(recorder.words, expected) << Bracketed_words(recorder.words);
    EXPECT_EQ(Compile.Line_index, static_cast<uint32_t>(Compile.Line_count));
}

TEST(Pass_loop, A_body_that_runs_past_the_last_line_reads_on_to_the_loop_limit) {
    Start_pass(3);
    Dispatch_recorder recorder;
    Load_work_buffer({"A = 1", "FOR"});
    EXPECT_TRUE(Compile_pass());
    // FOR stands at index 2, so its body starts at index 3, which already equals Line_count. With
    // no NEXT to end it, the nested pass goes on past the five buffer entries, and no "(body ended
    // at NEXT)" is recorded.
    EXPECT_GE(Compile.Line_index, 100000u);
    // The main file's closing FILE_REF line is met on the way.
    Lines expected = {"FILE_REF", "A", "FOR", "FILE_REF"};
    EXPECT_EQ(recorder.words, expected) << Bracketed_words(recorder.words);
}

TEST(Pass_loop, Blank_lines_are_not_compiled) {
    Start_pass(4);
    Dispatch_recorder recorder;
    // Blankness has to be judged on the text behind the "[][][n]" prefix, since no buffer entry is
    // itself empty. A lone tab counts as blank too.
    Load_work_buffer({"", "   ", "\t", "A = 1"});
    EXPECT_TRUE(Compile_pass());
    Lines expected = {"FILE_REF", "A"};
    EXPECT_EQ(recorder.words, expected) << Bracketed_words(recorder.words);
}

}  // namespace
}  // namespace quarlo::test
