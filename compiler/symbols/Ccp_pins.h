// The pins of the CCP1 and CCP2 modules, which HPWM makes outputs.
#pragma once

#include <optional>

#include "symbols/Settings_record.h"

namespace quarlo {

// The pin of CCP module 1 or 2 when the program declares none: the part's
// own, from the device file where its assembler header names the pin, else
// from the table of the families; nullopt when neither tells.
std::optional<Port_pin> Part_ccp_pin(int module);

// The pin HPWM drives for module 1 or 2: DECLARE CCP1_PIN / CCP2_PIN as
// given, else the part's own pin, else PORTB.2 (CCP1) and PORTC.1 (CCP2).
Port_pin Ccp_pin(int module);

}  // namespace quarlo
