// MAX, MIN and SQR routines of the 14-bit library file, in their writing
// order. The MAX and MIN entries fall into one another and into the common
// tail; the result of all six is PP0H:PP0 = the larger (MAX) or smaller
// (MIN) operand, compared unsigned, W = PP0; the first operand stays when
// both are equal.
//
//   max@b   PP0 byte, W byte: clears PP0H, falls into max@w.        1 word
//   max@w   PP0H:PP0 word, W byte: clears PP1H, falls into ma@x.   1 word
//   ma@x    PP0H:PP0, PP1H:W: "call t@lt" (t@lt stores W into PP1),
//           then, when a MIN entry is also written, "goto max@min"
//           (and Max_min_jump_required is set).             1 or 2 words
//   min@b, min@w, mi@n  the same through "call t@gt".      1, 1, 1 words
//   max@min the zero flag clear (the relation held) copies PP1H:PP1 into
//           PP0H:PP0; W := PP0; return.                             8 words
//   sq@r    W byte: clears PP0H, falls into sqr@w.                  1 word
//   sqr@w   W low, PP0H high; sqr@p PP0H:PP0 -> W = the integer square
//           root (rounded down), PP2H:PP2 the remainder, PP1H:PP1 twice
//           the root; PP3 counts the eight steps.   42 words, 43 with WATCHDOG
//
// Register operands are decimal RAM addresses; each instruction line counts
// one library word.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_max_byte_block_14();   // max@b
void Write_max_word_block_14();   // max@w
void Write_max_block_14();        // ma@x
void Write_min_byte_block_14();   // min@b
void Write_min_word_block_14();   // min@w
void Write_min_block_14();        // mi@n
void Write_max_min_block_14();    // max@min
void Write_sqr_byte_block_14();   // sq@r
void Write_sqr_word_block_14();   // sqr@w, sqr@p

inline constexpr uint32_t Max_min_tail_words = 8;
inline constexpr uint32_t Sqr_word_block_words = 42;  // + 1 with WATCHDOG

}  // namespace quarlo
