// Where the bytes of a variable lie: the one answer that every statement,
// macro choice and library routine asks when it reaches a variable's bytes,
// the same in every pass.
//
// Byte n of a variable is reached in the assembler text by the name of its
// storage followed by the byte suffix "", "H", "HH", "HHH": X, XH, XHH, XHHH
// for a variable X and for every alias of it; DHH, DHHH for the HIGHWORD of
// a DWORD D; A#3, A#3H for element 3 of a WORD array A. Each of those names
// is an entry of the variable table with an address of its own. The RAM
// arrangement lays a variable's bytes one after the other, but a bank end
// splits them (the bytes after it continue at the next bank's first
// general-purpose byte), so byte n lies at the first byte's address + n only
// when the variable is contiguous: a statement that reaches byte n by an
// offset from the first byte asks Contiguous() first, and one that selects
// a single bank for all the bytes asks In_one_bank().
//
// The rule that makes one run of pass 3 enough: a statement declares the
// work bytes of every road it may take before it asks where a variable lies
// (here, or by any address of the table). Then the variables a pass declares
// do not hang on the addresses it runs on, pass 2 declares what pass 3 will,
// and the arrangement of pass 2's variables is the one pass 3 runs on and
// pass 4 writes with. A statement that declares by placement costs another
// run of pass 3 (driver/Pass_agreement.h) and may never settle.
//
// Banks (Ram_banks.h): on the 12- and 14-bit cores a byte's bank is its
// entry of the device's bank table (Table_bank_of), so a byte outside the
// general-purpose RAM is in no bank; on the 16-bit core every byte lies in
// the bank BSR selects for it (Ram_bank_of), the access RAM included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Ram_banks.h"

namespace quarlo {

// One byte of a variable.
struct Byte_place {
    std::string name;      // the assembler name that reaches the byte
    int32_t address = -1;  // its RAM address; -1 when the table holds no entry of that name
};

// The bytes of a variable, an array element or a whole array, low byte first.
struct Variable_layout {
    std::vector<Byte_place> bytes;  // empty when the name is no variable

    std::size_t Size() const { return bytes.size(); }
    // At least one byte, and every byte has an entry.
    bool Known() const;
    // The address of byte n; -1 when there is no byte n or it has no entry.
    int32_t Address_of_byte(std::size_t n) const;
    // The assembler name of byte n; "" when there is no byte n.
    std::string Name_of_byte(std::size_t n) const;
    // Known, and byte n lies at the address of byte 0 + n for every n.
    bool Contiguous() const;
    // Known, and every byte lies in the same RAM bank (see Banks above).
    bool In_one_bank() const;
    // That bank; -1 when the bytes are not in one bank.
    int32_t Bank() const;
};

// The assembler name of byte n (0 to 3) of the storage: storage + "", "H",
// "HH" or "HHH".
std::string Byte_name(std::string_view storage, std::size_t n);

// The storage a name stands for, as the assembler text writes it: the base
// name of the name's entry (X for X and its aliases, DHH for an alias of
// D.HIGHWORD, A#3 for element 3 of A). The name may be the program's
// (one-letter names without their "_") or the stored one. "" when the name
// is no entry, or a constant or a label.
std::string Storage_name(std::string_view name);

// The width in bytes of a variable of an Operand_kind: BYTE and BIT 1, WORD
// 2, DWORD and FLOAT 4; an array head: its element's width. 0 for others.
int32_t Byte_width_of_kind(int32_t kind);

// The `width` bytes (1 to 4) of the variable, part, alias or array element
// that the name stands for: byte n is Byte_name(Storage_name(name), n).
Variable_layout Layout_of(std::string_view name, int32_t width);
// The same, as wide as the kind of the name's entry (Byte_width_of_kind).
Variable_layout Layout_of(std::string_view name);
// True when a byte of the variable, part or alias the name stands for lies
// on a device register, as the part's memory map says (Part_memory.h): a
// register of the device file, or a byte declared AT a register's address.
// Only bytes that keep the address they were declared with are asked about;
// a byte the RAM arrangement places is RAM in every pass, so the answer is
// the same in every pass. False for a name that is no variable.
bool Lies_on_device_register(std::string_view name);

// Element `index` (from 0) of a BYTE or WORD array named by its head or an
// alias of it. Empty past the array's last element.
Variable_layout Layout_of_element(std::string_view array, int32_t index);
// Every byte of a BYTE or WORD array, element after element (a WORD
// element's low byte first). Empty when the name is no array.
Variable_layout Layout_of_array(std::string_view array);

}  // namespace quarlo
