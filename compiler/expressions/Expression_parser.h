// The recursive-descent parser of expressions that are not folded.
//
//   expression := sum { ("<<" | ">>") sum }
//   sum        := term { ("+" | "-" | "^" | "|" | MAX | MIN | DIG | REV) term }
//   term       := factor { ("&" | "*" | "**" | "*/" | "/" | "//") factor }
//   factor     := [ "-" | "~" ] ( "(" expression ")" | literal | function word
//                 | label | named constant | variable | array element )
//
// A single "<" or ">" ends the expression (it belongs to a comparison). Every
// binary operator calls the binary-step machinery of the expression compiler
// with its Operator_index. Function words, labels, array elements and signed
// variables are compiled into temporaries first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "expressions/Expression_state.h"

namespace quarlo {

// The temporary a function word's value is compiled into.
enum class Target_rule : uint8_t {
    Byte,       // always a BYTE
    Byte_math,  // BYTE when the destination is a BYTE under BYTE_MATH, else WORD
    Up_to_dword,  // Byte_math for BYTE and WORD destinations, a FLOAT for a FLOAT,
                  // else a DWORD (ABS, and DCD, whose bit may be past 15)
};

// A function word usable inside an expression: its name, the argument
// expressions the pre-scan passes over, and its temporary's kind.
struct Function_word {
    std::string_view word;
    int arguments;
    Target_rule target;
};

inline constexpr std::array<Function_word, 27> Function_words = {{
    {"SIN", 1, Target_rule::Byte},       {"COS", 1, Target_rule::Byte},
    {"RANDOM", 0, Target_rule::Byte_math}, {"ABS", 1, Target_rule::Up_to_dword},
    {"DCD", 1, Target_rule::Up_to_dword},  {"NCD", 1, Target_rule::Byte_math},
    {"SQR", 1, Target_rule::Byte},       {"SHIN", 4, Target_rule::Byte},
    {"SHIFTIN", 4, Target_rule::Byte},   {"BUSIN", 2, Target_rule::Byte},
    {"HBUSIN", 2, Target_rule::Byte},    {"OREAD", 2, Target_rule::Byte},
    {"CREAD", 1, Target_rule::Byte_math}, {"EREAD", 1, Target_rule::Byte},
    {"READ", 1, Target_rule::Byte},      {"LREAD", 1, Target_rule::Byte},
    {"ADIN", 1, Target_rule::Byte_math}, {"DIG", 2, Target_rule::Byte},
    {"GETBIT", 2, Target_rule::Byte},    {"INKEY", 0, Target_rule::Byte},
    {"POT", 2, Target_rule::Byte},       {"RCIN", 2, Target_rule::Byte_math},
    {"RSIN", 0, Target_rule::Byte},      {"HRSIN", 0, Target_rule::Byte},
    {"PULSIN", 2, Target_rule::Byte_math}, {"PIXEL", 2, Target_rule::Byte},
    {"DIV32", 1, Target_rule::Byte_math},
}};
// LCDREAD reads like PIXEL; kept beside the table so the table stays one row per word.
inline constexpr Function_word Lcdread_word = {"LCDREAD", 2, Target_rule::Byte};

// The function word of a name, or nullptr.
const Function_word* Find_function_word(std::string_view name);

// Function words the parser does not compile: they give a value only as a
// whole operand (the right side of an assignment, an operand of a condition,
// an output item), whose statement compiles them. Inside an expression they
// are one error. COUNTER stands with COUNT (one token code).
inline constexpr std::array<std::string_view, 6> Whole_operand_function_words = {
    "COUNT", "LOOKDOWN", "LOOKDOWNL", "LOOKUP", "LOOKUPL", "PEEK"};

// True when the name is one of the whole-operand function words or their
// synonyms.
bool Is_whole_operand_function_word(std::string_view name);

// ---- Compilers the parser calls: installed by the statement units -----------
//
// A function word's compiler reads its arguments from the current line (the
// cursor on the first character after the word), writes the value into the
// target of the given Operand_kind, and leaves the cursor on the character
// that ended its arguments. Array element loads read "name[index]" from the
// cursor, which stands on the first character of the array name, and leave
// it on the character after the "]"; stores take a value text of the given
// kind and read the element from the line as the assignment left it. Until a compiler is
// installed, using it reports an internal "not yet built" error.
using Value_compiler = std::function<void(int32_t kind, const std::string& target, int32_t bit)>;

struct Factor_compilers {
    // Keyed by the function word (SIN, ADIN, ...). EREAD and RSIN pick their
    // core's form themselves.
    std::function<Value_compiler(std::string_view word)> Function_word;
    Value_compiler Load_byte_array_element;
    Value_compiler Load_word_array_element;
    Value_compiler Store_byte_array_element;  // (value kind, value text, bit)
    Value_compiler Store_word_array_element;

    void reset() { *this = Factor_compilers{}; }
};
extern Factor_compilers Factor_hooks;

// Parser levels; each leaves its operand in the context's Parsed_operand.
void Parse_expression();
void Parse_sum();
void Parse_term();
void Parse_factor();

// Operator parsers: read the operator, parse the right operand, step.
void Parse_op_add();
void Parse_op_subtract();
void Parse_op_multiply();
void Parse_op_mulhigh();
void Parse_op_mulmiddle();
void Parse_op_divide();
void Parse_op_modulus();
void Parse_op_and();
void Parse_op_or();
void Parse_op_xor();
void Parse_op_shift_left();
void Parse_op_shift_right();
void Parse_op_max();
void Parse_op_min();
void Parse_op_rev();
void Parse_op_dig();

// The negative of an integer's value as a FLOAT, the meaning of a negated
// integer wherever it is computed in floating point (a step of +, -, * or /
// of an expression into a FLOAT or with a FLOAT operand, a comparison with a
// FLOAT): the BYTE, WORD, DWORD or BIT source (a variable, an array element
// or a temporary) converted into the FLOAT target and negated there, so -C
// of the BYTE 3 is -3.0, never the BYTE's negation 253. The target may be
// the source's own temporary. False, and nothing written, for another kind.
bool Negate_as_float(int32_t kind, std::string_view source, int32_t bit, std::string_view target);
// The integer's value as a FLOAT: the BYTE, WORD, DWORD or BIT source (a
// variable, an array element or a temporary) converted into the FLOAT
// target. False, and nothing written, for another kind.
bool Convert_to_float(int32_t kind, std::string_view source, int32_t bit, std::string_view target);

// The operators that compute with a FLOAT: + - * /. The others work on
// integers only (a FLOAT operand is refused there).
bool Float_operator(int32_t operator_index);

// An expression computed in floating point: one into a FLOAT, one with a
// FLOAT variable among its operands, and one of two or three operands with
// a floating-point constant among them (B * 2.5 + 1.0 into a WORD is
// 396 for B = 158, not the integer product 316 + 1).
bool Computed_in_float(const Expression_context& c);

// An array element inside an expression, its name starting at name_start:
// loaded into a temporary (no effect for other operands).
void Load_array_operand(uint32_t name_start);

}  // namespace quarlo
