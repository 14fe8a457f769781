// The comparison members and the registry the compare dispatcher reaches
// them through.
//
// Every Compare_key ("CPGEBTD": operator word, left and right kind words)
// has a jump form and a value form, 432 public members named by operator,
// kinds (DWORD written DW) and form: Cpge_BTDW_jump, Cpne_WDNM_value. The
// list of keys is Comparison_members.def; it declares the members here and
// builds the dispatch table {key, jump, value}.
//
// Parameters follow the kinds: a BIT takes two places, its name and its bit
// number; every other operand one, its name (a constant its text):
//   Cpg_BTWD_jump(left, right, label)
//   Cpe_BIWD_jump(left, left_bit, right, label)
//   Cpne_BIBI_value(left, left_bit, right, right_bit)
// FOR..NEXT and other callers may call a member directly.
//
// A member that is not built yet reports an internal compile error naming
// it ("Internal compiler error: Cpge_BTNM_jump not yet built") and writes
// nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

// ------------------------------------------------------------------ members

#define QUARLO_COMPARE_PARAM_BT(n) const std::string& n
#define QUARLO_COMPARE_PARAM_NM(n) const std::string& n
#define QUARLO_COMPARE_PARAM_BI(n) const std::string &n, uint8_t n##_bit
#define QUARLO_COMPARE_PARAM_WD(n) const std::string& n
#define QUARLO_COMPARE_PARAM_D(n) const std::string& n
#define QUARLO_COMPARE_PARAM_FL(n) const std::string& n

#define QUARLO_COMPARE_MEMBER(jump, value, key, op, left_kind, right_kind)                                  \
    void jump(QUARLO_COMPARE_PARAM_##left_kind(left), QUARLO_COMPARE_PARAM_##right_kind(right),          \
              const std::string& label);                                                                  \
    void value(QUARLO_COMPARE_PARAM_##left_kind(left), QUARLO_COMPARE_PARAM_##right_kind(right));
#include "statements/conditions/Comparison_members.def"

// ----------------------------------------------------------------- registry

// Uniform forms of the members: operands with their names and bit numbers
// (the kinds are the row's).
using Compare_jump_function = void (*)(const Compare_operand& left, const Compare_operand& right,
                                       const std::string& label);
using Compare_value_function = void (*)(const Compare_operand& left, const Compare_operand& right);

struct Compare_member_row {
    std::string_view key;         // "CPGEBTD"
    std::string_view jump_name;   // "Cpge_BTDW_jump"
    std::string_view value_name;  // "Cpge_BTDW_value"
    Compare_operator op;
    Compare_kind left;
    Compare_kind right;
    Compare_jump_function jump;    // calls the public jump member
    Compare_value_function value;  // calls the public value member
};

// The 216 rows in key order.
std::span<const Compare_member_row> Compare_member_rows();
// The row of a key; nullptr for any text that is not one of the 216 keys.
const Compare_member_row* Find_compare_row(std::string_view key);
// The row of an operator and two kinds (always one).
const Compare_member_row& Compare_row(Compare_operator op, Compare_kind left, Compare_kind right);

// Whether a member is built yet (by its name); unbuilt members report the
// internal error when called.
bool Compare_member_built(std::string_view member_name);

// Compare_mode routing over the table (the rule has no exceptions):
//   1      the key's value form
//   2      the opposite operator's jump form, same kinds and operands
//   other  the key's own jump form
// Returns false, writing and reporting nothing, for a key outside the 216.
bool Call_compare_member(int mode, std::string_view key, const Compare_operand& left, const Compare_operand& right,
                         const std::string& label);

}  // namespace quarlo
