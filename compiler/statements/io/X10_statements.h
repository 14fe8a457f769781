// XIN and XOUT: X-10 power-line codes through a data pin and a
// zero-crossing pin (14- and 16-bit cores).
//
//   XIN data, zero, [variable, ...]                  a frame per variable
//   XIN data, zero, timeout, label, [variable, ...]  gives up after timeout
//                                                    start-code attempts
//                                                    and jumps to the label
//   XOUT data, zero, [house\key[\repeats], ...]      each frame sent
//                                                    repeats times (2)
//
// A received frame is a WORD: the house code in the high byte, the key
// code in the low byte.
#pragma once

namespace quarlo {

void Compile_xin();
void Compile_xout();

}  // namespace quarlo
