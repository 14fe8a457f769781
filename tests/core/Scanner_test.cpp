// The scanner's readers on a current line, and the "_" line continuation
// through the work buffer.
#include "source/Scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "source/Source_loader.h"
#include "source/Text_utils.h"

namespace quarlo {
namespace {

class Scanner_test : public ::testing::Test {
protected:
    void SetUp() override {
        Compile.reset();
        Source.reset();
        Lists.reset();
        Scanner.reset();
        Include_table.reset();
        Compile.Source_name = "/tmp/prog.bas";
        Source.Current_file_name = "prog.bas";
        Compile.Pass_number = 3;  // errors are recorded
    }

    // Makes text the current line, as Read_source_line would, cursor at start.
    static void Set_line(const std::string& text, uint32_t cursor = 0) {
        Source.Current_line.text = text;
        Source.Current_line.upper = To_upper(text);
        Source.Current_line.length = static_cast<int32_t>(text.size());
        Source.Current_line.cursor = cursor;
    }

    // Work-buffer lines of the main file (after the start line), with the
    // empty line and end line the loader appends; reads line 1.
    static void Set_program(const std::vector<std::string>& lines) {
        Source.Work_buffer.clear();
        Source.Work_buffer.append("[][][0]FILE_REF S 1,prog.bas");
        for (std::size_t i = 0; i < lines.size(); ++i)
            Source.Work_buffer.append("[][][" + std::to_string(i) + "]" + lines[i]);
        Source.Work_buffer.append("[][][" + std::to_string(lines.size()) + "]");
        Source.Work_buffer.append("[][][0]FILE_REF E 1,prog.bas");
        Compile.Line_index = 1;
        ASSERT_TRUE(Read_source_line());
        Source.Current_line.cursor = 0;
    }

    static std::string Messages() { return Lists.Message_list.text(); }
};

TEST_F(Scanner_test, Character_classes) {
    struct Case {
        const char* name;
        bool (*test)(char);
        const char* yes;
        const char* no;
    };
    const Case cases[] = {
        {"Is_number_start", Is_number_start, "09\"$%", "aZ_-.#"},
        {"Is_name_start", Is_name_start, "aZz_", "09\"$-#"},
        {"Is_name_char", Is_name_char, "aZ_09\"$%", "-~#.( "},
        {"Is_separator", Is_separator, ",:;=[]\\", "()+ "},
        {"Is_statement_end", Is_statement_end, "\n\r':;", ", A"},
        {"Is_add_op", Is_add_op, "+-", "*/"},
        {"Is_mul_op", Is_mul_op, "*/", "+-"},
        {"Is_logic_op", Is_logic_op, "&^|", "+<"},
        {"Is_and_op", Is_and_op, "&", "|^"},
        {"Is_or_op", Is_or_op, "|^", "&"},
        {"Is_compare_op", Is_compare_op, "<>", "="},
        {"Is_blank", Is_blank, " \t", "\n_"},
        {"Is_operator_char", Is_operator_char, "+-*/&^|<>=", ",:()"},
    };
    for (const Case& c : cases) {
        for (const char* p = c.yes; *p; ++p) EXPECT_TRUE(c.test(*p)) << c.name << " of '" << *p << "'";
        for (const char* p = c.no; *p; ++p) EXPECT_FALSE(c.test(*p)) << c.name << " of '" << *p << "'";
    }
    EXPECT_TRUE(Is_statement_end('\0'));
}

TEST_F(Scanner_test, Peek_char_skips_blanks_and_tabs) {
    struct Case {
        const char* line;
        uint32_t start;
        char expected;
        uint32_t cursor_after;
    };
    const Case cases[] = {
        {"A  \t B", 1, 'B', 5},
        {"AB", 1, 'B', 1},
        {"AB", 2, '\0', 2},   // at the end: nothing moves
        {"AB", 7, '\0', 7},   // past the end
        {"A\t", 1, ' ', 1},   // only blanks left: stands on the last blank
    };
    for (const Case& c : cases) {
        Set_line(c.line, c.start);
        EXPECT_EQ(Peek_char(), c.expected) << "line \"" << c.line << "\" from " << c.start;
        EXPECT_EQ(Source.Current_line.cursor, c.cursor_after) << "line \"" << c.line << "\" from " << c.start;
    }
}

TEST_F(Scanner_test, Word_readers) {
    enum Reader { Token, Token_dot, Peek, Letters };
    struct Case {
        const char* what;
        const char* line;
        uint32_t start;
        Reader reader;
        const char* word;
        uint32_t cursor_after;
        char ended_by;  // Get_token and Get_token_dot: the character after the word
    };
    const Case cases[] = {
        {"name up to a blank", "GOTO Loop1 ", 4, Token, "LOOP1", 10, ' '},
        {"port bit without dot", "X = PORTB.1 + 2", 3, Token, "PORTB", 9, '.'},
        {"port bit with dot", "X = PORTB.1 + 2", 3, Token_dot, "PORTB.1", 11, ' '},
        {"peek puts the cursor back before the blank", "X = PORTB.1 + 2", 3, Peek, "PORTB.1", 3, ' '},
        {"minus stays in the word", "Y = -5,A-B", 3, Token, "-5", 6, ','},
        {"minus between names", "A-B:", 0, Token, "A-B", 3, ':'},
        {"tilde and hash", "~X#1)", 0, Token, "~X#1", 4, ')'},
        {"hex and binary starts", "$1F,%101", 0, Token, "$1F", 3, ','},
        {"no word character: empty, nothing consumed", "X (1)", 1, Token, "", 2, '('},
        {"character literal A", "X = \"A\" + 1", 3, Token, "65", 8, '+'},
        {"character literal keeps its case", "X = \"a\"", 3, Token, "97", 7, '\0'},
        // A quote that closes no character is a word of its own, which no
        // reader takes as a value.
        {"a quote, two characters", "\"AB C", 0, Token, "\"AB", 3, ' '},
        {"a quote and a character at the line's end", "\"A", 0, Token, "\"A", 2, '\0'},
        {"two quotes", "\"\" + 1", 0, Token, "\"\"", 2, ' '},
        {"a lone quote", "\"", 0, Token, "\"", 1, '\0'},
        {"the quote character between quotes", "\"\"\" + 1", 0, Token, "34", 4, '+'},
        {"peek of a character literal", "X \"A\"", 1, Peek, "65", 1, '\0'},
        {"letters only", "ABC12_D", 0, Letters, "ABC", 0, 0},
        {"letters after blanks", "X   Loop", 1, Letters, "LOOP", 1, 0},
        {"letters of a literal", "\"Z\"", 0, Letters, "90", 0, 0},
    };
    for (const Case& c : cases) {
        Set_line(c.line, c.start);
        Source.Token_buffer = "old";
        char ended_by = 0;
        switch (c.reader) {
            case Token: ended_by = Get_token(); break;
            case Token_dot: ended_by = Get_token_dot(); break;
            case Peek: ended_by = Peek_token(); break;
            case Letters: Peek_letters(); break;
        }
        EXPECT_EQ(ended_by, c.ended_by) << c.what;
        EXPECT_EQ(Source.Token_buffer, c.word) << c.what;
        EXPECT_EQ(Source.Current_line.cursor, c.cursor_after) << c.what;
    }
}

TEST_F(Scanner_test, Character_literal_above_127_is_negative) {
    Set_line(std::string("\"") + static_cast<char>(0xE9) + "\"");
    EXPECT_EQ(Read_char_literal(), 1);
    EXPECT_EQ(Source.Token_buffer, "-23");
    Set_line("A");
    EXPECT_EQ(Read_char_literal(), 0);
    EXPECT_EQ(Source.Current_line.cursor, 0u);
}

TEST_F(Scanner_test, Rest_of_statement_as_written) {
    struct Case {
        const char* line;
        uint32_t start;
        const char* rest;
        uint32_t cursor_after;
    };
    const Case cases[] = {
        {"DEFINE  Abc = Def:X=1", 6, "Abc = Def", 17},
        {"ASM Movlw 5 ; load", 3, "Movlw 5 ", 12},
        {"REM it's", 3, "it", 6},
        {"X \"q\"", 1, "113", 5},
        {"Nothing", 7, "", 7},
    };
    for (const Case& c : cases) {
        Set_line(c.line, c.start);
        Get_rest_of_statement();
        EXPECT_EQ(Source.Token_buffer, c.rest) << "line \"" << c.line << "\"";
        EXPECT_EQ(Source.Current_line.cursor, c.cursor_after) << "line \"" << c.line << "\"";
    }
}

TEST_F(Scanner_test, Leftover_characters_singular_and_plural) {
    struct Case {
        const char* line;
        uint32_t start;
        int result;
        const char* message;  // "" when nothing is reported
    };
    const Case cases[] = {
        {"CLS", 3, 0, ""},
        {"CLS   ' comment", 3, 0, ""},
        {"CLS : PRINT", 3, 0, ""},
        {"CLS X", 3, 1, "Unrecognised character ' X '"},
        {"CLS XY", 3, 1, "Unrecognised character ' XY '"},
        {"CLS XYZ", 3, 1, "Unrecognised characters ' XYZ '"},
        {"CLS ab c;rest", 3, 1, "Unrecognised characters ' AB C '"},
    };
    for (const Case& c : cases) {
        SetUp();
        Set_line(c.line, c.start);
        EXPECT_EQ(Check_end_of_statement(), c.result) << "line \"" << c.line << "\"";
        const std::string expected =
            *c.message ? "Error at Line [1]\tIn file [prog.bas]\t\t*** " + std::string(c.message) + "! ***\r\n" : "";
        EXPECT_EQ(Messages(), expected) << "line \"" << c.line << "\"";
    }
}

TEST_F(Scanner_test, Expect_comma_and_brackets) {
    Set_line("A , B");
    Source.Current_line.cursor = 1;
    EXPECT_EQ(Expect_comma(), 1);
    EXPECT_EQ(Source.Current_line.cursor, 4u);  // after the comma and the blank after it
    EXPECT_EQ(Messages(), "");

    SetUp();
    Set_line("A B", 1);
    EXPECT_EQ(Expect_comma(), 0);
    EXPECT_EQ(Messages(),
              "Error at Line [1]\tIn file [prog.bas]\t\t*** Comma missing, or command terminated incorrectly! ***\r\n");
    EXPECT_EQ(Source.Current_line.cursor, 3u);  // the error ends the line

    SetUp();
    Set_line("A", 1);
    EXPECT_EQ(Expect_comma(), 0) << "a comma is missing at the end of the line";

    SetUp();
    Set_line("X  [1]", 1);
    EXPECT_EQ(Expect_open_bracket(), 1);
    EXPECT_EQ(Source.Current_line.cursor, 4u);
    Set_line("X  (1)", 1);
    EXPECT_EQ(Expect_open_bracket(), 0);
    EXPECT_EQ(Messages(), "Error at Line [1]\tIn file [prog.bas]\t\t*** '[' missing! ***\r\n");

    SetUp();
    Set_line("X]", 1);
    EXPECT_EQ(Expect_close_bracket(']'), 1);
    EXPECT_EQ(Source.Current_line.cursor, 1u);
    EXPECT_EQ(Expect_close_bracket(')'), 0);
    EXPECT_EQ(Messages(), "Error at Line [1]\tIn file [prog.bas]\t\t*** ']' missing! ***\r\n");
}

TEST_F(Scanner_test, Comma_underscore_continues_on_the_next_line) {
    struct Case {
        const char* what;
        std::vector<std::string> program;
        uint32_t comma_at;        // cursor before Expect_comma
        int result;
        uint32_t line_index;      // Line_index afterwards
        const char* next_word;    // the word read after the comma ("" when none)
        const char* message;      // the recorded message ("" when none)
    };
    const Case cases[] = {
        {"comma, underscore and a comment", {"PRINT 1,_ ' more", "  2"}, 7, 1, 2, "2", ""},
        {"comma and a word on the same line", {"PRINT 1, 2", "3"}, 7, 1, 1, "2", ""},
        {"blank between comma and underscore", {"PRINT 1, _", "2"}, 7, 1, 2, "2", ""},
        {"underscore on the last line", {"X = 1", "PRINT 1,_"}, 7, 0, 4, "",
         "Error at Line [2]\tIn file [prog.bas]\t\t*** Command continuation error! ***"},
        {"an empty line after the underscore", {"PRINT 1,_", "   ", "2"}, 7, 0, 3, "",
         "Error at Line [1]\tIn file [prog.bas]\t\t*** Command continuation error! ***"},
        {"underscore starting a word is no continuation", {"PRINT 1,_X", "2"}, 7, 1, 1, "_X", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        Set_program(c.program);
        // Move to the line with the comma (the last line holding a comma).
        for (std::size_t i = 0; i < c.program.size(); ++i) {
            if (c.program[i].find(',') != std::string::npos) {
                Compile.Line_index = static_cast<uint32_t>(i + 1);
                Read_source_line();
            }
        }
        Source.Current_line.cursor = c.comma_at;
        EXPECT_EQ(Expect_comma(), c.result) << c.what;
        EXPECT_EQ(Compile.Line_index, c.line_index) << c.what;
        if (c.result == 1) {
            Get_token();
            EXPECT_EQ(Source.Token_buffer, c.next_word) << c.what;
        }
        const std::string expected = *c.message ? std::string(c.message) + "\r\n" : "";
        EXPECT_EQ(Messages(), expected) << c.what;
    }
}

TEST_F(Scanner_test, Next_argument_over_a_list) {
    struct Case {
        const char* what;
        const char* line;
        int arguments;  // arguments passed before the statement ends or an error
        const char* message;
    };
    const Case cases[] = {
        {"three arguments", "1, 2, 3", 3, ""},
        {"an argument list ends at a colon", "1, 2 : X = 1", 2, ""},
        {"an argument list ends at a comment", "1 ' two", 1, ""},
        {"a blank instead of a comma", "1 2", 0, "Comma missing, or command terminated incorrectly"},
        {"ELSE ends the list, as in a one-line IF", "1, 2 ELSE X = 1", 2, ""},
        {"ENDIF ends the list", "1 ENDIF", 1, ""},
        {"a longer name is no ELSE", "1 ELSEX", 0, "Comma missing, or command terminated incorrectly"},
    };
    for (const Case& c : cases) {
        SetUp();
        Set_line(c.line);
        int passed = 0;
        for (int i = 0; i < 10; ++i) {
            Get_token();
            if (Next_argument() == 0) break;
            ++passed;
            if (At_statement_end()) break;
        }
        EXPECT_EQ(passed, c.arguments) << c.what;
        const std::string expected =
            *c.message ? "Error at Line [1]\tIn file [prog.bas]\t\t*** " + std::string(c.message) + "! ***\r\n" : "";
        EXPECT_EQ(Messages(), expected) << c.what;
    }
}

// Next_argument continues the statement on the next line at a "_" after the
// comma, directly or after blanks (a table statement over several lines).
TEST_F(Scanner_test, Next_argument_continues_at_an_underscore_after_the_comma) {
    for (const char* first : {"1,_", "1, _", "1,   _ ' more"}) {
        SetUp();
        Set_program({first, "  2"});
        Source.Current_line.cursor = 0;
        Get_token();
        EXPECT_EQ(Next_argument(), 1) << first;
        EXPECT_EQ(Compile.Line_index, 2u) << first;
        Get_token();
        EXPECT_EQ(Source.Token_buffer, "2") << first;
        EXPECT_EQ(Messages(), "") << first;
    }
}

TEST_F(Scanner_test, At_statement_end_stops_at_else_and_endif_and_keeps_the_token) {
    const struct {
        const char* line;
        bool at_end;
    } cases[] = {{"", true}, {"  : X = 1", true}, {" ' note", true}, {"  ELSE Y = 2", true}, {" endif", true},
                 {" ELSEWHERE", false}, {" , 3", false}, {"X", false}};
    for (const auto& c : cases) {
        SetUp();
        Set_line(c.line);
        Source.Token_buffer = "KEPT";
        EXPECT_EQ(At_statement_end(), c.at_end) << "'" << c.line << "'";
        EXPECT_EQ(Source.Token_buffer, "KEPT") << "'" << c.line << "'";
    }
}

TEST_F(Scanner_test, The_256th_argument_is_an_error) {
    for (int count : {255, 256}) {
        SetUp();
        // 256 items do not fit on one line of 250 characters: the count runs
        // on across lines, as it does for a statement continued with "_".
        int failed_at = 0;
        for (int i = 1; i <= count; ++i) {
            Set_line(i < count ? "1,2" : "1", 0);
            Get_token();
            if (Next_argument() == 0) {
                failed_at = i;
                break;
            }
        }
        if (count == 255) {
            EXPECT_EQ(failed_at, 0) << "255 arguments are allowed";
            EXPECT_EQ(Messages(), "");
        } else {
            EXPECT_EQ(failed_at, 256) << "the 256th argument is refused";
            EXPECT_EQ(Messages(), "Error at Line [1]\tIn file [prog.bas]\t\t*** Command terminated incorrectly! ***\r\n");
        }
    }
}

TEST_F(Scanner_test, Next_list_item_inside_brackets) {
    struct Case {
        const char* what;
        const char* line;   // the cursor starts after the '['
        int expected_items; // items read before the ']' (or the error)
        const char* message;
    };
    const Case cases[] = {
        {"two items", "[1, 2]", 2, ""},
        {"one item", "[ 7 ]", 1, ""},
        {"comma before the bracket", "[1, 2,]", 1, "Extra Comma found"},
        {"comma and blanks before the bracket", "[1, ]", 0, "Extra Comma found"},
        {"a blank instead of a comma", "[1 2]", 0, "Comma missing, or command terminated incorrectly"},
        {"the end of the line is no error", "[1, 2", 2, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        Set_line(c.line, 1);
        int items = 0;
        for (int i = 0; i < 10; ++i) {
            Get_token();
            if (Next_list_item() == 0) break;
            ++items;
            const char next = Peek_char();
            if (next == ']' || next == '\0') break;
        }
        EXPECT_EQ(items, c.expected_items) << c.what;
        const std::string expected =
            *c.message ? "Error at Line [1]\tIn file [prog.bas]\t\t*** " + std::string(c.message) + "! ***\r\n" : "";
        EXPECT_EQ(Messages(), expected) << c.what;
    }
}

TEST_F(Scanner_test, List_item_continues_after_comma_and_underscore) {
    Set_program({"LOOKUP X, [1,_", "2]"});
    Source.Current_line.cursor = 11;  // after the '['
    Get_token();
    EXPECT_EQ(Source.Token_buffer, "1");
    EXPECT_EQ(Next_list_item(), 1);
    EXPECT_EQ(Compile.Line_index, 2u);
    Get_token();
    EXPECT_EQ(Source.Token_buffer, "2");
    EXPECT_EQ(Next_list_item(), 1);
    EXPECT_EQ(Peek_char(), ']');
    EXPECT_EQ(Scanner.Argument_count, 2);
    EXPECT_EQ(Messages(), "");
}

TEST_F(Scanner_test, Errors_outside_pass_3_move_the_cursor_but_are_not_recorded) {
    Compile.Pass_number = 2;
    Set_line("CLS XYZ", 3);
    EXPECT_EQ(Check_end_of_statement(), 1);
    EXPECT_EQ(Source.Current_line.cursor, 7u);
    EXPECT_EQ(Messages(), "");
}

// A number as gpasm reads it in the compiler's decimal radix, every form
// of it (checked against gpasm's listing of "dw" lines): the result, or -1
// for a text gpasm does not read as one number.
TEST(Assembler_number, EveryNumberFormOfTheAssembler) {
    const struct {
        const char* text;
        int64_t value;
    } rows[] = {
        {"3F38h", 0x3F38},    {"3f38H", 0x3F38},  {"0FFh", 0xFF},    {"H'1f'", 0x1F},      {"0x1F", 0x1F},
        {"$1F", 0x1F},        {"O'37470'", 0x3F38}, {"o'17'", 15},   {"Q'17'", 15},        {"37470o", 0x3F38},
        {"17q", 15},          {"B'101'", 5},      {"101b", 5},       {"0b101", 5},         {"D'12'", 12},
        {"11111100111000b", 0x3F38},              {"12d", 12},       {".12", 12},          {"017", 17},
        {"4294967295", 0xFFFFFFFF},               {"FFh", -1},       {"8o", -1},           {"2b", -1},
        {"1Ah2", -1},         {"3F38h + 0", -1},  {"4294967296", -1}, {"O'8'", -1},        {"h", -1},
        {"", -1},
    };
    for (const auto& row : rows) EXPECT_EQ(Assembler_number(row.text), row.value) << row.text;
}

}  // namespace
}  // namespace quarlo
