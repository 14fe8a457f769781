// The timing routines of the 14-bit library file, in their writing order.
//
//   sn@ze   W = period 0 to 7: the watchdog prescaler set to 2^period, one
//           clrwdt and sleep (the watchdog wakes the device); afterwards the
//           prescaler stays on the watchdog at 1:128; out through i@nt.
//                                                                   10 words
//   dl@s    W = seconds (dl@sw: PP3H:W): floor(seconds x 28444 / 65536) + 1
//           sleeps of the watchdog at 1:128 (a nominal 2.304 s each), through
//           m@py; out through i@nt.                                 20 words
//   dl@ms   W = milliseconds (dly@w: PP1H:W): one pass per millisecond, each
//           a call of dlus@w with Millisecond_fill microseconds and 13 cycles
//           of its own; 0 returns at once; out through i@nt.        13 words
//   dl@us   W = microseconds (dlus@w: PP0H:W): "movlw n" and the call of
//           dl@us take n x XTAL/4 cycles up to the end of the return, from
//           the form's minimum n up; plain return, bank left as found.
//           One form per crystal: 4, 8, 10, 12, 16, 20 and 24 MHz.
//                                         21, 20, 21, 22, 16, 16, 18 words
//
// Register operands are decimal RAM addresses; every instruction line counts
// one library word; "wdt" positions are clrwdt with the watchdog on, else nop.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace quarlo {

// A microsecond form: its crystal and its template lines (Routine_template.h).
struct Delayus_form {
    int xtal;
    std::initializer_list<std::string_view> lines;
};
// The form of a crystal among forms; nullptr when there is none.
const Delayus_form* Find_delayus_form(std::span<const Delayus_form> forms, int64_t xtal);
// The 14-bit form of a crystal (from "dl@us clrf {PP0H}"); nullptr when none.
const Delayus_form* Delayus_form_14(int64_t xtal);

void Write_snooze_block_14();   // sn@ze
void Write_sleep_block_14();    // dl@s, dl@sw
void Write_delayms_block_14();  // dl@ms, dly@w
void Write_delayus_block_14();  // dl@us, dlus@w (the form of the XTAL setting)

// 1000 - 36 / XTAL: the microseconds dly@w asks of dlus@w per millisecond.
uint32_t Millisecond_fill(int64_t xtal);

inline constexpr uint32_t Snooze_block_words = 10;
inline constexpr uint32_t Sleep_block_words = 20;
inline constexpr uint32_t Delayms_block_words = 13;

}  // namespace quarlo
