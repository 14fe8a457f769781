/*
 * Emits the code for integer XOR, with one function for each combination of operand kinds and
 * destination kind. The six letters after Xor_ are three two-letter codes, for op1, op2 and the
 * result in that order. Inline members hand the whole job to Bitwise_member; the others call a
 * member defined higher up, with operands exchanged or relabelled as narrower, so every chain ends
 * in a Bitwise_member call. Nothing is evaluated here and no state is held: operands and
 * destinations travel as text. Install_xor_generators registers the full set.
 */
#include "operators/Integer_xor.h"

#include "writer/Mnemonics.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

// Shapes: inline (the byte-by-byte operation), mirror (op1 and op2 exchanged),
// narrowing (a DWORD read as a WORD or BYTE where the result is no wider),
// composite (a narrower result completed) and bit staging (a BIT operand
// copied into PP3 as 0 or 1); the comment above each member names its shape.

// inline
void Xor_BTBTWR(const std::string& op1, const std::string& op2) {
    // The arguments keep one layout throughout: operator, member code, then op1, op2 and the
    // destination, each followed by its bit number. Slots a member has no use for are filled with
    // 0 or an empty string. Here neither operand is a BIT and a WR member takes no destination, so
    // both operand bits, the destination and its bit are all fillers. DWDWWR and BTBTDW also end
    // up here.
    Bitwise_member(Integer_operator::Xor, "BTBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The code string must spell the same six letters as the function name. BTBTBT and BTWDBT pass
    // otherwise identical arguments, so the string alone tells the helper which widths are meant,
    // and a wrong one is ordinary text that still compiles.
    Bitwise_member(Integer_operator::Xor, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // bitr is the position inside res, so it must be passed on rather than filled with 0. For bit
    // 5 the destination is mask 0x20 of res; a filler would aim at mask 0x01 instead.
    Bitwise_member(Integer_operator::Xor, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BTNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // bit2 goes straight after op2, and op1 gets the filler. A BIT in position 0 passes the same 0
    // as a filler, so the number does not show whether an operand is a BIT; the BI in the code
    // string does.
    Bitwise_member(Integer_operator::Xor, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void Xor_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // Two bit numbers of the same type pass through here: bit2 belongs to op2 and bitr to res.
    // Exchanging them would compile and address the wrong bits.
    Bitwise_member(Integer_operator::Xor, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void Xor_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_BTWDWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "BTWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The operands differ in width. Since x xor 0 is x, the upper byte of op2 reaches the result
    // unchanged: 0x0F xor 0x1234 is 0x123B.
    Bitwise_member(Integer_operator::Xor, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMBTWR(const std::string& op1, const std::string& op2) {
    // Where no DW appears in the code, both operand orders are written out: NMBTWR and BTNMWR each
    // call Bitwise_member with a code of their own. Mirroring is used only in members with a DW
    // operand or result, so a change to BTNMWR does not carry over to this one.
    Bitwise_member(Integer_operator::Xor, "NMBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMNMWR(const std::string& op1, const std::string& op2) {
    // Two NM operands get no special treatment at this level. Both texts are passed on like other
    // operands, without being folded into one value here.
    Bitwise_member(Integer_operator::Xor, "NMNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::Xor, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void Xor_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void Xor_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_NMWDWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "NMWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // bit1 sits between op1 and op2, which makes op2 the third parameter here, while in BTBIWR it
    // is the second. Callers must follow the order of the code letters, with each bit number
    // directly after its own operand.
    Bitwise_member(Integer_operator::Xor, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

// inline
void Xor_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void Xor_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "BINMWR", op1, bit1, op2, 0, "", 0);
}

// inline
void Xor_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BINMBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void Xor_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::Xor, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

// inline
void Xor_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// inline
void Xor_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // This is the one member where all eight arguments carry meaning and none is a filler.
    Bitwise_member(Integer_operator::Xor, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

// inline
void Xor_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// inline
void Xor_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

// inline
void Xor_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

// inline
void Xor_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_WDBTWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "WDBTWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDBTBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_WDNMWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "WDNMWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDNMBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDNMWD", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Bitwise_member(Integer_operator::Xor, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

// inline
void Xor_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

// inline
void Xor_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_WDWDWR(const std::string& op1, const std::string& op2) {
    Bitwise_member(Integer_operator::Xor, "WDWDWR", op1, 0, op2, 0, "", 0);
}

// inline
void Xor_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // WDDWBT, DWWDBT and DWDWBT forward here as well, so op1 or op2 may name a DWORD although the
    // code says WD. A change must stay correct for such a wider operand; the same holds for WDWDBI
    // and WDWDWD below.
    Bitwise_member(Integer_operator::Xor, "WDWDBT", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Bitwise_member(Integer_operator::Xor, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

// inline
void Xor_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// narrowing
void Xor_BTDWWR(const std::string& op1, const std::string& op2) {
    // XOR has no carries: each result bit depends only on the two operand bits in the same
    // position, so operand bytes beyond the result can be left out. For 0x12345678 and 0x0F the
    // low byte is 0x78 xor 0x0F = 0x77, however many bytes of the DWORD are read. Only the code
    // changes from DW to WD; the operand text stays the same, so this relies on that name giving
    // the low part of the value when read as a WORD.
    Xor_BTWDWR(op1, op2);
}

// narrowing
void Xor_NMDWWR(const std::string& op1, const std::string& op2) {
    Xor_NMWDWR(op1, op2);
}

// narrowing
void Xor_WDDWWR(const std::string& op1, const std::string& op2) {
    Xor_WDWDWR(op1, op2);
}

// mirror
void Xor_DWBTWR(const std::string& op1, const std::string& op2) {
    // There are two hops: DWBTWR(a, b) becomes BTDWWR(b, a), which narrows to BTWDWR(b, a). The
    // exchange is allowed because XOR commutes: 0x3C xor 0x0F and 0x0F xor 0x3C are both 0x33.
    // Both parameters have the same string type, so leaving out the exchange would compile and
    // label the DWORD as a BYTE.
    Xor_BTDWWR(op2, op1);
}

// mirror
void Xor_DWNMWR(const std::string& op1, const std::string& op2) {
    Xor_NMDWWR(op2, op1);
}

// mirror
void Xor_DWWDWR(const std::string& op1, const std::string& op2) {
    Xor_WDDWWR(op2, op1);
}

// narrowing
void Xor_DWDWWR(const std::string& op1, const std::string& op2) {
    // Both DWORDs drop straight to BYTE, whereas WDDWWR and DWWDWR end in WDWDWR. This holds only
    // as long as a WR result is no wider than a byte: 0x11223344 xor 0x000000FF gives 0xBB in the
    // low byte either way.
    Xor_BTBTWR(op1, op2);
}

// composite
void Xor_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The byte result is made first, because two bytes can never XOR to more than a byte: 0xF0 xor
    // 0x3C is 0xCC, which as a DWORD is 0x000000CC. This is the only member built from two calls.
    Xor_BTBTWR(op1, op2);
    // The order of the two calls matters. This one names the destination but no operand, so it
    // depends on the result the call above has just produced. DW gives the destination's kind, and
    // the 0 fills the bit slot because res is not a BIT.
    Complete_w_result(Integer_result{Kind_word_code::DW, res, 0});
}

// inline
void Xor_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTNMDW", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTBIDW", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BTWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Xor_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // A BYTE result lets op2 go down to BYTE in one step, while BTDWWR stops at WORD. DWBTBT
    // arrives here too, after its exchange.
    Xor_BTBTBT(op1, op2, res);
}

// narrowing
void Xor_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    // Narrowing touches op2 alone. bitr still counts positions in res and must go through
    // unchanged.
    Xor_BTBTBI(op1, op2, res, bitr);
}

// narrowing
void Xor_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The WORD result sets the limit here. With 0x0F and 0x12345678 the answer is 0x5677; reading
    // op2 as a BYTE, as BTDWBT does, would lose the 0x56.
    Xor_BTWDWD(op1, op2, res);
}

// inline
void Xor_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // With a DWORD result every byte of op2 counts: 0x0F xor 0x12345678 is 0x12345677. For this
    // reason no member with a DW operand and a DW result is narrowed; such members are either
    // inline or mirrors.
    Bitwise_member(Integer_operator::Xor, "BTDWDW", op1, 0, op2, 0, res, 0);
}

// mirror
void Xor_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Only the operands trade places, and the code letters with them, so NM BT turns into BT NM.
    // res is not an operand and keeps its place as the last argument.
    Xor_BTNMDW(op2, op1, res);
}

// inline
void Xor_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMNMDW", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMBIDW", op1, 0, op2, bit2, res, 0);
}

// inline
void Xor_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Xor_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // op2 stops at WORD although the result is a BYTE, unlike in BTDWBT. The outcome is the same,
    // since the second byte has no counterpart in the destination.
    Xor_NMWDBT(op1, op2, res);
}

// narrowing
void Xor_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_NMWDBI(op1, op2, res, bitr);
}

// narrowing
void Xor_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_NMWDWD(op1, op2, res);
}

// inline
void Xor_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// inline
void Xor_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIBTDW", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BINMDW", op1, bit1, op2, 0, res, 0);
}

// inline
void Xor_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIBIDW", op1, bit1, op2, bit2, res, 0);
}

// inline
void Xor_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIWDDW", op1, bit1, op2, 0, res, 0);
}

// mirror
void Xor_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_BTWDDW(op2, op1, res);
}

// mirror
void Xor_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_NMWDDW(op2, op1, res);
}

// mirror
void Xor_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // The bit number has to move along with its operand, from the bit2 slot to the bit1 slot:
    // WDBIDW(w, f, 3, r) becomes BIWDDW(f, 3, w, r). Leaving the 3 behind would not match the
    // parameter order of the target.
    Xor_BIWDDW(op2, bit2, op1, res);
}

// inline
void Xor_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "WDWDDW", op1, 0, op2, 0, res, 0);
}

// narrowing
void Xor_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_WDWDBT(op1, op2, res);
}

// narrowing
void Xor_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Xor_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_WDWDWD(op1, op2, res);
}

// inline
void Xor_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The upper half of op2 meets nothing in op1 and stays as it is: 0x00FF xor 0x12345678 is
    // 0x12345687. DWWDDW depends on this member with its operands exchanged.
    Bitwise_member(Integer_operator::Xor, "WDDWDW", op1, 0, op2, 0, res, 0);
}

// mirror
void Xor_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // After the exchange, BTDWBT narrows the DWORD to BYTE, so the chain ends in BTBTBT. The WR
    // counterpart, DWBTWR, ends in BTWDWR instead; the two do not share a final member.
    Xor_BTDWBT(op2, op1, res);
}

// mirror
void Xor_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_BTDWBI(op2, op1, res, bitr);
}

// mirror
void Xor_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_BTDWWD(op2, op1, res);
}

// mirror
void Xor_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_BTDWDW(op2, op1, res);
}

// narrowing
void Xor_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    // With a BIT as op1, the DWORD is read as a WORD for the WR, BT, BI and WD results alike. Only
    // BIDWDW keeps the full width. bit1 belongs to op1 and is not affected by the narrowing.
    Xor_BIWDWR(op1, bit1, op2);
}

// narrowing
void Xor_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Xor_BIWDBT(op1, bit1, op2, res);
}

// narrowing
void Xor_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_BIWDBI(op1, bit1, op2, res, bitr);
}

// narrowing
void Xor_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Xor_BIWDWD(op1, bit1, op2, res);
}

// inline
void Xor_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Bitwise_member(Integer_operator::Xor, "BIDWDW", op1, bit1, op2, 0, res, 0);
}

// narrowing
void Xor_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    // No exchange is needed, because the WDBI members for WR, BT, BI and WD results exist in this
    // operand order. op1 is narrowed in place and bit2 stays beside op2. This differs from the
    // DWBT and DWNM members, which exchange first.
    Xor_WDBIWR(op1, op2, bit2);
}

// narrowing
void Xor_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Xor_WDBIBT(op1, op2, bit2, res);
}

// narrowing
void Xor_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Xor_WDBIBI(op1, op2, bit2, res, bitr);
}

// narrowing
void Xor_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Xor_WDBIWD(op1, op2, bit2, res);
}

// inline
void Xor_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    // This is written out rather than mirrored from BIDWDW, unlike WDBIDW, which borrows BIWDDW. A
    // change made to BIDWDW therefore has to be repeated here.
    Bitwise_member(Integer_operator::Xor, "DWBIDW", op1, 0, op2, bit2, res, 0);
}

// mirror
void Xor_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // The exchange comes first and the narrowing second: DWNMBT(d, n) becomes NMDWBT(n, d) and
    // then NMWDBT(n, d). The BI and WD results below take the same route, while DWNMDW stops after
    // the exchange because its result is a full DWORD.
    Xor_NMDWBT(op2, op1, res);
}

// mirror
void Xor_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_NMDWBI(op2, op1, res, bitr);
}

// mirror
void Xor_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_NMDWWD(op2, op1, res);
}

// mirror
void Xor_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_NMDWDW(op2, op1, res);
}

// narrowing
void Xor_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // One hop is enough here and the operand order is kept, since reading op1 as a WORD already
    // gives the WDWD pairing. DWWDWR reaches its WDWD member by exchanging first; for XOR both
    // routes give the same value.
    Xor_WDWDBT(op1, op2, res);
}

// narrowing
void Xor_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Xor_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Xor_WDWDWD(op1, op2, res);
}

// mirror
void Xor_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // The step used by the three members above would not do here: reading op1 as a WORD would drop
    // its upper 16 bits, which the DWORD result needs. The operands are exchanged instead and both
    // keep their full width.
    Xor_WDDWDW(op2, op1, res);
}

// narrowing
void Xor_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    // Both operands are relabelled at once, and to WORD, whereas DWDWWR takes both down to BYTE.
    Xor_WDWDBT(op1, op2, res);
}

// narrowing
void Xor_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Xor_WDWDBI(op1, op2, res, bitr);
}

// narrowing
void Xor_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    // The upper halves have no place in a WORD result: 0x12345678 xor 0x0000FFFF gives 0xA987,
    // which is just 0x5678 xor 0xFFFF.
    Xor_WDWDWD(op1, op2, res);
}

// inline
void Xor_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    // Operands and result are all DWORDs, so no byte may be left out: 0x12345678 xor 0xFFFFFFFF is
    // 0xEDCBA987.
    Bitwise_member(Integer_operator::Xor, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Registers 125 members: five kinds for op1, five for op2 and five for the result, the operands
// being BT, NM, BI, WD or DW and the result WR, BT, BI, WD or DW. Defining a function does not add
// it to the set, so a new member needs its own line here. Mirrors and narrowing members call their
// targets directly as C++ functions, so they depend neither on registration nor on the order of
// these lines.
void Install_xor_generators() {
    QUARLO_INSTALL_GENERATOR(Xor_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Xor_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Xor_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Xor_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Xor_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Xor_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Xor_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Xor_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Xor_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Xor_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Xor_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Xor_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Xor_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Xor_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Xor_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Xor_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Xor_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Xor_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Xor_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Xor_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Xor_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Xor_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Xor_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Xor_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Xor_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Xor_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Xor_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Xor_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Xor_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Xor_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Xor_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Xor_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Xor_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Xor_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Xor_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Xor_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Xor_BINMWR);
    QUARLO_INSTALL_GENERATOR(Xor_BINMBT);
    QUARLO_INSTALL_GENERATOR(Xor_BINMBI);
    QUARLO_INSTALL_GENERATOR(Xor_BINMWD);
    QUARLO_INSTALL_GENERATOR(Xor_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Xor_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Xor_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Xor_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Xor_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Xor_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Xor_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Xor_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Xor_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Xor_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Xor_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Xor_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Xor_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Xor_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Xor_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Xor_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Xor_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Xor_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Xor_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Xor_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Xor_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Xor_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Xor_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Xor_WDWDWD);
    // The 64 lines above cover the members without a DW, four kinds in each of the three places.
    // The 61 from here on have a DW as an operand, as the result or as both, and follow the order
    // of the definitions, which makes a gap easier to spot.
    QUARLO_INSTALL_GENERATOR(Xor_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Xor_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Xor_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Xor_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Xor_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Xor_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Xor_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Xor_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Xor_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Xor_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Xor_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Xor_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Xor_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Xor_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Xor_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Xor_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Xor_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Xor_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Xor_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Xor_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Xor_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Xor_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Xor_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Xor_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Xor_BINMDW);
    QUARLO_INSTALL_GENERATOR(Xor_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Xor_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Xor_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Xor_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Xor_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Xor_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Xor_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Xor_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Xor_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Xor_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Xor_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Xor_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Xor_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Xor_DWBTDW);
    QUARLO_INSTALL_GENERATOR(Xor_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Xor_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Xor_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Xor_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Xor_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Xor_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Xor_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Xor_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Xor_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Xor_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Xor_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Xor_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Xor_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Xor_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Xor_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Xor_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Xor_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Xor_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Xor_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Xor_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Xor_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Xor_DWDWDW);
}

}  // namespace quarlo
