// The Integer_divide unit: the members of / for the integer kinds, one per
// Kind_signature in the member grid order, and the two prologues that the
// modulus unit shares.
//
// res = op1 / op2, op1 the dividend and op2 the divisor, both unsigned.
//   16-bit members (no DWORD anywhere): "d@vd" divides PP0:PP0H by PP1:PP1H,
//     quotient in PP0:PP0H (and W on the 14- and 16-bit cores), remainder
//     in PP2:PP2H; a BYTE or BIT operand is widened with a cleared high
//     byte; a BIT divisor is error 9 "DIVIDE".
//   32-bit members: "l@div" divides PP0.. by PP2.., quotient in PP0..; not
//     in the 12-bit library, so error 9 "DIVIDE" on that core.
//   Two constants fold at compile time (a zero divisor folds to 0).
//   Constant divisors that are powers of two (and 1) are written inline
//     (Power_of_two_division.h).
// Wide values are never cut to 16 bits: a constant divisor above 65535
// gives quotient 0 (remainder the dividend); a constant dividend above
// 65535 is divided in two steps through "d@vd" and "d@vd2"; a DWORD divisor
// of a BYTE or WORD dividend takes the 16-bit routine only while its upper
// word is 0 and otherwise gives quotient 0 (remainder the dividend).
// A divisor of 0 at run time gives the quotient with every bit set (65535,
// or 4294967295 for the 32-bit routine) and the dividend as remainder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// Requirement flags of the division routines.
inline constexpr std::string_view Divide_required = "Divide_required";            // d@vd, d@vd2
inline constexpr std::string_view Long_divide_required = "Long_divide_required";  // l@div, l@mod

// Declares PP0, PP0H, PP1, PP1H, PP2, PP2H, PP3; sets Divide_required.
void Declare_divide_work();
// Declares PP0..PP0HHH, PP2..PP2HHH, PP3, PP3H, PPZ..PPZHHH; sets
// Long_divide_required.
void Declare_long_divide_work();

// What a member keeps of the division.
enum class Division_result : uint8_t { Quotient, Remainder };

// The shared shape of the / and // members: the member's signature
// ("BTNMBT") says how each operand and the result are read.
void Division_member(Division_result kept, std::string_view signature, const std::string& op1, uint8_t bit1,
                     const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);

void Div_BTBTWR(const std::string& op1, const std::string& op2);
void Div_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTNMWR(const std::string& op1, const std::string& op2);
void Div_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Div_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Div_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_BTWDWR(const std::string& op1, const std::string& op2);
void Div_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMBTWR(const std::string& op1, const std::string& op2);
void Div_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMNMWR(const std::string& op1, const std::string& op2);
void Div_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Div_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Div_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_NMWDWR(const std::string& op1, const std::string& op2);
void Div_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Div_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Div_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Div_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Div_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Div_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_WDBTWR(const std::string& op1, const std::string& op2);
void Div_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDNMWR(const std::string& op1, const std::string& op2);
void Div_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Div_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Div_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_WDWDWR(const std::string& op1, const std::string& op2);
void Div_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTDWWR(const std::string& op1, const std::string& op2);
void Div_NMDWWR(const std::string& op1, const std::string& op2);
void Div_WDDWWR(const std::string& op1, const std::string& op2);
void Div_DWBTWR(const std::string& op1, const std::string& op2);
void Div_DWNMWR(const std::string& op1, const std::string& op2);
void Div_DWWDWR(const std::string& op1, const std::string& op2);
void Div_DWDWWR(const std::string& op1, const std::string& op2);
void Div_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Div_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Div_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Div_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Div_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Div_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Div_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Div_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs the 125 members.
void Install_divide_generators();

}  // namespace quarlo
