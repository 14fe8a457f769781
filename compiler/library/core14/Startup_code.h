// The start-up code at the end of the 14-bit library file: "Start@", where
// the reset vector jumps, and the set-up of the float flags, BPF, the USART,
// the MSSP and OSCCAL. The program's own code follows it in the assembler
// file, so it falls through into the first instruction of the program.
#pragma once

#include <span>
#include <string_view>

#include "symbols/Settings_record.h"

namespace quarlo {

void Write_startup_code();

// Pins made digital where the part starts them analogue, by the one answer
// of Pin_digital_write: each pin's select bit cleared in the bank of its
// register, or ADCON1's port configuration written once, the largest the
// pins ask (on the nested configuration the rows that leave a pin analogue
// changed, labels from `labels`).
// Leaves bank 0 selected. The graphic display's set-up and the start-up
// (USART and MSSP pins) use it.
void Write_digital_pins_14(std::span<const Port_pin> pins, std::string_view labels);

}  // namespace quarlo
