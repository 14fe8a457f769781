// Padding that puts a variable where a test wants it: BYTE arrays declared
// before it take the general-purpose bytes up to the chosen address, as
// the RAM arrangement lays them (over the bank gaps).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "symbols/Device_file.h"
#include "symbols/Operand_classification.h"
#include "symbols/Ram_banks.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo::test {

// "DIM PADk[n]" lines that take `count` bytes, at most 200 an array.
inline std::vector<std::string> Padding_arrays(int count) {
    std::vector<std::string> lines;
    for (int k = 0; count > 0; ++k) {
        const int size = count > 200 ? 200 : count;
        lines.push_back("DIM PAD" + std::to_string(k) + "[" + std::to_string(size) + "]");
        count -= size;
    }
    return lines;
}

// The general-purpose bytes of the loaded device from `from` up to `to`
// (not included); on the 16-bit core every address.
inline int Ram_bytes_between(int from, int to) {
    int count = 0;
    for (int address = from; address < to; ++address)
        if (Device.Device_core == 18 || Table_bank_of(address) >= 0) ++count;
    return count;
}

// The address of a variable in the table the last compile in this process
// left (the output pass's); -1 when it has none.
inline int32_t Address_after_compile(const std::string& name) {
    const int32_t index = Find_variable_entry(Prefix_short_name(name));
    return index < 0 ? -1 : Symbols.Variable_table[static_cast<size_t>(index)].address;
}

// head, then padding arrays of `padding` bytes, then rest.
inline std::vector<std::string> Padded(const std::vector<std::string>& head, int padding,
                                       const std::vector<std::string>& rest) {
    std::vector<std::string> lines = head;
    for (const auto& line : Padding_arrays(padding)) lines.push_back(line);
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// Compiles head, padding, then the rest through `compile` (a callable that
// compiles the lines in this process and gives true on success), with the
// padding that puts the first byte of `target` at `address`: a compile with
// one byte of padding shows where the target lies, and the second moves it
// on by the bytes up to the address. That holds when the statements declare
// the same system bytes with the target there as at the start of RAM; a
// statement that takes other work bytes for a variable at a bank end moves
// the target on, so callers check where it landed. Returns the target's
// address after the second compile; -1 when a compile failed.
template <typename Compile>
int Compile_aimed(Compile&& compile, const std::vector<std::string>& head, const std::vector<std::string>& rest,
                  const std::string& target, int address) {
    if (!compile(Padded(head, 1, rest))) return -1;
    const int first = Address_after_compile(target);
    if (!compile(Padded(head, 1 + Ram_bytes_between(first, address), rest))) return -1;
    return Address_after_compile(target);
}

}  // namespace quarlo::test
