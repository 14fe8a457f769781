#include "source/Scanner.h"

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Source_loader.h"

#include <string>

namespace quarlo {

Scanner_state Scanner;

bool Is_number_start(char c) { return (c >= '0' && c <= '9') || c == '"' || c == '$' || c == '%'; }
bool Is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool Is_name_char(char c) { return Is_name_start(c) || Is_number_start(c); }
bool Is_separator(char c) {
    return c == ',' || c == ':' || c == ';' || c == '=' || c == '[' || c == ']' || c == '\\';
}
bool Is_statement_end(char c) {
    return c == '\0' || c == '\n' || c == '\r' || c == '\'' || c == ':' || c == ';';
}
bool Is_add_op(char c) { return c == '+' || c == '-'; }
bool Is_mul_op(char c) { return c == '*' || c == '/'; }
bool Is_logic_op(char c) { return c == '&' || c == '^' || c == '|'; }
bool Is_and_op(char c) { return c == '&'; }
bool Is_or_op(char c) { return c == '|' || c == '^'; }
bool Is_compare_op(char c) { return c == '<' || c == '>'; }
bool Is_blank(char c) { return c == ' ' || c == '\t'; }
bool Is_operator_char(char c) {
    return Is_add_op(c) || Is_mul_op(c) || Is_logic_op(c) || Is_and_op(c) || Is_or_op(c) ||
           Is_compare_op(c) || c == '=';
}

namespace {

Current_line_record& Line() { return Source.Current_line; }
uint32_t Line_length() { return static_cast<uint32_t>(Line().length); }
bool Inside_line() { return Line().cursor < Line_length(); }

bool Is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Is_word_char(char c, bool dot) {
    return Is_name_char(c) || c == '~' || c == '-' || c == '#' || (dot && c == '.');
}

// The shared word reader of Get_token, Get_token_dot and Peek_token; gives
// the character that ended the word (0 at the end of the line).
char Read_word(bool dot) {
    Source.Token_buffer.clear();
    Peek_char();
    auto& line = Line();
    if (Read_char_literal()) return line.Upper_at(line.cursor);
    while (Inside_line()) {
        const char c = line.Upper_at(line.cursor);
        if (!Is_word_char(c, dot)) break;
        Source.Token_buffer.push_back(c);
        line.cursor++;
    }
    return line.Upper_at(line.cursor);
}

// The statement goes on at the start of the next line with text, after a
// "_" that follows a comma (the cursor stands on the "_"). 1 when such a line
// was read; else "Command continuation error" at the line of the "_", and 0.
int Continue_on_next_line() {
    Line().cursor++;  // over the "_" (or whatever stands there)
    Check_end_of_statement();
    const int32_t continued_line_number = Source.Source_line_number;
    Compile.Line_index++;
    if (Read_source_line()) {
        Line().cursor = 0;
        return 1;
    }
    for (;;) {
        Compile.Line_index++;
        if (Compile.Line_index >= static_cast<uint32_t>(Compile.Loop_limit)) break;
        if (Read_source_line()) break;
    }
    Source.Source_line_number = continued_line_number;
    Report_error(Error_text, "Command continuation error");
    return 0;
}

// After a comma the cursor has stepped over: a "_" (after any blanks)
// continues the statement on the next line. 1 when an argument follows here
// or on the continued line; else "Command continuation error" and 0. Every
// reader of a comma goes through here, so the blanks are skipped first and
// the cursor stands on the "_" the continuation steps over.
int Continue_after_comma() {
    Peek_char();
    Peek_token();
    if (Source.Token_buffer != "_") return 1;
    return Continue_on_next_line();
}

// Counts one argument or list item; the 256th is an error.
int Count_argument(int result) {
    Scanner.Argument_count++;
    if (Scanner.Argument_count >= Max_arguments) {
        Report_error(Error_text, "Command terminated incorrectly");
        return 0;
    }
    return result;
}

}  // namespace

char Peek_char() {
    auto& line = Line();
    if (!Inside_line()) return 0;
    char c = 0;
    while (Inside_line()) {
        c = line.Upper_at(line.cursor);
        line.cursor++;
        if (c == '\t') c = ' ';
        if (c != ' ') break;
    }
    line.cursor--;
    return c;
}

bool Quoted_character_at(uint32_t index) {
    const auto& line = Line();
    return line.Upper_at(index) == '"' && index + 2 < Line_length() && line.Text_at(index + 2) == '"';
}

int Read_char_literal() {
    auto& line = Line();
    if (!Inside_line() || !Quoted_character_at(line.cursor)) return 0;
    const auto code = static_cast<int8_t>(line.Text_at(line.cursor + 1));
    Source.Token_buffer = std::to_string(static_cast<int>(code));
    line.cursor += 3;  // the quote, the character and the closing quote
    Peek_char();
    return 1;
}

bool Read_quoted_text(std::string& text) {
    auto& line = Line();
    text.clear();
    line.cursor++;  // the opening quote
    while (Inside_line() && line.Text_at(line.cursor) != '"') text.push_back(line.Text_at(line.cursor++));
    if (!Inside_line()) {
        Report_error(Error_text, "End Quote Expected");
        return false;
    }
    line.cursor++;  // the closing quote
    return true;
}

char Get_token() { return Read_word(false); }

char Get_token_dot() { return Read_word(true); }

char Peek_token() {
    const uint32_t saved = Line().cursor;
    const char ended_by = Read_word(true);
    Line().cursor = saved;
    return ended_by;
}

void Peek_letters() {
    auto& line = Line();
    const uint32_t saved = line.cursor;
    Source.Token_buffer.clear();
    Peek_char();
    if (!Read_char_literal()) {
        while (Inside_line() && Is_letter(line.Upper_at(line.cursor))) {
            Source.Token_buffer.push_back(line.Upper_at(line.cursor));
            line.cursor++;
        }
    }
    line.cursor = saved;
}

void Get_rest_of_statement() {
    auto& line = Line();
    Source.Token_buffer.clear();
    Peek_char();
    if (Read_char_literal()) return;
    while (Inside_line() && !Is_statement_end(line.Text_at(line.cursor))) {
        Source.Token_buffer.push_back(line.Text_at(line.cursor));
        line.cursor++;
    }
}

int Expect_comma() {
    if (Peek_char() != ',' || !Inside_line()) {
        Report_error_code(Error_comma_missing);
        return 0;
    }
    Line().cursor++;
    return Continue_after_comma();
}

int Expect_open_bracket() {
    if (Peek_char() == '[' && Inside_line()) {
        Line().cursor++;
        return 1;
    }
    Report_error_code(Error_open_bracket);
    return 0;
}

int Expect_close_bracket(char c) {
    if (c == ']' && Inside_line()) return 1;
    Report_error_code(Error_close_bracket);
    return 0;
}

bool Next_word_ends_one_line_if() {
    const std::string token = Source.Token_buffer;
    Peek_char();
    Peek_token();
    const bool ends = Source.Token_buffer == "ELSE" || Source.Token_buffer == "ENDIF";
    Source.Token_buffer = token;
    return ends;
}

bool At_statement_end() {
    const char c = Peek_char();
    if (Is_statement_end(c) || !Inside_line()) return true;
    return Next_word_ends_one_line_if();
}

int Next_argument() {
    int result = 1;
    const char c = Peek_char();
    if (c != ',' && !At_statement_end()) {
        Report_error_code(Error_comma_missing);
        result = 0;
    } else if (c == ',') {
        Line().cursor++;
        if (!Continue_after_comma()) result = 0;
    }
    return Count_argument(result);
}

int Next_list_item() {
    int result = 1;
    const char c = Peek_char();
    if (c != ',' && c != ']' && Inside_line()) {
        Report_error_code(Error_comma_missing);
        result = 0;
    } else if (c == ',') {
        Line().cursor++;
        if (Peek_char() == ']') {
            Report_error(Error_text, "Extra Comma found");
            result = 0;
        } else if (!Continue_after_comma()) {
            result = 0;
        }
    }
    return Count_argument(result);
}

void Skip_rest_of_statement() {
    auto& line = Line();
    bool quoted = false;
    while (Inside_line()) {
        const char c = line.Upper_at(line.cursor);
        if (c == '"') quoted = !quoted;
        else if (!quoted && Is_statement_end(c)) break;
        line.cursor++;
    }
}

int Check_end_of_statement() {
    auto& line = Line();
    Peek_char();
    // ELSE and ENDIF end a statement as ':' does ("IF A THEN B = 1 ELSE B = 2").
    Peek_token();
    if (Source.Token_buffer == "ELSE" || Source.Token_buffer == "ENDIF") return 0;
    Source.Token_buffer.clear();
    while (Inside_line()) {
        const char c = line.Upper_at(line.cursor);
        if (c == ':' || c == ';' || c == '\'' || c == '\0') break;
        Source.Token_buffer.push_back(c);
        line.cursor++;
    }
    if (Source.Token_buffer.empty()) return 0;
    Report_unrecognised(Source.Token_buffer);
    return 1;
}

void Report_unrecognised(std::string_view left) {
    const std::string text(left);
    Report_error(Error_text, left.size() <= 2 ? "Unrecognised character ' " + text + " '"
                                              : "Unrecognised characters ' " + text + " '");
}

}  // namespace quarlo
