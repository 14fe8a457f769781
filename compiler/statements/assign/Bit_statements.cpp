#include "statements/assign/Bit_statements.h"

#include <cstdint>
#include <string>
#include <utility>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "writer/Runtime_bit_operations.h"
#include "writer/Tris_shadows.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

bool Sixteen_bit_core() { return Device.Device_core == Core_16bit; }

// Reads the variable whose bit is used: a BYTE, WORD or DWORD variable.
// False (reported) for anything else.
bool Read_bit_variable(const char* word, Line_operand& x, bool rotation = false) {
    if (Argument_is_computed()) {
        Report_error(Error_text, rotation ? "Expressions not supported with ROL/ROR"
                                          : "Expressions not supported at this position");
        return false;
    }
    if (!Read_line_operand(x)) return false;
    if (x.kind == Kind_byte || x.kind == Kind_word || x.kind == Kind_dword) return true;
    // A bit, or a constant quoted as written (-5, not the 251 it folds to).
    const bool as_written = x.kind == Kind_bit || x.kind == Kind_constant || x.kind == Kind_float_constant;
    const std::string name = as_written || x.name.empty() ? x.text : x.name;
    Report_error(Error_text, "'" + name + "' is an unsupported variable type for " + word);
    return false;
}

// The byte of the variable that holds bit n, and the bit within it.
std::pair<std::string, int> Bit_byte(const Line_operand& x, uint32_t n) {
    if (x.kind == Kind_dword && n >= 24) return {x.name + "HHH", static_cast<int>(n - 24)};
    if (x.kind == Kind_dword && n >= 16) return {x.name + "HH", static_cast<int>(n - 16)};
    if (x.kind != Kind_byte && n >= 8) return {x.name + "H", static_cast<int>(n - 8)};
    return {x.name, static_cast<int>(n & 7u)};
}

int Byte_count(const Line_operand& x) { return x.kind == Kind_byte ? 1 : x.kind == Kind_word ? 2 : 4; }

// A constant bit position lies inside the variable (0 to 7, 15 or 31 by its
// width); one past its top bit is refused, as on Var.n, rather than written
// to another bit or another register.
bool Bit_in_variable(const Line_operand& x, uint32_t n) {
    if (n < static_cast<uint32_t>(8 * Byte_count(x))) return true;
    Report_error(Error_text, "Bit value too large for variable " + x.text);
    return false;
}

// The run-time bit position into the count register (GEN; W on the 16-bit
// core), as written. False when the statement ends.
bool Load_bit_position(const char* word) {
    const bool into_w = Sixteen_bit_core();
    if (Argument_is_computed()) {
        Compile_expression_into(into_w ? Kind_wreg : Kind_byte, into_w ? "NONE" : "GEN", 0);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
            if (into_w) Move_byte_to_w(x.name);
            else Move_byte(x.name, "GEN");
            return true;
        case Kind_bit:
            if (into_w) Move_bit_to_w(x.name, x.bit);
            else Move_bit_to_byte(x.name, x.bit, "GEN");
            return true;
        case Kind_float:
            if (into_w) Move_float_to_w(x.name);
            else Move_float_to_byte(x.name, "GEN");
            return true;
        case Kind_byte_array:
        case Kind_word_array:
            Load_array_operand(x, into_w ? Kind_wreg : Kind_byte, into_w ? (x.kind == Kind_word_array ? "WREG" : "") : "GEN");
            return true;
        default:
            Report_error(Error_text, "'" + x.text + "' is an unsupported variable type for " + word);
            return false;
    }
}

// The run-time bit position of the variable x into the count register
// (GEN; W on the 16-bit core), taken modulo the variable's width (its low
// 3, 4 or 5 bits), as LOADBIT takes it, so that the bit changed or read
// always lies inside the variable. False when the statement ends.
bool Load_bit_index(const char* word, const Line_operand& x) {
    if (!Load_bit_position(word)) return false;
    const std::string top = std::to_string(8 * Byte_count(x) - 1);
    if (Sixteen_bit_core()) {
        Emit_andlw(top);
    } else {
        Emit_movlw(top);
        Emit_andwf_f("GEN");
    }
    return true;
}

// A single constant index at the cursor: its value; the cursor is then
// past it. Otherwise the cursor stays.
bool Constant_index(uint32_t& value) {
    const uint32_t at = Source.Current_line.cursor;
    if (Argument_is_computed()) return false;
    Line_operand x;
    Peek_char();
    const uint32_t start = Source.Current_line.cursor;
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    Source.Current_line.cursor = start;
    if (text.empty()) {
        Source.Current_line.cursor = at;
        return false;
    }
    if (!Read_line_operand(x)) return false;
    if (x.kind == Kind_constant) {
        value = Evaluate_constant(x.name);
        return true;
    }
    Source.Current_line.cursor = at;
    return false;
}

void Set_or_clear(bool set) {
    const char* word = set ? "SETBIT" : "CLEARBIT";
    Declare_system_variable("GEN");
    Declare_system_variable("PP0");
    Emit_line_label();
    Line_operand x;
    if (!Read_bit_variable(word, x)) return;
    if (!Expect_comma()) return;
    uint32_t n = 0;
    if (Constant_index(n)) {
        if (!Bit_in_variable(x, n)) return;
        const auto [byte, b] = Bit_byte(x, n);
        Load_bit_constant(set ? "1" : "0", byte, b);
        Check_end_of_statement();
        return;
    }
    if (!Load_bit_index(word, x)) return;
    // The bit number is known at run time only: the byte is worked whole,
    // a port's in its latch on the 16-bit core, as a bit store writes it.
    if (x.kind == Kind_byte) x.name = Bit_written_register(x.name);
    if (x.kind == Kind_byte) set ? Set_bit_in_byte(x.name) : Clear_bit_in_byte(x.name);
    if (x.kind == Kind_word) set ? Set_bit_in_word(x.name) : Clear_bit_in_word(x.name);
    if (x.kind == Kind_dword) set ? Set_bit_in_dword(x.name) : Clear_bit_in_dword(x.name);
    Check_end_of_statement();
}

// A LOADBIT index or value as the generators take it.
struct Loadbit_operand {
    enum Form : uint8_t { constant, in_byte, in_bit } form = constant;
    std::string name;    // the register (in_byte, in_bit)
    int32_t bit = 0;     // in_bit
    uint32_t value = 0;  // constant
    std::string text;    // constant, as written

    static Loadbit_operand In_byte(std::string register_name) {
        Loadbit_operand operand;
        operand.form = in_byte;
        operand.name = std::move(register_name);
        return operand;
    }
};

// Reads a LOADBIT index or value. A computed one (an expression, an array
// element) goes into a BYTE temporary of its own, so that neither the
// other operand's code nor the library routines, which work in PP0 and
// PP0H, can overwrite it; temps counts the temporaries taken. False after
// a report.
bool Read_loadbit_operand(Loadbit_operand& out, int& temps) {
    if (Argument_is_computed()) {
        out = Loadbit_operand::In_byte(New_temp_variable(Kind_byte));
        ++temps;
        Compile_expression_into(Kind_byte, out.name, 0);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_constant:
            out.form = Loadbit_operand::constant;
            out.value = Evaluate_constant(x.name);
            out.text = x.name;
            return true;
        case Kind_byte:
        case Kind_word:
        case Kind_dword: out = Loadbit_operand::In_byte(x.name); return true;
        case Kind_bit:
            out = Loadbit_operand::In_byte(x.name);
            out.form = Loadbit_operand::in_bit;
            out.bit = x.bit;
            return true;
        case Kind_byte_array:
        case Kind_word_array:
            out = Loadbit_operand::In_byte(New_temp_variable(Kind_byte));
            ++temps;
            Load_array_operand(x, Kind_byte, out.name);
            return true;
        default:
            Report_error(Error_text,
                         "'" + (x.name.empty() ? x.text : x.name) + "' is an unsupported variable type for LOADBIT");
            return false;
    }
}

// The work bytes of a@bit and c2@fb.
void Declare_loadbit_routine_bytes() {
    Declare_system_variable("PP4");
    Declare_system_variable("PP0");
    if (Device.Device_core == Core_12bit) Declare_system_variable("PP0H");
}

void Request_loadbit_routines() {
    Declare_loadbit_routine_bytes();
    Request_routine("Abit_required");
    Request_routine("C2fb_required");
}

// The new bit's value into the carry: bit 0 of a register, a constant as 0
// or not 0, a BIT as it is.
void Loadbit_value_into_carry(const Loadbit_operand& value) {
    switch (value.form) {
        case Loadbit_operand::in_byte: Emit_rrf_w(value.name); break;
        case Loadbit_operand::constant: value.value != 0 ? Emit_setc() : Emit_clrc(); break;
        case Loadbit_operand::in_bit:
            Select_bank(value.name);
            Emit_clrc();
            Emit_btfsc(value.name, value.bit);
            Emit_setc();
            break;
    }
}

const char* const High_suffixes[] = {"", "H", "HH", "HHH"};

// The variable's bytes lie at rising addresses one after the other (a
// multi-byte variable may straddle the end of a RAM bank).
bool Contiguous(const Line_operand& x) { return Layout_of(x.name, Byte_count(x)).Contiguous(); }

const char* const Loadbit_masks[] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};

// The registers of the mask road: the count and a mask byte for each byte
// of the variable.
void Declare_loadbit_masks(const Line_operand& x) {
    Declare_system_variable("GEN");
    for (int i = 0; i < Byte_count(x); ++i) Declare_system_variable(Loadbit_masks[i]);
}

// The bit is written through the run-time mask, which names each byte of
// the variable: for a variable whose bytes are not contiguous (it cannot be
// reached by offset from its first byte), and on the 16-bit core for every
// variable. The mask counts in W (16-bit core) or GEN, and the position is
// taken modulo the width, as the routines of the contiguous road take it.
// Each byte is formed in W and written once (a port's latch never passes
// through the other level): the byte ORed with its mask, and with the value
// 0 the mask's bit taken out again ((x | m) ^ m = x & ~m). The value rides
// in the carry, which Iorwf and Xorwf leave as it is; the skip and the Xorwf
// after it work in the mask's bank, selected before the skip.
void Loadbit_by_mask(const Line_operand& x, const Loadbit_operand& index, const Loadbit_operand& value) {
    Declare_loadbit_masks(x);
    const auto& masks = Loadbit_masks;
    const std::string top = std::to_string(8 * Byte_count(x) - 1);
    if (Sixteen_bit_core()) {
        if (index.form == Loadbit_operand::in_bit) Move_bit_to_w(index.name, index.bit);
        else Move_byte_to_w(index.name);
        Emit_andlw(top);
    } else if (index.form == Loadbit_operand::in_bit) {
        Move_bit_to_byte(index.name, index.bit, "GEN");
    } else {
        Move_byte(index.name, "GEN");
        Emit_movlw(top);
        Emit_andwf_f("GEN");
    }
    if (x.kind == Kind_byte) Make_bit_mask_byte();
    else if (x.kind == Kind_word) Make_bit_mask_word();
    else Make_bit_mask_dword();
    Loadbit_value_into_carry(value);
    for (int i = 0; i < Byte_count(x); ++i) {
        const std::string byte = x.name + High_suffixes[i];
        Emit_movfw(byte);
        Emit_iorwf_w(masks[i]);
        Select_bank(masks[i]);
        Emit_btfss("STATUS", 0);
        Emit_xorwf_w(masks[i]);
        Emit_movwf(byte);
    }
}

// A byte index into W, taken modulo the variable's width so that the bit
// written always lies inside the variable.
void Byte_index_into_w(const Line_operand& x, const std::string& index) {
    if (Device.Device_core == Core_12bit) {
        Emit_movlw("0");
        Emit_addwf_w(index);
    } else {
        Emit_movfw(index);
    }
    Emit_andlw(std::to_string(8 * Byte_count(x) - 1));
}

// The run-time position: a@bit finds the byte and the mask of the bit, the
// value goes into the carry, c2@fb stores it. On the 14-bit core FSR
// points at the variable (IRP for addresses from 256, set again for c2@fb
// since a@bit leaves through i@nt); the 12-bit routines take its address
// in PP0.
void Loadbit_generator(const Line_operand& x, const Loadbit_operand& index, const Loadbit_operand& value) {
    // The registers of both roads are declared whichever road is taken, so
    // that no pass can leave one of them without a byte of its own.
    Declare_loadbit_masks(x);
    if (!Sixteen_bit_core()) Declare_loadbit_routine_bytes();
    if (!Contiguous(x)) return Loadbit_by_mask(x, index, value);
    Request_loadbit_routines();
    if (Device.Device_core == Core_12bit) {
        Emit_movlw(x.name);
        Emit_movwf("PP0");
        if (index.form == Loadbit_operand::in_bit) {
            Emit_movlw("0");
            Emit_btfsc_banked(index.name, index.bit);
            Emit_movlw("1");
        } else {
            Byte_index_into_w(x, index.name);
        }
        Emit_call("a@bit");
        Loadbit_value_into_carry(value);
        Emit_call("c2@fb");
        // c2@fb wrote the variable through FSR: a shadow is put into effect.
        Note_register_changed(x.name);
        return;
    }
    const bool high = Irp_needed_for(static_cast<int32_t>(Writer_address_of(x.name)));
    Emit_movlw(x.name);
    Emit_movwf("FSR");
    if (high) Emit_bsf("STATUS", 7);
    if (index.form == Loadbit_operand::in_bit) {
        Emit_movlw("0");
        Select_bank(index.name);
        Emit_clrc();
        Emit_btfsc(index.name, index.bit);
        Emit_addlw("1");
    } else {
        Byte_index_into_w(x, index.name);
        Emit_clrc();
    }
    Emit_call("a@bit");
    Loadbit_value_into_carry(value);
    if (high) Emit_bsf("STATUS", 7);
    Emit_call("c2@fb");
}

}  // namespace

// LOADBIT variable, index, value
void Compile_loadbit() {
    Emit_line_label();
    Line_operand x;
    if (!Read_bit_variable("LOADBIT", x) || !Expect_comma()) return;
    int temps = 0;
    Loadbit_operand index, value;
    if (Read_loadbit_operand(index, temps) && Expect_comma() && Read_loadbit_operand(value, temps)) {
        if (index.form == Loadbit_operand::constant) {
            if (!Bit_in_variable(x, index.value)) return;
            const auto [byte, b] = Bit_byte(x, index.value);
            switch (value.form) {
                case Loadbit_operand::constant: Load_bit_constant(value.text, byte, b); break;
                case Loadbit_operand::in_bit: Move_bit_to_bit(value.name, value.bit, byte, b); break;
                case Loadbit_operand::in_byte: Copy_bit0_to_bit(value.name, byte, b); break;
            }
            Check_end_of_statement();
        } else if (Sixteen_bit_core()) {
            // A port's byte is worked in its latch, as a bit store writes it.
            if (x.kind == Kind_byte) x.name = Bit_written_register(x.name);
            Loadbit_by_mask(x, index, value);
            Check_end_of_statement();
        } else {
            Loadbit_generator(x, index, value);
            Check_end_of_statement();
        }
    }
    for (; temps > 0; --temps) Free_temp_variable();
}

void Compile_setbit() { Set_or_clear(true); }

void Compile_clearbit() { Set_or_clear(false); }

void Getbit_function(int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Declare_system_variable("GEN");
    Declare_system_variable("PP0");
    Emit_line_label();
    Line_operand x;
    if (Read_bit_variable("GETBIT", x) && Expect_comma()) {
        uint32_t n = 0;
        if (Constant_index(n)) {
            if (!Bit_in_variable(x, n)) {
                Symbols.Current_operand.kind = saved_kind;
                return;
            }
            const auto [byte, b] = Bit_byte(x, n);
            switch (kind) {
                case Kind_byte: Move_bit_to_byte(byte, b, name); break;
                case Kind_word: Move_bit_to_word(byte, b, name); break;
                case Kind_dword: Move_bit_to_dword(byte, b, name); break;
                case Kind_float: Move_bit_to_float(byte, b, name); break;
                case Kind_bit: Move_bit_to_bit(byte, b, name, bit); break;
                default: Move_bit_to_w(byte, b); break;
            }
        } else {
            // The copy's bytes are declared before the move asks where the
            // variable lies (it compares its address with PP0's).
            if (x.kind != Kind_byte) Declare_system_variable("PP0H");
            if (x.kind == Kind_dword) {
                Declare_system_variable("PP0HH");
                Declare_system_variable("PP0HHH");
            }
            if (x.kind == Kind_byte) Move_byte(x.name, "PP0");
            if (x.kind == Kind_word) Move_word_to_word(x.name, "PP0");
            if (x.kind == Kind_dword) Move_dword_to_dword(x.name, "PP0");
            if (Load_bit_index("GETBIT", x)) {
                if (x.kind == Kind_byte) Get_bit_of_byte(Kind_byte);
                if (x.kind == Kind_word) Get_bit_of_word(Kind_byte);
                if (x.kind == Kind_dword) Get_bit_of_dword(Kind_byte);
                switch (kind) {
                    case Kind_byte: Emit_store_w(name); break;
                    case Kind_word: Store_w_to_word(name); break;
                    case Kind_dword: Store_w_to_dword(name); break;
                    case Kind_float: Store_w_to_float(name); break;
                    case Kind_bit: Store_w_to_bit(name, bit); break;
                    default: break;
                }
            }
        }
    }
    Symbols.Current_operand.kind = saved_kind;
}

void Compile_rol_ror(int which) {
    const char* word = which == 0 ? "ROL" : "ROR";
    Emit_line_label();
    Line_operand x;
    if (!Read_bit_variable(word, x, true)) return;
    if (Peek_char() == ',') {
        if (!Expect_comma()) return;
        Peek_char();
        const uint32_t at = Source.Current_line.cursor;
        Get_token();
        const std::string carry = Source.Token_buffer;
        if (carry == "SET" || carry == "CLEAR") {
            carry == "SET" ? Emit_setc() : Emit_clrc();
        } else {
            Source.Current_line.cursor = at;
            if (Argument_is_computed()) {
                Compile_expression_into(Kind_wreg, "NONE", 0);
                Store_w_to_bit("STATUS", 0);
            } else {
                Line_operand c;
                if (!Read_line_operand(c)) return;
                switch (c.kind) {
                    case Kind_constant: Evaluate_constant(c.name) != 0 ? Emit_setc() : Emit_clrc(); break;
                    case Kind_byte:
                    case Kind_word:
                    case Kind_dword: Copy_bit0_to_bit(c.name, "STATUS", 0); break;
                    case Kind_bit: Move_bit_to_bit(c.name, c.bit, "STATUS", 0); break;
                    default:
                        return Report_error(Error_text, "'" + c.text + "' is an unsupported variable type for " + word);
                }
            }
        }
    }
    const char* const highs[] = {"", "H", "HH", "HHH"};
    const int bytes = x.kind == Kind_byte ? 1 : x.kind == Kind_word ? 2 : 4;
    for (int i = 0; i < bytes; ++i) {
        if (which == 0) Emit_rlf_f(x.name + highs[i]);
        else Emit_rrf_f(x.name + highs[bytes - 1 - i]);
    }
    Check_end_of_statement();
}

}  // namespace quarlo
