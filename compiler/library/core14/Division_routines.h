// The division routines of the 14-bit library file, in their writing order:
//
//   dig     PP0H:PP0 value, W = digit number n (0 the units)
//           -> W = PP2 = digit n (0 to 9; 0 above the value's digits),
//           PP0H:PP0 = value / 10^(n+1); d@b: W = divisor, PP3H = number
//           of divisions. Calls d@vd PP3H times.                   10 words
//   l@div, l@mod (one routine) PP0.. dividend, PP2.. divisor
//           -> PP0.. quotient, PP2.. remainder.
//           With SIGNED_DWORD_TERMS: the signed division written here
//           (quotient truncated toward zero, remainder with the dividend's
//           sign, a divisor of 0 gives 0 and 0), work PPZ.. and PP3.
//           Otherwise the include line of DIV32_SRC.INC (unsigned; a divisor
//           of 0 gives 4294967295 and the dividend), counted with the
//           file's real size.
//   dv@32   W = byte divisor: clears PP1H, falls into dv@32w.        1 word
//   dv@32w  PP1H:W divisor; dv@32p PP1H:PP1 divisor. The 32-bit dividend
//           PP0H:PP0:PP2H:PP2 (as m@py leaves it) is swapped into place
//           and divided by d@vd2.                                  14 words
//   d@vd    PP0H:PP0 / PP1H:PP1 -> PP0H:PP0 quotient, PP2H:PP2 remainder,
//           W = PP0; d@vd2 starts from the remainder in PP2H:PP2. The bit
//           that leaves the top of the remainder is kept (the subtraction
//           is then forced), so a 32-bit dividend divides exactly whenever
//           the quotient fits in 16 bits. A divisor of 0 gives 65535 and
//           the dividend.                                          30 words
//
// All leave through "i@nt" (bank 0). Register operands are decimal RAM
// addresses; each instruction line counts one library word.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_dig_block_14();            // dig, d@b
void Write_long_divide_block_14();    // l@div, l@mod, by SIGNED_DWORD_TERMS
void Write_div32_byte_block_14();     // dv@32
void Write_div32_word_block_14();     // dv@32w, dv@32p
void Write_divide_block_14();         // d@vd, d@vd2

inline constexpr uint32_t Dig_block_words = 10;
inline constexpr uint32_t Div32_byte_block_words = 1;
inline constexpr uint32_t Div32_word_block_words = 14;
inline constexpr uint32_t Divide_block_words = 30;
// The program words of inc/DIV32_SRC.INC.
inline constexpr uint32_t Div32_source_words = 59;

}  // namespace quarlo
