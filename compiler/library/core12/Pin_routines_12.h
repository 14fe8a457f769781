// The pin routines and the common exit of the 12-bit library. A pin number
// is 0-7 for PORTB bits 0-7 and 8-15 for PORTA bits 0-7 (bit 3 chooses the
// port, bits 4-7 are ignored); on a device without port A, bit 3 is ignored
// too and every pin number names PORTB.
//
//   c@pin   W pin           -> FSR port address, W mask, PP4 the pin
//   c@bt    PP4             -> W = 1 << (PP4 & 7) (computed jump, page 0)
//   p@gen   W pin           -> GEN port, GENH mask;  p@gen2 -> PP2, PP2H
//   t@gl    W pin           -> latch bit inverted, pin made an output
//   high@n / low@n  W pin   -> pin set / cleared, made an output
//   b@hi / b@lo     FSR, W mask
//   input / output  W pin   -> direction through the TRIS shadows
//   i@bi / out@t    FSR, W mask;  o@bi FSR, W inverted mask
//   i@nt                    -> bank 0, clrwdt (WATCHDOG) or nop, retlw 0
//
// The A/D routine reads the voltage on a pin (10F220, 10F222, 12F510,
// 16F506, 16F526): ADCON0 holds the analogue pins (ANS1..0, bits 7..6),
// the clock (ADCS1..0, bits 5..4, where the part has them), the channel
// (CHS1..0, bits 3..2), GO_DONE (bit 1) and ADON (bit 0); ADRES the 8-bit
// result.
//
//   rd@ad   W channel 0..3  -> PP7 the result, PP7H 0; W 0 (i@nt). The
//                              statement reads PP7 after the call.
#pragma once

namespace quarlo {

void Write_pin_gen_block_12();     // p@gen
void Write_pin_gen2_block_12();    // p@gen2
void Write_toggle_block_12();      // t@gl
void Write_pin_lookup_block_12();  // c@pin
void Write_conv_bit_block_12();    // c@bt, c@tbl
void Write_high_block_12();        // high@n
void Write_high_core_block_12();   // b@hi
void Write_low_block_12();         // low@n
void Write_low_core_block_12();    // b@lo
void Write_input_block_12();       // input
void Write_ibi_block_12();         // i@bi, in@b, in@a
void Write_output_block_12();      // output
void Write_outt_block_12();        // out@t
void Write_obi_block_12();         // o@bi, out@b, out@a
void Write_fin_block_12();         // i@nt
void Write_adin_block_12();        // rd@ad with the ADIN equates

}  // namespace quarlo
