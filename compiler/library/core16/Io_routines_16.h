// Native 16-bit core routine blocks of the peripheral statements.
//
// RSOUT and RSIN: the same entries and registers as the 14-bit routines
// (Serial_routines.h); the pin's direction is set in its TRIS register by
// name (the SFRs are all in the access bank), RSOUT writes the pin's output
// latch (LATx: no read-modify-write of the other pins), and every jump inside a
// timed path is a one-word Bra or Rcall. A bit lasts exactly the bit time
// in cycles (XTAL x 250000 / SERIAL_BAUD, rounded): sr@dly burns it less
// the 14 cycles the frame loops spend themselves, counted at write time, so
// no microsecond rounding enters (19200 baud at 4 MHz is 52 cycles a bit).
// rsin@st waits half a bit after the start edge, so every sample falls in
// the middle of its bit. The time-out loop of rsin2 counts passes of 20
// cycles, lengthened to 20 x k cycles when a millisecond holds more than
// 255 passes (crystals above 20 MHz).
//
// HSERIN and HRSIN with a time-out (hrsin2): the same pass as rsin2's,
// waiting on RCIF; GENH:GEN milliseconds, the first one shortened by the
// cycles of the call and the exit.
//
// PULSOUT, PULSIN and RCIN take the pin as GENL:GEN (the port's address)
// and GENH (the mask), as the statements load it, and reach it through
// FSR0 (its TRIS register TRISA - PORTA above it). p@out: the pin an
// output, its latch (LATA - PORTA above the port) toggled for PP0H:PP0 x
// 10 cycles (the two toggles exactly that far apart), toggled back.
// p@in / rc@in (PP0 bit 0 the level to time) and fl@st: the count of
// 10-cycle samples in PP0H:PP0, as on the 14-bit core.
//
// The statements whose 14-bit routines reach their pin through FSR with
// bit 7 selecting TRIS have native routines of their own: software serial
// (Software_serial_routines_16.h), tones (Sound_routines_16.h), 1-wire,
// X-10 and shift registers (Wire_routines_16.h), BUTTON, COUNT, POT, PWM
// and the keypad (Pin_statement_routines_16.h).
//
// ADIN (rd@ad): W = channel; W = PP7 = low byte, PP7H = high byte. Two
// register layouts, chosen by the names the part's header has:
//   ADCON2 declared (18F4520, 18F1320, K-series), or the acquisition time
//     ACQT0 named without it (the J11 and J50 parts: ADCON1 is ADFM ADCAL
//     ACQT2..0 ADCS2..0): the channel in ADCON0 from bit 2, the field 4
//     bits wide (5 with CHS4, and on the 18F24K50 family, whose header
//     names none: Adc_channel_field_bits), ADON set, ADCON0's bits above
//     the field (the references VCFG1..0 where they lie there) kept; the
//     conversion clock ADIN_TAD & 7 in bits 2..0 of ADCON2, or of ADCON1
//     on the J parts, the register's other bits kept.
//   ADCHS declared (18F2331, 18F2431, 18F4331, 18F4431: the converter
//     selects channels in groups): the channel's group in ADCON0's ACMOD
//     in single-channel, single-shot mode, the channel within the group in
//     ADCHS; FIFOEN cleared, so the result stands in ADRESH:ADRESL; the
//     clock in ADCON2 as above.
//   otherwise (18F452 and its kin): ADCON0 = clock (ADIN_TAD & 3) << 6 |
//     channel << 3 | ADON; ADIN_TAD bit 2 goes to ADCON1's ADCS2 where the
//     part has it.
// A result of 8 bits or less is ADRESH (left justified after reset); more
// bits read ADRESH:ADRESL (the program selects right justification).
//
// The LCD print routine, the software I2C line drivers,
// the MSSP start condition and HPWM (CCP1/CCP2 with timer 2; the CCP pin's
// direction) are the 14-bit blocks, their direction-register
// accesses renamed (Rename_bank_1_ports_16), then translated as the shared
// blocks are; the LCD's pins and the bus lines' cleared levels are written
// to the latches (Latch_outputs_16; the bus lines are still driven by their
// direction bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Io_native_blocks_16();

void Write_rsout_block_16();         // rsout@, equates, rsout, rso@bit
void Write_rsin_timeout_block_16();  // RSIN equates, rsin2
void Write_rsin_block_16();          // rsin
void Write_rsin_start_block_16();    // rsin@st
void Write_serial_delay_block_16();  // SERIAL_BAUD equate, sr@dly
void Write_adin_block_16();          // ADIN equates, rd@ad
void Write_pulsout_core_block_16();  // p@out
void Write_pulsin_core_block_16();   // p@in
void Write_rcin_core_block_16();     // rc@in
void Write_flst_block_16();          // fl@st

// The 14-bit routines reach a pin's direction register as its port register
// in bank 1 (bsf STATUS,5 ... bcf STATUS,5): PORTB in bank 1 is TRISB. The
// 16-bit core has no such mirror: in the library lines from `from` on,
// inside such a window a port operand (name or address) becomes its TRIS
// register, and OPTION_REG becomes INTCON2 (bit 7, the port B pull-ups, is
// RBPU there). The window opens and closes at the RP0 steps of
// Bank_step_of_16 and closes at a goto, return or retlw that no skip guards.
// The bank lines themselves stay (the translation drops them). A port
// operand after a label inside a window is a library failure: code that
// jumps to the label from bank 0 would reach the TRIS register for the port,
// and the text does not say where its jumps come from.
void Rename_bank_1_ports_16(std::size_t from);

// In the library lines from `from` on, every write of a port by name (Bsf,
// Bcf, Movwf, Clrf, and the read-modify-write instructions with the
// destination f) writes the port's latch instead (Port_to_latch): a PIC18
// port written back copies the levels its pins read (0 on an analogue pin)
// into their latches. Run after the bank-1 renaming: the port operands left
// are the pins' output levels; the port's reads stay.
void Latch_outputs_16(std::size_t from);

// A shared 14-bit block on this core: its lines written by `writer`, its
// bank-1 ports renamed (Rename_bank_1_ports_16), each of `passes` run over
// its lines in turn (Latch_outputs_16: the outputs to the latches), then
// translated (Translate_library_lines_16).
void Write_shared_block_16(void (*writer)(), std::initializer_list<void (*)(std::size_t from)> passes = {});

// Passes of a time-out loop in one millisecond, and the loop's pass
// length in cycles (20 x k, the smallest k that keeps the passes <= 255).
struct Timeout_loop_16 {
    int64_t passes;
    int64_t cycles;
};
Timeout_loop_16 Timeout_loop_of_16(int64_t xtal);

}  // namespace quarlo
