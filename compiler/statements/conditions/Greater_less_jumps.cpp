// The > and < jump forms (Cpg_..._jump, Cpl_..._jump).
//
// Every subtraction is Movfw X; Subwf Y,W: W = Y - X with the carry clear
// exactly when X > Y, and the > members read their outcome from that carry.
// Steps of the > family by kinds (left, right):
//
//   BT BT  1   BT NM  2   NM BT  3   BT BI  4   BT WD  5   NM BI  6
//   NM WD  7   BI BT  8   BI NM  9   BI BI 10   BI WD 11   WD BT 12
//   WD NM 13   WD BI 14   WD WD 15   any D 16   any FL 17  NM NM 18
//
// A constant is tested as an unsigned 32-bit number against a BYTE, BIT or
// WORD (a negative one is above every value); against a DWORD it is its
// 32-bit image, compared signed. BYTE and WORD are unsigned also against
// the constant 0: X > 0 is X <> 0, 0 > X never holds. A member that uses its
// local label C1 draws it on entry, so the label numbers do not depend on the
// constant's value.
#include "statements/conditions/Greater_less_jumps.h"

#include <cstdint>
#include <string>

#include "writer/Flow_writers.h"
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

bool Core16() { return Core_16(); }

// Step 1: BYTE > BYTE.
void Greater_byte_byte(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    Emit_clrwdt();
    Emit_movfw(a);
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
}

// Step 2: BYTE > constant; A > 0 holds for every A but 0.
void Greater_byte_constant(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& k_text = r.name;
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) {
        Emit_clrwdt();
        Emit_movfw(a);
        return Jump_if_not_zero(label);
    }
    if (Constant_above(k_text, 254)) return;
    Emit_clrwdt();
    Emit_movlw(Compare_number(k + 1));
    // The 16-bit skip form only where no bank is ever selected: the jump
    // after the skip must leave from bank 0.
    if (Skip_forms()) {
        Emit_cpfslt(a);
        return Skip_jump(label);
    }
    Emit_subwf_w(a);
    Jump_if_carry(label);
}

// Step 3: constant > BYTE; 0 > B never holds.
void Greater_constant_byte(const O& l, const O& r, const S& label) {
    const std::string& k_text = l.name;
    const std::string& b = r.name;
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return;
    if (Constant_above(k_text, 255)) return Emit_jump(label);
    Emit_clrwdt();
    if (k == 1) {
        Emit_movfw(b);
        return Jump_if_zero(label);
    }
    if (Skip_forms()) {
        if (k == 255) {
            Emit_incfsz_w(b);
        } else {
            Emit_movlw(Compare_number(k - 1));
            Emit_cpfsgt(b);
        }
        return Skip_jump(label);
    }
    Emit_movlw(Compare_number(k));
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
}

// Step 4: BYTE > BIT.
void Greater_byte_bit(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t bit = r.bit;
    const std::string c1 = Draw_compare_label();
    Emit_clrwdt();
    Move_bit_to_w(b, bit);
    Emit_subwf_w(a);
    Branch_if_zero(c1);
    Jump_if_carry(label);
    Place_compare_label(c1);
}

// Step 5: BYTE > WORD: only a WORD below 256 can be smaller.
void Greater_byte_word(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const std::string c1 = Draw_compare_label();
    Emit_clrwdt();
    Emit_movfw(Byte_part_name_H2(b));
    if (Skip_forms()) Emit_bnz(c1);
    else Jump_if_not_zero(c1);
    Emit_movfw(a);
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
    Place_compare_label(c1);
}

// Step 6: constant > BIT.
void Greater_constant_bit(const O& l, const O& r, const S& label) {
    const std::string& k_text = l.name;
    const std::string& b = r.name;
    const uint8_t bit = r.bit;
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return;
    if (k == 1) {
        Emit_clrwdt();
        return Emit_bit_jump(0, b, bit, label);
    }
    Emit_jump(label);
}

// Step 7: constant > WORD; 0 > B never holds.
void Greater_constant_word(const O& l, const O& r, const S& label) {
    const std::string& k_text = l.name;
    const std::string& b = r.name;
    const std::string bh = Byte_part_name_H2(b);
    const std::string c1 = Draw_compare_label();
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) return;
    if (Constant_above(k_text, 65535)) return Emit_jump(label);
    Emit_clrwdt();
    if (k == 1) {
        Emit_movfw(b);
        Emit_iorwf_w(bh);
        return Jump_if_zero(label);
    }
    const int64_t hi = k / 256, lo = k % 256;
    if (k == 256) {
        Emit_movfw(bh);
        return Jump_if_zero(label);
    }
    if (Skip_forms()) {
        if (k <= 255) {
            Emit_movfw(bh);
            if (k == 255) {
                Emit_bnz(c1);
                Emit_incfsz_w(b);
            } else {
                Jump_if_not_zero(c1);
                Emit_movlw(Compare_number(k - 1));
                Emit_cpfsgt(b);
            }
            Skip_jump(label);
            return Place_compare_label(c1);
        }
        if (lo == 0) {
            Emit_movlw(Compare_number(hi - 1));
            Emit_cpfsgt(bh);
            return Skip_jump(label);
        }
        Emit_movlw(Compare_number(lo));
        Emit_subwf_w(b);
        Emit_movlw(Compare_number(hi));
        Emit_subwfb_w(bh);
        return Jump_if_no_carry(label);
    }
    if (k <= 255) {
        Emit_movfw(bh);
        Jump_if_not_zero(c1);
        Emit_movlw(Compare_number(k));
        Emit_subwf_w(b);
        Jump_if_no_carry(label);
        return Place_compare_label(c1);
    }
    Emit_movlw(Compare_number(hi));
    Emit_subwf_w(bh);
    Jump_if_no_carry(label);
    if (lo == 0) return;
    Jump_if_not_zero(c1);
    Emit_movlw(Compare_number(lo));
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
    Place_compare_label(c1);
}

// Step 8: BIT > BYTE.
void Greater_bit_byte(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t abit = l.bit;
    Emit_clrwdt();
    Move_bit_to_w(a, abit);
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
}

// Step 9: BIT > constant: only 1 > 0.
void Greater_bit_constant(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& k_text = r.name;
    const uint8_t abit = l.bit;
    if (Compare_constant_value(k_text) != 0) return;
    Emit_clrwdt();
    Emit_bit_jump(1, a, abit, label);
}

// Step 10: BIT > BIT: only 1 > 0.
void Greater_bit_bit(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t abit = l.bit;
    const uint8_t bbit = r.bit;
    const std::string c1 = Draw_compare_label();
    Emit_clrwdt();
    Emit_bit_jump(0, a, abit, c1);
    Emit_bit_jump(0, b, bbit, label);
    Place_compare_label(c1);
}

// The byte that holds a BIT's value 0 or 1 beside a WORD.
std::string Bit_scratch() {
    const char* name = Writer_core() == Core_12bit ? "PP4" : "PP0";
    Declare_system_variable(name);
    return name;
}

// Step 11: BIT > WORD: the WORD must be 0 and the bit set.
void Greater_bit_word(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t abit = l.bit;
    const std::string s = Bit_scratch();
    const std::string c1 = Draw_compare_label();
    Emit_clrwdt();
    Move_bit_to_w(a, abit);
    Emit_movwf(s);
    Emit_test_register(Byte_part_name_H2(b));
    Branch_if_not_zero(c1);
    Emit_movfw(b);
    Emit_subwf_w(s);
    Jump_if_zero(c1);
    Jump_if_carry(label);
    Place_compare_label(c1);
}

// Step 12: WORD > BYTE. Its label is drawn and never placed.
void Greater_word_byte(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    (void)Draw_compare_label();
    Emit_clrwdt();
    Emit_movfw(Byte_part_name_H2(a));
    Jump_if_not_zero(label);
    Emit_movfw(a);
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
}

// Step 13: WORD > constant; A > 0 holds for every A but 0.
void Greater_word_constant(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& k_text = r.name;
    const std::string ah = Byte_part_name_H2(a);
    const std::string c1 = Draw_compare_label();
    const int64_t k = Compare_constant_value(k_text);
    if (k == 0) {
        Emit_clrwdt();
        Emit_movfw(a);
        Emit_iorwf_w(ah);
        return Jump_if_not_zero(label);
    }
    if (Constant_above(k_text, 65534)) return;
    Emit_clrwdt();
    const int64_t hi = k / 256, lo = k % 256;
    if (k <= 255) {
        if (Skip_forms() && k == 255) {
            Emit_tstfsz(ah);
            return Skip_jump(label);
        }
        Emit_movfw(ah);
        Jump_if_not_zero(label);
        if (k == 255) return;
        if (Skip_forms()) {
            if (k == 254) Emit_infsnz_w(a);
            else {
                Emit_movlw(Compare_number(k + 1));
                Emit_cpfslt(a);
            }
            return Skip_jump(label);
        }
        if (k == 254) {
            Emit_incf_w(a);
            return Jump_if_zero(label);
        }
        Emit_movlw(Compare_number(k + 1));
        Emit_subwf_w(a);
        return Jump_if_carry(label);
    }
    if (lo == 255) {
        Emit_movlw(Compare_number(hi + 1));
        Emit_subwf_w(ah);
        return Jump_if_carry(label);
    }
    if (Skip_forms()) {
        Emit_movlw(Compare_number(lo + 1));
        Emit_subwf_w(a);
        Emit_movlw(Compare_number(hi));
        Emit_subwfb_w(ah);
        return Jump_if_carry(label);
    }
    Emit_movlw(Compare_number(hi));
    Emit_subwf_w(ah);
    Jump_if_no_carry(c1);
    Jump_if_not_zero(label);
    if (lo == 0) {
        Emit_movfw(a);
        Jump_if_not_zero(label);
    } else {
        Emit_movlw(Compare_number(lo + 1));
        Emit_subwf_w(a);
        Jump_if_carry(label);
    }
    Place_compare_label(c1);
}

// Step 14: WORD > BIT.
void Greater_word_bit(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const uint8_t bbit = r.bit;
    const std::string s = Bit_scratch();
    const std::string c1 = Draw_compare_label();
    Emit_clrwdt();
    Move_bit_to_w(b, bbit);
    Emit_movwf(s);
    Emit_test_register(Byte_part_name_H2(a));
    Jump_if_not_zero(label);
    Emit_movfw(s);
    Emit_subwf_w(a);
    Branch_if_zero(c1);
    Jump_if_carry(label);
    Place_compare_label(c1);
}

// Step 15: WORD > WORD: the high bytes decide unless they are equal.
void Greater_word_word(const O& l, const O& r, const S& label) {
    const std::string& a = l.name;
    const std::string& b = r.name;
    const std::string ah = Byte_part_name_H2(a), bh = Byte_part_name_H2(b);
    const std::string c1 = Draw_compare_label();
    Emit_clrwdt();
    if (Core16()) {
        Emit_movfw(a);
        Emit_subwf_w(b);
        Emit_movfw(ah);
        Emit_subwfb_w(bh);
        return Jump_if_no_carry(label);
    }
    Emit_movfw(ah);
    Emit_subwf_w(bh);
    Jump_if_no_carry(label);
    Jump_if_not_zero(c1);
    Emit_movfw(a);
    Emit_subwf_w(b);
    Jump_if_no_carry(label);
    Place_compare_label(c1);
}

// 0 < B: holds for any B but 0. The 12-bit core has no Sublw: there the
// bytes are tested with Movf, the high byte first.
void Zero_less_than(const std::string& b, bool word, const std::string& label) {
    if (word) {
        Emit_test_register(Byte_part_name_H2(b));
        Jump_if_not_zero(label);
    }
    if (Writer_core() == Core_12bit) {
        Emit_test_register(b);
        return Jump_if_not_zero(label);
    }
    Emit_movfw(b);
    Emit_sublw("0");
    Jump_if_no_carry(label);
}

// The families by kinds. Row: the left kind, column: the right kind (BT NM
// BI WD); constant with constant is decided before.
const Ordered_families Greater_families = {{
    {{Greater_byte_byte, Greater_byte_constant, Greater_byte_bit, Greater_byte_word}},
    {{Greater_constant_byte, nullptr, Greater_constant_bit, Greater_constant_word}},
    {{Greater_bit_byte, Greater_bit_constant, Greater_bit_bit, Greater_bit_word}},
    {{Greater_word_byte, Greater_word_constant, Greater_word_bit, Greater_word_word}},
}};

}  // namespace

void Greater_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label) {
    Ordered_jump(Compare_operator::G, Greater_families, left, right, label);
}

void Less_jump(const Compare_operand& left, const Compare_operand& right, const std::string& label) {
    const bool short_kind_left = left.kind == K::BT || left.kind == K::WD;
    const bool short_kind_right = right.kind == K::BT || right.kind == K::WD;
    // BYTE < 0 and WORD < 0 never hold.
    if (short_kind_left && right.kind == K::NM && Compare_constant_value(right.name) == 0) return;
    if (left.kind == K::NM && short_kind_right && Compare_constant_value(left.name) == 0)
        return Zero_less_than(right.name, right.kind == K::WD, label);
    if (left.kind == K::NM && right.kind == K::NM) {
        if (Constants_hold(Compare_operator::L, left.name, right.name)) Emit_jump(label);
        return;
    }
    // A < B is B > A: the > member of the exchanged kinds.
    Compare_row(Compare_operator::G, right.kind, left.kind).jump(right, left, label);
}

}  // namespace quarlo
