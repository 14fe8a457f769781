/*
 * Builds the text that expression code needs for its operands: suffixed byte names, the two parts
 * of a constant, PP2 declarations and numbered labels. The name and splitting functions depend on
 * nothing but their argument. The declaring functions work through Declare_system_variable, and
 * label making advances Counters.Expression_label_counter, so for these the number and order of
 * calls matter.
 */
#include "expressions/Byte_part_names.h"

#include "symbols/System_variables.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {
std::string Suffixed(std::string_view name, std::string_view suffix) {
    // The view is copied into an owned string, so the result does not depend on the buffer behind
    // name.
    std::string text(name);
    text += suffix;
    return text;
}
}  // namespace

std::string Byte_part_name_H1(std::string_view name) { return Suffixed(name, "H"); }
std::string Byte_part_name_H2(std::string_view name) { return Suffixed(name, "H"); }
std::string Byte_part_name_H3(std::string_view name) { return Suffixed(name, "H"); }
std::string Byte_part_name_HH3(std::string_view name) { return Suffixed(name, "HH"); }
std::string Byte_part_name_HHH3(std::string_view name) { return Suffixed(name, "HHH"); }
std::string Byte_part_name_H4(std::string_view name) { return Suffixed(name, "H"); }
std::string Byte_part_name_HH4(std::string_view name) { return Suffixed(name, "HH"); }
std::string Byte_part_name_HHH4(std::string_view name) { return Suffixed(name, "HHH"); }
std::string Byte_part_name_H5(std::string_view name) { return Suffixed(name, "H"); }
std::string Byte_part_name_HH5(std::string_view name) { return Suffixed(name, "HH"); }
std::string Byte_part_name_HHH5(std::string_view name) { return Suffixed(name, "HHH"); }
std::string Byte_part_name_H6(std::string_view name) { return Suffixed(name, "H"); }
std::string Byte_part_name_HH6(std::string_view name) { return Suffixed(name, "HH"); }
std::string Byte_part_name_HHH6(std::string_view name) { return Suffixed(name, "HHH"); }

Upper_byte_names Byte_part_names_5(std::string_view name) {
    return {Byte_part_name_H5(name), Byte_part_name_HH5(name), Byte_part_name_HHH5(name)};
}
Upper_byte_names Byte_part_names_6(std::string_view name) {
    return {Byte_part_name_H6(name), Byte_part_name_HH6(name), Byte_part_name_HHH6(name)};
}

Constant_bytes Split_constant_bytes(std::string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32, which gives the two's complement: "-300" becomes
    // 4294966996, so high is 16777214 and low is 212.
    uint32_t v = 0;
    // Stops at the first character that is no digit, so "12.7" gives 12 and an empty text gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10u + static_cast<uint32_t>(text[i] - '0');
    if (negative) v = 0u - v;
    Constant_bytes bytes;
    bytes.high = v >> 8;
    bytes.low = v & 255u;
    bytes.high_text = std::to_string(bytes.high);
    bytes.low_text = std::to_string(bytes.low);
    return bytes;
}

void Declare_pp2_word() {
    Declare_system_variable("PP2");
    Declare_system_variable("PP2H");
}

void Declare_pp2_dword() {
    Declare_system_variable("PP2");
    Declare_system_variable("PP2H");
    Declare_system_variable("PP2HH");
    Declare_system_variable("PP2HHH");
}

Expression_labels Make_expression_labels(int count) {
    Expression_labels labels;
    int32_t& counter = Counters.Expression_label_counter;
    for (int i = 0; i < 6; ++i) {
        labels[i] = "E@LB";
        // With count 2 and the counter at 7 the labels are "E@LB7" and "E@LB8", then four plain
        // ones, and the counter ends at 9; a count of 0 or less uses up no number.
        if (i < count) labels[i] += std::to_string(counter++);
    }
    return labels;
}

}  // namespace quarlo
