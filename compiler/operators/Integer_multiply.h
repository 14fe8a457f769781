// The Integer_multiply unit: the members of * for the integer kinds, one per
// Kind_signature in the member grid order, and Declare_long_multiply_work.
// Multiplication is unsigned; a result receives the product reduced to its
// width (a BIT bit 0). The forms, chosen in this order:
//   two constants   folded (the low 32 bits of the product)
//   a BIT operand   the other operand or zero, byte by byte through W
//   DWORD result    "al@mul" (32 x 32 bits); on the 12-bit core, whose
//                   library has no al@mul, "m@py" gives the whole product of
//                   two operands of at most 16 bits, and a wider operand is
//                   reported as not supported there
//   narrower        an operand wider than the result is read through the
//                   result's width (the low bits of a product depend only on
//                   the low bits of its operands)
//   constant        the special forms of Constant_multiply.h
//   hardware        "Mulwf" on the 16-bit core without DIV32
//   otherwise       "m@py"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// Declares PP0 .. PP0HHH, PP2 .. PP2HHH, PP3, PPZ .. PPZHHH and sets
// Long_multiply_required.
void Declare_long_multiply_work();

// One member of * (the signature's six letters, the member's arguments,
// unused places empty or 0).
void Multiply_member(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2,
                     uint8_t bit2, const std::string& res, uint8_t bitr);

// Declares one member of * for each combination of operand and result kinds, named by a six-letter
// signature: two letters for the left operand, two for the right, two for the result. The
// parameters follow the signature from left to right. A BI place adds a uint8_t directly after its
// own name, and a WR place adds nothing, so those members end at the second operand. Each member
// returns void, so a caller learns nothing from the call itself about which form was chosen.
// Signatures without DW come first, and those with a DW place follow.
void Mul_BTBTWR(const std::string& op1, const std::string& op2);
// The result has the width of the operands, so a product above 255 loses its upper part: 200 * 2 =
// 400 leaves 400 - 256 = 144 in res.
void Mul_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// Bit 0 of a product is 1 only when both operands are odd. So 3 * 5 = 15 gives 1 and 2 * 7 = 14
// gives 0, although 14 is not zero. The result is therefore no test for a nonzero product.
void Mul_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// No product is cut here: the largest, 255 * 255 = 65025 (0xFE01), still fits in 16 bits. Both
// bytes of res belong to the result, also when the product is small, as in 2 * 3 = 0x0006.
void Mul_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTNMWR(const std::string& op1, const std::string& op2);
void Mul_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// bit2 belongs to op2 and comes right after it. The mirrored signature BIBTWR takes the uint8_t in
// second place instead, so exchanging the operands of a call means moving the bit along with its
// name.
void Mul_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mul_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mul_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Only the low byte of the product can be left in W: 3 * 0x0102 = 0x0306 gives 0x06. The upper
// byte of the WORD has no influence on that byte.
void Mul_BTWDWR(const std::string& op1, const std::string& op2);
void Mul_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMBTWR(const std::string& op1, const std::string& op2);
void Mul_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMNMWR(const std::string& op1, const std::string& op2);
void Mul_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The result is the product modulo 65536. For example 300 * 300 = 90000 leaves 90000 - 65536 =
// 24464 (0x5F90), while 255 * 257 = 65535 is kept whole.
void Mul_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mul_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mul_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_NMWDWR(const std::string& op1, const std::string& op2);
void Mul_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a BIT on the left, the uint8_t stands between the two names. For the members with two
// operand names and no bit, exchanging op1 and op2 still compiles, because both are strings; here
// the bit keeps the places apart.
void Mul_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mul_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mul_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// Two BIT operands can only give 0 or 1, since 1 * 1 = 1 and every other pair gives 0. In this
// group no result kind cuts the product, and the product equals the AND of the two bits.
void Mul_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Mul_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// This signature uses every parameter a member can have: each of the three names is followed by
// its own uint8_t. The three bits share one type, so a mixed-up order of their values is not
// caught by the compiler.
void Mul_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mul_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mul_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_WDBTWR(const std::string& op1, const std::string& op2);
void Mul_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDNMWR(const std::string& op1, const std::string& op2);
void Mul_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mul_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mul_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_WDWDWR(const std::string& op1, const std::string& op2);
// The low byte of the product needs only the low bytes of the operands. With 0x0103 * 0x0205 =
// 0x20B0F the result is 0x0F, the same as 0x03 * 0x05 = 15.
void Mul_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// From here on each signature has DW in at least one place. The order is less regular than above:
// the BIDW and DWBI groups with the narrower results stand near the end, so it is easier to look
// for a member by its full name than by its position.
void Mul_BTDWWR(const std::string& op1, const std::string& op2);
void Mul_NMDWWR(const std::string& op1, const std::string& op2);
void Mul_WDDWWR(const std::string& op1, const std::string& op2);
void Mul_DWBTWR(const std::string& op1, const std::string& op2);
void Mul_DWNMWR(const std::string& op1, const std::string& op2);
void Mul_DWWDWR(const std::string& op1, const std::string& op2);
void Mul_DWDWWR(const std::string& op1, const std::string& op2);
// Two BYTE operands reach at most 0xFE01, so the upper two bytes of the DWORD are zero for every
// product. They are still part of res and must not keep an earlier value.
void Mul_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// A DWORD operand can push the product past 32 bits even when the other operand is a small BYTE: 2
// * 0x80000000 = 0x100000000, of which res receives 0.
void Mul_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Two WORD operands cannot overflow the DWORD: 0xFFFF * 0xFFFF = 0xFFFE0001. This is the widest
// pair of operands for which the whole product always fits in res.
void Mul_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// A product with a BIT is either the other operand or zero. For the DWORD 0x12345678 that leaves
// 0x78 or 0x00 in W.
void Mul_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mul_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mul_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mul_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mul_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mul_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mul_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mul_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Only the low halves of the operands count for a WORD result. For 0x00010002 * 0x00010003 the low
// word of the product is 2 * 3 = 6, and the upper halves add only multiples of 65536.
void Mul_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// The result is the product modulo 2^32. So 65535 * 65537 = 0xFFFFFFFF is still exact, while 65536
// * 65536 gives 0.
void Mul_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

}  // namespace quarlo
