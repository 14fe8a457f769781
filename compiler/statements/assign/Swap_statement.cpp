#include "statements/assign/Swap_statement.h"

#include <algorithm>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// The byte exchange of two byte registers: W := a; W := b - a; a := a + W
// (= b); b := b - W (= a).
void Exchange_bytes(const std::string& a, const std::string& b) {
    Emit_movfw(a);
    Emit_subwf_w(b);
    Emit_addwf_f(a);
    Emit_subwf_f(b);
}

// The first `bytes` bytes of a and b exchanged.
void Exchange_wide(const std::string& a, const std::string& b, int bytes) {
    for (int i = 0; i < bytes; ++i) Exchange_bytes(Byte_name(a, i), Byte_name(b, i));
}

// The upper bytes of b from byte `from` to byte `to` (exclusive) cleared.
void Clear_upper(const std::string& b, int from, int to) {
    for (int i = from; i < to; ++i) Emit_clrf(Byte_name(b, i));
}

// A byte, word or dword x of `bytes` bytes and a bit c: x gets the bit as 0 or
// 1 (upper bytes cleared), c gets bit 0 of x.
void Exchange_with_bit(const std::string& x, int bytes, const std::string& c, uint8_t bit) {
    Move_bit_to_w(c, bit);
    Emit_xorwf_f(x);
    Emit_xorwf_w(x);
    Emit_xorwf_f(x);
    Clear_upper(x, 1, bytes);
    Store_w_to_bit(c, bit);
}

enum class Swap_kind { BT, WD, DW, BI, FL, other };

Swap_kind Kind_of(int32_t kind) {
    switch (kind) {
        case Kind_byte:
        case Kind_constant: return Swap_kind::BT;
        case Kind_word: return Swap_kind::WD;
        case Kind_dword: return Swap_kind::DW;
        case Kind_bit: return Swap_kind::BI;
        case Kind_float: return Swap_kind::FL;
        default: return Swap_kind::other;
    }
}

// The word for a kind that SWAP refuses.
std::string Refused_kind_word(int32_t kind, const std::string& text) {
    switch (kind) {
        case Kind_float:
        case Kind_float_constant: return "FLOAT";
        case Kind_label: return "LABEL";
        case Kind_wreg: return "W";
        case Kind_byte_array:
        case Kind_word_array: return "ARRAY";
        default: return text;
    }
}

struct Swap_operand {
    int32_t kind = -1;
    std::string name;
    uint8_t bit = 0;
    std::string text;
};

bool Read_swap_operand(Swap_operand& operand) {
    auto& line = Source.Current_line;
    Peek_char();
    const uint32_t start = line.cursor;
    // A constant written as an expression is the number it folds to.
    operand.text = Read_argument_text();
    const std::string written =
        Trim(std::string_view(line.text).substr(start, std::max(line.cursor, start) - start));
    if (operand.text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    // SWAP exchanges whole variables: an array element is refused by name.
    if (Peek_char() == '[') {
        Report_error(Error_array_not_supported, "SWAP");
        return false;
    }
    Classify_operand(1, operand.text);
    const auto& op = Symbols.Current_operand;
    operand.kind = op.kind;
    operand.name = op.assembler_name;
    // A constant is the register at that address, as POKE's is: one the
    // part has no RAM or register at (a negative one, one past 32 bits) is
    // refused, never the register its low bits would name.
    if (op.kind == Kind_constant) {
        const Operand_constant address = Constant_operand_value(op);
        // The address quoted: a name as written, a fold as its number.
        const bool named = Is_name_start(operand.text[0]);
        if (!Address_on_part(address, "SWAP " + written, named ? written : operand.text)) return false;
        operand.name = std::to_string(address.as_number());
    }
    operand.bit = static_cast<uint8_t>(op.bit_number);
    return true;
}

// ---- A device register read once and written once ------------------------------

// True when the operand, a BYTE, WORD, DWORD or FLOAT, lies on a device
// register (a port, TXREG, a timer, a variable placed AT one, a register's
// address written as a constant). A bit of a register is set or cleared once
// by every form above, and read once. The answer rests on addresses that no
// arrangement moves (a header's register, a placement AT), the same in
// every pass, so the temporary declared after it moves no variable.
bool On_device_register(const Swap_operand& operand, Swap_kind kind) {
    if (kind == Swap_kind::BI) return false;
    // A constant's value, never the text written (a SYMBOL's name).
    if (operand.kind == Kind_constant)
        return Is_device_register_address(static_cast<int32_t>(Constant_operand_value(operand.kind, operand.name).as_number()));
    return Lies_on_device_register(operand.name);
}

int Byte_width(Swap_kind kind) {
    switch (kind) {
        case Swap_kind::WD: return 2;
        case Swap_kind::DW: case Swap_kind::FL: return 4;
        default: return 1;
    }
}

// dst (of dst_bytes bytes) := the low n bytes of src, the bytes above them
// cleared, each byte written once and the top byte first: the high byte of
// a 16-bit timer is a buffer its low byte's write takes in on the PIC18.
void Write_from_top(const std::string& dst, int dst_bytes, const std::string& src, int n) {
    for (int i = dst_bytes - 1; i >= 0; --i) {
        if (i >= n) {
            Emit_clrf(Byte_name(dst, i));
        } else {
            Emit_movfw(Byte_name(src, i));
            Emit_movwf(Byte_name(dst, i));
        }
    }
}

// The exchange when an operand lies on a device register: the low bytes the
// other operand takes are read once (low byte first) into a temporary, and
// each operand is written once with its new value. The exchange in place
// adds, subtracts or XORs into both operands, which reads a register again
// at each step (a port's pins, a running timer's count) and shows a bit's
// intermediate value on the pins.
void Exchange_through_temporary(const Swap_operand& first, Swap_kind k1, const Swap_operand& second, Swap_kind k2) {
    const int w1 = Byte_width(k1), w2 = Byte_width(k2);
    if (k1 == Swap_kind::BI || k2 == Swap_kind::BI) {
        // The bit c takes bit 0 of x, and x the bit as 0 or 1.
        const bool first_is_bit = k1 == Swap_kind::BI;
        const Swap_operand& c = first_is_bit ? first : second;
        const Swap_operand& x = first_is_bit ? second : first;
        const int bytes = first_is_bit ? w2 : w1;
        const std::string t = New_temp_variable(Kind_byte);
        Emit_movfw(x.name);
        Emit_movwf(t);
        Clear_upper(x.name, 1, bytes);
        Move_bit_to_w(c.name, c.bit);
        Emit_movwf(x.name);
        Copy_bit0_to_bit(t, c.name, c.bit);
        Free_temp_variable();
        return;
    }
    const int n = std::min(w1, w2);
    const int32_t temp_kind = n == 1 ? Kind_byte : n == 2 ? Kind_word : Kind_dword;
    auto read_low_first = [&](const std::string& name) {
        const std::string t = New_temp_variable(temp_kind);
        for (int i = 0; i < n; ++i) {
            Emit_movfw(Byte_name(name, i));
            Emit_movwf(Byte_name(t, i));
        }
        return t;
    };
    const std::string t = read_low_first(first.name);
    // A register pair as the second operand is read low byte first too,
    // before the first operand's bytes are written from the top.
    const bool second_pair = n > 1 && On_device_register(second, k2);
    const std::string from = second_pair ? read_low_first(second.name) : second.name;
    Write_from_top(first.name, w1, from, n);
    Write_from_top(second.name, w2, t, n);
    if (second_pair) Free_temp_variable();
    Free_temp_variable();
}

}  // namespace

void Swap_BTBT(const std::string& a, const std::string& b) { Exchange_bytes(a, b); }
void Swap_BTWD(const std::string& a, const std::string& b) {
    Exchange_bytes(a, b);
    Clear_upper(b, 1, 2);
}
void Swap_BTDW(const std::string& a, const std::string& b) {
    Exchange_bytes(a, b);
    Clear_upper(b, 1, 4);
}
void Swap_WDWD(const std::string& a, const std::string& b) { Exchange_wide(a, b, 2); }
void Swap_WDDW(const std::string& a, const std::string& b) {
    Exchange_wide(a, b, 2);
    Clear_upper(b, 2, 4);
}
void Swap_DWDW(const std::string& a, const std::string& b) { Exchange_wide(a, b, 4); }
void Swap_FLFL(const std::string& a, const std::string& b) { Exchange_wide(a, b, 4); }
void Swap_WDBT(const std::string& a, const std::string& b) { Swap_BTWD(b, a); }
void Swap_DWBT(const std::string& a, const std::string& b) { Swap_BTDW(b, a); }
void Swap_DWWD(const std::string& a, const std::string& b) { Swap_WDDW(b, a); }
void Swap_BTBI(const std::string& a, const std::string& b, uint8_t b_bit) { Exchange_with_bit(a, 1, b, b_bit); }
void Swap_BIBT(const std::string& a, uint8_t a_bit, const std::string& b) { Swap_BTBI(b, a, a_bit); }
void Swap_BIWD(const std::string& a, uint8_t a_bit, const std::string& b) { Exchange_with_bit(b, 2, a, a_bit); }
void Swap_WDBI(const std::string& a, const std::string& b, uint8_t b_bit) { Swap_BIWD(b, b_bit, a); }
void Swap_BIDW(const std::string& a, uint8_t a_bit, const std::string& b) { Exchange_with_bit(b, 4, a, a_bit); }
void Swap_DWBI(const std::string& a, const std::string& b, uint8_t b_bit) { Swap_BIDW(b, b_bit, a); }

// DC carries a's value; in one bank a := b is written directly under the
// tests of b, otherwise C carries b's value across the selection of a's bank.
void Swap_BIBI(const std::string& a, uint8_t a_bit, const std::string& b, uint8_t b_bit) {
    Emit_clrdc();
    Emit_btfsc_banked(a, a_bit);
    Emit_setdc();
    if (Same_bank(a, b)) {
        Emit_btfsc_banked(b, b_bit);
        Emit_bsf(a, a_bit);
        Emit_btfss_banked(b, b_bit);
        Emit_bcf(a, a_bit);
        Emit_skpndc();
        Emit_bsf(b, b_bit);
        Emit_skpdc();
        Emit_bcf(b, b_bit);
        return;
    }
    Emit_clrc();
    Emit_btfsc_banked(b, b_bit);
    Emit_setc();
    Emit_skpndc();
    Emit_bsf(b, b_bit);
    Emit_skpdc();
    Emit_bcf(b, b_bit);
    Select_bank(a);
    Emit_skpnc();
    Emit_bsf(a, a_bit);
    Emit_skpc();
    Emit_bcf(a, a_bit);
}

void Compile_swap() {
    Emit_line_label();
    Swap_operand first, second;
    if (!Read_swap_operand(first)) return;
    if (Expect_comma() == 0) return;
    if (!Read_swap_operand(second)) return;
    const Swap_kind k1 = Kind_of(first.kind);
    const Swap_kind k2 = Kind_of(second.kind);
    if (k1 == Swap_kind::other) return Report_error(Error_unsupported_type, Refused_kind_word(first.kind, first.text));
    if (k2 == Swap_kind::other) return Report_error(Error_unsupported_type, Refused_kind_word(second.kind, second.text));
    if ((k1 == Swap_kind::FL) != (k2 == Swap_kind::FL)) return Report_error(Error_unsupported_type, "FLOAT");
    if (On_device_register(first, k1) || On_device_register(second, k2)) {
        Exchange_through_temporary(first, k1, second, k2);
        Check_end_of_statement();
        return;
    }
    const std::string& a = first.name;
    const std::string& b = second.name;
    const uint8_t abit = first.bit, bbit = second.bit;
    using K = Swap_kind;
    switch (k1) {
        case K::BT:
            if (k2 == K::BT) Swap_BTBT(a, b);
            else if (k2 == K::WD) Swap_BTWD(a, b);
            else if (k2 == K::DW) Swap_BTDW(a, b);
            else Swap_BTBI(a, b, bbit);
            break;
        case K::WD:
            if (k2 == K::BT) Swap_WDBT(a, b);
            else if (k2 == K::WD) Swap_WDWD(a, b);
            else if (k2 == K::DW) Swap_WDDW(a, b);
            else Swap_WDBI(a, b, bbit);
            break;
        case K::DW:
            if (k2 == K::BT) Swap_DWBT(a, b);
            else if (k2 == K::WD) Swap_DWWD(a, b);
            else if (k2 == K::DW) Swap_DWDW(a, b);
            else Swap_DWBI(a, b, bbit);
            break;
        case K::BI:
            if (k2 == K::BT) Swap_BIBT(a, abit, b);
            else if (k2 == K::WD) Swap_BIWD(a, abit, b);
            else if (k2 == K::DW) Swap_BIDW(a, abit, b);
            else Swap_BIBI(a, abit, b, bbit);
            break;
        case K::FL: Swap_FLFL(a, b); break;
        default: break;
    }
    Check_end_of_statement();
}

}  // namespace quarlo
