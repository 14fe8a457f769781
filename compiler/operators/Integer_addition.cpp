/*
 * Emits the PIC instructions for integer addition, with a separate function for each combination
 * of operand kinds and result kind. The letters after Add_ give op1, op2 and the result in
 * parameter order. A member writes the instructions itself through the Emit_ calls, hands a
 * signature to a shared helper such as Inline_member, or rearranges its arguments and calls
 * another member here. Sums wider than a byte go from the low byte up and keep the carry in the
 * processor's flag between instructions, so the order of the Emit_ calls is part of the result.
 * Install_addition_generators enters the members in the operator registry.
 */
#include "operators/Integer_addition.h"

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

// Shapes: inline (the byte-by-byte operation), mirror (op1 and op2 exchanged),
// narrowing (a DWORD read as a WORD or BYTE where the result is no wider),
// composite (a narrower result completed) and bit staging (a BIT operand
// copied into PP3 as 0 or 1); the comment above each member names its shape.

// inline
void Add_BTBTWR(const std::string& op1, const std::string& op2) {
    // The signature text tells the shared generator which kinds op1, op2 and the result have, so
    // it must agree with this function's own suffix. The two zeros fill the bit-number slots,
    // which matter only for an operand that is a bit.
    Inline_member(Integer_operator::Add, "BTBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // A one-byte result keeps the sum modulo 256: 200 + 100 = 300 leaves 44.
    Inline_member(Integer_operator::Add, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Add_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // The last argument is the bit number inside res; the operands here are whole bytes, so their
    // bit slots stay 0.
    Inline_member(Integer_operator::Add, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Add_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Both operands are read before res is written, so res may share its low byte with either of
    // them.
    Emit_movfw(op1);
    Emit_addwf_w(op2);
    Emit_store_w(res);
    // clrf changes the zero flag but not the carry, so the carry of the addition is still there
    // for the rotate. Clearing the byte with an instruction that touches the carry would lose the
    // ninth bit of the sum.
    Emit_clrf(Byte_name(res, 1));
    // Rotating the cleared byte left through the carry puts the carry into bit 0, so the high byte
    // becomes 0 or 1. For 200 + 100 the low byte is 44 with carry 1, and the word reads 1 * 256 +
    // 44 = 300.
    Emit_rlf_f(Byte_name(res, 1));
}

// inline
void Add_BTNMWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "BTNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Add_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // The constant is known at compile time, so it is passed as a number and not as operand text.
    // Bit 0 of a sum depends only on bit 0 of each operand.
    Register_plus_constant_into_bit(op1, Constant_value_unsigned(op2), res, bitr);
}

// inline
void Add_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The constant may be wider than a byte even though op1 is not, so it is split and its high
    // byte decides how the upper half of res is built. With op1 = 250 and the constant 300 (high
    // 1, low 44), the low sum is 294, which leaves 38 and a carry; the high byte is 1 + 1 = 2,
    // giving 550.
    const Constant_bytes k = Split_constant_bytes(op2);
    const std::string resH = Byte_name(res, 1);
    Emit_movlw(k.low_text);
    Emit_addwf_w(op1);
    if (Core_16()) {
        // What follows adds onto resH, so this store has to leave the high byte at zero and the
        // carry of the low addition intact.
        Store_w_to_word(res);
        if (k.high == 0) {
            // With no high constant byte the upper half is the carry alone, rotated into the
            // zeroed byte.
            Emit_rlf_f(resH);
        } else {
            // movlw sets no flags, so addwfc still sees the carry of the low bytes and forms 0 +
            // high constant + carry in resH.
            Emit_movlw(k.high_text);
            Emit_addwfc_f(resH);
        }
        return;
    }
    Emit_store_w(res);
    if (k.high == 0) {
        // Same carry capture as in Add_BTBTWD: clear first, since clrf keeps the carry, then
        // rotate it in.
        Emit_clrf(resH);
        Emit_rlf_f(resH);
        return;
    }
    // The high byte is put together in W and written once, so resH needs no clearing on this path.
    // Loading the literal does not disturb the pending carry.
    Emit_movlw(k.high_text);
    // W holds exactly k.high at this point, which is why the helper is given that value; it must
    // run before anything else changes the carry.
    Carry_into_w_constant(k.high);
    Emit_movwf(resH);
}

// inline
void Add_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // The sum stays in W; Add_BTBIBT and Add_BTBIBI build on the same helper and only add a store.
    Register_plus_bit(op1, op2, bit2);
}

// inline
void Add_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // No bit test is emitted in this function, so the branch relies on Bit_update_in_place having
    // made the increment depend on the bit. The increment has to follow that call directly, with
    // nothing emitted in between.
    if (Bit_update_in_place(op1, op2, bit2, res)) {
        Emit_incf_f(res);
        return;
    }
    // General case: the sum is formed in W and then stored. A byte of 255 plus a set bit wraps to
    // 0 here.
    Register_plus_bit(op1, op2, bit2);
    Emit_store_w(res);
}

// inline
void Add_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Register_plus_bit(op1, op2, bit2);
    Store_w_to_bit(res, bitr);
}

// inline
void Add_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // Register_plus_bit leaves only eight bits in W, while a word result must also hold the carry:
    // 255 + 1 = 256 needs a high byte of 1. This member therefore uses the shared generator, with
    // bit2 in the slot after op2.
    Inline_member(Integer_operator::Add, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Add_BTWDWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "BTWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Only the low byte of the word operand can influence a one-byte sum, because carries travel
    // upward only.
    Inline_member(Integer_operator::Add, "BTWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Add_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Add, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Add_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    const std::string op2H = Byte_name(op2, 1), resH = Byte_name(res, 1);
    Emit_movfw(op1);
    // When res is op2 the high byte is already in place, and it only has to grow by one if the low
    // addition carried. Adding 1 to 0x01FF leaves low byte 0x00 with a carry, and the high byte
    // goes from 1 to 2.
    if (Same_register(res, op2)) {
        Emit_addwf_f(res);
        // The bank of resH is selected before the skip. A skip passes over a single instruction,
        // so a bank switch emitted between it and the increment would be skipped in place of the
        // increment.
        Select_bank(resH);
        Emit_skpnc();
        Emit_incf_f(resH);
        return;
    }
    Emit_addwf_w(op2);
    Emit_store_w(res);
    if (Core_16()) {
        // Clearing W with clrf keeps the carry, so the next instruction yields 0 + op2H + carry in
        // one step.
        Emit_clrf("WREG");
        Emit_addwfc_w(op2H);
    } else {
        // movfw affects only the zero flag, so the carry from the low bytes survives until it is
        // added to W.
        Emit_movfw(op2H);
        Carry_into_w_register(op2H);
    }
    Emit_store_w(resH);
}

// mirror
void Add_NMBTWR(const std::string& op1, const std::string& op2) {
    // Addition is commutative, so exchanging the operands gives the same sum and the constant case
    // is written only once. The other members marked as mirrors rest on the same fact.
    Add_BTNMWR(op2, op1);
}

// mirror
void Add_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTNMBT(op2, op1, res);
}

// mirror
void Add_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_BTNMBI(op2, op1, res, bitr);
}

// mirror
void Add_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTNMWD(op2, op1, res);
}

// inline
void Add_NMNMWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "NMNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "NMNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Add_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Add, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Add_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Both operands are constants, yet they still travel as text; the signature is what marks them
    // as such for the shared generator.
    Inline_member(Integer_operator::Add, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Add_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // The last argument is false here, where the sum stays in W, and true in Add_NMBIBT, which
    // stores it afterwards.
    Constant_plus_bit(op1, op2, bit2, false);
}

// inline
void Add_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Constant_plus_bit(op1, op2, bit2, true);
    Emit_store_w(res);
}

// inline
void Add_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // Bit 0 of the sum is the operand bit itself for an even constant and its inverse for an odd
    // one: 5 + 0 = 5 ends in 1, while 5 + 1 = 6 ends in 0.
    Bit_plus_constant_into_bit(op2, bit2, Constant_value_unsigned(op1), res, bitr);
}

// inline
void Add_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // A constant plus a bit can cross a byte boundary, as 255 + 1 does, so a word result needs
    // more than the W-only helper used by the byte form.
    Inline_member(Integer_operator::Add, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Add_NMWDWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "NMWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "NMWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Add_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Bit 0 of the sum does not depend on the word's high byte, so the word goes to the same
    // helper as a byte does in Add_BTNMBI.
    Register_plus_constant_into_bit(op2, Constant_value_unsigned(op1), res, bitr);
}

// inline
void Add_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    const Constant_bytes k = Split_constant_bytes(op1);
    // The two bytes are joined again, limited to 16 bits, only to recognise the constant 1 below.
    const uint32_t v = ((k.high << 8) | k.low) & 65535u;
    const std::string op2H = Byte_name(op2, 1), resH = Byte_name(res, 1);
    if (Same_register(res, op2)) {
        // Adding 1 in place needs no literal load. The low byte wraps only from 255 to 0, so the
        // zero flag of the increment tells when the high byte must follow: 0x01FF becomes 0x0100,
        // then 0x0200.
        if (v == 1) {
            Emit_incf_f(res);
            Select_bank(resH);
            // The test is on zero and not on carry, because incf does not set the carry on every
            // PIC core. The bank is already selected, so the skip governs exactly the increment
            // after it.
            Emit_skpnz();
            Emit_incf_f(resH);
            return;
        }
        Emit_movlw(k.low_text);
        Emit_addwf_f(res);
        // One bank selection serves both branches below. In the first it also has to come before
        // the skip, which can pass over only one instruction.
        Select_bank(resH);
        if (k.high == 0) {
            // A constant below 256 changes the high byte by the carry at most: 250 + 10 = 260
            // leaves 4 in the low byte and raises the high byte by one.
            Emit_skpnc();
            Emit_incf_f(resH);
            return;
        }
        // The carry joins the constant before the sum is added to resH. For 0x10F0 + 0x0120 the
        // low bytes give 0x10 with a carry, W becomes 1 + 1 = 2, and the high byte 0x10 + 2 = 0x12
        // completes 0x1210.
        Emit_movlw(k.high_text);
        Carry_into_w_constant(k.high);
        Emit_addwf_f(resH);
        return;
    }
    // With a separate res, op2 is left unchanged and each result byte is formed in W before it is
    // stored.
    Emit_movlw(k.low_text);
    Emit_addwf_w(op2);
    Emit_store_w(res);
    // A zero high constant byte leaves op2H plus the carry, which saves the second addition. The
    // load of op2H does not alter the carry.
    if (k.high == 0) {
        Emit_movfw(op2H);
        Carry_into_w_register(op2H);
    } else {
        // If the high constant byte is 255 and a carry arrives, W wraps to 0. The lost bit has
        // weight 65536, so the 16-bit result is still right.
        Emit_movlw(k.high_text);
        Carry_into_w_constant(k.high);
        Emit_addwf_w(op2H);
    }
    Emit_store_w(resH);
}

// mirror
void Add_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // bit1 belongs to op1 and moves with it into the second operand position; the register and its
    // bit number must stay paired in every such exchange.
    Add_BTBIWR(op2, op1, bit1);
}

// mirror
void Add_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_BTBIBT(op2, op1, bit1, res);
}

// mirror
void Add_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_BTBIBI(op2, op1, bit1, res, bitr);
}

// mirror
void Add_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_BTBIWD(op2, op1, bit1, res);
}

// mirror
void Add_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Add_NMBIWR(op2, op1, bit1);
}

// mirror
void Add_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_NMBIBT(op2, op1, bit1, res);
}

// mirror
void Add_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_NMBIBI(op2, op1, bit1, res, bitr);
}

// mirror
void Add_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_NMBIWD(op2, op1, bit1, res);
}

// inline
void Add_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    // The sum of two bits is 0, 1 or 2 and always fits in W.
    Two_bits_sum(op1, bit1, op2, bit2);
}

// inline
void Add_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Two_bits_sum(op1, bit1, op2, bit2);
    Emit_store_w(res);
}

// inline
void Add_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // For a one-bit result the sum of two bits is their exclusive or: 1 + 1 = 2, whose bit 0 is 0.
    // No addition is needed.
    Two_bits_exclusive_or(op1, bit1, op2, bit2, res, bitr);
}

// inline
void Add_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Two_bits_sum(op1, bit1, op2, bit2);
    // The sum is at most 2, so there is no carry to preserve and the high byte of the word is
    // simply zero.
    Store_w_to_word(res);
}

// inline
void Add_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // The register operand comes first in the helper, so the word op2 is passed ahead of the bit.
    // Only its low byte counts for a sum that stays in W.
    Register_plus_bit(op2, op1, bit1);
}

// inline
void Add_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Register_plus_bit(op2, op1, bit1);
    Emit_store_w(res);
}

// inline
void Add_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Register_plus_bit(op2, op1, bit1);
    // W holds the low byte of the sum, which is enough for a one-bit result.
    Store_w_to_bit(res, bitr);
}

// inline
void Add_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // The carry out of the low byte must reach the high byte here (0x00FF plus a set bit is
    // 0x0100), so the word form goes to the shared generator and not through Register_plus_bit.
    Inline_member(Integer_operator::Add, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// mirror
void Add_WDBTWR(const std::string& op1, const std::string& op2) {
    Add_BTWDWR(op2, op1);
}

// mirror
void Add_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTWDBT(op2, op1, res);
}

// mirror
void Add_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_BTWDBI(op2, op1, res, bitr);
}

// mirror
void Add_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTWDWD(op2, op1, res);
}

// mirror
void Add_WDNMWR(const std::string& op1, const std::string& op2) {
    Add_NMWDWR(op2, op1);
}

// mirror
void Add_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_NMWDBT(op2, op1, res);
}

// mirror
void Add_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_NMWDBI(op2, op1, res, bitr);
}

// mirror
void Add_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_NMWDWD(op2, op1, res);
}

// mirror
void Add_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // The bit operand comes first in the called member, so op2 and bit2 move to the front
    // together.
    Add_BIWDWR(op2, bit2, op1);
}

// mirror
void Add_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Add_BIWDBT(op2, bit2, op1, res);
}

// mirror
void Add_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Add_BIWDBI(op2, bit2, op1, res, bitr);
}

// mirror
void Add_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Add_BIWDWD(op2, bit2, op1, res);
}

// inline
void Add_WDWDWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "WDWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "WDWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Add_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Add, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Add_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    const std::string op1H = Byte_name(op1, 1), op2H = Byte_name(op2, 1), resH = Byte_name(res, 1);
    const bool core16 = Core_16();
    // If res is both operands, x is chosen as op2 and the code doubles the word. That works
    // because the high byte is read before it is written: 0x0180 + 0x0180 leaves low byte 0 with a
    // carry, and the high byte becomes 1 + 1 + 1 = 3.
    if (Same_register(res, op1) || Same_register(res, op2)) {
        // In place: the other operand is added into res.
        const std::string& x = Same_register(res, op1) ? op2 : op1;
        const std::string xH = Byte_name(x, 1);
        Emit_movfw(x);
        Emit_addwf_f(res);
        // Loading the high byte leaves the carry alone, so the low addition can still feed it.
        Emit_movfw(xH);
        // The single add-with-carry is used when res is op2 but not op1. With res equal to op1 the
        // carry goes through W on this core as well; both routes produce the same high byte.
        if (core16 && !Same_register(res, op1)) {
            Emit_addwfc_f(resH);
            return;
        }
        // The carry must enter W before the next addwf, because that addition overwrites the flag.
        Carry_into_w_register(xH);
        Emit_addwf_f(resH);
        return;
    }
    if (core16) {
        // The instructions between the two additions only move data and leave the carry unchanged,
        // so the second addition can take in the carry of the first.
        Emit_movfw(op2);
        Emit_addwf_w(op1);
        Emit_movwf(res);
        Emit_movfw(op2H);
        Emit_addwfc_w(op1H);
        Emit_movwf(resH);
        return;
    }
    // The other cores get no add-with-carry here, so the carry is first added to op1H in W and
    // op2H follows. For 0x01FF + 0x0001 the low byte is 0 with a carry, W becomes 1 + 1 = 2, and
    // adding 0 gives 0x0200.
    Emit_movfw(op1);
    Emit_addwf_w(op2);
    Emit_store_w(res);
    Emit_movfw(op1H);
    Carry_into_w_register(op1H);
    Emit_addwf_w(op2H);
    Emit_store_w(resH);
}

// inline
void Add_BTDWWR(const std::string& op1, const std::string& op2) {
    // The signature keeps the DWORD kind although the result is narrow; the choice of which bytes
    // to read is left to the shared generator.
    Inline_member(Integer_operator::Add, "BTDWWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_NMDWWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "NMDWWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_WDDWWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "WDDWWR", op1, 0, op2, 0, "", 0);
}

// mirror
void Add_DWBTWR(const std::string& op1, const std::string& op2) {
    Add_BTDWWR(op2, op1);
}

// mirror
void Add_DWNMWR(const std::string& op1, const std::string& op2) {
    Add_NMDWWR(op2, op1);
}

// mirror
void Add_DWWDWR(const std::string& op1, const std::string& op2) {
    Add_WDDWWR(op2, op1);
}

// inline
void Add_DWDWWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Add, "DWDWWR", op1, 0, op2, 0, "", 0);
}

// inline
void Add_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The result is wider than both operands, so the upper bytes of res must be written too; the
    // signature carries that requirement to the generator.
    Inline_member(Integer_operator::Add, "BTBTDW", op1, 0, op2, 0, res, 0);
}

// inline
void Add_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "BTNMDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Add_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The bit becomes a 0 or 1 byte in PP3, and an ordinary two-byte addition does the rest. The
    // staged byte is passed first, which is harmless because the order does not affect the sum.
    Add_BTBTDW(Stage_bit(op2, bit2, "PP3"), op1, res);
}

// inline
void Add_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "BTWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Add_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The name of the DWORD is passed on unchanged and read as its low byte. Carries never run
    // downward, so the upper three bytes cannot affect the result: 0x12345678 + 5 into a byte
    // needs only 0x78 + 5 = 0x7D.
    Add_BTBTBT(op1, op2, res);
}

// narrowing
void Add_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_BTBTBI(op1, op2, res, bitr);
}

// narrowing
void Add_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Reading op2 as a word also keeps the in-place path of Add_BTWDWD available when res and op2
    // are the same register.
    Add_BTWDWD(op1, op2, res);
}

// inline
void Add_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "BTDWDW", op1, 0, op2, 0, res, 0);
}

// mirror
void Add_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTNMDW(op2, op1, res);
}

// inline
void Add_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "NMNMDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Add_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // Add_NMBTDW exchanges its operands again, so the staged byte finally arrives as the first
    // operand of Add_BTNMDW.
    Add_NMBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// inline
void Add_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "NMWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Add_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_NMWDBT(op1, op2, res);
}

// narrowing
void Add_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_NMWDBI(op1, op2, res, bitr);
}

// narrowing
void Add_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The in-place and constant-1 shortcuts of Add_NMWDWD apply here as well, since it receives
    // the same operand and result names.
    Add_NMWDWD(op1, op2, res);
}

// inline
void Add_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Add_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_BTBTDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// bit staging
void Add_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_BTNMDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// bit staging
void Add_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The two staging calls are kept in separate statements because C++ does not fix the order in
    // which function arguments are evaluated; written inside the call below, their order could
    // vary between compilers.
    const std::string first = Stage_bit(op1, bit1, "PP3");
    // The second bit goes into PP3H so that it does not overwrite the first, which is still
    // waiting in PP3.
    const std::string second = Stage_bit(op2, bit2, "PP3H");
    Add_BTBTDW(first, second, res);
}

// bit staging
void Add_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_BTWDDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// mirror
void Add_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTWDDW(op2, op1, res);
}

// mirror
void Add_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_NMWDDW(op2, op1, res);
}

// bit staging
void Add_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The staged bit stands in for a byte operand, and Add_WDBTDW then exchanges the operands to
    // reach Add_BTWDDW.
    Add_WDBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// inline
void Add_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "WDWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Add_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_WDWDBT(op1, op2, res);
}

// composite
void Add_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Only the low bytes of both operands are added, as bit 0 of the sum depends on nothing above
    // them. The sum is left in W.
    Add_BTBTWR(op1, op2);
    // The W value is turned into the requested result here: the record names the kind, the
    // register and the bit number inside it. It must follow the addition directly, while W still
    // holds the sum.
    Complete_w_result(Integer_result{Kind_word_code::BI, res, bitr});
}

// narrowing
void Add_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_WDWDWD(op1, op2, res);
}

// inline
void Add_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "WDDWDW", op1, 0, op2, 0, res, 0);
}

// mirror
void Add_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Two steps lead to the code: this exchange, then the narrowing in Add_BTDWBT, which ends in
    // the plain byte addition.
    Add_BTDWBT(op2, op1, res);
}

// mirror
void Add_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_BTDWBI(op2, op1, res, bitr);
}

// mirror
void Add_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTDWWD(op2, op1, res);
}

// mirror
void Add_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_BTDWDW(op2, op1, res);
}

// narrowing
void Add_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // W holds eight bits, so the DWORD can be read through its low byte just as the word form
    // does.
    Add_BIWDWR(op1, bit1, op2);
}

// narrowing
void Add_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Add_BIWDBT(op1, bit1, op2, res);
}

// narrowing
void Add_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_BIWDBI(op1, bit1, op2, res, bitr);
}

// narrowing
void Add_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // A word result takes nothing from the upper half of the DWORD, so the addition modulo 65536
    // is complete with the low word.
    Add_BIWDWD(op1, bit1, op2, res);
}

// bit staging
void Add_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // All four bytes of the result are needed here, so narrowing is not possible and the bit is
    // staged as a byte for the full-width member.
    Add_BTDWDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// narrowing
void Add_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Add_WDBIWR(op1, op2, bit2);
}

// narrowing
void Add_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Add_WDBIBT(op1, op2, bit2, res);
}

// narrowing
void Add_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Add_WDBIBI(op1, op2, bit2, res, bitr);
}

// narrowing
void Add_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The call passes through Add_WDBIWD, which exchanges the operands, and ends in Add_BIWDWD.
    Add_WDBIWD(op1, op2, bit2, res);
}

// bit staging
void Add_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The staged byte becomes the first operand after the exchange in Add_DWBTDW, so the code
    // comes from Add_BTDWDW.
    Add_DWBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// mirror
void Add_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_NMDWBT(op2, op1, res);
}

// mirror
void Add_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_NMDWBI(op2, op1, res, bitr);
}

// mirror
void Add_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // After the exchange and the narrowing the work is done by Add_NMWDWD, with its shorter forms
    // for res equal to the register operand.
    Add_NMDWWD(op2, op1, res);
}

// mirror
void Add_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_NMDWDW(op2, op1, res);
}

// narrowing
void Add_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_WDWDBT(op1, op2, res);
}

// narrowing
void Add_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Add_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Add_WDWDWD(op1, op2, res);
}

// inline
void Add_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Add, "DWWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Add_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Neither operand's upper bytes can change the low byte of the sum, so both are read as words.
    Add_WDWDBT(op1, op2, res);
}

// narrowing
void Add_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Add_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Add_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The overlap tests in Add_WDWDWD see the original names, so adding into one of the operands
    // still takes the in-place path.
    Add_WDWDWD(op1, op2, res);
}

// inline
void Add_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // A carry out of the highest byte has no place in res, so the sum is modulo 2 to the 32nd.
    Inline_member(Integer_operator::Add, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// The entries follow the order of the definitions above, which makes a gap easy to spot. A new
// member needs its own line here, because defining the function does not put it in the registry.
// Members that others call, such as Add_BTBTWR, are also listed in their own right.
void Install_addition_generators() {
    QUARLO_INSTALL_GENERATOR(Add_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Add_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Add_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Add_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Add_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Add_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Add_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Add_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Add_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Add_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Add_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Add_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Add_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Add_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Add_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Add_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Add_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Add_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Add_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Add_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Add_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Add_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Add_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Add_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Add_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Add_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Add_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Add_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Add_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Add_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Add_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Add_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Add_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Add_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Add_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Add_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Add_BINMWR);
    QUARLO_INSTALL_GENERATOR(Add_BINMBT);
    QUARLO_INSTALL_GENERATOR(Add_BINMBI);
    QUARLO_INSTALL_GENERATOR(Add_BINMWD);
    QUARLO_INSTALL_GENERATOR(Add_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Add_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Add_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Add_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Add_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Add_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Add_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Add_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Add_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Add_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Add_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Add_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Add_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Add_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Add_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Add_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Add_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Add_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Add_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Add_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Add_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Add_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Add_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Add_WDWDWD);
    QUARLO_INSTALL_GENERATOR(Add_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Add_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Add_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Add_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Add_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Add_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Add_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Add_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Add_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Add_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Add_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Add_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Add_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Add_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Add_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Add_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Add_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Add_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Add_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Add_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Add_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Add_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Add_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Add_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Add_BINMDW);
    QUARLO_INSTALL_GENERATOR(Add_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Add_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Add_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Add_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Add_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Add_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Add_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Add_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Add_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Add_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Add_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Add_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Add_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Add_DWBTDW);
    QUARLO_INSTALL_GENERATOR(Add_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Add_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Add_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Add_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Add_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Add_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Add_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Add_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Add_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Add_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Add_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Add_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Add_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Add_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Add_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Add_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Add_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Add_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Add_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Add_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Add_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Add_DWDWDW);
}

}  // namespace quarlo
