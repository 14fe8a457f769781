// Native 16-bit core routine blocks of BUTTON, COUNT, POT and PWM.
//
// Each takes its pin as the statements load it: GENL:GEN the port's
// address, GENH the pin's mask. The direction register lies TRISA - PORTA
// above the port and the output latch LATA - PORTA above it on every PIC18,
// so FSR0 reaches all three from the port's address; a pin driven by a
// routine is driven through its latch (no read-modify-write of the other
// pins' levels). Every timed loop takes the same cycles on every path; its
// jumps are one-word Bra/Bc/Bnc.
//
//   but@n   W = workspace, PP6 bit 0 = the level of a pressed button, PP5 =
//           delay, PP5H = rate, PP6H bit 0 = the state to jump on -> W = new
//           workspace, carry = jump; the pin made an input; the first press
//           waits BUTTON_DELAY ms (dl@ms). The outcomes are the 14-bit
//           routine's (Button_routines.h).
//   c@nt    PP1H:PP1 = period in ms -> PP1H:PP1 = the rising edges seen,
//           W = PP1; the pin made an input. Passes of exactly 20 cycles,
//           XTAL x 50 / 4 of them a millisecond: period x passes (the
//           hardware multiplier, up to 32 bits) run exactly; a period of 0
//           runs none and counts 0. PP0, PP0H, PP2, PP2H, PP3, PP3H work.
//   pot     PP2 = scale -> W = PP0H = the reading: the latch set and the pin
//           an output for 10 ms (exact in cycles), then the latch cleared
//           and the pin driven low by its direction bit for 2 us at a time
//           (XTAL / 2 cycles, at least 2) in passes of that plus 13 cycles;
//           PP2 added to PP0H:PP0 a pass until the pin reads low; the high
//           byte, 255 when it overflows.
//   pwm     PP1 = duty, PP0H:PP0 = cycles: the pin an output, then 256 steps
//           of exactly 17 cycles a cycle, the latch set in the steps where
//           duty added to an accumulator (PP1H) carries; the pin an input
//           at the end; 0 cycles return at once. PP2 counts the steps.
//
//   inkey   -> W = the key 0 to 15 of the 4 x 4 keypad on KEYPAD_PORT (rows
//           bits 0 to 3, driven one low at a time through the latch;
//           columns bits 4 to 7), 16 for none; the first found in the order
//           of rows, then columns, wins. The 14-bit routine's counting Incf
//           would clear the carry it returns on this core: the carry is set
//           or cleared on the way out of each row's scan instead.
//
// The pin-number entries potn, pwm@n, and those of PULSOUT, PULSIN and
// RCIN (p@outn, p@inn, rc@inn) take W = the pin number: "call p@gen"
// (GENL:GEN and GENH from it), then on into their routine. COUNT
// calls p@gen itself before it loads the period: c@ntn is c@nt.
//
//   c@pin   W = pin number -> PP4 = the number, FSR0 = LATB (0 to 7) or
//           LATA (8 to 15), the whole address of the port's latch; on into
//           c@bt, which returns the mask in W.
//
// HIGH, LOW and TOGGLE by pin number set, clear and invert the pin in its
// latch (FSR0 from c@pin): a read-modify-write of the port would write the
// levels the other pins read (0 on an analogue pin) into their latches.
// They and INPUT and OUTPUT reach the pin's direction register through FSR0
// on the latch, W the mask:
//   o@bi    the pin an output: FSR0 moved TRISA - LATA up to the TRIS
//           register, W (the mask inverted) ANDed into it; on into i@nt.
//   i@bi    the pin an input: the same, W ORed in; out through i@nt.
// (The 14-bit forms set FSR bit 7 to reach TRIS, which on this core would
// leave FSR0 on the port.) PRODL keeps the mask while FSR0 moves.
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Pin_statement_native_blocks_16();

void Write_button_block_16();        // but@n
void Write_counter_block_16();       // c@ntn
void Write_counter_core_block_16();  // c@nt
void Write_pot_pin_block_16();       // potn
void Write_pot_block_16();           // pot
void Write_pwm_pin_block_16();       // pwm@n
void Write_pwm_block_16();           // pwm
void Write_keypad_block_16();        // inkey, Scan@row
void Write_pin_lookup_block_16();    // c@pin
void Write_pulsout_pin_block_16();   // p@outn
void Write_pulsin_pin_block_16();    // p@inn
void Write_rcin_pin_block_16();      // rc@inn
void Write_obi_block_16();           // o@bi
void Write_ibi_block_16();           // i@bi

}  // namespace quarlo
