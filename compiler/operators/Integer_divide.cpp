/*
 * Emits assembler for integer quotients and remainders on PIC cores, for BYTE, BIT, WORD, DWORD
 * and constant operands. The Div_ functions are thin entries that pass their own operand signature
 * to Division_member, which picks the cheapest route that keeps the result right: a folded
 * constant, a special-constant shortcut, the 16-bit library routine or the 32-bit one. Both
 * routines work through fixed PP cells, so a route first declares the cells and requests the
 * routine, then loads the operands, calls, and stores from the cell or register where that routine
 * leaves its answer. Install_divide_generators hands the Div_ entries to the operator dispatcher.
 */
#include "operators/Integer_divide.h"

#include <optional>

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Integer_modulus.h"
#include "operators/Operator_conventions.h"
#include "operators/Power_of_two_division.h"

namespace quarlo {

// Has to run before any emitted line names PP0, PP1 or PP2. PP0, PP1 and PP2 are word pairs whose
// H cell is the high byte; PP3 is a single byte. It runs again for each division generated, so the
// same names are declared and the same routine is requested repeatedly.
void Declare_divide_work() {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"}) Declare_system_variable(name);
    Request_routine(Divide_required);
}

// PP0, PP2 and PPZ take four bytes here, from the plain name up to HHH, and PP3 takes two. PP0,
// PP0H, PP2, PP2H and PP3 are shared with the 16-bit set, so a value left there by one kind of
// division does not survive the other.
void Declare_long_divide_work() {
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PP3H", "PPZ",
                             "PPZH", "PPZHH", "PPZHHH"})
        Declare_system_variable(name);
    Request_routine(Long_divide_required);
}

namespace {

using K = Kind_word_code;

// Decided while generating, from the selected core; it puts no test into the emitted program.
bool Core12() { return Writer_core() == Core_12bit; }

// An operand into a word pair (PP0 or PP1): a BYTE or BIT widened with a
// cleared high byte, a constant's low 16 bits, a WORD, or a DWORD's low word.
void Load_word_operand(K kind, const std::string& operand, uint8_t bit, const char* pair) {
    // The default branch takes WORD and DWORD alike, so two bytes of a DWORD are dropped without
    // notice. Word_division makes up for that by testing the upper bytes of the operand itself.
    switch (kind) {
        case K::BT: Move_byte_to_word(operand, pair); break;
        case K::NM: Load_word_constant(operand, pair); break;
        case K::BI: Move_bit_to_word(operand, bit, pair); break;
        default: Move_word_to_word(operand, pair); break;
    }
}

// An operand into a double-word (PP0.. or PP2..), narrower kinds widened.
void Load_dword_operand(K kind, const std::string& operand, uint8_t bit, const char* quad) {
    // WORD has its own case here, unlike in the word loader, because the upper two bytes of the
    // quad must be given a value; leftovers from an earlier division would otherwise become part
    // of the operand. The default is left for a DWORD, which fills all four bytes.
    switch (kind) {
        case K::BT: Move_byte_to_dword(operand, quad); break;
        case K::NM: Load_dword_constant(operand, quad); break;
        case K::BI: Move_bit_to_dword(operand, bit, quad); break;
        case K::WD: Move_word_to_dword(operand, quad); break;
        default: Move_dword_to_dword(operand, quad); break;
    }
}

// The result of "d@vd" into res: the quotient from W (14- and 16-bit cores)
// or PP0 (12-bit core), the remainder from PP2 on every core.
void Store_word_result(Division_result kept, K result, const std::string& res, uint8_t bitr) {
    // Only the quotient moves between W and PP0 from core to core, so it is left to the shared
    // helper below, while the remainder can be handled here with one fixed source.
    if (kept == Division_result::Remainder) {
        switch (result) {
            case K::WR: Move_word_to_w("PP2"); break;
            // Only the low byte is copied, so a remainder of 300 (0x012C) arrives in a BYTE as 44
            // (0x2C).
            case K::BT: Move_byte("PP2", res); break;
            // The target bit receives bit 0, not a test for nonzero: a remainder of 6 stores 0 and
            // a remainder of 7 stores 1.
            case K::BI: Copy_bit0_to_bit("PP2", res, bitr); break;
            default: Move_word_to_word("PP2", res); break;
        }
        return;
    }
    Store_routine_word_result(result, res, bitr);
}

// The result of "l@div" (PP0..) or "l@mod" (PP2..) into res, on every core.
void Store_dword_result(const char* quad, K result, const std::string& res, uint8_t bitr) {
    // The caller must name the quad that matches the routine it called, since l@div and l@mod
    // answer in different cells. Only the default branch keeps all 32 bits.
    switch (result) {
        case K::WR: Move_dword_to_w(quad); break;
        case K::BT: Move_dword_to_byte(quad, res); break;
        case K::BI: Move_dword_to_bit(quad, res, bitr); break;
        case K::WD: Move_dword_to_word(quad, res); break;
        default: Move_dword_to_dword(quad, res); break;
    }
}

// The remainder of a division by a divisor larger than the dividend: the
// dividend itself (a BYTE or WORD register), into the result.
void Dividend_into_result(K kind, const std::string& op1, K result, const std::string& res, uint8_t bitr) {
    // Reached only for a remainder by a constant above 65535, so kind is BT or WD here. It matters
    // only for a WORD target, where a BYTE dividend needs a cleared high byte.
    switch (result) {
        // Reads the register at op1 alone, which is the low byte: a WORD holding 0x1234 leaves
        // 0x34 in W.
        case K::WR: Emit_movfw(op1); break;
        case K::BT:
            // When target and dividend share a register the value is already in place, so no
            // instruction is emitted.
            if (!Same_register(op1, res)) Move_byte(op1, res);
            break;
        case K::BI: Copy_bit0_to_bit(op1, res, bitr); break;
        default:
            // With a shared register, a WORD dividend is already complete and needs no code. A
            // BYTE dividend supplies just the low byte, so byte 1 of the target is cleared;
            // otherwise its old contents would be read as part of the remainder.
            if (Same_register(op1, res)) {
                if (kind == K::BT) Emit_clrf(Byte_name(res, 1));
            } else if (kind == K::BT) {
                Move_byte_to_word(op1, res);
            } else {
                Move_word_to_word(op1, res);
            }
            break;
    }
}

// The 16-bit library call: PP0 and PP1 loaded, "d@vd" called, the result
// stored. A DWORD divisor (narrowing member) goes to the routine only while
// its upper word is 0; otherwise the quotient is 0 and the remainder the
// dividend, so no divisor is ever cut to 16 bits.
void Word_division(Division_result kept, const Kind_signature& s, const std::string& op1, uint8_t bit1,
                   const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    // Whatever route the emitted code takes, the answer ends up in the same places, so one
    // Store_word_result serves both the library call and the shortcut for a large divisor.
    Declare_divide_work();
    Load_word_operand(s.op1, op1, bit1, "PP0");
    Load_word_operand(s.op2, op2, bit2, "PP1");
    // A divisor of any other kind has been loaded whole into PP1, so no run-time test and no
    // labels are needed.
    if (s.op2 != K::DW) {
        Emit_call("d@vd");
        Store_word_result(kept, s.result, res, bitr);
        return;
    }
    // labels[0] marks the library call and labels[1] the common store after it.
    const Expression_labels labels = Make_expression_labels(2);
    // The two upper bytes are read from op2 itself, as PP1 received only the low word. ORing them
    // leaves the zero flag, bit 2 of STATUS, set just when both are 0, and the jump then goes to
    // the call. For a divisor of 65538 (0x00010002) byte 2 is 1, so the code falls through;
    // without the test PP1 would hold 2 and the dividend would be halved.
    Emit_movfw(Byte_name(op2, 2));
    Emit_iorwf_w(Byte_name(op2, 3));
    Emit_bit_jump(1, "STATUS", 2, labels[0]);
    // Divisor above 65535: remainder = dividend, quotient = 0 (also in W).
    Move_word_to_word("PP0", "PP2");
    // The copy to PP2 must come before these clears, because PP0 still holds the dividend until
    // then. Both PP0 and W are zeroed so that the quotient reads as 0 wherever the core's store
    // looks for it. W is cleared last, since a register copy may pass through it.
    Emit_clrf("PP0H");
    Emit_clrf("PP0");
    Emit_clrw();
    // Skips the call, which would overwrite the prepared quotient and remainder with a division by
    // the truncated divisor.
    Emit_jump(labels[1]);
    Emit_label(labels[0]);
    Emit_call("d@vd");
    Emit_label(labels[1]);
    Store_word_result(kept, s.result, res, bitr);
}

// A constant dividend above 65535 by a 16-bit divisor: its high word is
// divided first, and the remainder carries into the division of the low
// word ("d@vd2"), which gives the low 16 bits of the quotient and the
// remainder.
void Wide_constant_division(Division_result kept, const Kind_signature& s, uint32_t dividend, const std::string& op2,
                            uint8_t bit2, const std::string& res, uint8_t bitr) {
    // Long division in base 65536. For 1000000 by 3 the high word is 15 and the low word 16960:
    // the first call gives 5 remainder 0, the second 5653 remainder 1. The full quotient is 5 *
    // 65536 + 5653 = 333333, of which only 5653 is kept. That is enough, because a DWORD result
    // never takes this route.
    Declare_divide_work();
    Load_word_constant(std::to_string(dividend >> 16), "PP0");
    Load_word_operand(s.op2, op2, bit2, "PP1");
    Emit_call("d@vd");
    // Only PP0 is reloaded. The second call relies on the divisor still being in PP1 and on the
    // first remainder still being in PP2, so nothing that touches those cells may be emitted
    // between the two calls.
    Load_word_constant(std::to_string(dividend & 65535u), "PP0");
    Emit_call("d@vd2");
    Store_word_result(kept, s.result, res, bitr);
}

// Emits a 32-bit division for operands of any kind, widening both to four bytes first. The result
// may be narrower than 32 bits; it is cut down only when stored, after the full division. Nothing
// is looked up about constant divisors here, so even a power of two goes through the routine.
void Long_division(Division_result kept, const Kind_signature& s, const std::string& op1, uint8_t bit1,
                   const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    const bool quotient = kept == Division_result::Quotient;
    // Tested before anything is declared, so a refused expression leaves neither work cells nor a
    // request for the long routine behind, only the message.
    if (Core12()) {
        // The 12-bit library has no 32-bit division.
        Report_error(Error_expression_type, quotient ? "DIVIDE" : "MODULUS");
        return;
    }
    Declare_long_divide_work();
    // The dividend goes into PP0 and the divisor into PP2. For l@mod, PP2 is also where the
    // remainder comes back, so the divisor cannot be reused from there after the call.
    Load_dword_operand(s.op1, op1, bit1, "PP0");
    Load_dword_operand(s.op2, op2, bit2, "PP2");
    Emit_call(quotient ? "l@div" : "l@mod");
    Store_dword_result(quotient ? "PP0" : "PP2", s.result, res, bitr);
}

// Judges the kind only, never the value: a constant counts as short even when it is 70000.
// Division_member therefore has to compare constants with 65535 itself before it uses 16-bit
// cells.
bool Is_short(K kind) { return kind == K::BT || kind == K::NM || kind == K::BI || kind == K::WD; }

}  // namespace

// Shared by quotient and remainder members. The signature holds two letters each for dividend,
// divisor and result, so "WDNMBT" is a WORD by a constant into a BYTE. A bit number counts only
// where its kind is BI, and res is not used for a result in W. The order of the tests matters:
// each one removes cases that the following ones could not handle, and the last line is left with
// operands that the 16-bit call can take.
void Division_member(Division_result kept, std::string_view signature, const std::string& op1, uint8_t bit1,
                     const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    const std::optional<Kind_signature> parsed = Kind_signature_from_text(signature);
    // A signature that cannot be read ends here, with no code emitted and no message.
    if (!parsed) return;
    const Kind_signature s = *parsed;
    const bool quotient = kept == Division_result::Quotient;
    // True when dividend and divisor both count as short and the result is not a DWORD, which
    // makes the 16-bit routine a candidate. Large constants still pass and are sorted out further
    // down.
    const bool word_grid = Is_short(s.op1) && Is_short(s.op2) && s.result != K::DW;

    // Placed first so that two constants never reach a library routine, whatever the result kind.
    // A DWORD result from two constants therefore works on the 12-bit core too, where
    // Long_division would only report an error.
    if (s.op1 == K::NM && s.op2 == K::NM) {
        // Folded; a zero divisor (reported by the dispatcher) folds to 0.
        const uint32_t a = Constant_value_unsigned(op1), b = Constant_value_unsigned(op2);
        // The test of b comes first because division by zero is undefined in C++ and would happen
        // inside the compiler itself. With 17 and 5 the folded value is 3 for the quotient and 2
        // for the remainder.
        const uint32_t value = b == 0 ? 0 : quotient ? a / b : a % b;
        Load_folded_result(value, Integer_result{s.result, res, bitr});
        return;
    }
    if (word_grid) {
        // BIT divisors (and BIT dividends of //) are not served by "d@vd";
        // Mod_WDBIWR alone divides by a BIT.
        const bool served = s.op2 != K::BI ? (quotient || s.op1 != K::BI)
                                           : (!quotient && s.op1 == K::WD && s.result == K::WR);
        // With a BYTE, WORD or constant divisor, only the remainder of a BIT dividend is refused.
        // With a BIT divisor, everything is refused except the remainder of a WORD into W. The
        // refusal covers the 16-bit grid alone: BTBIBT stops here, while BTBIDW passes on to the
        // 32-bit routine, which widens the BIT.
        if (!served) {
            Report_error(Error_expression_type, quotient ? "DIVIDE" : "MODULUS");
            return;
        }
    }
    // The divisor of a BYTE or WORD dividend (or of a constant into W) read
    // as a word, its upper word tested at run time.
    const bool narrowing = s.op2 == K::DW && (s.op1 == K::BT || s.op1 == K::WD || (s.op1 == K::NM && s.result == K::WR)) &&
                           s.result != K::DW;
    // With SIGNED_DWORD_TERMS a DWORD divisor is a signed 32-bit number
    // whatever the result's width: the signed 32-bit routine divides, with
    // its rule for a divisor of 0, as it does into a DWORD.
    if (narrowing && (Settings.SIGNED_DWORD_TERMS != 0 || (s.op1 == K::NM && Constant_value_unsigned(op1) > 65535u))) {
        // A constant dividend above 65535 joins this route because PP0 can take only 16 bits of
        // it, and the two-step division for wide constants needs a divisor that fits in 16 bits,
        // which a DWORD variable may not.
        Long_division(kept, s, op1, bit1, op2, bit2, res, bitr);
        return;
    }
    // Takes what neither 16-bit route covers: a DWORD dividend, a DWORD result, a BIT by a DWORD,
    // and a constant by a DWORD into anything but W. After this line the result is never a DWORD,
    // and a DWORD can only be the divisor.
    if (!word_grid && !narrowing) {
        Long_division(kept, s, op1, bit1, op2, bit2, res, bitr);
        return;
    }
    // The dividend is a register here, never a constant, as two constants were folded above.
    if (s.op2 == K::NM) {
        const uint32_t c = Constant_value_unsigned(op2);
        // With SIGNED_DWORD_TERMS a constant past 16 bits is a signed 32-bit
        // divisor, as a DWORD variable holding it is: -2 divides a WORD
        // into a negative quotient, whose low bytes the target keeps.
        if (c > 65535u && Settings.SIGNED_DWORD_TERMS != 0) {
            // c is read as unsigned, so -2 appears as 4294967294 and passes the test for more than
            // 16 bits. A WORD of 10 by -2 should come out as -5 (0xFFFFFFFB), of which a BYTE
            // target keeps 0xFB; the shortcut below would give 0 instead.
            Long_division(kept, s, op1, bit1, op2, bit2, res, bitr);
            return;
        }
        // Decided without any division code. A WORD of 60000 by 70000 gives quotient 0 and
        // remainder 60000. Sent to the 16-bit call instead, the divisor would be cut to 70000 -
        // 65536 = 4464 and both answers would be wrong.
        if (c > 65535u) {
            // Larger than any 16-bit dividend: quotient 0, remainder the dividend.
            // (A BIT dividend of // is no member of the 16-bit grid.)
            if (quotient) Load_folded_result(0, Integer_result{s.result, res, bitr});
            else Dividend_into_result(s.op1, op1, s.result, res, bitr);
            return;
        }
        // c lies between 0 and 65535 here. A helper that returns true has already emitted the
        // whole operation, store included, so nothing may follow it; false means the general call
        // below is still needed.
        if (quotient ? Divide_by_special_constant(s, op1, c, res) : Modulus_by_special_constant(s, op1, c, res)) return;
    }
    // Must come before Word_division, whose loader keeps only the low 16 bits: 70000 would be
    // divided as 4464. The divisor is a BYTE or WORD at this point, so it fits PP1.
    if (s.op1 == K::NM && Constant_value_unsigned(op1) > 65535u) {
        Wide_constant_division(kept, s, Constant_value_unsigned(op1), op2, bit2, res, bitr);
        return;
    }
    // Also receives the DWORD divisors accepted as narrowing, for which Word_division adds its
    // run-time test of the upper word.
    Word_division(kept, s, op1, bit1, op2, bit2, res, bitr);
}

// The six letters after Div_ repeat the signature string, and the parameters must agree with both;
// the compiler cannot notice a mismatch, since the string is read only when the member runs. A
// result in W has no target register, so res is passed as an empty string and bitr as 0.
void Div_BTBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BTBTWR", op1, 0, op2, 0, "", 0);
}

void Div_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTBTBT", op1, 0, op2, 0, res, 0);
}

// bitr is the bit position inside res, and is passed on only by members whose result is a BIT.
void Div_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Div_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTBTWD", op1, 0, op2, 0, res, 0);
}

// op2 is the text of a constant, not a register. Its value is known while generating, which lets
// Division_member try the special-constant shortcut before it falls back on the library call.
void Div_BTNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BTNMWR", op1, 0, op2, 0, "", 0);
}

void Div_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTNMBT", op1, 0, op2, 0, res, 0);
}

void Div_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Div_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTNMWD", op1, 0, op2, 0, res, 0);
}

// A BIT divisor with a BYTE dividend and no DWORD result is outside what the 16-bit routine
// serves, so this member and its BT, BI and WD variants only report the expression-type error.
void Div_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Quotient, "BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Div_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Div_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Div_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTBIWD", op1, 0, op2, bit2, res, 0);
}

// The BYTE dividend is widened to 16 bits first, so a divisor above 255 compares correctly: 200 by
// 300 gives 0.
void Div_BTWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BTWDWR", op1, 0, op2, 0, "", 0);
}

void Div_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTWDBT", op1, 0, op2, 0, res, 0);
}

void Div_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Div_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTWDWD", op1, 0, op2, 0, res, 0);
}

// The size of the constant picks the code: 1000 fits PP0 and needs one call, while 100000 is split
// into two words and needs two.
void Div_NMBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "NMBTWR", op1, 0, op2, 0, "", 0);
}

void Div_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMBTBT", op1, 0, op2, 0, res, 0);
}

void Div_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Div_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMBTWD", op1, 0, op2, 0, res, 0);
}

// Folded while generating; the emitted code just loads the finished value.
void Div_NMNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "NMNMWR", op1, 0, op2, 0, "", 0);
}

void Div_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMNMBT", op1, 0, op2, 0, res, 0);
}

void Div_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Div_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMNMWD", op1, 0, op2, 0, res, 0);
}

// Refused like the other BIT divisors of the 16-bit grid, even though the dividend is a known
// constant.
void Div_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Quotient, "NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Div_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Div_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Div_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMBIWD", op1, 0, op2, bit2, res, 0);
}

// With 100000 and a WORD of 400, the first call divides 1 by 400 and leaves remainder 1; the
// second divides 65536 + 34464 by 400 and gives 250.
void Div_NMWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "NMWDWR", op1, 0, op2, 0, "", 0);
}

void Div_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMWDBT", op1, 0, op2, 0, res, 0);
}

void Div_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Div_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMWDWD", op1, 0, op2, 0, res, 0);
}

// The BIT dividend is widened to 0 or 1, so for a nonzero divisor the quotient is 1 only when both
// the bit and the divisor are 1. The remainder with the same operand kinds is refused.
void Div_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Div_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Div_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Div_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Div_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BINMWR", op1, bit1, op2, 0, "", 0);
}

void Div_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BINMBT", op1, bit1, op2, 0, res, 0);
}

void Div_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Div_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BINMWD", op1, bit1, op2, 0, res, 0);
}

// Two BIT operands are refused for every result except a DWORD, which goes to the 32-bit routine.
void Div_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Quotient, "BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Div_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIBIBT", op1, bit1, op2, bit2, res, 0);
}

void Div_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Div_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Div_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Div_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Div_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Div_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIWDWD", op1, bit1, op2, 0, res, 0);
}

// The quotient can be wider than the target: 1000 by 2 is 500, which does not fit the eight bits
// of W.
void Div_WDBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "WDBTWR", op1, 0, op2, 0, "", 0);
}

void Div_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDBTBT", op1, 0, op2, 0, res, 0);
}

void Div_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Div_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDBTWD", op1, 0, op2, 0, res, 0);
}

// Has the widest choice of routes: a special-constant shortcut or the 16-bit call up to 65535, and
// above that either a plain 0 or, with SIGNED_DWORD_TERMS, the 32-bit routine.
void Div_WDNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "WDNMWR", op1, 0, op2, 0, "", 0);
}

void Div_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDNMBT", op1, 0, op2, 0, res, 0);
}

void Div_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Div_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDNMWD", op1, 0, op2, 0, res, 0);
}

// Refused as a quotient, although Division_member serves the remainder with this same signature.
void Div_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Quotient, "WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Div_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Div_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Div_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDBIWD", op1, 0, op2, bit2, res, 0);
}

// Both operands fill their word pairs as they are, so this is the plain 16-bit call with no test
// or shortcut around it.
void Div_WDWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "WDWDWR", op1, 0, op2, 0, "", 0);
}

void Div_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDWDBT", op1, 0, op2, 0, res, 0);
}

void Div_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Div_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDWDWD", op1, 0, op2, 0, res, 0);
}

// The DWORD divisor is narrowed: the emitted code checks its upper word and makes the 16-bit call
// only when that is 0. This keeps the member usable on the 12-bit core as long as
// SIGNED_DWORD_TERMS is off.
void Div_BTDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BTDWWR", op1, 0, op2, 0, "", 0);
}

// Narrowed only because the result goes to W and only for a constant up to 65535; the variants
// with a BYTE, BIT or WORD target use the 32-bit routine for any constant.
void Div_NMDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "NMDWWR", op1, 0, op2, 0, "", 0);
}

void Div_WDDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "WDDWWR", op1, 0, op2, 0, "", 0);
}

// A DWORD dividend takes the 32-bit routine whatever the divisor and result, so on the 12-bit core
// these members end in an error message.
void Div_DWBTWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "DWBTWR", op1, 0, op2, 0, "", 0);
}

void Div_DWNMWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "DWNMWR", op1, 0, op2, 0, "", 0);
}

void Div_DWWDWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "DWWDWR", op1, 0, op2, 0, "", 0);
}

void Div_DWDWWR(const std::string& op1, const std::string& op2) {
    Division_member(Division_result::Quotient, "DWDWWR", op1, 0, op2, 0, "", 0);
}

// A DWORD result selects the 32-bit routine even for two BYTE operands, because the 16-bit path
// has no store for four bytes.
void Div_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTBTDW", op1, 0, op2, 0, res, 0);
}

void Div_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTNMDW", op1, 0, op2, 0, res, 0);
}

// Accepted, unlike the narrower results of the same operands, since the 32-bit loader can widen a
// BIT divisor.
void Div_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Div_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTWDDW", op1, 0, op2, 0, res, 0);
}

void Div_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTDWBT", op1, 0, op2, 0, res, 0);
}

void Div_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Div_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTDWWD", op1, 0, op2, 0, res, 0);
}

// The DWORD result rules out narrowing, so the divisor is loaded whole and no run-time test is
// emitted.
void Div_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BTDWDW", op1, 0, op2, 0, res, 0);
}

void Div_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMBTDW", op1, 0, op2, 0, res, 0);
}

// Keeps all 32 bits of the folded value and needs no library routine.
void Div_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMNMDW", op1, 0, op2, 0, res, 0);
}

void Div_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Div_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMWDDW", op1, 0, op2, 0, res, 0);
}

// Goes to the 32-bit routine even for a small constant such as 10, in contrast to the W variant.
void Div_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMDWBT", op1, 0, op2, 0, res, 0);
}

void Div_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Div_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMDWWD", op1, 0, op2, 0, res, 0);
}

void Div_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "NMDWDW", op1, 0, op2, 0, res, 0);
}

void Div_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Div_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BINMDW", op1, bit1, op2, 0, res, 0);
}

void Div_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Div_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Div_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDBTDW", op1, 0, op2, 0, res, 0);
}

// The shortcuts for special constants are not tried when the result is a DWORD, so a divisor of 8
// is still passed to l@div.
void Div_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDNMDW", op1, 0, op2, 0, res, 0);
}

void Div_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Div_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDWDDW", op1, 0, op2, 0, res, 0);
}

// Follows the same narrowed route as the W variant; for a divisor of 70000 the emitted code stores
// 0 without calling the routine, unless SIGNED_DWORD_TERMS is set.
void Div_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDDWBT", op1, 0, op2, 0, res, 0);
}

void Div_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Div_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDDWWD", op1, 0, op2, 0, res, 0);
}

void Div_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "WDDWDW", op1, 0, op2, 0, res, 0);
}

void Div_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWBTBT", op1, 0, op2, 0, res, 0);
}

void Div_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Div_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWBTWD", op1, 0, op2, 0, res, 0);
}

void Div_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWBTDW", op1, 0, op2, 0, res, 0);
}

// A BIT dividend is not among the kinds accepted for narrowing, so a DWORD divisor brings in the
// 32-bit routine even for a result in W.
void Div_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Division_member(Division_result::Quotient, "BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Div_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Div_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Div_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Div_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "BIDWDW", op1, bit1, op2, 0, res, 0);
}

// The DWORD dividend keeps this out of the 16-bit grid and its refusal of BIT divisors, so the bit
// is widened into PP2 and divided normally.
void Div_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Division_member(Division_result::Quotient, "DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Div_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Div_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Div_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Div_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWBIDW", op1, 0, op2, bit2, res, 0);
}

// The constant is loaded as a full 32-bit divisor, so values above 65535 need no separate
// treatment here.
void Div_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWNMBT", op1, 0, op2, 0, res, 0);
}

void Div_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Div_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWNMWD", op1, 0, op2, 0, res, 0);
}

void Div_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWNMDW", op1, 0, op2, 0, res, 0);
}

void Div_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWWDBT", op1, 0, op2, 0, res, 0);
}

void Div_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Div_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWWDWD", op1, 0, op2, 0, res, 0);
}

void Div_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWWDDW", op1, 0, op2, 0, res, 0);
}

void Div_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWDWBT", op1, 0, op2, 0, res, 0);
}

void Div_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Division_member(Division_result::Quotient, "DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Div_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWDWWD", op1, 0, op2, 0, res, 0);
}

// Operands and result are all four bytes wide, so nothing is widened on the way in or cut on the
// way out.
void Div_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Division_member(Division_result::Quotient, "DWDWDW", op1, 0, op2, 0, res, 0);
}

// Five dividend kinds, five divisor kinds and five result kinds make 125 entries, listed in the
// order of the definitions above. Combinations that Division_member refuses are installed as well,
// so their error message comes from there. A new Div_ function needs its own line here to be
// installed.
void Install_divide_generators() {
    QUARLO_INSTALL_GENERATOR(Div_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Div_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Div_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Div_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Div_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Div_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Div_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Div_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Div_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Div_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Div_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Div_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Div_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Div_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Div_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Div_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Div_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Div_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Div_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Div_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Div_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Div_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Div_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Div_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Div_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Div_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Div_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Div_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Div_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Div_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Div_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Div_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Div_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Div_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Div_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Div_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Div_BINMWR);
    QUARLO_INSTALL_GENERATOR(Div_BINMBT);
    QUARLO_INSTALL_GENERATOR(Div_BINMBI);
    QUARLO_INSTALL_GENERATOR(Div_BINMWD);
    QUARLO_INSTALL_GENERATOR(Div_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Div_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Div_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Div_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Div_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Div_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Div_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Div_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Div_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Div_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Div_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Div_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Div_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Div_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Div_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Div_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Div_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Div_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Div_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Div_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Div_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Div_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Div_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Div_WDWDWD);
    QUARLO_INSTALL_GENERATOR(Div_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Div_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Div_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Div_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Div_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Div_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Div_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Div_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Div_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Div_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Div_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Div_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Div_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Div_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Div_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Div_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Div_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Div_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Div_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Div_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Div_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Div_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Div_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Div_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Div_BINMDW);
    QUARLO_INSTALL_GENERATOR(Div_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Div_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Div_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Div_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Div_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Div_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Div_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Div_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Div_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Div_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Div_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Div_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Div_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Div_DWBTDW);
    QUARLO_INSTALL_GENERATOR(Div_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Div_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Div_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Div_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Div_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Div_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Div_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Div_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Div_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Div_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Div_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Div_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Div_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Div_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Div_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Div_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Div_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Div_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Div_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Div_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Div_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Div_DWDWDW);
}

}  // namespace quarlo
