// The float output routine out@float of the 14-bit library: a FLOAT printed
// as decimal text, an optional minus sign, the integer part in free width
// (through out@dec32), a point and W fraction digits (cut, not rounded),
// every character through ch@snd.
//
//   in   PP7 .. PP7HHH  the value as a FLOAT (PP7 the exponent byte)
//        W              the number of fraction digits, 1 to 8
//   work TNC_AARG .. TNC_AARGHHH (the binary fraction), _AEXP (digits
//        left), _BEXP (the digit being formed), GEN4H cleared for out@dec32
//   out  through i@nt
//
// The integer part is the magnitude truncated; from 2^32 up it prints as
// 4294967295.                                                    112 words
#pragma once

namespace quarlo {

void Write_outfloat_block_14();  // out@float, fl@out

}  // namespace quarlo
