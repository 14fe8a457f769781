// Native 16-bit core routine blocks: the delay routines.
//
//   dl@us / dlus@w   W (PP0H:W) microseconds
//   dl@ms / dly@w    W (PP1H:W) milliseconds
//   dl@s / dl@sw     W (PP3H:W) seconds of watchdog sleep
//   sn@ze            one watchdog sleep (NAP)
//
// The delays count instruction cycles at the crystal XTAL (MHz, any value
// from 1 up): a microsecond is XTAL / 4 cycles, so n microseconds are
// floor(n x XTAL / 4) cycles; the hardware multiplier gives that product at
// run time, so no crystal needs a form of its own. Timing contracts:
//   - "movlw n", the call of dl@us and the routine up to the end of its
//     return take floor(n x XTAL / 4) cycles for every n from
//     Delayus_minimum_16(XTAL) to 255 (dlus@w with PP0H:W = n: that time
//     less 4 cycles from its first instruction, for n up to 65535); a
//     smaller n takes the time of the minimum or less;
//   - "movlw n" and the call of dl@ms take n x 250 x XTAL cycles up to the
//     end of the return (n from 1 to 255; dly@w with PP1H:W = n one cycle
//     less from its first instruction); n = 0 returns at once.
// Every 64 x XTAL cycles of a long delay the watchdog is cleared when
// WATCHDOG is on. The routines keep the bank selection and return with a
// plain return.
#pragma once

#include <cstdint>
#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Delay_native_blocks_16();

// The smallest DELAYUS count that dl@us times exactly at the crystal (MHz);
// a DELAYUS constant below it is written inline.
uint32_t Delayus_minimum_16(int64_t xtal);

}  // namespace quarlo
