// Operand reading shared by the memory and A/D statements: one operand read
// from the line and classified, and array element loads through the
// expression compiler's array services.
#pragma once

#include <cstdint>
#include <string>

#include "statements/Statement_operands.h"
#include "symbols/Operand_classification.h"

namespace quarlo {

// W := the low byte of a value.
void Load_w_low_byte(uint32_t value);

// Loads the BYTE or WORD array element the operand names into the target
// (kind, name), reading it from the line again.
void Load_array_operand(const Line_operand& operand, int32_t kind, const std::string& target);

// ", [item, ...]": the comma and the opening bracket, then item() for each
// item until "]" or the end of the line (item() false ends the statement),
// the closing bracket and the end of the statement.
void Compile_bracketed_items(bool (*item)());
// The same list without the comma before it: "[item, ...]".
void Compile_item_list(bool (*item)());

// The BYTE variable of element i of a BYTE array, by its declared name:
// element 0 is the array's own name, element i the name, "#" and i.
std::string Byte_array_element(const std::string& array, int i);

// The assembler's character literal of c: 'c', with a single quote written
// '\'' and a backslash '\\'.
std::string Assembler_char_literal(char c);

}  // namespace quarlo
