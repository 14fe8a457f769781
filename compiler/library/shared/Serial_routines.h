// The software serial routines of both library files: characters sent and
// received on one port pin, timed by counted instructions from XTAL and
// the declared settings.
//
// RSOUT and RSIN (pin, mode, baud, pace and time-out fixed in the library
// text by DECLARE RSOUT_PIN, RSIN_PIN, RSOUT_MODE, RSIN_MODE, SERIAL_BAUD,
// RSOUT_PACE, RSIN_TIMEOUT): one start bit, eight data bits, the least
// significant first, one stop bit.
//   14-bit core:
//     rsout@ / rsout   W = character, sent; W kept (through i@nt)
//     rso@bit          C = the bit: the pin set, then one bit time
//     rsin2            W = the byte, carry set; carry clear and W = 255
//                      after RSIN_TIMEOUT milliseconds without a start bit
//     rsin             W = the byte, waiting without limit
//     rsin@st          the receive tail of both (quarter bit, 8 samples)
//     sr@dly           one bit time: 1000000 / SERIAL_BAUD - 52 / XTAL us
//   12-bit core:
//     rsout / rsoutd / rsoutb / r@bi   W (rsoutb: PP1) = character
//     rsin2            PP3:PP3H = time-out in ms; PP1 = the byte, carry set;
//                      carry clear on a time-out
//     rsin             PP1 = the byte; the receive code runs on into sr@dly
//
// SERIN and SEROUT (14-bit core only; pin, mode word, pace and time-out
// loaded by the statement at run time):
//   GEN:GENH data pin (port address, bit mask), GEN2:GEN2H flow pin,
//   PP5:PP5H mode word (bits 0-12 bit time in us - 20, bit 13 parity,
//   bit 14 inverted, bit 15 open drive), GEN3:GEN3H SERIN time-out or
//   SEROUT pace in ms, PP7:PP7H SEROUT flow time-out in ms.
//     serin, srin@t, srin@f, srin@ft   W = PP1 = the byte; the timed forms
//                                      return carry clear on a time-out
//     serout, sro@f, sro@t             W = the character; sro@t returns
//                                      carry clear when the flow pin never
//                                      showed go
//     srin@s, srin@b, sro@x, sro@b, sro@gf, srin@sd, srin@d   inner parts
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// The rate RSOUT and RSIN give on the 12- and 14-bit cores (`core`) with a
// bit time of `microseconds` (Serial_bit_time): a bit is dlus@w of that
// count and 17 cycles of the bit loop; 0 when XTAL has no delay form.
double Software_serial_rate(int core, int64_t microseconds);
// The warning when that rate is more than 2.5% off SERIAL_BAUD
// ("SERIAL_BAUD 38400 at 4 MHz gives 27778 baud (-27.7%)"), from the
// 12- and 14-bit libraries' bit delay.
void Warn_on_software_serial_rate(int core, int64_t microseconds);

// The rate and the asked rate of a SEROUT or SERIN mode word on the 14-bit
// core: its bits 0 to 12 are the bit time in microseconds less 20; a bit
// is dlus@w of that plus Serin_delay_offset and 35 cycles of the bit loop
// (srin@d's own among them); at 4 MHz, where a small mode word would wrap
// the count, the shortest delay instead. The given rate is 0 when XTAL has
// no delay form.
struct Mode_word_rate {
    double asked = 0;
    double given = 0;
};
Mode_word_rate Serial_mode_word_rate(uint32_t mode);
// "<statement> mode M (R baud) at X MHz gives G baud (+d.d%)" when the
// mode word's rate is more than 2.5% off the rate it asks; "" when it is
// near enough.
std::string Serial_mode_word_warning(std::string_view statement, uint32_t mode);

// 14-bit core.
void Write_rsout_block_14();         // rsout@, equates, rsout, rso@bit
void Write_rsin_timeout_block_14();  // RSIN equates, rsin2
void Write_rsin_block_14();          // rsin
void Write_rsin_start_block_14();    // rsin@st
void Write_serial_delay_block_14();  // SERIAL_BAUD equate, sr@dly

void Write_srin_f_block_14();    // srin@f
void Write_srin_ft_block_14();   // srin@ft
void Write_srin_t_block_14();    // srin@t
void Write_serin_block_14();     // serin
void Write_srin_s_block_14();    // srin@s, srin@b
void Write_sro_t_block_14();     // sro@t
void Write_sro_f_block_14();     // sro@f
void Write_serout_block_14();    // serout
void Write_sro_x_block_14();     // sro@x, sro@b
void Write_sro_gf_block_14();    // sro@gf
void Write_srin_sd_block_14();   // srin@sd, srin@d

// 12-bit core.
void Write_rsout_block_12();         // equates, rsout, rsoutd, rsoutb, r@bi
void Write_rsin_timeout_block_12();  // RSIN equates, rsin2
void Write_rsin_block_12();          // rsin
void Write_rsin_start_block_12();    // the receive code
void Write_serial_delay_block_12();  // SERIAL_BAUD equate, sr@dly

}  // namespace quarlo
