// Byte-part names, constant bytes and expression labels.
//
// The bytes of a variable X are X (low), XH, XHH and XHHH. Each member of the
// Byte_part_name family appends its suffix to a name and returns the text; the
// set number in the name says which operand a generator usually takes it for
// (sets 1 and 3 the result, 2 and 4 an operand, 5 and 6 a second pair: for a
// FLOAT 6 the source and 5 the result). The names are returned by value, so
// names held at the same time never share storage.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

std::string Byte_part_name_H1(std::string_view name);
std::string Byte_part_name_H2(std::string_view name);
std::string Byte_part_name_H3(std::string_view name);
std::string Byte_part_name_HH3(std::string_view name);
std::string Byte_part_name_HHH3(std::string_view name);
std::string Byte_part_name_H4(std::string_view name);
std::string Byte_part_name_HH4(std::string_view name);
std::string Byte_part_name_HHH4(std::string_view name);
std::string Byte_part_name_H5(std::string_view name);
std::string Byte_part_name_HH5(std::string_view name);
std::string Byte_part_name_HHH5(std::string_view name);
std::string Byte_part_name_H6(std::string_view name);
std::string Byte_part_name_HH6(std::string_view name);
std::string Byte_part_name_HHH6(std::string_view name);

// The three upper byte names of a DWORD or FLOAT: name+"H", +"HH", +"HHH".
struct Upper_byte_names {
    std::string H;
    std::string HH;
    std::string HHH;
};
Upper_byte_names Byte_part_names_5(std::string_view name);
Upper_byte_names Byte_part_names_6(std::string_view name);

// A constant's high part (the unsigned 32-bit value shifted right by 8, not
// reduced to a byte) and low byte. The text is decimal; a leading "-" gives
// the two's complement, a decimal point its integer part.
// "4660" -> 18, 52; "70000" -> 273, 112; "-5" -> 16777215, 251.
struct Constant_bytes {
    uint32_t high = 0;
    uint32_t low = 0;
    std::string high_text = "0";
    std::string low_text = "0";
};
Constant_bytes Split_constant_bytes(std::string_view text);

// Declares PP2, PP2H (word) or PP2 to PP2HHH (dword), in this order.
void Declare_pp2_word();
void Declare_pp2_dword();

// Labels "E@LB" + n: the first min(count, 6) take the next numbers of the
// expression label counter (one each); the rest stay plain "E@LB".
using Expression_labels = std::array<std::string, 6>;
Expression_labels Make_expression_labels(int count);

}  // namespace quarlo
