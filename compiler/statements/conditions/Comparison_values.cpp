#include "statements/conditions/Comparison_values.h"

#include <optional>
#include <string>

#include "writer/Mnemonics.h"
#include "statements/conditions/Comparison_registry.h"

namespace quarlo {

namespace {

using K = Compare_kind;
using O = Compare_operator;

bool Unsigned_short(K kind) { return kind == K::BT || kind == K::WD; }

bool Is_zero_constant(const Compare_operand& operand) {
    return operand.kind == K::NM && Compare_constant_value(operand.name) == 0;
}

// What a member writes instead of its own jump form.
enum class Value_way : uint8_t { jump_form, always, never, through_equal, through_not_equal };

// The members whose value a constant decides, or that take the unsigned
// reading of the constant 0 through an equality jump form.
Value_way Way_of(O op, const Compare_operand& left, const Compare_operand& right) {
    if (left.kind == K::NM && right.kind == K::NM)
        return Constants_hold(op, left.name, right.name) ? Value_way::always : Value_way::never;
    // A constant above 1 is neither 0 nor 1: never equal to a BIT.
    const bool bit_constant = (left.kind == K::BI && right.kind == K::NM && Constant_above(right.name, 1)) ||
                              (left.kind == K::NM && right.kind == K::BI && Constant_above(left.name, 1));
    if (bit_constant && op == O::E) return Value_way::never;
    if (bit_constant && op == O::NE) return Value_way::always;
    // BYTE or WORD against the constant 0, unsigned.
    if (Unsigned_short(left.kind) && Is_zero_constant(right)) {
        if (op == O::G) return Value_way::through_not_equal;  // X > 0: X <> 0
        if (op == O::GE) return Value_way::always;            // X >= 0
    }
    if (Is_zero_constant(left) && Unsigned_short(right.kind)) {
        if (op == O::G) return Value_way::never;          // 0 > X
        if (op == O::GE) return Value_way::through_equal;  // 0 >= X: X = 0
    }
    return Value_way::jump_form;
}

// The value tail after a jump form of the operator to a fresh label.
void Through_jump_form(O op, const Compare_operand& left, const Compare_operand& right) {
    const std::string label = Draw_compare_label();
    Compare_row(op, left.kind, right.kind).jump(left, right, label);
    Emit_true_false_value(label);
}

}  // namespace

void Compare_value(O op, const Compare_operand& left, const Compare_operand& right) {
    switch (Way_of(op, left, right)) {
        case Value_way::always: return Emit_movlw("1");
        case Value_way::never: return Emit_clrw();
        case Value_way::through_equal: return Through_jump_form(O::E, left, right);
        case Value_way::through_not_equal: return Through_jump_form(O::NE, left, right);
        case Value_way::jump_form: return Through_jump_form(op, left, right);
    }
}

}  // namespace quarlo
