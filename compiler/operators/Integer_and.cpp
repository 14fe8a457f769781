/*
 * Generates the instructions for op1 & op2, one function for each combination of operand and
 * result kinds. The signatures without DW go straight to Bitwise_member, which gets the signature
 * as a string. Most DW signatures are built from those, because AND can't set a bit that is clear
 * in either operand: a narrow operand makes the upper result bytes zero, and a narrow result makes
 * the upper operand bytes irrelevant. Calls lead from mirrored members to narrowing or composite
 * ones and end in inline members, so they never loop. Install_and_generators registers all of
 * them.
 */
#include "operators/Integer_and.h"

#include "writer/Mnemonics.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

// Shapes: inline (the byte-by-byte operation), mirror (op1 and op2 exchanged),
// narrowing (a DWORD read as a WORD or BYTE where the result is no wider),
// composite (a narrower result completed) and bit staging (a BIT operand
// copied into PP3 as 0 or 1); the comment above each member names its shape.

// inline
void And_BTBTWR(const std::string& op1, const std::string& op2) {
    // The string has to repeat the signature in the member's own name. It tells Bitwise_member how
    // to read op1 and op2, which are plain names here, and the C++ compiler can't notice a
    // mismatch. For 0xCC and 0x0F the value left in W is 0x0C.
    Bitwise_member(Integer_operator::And, "BTBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // bitr is passed last, next to res. In members whose result is not BI that place holds 0, and
    // the signature tells the two cases apart, since 0 is also a valid bit number.
    Bitwise_member(Integer_operator::And, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The result can't exceed one byte, so the high byte of the WORD in res has to end up zero:
    // 0xF0 & 0x3C gives 0x0030.
    Bitwise_member(Integer_operator::And, "BTBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_BTNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::And, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // A bit number is passed on only for an operand whose kind is BI, here bit2 for op2; the place
    // for op1 stays 0 because a BYTE has none.
    Bitwise_member(Integer_operator::And, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void And_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void And_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void And_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void And_BTWDWR(const std::string& op1, const std::string& op2) {
    // The high byte of op2 meets only zeros from the BYTE, so it has no influence: 0x0F & 0x1234
    // leaves 0x04 in W.
    Bitwise_member(Integer_operator::And, "BTWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_NMBTWR(const std::string& op1, const std::string& op2) {
    // NM first and BT second is an inline member of its own, not a swapped call to And_BTNMWR, so
    // both operand orders reach Bitwise_member with their own signature.
    Bitwise_member(Integer_operator::And, "NMBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_NMNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::And, "NMNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::And, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void And_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void And_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void And_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void And_NMWDWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::And, "NMWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // bit1 takes the place directly after op1. The BIT counts as 0 or 1, so W ends up holding
    // either 0 or bit 0 of op2.
    Bitwise_member(Integer_operator::And, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

// inline
void And_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

// inline
void And_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void And_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

// inline
void And_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Bitwise_member(Integer_operator::And, "BINMWR", op1, bit1, op2, 0, "", 0);
}

// inline
void And_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BINMBT", op1, bit1, op2, 0, res, 0);
}

// inline
void And_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void And_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// inline
void And_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::And, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

// inline
void And_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// inline
void And_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // All three bit numbers are in use here, in the order op1, op2, result; exchanging two of them
    // would still compile, as they share one type.
    Bitwise_member(Integer_operator::And, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

// inline
void And_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// inline
void And_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Bitwise_member(Integer_operator::And, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

// inline
void And_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

// inline
void And_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void And_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// inline
void And_WDBTWR(const std::string& op1, const std::string& op2) {
    // The narrowing members further down rely on this block of WORD members, so a change to one of
    // them also changes the DWORD signatures that call it.
    Bitwise_member(Integer_operator::And, "WDBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_WDNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::And, "WDNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void And_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::And, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void And_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void And_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void And_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void And_WDWDWR(const std::string& op1, const std::string& op2) {
    // W holds one byte, so only the low bytes of the WORDs count: 0x12F0 & 0x343C leaves 0x30.
    // And_WDDWWR, and through it And_DWWDWR, end here as well.
    Bitwise_member(Integer_operator::And, "WDWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void And_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::And, "WDWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void And_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::And, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void And_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // This is the member the DW signatures lean on most. It writes only bytes 0 and 1 of res, so a
    // caller with a DWORD result has to deal with bytes 2 and 3 itself.
    Bitwise_member(Integer_operator::And, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// narrowing
void And_BTDWWR(const std::string& op1, const std::string& op2) {
    // The DWORD name is passed where a WORD is expected, which works because its low bytes come
    // first. For 0x3C and 0x12345678 only 0x78 matters, and W gets 0x38.
    And_BTWDWR(op1, op2);
}

// narrowing
void And_NMDWWR(const std::string& op1, const std::string& op2) {
    And_NMWDWR(op1, op2);
}

// narrowing
void And_WDDWWR(const std::string& op1, const std::string& op2) {
    And_WDWDWR(op1, op2);
}

// mirror
void And_DWBTWR(const std::string& op1, const std::string& op2) {
    // AND commutes, so the operands can trade places to reach a member that takes the BYTE first.
    // The call goes on from And_BTDWWR to And_BTWDWR, where the former op1 is read as a WORD.
    And_BTDWWR(op2, op1);
}

// mirror
void And_DWNMWR(const std::string& op1, const std::string& op2) {
    And_NMDWWR(op2, op1);
}

// mirror
void And_DWWDWR(const std::string& op1, const std::string& op2) {
    And_WDDWWR(op2, op1);
}

// narrowing
void And_DWDWWR(const std::string& op1, const std::string& op2) {
    // W takes only the low byte, so both DWORDs can be read as single bytes: 0x12345678 &
    // 0x0000FF0F needs just 0x78 & 0x0F = 0x08.
    And_BTBTWR(op1, op2);
}

// composite
void And_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Two bytes ANDed fit in one byte, so the whole value is in W after this call. The completion
    // must follow at once, because any instruction emitted in between that changes W would lose
    // it.
    And_BTBTWR(op1, op2);
    // Completion spreads the byte in W to the full DWORD: 0xF0 & 0x3C = 0x30 in W becomes
    // 0x00000030 in res.
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    And_BTNMWR(op1, op2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The BIT limits the value to 0 or 1, so W is wide enough here too; bit2 is needed only in
    // this first step.
    And_BTBIWR(op1, op2, bit2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Although op2 is a WORD, the BYTE operand clears everything above bit 7, so the W form loses
    // nothing: 0xFF & 0x1234 = 0x34.
    And_BTWDWR(op1, op2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// narrowing
void And_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Only the low byte of the DWORD can reach a BYTE result, so op2 is read as a BYTE and its
    // other three bytes are ignored.
    And_BTBTBT(op1, op2, res);
}

// narrowing
void And_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    And_BTBTBI(op1, op2, res, bitr);
}

// narrowing
void And_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 is read as a WORD and not as a BYTE because res is two bytes wide; the WORD member then
    // writes both of them.
    And_BTWDWD(op1, op2, res);
}

// composite
void And_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // This is the same first step as in And_BTWDDW: the BYTE operand clears the upper three bytes
    // whether op2 is a WORD or a DWORD, so op2 may be cut down although the result is a DWORD.
    And_BTWDWR(op1, op2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// mirror
void And_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 is the BYTE, so it has to become the first argument of And_BTNMDW; res keeps its place
    // because only operands are exchanged.
    And_BTNMDW(op2, op1, res);
}

// inline
void And_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Neither operand is a BYTE, BIT or WORD that would limit the value, so no result byte is
    // known to be zero and all four are left to Bitwise_member.
    Bitwise_member(Integer_operator::And, "NMNMDW", op1, 0, op2, 0, res, 0);
}

// composite
void And_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The BIT in op2 keeps the value at 0 or 1 whatever op1 is, which is why W can carry it to the
    // DWORD.
    And_NMBIWR(op1, op2, bit2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The WORD in op2 limits the value to 16 bits, too wide for W, so the low half is written
    // straight into res: 0x12345678 & 0x0FF0 puts 0x0670 there.
    And_NMWDWD(op1, op2, res);
    // Bytes 2 and 3 would otherwise keep what res held before: an old 0xAAAA5555 would turn into
    // 0xAAAA0670 instead of 0x00000670.
    Emit_clrf(Byte_name(res, 2));
    Emit_clrf(Byte_name(res, 3));
}

// narrowing
void And_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    And_NMWDBT(op1, op2, res);
}

// narrowing
void And_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Only op2 is read in a narrower way; bitr still selects the bit in res and is handed on
    // unchanged.
    And_NMWDBI(op1, op2, res, bitr);
}

// narrowing
void And_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    And_NMWDWD(op1, op2, res);
}

// inline
void And_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // No byte can be cleared in advance here: op1 is not limited to 16 bits by its kind and op2 is
    // a full DWORD, so this must not be narrowed the way And_NMWDDW is.
    Bitwise_member(Integer_operator::And, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// composite
void And_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // The value is 0 or 1 and sits in W after this call, so the completion has to come next, as in
    // the BT composites above.
    And_BIBTWR(op1, bit1, op2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    And_BINMWR(op1, bit1, op2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // Both bits are reduced to one value in W first; res is written afterwards, so it makes no
    // difference to the operands if res overlaps them.
    And_BIBIWR(op1, bit1, op2, bit2);
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// composite
void And_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // This route writes the value into the low half of res directly, without W and
    // Complete_w_result. The clears below then do what the completion does elsewhere.
    And_BIWDWD(op1, bit1, op2, res);
    Emit_clrf(Byte_name(res, 2));
    Emit_clrf(Byte_name(res, 3));
}

// mirror
void And_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    And_BTWDDW(op2, op1, res);
}

// mirror
void And_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The exchange puts NM first, and And_NMWDDW then writes the low WORD and clears bytes 2 and
    // 3, so nothing is left to do for res here.
    And_NMWDDW(op2, op1, res);
}

// mirror
void And_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The bit number has to move together with its operand: bit2 becomes the bit1 argument of
    // And_BIWDDW. Left with the other operand, it would select a bit of the WORD's name.
    And_BIWDDW(op2, bit2, op1, res);
}

// composite
void And_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The AND of two WORDs never needs a 17th bit, unlike their sum, so 16 bits hold it exactly:
    // 0xF0F0 & 0x3C3C = 0x3030, and the upper half is known to be zero.
    And_WDWDWD(op1, op2, res);
    Emit_clrf(Byte_name(res, 2));
    Emit_clrf(Byte_name(res, 3));
}

// narrowing
void And_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    And_WDWDBT(op1, op2, res);
}

// narrowing
void And_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // op2 loses its upper half, which can't matter to a one-bit result.
    And_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void And_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    And_WDWDWD(op1, op2, res);
}

// composite
void And_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 is read as a WORD because the upper half of op1 counts as zero: 0xFF00 & 0x12345678 =
    // 0x00005600.
    And_WDWDWD(op1, op2, res);
    // The clears touch only the upper half, which the AND above neither reads nor writes.
    // Therefore res may be the same DWORD as op2: its low half already holds the result and the
    // rest is dropped.
    Emit_clrf(Byte_name(res, 2));
    Emit_clrf(Byte_name(res, 3));
}

// mirror
void And_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The call takes two steps, And_BTDWBT with the operands exchanged and then And_BTBTBT, so the
    // DWORD ends up read as a single byte.
    And_BTDWBT(op2, op1, res);
}

// mirror
void And_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Only op1 and op2 trade places; res and bitr describe the target and stay together at the
    // end.
    And_BTDWBI(op2, op1, res, bitr);
}

// mirror
void And_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    And_BTDWWD(op2, op1, res);
}

// mirror
void And_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The target member does the whole job, including the completion of the DWORD, so a mirror
    // must not add clears of its own.
    And_BTDWDW(op2, op1, res);
}

// narrowing
void And_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // The operand order is kept, so bit1 stays with op1; only the reading of op2 changes from
    // DWORD to WORD.
    And_BIWDWR(op1, bit1, op2);
}

// narrowing
void And_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    And_BIWDBT(op1, bit1, op2, res);
}

// narrowing
void And_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    And_BIWDBI(op1, bit1, op2, res, bitr);
}

// narrowing
void And_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    And_BIWDWD(op1, bit1, op2, res);
}

// composite
void And_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // The value is at most 1, yet bytes 2 and 3 of res still have to be cleared, since And_BIWDWD
    // writes just the low half.
    And_BIWDWD(op1, bit1, op2, res);
    Emit_clrf(Byte_name(res, 2));
    Emit_clrf(Byte_name(res, 3));
}

// narrowing
void And_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // Unlike the DWBT members, this one keeps the order of its operands: an inline WDBI member
    // exists, so op1 can be narrowed directly and bit2 stays with op2.
    And_WDBIWR(op1, op2, bit2);
}

// narrowing
void And_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    And_WDBIBT(op1, op2, bit2, res);
}

// narrowing
void And_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    And_WDBIBI(op1, op2, bit2, res, bitr);
}

// narrowing
void And_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    And_WDBIWD(op1, op2, bit2, res);
}

// composite
void And_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // bit2 has done its work after this call. The low half of res holds 0 or 1, and the two clears
    // below extend it to a DWORD.
    And_WDBIWD(op1, op2, bit2, res);
    Emit_clrf(Byte_name(res, 2));
    Emit_clrf(Byte_name(res, 3));
}

// mirror
void And_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Exchange first, narrowing second: And_NMDWBT passes the DWORD on to And_NMWDBT as a WORD,
    // which is still wider than the BYTE result needs.
    And_NMDWBT(op2, op1, res);
}

// mirror
void And_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    And_NMDWBI(op2, op1, res, bitr);
}

// mirror
void And_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    And_NMDWWD(op2, op1, res);
}

// mirror
void And_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // This mirror leads to an inline member, so all four bytes of the DWORD take part; going
    // through a WORD member would lose the upper half.
    And_NMDWDW(op2, op1, res);
}

// narrowing
void And_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 is already a WORD, so only op1 is read in a narrower way and no exchange is needed.
    And_WDWDBT(op1, op2, res);
}

// narrowing
void And_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    And_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void And_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // A WORD result can't see the upper half of op1: 0x12345678 & 0xFF00 stores 0x5600.
    And_WDWDWD(op1, op2, res);
}

// mirror
void And_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // And_WDDWDW wants the WORD first. It writes the low half through And_WDWDWD and clears bytes
    // 2 and 3, so res is complete when it returns.
    And_WDDWDW(op2, op1, res);
}

// narrowing
void And_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    And_WDWDBT(op1, op2, res);
}

// narrowing
void And_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Both DWORDs are cut to WORDs; the result is one bit wide, so their upper halves play no
    // part.
    And_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void And_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Here the narrow result, not a narrow operand, allows the cut. For 0xFFFF1234 and 0xFFFF00FF
    // the full AND is 0xFFFF0034, and the WORD in res gets 0x0034.
    And_WDWDWD(op1, op2, res);
}

// inline
void And_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Both operands and the result are 32 bits wide, so nothing can be cut or cleared: 0xFF00FF00
    // & 0x12345678 = 0x12005600 would lose 0x1200 if it went through a WORD member.
    Bitwise_member(Integer_operator::And, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Passes each of the 125 members above to the install macro once, in the order of their
// definitions. A new member needs its own line here as well, since defining it does not register
// it.
void Install_and_generators() {
    QUARLO_INSTALL_GENERATOR(And_BTBTWR);
    QUARLO_INSTALL_GENERATOR(And_BTBTBT);
    QUARLO_INSTALL_GENERATOR(And_BTBTBI);
    QUARLO_INSTALL_GENERATOR(And_BTBTWD);
    QUARLO_INSTALL_GENERATOR(And_BTNMWR);
    QUARLO_INSTALL_GENERATOR(And_BTNMBT);
    QUARLO_INSTALL_GENERATOR(And_BTNMBI);
    QUARLO_INSTALL_GENERATOR(And_BTNMWD);
    QUARLO_INSTALL_GENERATOR(And_BTBIWR);
    QUARLO_INSTALL_GENERATOR(And_BTBIBT);
    QUARLO_INSTALL_GENERATOR(And_BTBIBI);
    QUARLO_INSTALL_GENERATOR(And_BTBIWD);
    QUARLO_INSTALL_GENERATOR(And_BTWDWR);
    QUARLO_INSTALL_GENERATOR(And_BTWDBT);
    QUARLO_INSTALL_GENERATOR(And_BTWDBI);
    QUARLO_INSTALL_GENERATOR(And_BTWDWD);
    QUARLO_INSTALL_GENERATOR(And_NMBTWR);
    QUARLO_INSTALL_GENERATOR(And_NMBTBT);
    QUARLO_INSTALL_GENERATOR(And_NMBTBI);
    QUARLO_INSTALL_GENERATOR(And_NMBTWD);
    QUARLO_INSTALL_GENERATOR(And_NMNMWR);
    QUARLO_INSTALL_GENERATOR(And_NMNMBT);
    QUARLO_INSTALL_GENERATOR(And_NMNMBI);
    QUARLO_INSTALL_GENERATOR(And_NMNMWD);
    QUARLO_INSTALL_GENERATOR(And_NMBIWR);
    QUARLO_INSTALL_GENERATOR(And_NMBIBT);
    QUARLO_INSTALL_GENERATOR(And_NMBIBI);
    QUARLO_INSTALL_GENERATOR(And_NMBIWD);
    QUARLO_INSTALL_GENERATOR(And_NMWDWR);
    QUARLO_INSTALL_GENERATOR(And_NMWDBT);
    QUARLO_INSTALL_GENERATOR(And_NMWDBI);
    QUARLO_INSTALL_GENERATOR(And_NMWDWD);
    QUARLO_INSTALL_GENERATOR(And_BIBTWR);
    QUARLO_INSTALL_GENERATOR(And_BIBTBT);
    QUARLO_INSTALL_GENERATOR(And_BIBTBI);
    QUARLO_INSTALL_GENERATOR(And_BIBTWD);
    QUARLO_INSTALL_GENERATOR(And_BINMWR);
    QUARLO_INSTALL_GENERATOR(And_BINMBT);
    QUARLO_INSTALL_GENERATOR(And_BINMBI);
    QUARLO_INSTALL_GENERATOR(And_BINMWD);
    QUARLO_INSTALL_GENERATOR(And_BIBIWR);
    QUARLO_INSTALL_GENERATOR(And_BIBIBT);
    QUARLO_INSTALL_GENERATOR(And_BIBIBI);
    QUARLO_INSTALL_GENERATOR(And_BIBIWD);
    QUARLO_INSTALL_GENERATOR(And_BIWDWR);
    QUARLO_INSTALL_GENERATOR(And_BIWDBT);
    QUARLO_INSTALL_GENERATOR(And_BIWDBI);
    QUARLO_INSTALL_GENERATOR(And_BIWDWD);
    QUARLO_INSTALL_GENERATOR(And_WDBTWR);
    QUARLO_INSTALL_GENERATOR(And_WDBTBT);
    QUARLO_INSTALL_GENERATOR(And_WDBTBI);
    QUARLO_INSTALL_GENERATOR(And_WDBTWD);
    QUARLO_INSTALL_GENERATOR(And_WDNMWR);
    QUARLO_INSTALL_GENERATOR(And_WDNMBT);
    QUARLO_INSTALL_GENERATOR(And_WDNMBI);
    QUARLO_INSTALL_GENERATOR(And_WDNMWD);
    QUARLO_INSTALL_GENERATOR(And_WDBIWR);
    QUARLO_INSTALL_GENERATOR(And_WDBIBT);
    QUARLO_INSTALL_GENERATOR(And_WDBIBI);
    QUARLO_INSTALL_GENERATOR(And_WDBIWD);
    QUARLO_INSTALL_GENERATOR(And_WDWDWR);
    QUARLO_INSTALL_GENERATOR(And_WDWDBT);
    QUARLO_INSTALL_GENERATOR(And_WDWDBI);
    QUARLO_INSTALL_GENERATOR(And_WDWDWD);
    // From here on the entries are the members with a DW in their signature. Those that only
    // forward to another member are installed too, because each signature is registered under its
    // own member.
    QUARLO_INSTALL_GENERATOR(And_BTDWWR);
    QUARLO_INSTALL_GENERATOR(And_NMDWWR);
    QUARLO_INSTALL_GENERATOR(And_WDDWWR);
    QUARLO_INSTALL_GENERATOR(And_DWBTWR);
    QUARLO_INSTALL_GENERATOR(And_DWNMWR);
    QUARLO_INSTALL_GENERATOR(And_DWWDWR);
    QUARLO_INSTALL_GENERATOR(And_DWDWWR);
    QUARLO_INSTALL_GENERATOR(And_BTBTDW);
    QUARLO_INSTALL_GENERATOR(And_BTNMDW);
    QUARLO_INSTALL_GENERATOR(And_BTBIDW);
    QUARLO_INSTALL_GENERATOR(And_BTWDDW);
    QUARLO_INSTALL_GENERATOR(And_BTDWBT);
    QUARLO_INSTALL_GENERATOR(And_BTDWBI);
    QUARLO_INSTALL_GENERATOR(And_BTDWWD);
    QUARLO_INSTALL_GENERATOR(And_BTDWDW);
    QUARLO_INSTALL_GENERATOR(And_NMBTDW);
    QUARLO_INSTALL_GENERATOR(And_NMNMDW);
    QUARLO_INSTALL_GENERATOR(And_NMBIDW);
    QUARLO_INSTALL_GENERATOR(And_NMWDDW);
    QUARLO_INSTALL_GENERATOR(And_NMDWBT);
    QUARLO_INSTALL_GENERATOR(And_NMDWBI);
    QUARLO_INSTALL_GENERATOR(And_NMDWWD);
    QUARLO_INSTALL_GENERATOR(And_NMDWDW);
    QUARLO_INSTALL_GENERATOR(And_BIBTDW);
    QUARLO_INSTALL_GENERATOR(And_BINMDW);
    QUARLO_INSTALL_GENERATOR(And_BIBIDW);
    QUARLO_INSTALL_GENERATOR(And_BIWDDW);
    QUARLO_INSTALL_GENERATOR(And_WDBTDW);
    QUARLO_INSTALL_GENERATOR(And_WDNMDW);
    QUARLO_INSTALL_GENERATOR(And_WDBIDW);
    QUARLO_INSTALL_GENERATOR(And_WDWDDW);
    QUARLO_INSTALL_GENERATOR(And_WDDWBT);
    QUARLO_INSTALL_GENERATOR(And_WDDWBI);
    QUARLO_INSTALL_GENERATOR(And_WDDWWD);
    QUARLO_INSTALL_GENERATOR(And_WDDWDW);
    QUARLO_INSTALL_GENERATOR(And_DWBTBT);
    QUARLO_INSTALL_GENERATOR(And_DWBTBI);
    QUARLO_INSTALL_GENERATOR(And_DWBTWD);
    QUARLO_INSTALL_GENERATOR(And_DWBTDW);
    QUARLO_INSTALL_GENERATOR(And_BIDWWR);
    QUARLO_INSTALL_GENERATOR(And_BIDWBT);
    QUARLO_INSTALL_GENERATOR(And_BIDWBI);
    QUARLO_INSTALL_GENERATOR(And_BIDWWD);
    QUARLO_INSTALL_GENERATOR(And_BIDWDW);
    QUARLO_INSTALL_GENERATOR(And_DWBIWR);
    QUARLO_INSTALL_GENERATOR(And_DWBIBT);
    QUARLO_INSTALL_GENERATOR(And_DWBIBI);
    QUARLO_INSTALL_GENERATOR(And_DWBIWD);
    QUARLO_INSTALL_GENERATOR(And_DWBIDW);
    QUARLO_INSTALL_GENERATOR(And_DWNMBT);
    QUARLO_INSTALL_GENERATOR(And_DWNMBI);
    QUARLO_INSTALL_GENERATOR(And_DWNMWD);
    QUARLO_INSTALL_GENERATOR(And_DWNMDW);
    QUARLO_INSTALL_GENERATOR(And_DWWDBT);
    QUARLO_INSTALL_GENERATOR(And_DWWDBI);
    QUARLO_INSTALL_GENERATOR(And_DWWDWD);
    QUARLO_INSTALL_GENERATOR(And_DWWDDW);
    QUARLO_INSTALL_GENERATOR(And_DWDWBT);
    QUARLO_INSTALL_GENERATOR(And_DWDWBI);
    QUARLO_INSTALL_GENERATOR(And_DWDWWD);
    QUARLO_INSTALL_GENERATOR(And_DWDWDW);
}

}  // namespace quarlo
