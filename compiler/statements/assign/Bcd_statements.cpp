/*
 * Compiles two statements that convert between binary values and packed BCD, two digits per byte,
 * with the most significant byte in element 0 of a BYTE ARRAY. Each statement reads its operands
 * from the source line in written order and emits code as it goes. Values travel to and from the
 * library routines in W and the PP registers, so the size chosen while loading decides the
 * routine, the registers read afterwards and the number of array elements used. Small BCD inputs
 * are converted by an inline loop instead of a call.
 */
#include "statements/assign/Bcd_statements.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// Reports the error itself and returns true, so a caller only has to leave before it emits
// anything.
bool Refused_on_12bit(const char* word) {
    if (Device.Device_core != Core_12bit) return false;
    Report_error(Error_not_12bit, word);
    return true;
}

// Digit correction of one BCD byte after a right shift: each digit of 8
// or more loses 3.
void Correct_bcd_byte(const std::string& element) {
    // W gathers 3 for the low digit and 48 (3 in the high digit) for the high one. A bit shifted
    // down from the next digit arrives with weight 8 but is worth 5: BCD 10h (ten) shifts to 08h,
    // and 8 - 3 gives 05h. A digit of 8 or more can always lose 3, so nothing is borrowed from its
    // neighbour.
    Emit_clrw();
    Emit_btfsc_banked(element, 3);
    Emit_iorlw("3");
    Emit_btfsc_banked(element, 7);
    Emit_iorlw("48");
    Emit_subwf_f(element);
}

}  // namespace

// The first operand is loaded at one of three widths, then the array is read and checked against
// that width. An 8-bit value waits in W, a 16-bit one in PP0H with its low byte in W or PP0, and a
// 32-bit one in PP0 upwards.
void Compile_bin2bcd() {
    if (Refused_on_12bit("BIN2BCD")) return;
    for (const char* pp : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP8", "PP7", "PP7H", "PP7HH", "PP7HHH", "PP6", "PP6H"})
        Declare_system_variable(pp);
    Emit_line_label();
    const uint32_t sign_at = Source.Current_line.cursor;
    // A constant written as an expression, its sign with it, is the number
    // it folds to, read as that number written.
    std::optional<std::string> folded = Read_folded_constant();
    const char sign = folded ? 0 : Skip_unary_sign();
    const bool has_sign = sign == '-' || sign == '~';
    if (!has_sign && !folded) Source.Current_line.cursor = sign_at;
    int size = 8;
    bool pair_entry = false;  // the 16-bit value stands in PP0H:PP0
    if (!folded && Argument_is_computed()) {
        // The cursor goes back before the sign so that the expression compiler reads it as part of
        // the expression. The result is 16 bits at least, so even an expression of BYTE variables
        // needs three array elements.
        Source.Current_line.cursor = sign_at;
        if (Expressions.Prescan.Expression_has_dword || Expressions.Prescan.Expression_has_float) {
            Compile_expression_into(Kind_dword, "PP0", 0);
            size = 32;
        } else {
            Compile_expression_into(Kind_word, "PP0", 0);
            size = 16;
            pair_entry = true;
        }
    } else {
        Line_operand x;
        if (folded) Classify_line_operand(*folded, x);
        else if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_constant: {
                // The sign before a number is dropped: a named constant
                // written negative converts its magnitude, as its number does
                // (SYMBOL K = -5: BIN2BCD K is BIN2BCD -5, which is 5).
                const Operand_constant written = Constant_operand_value(Kind_constant, x.text);
                // A complemented constant keeps its complemented value, and a negative one is
                // turned back to its magnitude in unsigned arithmetic.
                const uint32_t v = written.complement ? static_cast<uint32_t>(written.complemented)
                                   : written.negative() ? static_cast<uint32_t>(0u - static_cast<uint64_t>(written.written))
                                                        : Evaluate_constant(x.name);
                // The constant's value picks the width: 200 goes to W and needs two elements,
                // while 1000 puts 3 in PP0H and 232 in W and needs three.
                if (v < 256u) {
                    Load_w_constant(std::to_string(v));
                } else if (v < 65536u) {
                    Load_byte_constant(std::to_string(v >> 8), "PP0H");
                    Load_w_constant(std::to_string(v & 255u));
                    size = 16;
                } else {
                    Load_dword_constant(std::to_string(v), "PP0");
                    size = 32;
                }
                break;
            }
            case Kind_float_constant: Load_dword_float_constant(x.name, "PP0"); size = 32; break;
            case Kind_byte: Move_byte_to_w(x.name); break;
            case Kind_word: Load_word_to_w_pair(x.name, "PP0"); size = 16; break;
            case Kind_dword: Move_dword_to_dword(x.name, "PP0"); size = 32; break;
            case Kind_float: Move_float_to_dword(x.name, "PP0"); size = 32; break;
            case Kind_bit: Move_bit_to_w(x.name, x.bit); break;
            case Kind_byte_array: Load_array_operand(x, Kind_wreg, ""); break;
            case Kind_word_array:
                Load_array_operand(x, Kind_word, "PP0");
                size = 16;
                pair_entry = true;
                break;
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    // The value, or its low byte, may be in W from here to the call, so no code that changes W can
    // be emitted in between.
    if (!Expect_comma()) return;
    Line_operand array;
    if (!Read_line_operand(array)) return;
    if (array.kind != Kind_byte_array || Peek_char() == '[')
        return Report_error(Error_text, "BCD receiving variable must be a BYTE ARRAY");
    // For a whole array, the operand's bit field carries the number of elements.
    const int count = array.bit;
    // The BCD bytes the routine leaves, most significant first.
    const char* const bytes8[] = {"PP7HHH", "PP8"};
    const char* const bytes16[] = {"PP7HH", "PP7HHH", "PP8"};
    const char* const bytes32[] = {"PP7", "PP7H", "PP7HH", "PP7HHH", "PP8"};
    const char* const* bytes = bytes8;
    if (size == 8) {
        if (count < 2)
            return Report_error(Error_text, "BYTE ARRAY not large enough for BCD values(2 elements required)");
        Request_routine("Bin2bcd8_required");
        Emit_call("bin@bcd8");
    } else if (size == 16) {
        if (count < 3)
            return Report_error(Error_text, "BYTE ARRAY not large enough for BCD values (3 elements required)");
        Request_routine("Bin2bcd16_required");
        // The two entries differ in where the low byte is: bin@bcd16b finds it in PP0, bin@bcd16
        // in W.
        Emit_call(pair_entry ? "bin@bcd16b" : "bin@bcd16");
        bytes = bytes16;
    } else {
        if (count < 5)
            return Report_error(Error_text, "BYTE ARRAY not large enough for BCD values (5 elements required)");
        Request_routine("Bin2bcd_required");
        Emit_call("bin@bcd32");
        bytes = bytes32;
    }
    const int used = size == 8 ? 2 : size == 16 ? 3 : 5;
    // W holds the tens and units (PP8).
    Emit_store_w(Byte_array_element(array.name, used - 1));
    // W had to be stored first, as these moves go through it. 12345 ends as 01h, 23h, 45h;
    // elements past the used ones are left alone.
    for (int i = used - 2; i >= 0; --i) Move_byte(bytes[i], Byte_array_element(array.name, i));
    Check_end_of_statement();
}

// Leaves the binary result in PP0 upwards with its low byte also in W, whichever way it was
// converted, and the target's kind then selects the store.
void Compile_bcd2bin() {
    if (Refused_on_12bit("BCD2BIN")) return;
    Emit_line_label();
    // The counter moves on with each statement, so the loop label is unique.
    const std::string label = "b@blb" + std::to_string(Counters.Label_counter + 1);
    Counters.Label_counter += 1;
    Line_operand array;
    if (!Read_line_operand(array)) return;
    if (array.kind != Kind_byte_array || Peek_char() == '[')
        return Report_error(Error_text, "BCD value must be held in a BYTE ARRAY");
    const int count = array.bit;
    if (!Expect_comma()) return;
    Line_operand target;
    if (!Read_line_operand(target, true)) return;
    if (target.kind == Kind_byte_array || target.kind == Kind_word_array || target.kind == Kind_constant ||
        target.kind == Kind_float_constant || target.kind == Kind_label)
        return Report_error(Error_unsupported_type, target.text);
    const auto element = [&](int i) { return Byte_array_element(array.name, i); };
    if (count <= 2) {
        // Inline: copies of the BCD bytes shift right into the result bit by
        // bit; the shifts empty the copies and the array keeps its digits.
        const std::string copies[] = {"PP2", "PP2H"};
        Declare_system_variable("PP0");
        if (count == 2) Declare_system_variable("PP0H");
        Declare_system_variable("PP6");
        for (int i = 0; i < count; ++i) {
            Declare_system_variable(copies[i]);
            Move_byte(element(i), copies[i]);
        }
        // One pass per result bit, so every old bit of PP0 (and PP0H) is shifted out and neither
        // needs clearing first.
        Load_w_constant(count == 1 ? "8" : "16");
        Emit_movwf("PP6");
        Emit_label(label);
        // The correction's subtraction changes carry, so it is cleared on each pass to bring a
        // zero into the top digit. Carry then links the rotates from the most significant copy
        // down to PP0, which is why no correction may come between them.
        Emit_clrc();
        for (int i = 0; i < count; ++i) Emit_rrf_f(copies[i]);
        if (count == 2) Emit_rrf_f("PP0H");
        Emit_rrf_f("PP0");
        // For 12h the first pass gives 09h, corrected to 06h; the bits then leave as 0, 0, 1, 1,
        // lowest first, which is 12.
        for (int i = 0; i < count; ++i) Correct_bcd_byte(copies[i]);
        Emit_decf_jump_if_not_zero("PP6", 1, label);
        Emit_movfw("PP0");
    } else {
        // bcd@bin32 counts the bits in PP6 and the BCD bytes in PP6H, on
        // every core.
        for (const char* pp :
             {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP3", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP6", "PP6H"})
            Declare_system_variable(pp);
        Request_routine("Bcd2bin_required");
        if (count == 3) {
            Request_routine("Bcd2bin16_required");
            // The top byte is loaded last because it is passed in W, which the two moves before it
            // overwrite.
            Move_byte(element(2), "PP3");
            Move_byte(element(1), "PP2HHH");
            Move_byte_to_w(element(0));
            Emit_call("bcd@bin16");
        } else {
            const char* const regs[] = {"PP2", "PP2H", "PP2HH", "PP2HHH", "PP3"};
            const int first = count == 4 ? 1 : 0;  // four bytes: PP2 is the empty top
            // Without this, whatever PP2 held would be taken as two more leading digits.
            if (count == 4) Emit_clrf("PP2");
            // Four elements fill PP2H to PP3. A longer array gives its first five, from PP2 on.
            for (int i = 0; i < 5 - first; ++i) Move_byte(element(i), regs[i + first]);
            Emit_call("bcd@bin32");
        }
    }
    const bool one = count == 1, two = count == 2;
    switch (target.kind) {
        // Only the low byte is kept: BCD 0300h is 300, which stores 44.
        case Kind_byte: Emit_store_w(target.name); break;
        case Kind_word:
            if (one) Store_w_to_word(target.name);
            else Store_w_pair_to_word("PP0", target.name);
            break;
        case Kind_dword:
            // The result's width follows the element count: one byte for one, a pair for two, four
            // bytes for three or more.
            if (one) Store_w_to_dword(target.name);
            else if (two) Store_w_pair_to_dword("PP0", target.name);
            else Store_w_quad_to_dword("PP0", target.name);
            break;
        case Kind_float:
            if (one) Store_w_to_float(target.name);
            else if (two) Move_word_to_float("PP0", target.name);
            else Move_dword_to_float("PP0", target.name);
            break;
        case Kind_bit: Store_w_to_bit(target.name, target.bit); break;
        default: break;
    }
    Check_end_of_statement();
}

}  // namespace quarlo
