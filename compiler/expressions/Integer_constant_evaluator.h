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
// The same, giving the value as written: the wrapping operators (+ - * & |
// ^ and the signs) keep a negative value negative (-2 stays -2, where
// 4294967294 stays 4294967294: both have the same 32 bits); the unsigned
// ones (/ // MIN MAX << >> */ **) give their 32-bit result. A named
// constant gives the value it was declared with.
int64_t Evaluate_written_constant_expression();

// The levels, left to right over the running value (as written).
int64_t Eval_shift();
int64_t Eval_sum();
int64_t Eval_term();
int64_t Eval_unary();
int64_t Eval_primary();
int64_t Eval_operand();

}  // namespace quarlo
