// The Integer_minimum unit: the members of MIN for the integer kinds, one per
// Kind_signature in the member grid order; the shape is that of MAX
// (Integer_maximum.h) with the entries "min@b", "min@w" and "mi@n".
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// Declares the generators for MIN over integer operands, one free function for each ordered choice
// of two operand kinds and a result kind. The six letters after Min_ are three two-letter kind
// codes, read as first operand, second operand and result. They also fix the parameter list: each
// BI adds a uint8_t bit directly after the name it belongs to, and WR in last place drops the res
// parameter. Operands and results travel as text, and nothing is returned. The first 64 entries
// combine BT, NM, BI and WD; the rest bring in DW, and Install_minimum_generators installs the
// whole set.
void Min_BTBTWR(const std::string& op1, const std::string& op2);
// Any result kind other than WR appends res as a name after the operands. Example: the same BT, BT
// pair takes two arguments for WR, three for BT or WD, and four for BI.
void Min_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// bitr belongs to res and comes last. It is a plain uint8_t, so the type itself does not hold it
// to the range 0 to 7.
void Min_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// The parameter types here are exactly those of the BT, BT entries, because a kind without a bit
// leaves no trace in the C++ type. The compiler cannot tell a call with the wrong kind letters
// from a right one; only the name carries the difference.
void Min_BTNMWR(const std::string& op1, const std::string& op2);
void Min_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BI second operand puts bit2 between op2 and res, not at the end. Min_BTBIBT therefore takes
// (op1, op2, bit2, res), while Min_BTBTBI takes (op1, op2, res, bitr).
void Min_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Min_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Min_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The last op2 kind of the first block. Within a block the result kind changes fastest, in the
// order WR, BT, BI, WD, and op2 steps through BT, NM, BI, WD, which gives 4 x 4 = 16 entries for
// each op1.
void Min_BTWDWR(const std::string& op1, const std::string& op2);
void Min_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The second block of 16, with NM as op1; its parameter lists match the BT block line for line.
// The smaller of two values does not depend on their order, yet NM, BT and BT, NM are separate
// entries, since the kinds are told apart by position.
void Min_NMBTWR(const std::string& op1, const std::string& op2);
void Min_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMNMWR(const std::string& op1, const std::string& op2);
void Min_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Min_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Min_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_NMWDWR(const std::string& op1, const std::string& op2);
void Min_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With BI as op1, bit1 stands between op1 and op2 in each entry of this block, so op2 is the third
// parameter here and not the second.
void Min_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Min_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Min_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Min_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// The longest list of the set: three names, each followed by its own bit. Two bits given in the
// wrong order still compile, as they share one type.
void Min_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Min_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Min_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// WD as op1 closes the plain grid. A WD operand or result is passed as a single name like a BT
// one, with no separate parameter for a second byte.
void Min_WDBTWR(const std::string& op1, const std::string& op2);
void Min_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDNMWR(const std::string& op1, const std::string& op2);
void Min_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Min_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Min_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_WDWDWR(const std::string& op1, const std::string& op2);
void Min_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// From here on at least one place is DW. A fifth kind raises the grid from 4 x 4 x 4 = 64 to 5 x 5
// x 5 = 125, so 61 entries follow. These seven have a WR result; the two other WR entries with a
// DW operand, BI with DW and DW with BI, stand further down with their own groups.
void Min_BTDWWR(const std::string& op1, const std::string& op2);
void Min_NMDWWR(const std::string& op1, const std::string& op2);
void Min_WDDWWR(const std::string& op1, const std::string& op2);
void Min_DWBTWR(const std::string& op1, const std::string& op2);
void Min_DWNMWR(const std::string& op1, const std::string& op2);
void Min_DWWDWR(const std::string& op1, const std::string& op2);
void Min_DWDWWR(const std::string& op1, const std::string& op2);
// Eight entries complete op1 BT: first the DW result for the four older op2 kinds, then op2 DW
// with the BT, BI, WD and DW results. Its WR result is already listed above.
void Min_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// The same eight steps for op1 NM, in the same order as for BT.
void Min_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// Only the four DW results stand here for op1 BI. Its pairing with a DW second operand comes later
// as a group of five.
void Min_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The same eight steps again, for op1 WD.
void Min_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// DW as op1 with op2 BT. WR is absent from these four because it is among the seven WR entries
// above.
void Min_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// This pair and the next, DW with BI, list all five result kinds together, WR included. A new
// entry set modelled on this order has to keep that irregularity to stay in step.
void Min_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Min_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Min_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Min_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Min_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Min_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The last three op2 kinds for op1 DW, namely NM, WD and DW, have four entries each and, like DW
// with BT, have their WR result further up.
void Min_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Min_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Min_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs the 125 members.
void Install_minimum_generators();

}  // namespace quarlo
