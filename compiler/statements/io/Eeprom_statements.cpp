// EREAD and EWRITE: the device's data EEPROM through the library routines
// ee_rd (called as Ee_rd and EE_RD) and ee_wr (Ee_wr, EE_WR and their @w
// word-address forms). Multi-byte values lie lowest byte first.
#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Writer_context.h"
#include "writer/Constant_loaders.h"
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
#include "expressions/Expression_state.h"
#include "operators/Integer_addition.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Memory_statements.h"

namespace quarlo {

namespace {

bool Has_eeadrh() { return Lookup_variable(0, "EEADRH"); }

// A constant address past the device's EEPROM reaches no byte of it.
void Warn_past_eeprom(uint32_t address, const char* statement) {
    if (address < static_cast<uint32_t>(Device.EEPROM_SIZE)) return;
    Report_warning(Warning_text, std::string(statement) + " address " + std::to_string(address) +
                                     " is past the end of the EEPROM (" + std::to_string(Device.EEPROM_SIZE) +
                                     " bytes)");
}

// A negative constant address, written or named, is no EEPROM address (it
// is never taken as the bits it folds to: -2 as 254): refused, quoted as
// written. False after the report.
bool Eeprom_address_not_negative(const Line_operand& address, const char* statement) {
    if (!address.written_constant.negative()) return true;
    Report_error(Error_text, std::string(statement) + " address " + std::to_string(address.written_constant.written) +
                                 " is negative: EEPROM addresses start at 0");
    return false;
}

const char* const No_eeprom = "No Eeprom Memory on this Device";

// Word-address mode: the address is the WORD EEADR/EEADRH.
struct Eeprom_mode {
    bool word = false;
    void Step() const {
        if (word) Add_NMWDWD("1", "EEADR", "EEADR");
        else Add_NMBTBT("1", "EEADR", "EEADR");
    }
};

// The bytes of a target after its first: the address moves on and the next
// byte is read. In word-address mode the whole word address moves, so a value
// that crosses a 256-byte boundary is read where EWRITE wrote it.
void Read_next_byte(const Eeprom_mode& mode, const std::string& into) {
    if (mode.word) {
        mode.Step();
        Emit_call("Ee_rd@w");
    } else {
        Emit_incf_w("EEADR");
        Emit_call("EE_RD");
    }
    Emit_store_w(into);
}

void Store_read_value(const Eeprom_mode& mode, int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: Emit_store_w(name); break;
        case Kind_word:
        case Kind_word_array:
            Emit_store_w(name);
            Read_next_byte(mode, name + "H");
            break;
        case Kind_dword:
        case Kind_float:
            Emit_store_w(name);
            for (const char* suffix : {"H", "HH", "HHH"}) Read_next_byte(mode, name + suffix);
            break;
        case Kind_bit: Store_w_to_bit(name, bit); break;
        default: break;  // W, a BYTE array element: the byte stays in W
    }
}

// The EREAD address, from a function word, an expression or one operand.
// word_capable: the 16-bit core with EEADRH, where wide values select the
// word address. Returns false when the function ends.
bool Load_read_address(bool word_capable, Eeprom_mode& mode) {
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Keyword_code_of(word) >= 0 && Compile_function_term(word, Kind_wreg, "WREG", 0)) return true;
    if (Argument_is_computed()) {
        if (word_capable) {
            mode.word = true;
            Compile_expression_into(Kind_word, "EEADR", 0);
        } else {
            Compile_expression_into(Kind_wreg, "NONE", 0);
        }
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_float_constant:
        case Kind_constant: {
            if (!Eeprom_address_not_negative(x, "EREAD")) return false;
            const uint32_t v = x.value().bits;
            Warn_past_eeprom(v, "EREAD");
            if (word_capable && v >= 255u) {
                mode.word = true;
                Load_word_constant(std::to_string(v), "EEADR");
            } else if (x.kind == Kind_float_constant) {
                Load_w_float_constant(x.value().float_text);
            } else {
                Load_w_constant(std::to_string(v & 255u));
            }
            break;
        }
        case Kind_byte_array: Load_array_operand(x, Kind_wreg, ""); break;
        case Kind_word_array:
            if (word_capable) {
                mode.word = true;
                Load_array_operand(x, Kind_word, "EEADR");
            } else {
                Load_array_operand(x, Kind_wreg, "");
            }
            break;
        case Kind_byte: Move_byte_to_w(x.name); break;
        case Kind_word:
        case Kind_dword:
            if (word_capable) {
                mode.word = true;
                Move_word_to_word(x.name, "EEADR");
            } else {
                Move_byte_to_w(x.name);
            }
            break;
        case Kind_float:
            if (word_capable) {
                mode.word = true;
                Move_float_to_word(x.name, "EEADR");
            } else {
                Move_float_to_w(x.name);
            }
            break;
        case Kind_bit: Move_bit_to_w(x.name, x.bit); break;
        case Kind_label: Report_error(Error_text, "Label names not supported as EREAD address"); return false;
        default: break;
    }
    return true;
}

// A byte address on a part with EEADRH: an earlier word address may have
// left EEADRH set, which would move the byte address into another page.
void Clear_stale_high_address(bool word_capable, const Eeprom_mode& mode) {
    if (word_capable && !mode.word) Emit_clrf("EEADRH");
}

void Eread(bool word_capable, int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    if (Device.EEPROM_SIZE == 0) return Report_error(Error_text, No_eeprom);
    Request_routine(Eread_required);
    Eeprom_mode mode;
    if (!Load_read_address(word_capable, mode)) return;
    Clear_stale_high_address(word_capable, mode);
    Emit_call(mode.word ? "Ee_rd@w" : "Ee_rd");
    Peek_char();
    Store_read_value(mode, kind, name, bit);
    Symbols.Current_operand.kind = saved_kind;
}

// ---- EWRITE ------------------------------------------------------------------------

Eeprom_mode Write_mode;

// The address the next byte of an EWRITE at a constant address goes to (-1
// for an address known only at run time). The address register wraps at
// the end of the EEPROM, so the first byte written past it lands on address
// 0 and over: warned once a statement (a start address past the end has
// its own warning).
struct Constant_write_address {
    int64_t next = -1;
    bool warned = false;
};
Constant_write_address Write_address;

void Count_written_byte() {
    auto& a = Write_address;
    if (a.next < 0) return;
    const int64_t size = Device.EEPROM_SIZE;
    if (a.next == size && !a.warned) {
        Report_warning(Warning_text, "EWRITE writes past the end of the EEPROM (" + std::to_string(size) +
                                         " bytes): the byte for address " + std::to_string(a.next) +
                                         " lands on address 0");
        a.warned = true;
    }
    ++a.next;
}

// A byte followed by more bytes of the same item: write it and move on.
void Write_byte() {
    Count_written_byte();
    Emit_call(Write_mode.word ? "EE_WR@w" : "EE_WR");
    Write_mode.Step();
}
// An item's last byte: the address moves on only when another item follows.
void Write_last() {
    Count_written_byte();
    Emit_call(Write_mode.word ? "Ee_wr@w" : "Ee_wr");
    if (Peek_char() == ',') Write_mode.Step();
}

// The bytes of a variable, lowest first.
void Write_variable_bytes(const std::string& x, int bytes) {
    static const char* const suffix[4] = {"", "H", "HH", "HHH"};
    for (int i = 0; i < bytes; ++i) {
        if (i > 0) Write_byte();
        Move_byte_to_w(x + suffix[i]);
    }
    Write_last();
}

void Write_constant_bytes(uint32_t k, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        if (i > 0) Write_byte();
        Load_w_low_byte(k >> (8 * i));
    }
    Write_last();
}

bool Ewrite_item() {
    if (Peek_char() == '"') {
        std::string text;
        if (!Read_quoted_text(text)) return false;
        for (char c : text) {
            Emit_movlw(Assembler_char_literal(c));
            Write_byte();
        }
        return true;
    }
    if (Argument_is_computed()) {
        const bool dword = Expressions.Prescan.Expression_has_dword;
        for (const char* pp : {"PP7", "PP7H"}) Declare_system_variable(pp);
        if (dword)
            for (const char* pp : {"PP7HH", "PP7HHH"}) Declare_system_variable(pp);
        Compile_expression_into(dword ? Kind_dword : Kind_word, "PP7", 0);
        Write_variable_bytes("PP7", dword ? 4 : 2);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_float_constant: {
            // Its four FLOAT bytes, exponent first, as EDATA lays them: a
            // FLOAT read back with EREAD is the constant.
            const auto bytes = Float_constant_byte_values(x.value().float_text);
            for (size_t i = 0; i < bytes.size(); ++i) {
                if (i > 0) Write_byte();
                Load_w_low_byte(bytes[i]);
            }
            Write_last();
            break;
        }
        case Kind_constant: {
            const uint32_t k = x.value().as_number();
            Write_constant_bytes(k, k < 256u ? 1 : k < 65536u ? 2 : 4);
            break;
        }
        case Kind_byte_array:
            Load_array_operand(x, Kind_wreg, "");
            Write_last();
            break;
        case Kind_word_array: {
            const std::string t = New_temp_variable(Kind_word);
            Load_array_operand(x, Kind_word, t);
            Free_temp_variable();
            Write_variable_bytes(t, 2);
            break;
        }
        case Kind_byte: Write_variable_bytes(x.name, 1); break;
        case Kind_word: Write_variable_bytes(x.name, 2); break;
        case Kind_dword:
        case Kind_float: Write_variable_bytes(x.name, 4); break;
        case Kind_bit:
            Move_bit_to_w(x.name, x.bit);
            Write_last();
            break;
        case Kind_label:
            Emit_movlw("high " + x.name);
            Write_byte();
            Emit_movlw("low " + x.name);
            Write_last();
            break;
        default: Write_last(); break;
    }
    return true;
}

// The EWRITE address into EEADR (the WORD EEADR/EEADRH where possible).
bool Load_write_address(bool word_capable) {
    if (Argument_is_computed()) {
        Write_mode.word = word_capable;
        Compile_expression_into(word_capable ? Kind_word : Kind_byte, "EEADR", 0);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_constant:
        case Kind_float_constant: {
            if (!Eeprom_address_not_negative(x, "EWRITE")) return false;
            const uint32_t v = x.value().bits;
            Warn_past_eeprom(v, "EWRITE");
            if (v < static_cast<uint32_t>(Device.EEPROM_SIZE)) Write_address.next = v;
            if (v < 255u) {
                Load_byte_constant(std::to_string(v), "EEADR");
            } else if (word_capable) {
                Write_mode.word = true;
                Load_word_constant(std::to_string(v), "EEADR");
            } else {
                Load_byte_constant(std::to_string(v & 255u), "EEADR");
            }
            break;
        }
        case Kind_byte_array: Load_array_operand(x, Kind_byte, "EEADR"); break;
        case Kind_word_array:
            Write_mode.word = word_capable;
            Load_array_operand(x, word_capable ? Kind_word : Kind_byte, "EEADR");
            break;
        case Kind_byte: Move_byte(x.name, "EEADR"); break;
        case Kind_word:
        case Kind_dword:
            Write_mode.word = word_capable;
            if (word_capable) Move_word_to_word(x.name, "EEADR");
            else Move_byte(x.name, "EEADR");
            break;
        case Kind_float:
            Write_mode.word = word_capable;
            if (word_capable) Move_float_to_word(x.name, "EEADR");
            else Move_float_to_byte(x.name, "EEADR");
            break;
        case Kind_bit: Move_bit_to_byte(x.name, x.bit, "EEADR"); break;
        case Kind_label: Report_error(Error_text, "Label names not allowed as EWRITE address"); return false;
        default: break;
    }
    return true;
}

}  // namespace

void Eread_function(int32_t kind, const std::string& name, int32_t bit) { Eread(false, kind, name, bit); }

void Eread_function_16bit(int32_t kind, const std::string& name, int32_t bit) {
    Eread(Has_eeadrh(), kind, name, bit);
}

void Compile_ewrite() {
    Emit_line_label();
    if (Device.EEPROM_SIZE == 0) return Report_error(Error_text, No_eeprom);
    Request_routine(Ewrite_required);
    Write_mode = Eeprom_mode{};
    Write_address = Constant_write_address{};
    const bool word_capable = Core_16() && Has_eeadrh();
    if (!Load_write_address(word_capable)) return;
    Clear_stale_high_address(word_capable, Write_mode);
    Compile_bracketed_items(Ewrite_item);
}

}  // namespace quarlo
