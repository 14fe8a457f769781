// The Integer_shiftleft unit: the members of << for the integer kinds, one
// per Kind_signature in the member grid order. Each writes
// res = op1 << op2 (op2 the count) through the shapes of Shift_patterns.h:
// a logical shift, zeros entering at bit 0, the result truncated to its
// width; a BIT operand is not supported (error 9 "SHIFT LEFT").
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The six letters after the underscore are three two-letter kinds in the order op1, op2, res. They
// decide the parameter list: BI adds a uint8_t right after the string it belongs to, and WR in the
// last place drops res altogether. BTBTWR has no BI and ends in WR, so two strings are enough.
void Shiftleft_BTBTWR(const std::string& op1, const std::string& op2);
// op1, op2 and res share one type, so exchanged arguments still compile. A shift is not
// commutative, which makes the order matter: with 3 and 1, 3 << 1 is 6 while 1 << 3 is 8.
void Shiftleft_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// bitr belongs to res and comes last. Being a uint8_t, it accepts a wider integer by silent
// narrowing, so 256 arrives as 0 and 257 as 1; the range has to be right before the call.
void Shiftleft_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The parameter list is identical to that of BTBTBT, so overloading could not tell the two apart.
// The kinds have to be part of the name, and calling the wrong one is not a compile error.
void Shiftleft_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTNMWR(const std::string& op1, const std::string& op2);
void Shiftleft_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// bit2 follows op2 directly. In this WR form it is therefore the last argument, whereas the last
// argument of BTBTBI is bitr and belongs to res.
void Shiftleft_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftleft_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftleft_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_BTWDWR(const std::string& op1, const std::string& op2);
void Shiftleft_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The first 64 members count up like a three-digit number with digits 0 to 3: op1 and op2 run BT,
// NM, BI, WD, and the result runs WR, BT, BI, WD. NMBIWD has the digits 1, 2, 3, so 16 + 8 + 3 =
// 27 members come before it.
void Shiftleft_NMBTWR(const std::string& op1, const std::string& op2);
void Shiftleft_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMNMWR(const std::string& op1, const std::string& op2);
// NM occurs as op1 and as op2 but not as a result kind. Two NM operands therefore still need a
// member ending in WR, BT, BI, WD or DW.
void Shiftleft_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftleft_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftleft_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_NMWDWR(const std::string& op1, const std::string& op2);
void Shiftleft_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// bit1 stands between op1 and op2, which moves op2 to third place in the members with a BI op1.
// BTBTBT also takes three arguments, but a call written for it does not compile here, because a
// string does not convert to uint8_t.
void Shiftleft_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftleft_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftleft_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Shiftleft_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// The longest parameter list of the set, best read in pairs: op1 with bit1, op2 with bit2, res
// with bitr. The three bits have the same type, so exchanging two of them compiles and attaches
// each to the wrong string.
void Shiftleft_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftleft_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftleft_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// With WD as op1 the bit after op1 is gone again. The digits are 3, 0, 0 in the count described
// above, so 48 members precede this one.
void Shiftleft_WDBTWR(const std::string& op1, const std::string& op2);
void Shiftleft_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDNMWR(const std::string& op1, const std::string& op2);
void Shiftleft_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftleft_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftleft_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_WDWDWR(const std::string& op1, const std::string& op2);
void Shiftleft_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The count ends here with the digits 3, 3, 3, after 63 other members. Members with DW in one or
// more places follow in an order of their own, so a position can no longer be worked out from the
// kinds.
void Shiftleft_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// Seven WR forms open the DW part, none of them with a BI operand. The WR forms that pair DW with
// BI are declared further down, in the BIDW and DWBI groups.
void Shiftleft_BTDWWR(const std::string& op1, const std::string& op2);
void Shiftleft_NMDWWR(const std::string& op1, const std::string& op2);
void Shiftleft_WDDWWR(const std::string& op1, const std::string& op2);
void Shiftleft_DWBTWR(const std::string& op1, const std::string& op2);
void Shiftleft_DWNMWR(const std::string& op1, const std::string& op2);
void Shiftleft_DWWDWR(const std::string& op1, const std::string& op2);
void Shiftleft_DWDWWR(const std::string& op1, const std::string& op2);
// Four members with a BT op1 and a DW result, op2 running BT, NM, BI, WD. The NM, BI and WD groups
// with a DW result further down keep the same order of op2.
void Shiftleft_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// The results here run BT, BI, WD, DW; the WR form of this operand pair is already declared above.
// A second identical declaration is legal C++ and would pass without an error, so look there
// before adding one.
void Shiftleft_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// These complete the BIBT, BINM, BIBI and BIWD families begun among the first 64 members. A change
// to one of those families has to be made in both places.
void Shiftleft_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// Unlike BTDW, NMDW and WDDW, this group keeps its WR form with the others, which gives five
// members in the order WR, BT, BI, WD, DW. The DWBI group after it is laid out the same way.
void Shiftleft_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftleft_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftleft_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftleft_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftleft_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftleft_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// DWNM, DWWD and DWDW have four members each from here on, as their WR forms are among the seven
// declared earlier.
void Shiftleft_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftleft_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftleft_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// The last of 5 x 5 x 5 = 125 members, 64 without DW and 61 with it. They are free functions, so
// changing a parameter list here but not in the definition declares a new overload, and the
// mismatch shows up only at link time, once the changed form is called.
void Shiftleft_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

}  // namespace quarlo
