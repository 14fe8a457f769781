// Statements that change one variable in place or write one register:
//
//   SET var        all bits one (a DWORD gets 2147483647, a FLOAT the number
//                  2147483647, a BIT 1)
//   CLEAR [var]    zero; without an operand every byte of user RAM in every
//                  bank (cl@r per bank; cl@rh for banks 2 and 3 of the 14-bit
//                  core)
//   INC var, INCREMENT var, DEC var, DECREMENT var
//                  add or subtract 1 (wrapping)
//   POKE reg, value
//                  the value's low byte into a register named or given by
//                  address
//
// A constant operand of SET and CLEAR is a register address. Array elements
// go through the array element layer (INC and DEC of an element load it into
// a temporary and store it back, reading the element from the line twice).
#pragma once

namespace quarlo {

void Compile_set();
void Compile_clear();
void Compile_inc();
void Compile_dec();
void Compile_poke();

}  // namespace quarlo
