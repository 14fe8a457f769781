// What the instruction writer reads from outside itself: the device, the
// per-pass settings, the per-pass label counters and the symbol table.
//
// The writer reads all of it through these few functions, so that it does
// not depend on how the device record, the settings record and the variable
// table store their fields. The counters that every label writer shares are
// kept here until the per-pass settings record holds them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quarlo {

// Device_core values.
inline constexpr int32_t Core_12bit = 12;
inline constexpr int32_t Core_14bit = 14;
inline constexpr int32_t Core_16bit = 18;

// Running numbers appended to generated label prefixes; 1 before every pass.
struct Label_counters {
    int32_t Label_counter = 1;             // db@lb, so@lb and other label families
    int32_t Expression_label_counter = 1;  // SB@LB, P@LB, GB@LB and other expression labels

    void reset() { *this = Label_counters{}; }
};
extern Label_counters Counters;

// Values the adapter gives while the device record, the settings record and
// the variable table are not wired in (the test harness fills them too).
struct Writer_stand_in_record {
    int32_t core = Core_14bit;
    int32_t code_pages = 1;
    int32_t actual_banks = 3;
    std::array<uint32_t, 16> bank_start{};
    std::array<uint32_t, 16> bank_end{};
    uint32_t banka_end = 0x7F;
    uint32_t program_words = 8192;
    bool port_a = true, port_b = true, port_c = true;
    bool watchdog = false;
    bool bank_select_switch = false;
    bool file_markers = true;
    std::map<std::string, uint32_t> addresses;  // name -> RAM address
    std::set<std::string> system_variables;     // declared system variables

    void reset() { *this = Writer_stand_in_record{}; }
};
extern Writer_stand_in_record Writer_stand_in;

// Device.
int32_t Writer_core();                 // 12, 14 or 18
int32_t Writer_code_pages();           // PIC_PAGES: more than 1 sends calls and jumps through page macros
int32_t Writer_actual_banks();         // ACTUAL_BANKS: highest selectable bank index (12- and 14-bit cores)
uint32_t Writer_bank_start(int bank);  // BANKn_START, n = 0..15
uint32_t Writer_bank_end(int bank);    // BANKn_END
uint32_t Writer_banka_end();           // BANKA_END: last access-RAM address (16-bit core)
uint32_t Writer_program_words();       // AVAILABLE_RAM: program memory in words
bool Writer_port_present(char port);   // 'A', 'B' (also GPIO) or 'C'

// Settings.
bool Writer_watchdog();                // WATCHDOG
bool Writer_bank_select_switch();      // BANK_SELECT_SWITCH
bool Writer_file_markers();            // File_markers_flag

// Symbols.
uint32_t Writer_address_of(std::string_view name);       // Variable_address
bool Writer_variable_known(std::string_view name);       // Lookup_variable without a report
void Writer_declare_system_variable(std::string_view name);  // Declare_system_variable

// Scanner: the rest of the current statement from the cursor, letters as
// written; the cursor is left on the statement end.
std::string Writer_rest_of_statement();

}  // namespace quarlo
