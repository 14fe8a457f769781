// The value forms of the six comparison operators (Cpe_..._value to
// Cple_..._value): W = 1 when the relation holds, 0 when it does not; the
// STATUS flags afterwards are not part of the contract.
//
// A member gets its value in one of these ways:
//   compile time   two constants, and the relations a constant decides
//                  alone: Movlw 1 or Clrw;
//   its jump form  a local label C, the member's own jump form to C, then
//                  the value tail (Emit_true_false_value of C); a FLOAT
//                  member so calls TAEQB@32, TAGEB@32 or TAGTB@32.
// Unlike the jump forms, no value form reads the constant 0 as a sign:
// BYTE or WORD > 0 holds for every nonzero value, >= 0 always, 0 > BYTE or
// WORD never and 0 >= them only for 0. And a constant above 1 never
// equals a BIT (= gives 0, <> gives 1).
#pragma once

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

void Compare_value(Compare_operator op, const Compare_operand& left, const Compare_operand& right);

}  // namespace quarlo
