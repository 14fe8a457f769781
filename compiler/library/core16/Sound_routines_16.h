// Native 16-bit core routine blocks of the tone statements: FREQOUT,
// DTMFOUT, SOUND and SOUND2. The entries and registers are those of the
// 14-bit routines (Freqout_routines.h, Sound_routines.h); the pins are
// GENL:GEN (the port's address) and GENH (the mask), GEN2L:GEN2 and GEN2H
// for SOUND2's second pin, as the statements load them. The direction bit
// is cleared in the TRIS register (TRISA - PORTA above the port) and the
// level is written to the output latch (LATA - PORTA above it) through
// FSR0, so no read of the other pins of the port is written back. Every
// road through a timed loop is counted at write time.
//
//   fr@out1, fr@out, fr@outc  one pass of the tone loop lasts
//            Freqout_pass_cycles (76) cycles on every road and writes the
//            latch once; Freqout_passes_per_ms passes and the rest of the
//            millisecond's XTAL x 250 cycles (spent once, on the road that
//            counts the millisecond) make a millisecond, and the phase steps
//            are scaled (through the hardware multiplier) to the passes of a
//            second, so the times and the frequencies are those asked. The
//            two sine samples are read by fr@sn, a computed jump into a
//            full-wave table of 256 retlw entries (fr@sin, 128 + 127 x
//            sine): no TBLRD, which the chip runs in two cycles and gpsim
//            in one, so a pass lasts the same in both.
//   dtmf@o   the tone's table byte and its two frequencies read by TBLRD
//            (dtmf@l, dtmf@r), then fr@out and dly@w for the pause.
//   noise    a step lasts Sound_step_cycles_16(XTAL) cycles on every road
//            (50 microseconds, rounded to a cycle); the random bit is the
//            RANDOM generator's (TNC@RND, stepped once a step in line).
//   snd@2    a sample lasts Sound2_loop_cycles(XTAL) cycles, as on the 14-bit
//            core; PP7 and PP7H hold the low bytes of the two latches.
//   FSR0, TBLPTR, TABLAT and PROD are destroyed.
#pragma once

#include <cstdint>
#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Sound_native_blocks_16();

// The instruction cycles of one SOUND step at the crystal (MHz): 50
// microseconds rounded, at least the 39 cycles the step's own work takes.
int32_t Sound_step_cycles_16(int32_t xtal);

void Write_freqout_block_16();  // fr@out1, fr@out, fr@outc, fr@lp, fr@sin
void Write_dtmf_block_16();     // dtmf@o, dtmf@l, dtmf@r and their tables
void Write_noise_block_16();    // noise, n@lp, n@lp1
void Write_sound2_block_16();   // snd@2, snd2@lp

}  // namespace quarlo
