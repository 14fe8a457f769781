// Messages and the output sink.
//
// Every part of the compiler reports through Report_error, Report_error_code
// and Report_warning, and writes assembler text through Emit_line. All
// passes run the same code; these functions decide by the pass what is kept:
// errors are recorded in pass 3 only (one per source line, at most 21 in a
// compile), warnings and assembler text in pass 4 only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

struct Output_place;

// Error codes of Report_error; the message of each is in Error_message.
enum Error_code : uint8_t {
    Error_own_line = 0,          // "\t*** text ***", no line or file
    Error_text = 1,              // the text unchanged
    Error_syntax = 2,
    Error_comma_missing = 3,
    Error_open_bracket = 4,
    Error_close_bracket = 5,
    Error_open_brace = 6,
    Error_close_brace = 7,
    Error_line_text = 8,         // "12] text": the text as the message of line 12
    Error_expression_type = 9,
    Error_array_not_supported = 10,
    Error_not_12bit = 11,
    Error_pin_expression = 12,
    Error_pin_array = 13,
    Error_protected_keyword = 14,
    Error_value_missing = 15,
    Error_only_16bit = 16,
    Error_missing = 17,
    Error_open_paren = 18,
    Error_close_paren = 19,
    Error_pin_required = 20,
    Error_unsupported_type = 21,
    Error_array_name_missing = 22,
    Error_no_usart = 23,
    Error_no_usb = 24,
    Error_no_mssp = 25,
    Error_str_byte_array = 26,
    Error_str_constant_length = 27,
};

// Warning types of Report_warning.
enum Warning_type : uint8_t {
    Warning_own_line = 0,        // "\tWarning!\t*** text ***"
    Warning_text = 1,
    Warning_two_part_mnemonic = 30,
    Warning_macro_mnemonic = 31,
};

// The message text of an error code for a caller's text (codes 0 and 8
// have their own line forms and give the text itself).
std::string Error_message(uint8_t code, std::string_view text);
// The line Report_error records for a code and text at the current line.
std::string Error_line(uint8_t code, std::string_view text);
// An error line of the given line (1-based) and file, in the usual form:
// "Error at Line [12]\tIn file [prog.bas]\t\t*** text! ***".
std::string Error_line_at(std::string_view line, std::string_view file, std::string_view text);
// Records an error of another line than the current one (1-based, in the
// given file), in the pass that records errors; the current line's own
// reading goes on.
void Report_error_on_line(int32_t line, std::string_view file, std::string_view text);
// The line Report_warning records for a type and text at the current line.
std::string Warning_line(uint8_t type, std::string_view text);
// Records a warning of another line than the current one (1-based, in the
// given file), in the pass that records warnings: a statement that learns
// only at its end what it wrote (a block's body read by then).
void Report_warning_on_line(int32_t line, std::string_view file, std::string_view text);

// An error at the current line is recorded now: pass 3, none yet on this
// line, at most 20 before it in the compile, and the line uses no name whose
// declaration was reported (that report says what is wrong with the line).
bool Error_is_recorded_now();
void Report_error(uint8_t code, std::string_view text);
void Report_error_code(uint8_t code);
void Report_warning(uint8_t type, std::string_view text);
// Appends a line to the output list in pass 4 and does nothing in the other
// passes. A text with line breaks inside becomes several lines, one more
// than it has line breaks ("\tEND\r\n" gives "\tEND" and an empty line).
void Emit_line(std::string_view text);
// An assembler directive line that lays no code and is no instruction
// (a Local line): appended in pass 4, left out of the instruction trace, so
// that a skip before it still guards the instruction after it.
void Emit_directive_line(std::string_view text);
// Where the output list's line `index` (counted from 0) came from, or
// nullptr for a line no source line wrote.
const Output_place* Output_place_of(uint32_t index);

}  // namespace quarlo
