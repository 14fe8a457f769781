// The Integer_and unit: the generators of the operator & for the integer kinds,
// one member per Kind_signature (op1, op2 and result kind words), in the
// member grid order. Each member takes op1, [bit1], op2, [bit2], [res],
// [bitr] and writes result = op1 & op2 through the instruction writer;
// a BIT counts as 0 or 1 and every result is the exact value truncated to
// the result's width (integer operators are unsigned).
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The suffix holds three two-letter kind words, for op1, op2 and the result. A BI word adds a
// uint8_t bit number straight after its own variable name, and a WR result has no res parameter at
// all. Many signatures share one C++ parameter list, so calling the wrong member still compiles;
// the suffix alone tells them apart.
void And_BTBTWR(const std::string& op1, const std::string& op2);
void And_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// A BI result is one bit wide, so truncation keeps bit 0 of the AND and does not test it for
// non-zero: 0x06 & 0x03 is 2, which gives 0, while 0x05 & 0x03 is 1, which gives 1.
void And_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The AND of two bytes never exceeds 255, so the upper byte of a WD result is 0: 0xF0 & 0x3C gives
// 0x0030.
void And_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// An NM operand travels as the text of a constant in the same string parameter that otherwise
// carries a variable name, so the kind word decides how the string is to be read.
void And_BTNMWR(const std::string& op1, const std::string& op2);
void And_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a BI operand worth 0 or 1, the AND can only be 0 or 1 too: 0x5B & 1 gives 1 because 0x5B is
// odd, and 0x5A & 1 gives 0.
void And_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void And_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void And_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The upper byte of the WD operand meets zeros from the widened byte, so it can't affect any of
// these four results: 0x0F & 0x1234 is 0x04.
void And_BTWDWR(const std::string& op1, const std::string& op2);
void And_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// AND is commutative, so this NM-BT group yields the same values as the BT-NM group above. Both
// exist because the signature follows the order in which the operands are given.
void And_NMBTWR(const std::string& op1, const std::string& op2);
void And_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// Both operands are constants here, so neither string names a variable and the result depends on
// nothing read at run time.
void And_NMNMWR(const std::string& op1, const std::string& op2);
void And_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void And_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void And_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// A constant wider than the WD operand loses nothing by being cut to 16 bits, since the higher
// bits are ANDed with zeros.
void And_NMWDWR(const std::string& op1, const std::string& op2);
void And_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// From here op1 is a BI, and bit1 comes between op1 and op2. The bit number belongs to the name
// before it, so op2 moves to third place in the parameter list.
void And_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void And_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void And_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// Two BI operands need both bit numbers, each after its own name. The result is 1 only when both
// bits are 1.
void And_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void And_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// The longest parameter list in the grid: three name and bit pairs in the order op1, op2, result.
// The bit numbers share one type, so exchanging them is not caught by the compiler.
void And_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void And_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void And_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// Op1 is a WD from here, but the byte operand still limits the AND to 255, so a WD result has a
// zero upper byte.
void And_WDBTWR(const std::string& op1, const std::string& op2);
void And_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDNMWR(const std::string& op1, const std::string& op2);
void And_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// Only bit 0 of the WD can matter against a BI operand: 0x8001 & 1 gives 1 and 0x8000 & 1 gives 0.
void And_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void And_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void And_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_WDWDWR(const std::string& op1, const std::string& op2);
// This is the first pairing whose exact value can exceed a byte, so truncation shows: 0x1234 &
// 0x0FF0 is 0x0230, and a BT result keeps 0x30.
void And_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The 64 members above cover the four kinds without DW. The DW members follow in several runs
// rather than as one regular block: first seven with a WR result, while the BI-DW and DW-BI
// pairings come later with all five of their results together.
void And_BTDWWR(const std::string& op1, const std::string& op2);
void And_NMDWWR(const std::string& op1, const std::string& op2);
void And_WDDWWR(const std::string& op1, const std::string& op2);
void And_DWBTWR(const std::string& op1, const std::string& op2);
void And_DWNMWR(const std::string& op1, const std::string& op2);
void And_DWWDWR(const std::string& op1, const std::string& op2);
void And_DWDWWR(const std::string& op1, const std::string& op2);
// Operands narrower than the DW result count as unsigned, so the bytes above them are 0 and no
// sign is extended: 0xFF & 0xFF gives 0x000000FF.
void And_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// The byte operand masks off the upper 24 bits of the DW, whatever the result kind: 0x5A &
// 0x12345678 is 0x58.
void And_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// A constant can use all 32 bits against a DW operand, so here its upper half does matter for a DW
// result: 0xFFFF0000 & 0x12345678 is 0x12340000.
void And_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// The WD operand limits the exact value to 65535, so the WD result loses nothing, and the DW
// result has a zero upper half.
void And_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// The BI-DW pairing has all five results in this run, WR included, and only bit 0 of the DW can
// reach the result.
void And_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void And_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void And_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The mirror of the run above, with bit2 following op2 instead of bit1 following op1.
void And_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void And_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void And_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void And_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// Both operands are 32 bits wide, so any result narrower than DW can drop set bits: 0xFFFF0000 &
// 0x12345678 is 0x12340000, which a BT, BI or WD result stores as 0.
void And_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void And_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void And_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs every member above into the generator registry.
void Install_and_generators();

}  // namespace quarlo
