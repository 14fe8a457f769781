// The jump forms of > and < for every pair of operand kinds.
//
// Greater_jump(A, B, L) jumps to L when A > B; Less_jump(A, B, L) when
// A < B, which for every key but four is the > member of the exchanged
// kinds run with the operands exchanged. The exceptions are comparisons
// with the constant 0: the > members read a BYTE's or WORD's top bit as a
// sign (A > 0 holds for a BYTE of 1 to 127, 0 > A for 128 to 255), while
// BYTE < 0 and WORD < 0 never hold and 0 < A holds for any A but 0.
// The members Cpg_..._jump and Cpl_..._jump (Comparison_registry.h) call
// these.
#pragma once

#include <string>

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

void Greater_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label);
void Less_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label);

}  // namespace quarlo
