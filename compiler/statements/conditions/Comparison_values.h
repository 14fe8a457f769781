// The value forms of the six comparison operators (Cpe_..._value to
// Cple_..._value): W = 1 when the relation holds, 0 when it does not; the
// STATUS flags afterwards are not part of the contract.
//
// Each member gets its value in one of five ways, fixed per member:
//   in line        the test written out, ending with the Z flag or the
//                  carry turned into W (most BYTE forms, BYTE with WORD for
//                  >=, the <> forms, = on the 12- and 14-bit cores);
//   library        a call of t@<op>b, t@<op>w or t@<op> (op e, ge, gt, le,
//                  lt) with the left operand in PP0 (and PP0H) and the
//                  right one in W (and PP1H); the member requests the
//                  routine's flag (BIT, constant and WORD pairs of the
//                  ordered operators on every core, = of BYTE and WORD on
//                  the 16-bit core);
//   jump form      a local label C, the member's own jump form to C, then
//                  the value tail (every DWORD pair, and the members the
//                  table names, among them the constant 0 cases of < and <=);
//   compile time   Movlw 1 or Clrw: two constants, and a constant beyond
//                  the range of the other operand;
//   float routine  TAEQB@32 (<> adds Xorlw 1), TAGEB@32 or TAGTB@32 (<=
//                  and < with the operands exchanged), its 1 or 0 the value.
// No value form reads the constant 0 as a sign: BYTE or WORD > 0 holds for
// every nonzero value, >= 0 always, 0 > BYTE or WORD never and 0 >= them
// only for 0. A constant above 1 never equals a BIT. A constant is compared
// whole: against a BIT above 255 or a WORD above 65535 the value is known
// at compile time, where a library argument would hold its low bytes only.
#pragma once

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

void Compare_into_w(Compare_operator op, const Compare_operand& left, const Compare_operand& right);

}  // namespace quarlo
