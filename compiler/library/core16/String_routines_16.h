// Native 16-bit core routine blocks of the string output.
//
//   sb@strout  W = the low byte of a STR array's address, PP2H its high
//              byte, GEN4 the count: each byte up to the count or to the
//              first 0 sent through ch@snd (with SEROUT's time-out, the
//              carry clear from ch@snd ends it). FSR0 takes the whole
//              address, set in full for each element (a send routine may
//              use FSR0 itself), counting on across a 256-byte boundary:
//              the 14-bit block selects the bank through IRP, which this
//              core has not.
//
//   c@strout   W = the low byte of a CDATA string's code-memory address,
//              GEN4H its high byte: each byte up to the first 0, at most
//              256 (counted in CSTR@CT), read with TBLRD and sent through
//              ch@snd (with SEROUT's time-out, the carry clear from
//              ch@snd ends it).
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> String_native_blocks_16();

void Write_sbstrout_block_16();  // sb@strout
void Write_cstr_block_16();      // c@strout

}  // namespace quarlo
