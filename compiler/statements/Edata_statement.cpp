/*
 * Turns the items of an EDATA statement into bytes and collects them in
 * Data_table_state.Eeprom_data_buffer. Compile_edata walks the list, Append_item picks the reading
 * for each item, and the bytes all pass through Append, which guards the EEPROM size and keeps
 * Settings.Eeprom_data_bytes equal to the buffer's length. Nothing here clears the buffer, so a
 * later statement goes on after the bytes of an earlier one. Install_edata_services gives the
 * library a hook that returns a copy of the buffer.
 */
#include "statements/Edata_statement.h"

#include <cstdint>
#include <string>

#include "core/Compile_state.h"
#include "core/Device_file.h"
#include "core/Dispatch_table.h"
#include "core/Float_format.h"
#include "core/Messages.h"
#include "core/Operand_classification.h"
#include "core/Scanner.h"
#include "core/Settings_record.h"
#include "core/Symbol_services.h"
#include "core/Variable_table.h"
#include "library/Library_writer_14.h"
#include "library/Requirement_table.h"

namespace quarlo {

namespace {

// Appends one byte; false (reported once) when the EEPROM is full.
bool Append(uint8_t byte) {
    auto& buffer = Data_table_state.Eeprom_data_buffer;
    // Tested before the byte goes in, so EEPROM_SIZE bytes still fit and the next one is refused;
    // bytes stored before a failure stay in the buffer.
    if (buffer.size() >= static_cast<std::size_t>(Device.EEPROM_SIZE)) {
        Report_error(Error_text, "EDATA values exceed the " + std::to_string(Device.EEPROM_SIZE) +
                                     " bytes of this device's EEPROM");
        return false;
    }
    buffer.push_back(byte);
    Settings.Eeprom_data_bytes = static_cast<int32_t>(buffer.size());
    return true;
}

// A value by its size: one, two or four bytes, low byte first.
bool Append_value(uint32_t value) {
    // The value alone sets the size: 255 takes one byte, 256 goes out as 0, 1 and 65536 as 0, 0,
    // 1, 0.
    const int bytes = value < 256 ? 1 : value < 65536 ? 2 : 4;
    for (int i = 0; i < bytes; ++i)
        if (!Append(static_cast<uint8_t>(value >> (8 * i)))) return false;
    return true;
}

// The characters after the opening quote, as written, up to the closing one.
bool Append_text() {
    auto& line = Source.Current_line;
    ++line.cursor;
    while (!line.At_end() && line.Text_at(line.cursor) != '"') {
        if (!Append(static_cast<uint8_t>(line.Text_at(line.cursor)))) return false;
        ++line.cursor;
    }
    if (line.At_end()) {
        Report_error(Error_text, "End Quote Expected");
        return false;
    }
    ++line.cursor;
    return true;
}

// One item; false when the statement ends with an error.
bool Append_item() {
    if (Peek_char() == '"') return Append_text();
    if (Symbol_prescan_expression() > 1) {
        const uint32_t value = static_cast<uint32_t>(Symbol_evaluate_constant_expression());
        // One step back, so that Next_argument meets the separator after the expression; the test
        // keeps the unsigned cursor from wrapping below 0.
        if (Source.Current_line.cursor > 0) --Source.Current_line.cursor;
        return Append_value(value);
    }
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    Classify_operand(1, text);
    switch (Symbols.Current_operand.kind) {
        case Kind_constant: return Append_value(Evaluate_constant(Symbols.Current_operand.assembler_name));
        case Kind_float_constant: {
            Encode_float_constant(text);
            // The encoder leaves its bytes as decimal text, hence the conversion of each one.
            for (const auto& byte : Float_constant.Float_constant_bytes)
                if (!Append(static_cast<uint8_t>(std::stoi(byte)))) return false;
            return true;
        }
        default:
            Report_error(Error_text, "Only constant values allowed in an EDATA statement");
            return false;
    }
}

}  // namespace

void Compile_edata() {
    if (Device.EEPROM_SIZE == 0) return Report_error(Error_text, "No EEPROM memory on this device");
    Set_flag("Edata_required");
    while (!Is_statement_end(Peek_char())) {
        if (!Append_item()) return;
        if (Next_argument() == 0) return;
    }
    Check_end_of_statement();
}

void Install_edata_services() {
    Library_hooks.Eeprom_data = [] { return Data_table_state.Eeprom_data_buffer; };
}

}  // namespace quarlo
