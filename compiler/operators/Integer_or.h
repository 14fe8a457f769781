// The Integer_or unit: the generators of the operator | for the integer kinds,
// one member per Kind_signature (op1, op2 and result kind words), in the
// member grid order. Each member takes op1, [bit1], op2, [bit2], [res],
// [bitr] and writes result = op1 | op2 through the instruction writer;
// a BIT counts as 0 or 1 and every result is the exact value truncated to
// the result's width (integer operators are unsigned).
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The letters after the underscore are three two-letter kind codes: first operand, second operand,
// result. Five kinds on each side and five result kinds give 5 x 5 x 5 = 125 declarations, so a
// new kind means a whole new slice of members. A WR result names no destination, so WR members
// have neither res nor bitr.
void Or_BTBTWR(const std::string& op1, const std::string& op2);
// Two bytes ORed still fit a byte, because OR sets no bit above the widest operand: 0xF0 | 0x0F =
// 0xFF, with nothing to truncate.
void Or_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT result is bit 0 of the OR, not a test for nonzero: 4 | 2 = 6 writes 0, while 4 | 1 = 5
// writes 1. bitr picks the bit inside res that receives it.
void Or_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// A result wider than both operands is filled with zeros, not with a sign: 0x80 | 0x01 gives
// 0x0081.
void Or_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// A constant operand travels as text in the same string parameter as a variable name. The kind
// code in the member name is what tells the two apart, so passing a name here still compiles.
void Or_BTNMWR(const std::string& op1, const std::string& op2);
// The constant may be wider than the byte it is combined with, and the result is cut afterwards:
// 0x0F | 0x0130 = 0x013F, stored as 0x3F.
void Or_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT operand needs two arguments, the variable and the bit number inside it, and the number
// directly follows its own variable.
void Or_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Or_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// bit2 belongs to op2 and bitr to res. Both are uint8_t, so exchanging them compiles and would
// address the wrong bits.
void Or_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Or_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_BTWDWR(const std::string& op1, const std::string& op2);
// The byte operand counts as zero-extended to the word, and the low byte of the OR is kept: 0x01 |
// 0x1234 = 0x1235, stored as 0x35.
void Or_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// OR gives the same value either way round, yet this is a separate member from Or_BTNMWR: here op1
// must be the constant and op2 the byte. Swapping the arguments is not a substitute for choosing
// the matching member.
void Or_NMBTWR(const std::string& op1, const std::string& op2);
void Or_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// A pair of constants has its own members too, so the grid has no gap for an expression whose two
// operands are both literals.
void Or_NMNMWR(const std::string& op1, const std::string& op2);
void Or_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// The BIT operand can affect bit 0 of the result alone; the remaining bits come straight from the
// constant, as in 6 | 1 = 7.
void Or_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Or_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Or_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_NMWDWR(const std::string& op1, const std::string& op2);
void Or_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a BIT first operand, bit1 sits between op1 and op2, so op2 becomes the third argument
// instead of the second.
void Or_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Or_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Or_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The OR of two BITs is 0 or 1, so none of the result kinds for this pair loses anything by
// truncation.
void Or_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Or_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// This is the longest parameter list, with a bit number after each of the three variables. Over
// the whole grid the optional arguments produce twelve distinct function types: bit1 present or
// not, bit2 present or not, and no result, res, or res with bitr.
void Or_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Or_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Or_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// op1, op2 and res share one type, so the compiler does not notice if they are passed in the wrong
// order.
void Or_WDBTWR(const std::string& op1, const std::string& op2);
void Or_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDNMWR(const std::string& op1, const std::string& op2);
void Or_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Or_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Or_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_WDWDWR(const std::string& op1, const std::string& op2);
void Or_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
// Nonzero words can still write a 0 here: 0x0100 | 0x0200 = 0x0300, whose bit 0 is clear.
void Or_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The 64 members above cover the four narrower operand kinds with results up to a word. DWORD
// kinds start here, beginning with the WR results of pairs that hold no BIT operand.
void Or_BTDWWR(const std::string& op1, const std::string& op2);
void Or_NMDWWR(const std::string& op1, const std::string& op2);
void Or_WDDWWR(const std::string& op1, const std::string& op2);
void Or_DWBTWR(const std::string& op1, const std::string& op2);
void Or_DWNMWR(const std::string& op1, const std::string& op2);
void Or_DWWDWR(const std::string& op1, const std::string& op2);
void Or_DWDWWR(const std::string& op1, const std::string& op2);
// These results are wider than either operand, so the upper bytes of res must be written as zero
// rather than left with old contents.
void Or_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// A DWORD operand does not force a DWORD result: 0x01 | 0x00012300 = 0x00012301, and the byte
// stored is 0x01.
void Or_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT combined with a narrower operand and widened to 32 bits leaves at least the upper 16 bits
// of res zero.
void Or_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The low 16 bits are kept, so bits that exist in the DWORD operand alone can vanish: 0x0001 |
// 0x00050000 stores 0x0001.
void Or_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// BIT with DWORD has all five result kinds together here, its WR member included, unlike the DWORD
// pairs above whose WR members stand in the earlier group.
void Or_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Or_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Or_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The mirrored pair, again with five results; the bit number now follows op2 and op1 is the plain
// DWORD.
void Or_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Or_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Or_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Or_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Or_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Or_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// Operands and result are all 32 bits wide, so the OR is stored whole.
void Or_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs every member above into the generator registry.
void Install_or_generators();

}  // namespace quarlo
