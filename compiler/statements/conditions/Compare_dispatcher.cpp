#include "statements/conditions/Compare_dispatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "source/Messages.h"
#include "symbols/Float_constants.h"
#include "symbols/Operand_classification.h"
#include "statements/conditions/Comparison_registry.h"
#include "statements/conditions/Condition_state.h"

namespace quarlo {

Compare_dispatch_services Compare_dispatch_hooks;

namespace {

// A negative constant against an operand of the other kind: the largest
// value of that kind (255, 65535; -1 for a signed or constant operand), or
// nothing when the relation must not be compiled.
bool Rewrite_negative_constant(std::string& name, Compare_kind other_kind, bool ordered) {
    // Against a FLOAT the constant keeps its own text, fraction and all.
    if (other_kind == Compare_kind::FL) {
        name = "-" + name;
        return true;
    }
    int64_t largest = -1;
    if (other_kind == Compare_kind::BT || other_kind == Compare_kind::BI) largest = 255;
    else if (other_kind == Compare_kind::WD) largest = 65535;
    if (largest != -1) {
        if (ordered) {
            Condition_error(Sign_error_text);
            return false;
        }
        Report_warning(Warning_text, Sign_warning_text);
    }
    const int64_t value = Evaluate_constant(name);
    name = std::to_string(largest - value + 1);
    return true;
}

bool Is_float_constant_text(const std::string& name) { return name.find('.') != std::string::npos; }

bool Is_integer_kind(Compare_kind kind) {
    return kind == Compare_kind::BT || kind == Compare_kind::BI || kind == Compare_kind::WD ||
           kind == Compare_kind::D;
}

// A floating-point constant (its text holds the decimal point) beside an
// integer operand compares by the value it has, as an integer constant the
// integer relations can take: a whole number is that integer (2.0 is 2);
// with a fraction, X < c is X < ceil(c), X >= c is X >= ceil(c), X > c is
// X > floor(c) and X <= c is X <= floor(c) (the constant on the left turns
// the rounding round). The integer's minus moves to the sign flag, so a
// negative constant meets the sign checks of an integer one. Returns the
// relation's answer when it is the same for every value of the operand, to
// be decided now: = never and <> always holds with a fraction, and a DWORD
// lies below a constant above its range and above one below it (a BYTE,
// WORD or BIT generator takes such a constant itself); nullopt otherwise.
std::optional<bool> Float_constant_as_integer(std::string& name, char& sign, Compare_operator op,
                                              bool constant_on_left, Compare_kind other_kind) {
    const double value = Float_text_value(name);
    // X < c and X >= c want the least integer at or above c, as c > X and
    // c <= X do; the other four the greatest integer at or below c.
    const bool up = (op == Compare_operator::L || op == Compare_operator::GE) != constant_on_left;
    // Far beyond every operand's range either way; kept inside int64_t.
    const double rounded = std::clamp(up ? std::ceil(value) : std::floor(value), -1e15, 1e15);
    const int64_t integer = static_cast<int64_t>(rounded);
    sign = integer < 0 ? '-' : ' ';
    name = std::to_string(integer < 0 ? -integer : integer);
    const bool whole = std::floor(value) == value;
    if (!whole && op == Compare_operator::E) return false;
    if (!whole && op == Compare_operator::NE) return true;
    const bool above = integer > std::numeric_limits<int32_t>::max();
    if (other_kind != Compare_kind::D || (!above && integer >= std::numeric_limits<int32_t>::min()))
        return std::nullopt;
    // The constant is above (below) every DWORD: the operand is less
    // (greater) than it, whichever side it stands on.
    const bool constant_greater = above;
    switch (op) {
        case Compare_operator::E: return false;
        case Compare_operator::NE: return true;
        case Compare_operator::L: case Compare_operator::LE: return constant_greater != constant_on_left;
        case Compare_operator::G: case Compare_operator::GE: return constant_greater == constant_on_left;
    }
    return std::nullopt;
}

}  // namespace

void Build_compare_key() {
    auto& s = Condition_state;
    s.Compare_key = s.Operator_word + s.Kind_word[1] + s.Kind_word[2];
}

std::string Compare_generator_name(uint8_t mode, std::string_view key) {
    const auto parts = Parse_compare_key(key);
    if (!parts) return "";
    const Compare_operator op = mode == Compare_jump_if_false ? Opposite_operator(parts->op) : parts->op;
    return Compare_member_name(op, parts->left, parts->right, mode != Compare_value);
}

void Dispatch_compare(uint8_t mode, const std::string& key, std::string left, int left_bit, std::string right,
                      int right_bit, const std::string& label) {
    auto& s = Condition_state;
    const auto parts = Parse_compare_key(key);
    if (!parts) {
        // The operand parser gives every operand a kind word or reports it;
        // a key that is still incomplete is never compiled in silence.
        Report_error(Error_unsupported_type, key);
        return;
    }
    const Compare_operator op = parts->op;
    const bool ordered = op != Compare_operator::E && op != Compare_operator::NE;
    std::string compiled_key = key;
    char left_sign = s.Sign_flag[1], right_sign = s.Sign_flag[2];
    Compare_kind left_kind = parts->left, right_kind = parts->right;

    std::optional<bool> decided;
    if (left_kind == Compare_kind::NM && Is_integer_kind(right_kind) && Is_float_constant_text(left))
        decided = Float_constant_as_integer(left, left_sign, op, true, right_kind);
    else if (right_kind == Compare_kind::NM && Is_integer_kind(left_kind) && Is_float_constant_text(right))
        decided = Float_constant_as_integer(right, right_sign, op, false, left_kind);

    // A constant 0 needs no check: BYTE, BIT and WORD operands compare with
    // it unsigned in every form, so no two's complement value is involved.
    // Only a negative constant is rewritten (and warned about) below.
    if (left_kind == Compare_kind::NM && left_sign == '-' && !Rewrite_negative_constant(left, right_kind, ordered))
        return;
    if (right_kind == Compare_kind::NM && right_sign == '-' && !Rewrite_negative_constant(right, left_kind, ordered))
        return;

    // A relation with one answer for every value of the operand is decided
    // now, as 0 = 0 or 0 = 1 (the operand's code has run already).
    if (decided) {
        left_kind = right_kind = Compare_kind::NM;
        left = "0";
        right = *decided ? "0" : "1";
        compiled_key = Compare_key_text(Compare_operator::E, left_kind, right_kind);
    }

    Clear_operand_slots();
    const std::string name = Compare_generator_name(mode, compiled_key);
    const std::string target = mode == Compare_value ? std::string() : label;
    const Compare_operand left_operand{left, static_cast<uint8_t>(left_bit), left_kind};
    const Compare_operand right_operand{right, static_cast<uint8_t>(right_bit), right_kind};
    if (Compare_dispatch_hooks.Call_generator)
        return Compare_dispatch_hooks.Call_generator(name, left_operand, right_operand, target);
    Call_compare_member(mode, compiled_key, left_operand, right_operand, target);
}

}  // namespace quarlo
