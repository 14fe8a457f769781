// Delays, NAP and SLEEP.
//
//   DELAYUS amount (PAUSEUS)   microseconds: a small constant inline, else
//                              dl@us (byte) or dlus@w (PP0H:W)
//   DELAYMS amount (PAUSE)     milliseconds: dl@ms or dly@w (PP1H:W)
//   SLEEP [amount]             the Sleep instruction, or seconds through
//                              dl@s or dl@sw (PP3H:W)
//   NAP period (SNOOZE)        one watchdog sleep: 18MS, 36MS, 72MS, 144MS,
//                              288MS, 1S or 2S, or the number 0 to 6 of the
//                              period, in W to sn@ze
//
// An amount is a constant (above 255 through the word routine; 0 to 65535),
// a variable of any integer or float kind, an array element or an
// expression (computed into PP0, PP1 or PP3 as a WORD).
//
// DELAYUS with a constant below the crystal's threshold (4 MHz: 24, 8: 12,
// 10: 8, 12: 7, 16: 5, 20: 3, 24: 2; no other crystal; on the 16-bit core
// the smallest count dl@us times exactly, at any crystal) is written inline
// as the whole part of count x XTAL / 4 instruction cycles.
#pragma once

#include <cstdint>

namespace quarlo {

void Compile_delayus();
void Compile_delayms();
void Compile_sleep();
void Compile_nap();

// A DELAYUS amount read from the line and handed to dl@us or dlus@w (no
// inline form); false after a report. SERVO times its pulse with it.
bool Call_delayus_with_amount();

// The inline delay of a count of microseconds at the current XTAL; count 0
// writes "; Blank ".
void Delay_cycles(uint32_t count);
// Its building blocks: N (Emit_nop), G, L(n) (3n + 1 cycles).
// On a 12- or 14-bit device of several code pages G is two Nops and L(n)
// sets the page bits of its jump back first (one cycle more per page bit);
// the inline delay there is the loop and Nops, of the same length.
void Delay_2_cycles();
void Delay_loop(int n);

// The count below which DELAYUS is inline at a crystal (0: never).
uint32_t Inline_delay_threshold(int64_t xtal);

}  // namespace quarlo
