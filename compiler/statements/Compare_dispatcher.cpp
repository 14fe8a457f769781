#include "statements/Compare_dispatcher.h"

#include <array>
#include <cstdint>

#include "core/Messages.h"
#include "core/Operand_classification.h"
#include "statements/Condition_state.h"

namespace quarlo {

Compare_dispatch_services Compare_dispatch_hooks;

namespace {

struct Operator_names {
    std::string_view word;      // in keys
    std::string_view opposite;  // its negation
    std::string_view name;      // in generator names
};

constexpr std::array<Operator_names, 6> Operators = {{
    {"CPE", "CPNE", "Cpe"},
    {"CPNE", "CPE", "Cpne"},
    {"CPGE", "CPL", "Cpge"},
    {"CPLE", "CPG", "Cple"},
    {"CPG", "CPLE", "Cpg"},
    {"CPL", "CPGE", "Cpl"},
}};

const Operator_names* Find_operator(std::string_view word) {
    for (const auto& op : Operators)
        if (op.word == word) return &op;
    return nullptr;
}

bool Is_kind_word(std::string_view kind) {
    return kind == "BT" || kind == "NM" || kind == "BI" || kind == "WD" || kind == "D" || kind == "FL";
}

// A key split into its operator word and kind words; false for a text that
// is not one of the 216 keys.
struct Key_parts {
    std::string_view op, left, right;
};

bool Split_key(std::string_view key, Key_parts& parts) {
    // The longer operator words first: no kind word begins with E.
    for (std::string_view op : {"CPNE", "CPGE", "CPLE", "CPE", "CPG", "CPL"}) {
        if (!key.starts_with(op)) continue;
        std::string_view rest = key.substr(op.size());
        const size_t left_size = !rest.empty() && rest[0] == 'D' ? 1 : 2;
        if (rest.size() < left_size) return false;
        parts = {op, rest.substr(0, left_size), rest.substr(left_size)};
        return Is_kind_word(parts.left) && Is_kind_word(parts.right);
    }
    return false;
}

// Until the generators are reachable by name, every one is "not yet built".
void Call_comparison_generator(const std::string& name, const Compare_arguments& arguments) {
    if (Compare_dispatch_hooks.Call_generator) return Compare_dispatch_hooks.Call_generator(name, arguments);
    Report_error(Error_text, "Internal compiler error: comparison " + name + " not yet built");
}

std::string Name_kind(std::string_view kind) { return kind == "D" ? "DW" : std::string(kind); }

// A negative constant against an operand of the other kind: the largest
// value of that kind (255, 65535; -1 for a signed or constant operand), or
// nothing when the relation must not be compiled.
bool Rewrite_negative_constant(std::string& name, std::string_view other_kind, bool ordered) {
    int64_t largest = -1;
    if (other_kind == "BT" || other_kind == "BI") largest = 255;
    else if (other_kind == "WD") largest = 65535;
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

bool Is_zero_constant(std::string_view kind, const std::string& name) {
    return kind == "NM" && Evaluate_constant(name) == 0;
}

}  // namespace

void Build_compare_key() {
    auto& s = Condition_state;
    s.Compare_key = s.Operator_word + s.Kind_word[1] + s.Kind_word[2];
}

std::string_view Opposite_operator(std::string_view operator_word) {
    const Operator_names* op = Find_operator(operator_word);
    return op ? op->opposite : std::string_view();
}

std::string Compare_generator_name(uint8_t mode, std::string_view key) {
    Key_parts parts;
    if (!Split_key(key, parts)) return "";
    std::string_view op = mode == Compare_jump_if_false ? Opposite_operator(parts.op) : parts.op;
    return std::string(Find_operator(op)->name) + "_" + Name_kind(parts.left) + Name_kind(parts.right) +
           (mode == Compare_value ? "_value" : "_jump");
}

void Dispatch_compare(uint8_t mode, const std::string& key, std::string left, int left_bit, std::string right,
                      int right_bit, const std::string& label) {
    auto& s = Condition_state;
    Key_parts parts;
    if (!Split_key(key, parts)) {
        // The operand parser gives every operand a kind word or reports it;
        // a key that is still incomplete is never compiled in silence.
        Report_error(Error_unsupported_type, key);
        return;
    }
    const bool ordered = parts.op != "CPE" && parts.op != "CPNE";

    // Zero checks: a constant 0 on either side of < or <=.
    if (parts.op == "CPLE" || parts.op == "CPL") {
        if ((Is_zero_constant(parts.left, left) && parts.right != "D") ||
            (Is_zero_constant(parts.right, right) && parts.left != "D"))
            Report_warning(Warning_text, Sign_warning_text);
    }
    const char left_sign = s.Sign_flag[1];
    const char right_sign = s.Sign_flag[2];
    if (parts.left == "NM" && left_sign == '-' && !Rewrite_negative_constant(left, parts.right, ordered)) return;
    if (parts.right == "NM" && right_sign == '-' && !Rewrite_negative_constant(right, parts.left, ordered)) return;

    Clear_operand_slots();
    const std::string name = Compare_generator_name(mode, key);
    Call_comparison_generator(name, {left, left_bit, right, right_bit, mode == Compare_value ? "" : label});
}

}  // namespace quarlo
