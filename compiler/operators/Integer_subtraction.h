// The Integer_subtraction unit: the generators of the operator - for the integer kinds,
// one member per Kind_signature (op1, op2 and result kind words), in the
// member grid order. Each member takes op1, [bit1], op2, [bit2], [res],
// [bitr] and writes result = op1 - op2 through the instruction writer;
// a BIT counts as 0 or 1 and every result is the exact value truncated to
// the result's width (integer operators are unsigned).
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// A WR signature has no res parameter: the low byte of the difference is left in W. The caller has
// to use it before emitting anything else that changes W.
void Sub_BTBTWR(const std::string& op1, const std::string& op2);
// op1, op2 and res share one type, so arguments given in the wrong order compile without
// complaint. The order matters more here than for addition, because exchanging op1 and op2 negates
// the result.
void Sub_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// res names the register that holds the result bit and bitr is the bit's position in it, from 0 to
// 7. The bit receives the lowest bit of the difference, not a test for a nonzero value: 6 - 4 is 2
// and gives 0.
void Sub_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The result is wider than both operands, so a negative difference fills the high byte: 0 - 1 is
// 0xFFFF. Read as an unsigned WORD, that is 65535.
void Sub_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTNMWR(const std::string& op1, const std::string& op2);
void Sub_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT operand takes two arguments, the name of its register and its position there. The position
// comes directly after the name it belongs to.
void Sub_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
// res may be the same register as op1. That case can be reduced to changing the one register,
// without a separate store.
void Sub_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Sub_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_BTWDWR(const std::string& op1, const std::string& op2);
void Sub_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// For an NM operand the string holds the text of a constant and not the name of a register. Here
// the constant is op1, the value that op2 is taken from.
void Sub_NMBTWR(const std::string& op1, const std::string& op2);
void Sub_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMNMWR(const std::string& op1, const std::string& op2);
void Sub_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// The constant is op1 and the bit is op2, so the result is the constant itself or one less: 8
// gives 8 or 7, and 0 gives 0 or 0xFF.
void Sub_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Sub_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Sub_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_NMWDWR(const std::string& op1, const std::string& op2);
void Sub_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// bit1 stands between op1 and op2, so the parameter list differs from that of Sub_BTBIWR, where
// the position comes last.
void Sub_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Sub_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
// Besides generating code, this member reports a warning when the constant is above 1.
void Sub_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Sub_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// The longest parameter list of the set, with a position after each of the three names. All three
// positions are uint8_t, so mixing them up isn't caught at compile time.
void Sub_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Sub_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Sub_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// Only the low byte of the WORD op1 matters for a result in W: 0x0105 - 0x02 leaves 0x03.
void Sub_WDBTWR(const std::string& op1, const std::string& op2);
void Sub_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDNMWR(const std::string& op1, const std::string& op2);
void Sub_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// res may be the same register as op1, in which case both bytes are updated in place. The low byte
// is done first, because its borrow is needed for the high one.
void Sub_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Sub_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Sub_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_WDWDWR(const std::string& op1, const std::string& op2);
void Sub_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// res may be the same register as op1 or as op2. In both cases each byte of op2 is read before it
// can be overwritten.
void Sub_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The declarations from here on have a DWORD as an operand or as the result. Where the result is
// no wider than a WORD, the upper half of a DWORD operand has no effect on it.
void Sub_BTDWWR(const std::string& op1, const std::string& op2);
void Sub_NMDWWR(const std::string& op1, const std::string& op2);
void Sub_WDDWWR(const std::string& op1, const std::string& op2);
void Sub_DWBTWR(const std::string& op1, const std::string& op2);
void Sub_DWNMWR(const std::string& op1, const std::string& op2);
void Sub_DWWDWR(const std::string& op1, const std::string& op2);
void Sub_DWDWWR(const std::string& op1, const std::string& op2);
// The DWORD result is filled in all four bytes, so a borrow out of the low byte reaches the top: 2
// - 3 is 0xFFFFFFFF.
void Sub_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
// The generated code uses PP3 to hold the bit as a BYTE, so a value kept there doesn't survive the
// operation. The same is true of the other members with a single BIT operand and a DWORD result.
void Sub_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// A constant smaller than op2 wraps at 32 bits: 1 - 2 is stored as 0xFFFFFFFF, not as 0x000000FF.
void Sub_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The generated code uses two registers, PP3 for the first bit and PP3H for the second, so neither
// keeps its earlier value.
void Sub_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Gives the same code as Sub_WDWDWD, so the rules about res being one of the operands are the same
// too.
void Sub_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Sub_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The generated code subtracts in the opposite order, op2 minus the bit. That is allowed only
// because a single result bit is kept, so the sequence can't be reused for a wider result.
void Sub_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Sub_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The bit is worth at most 1, but the result still wraps when the low byte of op1 is 0: 0x0100 - 1
// leaves 0xFF in W.
void Sub_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Sub_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Sub_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Sub_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Two bytes of the difference are written to res, whatever the size of op1: 0x00020000 - 1 is
// 0x0001FFFF, and res receives 0xFFFF.
void Sub_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Sub_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Sub_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// The one signature in which both operands and the result are DWORDs, so no operand byte can be
// left out and a borrow may pass through the full width.
void Sub_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs every member above into the generator registry.
void Install_subtraction_generators();

}  // namespace quarlo
