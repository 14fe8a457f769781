// The variable equates of the assembler file: the lines that give the
// program's own variables, arrays, constants and aliases their values.
// Written once, in pass 4, after the arrangement and before the code.
//
// Line forms, by declaration kind (first matching row):
//   2 7 8 9 15 16 18 20 21 28 29 of kind BIT   "\t#Define NAME BASE,BIT"
//   15 16 28 29 (element runs)                  "Variable A#0=40,A#1=41,..."  six a line
//   2 7 8 9 18 20 21 22                         "NAME Equ ADDRESS"
//   5 of kind BIT                               "\t#Define NAME BASE,BIT"
//   5                                           "\t#Define NAME BASE"
//   4                                           "\t#Define NAME VALUE&255"
//   others (1 3 31 32 58 59)                    nothing: the device include and the
//                                               library file define them
// Arrays above address 255 that run over the end of bank 2 or 3 are warned.
#pragma once

namespace quarlo {

void Write_variable_equates();

}  // namespace quarlo
