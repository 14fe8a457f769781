/*
 * Turns a comparison key, or an operator with two operand kinds, into a call that writes the code
 * for that comparison. The member list is expanded twice: first into the named jump and value
 * functions, then into the constant table Rows, whose lambdas call those functions. A call through
 * the table unpacks each operand into a name and perhaps a bit number, and the named function
 * packs them again with the kinds fixed by its own entry. Lookup computes a row's position instead
 * of searching, so the list must stay in the numeric order of the operator and kind enumerators.
 */
#include "statements/conditions/Comparison_registry.h"

#include <string>

#include "source/Messages.h"
#include "statements/conditions/Comparison_values.h"
#include "statements/conditions/Equality_jumps.h"
#include "statements/conditions/Greater_equal_jumps.h"
#include "statements/conditions/Greater_less_jumps.h"

namespace quarlo {

namespace {

void Member_not_yet_built(std::string_view member) {
    Report_error(Error_text, "Internal compiler error: " + std::string(member) + " not yet built");
}

// The jump forms by operator; each family unit takes the operands with
// their kinds.
void Jump_body(Compare_operator op, const Compare_operand& left, const Compare_operand& right,
               const std::string& label, std::string_view member) {
    switch (op) {
        case Compare_operator::E: return Equality_jump(true, left, right, label);
        case Compare_operator::NE: return Equality_jump(false, left, right, label);
        case Compare_operator::G: return Greater_jump(left, right, label);
        case Compare_operator::L: return Less_jump(left, right, label);
        case Compare_operator::GE: return Greater_equal_jump(left, right, label);
        case Compare_operator::LE: return Less_equal_jump(left, right, label);
    }
    // Every case above returns, so this is reached only when op holds a value outside the six
    // operators.
    Member_not_yet_built(member);
}

bool Jump_built(Compare_operator) { return true; }

void Value_body(Compare_operator op, const Compare_operand& left, const Compare_operand& right, std::string_view) {
    // Compare_into_w can come back to the table through Compare_row, for a jump form or for the
    // value form with operands exchanged. It exchanges only when the left kind has the higher
    // number, so the exchanged call cannot exchange again.
    Compare_into_w(op, left, right);
}

bool Value_built(Compare_operator) { return true; }

}  // namespace

// ------------------------------------------------------------------ members

#define QUARLO_COMPARE_OPERAND_BT(n) Compare_operand{n, 0, Compare_kind::BT}
#define QUARLO_COMPARE_OPERAND_NM(n) Compare_operand{n, 0, Compare_kind::NM}
// The pasted n_bit must match the parameter name that QUARLO_COMPARE_PARAM_BI declares: left gives
// left_bit. The other kinds have no such parameter and set the bit to 0.
#define QUARLO_COMPARE_OPERAND_BI(n) Compare_operand{n, n##_bit, Compare_kind::BI}
#define QUARLO_COMPARE_OPERAND_WD(n) Compare_operand{n, 0, Compare_kind::WD}
#define QUARLO_COMPARE_OPERAND_D(n) Compare_operand{n, 0, Compare_kind::D}
#define QUARLO_COMPARE_OPERAND_FL(n) Compare_operand{n, 0, Compare_kind::FL}

#define QUARLO_COMPARE_MEMBER(jump, value, key, op, left_kind, right_kind)                                    \
    void jump(QUARLO_COMPARE_PARAM_##left_kind(left), QUARLO_COMPARE_PARAM_##right_kind(right),            \
              const std::string& label) {                                                                   \
        Jump_body(Compare_operator::op, QUARLO_COMPARE_OPERAND_##left_kind(left),                           \
                  QUARLO_COMPARE_OPERAND_##right_kind(right), label, #jump);                                \
    }                                                                                                       \
    void value(QUARLO_COMPARE_PARAM_##left_kind(left), QUARLO_COMPARE_PARAM_##right_kind(right)) {         \
        Value_body(Compare_operator::op, QUARLO_COMPARE_OPERAND_##left_kind(left),                          \
                   QUARLO_COMPARE_OPERAND_##right_kind(right), #value);                                     \
    }
#include "statements/conditions/Comparison_members.def"

// ------------------------------------------------------------------ registry

namespace {

#define QUARLO_COMPARE_ARGS_BT(o) o.name
#define QUARLO_COMPARE_ARGS_NM(o) o.name
// Expands to two arguments, so a row's lambda matches the longer parameter list of a member with a
// BIT operand.
#define QUARLO_COMPARE_ARGS_BI(o) o.name, o.bit
#define QUARLO_COMPARE_ARGS_WD(o) o.name
#define QUARLO_COMPARE_ARGS_D(o) o.name
#define QUARLO_COMPARE_ARGS_FL(o) o.name

const Compare_member_row Rows[] = {
#define QUARLO_COMPARE_MEMBER(jump, value, key, op, left_kind, right_kind)                                     \
    {key,                                                                                                     \
     #jump,                                                                                                   \
     #value,                                                                                                  \
     Compare_operator::op,                                                                                    \
     Compare_kind::left_kind,                                                                                 \
     Compare_kind::right_kind,                                                                                \
     [](const Compare_operand& l, const Compare_operand& r, const std::string& label) {                     \
         jump(QUARLO_COMPARE_ARGS_##left_kind(l), QUARLO_COMPARE_ARGS_##right_kind(r), label);               \
     },                                                                                                       \
     [](const Compare_operand& l, const Compare_operand& r) {                                               \
         value(QUARLO_COMPARE_ARGS_##left_kind(l), QUARLO_COMPARE_ARGS_##right_kind(r));                     \
     }},
#include "statements/conditions/Comparison_members.def"
};

// Must equal the number of Compare_kind values that the rows cover; a new kind changes the stride
// of both kind positions in Row_index.
constexpr size_t Kind_count = 6;

// The operator varies slowest and the right kind fastest. Operator 2 with left kind 1 and right
// kind 3 gives (2 * 6 + 1) * 6 + 3 = 81.
size_t Row_index(Compare_operator op, Compare_kind left, Compare_kind right) {
    return (static_cast<size_t>(op) * Kind_count + static_cast<size_t>(left)) * Kind_count +
           static_cast<size_t>(right);
}

}  // namespace

std::span<const Compare_member_row> Compare_member_rows() { return Rows; }

const Compare_member_row& Compare_row(Compare_operator op, Compare_kind left, Compare_kind right) {
    // The index is not checked against the table, so all three arguments must be real enumerators.
    return Rows[Row_index(op, left, right)];
}

const Compare_member_row* Find_compare_row(std::string_view key) {
    const auto parts = Parse_compare_key(key);
    if (!parts) return nullptr;
    const Compare_member_row& row = Compare_row(parts->op, parts->left, parts->right);
    // The position comes from the parsed parts alone; comparing the whole text also rejects a key
    // that parses but is not spelled exactly as in its row.
    return row.key == key ? &row : nullptr;
}

bool Compare_member_built(std::string_view member_name) {
    for (const auto& row : Rows) {
        if (row.jump_name == member_name) return Jump_built(row.op);
        if (row.value_name == member_name) return Value_built(row.op);
    }
    // A name that matches neither column of any row counts as not built.
    return false;
}

bool Call_compare_member(int mode, std::string_view key, const Compare_operand& left, const Compare_operand& right,
                         const std::string& label) {
    // The kinds come from the key's row; the kind fields of left and right are not read on this
    // path, so the operands must already suit the key.
    const Compare_member_row* row = Find_compare_row(key);
    if (row == nullptr) return false;
    if (mode == 1) row->value(left, right);
    else if (mode == 2) Compare_row(Opposite_operator(row->op), row->left, row->right).jump(left, right, label);
    else row->jump(left, right, label);
    return true;
}

}  // namespace quarlo
