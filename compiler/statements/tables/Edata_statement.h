// EDATA: constant bytes for the device's data EEPROM.
//
//   EDATA item [, item ...]
//
// item: a quoted text (its characters as written), a constant, a constant
// expression, or a float constant (its four bytes, exponent first). A value
// below 256 takes one byte, below 65536 two, else four, low byte first.
// The bytes go into the EEPROM data buffer (Data_table_state), rebuilt in
// every pass; Edata_required has the library writer place them at the
// EEPROM data origin. No instruction is written.
//
// Messages: "No EEPROM memory on this device"; "Only constant values allowed
// in an EDATA statement"; "End Quote Expected"; "EDATA values exceed the
// <n> bytes of this device's EEPROM" (no byte is stored past the EEPROM).
#pragma once

namespace quarlo {

void Compile_edata();

// Gives the library writer the buffer.
void Install_edata_services();

}  // namespace quarlo
