// Small text helpers shared by the compiler and the editor. Source files are
// bytes: case changes are ASCII only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

std::string To_upper(std::string_view text);
std::string To_lower(std::string_view text);
bool Equal_ignore_case(std::string_view a, std::string_view b);
// True when `text` holds `word` anywhere, letters compared without regard to case.
bool Contains_ignore_case(std::string_view text, std::string_view word);
// Removes blanks and control characters (bytes up to 32) at both ends, as the
// class library's Trim did.
std::string Trim(std::string_view text);
std::string Trim_left(std::string_view text);
std::string Trim_right(std::string_view text);

// A number text's base, from its prefix ($ or 0X hex, % or 0B binary, else
// decimal), and its digits after the prefix.
struct Number_text {
    int base;
    std::string_view digits;
};
Number_text Split_number_base(std::string_view text);
// The magnitude of a number text (leading blanks and one sign skipped; the
// digits of its base up to the first other character), whole; 2^62 for
// any magnitude from there up.
uint64_t Number_magnitude(std::string_view text);
// A number as gpasm reads it in the compiler's radix (decimal): 0x.., $..,
// H'..' or ..H hexadecimal (the last starting with a digit: 0FFH), O'..',
// Q'..', ..O or ..Q octal, 0b.., B'..' or ..B binary, D'..', ..D or .nn
// decimal, plain digits decimal, any letter case; up to 32 bits. -1 when
// the text is not one number.
int64_t Assembler_number(std::string_view text);

}  // namespace quarlo
