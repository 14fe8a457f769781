// The float output routine out@float of the 14-bit library: a FLOAT printed
// as decimal text, an optional minus sign, the integer part in free width
// (through out@dec32), a point and W fraction digits (cut, not rounded),
// every character through ch@snd.
//
//   in   PP7 .. PP7HHH  the value as a FLOAT (PP7 the exponent byte)
//        W              the number of fraction digits, 1 to 8
//   work the binary fraction in 56 bits: TNC_AARGHHH (the top) .. TNC_AARG,
//        TNC_BARGHH .. TNC_BARG; _AEXP (digits left), _BEXP (the digit
//        being formed), PP0 .. PP0HHH and PP7 .. PP7HHH (eight times the
//        fraction while a digit is formed), GEN4H cleared for out@dec32
//   out  through i@nt
//
// The integer part is the magnitude truncated; from 2^32 up it prints as
// 4294967295. The fraction keeps every bit of the mantissa of a value of
// 2^-33 and more, so the digits are those of the value held, cut after W
// places; below 2^-33 they are all 0.                         141 words
#pragma once

namespace quarlo {

void Write_outfloat_block_14();  // out@float, fl@out

}  // namespace quarlo
