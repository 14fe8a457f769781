// Float format and the float argument registers.
//
// A FLOAT is four bytes name, nameH, nameHH, nameHHH:
//   name     exponent + 127 (0 only for zero)
//   nameH    bit 7 sign (1 negative), bits 6..0 mantissa bits 22..16
//   nameHH   mantissa bits 15..8
//   nameHHH  mantissa bits 7..0
// the fields of an IEEE-754 single-precision value, exponent first, the
// leading 1 implicit; zero is four zero bytes.
//
// Accumulator A: _AEXP, TNC_AARGHHH, TNC_AARGHH, TNC_AARGH laid out as a
// FLOAT, plus TNC_AARG; as a 32-bit integer TNC_AARG (low) .. TNC_AARGHHH
// (high). Accumulator B likewise with _BEXP and TNC_BARG... . An integer
// handed to a conversion routine sits in the integer bytes from TNC_AARG
// upwards: a WORD in TNC_AARG (low) and TNC_AARGH (high).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Float_constants.h"

namespace quarlo {

void Declare_aarg();
void Declare_barg();
void Declare_float_registers();

void Load_aarg_from_float(std::string_view variable);
void Load_barg_from_float(std::string_view variable);
void Store_aarg_to_float(std::string_view variable);
void Load_aarg_from_dword(std::string_view variable);
void Load_barg_from_dword(std::string_view variable);
void Store_aarg_to_dword(std::string_view variable);
void Load_aarg_from_word(std::string_view variable);
void Load_barg_from_word(std::string_view variable);
void Store_aarg_to_word(std::string_view variable);
void Load_aarg_from_byte(std::string_view variable);
void Load_barg_from_byte(std::string_view variable);
void Store_aarg_to_byte(std::string_view variable);
void Load_aarg_from_bit(std::string_view variable, int bit);
void Load_barg_from_bit(std::string_view variable, int bit);
void Store_aarg_to_bit(std::string_view variable, int bit);
void Load_aarg_constant(std::string_view text);
void Load_barg_constant(std::string_view text);

// The move-family members with a FLOAT source or target.
void Move_bit_to_float(std::string_view source, int source_bit, std::string_view target);
void Move_byte_to_float(std::string_view source, std::string_view target);
void Move_word_to_float(std::string_view source, std::string_view target);
void Move_dword_to_float(std::string_view source, std::string_view target);
void Move_float_to_w(std::string_view source);
void Move_float_to_byte(std::string_view source, std::string_view target);
void Move_float_to_bit(std::string_view source, std::string_view target, int target_bit);
void Move_float_to_word(std::string_view source, std::string_view target);
void Move_float_to_dword(std::string_view source, std::string_view target);

}  // namespace quarlo
