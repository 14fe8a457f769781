// The Integer_maximum unit: the members of MAX for the integer kinds, one per
// Kind_signature in the member grid order, and the shape it shares with
// Integer_minimum.
//
// res = the larger (MAX) or smaller (MIN) of op1 and op2, unsigned, a BIT
// counting as 0 or 1. The runtime routine has three entries that fall into
// one another: "max@b" (byte PP0, byte W), "max@w" (word PP0:PP0H, byte W),
// "ma@x" (word PP0:PP0H, word W:PP1H); the result is PP0:PP0H, with W = PP0
// on the 14- and 16-bit cores ("Movfw PP0" follows the call on the 12-bit
// core). MIN: "min@b", "min@w", "mi@n". MAX of two constants folds; MIN of
// two constants runs through "mi@n". A constant above 65535 beside a 16-bit
// operand decides at compile time: MAX is the constant, MIN the operand.
// A signature with a DWORD operand compares all 32 bits in line: both
// operands widened into PP0..PP0HHH and PP2..PP2HHH, no routine called.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// Each of these six constants holds its own identifier as text, so a flag is looked up under the
// same spelling that the code shows. As inline constexpr views of string literals they have static
// storage, and a copied view stays valid for the whole run.
inline constexpr std::string_view Max_byte_required = "Max_byte_required";  // max@b
// Serves a word beside a byte. The byte counts as a word with a zero high byte, so 0x0100 against
// 0xFF yields 0x0100, although the low byte 0x00 alone is the smaller one.
inline constexpr std::string_view Max_word_required = "Max_word_required";  // max@w
inline constexpr std::string_view Max_required = "Max_required";            // ma@x
inline constexpr std::string_view Min_byte_required = "Min_byte_required";  // min@b
// With one operand a byte, the smaller value cannot exceed 255: MIN of 1000 and 200 is 200, with a
// zero high byte. MAX has no such bound.
inline constexpr std::string_view Min_word_required = "Min_word_required";  // min@w
inline constexpr std::string_view Min_required = "Min_required";            // mi@n

// Declares PP0, PP0H, PP1, PP1H, GPR; sets Max_required (Min_required).
void Declare_max_work();
// Takes no operands and returns nothing, so its effect lies entirely in the shared declarations
// and the flag. MAX and MIN have separate flags, so a MIN needs this one and not Declare_max_work.
void Declare_min_work();

// The larger of two constant texts as unsigned 32-bit numbers.
uint32_t Max_of_constants(std::string_view text1, std::string_view text2);

// Passed as the first argument of Max_min_member, which serves both operators. Being a scoped enum
// it does not convert to or from the uint8_t bit numbers that follow it in that call, so swapping
// the two fails to compile.
enum class Extremum : uint8_t { Max, Min };

// The shared shape of the MAX and MIN members.
void Max_min_member(Extremum which, std::string_view signature, const std::string& op1, uint8_t bit1,
                    const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);

// A name ending in WR goes with a parameter list without res: the value stays in the work
// registers for the code that follows. The larger of two bytes is at most 255, so 200 and 7 leave
// a high byte of zero.
void Max_BTBTWR(const std::string& op1, const std::string& op2);
// op1, op2 and res are all plain strings, so the compiler accepts them in any order. Keep the
// sequence operands first, result last.
void Max_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT result adds bitr directly after res. The same pairing holds for op1 with bit1 and op2 with
// bit2 in the members below.
void Max_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// A constant has no width of its own: 7 fits beside a byte in the byte entry, while 300 (0x012C)
// needs a word.
void Max_BTNMWR(const std::string& op1, const std::string& op2);
void Max_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BIT is at most 1, so MAX yields the byte unless that byte is 0: 5 and 1 give 5, 0 and 1 give
// 1.
void Max_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Max_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Max_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The word entry expects the word in PP0:PP0H and the byte in W, the reverse of the operand order
// here. MAX is symmetric, so the two may change places without altering the value.
void Max_BTWDWR(const std::string& op1, const std::string& op2);
void Max_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMBTWR(const std::string& op1, const std::string& op2);
void Max_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
// Both texts are known at compile time. They must be compared as numbers, as Max_of_constants
// does: "300" against "45" gives 300 (0x2C low, 0x01 high), while a comparison of the characters
// would pick "45".
void Max_NMNMWR(const std::string& op1, const std::string& op2);
void Max_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Max_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Max_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// A word reaches 65535 at most, so a constant of 70000 wins whatever the word holds at run time,
// and no comparison is needed.
void Max_NMWDWR(const std::string& op1, const std::string& op2);
void Max_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// With a BIT as first operand, bit1 stands between op1 and op2.
void Max_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Max_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Max_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// For two values of 0 or 1 the larger is their logical OR: the result is 0 only when both bits are
// 0.
void Max_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Max_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
// The fullest parameter list of the grid. Its order, op1, bit1, op2, bit2, res, bitr, is the one
// Max_min_member takes after which and signature.
void Max_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Max_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Max_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// Operand kinds belong to the name, not to the strings. Calling the BTWD form with these operands
// would still compile, but a word of 300 read as a byte is 44 and would lose to 100.
void Max_WDBTWR(const std::string& op1, const std::string& op2);
void Max_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDNMWR(const std::string& op1, const std::string& op2);
void Max_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Max_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Max_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
// The second word goes in W (low) and PP1H (high). Where a byte moves between registers only
// through W, PP1H has to be loaded first, or its load would overwrite the low byte.
void Max_WDWDWR(const std::string& op1, const std::string& op2);
void Max_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The comparison is unsigned: 0xFFFF counts as 65535 and beats 1, where a signed reading would
// take it for -1.
void Max_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);
// From here on each signature has a DWORD as an operand or as the result. Widening fills with
// zeros, so a byte of 5 takes part as 0x00000005.
void Max_BTDWWR(const std::string& op1, const std::string& op2);
void Max_NMDWWR(const std::string& op1, const std::string& op2);
void Max_WDDWWR(const std::string& op1, const std::string& op2);
void Max_DWBTWR(const std::string& op1, const std::string& op2);
// A constant above 65535 does not settle the result beside a DWORD, which may be larger still:
// 70000 against 100000 gives 100000.
void Max_DWNMWR(const std::string& op1, const std::string& op2);
void Max_DWWDWR(const std::string& op1, const std::string& op2);
void Max_DWDWWR(const std::string& op1, const std::string& op2);
// Only the result is a DWORD here. The larger of two bytes still fits one byte, so the upper three
// bytes of res are zero.
void Max_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res);
// The comparison has to come before any narrowing to res. For 5 and 0x00010002 the second is
// larger; cut to a byte first, it would be 2 and lose.
void Max_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// The fold yields a uint32_t, so constants up to 4294967295 fit the four bytes of res.
void Max_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// A constant too wide for a word fits res here: 70000 is 0x00011170, with a nonzero third byte.
void Max_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res);
// As a 32-bit value the BIT is 0 or 1, so it can matter only when the DWORD is 0.
void Max_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Max_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Max_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Max_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Max_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Max_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res);
void Max_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Max_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res);
// Operands and result have the same width, so nothing is extended or cut. The high bytes decide
// first: 0x00010000 beats 0x0000FFFF.
void Max_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res);

// Installs the 125 members.
void Install_maximum_generators();

}  // namespace quarlo
