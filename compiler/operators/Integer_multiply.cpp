/*
 * Writes the assembler code for the low part of an integer product, for BYTE, WORD, DWORD, BIT and
 * constant operands. Each Mul_ entry passes a six-letter signature with its operands to
 * Multiply_member, which picks the way: a folded constant, bit tests in line, the 16-bit core's
 * multiplier, a constant multiply, or a call of m@py or al@mul. The order of these checks matters,
 * since later ways have no case for what earlier ones take. The choice also depends on the core
 * and on whether DIV32 is in use, because DIV32 divides the product m@py leaves behind; a note
 * kept through Note_multiplication tells whether there is one.
 */
#include "operators/Integer_multiply.h"

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Constant_multiply.h"
#include "operators/Integer_mulhigh.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

// Gives the number of registers a variable operand takes. BIT, BYTE and constants all fall to 1,
// so a constant must not be sized this way: Multiply_with_bit looks at its value instead.
int Bytes_of(Kind_word_code kind) {
    switch (kind) {
        case Kind_word_code::WD: return 2;
        case Kind_word_code::DW: return 4;
        default: return 1;
    }
}

// A 32-bit operand of al@mul into PP0.. or PP2...
void Load_long_operand(Kind_word_code kind, const std::string& text, const char* target) {
    // Each operand has to fill all four bytes at target, so BYTE and WORD go through the widening
    // moves. The default branch reads four registers and is right for DWORD only; a BIT never gets
    // here because Multiply_member turns it aside earlier.
    switch (kind) {
        case Kind_word_code::NM:
            // The constant is handed on as signed decimal text of the same 32 bits: 4294967295
            // becomes -1 and 4000000000 becomes -294967296.
            Load_dword_constant(std::to_string(static_cast<int32_t>(Constant_value_unsigned(text))), target);
            break;
        case Kind_word_code::BT: Move_byte_to_dword(text, target); break;
        case Kind_word_code::WD: Move_word_to_dword(text, target); break;
        default: Move_dword_to_dword(text, target); break;
    }
}

// Loads op1 into PP0 and op2 into PP2 and takes the product from PP0, where the first operand
// stood. The result is written only after the call, so res may name one of the operands.
void Long_multiply_call(Kind_word_code k1, const std::string& op1, Kind_word_code k2, const std::string& op2,
                        const std::string& res) {
    Declare_long_multiply_work();
    Load_long_operand(k1, op1, "PP0");
    Load_long_operand(k2, op2, "PP2");
    Emit_call("al@mul");
    Move_dword_to_dword("PP0", res);
}

// Decides by value for a constant and by kind for a variable: 65535 passes and 65536 does not,
// while a DWORD variable fails even if it holds a small number at run time.
bool Sixteen_bits_at_most(Kind_word_code kind, const std::string& text) {
    if (kind == Kind_word_code::NM) return Constant_value_unsigned(text) <= 65535u;
    return kind != Kind_word_code::DW;
}

// A BIT b,n times x: x when the bit is set, else 0, byte by byte through W.
void Multiply_with_bit(const Kind_signature& s, const std::string& op1, uint8_t bit1, const std::string& op2,
                       uint8_t bit2, const std::string& res, uint8_t bitr) {
    const Kind_word_code kind = s.result;
    if (s.op1 == Kind_word_code::BI && s.op2 == Kind_word_code::BI) {
        // W starts as 1 and is cleared by either test that finds its bit clear, because btfss
        // skips the next instruction when the bit is set. W ends as the AND of both bits, which is
        // their product. A single instruction has to follow each test, as only one is skipped.
        Emit_movlw("1");
        Emit_btfss_banked(op1, bit1);
        Emit_clrw();
        Emit_btfss_banked(op2, bit2);
        Emit_clrw();
        Complete_w_result(Integer_result{kind, res, bitr});
        return;
    }
    const bool bit_first = s.op1 == Kind_word_code::BI;
    std::string b = bit_first ? op1 : op2;
    uint8_t n = bit_first ? bit1 : bit2;
    const Kind_word_code x_kind = bit_first ? s.op2 : s.op1;
    const std::string& x = bit_first ? op2 : op1;
    const int bytes = kind == Kind_word_code::WD ? 2 : kind == Kind_word_code::DW ? 4 : 1;
    // The bit is read once per byte: a result that overwrites the bit's
    // register before its last byte reads the bit from a staged copy.
    bool staged = false;
    // The last byte is left out on purpose: when it is written the bit has been tested for the
    // last time. With a WORD result only its low register counts here, and with a one-byte result
    // the loop does not run at all.
    for (int i = 0; i + 1 < bytes; ++i) staged = staged || Same_register(Byte_name(res, i), b);
    // The copy has to be taken before the first result byte is written. From here on b and n name
    // the copy, whose bit is read at position 0.
    if (staged) {
        b = Stage_bit(b, n, "PP3");
        n = 0;
    }
    const uint32_t value = x_kind == Kind_word_code::NM ? Constant_value_unsigned(x) : 0;
    for (int i = 0; i < bytes; ++i) {
        // A byte that is zero whatever the bit says needs no test: a zero byte of the constant, or
        // a byte beyond the size of x. For the constant 300 (0x012C) and a DWORD result, bytes 0
        // and 1 are loaded and tested, while bytes 2 and 3 are simply cleared.
        const bool zero = x_kind == Kind_word_code::NM ? ((value >> (8 * i)) & 255u) == 0 : i >= Bytes_of(x_kind);
        if (zero) {
            switch (kind) {
                case Kind_word_code::WR: Emit_clrw(); break;
                case Kind_word_code::BT: Emit_clrf(res); break;
                case Kind_word_code::BI: Emit_bcf_banked(res, bitr); break;
                default: Emit_clrf(Byte_name(res, i)); break;
            }
            continue;
        }
        // W must be loaded ahead of the bit test, since the test has to stand directly before the
        // clrw it may skip. A set bit keeps the byte of x in W, a clear one turns it into 0.
        if (x_kind == Kind_word_code::NM) Load_w_constant(std::to_string((value >> (8 * i)) & 255u));
        else Emit_movfw(Byte_name(x, i));
        Emit_btfss_banked(b, n);
        Emit_clrw();
        switch (kind) {
            // Nothing to store: the one byte this kind has is already in W, which is where the
            // result belongs.
            case Kind_word_code::WR: break;
            case Kind_word_code::BT: Emit_store_w(res); break;
            case Kind_word_code::BI: Store_w_to_bit(res, bitr); break;
            default: Emit_movwf(Byte_name(res, i)); break;
        }
    }
}

// The 16-bit core's multiplier: a BYTE op1 times a BYTE or WORD op2.
void Hardware_multiply(Kind_word_code op2_kind, const std::string& op1, const std::string& op2, Kind_word_code kind,
                       const std::string& res, uint8_t bitr) {
    // W keeps op1 for the whole sequence, as mulwf leaves its product in PRODH:PRODL and does not
    // change W.
    Emit_movfw(op1);
    if (op2_kind == Kind_word_code::WD) {
        // Into a WORD (narrower results read op2 as a BYTE): every product
        // is read before the result is written, so res may be op2.
        Declare_system_variable("PP4");
        // The upper byte of op2 weighs 256, so only the low byte of this partial product reaches
        // the 16-bit result. With op1 = 200 and op2 = 300 (0x012C) it is 200 * 1 = 200, saved in
        // PP4 because the next mulwf overwrites PRODL.
        Emit_mulwf(Byte_name(op2, 1));
        Move_byte("PRODL", "PP4");
        // W must still hold op1 here, so the Move_byte before it has to leave W alone. In the
        // example 200 * 44 = 8800 = 0x2260, which puts 0x22 in PRODH and 0x60 in PRODL.
        Emit_mulwf(op2);
        Emit_movfw("PRODH");
        // Adds the saved byte to the upper half: 0x22 + 200 = 234 (0xEA), so the result is 0xEA60
        // = 60000, or 200 * 300. A carry out of this sum is worth 65536 and is dropped. The sum
        // waits in W while the low byte is stored, so that move must not use W either.
        Emit_addwf_w("PP4");
        Move_byte("PRODL", res);
        Emit_movwf(Byte_name(res, 1));
        return;
    }
    Emit_mulwf(op2);
    switch (kind) {
        case Kind_word_code::WR: Emit_movfw("PRODL"); break;
        case Kind_word_code::BT: Move_byte("PRODL", res); break;
        case Kind_word_code::BI: Copy_bit0_to_bit("PRODL", res, bitr); break;
        default:
            // A BYTE times a BYTE is at most 65025, so a WORD takes the whole product. Both halves
            // sit in PRODH and PRODL by now, so overwriting an operand does no harm.
            Move_byte("PRODH", Byte_name(res, 1));
            Move_byte("PRODL", res);
            break;
    }
}

}  // namespace

// Declares the registers al@mul works with and requests the routine itself. Both operand groups
// that Long_multiply_call loads, PP0 and PP2 with their upper bytes, are in the list, which is why
// it calls this before the loads.
void Declare_long_multiply_work() {
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PPZ", "PPZH",
                             "PPZHH", "PPZHHH"})
        Declare_system_variable(name);
    Request_routine(Long_multiply_required);
}

// Chooses the way by kinds first, then by core, and finishes with at most one of them. bit1, bit2
// and bitr matter only where the signature has a BIT in that place. Unless the result is a DWORD,
// the operands are cut to the result's width first, because the low bytes of a product depend only
// on the low bytes of its factors.
void Multiply_member(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2,
                     uint8_t bit2, const std::string& res, uint8_t bitr) {
    const std::optional<Kind_signature> s = Kind_signature_from_text(signature);
    // A signature that cannot be read emits nothing and leaves the note about the last
    // multiplication as it was.
    if (!s) return;
    const Kind_word_code kind = s->result;
    // Only the roads through m@py leave the product DIV32 divides.
    Note_multiplication(false);
    // With two constants no multiplication is left for run time and the product is loaded as a
    // value. Taking this case first also means that at most one operand is a constant further
    // down, which the ordering of the operands relies on.
    if (s->op1 == Kind_word_code::NM && s->op2 == Kind_word_code::NM) {
        if (kind == Kind_word_code::DW) Emit_line(";\tMUL_NUM_NUM_DWORD " + op1 + "," + op2 + res);
        Load_folded_result(Constant_value_unsigned(op1) * Constant_value_unsigned(op2), Integer_result{kind, res, bitr});
        // Receives the two factors themselves, not the product cut to the width of the result.
        Leave_folded_product(Constant_value_unsigned(op1), Constant_value_unsigned(op2));
        return;
    }
    // This has to come before the DWORD and narrowing branches. Neither Load_long_operand nor the
    // narrowing below has a case for a BIT, and the first would read it as a DWORD.
    if (s->op1 == Kind_word_code::BI || s->op2 == Kind_word_code::BI) {
        Multiply_with_bit(*s, op1, bit1, op2, bit2, res, bitr);
        return;
    }
    if (kind == Kind_word_code::DW) {
        const bool sixteen_bits = Sixteen_bits_at_most(s->op1, op1) && Sixteen_bits_at_most(s->op2, op2);
        // The largest 16-bit product, 65535 * 65535 = 4294836225, still fits in 32 bits, so m@py
        // is enough for such operands. A 12-bit core takes it because al@mul is not offered there;
        // other cores take it only when DIV32 is in use and otherwise go to al@mul.
        if (sixteen_bits && (Writer_core() == Core_12bit || Div32_in_use())) {
            // The whole 32-bit product of m@py is exact here, and it stays
            // where a DIV32 after it divides it.
            Multiply_call(s->op1, op1, s->op2, op2, Product_part::Low, kind, res, bitr);
        } else if (Writer_core() != Core_12bit) {
            Long_multiply_call(s->op1, op1, s->op2, op2, res);
        } else {
            // Reached only on a 12-bit core with an operand that can exceed 16 bits, such as a
            // DWORD variable or the constant 70000. The error is reported and no multiplication is
            // emitted.
            Report_error(Error_not_12bit, "A 32-bit MULTIPLY");
        }
        return;
    }
    // A product of an operand of more than 16 bits read through the
    // result's width is no product of the operands written: DIV32 finds none.
    const bool sixteen_bits = Sixteen_bits_at_most(s->op1, op1) && Sixteen_bits_at_most(s->op2, op2);
    // Has to run after the multiplication has been emitted, since it withdraws what a way through
    // m@py may have noted by then. Calling it earlier would let that note stand.
    const auto note_wide = [sixteen_bits] {
        if (!sixteen_bits) Note_multiplication(false);
    };
    // Operands read through the result's width.
    const bool byte_result = kind != Kind_word_code::WD;
    // Keeps the name and changes only the kind, since an operand's low byte stands under its plain
    // name. For a one-byte result a DWORD steps down to WORD and then to BYTE: 0x0203 * 0x0405 is
    // 0x8160F, and the low bytes alone give 3 * 5 = 0x0F, the same last byte.
    auto narrow = [byte_result](Kind_word_code k, const std::string& text, std::string& narrowed) {
        narrowed = text;
        if (k == Kind_word_code::NM) return k;  // reduced by the constant forms
        if (k == Kind_word_code::DW) k = Kind_word_code::WD;
        if (byte_result && k == Kind_word_code::WD) k = Kind_word_code::BT;
        return k;
    };
    std::string a, b;
    Kind_word_code ka = narrow(s->op1, op1, a);
    Kind_word_code kb = narrow(s->op2, op2, b);
    // Constant second, BYTE before WORD.
    if (ka == Kind_word_code::NM || (ka == Kind_word_code::WD && kb == Kind_word_code::BT)) {
        // Kind and text must be swapped together. Afterwards a constant can only be second and a
        // WORD stands first only beside a constant or another WORD, so the checks below need not
        // look at both orders.
        std::swap(ka, kb);
        std::swap(a, b);
    }
    if (kb == Kind_word_code::NM) {
        Multiply_by_constant(ka, a, Constant_value_unsigned(b), kind, res, bitr);
        return note_wide();
    }
    // Needs a BYTE first, which the swap has arranged wherever there is one. With DIV32 in use the
    // multiplier is passed over, because it does not leave m@py's product. No note has to be
    // withdrawn on this way, as the one cleared at the start still holds.
    if (Core_16() && !Div32_in_use() && ka == Kind_word_code::BT) {
        Hardware_multiply(kb, a, b, kind, res, bitr);
        return;
    }
    // Takes WORD times WORD on every core, and BYTE forms where there is no multiplier or DIV32
    // needs the product.
    Multiply_call(ka, a, kb, b, Product_part::Low, kind, res, bitr);
    note_wide();
}

namespace {

// The single door for the entries below. Each passes the letters of its own name, with an empty
// string for res when the result stays in W and 0 for a bit number its kinds do not have.
void Mul(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2,
         const std::string& res, uint8_t bitr) {
    Multiply_member(signature, op1, bit1, op2, bit2, res, bitr);
}

}  // namespace

void Mul_BTBTWR(const std::string& op1, const std::string& op2) {
    Mul("BTBTWR", op1, 0, op2, 0, "", 0);
}

void Mul_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTBTBT", op1, 0, op2, 0, res, 0);
}

void Mul_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Mul_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTBTWD", op1, 0, op2, 0, res, 0);
}

void Mul_BTNMWR(const std::string& op1, const std::string& op2) {
    Mul("BTNMWR", op1, 0, op2, 0, "", 0);
}

void Mul_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Mul_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Mul_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTNMWD", op1, 0, op2, 0, res, 0);
}

void Mul_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mul("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Mul_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Mul_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mul("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

// The low byte of res gets op1 or 0 and the upper byte is cleared. If op2 is the low register of
// res, the bit is staged first, though no later byte tests it.
void Mul_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("BTBIWD", op1, 0, op2, bit2, res, 0);
}

void Mul_BTWDWR(const std::string& op1, const std::string& op2) {
    Mul("BTWDWR", op1, 0, op2, 0, "", 0);
}

void Mul_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Mul_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BTWDBI", op1, 0, op2, 0, res, bitr);
}

// Uses the two-step form of the 16-bit core's multiplier, or m@py on the other cores and when
// DIV32 is in use. Bits above 15 are lost: 200 * 400 = 80000 is stored as 14464.
void Mul_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTWDWD", op1, 0, op2, 0, res, 0);
}

void Mul_NMBTWR(const std::string& op1, const std::string& op2) {
    Mul("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Mul_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Mul_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Mul_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMBTWD", op1, 0, op2, 0, res, 0);
}

void Mul_NMNMWR(const std::string& op1, const std::string& op2) {
    Mul("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Mul_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Mul_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Mul_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMNMWD", op1, 0, op2, 0, res, 0);
}

void Mul_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mul("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Mul_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Mul_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mul("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mul_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("NMBIWD", op1, 0, op2, bit2, res, 0);
}

// The constant moves to second place and the WORD is read as a BYTE, since only one byte of the
// product is wanted.
void Mul_NMWDWR(const std::string& op1, const std::string& op2) {
    Mul("NMWDWR", op1, 0, op2, 0, "", 0);
}

void Mul_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Mul_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Mul_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMWDWD", op1, 0, op2, 0, res, 0);
}

void Mul_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mul("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Mul_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Mul_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Mul_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Mul_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mul("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Mul_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Mul_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Mul_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BINMWD", op1, bit1, op2, 0, res, 0);
}

void Mul_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Mul("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Mul_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

void Mul_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mul("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Mul_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Mul_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mul("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Mul_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Mul_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Mul_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIWDWD", op1, bit1, op2, 0, res, 0);
}

void Mul_WDBTWR(const std::string& op1, const std::string& op2) {
    Mul("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Mul_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Mul_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Mul_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDBTWD", op1, 0, op2, 0, res, 0);
}

void Mul_WDNMWR(const std::string& op1, const std::string& op2) {
    Mul("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Mul_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Mul_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Mul_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDNMWD", op1, 0, op2, 0, res, 0);
}

void Mul_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mul("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Mul_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Mul_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mul("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mul_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("WDBIWD", op1, 0, op2, bit2, res, 0);
}

// Both WORDs are read as BYTEs, so this form can use the 16-bit core's multiplier although WDWDWD
// cannot.
void Mul_WDWDWR(const std::string& op1, const std::string& op2) {
    Mul("WDWDWR", op1, 0, op2, 0, "", 0);
}

void Mul_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDWDBT", op1, 0, op2, 0, res, 0);
}

void Mul_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("WDWDBI", op1, 0, op2, 0, res, bitr);
}

// No operand is a BYTE after narrowing, so this goes through m@py even on the 16-bit core. The
// result is the product modulo 65536: 300 * 300 = 90000 is stored as 24464.
void Mul_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDWDWD", op1, 0, op2, 0, res, 0);
}

void Mul_BTDWWR(const std::string& op1, const std::string& op2) {
    Mul("BTDWWR", op1, 0, op2, 0, "", 0);
}

void Mul_NMDWWR(const std::string& op1, const std::string& op2) {
    Mul("NMDWWR", op1, 0, op2, 0, "", 0);
}

void Mul_WDDWWR(const std::string& op1, const std::string& op2) {
    Mul("WDDWWR", op1, 0, op2, 0, "", 0);
}

void Mul_DWBTWR(const std::string& op1, const std::string& op2) {
    Mul("DWBTWR", op1, 0, op2, 0, "", 0);
}

void Mul_DWNMWR(const std::string& op1, const std::string& op2) {
    Mul("DWNMWR", op1, 0, op2, 0, "", 0);
}

void Mul_DWWDWR(const std::string& op1, const std::string& op2) {
    Mul("DWWDWR", op1, 0, op2, 0, "", 0);
}

void Mul_DWDWWR(const std::string& op1, const std::string& op2) {
    Mul("DWDWWR", op1, 0, op2, 0, "", 0);
}

// A DWORD result does not use the 16-bit core's multiplier, even for two BYTEs. It takes m@py on a
// 12-bit core or with DIV32 in use, and al@mul elsewhere.
void Mul_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTBTDW", op1, 0, op2, 0, res, 0);
}

void Mul_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTNMDW", op1, 0, op2, 0, res, 0);
}

void Mul_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Mul_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTWDDW", op1, 0, op2, 0, res, 0);
}

void Mul_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTDWBT", op1, 0, op2, 0, res, 0);
}

void Mul_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Mul_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTDWWD", op1, 0, op2, 0, res, 0);
}

void Mul_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("BTDWDW", op1, 0, op2, 0, res, 0);
}

void Mul_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMBTDW", op1, 0, op2, 0, res, 0);
}

// The only shape that also writes a MUL_NUM_NUM_DWORD comment line into the output, ahead of the
// folded value.
void Mul_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMNMDW", op1, 0, op2, 0, res, 0);
}

void Mul_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Mul_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMWDDW", op1, 0, op2, 0, res, 0);
}

void Mul_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMDWBT", op1, 0, op2, 0, res, 0);
}

void Mul_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Mul_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMDWWD", op1, 0, op2, 0, res, 0);
}

void Mul_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("NMDWDW", op1, 0, op2, 0, res, 0);
}

void Mul_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Mul_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BINMDW", op1, bit1, op2, 0, res, 0);
}

void Mul_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Mul_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Mul_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDBTDW", op1, 0, op2, 0, res, 0);
}

// The value of the constant can decide the way here. On a 12-bit core 65535 still goes through
// m@py, while 65536 ends in the error.
void Mul_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDNMDW", op1, 0, op2, 0, res, 0);
}

void Mul_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Mul_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDWDDW", op1, 0, op2, 0, res, 0);
}

void Mul_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDDWBT", op1, 0, op2, 0, res, 0);
}

void Mul_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Mul_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDDWWD", op1, 0, op2, 0, res, 0);
}

void Mul_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("WDDWDW", op1, 0, op2, 0, res, 0);
}

void Mul_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWBTBT", op1, 0, op2, 0, res, 0);
}

void Mul_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Mul_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWBTWD", op1, 0, op2, 0, res, 0);
}

void Mul_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWBTDW", op1, 0, op2, 0, res, 0);
}

void Mul_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mul("BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Mul_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Mul_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Mul_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIDWWD", op1, bit1, op2, 0, res, 0);
}

// Four bytes are moved, each behind its own test of the bit. The bit is staged when its register
// is one of the first three bytes of res; in the fourth it can be tested in place.
void Mul_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mul("BIDWDW", op1, bit1, op2, 0, res, 0);
}

void Mul_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mul("DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Mul_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Mul_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mul("DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mul_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Mul_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mul("DWBIDW", op1, 0, op2, bit2, res, 0);
}

void Mul_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWNMBT", op1, 0, op2, 0, res, 0);
}

void Mul_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Mul_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWNMWD", op1, 0, op2, 0, res, 0);
}

void Mul_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWNMDW", op1, 0, op2, 0, res, 0);
}

void Mul_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWWDBT", op1, 0, op2, 0, res, 0);
}

void Mul_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Mul_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWWDWD", op1, 0, op2, 0, res, 0);
}

void Mul_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWWDDW", op1, 0, op2, 0, res, 0);
}

void Mul_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWDWBT", op1, 0, op2, 0, res, 0);
}

void Mul_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mul("DWDWBI", op1, 0, op2, 0, res, bitr);
}

// Both operands are read as WORDs and multiplied by m@py. The low 16 bits come out right, but the
// product left behind is not that of the full DWORDs, so the note for DIV32 is withdrawn.
void Mul_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWDWWD", op1, 0, op2, 0, res, 0);
}

// A DWORD operand rules out m@py, so this is al@mul or, on a 12-bit core, the error. The result
// keeps 32 bits, although two DWORDs can multiply to 64.
void Mul_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Mul("DWDWDW", op1, 0, op2, 0, res, 0);
}

}  // namespace quarlo
