// OREAD (OWIN) and OWRITE (OWOUT): bytes over a 1-wire bus on one pin.
//
//   OREAD pin, mode, [label,] [item, ...]    a byte per variable, STR array,
//                                            SKIP n (n bytes read and dropped)
//   OWRITE pin, mode, [label,] [item, ...]   a byte per value, STR array
//   V = OREAD pin, mode [, label]
//
// The mode is a constant: bit 0 a reset before the transfer, bit 1 after
// it, bit 2 one bit per item instead of a byte. With a label both resets
// are made, and the program jumps to the label when no device answers.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_oread();
void Compile_owrite();
void Oread_function(int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
