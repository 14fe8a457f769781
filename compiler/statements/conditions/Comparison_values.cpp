#include "statements/conditions/Comparison_values.h"

#include <string>

#include "expressions/Byte_part_names.h"
#include "symbols/System_variables.h"
#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "statements/conditions/Comparison_registry.h"
#include "statements/conditions/Equality_jumps.h"

namespace quarlo {

namespace {

using K = Compare_kind;
using Relation = Compare_operator;
using Operand = Compare_operand;

bool Core16() { return Core_16(); }
bool Core12() { return Writer_core() == Core_12bit; }

bool Is_zero(const Operand& constant) { return Compare_constant_value(constant.name) == 0; }

// ---------------------------------------------------------------- endings

// A value known now.
void Known(bool holds) {
    if (holds) Emit_movlw("1");
    else Emit_clrw();
}

// W := 1 when Z is set, else 0. Clrw comes last: on the 16-bit core it
// sets Z itself.
void Zero_to_w() {
    Emit_btfsc("STATUS", 2);
    Emit_movlw("1");
    Emit_btfss("STATUS", 2);
    Emit_clrw();
}

// W holds 0 exactly when Z is set: any other value becomes 1.
void Nonzero_to_one() {
    Emit_btfss("STATUS", 2);
    Emit_movlw("1");
}

// W := the carry.
void Carry_to_w() { Move_bit_to_w("STATUS", 0); }

// W := 1 when the carry is clear, else 0.
void No_carry_to_w() {
    Emit_movlw("1");
    Emit_btfsc("STATUS", 0);
    Emit_clrw();
}

// [Clrwdt]; W := the BYTE or constant y; W := x - W; then W := the carry
// (1 when x >= y) or its opposite (1 when x < y).
void Byte_subtraction(const std::string& x, const Operand& y, bool carry) {
    Emit_clrwdt();
    if (y.kind == K::NM) Load_w_constant(y.name);
    else Emit_movfw(y.name);
    Emit_subwf_w(x);
    if (carry) Carry_to_w();
    else No_carry_to_w();
}

Operand Constant(int64_t value) { return {Compare_number(value), 0, K::NM}; }

// A BYTE or WORD against the constant 0 (either side).
bool Short_against_zero(const Operand& l, const Operand& r) {
    return (r.kind == K::NM && l.kind != K::BI && Is_zero(r)) || (l.kind == K::NM && r.kind != K::BI && Is_zero(l));
}

// ---------------------------------------------------------------- ways

// Through the jump form of the operator: a local label C, the jump form to
// C, the value tail.
void Through_jump_form(Relation op, const Operand& left, const Operand& right) {
    const std::string label = Draw_compare_label();
    Compare_row(op, left.kind, right.kind).jump(left, right, label);
    Emit_true_false_value(label);
}

// The library routines: t@<op>b (left BYTE in PP0, right BYTE in W), t@<op>w
// (left WORD in PP0 and PP0H, right BYTE in W), t@<op> (left WORD, right
// WORD: its high byte in PP1H, its low byte in W); each leaves 1 or 0 in W.
enum class Entry : uint8_t { byte, word_byte, word };

Entry Entry_of(const Operand& left, const Operand& right) {
    if (right.kind == K::WD || (left.kind == K::WD && right.kind == K::NM)) return Entry::word;
    if (left.kind == K::WD) return Entry::word_byte;
    return Entry::byte;
}

const char* Routine_stem(Relation op) {
    switch (op) {
        case Relation::E: return "e";
        case Relation::GE: return "ge";
        case Relation::G: return "gt";
        case Relation::LE: return "le";
        case Relation::L: return "lt";
        case Relation::NE: break;
    }
    return "ne";
}

const char* Flag_stem(Relation op) { return op == Relation::E ? "eq" : Routine_stem(op); }

void Load_left(const Operand& left, Entry entry) {
    if (entry == Entry::byte) {
        switch (left.kind) {
            case K::NM: return Load_byte_constant(left.name, "PP0");
            case K::BI: return Move_bit_to_byte(left.name, left.bit, "PP0");
            default: return Move_byte(left.name, "PP0");
        }
    }
    switch (left.kind) {
        case K::BT: return Move_byte_to_word(left.name, "PP0");
        case K::NM: return Load_word_constant(left.name, "PP0");
        case K::BI: return Move_bit_to_word(left.name, left.bit, "PP0");
        default: return Move_word_to_word(left.name, "PP0");
    }
}

void Load_right(const Operand& right, Entry entry) {
    if (entry == Entry::word) {
        if (right.kind == K::WD) return Load_word_to_w_pair(right.name, "PP1");
        const int64_t k = Compare_constant_value(right.name);
        Load_byte_constant(Compare_number(k / 256), "PP1H");
        return Load_w_constant(Compare_number(k % 256));
    }
    switch (right.kind) {
        case K::NM: return Load_w_constant(right.name);
        case K::BI: return Move_bit_to_w(right.name, right.bit);
        default: return Emit_movfw(right.name);
    }
}

void Library_compare(Relation op, const Operand& left, const Operand& right) {
    const Entry entry = Entry_of(left, right);
    const char* size = entry == Entry::byte ? "b" : entry == Entry::word_byte ? "w" : "";
    const char* size_flag = entry == Entry::byte ? "_byte" : entry == Entry::word_byte ? "_word" : "";
    Declare_compare_temps();
    Request_routine(std::string("Compare_") + Flag_stem(op) + size_flag + "_required");
    Load_left(left, entry);
    Load_right(right, entry);
    Emit_call(std::string("t@") + Routine_stem(op) + size);
}

// A FLOAT comparison: the routine's 1 or 0 in W is the value.
void Float_equality_value(bool equal, const Operand& left, const Operand& right) {
    // A FLOAT on the left stands on the right of the routine's arguments.
    const bool exchange = left.kind == K::FL && right.kind != K::FL;
    Float_equal_prologue();
    Load_float_a(exchange ? right : left);
    Load_float_b(exchange ? left : right);
    Emit_call("TAEQB@32");
    if (!equal) Emit_xorlw("1");
}

// ---------------------------------------------------------------- = and <>

void Equality_value(bool equal, const Operand& l, const Operand& r) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    switch (l.kind) {
        case K::BT:
            switch (r.kind) {
                case K::BT:
                    if (equal && Core16()) return Library_compare(Relation::E, l, r);
                    Emit_clrwdt();
                    Emit_movfw(a);
                    Emit_subwf_w(b);
                    return equal ? Zero_to_w() : Nonzero_to_one();
                case K::NM: {
                    // A byte never equals a constant above 255.
                    if (Constant_above(b, 255)) {
                        if (!equal) Emit_clrwdt();
                        return Known(!equal);
                    }
                    if (equal && Core16()) return Library_compare(Relation::E, l, r);
                    const int64_t k = Compare_constant_value(b);
                    Emit_clrwdt();
                    if (k == 0) {
                        Emit_movfw(a);
                    } else if (k == 255) {
                        Emit_incf_w(a);
                    } else {
                        if (equal) Load_w_constant(b);
                        else Emit_movlw(Compare_number(k));
                        Emit_subwf_w(a);
                    }
                    return equal ? Zero_to_w() : Nonzero_to_one();
                }
                case K::BI:
                    if (equal && Core16()) return Library_compare(Relation::E, l, r);
                    Emit_clrwdt();
                    Emit_movfw(a);
                    Emit_btfsc_banked(b, r.bit);
                    if (Core12()) Emit_xorlw("1");
                    else Emit_sublw("1");
                    return equal ? Zero_to_w() : Nonzero_to_one();
                default: {  // WD
                    const std::string bh = Byte_part_name_H2(b);
                    if (!equal) {
                        const std::string c = Draw_compare_label();
                        Emit_clrwdt();
                        Emit_movfw(bh);
                        Branch_if_not_zero(c);
                        Emit_movfw(b);
                        Emit_subwf_w(a);
                        Place_compare_label(c);
                        return Nonzero_to_one();
                    }
                    const std::string c1 = Draw_compare_label();
                    const std::string c2 = Draw_compare_label();
                    if (Core16()) return Library_compare(Relation::E, r, l);
                    Emit_clrwdt();
                    Emit_movfw(bh);
                    Jump_if_not_zero(c1);
                    Emit_movfw(b);
                    Emit_subwf_w(a);
                    Jump_if_zero(c2);
                    // A difference clears W, and Clrw sets Z: the Movlw is skipped.
                    Place_compare_label(c1, "Clrw");
                    Emit_btfss("STATUS", 2);
                    return Place_compare_label(c2, "Movlw 1");
                }
            }
        case K::NM:
            if (r.kind == K::BI) {
                if (!equal) Emit_clrwdt();
                // A BIT is 0 or 1: a constant above 1 never equals it.
                if (Constant_above(a, 1)) return Known(!equal);
                const bool one = !Is_zero(l);
                Known(one != equal);
                Emit_btfsc_banked(b, r.bit);
                return Known(one == equal);
            }
            if (equal) return Through_jump_form(Relation::E, l, r);
            {  // <> with a WORD; two labels are drawn, the second placed
                (void)Draw_compare_label();
                const std::string c = Draw_compare_label();
                Emit_clrwdt();
                // A WORD always differs from a constant above 65535.
                if (Constant_above(a, 65535)) return Known(true);
                Word_constant_zero_test(Compare_constant_value(a), b, c, false, false, true);
                return Nonzero_to_one();
            }
        case K::BI:
            if (r.kind == K::BI) {
                const std::string mask = Compare_number(int64_t{1} << l.bit);
                const std::string c = Draw_compare_label();
                Emit_clrwdt();
                if (l.bit == r.bit && (Core12() || !equal)) {
                    Emit_movfw(a);
                    Emit_xorwf_w(b);
                    Emit_andlw(mask);
                } else if (Core12()) {
                    // PP4 takes B's bit at A's bit number.
                    Declare_system_variable("PP4");
                    Emit_clrf("PP4");
                    Emit_bit_jump(0, b, r.bit, c);
                    Emit_bsf_banked("PP4", l.bit);
                    Place_compare_label(c);
                    Emit_movfw(a);
                    Emit_xorwf_w("PP4");
                    Emit_andlw(mask);
                } else {
                    // W counts the set bits modulo 2: zero when both bits agree.
                    Emit_clrw();
                    Emit_btfsc_banked(a, l.bit);
                    Emit_addlw("1");
                    Emit_btfsc_banked(b, r.bit);
                    Emit_sublw("1");
                }
                return equal ? Zero_to_w() : Nonzero_to_one();
            }
            {  // BIT with WORD
                const std::string bh = Byte_part_name_H2(b);
                if (equal && Core16()) return Through_jump_form(Relation::E, l, r);
                const std::string c1 = Draw_compare_label();
                const std::string c2 = equal ? Draw_compare_label() : c1;
                Emit_clrwdt();
                Emit_clrw();
                Emit_btfsc_banked(a, l.bit);
                Emit_movlw("1");
                Emit_test_register(bh);
                if (!equal) {
                    Branch_if_not_zero(c1);
                    Emit_subwf_w(b);
                    Place_compare_label(c1);
                    return Nonzero_to_one();
                }
                Jump_if_not_zero(c2);
                Emit_subwf_w(b);
                Jump_if_zero(c1);
                Place_compare_label(c2, "Clrw");
                Emit_btfss("STATUS", 2);
                return Place_compare_label(c1, "Movlw 1");
            }
        default: {  // WD WD
            const std::string bh = Byte_part_name_H2(b);
            const std::string ah = Byte_part_name_H2(a);
            if (equal && Core16()) return Library_compare(Relation::E, l, r);
            const std::string c = Draw_compare_label();
            if (equal) {
                Emit_movfw(a);
                Emit_xorwf_w(b);
                Jump_if_not_zero(c);
                Emit_movfw(ah);
                Emit_xorwf_w(bh);
                Jump_if_not_zero(c);
                Emit_movlw("1");
                Emit_skpz();
                return Place_compare_label(c, "Clrw");
            }
            Emit_clrwdt();
            Emit_movfw(bh);
            Emit_subwf_w(ah);
            Branch_if_not_zero(c);
            Emit_movfw(b);
            Emit_subwf_w(a);
            Place_compare_label(c);
            return Nonzero_to_one();
        }
    }
}

// ---------------------------------------------------------------- >= and <=

// A constant against a BIT or a WORD beyond what a library argument holds
// (a BIT's byte, a WORD's two bytes): the value is known now.
bool Beyond_argument(const Operand& variable, const Operand& constant) {
    return Constant_above(constant.name, variable.kind == K::WD ? 65535 : 255);
}

// The library members of the ordered operators: a constant beyond the
// argument's range decides the value now (the routine would see its low
// bytes only); left_holds is the value when the constant is the right one.
void Ordered_library(Relation op, const Operand& l, const Operand& r, bool left_holds) {
    if (r.kind == K::NM && Beyond_argument(l, r)) return Known(left_holds);
    if (l.kind == K::NM && Beyond_argument(r, l)) return Known(!left_holds);
    Library_compare(op, l, r);
}

void Greater_equal_value(const Operand& l, const Operand& r) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    switch (l.kind) {
        case K::BT:
            switch (r.kind) {
                case K::BT: return Byte_subtraction(a, r, true);
                case K::NM:
                    if (Constant_above(b, 255)) return Known(false);
                    return Byte_subtraction(a, r, true);
                case K::BI:
                    Emit_clrwdt();
                    if (Core12()) {
                        Move_bit_to_w(b, r.bit);
                        Emit_subwf_w(a);
                    } else {
                        // A + 255 carries exactly when A is at least 1.
                        Emit_setc();
                        Emit_movfw(a);
                        Emit_btfsc_banked(b, r.bit);
                        Emit_addlw("255");
                    }
                    return Carry_to_w();
                default: {  // WD; a nonzero high byte leaves W at 0
                    const std::string c = Draw_compare_label();
                    Emit_clrwdt();
                    Emit_clrw();
                    Emit_test_register(Byte_part_name_H2(b));
                    Branch_if_not_zero(c);
                    Emit_movfw(b);
                    Emit_subwf_w(a);
                    Carry_to_w();
                    return Place_compare_label(c);
                }
            }
        case K::NM:
            if (r.kind == K::BT) {
                if (Constant_above(a, 254)) return Known(true);
                return Byte_subtraction(b, Constant(Compare_constant_value(a) + 1), false);
            }
            if (r.kind == K::BI) {
                if (!Is_zero(l)) return Known(true);
                Emit_clrwdt();
                Emit_movlw("1");
                Emit_btfsc_banked(b, r.bit);
                return Emit_clrw();
            }
            return Through_jump_form(Relation::GE, l, r);
        case K::WD:
            if (r.kind == K::BT) return Through_jump_form(Relation::GE, l, r);
            return Ordered_library(Relation::GE, l, r, false);
        default:  // BI
            return Ordered_library(Relation::GE, l, r, false);
    }
}

void Less_equal_value(const Operand& l, const Operand& r) {
    // A <= 0 and 0 <= B through the jump form; a byte against a constant
    // above 255 is known now.
    if (Short_against_zero(l, r)) return Through_jump_form(Relation::LE, l, r);
    if (l.kind == K::BT && r.kind == K::NM && Constant_above(r.name, 255)) return Known(true);
    if (l.kind == K::NM && r.kind == K::BT && Constant_above(l.name, 255)) return Known(false);
    Ordered_library(Relation::LE, l, r, true);
}

// ---------------------------------------------------------------- > and <

void Greater_value(const Operand& l, const Operand& r) {
    // A > B: B - A borrows; A > k: A >= k + 1.
    if (l.kind == K::BT && r.kind == K::BT) return Byte_subtraction(r.name, l, false);
    if (l.kind == K::BT && r.kind == K::NM) {
        if (Constant_above(r.name, 254)) return Known(false);
        return Byte_subtraction(l.name, Constant(Compare_constant_value(r.name) + 1), true);
    }
    if (l.kind == K::NM && r.kind == K::BT && Constant_above(l.name, 255)) return Known(true);
    Ordered_library(Relation::G, l, r, false);
}

void Less_value(const Operand& l, const Operand& r) {
    if (l.kind == K::BT && r.kind == K::BT) return Byte_subtraction(l.name, r, false);
    // WORD < WORD, A < 0 and 0 < B through the jump form.
    if ((l.kind == K::WD && r.kind == K::WD) || Short_against_zero(l, r)) return Through_jump_form(Relation::L, l, r);
    if (l.kind == K::BT && r.kind == K::NM) {
        if (Constant_above(r.name, 255)) return Known(true);
        return Byte_subtraction(l.name, r, false);
    }
    if (l.kind == K::NM && r.kind == K::BT && Constant_above(l.name, 255)) return Known(false);
    Ordered_library(Relation::L, l, r, true);
}

}  // namespace

void Compare_into_w(Relation op, const Operand& left, const Operand& right) {
    if (left.kind == K::FL || right.kind == K::FL) {
        switch (op) {
            case Relation::E:
            case Relation::NE: return Float_equality_value(op == Relation::E, left, right);
            case Relation::GE: return Ordered_float_call(true, left, right);
            case Relation::LE: return Ordered_float_call(true, right, left);
            case Relation::G: return Ordered_float_call(false, left, right);
            case Relation::L: return Ordered_float_call(false, right, left);
        }
    }
    if (left.kind == K::NM && right.kind == K::NM) return Known(Constants_hold(op, left.name, right.name));
    if (left.kind == K::D || right.kind == K::D) return Through_jump_form(op, left, right);
    switch (op) {
        case Relation::E:
        case Relation::NE:
            // The exchanged key's member with the operands exchanged.
            if (static_cast<int>(left.kind) > static_cast<int>(right.kind))
                return Compare_row(op, right.kind, left.kind).value(right, left);
            return Equality_value(op == Relation::E, left, right);
        case Relation::GE: return Greater_equal_value(left, right);
        case Relation::LE: return Less_equal_value(left, right);
        case Relation::G: return Greater_value(left, right);
        case Relation::L: return Less_value(left, right);
    }
}

}  // namespace quarlo
