// Binary operator dispatch.
//
// Every binary operation that the expression compiler turns into code is one
// Operation_request: two operand texts with their kinds and bit numbers, a
// result name, the six-letter Kind_signature (op1, op2 and result kind words)
// and the Operator_index. Dispatch_binary_operator folds a negated (SN) or
// complemented (NN) constant into a plain constant (NM), then calls the one
// operator generator that serves the operator and signature, or reports:
//   code 1 "Unrecognised, or Unsupported Expression type"  unknown signature
//   code 9 + the operator's word                            no generator for it
//
// The operator table below is the single statement of which signatures each
// operator serves. The generator rows (operator x signature -> member name)
// and the per-family member lists are derived from it; operator units install
// their members into the registry by name. A row whose member is not
// installed yet reports an internal "not yet built" error when reached.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "symbols/Variable_table.h"

namespace quarlo {


// ---------------------------------------------------------------- kind words

// The two-letter word (the Kind_word) naming an operand or result kind in a
// generator name.
enum class Kind_word_code : uint8_t { BT, NM, BI, WD, DW, FL, WR, SN, NN };

std::string_view Kind_word_text(Kind_word_code word);
std::optional<Kind_word_code> Kind_word_from_text(std::string_view text);
// Operand_kind -> Kind_word_code: 0/20 BT, 1/21 WD, 4 DW, 8 BI, 11 NM, 12 WR,
// 14 SN, 15 NN, 22 FL; any other code has no word.
std::optional<Kind_word_code> Kind_word_of(int32_t operand_kind);
// As Kind_word_of, but an unknown code is reported as an internal error
// (code 1) and gives nullopt, so that no stale signature is built.
std::optional<Kind_word_code> Operand_kind_word(int32_t operand_kind);

// op1 word, op2 word, result word.
struct Kind_signature {
    Kind_word_code op1 = Kind_word_code::BT;
    Kind_word_code op2 = Kind_word_code::BT;
    Kind_word_code result = Kind_word_code::BT;

    std::string text() const;  // "BTNMBT"
    friend bool operator==(const Kind_signature&, const Kind_signature&) = default;
};
std::optional<Kind_signature> Kind_signature_from_text(std::string_view six_letters);

// The operand words of a known signature, and its result words.
inline constexpr std::array<Kind_word_code, 6> Operand_words = {Kind_word_code::BT, Kind_word_code::NM, Kind_word_code::BI,
                                                           Kind_word_code::WD, Kind_word_code::DW, Kind_word_code::FL};
inline constexpr std::array<Kind_word_code, 6> Result_words = {Kind_word_code::WR, Kind_word_code::BT, Kind_word_code::BI,
                                                          Kind_word_code::WD, Kind_word_code::DW, Kind_word_code::FL};
// True for the 216 signatures the dispatcher knows.
bool Is_known_signature(const Kind_signature& signature);
// All 216 known signatures, op1 slowest.
std::vector<Kind_signature> Known_signatures();

// ----------------------------------------------------------------- operators

// Operator_index values.
namespace op {
inline constexpr int32_t Add = 0;
inline constexpr int32_t Subtract = 1;
inline constexpr int32_t Divide = 2;
inline constexpr int32_t Modulus = 3;
inline constexpr int32_t Multiply = 4;
inline constexpr int32_t Mulhigh = 5;    // **
inline constexpr int32_t Mulmiddle = 6;  // */
inline constexpr int32_t And = 7;
inline constexpr int32_t Or = 8;
inline constexpr int32_t Xor = 9;
inline constexpr int32_t Shift_left = 10;
inline constexpr int32_t Shift_right = 11;
inline constexpr int32_t Max = 15;
inline constexpr int32_t Min = 16;
inline constexpr int32_t Rev = 17;
inline constexpr int32_t Dig = 18;
}  // namespace op

// Which signatures an operator serves (both operands of an "integer kind":
// BT NM BI WD DW; of a "short kind": BT NM BI WD).
enum class Coverage : uint8_t {
    All,                 // all 216; FL anywhere -> float family
    Integer_operands,    // integer operands, any result (150); FL result -> float family
    Integer_and,         // as Integer_operands, a FL result only with op1 BI, WD or DW (140)
    Short_operands,      // short operands, result WR BT BI WD DW (80); DW via the WD member
};

struct Operator_info {
    int32_t index;
    std::string_view symbol;          // as written in BASIC
    std::string_view name_word;       // generator names begin with it: "Add"
    std::string_view integer_family;  // "Integer_addition"
    std::string_view float_family;    // "" when none
    std::string_view error_word;      // word of error 9; "" when every signature is served
    Coverage coverage;
};

inline constexpr std::array<Operator_info, 16> Operator_table = {{
    {op::Add, "+", "Add", "Integer_addition", "Float_addition", "", Coverage::All},
    {op::Subtract, "-", "Sub", "Integer_subtraction", "Float_subtraction", "", Coverage::All},
    {op::Divide, "/", "Div", "Integer_divide", "Float_divide", "", Coverage::All},
    {op::Modulus, "//", "Mod", "Integer_modulus", "Float_modulus", "MODULUS", Coverage::Integer_operands},
    {op::Multiply, "*", "Mul", "Integer_multiply", "Float_multiply", "", Coverage::All},
    {op::Mulhigh, "**", "Mulhigh", "Integer_mulhigh", "", "MULTIPLY HIGH", Coverage::Short_operands},
    {op::Mulmiddle, "*/", "Mulmiddle", "Integer_mulmiddle", "", "MULTIPLY MIDDLE", Coverage::Short_operands},
    {op::And, "&", "And", "Integer_and", "Float_and", "BITWISE AND", Coverage::Integer_and},
    {op::Or, "|", "Or", "Integer_or", "Float_or", "BITWISE OR", Coverage::Integer_operands},
    {op::Xor, "^", "Xor", "Integer_xor", "Float_xor", "BITWISE XOR", Coverage::Integer_operands},
    {op::Shift_left, "<<", "Shiftleft", "Integer_shiftleft", "Float_shiftleft", "BITWISE SHIFT LEFT",
     Coverage::Integer_operands},
    {op::Shift_right, ">>", "Shiftright", "Integer_shiftright", "Float_shiftright", "BITWISE SHIFT RIGHT",
     Coverage::Integer_operands},
    {op::Max, "MAX", "Max", "Integer_maximum", "Float_max", "MAX", Coverage::Integer_operands},
    {op::Min, "MIN", "Min", "Integer_minimum", "Float_min", "MIN", Coverage::Integer_operands},
    {op::Rev, "REV", "Rev", "Integer_reversebits", "Float_reverse", "REVERSE", Coverage::Integer_operands},
    {op::Dig, "DIG", "Dig", "Integer_dig", "Float_dig", "DIG", Coverage::Integer_operands},
}};

// The row of an Operator_index; nullptr for 12 to 14 and any other number.
const Operator_info* Find_operator(int32_t operator_index);

// ------------------------------------------------------------ generator rows

// One (operator, signature) that a generator serves.
struct Generator_row {
    int32_t operator_index = 0;
    Kind_signature signature;
    std::string member;            // the generator that runs: "Add_BTNMBT"
    std::string_view family;       // "Integer_addition", "Float_addition", ...
    bool clears_upper_result = false;  // ** and */ into a DWORD: Clrf resHH, resHHH, then the WD member
};

// Every row, operators in table order, signatures in Known_signatures order.
const std::vector<Generator_row>& Generator_rows();
// The row for an operator and a signature; nullptr when none serves it.
const Generator_row* Find_generator_row(int32_t operator_index, const Kind_signature& signature);
// The member names of a family ("Integer_addition" -> Add_BTBTWR ...), distinct, row order.
std::vector<std::string> Family_members(std::string_view family);
// All member names of all families, distinct.
const std::vector<std::string>& All_generator_members();

// ---------------------------------------------------------------- registry

// The arguments of one generator call; bit numbers matter only for BI places.
struct Generator_call {
    std::string op1;
    uint8_t bit1 = 0;
    std::string op2;
    uint8_t bit2 = 0;
    std::string res;
    uint8_t bitr = 0;
    Kind_signature signature;  // of the member that runs
};

using Generator_function = void (*)(const Generator_call&);

// Installs a member under its name; false (and nothing installed) for a name
// that is no member of any family.
bool Install_generator(std::string_view member, Generator_function function);
// nullptr while the member is not installed.
Generator_function Installed_generator(std::string_view member);
// Removes every installed member (tests install recorders of their own).
void Clear_generators();
// A count that every Install_generator and Clear_generators call raises: an
// installer that recorded it after installing knows, while it is unchanged,
// that the registry still holds what it installed.
uint64_t Generator_registry_changes();

// Calls a member whose parameter list follows its signature: op1, [bit1],
// op2, [bit2], [res], [bitr]. Names are string-like, bits are integers.
template <auto Member>
void Call_member(const Generator_call& c) {
    using F = decltype(Member);
    using S = const std::string&;
    using B = uint8_t;
    if constexpr (std::is_invocable_v<F, S, S>) Member(c.op1, c.op2);
    else if constexpr (std::is_invocable_v<F, S, S, S>) Member(c.op1, c.op2, c.res);
    else if constexpr (std::is_invocable_v<F, S, B, S>) Member(c.op1, c.bit1, c.op2);
    else if constexpr (std::is_invocable_v<F, S, S, B>) Member(c.op1, c.op2, c.bit2);
    else if constexpr (std::is_invocable_v<F, S, B, S, B>) Member(c.op1, c.bit1, c.op2, c.bit2);
    else if constexpr (std::is_invocable_v<F, S, B, S, S>) Member(c.op1, c.bit1, c.op2, c.res);
    else if constexpr (std::is_invocable_v<F, S, S, B, S>) Member(c.op1, c.op2, c.bit2, c.res);
    else if constexpr (std::is_invocable_v<F, S, S, S, B>) Member(c.op1, c.op2, c.res, c.bitr);
    else if constexpr (std::is_invocable_v<F, S, B, S, B, S>) Member(c.op1, c.bit1, c.op2, c.bit2, c.res);
    else if constexpr (std::is_invocable_v<F, S, B, S, S, B>) Member(c.op1, c.bit1, c.op2, c.res, c.bitr);
    else if constexpr (std::is_invocable_v<F, S, S, B, S, B>) Member(c.op1, c.op2, c.bit2, c.res, c.bitr);
    else if constexpr (std::is_invocable_v<F, S, B, S, B, S, B>)
        Member(c.op1, c.bit1, c.op2, c.bit2, c.res, c.bitr);
    else static_assert(std::is_invocable_v<F, S, S>, "generator parameter list does not follow its signature");
}

// Installs a member by its own name: QUARLO_INSTALL_GENERATOR(Add_BTNMBT).
#define QUARLO_INSTALL_GENERATOR(member) ::quarlo::Install_generator(#member, &::quarlo::Call_member<&member>)

// ----------------------------------------------------------------- request

// The one binary operation being compiled.
struct Operation_request {
    std::string op1;          // variable, temporary or constant as decimal text
    int32_t op1_kind = 0;     // Operand_kind
    uint8_t op1_bit = 0;
    std::string op2;
    int32_t op2_kind = 0;
    uint8_t op2_bit = 0;
    std::string res;          // destination on the last step, else the step's temporary
    int32_t destination_kind = 0;
    uint8_t destination_bit = 0;  // bit of a BIT destination; passed as the result bit
    std::string destination_name;
    Kind_word_code op1_word = Kind_word_code::BT;
    Kind_word_code op2_word = Kind_word_code::BT;
    Kind_word_code result_word = Kind_word_code::BT;
    Kind_signature signature;     // rebuilt for every step
    int32_t operand_count = 0;    // N of the whole expression
    int32_t operation_counter = 1;
    int32_t operator_index = 0;
};

// Joins the request's three kind words into its signature and dispatches.
void Build_operator_signature(Operation_request& request);

// Folds SN and NN operands into NM constants. The width of the folded
// constant is the wider of the other operand's and the result's width (a
// constant beside a constant takes its own size), so that W = B + -5 adds
// 65531 into the WORD: B - 5.
void Fold_signed_constants(Operation_request& request);

// Compiles the one binary operation of the request (see the head of the file).
// A division or modulus by the constant 0 is reported ("Division by Zero
// error", or "Floating Point Division by Zero error" beside a float) and no
// generator runs.
void Dispatch_binary_operator(Operation_request& request);

}  // namespace quarlo
