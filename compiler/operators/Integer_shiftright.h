// The Integer_shiftright unit: the members of >> for the integer kinds, one
// per Kind_signature in the member grid order. Each writes
// res = op1 >> op2 (op2 the count) through the shapes of Shift_patterns.h:
// a logical shift, zeros entering at the top of op1's width, the result
// truncated to its width; a BIT operand is not supported (error 9
// "SHIFT RIGHT").
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// Declares one function for each combination of five kinds for op1, five for op2 and five for the
// destination, 125 in all. The three letter pairs in a name give those kinds in that order, and
// the parameters follow the same order, each bit number directly after the string it belongs to.
// Nothing is returned, so a caller learns neither the result nor a failure from the call itself.
// Many members share a parameter list, so the name alone selects the behaviour and the compiler
// cannot catch a call to the wrong one.
void Shiftright_BTBTWR(const std::string& op1, const std::string& op2);
// The zeros entering at the top matter when op1's highest bit is set: for an 8-bit op1 of 0x90 and
// a count of 3 the result is 0x12, where a sign-keeping shift would give 0xF2. Code that expects a
// signed right shift must not be routed here.
void Shiftright_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// A destination pair of BI adds bitr as the last argument, next to res. It is a uint8_t, so a
// wider integer is narrowed without an error: 256 arrives as 0. Check the range before the call.
void Shiftright_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// The parameter list equals that of Shiftright_BTBTWR. Overloading could not keep the two apart,
// which is why the kinds are spelled out in the function name.
void Shiftright_BTNMWR(const std::string& op1, const std::string& op2);
void Shiftright_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// With BI as the second pair, bit2 follows op2. A WR member has no res, so here bit2 closes the
// list and must not be mistaken for a destination bit.
void Shiftright_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftright_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Two uint8_t arguments occur here, bit2 for op2 and bitr for res. Swapping them still compiles,
// as does swapping any two of the strings, so compare the argument order with the name when adding
// a call.
void Shiftright_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftright_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_BTWDWR(const std::string& op1, const std::string& op2);
void Shiftright_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Operand order matters, since a shift does not commute: op1 is the value and op2 the count. With
// 12 and 2 the result is 3, while the swapped call shifts 2 right by 12 and gives 0.
void Shiftright_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// From here to Shiftright_NMWDWD the parameter lists repeat those of the BT group one for one;
// only the kind of op1 differs.
void Shiftright_NMBTWR(const std::string& op1, const std::string& op2);
void Shiftright_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMNMWR(const std::string& op1, const std::string& op2);
void Shiftright_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftright_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftright_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_NMWDWR(const std::string& op1, const std::string& op2);
void Shiftright_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With BI as the first pair, bit1 stands between op1 and op2. A call written for a BT, NM or WD
// op1 therefore cannot be turned into this one by changing the name alone.
void Shiftright_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftright_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftright_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Shiftright_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// The longest list: three strings, each followed by its own bit number. Leaving out a string is
// normally a compile error, because an integer does not convert to std::string; a literal 0 is the
// exception before C++23, since it converts to a null char pointer.
void Shiftright_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftright_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftright_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The order up to Shiftright_WDWDWD is regular: the third pair changes fastest (WR, BT, BI, WD),
// then the second, then the first (both BT, NM, BI, WD). Counting from 0, this member is 2*16 +
// 3*4 + 2 = 46.
void Shiftright_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_WDBTWR(const std::string& op1, const std::string& op2);
void Shiftright_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDNMWR(const std::string& op1, const std::string& op2);
// Truncation drops the high bits after the shift: a 16-bit op1 of 0x1234 with a count of 4 gives
// 0x0123, and an 8-bit res then keeps 0x23.
void Shiftright_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftright_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftright_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_WDWDWR(const std::string& op1, const std::string& op2);
void Shiftright_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// From here on every member has DW in at least one position. These 61 are not in the regular
// nesting of the 64 before them, so a position cannot be computed by the same formula.
void Shiftright_BTDWWR(const std::string& op1, const std::string& op2);
void Shiftright_NMDWWR(const std::string& op1, const std::string& op2);
void Shiftright_WDDWWR(const std::string& op1, const std::string& op2);
void Shiftright_DWBTWR(const std::string& op1, const std::string& op2);
void Shiftright_DWNMWR(const std::string& op1, const std::string& op2);
void Shiftright_DWWDWR(const std::string& op1, const std::string& op2);
void Shiftright_DWDWWR(const std::string& op1, const std::string& op2);
// DW as the destination adds no extra argument; res is passed just as for BT or WD.
void Shiftright_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// The members with BI first and DW last keep bit1 after op1 but take no bitr, as only a BI
// destination has one.
void Shiftright_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// DW as the count kind leaves the list unchanged too, so this one matches Shiftright_BIBTWR
// argument for argument.
void Shiftright_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Shiftright_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Shiftright_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// DW first and BI second: the bit number belongs to the count, not to the value being shifted.
void Shiftright_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Shiftright_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Shiftright_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Shiftright_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Shiftright_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Shiftright_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// The last of the 125 combinations. A changed parameter list here must be changed in the
// definition as well: C++ treats a differing list as another overload, so the mismatch surfaces as
// an unresolved symbol at link time.
void Shiftright_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

}  // namespace quarlo
