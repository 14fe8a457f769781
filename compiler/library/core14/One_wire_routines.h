// The 1-wire routines of the 14-bit library file: one pin (GEN the port's
// address, GENH the pin's mask) driven low by clearing its TRIS bit with the
// latch bit at 0 and released to the pull-up; bits in timed slots, least
// significant first. GPR is the mode: bit 0 reset before the transfer, bit
// 1 after it, bit 2 one bit per transfer instead of eight. A written 1 and
// a read slot hold the line low for at least 1 us at every crystal (a
// device misses a shorter fall); a written 0 holds it for 60 us.
//
//   ow@out    W = the byte (bit mode: the bit in bit 0); carry set
//   ow@in     W = PP1 = the byte (bit mode: the bit in bit 0); carry set
//   ow@rst2   reset when GPR bit 0 is set; ow@rst1 when bit 1 is set
//   ow@rst    reset pulse of 500 us; with a label to jump to anywhere in the
//             program (Owfin_required) the presence pulse is tested: carry
//             set when a device answered, clear when none did
#pragma once

namespace quarlo {

void Write_owrite_block_14();   // ow@out
void Write_oread_block_14();    // ow@in
void Write_owreset1_block_14(); // ow@rst1
void Write_owreset2_block_14(); // ow@rst2
void Write_owreset_block_14();  // ow@rst, ow@fin
// Nothing: ow@fin stands inside ow@rst, whose presence test the flag turns on.
void Write_owfin_block_14();

}  // namespace quarlo
