// The shift routines of the 14-bit library file. Every shift is logical:
// zeros enter at the vacated end. The count comes in W as an unsigned byte:
// 0 leaves the value, a count at or above the width gives 0.
//
//   ll@sll  PP2..PP2HHH shifted left, PP4 counts (ends 0)    11 words, 12 with WATCHDOG
//   ll@slr  PP2..PP2HHH shifted right                          11 words, 12 with WATCHDOG
//   l@sh    PP0H:PP0 shifted left, W = PP0                     8 words
//   r@sh    PP0H:PP0 shifted right, W = PP0                    8 words
//
// Each leaves through "i@nt"; register operands are decimal RAM addresses.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_left_shift32_block_14();   // ll@sll
void Write_right_shift32_block_14();  // ll@slr
void Write_left_shift_block_14();     // l@sh
void Write_right_shift_block_14();    // r@sh

inline constexpr uint32_t Shift32_block_words = 11;  // + 1 with WATCHDOG
inline constexpr uint32_t Shift16_block_words = 8;

}  // namespace quarlo
