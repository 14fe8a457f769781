// The tone routines of the library files.
//
//   noise      W duration in units of 240 steps (about 12 ms; 0 returns at
//              once), PP1 the note, GEN, GENH the pin (port address, mask).
//              Notes 1-127 toggle the pin every 128 - note steps, 128-255
//              toggle it at that rate only when the random bit is 1 (noise),
//              0 is silence. A step is about 50 microseconds (49 cycles at
//              4 MHz; above 7 MHz a dl@us of Sound_step_delay pads it). The
//              pin is left an output. 14-bit: TNC@RND holds the random
//              state; 12-bit: PP0:PP0H, the step also working in PP3:PP3H.
//   snd@2      GEN, GENH pin 1 (port address, mask); GEN2, GEN2H pin 2;
//              PP1H:PP1, PP2H:PP2 the notes; PP0H:PP0 the duration. Both
//              pins outputs; each toggles when its 16-bit phase accumulator
//              (PP5H:PP5, PP6H:PP6) carries, the notes added once a sample
//              (doubled, and doubled again at 4 MHz and below). A sample
//              lasts exactly Sound2_loop_cycles; the duration runs 67 times.
//              A duration of 0 returns at once.
//   snd2@clrg  clears the two accumulators.
#pragma once

#include <cstdint>

namespace quarlo {

// The microseconds of dl@us in a SOUND step above 7 MHz: 50 - 224 / XTAL.
int32_t Sound_step_delay(int32_t xtal);

void Write_noise_block_14();   // noise, n@lp, n@lp1
void Write_noise_block_12();   // noise
void Write_sound2_block_14();  // snd@2, snd2@lp, snd2@clrg

}  // namespace quarlo
