/*
 * Provides the members of the bitwise OR, one per signature of operand and result kinds, and
 * installs them. Control ends in Bitwise_member, either directly or after at most two forwarding
 * calls, and the signature text passed there says how the operand and result names are to be read.
 * Forwarding relies on two properties of OR: the operands may be exchanged, and a low byte or word
 * of the result depends only on the same part of the operands. The members keep no state of their
 * own. A change to a forwarding target therefore also changes every signature that ends in it.
 */
#include "operators/Integer_or.h"

#include "writer/Mnemonics.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

// Shapes: inline (the byte-by-byte operation), mirror (op1 and op2 exchanged),
// narrowing (a DWORD read as a WORD or BYTE where the result is no wider),
// composite (a narrower result completed) and bit staging (a BIT operand
// copied into PP3 as 0 or 1); the comment above each member names its shape.

// inline
void Or_BTBTWR(const std::string& op1, const std::string& op2) {
    // The signature text repeats the letters of the function name, and the compiler does not
    // compare the two, so a copied member needs both changed. A WR signature has no result
    // parameter, and the last two places only fill the argument list. BTBTDW and DWDWWR are built
    // on this member too.
    Bitwise_member(Integer_operator::Or, "BTBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // BTDWBT forwards here, and DWBTBT arrives through it. In both cases the DWORD operand is read
    // as its low byte, so op1 and op2 must be handled alike here whatever kind they had at first.
    Bitwise_member(Integer_operator::Or, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // bitr is the last argument and belongs to res, while the zeros after op1 and op2 fill the bit
    // places of operands that have none. BTDWBI and DWBTBI end here as well.
    Bitwise_member(Integer_operator::Or, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // OR has no carry, so two bytes never give more than a byte: 0xF0 | 0x0F = 0xFF. The upper
    // byte of the WORD result is zero in value, unlike an addition, where a ninth bit could
    // appear.
    Bitwise_member(Integer_operator::Or, "BTBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BTNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Or, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // bit2 goes directly after op2, in the sixth place, and the fourth place keeps 0 because a BT
    // operand has no bit. Both places have the same type, so a bit passed in the wrong one would
    // compile unnoticed.
    Bitwise_member(Integer_operator::Or, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void Or_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void Or_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_BTWDWR(const std::string& op1, const std::string& op2) {
    // BTDWWR and, through it, DWBTWR end here with a DWORD name in op2. That works for W because
    // it takes the low byte, and the low byte of a DWORD is also the low byte of its low word.
    Bitwise_member(Integer_operator::Or, "BTWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMBTWR(const std::string& op1, const std::string& op2) {
    // Signatures with NM on the left and no DW place are not turned into their BTNM or WDNM
    // mirrors. They pass their own signature, so op1 stays the left operand on the way into
    // Bitwise_member.
    Bitwise_member(Integer_operator::Or, "NMBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Or, "NMNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::Or, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void Or_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void Or_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_NMWDWR(const std::string& op1, const std::string& op2) {
    // Three signatures meet here: NMWDWR itself, NMDWWR with its DWORD read as a WORD, and DWNMWR,
    // which first exchanges its operands. The NM operand is in op1 in all three cases.
    Bitwise_member(Integer_operator::Or, "NMWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // With a BIT on the left, bit1 takes the fourth place and the sixth is 0. This is the reverse
    // of BTBIWR, and the signature must agree with it, since it alone says which operand has a
    // bit.
    Bitwise_member(Integer_operator::Or, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

// inline
void Or_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void Or_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Bitwise_member(Integer_operator::Or, "BINMWR", op1, bit1, op2, 0, "", 0);
}

// inline
void Or_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BINMBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void Or_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::Or, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

// inline
void Or_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// inline
void Or_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // All eight arguments carry a value here. Each bit follows the name it belongs to, so the
    // pairs are op1 with bit1, op2 with bit2 and res with bitr, and a pair has to be moved as a
    // whole.
    Bitwise_member(Integer_operator::Or, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

// inline
void Or_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// inline
void Or_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // BIDWWR narrows to this member, but DWBIWR does not come here: it keeps its operand order and
    // narrows to WDBIWR. A change to one of the two targets does not reach the other.
    Bitwise_member(Integer_operator::Or, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

// inline
void Or_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void Or_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_WDBTWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Or, "WDBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_WDNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Or, "WDNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Or_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::Or, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void Or_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void Or_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_WDWDWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Or, "WDWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Or_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // This is the common target for a BYTE result from WORD and DWORD operands: WDDWBT, DWWDBT and
    // DWDWBT all forward here. Reading both as WORD loses nothing, since the result takes only the
    // low byte.
    Bitwise_member(Integer_operator::Or, "WDWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Or_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Or, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Or_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // WDDWWD, DWWDWD and DWDWWD forward here too. For a WORD result the low halves are enough:
    // 0x00011200 | 0x000200FF has the low word 0x12FF, the same as 0x1200 | 0x00FF.
    Bitwise_member(Integer_operator::Or, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// narrowing
void Or_BTDWWR(const std::string& op1, const std::string& op2) {
    // Narrowing converts nothing: op2 is handed on as the same name, and only the signature of the
    // target makes it a WORD. This needs the name of a DWORD to lead to its low part. With 0x01 |
    // 0x12345678 the low byte is 0x79 in either reading.
    Or_BTWDWR(op1, op2);
}

// narrowing
void Or_NMDWWR(const std::string& op1, const std::string& op2) {
    Or_NMWDWR(op1, op2);
}

// narrowing
void Or_WDDWWR(const std::string& op1, const std::string& op2) {
    Or_WDWDWR(op1, op2);
}

// mirror
void Or_DWBTWR(const std::string& op1, const std::string& op2) {
    // Two steps lead to the code. The call with (a, b) becomes Or_BTDWWR(b, a), which narrows the
    // DWORD a and calls Or_BTWDWR(b, a). The exchange is allowed because a | b equals b | a.
    Or_BTDWWR(op2, op1);
}

// mirror
void Or_DWNMWR(const std::string& op1, const std::string& op2) {
    Or_NMDWWR(op2, op1);
}

// mirror
void Or_DWWDWR(const std::string& op1, const std::string& op2) {
    Or_WDDWWR(op2, op1);
}

// narrowing
void Or_DWDWWR(const std::string& op1, const std::string& op2) {
    // Both operands go straight down to BYTE here, not to WORD as in the DWDW members with a BYTE,
    // BIT or WORD result. W gets the same value: 0xAABBCC10 | 0x11223304 has the low byte 0x10 |
    // 0x04 = 0x14.
    Or_BTBTWR(op1, op2);
}

// composite
void Or_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The OR is formed in W first, and res is not passed to this step. The next call depends on W
    // still holding that byte, so nothing that changes W may be put between the two.
    Or_BTBTWR(op1, op2);
    // The DW code makes the byte in W into a DWORD in res, and the 0 fills the bit place that a
    // DWORD does not use. For 0xF0 | 0x0F the byte is 0xFF and the DWORD value is 0x000000FF, as
    // OR produces no carry into the upper bytes.
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// inline
void Or_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // With a DWORD result an operand can no longer be read through a narrower kind without care
    // for the upper bytes, so the full signature is passed on. NMBTDW also ends here after
    // exchanging its operands.
    Bitwise_member(Integer_operator::Or, "BTNMDW", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTBIDW", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BTWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Or_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The DWORD is read as a BYTE in this case, whereas the NM, BI and WD partners narrow it to a
    // WORD. For a BYTE result both readings agree: 0x01 | 0x12345678 gives 0x79.
    Or_BTBTBT(op1, op2, res);
}

// narrowing
void Or_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_BTBTBI(op1, op2, res, bitr);
}

// narrowing
void Or_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Here the DWORD may only go down to WORD, because res has two bytes. 0x01 | 0x12345678 must
    // give 0x5679; a BYTE reading would leave out the 0x56.
    Or_BTWDWD(op1, op2, res);
}

// inline
void Or_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // A DWORD operand with a DWORD result cannot be narrowed: 0x01 | 0x12345678 is 0x12345679, and
    // a WORD reading would lose the 0x1234. The member therefore passes its own signature, and
    // DWBTDW relies on it.
    Bitwise_member(Integer_operator::Or, "BTDWDW", op1, 0, op2, 0, res, 0);
}

// mirror
void Or_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Only the operands change places; res stays last. The names must be exchanged together with
    // the letters of the signature, as BTNMDW expects its BT operand first.
    Or_BTNMDW(op2, op1, res);
}

// inline
void Or_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMNMDW", op1, 0, op2, 0, res, 0);
}

// inline
void Or_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMBIDW", op1, 0, op2, bit2, res, 0);
}

// inline
void Or_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Or_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The target reads op2 as a WORD although one byte would do for this result. The NM operand is
    // already in op1, so nothing is exchanged, and DWNMBT can use this member as its second step.
    Or_NMWDBT(op1, op2, res);
}

// narrowing
void Or_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_NMWDBI(op1, op2, res, bitr);
}

// narrowing
void Or_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_NMWDWD(op1, op2, res);
}

// inline
void Or_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// inline
void Or_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    // BIBTDW and BTBIDW each pass their own signature, and neither is the mirror of the other. A
    // change to the handling of one pair order has to be made in Bitwise_member to reach both.
    Bitwise_member(Integer_operator::Or, "BIBTDW", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BINMDW", op1, bit1, op2, 0, res, 0);
}

// inline
void Or_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIBIDW", op1, bit1, op2, bit2, res, 0);
}

// inline
void Or_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIWDDW", op1, bit1, op2, 0, res, 0);
}

// mirror
void Or_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // BTWDDW takes the BYTE first, so the WORD in op1 moves to second place. One step is enough
    // here, since that member goes directly to Bitwise_member.
    Or_BTWDDW(op2, op1, res);
}

// mirror
void Or_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_NMWDDW(op2, op1, res);
}

// mirror
void Or_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The BIT operand moves to the front and takes its bit along: op2 and bit2 become the first
    // pair of BIWDDW, and op1 follows without a bit. Leaving bit2 in its old place would not fit
    // the parameter types.
    Or_BIWDDW(op2, bit2, op1, res);
}

// inline
void Or_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Or_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_WDWDBT(op1, op2, res);
}

// narrowing
void Or_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Or_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The upper half of the DWORD in op2 has no place in a WORD result and is dropped. 0x00F0 |
    // 0xABCD0F00 gives 0x0FF0, just as the WORD operand 0x0F00 would.
    Or_WDWDWD(op1, op2, res);
}

// inline
void Or_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "WDDWDW", op1, 0, op2, 0, res, 0);
}

// mirror
void Or_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The call with (a, b, r) becomes Or_BTDWBT(b, a, r) and then Or_BTBTBT(b, a, r). The exchange
    // happens in the first step and the narrowing in the second, so the operands reach
    // Bitwise_member in exchanged order.
    Or_BTDWBT(op2, op1, res);
}

// mirror
void Or_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_BTDWBI(op2, op1, res, bitr);
}

// mirror
void Or_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_BTDWWD(op2, op1, res);
}

// mirror
void Or_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_BTDWDW(op2, op1, res);
}

// narrowing
void Or_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // bit1 passes through unchanged, because narrowing concerns only the DWORD in op2. The BIT
    // stays the left operand, so no pair has to be moved.
    Or_BIWDWR(op1, bit1, op2);
}

// narrowing
void Or_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Or_BIWDBT(op1, bit1, op2, res);
}

// narrowing
void Or_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_BIWDBI(op1, bit1, op2, res, bitr);
}

// narrowing
void Or_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Or_BIWDWD(op1, bit1, op2, res);
}

// inline
void Or_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Or, "BIDWDW", op1, bit1, op2, 0, res, 0);
}

// narrowing
void Or_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // A DWORD with a BIT on the right is narrowed in place and not mirrored to BIDWWR. op2 and
    // bit2 thus keep their positions, and the target WDBIWR has the same parameter list.
    Or_WDBIWR(op1, op2, bit2);
}

// narrowing
void Or_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Or_WDBIBT(op1, op2, bit2, res);
}

// narrowing
void Or_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Or_WDBIBI(op1, op2, bit2, res, bitr);
}

// narrowing
void Or_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Or_WDBIWD(op1, op2, bit2, res);
}

// inline
void Or_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // All four bytes of op1 are needed for the result, so narrowing is not possible. Unlike WDBIDW
    // this member is not mirrored either: it passes its own signature with the bit in the sixth
    // place.
    Bitwise_member(Integer_operator::Or, "DWBIDW", op1, 0, op2, bit2, res, 0);
}

// mirror
void Or_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The operands are exchanged first, and NMDWBT then narrows the DWORD to a WORD. With (a, b,
    // r) the final call is Or_NMWDBT(b, a, r).
    Or_NMDWBT(op2, op1, res);
}

// mirror
void Or_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_NMDWBI(op2, op1, res, bitr);
}

// mirror
void Or_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_NMDWWD(op2, op1, res);
}

// mirror
void Or_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_NMDWDW(op2, op1, res);
}

// narrowing
void Or_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // This member narrows op1 directly and keeps the operand order, while DWWDWR exchanges its
    // operands before narrowing. The value is the same, but the order in which the names reach
    // Bitwise_member differs.
    Or_WDWDBT(op1, op2, res);
}

// narrowing
void Or_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Or_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_WDWDWD(op1, op2, res);
}

// mirror
void Or_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The DWORD result needs the upper half of op1, so WDWD is no possible target here. WDDWDW
    // keeps the full width and expects the WORD first, hence the exchange.
    Or_WDDWDW(op2, op1, res);
}

// narrowing
void Or_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Or_WDWDBT(op1, op2, res);
}

// narrowing
void Or_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Or_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Or_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // Both DWORDs lose their upper halves at once. 0x0001F000 | 0x00020F00 is 0x0003FF00, and res
    // receives 0xFF00.
    Or_WDWDWD(op1, op2, res);
}

// inline
void Or_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // This is the only DWDW member that keeps the full width of both operands; the four with
    // narrower results all forward to BTBT or WDWD members.
    Bitwise_member(Integer_operator::Or, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Hands each OR member to the install macro, 125 in all: five kinds on each side times five
// results. A member that is defined above but not listed here would compile and yet not be
// installed by this function, so a new signature needs a line here too.
void Install_or_generators() {
    QUARLO_INSTALL_GENERATOR(Or_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Or_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Or_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Or_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Or_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Or_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Or_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Or_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Or_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Or_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Or_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Or_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Or_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Or_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Or_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Or_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Or_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Or_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Or_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Or_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Or_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Or_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Or_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Or_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Or_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Or_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Or_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Or_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Or_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Or_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Or_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Or_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Or_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Or_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Or_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Or_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Or_BINMWR);
    QUARLO_INSTALL_GENERATOR(Or_BINMBT);
    QUARLO_INSTALL_GENERATOR(Or_BINMBI);
    QUARLO_INSTALL_GENERATOR(Or_BINMWD);
    QUARLO_INSTALL_GENERATOR(Or_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Or_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Or_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Or_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Or_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Or_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Or_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Or_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Or_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Or_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Or_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Or_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Or_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Or_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Or_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Or_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Or_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Or_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Or_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Or_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Or_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Or_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Or_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Or_WDWDWD);
    // The first 64 lines cover the signatures without DW, and the remaining 61 those with DW in at
    // least one place. Forwarding members are installed under their own names as well, not only
    // the targets they end in.
    QUARLO_INSTALL_GENERATOR(Or_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Or_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Or_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Or_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Or_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Or_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Or_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Or_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Or_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Or_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Or_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Or_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Or_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Or_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Or_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Or_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Or_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Or_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Or_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Or_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Or_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Or_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Or_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Or_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Or_BINMDW);
    QUARLO_INSTALL_GENERATOR(Or_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Or_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Or_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Or_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Or_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Or_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Or_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Or_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Or_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Or_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Or_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Or_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Or_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Or_DWBTDW);
    QUARLO_INSTALL_GENERATOR(Or_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Or_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Or_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Or_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Or_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Or_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Or_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Or_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Or_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Or_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Or_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Or_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Or_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Or_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Or_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Or_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Or_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Or_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Or_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Or_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Or_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Or_DWDWDW);
}

}  // namespace quarlo
