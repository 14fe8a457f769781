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
struct Instruction_row;

// A line of the program's own instructions, read once for every record (the
// bank tracking, the handler record, the page-bit trace): whether it begins
// with a label in column 0, its instruction word (lower case; "" for none: a
// label alone), its row of the instruction table (nullptr for a word the
// table lacks: a directive, a macro), its operands (upper case, without
// blanks) and the first two of them, and the address each of those names
// (Operand_address: a device register by name, number, alias, SYMBOL, a
// variable AT it, a constant expression of it; -1 for none known: a label,
// a macro's parameter, a word the compiler does not know).
struct User_line {
    bool labelled = false;
    std::string word;
    std::string operands;
    const Instruction_row* row = nullptr;
    std::string first;
    std::string second;
    int64_t first_address = -1;
    int64_t second_address = -1;
    bool first_number = false;  // the first operand is a number or a constant alone
    bool second_number = false;
};
User_line Read_user_line(std::string_view line);
// The address an operand (upper case, no blanks) of an instruction names: a
// number as the assembler reads it, a constant, or a place of the variable
// table (a register, an alias of it, a variable placed AT it), each term of
// a sum ("PCL+0"); -1 for none. `number` says whether it was written as a
// number (or constant) alone.
int64_t Operand_address(const std::string& operand, bool& number);
// The address of the register the line writes, from its row's operand
// class: -1 when it only reads (a test, a skip, Mulwf, a result into W) or
// the register is not known; `number` says whether that operand was written
// as a number or constant alone.
int64_t Address_written(const User_line& user, bool& number);
// Follows what an instruction line the user wrote (a mnemonic statement, an
// "@" line, a line of an ASM block) does to the bank bits: Bsf or Bcf of
// RP0/RP1 (FSR bits 5 and 6 on the 12-bit core) and Movlb with a number
// change the selected bank as they say; any other write to STATUS (FSR,
// BSR), and Banksel, leave it unknown.
void Note_user_instruction(const User_line& user);
// The line writes the page bits: PCLATH on the 14-bit core (by any name of
// its address), on the 12-bit core STATUS whole or its page bits (PA0..PA2);
// or it invokes a macro of the program's own (a word neither the
// instruction table nor the directive table knows), whose body may.
bool Writes_page_bits(const User_line& user);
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
