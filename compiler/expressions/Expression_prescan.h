// The pre-scan: reads the expression at the cursor once, without writing
// code and without moving the cursor, and tells how many operands it has and
// of what kinds. It follows the parser's grammar with the same character
// primitives, so it ends on the same character.
//
// Answers (in Expressions.Prescan and beside it):
//   operand_count                 operators + 1, at any depth
//   Expression_has_dword, Expression_has_float
//                                 a DWORD (kind 4) or FLOAT (kind 22) variable
//                                 occurs, also in a function word's arguments
//   Expression_is_constant        every operand an integer constant, no function word
//   Expression_is_float_constant  every operand a constant, one a float, no function word
//   Expression_has_function       a function word occurs
//   Expression_is_lone_function   the function word is the expression's only
//                                 operand ("(ABS X)"), its count 2 all the same
//   Expression_has_label          an operand is a label (set, never cleared here)
//   Expression_end, Expression_end_after
//                                 the ending character's position and the one after
#pragma once

#include <cstdint>
#include <string_view>

#include "expressions/Expression_state.h"

namespace quarlo {

// Most operands one expression may hold.
inline constexpr int32_t Max_prescan_operands = 40;

// The operand count (at least 2 when a function word occurs).
int32_t Prescan_expression();
// Counts and consumes the sub-expression whose first character is
// Expression_char; the enclosing scan's count, table and Expression_has_function stay.
// at_head: the sub-expression's first factor stands at the head of the
// expression (false for the argument of a function word after an
// operator); reach, when given, receives the sub-expression's scan group.
int32_t Count_expression_operands(bool at_head = true, Expression_state::Scan_group* reach = nullptr);

void Scan_expression();
void Scan_sum();
void Scan_term();
// A factor: its operand (Scan_factor_operand; head: it stands at the head
// of the expression or of a parenthesised part), and where the first one
// of the scan's group ends.
void Scan_factor();
void Scan_factor_operand(bool head);
void Skip_array_index();
void Record_operand(std::string_view name, int32_t kind, int32_t bit);

}  // namespace quarlo
