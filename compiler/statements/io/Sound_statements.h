// Tones on pins.
//
//   FREQOUT pin, ms, freq1 [, freq2]   one sine tone, or the sum of two,
//                        for ms milliseconds as pulse-density output on the
//                        pin (fr@out1, fr@outc); not on 12-bit cores
//   DTMFOUT pin, [on [, off],] [tone, ...]   telephone tones 0-15 (digits,
//                        *, #, A-D), each on ms (200) then off ms (50)
//                        (dtmf@o); not on 12-bit cores
//   SOUND pin, [note, duration, ...]   notes 1-127 square waves of
//                        half period 128 - note steps of about 50 us,
//                        128-255 noise, 0 silence, for duration units of
//                        240 steps (noise)
//   SOUND2 pin1, pin2, [note1\note2\duration, ...]   two square waves at
//                        once, about 1.017 x note hertz each, for about 1 ms
//                        per duration unit (2 ms at 4 MHz and below); not on
//                        12-bit cores
#pragma once

namespace quarlo {

void Compile_freqout();
void Compile_dtmfout();
void Compile_sound();
void Compile_sound2();

}  // namespace quarlo
