// The condition parser: compiles the condition of an IF, a WHILE or an
// UNTIL, from the scanner's current token, so that it jumps to a label.
//
//   condition := term { (OR | XOR | NOR) term }
//   term      := not-factor { (AND | NAND) not-factor }
//   not-factor:= { NOT | "!" } relation
//   relation  := operand [ relational-operator operand ]
//
// Relational operators: "=" "==" (CPE), "<>" "!=" and a lone "!" (CPNE),
// "<" (CPL), "<=" (CPLE), ">" (CPG), ">=" (CPGE); blanks may stand between
// the two characters of one operator. An operand without a relational
// operator is true when it is not zero (it is compared "<> 0").
//
// A condition of one relation compiles to one jump form: IF and WHILE jump
// to the label when the relation fails, UNTIL when it holds; NOT before the
// relation turns the jump around. A condition of several relations compiles
// every relation as a value form (W = 1 or 0); NOT inverts the value of its
// own relation (Xorlw 1); the values are combined in W left to right, AND
// before OR, with the pending left values in SPP@15 and SPP@16:
//   AND Andwf, OR Iorwf, XOR Xorwf, NAND Andwf then Xorlw 1, NOR Iorwf then
//   Xorlw 1.
// W then holds 1 or 0 with the zero flag set from it, and the block statement
// writes the final zero test (Condition_state.Value_in_w tells it so).
#pragma once

#include <string>

namespace quarlo {

void Parse_condition(const std::string& label);
void Parse_condition_term(const std::string& label);
void Parse_or_term(const std::string& label);
void Parse_xor_term(const std::string& label);
void Parse_nor_term(const std::string& label);
void Parse_not_factor(const std::string& label);
void Parse_relation(const std::string& label);
void Parse_equal(const std::string& label);
void Parse_not_equal(const std::string& label);
void Parse_less(const std::string& label);
void Parse_less_equal(const std::string& label);
void Parse_greater(const std::string& label);
// After the first character of a relational operator: true (and the next
// token read) when the current token is the operator's second character.
bool Parse_second_char_operand(char second);
void Parse_right_operand();

void Compile_cpe(const std::string& label);
void Compile_cpne(const std::string& label);
void Compile_cpg(const std::string& label);
void Compile_cpl(const std::string& label);
void Compile_cpge(const std::string& label);
void Compile_cple(const std::string& label);
void Compile_comparison(const std::string& key, const std::string& label);

void Push_condition_value();
void Compile_and();
void Compile_or();
void Compile_xor();
void Compile_nand();
void Compile_nor();
void Compile_not();

}  // namespace quarlo
