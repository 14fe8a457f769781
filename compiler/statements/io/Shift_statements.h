// SHIN (SHIFTIN) and SHOUT (SHIFTOUT): bits clocked in from or out to a
// synchronous serial device through a data pin and a clock pin.
//
//   SHOUT data, clock, mode, [item[\bits], ...]   mode LSBFIRST, MSBFIRST,
//                                                 LSBFIRST_H, MSBFIRST_H
//   SHIN data, clock, mode, [item[\bits], ...]    mode MSBPRE, LSBPRE,
//                                                 MSBPOST, LSBPOST (_L, _H)
//   V = SHIN data, clock, mode, [bits]
//
// The bits default to 8; up to 8 bits move a byte (PP0), more a word
// (PP0H:PP0). _H modes idle the clock high.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_shin();
void Compile_shout();
void Shin_function(int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
