/*
 * Holds the shared Float_constant record and the float entry points around it. The declare, load,
 * store and move functions have empty bodies, so calling them in any order writes nothing and
 * leaves the record as it was.
 */
#include "core/Float_format.h"

namespace quarlo {

// No function in this file writes to the record, so calling one of them is no way to fill or clear
// it.
Float_constant_record Float_constant;

// The text is not parsed: "1.5" and "2" both give 0, and Float_constant is not filled in as a side
// effect.
int32_t Encode_float_constant(std::string_view) { return 0; }
void Declare_aarg() { }
void Declare_barg() { }
void Declare_float_registers() { }
void Load_aarg_from_float(std::string_view) { }
void Load_barg_from_float(std::string_view) { }
void Store_aarg_to_float(std::string_view) { }
void Load_aarg_from_dword(std::string_view) { }
void Load_barg_from_dword(std::string_view) { }
void Store_aarg_to_dword(std::string_view) { }
void Load_aarg_from_word(std::string_view) { }
void Load_barg_from_word(std::string_view) { }
void Store_aarg_to_word(std::string_view) { }
void Load_aarg_from_byte(std::string_view) { }
void Load_barg_from_byte(std::string_view) { }
void Store_aarg_to_byte(std::string_view) { }
void Load_aarg_from_bit(std::string_view, int) { }
void Load_barg_from_bit(std::string_view, int) { }
void Store_aarg_to_bit(std::string_view, int) { }
void Load_aarg_constant(std::string_view) { }
void Load_barg_constant(std::string_view) { }
void Move_bit_to_float(std::string_view, int, std::string_view) { }
void Move_byte_to_float(std::string_view, std::string_view) { }
void Move_word_to_float(std::string_view, std::string_view) { }
void Move_dword_to_float(std::string_view, std::string_view) { }
void Move_float_to_w(std::string_view) { }
void Move_float_to_byte(std::string_view, std::string_view) { }
void Move_float_to_bit(std::string_view, std::string_view, int) { }
void Move_float_to_word(std::string_view, std::string_view) { }
void Move_float_to_dword(std::string_view, std::string_view) { }

}  // namespace quarlo
