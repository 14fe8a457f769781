// Native 16-bit core routine blocks of the 1-wire (OWRITE, OREAD), X-10
// (XIN, XOUT) and shift-register (SHIN, SHOUT) statements.
//
// The entries and registers are those of the 14-bit routines
// (One_wire_routines.h, X10_routines.h, Shift_routines.h): a pin is its
// port's address in GENL:GEN (GEN2L:GEN2 for the second pin) and its mask
// in GENH (GEN2H), as the statements load it. FSR0 reaches the pin's
// registers: its output latch LATx lies LATA - PORTA above the port, its
// direction register TRISA - PORTA above it. The routines write the latch,
// never the port, so no read-modify-write copies the other pins' levels.
//
// Times are counted in instruction cycles when the block is written, at
// XTAL / 4 cycles a microsecond (rounded), so they hold exactly at every
// crystal; every jump inside a timed path is a one-word Bra.
//
// 1-wire (ow@out, ow@in, ow@rst with ow@fin): the latch bit is cleared
// once; the line is driven low by clearing its TRIS bit and released by
// setting it. A write slot and a read slot each last 70 us from the line's
// fall to the next slot's. A 1 releases the line 3 cycles after its fall,
// a 0 after 60 us; a read slot releases it 2 cycles after the fall and
// samples it 12 us after the fall. Both short lows last at least 1 us (a
// device misses a shorter one): at fast crystals they are stretched. A reset holds the line low 500 us; with
// the presence test (Owfin_required) it samples 100 us after the release:
// the line high returns at once with the carry clear (no device), else the
// routine waits 400 us more and leaves through ow@fin with the carry set.
// Without the test the reset waits 500 us after the release.
//
// X-10 (x@in, x@in2, x@out, x@out2, x@zn and their helpers): a 1 on the
// line is three bursts of 1000 us, 2770 us from one start to the next, the
// first 13 cycles after the poll of x@zn that saw the crossing (x@zn polls
// every 5 cycles, 6 with the watchdog); a received half-cycle is sampled
// 250 us after that poll. The transmit pin is driven through its latch.
//
// SHIN and SHOUT (sh@in, sh@ot, b@sht): a clock pulse lasts SHIFT_DELAYUS
// microseconds, or 2 us when that is 0 (at least 2 cycles); a pulse longer
// than the counted loops reach goes through dlus@w and lasts 3 cycles
// more. The data pin takes each bit in one write of its latch.
//
// p@gen, p@gen2: the pin-number helpers load the port's high byte too.
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Wire_native_blocks_16();

void Write_owrite_block_16();     // ow@out
void Write_oread_block_16();      // ow@in
void Write_owreset_block_16();    // ow@rst, ow@fin
void Write_xin_block_16();        // x@in (and x@in2 when both are wanted)
void Write_xin_gb_block_16();     // x@in2 alone
void Write_xout_block_16();       // x@out2, x@out, x@otlt, then x@zn
void Write_shin_block_16();       // sh@in8, sh@in
void Write_shout_block_16();      // sh@ot8, sh@ot
void Write_bit_shift_block_16();  // b@sht

// The pin-number helpers the statements above call for a pin given as a
// number: the 16-bit forms also load the port's high byte (GENL, GEN2L),
// which the routines' FSR0 takes.
void Write_pin_gen_block_16();   // p@gen
void Write_pin_gen2_block_16();  // p@gen2

}  // namespace quarlo
