// Operand reading shared by the memory and A/D statements: one operand read
// from the line and classified, and array element loads through the
// expression compiler's array services.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/Operand_classification.h"

namespace quarlo {

struct Line_operand {
    std::string text;       // as read from the line; a named constant's
                            // value text (Classify_statement_operand)
    int32_t kind = 0;       // Operand_kind after classification
    std::string name;       // assembler name
    int32_t bit = 0;        // bit of a BIT operand
    uint32_t start = 0;     // cursor position of its first character

    // A constant's record as written, the same for a number and for a
    // SYMBOL or CON name: whether it is negative (-5), past 32 bits.
    Operand_constant written_constant;

    // A constant's value (kind Kind_constant or Kind_float_constant) as the
    // statement takes it (-5 is 251), the same for a number and for a
    // SYMBOL or CON name.
    Operand_constant value() const { return Constant_operand_value(kind, name); }
};

// Reads one operand with Get_token_dot and classifies it
// (Classify_statement_operand: a named constant reads as its value). An
// empty operand is error 15 ("Variable or Value is Missing"): false.
bool Read_statement_operand(Line_operand& operand);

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
