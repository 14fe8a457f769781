// Native 16-bit core routine blocks of the functions whose 14-bit form is a
// computed jump into a table (on this core PCL counts bytes and the jump
// needs PCLATU as well).
//
//   sin      W = angle -> W = PP0 = 127 x sine, a signed byte (cos falls in
//            with 64 added); the quarter-wave table is read by a computed
//            jump into its retlw entries, PRODL the scratch byte
//   c@bt     PP4 = bit number -> W = 1 << (PP4 & 7), in seven instructions
//            without a table
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Function_native_blocks_16();

}  // namespace quarlo
