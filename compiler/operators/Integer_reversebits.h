// The Integer_reversebits unit: the members of REV for the integer kinds, one
// per Kind_signature in the member grid order.
//
// res = the low op2 bits of op1 in reverse order (bit 0 becomes bit op2-1,
// the bits above are 0; a count of 0 gives 0). The count is a byte: a WORD,
// DWORD or constant above 255 counts as 255 (nothing of 32 bits is left
// below bit 32 then), a BIT as 0 or 1.
//   "r@bs"   value PP0:PP0H, count W -> PP0:PP0H (W = PP0 on the 14- and
//            16-bit cores; "Movfw PP0" follows on the 12-bit core);
//   "r@bs32" value PP2..PP2HHH, count W -> PP0..PP0HHH, W = PP0; not in the
//            12-bit library ("Unsupported REV operation" there).
// Every signature with a DWORD operand runs "r@bs32" with the value
// widened to 32 bits and takes its result's low part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// As an inline constant it is one object across all units that include this header, and the view
// points at a literal with static lifetime, so it may be stored or passed on without a copy. It is
// separate from the 32-bit key because a program can need either routine without the other.
inline constexpr std::string_view Reverse_required = "Reverse_required";      // r@bs
// Belongs to the signatures that contain DW. The 12-bit library has no such routine, so none of
// those signatures can be served on that core.
inline constexpr std::string_view Reverse32_required = "Reverse32_required";  // r@bs32

// Declares PP0, PP0H, PP1, PP1H; sets Reverse_required.
void Declare_reverse_work();
// Declares PP0..PP0HHH, PP2..PP2HHH; sets Reverse32_required.
void Declare_reverse32_work();

// The shared shape of the members.
void Reverse_member(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2,
                    uint8_t bit2, const std::string& res, uint8_t bitr);

// The letters after Rev_ are three pairs: value op1, count op2, result. This first block of 64
// runs through BT, NM, BI, WD for op1, the same four for op2, and WR, BT, BI, WD for the result,
// which changes fastest. So NMBIWD stands at offset 1*16 + 2*4 + 3 = 27.
void Rev_BTBTWR(const std::string& op1, const std::string& op2);
// A result pair other than WR adds res as the destination. Example: op1 = 22 (10110) with a count
// of 5 gives 01101, which is 13.
void Rev_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// bitr belongs to res, not to an operand: a BI place is given by a name and a bit number together.
void Rev_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// A count above 8 carries bits of a byte value past bit 7, where a WD result still holds them: op1
// = 1 with a count of 12 sets bit 11, giving 0x0800.
void Rev_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// A constant count is passed as text like any other operand. 300 counts as 255, which leaves a
// result of 0.
void Rev_BTNMWR(const std::string& op1, const std::string& op2);
void Rev_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a BI count there are only two outcomes: 0 gives 0, and 1 gives bit 0 of op1 unchanged. For
// op1 = 7 that is 0 or 1.
void Rev_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Rev_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Rev_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The whole word decides the count, not just its low byte: 0x0105 counts as 255 and clears the
// result, where the low byte alone would reverse five bits.
void Rev_BTWDWR(const std::string& op1, const std::string& op2);
void Rev_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// Here the constant is the value being reversed and op2 is still the count: 6 (110) with a count
// of 3 gives 011, which is 3.
void Rev_NMBTWR(const std::string& op1, const std::string& op2);
void Rev_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMNMWR(const std::string& op1, const std::string& op2);
void Rev_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Rev_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Rev_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_NMWDWR(const std::string& op1, const std::string& op2);
void Rev_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// bit1 follows op1 directly, so op2 is the third parameter. The value is 0 or 1, so the result has
// at most one bit set, at op2-1: a set bit with a count of 6 gives 0x20.
void Rev_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Rev_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Rev_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// With a BIT on both sides the reversal comes down to op1 AND op2: a count of 0 gives 0, and a
// count of 1 returns the single bit of op1.
void Rev_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Rev_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Rev_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Rev_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// A count below 16 drops the upper bits of the word before the rest is mirrored: 0x1234 gives 0x2C
// for a count of 8, taken from 0x34 alone, and 0x2C48 for a count of 16.
void Rev_WDBTWR(const std::string& op1, const std::string& op2);
void Rev_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDNMWR(const std::string& op1, const std::string& op2);
void Rev_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Rev_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Rev_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// Counts from 17 to 31 push the lowest bits out of the 16-bit result: with a count of 20, bit 0
// would land on 19 and is lost, while bit 15 lands on 4, so 0x8000 gives 0x0010.
void Rev_WDWDWR(const std::string& op1, const std::string& op2);
void Rev_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// DW signatures are appended after the block of 64 and not woven into it. These seven have a WR
// result; the BI pairs with DW are not among them and follow further down.
void Rev_BTDWWR(const std::string& op1, const std::string& op2);
void Rev_NMDWWR(const std::string& op1, const std::string& op2);
void Rev_WDDWWR(const std::string& op1, const std::string& op2);
// The count still selects from the low end of a DWORD: 0x12345678 with a count of 8 reverses only
// 0x78 and gives 0x1E.
void Rev_DWBTWR(const std::string& op1, const std::string& op2);
void Rev_DWNMWR(const std::string& op1, const std::string& op2);
void Rev_DWWDWR(const std::string& op1, const std::string& op2);
// A count of 32 mirrors the full value, so 1 becomes 0x80000000. A count of 40 sends bit b to
// 39-b, so only bits 8 to 31 of op1 survive; from 64 up the result is 0.
void Rev_DWDWWR(const std::string& op1, const std::string& op2);
// Two byte operands still need the wide routine when the result is DW: op1 = 1 with a count of 20
// sets bit 19, which the pair PP0:PP0H cannot hold.
void Rev_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// Value and result are narrow here, but the DW count alone selects r@bs32. The result keeps the
// low part only: op1 = 1 with a count of 9 gives 0x100, so a byte receives 0.
void Rev_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// The BI values break the pattern of the BT, NM and WD groups: only their DW results stand here,
// and their DW counts have a group of their own, BIDW, further down.
void Rev_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// A word moves up into the high half once the count passes 16: 0x0001 with a count of 24 becomes
// 0x00800000.
void Rev_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
// Four results and no WR, because DWBTWR already stands in the run of seven above. The DWNM, DWWD
// and DWDW groups are split the same way.
void Rev_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// All five results stand together here, WR included, as this pair was left out of the earlier WR
// run.
void Rev_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Rev_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Rev_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// bit2 qualifies the count, so it comes after op2. Even for a count of 0 or 1 the DWORD value
// makes this an r@bs32 case.
void Rev_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Rev_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Rev_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Rev_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
// The limit of 255 matters for a word count such as 0x0120: its low byte alone is 32 and would
// mirror the whole value, but the count is taken as 255 and the result is 0.
void Rev_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// The low byte of a full mirror comes from the top byte of op1: 0x80000000 with a count of 32
// gives 1.
void Rev_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Rev_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Rev_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// Closes the set: 64 + 7 + 54 = 125, which is five kinds in each of three positions, 5*5*5.
void Rev_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs the 125 members.
void Install_reversebits_generators();

}  // namespace quarlo
