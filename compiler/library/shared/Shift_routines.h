// The synchronous serial routines of the 14-bit library file (SHIN and
// SHOUT): GEN, GENH the data pin and GEN2, GEN2H the clock pin (port
// address and bit mask), GPR the mode (bit 0 the order opposite to the
// routine's own, bit 1 sample after the clock pulse, bit 2 clock idles
// high), W the number of bits, PP0H:PP0 the value.
//
//   sh@in8 / sh@in   bits in, each entering bit 0 (most significant first);
//                    PP0H:PP0 and W = PP0 the value
//   sh@ot8 / sh@ot   bits out from bit 0 (least significant first)
//   b@sht            one clock pulse on the clock pin
#pragma once

namespace quarlo {

void Write_shin_block_14();        // sh@in8, sh@in
void Write_shout_block_14();       // sh@ot8, sh@ot
void Write_bit_shift_block_14();   // b@sht

}  // namespace quarlo

namespace quarlo {

// The same routines of the 12-bit library file: the clock pin in PP2, PP2H;
// directions through b@hi, b@lo, i@bi and o@bi; s@tg the clock pulse (no
// SHIFT_DELAYUS on this core). W = 0 on return; the value in PP0H:PP0.
void Write_shin_block_12();   // sh@in8, sh@in
void Write_shout_block_12();  // sh@ot8, sh@ot
void Write_clock_pulse_block_12();  // s@tg

}  // namespace quarlo
