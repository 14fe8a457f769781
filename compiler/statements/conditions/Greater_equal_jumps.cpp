// The >= and <= jump forms (Cpge_..._jump, Cple_..._jump).
//
// After Movfw X; Subwf Y,W the carry is set exactly when Y >= X, taken
// unsigned; the >= members jump on it. Items of the >= family by kinds
// (left, right):
//
//   BT BT  1   BT NM  2   NM BT  3   BT BI  4   BI BT  5   BI NM, NM BI,
//   BI BI  6   BT WD  7   WD BT  8   BI WD  9   WD BI 10   WD WD 11
//   NM WD 12   WD NM 13   any D 14   any FL 15  NM NM 16
//
// The skip forms (Cpfslt, Cpfsgt, Infsnz, Incfsz, Tstfsz followed by
// F@Jump) are written on the 16-bit core while every variable lies in bank
// 0. A constant beyond the other operand's range gives a fixed outcome: a
// BYTE, BIT or WORD is never >= a constant above its range (or a negative
// one), and such a constant is always >= it. BYTE and WORD are unsigned
// also against the constant 0: X >= 0 always holds, 0 >= X is X = 0.
#include "statements/conditions/Greater_equal_jumps.h"

#include <cstdint>
#include <string>

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "statements/conditions/Comparison_registry.h"

namespace quarlo {

namespace {

using K = Compare_kind;
using O = Compare_operand;
using S = std::string;

// A BYTE or WORD is 0 (A <= 0, 0 >= A).
void Short_at_most_zero(const std::string& a, bool word, const std::string& label) {
    if (!word) {
        Emit_test_register(a);
        return Jump_if_zero(label);
    }
    const std::string c = Draw_compare_label();
    Emit_test_register(a);
    Branch_if_not_zero(c);
    Emit_test_register(Byte_part_name_H2(a));
    Jump_if_zero(label);
    Place_compare_label(c);
}

// Item 1: BYTE >= BYTE.
void At_least_byte_byte(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    Emit_clrwdt();
    Emit_movfw(b);
    if (Skip_forms()) {
        Emit_cpfslt(a);
        return Skip_jump(label);
    }
    Emit_subwf_w(a);
    Jump_if_carry(label);
}

// Item 2: BYTE >= constant; A >= 0 always holds.
void At_least_byte_constant(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& k_text = r.name;
    Emit_clrwdt();
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return Emit_jump(label);
    if (Constant_above(k_text, 255)) return;
    if (Skip_forms()) {
        if (k == 255) {
            Emit_infsnz_w(a);
        } else {
            Emit_movlw(Compare_number(k));
            Emit_cpfslt(a);
        }
        return Skip_jump(label);
    }
    Load_w_constant(Compare_number(k));
    Emit_subwf_w(a);
    Jump_if_carry(label);
}

// Item 3: constant >= BYTE; 0 >= B holds only for 0.
void At_least_constant_byte(const O& l, const O& r, const S& label) {
    const std::string& k_text = l.name;
    const std::string& b = r.name;
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return Short_at_most_zero(b, false, label);
    if (Constant_above(k_text, 254)) return Emit_jump(label);
    Emit_clrwdt();
    if (Skip_forms()) {
        Emit_movlw(Compare_number(k));
        Emit_cpfsgt(b);
        return Skip_jump(label);
    }
    Emit_movlw(Compare_number(k + 1));
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
}

// Item 4: BYTE >= BIT. With the bit 1, A + 255 carries exactly when A is
// at least 1; with the bit 0 the carry stays set.
void At_least_byte_bit(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t bit = r.bit;
    Emit_clrwdt();
    if (Writer_core() == Core_12bit) {
        Move_bit_to_w(b, bit);
        Emit_subwf_w(a);
    } else {
        Emit_setc();
        Emit_movfw(a);
        Emit_btfsc_banked(b, bit);
        Emit_addlw("255");
    }
    Jump_if_carry(label);
}

// Item 5: BIT >= BYTE.
void At_least_bit_byte(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t abit = l.bit;
    Emit_clrwdt();
    Move_bit_to_w(a, abit);
    Emit_subwf_w(b);
    Jump_if_zero(label);
    Jump_if_no_carry(label);
}

// Item 6: BIT >= constant: 0 always, 1 when the bit is set, more never.
void At_least_bit_constant(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& k_text = r.name;
    const uint8_t abit = l.bit;
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return Emit_jump(label);
    Emit_clrwdt();
    if (k == 1) Emit_bit_jump(1, a, abit, label);
}

// Item 6: constant >= BIT: 0 when the bit is clear, any other always.
void At_least_constant_bit(const O& l, const O& r, const S& label) {
    const std::string& k_text = l.name;
    const std::string& b = r.name;
    const uint8_t bbit = r.bit;
    if (Compare_constant_value(k_text) != 0) return Emit_jump(label);
    Emit_clrwdt();
    Emit_bit_jump(0, b, bbit, label);
}

// Item 6: BIT >= BIT: A set, or B clear.
void At_least_bit_bit(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t abit = l.bit;
    const uint8_t bbit = r.bit;
    Emit_clrwdt();
    Emit_bit_jump(1, a, abit, label);
    Emit_bit_jump(0, b, bbit, label);
}

// Item 7: BYTE >= WORD: only a WORD below 256 can be reached.
void At_least_byte_word(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    Emit_movfw(Byte_part_name_H2(b));
    if (Skip_forms()) {
        Emit_bnz(c);
        Emit_movfw(b);
        Emit_cpfslt(a);
        Skip_jump(label);
    } else {
        Jump_if_not_zero(c);
        Emit_movfw(b);
        Emit_subwf_w(a);
        Jump_if_carry(label);
    }
    Place_compare_label(c);
}

// Item 8: WORD >= BYTE. Its label is drawn and never placed.
void At_least_word_byte(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    (void)Draw_compare_label();
    Emit_clrwdt();
    Emit_movfw(Byte_part_name_H2(a));
    Jump_if_not_zero(label);
    Emit_movfw(b);
    if (Skip_forms()) {
        Emit_cpfslt(a);
        return Skip_jump(label);
    }
    Emit_subwf_w(a);
    Jump_if_carry(label);
}

// Item 9: BIT >= WORD: the WORD's high byte must be 0, its low byte at most
// the bit.
void At_least_bit_word(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t abit = l.bit;
    const char* s = Writer_core() == Core_12bit ? "PP4" : "PP0";
    Declare_system_variable(s);
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    Move_bit_to_w(a, abit);
    Emit_movwf(s);
    Emit_movfw(Byte_part_name_H2(b));
    Branch_if_not_zero(c);
    Emit_movfw(b);
    Emit_subwf_w(s);
    Jump_if_carry(label);
    Place_compare_label(c);
}

// Item 10: WORD >= BIT.
void At_least_word_bit(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t bbit = r.bit;
    Declare_system_variable("PP0");
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    Move_bit_to_w(b, bbit);
    Emit_movwf("PP0");
    Emit_movfw(Byte_part_name_H2(a));
    Jump_if_not_zero(label);
    Emit_movfw("PP0");
    Emit_subwf_w(a);
    Jump_if_carry(label);
    Place_compare_label(c);
}

// Item 11: WORD >= WORD: the high bytes decide unless they are equal.
void At_least_word_word(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const std::string bh = Byte_part_name_H2(b), ah = Byte_part_name_H2(a);
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    if (Core_16()) {
        Emit_movfw(b);
        Emit_subwf_w(a);
        Emit_movfw(bh);
        Emit_subwfb_w(ah);
        return Jump_if_carry(label);
    }
    Emit_movfw(bh);
    Emit_subwf_w(ah);
    Jump_if_no_carry(c);
    Jump_if_not_zero(label);
    Emit_movfw(b);
    Emit_subwf_w(a);
    Jump_if_carry(label);
    Place_compare_label(c);
}

// Item 12: constant >= WORD; 0 >= B holds only for 0.
void At_least_constant_word(const O& l, const O& r, const S& label) {
    const std::string& k_text = l.name;
    const std::string& b = r.name;
    const std::string bh = Byte_part_name_H2(b);
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return Short_at_most_zero(b, true, label);
    if (Constant_above(k_text, 65534)) return Emit_jump(label);
    const int64_t hi = k >> 8, lo = k & 255;
    if (Skip_forms()) {
        if (k <= 254) {
            Emit_movfw(bh);
            Emit_bnz(c);
            if (k == 254) {
                Emit_incfsz_w(b);
            } else {
                Emit_movlw(Compare_number(k));
                Emit_cpfsgt(b);
            }
            Skip_jump(label);
            return Place_compare_label(c);
        }
        if (k == 255) {
            Emit_movfw(bh);
            return Jump_if_zero(label);
        }
        if (lo == 255) {
            Emit_movlw(Compare_number(hi));
            Emit_cpfsgt(bh);
            return Skip_jump(label);
        }
        Emit_movlw(Compare_number(lo + 1));
        Emit_subwf_w(b);
        Emit_movlw(Compare_number(hi));
        Emit_subwfb_w(bh);
        return Jump_if_no_carry(label);
    }
    if (k < 255) {
        Emit_movfw(bh);
        Jump_if_not_zero(c);
        Emit_movlw(Compare_number(k + 1));
        Emit_subwf_w(b);
        Jump_if_no_carry(label);
        return Place_compare_label(c);
    }
    if (lo == 255) {
        Emit_movlw(Compare_number(hi + 1));
        Emit_subwf_w(bh);
        return Jump_if_no_carry(label);
    }
    if (hi == 255) {
        Emit_incf_w(bh);
        Jump_if_not_zero(label);
        Emit_movlw(Compare_number(lo + 1));
        Emit_subwf_w(b);
        return Jump_if_no_carry(label);
    }
    Emit_movlw(Compare_number(hi));
    Emit_subwf_w(bh);
    Jump_if_no_carry(label);
    Jump_if_not_zero(c);
    Emit_movlw(Compare_number(lo + 1));
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
    Place_compare_label(c);
}

// Item 13: WORD >= constant; A >= 0 always holds. A WORD never reaches a
// constant above 65535 or a negative one.
void At_least_word_constant(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& k_text = r.name;
    const std::string ah = Byte_part_name_H2(a);
    const std::string c = Draw_compare_label();
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return Emit_jump(label);
    Emit_clrwdt();
    if (Constant_above(k_text, 65535)) return;
    const int64_t hi = k >> 8, lo = k & 255;
    if (k == 1) {
        Emit_movfw(a);
        Emit_iorwf_w(ah);
        return Jump_if_not_zero(label);
    }
    if (Skip_forms()) {
        if (k <= 255) {
            Emit_movfw(ah);
            Jump_if_not_zero(label);
            if (k == 255) {
                Emit_infsnz_w(a);
            } else {
                Emit_movlw(Compare_number(k));
                Emit_cpfslt(a);
            }
            return Skip_jump(label);
        }
        if (k == 256) {
            Emit_tstfsz(ah);
            return Skip_jump(label);
        }
        Emit_movlw(Compare_number(lo));
        Emit_subwf_w(a);
        Emit_movlw(Compare_number(hi));
        Emit_subwfb_w(ah);
        return Jump_if_carry(label);
    }
    if (k <= 256) {
        Emit_movfw(ah);
        Jump_if_not_zero(label);
        if (k == 256) return;
        if (k == 255) {
            Emit_incf_w(a);
            return Jump_if_zero(label);
        }
        Emit_movlw(Compare_number(k));
        Emit_subwf_w(a);
        return Jump_if_carry(label);
    }
    // With equal high bytes the low bytes decide; else the high bytes' carry.
    Emit_movlw(Compare_number(hi));
    Emit_subwf_w(ah);
    Emit_movlw(Compare_number(lo));
    if (Same_bank(ah, a)) {
        Emit_btfsc("STATUS", 2);
        Emit_line("\tSubwf " + a + ",W");
    } else {
        Jump_if_not_zero(c);
        Emit_subwf_w(a);
        Place_compare_label(c);
    }
    Jump_if_carry(label);
}

// The families by kinds. Row: the left kind, column: the right kind (BT NM
// BI WD); constant with constant is decided before.
const Ordered_families Greater_equal_families = {{
    {{At_least_byte_byte, At_least_byte_constant, At_least_byte_bit, At_least_byte_word}},
    {{At_least_constant_byte, nullptr, At_least_constant_bit, At_least_constant_word}},
    {{At_least_bit_byte, At_least_bit_constant, At_least_bit_bit, At_least_bit_word}},
    {{At_least_word_byte, At_least_word_constant, At_least_word_bit, At_least_word_word}},
}};

}  // namespace

void Greater_equal_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label) {
    Ordered_jump(Compare_operator::GE, Greater_equal_families, left, right, label);
}

void Less_equal_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label) {
    const bool zero_right = right.kind == K::NM && Compare_constant_value(right.name) == 0;
    const bool zero_left = left.kind == K::NM && Compare_constant_value(left.name) == 0;
    if ((left.kind == K::BT || left.kind == K::WD) && zero_right)
        return Short_at_most_zero(left.name, left.kind == K::WD, label);
    // 0 <= a BYTE or WORD always holds.
    if ((right.kind == K::BT || right.kind == K::WD) && zero_left) return Emit_jump(label);
    if (left.kind == K::NM && right.kind == K::NM) {
        if (Constants_hold(Compare_operator::LE, left.name, right.name)) Emit_jump(label);
        return;
    }
    if (left.kind == K::BI && right.kind == K::BI) {
        Emit_clrwdt();
        Emit_bit_jump(0, left.name, left.bit, label);
        return Emit_bit_jump(1, right.name, right.bit, label);
    }
    // A <= B is B >= A: the >= member of the exchanged kinds.
    Compare_row(Compare_operator::GE, right.kind, left.kind).jump(right, left, label);
}

}  // namespace quarlo
