/*
 * Turns the items of an EDATA line into bytes, appended one at a time to a shared buffer whose
 * size is mirrored in Settings; the library writer fetches that buffer through the installed hook.
 */
#include "statements/tables/Edata_statement.h"

#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Data_tables.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_file.h"
#include "library/common/Requirement_table.h"
#include "statements/tables/Data_statements.h"

namespace quarlo {

namespace {

// Appends one byte; false (reported once) when the EEPROM is full.
bool Append(uint8_t byte) {
    auto& buffer = Data_table_state.Eeprom_data_buffer;
    // Tested before the push: with 256 bytes of EEPROM, the 256th byte is stored and the 257th
    // refused.
    if (buffer.size() >= static_cast<std::size_t>(Device.EEPROM_SIZE)) {
        Report_error(Error_text, "EDATA values exceed the " + std::to_string(Device.EEPROM_SIZE) +
                                     " bytes of this device's EEPROM");
        return false;
    }
    buffer.push_back(byte);
    Settings.Eeprom_data_bytes = static_cast<int32_t>(buffer.size());
    return true;
}

// One item (a text, a constant, a constant expression, a float constant);
// false when the statement ends with an error.
bool Append_item() {
    Table_item item;
    if (!Read_table_item(true, item)) return false;
    if (item.is_text) {
        for (char c : item.text)
            if (!Append(static_cast<uint8_t>(c))) return false;
        return true;
    }
    // Bytes stored before a refused one stay in the buffer; false only ends the statement.
    for (uint8_t byte : item.bytes)
        if (!Append(byte)) return false;
    return true;
}

}  // namespace

void Compile_edata() {
    if (Device.EEPROM_SIZE == 0) return Report_error(Error_text, "No EEPROM memory on this device");
    Set_flag("Edata_required");
    Scanner.Argument_count = 0;
    // A line without items stores nothing, though the flag above is already set.
    while (!Is_statement_end(Peek_char())) {
        if (!Append_item()) return;
        if (Next_argument() == 0) return;
    }
    Check_end_of_statement();
}

void Install_edata_services() {
    // The buffer is read when the hook is called, not when it is installed.
    Library_hooks.Eeprom_data = [] { return Data_table_state.Eeprom_data_buffer; };
}

}  // namespace quarlo
