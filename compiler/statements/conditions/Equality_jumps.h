// The jump forms of = and <> for every pair of operand kinds.
//
// Equality_jump(true, A, B, L) jumps to L when A = B, Equality_jump(false,
// ...) when A <> B; the two are exact negations of each other for every
// key. A key whose left kind comes later than its right one in the order
// BT NM BI WD D FL runs the exchanged key's public member with the operands
// exchanged. The members Cpe_..._jump and Cpne_..._jump
// (Comparison_registry.h) call it.
#pragma once

#include <string>

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

void Equality_jump(bool equal, const Compare_operand& left, const Compare_operand& right, const std::string& label);

}  // namespace quarlo
