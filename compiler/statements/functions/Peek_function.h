// PEEK as a value: one byte of a register or variable, or of the RAM
// address a number names, into the caller's target.
//
//   B = PEEK PORTB     W1 = PEEK 32     (reached through the function
//                                        dispatcher only)
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Peek_function(int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
