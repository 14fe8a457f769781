// The assignment statement:
//
//   [LET] target = [-|~] right side
//
// target: a BYTE, WORD, DWORD, BIT (Var.Bit, Port.Bit) or FLOAT variable.
// right side, by what it starts with:
//   a function word            compiled into the target by its compiler
//   a user macro with a result the macro's result into the target
//   two or more operands       the expression compiler, into the target
//   one operand                one move chosen by the two kinds (constant,
//                              float constant, variable of any kind, bit,
//                              label address, W); in parentheses to any
//                              depth, a sign or a function word inside
//                              them as well ("(-X)", "(ABS X)")
// A leading '-' negates and '~' complements the value (two's and one's
// complement within the target's width; a FLOAT is negated by its sign).
// "name VAR type" and "name CON value" reaching this entry are declarations.
//
// Messages: "'<word>' is a PROTECTED keyword, and cannot be used at this
// position"; "Assignment variable cannot be a LABEL"; "Cannot assign a
// Variable to a Numeric constant"; "Assignment operator '=' missing";
// "Variable or Value is Missing"; "Value Expected" (a second sign after the
// first, "W = --1"); "FLOAT is an unsupported variable
// type/value at this position" (likewise a keyword that gives no value, such
// as LOW); "Cannot complement a FLOAT type variable";
// warnings "Value will overflow a BYTE size variable" and "Value will
// overflow a WORD size variable" (the value is loaded all the same); a
// literal past 32 bits has the expression reader's warning.
// An array element as the target is compiled by Compile_element_assignment
// (Array_assignment.h); an element as the whole right side is loaded through
// the array element layer (Array_elements.h), a sign applied from a
// temporary of the element's kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quarlo {

// The statement word holds the target's name; the cursor stands after it.
void Compile_assignment();

// The roads a right side takes, one for each thing it can start with; a
// variable and an array element give their own (the sign read before the
// value is handed to each road that takes one).
struct Right_side_roads {
    std::function<void(char sign)> function_word;  // a function word's value ("LOOKUP ...", "ABS X")
    std::function<void(char sign)> macro;          // a user macro's result
    std::function<void()> expression;              // two or more operands, its sign left to the parser
    std::function<void(char sign)> lone_operand;   // one operand, in parentheses to any depth or not;
                                                   // a constant expression, its sign left to the reader
};

// Reads an assignment's right side, the cursor after its "=", and hands it
// to the road it takes: its sign ('-' or '~'; a second sign after it, "W =
// --1", "W = -~B", is refused with "Value Expected" on the line, as an
// expression refuses "5 + --1"), "Variable or Value is Missing" when nothing
// follows, a PROTECTED keyword refused, then by its first word and the
// pre-scan: a function word (unless one without arguments starts a longer
// expression), a macro, an expression of two or more operands, one operand.
// A constant written as an expression takes the road of one operand, with
// the cursor before its sign: it is read as the number it folds to
// (Read_right_side_operand), checked and moved as that number written.
void Compile_right_side(const Right_side_roads& roads);

// The one operand of a right side, read and classified: the one reader of
// it for a variable and for an array element as the target. A literal past
// 32 bits has the expression reader's warning (the sign counts unless the
// target is a FLOAT, which takes a negated literal whole); a SYMBOL or CON
// name of a constant reads as its value (text is the value's text, as for
// the number written in its place; a negative one into an integer target is
// read as the number is, its magnitude with the sign: "-" turned into none
// and none into "-"). A constant written as an expression (no sign read
// before it) is the number it folds to, its sign read into sign
// (Read_folded_constant); so is `folded`, the magnitude of such a number
// read already. False after "Variable or Value is Missing".
struct Right_side_operand {
    int32_t kind = 0;
    std::string name;  // assembler name; a constant's decimal value
    int32_t bit = 0;
    std::string text;  // as read from the line ($1F, %101, 1.5 ...); a named constant's value
};
bool Read_right_side_operand(char& sign, int32_t target_kind, Right_side_operand& operand,
                             const std::string& folded = "");

// A right side the pre-scan found to be one operand, with the sign read
// before it (0, '-' or '~'), into a BYTE, WORD, DWORD, BIT, FLOAT or W
// target: the operand may stand in parentheses, to any depth, with a sign
// or a function word inside them ("(-X)", "-(~X)", "(ABS X)"); each sign is
// applied as it stands. The cursor stands on the operand (or its first
// parenthesis) and ends after it.
void Compile_lone_operand(char sign, int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
