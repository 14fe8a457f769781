// The multiplication routines of the 14-bit library file.
//
//   m@py    PP3H:PP3 x PP1H:PP1 -> PP0H:PP0:PP2H:PP2 (the whole 32-bit
//           product, PP2 lowest); W = PP2; PP3 shifted out, PP1 kept; PP6H
//           counts the 16 rounds.                                  22 words
//   al@mul  PP0.. x PP2.. (32 bits each) -> PP0.. = the low 32 bits.
//           With SIGNED_DWORD_TERMS: shift and add on the low 32 bits only,
//           ending when no multiplier bit is left (right for either sign);
//           work PPZ.., PP2.. shifted left.                        45 words
//           Without it: the whole 64-bit product, the high half in PPZ..;
//           PP2.. kept, PP3 counts the rounds.                     34 words
//
// Both leave through "i@nt". Register operands are written as decimal RAM
// addresses; each instruction line counts one library word.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_multiply_block_14();       // m@py
void Write_long_multiply_block_14();  // al@mul, the form by SIGNED_DWORD_TERMS

// The words each block lays down.
inline constexpr uint32_t Multiply_block_words = 22;
inline constexpr uint32_t Long_multiply_signed_words = 45;
inline constexpr uint32_t Long_multiply_unsigned_words = 34;

}  // namespace quarlo
