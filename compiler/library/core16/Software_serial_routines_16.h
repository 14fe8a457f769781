// Native 16-bit core routine blocks of SERIN and SEROUT.
//
// The entries and registers are those of the 14-bit routines
// (Serial_routines.h): GENL:GEN the data pin's port address and GENH its
// mask, GEN2L:GEN2 and GEN2H the flow pin, PP5H:PP5 the mode word (bits 0
// to 12 the bit time in microseconds less 20, bit 13 even parity, bit 14
// inverted, bit 15 open drive), GEN3H:GEN3 the SERIN time-out or the
// SEROUT pace in milliseconds, PP7H:PP7 the SEROUT flow time-out; W = PP1
// the byte received (PP4 bit 0 set after a parity error), W the character
// to send; carry clear after a time-out.
//
// A pin is reached through FSR0: its port for reading, its output latch
// (LATx, LATA - PORTA above the port) for a driven line and its direction
// register (TRISA - PORTA above) for an open drive. A driven line is set
// to its idle level before the pin becomes an output, so no glitch comes
// ahead of the start bit.
//
// Where every SERIN and SEROUT of the program gives one and the same
// constant bit time (Constant_serial_bit_cycles), the bits are timed by
// constants, as RSOUT's: srin@d a straight wait of the bit's cycles less
// the frame loops' own, srin@bn one of half a bit, srin@p nothing; the
// shortest bit is then the frame loops' 19 cycles (38400 baud at 4 MHz is
// 26). Otherwise the mode word is timed at run time:
// bit times are exact in cycles: a bit lasts (mode + 20) x XTAL / 4
// cycles (exactly where XTAL is a multiple of 4). srin@p turns the mode
// word once per character into microseconds to spend: PRODH:PRODL the
// whole bit less the cycles the frame loops and srin@d spend themselves
// (counted at write time), PP1H:PP4 the wait from the start edge to the
// middle of bit 0. srin@d spends them in loop passes of 2^shift us, the
// low bits of the count each by a straight wait, for the frame loops, both
// of which spend the same cycles of their own per bit, so every pin write
// of a frame and every sample lies exactly one bit time after the last. A
// bit time shorter than the loops' own cycles is spent as their cycles
// alone.
//
//   serin, srin@t, srin@f, srin@ft   receive (srin@s the common tail)
//   serout, sro@f, sro@t             send (sro@x the frame, sro@b a bit)
//   sro@gf                           carry = 1 while the flow pin shows stop
//   srin@p, srin@d, srin@bn          the bit timing
//   sb@strout                        the STR item's element loop
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Software_serial_native_blocks_16();

void Write_srin_f_block_16();   // srin@f
void Write_srin_ft_block_16();  // srin@ft
void Write_srin_t_block_16();   // srin@t
void Write_serin_block_16();    // serin
void Write_srin_s_block_16();   // srin@s
void Write_sro_t_block_16();    // sro@t
void Write_sro_f_block_16();    // sro@f
void Write_serout_block_16();   // serout
void Write_sro_x_block_16();    // sro@x, sro@b
void Write_sro_gf_block_16();   // sro@gf
void Write_srin_sd_block_16();  // srin@p, srin@d, srin@bn

// The bit timing at a crystal (MHz): loop passes of 2^shift microseconds,
// `pass` cycles each; `offset` microseconds taken from every bit time for
// the cycles the loops spend themselves, `pad` cycles making that exact;
// `half_offset` microseconds taken from half a bit time for the wait from
// the start edge to the middle of bit 0.
struct Serial_timing_16 {
    int shift;
    int64_t pass;
    int64_t offset;
    int64_t pad;
    int64_t half_offset;
};
Serial_timing_16 Serial_timing_of_16(int64_t xtal);

// The bit time in cycles, (bits + 20) x XTAL / 4 rounded, when every
// SERIN and SEROUT of the program has one constant mode word of the same
// bit time and none takes its mode word at run time; none otherwise.
std::optional<int64_t> Constant_serial_bit_cycles();

// The cycles of the bit a constant mode word gives on the 16-bit core: its
// own, or the shortest the routines make (the frame loops' with a
// constant bit time, else the run-time timing's own).
int64_t Serial_mode_word_cycles_16(uint32_t mode);
// "<statement> mode M (R baud) at X MHz gives G baud (+d.d%)" when that
// rate is more than 2.5% off the one the mode word asks; "" otherwise.
std::string Serial_mode_word_warning_16(std::string_view statement, uint32_t mode);

}  // namespace quarlo
