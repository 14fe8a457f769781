// The scanner: small readers that every statement compiler uses on the
// Current_line (Source.Current_line): skip blanks, read a word into
// Source.Token_buffer, peek at what follows, expect a comma or a bracket,
// continue a statement on the next line after ",_", and check that nothing
// unexpected is left. All of them read the upper-case copy of the line,
// except character literals and Get_rest_of_statement, which read the text
// as written. A cursor at or past the line's length is the end of the line.
//
// Word characters of the readers: Is_name_char, "~" and "-", and "#";
// Get_token_dot and Peek_token take "." as well (VAR.BIT, PORTB.1, 1.5).
// A character literal ("A") is read as the decimal text of its code, as a
// signed 8-bit value ("A" gives 65, a byte above 127 its code minus 256).
//
// Errors go through Report_error, which moves the cursor to the end of the
// line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// Scanner state that lives across calls.
struct Scanner_state {
    // Items passed by Next_argument and Next_list_item; a statement that
    // reads a list sets it to 0 before its first item. 256 is an error.
    // (The I/O statements know this count as Item_counter.)
    uint16_t Argument_count = 0;
    void reset() { *this = Scanner_state{}; }
};
extern Scanner_state Scanner;

inline constexpr uint16_t Max_arguments = 256;

// Character classes (letters are A-Z and a-z).
bool Is_number_start(char c);   // digit, '"' (character literal), '$' (hex), '%' (binary)
bool Is_name_start(char c);     // letter or '_'
bool Is_name_char(char c);      // Is_name_start or Is_number_start
bool Is_separator(char c);      // , : ; = [ ] and backslash
bool Is_statement_end(char c);  // zero byte, LF, CR, apostrophe, ':' and ';'
bool Is_add_op(char c);         // + -
bool Is_mul_op(char c);         // * /
bool Is_logic_op(char c);       // & ^ |
bool Is_and_op(char c);         // &
bool Is_or_op(char c);          // | ^
bool Is_compare_op(char c);     // < >
bool Is_blank(char c);          // blank or tab
bool Is_operator_char(char c);  // any of the operator classes, or '='

// Skips blanks and tabs and returns the next character, leaving the cursor
// on it (on the last blank when only blanks were left). At or past the end
// of the line: 0, nothing moves.
char Peek_char();
// True when a quoted character stands at the index: a '"', one character
// and a closing '"'.
bool Quoted_character_at(uint32_t index);
// At a quoted character: the character (as written) becomes the decimal text
// of its code in Token_buffer, the cursor passes it and its closing quote,
// blanks are skipped; 1. Elsewhere 0: a quote that closes no character
// ('"', '""', '"AB') is read as a word, which no reader takes as a value.
int Read_char_literal();
// At the opening '"' of a text: its characters as written, up to the closing
// '"', go into text and the cursor passes the closing quote; true. A text
// that the line ends before closing is "End Quote Expected": false. The
// statements that take a text read it here, so that a text left open never
// swallows the items, statements and comment after it.
bool Read_quoted_text(std::string& text);
// Reads the next word into Token_buffer and returns the character that
// ended it, which stays unread. No word character at the cursor: empty word,
// nothing consumed.
char Get_token();
// As Get_token, with '.' a word character.
char Get_token_dot();
// As Get_token_dot, then the cursor goes back to where it was.
char Peek_token();
// The following run of letters only (a character literal gives its code);
// the cursor goes back to where it was.
void Peek_letters();
// Copies the rest of the statement, as written, into Token_buffer: up to the
// zero byte, LF, CR, apostrophe, ':' or ';' (not copied; the cursor stands on
// it). A character literal gives its code.
void Get_rest_of_statement();
// Expects ','; a ',' followed by "_" (blanks between allowed) continues the
// statement at the start of the next line. 1 when an argument follows; else
// error 3 (no comma) or "Command continuation error", and 0.
int Expect_comma();
// Expects '[' and steps over it; else error 4 and 0.
int Expect_open_bracket();
// 1 when c is ']' and the cursor is inside the line; else error 5 and 0.
// The cursor does not move.
int Expect_close_bracket(char c);
// The next word is ELSE or ENDIF, which end a statement in a one-line IF as
// ':' does ("IF A THEN B = 1 ELSE B = 2"). Nothing moves; Token_buffer is kept.
bool Next_word_ends_one_line_if();
// True at the end of the statement: an end character (Is_statement_end), the
// end of the line, or ELSE or ENDIF. The cursor goes to the next non-blank.
bool At_statement_end();
// After an argument: ',' (stepped over, with "_" continuation) or the end of
// the statement (At_statement_end). Counts the argument; the 256th is an error.
int Next_argument();
// Inside a bracketed list: ',' (with continuation) or ']' (left unread).
// ",]" is "Extra Comma found". Counts the item; the 256th is an error.
int Next_list_item();
// Passes over the rest of the statement unread, up to the zero byte, LF, CR,
// apostrophe, ':' or ';' outside double quotes; the cursor stands on it.
void Skip_rest_of_statement();
// 1 when text is left before the end of the statement (ELSE and ENDIF end a
// statement as ":" does) (reported as
// "Unrecognised character(s) ' ... '"), else 0.
int Check_end_of_statement();
// Reports text that belongs to no statement or number (one or two
// characters: "Unrecognised character ' x '", more: "Unrecognised characters").
void Report_unrecognised(std::string_view left);

}  // namespace quarlo
