// RAM bank selection: the bank the generated code has selected at the current
// point of the output, and the instructions that change it.
//
// The bank of an address is Ram_bank_of's (symbols/Ram_banks.h), selected by
//   12-bit core  FSR bits 5 and 6
//   14-bit core  STATUS bits 5 (RP0) and 6 (RP1)
//   16-bit core  BSR, loaded with Movlb
// Every change of Current_bank is written as a "ram_bank = n" line from
// column 0, which keeps the library file's bank macros in step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

struct Bank_state {
    // 0..3 on the 12- and 14-bit cores, the BSR value on the 16-bit core;
    // Unknown_bank after a user's own instruction changed the bank bits in a
    // way the compiler cannot follow: the next selection then writes every
    // bank bit.
    int32_t Current_bank = 0;

    void reset() { *this = Bank_state{}; }
};
extern Bank_state Bank;

inline constexpr int32_t Unknown_bank = -1;

// The head of the line that names the selected bank for the library's
// macros: "ram_bank = " and the bank's number.
inline constexpr std::string_view Bank_line = "ram_bank = ";

// The register can be reached whatever bank is selected.
bool Is_unbanked_register(std::string_view name);
// Makes the name's bank the selected one, writing the instructions needed.
void Select_bank(std::string_view name);
// Returns to bank 0.
void Reset_bank();
// Records the bank of the name's address as selected (writes the
// "ram_bank = " line every time, no instruction).
void Mark_bank_of(std::string_view name);
// A line of the program's own instructions, read: whether it begins with a
// label in column 0, its instruction word (lower case; "" for none: a
// label alone) and its operands (upper case, without blanks).
struct User_line {
    bool labelled = false;
    std::string word;
    std::string operands;
};
User_line Read_user_line(std::string_view line);
// Follows what an instruction line the user wrote (a mnemonic statement, an
// "@" line, a line of an ASM block) does to the bank bits: Bsf or Bcf of
// RP0/RP1 (FSR bits 5 and 6 on the 12-bit core) and Movlb with a number
// change the selected bank as they say; any other write to STATUS (FSR,
// BSR), and Banksel, leave it unknown.
void Note_user_instruction(std::string_view line);
// The name's address lies in one of the device's RAM banks (user RAM, no
// special function register).
bool Is_bank_ram(std::string_view name);
// Both names lie in the same bank of the device's bank table
// (Table_bank_of). An address that lies in no entry never compares equal.
bool Same_bank(std::string_view name1, std::string_view name2);
// Naming a register now would write no bank line (it is unbanked, or its
// bank is the one selected).
bool Bank_line_free(std::string_view name);
// Naming `second` right after `first` (whose bank is then selected) would
// write no bank line: what a skip that tests `first` may guard.
bool Bank_line_free_after(std::string_view first, std::string_view second);

}  // namespace quarlo
