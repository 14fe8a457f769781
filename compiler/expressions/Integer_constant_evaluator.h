// Compile-time value of an integer constant expression.
//
// Grammar and precedence are the parser's (highest first): sign "-" "~" and
// parentheses; & * ** */ / //; + - ^ | MAX MIN DIG REV; << >>. Values are
// 32-bit, read as written (-2 and 4294967294 have the same 32 bits); */ and
// ** give the middle and high word of the product of the low 16 bits.
// A step that adds, subtracts, multiplies or negates never wraps in
// silence: its exact value past 32 bits (above 4294967295 or below
// -2147483648) is the expression's value when the step is its last, judged
// as that number written; an operator that takes it cuts it to its low 32
// bits with a warning, as a literal past 32 bits is cut.
// A constant's name gives its value, any other declared name its RAM address.
#pragma once

#include <cstdint>

namespace quarlo {

// Evaluates the expression at the cursor; the cursor ends one past the
// character that ended it. Errors (code 1): "Division by Zero error" (the
// operation gives 0), "Unnecessary DIG expression of two constant values",
// "Unnecessary REV expression of two constant values" (the value becomes 0),
// and the character reader's messages. A value past 32 bits gives its low
// 32 bits, warned of (Warn_fold_past_32_bits).
uint32_t Evaluate_constant_expression();
// The same, giving the value as written: + - * and the signs keep a
// negative value negative (-2 stays -2, where 4294967294 stays 4294967294:
// both have the same 32 bits) and a value past 32 bits whole (4294967295 + 1
// is 4294967296, which its reader refuses or warns of as it does that
// number written); & | ^ ~ give their 32 bits as written, the unsigned
// operators (/ // MIN MAX << >> */ **) their 32-bit result. A named
// constant gives the value it was declared with.
int64_t Evaluate_written_constant_expression();
// The same where a statement, a declaration or an index reads the value:
// past 32 bits it is warned of as a number written past them is where it
// is read (Warn_fold_past_32_bits), and its reader judges it as that
// number.
int64_t Evaluate_read_constant_expression();

// The exact value of a + - or * (op) of two values as written, as a step of
// the expression gives it: past 32 bits kept whole (its magnitude held at
// 2^62).
int64_t Exact_constant_step(char op, int64_t a, int64_t b);
// Past what 32 bits hold as written: above 4294967295 or below -2147483648.
bool Past_32_bits(int64_t value);
// "Constant expression <written> gives <value>, which does not fit in 32
// bits: its low 32 bits, <low>, are used" for the expression written from
// `start` up to Expression_char (the character that ended it), once for
// each place (line and position) in a pass.
void Warn_fold_past_32_bits(uint32_t start, int64_t value);

// The levels, left to right over the running value (as written).
int64_t Eval_shift();
int64_t Eval_sum();
int64_t Eval_term();
int64_t Eval_unary();
int64_t Eval_primary();
int64_t Eval_operand();

}  // namespace quarlo
