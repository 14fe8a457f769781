// Tone synthesis of the 14-bit library file: FREQOUT and DTMFOUT.
//
//   fr@out1  PP2H:PP2 one frequency in hertz; the second set to 0.
//   fr@out   W the first frequency's low byte, PP2H its high byte;
//            PP7H:PP7 the second frequency. Falls into fr@outc.
//   fr@outc  PP2H:PP2 and PP7H:PP7 the two frequencies.
//            GEN, GENH the pin (port address, mask); GEN2H:GEN2 the time in
//            milliseconds (0 plays 65536 ms). Two 16-bit phase
//            accumulators (PP5H:PP5, PP6H:PP6) step through the sine table;
//            the mean of the two samples drives a first-order pulse-density
//            modulator (PP4) whose carry is the pin's level. One pass of the
//            tone loop lasts Freqout_pass_cycles; Freqout_passes_per_ms
//            passes make a millisecond (PP4H counts them, PP1H:PP1 counts
//            the milliseconds up from minus the time). The pin is made an
//            output and left at its last level; the other bits of its port
//            are rewritten with their read value every pass. Leaves through
//            i@nt.
//   dtmf@o   W the tone number (its low four bits: 0-9 the digits, 10 "*",
//            11 "#", 12-15 A-D); GEN, GENH, GEN2H:GEN2 as above; GEN4H:GEN4
//            the pause after the tone in milliseconds (through dly@w).
//            dtmf@l and dtmf@r read the two 16-entry tables; each computed
//            jump carries into PCLATH, so a table may cross a 256-word
//            boundary.
#pragma once

#include <cstdint>

namespace quarlo {

// Instruction cycles of one pass of the tone loop.
inline constexpr int32_t Freqout_pass_cycles = 76;

// Passes of the tone loop in one millisecond at the crystal (MHz):
// XTAL x 250 / 76.
int32_t Freqout_passes_per_ms(int32_t xtal);

// The multiplier of the phase step f - f / 256 in 8.8 fixed point: 5120 /
// XTAL rounded (256 at 20 MHz, 512 at 10, 1280 at 4), so that a pass of
// Freqout_pass_cycles adds f x 65536 / pass rate.
int32_t Freqout_step_scale(int32_t xtal);

void Write_freqout_block_14();  // fr@out1, fr@out, fr@outc, fr@lp
void Write_dtmf_block_14();     // dtmf@o, dtmf@l, dtmf@r and their tables

}  // namespace quarlo
