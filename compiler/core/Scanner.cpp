/*
 * Sorts characters into the classes a scanner needs and holds the shared Scanner state. The class
 * tests depend only on their argument, and some build on others, so widening one class can widen
 * the next.
 */
#include "core/Scanner.h"

#include "core/Compile_state.h"
#include "core/Messages.h"

namespace quarlo {

Scanner_state Scanner;

bool Is_number_start(char c) { return (c >= '0' && c <= '9') || c == '"' || c == '$' || c == '%'; }
bool Is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Because it includes Is_number_start, a double quote, $ and % count as name characters beside the
// digits; a dot does not.
bool Is_name_char(char c) { return Is_name_start(c) || Is_number_start(c); }
bool Is_separator(char c) {
    return c == ',' || c == ':' || c == ';' || c == '=' || c == '[' || c == ']' || c == '\\';
}
bool Is_statement_end(char c) {
    return c == '\0' || c == '\n' || c == '\r' || c == '\'' || c == ':' || c == ';';
}
bool Is_add_op(char c) { return c == '+' || c == '-'; }
bool Is_mul_op(char c) { return c == '*' || c == '/'; }
// The classes overlap: & is also an and operator, ^ and | are also or operators, so the order of a
// caller's tests matters.
bool Is_logic_op(char c) { return c == '&' || c == '^' || c == '|'; }
bool Is_and_op(char c) { return c == '&'; }
bool Is_or_op(char c) { return c == '|' || c == '^'; }
bool Is_compare_op(char c) { return c == '<' || c == '>'; }
bool Is_blank(char c) { return c == ' ' || c == '\t'; }
bool Is_operator_char(char c) {
    return Is_add_op(c) || Is_mul_op(c) || Is_logic_op(c) || Is_and_op(c) || Is_or_op(c) ||
           Is_compare_op(c) || c == '=';
}

// From here on the functions leave Scanner as it is, and those with a result return 0.
char Peek_char() { return 0; }
int Read_char_literal() { return 0; }
void Get_token() {}
void Get_token_dot() {}
void Peek_token() {}
void Peek_letters() {}
void Get_rest_of_statement() {}
int Expect_comma() { return 0; }
int Expect_open_bracket() { return 0; }
int Expect_close_bracket(char c) { return 0; }
int Next_argument() { return 0; }
int Next_list_item() { return 0; }
int Check_end_of_statement() { return 0; }

}  // namespace quarlo
