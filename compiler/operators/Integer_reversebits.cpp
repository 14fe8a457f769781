/*
 * Generates the target code that reverses the low bits of an integer over a given count, with one
 * generator per combination of operand and result kinds. The Rev_ generators hold no logic of
 * their own: each passes its kind signature and arguments to Reverse_member, which parses the
 * signature and picks a word path or, for a DWORD operand, a 32-bit path. Both paths keep the same
 * order: declare the work variables and request the routine, load the value, load the count into
 * W, call, then store the result from W or PP0. The install function at the end registers the
 * generators.
 */
#include "operators/Integer_reversebits.h"

#include <optional>

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

namespace {

using K = Kind_word_code;

// Brings the value operand of the word routine into PP0, whatever its kind, so that Word_reverse
// can call one routine for all of them. The bit argument matters for the BI kind alone; the other
// branches ignore it.
void Load_word_value(K kind, const std::string& value, uint8_t bit) {
    switch (kind) {
        case K::BT: Move_byte_to_word(value, "PP0"); break;
        // The constant is loaded at word width, so a literal above 255 such as 0x0130 keeps its
        // high byte.
        case K::NM: Load_word_constant(value, "PP0"); break;
        case K::BI: Move_bit_to_word(value, bit, "PP0"); break;
        // Word variables land here. A DWORD would also match, but Reverse_member sends any
        // signature with a DWORD operand to Long_reverse, so it does not arrive.
        default: Move_word_to_word(value, "PP0"); break;
    }
}

// Emits a reversal for operands of at most word width. The value goes to PP0 and the count to W;
// after the call the low byte of the result is expected in W and the full word in PP0. The result
// kind decides which of the two is stored.
void Word_reverse(const Kind_signature& s, const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2,
                  const std::string& res, uint8_t bitr) {
    // Declared ahead of the loads, since PP0 is named as a destination in the very next step.
    Declare_reverse_work();
    Load_word_value(s.op1, op1, bit1);
    // The count must be loaded last. It is handed over in W, and loading the value afterwards
    // would run through W and overwrite it.
    Load_count_to_w(s.op2, op2, bit2);
    Emit_call("r@bs");
    // The 12-bit core has no plain return instruction; its subroutines come back through RETLW,
    // which puts a literal in W. The low result byte is therefore fetched again from PP0, or the
    // branches below would store that literal.
    if (Writer_core() == Core_12bit) Move_word_to_w("PP0");
    switch (s.result) {
        // Nothing is stored: the low byte is already in W, where the rest of the expression picks
        // it up. res and bitr are not read.
        case K::WR: break;
        case K::BT: Emit_store_w(res); break;
        // W holds the low byte, and the BIT result is taken from it, which agrees with truncating
        // to one bit: a reversed value of 6 gives 0, and 5 gives 1.
        case K::BI: Store_w_to_bit(res, bitr); break;
        // Needs both halves: W for the low byte and the PP0 pair for the word. This is another
        // reason W must be valid here on the 12-bit core.
        case K::WD: Store_w_pair_to_word("PP0", res); break;
        // DWORD result. Other combinations need the whole word from PP0: reversing 1 over 10 bits
        // moves the set bit to position 9, which is 512 and no longer fits in W.
        default:
            // A BYTE or BIT value reversed by a BIT count fits in a byte.
            if ((s.op1 == K::BT || s.op1 == K::BI) && s.op2 == K::BI) Store_w_to_dword(res);
            else Move_word_to_dword("PP0", res);
            break;
    }
}

// The 32-bit counterpart of Word_reverse. The value goes in through PP2 and the result comes back
// in PP0, unlike the word routine, where PP0 serves for both. There is no reload of W after the
// call, because Reverse_member turns the 12-bit core away before reaching this point.
void Long_reverse(const Kind_signature& s, const std::string& op1, uint8_t bit1, const std::string& op2,
                  uint8_t bit2, const std::string& res, uint8_t bitr) {
    Declare_reverse32_work();
    // Whatever its kind, the value is widened to 32 bits, so a byte 0x81 enters the routine as
    // 0x00000081.
    Load_value_to_dword(s.op1, op1, bit1, "PP2");
    // As in the word path, the count comes after the value because W carries it into the call.
    Load_count_to_w(s.op2, op2, bit2);
    Emit_call("r@bs32");
    switch (s.result) {
        // The low byte stays in W as the result, with res and bitr unread.
        case K::WR: break;
        case K::BT: Emit_store_w(res); break;
        case K::BI: Store_w_to_bit(res, bitr); break;
        // Takes the two low bytes of the 32-bit result, so 0x00051234 is stored as 0x1234.
        case K::WD: Move_word_to_word("PP0", res); break;
        // DWORD result: all four bytes are copied from PP0. No shorter store for small operands
        // exists here, even when the value is a BIT.
        default: Move_dword_to_dword("PP0", res); break;
    }
}

}  // namespace

// Prepares what the word routine needs: its variables and the request that brings the routine into
// the program. Word_reverse names PP0 alone; PP1 is declared with it for the routine. Emitting the
// call without this step would leave it without its variables and its target.
void Declare_reverse_work() {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H"}) Declare_system_variable(name);
    // Sets the requirement flag that belongs to the label r@bs; the flag and the label called in
    // Word_reverse have to stay matched.
    Request_routine(Reverse_required);
}

// Same job for the 32-bit routine, which has its own variables and its own flag. The two sets
// overlap in PP0 and PP0H, so a program using both routines declares those names from both places.
void Declare_reverse32_work() {
    // Each value takes four names, from the low byte up: PP2 receives the widened operand and PP0
    // gives back the result.
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH"})
        Declare_system_variable(name);
    Request_routine(Reverse32_required);
}

// Common entry of the Rev_ generators. The signature text decides everything: how each operand is
// loaded, which routine runs and how the result is stored. The arguments are not checked against
// it, so a generator must pass the signature that fits its own parameters.
void Reverse_member(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2,
                    uint8_t bit2, const std::string& res, uint8_t bitr) {
    const std::optional<Kind_signature> parsed = Kind_signature_from_text(signature);
    // A signature that cannot be parsed ends here without emitting code and without a message.
    if (!parsed) return;
    const Kind_signature s = *parsed;
    // Looks at the operands and not at the result. BTBTDW therefore still takes the word path and
    // widens afterwards, while BTDWBT needs the 32-bit path although its value and result are
    // bytes.
    const bool has_dword = s.op1 == K::DW || s.op2 == K::DW;
    if (!has_dword) {
        Word_reverse(s, op1, bit1, op2, bit2, res, bitr);
        return;
    }
    // With a DWORD operand the double-word routine runs: the value widened
    // to 32 bits, the count saturated at 255, every result its low part.
    if (Writer_core() == Core_12bit) {
        // The 32-bit reversal is not generated for this core. The error is reported before any
        // declaration or routine request, so nothing of the operation is left in the output. Word
        // operands with a DWORD result are unaffected, having returned above.
        Report_error(Error_text, "Unsupported REV operation");
        return;
    }
    Long_reverse(s, op1, bit1, op2, bit2, res, bitr);
}

// Typical of the forms without a destination. Trace: the byte is widened into PP0, the count goes
// to W, r@bs is called, and the result stays in W. The arguments this form lacks are filled with
// placeholders that its branches do not read.
void Rev_BTBTWR(const std::string& op1, const std::string& op2) {
    Reverse_member("BTBTWR", op1, 0, op2, 0, "", 0);
}

void Rev_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTBTBT", op1, 0, op2, 0, res, 0);
}

// Passes bitr because the result is a BIT; the zeros stand for operands that have no bit number.
void Rev_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Rev_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTBTWD", op1, 0, op2, 0, res, 0);
}

// A constant count is still loaded into W and handed to the routine at run time; no separate code
// is generated for a fixed count.
void Rev_BTNMWR(const std::string& op1, const std::string& op2) {
    Reverse_member("BTNMWR", op1, 0, op2, 0, "", 0);
}

void Rev_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Rev_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Rev_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTNMWD", op1, 0, op2, 0, res, 0);
}

// The count is a single bit, so it can be 0 or 1, and bit2 tells Load_count_to_w which bit of op2
// to read.
void Rev_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Reverse_member("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Rev_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Rev_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Reverse_member("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Rev_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("BTBIWD", op1, 0, op2, bit2, res, 0);
}

// The count is a word variable, yet it is delivered in the single byte of W, as for the other
// count kinds.
void Rev_BTWDWR(const std::string& op1, const std::string& op2) {
    Reverse_member("BTWDWR", op1, 0, op2, 0, "", 0);
}

void Rev_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Rev_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Rev_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTWDWD", op1, 0, op2, 0, res, 0);
}

// Here the constant is the value being reversed and the byte is the count. The two roles are not
// interchangeable, so NMBT and BTNM generate different results.
void Rev_NMBTWR(const std::string& op1, const std::string& op2) {
    Reverse_member("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Rev_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Rev_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Rev_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMBTWD", op1, 0, op2, 0, res, 0);
}

// Even with two constants the routine is called at run time; nothing is folded at this point.
void Rev_NMNMWR(const std::string& op1, const std::string& op2) {
    Reverse_member("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Rev_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Rev_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Rev_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMNMWD", op1, 0, op2, 0, res, 0);
}

void Rev_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Reverse_member("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Rev_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Rev_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Reverse_member("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Rev_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("NMBIWD", op1, 0, op2, bit2, res, 0);
}

void Rev_NMWDWR(const std::string& op1, const std::string& op2) {
    Reverse_member("NMWDWR", op1, 0, op2, 0, "", 0);
}

void Rev_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Rev_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Rev_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMWDWD", op1, 0, op2, 0, res, 0);
}

// The value is one bit of op1, widened to a word before the call, so bit1 must reach
// Load_word_value.
void Rev_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Reverse_member("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Rev_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Rev_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Rev_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIBTWD", op1, bit1, op2, 0, res, 0);
}

void Rev_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Reverse_member("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Rev_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Rev_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Rev_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BINMWD", op1, bit1, op2, 0, res, 0);
}

void Rev_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Reverse_member("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Rev_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

// The one form that uses all six arguments: each of the three variables comes with its bit number.
void Rev_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Reverse_member("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Rev_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Rev_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Reverse_member("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Rev_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Rev_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Rev_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIWDWD", op1, bit1, op2, 0, res, 0);
}

// A word value takes the default branch of Load_word_value and is copied to PP0 unchanged.
void Rev_WDBTWR(const std::string& op1, const std::string& op2) {
    Reverse_member("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Rev_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Rev_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("WDBTBI", op1, 0, op2, 0, res, bitr);
}

// The reversed word is stored whole from W and PP0, so no part of a 16-bit result is lost.
void Rev_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDBTWD", op1, 0, op2, 0, res, 0);
}

void Rev_WDNMWR(const std::string& op1, const std::string& op2) {
    Reverse_member("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Rev_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Rev_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Rev_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDNMWD", op1, 0, op2, 0, res, 0);
}

void Rev_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Reverse_member("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Rev_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Rev_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Reverse_member("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Rev_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("WDBIWD", op1, 0, op2, bit2, res, 0);
}

void Rev_WDWDWR(const std::string& op1, const std::string& op2) {
    Reverse_member("WDWDWR", op1, 0, op2, 0, "", 0);
}

void Rev_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDWDBT", op1, 0, op2, 0, res, 0);
}

void Rev_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Rev_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDWDWD", op1, 0, op2, 0, res, 0);
}

// The DWORD count alone moves this form to the 32-bit routine: the byte value is widened into PP2,
// and on the 12-bit core an error is reported instead.
void Rev_BTDWWR(const std::string& op1, const std::string& op2) {
    Reverse_member("BTDWWR", op1, 0, op2, 0, "", 0);
}

void Rev_NMDWWR(const std::string& op1, const std::string& op2) {
    Reverse_member("NMDWWR", op1, 0, op2, 0, "", 0);
}

void Rev_WDDWWR(const std::string& op1, const std::string& op2) {
    Reverse_member("WDDWWR", op1, 0, op2, 0, "", 0);
}

// A DWORD value with a byte count also goes through PP2, and the low byte of the reversal is left
// in W.
void Rev_DWBTWR(const std::string& op1, const std::string& op2) {
    Reverse_member("DWBTWR", op1, 0, op2, 0, "", 0);
}

void Rev_DWNMWR(const std::string& op1, const std::string& op2) {
    Reverse_member("DWNMWR", op1, 0, op2, 0, "", 0);
}

void Rev_DWWDWR(const std::string& op1, const std::string& op2) {
    Reverse_member("DWWDWR", op1, 0, op2, 0, "", 0);
}

void Rev_DWDWWR(const std::string& op1, const std::string& op2) {
    Reverse_member("DWDWWR", op1, 0, op2, 0, "", 0);
}

// Stays on the word path in spite of its DWORD result: the routine works on 16 bits and
// Move_word_to_dword widens PP0 into res. It therefore works on the 12-bit core too.
void Rev_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTBTDW", op1, 0, op2, 0, res, 0);
}

void Rev_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTNMDW", op1, 0, op2, 0, res, 0);
}

// One of the two forms that use the shorter store from W. A byte value with a count of 0 or 1
// gives a result that fits in a byte, so PP0 need not be read.
void Rev_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Rev_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTWDDW", op1, 0, op2, 0, res, 0);
}

// Value and result are bytes, but the DWORD count still brings in the whole 32-bit routine; the
// low byte is then stored from W.
void Rev_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTDWBT", op1, 0, op2, 0, res, 0);
}

void Rev_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Rev_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTDWWD", op1, 0, op2, 0, res, 0);
}

void Rev_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("BTDWDW", op1, 0, op2, 0, res, 0);
}

void Rev_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMBTDW", op1, 0, op2, 0, res, 0);
}

void Rev_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMNMDW", op1, 0, op2, 0, res, 0);
}

// Not eligible for the shorter store although the count is a BIT: the constant may exceed a byte,
// so the whole word in PP0 is widened.
void Rev_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Rev_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMWDDW", op1, 0, op2, 0, res, 0);
}

void Rev_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMDWBT", op1, 0, op2, 0, res, 0);
}

void Rev_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("NMDWBI", op1, 0, op2, 0, res, bitr);
}

// A constant value is widened to 32 bits in PP2, and the low word of the reversal is stored.
void Rev_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMDWWD", op1, 0, op2, 0, res, 0);
}

void Rev_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("NMDWDW", op1, 0, op2, 0, res, 0);
}

void Rev_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Rev_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BINMDW", op1, bit1, op2, 0, res, 0);
}

// The second form with the shorter store: both the value and the count are single bits.
void Rev_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Rev_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Rev_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDBTDW", op1, 0, op2, 0, res, 0);
}

void Rev_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDNMDW", op1, 0, op2, 0, res, 0);
}

// A word value with a BIT count may still have bits above the low byte, so this form widens PP0
// instead of W.
void Rev_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Rev_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDWDDW", op1, 0, op2, 0, res, 0);
}

void Rev_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDDWBT", op1, 0, op2, 0, res, 0);
}

void Rev_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Rev_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDDWWD", op1, 0, op2, 0, res, 0);
}

void Rev_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("WDDWDW", op1, 0, op2, 0, res, 0);
}

void Rev_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWBTBT", op1, 0, op2, 0, res, 0);
}

void Rev_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Rev_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWBTWD", op1, 0, op2, 0, res, 0);
}

// Value and result are both 32 bits wide, so all four bytes of PP0 are copied and a bit moved to
// position 31 is kept.
void Rev_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWBTDW", op1, 0, op2, 0, res, 0);
}

// The single bit is widened to 32 bits in PP2 before the call, which lets it share the routine
// with the wider values.
void Rev_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Reverse_member("BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Rev_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Rev_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Rev_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Rev_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Reverse_member("BIDWDW", op1, bit1, op2, 0, res, 0);
}

void Rev_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Reverse_member("DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Rev_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Rev_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Reverse_member("DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Rev_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("DWBIWD", op1, 0, op2, bit2, res, 0);
}

// Keeps the full four-byte copy even for a BIT count, because the value itself may use all 32
// bits.
void Rev_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Reverse_member("DWBIDW", op1, 0, op2, bit2, res, 0);
}

void Rev_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWNMBT", op1, 0, op2, 0, res, 0);
}

void Rev_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("DWNMBI", op1, 0, op2, 0, res, bitr);
}

// Stores the low word alone. A set bit that the reversal moves to position 16 or above does not
// reach res.
void Rev_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWNMWD", op1, 0, op2, 0, res, 0);
}

void Rev_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWNMDW", op1, 0, op2, 0, res, 0);
}

void Rev_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWWDBT", op1, 0, op2, 0, res, 0);
}

void Rev_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Rev_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWWDWD", op1, 0, op2, 0, res, 0);
}

// The count passes through W, so a word variable does not give the routine a 16-bit count; on this
// path it is saturated to a byte.
void Rev_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWWDDW", op1, 0, op2, 0, res, 0);
}

void Rev_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWDWBT", op1, 0, op2, 0, res, 0);
}

void Rev_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Reverse_member("DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Rev_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWDWWD", op1, 0, op2, 0, res, 0);
}

// All three kinds are DWORD, yet the count is still reduced to one byte in W. A count of 300 is
// passed as 255.
void Rev_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Reverse_member("DWDWDW", op1, 0, op2, 0, res, 0);
}

// Registers the 125 generators defined above, in the same order. A new Rev_ function needs its own
// entry here as well as a definition. Registration does not look at the target core, so the forms
// with DWORD operands are present on the 12-bit core too and are refused when they are run.
void Install_reversebits_generators() {
    QUARLO_INSTALL_GENERATOR(Rev_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Rev_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Rev_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Rev_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Rev_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Rev_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Rev_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Rev_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Rev_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Rev_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Rev_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Rev_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Rev_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Rev_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Rev_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Rev_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Rev_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Rev_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Rev_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Rev_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Rev_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Rev_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Rev_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Rev_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Rev_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Rev_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Rev_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Rev_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Rev_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Rev_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Rev_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Rev_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Rev_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Rev_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Rev_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Rev_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Rev_BINMWR);
    QUARLO_INSTALL_GENERATOR(Rev_BINMBT);
    QUARLO_INSTALL_GENERATOR(Rev_BINMBI);
    QUARLO_INSTALL_GENERATOR(Rev_BINMWD);
    QUARLO_INSTALL_GENERATOR(Rev_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Rev_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Rev_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Rev_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Rev_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Rev_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Rev_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Rev_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Rev_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Rev_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Rev_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Rev_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Rev_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Rev_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Rev_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Rev_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Rev_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Rev_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Rev_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Rev_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Rev_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Rev_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Rev_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Rev_WDWDWD);
    // The entries with DWORD kinds begin here; the 64 before them use narrower kinds throughout.
    QUARLO_INSTALL_GENERATOR(Rev_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Rev_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Rev_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Rev_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Rev_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Rev_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Rev_DWDWWR);
    // These have a DWORD result but narrower operands, so they run the word routine.
    QUARLO_INSTALL_GENERATOR(Rev_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Rev_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Rev_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Rev_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Rev_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Rev_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Rev_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Rev_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Rev_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Rev_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Rev_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Rev_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Rev_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Rev_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Rev_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Rev_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Rev_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Rev_BINMDW);
    QUARLO_INSTALL_GENERATOR(Rev_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Rev_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Rev_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Rev_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Rev_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Rev_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Rev_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Rev_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Rev_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Rev_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Rev_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Rev_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Rev_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Rev_DWBTDW);
    // BIT with DWORD, in both orders, follows with its complete set of five results each.
    QUARLO_INSTALL_GENERATOR(Rev_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Rev_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Rev_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Rev_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Rev_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Rev_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Rev_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Rev_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Rev_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Rev_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Rev_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Rev_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Rev_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Rev_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Rev_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Rev_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Rev_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Rev_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Rev_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Rev_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Rev_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Rev_DWDWDW);
}

}  // namespace quarlo
