/*
 * Defines the Settings record; the functions leave it unchanged, and those returning bool answer
 * false.
 */
#include "core/Settings_record.h"

namespace quarlo {

// Callers can write quarlo::Settings, yet the linker symbol includes settings_record_v1.
inline namespace settings_record_v1 {
Settings_record Settings;
}

void Reset_settings_for_pass() {}
void Compile_declare(bool) {}
bool Is_declare_option_word(std::string_view) { return false; }
bool Parse_switch(std::string_view) { return false; }
bool Parse_port_pin(Port_pin&) { return false; }
void Compile_remarks() {}
void Compile_macro_params() {}
void Compile_define() {}
void Sync_writer_settings() {}

}  // namespace quarlo
