// The per-pass settings and their reset before every pass.
//
// STAND-IN: this unit holds only the settings the driver and the pass loop
// read, and Reset_pass_settings resets only the state whose owners exist so
// far. The settings record with DECLARE replaces it.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

struct Pass_settings_record {
    std::string Device_name = "16F84";  // the target device in force (DEVICE)
    int32_t XTAL = 4;                   // crystal in MHz; kept from one pass to the next
    uint8_t BOOTLOADER = 1;             // warn when code reaches the bootloader's area
    uint8_t File_markers_flag = 1;      // FILE_REF lines write their file labels
    int32_t Eeprom_data_bytes = 0;      // EEPROM data bytes declared in this pass
    // Interrupt handler labels named by ON_INTERRUPT and ON_LOW_INTERRUPT:
    // their label lines keep the bank the interrupt found.
    std::string Interrupt_label;
    std::string Low_interrupt_label;

    void reset() { *this = Pass_settings_record{}; }
};

extern Pass_settings_record Settings;

// Before every pass, right after Pass_number is set: the pass loop starts at
// line 0 with Loop_limit 100000, the output list is emptied, the per-pass
// counters and flags return to their start values, and from pass 2 on a
// program without DEVICE gets the default device of its core.
void Reset_pass_settings();

// The default device of a core: "12C508" (12), "18F442" (18), else "16F84".
const char* Default_device_name(int core);

}  // namespace quarlo
