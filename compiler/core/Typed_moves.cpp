/*
 * Accepts typed moves between bits, bytes, words, dwords, floats and W, and emits nothing for
 * them. No operand is read and no shared state changes, so the calls depend on no order among
 * themselves. Is_port_register is the one function with a result, and it is the same for every
 * name.
 */
#include "core/Typed_moves.h"

namespace quarlo {

// The views are not kept, so a caller may pass text that lives only for the length of the call.
void Move_byte(std::string_view, std::string_view) { }
void Copy_bit0_to_bit(std::string_view, std::string_view, int) { }
void Move_bit_to_w(std::string_view, int) { }
void Move_bit_to_byte(std::string_view, int, std::string_view) { }
void Move_bit_to_bit(std::string_view, int, std::string_view, int) { }
void Move_bit_to_word(std::string_view, int, std::string_view) { }
void Move_bit_to_dword(std::string_view, int, std::string_view) { }
void Move_byte_to_w(std::string_view) { }
void Move_byte_to_byte(std::string_view, std::string_view) { }
void Move_byte_to_bit(std::string_view, std::string_view, int) { }
void Move_byte_to_word(std::string_view, std::string_view) { }
void Move_byte_to_dword(std::string_view, std::string_view) { }
void Move_word_to_w(std::string_view) { }
void Move_word_to_word(std::string_view, std::string_view) { }
void Move_word_to_dword(std::string_view, std::string_view) { }
void Move_dword_to_w(std::string_view) { }
void Move_dword_to_byte(std::string_view, std::string_view) { }
void Move_dword_to_bit(std::string_view, std::string_view, int) { }
void Move_dword_to_word(std::string_view, std::string_view) { }
void Move_dword_to_dword(std::string_view, std::string_view) { }
void Move_float_to_float(std::string_view, std::string_view) { }
void Store_w_pair_to_word(std::string_view, std::string_view) { }
void Load_word_to_w_pair(std::string_view, std::string_view) { }
void Store_w_pair_to_dword(std::string_view, std::string_view) { }
void Store_w_quad_to_dword(std::string_view, std::string_view) { }
void Load_dword_to_w_quad(std::string_view, std::string_view) { }
void Load_low_to_byte(std::string_view, std::string_view) { }
void Load_address_to_word(std::string_view, std::string_view) { }
void Load_address_to_dword(std::string_view, std::string_view) { }
void Load_low_to_bit(std::string_view, std::string_view, int) { }
// False for port names too, so a caller that branches on this takes its path for other registers.
bool Is_port_register(std::string_view) { return false; }

}  // namespace quarlo
