// The character primitives every reader of an expression stands on: the
// parser, the pre-scan and both constant evaluators read with them, so all
// four agree on where a name, a literal and the expression end.
//
// They read the upper-case scan copy of Source.Current_line at its cursor;
// a quoted character is taken from the copy as written. Expression_char is
// the character just before the cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Variable_table.h"

namespace quarlo {

// Expression_char := the character at the cursor; the cursor rises by one.
char Next_expression_char();
// The character at the cursor (the one after Expression_char); nothing moves.
char Peek_expression_char();
// Next_expression_char while Expression_char is a blank or a tab.
void Skip_expression_blanks();
// Code 1 "Expression Syntax error" when Expression_char is not c; then in
// either case Next_expression_char and Skip_expression_blanks. True on a match.
bool Expect_char(char c);
// A name into Source.Token_buffer: letters, digits, "_", the number starts,
// "." and "#"; blanks after it skipped. "Variable Expected" when no name starts.
void Read_name();
// A literal into Expressions.Number_text: decimal, $hex, %binary, 0X, 0B, a
// float text or a quoted character. Current_operand is the literal's
// classification. An integer keeps its magnitude (the pending sign is the
// caller's); a float text takes a pending "-"; "~" before a float is
// "Cannot complement a FLOAT type variable" and gives "0".
// "Value Expected" when no literal starts. An integer literal is recorded in
// Expressions.Literal and checked by Warn_literal_past_32_bits with the
// pending sign.
void Read_number();
// "~" before a FLOAT, a variable or a constant: code 1 "Cannot complement a
// FLOAT type variable" (a FLOAT has a sign, no bits to complement).
void Refuse_float_complement();
// A literal (digits, $hex, %binary, 0X, 0B) that 32 bits cannot hold: past
// 4294967295, or past 2147483648 after a "-" sign. Its low 32 bits are used
// (the wrap every constant expression has), with the warning "Number
// <literal> does not fit in 32 bits: its low 32 bits, <value>, are used",
// once for each literal (line and position) in a pass, however many readers
// meet it. Any other text is passed over.
void Warn_literal_past_32_bits(std::string_view text, uint32_t start, char sign);
// Warn_literal_past_32_bits for a literal met at `start`, held until the
// pre-scan that runs (if any) ends.
void Check_literal_past_32_bits(const std::string& text, uint32_t start, char sign);
// The same for a named constant (the classified operand) past 32 bits, as
// for the number written in its place; any other operand is passed over.
void Check_named_constant_past_32_bits(const Operand_record& operand, uint32_t start);
// What a named constant (kind Kind_constant or Kind_float_constant) stands
// for as an operand of an expression, as its literal twin does: a float, or
// an integer written positive, its value text with Kind_constant; an integer
// written negative its magnitude with Kind_negated_constant (the operator
// negates it at the expression's width: K = -5 is what -5 is).
struct Named_constant_operand {
    std::string text;
    int32_t kind = 0;
};
Named_constant_operand Named_constant_as_literal(const Operand_record& operand);

}  // namespace quarlo
