// The tone routines of the 14-bit library file.
//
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

// The instruction cycles of one SOUND2 sample at the crystal (MHz).
int32_t Sound2_loop_cycles(int32_t xtal);

void Write_sound2_block_14();  // snd@2, snd2@lp, snd2@clrg

}  // namespace quarlo
