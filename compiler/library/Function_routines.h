// Routines of the 14-bit library file behind the RANDOM, SIN and COS
// functions:
//
//   cos      W = angle (256ths of a turn): adds 64, falls into sin.  1 word
//   sin      W = angle -> W = PP0 = 127 x sine, a signed byte; returns
//            with "return", PCLATH cleared, no bank selected. si@g is the
//            quarter-wave table's computed jump (65 retlw words), so the
//            block must lie in the first 256 words.   11 words + 65 table
////   rn@dm    TNC@RNDH:TNC@RND -> the next state of a 16-bit linear-feedback
//            shift register (shift left, new bit 0 = bit 15 ^ bit 4 ^ bit 2
//            ^ bit 1); a state of 0 is made 1 first. W = TNC@RND.   16 words
//
// rn@dm leaves through "i@nt" (bank 0). Register operands are decimal RAM
// addresses; each instruction line counts one library word.
#pragma once

namespace quarlo {

void Write_random_block_14();   // rn@dm
void Write_cos_block_14();      // cos
void Write_sin_block_14();      // sin, sin@a, si@g

// The quarter-wave sine table: 127 x sin(i x 90/64 degrees) rounded, for i
// = 0 to 64, as seven "dt" lines (65 words, counted here). Both cores' sine
// routines jump into it.
void Write_sine_table();

}  // namespace quarlo
