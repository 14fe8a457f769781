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
//   bin@bcd8   W = byte; bin@bcd16 PP0H high, W low; bin@bcd16b PP0H:PP0;
//   bin@bcd32  PP0..PP0HHH -> packed BCD, most significant first, in PP7,
//              PP7H, PP7HH, PP7HHH, PP8; W = PP8; PP0.. cleared.
//   bcd@bin16  W = most significant BCD byte, PP2HHH and PP3 the others;
//   bcd@bin32  PP2, PP2H, PP2HH, PP2HHH, PP3 (tens and units) -> the
//              binary value in PP0..PP0HHH, W = PP0.
// The BCD bytes are addressed by name, one correction per byte, so they
// need not lie side by side in RAM.
//
// rn@dm and the BCD routines leave through "i@nt" (bank 0). Register operands are decimal RAM
// addresses; each instruction line counts one library word.
#pragma once

namespace quarlo {

void Write_random_block_14();   // rn@dm
void Write_bin2bcd8_block_14();    // bin@bcd8
void Write_bin2bcd16_block_14();   // bin@bcd16b, bin@bcd16
void Write_bin2bcd32_block_14();   // bin@bcd32
void Write_bcd2bin16_block_14();   // bcd@bin16
void Write_bcd2bin32_block_14();   // bcd@bin32
void Write_cos_block_14();      // cos
void Write_sin_block_14();      // sin, sin@a, si@g

// The quarter-wave sine table: 127 x sin(i x 90/64 degrees) rounded, for i
// = 0 to 64, as seven "dt" lines (65 words, counted here). Both cores' sine
// routines jump into it.
void Write_sine_table();

}  // namespace quarlo
