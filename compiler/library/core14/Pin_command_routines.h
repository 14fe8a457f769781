// The pin command routines of the 14-bit library file, in their writing
// order. The entries take W = pin number (0 to 7 PORTB, 8 to 15 PORTA) and
// convert it with c@pin; the cores take FSR = port address and W = mask (the
// inverted mask for o@bi). A port's TRIS register is its address + 128, so
// bit 7 of FSR turns the port pointer into the TRIS pointer. Each block falls
// into the one after it; o@bi falls into i@nt, which must follow.
//
//   high@n  call c@pin, fall into b@hi                                1 word
//   b@hi    latch bit set, then out@t                                2 words
//   low@n   call c@pin, fall into b@lo                                1 word
//   b@lo    latch bit cleared, then o@bi                             3 words
//   input   call c@pin, fall into i@bi                                1 word
//   i@bi    TRIS bit set (input); out through i@nt                   3 words
//   output  call c@pin, fall into out@t                               1 word
//   out@t   mask inverted, fall into o@bi                             1 word
//   o@bi    TRIS bit cleared (output), fall into i@nt                2 words
#pragma once

namespace quarlo {

void Write_high_block_14();       // high@n
void Write_high_core_block_14();  // b@hi
void Write_low_block_14();        // low@n
void Write_low_core_block_14();   // b@lo
void Write_input_block_14();      // input
void Write_ibi_block_14();        // i@bi
void Write_output_block_14();     // output
void Write_outt_block_14();       // out@t
void Write_obi_block_14();        // o@bi

}  // namespace quarlo
