// The jump forms of >= and <= for every pair of operand kinds.
//
// Greater_equal_jump(A, B, L) jumps to L when A >= B; Less_equal_jump(A, B,
// L) when A <= B, which for every key but a few is the >= member of the
// exchanged kinds run with the operands exchanged. The comparisons with the
// constant 0 read a BYTE's or WORD's top bit as a sign in the >= members
// (A >= 0 holds for a BYTE of 0 to 127, 0 >= B for B = 0 or 128 to 255),
// while A <= 0 holds only for 0 and 0 <= B always. A BIT compares with a
// constant as 0 or 1 with the constant as it is. The members Cpge_..._jump
// and Cple_..._jump (Comparison_registry.h) call these.
#pragma once

#include <string>

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

void Greater_equal_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label);
void Less_equal_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label);

}  // namespace quarlo
