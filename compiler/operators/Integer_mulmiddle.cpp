/*
 * Entry points for the middle-word multiplication: bits 8 to 23 of the product, which equals the
 * product divided by 256 and cut to 16 bits. Each public function stands for one combination of
 * operand and result kinds, and does nothing but add its own signature string and fill the places
 * it has no argument for. All of them go through one local helper, which fixes the product part
 * and hands over to Product_part_member, the routine shared with **. Nothing is computed, checked
 * or stored here, so the calls need no order among themselves.
 */
#include "operators/Integer_mulmiddle.h"

#include "operators/Integer_mulhigh.h"

namespace quarlo {

namespace {

// The signature is read in pairs of letters: kind of op1, kind of op2, kind of the result. It is
// the only thing that tells the shared routine which arguments count, because a 0 in bit1, bit2 or
// bitr may be a filler or a real bit number, and the argument types are the same for several
// kinds.
void Mulmiddle(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2,
               const std::string& res, uint8_t bitr) {
    // Product_part::Middle is the one choice that separates these members from the ** family,
    // which passes through the same routine.
    Product_part_member(Product_part::Middle, signature, op1, bit1, op2, bit2, res, bitr);
}

}  // namespace

// A WR result has no destination name, so res goes down as an empty string. Two bytes give at most
// 255 * 255 = 65025 (0xFE01), whose middle part is 0xFE, so a byte-wide result loses nothing.
void Mulmiddle_BTBTWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("BTBTWR", op1, 0, op2, 0, "", 0);
}

// Example: 200 * 100 = 20000 = 0x4E20, and the result is 0x4E = 78.
void Mulmiddle_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("BTBTBT", op1, 0, op2, 0, res, 0);
}

// Reduced to one bit, the middle part leaves bit 8 of the product: 20 * 13 = 260 = 0x104 gives 1,
// while 200 * 100 = 0x4E20 gives 0.
void Mulmiddle_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BTBTBI", op1, 0, op2, 0, res, bitr);
}

// The product of two bytes ends at bit 15, so the high byte of this WORD result is 0.
void Mulmiddle_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("BTBTWD", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_BTNMWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("BTNMWR", op1, 0, op2, 0, "", 0);
}

// A constant scaled by 256 acts as a fraction: 384 stands for 1.5, and 100 * 384 = 38400 = 0x9600
// gives 0x96 = 150.
void Mulmiddle_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BTNMBI", op1, 0, op2, 0, res, bitr);
}

// A constant may be wider than a byte, and then the WORD result matters: 200 * 1000 = 200000 =
// 0x30D40 gives 0x30D = 781, where a BYTE result would keep only 0x0D = 13.
void Mulmiddle_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("BTNMWD", op1, 0, op2, 0, res, 0);
}

// bit2 belongs to op2 and must stay in the place after it; the place after op1 is filled with 0.
void Mulmiddle_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mulmiddle("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Mulmiddle_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("BTBIBT", op1, 0, op2, bit2, res, 0);
}

// bit2 and bitr have the same type, so swapping them would still compile; bit2 goes with op2 and
// bitr with res.
void Mulmiddle_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mulmiddle_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("BTBIWD", op1, 0, op2, bit2, res, 0);
}

void Mulmiddle_BTWDWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("BTWDWR", op1, 0, op2, 0, "", 0);
}

// This parameter list is the same as that of the WDBT and BTBT members, so a wrong signature
// letter would not be caught by the compiler.
void Mulmiddle_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BTWDBI", op1, 0, op2, 0, res, bitr);
}

// A byte times a word needs at most 24 bits, so bits 8 to 23 hold everything above the lowest
// byte: 255 * 65535 = 0xFEFF01 gives 0xFEFF.
void Mulmiddle_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("BTWDWD", op1, 0, op2, 0, res, 0);
}

// The constant stays in first place; operands are not swapped here to reuse the BTNM form, and the
// signature records the order.
void Mulmiddle_NMBTWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Mulmiddle_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Mulmiddle_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("NMBTWD", op1, 0, op2, 0, res, 0);
}

// Even with two constants no arithmetic is done at this level; both are passed on as text.
void Mulmiddle_NMNMWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Mulmiddle_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Mulmiddle_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("NMNMWD", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mulmiddle("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Mulmiddle_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Mulmiddle_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulmiddle("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mulmiddle_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("NMBIWD", op1, 0, op2, bit2, res, 0);
}

void Mulmiddle_NMWDWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("NMWDWR", op1, 0, op2, 0, "", 0);
}

void Mulmiddle_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Mulmiddle_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("NMWDWD", op1, 0, op2, 0, res, 0);
}

// Here bit1 is the live bit argument and the place after op2 is the filler, the mirror of the BTBI
// members.
void Mulmiddle_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mulmiddle("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Mulmiddle_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulmiddle("BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Mulmiddle_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Mulmiddle_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulmiddle("BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Mulmiddle_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mulmiddle("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Mulmiddle_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulmiddle("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Mulmiddle_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Mulmiddle_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulmiddle("BINMWD", op1, bit1, op2, 0, res, 0);
}

// Both bit arguments are live, each directly after its own operand.
void Mulmiddle_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Mulmiddle("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Mulmiddle_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// The only shape that fills every place: three names, each followed by its bit argument.
void Mulmiddle_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Mulmiddle_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// In plain arithmetic a bit times a word is either 0 or the word itself, so its middle part is 0
// or the word's high byte: 1 * 0x1234 gives 0x12.
void Mulmiddle_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Mulmiddle("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Mulmiddle_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulmiddle("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Mulmiddle_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Mulmiddle_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Mulmiddle("BIWDWD", op1, bit1, op2, 0, res, 0);
}

void Mulmiddle_WDBTWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Mulmiddle_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Mulmiddle_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("WDBTWD", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_WDNMWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Mulmiddle_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("WDNMBI", op1, 0, op2, 0, res, bitr);
}

// Scaling a word by a fraction: 1000 * 384 = 384000 = 0x5DC00 gives 0x5DC = 1500, which is 1000 *
// 1.5.
void Mulmiddle_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("WDNMWD", op1, 0, op2, 0, res, 0);
}

void Mulmiddle_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Mulmiddle("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Mulmiddle_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Mulmiddle_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Mulmiddle("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mulmiddle_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Mulmiddle("WDBIWD", op1, 0, op2, bit2, res, 0);
}

void Mulmiddle_WDWDWR(const std::string& op1, const std::string& op2) {
    Mulmiddle("WDWDWR", op1, 0, op2, 0, "", 0);
}

// Only bits 8 to 15 of the product fit: 0x0300 * 0x0200 = 0x60000 has the middle part 0x600, and
// the BYTE result is 0.
void Mulmiddle_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("WDWDBT", op1, 0, op2, 0, res, 0);
}

// Bit 8 of the full product again decides: 16 * 16 = 256 gives 1.
void Mulmiddle_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Mulmiddle("WDWDBI", op1, 0, op2, 0, res, bitr);
}

// Two words can fill all 32 bits, and bits 24 to 31 are then dropped: 4096 * 4096 = 0x1000000
// gives 0. The result equals the product divided by 256 only while the product stays below
// 0x1000000.
void Mulmiddle_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Mulmiddle("WDWDWD", op1, 0, op2, 0, res, 0);
}

}  // namespace quarlo
