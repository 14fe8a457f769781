#include "operators/Operator_conventions.h"

#include <utility>

#include "symbols/Ram_banks.h"
#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"

namespace quarlo {

Integer_operand Register_operand(std::string_view name, int width) {
    Integer_operand operand;
    operand.form = Integer_operand::Form::Register;
    operand.name = std::string(name);
    operand.width = width;
    return operand;
}

Integer_operand Constant_operand(std::string_view text) {
    Integer_operand operand;
    operand.form = Integer_operand::Form::Constant;
    operand.name = std::string(text);
    operand.width = 4;
    operand.value = Constant_value_unsigned(text);
    return operand;
}

Integer_operand Bit_operand(std::string_view name, uint8_t bit) {
    Integer_operand operand;
    operand.form = Integer_operand::Form::Bit;
    operand.name = std::string(name);
    operand.width = 1;
    operand.bit = bit;
    return operand;
}

Integer_operand Operand_of(Kind_word_code kind, std::string_view text, uint8_t bit) {
    switch (kind) {
        case Kind_word_code::NM: return Constant_operand(text);
        case Kind_word_code::BI: return Bit_operand(text, bit);
        case Kind_word_code::WD: return Register_operand(text, 2);
        case Kind_word_code::DW: return Register_operand(text, 4);
        default: return Register_operand(text, 1);
    }
}

uint32_t Constant_value_unsigned(std::string_view text) {
    const Constant_bytes bytes = Split_constant_bytes(text);
    return (bytes.high << 8) | bytes.low;
}

uint32_t Fold_integer_operation(Integer_operator op, uint32_t a, uint32_t b) {
    switch (op) {
        case Integer_operator::Add: return a + b;
        case Integer_operator::Sub: return a - b;
        case Integer_operator::And: return a & b;
        case Integer_operator::Or: return a | b;
        case Integer_operator::Xor: return a ^ b;
    }
    return 0;
}

void Load_folded_result(uint32_t value, const Integer_result& result) {
    // The loaders read signed 32-bit texts.
    const std::string text = std::to_string(static_cast<int32_t>(value));
    switch (result.kind) {
        case Kind_word_code::WR: Load_w_constant(std::to_string(value & 255u)); break;
        case Kind_word_code::BT: Load_byte_constant(std::to_string(value & 255u), result.name); break;
        // A BIT takes bit 0, as the run-time code does.
        case Kind_word_code::BI: Load_bit_constant(std::to_string(value & 1u), result.name, result.bit); break;
        case Kind_word_code::WD: Load_word_constant(std::to_string(value & 65535u), result.name); break;
        default: Load_dword_constant(text, result.name); break;
    }
}

void Load_value_to_dword(Kind_word_code kind, const std::string& value, uint8_t bit, const std::string& target) {
    switch (kind) {
        case Kind_word_code::BT: Move_byte_to_dword(value, target); break;
        case Kind_word_code::NM: Load_dword_constant(value, target); break;
        case Kind_word_code::BI: Move_bit_to_dword(value, bit, target); break;
        case Kind_word_code::WD: Move_word_to_dword(value, target); break;
        default: Move_dword_to_dword(value, target); break;
    }
}

void Store_dword_result(const std::string& source, const Integer_result& result) {
    switch (result.kind) {
        case Kind_word_code::WR: Move_dword_to_w(source); break;
        case Kind_word_code::BT: Move_dword_to_byte(source, result.name); break;
        case Kind_word_code::BI: Move_dword_to_bit(source, result.name, result.bit); break;
        case Kind_word_code::WD: Move_dword_to_word(source, result.name); break;
        default: Move_dword_to_dword(source, result.name); break;
    }
}

void Load_count_to_w(Kind_word_code kind, const std::string& count, uint8_t bit) {
    switch (kind) {
        case Kind_word_code::BT: Move_byte_to_w(count); return;
        case Kind_word_code::BI: Move_bit_to_w(count, bit); return;
        case Kind_word_code::NM: {
            const uint32_t value = Constant_value_unsigned(count);
            Load_w_constant(std::to_string(value > 255u ? 255u : value));
            return;
        }
        default: break;
    }
    // W := the low byte OR'd with 255 when any byte above it is not zero.
    // The skipped line names no register, so no bank line can come between.
    Emit_movfw(Byte_name(count, 1));
    if (kind == Kind_word_code::DW) {
        Emit_iorwf_w(Byte_name(count, 2));
        Emit_iorwf_w(Byte_name(count, 3));
    }
    Emit_movlw("255");
    Emit_btfsc("STATUS", 2);
    Emit_movlw("0");
    Emit_iorwf_w(count);
}

std::string Byte_name(std::string_view name, int byte) {
    static const char* const suffix[] = {"", "H", "HH", "HHH"};
    return std::string(name) + suffix[byte & 3];
}

bool Same_register(std::string_view name1, std::string_view name2) { return Writer_same_register(name1, name2); }

std::string Stage_bit(std::string_view name, uint8_t bit, std::string_view staging) {
    Declare_system_variable(staging);
    Move_bit_to_byte(name, bit, staging);
    return std::string(staging);
}

void Complete_w_result(const Integer_result& result) {
    switch (result.kind) {
        case Kind_word_code::BT: Emit_store_w(result.name); break;
        case Kind_word_code::BI: Store_w_to_bit(result.name, result.bit); break;
        case Kind_word_code::WD: Store_w_to_word(result.name); break;
        case Kind_word_code::DW: Store_w_to_dword(result.name); break;
        default: break;
    }
}

namespace {

void Plus_one_into_w(bool on_carry, std::string_view x, const std::string& c_plus_one) {
    if (on_carry) Emit_skpnc();
    else Emit_skpc();
    if (Writer_core() != Core_12bit) Emit_addlw("1");
    else if (!x.empty()) Emit_incf_w(x);
    else Emit_movlw(c_plus_one);
}

}  // namespace

void Carry_into_w_register(std::string_view x) { Plus_one_into_w(true, x, ""); }
void Carry_into_w_constant(uint32_t c) { Plus_one_into_w(true, "", std::to_string(c + 1)); }
void Borrow_into_w_register(std::string_view x) { Plus_one_into_w(false, x, ""); }
void Borrow_into_w_constant(uint32_t c) { Plus_one_into_w(false, "", std::to_string(c + 1)); }

namespace {

int Result_width(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::WD: return 2;
        case Kind_word_code::DW: return 4;
        default: return 1;
    }
}

bool Is_register(const Integer_operand& operand) { return operand.form == Integer_operand::Form::Register; }
bool Is_constant(const Integer_operand& operand) { return operand.form == Integer_operand::Form::Constant; }

// One byte of an operand: a register byte, or a constant byte (0 above a
// register operand's width).
struct Operand_byte {
    bool is_register = false;
    std::string name;
    uint32_t value = 0;
};

bool All_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

Operand_byte Byte_of(const Integer_operand& operand, int byte) {
    Operand_byte b;
    if (Is_constant(operand)) {
        b.value = (operand.value >> (8 * byte)) & 255u;
        // The low byte is written as the constant's own decimal text (the
        // assembler keeps its low byte); any other text as the byte.
        if (byte == 0 && All_digits(operand.name)) b.name = operand.name;
    } else if (byte < operand.width) {
        b.is_register = true;
        b.name = Byte_name(operand.name, byte);
    }
    return b;
}

std::string Text(uint32_t value) { return std::to_string(value); }

// W := the byte.
void Load_w_byte(const Operand_byte& b) {
    if (b.is_register) Emit_movfw(b.name);
    else Emit_movlw(b.name.empty() ? Text(b.value) : b.name);
}

// r := the byte (no STATUS flag but Z changes).
void Set_byte(const Operand_byte& b, const std::string& r) {
    if (b.is_register) {
        if (!Same_register(b.name, r)) Move_byte(b.name, r);
    } else if (b.value == 0) {
        Emit_clrf(r);
    } else {
        Load_register_literal(Text(b.value), r);
    }
}

void Bitwise_wf(Integer_operator op, const std::string& reg, bool to_f) {
    switch (op) {
        case Integer_operator::And: Emit_andwf(reg, to_f); break;
        case Integer_operator::Or: Emit_iorwf(reg, to_f); break;
        default: Emit_xorwf(reg, to_f); break;
    }
}

void Arithmetic_wf(Integer_operator op, const std::string& reg, bool to_f) {
    if (op == Integer_operator::Add) Emit_addwf(reg, to_f);
    else Emit_subwf(reg, to_f);
}

// Jump to the label when the carry is clear (when_set 0) or set (1).
void Carry_jump(uint8_t when_set, const std::string& label) {
    if (Core_16()) {
        if (when_set) Emit_bc(label);
        else Emit_bnc(label);
    } else {
        Emit_bit_jump(when_set, "STATUS", 0, label);
    }
}

// 16-bit core: r := r + W + C, or r - W - borrow, in one instruction.
void With_carry_into(bool add, const std::string& r) {
    if (add) {
        Emit_addwfc_f(r);
        return;
    }
    Select_bank(r);
    Emit_line(Instruction_line("Subwfb", r + ",F"));
}

// r := r + x + C (add) or r - x - borrow (sub) for a register byte x. W and
// the carry out are those of the full-width step: when x plus the carry
// wraps to 0 the add (subtract) is left out and the carry (borrow) stays.
void Chain_register_byte(Integer_operator op, const std::string& x, const std::string& r) {
    const bool add = op == Integer_operator::Add;
    Emit_movfw(x);
    if (Core_16()) {
        With_carry_into(add, r);
        return;
    }
    if (Bank_line_free(r)) {
        if (add) Emit_skpnc();
        else Emit_skpc();
        Emit_incfsz_w(x);
        Arithmetic_wf(op, r, true);
        return;
    }
    const Expression_labels labels = Make_expression_labels(2);
    // Add: no carry -> add x alone; sub: no borrow -> subtract x alone.
    Carry_jump(add ? 0 : 1, labels[0]);
    Emit_incf_jump_if_zero(x, 0, labels[1]);
    Emit_label(labels[0]);
    Arithmetic_wf(op, r, true);
    Emit_label(labels[1]);
}

// r := r + c + C (add) or r - c - borrow (sub) for a constant byte c.
void Chain_constant_byte(Integer_operator op, uint32_t c, const std::string& r) {
    const bool add = op == Integer_operator::Add;
    if (Core_16()) {
        Emit_movlw(Text(c));
        With_carry_into(add, r);
        return;
    }
    if (c == 255) {
        // 255 plus a carry is 256: r unchanged and the carry kept.
        Emit_movlw("255");
        Select_bank(r);
        if (add) Emit_btfss("STATUS", 0);
        else Emit_btfsc("STATUS", 0);
        Arithmetic_wf(op, r, true);
        return;
    }
    // The carry bit into r (borrow bit from r) when c is 0.
    if (c == 0 && !add) Emit_clrw();
    else Emit_movlw(Text(c));
    if (add) Emit_btfsc("STATUS", 0);
    else Emit_btfss("STATUS", 0);
    Emit_movlw(Text(c + 1));
    Arithmetic_wf(op, r, true);
}

// The low byte of a op b into W (registers and constants; no BIT).
void Low_byte_into_w(Integer_operator op, const Integer_operand& a, const Integer_operand& b) {
    const Operand_byte a0 = Byte_of(a, 0), b0 = Byte_of(b, 0);
    if (op == Integer_operator::Sub) {
        if (a0.is_register) {
            if (!b0.is_register && b0.value == 1) {
                Emit_decf_w(a0.name);
                return;
            }
            Load_w_byte(b0);
            Emit_subwf_w(a0.name);
            return;
        }
        // Constant minus register.
        if (Writer_core() == Core_12bit) {
            Declare_system_variable("PP4");
            Load_byte_constant(Text(a0.value), "PP4");
            Emit_movfw(b0.name);
            Emit_subwf_w("PP4");
        } else {
            Emit_movfw(b0.name);
            Emit_sublw(Text(a0.value));
        }
        return;
    }
    // Two registers: op1 into W, op2 named by the instruction.
    const Operand_byte& reg = b0.is_register ? b0 : a0;
    const Operand_byte& other = b0.is_register ? a0 : b0;
    if (op == Integer_operator::Add && !other.is_register && other.value == 1) {
        Emit_incf_w(reg.name);
        return;
    }
    Load_w_byte(other);
    if (op == Integer_operator::Add) Emit_addwf_w(reg.name);
    else Bitwise_wf(op, reg.name, false);
}

// A BYTE result written in place when it is one of the register operands.
bool Byte_in_place(Integer_operator op, const Integer_operand& a, const Integer_operand& b, const std::string& res) {
    const Operand_byte a0 = Byte_of(a, 0), b0 = Byte_of(b, 0);
    auto write = [&](const std::string& reg, const Operand_byte& other) {
        if (op == Integer_operator::Add && !other.is_register && other.value == 1) {
            Emit_incf_f(reg);
        } else if (op == Integer_operator::Sub && !other.is_register && other.value == 1) {
            Emit_decf_f(reg);
        } else {
            Load_w_byte(other);
            if (op == Integer_operator::Add || op == Integer_operator::Sub) Arithmetic_wf(op, reg, true);
            else Bitwise_wf(op, reg, true);
        }
    };
    if (a0.is_register && Same_register(a0.name, res)) {
        write(a0.name, b0);
        return true;
    }
    if (op != Integer_operator::Sub && b0.is_register && Same_register(b0.name, res)) {
        write(b0.name, a0);
        return true;
    }
    return false;
}

// Multi-byte bitwise result: each byte is the operator on the bytes at the
// same position; an operand byte above its width is 0.
void Bitwise_bytes(Integer_operator op, const Integer_operand& a, const Integer_operand& b, const std::string& res,
                   int width) {
    for (int i = 0; i < width; ++i) {
        const Operand_byte ai = Byte_of(a, i), bi = Byte_of(b, i);
        const std::string r = Byte_name(res, i);
        const bool a_zero = !ai.is_register && ai.value == 0, b_zero = !bi.is_register && bi.value == 0;
        if (op == Integer_operator::And && (a_zero || b_zero)) {
            Emit_clrf(r);
        } else if (op != Integer_operator::And && (a_zero || b_zero)) {
            Set_byte(a_zero ? bi : ai, r);
        } else if (!ai.is_register && !bi.is_register) {
            Set_byte(Operand_byte{false, "", Fold_integer_operation(op, ai.value, bi.value) & 255u}, r);
        } else if (ai.is_register && Same_register(ai.name, r)) {
            Load_w_byte(bi);
            Bitwise_wf(op, r, true);
        } else if (bi.is_register && Same_register(bi.name, r)) {
            Load_w_byte(ai);
            Bitwise_wf(op, r, true);
        } else {
            const Operand_byte& reg = ai.is_register ? ai : bi;
            const Operand_byte& other = ai.is_register ? bi : ai;
            Load_w_byte(other);
            Bitwise_wf(op, reg.name, false);
            Emit_movwf(r);
        }
    }
}

bool Zero_byte(const Operand_byte& b) { return !b.is_register && b.value == 0; }

// The result bytes above every byte of both operands: a sum's next byte is
// the carry and the rest 0; a difference's are all 255 after a borrow, else 0.
void Extension_bytes(Integer_operator op, const std::string& res, int from, int width) {
    if (op == Integer_operator::Add) {
        Emit_clrf(Byte_name(res, from));
        Emit_rlf_f(Byte_name(res, from));
        for (int i = from + 1; i < width; ++i) Emit_clrf(Byte_name(res, i));
        return;
    }
    if (width - from == 1) {
        const std::string r = Byte_name(res, from);
        Emit_clrf(r);
        Emit_btfss("STATUS", 0);
        Emit_decf_f(r);
        return;
    }
    Emit_clrw();
    Emit_btfss("STATUS", 0);
    Emit_movlw("255");
    for (int i = from; i < width; ++i) Emit_movwf(Byte_name(res, i));
}

// The low byte of a sum or difference into r when r is none of the operands'
// registers: op1 op op2 computed in W and stored; the carry (borrow) is that
// of the full addition (no Incf or Decf forms). A BIT b is added (subtracted)
// in W on the 14- and 16-bit cores. Returns false where it has no form.
bool Low_byte_to_other(Integer_operator op, const Integer_operand& a, const Integer_operand& b, const std::string& r) {
    const Operand_byte a0 = Byte_of(a, 0), b0 = Byte_of(b, 0);
    if ((a0.is_register && Same_register(a0.name, r)) || (b0.is_register && Same_register(b0.name, r))) return false;
    if (b.form == Integer_operand::Form::Bit) {
        if (Writer_core() == Core_12bit) return false;
        // W := a, then plus 1 (minus 1 as plus 255) when the bit is set; the
        // carry is set first for a difference (no borrow) and cleared for a sum.
        Load_w_byte(a0);
        if (op == Integer_operator::Add) Emit_clrc();
        else Emit_setc();
        Select_bank(b.name);
        Emit_btfsc(b.name, b.bit);
        Emit_addlw(op == Integer_operator::Add ? "1" : "255");
        Emit_movwf(r);
        return true;
    }
    // The 16-bit core copies a byte in one word (Movff), so the sum in place
    // after the copy is as short, and shorter across banks.
    if (Zero_byte(b0) || Core_16()) return false;
    if (a0.is_register) {
        Load_w_byte(b0);
        Arithmetic_wf(op, a0.name, false);
    } else if (op == Integer_operator::Add) {
        Load_w_byte(a0);
        Emit_addwf_w(b0.name);
    } else {
        if (Writer_core() == Core_12bit) return false;
        Emit_movfw(b0.name);
        Emit_sublw(Text(a0.value));
    }
    Emit_movwf(r);
    return true;
}

// A byte of a sum or difference above the low one into r, when one operand
// byte is 0 and r is not the other's register (14-bit core): W := the other
// byte, then plus the carry ("Addlw 1") or minus the borrow ("Addlw 255");
// 0 minus a register byte is its complement plus the carry. The carry
// (borrow) out is right: the Addlw sets it, and a skipped Addlw leaves it
// clear (set) as it must be.
bool One_side_byte_to_other(Integer_operator op, const Operand_byte& ai, const Operand_byte& bi, const std::string& r) {
    if (Writer_core() != Core_14bit) return false;
    if ((ai.is_register && Same_register(ai.name, r)) || (bi.is_register && Same_register(bi.name, r))) return false;
    const bool add = op == Integer_operator::Add;
    if (add || Zero_byte(bi)) {
        const Operand_byte& x = Zero_byte(bi) ? ai : bi;
        Load_w_byte(x);
        if (add) Emit_skpnc();
        else Emit_skpc();
        Emit_addlw(add ? "1" : "255");
    } else if (bi.is_register) {
        Emit_comf_w(bi.name);
        Emit_skpnc();
        Emit_addlw("1");
    } else {
        Emit_movlw(Text(~bi.value & 255u));
        Emit_skpnc();
        Emit_addlw("1");
    }
    Emit_movwf(r);
    return true;
}

// The top byte of a sum or difference into r when r is neither operand
// byte: the carry (borrow) of the byte below is folded into W, no carry out
// is kept (12- and 14-bit cores). Returns false where it has no form.
bool Top_byte_to_other(Integer_operator op, const Operand_byte& ai, const Operand_byte& bi, const std::string& r) {
    const bool core12 = Writer_core() == Core_12bit;
    if (Core_16()) return false;
    if ((ai.is_register && Same_register(ai.name, r)) || (bi.is_register && Same_register(bi.name, r))) return false;
    if (!core12 && (Zero_byte(ai) || Zero_byte(bi))) return One_side_byte_to_other(op, ai, bi, r);
    if (op == Integer_operator::Add) {
        const Operand_byte& x = ai.is_register ? ai : bi;  // a register byte, if any
        const Operand_byte& y = ai.is_register ? bi : ai;
        if (x.is_register && Zero_byte(y)) {
            Emit_movfw(x.name);
            Carry_into_w_register(x.name);
        } else if (x.is_register && y.is_register) {
            Emit_movfw(x.name);
            Carry_into_w_register(x.name);
            Emit_addwf_w(y.name);
        } else if (x.is_register) {
            Emit_movlw(Text(y.value));
            Carry_into_w_constant(y.value);
            Emit_addwf_w(x.name);
        } else {
            return false;
        }
    } else if (bi.is_register) {
        if (core12 && !ai.is_register) return false;
        if (Zero_byte(ai)) {
            // 0 - x - borrow is the complement of x plus the carry.
            Emit_comf_w(bi.name);
            Emit_skpnc();
            Emit_addlw("1");
        } else {
            Emit_movfw(bi.name);
            Borrow_into_w_register(bi.name);
            if (ai.is_register) Emit_subwf_w(ai.name);
            else Emit_sublw(Text(ai.value));
        }
    } else if (ai.is_register) {
        if (Zero_byte(bi)) {
            Emit_movfw(ai.name);
            Emit_skpc();
            if (core12) Emit_decf_w(ai.name);
            else Emit_addlw("255");
        } else {
            Emit_movlw(Text(bi.value));
            Borrow_into_w_constant(bi.value);
            Emit_subwf_w(ai.name);
        }
    } else {
        return false;
    }
    Emit_movwf(r);
    return true;
}

// Multi-byte sum or difference into res: each result byte is first set to
// the byte of a, then b's byte and the carry (borrow) are added (subtracted)
// into it, or the low byte and a lone top byte are computed in W and
// stored; bytes above both operands extend the carry or the borrow. res
// may be a (in place); it must not be b.
void Arithmetic_bytes(Integer_operator op, const Integer_operand& a, const Integer_operand& b, const std::string& res,
                      int width) {
    // The highest byte that either operand can make other than 0.
    int top = 0;
    for (int i = 1; i < width; ++i)
        if (!Zero_byte(Byte_of(a, i)) || (b.form != Integer_operand::Form::Bit && !Zero_byte(Byte_of(b, i)))) top = i;
    for (int i = 0; i < width; ++i) {
        const std::string r = Byte_name(res, i);
        if (i > top) {
            Extension_bytes(op, res, i, width);
            return;
        }
        if (i == 0 && Low_byte_to_other(op, a, b, r)) continue;
        if (i > 0 && i == top && i == width - 1 && Top_byte_to_other(op, Byte_of(a, i), Byte_of(b, i), r)) continue;
        const Operand_byte ai = Byte_of(a, i), bi = Byte_of(b, i);
        if (i > 0 && (Zero_byte(ai) || Zero_byte(bi)) && One_side_byte_to_other(op, ai, bi, r)) continue;
        if (i > 0 && i == width - 1 && Zero_byte(bi) && ai.is_register && Same_register(ai.name, r) &&
            !Core_16()) {
            // The top byte in place plus the carry (minus the borrow).
            Select_bank(r);
            if (op == Integer_operator::Add) {
                Emit_skpnc();
                Emit_incf_f(r);
            } else {
                Emit_skpc();
                Emit_decf_f(r);
            }
            continue;
        }
        Set_byte(ai, r);
        if (i == 0) {
            if (!bi.is_register && bi.value == 0) {
                // x + 0 and x - 0 leave the byte and set the carry (no borrow) as such.
                if (op == Integer_operator::Add) Emit_clrc();
                else Emit_setc();
                continue;
            }
            Load_w_byte(bi);
            Arithmetic_wf(op, r, true);
        } else if (bi.is_register) {
            Chain_register_byte(op, bi.name, r);
        } else {
            Chain_constant_byte(op, bi.value, r);
        }
    }
}

}  // namespace

void Emit_integer_operation(Integer_operator op, Integer_operand a, Integer_operand b, const Integer_result& result) {
    if (Is_constant(a) && Is_constant(b)) {
        Load_folded_result(Fold_integer_operation(op, a.value, b.value), result);
        return;
    }
    // A BIT counts as the number 0 or 1.
    const bool a_is_bit = a.form == Integer_operand::Form::Bit;
    if (a_is_bit) a = Register_operand(Stage_bit(a.name, a.bit, "PP3"), 1);
    const int width = Result_width(result.kind);
    // A BIT op2 of a wider sum or difference is added in W (Low_byte_to_other)
    // where the core has Addlw and the result is not op1's register.
    const bool bit_in_w = b.form == Integer_operand::Form::Bit && Writer_core() != Core_12bit && width > 1 &&
                          (op == Integer_operator::Add || op == Integer_operator::Sub) &&
                          !(Is_register(a) && Same_register(a.name, result.name)) &&
                          !Same_register(b.name, result.name);
    if (b.form == Integer_operand::Form::Bit && !bit_in_w)
        b = Register_operand(Stage_bit(b.name, b.bit, a_is_bit ? "PP3H" : "PP3"), 1);
    if (width == 1) {
        if (result.kind == Kind_word_code::BT && Byte_in_place(op, a, b, result.name)) return;
        Low_byte_into_w(op, a, b);
        Complete_w_result(result);
        return;
    }
    if (op == Integer_operator::And || op == Integer_operator::Or || op == Integer_operator::Xor) {
        Bitwise_bytes(op, a, b, result.name, width);
        return;
    }
    const bool res_is_b = Is_register(b) && Same_register(b.name, result.name);
    const bool res_is_a = Is_register(a) && Same_register(a.name, result.name);
    if (res_is_b && !res_is_a) {
        if (op == Integer_operator::Add) {
            std::swap(a, b);
        } else {
            // The difference is built in PP2.. and copied, so that op2's
            // bytes are all read before the result overwrites them.
            Declare_pp2_dword();
            Arithmetic_bytes(op, a, b, "PP2", width);
            for (int i = width - 1; i >= 0; --i) Move_byte(Byte_name("PP2", i), Byte_name(result.name, i));
            return;
        }
    }
    Arithmetic_bytes(op, a, b, result.name, width);
}

void Inline_member(Integer_operator op, std::string_view signature, std::string_view op1, uint8_t bit1,
                   std::string_view op2, uint8_t bit2, std::string_view res, uint8_t bitr) {
    const auto kinds = Kind_signature_from_text(signature);
    if (!kinds) return;
    Integer_result result;
    result.kind = kinds->result;
    result.name = std::string(res);
    result.bit = bitr;
    Emit_integer_operation(op, Operand_of(kinds->op1, op1, bit1), Operand_of(kinds->op2, op2, bit2), result);
}

void Flag_store(std::string_view res, uint8_t bitr) {
    Select_bank(res);
    Emit_skpnz();
    Emit_bcf(res, bitr);
    Emit_skpz();
    Emit_bsf(res, bitr);
}

namespace {

void Bitwise_lw(Integer_operator op, std::string_view literal) {
    switch (op) {
        case Integer_operator::And: Emit_andlw(literal); break;
        case Integer_operator::Or: Emit_iorlw(literal); break;
        default: Emit_xorlw(literal); break;
    }
}

// What a member leaves in W is completed into its result.
void Complete_bitwise(Integer_operator op, Kind_word_code result, std::string_view res, uint8_t bitr,
                      bool flag_store) {
    Integer_result r;
    r.kind = result;
    r.name = std::string(res);
    r.bit = bitr;
    if (result == Kind_word_code::BI && flag_store) {
        Flag_store(res, bitr);
        return;
    }
    (void)op;
    Complete_w_result(r);
}

// W := a register (x) combined with a BIT (b, bit): AND "Movfw x", "Andlw 1",
// "Btfss b,bit", "Clrw"; OR/XOR "Movfw x", "Btfsc b,bit", "Iorlw 1"/"Xorlw 1".
// For a BIT result OR/XOR first reduce x to bit 0 so that W decides the flag.
void Register_with_bit(Integer_operator op, std::string_view x, std::string_view b, uint8_t bit, bool reduce) {
    Emit_movfw(x);
    if (op == Integer_operator::And) {
        Emit_andlw("1");
        Emit_btfss_banked(b, bit);
        Emit_clrw();
        return;
    }
    if (reduce) Emit_andlw("1");
    Emit_btfsc_banked(b, bit);
    Bitwise_lw(op, "1");
}

// W := a constant combined with a BIT.
void Constant_with_bit(Integer_operator op, uint32_t value, std::string_view b, uint8_t bit) {
    if (op == Integer_operator::And) {
        Emit_movlw(std::to_string(value & 1u));
        Emit_btfss_banked(b, bit);
        Emit_clrw();
        return;
    }
    Emit_movlw(std::to_string(value & 255u));
    Emit_btfsc_banked(b, bit);
    Bitwise_lw(op, "1");
}

// W := two BITs combined (0 or 1; the zero flag follows W except on the
// 12-bit core, whose bit store sets it).
void Bit_with_bit(Integer_operator op, std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2) {
    if (op == Integer_operator::And) {
        Emit_movlw("1");
        Emit_btfss_banked(b1, bit1);
        Emit_clrw();
        Emit_btfss_banked(b2, bit2);
        Emit_clrw();
        return;
    }
    Emit_clrw();
    Emit_btfsc_banked(b1, bit1);
    if (Writer_core() == Core_12bit) Emit_movlw("1");
    else Emit_addlw("1");
    Emit_btfsc_banked(b2, bit2);
    Bitwise_lw(op, "1");
}

// A constant's bytes above the low one into resH, resHH, resHHH.
void Constant_upper_bytes(uint32_t value, std::string_view res, int width) {
    for (int i = 1; i < width; ++i) {
        const uint32_t byte = (value >> (8 * i)) & 255u;
        const std::string r = Byte_name(res, i);
        if (byte == 0) Emit_clrf(r);
        else Load_register_literal(std::to_string(byte), r);
    }
}

}  // namespace

void Bitwise_member(Integer_operator op, std::string_view signature, std::string_view op1, uint8_t bit1,
                    std::string_view op2, uint8_t bit2, std::string_view res, uint8_t bitr) {
    const auto kinds = Kind_signature_from_text(signature);
    if (!kinds) return;
    const Kind_word_code k1 = kinds->op1, k2 = kinds->op2, kr = kinds->result;
    const bool bit_1 = k1 == Kind_word_code::BI, bit_2 = k2 == Kind_word_code::BI;
    const bool and_op = op == Integer_operator::And;
    const int width = kr == Kind_word_code::DW ? 4 : kr == Kind_word_code::WD ? 2 : 1;
    const bool small_core = !Core_16();

    // Two BITs.
    if (bit_1 && bit_2) {
        if (kr == Kind_word_code::BI && and_op && Writer_core() != Core_12bit) {
            // W counts the clear bits; the result is set only when W is 0.
            Emit_clrw();
            Emit_btfss_banked(op1, bit1);
            Emit_addlw("1");
            Emit_btfss_banked(op2, bit2);
            Emit_addlw("1");
            Select_bank(res);
            Emit_skpnz();
            Emit_bsf(res, bitr);
            Emit_skpz();
            Emit_bcf(res, bitr);
            return;
        }
        Bit_with_bit(op, op1, bit1, op2, bit2);
        Complete_bitwise(op, kr, res, bitr, kr == Kind_word_code::BI && !and_op && Writer_core() != Core_12bit);
        return;
    }

    // A BIT and a constant.
    if (bit_1 || bit_2) {
        const bool constant_other = (bit_1 ? k2 : k1) == Kind_word_code::NM;
        const std::string_view b = bit_1 ? op1 : op2;
        const uint8_t bit = bit_1 ? bit1 : bit2;
        const std::string_view other = bit_1 ? op2 : op1;
        if (constant_other) {
            const uint32_t value = Constant_value_unsigned(other);
            if (kr == Kind_word_code::BI) {
                if ((value & 1u) == 0) {
                    if (and_op) Emit_bcf_banked(res, bitr);
                    else Move_bit_to_bit(b, bit, res, bitr);
                } else if (and_op) {
                    Move_bit_to_bit(b, bit, res, bitr);
                } else if (op == Integer_operator::Or) {
                    Emit_bsf_banked(res, bitr);
                } else {
                    Emit_clrw();
                    Emit_btfsc_banked(b, bit);
                    Emit_movlw("1");
                    Emit_xorlw("1");
                    Flag_store(res, bitr);
                }
                return;
            }
            Constant_with_bit(op, value, b, bit);
            if (width == 1 || and_op || value <= 255) {
                Complete_bitwise(op, kr, res, bitr, false);
                return;
            }
            Emit_movwf(res);
            Constant_upper_bytes(value, res, width);
            return;
        }
        // A BIT and a register.
        const std::string_view x = other;
        const std::string xs(x);
        const bool x_wide = (bit_1 ? k2 : k1) == Kind_word_code::WD || (bit_1 ? k2 : k1) == Kind_word_code::DW;
        if (width == 1 && kr == Kind_word_code::BT && small_core && Same_register(res, x) && !x_wide &&
            Same_bank(b, res) && Bank_line_free_after(b, res)) {
            // In place: the skip guards "Movlw 1" (AND) or the update of res.
            if (and_op) {
                Emit_clrw();
                Emit_btfsc_banked(b, bit);
                Emit_movlw("1");
                Emit_andwf_f(std::string(res));
            } else {
                Emit_movlw("1");
                Emit_btfsc_banked(b, bit);
                Bitwise_wf(op, std::string(res), true);
            }
            return;
        }
        if (width >= 2 && x_wide) {
            // A WORD (or DWORD) with a BIT: the low byte combined, the upper
            // bytes cleared (AND) or carried from the register (OR, XOR).
            const bool in_place = Same_register(res, x);
            if (and_op) {
                Emit_clrw();
                Emit_btfsc_banked(b, bit);
                Emit_movlw("1");
                if (in_place) {
                    Emit_andwf_f(std::string(res));
                    for (int i = 1; i < width; ++i) Emit_clrf(Byte_name(res, i));
                } else {
                    Emit_andwf_w(xs);
                    Integer_result r{kr, std::string(res), 0};
                    Complete_w_result(r);
                }
                return;
            }
            const int x_bytes = (bit_1 ? k2 : k1) == Kind_word_code::DW ? 4 : 2;
            if (in_place && small_core && Same_bank(b, res) && Bank_line_free_after(b, res)) {
                Emit_movlw("1");
                Emit_btfsc_banked(b, bit);
                Bitwise_wf(op, std::string(res), true);
                for (int i = x_bytes; i < width; ++i) Emit_clrf(Byte_name(res, i));
                return;
            }
            Register_with_bit(op, x, b, bit, false);
            Emit_store_w(res);
            for (int i = 1; i < width; ++i) {
                if (i < x_bytes) Move_byte(Byte_name(x, i), Byte_name(res, i));
                else Emit_clrf(Byte_name(res, i));
            }
            return;
        }
        const bool reduce = kr == Kind_word_code::BI && !and_op && x_wide;
        const bool flag = kr == Kind_word_code::BI && (and_op || reduce || (bit_1 && !x_wide && !and_op));
        Register_with_bit(op, x, b, bit, reduce || (kr == Kind_word_code::BI && !and_op && bit_1));
        Complete_bitwise(op, kr, res, bitr, flag);
        return;
    }

    // A register and a constant into a BIT: only bit 0 of the constant counts.
    const bool c1 = k1 == Kind_word_code::NM, c2 = k2 == Kind_word_code::NM;
    if (kr == Kind_word_code::BI && (c1 != c2)) {
        const std::string_view x = c1 ? op2 : op1;
        const uint32_t value = Constant_value_unsigned(c1 ? op1 : op2);
        if (and_op) {
            Emit_movlw(std::to_string(value & 1u));
            Emit_andwf_w(std::string(x));
            Flag_store(res, bitr);
        } else if ((value & 1u) == 0) {
            Copy_bit0_to_bit(x, res, bitr);
        } else if (op == Integer_operator::Or && (c1 ? k2 : k1) == Kind_word_code::WD && c1) {
            Emit_bsf_banked(res, bitr);
        } else {
            Emit_movfw(x);
            Bitwise_lw(op, std::to_string(value & 255u));
            Store_w_to_bit(res, bitr);
        }
        return;
    }
    Inline_member(op, signature, op1, bit1, op2, bit2, res, bitr);
}

void Register_plus_bit(std::string_view x, std::string_view b, uint8_t bit) {
    if (Writer_core() == Core_12bit) {
        Emit_clrw();
        Emit_btfsc_banked(b, bit);
        Emit_movlw("1");
        Emit_addwf_w(std::string(x));
        return;
    }
    Emit_movfw(x);
    Emit_btfsc_banked(b, bit);
    Emit_addlw("1");
}

void Register_minus_bit(std::string_view x, std::string_view b, uint8_t bit) {
    if (Writer_core() == Core_12bit) {
        Move_bit_to_w(b, bit);
        Emit_subwf_w(std::string(x));
        return;
    }
    Emit_movfw(x);
    Emit_btfsc_banked(b, bit);
    Emit_addlw("255");
}

void Constant_plus_bit(std::string_view k, std::string_view b, uint8_t bit, bool byte_result) {
    (void)byte_result;
    Emit_movlw(k);
    Emit_btfsc_banked(b, bit);
    if (Writer_core() == Core_12bit) Emit_movlw(std::to_string((Constant_value_unsigned(k) & 255u) + 1));
    else Emit_addlw("1");
}

void Constant_minus_bit(std::string_view k, std::string_view b, uint8_t bit, bool byte_result) {
    (void)byte_result;
    Emit_movlw(k);
    Emit_btfsc_banked(b, bit);
    if (Writer_core() == Core_12bit) Emit_movlw(std::to_string(Constant_value_unsigned(k) - 1u));
    else Emit_addlw("255");
}

void Bit_minus_register(std::string_view b, uint8_t bit, std::string_view x) {
    if (Writer_core() == Core_12bit) {
        Declare_system_variable("PP4");
        Move_bit_to_byte(b, bit, "PP4");
        Emit_movfw(x);
        Emit_subwf_w("PP4");
        return;
    }
    Emit_comf_w(std::string(x));
    Emit_addlw("1");
    Emit_btfsc_banked(b, bit);
    Emit_addlw("1");
}

void Bit_minus_bit(std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2) {
    if (Writer_core() == Core_12bit) {
        Declare_system_variable("PP4");
        Move_bit_to_byte(b1, bit1, "PP4");
        Move_bit_to_w(b2, bit2);
        Emit_subwf_w("PP4");
        return;
    }
    Emit_clrw();
    Emit_btfsc_banked(b1, bit1);
    Emit_movlw("1");
    Emit_btfsc_banked(b2, bit2);
    Emit_addlw("255");
}

void Two_bits_sum(std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2) {
    if (Writer_core() == Core_12bit) {
        // The first bit is counted in PP4 through W, so that no skip guards
        // a line that may need a bank selection of its own.
        Declare_system_variable("PP4");
        Move_bit_to_byte(b1, bit1, "PP4");
        Move_bit_to_w(b2, bit2);
        Emit_addwf_w("PP4");
        return;
    }
    Emit_clrw();
    Emit_btfsc_banked(b1, bit1);
    Emit_addlw("1");
    Emit_btfsc_banked(b2, bit2);
    Emit_addlw("1");
}

void Two_bits_exclusive_or(std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2,
                           std::string_view res, uint8_t bitr) {
    Emit_clrw();
    Emit_btfsc_banked(b1, bit1);
    if (Writer_core() == Core_12bit) {
        Emit_movlw("1");
        Emit_btfsc_banked(b2, bit2);
        Emit_xorlw("1");
        Store_w_to_bit(res, bitr);
        return;
    }
    Emit_addlw("1");
    Emit_btfsc_banked(b2, bit2);
    Emit_xorlw("1");
    Flag_store(res, bitr);
}

void Bit_plus_constant_into_bit(std::string_view b, uint8_t bit, uint32_t value, std::string_view res, uint8_t bitr) {
    if ((value & 1u) == 0) {
        Move_bit_to_bit(b, bit, res, bitr);
        return;
    }
    // The digit-carry flag holds the inverted bit across the bank selection.
    Emit_clrdc();
    Emit_btfss_banked(b, bit);
    Emit_setdc();
    Select_bank(res);
    Emit_skpndc();
    Emit_bsf(res, bitr);
    Emit_skpdc();
    Emit_bcf(res, bitr);
}

void Register_plus_constant_into_bit(std::string_view x, uint32_t value, std::string_view res, uint8_t bitr) {
    if ((value & 1u) == 0) {
        Copy_bit0_to_bit(x, res, bitr);
        return;
    }
    // The carry holds bit 0 of x; the result bit is its inverse.
    Emit_rrf_w(std::string(x));
    Select_bank(res);
    Emit_skpnc();
    Emit_bcf(res, bitr);
    Emit_skpc();
    Emit_bsf(res, bitr);
}

bool Bit_update_in_place(std::string_view x, std::string_view b, uint8_t bit, std::string_view res) {
    if (Core_16() || !Same_register(res, x)) return false;
    if (!Same_bank(b, res) || !Bank_line_free_after(res, b)) return false;
    Select_bank(res);
    Emit_btfsc(b, bit);
    return true;
}

void Store_routine_word_result(Kind_word_code result, const std::string& res, uint8_t bitr) {
    const bool core12 = Writer_core() == Core_12bit;
    switch (result) {
        case Kind_word_code::WR:
            if (core12) Move_word_to_w("PP0");
            break;
        case Kind_word_code::BT:
            if (core12) Move_byte("PP0", res);
            else Emit_store_w(res);
            break;
        case Kind_word_code::BI:
            if (core12) Copy_bit0_to_bit("PP0", res, bitr);
            else Store_w_to_bit(res, bitr);
            break;
        default:
            if (core12) Move_word_to_word("PP0", res);
            else Store_w_pair_to_word("PP0", res);
            break;
    }
}

}  // namespace quarlo
