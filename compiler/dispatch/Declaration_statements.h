// Declaration statements and aliases.
//
//   name VAR BYTE | WORD | DWORD | FLOAT | BIT  [AT address | NO_LIST | SYSTEM]
//   name VAR BYTE[count] | WORD[count]          [AT address [NON_BANKED]]
//   name VAR variable | variable.part | variable.bit | constant-expression
//   name CON constant-expression | variable | variable.bit | label
//   DIM item {, item}      item: name[count] [AS type | AS value]
//   SYMBOL name [=] value
//
// An alias takes no RAM: a table entry of declaration kind 5 whose base name
// is the storage it stands for (a bit alias carries its bit number).
#pragma once

#include <string_view>

namespace quarlo {

// The name becomes bit n of the variable, n the value of bit_text.
void Declare_bit_alias(std::string_view name, std::string_view variable, std::string_view bit_text);
// The name becomes a part (LOWBYTE, HIGHBYTE, BYTE0..BYTE3, LOWWORD,
// HIGHWORD, WORD0, WORD1), a cast (WORD, DWORD, FLOAT) or a named bit of the
// variable.
void Declare_part_alias(std::string_view name, std::string_view variable, std::string_view part);
// The name becomes another name of a variable or a label.
void Declare_variable_alias(std::string_view name, std::string_view target);

// VAR and CON: word is "VAR" or "CON"; the cursor stands before it.
void Compile_var_con(std::string_view name, std::string_view word);
// DIM and SYMBOL: the cursor stands after the statement word.
void Compile_dim();
void Compile_symbol();

}  // namespace quarlo
