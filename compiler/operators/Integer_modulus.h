// The Integer_modulus unit: the members of // for the integer kinds, one per
// Kind_signature in the member grid order. res = op1 // op2, the remainder
// of the unsigned division (op1 the dividend), through the routines and
// prologues of Integer_divide.h: "d@vd" leaves the remainder in PP2:PP2H
// (read from there on every core), "l@mod" in PP2... In the 16-bit members a
// BIT dividend, and a BIT divisor except in Mod_WDBIWR, is error 9
// "MODULUS". Constant divisors that are powers of two (and 1) are written
// as masks and copies.
#pragma once

#include <cstdint>
#include <string>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

// The inline forms of a constant divisor c (at most 65535) for Mod_BTNMWR,
// Mod_BTNMBT, Mod_WDNMWR, Mod_WDNMBT and Mod_WDNMWD; false (nothing written)
// for any other member or divisor.
bool Modulus_by_special_constant(const Kind_signature& signature, const std::string& op1, uint32_t c,
                                 const std::string& res);

// The name spells the parameter list: the first two letters give the kind of op1, the next two
// that of op2, the last two that of the result. A BI operand brings its bit number directly after
// its own name, a BI result brings bitr at the end, and a WR result has no res at all. The 64
// members from here to Mod_WDWDWD pair four operand kinds with four operand kinds and four result
// kinds, the result changing fastest.
void Mod_BTBTWR(const std::string& op1, const std::string& op2);
void Mod_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a constant divisor that is a power of two the remainder is just the low bits: 29 // 8 is 29
// & 7 = 5. A divisor of 1 leaves 0, and a byte is its own remainder for 256 and above, as in 200
// // 256 = 200.
void Mod_BTNMWR(const std::string& op1, const std::string& op2);
void Mod_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
// The BI and WD results of this operand pair are not among the members Modulus_by_special_constant
// accepts, so it returns false for them even when the divisor is a power of two.
void Mod_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT divisor can only be 0 or 1, and division by 1 leaves 0, so no useful remainder exists for
// this group. The members still have their place, because the grid has one for every signature.
void Mod_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mod_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mod_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// A remainder never exceeds its dividend, so with a byte dividend it fits a byte whatever the word
// divisor is: 200 // 1000 = 200, and 200 // 150 = 50.
void Mod_BTWDWR(const std::string& op1, const std::string& op2);
void Mod_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// Here the constant is the dividend. The power of two forms need a constant divisor, so none of
// them applies to this group.
void Mod_NMBTWR(const std::string& op1, const std::string& op2);
void Mod_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// Both operands are constants, so the remainder is known while compiling: 1000 // 7 = 6, since 7 *
// 142 = 994.
void Mod_NMNMWR(const std::string& op1, const std::string& op2);
void Mod_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mod_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mod_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// A constant dividend over a word divisor gives a remainder that depends on the run-time divisor:
// 1000 // 300 = 100, but 1000 // 2000 = 1000.
void Mod_NMWDWR(const std::string& op1, const std::string& op2);
void Mod_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT dividend moves bit1 between op1 and op2. All the bit numbers are uint8_t, so the compiler
// cannot tell a swapped pair apart; in the widest form the order is op1, bit1, op2, bit2, res,
// bitr.
void Mod_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mod_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mod_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Mod_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mod_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mod_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The remainder is below the byte divisor, hence at most 254, so a byte result holds it in full
// although the dividend is a word: 1000 // 7 = 6.
void Mod_WDBTWR(const std::string& op1, const std::string& op2);
void Mod_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// For a word dividend the mask may reach into the high byte: 0x1234 // 256 = 0x34 needs the low
// byte only, while 0x1234 // 4096 = 0x234 needs both. The WR, BT and WD results of this pair are
// the ones with inline forms.
void Mod_WDNMWR(const std::string& op1, const std::string& op2);
void Mod_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
// The BI result stands apart from its three neighbours: Modulus_by_special_constant does not write
// it.
void Mod_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// This is the one 16-bit member with a BIT divisor that is not an error; the three that follow it
// are.
void Mod_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mod_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mod_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// With two words the remainder can reach 65534, so unlike the byte divisor members it may not fit
// a byte result: 50000 // 40000 = 10000, which is 0x2710.
void Mod_WDWDWR(const std::string& op1, const std::string& op2);
void Mod_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The 32-bit signatures begin here with seven WR results. The WR members that pair a DW with a BIT
// are not in this run; they head their own groups, Mod_BIDWWR and Mod_DWBIWR.
void Mod_BTDWWR(const std::string& op1, const std::string& op2);
void Mod_NMDWWR(const std::string& op1, const std::string& op2);
void Mod_WDDWWR(const std::string& op1, const std::string& op2);
void Mod_DWBTWR(const std::string& op1, const std::string& op2);
void Mod_DWNMWR(const std::string& op1, const std::string& op2);
void Mod_DWWDWR(const std::string& op1, const std::string& op2);
void Mod_DWDWWR(const std::string& op1, const std::string& op2);
// A DW result of operands of 16 bits or fewer never needs its upper half, because the remainder
// stays below 65536; those two bytes of the value are 0.
void Mod_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// A dividend smaller than the divisor is its own remainder, so a byte over a large DW comes back
// unchanged: 200 // 100000 = 200.
void Mod_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// These four complete the BIT dividend for a DW result; the DW divisor for a BIT dividend follows
// separately, from Mod_BIDWWR on.
void Mod_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// The remainder is bounded by the word dividend, so a WD result holds it in full, while a BT
// result may be too narrow: 50000 // 100000 = 50000.
void Mod_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// A byte divisor keeps the remainder at 254 or less even for a 32-bit dividend: 100000 // 7 = 5,
// since 7 * 14285 = 99995.
void Mod_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// The error 9 rule is stated for the 16-bit members, so do not carry it over to the BIT and DW
// pairs here and from Mod_DWBIWR on.
void Mod_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mod_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mod_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mod_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mod_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mod_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// A constant divisor of a DW has no form in Modulus_by_special_constant, which returns false here
// even for a power of two.
void Mod_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
// The remainder is below the word divisor, so a WD result is wide enough for any DW dividend:
// 100000 // 30000 = 10000.
void Mod_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// Only here can the remainder need more than 16 bits. The division is unsigned, so operands above
// 2147483647 count as large positives: 4000000000 // 3000000000 = 1000000000.
void Mod_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mod_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mod_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs the 125 members.
void Install_modulus_generators();

}  // namespace quarlo
