/*
 * Generates the PIC instructions for op1 - op2, with one function for each combination of two
 * operand kinds and a result kind. A member emits its sequence itself, passes its signature to
 * Inline_member, or calls a sibling for narrower or BYTE operands, so a change to one sequence
 * also reaches the members that delegate to it. Members whose names end in WR leave the difference
 * in W, and the others store it in res. Nothing is returned: the result is the ordered stream of
 * emitted instructions, in which the carry flag links one byte's step to the next.
 */
#include "operators/Integer_subtraction.h"

#include "writer/Bank_selection.h"
#include "writer/Constant_loaders.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

// res,bitr := bit 0 of (op1,bit1 - op2), op2 a BYTE or WORD register.
void Bit_minus_register_into_bit(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res,
                                 uint8_t bitr) {
    // Bit 0 of a difference is bit 0 of the sum.
    if (Writer_core() == Core_12bit) {
        // The 12-bit core has no addlw instruction, so the sum used in the other branch can't be
        // emitted there. The real difference is built in W instead, and its bit 0 is the same.
        Bit_minus_register(op1, bit1, op2);
    } else {
        // The low byte of op2 is enough even for a WORD, because higher bytes can't affect bit 0.
        // With op2 = 6 and the bit set, W ends as 7, while the real difference 1 - 6 is 0xFB; both
        // have bit 0 set.
        Emit_movfw(op2);
        // btfsc skips exactly one instruction when the bit is clear, so the add of 1 must be the
        // very next instruction emitted. Anything put between them would be skipped in its place,
        // and the 1 would be added whatever the bit holds.
        Emit_btfsc_banked(op1, bit1);
        Emit_addlw("1");
    }
    // Both branches meet here with the answer in bit 0 of W. The higher bits can differ between
    // them, as 7 and 0xFB do for 1 - 6, so they must not reach res.
    Store_w_to_bit(res, bitr);
}

}  // namespace

// Shapes: inline (the byte-by-byte operation), mirror (op1 and op2 exchanged),
// narrowing (a DWORD read as a WORD or BYTE where the result is no wider),
// composite (a narrower result completed) and bit staging (a BIT operand
// copied into PP3 as 0 or 1); the comment above each member names its shape.

// inline
void Sub_BTBTWR(const std::string& op1, const std::string& op2) {
    // The signature text has to match the member's name, since it carries the kinds of op1, op2
    // and the result. A 0 fills each bit slot that has no BIT beside it, and there is no result
    // name to pass for WR because the difference stays in W.
    Inline_member(Integer_operator::Sub, "BTBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The result is cut to 8 bits, so 3 - 5 is stored as 0xFE and the borrow is dropped.
    Inline_member(Integer_operator::Sub, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // bitr takes the last slot, which is a plain 0 in the BYTE form. Leaving the 0 there would
    // select bit 0 of res whatever position the caller asked for.
    Inline_member(Integer_operator::Sub, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // subwf computes register minus W, so the subtrahend op2 is the operand that goes into W.
    // Loading op1 instead would produce op2 - op1.
    Emit_movfw(op2);
    Emit_subwf_w(op1);
    // Neither this store nor the clearing of the high byte changes carry, so the borrow from the
    // subtraction is still there for the test that follows. An instruction that alters carry must
    // not be added in between.
    Emit_store_w(res);
    Emit_clrf(Byte_name(res, 1));
    // Carry set means that no borrow occurred. For 7 - 5 the decrement is skipped and res is
    // 0x0002. For 5 - 7 the low byte is 0xFE, carry is clear, and the high byte goes from 0x00 to
    // 0xFF, giving 0xFFFE.
    Emit_skpc();
    Emit_decf_f(Byte_name(res, 1));
}

// inline
void Sub_BTNMWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 is a constant here but travels as text, just as a register name does. In this call only
    // the NM in the signature marks the difference.
    Inline_member(Integer_operator::Sub, "BTNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // Leaves op1 minus the bit in W. Sub_WDBIWR makes the same call for a WORD op1, whose low byte
    // is all that an 8-bit result needs.
    Register_minus_bit(op1, op2, bit2);
}

// inline
void Sub_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // When the update can be done in place, one decrement of res is all that is left to emit, as
    // the bit is worth at most 1. The early return keeps the general path from subtracting it a
    // second time.
    if (Bit_update_in_place(op1, op2, bit2, res)) {
        Emit_decf_f(res);
        return;
    }
    // The general path has its answer in W, as in Sub_BTBIWR, so the store has to come next,
    // before another instruction reloads W.
    Register_minus_bit(op1, op2, bit2);
    Emit_store_w(res);
}

// inline
void Sub_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // The whole byte is computed, but only its bit 0 counts. With op1 = 4 and the bit set, W is 3
    // and the result bit is 1.
    Register_minus_bit(op1, op2, bit2);
    Store_w_to_bit(res, bitr);
}

// inline
void Sub_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // bit2 goes in the slot right after op2. A WORD result also needs its high byte worked out,
    // since 0 - 1 has to come out as 0xFFFF and not as 0x00FF.
    Inline_member(Integer_operator::Sub, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Sub_BTWDWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "BTWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The high byte of op2 can't change a BYTE result: 0x10 - 0x0103 is 0xFF0D, and its low byte
    // 0x0D is also what 0x10 - 0x03 gives.
    Inline_member(Integer_operator::Sub, "BTWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMBTWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "NMBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMNMWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "NMNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // The last argument is false here, where the value stays in W, and true in Sub_NMBIBT, which
    // stores it. The two calls are otherwise the same, so watch this flag when changing either
    // one.
    Constant_minus_bit(op1, op2, bit2, false);
}

// inline
void Sub_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Constant_minus_bit(op1, op2, bit2, true);
    Emit_store_w(res);
}

// inline
void Sub_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // Constant minus bit and bit plus constant agree in bit 0, so the adding helper can serve. For
    // a constant of 4 and a bit of 1, 4 - 1 = 3 and 1 + 4 = 5 are both odd. The helper takes the
    // constant as a number, hence the conversion from text.
    Bit_plus_constant_into_bit(op2, bit2, Constant_value_unsigned(op1), res, bitr);
}

// inline
void Sub_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Sub_NMWDWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "NMWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // Here the register is the subtrahend and the bit is what it is taken from, so any op2 larger
    // than the bit wraps: 0 - 1 leaves 0xFF in W.
    Bit_minus_register(op1, bit1, op2);
}

// inline
void Sub_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bit_minus_register(op1, bit1, op2);
    Emit_store_w(res);
}

// inline
void Sub_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // A BIT result doesn't need the full difference that Sub_BIBTBT stores, so it goes through the
    // local helper, which may add where the core allows it.
    Bit_minus_register_into_bit(op1, bit1, op2, res, bitr);
}

// inline
void Sub_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Sub_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "BINMWR", op1, bit1, op2, 0, "", 0);
}

// inline; a constant above 1 makes the BYTE difference look like a mistake
void Sub_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // op1 is only 0 or 1, so taking away 2 or more always goes below zero: 1 - 5 is stored as
    // 0xFC. A constant of 1 isn't reported, although 0 - 1 wraps to 0xFF as well. No return
    // follows the warning, so the code is still generated.
    if (Constant_value_unsigned(op2) > 1) Report_warning(1, "Possible incorrect SUBTRACTION");
    Inline_member(Integer_operator::Sub, "BINMBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Sub_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Addition stands in for subtraction as in Sub_NMBIBI, because the sign of the constant has no
    // effect on bit 0: 1 - 6 is -5 and 1 + 6 is 7, both odd. Only whether the constant is odd or
    // even matters.
    Bit_plus_constant_into_bit(op1, bit1, Constant_value_unsigned(op2), res, bitr);
}

// inline
void Sub_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Sub_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    // W ends as 0, 1 or 0xFF, the last one for 0 - 1. Code that uses W afterwards can't treat it
    // as a plain 0 or 1.
    Bit_minus_bit(op1, bit1, op2, bit2);
}

// inline
void Sub_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bit_minus_bit(op1, bit1, op2, bit2);
    Emit_store_w(res);
}

// inline
void Sub_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // On this core the difference goes through W. Bit 0 is right for all four input pairs,
    // including 0 - 1, where W is 0xFF.
    if (Writer_core() == Core_12bit) {
        Bit_minus_bit(op1, bit1, op2, bit2);
        Store_w_to_bit(res, bitr);
        return;
    }
    // Bit 0 of a difference of two bits is their exclusive or: 0 - 0 and 1 - 1 give 0, 1 - 0 gives
    // 1, and 0 - 1 gives 0xFF, whose bit 0 is 1.
    Two_bits_exclusive_or(op1, bit1, op2, bit2, res, bitr);
}

// inline
void Sub_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// inline
void Sub_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // The plain name of a WORD stands for its low byte, while Byte_name(name, 1) gives the high
    // one. That is why op2 can go to the same helper as a BYTE, with its high byte left out of an
    // 8-bit result.
    Bit_minus_register(op1, bit1, op2);
}

// inline
void Sub_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bit_minus_register(op1, bit1, op2);
    Emit_store_w(res);
}

// inline
void Sub_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bit_minus_register_into_bit(op1, bit1, op2, res, bitr);
}

// inline
void Sub_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // With a WORD result the high byte of op2 and the borrow both count, so the byte helper isn't
    // enough: 1 - 0x0102 is 0xFEFF.
    Inline_member(Integer_operator::Sub, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Sub_WDBTWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "WDBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_WDNMWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "WDNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The constant is needed in two forms: the text of each byte becomes the operand of movlw, and
    // the number of the high byte goes to the borrow step.
    const Constant_bytes k = Split_constant_bytes(op2);
    const std::string op1H = Byte_name(op1, 1), resH = Byte_name(res, 1);
    Emit_movlw(k.low_text);
    // When res is op1, subwf can write straight back to the register, which saves the two stores
    // of the other path.
    if (Same_register(res, op1)) {
        Emit_subwf_f(res);
        Emit_movlw(k.high_text);
        // W must hold the constant's high byte plus the borrow before the next subwf. movlw leaves
        // carry alone, so the flag is still the one from the low byte. For 0x0200 - 0x0001 the low
        // byte is 0xFF with a borrow, W becomes 0x01, and the high byte is 0x02 - 0x01, giving
        // 0x01FF.
        Borrow_into_w_constant(k.high);
        Emit_subwf_f(resH);
        return;
    }
    Emit_subwf_w(op1);
    // The low byte has to be saved before W is reloaded with the constant's high byte. The store
    // doesn't disturb carry, so the borrow still reaches the next step.
    Emit_store_w(res);
    Emit_movlw(k.high_text);
    // If the high byte is 0xFF and there is a borrow, the amount to subtract is 0x100, which is 0
    // modulo 256. The result byte is then op1H unchanged, and as this is the top byte, no later
    // step needs its carry.
    Borrow_into_w_constant(k.high);
    Emit_subwf_w(op1H);
    Emit_store_w(resH);
}

// inline
void Sub_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Register_minus_bit(op1, op2, bit2);
}

// inline
void Sub_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Register_minus_bit(op1, op2, bit2);
    Emit_store_w(res);
}

// inline
void Sub_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Register_minus_bit(op1, op2, bit2);
    Store_w_to_bit(res, bitr);
}

// inline
void Sub_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Sub_WDWDWR(const std::string& op1, const std::string& op2) {
    Inline_member(Integer_operator::Sub, "WDWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Sub_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Inline_member(Integer_operator::Sub, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Sub_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    const std::string op1H = Byte_name(op1, 1), op2H = Byte_name(op2, 1), resH = Byte_name(res, 1);
    Emit_movfw(op2);
    // This also holds when op2 is the same register as both: the low byte becomes 0 without a
    // borrow, and the high byte is still untouched when it is read.
    if (Same_register(res, op1)) {
        Emit_subwf_f(res);
        Emit_movfw(op2H);
        // Reading op2H into W may change the zero flag but not carry, so the low byte's borrow
        // survives. For 0x0300 - 0x0101 the low byte is 0xFF with a borrow, W goes from 0x01 to
        // 0x02, and the high byte is 0x03 - 0x02 = 0x01, giving 0x01FF.
        Borrow_into_w_register(op2H);
        Emit_subwf_f(resH);
        return;
    }
    // This path also has to work when res is op2. The low byte of op2 is already in W when res is
    // overwritten, and op2H is read before resH is written as the last step. Moving the stores
    // earlier would break that case.
    Emit_subwf_w(op1);
    Emit_store_w(res);
    Emit_movfw(op2H);
    Borrow_into_w_register(op2H);
    Emit_subwf_w(op1H);
    Emit_store_w(resH);
}

// narrowing
void Sub_BTDWWR(const std::string& op1, const std::string& op2) {
    // Ignoring the upper bytes is exact, not an approximation, because a borrow only travels
    // upwards: byte 0 of the difference depends on byte 0 of each operand. The DWORD's name also
    // names its low WORD, so it is passed on unchanged.
    Sub_BTWDWR(op1, op2);
}

// narrowing
void Sub_NMDWWR(const std::string& op1, const std::string& op2) {
    Sub_NMWDWR(op1, op2);
}

// narrowing
void Sub_WDDWWR(const std::string& op1, const std::string& op2) {
    Sub_WDWDWR(op1, op2);
}

// narrowing
void Sub_DWBTWR(const std::string& op1, const std::string& op2) {
    Sub_WDBTWR(op1, op2);
}

// narrowing
void Sub_DWNMWR(const std::string& op1, const std::string& op2) {
    // The constant isn't cut to size here. Its text is passed on whole, and the narrower member
    // takes what an 8-bit result needs.
    Sub_WDNMWR(op1, op2);
}

// narrowing
void Sub_DWWDWR(const std::string& op1, const std::string& op2) {
    Sub_WDWDWR(op1, op2);
}

// narrowing
void Sub_DWDWWR(const std::string& op1, const std::string& op2) {
    Sub_WDWDWR(op1, op2);
}

// inline
void Sub_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // A DWORD result needs the borrow carried into three more bytes, since 5 - 7 has to give
    // 0xFFFFFFFE. Calling the WORD form would leave the upper half of res unwritten.
    Inline_member(Integer_operator::Sub, "BTBTDW", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BTNMDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Sub_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // Stage_bit emits its copy while the argument is being evaluated, so the bit is in PP3 before
    // the first instruction of the subtraction. The name it returns then serves as an ordinary
    // BYTE operand. op1 must not be held in PP3 itself, or it would be overwritten before it is
    // read.
    Sub_BTBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// inline
void Sub_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "BTWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_BTWDBT(op1, op2, res);
}

// narrowing
void Sub_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_BTWDBI(op1, op2, res, bitr);
}

// narrowing
void Sub_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The low two bytes don't depend on the upper half of op2: 5 - 0x00010002 is 0xFFFF0003, and 5
    // - 0x0002 gives the same low WORD, 0x0003.
    Sub_BTWDWD(op1, op2, res);
}

// inline
void Sub_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Narrowing is ruled out by the DWORD result, for which all four bytes of op2 count.
    Inline_member(Integer_operator::Sub, "BTDWDW", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMBTDW", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMNMDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Sub_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Sub_NMBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// inline
void Sub_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_NMWDBT(op1, op2, res);
}

// narrowing
void Sub_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_NMWDBI(op1, op2, res, bitr);
}

// narrowing
void Sub_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_NMWDWD(op1, op2, res);
}

// inline
void Sub_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Sub_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Sub_BTBTDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// bit staging
void Sub_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // Once staged, the bit is treated as any BYTE, so a large constant simply wraps across 32
    // bits: 1 - 5 is 0xFFFFFFFC. The check for constants above 1 belongs to Sub_BINMBT and isn't
    // made here.
    Sub_BTNMDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// bit staging
void Sub_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The two copies are made in separate statements because C++ leaves the order of evaluating
    // arguments open. With both calls nested in the argument list, the order of the emitted code
    // could vary between compilers.
    const std::string first = Stage_bit(op1, bit1, "PP3");
    // The second bit needs a register of its own. Staging it in PP3 too would overwrite the first
    // copy, and the subtraction would give 0 for every input.
    const std::string second = Stage_bit(op2, bit2, "PP3H");
    Sub_BTBTDW(first, second, res);
}

// bit staging
void Sub_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Sub_BTWDDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// inline
void Sub_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDBTDW", op1, 0, op2, 0, res, 0);
}

// inline
void Sub_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDNMDW", op1, 0, op2, 0, res, 0);
}

// bit staging
void Sub_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Sub_WDBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// inline
void Sub_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDWDBT(op1, op2, res);
}

// narrowing
void Sub_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Sub_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // This reaches the two-byte sequence in Sub_WDWDWD, so its in-place path applies when res is
    // op1, and the upper half of op2 is not read.
    Sub_WDWDWD(op1, op2, res);
}

// inline
void Sub_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "WDDWDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDBTBT(op1, op2, res);
}

// narrowing
void Sub_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_WDBTBI(op1, op2, res, bitr);
}

// narrowing
void Sub_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDBTWD(op1, op2, res);
}

// inline
void Sub_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "DWBTDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Sub_BIWDWR(op1, bit1, op2);
}

// narrowing
void Sub_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Sub_BIWDBT(op1, bit1, op2, res);
}

// inline
void Sub_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Bit 0 of the difference is the same in either order.
    Move_bit_to_w(op1, bit1);
    // subwf takes W away from the register, so this is op2 minus the bit. With a bit of 1 and op2
    // = 4 it gives 3, while 1 - 4 is 0xFD; both are odd. No test of the core is needed, as the
    // 12-bit core has subwf too.
    Emit_subwf_w(op2);
    Store_w_to_bit(res, bitr);
}

// narrowing
void Sub_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Sub_BIWDWD(op1, bit1, op2, res);
}

// bit staging
void Sub_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Sub_BTDWDW(Stage_bit(op1, bit1, "PP3"), op2, res);
}

// narrowing
void Sub_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Sub_WDBIWR(op1, op2, bit2);
}

// narrowing
void Sub_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Sub_WDBIBT(op1, op2, bit2, res);
}

// narrowing
void Sub_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Sub_WDBIBI(op1, op2, bit2, res, bitr);
}

// narrowing
void Sub_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Sub_WDBIWD(op1, op2, bit2, res);
}

// bit staging
void Sub_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Sub_DWBTDW(op1, Stage_bit(op2, bit2, "PP3"), res);
}

// narrowing
void Sub_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDNMBT(op1, op2, res);
}

// narrowing
void Sub_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_WDNMBI(op1, op2, res, bitr);
}

// narrowing
void Sub_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Sub_WDNMWD works with two bytes of the constant and two of op1, which is all that a WORD
    // result can depend on.
    Sub_WDNMWD(op1, op2, res);
}

// inline
void Sub_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "DWNMDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDWDBT(op1, op2, res);
}

// narrowing
void Sub_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Sub_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDWDWD(op1, op2, res);
}

// inline
void Sub_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 is shorter than op1, but the upper bytes of op1 can't simply be copied, since a borrow
    // may run through them: 0x00010000 - 0x0001 is 0x0000FFFF.
    Inline_member(Integer_operator::Sub, "DWWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Sub_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDWDBT(op1, op2, res);
}

// narrowing
void Sub_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Sub_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Sub_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Sub_WDWDWD(op1, op2, res);
}

// inline
void Sub_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Inline_member(Integer_operator::Sub, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Registers the members by function, in the order of their declarations. A new member needs a line
// here as well as its declaration: one left out still compiles and links as an ordinary function,
// so the build won't point out the omission.
void Install_subtraction_generators() {
    QUARLO_INSTALL_GENERATOR(Sub_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Sub_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Sub_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Sub_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Sub_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Sub_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Sub_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Sub_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Sub_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Sub_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Sub_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Sub_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Sub_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Sub_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Sub_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Sub_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Sub_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Sub_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Sub_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Sub_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Sub_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Sub_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Sub_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Sub_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Sub_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Sub_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Sub_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Sub_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Sub_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Sub_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Sub_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Sub_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Sub_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Sub_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Sub_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Sub_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Sub_BINMWR);
    QUARLO_INSTALL_GENERATOR(Sub_BINMBT);
    QUARLO_INSTALL_GENERATOR(Sub_BINMBI);
    QUARLO_INSTALL_GENERATOR(Sub_BINMWD);
    QUARLO_INSTALL_GENERATOR(Sub_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Sub_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Sub_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Sub_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Sub_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Sub_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Sub_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Sub_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Sub_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Sub_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Sub_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Sub_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Sub_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Sub_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Sub_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Sub_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Sub_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Sub_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Sub_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Sub_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Sub_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Sub_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Sub_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Sub_WDWDWD);
    // The lines above cover the 64 signatures without a DWORD, four kinds for each operand and
    // four for the result. From here on come the 61 that have a DWORD as an operand or as the
    // result, which makes 125 in total.
    QUARLO_INSTALL_GENERATOR(Sub_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Sub_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Sub_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Sub_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Sub_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Sub_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Sub_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Sub_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Sub_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Sub_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Sub_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Sub_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Sub_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Sub_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Sub_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Sub_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Sub_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Sub_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Sub_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Sub_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Sub_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Sub_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Sub_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Sub_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Sub_BINMDW);
    QUARLO_INSTALL_GENERATOR(Sub_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Sub_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Sub_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Sub_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Sub_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Sub_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Sub_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Sub_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Sub_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Sub_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Sub_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Sub_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Sub_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Sub_DWBTDW);
    QUARLO_INSTALL_GENERATOR(Sub_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Sub_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Sub_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Sub_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Sub_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Sub_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Sub_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Sub_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Sub_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Sub_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Sub_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Sub_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Sub_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Sub_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Sub_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Sub_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Sub_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Sub_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Sub_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Sub_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Sub_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Sub_DWDWDW);
}

}  // namespace quarlo
