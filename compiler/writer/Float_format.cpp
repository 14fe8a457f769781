/*
 * Writes the assembler code that fills the float accumulators A (TNC_AARG bytes with _AEXP) and B
 * (TNC_BARG bytes with _BEXP) and converts between FLOAT and the integer kinds. An integer source
 * is placed in A from TNC_AARG upward, a FLO@ call turns it into a float there, and the result is
 * stored or copied on to B. The other way, a FLOAT is loaded into A, INT@3232 is called, and the
 * target takes as many low bytes as it holds. The conversions declare their work bytes and request
 * the library routine before they emit the call; the plain FLOAT loads and stores do neither.
 */
#include "writer/Float_format.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {

void Declare_work_bytes(std::initializer_list<const char*> names) {
    for (const char* name : names) Writer_declare_system_variable(name);
}

// Byte of the integer part of accumulator A, from low to high.
constexpr const char* Aarg_bytes[4] = {"TNC_AARG", "TNC_AARGH", "TNC_AARGHH", "TNC_AARGHHH"};

// Builds the name of one byte of a variable, "X" and "HH" giving "XHH". The result is a temporary
// string: it may be passed straight to a call, but a string_view kept from it would dangle.
std::string Float_part(std::string_view name,
        std::string_view suffix) { return std::string(name) + std::string(suffix); }

// Each byte: 0 Clrf; 255 Setf on the 16-bit core; else Movlw and Movwf, the
// Movlw left out while W holds the byte.
void Load_accumulator_constant(std::string_view text, const char* const names[4]) {
    // The encoded bytes are left in the shared Float_constant, so this must run before they are
    // read, and the next constant encoded replaces them.
    Encode_float_constant(text);
    const auto& bytes = Float_constant.Float_constant_bytes;
    // No byte value equals -1, so the first byte that needs W always gets its Movlw.
    int w = -1;
    for (int i = 0; i < 4; ++i) {
        // The bytes are texts in the order of a FLOAT variable's own bytes, exponent first, while
        // names runs from TNC_xARGH to the exponent; hence 3 - i, which gives byte 3 to names[0]
        // and byte 0 to names[3].
        const int value = static_cast<int>(Constant_value(bytes[static_cast<size_t>(3 - i)]));
        if (value == 0) {
            Emit_clrf(names[i]);
        } else if (value == 255 && Core_16()) {
            Emit_setf(names[i]);
        } else {
            // Clrf and Setf leave W alone, so w stays true across them. Bytes 130, 32, 0, 32 give
            // Movlw 32, Movwf, Clrf, Movwf, Movlw 130, Movwf: the second 32 needs no Movlw.
            if (value != w) Emit_movlw(std::to_string(value));
            Emit_movwf(names[i]);
            w = value;
        }
    }
}

// FLOAT to integer: load A, call INT@3232; the integer is then in
// TNC_AARG .. TNC_AARGHHH.
void Float_to_integer_in_a(std::string_view source) {
    Declare_work_bytes({"_SIGN", "_FP_FLAGS", "_AEXP", "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH", "TNC_AARG",
            "_AARGB4"});
    Request_routine(Float_to_int_required);
    // The load itself declares nothing, so the declarations above have to cover each byte it
    // writes.
    Load_aarg_from_float(source);
    Emit_call("INT@3232");
}

}  // namespace

void Declare_aarg() { Declare_work_bytes({"TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH", "TNC_AARG"}); }
void Declare_barg() { Declare_work_bytes({"TNC_BARGHHH", "TNC_BARGHH", "TNC_BARGH", "TNC_BARG"}); }
// Leaves out _BEXP, which whoever fills B must declare as well.
void Declare_float_registers() {
    Declare_work_bytes({"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"});
    Declare_aarg();
    Declare_barg();
}

// ---- Accumulators and FLOAT variables ---------------------------------------------

void Load_aarg_from_float(std::string_view variable) {
    // A FLOAT keeps its exponent in its first byte and the rest in reverse name order: XH goes to
    // TNC_AARGHHH and XHHH to TNC_AARGH. TNC_AARG is not written, as a float in A does not use it.
    Move_byte(variable, "_AEXP");
    Move_byte(Float_part(variable, "H"), "TNC_AARGHHH");
    Move_byte(Float_part(variable, "HH"), "TNC_AARGHH");
    Move_byte(Float_part(variable, "HHH"), "TNC_AARGH");
}

void Load_barg_from_float(std::string_view variable) {
    Move_byte(variable, "_BEXP");
    Move_byte(Float_part(variable, "H"), "TNC_BARGHHH");
    Move_byte(Float_part(variable, "HH"), "TNC_BARGHH");
    Move_byte(Float_part(variable, "HHH"), "TNC_BARGH");
}

// Mirrors Load_aarg_from_float byte for byte, so a value stored here and loaded again returns to
// the same registers.
void Store_aarg_to_float(std::string_view variable) {
    Move_byte("TNC_AARGH", Float_part(variable, "HHH"));
    Move_byte("TNC_AARGHH", Float_part(variable, "HH"));
    Move_byte("TNC_AARGHHH", Float_part(variable, "H"));
    Move_byte("_AEXP", variable);
}

// ---- Accumulator A from integer kinds ---------------------------------------------
// A word for FLO@1632U sits in TNC_AARG (low) and TNC_AARGH (high), the same
// integer placement as every other integer kind; the float library reads it
// there.

void Load_aarg_from_byte(std::string_view variable) {
    Declare_float_registers();
    Request_routine(Byte_to_float_required);
    // Only the low byte is filled, which is why the 8-bit routine is called; the upper bytes of A
    // keep whatever they held.
    Move_byte(variable, "TNC_AARG");
    Emit_call("FLO@0832U");
}

void Load_aarg_from_bit(std::string_view variable, int bit) {
    Declare_float_registers();
    Request_routine(Byte_to_float_required);
    // The bit is first widened to a byte, so it can share the byte routine and its requirement
    // flag.
    Move_bit_to_byte(variable, bit, "TNC_AARG");
    Emit_call("FLO@0832U");
}

void Load_aarg_from_word(std::string_view variable) {
    Declare_float_registers();
    Request_routine(Word_to_float_required);
    Move_byte(variable, "TNC_AARG");
    Move_byte(Float_part(variable, "H"), "TNC_AARGH");
    Emit_call("FLO@1632U");
}

void Load_aarg_from_dword(std::string_view variable) {
    Declare_float_registers();
    Request_routine(Dword_to_float_required);
    Move_byte(variable, "TNC_AARG");
    Move_byte(Float_part(variable, "H"), "TNC_AARGH");
    Move_byte(Float_part(variable, "HH"), "TNC_AARGHH");
    Move_byte(Float_part(variable, "HHH"), "TNC_AARGHHH");
    Emit_call("FLO@3232S");
}

// ---- Accumulator B from integer kinds (through A) -------------------------------------

namespace {

// Copies the float in A to B. TNC_AARG is not copied, since the float lies in the three bytes
// above it and the exponent.
void Copy_a_to_b_exponent_last() {
    Move_byte("TNC_AARGH", "TNC_BARGH");
    Move_byte("TNC_AARGHH", "TNC_BARGHH");
    Move_byte("TNC_AARGHHH", "TNC_BARGHHH");
    Move_byte("_AEXP", "_BEXP");
}

// The same four moves in the opposite order; the registers do not overlap, so B ends up the same.
void Copy_a_to_b_exponent_first() {
    Move_byte("_AEXP", "_BEXP");
    Move_byte("TNC_AARGHHH", "TNC_BARGHHH");
    Move_byte("TNC_AARGHH", "TNC_BARGHH");
    Move_byte("TNC_AARGH", "TNC_BARGH");
}

}  // namespace

// The conversion runs in A and is then copied, so whatever A held is lost. Where both operands
// come from variables, B has to be loaded before A. The same holds for the three loaders that
// follow.
void Load_barg_from_byte(std::string_view variable) {
    Declare_float_registers();
    Writer_declare_system_variable("_BEXP");
    Load_aarg_from_byte(variable);
    Copy_a_to_b_exponent_last();
}

void Load_barg_from_bit(std::string_view variable, int bit) {
    Declare_float_registers();
    Writer_declare_system_variable("_BEXP");
    Load_aarg_from_bit(variable, bit);
    Copy_a_to_b_exponent_first();
}

void Load_barg_from_word(std::string_view variable) {
    Declare_float_registers();
    Writer_declare_system_variable("_BEXP");
    Load_aarg_from_word(variable);
    Copy_a_to_b_exponent_first();
}

void Load_barg_from_dword(std::string_view variable) {
    Declare_float_registers();
    Writer_declare_system_variable("_BEXP");
    Load_aarg_from_dword(variable);
    Copy_a_to_b_exponent_first();
}

// ---- Integer results from A (after INT@3232) ----------------------------------------

void Store_aarg_to_byte(std::string_view variable) { Move_byte("TNC_AARG", variable); }
void Store_aarg_to_bit(std::string_view variable, int bit) { Copy_bit0_to_bit("TNC_AARG", variable, bit); }
// Takes the low two bytes and drops the upper two without a test: an integer of 70000 in A is
// stored as 4464.
void Store_aarg_to_word(std::string_view variable) {
    Move_byte("TNC_AARGH", Float_part(variable, "H"));
    Move_byte("TNC_AARG", variable);
}
void Store_aarg_to_dword(std::string_view variable) {
    Move_byte("TNC_AARGHHH", Float_part(variable, "HHH"));
    Move_byte("TNC_AARGHH", Float_part(variable, "HH"));
    Move_byte("TNC_AARGH", Float_part(variable, "H"));
    Move_byte("TNC_AARG", variable);
}

// ---- Constants ----------------------------------------------------------------------

void Load_aarg_constant(std::string_view text) {
    Writer_declare_system_variable("_AEXP");
    Declare_aarg();
    // This order must match the byte reversal in Load_accumulator_constant, with the exponent
    // last.
    static constexpr const char* names[4] = {"TNC_AARGH", "TNC_AARGHH", "TNC_AARGHHH", "_AEXP"};
    Load_accumulator_constant(text, names);
}

void Load_barg_constant(std::string_view text) {
    Writer_declare_system_variable("_BEXP");
    Declare_barg();
    static constexpr const char* names[4] = {"TNC_BARGH", "TNC_BARGHH", "TNC_BARGHHH", "_BEXP"};
    Load_accumulator_constant(text, names);
}

// ---- Move-family members with a FLOAT source or target ---------------------------------

void Move_bit_to_float(std::string_view source, int source_bit, std::string_view target) {
    // Emits the steps of Load_aarg_from_bit and then stores A; the other integer moves to FLOAT
    // below pair with their loaders in the same way.
    Declare_float_registers();
    Request_routine(Byte_to_float_required);
    Move_bit_to_byte(source, source_bit, "TNC_AARG");
    Emit_call("FLO@0832U");
    Store_aarg_to_float(target);
}

void Move_byte_to_float(std::string_view source, std::string_view target) {
    Declare_float_registers();
    Request_routine(Byte_to_float_required);
    Move_byte(source, "TNC_AARG");
    Emit_call("FLO@0832U");
    Store_aarg_to_float(target);
}

void Move_word_to_float(std::string_view source, std::string_view target) {
    Declare_float_registers();
    Request_routine(Word_to_float_required);
    Move_byte(source, Aarg_bytes[0]);
    Move_byte(Float_part(source, "H"), Aarg_bytes[1]);
    Emit_call("FLO@1632U");
    Store_aarg_to_float(target);
}

void Move_dword_to_float(std::string_view source, std::string_view target) {
    Declare_float_registers();
    Request_routine(Dword_to_float_required);
    // All four source bytes are read before the target is first written, so source and target may
    // be the same variable.
    Move_byte(source, Aarg_bytes[0]);
    Move_byte(Float_part(source, "H"), Aarg_bytes[1]);
    Move_byte(Float_part(source, "HH"), Aarg_bytes[2]);
    Move_byte(Float_part(source, "HHH"), Aarg_bytes[3]);
    Emit_call("FLO@3232S");
    Store_aarg_to_float(target);
}

void Move_float_to_w(std::string_view source) {
    Float_to_integer_in_a(source);
    // Must be the last instruction emitted, because W is the result.
    Emit_movfw("TNC_AARG");
}

void Move_float_to_byte(std::string_view source, std::string_view target) {
    Float_to_integer_in_a(source);
    // Only the lowest integer byte is kept, so 300 arrives as 44.
    Move_byte("TNC_AARG", target);
}

void Move_float_to_bit(std::string_view source, std::string_view target, int target_bit) {
    Float_to_integer_in_a(source);
    // The upper three integer bytes play no part, so 256 sets the bit just as 0 does.
    Copy_bit0_to_bit("TNC_AARG", target, target_bit);
}

void Move_float_to_word(std::string_view source, std::string_view target) {
    Float_to_integer_in_a(source);
    Store_aarg_to_word(target);
}

void Move_float_to_dword(std::string_view source, std::string_view target) {
    Float_to_integer_in_a(source);
    Store_aarg_to_dword(target);
}

}  // namespace quarlo
