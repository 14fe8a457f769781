// Padding that puts a variable where a test wants it: BYTE arrays declared
// before it take the general-purpose bytes up to the chosen address, as
// the RAM arrangement lays them (over the bank gaps).
#pragma once

#include <string>
#include <vector>

#include "symbols/Device_file.h"
#include "symbols/Ram_banks.h"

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

}  // namespace quarlo::test
