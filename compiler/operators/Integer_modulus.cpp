/*
 * Emits PIC instructions that compute the remainder of two integer operands. There are two routes.
 * Modulus_by_special_constant takes a divisor known as a number and, for powers of two in certain
 * kind combinations, writes a few masking or clearing instructions, reporting by its return value
 * whether it did so. The Mod_ members form the general route: each passes its operands, with its
 * own kind letters, to Division_member and asks for the remainder. Install_modulus_generators
 * lists the members for installation. No state is kept here between calls.
 */
#include "operators/Integer_modulus.h"

#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "writer/Typed_moves.h"
#include "expressions/Byte_part_names.h"
#include "operators/Integer_divide.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

using K = Kind_word_code;

// A power of two has a single set bit, so subtracting 1 clears it and sets all the lower ones, and
// the two values share no bit: 8 & 7 is 0, while 12 & 11 is 8. The test against 0 is needed
// because 0 - 1 wraps to all ones and 0 & that is 0 too. The value 1 passes, and callers handle it
// separately.
bool Power_of_two(uint32_t c) { return c != 0 && (c & (c - 1)) == 0; }

// The mask of a divisor 2 .. 128 (c - 1), or of 512 .. 32768 on the high
// byte (c / 256 - 1).
std::string Mask(uint32_t c) { return std::to_string(c - 1); }
// Dividing by 256 moves the divisor's bit into the range of the high byte: 1024 / 256 - 1 is 3,
// and 32768 / 256 - 1 is 127. For c below 256 the quotient would be 0 and the unsigned subtraction
// would wrap, so the function is called only after the smaller divisors have been dealt with. The
// text returned is decimal.
std::string High_mask(uint32_t c) { return std::to_string(c / 256 - 1); }

// The low byte of op1 masked by c - 1 into res (in place when res is op1).
void Mask_low_byte(uint32_t c, const std::string& op1, const std::string& res, bool in_place) {
    // W holds the mask before either branch, because both AND instructions combine W with a
    // register.
    Emit_movlw(Mask(c));
    if (in_place) {
        // The result goes straight back to the register, which saves the move. This depends on res
        // and op1 being the same register, which the caller has established.
        Emit_andwf_f(res);
    } else {
        // Here the AND leaves its result in W, so op1 keeps its value and only res is written.
        Emit_andwf_w(op1);
        Emit_movwf(res);
    }
}

}  // namespace

// Relies on x mod c being x & (c - 1) when c is a power of two and x is unsigned: 203 mod 8 is 203
// & 7 = 3. True means the remainder is fully taken care of, even if no instruction was needed.
// False is returned before any Emit_ or Move_byte call, so the caller can still generate the
// operation another way without stray instructions in front of it. A new case has to keep that
// order.
bool Modulus_by_special_constant(const Kind_signature& s, const std::string& op1, uint32_t c, const std::string& res) {
    // The shortcut needs the divisor as a constant, and a zero divisor is turned away here as
    // well, since Power_of_two refuses 0.
    if (s.op2 != K::NM || !Power_of_two(c)) return false;
    // As c is already a power of two, this range means 2, 4, 8 and so on up to 128. The value 1
    // stays out because its remainder is simply 0, and 256 because its mask of 255 would change
    // nothing in a byte.
    const bool low_mask = c >= 2 && c <= 128;
    // A byte operand with the remainder wanted in W. Only the mask range is taken; 1, 256 and
    // larger divisors are declined.
    if (s.op1 == K::BT && s.result == K::WR) {
        if (!low_mask) return false;
        // The operand is loaded first and the mask applied as a literal, so the remainder is left
        // in W and no register is written. With c = 16 the literal is 15, and an operand of 100
        // leaves 4.
        Emit_movfw(op1);
        Emit_andlw(Mask(c));
        return true;
    }
    if (s.op1 == K::BT && s.result == K::BT) {
        // Whether the two names stand for one register decides between working in place and
        // copying, here and in the WD case below.
        const bool in_place = Same_register(res, op1);
        if (low_mask) {
            Mask_low_byte(c, op1, res, in_place);
            return true;
        }
        // A byte is at most 255, so its remainder by 256 is the byte itself: a copy is enough, or
        // nothing at all when res is op1. In that last case true is returned although no code was
        // written. A divisor of 1 or of 512 and above is left to the caller.
        if (c != 256) return false;
        if (!in_place) Move_byte(op1, res);
        return true;
    }
    // The two BT forms have returned by now, so this refuses BT with the other result kinds as
    // well as every op1 kind that is neither BT nor WD.
    if (s.op1 != K::WD) return false;
    switch (s.result) {
        // For W only divisors 1 and 2 are taken: everything leaves remainder 0 by 1, and by 2 the
        // remainder is bit 0 of the low byte, so the high byte need not be read. Other powers of
        // two return false.
        case K::WR:
            if (c == 1) Emit_clrw();
            else if (c == 2) {
                Emit_movfw(op1);
                Emit_andlw("1");
            }
            else return false;
            return true;
        // With a byte result every power of two is accepted, since only the low byte of the
        // remainder is stored.
        case K::BT:
            if (c == 1) {
                Emit_clrf(res);
            } else if (low_mask) {
                // The masked value passes through W on its way to res, so the same three
                // instructions hold whether or not res is op1. The high byte plays no part, as 256
                // is a multiple of each divisor from 2 to 128.
                Emit_movlw(Mask(c));
                Emit_andwf_w(op1);
                Emit_movwf(res);
            } else {
                // Reached for c of 256 and above, where c - 1 has all eight low bits set and the
                // low byte of the remainder equals the low byte of op1. Example: 0x1234 mod 1024
                // is 0x0234, and 0x34 is what gets stored; the upper part does not fit the result.
                Emit_movfw(op1);
                Emit_movwf(res);
            }
            return true;
        case K::WD: {
            const bool in_place = Same_register(res, op1);
            // The plain names res and op1 serve as the low bytes, and these two name the high
            // bytes. op1H is read only when the result is a different register from the operand.
            const std::string resH = Byte_part_name_H1(res);
            const std::string op1H = Byte_part_name_H2(op1);
            // Any value leaves 0 by 1, so both bytes are cleared and op1 is not read.
            if (c == 1) {
                Emit_clrf(resH);
                Emit_clrf(res);
            } else if (low_mask) {
                // The remainder is at most 127 and fits the low byte, so the high byte of the
                // result is just cleared. The clearing comes second, after the low byte has been
                // taken from op1.
                Mask_low_byte(c, op1, res, in_place);
                Emit_clrf(resH);
            } else if (c == 256) {
                // The remainder by 256 is the low byte alone: 0x1234 gives 0x0034. In place, one
                // clear of the high byte does the whole job.
                if (!in_place) Move_byte(op1, res);
                Emit_clrf(resH);
            } else if (c <= 32768) {
                if (in_place) {
                    // The low byte is already right, because c - 1 covers all of its bits, so only
                    // the high byte is masked. For 0x1234 and c = 1024 the mask is 3, and 0x12 & 3
                    // gives 2, hence 0x0234.
                    Emit_movlw(High_mask(c));
                    Emit_andwf_f(resH);
                } else {
                    // The low byte is copied before the mask is loaded, so that whatever the copy
                    // does to W, the mask is in W when the AND on the high byte needs it. op1 is
                    // only read in this branch.
                    Move_byte(op1, res);
                    Emit_movlw(High_mask(c));
                    Emit_andwf_w(op1H);
                    Emit_movwf(resH);
                }
            } else {
                // Divisors of 65536 and above lie outside what the high byte mask can express and
                // are declined, unlike in the byte result case above.
                return false;
            }
            return true;
        }
        // The remaining result kinds, such as BI and DW, have no shortcut here.
        default: return false;
    }
}

// The pattern of all members below. The arguments of Division_member are the wanted result, the
// kind letters, op1 with its bit, op2 with its bit, and res with its bit. The letters must repeat
// those of the function's name, since nothing in the C++ types would reveal a mismatch. WR has no
// res parameter, so an empty string fills that place, and 0 fills the bits that the kinds do not
// use.
void Mod_BTBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BTBTWR", op1, 0, op2, 0, "", 0);
}

void Mod_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// bitr takes the eighth and last place. A bit number may itself be 0, so a 0 in a bit place cannot
// show whether a bit was given; the kind letters have to say that.
void Mod_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

// A WD result is passed as one name, exactly like a BT result. The kind letters alone mark the
// difference between this call and the one for BT.
void Mod_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTBTWD", op1, 0, op2, 0, res, 0);
}

// op2 stays text on this route, whereas Modulus_by_special_constant receives the same constant as
// the number c. For this signature its shortcut covers 2 to 128; the members do not call it
// themselves.
void Mod_BTNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BTNMWR", op1, 0, op2, 0, "", 0);
}

// The shortcut for this signature covers 2 to 128 and also 256.
void Mod_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTNMBT", op1, 0, op2, 0, res, 0);
}

void Mod_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

// A WD result with a BT operand has no shortcut, although the same constants with a WD operand do.
void Mod_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// bit2 goes in the sixth place, directly after op2, while the place after op1 stays 0.
void Mod_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Remainder, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Mod_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

// Two bits are in use: bit2 stays next to op2 and bitr next to res, the same order as in the
// parameter list.
void Mod_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mod_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// The divisor may be of a wider kind than the operand. This needs no special treatment here; the
// letters BTWD carry the fact to Division_member.
void Mod_BTWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BTWDWR", op1, 0, op2, 0, "", 0);
}

void Mod_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTWDBT", op1, 0, op2, 0, res, 0);
}

void Mod_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Mod_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// NM as the first operand is the dividend. Unlike a minimum, a remainder depends on the order of
// its operands: 7 mod 3 is 1, but 3 mod 7 is 3. These members are therefore no mirror of the BT,
// NM ones, and op1 and op2 must never be exchanged to save a case.
void Mod_NMBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "NMBTWR", op1, 0, op2, 0, "", 0);
}

void Mod_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMBTBT", op1, 0, op2, 0, res, 0);
}

void Mod_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Mod_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// Two NM operands are not reduced to a number in this member; they go to Division_member like any
// other pair. The shortcut function returns false for them too, because it wants BT or WD as op1.
void Mod_NMNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "NMNMWR", op1, 0, op2, 0, "", 0);
}

void Mod_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMNMBT", op1, 0, op2, 0, res, 0);
}

void Mod_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Mod_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// NM with a BI divisor: the dividend has no bit, so the fourth argument is 0 and bit2 is the
// sixth.
void Mod_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Remainder, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Mod_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Mod_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mod_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// NM with a WD divisor completes the second group of 16, which follows the same order of op2 and
// result kinds as the BT group.
void Mod_NMWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "NMWDWR", op1, 0, op2, 0, "", 0);
}

void Mod_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMWDBT", op1, 0, op2, 0, res, 0);
}

void Mod_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Mod_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// From here op1 is BI, and bit1 takes the fourth place, next to op1. The C++ parameter order is
// the order of the arguments, so each call can be checked from left to right.
void Mod_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Mod_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Mod_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Mod_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

// A constant divisor does not lead to the shortcut when the dividend is BI, not even for a power
// of two.
void Mod_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BINMWR", op1, bit1, op2, 0, "", 0);
}

void Mod_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BINMBT", op1, bit1, op2, 0, res, 0);
}

void Mod_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Mod_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// Both operands carry a bit, and the two are told apart only by position. Exchanging bit1 and bit2
// would still compile and would read the wrong bits.
void Mod_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Remainder, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Mod_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// The one signature in which all three bit places are filled and no 0 is passed.
void Mod_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Mod_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

// BI with a WD divisor: only bit1 is given, so the sixth argument returns to 0.
void Mod_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Mod_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Mod_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Mod_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// WD as the dividend. Its name stands in the same place as a BT name, and the letters WD are what
// mark it as the wider kind.
void Mod_WDBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "WDBTWR", op1, 0, op2, 0, "", 0);
}

void Mod_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDBTBT", op1, 0, op2, 0, res, 0);
}

void Mod_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Mod_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// For this signature the shortcut knows only the constants 1 and 2; a divisor such as 8 is
// declined there, though the byte result form accepts it.
void Mod_WDNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "WDNMWR", op1, 0, op2, 0, "", 0);
}

// This is the signature for which the shortcut accepts every power of two, because a byte result
// needs only the low byte of the remainder.
void Mod_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDNMBT", op1, 0, op2, 0, res, 0);
}

// Has no shortcut: a BI result falls into the default case of the switch above.
void Mod_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

// The shortcut for this signature reaches from 1 to 32768 and handles both bytes of the result.
void Mod_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDNMWD", op1, 0, op2, 0, res, 0);
}

void Mod_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Remainder, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Mod_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Mod_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mod_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// WD by WD ends the grid of the four older kinds, the first 64 members. Neither operand has a bit,
// so only the BI result puts a value in a bit place.
void Mod_WDWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "WDWDWR", op1, 0, op2, 0, "", 0);
}

void Mod_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDWDBT", op1, 0, op2, 0, res, 0);
}

void Mod_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Mod_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// DW enters here, first in seven members with a WR result. The matching members for BI with DW and
// for DW with BI come further down in their own groups.
void Mod_BTDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BTDWWR", op1, 0, op2, 0, "", 0);
}

void Mod_NMDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "NMDWWR", op1, 0, op2, 0, "", 0);
}

void Mod_WDDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "WDDWWR", op1, 0, op2, 0, "", 0);
}

void Mod_DWBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "DWBTWR", op1, 0, op2, 0, "", 0);
}

// A DW dividend is refused by the shortcut even with a constant divisor, so a power of two gets no
// masking there.
void Mod_DWNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "DWNMWR", op1, 0, op2, 0, "", 0);
}

void Mod_DWWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "DWWDWR", op1, 0, op2, 0, "", 0);
}

void Mod_DWDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Remainder, "DWDWWR", op1, 0, op2, 0, "", 0);
}

// The DW results for op1 BT, followed by the DW divisors. A remainder is smaller than its divisor
// and no larger than its dividend, so with BT operands a wider result cannot receive a larger
// value than a BT result would.
void Mod_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTBTDW", op1, 0, op2, 0, res, 0);
}

void Mod_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTNMDW", op1, 0, op2, 0, res, 0);
}

void Mod_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Mod_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTWDDW", op1, 0, op2, 0, res, 0);
}

// A DW divisor with a BT dividend. When the divisor is the larger one, the remainder is the
// dividend itself: 5 mod 70000 is 5.
void Mod_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTDWBT", op1, 0, op2, 0, res, 0);
}

void Mod_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Mod_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTDWWD", op1, 0, op2, 0, res, 0);
}

void Mod_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BTDWDW", op1, 0, op2, 0, res, 0);
}

// The same eight combinations for op1 NM, again with the DW results first and the DW divisors
// after them.
void Mod_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMBTDW", op1, 0, op2, 0, res, 0);
}

void Mod_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMNMDW", op1, 0, op2, 0, res, 0);
}

void Mod_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Mod_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMWDDW", op1, 0, op2, 0, res, 0);
}

void Mod_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMDWBT", op1, 0, op2, 0, res, 0);
}

void Mod_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Mod_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMDWWD", op1, 0, op2, 0, res, 0);
}

void Mod_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "NMDWDW", op1, 0, op2, 0, res, 0);
}

// Only the DW results for op1 BI are here; its members with a DW divisor follow after those for DW
// by BT.
void Mod_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Mod_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BINMDW", op1, bit1, op2, 0, res, 0);
}

void Mod_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Mod_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIWDDW", op1, bit1, op2, 0, res, 0);
}

// WD dividends with DW results, then WD dividends with DW divisors.
void Mod_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDBTDW", op1, 0, op2, 0, res, 0);
}

// With a constant divisor this is the WD signature that, along with the BI result, has no
// shortcut; the masking code writes at most two result bytes.
void Mod_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDNMDW", op1, 0, op2, 0, res, 0);
}

void Mod_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Mod_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDWDDW", op1, 0, op2, 0, res, 0);
}

void Mod_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDDWBT", op1, 0, op2, 0, res, 0);
}

void Mod_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Mod_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDDWWD", op1, 0, op2, 0, res, 0);
}

void Mod_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "WDDWDW", op1, 0, op2, 0, res, 0);
}

// DW by BT in four result kinds, its WR member being among the seven above.
void Mod_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWBTBT", op1, 0, op2, 0, res, 0);
}

void Mod_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Mod_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWBTWD", op1, 0, op2, 0, res, 0);
}

void Mod_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWBTDW", op1, 0, op2, 0, res, 0);
}

// All five result kinds of BI by DW stand together, WR first. bit1 is passed in each, and bitr
// only where the result is BI.
void Mod_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Remainder, "BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Mod_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Mod_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Mod_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Mod_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "BIDWDW", op1, bit1, op2, 0, res, 0);
}

// The counterpart with DW as dividend and BI as divisor. The bit now belongs to op2 and moves to
// the sixth place, so the two groups are not interchangeable despite their like letters.
void Mod_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Remainder, "DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Mod_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Mod_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Mod_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Mod_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWBIDW", op1, 0, op2, bit2, res, 0);
}

// The constant divisor is once more passed as text, as for the other kinds, and no power of two is
// picked out in the member.
void Mod_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWNMBT", op1, 0, op2, 0, res, 0);
}

void Mod_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Mod_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWNMWD", op1, 0, op2, 0, res, 0);
}

void Mod_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWNMDW", op1, 0, op2, 0, res, 0);
}

// DW by WD: the operand names give no hint of their widths, so an error in the letters here would
// describe operands of another size.
void Mod_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWWDBT", op1, 0, op2, 0, res, 0);
}

void Mod_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Mod_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWWDWD", op1, 0, op2, 0, res, 0);
}

void Mod_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWWDDW", op1, 0, op2, 0, res, 0);
}

// DW by DW, the widest pair of operands; the call has the same shape as for two BT operands.
void Mod_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWDWBT", op1, 0, op2, 0, res, 0);
}

void Mod_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Remainder, "DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Mod_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWDWWD", op1, 0, op2, 0, res, 0);
}

void Mod_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Remainder, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// The definitions above are handed to the installing macro here, one line each and in the order in
// which they are defined. The list is kept by hand: a member that is added above but left out here
// compiles without complaint and is not installed by this function. The 125 lines match five kinds
// in each of three places, 5 x 5 x 5, which is a quick check after a change.
void Install_modulus_generators() {
    QUARLO_INSTALL_GENERATOR(Mod_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Mod_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Mod_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Mod_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Mod_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Mod_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Mod_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Mod_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Mod_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Mod_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Mod_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Mod_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Mod_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Mod_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Mod_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Mod_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Mod_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Mod_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Mod_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Mod_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Mod_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Mod_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Mod_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Mod_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Mod_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Mod_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Mod_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Mod_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Mod_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Mod_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Mod_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Mod_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Mod_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Mod_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Mod_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Mod_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Mod_BINMWR);
    QUARLO_INSTALL_GENERATOR(Mod_BINMBT);
    QUARLO_INSTALL_GENERATOR(Mod_BINMBI);
    QUARLO_INSTALL_GENERATOR(Mod_BINMWD);
    QUARLO_INSTALL_GENERATOR(Mod_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Mod_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Mod_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Mod_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Mod_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Mod_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Mod_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Mod_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Mod_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Mod_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Mod_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Mod_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Mod_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Mod_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Mod_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Mod_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Mod_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Mod_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Mod_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Mod_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Mod_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Mod_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Mod_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Mod_WDWDWD);
    // The DW members start here, after the 64 of the older kinds; the irregular order, with seven
    // WR results first, repeats that of the definitions.
    QUARLO_INSTALL_GENERATOR(Mod_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Mod_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Mod_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Mod_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Mod_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Mod_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Mod_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Mod_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Mod_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Mod_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Mod_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Mod_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Mod_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Mod_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Mod_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Mod_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Mod_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Mod_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Mod_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Mod_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Mod_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Mod_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Mod_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Mod_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Mod_BINMDW);
    QUARLO_INSTALL_GENERATOR(Mod_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Mod_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Mod_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Mod_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Mod_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Mod_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Mod_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Mod_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Mod_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Mod_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Mod_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Mod_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Mod_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Mod_DWBTDW);
    // The two BI and DW pairings have five lines each, WR included, where the neighbouring DW
    // groups have four.
    QUARLO_INSTALL_GENERATOR(Mod_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Mod_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Mod_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Mod_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Mod_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Mod_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Mod_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Mod_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Mod_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Mod_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Mod_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Mod_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Mod_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Mod_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Mod_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Mod_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Mod_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Mod_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Mod_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Mod_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Mod_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Mod_DWDWDW);
}

}  // namespace quarlo
