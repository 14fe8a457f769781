/*
 * Formats the variable listing and the banner. Listing_head resolves the storage address through
 * the variable table; arrays and bits are finished here, other kinds by the function the caller
 * passes in.
 */
#include "library/common/Library_listing.h"

#include <cstdio>

namespace quarlo {

// The value 10 with 4 digits gives 000A. digits is a minimum, so a wider value is not cut, and a
// negative one prints as its unsigned bit pattern.
std::string Hex(int32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

int32_t Listing_address(const Variable_entry& entry) {
    // An alias thus lists the address of its base; the entry's own address serves when the base is
    // not in the table.
    const int32_t index = Find_variable_entry(entry.base_name);
    if (index >= 0) return Symbols.Variable_table[static_cast<std::size_t>(index)].address;
    return entry.address;
}

std::string Listing_head(const Variable_entry& entry) { return ";" + entry.name + "," + Hex(Listing_address(entry), 4); }

std::string Listed_entry_line(const Variable_entry& entry, std::string (*sized_line)(const Variable_entry&)) {
    const std::string head = Listing_head(entry);
    if (entry.kind == Kind_byte_array) return head + ",DT_BYTE," + Hex(entry.bit_number, 2);
    // A word takes two bytes, so 5 elements give 0A.
    if (entry.kind == Kind_word_array) return head + ",DT_BYTE," + Hex(entry.bit_number * 2, 2);
    if (entry.kind == Kind_bit) return head + "." + std::to_string(entry.bit_number) + ",DT_BIT";
    return sized_line(entry);
}

namespace {

std::string Banner_line(const std::string& text) {
    std::string line = ";*" + text;
    if (line.size() < 55) line.append(55 - line.size(), ' ');
    return line + "*";
}

}  // namespace

const std::vector<std::string>& Banner_lines() {
    static const std::vector<std::string> lines = {
        ";" + std::string(55, '*'),
        Banner_line("               Code Produced by the"),
        Banner_line("               QUARLO+ Compiler. Ver 2.0"),
        Banner_line("               BASIC for PICmicro devices"),
        Banner_line("               Written by the QUARLO developers"),
        ";" + std::string(55, '*'),
    };
    return lines;
}

}  // namespace quarlo
