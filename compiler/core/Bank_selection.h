// RAM bank selection: the bank the generated code has selected at the current
// point of the output, and the instructions that change it.
//
// Bank of an address and the bits that select it:
//   12-bit core  (address >> 5) & 3   FSR bits 5 and 6
//   14-bit core  (address >> 7) & 3   STATUS bits 5 (RP0) and 6 (RP1)
//   16-bit core  address >> 8         BSR, loaded with Movlb
// Every change of Current_bank is written as a "ram_bank = n" line from
// column 0, which keeps the library file's bank macros in step.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

struct Bank_state {
    // 0..3 on the 12- and 14-bit cores, the BSR value on the 16-bit core.
    int32_t Current_bank = 0;

    void reset() { *this = Bank_state{}; }
};
extern Bank_state Bank;

// The register can be reached whatever bank is selected.
bool Is_unbanked_register(std::string_view name);
// Makes the name's bank the selected one, writing the instructions needed.
void Select_bank(std::string_view name);
// Returns to bank 0.
void Reset_bank();
// Records the bank in bits 5 and 6 of the name's address as selected
// (writes the "ram_bank = " line every time, no instruction).
void Mark_bank_of(std::string_view name);
// Both names lie in the same bank of the device's bank table. An address
// that lies in no bank never compares equal.
bool Same_bank(std::string_view name1, std::string_view name2);

}  // namespace quarlo
