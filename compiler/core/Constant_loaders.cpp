/*
 * Defines the store and load calls for constants as no-ops: each ignores its names and texts and
 * returns, so a call emits no instruction and changes no bank or other state. Constant_value does
 * not read its text either and answers 0 whatever it is given, so its result cannot tell a zero
 * constant from another one.
 */
#include "core/Constant_loaders.h"

namespace quarlo {

void Emit_store_w(std::string_view) { }
void Store_w_to_bit(std::string_view, int) { }
void Store_w_to_word(std::string_view) { }
void Store_w_to_dword(std::string_view) { }
void Store_w_to_float(std::string_view) { }
void Load_w_constant(std::string_view) { }
void Load_byte_constant(std::string_view, std::string_view) { }
void Load_bit_constant(std::string_view, std::string_view, int) { }
void Load_word_constant(std::string_view, std::string_view) { }
void Load_dword_constant(std::string_view, std::string_view) { }
void Load_float_constant(std::string_view, std::string_view) { }
void Load_float_constant_bytewise(std::string_view, std::string_view) { }
void Load_w_float_constant(std::string_view) { }
void Load_byte_float_constant(std::string_view, std::string_view) { }
void Load_bit_float_constant(std::string_view, std::string_view, int) { }
void Load_word_float_constant(std::string_view, std::string_view) { }
void Load_dword_float_constant(std::string_view, std::string_view) { }
int32_t Constant_value(std::string_view) { return 0; }

}  // namespace quarlo
