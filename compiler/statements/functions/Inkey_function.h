// INKEY: the key of a 4 x 4 keypad on the KEYPAD_PORT port, a function in an
// expression (B = INKEY). The library routine inkey returns 0 to 15 for a
// pressed key (row x 4 + column) and 16 when none is pressed: in W on the 14-
// and 16-bit cores, in PP0 on the 12-bit core. A device with fewer than two
// ports is refused.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// Writes the call and moves the key into the target of the given
// Operand_kind, name and bit (kind 12: W).
void Inkey_function(int32_t kind, const std::string& target, int32_t bit);

}  // namespace quarlo
