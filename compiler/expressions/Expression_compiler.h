// The expression compiler: the one way a statement compiler turns the
// expression at the cursor into code that leaves its value in a destination
// of a given Operand_kind.
//
// Compile_expression_into pre-scans the expression, then either folds a
// constant expression and loads the value, or parses it with one of three
// strategies chosen by the operand count N (operators + 1):
//   N = 2  one step straight into the destination;
//   N = 3  the first step completed goes into the temporary PPb, the second
//          into the destination (b: the context's first temporary, PP7 for
//          an outermost expression);
//   N > 3  every pending left operand is copied into its own temporary PPn
//          and the partial results stay there; the last step writes the
//          destination. DWORD and FLOAT variables are refused here.
// A partial result is a BYTE when the destination is a BYTE and BYTE_MATH is
// on, a WORD for BYTE and WORD destinations otherwise, and a DWORD for DWORD
// and FLOAT destinations and whenever an operand is a DWORD or a constant
// above 65535 (N = 3 with a FLOAT operand: a FLOAT).
//
// Each call works in its own Expression_context, so an expression compiled
// inside another one (a function word's argument, an array index) keeps the
// outer request, operand stack and temporaries intact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expressions/Expression_state.h"

namespace quarlo {

// Compiles the expression at the cursor into the destination (kind, name,
// bit). On return the code is written, the cursor stands on the character
// that ended the expression, and every compiler temporary taken meanwhile is
// released.
void Compile_expression_into(int32_t kind, std::string_view name, int32_t bit);

// The context of the expression being compiled (innermost).
Expression_context& Current_expression();

// Kind of a result a function word forms for the running expression: a BYTE
// for a BYTE destination with BYTE_MATH on, else a WORD.
int32_t Partial_result_kind();

// "PP" + n; declares the bytes of PPn that the kind needs (H for WORD, H HH
// HHH for DWORD and FLOAT) and writes the name into the request's op1.
void Declare_expression_temp(int32_t kind);

// Binary-step machinery. For every binary operator the parser calls
// Push_operand (the Parsed_operand is the left operand), parses the right
// operand, Pop_operand, sets the Operator_index and calls Emit_binary_step.
void Push_operand();
void Pop_operand();
void Emit_binary_step();
void Emit_two_operand_step();
void Emit_three_operand_step();

// Installs the evaluators, the pre-scan and Compile_expression_into into the
// symbol code's hooks.
void Install_expression_services();

}  // namespace quarlo
