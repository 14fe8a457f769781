// The Integer_dig unit: the members of DIG for the integer kinds, one per
// Kind_signature in the member grid order.
//
// res = decimal digit op2 of the unsigned value op1 (0 the units; 0 for a
// digit the value does not have). "dig" takes the value in PP0:PP0H and the
// digit number in W and returns the digit in W and PP2 ("Movfw PP2" follows
// the call on the 12-bit core). The digit number is a byte (a WORD, DWORD or
// constant above 255 counts as 255, a BIT as 0 or 1). A DWORD value, or a
// constant value above 65535, is divided by 10 over all 32 bits instead
// (PP7..PP7HHH, the count in PP8), through the 32-bit division and modulus
// members; the 12-bit core, without them, reports "Unsupported DIG
// operation".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// The view points at a string literal, so it stays valid for the whole run, and inline gives every
// unit that includes this header the same object. Setting and testing the requirement depend on
// identical text, so use the constant rather than typing the string again. Declare_dig_work sets
// it together with the work registers, which keeps a request for the "dig" routine from arriving
// without the variables that routine works in.
inline constexpr std::string_view Dig_required = "Dig_required";  // dig

// Declares PP0, PP0H, PP1, PP1H, PP2, PP2H, PP3, PP3H; sets Dig_required.
void Declare_dig_work();

// The shared shape of the members.
void Digit_member(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2,
                  uint8_t bit2, const std::string& res, uint8_t bitr);

// The letters after Dig_ give the kinds of op1, op2 and the result, in that order. From here to
// Dig_WDWDWD the order is a full grid of 4 by 4 by 4, 64 members, with the result kind changing
// fastest and op1 slowest. A WR ending means there is no res parameter, because the digit is
// handed back in W. With op1 = 1234, digit number 0 gives 4, 3 gives 1 and 4 gives 0.
void Dig_BTBTWR(const std::string& op1, const std::string& op2);
void Dig_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// A BI kind in the name adds a uint8_t bit number directly after the string it belongs to: bit1
// after op1, bit2 after op2, bitr after res. The strings share one type, so swapping op1 and op2
// still compiles and silently asks for a digit of the wrong operand.
void Dig_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// A digit is at most 9, so a result wider than a byte has only zeros above its low byte.
void Dig_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// A constant reaches the member as text, like a variable name, so its size has to be worked out
// from the string. As a digit number, 300 is taken as 255, and the result is 0.
void Dig_BTNMWR(const std::string& op1, const std::string& op2);
void Dig_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A single bit as digit number can select only the units or the tens: for op1 = 57 the result is 7
// when the bit is clear and 5 when it is set.
void Dig_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Dig_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Dig_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The limit of 255 matters here because the low byte alone would mislead. Digit number 256 has a
// low byte of 0 and would pick the units digit; counted as 255 it lies beyond the last digit and
// gives 0.
void Dig_BTWDWR(const std::string& op1, const std::string& op2);
void Dig_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a constant as op1, the value itself chooses the path: 65535 still fits PP0:PP0H and goes
// through "dig", while 65536 needs the 32-bit division. Cutting a larger constant to 16 bits would
// give wrong digits: 70000 would become 4464, whose digit 4 is 0 instead of 7.
void Dig_NMBTWR(const std::string& op1, const std::string& op2);
void Dig_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMNMWR(const std::string& op1, const std::string& op2);
void Dig_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Dig_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Dig_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_NMWDWR(const std::string& op1, const std::string& op2);
void Dig_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// A bit as op1 is worth 0 or 1, so digit 0 is the bit itself and every higher digit is 0. Here
// bit1 sits between the two operand names, unlike bit2 in Dig_BTBIWR, which comes last.
void Dig_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Dig_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Dig_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Dig_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// This is the longest parameter list, with all three bit numbers present. Each is a plain uint8_t,
// so the compiler cannot tell when two of them are exchanged.
void Dig_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Dig_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Dig_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The value is read as unsigned, so 65535 has the digits 5, 3, 5, 5, 6 counted from the units and
// is not treated as -1. Five digits is the most 16 bits can give, so digit number 5 and above
// yields 0.
void Dig_WDBTWR(const std::string& op1, const std::string& op2);
void Dig_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDNMWR(const std::string& op1, const std::string& op2);
void Dig_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Dig_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Dig_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_WDWDWR(const std::string& op1, const std::string& op2);
void Dig_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// The grid order ends here: the remaining 61 members are those with DW in at least one position. A
// DW digit number does not by itself call for the 32-bit division, since that choice rests on op1.
// All its upper bytes count towards the limit: 65536 has two zero low bytes, yet must act as 255
// and not as 0.
void Dig_BTDWWR(const std::string& op1, const std::string& op2);
void Dig_NMDWWR(const std::string& op1, const std::string& op2);
void Dig_WDDWWR(const std::string& op1, const std::string& op2);
// A DW value takes the 32-bit path whatever its current contents, because its size is known only
// when the generated code runs. For 123456 and digit number 2, two divisions by 10 leave 1234, and
// the remainder by 10 is 4.
void Dig_DWBTWR(const std::string& op1, const std::string& op2);
void Dig_DWNMWR(const std::string& op1, const std::string& op2);
void Dig_DWWDWR(const std::string& op1, const std::string& op2);
void Dig_DWDWWR(const std::string& op1, const std::string& op2);
// DW stands only in the result position here, so the digit is still found by the 16-bit route and
// only the store is wider.
void Dig_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// Value and digit number are judged separately: a constant op1 above 65535 selects the 32-bit
// division, while op2 is reduced to a byte on either route.
void Dig_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// The largest 32-bit value, 4294967295, has ten digits, so digit number 9 gives 4 and 10 or more
// gives 0. Ten divisions by 10 bring any 32-bit value down to 0.
void Dig_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// The BI and DW pairings with a WR result stand here and at Dig_DWBIWR, apart from the run of WR
// members that starts at Dig_BTDWWR. Look in both places when checking that a signature is
// present.
void Dig_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Dig_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Dig_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Dig_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Dig_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Dig_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// With both operands DW, the two rules apply together: op1 keeps all 32 bits for the division,
// while op2 is cut to the byte count held in PP8.
void Dig_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Dig_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Dig_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// The last of the 5 by 5 by 5 combinations. A member declared here is reached through the
// generators only once Install_dig_generators registers it, so a change to this list has to be
// matched there.
void Dig_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs the 125 members.
void Install_dig_generators();

}  // namespace quarlo
