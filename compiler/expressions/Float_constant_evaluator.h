// Compile-time value of a constant expression that holds a float constant.
//
// The parser's grammar, computed in single precision: the operands of every
// operation and its result are rounded to a float. A lone operand (a literal
// or a named constant, signed or in parentheses) keeps the value it is
// written with, a double, as a literal does wherever it stands: it is
// rounded only when it is stored as a FLOAT (SYMBOL K = 16777217.0 is
// 16777217 beside a DWORD, as the literal is).
// Only + - * / // and the signs are served; << >> ^ | & */ ** MAX MIN DIG
// REV are reported by name ("'XOR' is not supported with Floating Point
// values" and so on) and end the evaluation with the value so far.
#pragma once

#include <string>

namespace quarlo {

// Evaluates the expression at the cursor; the cursor ends one past the
// character that ended it. The value's text (Float_value_text) is left in
// Symbols.Current_operand.assembler_name. A division by zero is
// "Floating Point Division by Zero error" and gives 0.
double Evaluate_float_expression();

double Float_eval_shift();
double Float_eval_sum();
double Float_eval_term();
double Float_eval_unary();
double Float_eval_primary();
double Float_eval_operand();
// A literal into Expressions.Number_text without classifying it or applying
// a sign; "Integer Expected" when no literal starts.
void Read_float_number();

// The general format: up to `digits` significant digits, fixed notation with
// trailing zeros and a trailing point dropped; exponent notation
// ("4.294967E+9", "1E-6") when more than `digits` digits stand before the
// point or the magnitude is below 0.00001.
std::string Float_general_text(double value, int digits);

// A float constant's value as a text that reads back as the same double and
// always holds a point, so that it travels as a floating-point constant:
// the shortest such digits, in fixed notation from 0.00001 to 1E17
// ("16777217.0", "2.5", "0.1"), else as "1.0E+20", "1.5E-07".
std::string Float_value_text(double value);

}  // namespace quarlo
