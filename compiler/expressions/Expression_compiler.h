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
// The step that writes "the destination" writes W or a temporary instead when
// the destination is a device register (Place_to_form_value below); a sign on
// the whole value is applied there too, and the register is written once
// after the parse. A BIT of a device register is formed outside it only when
// the expression starts with "~" (a step writes a BIT once; the complement
// of the whole value would write it again).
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

// The 12-bit core's library holds no floating-point routine: true, with the
// error on the line, when the pre-scanned expression would compute in
// floating point there (a FLOAT, or a float constant beside another
// operand). A constant alone is folded and loaded as on the other cores.
bool Refused_float_on_12bit_core(const Prescan_answers& answers);

// True when the destination is a BYTE, WORD, DWORD or BIT on a device
// register (Lies_on_device_register): it is written once, with the finished
// value, which is formed outside it.
bool Formed_outside(int32_t kind, std::string_view name);
// Where a value for a destination of the kind is formed: the destination
// itself, or when Formed_outside, W for a BYTE, a new temporary of its kind
// for a WORD or DWORD, and bit 0 of a new BYTE temporary for a BIT (the
// caller frees a temporary).
Parsed_operand Place_to_form_value(int32_t kind, const std::string& name, int32_t bit);
// Writes the destination from the place its value was formed in, when that
// is not the destination itself: a BYTE from W or a BYTE temporary, a WORD
// or DWORD from its temporary, each byte once; a BIT copied from the work
// bit, set or cleared once.
void Store_formed_value(const Parsed_operand& place, int32_t kind, const std::string& name, int32_t bit);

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
