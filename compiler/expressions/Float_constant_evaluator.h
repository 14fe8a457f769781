// Compile-time value of a constant expression that holds a float constant.
//
// The parser's grammar, computed in single precision: every operand, every
// parenthesised value and every intermediate result is rounded to a float.
// Only + - * / // and the signs are served; << >> ^ | & */ ** MAX MIN DIG
// REV are reported by name ("'XOR' is not supported with Floating Point
// values" and so on) and end the evaluation with the value so far.
#pragma once

#include <string>

namespace quarlo {

// Evaluates the expression at the cursor; the cursor ends one past the
// character that ended it. The value's text (Float_general_text, 7 digits)
// is left in Symbols.Current_operand.assembler_name. A division by zero is
// "Floating Point Division by Zero error" and gives 0.
float Evaluate_float_expression();

float Float_eval_shift();
float Float_eval_sum();
float Float_eval_term();
float Float_eval_unary();
float Float_eval_primary();
float Float_eval_operand();
// A literal into Expressions.Number_text without classifying it or applying
// a sign; "Integer Expected" when no literal starts.
void Read_float_number();

// The general format: up to `digits` significant digits, fixed notation with
// trailing zeros and a trailing point dropped; exponent notation
// ("4.294967E+9", "1E-6") when more than `digits` digits stand before the
// point or the magnitude is below 0.00001.
std::string Float_general_text(double value, int digits);

}  // namespace quarlo
