// Compile-time value of an integer constant expression.
//
// Grammar and precedence are the parser's (highest first): sign "-" "~" and
// parentheses; & * ** */ / //; + - ^ | MAX MIN DIG REV; << >>. Values are
// unsigned 32-bit and every operation wraps modulo 2^32; products are taken
// in 64 bits, so */ and ** give the middle and high word of the product.
// A constant's name gives its value, any other declared name its RAM address.
#pragma once

#include <cstdint>

namespace quarlo {

// Evaluates the expression at the cursor; the cursor ends one past the
// character that ended it. Errors (code 1): "Division by Zero error" (the
// operation gives 0), "Unnecessary DIG expression of two constant values",
// "Unnecessary REV expression of two constant values" (the value becomes 0),
// and the character reader's messages.
uint32_t Evaluate_constant_expression();

// The levels, left to right over the running value.
uint32_t Eval_shift();
uint32_t Eval_sum();
uint32_t Eval_term();
uint32_t Eval_unary();
uint32_t Eval_primary();
uint32_t Eval_operand();

}  // namespace quarlo
