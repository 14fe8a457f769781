// CREAD, CWRITE and CERASE: a program's access to its own program memory
// through the library routines c@read, c@write, C@erase and C@erase2.
#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Writer_context.h"
#include "writer/Constant_loaders.h"
#include "symbols/Data_tables.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "symbols/Float_constants.h"
#include "source/Keyword_table.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "operators/Integer_addition.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Memory_statements.h"
#include "statements/tables/Data_statements.h"

namespace quarlo {

namespace {


// The address register pair: TBLPTRL/TBLPTRLH on the 16-bit core,
// EEADR/EEADRH on the others.
std::string Address_register() { return Core_16() ? "TBLPTRL" : "EEADR"; }
// Where c@read leaves the high byte of what it read.
std::string Read_high_register() { return Core_16() ? "TABLAT" : "EEDATH"; }

// The address into the WORD pair A. CREAD may take a function word as its
// address; a floating-point constant is loaded only for CWRITE. False when
// the statement ends.
bool Load_code_address(bool cread, const std::string& a) {
    // A part of more than 64 KB: TBLPTRU too, on CREAD's reads (c@write
    // and the erase routines clear it themselves).
    const bool wide = cread && Code_above_64k();
    if (cread) {
        Peek_token();
        const std::string word = Source.Token_buffer;
        if (!word.empty() && !Is_reserved_word(word) && Compile_function_term(word, Kind_word, a, 0)) {
            if (wide) Emit_clrf("TBLPTRU");
            return true;
        }
    }
    if (Argument_is_computed()) {
        if (wide) Compile_wide_address();
        else Compile_expression_into(Kind_word, a, 0);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_constant: Load_word_constant(x.name, a); break;
        case Kind_float_constant:
            if (!cread) Load_word_float_constant(x.value().float_text, a);
            break;
        case Kind_byte_array:
        case Kind_word_array: Load_array_operand(x, Kind_word, a); break;
        case Kind_byte: Move_byte_to_word(x.name, a); break;
        case Kind_word: Move_word_to_word(x.name, a); break;
        case Kind_dword: Move_dword_to_word(x.name, a); break;
        case Kind_float: Move_float_to_word(x.name, a); break;
        case Kind_bit: Move_bit_to_word(x.name, x.bit, a); break;
        case Kind_label: Load_address_to_word(x.name, a); break;
        default: break;
    }
    if (wide) Load_upper_address(x.kind, x.name);
    return true;
}

// A 16-bit part writes its flash through EECON1 and EECON2; a part whose
// register list lacks them (the assembler header has none) cannot be
// written, whatever its self-write flag says.
bool Can_write_flash() {
    if (Device.FLASH_CAPABLE == 0) return false;
    return !Core_16() || (Lookup_variable(0, "EECON1") && Lookup_variable(0, "EECON2"));
}

// ---- CWRITE items ------------------------------------------------------------------

void Call_write() { Emit_call("c@write"); }

// EEDATH, the upper six bits of the 14-bit program word, from a constant or
// a byte variable.
void Eedath_constant(uint32_t v) { Load_byte_constant(std::to_string(v & 255u), "EEDATH"); }
void Eedath_from(const std::string& source) { Move_byte(source, "EEDATH"); }


const char* const Too_wide_for_words = "Value cannot be seperated into two 14-bit words";

// A constant item. False when the statement ends.
bool Cwrite_constant(uint32_t k) {
    if (Core_16()) {
        Load_w_low_byte(k);
        const int bytes = k < 256u ? 1 : k < 65536u ? 2 : 4;
        for (int i = 1; i < bytes; ++i) {
            Call_write();
            Load_w_low_byte(k >> (8 * i));
        }
        return true;
    }
    if (!Fits_14bit_words(k)) {
        Report_error(Error_text, Too_wide_for_words);
        return false;
    }
    // A byte is a whole program word too: its upper bits are cleared, not
    // left from an earlier item.
    Eedath_constant(k >> 8);
    Load_w_low_byte(k);
    if (k > 65535u) {
        Call_write();
        Eedath_constant(k >> 24);
        Load_w_low_byte(k >> 16);
    }
    return true;
}

// A floating-point constant item: its four bytes, exponent byte first. On
// the 14-bit core two program words, paired as a FLOAT variable is: the
// second byte above the first, the fourth above the third.
bool Cwrite_float_constant(const std::string& text) {
    const auto bytes = Float_constant_byte_values(text);
    if (Core_16()) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0) Call_write();
            Load_w_low_byte(bytes[i]);
        }
        return true;
    }
    if (bytes[1] > 63u || bytes[3] > 63u) {
        Report_error(Error_text, Too_wide_for_words);
        return false;
    }
    Eedath_constant(bytes[1]);
    Load_w_low_byte(bytes[0]);
    Call_write();
    Eedath_constant(bytes[3]);
    Load_w_low_byte(bytes[2]);
    return true;
}

// One variable's bytes: the 16-bit core writes byte by byte, the 14-bit core
// a word per byte pair.
void Cwrite_bytes(const std::string& x, int bytes) {
    static const char* const suffix[4] = {"", "H", "HH", "HHH"};
    if (Core_16()) {
        for (int i = 0; i < bytes; ++i) {
            if (i > 0) Call_write();
            Move_byte_to_w(x + suffix[i]);
        }
        return;
    }
    for (int i = 0; i < bytes; i += 2) {
        if (i > 0) Call_write();
        if (i + 1 < bytes) Eedath_from(x + suffix[i + 1]);
        else Eedath_constant(0);
        Move_byte_to_w(x + suffix[i]);
    }
}

// One item of the list. False when the list ends.
bool Cwrite_item() {
    if (Peek_char() == '"') {
        std::string text;
        if (!Read_quoted_text(text)) return false;
        if (!Core_16() && !text.empty()) Eedath_constant(0);
        for (char c : text) {
            Emit_movlw(Assembler_char_literal(c));
            Call_write();
        }
        return true;
    }
    if (Argument_is_computed()) {
        Declare_system_variable("PP7");
        Declare_system_variable("PP7H");
        Compile_expression_into(Kind_word, "PP7", 0);
        Cwrite_bytes("PP7", 2);
        Call_write();
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_constant:
            if (!Cwrite_constant(x.value().as_number())) return false;
            break;
        case Kind_float_constant:
            if (!Cwrite_float_constant(x.value().float_text)) return false;
            break;
        case Kind_byte_array:
            if (!Core_16()) Eedath_constant(0);
            Load_array_operand(x, Kind_wreg, "");
            break;
        case Kind_word_array: {
            const std::string t = New_temp_variable(Kind_word);
            Load_array_operand(x, Kind_word, t);
            Free_temp_variable();
            Cwrite_bytes(t, 2);
            break;
        }
        case Kind_byte: Cwrite_bytes(x.name, 1); break;
        case Kind_word:
        case Kind_dword: {
            // The bytes are written high byte first.
            const Ordered_read read = Read_in_own_order(x.name, x.kind);
            if (read.temporary) Free_temp_variable();
            Cwrite_bytes(read.name, x.kind == Kind_word ? 2 : 4);
            break;
        }
        case Kind_float: Cwrite_bytes(x.name, 4); break;
        case Kind_bit:
            if (!Core_16()) Eedath_constant(0);
            Move_bit_to_w(x.name, x.bit);
            break;
        default: break;
    }
    Call_write();
    return true;
}

}  // namespace

void Load_upper_address(int32_t kind, const std::string& name) {
    switch (kind) {
        case Kind_label:
            Emit_movlw(name + " >> 16");
            Emit_movwf("TBLPTRU");
            return;
        case Kind_constant:
            return Load_byte_constant(std::to_string((Constant_operand_value(kind, name).bits >> 16) & 255u), "TBLPTRU");
        case Kind_dword: return Move_byte(name + "HH", "TBLPTRU");
        case Kind_float: {
            const std::string t = New_temp_variable(Kind_dword);
            Move_float_to_dword(name, t);
            Move_byte(t + "HH", "TBLPTRU");
            Free_temp_variable();
            return;
        }
        default: return Emit_clrf("TBLPTRU");
    }
}

void Compile_wide_address() {
    const std::string t = New_temp_variable(Kind_dword);
    Compile_expression_into(Kind_dword, t, 0);
    Move_byte(t, "TBLPTRL");
    Move_byte(t + "H", "TBLPTRH");
    Move_byte(t + "HH", "TBLPTRU");
    Free_temp_variable();
}

void Step_table_pointer() {
    // The second Skpnz sees the zero flag of TBLPTRH's increment only when
    // that increment ran; otherwise that of TBLPTRL's, which was not zero.
    Emit_incf_f("TBLPTRL");
    Emit_skpnz();
    Emit_incf_f("TBLPTRH");
    Emit_skpnz();
    Emit_incf_f("TBLPTRU");
}

void Cread_function(int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    if (!Core_16() && !Can_write_flash()) return Report_error(Error_text, "Device not compatible with CREAD");
    Request_routine(Cread_required);
    // A table read at a constant offset stays within the table: bytes on
    // the 16-bit core, program words (two into a DWORD) on the 14-bit core.
    if (Core_16()) Table_read_within("CREAD", Read_bytes(kind), "byte");
    else Table_read_within("CREAD", Read_bytes(kind) == 4 ? 2 : 1, "program word");
    const std::string a = Address_register();
    if (!Load_code_address(true, a)) return;
    Emit_call("c@read");
    const std::string high = Read_high_register();
    switch (kind) {
        case Kind_byte: Emit_store_w(name); break;
        case Kind_word:
        case Kind_word_array:
            Emit_store_w(name);
            Move_byte(high, name + "H");
            break;
        case Kind_dword:
        case Kind_float:
            Emit_store_w(name);
            Move_byte(high, name + "H");
            if (Code_above_64k()) Step_table_pointer();
            else Add_NMWDWD("1", a, a);
            Emit_call("c@read");
            Emit_store_w(name + "HH");
            Move_byte(high, name + "HHH");
            break;
        case Kind_bit: Store_w_to_bit(name, bit); break;
        default: break;  // W, a BYTE array element: the low byte stays in W
    }
    Symbols.Current_operand.kind = saved_kind;
    Peek_char();
}

void Compile_cerase() {
    Emit_line_label();
    if (!Can_write_flash()) return Report_error(Error_text, "Device not compatible with CWRITE");
    Request_routine("Cerase_required");
    // The erase routines stand in the library's code-memory write block.
    Request_routine(Cwrite_required);
    const std::string a = "TBLPTRL";
    std::string routine;
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_word, a, 0);
        routine = "C@erase2";
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_constant: Load_word_constant(x.name, a); routine = "C@erase2"; break;
            case Kind_float_constant: Load_word_float_constant(x.value().float_text, a); routine = "C@erase2"; break;
            case Kind_byte_array: Load_array_operand(x, Kind_word, a); routine = "C@erase2"; break;
            case Kind_byte: Move_byte_to_word(x.name, a); routine = "C@erase2"; break;
            case Kind_word_array: Load_array_operand(x, Kind_word, a); routine = "C@erase"; break;
            case Kind_word:
                Move_byte(x.name + "H", "TBLPTRH");
                Move_byte_to_w(x.name);
                routine = "C@erase";
                break;
            case Kind_dword: Move_dword_to_word(x.name, a); routine = "C@erase"; break;
            case Kind_float: Move_float_to_word(x.name, a); routine = "C@erase"; break;
            case Kind_bit:
                Load_byte_constant("0", "TBLPTRH");
                Move_bit_to_w(x.name, x.bit);
                routine = "C@erase";
                break;
            case Kind_label:
                Emit_movlw("high " + x.name);
                Emit_movwf("TBLPTRH");
                Emit_movlw("low " + x.name);
                routine = "C@erase";
                break;
            default: break;
        }
    }
    if (!routine.empty()) Emit_call(routine);
    Peek_char();
}

void Compile_cwrite() {
    Emit_line_label();
    if (!Can_write_flash()) return Report_error(Error_text, "Device not compatible with CWRITE");
    Request_routine(Cwrite_required);
    if (!Load_code_address(false, Address_register())) return;
    Compile_bracketed_items(Cwrite_item);
}

}  // namespace quarlo
