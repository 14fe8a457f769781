/*
 * Turns division by a constant power of two into emitted right shifts. Divide_by_special_constant
 * picks a helper from the dividend and result kinds, and that helper checks the divisor before
 * emitting anything, so a false return leaves the output untouched. Rotations pass through the
 * carry, so each sequence clears it first, or masks or drops the stale bit it brings in. PP0
 * serves as the loop counter, or as scratch for the high byte when a WORD is divided by 4 into a
 * BYTE.
 */
#include "operators/Power_of_two_division.h"

#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "operators/Operator_conventions.h"
#include "operators/Shift_patterns.h"

namespace quarlo {

namespace {

using K = Kind_word_code;

// "Clrc", "Rrf reg,F", `times` times.
void Halve(const std::string& reg, int times) {
    for (int i = 0; i < times; ++i) {
        // Rrf moves the carry into bit 7, so a carry left set would turn up as a high bit of the
        // quotient.
        Emit_clrc();
        Emit_rrf_f(reg);
    }
}

// "Clrc", "Rrf high,F", "Rrf low,F", `times` times.
void Halve_word(const std::string& low, const std::string& high, int times) {
    for (int i = 0; i < times; ++i) {
        Emit_clrc();
        // High byte first: its bit 0 leaves through the carry and enters bit 7 of the low byte.
        Emit_rrf_f(high);
        Emit_rrf_f(low);
    }
}

// The next "D@LB" label; the expression label counter moves on by one.
std::string Next_loop_label() { return "D@LB" + std::to_string(Counters.Expression_label_counter++); }

// The close of a counted loop on PP0.
void Close_loop(const std::string& label) {
    if (Writer_code_pages() <= 1) {
        // Decfsz skips the Goto once PP0 reaches zero. The test follows the body, so PP0 must
        // start at 1 or more; the callers load 3 to 7.
        Emit_decfsz_f("PP0");
        Emit_goto(label);
    } else {
        Emit_decf_jump_if_not_zero("PP0", 1, label);
    }
}

// Counts the shifts down to 1, which is exact for powers of two: 32 gives 5. Both 0 and 1 give 0.
int Log2(uint32_t c) {
    int n = 0;
    while (c > 1) {
        c >>= 1;
        ++n;
    }
    return n;
}

// Clearing the lowest set bit leaves zero only when a single bit was set; zero itself is excluded
// first.
bool Power_of_two(uint32_t c) { return c != 0 && (c & (c - 1)) == 0; }

// Div_BTNMBT for c = 2 .. 256; false for any other divisor.
bool Byte_by_constant_into_byte(const std::string& op1, uint32_t c, const std::string& res) {
    if (!Power_of_two(c) || c < 2 || c > 256) return false;
    const bool in_place = Same_register(res, op1);
    switch (c) {
        case 2:
            if (in_place) {
                Halve(res, 1);
            } else {
                Emit_clrc();
                Emit_rrf_w(op1);
                Emit_store_w(res);
            }
            return true;
        case 4:
        case 8:
            if (in_place) {
                Halve(res, Log2(c));
            } else {
                Emit_clrc();
                Emit_rrf_w(op1);
                Emit_movwf(res);
                // The rotation into W was already the first halving, so 8 needs two more here.
                Halve(res, Log2(c) - 1);
            }
            return true;
        case 16:
        case 32:
            // The swap brings the upper nibble down and the mask drops the other: 183 (B7 hex)
            // becomes 7B, then 11, which is 183 / 16. For 32 one more halving gives 5.
            Emit_swapf_w(in_place ? res : op1);
            Emit_andlw("15");
            Emit_movwf(res);
            if (c == 32) Halve(res, 1);
            return true;
        case 64:
            if (in_place) {
                // Three left rotations through the carry bring bits 7 and 6 round to bits 1 and 0.
                // No Clrc is needed, since the mask of 3 removes the stale carry and the other
                // bits.
                for (int i = 0; i < 3; ++i) Emit_rlf_f(res);
            } else {
                Emit_rlf_w(op1);
                Emit_movwf(res);
                Emit_rlf_f(res);
                Emit_rlf_f(res);
            }
            Emit_movlw("3");
            Emit_andwf_f(res);
            return true;
        case 128:
            if (in_place) {
                Emit_rlf_f(res);
                Emit_rlf_f(res);
            } else {
                // Only the carry matters here: it takes bit 7 of op1, and the next rotation brings
                // it into bit 0 of res. The mask of 1 then discards whatever res held before.
                Emit_rlf_w(op1);
                Emit_rlf_f(res);
            }
            Emit_movlw("1");
            Emit_andwf_f(res);
            return true;
        default:  // 256
            Emit_clrf(res);
            return true;
    }
}

// The high byte of op1 (srcH), shifted down into res by 256 .. 32768; the
// high byte of a WORD result is cleared afterwards when `clear_high`.
void High_byte_quotient(const std::string& srcH, uint32_t c, const std::string& res) {
    switch (c) {
        case 256:
        case 512:
        case 1024:
        case 2048:
            Emit_movfw(srcH);
            Emit_movwf(res);
            // Taking the high byte already divides by 256, so only the remaining power is shifted:
            // 2048 needs three halvings, 256 none.
            Halve(res, Log2(c) - 8);
            return;
        case 4096:
        case 8192:
            Emit_swapf_w(srcH);
            Emit_andlw("15");
            Emit_movwf(res);
            if (c == 8192) Halve(res, 1);
            return;
        case 16384:
            Emit_rlf_w(srcH);
            Emit_movwf(res);
            Emit_rlf_f(res);
            Emit_rlf_f(res);
            Emit_movlw("3");
            Emit_andwf_f(res);
            return;
        default:  // 32768
            Emit_rlf_w(srcH);
            Emit_rlf_f(res);
            Emit_movlw("1");
            Emit_andwf_f(res);
            return;
    }
}

// Keeps only the low byte of the quotient, so stale carries that enter the top of the high byte
// need no clearing: within seven rotations they never reach res.
bool Word_by_constant_into_byte(const std::string& op1, uint32_t c, const std::string& res) {
    if (!Power_of_two(c) || c > 65536) return false;
    const std::string op1H = Byte_part_name_H2(op1);
    if (c == 1) {
        Move_byte(op1, res);
    } else if (c == 2) {
        // Rotated only for the carry, which takes bit 0 of the high byte; the next line overwrites
        // W. For 258 that bit becomes bit 7 of the result: 128 + 1 = 129.
        Emit_rrf_w(op1H);
        Emit_rrf_w(op1);
        Emit_movwf(res);
    } else if (c == 4) {
        Declare_system_variable("PP0");
        Emit_rrf_w(op1H);
        Emit_movwf("PP0");
        Emit_rrf_w(op1);
        Emit_movwf(res);
        Emit_rrf_f("PP0");
        Emit_rrf_f(res);
    } else if (c <= 128) {
        const std::string label = Next_loop_label();
        Declare_system_variable("PP0");
        Declare_system_variable("PP0H");
        Emit_movfw(op1);
        Emit_movwf(res);
        Emit_movfw(op1H);
        Emit_movwf("PP0H");
        Emit_movlw(std::to_string(Log2(c)));
        Emit_movwf("PP0");
        Emit_label(label);
        Emit_rrf_f("PP0H");
        Emit_rrf_f(res);
        Close_loop(label);
    } else if (c <= 32768) {
        High_byte_quotient(op1H, c, res);
    } else {
        Emit_clrf(res);
    }
    return true;
}

bool Word_by_constant_into_word(const std::string& op1, uint32_t c, const std::string& res) {
    if (!Power_of_two(c) || c < 2 || c > 65536) return false;
    const bool in_place = Same_register(res, op1);
    const std::string resH = Byte_part_name_H1(res);
    const std::string op1H = Byte_part_name_H2(op1);
    // In place, the high byte is read under the result's name, the same one the later clear uses.
    const std::string srcH = in_place ? resH : op1H;
    if (c == 2 || c == 4) {
        if (in_place) {
            Halve_word(res, resH, Log2(c));
        } else {
            // Here the high byte of the quotient is kept, so the carry must be clear before its
            // first rotation.
            Emit_clrc();
            Emit_rrf_w(op1H);
            Emit_movwf(resH);
            Emit_rrf_w(op1);
            Emit_movwf(res);
            Halve_word(res, resH, Log2(c) - 1);
        }
    } else if (c <= 128) {
        const std::string label = Next_loop_label();
        Declare_system_variable("PP0");
        if (!in_place) {
            Emit_movfw(op1);
            Emit_movwf(res);
            Emit_movfw(op1H);
            Emit_movwf(resH);
        }
        Emit_movlw(std::to_string(Log2(c)));
        Emit_movwf("PP0");
        Emit_label(label);
        Halve_word(res, resH, 1);
        Close_loop(label);
    } else if (c <= 32768) {
        // The quotient must be taken before resH is cleared, because in place resH is the source
        // byte.
        High_byte_quotient(srcH, c, res);
        Emit_clrf(resH);
    } else {
        Emit_clrf(resH);
        Emit_clrf(res);
    }
    return true;
}

}  // namespace

bool Divide_by_special_constant(const Kind_signature& s, const std::string& op1, uint32_t c, const std::string& res) {
    if (s.op2 != K::NM) return false;
    // The limits match the dividend's width: 256 and 65536 become shifts by 8 and 16, for which
    // Shift_member just clears W.
    if (s.result == K::WR && (s.op1 == K::BT || s.op1 == K::WD) && Power_of_two(c) && c >= 2 &&
        c <= (s.op1 == K::BT ? 256u : 65536u)) {
        // Into W the quotient is the dividend shifted right (never written).
        Shift_member(Shift_direction::Right, s.op1 == K::BT ? "BTNMWR" : "WDNMWR", op1, 0, std::to_string(Log2(c)), 0,
                     "", 0);
        return true;
    }
    if (s.op1 == K::BT) {
        switch (s.result) {
            case K::BT: return Byte_by_constant_into_byte(op1, c, res);
            case K::WD: {
                const std::string resH = Byte_part_name_H1(res);
                if (!Byte_by_constant_into_byte(op1, c, res)) return false;
                // Cleared only after op1 has been read, and only when the divisor was accepted.
                Emit_clrf(resH);
                return true;
            }
            default: return false;
        }
    }
    if (s.op1 == K::WD) {
        switch (s.result) {
            case K::BT: return Word_by_constant_into_byte(op1, c, res);
            case K::WD: return Word_by_constant_into_word(op1, c, res);
            default: return false;
        }
    }
    return false;
}

}  // namespace quarlo
