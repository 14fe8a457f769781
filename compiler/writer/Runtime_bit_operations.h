// Bit operations with a run-time bit number (SETBIT, CLEARBIT, GETBIT).
//
// The statement compiler leaves the bit number in the count register (GEN on
// the 12- and 14-bit cores, WREG on the 16-bit core). The mask writers build
// a one-bit mask in PP0 (PP0H, PP0HH, PP0HHH for WORD and DWORD); the GETBIT
// writers rotate a copy of the value, which the caller has put in PP0..,
// right through the carry and leave the bit in W (0 or 1). Count register and
// work bytes are destroyed.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

void Make_bit_mask_byte();
void Make_bit_mask_word();
void Make_bit_mask_dword();
void Set_bit_in_byte(std::string_view variable);
void Set_bit_in_word(std::string_view variable);
void Set_bit_in_dword(std::string_view variable);
void Clear_bit_in_byte(std::string_view variable);
void Clear_bit_in_word(std::string_view variable);
void Clear_bit_in_dword(std::string_view variable);
// kind: Operand_kind of the bit-number operand; 11 (a constant) means the
// count register already holds the number plus one.
void Get_bit_of_byte(uint8_t kind);
void Get_bit_of_word(uint8_t kind);
void Get_bit_of_dword(uint8_t kind);

}  // namespace quarlo
