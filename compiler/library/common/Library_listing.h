// Pieces of the head of the library file every core writes: the banner
// (the assembler file's own, which the library repeats) and the variable
// listing:
//   ;NAME,ADDR,DT_BYTE,1         a BYTE (DT_WORD,2 a WORD ...)
//   ;NAME,ADDR,DT_BYTE,NN        an array, NN its size in bytes (hex)
//   ;NAME,ADDR.B,DT_BIT          a BIT, B its bit number
// ADDR is four hex digits: the address of the entry's storage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "symbols/Variable_table.h"

namespace quarlo {

// value in upper-case hex, zero-padded to digits.
std::string Hex(int32_t value, int digits);

// The address of an entry's base name (its storage), else its own address.
int32_t Listing_address(const Variable_entry& entry);

// ";NAME,ADDR", the head of every listing line.
std::string Listing_head(const Variable_entry& entry);

// The line of a listed entry: an array or a BIT in the forms above, any
// other kind as the core's sized_line gives it (empty: no line).
std::string Listed_entry_line(const Variable_entry& entry, std::string (*sized_line)(const Variable_entry&));

// The banner at the head of the assembler file: six comment lines of 56
// characters (the library file repeats part of it).
const std::vector<std::string>& Banner_lines();

}  // namespace quarlo
