// Native 16-bit core routine blocks: the arithmetic routines the hardware
// multiplier and the carry-using instructions serve better than the
// translated 14-bit text, and the common exit.
//
//   m@py     PP1H:PP1 * PP3H:PP3: the product's high word in PP0H:PP0, its
//            low word in PP2H:PP2 and W = PP2 (four Mulwf)
//   al@mul   PP0.. x PP2.. (32 bits each): the low 32 bits of the product
//            in PP0.., for signed and unsigned terms alike; PP2.. kept,
//            PPZ.. the sum (ten Mulwf)
//   l@div    PP0HHH..PP0 / PP2HHH..PP2, unsigned: the quotient in PP0..,
//   l@mod    the remainder in PP2..; PPZ.. holds the divisor, PP3 counts
//            (a divisor of 0 gives 4294967295 and the dividend as remainder);
//            with SIGNED_DWORD_TERMS the signed routine of the other cores
//   dv@32w   DIV32 after a multiplication: PP0H:PP0 (the high word) and
//   dv@32p   PP2H:PP2 (the low word) change places, then d@vd2 divides
//            (dv@32w takes the divisor's low byte in W)
//   i@nt     the common exit: clrwdt with WATCHDOG, return (W and the
//            flags as the routine left them)
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Arithmetic_native_blocks_16();

}  // namespace quarlo
