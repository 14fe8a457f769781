/*
 * Generates the code for the DIG operator, which picks one decimal digit out of an unsigned value.
 * Each Dig_ member does nothing but pass its own signature text and operands to Digit_member,
 * which parses the signature and chooses one of two ways. Values that fit 16 bits are moved to
 * PP0, the digit number goes to W, and the shared dig routine is called. Wider values go to
 * Digit_of_dword, which writes a division loop in place and works on temporaries.
 * Install_dig_generators registers the members, and their signature texts must agree with their
 * names.
 */
#include "operators/Integer_dig.h"

#include <optional>

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Requirement_flags.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "writer/Mnemonics.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Integer_divide.h"
#include "operators/Integer_modulus.h"
#include "operators/Operator_conventions.h"

namespace quarlo {

// Prepares what a call of dig relies on: the PP0 to PP3 work variables and the request for the
// routine itself. It has to run before code that names PP0 is written. The 32-bit path doesn't use
// it.
void Declare_dig_work() {
    // The list names the low and the H half of each work word separately. It is walked again for
    // every DIG that takes the routine path, so the same names are declared repeatedly within one
    // program.
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"}) Declare_system_variable(name);
    Request_routine(Dig_required);
}

namespace {

// The digit of a 32-bit value: the value in a DWORD temporary is divided by
// 10 as many times as the digit number in a BYTE temporary says (or until
// it is 0), then the digit is the value modulo 10. The 32-bit division
// keeps both. They are compiler temporaries, never the expression's PPn:
// an operand of this step, or a pending operand of the expression around
// it, may lie in any PPn from PP7 up (a DWORD partial result of a long
// expression into a DWORD, or the count of VD DIG (A + B) in PP7).
void Digit_of_dword(const Kind_signature& s, const std::string& op1, uint8_t bit1, const std::string& op2,
                    uint8_t bit2, const Integer_result& result) {
    using K = Kind_word_code;
    // The loop divides its value in place, so it works on a copy and the operand op1 keeps its
    // contents.
    const std::string value = New_temp_variable(Kind_dword);
    // The digit number is copied as well, because the loop counts it down to 0.
    const std::string count = New_temp_variable(Kind_byte);
    // The value is fetched before the count. The count passes through W, and a 32-bit load placed
    // between the next two steps would overwrite it there.
    Load_value_to_dword(s.op1, op1, bit1, value);
    Load_count_to_w(s.op2, op2, bit2);
    // W must still hold the count loaded by the line before, so nothing may be written between the
    // two.
    Emit_store_w(count);
    // Each label takes its own number from the shared counter, so several DIGs in one program
    // don't collide. With the counter at 7, the labels are DG@LB7 and DG@LB8 and the counter is
    // left at 9.
    const std::string loop = "DG@LB" + std::to_string(Counters.Expression_label_counter++);
    const std::string done = "DG@LB" + std::to_string(Counters.Expression_label_counter++);
    // The test stands at the top of the loop, so a digit number of 0 divides nothing and yields
    // the units digit.
    Emit_label(loop);
    // Moving the count onto itself changes no data but sets the zero flag, which is bit 2 of
    // STATUS. The jump that follows leaves the loop when no divisions remain.
    Emit_movf(count, 1);
    Emit_bit_jump(1, "STATUS", 2, done);
    // W starts with the lowest byte and the other three are ORed in, so the zero flag ends up set
    // only if all 32 bits are 0.
    Emit_movfw(value);
    // Starts at 1 because byte 0 is already in W. This loop runs in the compiler and writes three
    // instructions; it is not a loop in the generated program.
    for (int byte = 1; byte < 4; ++byte) Emit_iorwf_w(Byte_name(value, byte));
    // Once the value is 0, every higher digit is 0 too, so the rest of the count can be skipped. A
    // 32-bit value has at most ten decimal digits, so even a digit number of 200 costs no more
    // than ten divisions.
    Emit_bit_jump(1, "STATUS", 2, done);
    // The quotient goes back into the dividend, which drops the lowest decimal digit. For 1234567
    // and digit number 3, the value becomes 123456, 12345 and then 1234, and the final modulus
    // gives 4.
    Div_DWNMDW(value, "10", value);
    // The count can't wrap below 0 here, since the test at the top of the loop has already left
    // when it was 0.
    Emit_decf_f(count);
    Emit_jump(loop);
    // Both exits meet here with the wanted digit in the units place, or with a value of 0 when the
    // number has no such digit.
    Emit_label(done);
    // The remainder is written straight to the destination by the modulus member for that result
    // kind, so no separate conversion of the digit is needed.
    switch (result.kind) {
        // A WR result has no variable to store to, so this member takes no name and result.name is
        // left unused.
        case K::WR: Mod_DWNMWR(value, "10"); break;
        case K::BT: Mod_DWNMBT(value, "10", result.name); break;
        case K::BI: Mod_DWNMBI(value, "10", result.name, result.bit); break;
        case K::WD: Mod_DWNMWD(value, "10", result.name); break;
        // The default stands for DW, the one result kind in the grid that the cases above don't
        // name.
        default: Mod_DWNMDW(value, "10", result.name); break;
    }
    // The two releases balance the two temporaries taken at the start. They come after the modulus
    // because it still reads the value.
    Free_temp_variable();
    Free_temp_variable();
}

}  // namespace

// Common body of all Dig_ members. The signature says how op1, op2 and res are to be read. Callers
// pass 0 for a bit number that has no BI behind it, and an empty res for a WR result.
void Digit_member(std::string_view signature, const std::string& op1, uint8_t bit1, const std::string& op2,
                  uint8_t bit2, const std::string& res, uint8_t bitr) {
    using K = Kind_word_code;
    const std::optional<Kind_signature> parsed = Kind_signature_from_text(signature);
    // A signature that can't be parsed ends here without any code and without a message, so a
    // mistyped text in a member would make its DIG vanish silently.
    if (!parsed) return;
    const Kind_signature s = *parsed;
    // Bundles the result kind, name and bit, so that both paths can finish from one object.
    const Integer_result result{s.result, res, bitr};
    // The routine reads a 16-bit value: a DWORD, or a constant above 65535,
    // is never taken by its low word but divided over all 32 bits.
    if (s.op1 == K::DW || (s.op1 == K::NM && Constant_value_unsigned(op1) > 65535u)) {
        // The 12-bit core has no 32-bit division.
        if (Writer_core() == Core_12bit) return Report_error(Error_text, "Unsupported DIG operation");
        // The constant 70000 shows why the width matters: its low word is 4464, whose units digit
        // is 4 instead of 0. The choice depends on op1 alone, so a DW digit number or a DW result
        // doesn't lead here. A constant of exactly 65535 still fits the routine.
        return Digit_of_dword(s, op1, bit1, op2, bit2, result);
    }
    // Placed after the 32-bit branch, so a program whose DIGs all take that branch doesn't request
    // the routine through this unit.
    Declare_dig_work();
    // Whatever its kind, op1 is brought to one form, a 16-bit value in PP0, so one routine serves
    // all of them.
    switch (s.op1) {
        case K::BT: Move_byte_to_word(op1, "PP0"); break;
        // The constant is at most 65535 at this point, since larger ones have already gone to the
        // 32-bit path.
        case K::NM: Load_word_constant(op1, "PP0"); break;
        // The bit becomes the number 0 or 1 in PP0, so its digits above the units are all 0.
        case K::BI: Move_bit_to_word(op1, bit1, "PP0"); break;
        // Only WD is left for the default: a DW op1 has already returned, and WR is not used as an
        // operand kind in these signatures.
        default: Move_word_to_word(op1, "PP0"); break;
    }
    // The digit number is loaded last because it is handed over in W, which the moves into PP0 may
    // use. Loading it earlier could lose it before the call.
    Load_count_to_w(s.op2, op2, bit2);
    Emit_call("dig");
    // The 12-bit core returns from a subroutine with RETLW, which overwrites W with a literal. The
    // digit is therefore fetched from PP2 after the call, while on the other cores it is taken
    // from W directly.
    if (Writer_core() == Core_12bit) Move_word_to_w("PP2");
    // On every core the digit is now in W, so one call can deliver it to any result kind.
    Complete_w_result(result);
}

// The pattern for all members below: the text equals the suffix of the function's name. The
// compiler doesn't check this, and a wrong text would make Digit_member load the operands as the
// wrong kinds.
void Dig_BTBTWR(const std::string& op1, const std::string& op2) {
    Digit_member("BTBTWR", op1, 0, op2, 0, "", 0);
}

void Dig_BTBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTBTBT", op1, 0, op2, 0, res, 0);
}

// Only the members with a BI result pass bitr on; the others give 0 in its place.
void Dig_BTBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BTBTBI", op1, 0, op2, 0, res, bitr);
}

void Dig_BTBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTBTWD", op1, 0, op2, 0, res, 0);
}

// A constant digit number stays text until Load_count_to_w, so it takes the same route as a
// variable one.
void Dig_BTNMWR(const std::string& op1, const std::string& op2) {
    Digit_member("BTNMWR", op1, 0, op2, 0, "", 0);
}

void Dig_BTNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTNMBT", op1, 0, op2, 0, res, 0);
}

void Dig_BTNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BTNMBI", op1, 0, op2, 0, res, bitr);
}

void Dig_BTNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTNMWD", op1, 0, op2, 0, res, 0);
}

// A BI digit number is 0 or 1, so it can select only the units or the tens: for 57 that is 7 or 5.
void Dig_BTBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Digit_member("BTBIWR", op1, 0, op2, bit2, "", 0);
}

void Dig_BTBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("BTBIBT", op1, 0, op2, bit2, res, 0);
}

void Dig_BTBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Digit_member("BTBIBI", op1, 0, op2, bit2, res, bitr);
}

void Dig_BTBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("BTBIWD", op1, 0, op2, bit2, res, 0);
}

// A WD digit number doesn't change the path. Op1 is a byte, so the routine is used.
void Dig_BTWDWR(const std::string& op1, const std::string& op2) {
    Digit_member("BTWDWR", op1, 0, op2, 0, "", 0);
}

void Dig_BTWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTWDBT", op1, 0, op2, 0, res, 0);
}

void Dig_BTWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BTWDBI", op1, 0, op2, 0, res, bitr);
}

void Dig_BTWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTWDWD", op1, 0, op2, 0, res, 0);
}

// With an NM op1 the path depends on the constant itself: "1234" goes to the routine, while
// "70000" takes the division loop and is reported as an error on the 12-bit core.
void Dig_NMBTWR(const std::string& op1, const std::string& op2) {
    Digit_member("NMBTWR", op1, 0, op2, 0, "", 0);
}

void Dig_NMBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMBTBT", op1, 0, op2, 0, res, 0);
}

void Dig_NMBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("NMBTBI", op1, 0, op2, 0, res, bitr);
}

void Dig_NMBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMBTWD", op1, 0, op2, 0, res, 0);
}

// Even with two constants nothing is worked out in this unit: the code that extracts the digit is
// still written and runs in the target program.
void Dig_NMNMWR(const std::string& op1, const std::string& op2) {
    Digit_member("NMNMWR", op1, 0, op2, 0, "", 0);
}

void Dig_NMNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMNMBT", op1, 0, op2, 0, res, 0);
}

void Dig_NMNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("NMNMBI", op1, 0, op2, 0, res, bitr);
}

void Dig_NMNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMNMWD", op1, 0, op2, 0, res, 0);
}

// Here bit2 belongs to op2, and the place of bit1 is filled with 0 because a constant has no bit
// number.
void Dig_NMBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Digit_member("NMBIWR", op1, 0, op2, bit2, "", 0);
}

void Dig_NMBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("NMBIBT", op1, 0, op2, bit2, res, 0);
}

void Dig_NMBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Digit_member("NMBIBI", op1, 0, op2, bit2, res, bitr);
}

void Dig_NMBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("NMBIWD", op1, 0, op2, bit2, res, 0);
}

// The width of op2 plays no part in the 65535 test, which looks at the constant in op1 only.
void Dig_NMWDWR(const std::string& op1, const std::string& op2) {
    Digit_member("NMWDWR", op1, 0, op2, 0, "", 0);
}

void Dig_NMWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMWDBT", op1, 0, op2, 0, res, 0);
}

void Dig_NMWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("NMWDBI", op1, 0, op2, 0, res, bitr);
}

void Dig_NMWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMWDWD", op1, 0, op2, 0, res, 0);
}

// From here op1 is a BI and its real bit1 is passed on, because the move into PP0 needs it to find
// the bit.
void Dig_BIBTWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Digit_member("BIBTWR", op1, bit1, op2, 0, "", 0);
}

void Dig_BIBTBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIBTBT", op1, bit1, op2, 0, res, 0);
}

void Dig_BIBTBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BIBTBI", op1, bit1, op2, 0, res, bitr);
}

void Dig_BIBTWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIBTWD", op1, bit1, op2, 0, res, 0);
}

// A BI op1 is worth 0 or 1, so any constant digit number above 0 selects a digit that is 0.
void Dig_BINMWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Digit_member("BINMWR", op1, bit1, op2, 0, "", 0);
}

void Dig_BINMBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BINMBT", op1, bit1, op2, 0, res, 0);
}

void Dig_BINMBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BINMBI", op1, bit1, op2, 0, res, bitr);
}

void Dig_BINMWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BINMWD", op1, bit1, op2, 0, res, 0);
}

// Both bit numbers are in use here. The digit is 1 only when the op1 bit is 1 and the op2 bit is
// 0, which selects the units of the value 1.
void Dig_BIBIWR(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2) {
    Digit_member("BIBIWR", op1, bit1, op2, bit2, "", 0);
}

void Dig_BIBIBT(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("BIBIBT", op1, bit1, op2, bit2, res, 0);
}

void Dig_BIBIBI(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Digit_member("BIBIBI", op1, bit1, op2, bit2, res, bitr);
}

void Dig_BIBIWD(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("BIBIWD", op1, bit1, op2, bit2, res, 0);
}

void Dig_BIWDWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Digit_member("BIWDWR", op1, bit1, op2, 0, "", 0);
}

void Dig_BIWDBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIWDBT", op1, bit1, op2, 0, res, 0);
}

void Dig_BIWDBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BIWDBI", op1, bit1, op2, 0, res, bitr);
}

void Dig_BIWDWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIWDWD", op1, bit1, op2, 0, res, 0);
}

// A WD op1 fills PP0 completely. Its largest value, 65535, has five digits, so digit numbers from
// 5 up have nothing but leading zeros to select.
void Dig_WDBTWR(const std::string& op1, const std::string& op2) {
    Digit_member("WDBTWR", op1, 0, op2, 0, "", 0);
}

void Dig_WDBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDBTBT", op1, 0, op2, 0, res, 0);
}

void Dig_WDBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("WDBTBI", op1, 0, op2, 0, res, bitr);
}

void Dig_WDBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDBTWD", op1, 0, op2, 0, res, 0);
}

void Dig_WDNMWR(const std::string& op1, const std::string& op2) {
    Digit_member("WDNMWR", op1, 0, op2, 0, "", 0);
}

void Dig_WDNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDNMBT", op1, 0, op2, 0, res, 0);
}

void Dig_WDNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("WDNMBI", op1, 0, op2, 0, res, bitr);
}

void Dig_WDNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDNMWD", op1, 0, op2, 0, res, 0);
}

// The op2 bit chooses between the two lowest digits of the word: for 4096 that is 6 for a 0 bit
// and 9 for a 1 bit.
void Dig_WDBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Digit_member("WDBIWR", op1, 0, op2, bit2, "", 0);
}

void Dig_WDBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("WDBIBT", op1, 0, op2, bit2, res, 0);
}

void Dig_WDBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Digit_member("WDBIBI", op1, 0, op2, bit2, res, bitr);
}

void Dig_WDBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("WDBIWD", op1, 0, op2, bit2, res, 0);
}

void Dig_WDWDWR(const std::string& op1, const std::string& op2) {
    Digit_member("WDWDWR", op1, 0, op2, 0, "", 0);
}

void Dig_WDWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDWDBT", op1, 0, op2, 0, res, 0);
}

void Dig_WDWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("WDWDBI", op1, 0, op2, 0, res, bitr);
}

void Dig_WDWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDWDWD", op1, 0, op2, 0, res, 0);
}

// A DW in second place is only the digit number, so this member still uses the 16-bit routine and
// also works on the 12-bit core.
void Dig_BTDWWR(const std::string& op1, const std::string& op2) {
    Digit_member("BTDWWR", op1, 0, op2, 0, "", 0);
}

void Dig_NMDWWR(const std::string& op1, const std::string& op2) {
    Digit_member("NMDWWR", op1, 0, op2, 0, "", 0);
}

void Dig_WDDWWR(const std::string& op1, const std::string& op2) {
    Digit_member("WDDWWR", op1, 0, op2, 0, "", 0);
}

// A DW op1 leads to the division loop in Digit_of_dword whatever its value at run time. On the
// 12-bit core it gives the error message instead of code.
void Dig_DWBTWR(const std::string& op1, const std::string& op2) {
    Digit_member("DWBTWR", op1, 0, op2, 0, "", 0);
}

// A constant digit number is still copied to a temporary and counted down by the loop. For
// 4000000000 and "9", nine divisions leave 4, which is the digit.
void Dig_DWNMWR(const std::string& op1, const std::string& op2) {
    Digit_member("DWNMWR", op1, 0, op2, 0, "", 0);
}

void Dig_DWWDWR(const std::string& op1, const std::string& op2) {
    Digit_member("DWWDWR", op1, 0, op2, 0, "", 0);
}

void Dig_DWDWWR(const std::string& op1, const std::string& op2) {
    Digit_member("DWDWWR", op1, 0, op2, 0, "", 0);
}

// The DW result has no influence on the path: a byte op1 goes through the routine, and the digit
// in W is carried to the DW by Complete_w_result.
void Dig_BTBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTBTDW", op1, 0, op2, 0, res, 0);
}

void Dig_BTNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTNMDW", op1, 0, op2, 0, res, 0);
}

void Dig_BTBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("BTBIDW", op1, 0, op2, bit2, res, 0);
}

void Dig_BTWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTWDDW", op1, 0, op2, 0, res, 0);
}

// The size of the digit number matters only to Load_count_to_w, which receives its kind along with
// its name.
void Dig_BTDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTDWBT", op1, 0, op2, 0, res, 0);
}

void Dig_BTDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BTDWBI", op1, 0, op2, 0, res, bitr);
}

void Dig_BTDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTDWWD", op1, 0, op2, 0, res, 0);
}

void Dig_BTDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("BTDWDW", op1, 0, op2, 0, res, 0);
}

// If the constant is above 65535, the DW result is written by the modulus step in Digit_of_dword
// rather than from W.
void Dig_NMBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMBTDW", op1, 0, op2, 0, res, 0);
}

void Dig_NMNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMNMDW", op1, 0, op2, 0, res, 0);
}

void Dig_NMBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("NMBIDW", op1, 0, op2, bit2, res, 0);
}

void Dig_NMWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMWDDW", op1, 0, op2, 0, res, 0);
}

void Dig_NMDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMDWBT", op1, 0, op2, 0, res, 0);
}

void Dig_NMDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("NMDWBI", op1, 0, op2, 0, res, bitr);
}

void Dig_NMDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMDWWD", op1, 0, op2, 0, res, 0);
}

void Dig_NMDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("NMDWDW", op1, 0, op2, 0, res, 0);
}

// The members with a BI op1 and a DW result form their own run here, and each still passes bit1.
void Dig_BIBTDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIBTDW", op1, bit1, op2, 0, res, 0);
}

void Dig_BINMDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BINMDW", op1, bit1, op2, 0, res, 0);
}

void Dig_BIBIDW(const std::string& op1, uint8_t bit1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("BIBIDW", op1, bit1, op2, bit2, res, 0);
}

void Dig_BIWDDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIWDDW", op1, bit1, op2, 0, res, 0);
}

void Dig_WDBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDBTDW", op1, 0, op2, 0, res, 0);
}

void Dig_WDNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDNMDW", op1, 0, op2, 0, res, 0);
}

void Dig_WDBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("WDBIDW", op1, 0, op2, bit2, res, 0);
}

void Dig_WDWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDWDDW", op1, 0, op2, 0, res, 0);
}

// Op1 and op2 are not interchangeable, unlike the operands of &: WD-DW takes a digit from a word
// by the routine, and DW-WD takes one from a DW by the loop.
void Dig_WDDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDDWBT", op1, 0, op2, 0, res, 0);
}

void Dig_WDDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("WDDWBI", op1, 0, op2, 0, res, bitr);
}

void Dig_WDDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDDWWD", op1, 0, op2, 0, res, 0);
}

void Dig_WDDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("WDDWDW", op1, 0, op2, 0, res, 0);
}

void Dig_DWBTBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWBTBT", op1, 0, op2, 0, res, 0);
}

void Dig_DWBTBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("DWBTBI", op1, 0, op2, 0, res, bitr);
}

void Dig_DWBTWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWBTWD", op1, 0, op2, 0, res, 0);
}

void Dig_DWBTDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWBTDW", op1, 0, op2, 0, res, 0);
}

// All five results of the BI-DW pairing stand together here. As op1 is a single bit, they use the
// routine despite the DW operand.
void Dig_BIDWWR(const std::string& op1, uint8_t bit1, const std::string& op2) {
    Digit_member("BIDWWR", op1, bit1, op2, 0, "", 0);
}

void Dig_BIDWBT(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIDWBT", op1, bit1, op2, 0, res, 0);
}

void Dig_BIDWBI(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("BIDWBI", op1, bit1, op2, 0, res, bitr);
}

void Dig_BIDWWD(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIDWWD", op1, bit1, op2, 0, res, 0);
}

void Dig_BIDWDW(const std::string& op1, uint8_t bit1, const std::string& op2, const std::string& res) {
    Digit_member("BIDWDW", op1, bit1, op2, 0, res, 0);
}

// A BI digit number allows at most one pass through the division loop, although the code written
// is the same general loop.
void Dig_DWBIWR(const std::string& op1, const std::string& op2, uint8_t bit2) {
    Digit_member("DWBIWR", op1, 0, op2, bit2, "", 0);
}

void Dig_DWBIBT(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("DWBIBT", op1, 0, op2, bit2, res, 0);
}

void Dig_DWBIBI(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr) {
    Digit_member("DWBIBI", op1, 0, op2, bit2, res, bitr);
}

void Dig_DWBIWD(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("DWBIWD", op1, 0, op2, bit2, res, 0);
}

void Dig_DWBIDW(const std::string& op1, const std::string& op2, uint8_t bit2, const std::string& res) {
    Digit_member("DWBIDW", op1, 0, op2, bit2, res, 0);
}

// The remaining DW members differ from their WR partners above only in the result, and so in the
// modulus member that Digit_of_dword picks at its end.
void Dig_DWNMBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWNMBT", op1, 0, op2, 0, res, 0);
}

void Dig_DWNMBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("DWNMBI", op1, 0, op2, 0, res, bitr);
}

void Dig_DWNMWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWNMWD", op1, 0, op2, 0, res, 0);
}

void Dig_DWNMDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWNMDW", op1, 0, op2, 0, res, 0);
}

void Dig_DWWDBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWWDBT", op1, 0, op2, 0, res, 0);
}

void Dig_DWWDBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("DWWDBI", op1, 0, op2, 0, res, bitr);
}

void Dig_DWWDWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWWDWD", op1, 0, op2, 0, res, 0);
}

void Dig_DWWDDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWWDDW", op1, 0, op2, 0, res, 0);
}

void Dig_DWDWBT(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWDWBT", op1, 0, op2, 0, res, 0);
}

void Dig_DWDWBI(const std::string& op1, const std::string& op2, const std::string& res, uint8_t bitr) {
    Digit_member("DWDWBI", op1, 0, op2, 0, res, bitr);
}

void Dig_DWDWWD(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWDWWD", op1, 0, op2, 0, res, 0);
}

// Every operand is 32 bits wide, and so is the result, though the digit itself never exceeds 9 and
// leaves the upper three bytes at 0.
void Dig_DWDWDW(const std::string& op1, const std::string& op2, const std::string& res) {
    Digit_member("DWDWDW", op1, 0, op2, 0, res, 0);
}

// Registers the 125 members, five kinds for op1 by five for op2 by five results, in the order of
// their definitions. A new member must be added here as well, because defining it doesn't register
// it.
void Install_dig_generators() {
    QUARLO_INSTALL_GENERATOR(Dig_BTBTWR);
    QUARLO_INSTALL_GENERATOR(Dig_BTBTBT);
    QUARLO_INSTALL_GENERATOR(Dig_BTBTBI);
    QUARLO_INSTALL_GENERATOR(Dig_BTBTWD);
    QUARLO_INSTALL_GENERATOR(Dig_BTNMWR);
    QUARLO_INSTALL_GENERATOR(Dig_BTNMBT);
    QUARLO_INSTALL_GENERATOR(Dig_BTNMBI);
    QUARLO_INSTALL_GENERATOR(Dig_BTNMWD);
    QUARLO_INSTALL_GENERATOR(Dig_BTBIWR);
    QUARLO_INSTALL_GENERATOR(Dig_BTBIBT);
    QUARLO_INSTALL_GENERATOR(Dig_BTBIBI);
    QUARLO_INSTALL_GENERATOR(Dig_BTBIWD);
    QUARLO_INSTALL_GENERATOR(Dig_BTWDWR);
    QUARLO_INSTALL_GENERATOR(Dig_BTWDBT);
    QUARLO_INSTALL_GENERATOR(Dig_BTWDBI);
    QUARLO_INSTALL_GENERATOR(Dig_BTWDWD);
    QUARLO_INSTALL_GENERATOR(Dig_NMBTWR);
    QUARLO_INSTALL_GENERATOR(Dig_NMBTBT);
    QUARLO_INSTALL_GENERATOR(Dig_NMBTBI);
    QUARLO_INSTALL_GENERATOR(Dig_NMBTWD);
    QUARLO_INSTALL_GENERATOR(Dig_NMNMWR);
    QUARLO_INSTALL_GENERATOR(Dig_NMNMBT);
    QUARLO_INSTALL_GENERATOR(Dig_NMNMBI);
    QUARLO_INSTALL_GENERATOR(Dig_NMNMWD);
    QUARLO_INSTALL_GENERATOR(Dig_NMBIWR);
    QUARLO_INSTALL_GENERATOR(Dig_NMBIBT);
    QUARLO_INSTALL_GENERATOR(Dig_NMBIBI);
    QUARLO_INSTALL_GENERATOR(Dig_NMBIWD);
    QUARLO_INSTALL_GENERATOR(Dig_NMWDWR);
    QUARLO_INSTALL_GENERATOR(Dig_NMWDBT);
    QUARLO_INSTALL_GENERATOR(Dig_NMWDBI);
    QUARLO_INSTALL_GENERATOR(Dig_NMWDWD);
    QUARLO_INSTALL_GENERATOR(Dig_BIBTWR);
    QUARLO_INSTALL_GENERATOR(Dig_BIBTBT);
    QUARLO_INSTALL_GENERATOR(Dig_BIBTBI);
    QUARLO_INSTALL_GENERATOR(Dig_BIBTWD);
    QUARLO_INSTALL_GENERATOR(Dig_BINMWR);
    QUARLO_INSTALL_GENERATOR(Dig_BINMBT);
    QUARLO_INSTALL_GENERATOR(Dig_BINMBI);
    QUARLO_INSTALL_GENERATOR(Dig_BINMWD);
    QUARLO_INSTALL_GENERATOR(Dig_BIBIWR);
    QUARLO_INSTALL_GENERATOR(Dig_BIBIBT);
    QUARLO_INSTALL_GENERATOR(Dig_BIBIBI);
    QUARLO_INSTALL_GENERATOR(Dig_BIBIWD);
    QUARLO_INSTALL_GENERATOR(Dig_BIWDWR);
    QUARLO_INSTALL_GENERATOR(Dig_BIWDBT);
    QUARLO_INSTALL_GENERATOR(Dig_BIWDBI);
    QUARLO_INSTALL_GENERATOR(Dig_BIWDWD);
    QUARLO_INSTALL_GENERATOR(Dig_WDBTWR);
    QUARLO_INSTALL_GENERATOR(Dig_WDBTBT);
    QUARLO_INSTALL_GENERATOR(Dig_WDBTBI);
    QUARLO_INSTALL_GENERATOR(Dig_WDBTWD);
    QUARLO_INSTALL_GENERATOR(Dig_WDNMWR);
    QUARLO_INSTALL_GENERATOR(Dig_WDNMBT);
    QUARLO_INSTALL_GENERATOR(Dig_WDNMBI);
    QUARLO_INSTALL_GENERATOR(Dig_WDNMWD);
    QUARLO_INSTALL_GENERATOR(Dig_WDBIWR);
    QUARLO_INSTALL_GENERATOR(Dig_WDBIBT);
    QUARLO_INSTALL_GENERATOR(Dig_WDBIBI);
    QUARLO_INSTALL_GENERATOR(Dig_WDBIWD);
    QUARLO_INSTALL_GENERATOR(Dig_WDWDWR);
    QUARLO_INSTALL_GENERATOR(Dig_WDWDBT);
    QUARLO_INSTALL_GENERATOR(Dig_WDWDBI);
    QUARLO_INSTALL_GENERATOR(Dig_WDWDWD);
    // From here on the entries involve DW. They follow the same irregular runs as the definitions,
    // which makes it possible to compare the two lists line by line.
    QUARLO_INSTALL_GENERATOR(Dig_BTDWWR);
    QUARLO_INSTALL_GENERATOR(Dig_NMDWWR);
    QUARLO_INSTALL_GENERATOR(Dig_WDDWWR);
    QUARLO_INSTALL_GENERATOR(Dig_DWBTWR);
    QUARLO_INSTALL_GENERATOR(Dig_DWNMWR);
    QUARLO_INSTALL_GENERATOR(Dig_DWWDWR);
    QUARLO_INSTALL_GENERATOR(Dig_DWDWWR);
    QUARLO_INSTALL_GENERATOR(Dig_BTBTDW);
    QUARLO_INSTALL_GENERATOR(Dig_BTNMDW);
    QUARLO_INSTALL_GENERATOR(Dig_BTBIDW);
    QUARLO_INSTALL_GENERATOR(Dig_BTWDDW);
    QUARLO_INSTALL_GENERATOR(Dig_BTDWBT);
    QUARLO_INSTALL_GENERATOR(Dig_BTDWBI);
    QUARLO_INSTALL_GENERATOR(Dig_BTDWWD);
    QUARLO_INSTALL_GENERATOR(Dig_BTDWDW);
    QUARLO_INSTALL_GENERATOR(Dig_NMBTDW);
    QUARLO_INSTALL_GENERATOR(Dig_NMNMDW);
    QUARLO_INSTALL_GENERATOR(Dig_NMBIDW);
    QUARLO_INSTALL_GENERATOR(Dig_NMWDDW);
    QUARLO_INSTALL_GENERATOR(Dig_NMDWBT);
    QUARLO_INSTALL_GENERATOR(Dig_NMDWBI);
    QUARLO_INSTALL_GENERATOR(Dig_NMDWWD);
    QUARLO_INSTALL_GENERATOR(Dig_NMDWDW);
    QUARLO_INSTALL_GENERATOR(Dig_BIBTDW);
    QUARLO_INSTALL_GENERATOR(Dig_BINMDW);
    QUARLO_INSTALL_GENERATOR(Dig_BIBIDW);
    QUARLO_INSTALL_GENERATOR(Dig_BIWDDW);
    QUARLO_INSTALL_GENERATOR(Dig_WDBTDW);
    QUARLO_INSTALL_GENERATOR(Dig_WDNMDW);
    QUARLO_INSTALL_GENERATOR(Dig_WDBIDW);
    QUARLO_INSTALL_GENERATOR(Dig_WDWDDW);
    QUARLO_INSTALL_GENERATOR(Dig_WDDWBT);
    QUARLO_INSTALL_GENERATOR(Dig_WDDWBI);
    QUARLO_INSTALL_GENERATOR(Dig_WDDWWD);
    QUARLO_INSTALL_GENERATOR(Dig_WDDWDW);
    QUARLO_INSTALL_GENERATOR(Dig_DWBTBT);
    QUARLO_INSTALL_GENERATOR(Dig_DWBTBI);
    QUARLO_INSTALL_GENERATOR(Dig_DWBTWD);
    QUARLO_INSTALL_GENERATOR(Dig_DWBTDW);
    // The BI-DW and DW-BI entries stand together with all their results, WR included, so they are
    // not among the WR entries further up.
    QUARLO_INSTALL_GENERATOR(Dig_BIDWWR);
    QUARLO_INSTALL_GENERATOR(Dig_BIDWBT);
    QUARLO_INSTALL_GENERATOR(Dig_BIDWBI);
    QUARLO_INSTALL_GENERATOR(Dig_BIDWWD);
    QUARLO_INSTALL_GENERATOR(Dig_BIDWDW);
    QUARLO_INSTALL_GENERATOR(Dig_DWBIWR);
    QUARLO_INSTALL_GENERATOR(Dig_DWBIBT);
    QUARLO_INSTALL_GENERATOR(Dig_DWBIBI);
    QUARLO_INSTALL_GENERATOR(Dig_DWBIWD);
    QUARLO_INSTALL_GENERATOR(Dig_DWBIDW);
    QUARLO_INSTALL_GENERATOR(Dig_DWNMBT);
    QUARLO_INSTALL_GENERATOR(Dig_DWNMBI);
    QUARLO_INSTALL_GENERATOR(Dig_DWNMWD);
    QUARLO_INSTALL_GENERATOR(Dig_DWNMDW);
    QUARLO_INSTALL_GENERATOR(Dig_DWWDBT);
    QUARLO_INSTALL_GENERATOR(Dig_DWWDBI);
    QUARLO_INSTALL_GENERATOR(Dig_DWWDWD);
    QUARLO_INSTALL_GENERATOR(Dig_DWWDDW);
    QUARLO_INSTALL_GENERATOR(Dig_DWDWBT);
    QUARLO_INSTALL_GENERATOR(Dig_DWDWBI);
    QUARLO_INSTALL_GENERATOR(Dig_DWDWWD);
    QUARLO_INSTALL_GENERATOR(Dig_DWDWDW);
}

}  // namespace quarlo
