// W stores and constant loaders.
//
// A target is the assembler name of a variable; the bytes of a multi-byte
// target X are X, XH, XHH, XHHH from low to high; a BIT target carries its
// bit number. Integer constant texts are signed or unsigned 32-bit decimals
// (-2147483648 to 4294967295; anything else counts as 0). The loaders use the fewest instructions known for each
// byte: Clrf for 0, Setf for 255 on the 16-bit core, no second Movlw while W
// already holds the byte. On the 12-bit core a store into a TRIS or OPTION
// shadow is put into effect at once (Tris PORTx / Option).
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

// W stores.
void Emit_store_w(std::string_view target);
void Store_w_to_bit(std::string_view target, int bit);
void Store_w_to_word(std::string_view target);
void Store_w_to_dword(std::string_view target);
void Store_w_to_float(std::string_view target);

// Constant loaders.
void Load_w_constant(std::string_view text);
void Load_byte_constant(std::string_view text, std::string_view target);
void Load_bit_constant(std::string_view text, std::string_view target, int bit);
void Load_word_constant(std::string_view text, std::string_view target);
void Load_dword_constant(std::string_view text, std::string_view target);
void Load_float_constant(std::string_view text, std::string_view target);
void Load_float_constant_bytewise(std::string_view text, std::string_view target);

// Float constants into integer targets: truncated toward zero, with a warning.
void Load_w_float_constant(std::string_view text);
void Load_byte_float_constant(std::string_view text, std::string_view target);
void Load_bit_float_constant(std::string_view text, std::string_view target, int bit);
void Load_word_float_constant(std::string_view text, std::string_view target);
void Load_dword_float_constant(std::string_view text, std::string_view target);

// The value of an integer constant text as the loaders read it.
int32_t Constant_value(std::string_view text);

}  // namespace quarlo
