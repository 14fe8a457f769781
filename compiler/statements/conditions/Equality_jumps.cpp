// The = and <> jump forms (Cpe_..._jump, Cpne_..._jump).
//
// Each family computes a byte that is zero exactly when the operands are
// equal and ends in JZ L (=) or JNZ L (<>); multi-byte operands are tested
// from the top byte down, a byte that differs jumping to the local label C
// placed before the final test with Z clear. Families by kinds (left, right):
//
//   BT BT  1   BT NM  2   BT BI  3   BT WD  4   BT D   5   ** FL  9
//   NM BI  6   NM WD  7   NM D   8   BI BI 10   BI WD 11   BI D  12
//   WD WD 13   WD D  14   D D   15   NM NM 16   exchanged kinds   17
//
// Constants out of the other operand's range never equal it: a BIT against
// a constant above 1, a BYTE against one above 255 (or negative), a WORD
// against one above 65535, a DWORD against one outside 32 bits.
#include "statements/conditions/Equality_jumps.h"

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

// The final test of the relation: Z set means equal.
void Final_jump(bool equal, const std::string& label) {
    if (equal) Jump_if_zero(label);
    else Jump_if_not_zero(label);
}

// A relation that never holds writes nothing; one that always holds a jump.
void Constant_outcome(bool holds, const std::string& label) {
    if (holds) Emit_jump(label);
}

// Family 1: BYTE with BYTE.
void Byte_byte(bool equal, const std::string& a, const std::string& b, const std::string& label) {
    Emit_clrwdt();
    Emit_movfw(a);
    if (!equal && Skip_forms()) {
        Emit_cpfseq(b);
        return Skip_jump(label);
    }
    Emit_subwf_w(b);
    Final_jump(equal, label);
}

// Family 2: BYTE with constant.
void Byte_constant(bool equal, const std::string& a, const std::string& k_text, const std::string& label) {
    Emit_clrwdt();
    if (Constant_above(k_text, 255)) return Constant_outcome(!equal, label);
    const int64_t k = Compare_constant_value(k_text);
    if (!equal && Skip_forms()) {
        if (k == 0) Emit_tstfsz(a);
        else if (k == 1) Emit_decfsz_w(a);
        else if (k == 255) Emit_incfsz_w(a);
        else {
            Emit_movlw(Compare_number(k));
            Emit_cpfseq(a);
        }
        return Skip_jump(label);
    }
    if (k == 0) {
        Emit_movfw(a);
    } else if (k == 255) {
        Emit_incf_w(a);
    } else {
        if (equal) Load_w_constant(Compare_number(k));
        else Emit_movlw(Compare_number(k));
        Emit_subwf_w(a);
    }
    Final_jump(equal, label);
}

// Family 3: BYTE with BIT. With the bit clear the Z flag of Movfw A
// decides (A = 0); with it set A is compared with 1.
void Byte_bit(bool equal, const std::string& a, const std::string& b, uint8_t bit, const std::string& label) {
    Emit_clrwdt();
    Emit_movfw(a);
    Emit_btfsc_banked(b, bit);
    if (Writer_core() == Core_12bit) Emit_xorlw("1");
    else Emit_sublw("1");
    Final_jump(equal, label);
}

// Family 4: BYTE with WORD.
void Byte_word(bool equal, const std::string& a, const std::string& b, const std::string& label) {
    const std::string bh = Byte_part_name_H2(b);
    if (!equal) {
        Emit_clrwdt();
        if (Skip_forms()) {
            Emit_movfw(b);
            Emit_cpfseq(a);
            Skip_jump(label);
            Emit_tstfsz(bh);
            return Skip_jump(label);
        }
        Emit_movfw(bh);
        Jump_if_not_zero(label);
        Emit_movfw(b);
        Emit_subwf_w(a);
        return Jump_if_not_zero(label);
    }
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    if (Core_16()) {
        Emit_movfw(b);
        Emit_cpfseq(a);
        Emit_bra(c);
        Emit_movfw(bh);
    } else {
        Emit_movfw(bh);
        Jump_if_not_zero(c);
        Emit_movfw(b);
        Emit_subwf_w(a);
    }
    Jump_if_zero(label);
    Place_compare_label(c);
}

// The byte-by-byte chain over four bytes, top byte first: each pair is
// (x, y), compared as Movfw y; Xorwf x,W. A byte that differs jumps to C,
// placed before the final test.
void Four_byte_chain(bool equal, const std::string& x, const std::string& y, const std::string& label) {
    const Dword_parts xp = Dword_part_names_1(x);
    const Dword_parts yp = Dword_part_names_1(y);
    const std::string c = Draw_compare_label();
    Emit_movfw(yp.HHH);
    Emit_xorwf_w(xp.HHH);
    Branch_if_not_zero(c);
    Emit_movfw(yp.HH);
    Emit_xorwf_w(xp.HH);
    Branch_if_not_zero(c);
    Emit_movfw(yp.H);
    Emit_xorwf_w(xp.H);
    Branch_if_not_zero(c);
    Emit_movfw(y);
    Emit_xorwf_w(x);
    Place_compare_label(c);
    Final_jump(equal, label);
}

// Families 5, 12 and 14: a BYTE, BIT or WORD widened into PP2 to PP2HHH,
// then compared with the DWORD byte by byte.
void Widened_dword(bool equal, const Compare_operand& a, const std::string& b, const std::string& label) {
    Declare_compare_pp2();
    Emit_clrwdt();
    switch (a.kind) {
        case K::BT: Move_byte_to_dword(a.name, "PP2"); break;
        case K::BI: Move_bit_to_dword(a.name, a.bit, "PP2"); break;
        default: Move_word_to_dword(a.name, "PP2"); break;
    }
    Four_byte_chain(equal, "PP2", b, label);
}

// Family 6: constant with BIT. A BIT is 0 or 1: a constant above 1 never
// equals it (as in the value forms), so = never jumps and <> always does.
void Constant_bit(bool equal, const std::string& k_text, const std::string& b, uint8_t bit,
                  const std::string& label) {
    if (Constant_above(k_text, 1)) return Constant_outcome(!equal, label);
    Emit_clrwdt();
    const bool one = Compare_constant_value(k_text) != 0;
    // = jumps when the bit has the constant's value, <> when it has not.
    Emit_bit_jump(one == equal ? 1 : 0, b, bit, label);
}

}  // namespace

void Word_constant_zero_test(int64_t k, const std::string& b, const std::string& c, bool skips, bool skip_65535,
                             bool two_bytes_65534) {
    const std::string bh = Byte_part_name_H2(b);
    const int64_t hi = k / 256, lo = k % 256;
    // The second byte's test: a skip over one raw line where allowed, else
    // a branch past it to C with Z clear.
    auto second = [&](bool skip, const std::string& raw, auto write) {
        if (skip) {
            Emit_btfsc("STATUS", 2);
            return Emit_line(raw);
        }
        Branch_if_not_zero(c);
        write();
        Place_compare_label(c);
    };
    if (k == 0) {
        Emit_movfw(bh);
        Emit_iorwf_w(b);
    } else if (k == 1) {
        Emit_decf_w(b);
        Emit_iorwf_w(bh);
    } else if (k <= 254) {
        Emit_movfw(b);
        Emit_xorlw(Compare_number(k));
        Emit_iorwf_w(bh);
    } else if (k == 255) {
        Emit_incf_w(b);
        Emit_iorwf_w(bh);
    } else if (k == 256) {
        Emit_decf_w(bh);
        Emit_iorwf_w(b);
    } else if (k == 65534 && two_bytes_65534) {
        Emit_incf_w(bh);
        Emit_movlw("254");
        second(false, "", [&] { Emit_xorwf_w(b); });
    } else if (k == 65535) {
        Emit_incf_w(b);
        second(skip_65535, "\tIncf " + bh + ",W", [&] { Emit_incf_w(bh); });
    } else if (lo == 0) {
        Emit_movfw(bh);
        Emit_xorlw(Compare_number(hi));
        Emit_iorwf_w(b);
    } else if (lo == 1 || lo == 255) {
        if (lo == 1) Emit_decf_w(b);
        else Emit_incf_w(b);
        Emit_movlw(Compare_number(hi));
        second(skips, "\tXorwf " + bh + ",W", [&] { Emit_xorwf_w(bh); });
    } else {
        Emit_movfw(bh);
        Emit_xorlw(Compare_number(hi));
        Emit_movlw(Compare_number(lo));
        second(skips, "\tXorwf " + b + ",W", [&] { Emit_xorwf_w(b); });
    }
}

namespace {

// Family 7: constant with WORD.
void Constant_word(bool equal, const std::string& k_text, const std::string& b, const std::string& label) {
    // Drawn whichever path follows: where it is placed depends on the
    // variables' banks, which may still move before the last pass.
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    if (Constant_above(k_text, 65535)) return Constant_outcome(!equal, label);
    const bool same_bank = Same_bank(Byte_part_name_H2(b), b);
    Word_constant_zero_test(Compare_constant_value(k_text), b, c, same_bank, equal && same_bank, false);
    Final_jump(equal, label);
}

// Family 8: constant with DWORD, the constant as its 32-bit image.
void Constant_dword(bool equal, const std::string& k_text, const std::string& b, const std::string& label) {
    const Dword_parts bp = Dword_part_names_1(b);
    Emit_clrwdt();
    const int64_t value = Compare_constant_value(k_text);
    if (value > 0xFFFFFFFFll || value < -0x80000000ll) return Constant_outcome(!equal, label);
    const uint32_t k = static_cast<uint32_t>(value);
    const uint32_t b0 = k & 255u, b1 = (k >> 8) & 255u, b2 = (k >> 16) & 255u, b3 = k >> 24;
    if (k == 0) {
        Emit_movfw(bp.HHH);
        Emit_iorwf_w(bp.HH);
        Emit_iorwf_w(bp.H);
        Emit_iorwf_w(b);
    } else if (k <= 255) {
        Emit_movfw(b);
        Emit_xorlw(Compare_number(k));
        Emit_iorwf_w(bp.H);
        Emit_iorwf_w(bp.HH);
        Emit_iorwf_w(bp.HHH);
    } else if (k <= 65535 && b0 == 0) {
        Emit_movfw(bp.H);
        Emit_xorlw(Compare_number(b1));
        Emit_iorwf_w(b);
        Emit_iorwf_w(bp.HH);
        Emit_iorwf_w(bp.HHH);
    } else if (k <= 65535) {
        // When the high bytes differ W reaches C holding the low constant,
        // which is not 0, so the two Iorwf keep Z clear.
        const std::string c = Draw_compare_label();
        Emit_movfw(bp.H);
        Emit_xorlw(Compare_number(b1));
        Emit_movlw(Compare_number(b0));
        if (!Core_16() && equal && Same_bank(bp.H, b)) Emit_btfsc("STATUS", 2);
        else Branch_if_not_zero(c);
        Emit_xorwf_w(b);
        Place_compare_label(c);
        Emit_iorwf_w(bp.HH);
        Emit_iorwf_w(bp.HHH);
    } else {
        // Only Movlw lines lie between a jump on a differing byte and the
        // final test, so Z stays clear on the way.
        const std::string c1 = Draw_compare_label(), c2 = Draw_compare_label(), c3 = Draw_compare_label();
        Emit_movfw(bp.HHH);
        Emit_xorlw(Compare_number(b3));
        Emit_movlw(Compare_number(b0));
        Branch_if_not_zero(c1);
        Emit_xorwf_w(b);
        Place_compare_label(c1, "Movlw " + Compare_number(b1));
        Branch_if_not_zero(c2);
        Emit_xorwf_w(bp.H);
        Place_compare_label(c2, "Movlw " + Compare_number(b2));
        Branch_if_not_zero(c3);
        Emit_xorwf_w(bp.HH);
        Place_compare_label(c3);
    }
    Final_jump(equal, label);
}

// Family 9: any comparison with a FLOAT: TAEQB@32 of A (the left operand)
// and B (the FLOAT). No Clrwdt.
void With_float(bool equal, const Compare_operand& a, const Compare_operand& b, const std::string& label) {
    Float_equal_prologue();
    Load_float_a(a);
    Load_float_b(b);
    Emit_call("TAEQB@32");
    Float_result_to_zero();
    Final_jump(equal, label);
}

// Family 10: BIT with BIT.
void Bit_bit(bool equal, const std::string& a, uint8_t abit, const std::string& b, uint8_t bbit,
             const std::string& label) {
    const std::string mask = Compare_number(int64_t{1} << abit);
    if (abit == bbit) {
        Emit_clrwdt();
        Emit_movfw(a);
        Emit_xorwf_w(b);
        Emit_andlw(mask);
    } else if (Writer_core() == Core_12bit) {
        // PP4 takes B's bit at A's bit number.
        Declare_system_variable("PP4");
        const std::string c = Draw_compare_label();
        Emit_clrwdt();
        Emit_clrf("PP4");
        Emit_bit_jump(0, b, bbit, c);
        Emit_bsf_banked("PP4", abit);
        Place_compare_label(c);
        Emit_movfw(a);
        Emit_xorwf_w("PP4");
        Emit_andlw(mask);
    } else {
        // W counts the set bits modulo 2: zero when both bits agree.
        Emit_clrwdt();
        Emit_clrw();
        Emit_btfsc_banked(a, abit);
        Emit_addlw("1");
        Emit_btfsc_banked(b, bbit);
        Emit_sublw("1");
    }
    Final_jump(equal, label);
}

// Family 11: BIT with WORD: W := the bit, then the WORD's high byte must be
// 0 and its low byte the bit.
void Bit_word(bool equal, const std::string& a, uint8_t abit, const std::string& b, const std::string& label) {
    const std::string bh = Byte_part_name_H2(b);
    const std::string c = equal ? Draw_compare_label() : std::string();
    Emit_clrwdt();
    Emit_clrw();
    Emit_btfsc_banked(a, abit);
    Emit_movlw("1");
    Emit_test_register(bh);
    if (equal) Branch_if_not_zero(c);
    else Jump_if_not_zero(label);
    Emit_subwf_w(b);
    Final_jump(equal, label);
    if (equal) Place_compare_label(c);
}

// Family 13: WORD with WORD.
void Word_word(bool equal, const std::string& a, const std::string& b, const std::string& label) {
    const std::string bh = Byte_part_name_H2(b);
    const std::string ah = Byte_part_name_H2(a);
    if (!equal) {
        Emit_clrwdt();
        if (Skip_forms()) {
            Emit_movfw(a);
            Emit_cpfseq(b);
            Skip_jump(label);
            Emit_movfw(ah);
            Emit_cpfseq(bh);
            return Skip_jump(label);
        }
        Emit_movfw(bh);
        Emit_subwf_w(ah);
        Jump_if_not_zero(label);
        Emit_movfw(b);
        Emit_subwf_w(a);
        return Jump_if_not_zero(label);
    }
    const std::string c = Draw_compare_label();
    Emit_clrwdt();
    if (Core_16()) {
        Emit_movfw(a);
        Emit_cpfseq(b);
        Emit_bra(c);
        Emit_movfw(ah);
        Emit_xorwf_w(bh);
    } else {
        Emit_movfw(bh);
        Emit_subwf_w(ah);
        Jump_if_not_zero(c);
        Emit_movfw(b);
        Emit_subwf_w(a);
    }
    Jump_if_zero(label);
    Place_compare_label(c);
}

// Family 17: the exchanged key's public member with the operands exchanged.
void Exchanged(bool equal, const Compare_operand& left, const Compare_operand& right, const std::string& label) {
    const Compare_operator op = equal ? Compare_operator::E : Compare_operator::NE;
    Compare_row(op, right.kind, left.kind).jump(right, left, label);
}

}  // namespace

void Equality_jump(bool equal, const Compare_operand& left, const Compare_operand& right, const std::string& label) {
    if (static_cast<int>(left.kind) > static_cast<int>(right.kind)) return Exchanged(equal, left, right, label);
    const std::string& a = left.name;
    const std::string& b = right.name;
    if (right.kind == K::FL) return With_float(equal, left, right, label);
    switch (left.kind) {
        case K::BT:
            switch (right.kind) {
                case K::BT: return Byte_byte(equal, a, b, label);
                case K::NM: return Byte_constant(equal, a, b, label);
                case K::BI: return Byte_bit(equal, a, b, right.bit, label);
                case K::WD: return Byte_word(equal, a, b, label);
                default: return Widened_dword(equal, left, b, label);
            }
        case K::NM:
            switch (right.kind) {
                case K::NM:
                    return Constant_outcome(Constants_hold(equal ? Compare_operator::E : Compare_operator::NE, a, b),
                                            label);
                case K::BI: return Constant_bit(equal, a, b, right.bit, label);
                case K::WD: return Constant_word(equal, a, b, label);
                default: return Constant_dword(equal, a, b, label);
            }
        case K::BI:
            switch (right.kind) {
                case K::BI: return Bit_bit(equal, a, left.bit, b, right.bit, label);
                case K::WD: return Bit_word(equal, a, left.bit, b, label);
                default: return Widened_dword(equal, left, b, label);
            }
        case K::WD:
            if (right.kind == K::WD) return Word_word(equal, a, b, label);
            return Widened_dword(equal, left, b, label);
        default:
            Emit_clrwdt();
            return Four_byte_chain(equal, a, b, label);
    }
}

}  // namespace quarlo
