// What the instruction writer reads from outside itself: the device, the
// per-pass settings, the per-pass label counters and the symbol table.
//
// The writer reads all of it through these few functions, so that it does
// not depend on how the device record, the settings record and the variable
// table store their fields. The label counters that every label writer
// shares live here (reset before every pass with the other counters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Writer_settings.h"

namespace quarlo {

// Device_core values.
inline constexpr int32_t Core_12bit = 12;
inline constexpr int32_t Core_14bit = 14;
inline constexpr int32_t Core_16bit = 18;

// Running numbers appended to generated label prefixes; 1 before every pass.
struct Label_counters {
    int32_t Label_counter = 1;             // db@lb, so@lb and other label families
    int32_t Expression_label_counter = 1;  // SB@LB, P@LB, GB@LB and other expression labels
    int32_t Table_label_counter = 1;       // lk@lb, Le@lb, us@lb and the other table labels
    int32_t Compare_label_counter = 1;     // cp@lb: the comparison generators' local labels
    int32_t Next_label_counter = 1;        // n@lb: the inner labels of a FOR loop's NEXT code
    // Set from a macro's header to its ENDM: the assembler expands the body
    // at every call, so each label the compiler makes there is declared
    // local to the macro (a Local line before the label's line).
    bool Labels_local_to_macro = false;

    void reset() { *this = Label_counters{}; }
};
extern Label_counters Counters;

// Device.
int32_t Writer_core();                 // 12, 14 or 18
// The device is a 12-bit core part.
inline bool Core_12() { return Writer_core() == Core_12bit; }
// The device is a 16-bit core (PIC18) part.
inline bool Core_16() { return Writer_core() == Core_16bit; }
int32_t Writer_code_pages();           // PIC_PAGES: more than 1 sends calls and jumps through page macros
int32_t Writer_actual_banks();         // ACTUAL_BANKS: highest selectable bank index (12- and 14-bit cores)
uint32_t Writer_bank_start(int bank);  // BANKn_START, n = 0..15
uint32_t Writer_bank_end(int bank);    // BANKn_END: the last byte variables take (Variable_bank_end)
uint32_t Writer_banka_end();           // BANKA_END: last access-RAM address (16-bit core)
// 16-bit core: the address lies in the access bank (its RAM up to
// BANKA_END, its registers from Access_registers_start()): no BSR needed.
bool Writer_in_access_bank(uint32_t address);
bool Writer_port_present(char port);   // 'A' to 'E' ('B' also for GPIO)

// Settings.
bool Writer_watchdog();                // WATCHDOG
bool Writer_bank_select_switch();      // BANK_SELECT_SWITCH
bool Writer_file_markers();            // File_markers_flag

// Symbols. The address is that of the variable-table entry of exactly this
// name, else what Variable_address gives.
uint32_t Writer_address_of(std::string_view name);
bool Writer_variable_known(std::string_view name);       // Lookup_variable without a report
// The name's byte is a device register: a register of the device file, or
// a variable declared AT one.
bool Writer_is_device_register(std::string_view name);
// The output latch of a port on the 16-bit core (LATB for PORTB, where the
// part has it); any other name as it stands (Port_to_latch).
std::string Writer_port_latch(std::string_view name);
// Two names are one byte of RAM. Before pass 3 the system variables hold
// addresses of their own, apart from the program's variables (the two are
// arranged together from pass 3 on, and no arrangement lays a system
// variable on a program variable's byte): there a system variable and a
// program variable are never one byte, as pass 3 will find, so a statement
// chooses the same road, with the same work bytes, in both passes.
bool Writer_same_register(std::string_view name1, std::string_view name2);
void Writer_declare_system_variable(std::string_view name);  // Declare_system_variable
// The 12-bit software GOSUB stack that GOSUB pushes and RETURN pops: PP4,
// the return slots (Gosub_stack_run_12) and the stack pointer S@STP.
void Writer_declare_gosub_stack_12();

}  // namespace quarlo
