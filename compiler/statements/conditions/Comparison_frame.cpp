/*
 * Supplies the parts from which comparison code for PIC cores is put together: the words of keys
 * and generator names, constant evaluation, local labels, STATUS jumps, float loading and the
 * ordered comparisons. A key text is split into operator and kinds, and the same enums index the
 * word tables that spell member names. Ordered_jump is the hub for > and >=: it settles constants
 * at once, sends floats to a library call and DWORDs to an inline signed compare, and leaves other
 * pairs to a family table. Emit_true_false_value then turns a jump form into a 1 or 0 in W.
 * Emission order matters throughout, since flags, W, the tracked bank and the PP scratch bytes
 * carry results from one step to the next.
 */
#include "statements/conditions/Comparison_frame.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Float_format.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"

namespace quarlo {

// ---------------------------------------------------------------- words

namespace {

// These tables are indexed by the numeric value of Compare_kind, so their order must stay that of
// the enum. A kind inserted in one place only would silently shift every later word.
constexpr std::array<std::string_view, 6> Kind_key_words = {"BT", "NM", "BI", "WD", "D", "FL"};
constexpr std::array<std::string_view, 6> Kind_name_words = {"BT", "NM", "BI", "WD", "DW", "FL"};
// Indexed by Compare_operator in the order E, NE, G, L, GE, LE; Operator_name_words below must
// keep the same order.
constexpr std::array<std::string_view, 6> Operator_key_words = {"CPE", "CPNE", "CPG", "CPL", "CPGE", "CPLE"};
constexpr std::array<std::string_view, 6> Operator_name_words = {"Cpe", "Cpne", "Cpg", "Cpl", "Cpge", "Cple"};

}  // namespace

std::string_view Compare_kind_key_word(Compare_kind kind) { return Kind_key_words[static_cast<size_t>(kind)]; }
std::string_view Compare_kind_name_word(Compare_kind kind) { return Kind_name_words[static_cast<size_t>(kind)]; }

// Only a whole word in this exact case matches. "DW" is accepted here as a second spelling of D,
// so a caller that reads keys has to reject it itself, as Parse_compare_key does.
std::optional<Compare_kind> Compare_kind_from_word(std::string_view word) {
    if (word == "DW") return Compare_kind::D;
    for (size_t i = 0; i < Kind_key_words.size(); ++i)
        if (Kind_key_words[i] == word) return static_cast<Compare_kind>(i);
    return std::nullopt;
}

std::string_view Compare_operator_key_word(Compare_operator op) {
    return Operator_key_words[static_cast<size_t>(op)];
}
std::string_view Compare_operator_name_word(Compare_operator op) {
    return Operator_name_words[static_cast<size_t>(op)];
}

// Gives the logical negation, not the relation with its operands exchanged: the opposite of A > B
// is A <= B, whereas exchanging the operands would give B < A.
Compare_operator Opposite_operator(Compare_operator op) {
    switch (op) {
        case Compare_operator::E: return Compare_operator::NE;
        case Compare_operator::NE: return Compare_operator::E;
        case Compare_operator::G: return Compare_operator::LE;
        case Compare_operator::LE: return Compare_operator::G;
        case Compare_operator::L: return Compare_operator::GE;
        case Compare_operator::GE: return Compare_operator::L;
    }
    return op;
}

// The three words are joined without a separator; Parse_compare_key finds the borders again from
// the word tables alone, so a new word must not make a joined text ambiguous.
std::string Compare_key_text(Compare_operator op, Compare_kind left, Compare_kind right) {
    return std::string(Compare_operator_key_word(op)) + std::string(Compare_kind_key_word(left)) +
           std::string(Compare_kind_key_word(right));
}

std::string Compare_member_name(Compare_operator op, Compare_kind left, Compare_kind right, bool jump) {
    return std::string(Compare_operator_name_word(op)) + "_" + std::string(Compare_kind_name_word(left)) +
           std::string(Compare_kind_name_word(right)) + (jump ? "_jump" : "_value");
}

// Tries the operator words in turn, then each border between the two kind words. "CPGEBTD" matches
// CPGE and leaves "BTD": the border after "B" fails, the one after "BT" gives BT and D.
std::optional<Compare_key_parts> Parse_compare_key(std::string_view key) {
    // The longest operator word first: CPGE before CPG, CPLE before CPL.
    for (Compare_operator op : {Compare_operator::NE, Compare_operator::GE, Compare_operator::LE, Compare_operator::E,
                                Compare_operator::G, Compare_operator::L}) {
        const std::string_view word = Compare_operator_key_word(op);
        if (!key.starts_with(word)) continue;
        const std::string_view kinds = key.substr(word.size());
        // Both halves are kept non-empty. "DWD" reads as D and WD at the first border, while "DDW"
        // finds no valid border because the name word is refused.
        for (size_t split = 1; split < kinds.size(); ++split) {
            const auto left = Compare_kind_from_word(kinds.substr(0, split));
            const auto right = Compare_kind_from_word(kinds.substr(split));
            // "DW" is a name word, never a key word.
            if (left && right && kinds.substr(0, split) != "DW" && kinds.substr(split) != "DW")
                return Compare_key_parts{op, *left, *right};
        }
        // Once an operator word has matched, a bad remainder ends the search; no shorter operator
        // is tried on the same key.
        return std::nullopt;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- constants

int64_t Compare_constant_value(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign is consumed whether it is plus or minus, and only a minus sets the flag. Parsing
    // later stops at the first character that is no digit, so a text without digits yields 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Beyond 64 bits the value saturates; such a constant is far above
        // every operand's range either way.
        if (value < (int64_t{1} << 60)) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

// Keeps the low 32 bits, so a negative constant becomes its two's complement: "-1" gives
// 4294967295.
uint32_t Compare_constant_unsigned(std::string_view text) {
    return static_cast<uint32_t>(static_cast<uint64_t>(Compare_constant_value(text)));
}

// Works on the 64-bit value, before any wrap to 32 bits. With a maximum of 255, "255" is not
// above, while "256" and "-1" are.
bool Constant_above(std::string_view text, uint32_t maximum) {
    const int64_t value = Compare_constant_value(text);
    return value < 0 || value > static_cast<int64_t>(maximum);
}

bool Constants_hold(Compare_operator op, std::string_view left, std::string_view right) {
    const bool real = left.find('.') != std::string_view::npos || right.find('.') != std::string_view::npos;
    // Generic, so that integers are compared exactly as uint32_t and the mixed case as double. For
    // integers "-1" = "4294967295" holds, both being the same 32-bit image.
    auto decide = [op](auto a, auto b) {
        switch (op) {
            case Compare_operator::E: return a == b;
            case Compare_operator::NE: return a != b;
            case Compare_operator::G: return a > b;
            case Compare_operator::L: return a < b;
            case Compare_operator::GE: return a >= b;
            case Compare_operator::LE: return a <= b;
        }
        return false;
    };
    // An integer constant is the unsigned 32-bit value it folds to (its text
    // may hold the signed reading of a value of 2^31 or more).
    if (!real) return decide(Compare_constant_unsigned(left), Compare_constant_unsigned(right));
    auto real_value = [](std::string_view text) {
        if (text.find('.') == std::string_view::npos) return static_cast<double>(Compare_constant_unsigned(text));
        // The view need not end in a zero byte, which strtod requires, hence the copy into a
        // string.
        return std::strtod(std::string(text).c_str(), nullptr);
    };
    return decide(real_value(left), real_value(right));
}

// ---------------------------------------------------------------- state

bool Ram_in_bank0() { return Symbols.Variables_in_bank0_flag == 1; }

// Families may use compare-and-skip only when this holds: a bank-select line placed between the
// skip and its target would be skipped in the target's stead.
bool Skip_forms() { return Core_16() && Ram_in_bank0(); }

// ---------------------------------------------------------------- labels

std::string Draw_compare_label() {
    ++Counters.Compare_label_counter;
    return "cp@lb" + std::to_string(Counters.Compare_label_counter);
}

std::string Compare_number(int64_t value) { return std::to_string(value); }

// The bank reset must precede the label line: it belongs to the falling path alone, and after the
// label the tracked bank has to be true for arriving jumps as well.
void Place_compare_label(const std::string& label, std::string_view instruction) {
    Reset_bank();
    Emit_label_line(instruction.empty() ? label : label + " " + std::string(instruction));
    // A 16-bit branch after a compare-and-skip cannot return to bank 0
    // first: with variables outside bank 0 the label selects bank 0 itself.
    if (Core_16() && !Ram_in_bank0()) Emit_movlb("0");
}

// ---------------------------------------------------------------- jumps

void Jump_if_zero(const std::string& label) { Emit_bit_jump(1, "STATUS", 2, label); }
void Jump_if_not_zero(const std::string& label) { Emit_bit_jump(0, "STATUS", 2, label); }
void Jump_if_carry(const std::string& label) { Emit_bit_jump(1, "STATUS", 0, label); }
void Jump_if_no_carry(const std::string& label) { Emit_bit_jump(0, "STATUS", 0, label); }

// For labels inside a generator only. The 16-bit core gets its conditional branch, the others the
// STATUS bit jump.
void Branch_if_not_zero(const std::string& label) {
    if (!Core_16()) return Jump_if_not_zero(label);
    Emit_bnz(label);
}

void Branch_if_zero(const std::string& label) {
    if (!Core_16()) return Jump_if_zero(label);
    Emit_bz(label);
}

void Skip_jump(const std::string& label) { Emit_long_jump(label); }

// ---------------------------------------------------------------- scratch

void Declare_compare_temps() {
    Declare_system_variable(Writer_core() == Core_12bit ? "PP4" : "GPR");
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H"}) Declare_system_variable(name);
}

void Declare_compare_pp2() { Declare_pp2_dword(); }

// The plain name is the lowest byte, so H, HH and HHH are bytes 1, 2 and 3, and HHH holds the sign
// bit.
Dword_parts Dword_part_names_1(std::string_view name) {
    Dword_parts parts;
    parts.H = Byte_part_name_H4(name);
    parts.HH = Byte_part_name_HH4(name);
    parts.HHH = Byte_part_name_HHH4(name);
    return parts;
}

// ---------------------------------------------------------------- floats

namespace {

// Common to the three prologues, which declare the registers before the loaders and the routine
// call refer to them.
void Float_declarations() {
    Declare_system_variable("_AEXP");
    Declare_aarg();
    Declare_system_variable("_BEXP");
    Declare_barg();
}

}  // namespace

void Float_equal_prologue() {
    Float_declarations();
    Request_routine("Compare32_eq_required");
}

void Float_greater_equal_prologue() {
    Float_declarations();
    Declare_system_variable("_FP_TEMPB0");
    Request_routine("Compare32_ge_required");
}

void Float_greater_prologue() {
    Float_declarations();
    Declare_system_variable("_FP_TEMPB0");
    Request_routine("Compare32_gt_required");
}

// The bit number matters for a BIT alone; the other kinds are loaded by name, or by text for a
// constant.
void Load_float_a(const Compare_operand& operand) {
    switch (operand.kind) {
        case Compare_kind::NM: return Load_aarg_constant(operand.name);
        case Compare_kind::BT: return Load_aarg_from_byte(operand.name);
        case Compare_kind::BI: return Load_aarg_from_bit(operand.name, operand.bit);
        case Compare_kind::WD: return Load_aarg_from_word(operand.name);
        case Compare_kind::D: return Load_aarg_from_dword(operand.name);
        case Compare_kind::FL: return Load_aarg_from_float(operand.name);
    }
}

void Load_float_b(const Compare_operand& operand) {
    switch (operand.kind) {
        case Compare_kind::NM: return Load_barg_constant(operand.name);
        case Compare_kind::BT: return Load_barg_from_byte(operand.name);
        case Compare_kind::BI: return Load_barg_from_bit(operand.name, operand.bit);
        case Compare_kind::WD: return Load_barg_from_word(operand.name);
        case Compare_kind::D: return Load_barg_from_dword(operand.name);
        case Compare_kind::FL: return Load_barg_from_float(operand.name);
    }
}

// Turns the routine's answer into the Z flag: a 1 in W becomes 0 and sets Z, a 0 becomes 1 and
// clears it. Jump_if_zero therefore jumps when the relation holds.
void Float_result_to_zero() {
    if (Writer_core() == Core_12bit) Emit_xorlw("1");
    else Emit_sublw("1");
}

// ---------------------------------------------------------------- ordered shapes

void Signed_dword_jump(const Compare_operand& p, const Compare_operand& q, bool when_carry, const std::string& label) {
    const bool widen = p.kind != Compare_kind::D || q.kind != Compare_kind::D;
    if (widen) Declare_compare_pp2();
    Declare_system_variable("PP4");
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    // Emits the widening code as a side effect and returns the name to compare afterwards. A DWORD
    // is used in place under its own name.
    auto image = [](const Compare_operand& operand) -> std::string {
        switch (operand.kind) {
            case Compare_kind::BT: Move_byte_to_dword(operand.name, "PP2"); return "PP2";
            case Compare_kind::WD: Move_word_to_dword(operand.name, "PP2"); return "PP2";
            case Compare_kind::BI: Move_bit_to_dword(operand.name, operand.bit, "PP2"); return "PP2";
            case Compare_kind::NM:
                // The constant's 32-bit image, as the signed decimal text the loader reads.
                Load_dword_constant(std::to_string(static_cast<int32_t>(Compare_constant_unsigned(operand.name))),
                                    "PP2");
                return "PP2";
            default: return operand.name;
        }
    };
    // Both images are made before the comparison starts, since widening emits moves that would
    // disturb W and the flags between the byte steps.
    const std::string x = image(p);
    const std::string y = image(q);
    const Dword_parts xp = Dword_part_names_1(x);
    const Dword_parts yp = Dword_part_names_1(y);
    Emit_movfw(xp.HHH);
    // Flipping bit 7 maps the signed order to the unsigned one. For P = -1 and Q = 0 the top bytes
    // 255 and 0 become 127 and 128; 127 - 128 borrows, so the carry is clear and P counts as less.
    Emit_xorlw("128");
    Emit_movwf("PP4");
    Emit_movfw(yp.HHH);
    Emit_xorlw("128");
    Emit_subwf_w("PP4");
    Branch_if_not_zero(c);
    Emit_movfw(yp.HH);
    Emit_subwf_w(xp.HH);
    Branch_if_not_zero(c);
    Emit_movfw(yp.H);
    Emit_subwf_w(xp.H);
    Branch_if_not_zero(c);
    Emit_movfw(y);
    // No branch is needed after the lowest byte, as its carry is final whether or not the bytes
    // are equal.
    Emit_subwf_w(x);
    Place_compare_label(c);
    if (when_carry) Jump_if_carry(label);
    else Jump_if_no_carry(label);
}

// At least one operand has to be a FLOAT: with two integers the conversion of the right one would
// run through A after the left had been loaded there.
void Ordered_float_call(bool greater_equal, const Compare_operand& left, const Compare_operand& right) {
    if (greater_equal) Float_greater_equal_prologue();
    else Float_greater_prologue();
    const bool converted_right = right.kind != Compare_kind::FL && right.kind != Compare_kind::NM;
    if (left.kind == Compare_kind::FL && converted_right) {
        Load_float_b(right);
        Load_float_a(left);
    } else {
        Load_float_a(left);
        Load_float_b(right);
    }
    Emit_call(greater_equal ? "TAGEB@32" : "TAGTB@32");
}

void Ordered_float_jump(bool greater_equal, const Compare_operand& left, const Compare_operand& right,
                        const std::string& label) {
    Ordered_float_call(greater_equal, left, right);
    Float_result_to_zero();
    Jump_if_zero(label);
}

// Takes G or GE only, as an operator other than GE is compiled as > past the constant case. The
// order of the tests matters: floats go first because a FLOAT may stand beside a DWORD, and the
// family table has no row or column for either kind.
void Ordered_jump(Compare_operator op, const Ordered_families& families, const Compare_operand& left,
                  const Compare_operand& right, const std::string& label) {
    const bool greater_equal = op == Compare_operator::GE;
    if (left.kind == Compare_kind::FL || right.kind == Compare_kind::FL)
        return Ordered_float_jump(greater_equal, left, right, label);
    if (left.kind == Compare_kind::NM && right.kind == Compare_kind::NM) {
        // A relation that holds becomes an unconditional jump; one that fails emits nothing, so
        // control falls through.
        if (Constants_hold(op, left.name, right.name)) Emit_jump(label);
        return;
    }
    // A >= B holds when the carry of A - B is set; A > B when that of B - A
    // is clear.
    if (left.kind == Compare_kind::D || right.kind == Compare_kind::D) {
        if (greater_equal) return Signed_dword_jump(left, right, true, label);
        // The operands are exchanged and the carry test inverted, so equality does not jump: for 5
        // > 5, 5 - 5 leaves the carry set. Testing A - B for a set carry would take equal values
        // as greater.
        return Signed_dword_jump(right, left, false, label);
    }
    // Only BT, NM, BI and WD arrive here, with values 0 to 3, which fit the 4 by 4 table; its
    // constant-with-constant entry is never called.
    families[static_cast<size_t>(left.kind)][static_cast<size_t>(right.kind)](left, right, label);
}

// ---------------------------------------------------------------- value tail

void Emit_true_false_value(const std::string& label) {
    // Bank 0 before the skip, so that no bank line can stand between the
    // skip and the instruction it skips.
    Reset_bank();
    // W is cleared on the falling path only, as the jump form has already left for the label when
    // the relation holds.
    Emit_clrw();
    if (Writer_code_pages() <= 1) {
        // The skip passes over exactly one instruction, the Movlw after the label, so W stays 0.
        // The plain label line is used because Place_compare_label could add a Movlb there, which
        // would be skipped in place of the Movlw.
        Emit_skip_next_word();
        Emit_label_line(label);
        Emit_movlw("1");
        return;
    }
    // With several code pages the falling path jumps around the Movlw to a second label. Bank
    // lines placed at either label do not alter W.
    const std::string after = Draw_compare_label();
    Emit_jump(after);
    Place_compare_label(label);
    Emit_movlw("1");
    Place_compare_label(after);
}

}  // namespace quarlo
