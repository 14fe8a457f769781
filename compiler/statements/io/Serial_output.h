// The serial text output statements, each the output item loop with its
// own channel (Output_items.h):
//
//   RSOUT item, ...           software serial on the RSOUT pin (DEBUG is
//                             the same word); mask 64, send routine Rsout
//   HRSOUT item, ...          the USART; mask 4, send routine HRsout
//   HSEROUT [item, ...]       HRSOUT with its items in brackets
//   SEROUT pin[\flow pin], mode, [pace,] [time, label,] [item, ...]
//                             any pin with the mode word in PP5 (bits 0-12
//                             the bit time in us - 20, 13 parity, 14
//                             inverted, 15 open drive), pace in ms after each
//                             character (GEN3), with a flow pin a time-out
//                             in ms (PP7) that jumps to the label
//
// On a 12-bit core RSOUT takes the reduced item set of PRINT there
// (Text_output_12.h) and sends through the library's rsout.
//
// HRSOUT and HSEROUT need a device with a USART; SEROUT is refused on a
// 12-bit core.
#pragma once

#include <string_view>

namespace quarlo {

void Compile_rsout();
void Compile_rsout_12bit();
void Compile_hrsout();
void Compile_hserout();
void Compile_serout();

// The mode word at the cursor, noted for the library (one constant's bit
// time, or a mode word taken at run time: Settings.Serial_bit_times), and
// on the 14- and 16-bit cores a warning at the statement's line when it is
// a constant whose rate is more than 2.5% off the rate it asks
// (Serial_mode_word_warning, Serial_mode_word_warning_16); the cursor
// stays. SEROUT and SERIN.
void Warn_on_serial_mode_word(std::string_view statement);

}  // namespace quarlo
