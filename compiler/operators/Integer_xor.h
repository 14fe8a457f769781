// The Integer_xor unit: the generators of the operator ^ for the integer kinds,
// one member per Kind_signature (op1, op2 and result kind words), in the
// member grid order. Each member takes op1, [bit1], op2, [bit2], [res],
// [bitr] and writes result = op1 ^ op2 through the instruction writer;
// a BIT counts as 0 or 1 and every result is the exact value truncated to
// the result's width (integer operators are unsigned).
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The last two letters of a signature set the result's form. WR has no res argument because the
// value stays in W, BT stores one byte, WD two, DW four, and BI one bit picked by bitr. In the
// shared operand code NM is a constant passed as text, and bytes above the low one are named by
// adding H, HH or HHH to the register's name.
void Xor_BTBTWR(const std::string& op1, const std::string& op2);
void Xor_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// A BI result takes bit 0 of the xor, not whether the xor is zero: 6 ^ 3 = 5 sets the bit, while 6
// ^ 4 = 2 clears it.
void Xor_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The result is wider than both operands, so Bitwise_bytes xors the low bytes and treats the
// missing upper bytes as 0, which makes the result's high byte a plain clear.
void Xor_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTNMWR(const std::string& op1, const std::string& op2);
void Xor_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
// Only bit 0 of the constant can matter here. For this signature Bitwise_member copies bit 0 of
// op1 when the constant is even, and goes through W with an exclusive or when it is odd.
void Xor_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The constant may be wider than op1, and its high byte then passes straight into the result: 15 ^
// 4660 works on 15 and 52 for the low byte, giving 59, and loads 18 above it, giving 4667.
void Xor_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
// When res is op1, Bitwise_member can update it in place outside the 16-bit core: W is loaded with
// 1, the bit is tested, and the xor into res is skipped if the bit is clear. That needs both
// registers in one bank with no bank line between them, because a skip guards just one
// instruction.
void Xor_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Xor_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_BTWDWR(const std::string& op1, const std::string& op2);
void Xor_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMBTWR(const std::string& op1, const std::string& op2);
void Xor_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// With two constants Emit_integer_operation folds the value while generating, so 12 ^ 10 becomes a
// load of 6 into W with no exclusive or at run time.
void Xor_NMNMWR(const std::string& op1, const std::string& op2);
void Xor_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Xor_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// An even constant makes this a bit copy and an odd one an inversion. In the inverting case
// Bitwise_member ends with an unconditional Xorlw, since Flag_store reads the zero flag and Movlw
// does not set it.
void Xor_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
// The bit can change only the low byte. For a constant above 255 Bitwise_member stores W first and
// then loads the upper byte as a literal: 513 with the bit set gives low byte 0 and high byte 2,
// which is 512.
void Xor_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_NMWDWR(const std::string& op1, const std::string& op2);
void Xor_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Xor_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// Where Flag_store writes the result, op1 xor op2 must first be cut to bit 0. With op2 = 2 and the
// bit clear, W would otherwise stay 2, the zero flag would be clear and the result bit would be
// set, although bit 0 is 0.
void Xor_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Xor_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Xor_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// Both source bits are read into W before the result bit is written, so res and bitr may name one
// of the sources. With both bits set W goes 0, 1, 0 and the result is cleared.
void Xor_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Xor_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Xor_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_WDBTWR(const std::string& op1, const std::string& op2);
void Xor_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDNMWR(const std::string& op1, const std::string& op2);
void Xor_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Xor_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Xor_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Only the low bytes reach W, so a zero in W does not show that the words are equal: 4660 ^ 52
// leaves 0 because both low bytes are 52.
void Xor_WDWDWR(const std::string& op1, const std::string& op2);
void Xor_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Exclusive or has no carry between bytes, and Bitwise_bytes reads byte i of both operands before
// it writes byte i of the result. So res may be op1 or op2 without a temporary copy, unlike a
// difference, which is built in PP2 when res is op2.
void Xor_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTDWWR(const std::string& op1, const std::string& op2);
void Xor_NMDWWR(const std::string& op1, const std::string& op2);
void Xor_WDDWWR(const std::string& op1, const std::string& op2);
void Xor_DWBTWR(const std::string& op1, const std::string& op2);
void Xor_DWNMWR(const std::string& op1, const std::string& op2);
void Xor_DWWDWR(const std::string& op1, const std::string& op2);
void Xor_DWDWWR(const std::string& op1, const std::string& op2);
void Xor_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Three widths meet here, and each operand counts as 0 above its own: 255 ^ 258 = 509, with the
// top two result bytes cleared.
void Xor_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The upper two bytes of op2 are dropped, so 1 ^ 65537 stores 0 in the word.
void Xor_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// The folded value is passed to the double word loader as signed decimal text, so 2147483648 ^ 1
// is loaded as -2147483647, which has the same 32 bits.
void Xor_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// A zero byte in the constant leaves the matching byte of op2 as it is. When res is op2 and the
// constant is 255, Bitwise_bytes writes code for the low byte alone.
void Xor_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Xor_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Xor_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Xor_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Xor_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Only the low byte depends on the bit. When res is another register the upper three bytes still
// have to be copied from op1, while an in-place update leaves them untouched.
void Xor_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Xor_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Xor_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Xor_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// When res is neither operand, Bitwise_bytes forms each of the four bytes in W and then stores it,
// so W holds no useful value afterwards and both operands keep theirs.
void Xor_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs every member above into the generator registry.
void Install_xor_generators();

}  // namespace quarlo
