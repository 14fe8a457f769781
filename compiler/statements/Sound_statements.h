// Tones on pins.
//
//   SOUND2 pin1, pin2, [note1\note2\duration, ...]   two square waves at
//                        once, about 1.017 x note hertz each, for about 1 ms
//                        per duration unit (2 ms at 4 MHz and below); not on
//                        12-bit cores
#pragma once

namespace quarlo {

void Compile_sound2();

}  // namespace quarlo
