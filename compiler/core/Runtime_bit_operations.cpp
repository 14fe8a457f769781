/*
 * Gives the mask, set, clear and get operations on bits of bytes, words and dwords empty bodies: a
 * call emits nothing and ignores its argument.
 */
#include "core/Runtime_bit_operations.h"

namespace quarlo {

void Make_bit_mask_byte() { }
void Make_bit_mask_word() { }
void Make_bit_mask_dword() { }
void Set_bit_in_byte(std::string_view) { }
void Set_bit_in_word(std::string_view) { }
void Set_bit_in_dword(std::string_view) { }
void Clear_bit_in_byte(std::string_view) { }
void Clear_bit_in_word(std::string_view) { }
void Clear_bit_in_dword(std::string_view) { }
void Get_bit_of_byte(uint8_t) { }
void Get_bit_of_word(uint8_t) { }
void Get_bit_of_dword(uint8_t) { }

}  // namespace quarlo
