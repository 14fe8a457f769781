// The timing routines of the 12-bit library file.
//
//   sn@ze    W = period 0 to 7: OPTION loaded with the upper four bits of the
//            OPTION_REG shadow, the prescaler on the watchdog at 2^period;
//            sleep through e@sleep; out through i@nt.                8 words
//   dl@s     W = seconds (dl@sw: PP3H:W): N = seconds x 28444 >> 16 through
//            m@py, then N + 1 sleeps with the prescaler at 1:128.   18 words
//   e@sleep  the Sleep instruction. The watchdog wakes the core with a reset;
//            the start-up code sees it and returns to the caller.    1 word
//   dl@ms    W = milliseconds (dly@w: PP1H:W): one dlus@w of
//            1000 - 36 / XTAL microseconds per millisecond.         13 words
//   dl@us    W = microseconds (dlus@w: PP0H:W), from the form's threshold on
//            n - 2 to n microseconds; one form per crystal of 4, 8, 10, 12,
//            16 and 20 MHz; every full 256 of the count takes 256 microseconds.
//                                                22, 20, 21, 23, 16, 17 words
//
// Every routine but e@sleep returns W = 0; "wdt" positions are clrwdt with
// the watchdog on, else nop.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_snooze_block_12();   // sn@ze
void Write_sleep_block_12();    // dl@s, dl@sw
void Write_e_sleep_block_12();  // e@sleep
void Write_delayms_block_12();  // dl@ms, dly@w
void Write_delayus_block_12();  // dl@us, dlus@w

struct Delayus_form;
// The 12-bit form of a crystal: the lines after "dl@us clrf {PP0H}" and
// "dlus@w movwf {PP0}"; nullptr when none.
const Delayus_form* Delayus_form_12(int64_t xtal);

}  // namespace quarlo
