// Assignments into an array element:
//
//   A[index] = [-|~] right side
//
// The target's index is read (an index expression compiled into W) before
// the right side, and kept for the store. The right side takes the roads of
// the assignment statement: a function word, a user macro with a result or
// an expression is compiled into a temporary of the element's kind and then
// stored; a single operand (variable, bit, constant, label address, another
// array's element) is stored through the element generators. An index held
// in W is saved into a BYTE temporary first whenever the right side writes
// code before the store.
//
// Messages: "INVALID value for a BYTE ARRAY variable" (a float constant);
// "FLOAT is an unsupported variable type/value at this position" (a FLOAT
// index or a FLOAT variable as the value); the assignment statement's others.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The cursor stands after the array's name (at its "["); the array is of
// Operand_kind 20 (BYTE) or 21 (WORD), by its assembler name.
void Compile_element_assignment(int32_t array_kind, const std::string& array);

}  // namespace quarlo
