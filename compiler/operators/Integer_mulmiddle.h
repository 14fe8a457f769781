// The Integer_mulmiddle unit: the members of */ (the middle word, bits 8 to
// 23, of the 32-bit product of two operands of at most 16 bits) for the
// BYTE, constant, BIT and WORD kinds. They call "m@py" through the shapes of
// Integer_mulhigh.h; a BIT operand makes the product the other operand or
// zero, which is taken in line.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// The six letters after the underscore give the kinds of op1, op2 and the result, in that order,
// and the parameters follow them: a bit number stands right behind each BIT operand (BI), bitr is
// there only for a BIT result, and the WR forms take no res. A call has to keep name and arguments
// in step.
void Mulmiddle_BTBTWR(const std::string& op1, const std::string& op2);
void Mulmiddle_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Two BYTEs give at most 255 * 255 = 65025 (0xFE01), so the middle word is at most 0xFE and its
// upper byte is zero. For 200 and 100 the product is 20000 (0x4E20) and the middle word 0x004E, or
// 78.
void Mulmiddle_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_BTNMWR(const std::string& op1, const std::string& op2);
void Mulmiddle_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Taking bits 8 to 23 divides by 256, so the constant acts as a factor in 256ths: 100 with 320
// gives 32000 / 256 = 125, that is 100 times 1.25. The fraction in the low byte is cut off, not
// rounded.
void Mulmiddle_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res);
// A BYTE times a BIT is at most 255 and has nothing above bit 7, so its middle word is 0 whether
// the bit is set or clear.
void Mulmiddle_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mulmiddle_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulmiddle_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_BTWDWR(const std::string& op1, const std::string& op2);
void Mulmiddle_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// A BYTE times a WORD is at most 255 * 65535 = 0xFEFF01, which stays below 24 bits, so the middle
// word loses nothing at the top and only the low byte is dropped.
void Mulmiddle_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_NMBTWR(const std::string& op1, const std::string& op2);
void Mulmiddle_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The product does not depend on the order of the factors, so this form has the same value as the
// BTNM one: 320 with 100 is 125 again. Only the order of the letters and arguments differs.
void Mulmiddle_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_NMNMWR(const std::string& op1, const std::string& op2);
void Mulmiddle_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulmiddle_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mulmiddle_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulmiddle_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_NMWDWR(const std::string& op1, const std::string& op2);
void Mulmiddle_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulmiddle_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mulmiddle_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulmiddle_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulmiddle_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulmiddle_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mulmiddle_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulmiddle_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulmiddle_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
// The product of two BITs is 0 or 1, which lies wholly in bit 0, below the middle word.
void Mulmiddle_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2);
void Mulmiddle_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulmiddle_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2);
void Mulmiddle_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulmiddle_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr);
// With the bit set the product is op2 itself, so the middle word is op2's upper byte: 0x1234 gives
// 0x0012. With the bit clear it is 0.
void Mulmiddle_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res);
void Mulmiddle_WDBTWR(const std::string& op1, const std::string& op2);
void Mulmiddle_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
void Mulmiddle_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_WDNMWR(const std::string& op1, const std::string& op2);
void Mulmiddle_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// The value is exact only while the product stays below 2^24. 1000 with 384 gives 384000 / 256 =
// 1500, but 50000 with 384 would be 75000, which 16 bits hold as 9464.
void Mulmiddle_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2);
void Mulmiddle_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);
void Mulmiddle_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res);
void Mulmiddle_WDWDWR(const std::string& op1, const std::string& op2);
void Mulmiddle_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res);
void Mulmiddle_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr);
// Here all four product bytes can be in use and the top one is lost as well as the lowest: 0x1234
// times 0x5678 is 0x06260060, whose middle word is 0x2600.
void Mulmiddle_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res);

}  // namespace quarlo
