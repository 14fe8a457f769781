// Routines of the 14-bit library file behind the RANDOM function:
//
//   rn@dm    TNC@RNDH:TNC@RND -> the next state of a 16-bit linear-feedback
//            shift register (shift left, new bit 0 = bit 15 ^ bit 4 ^ bit 2
//            ^ bit 1); a state of 0 is made 1 first. W = TNC@RND.   16 words
//
// Leaves through "i@nt" (bank 0). Register operands are decimal RAM
// addresses; each instruction line counts one library word.
#pragma once

namespace quarlo {

void Write_random_block_14();   // rn@dm

}  // namespace quarlo
