// COUNT (COUNTER) and SERVO.
//
//   COUNT pin, period, variable   the rising edges on the pin during period
//                                 milliseconds (c@nt, or c@ntn for a pin
//                                 number); the count in W and PP1H (12-bit
//                                 core: PP1 and PP1H)
//   COUNT pin, period             the same as a value (X = COUNT PORTB.0, 100)
//   SERVO pin, width              the Port.Bit pin made an output and set
//                                 high for width microseconds (dl@us or
//                                 dlus@w), then cleared
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_count();
void Count_function(int32_t kind, const std::string& target, int32_t bit);
void Compile_servo();

}  // namespace quarlo
