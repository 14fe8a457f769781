// Division by power-of-two constants: six members of the division unit
// (Div_BTNMWR, Div_BTNMBT, Div_BTNMWD, Div_WDNMWR, Div_WDNMBT, Div_WDNMWD)
// write the quotient inline for these divisors instead of calling "d@vd":
//   BYTE dividend: 2, 4, 8, 16, 32, 64, 128, 256 (rotations, a nibble swap,
//     masks, a clear);
//   WORD dividend: 1 (into a BYTE), 2, 4, 8 to 128 (a counted "D@LB" loop),
//     256 to 32768 (the high byte moved, then rotated), 65536 (a clear).
// Into W every one of them is the shift right by its power (Shift_member,
// Div_BTNMWR and Div_WDNMWR), which reads the dividend and writes W.
// A member whose result is op1 (by RAM address) shifts in place. The loop
// closes with "Decfsz PP0,F" / "Goto L" on a one-page device and with a
// page-safe decrement-and-jump otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

// Writes the inline quotient of op1 / c for the member of `signature` and
// returns true; false (nothing written) for any other member or divisor.
bool Divide_by_special_constant(const Kind_signature& signature, const std::string& op1, uint32_t c,
                                const std::string& res);

}  // namespace quarlo
