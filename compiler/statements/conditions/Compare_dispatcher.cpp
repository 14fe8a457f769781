#include "statements/conditions/Compare_dispatcher.h"

#include <array>
#include <cstdint>

#include "source/Messages.h"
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

    // A constant 0 needs no check: BYTE, BIT and WORD operands compare with
    // it unsigned in every form, so no two's complement value is involved.
    // Only a negative constant is rewritten (and warned about) below.
    if (parts->left == Compare_kind::NM && s.Sign_flag[1] == '-' &&
        !Rewrite_negative_constant(left, parts->right, ordered))
        return;
    if (parts->right == Compare_kind::NM && s.Sign_flag[2] == '-' &&
        !Rewrite_negative_constant(right, parts->left, ordered))
        return;

    Clear_operand_slots();
    const std::string name = Compare_generator_name(mode, key);
    const std::string target = mode == Compare_value ? std::string() : label;
    const Compare_operand left_operand{left, static_cast<uint8_t>(left_bit), parts->left};
    const Compare_operand right_operand{right, static_cast<uint8_t>(right_bit), parts->right};
    if (Compare_dispatch_hooks.Call_generator)
        return Compare_dispatch_hooks.Call_generator(name, left_operand, right_operand, target);
    Call_compare_member(mode, key, left_operand, right_operand, target);
}

}  // namespace quarlo
