// The pins of the CCP1 and CCP2 modules, which HPWM makes outputs.
#pragma once

#include "symbols/Settings_record.h"

namespace quarlo {

// True when the pin of module 1 or 2 is declared, or the part's own is
// known: from the device file where its assembler header names the pin,
// else from the table of the families.
bool Ccp_pin_known(int module);

// The pin HPWM drives for module 1 or 2: DECLARE CCP1_PIN / CCP2_PIN as
// given, else the part's own pin, else PORTB.2 (CCP1) and PORTC.1 (CCP2).
Port_pin Ccp_pin(int module);

}  // namespace quarlo
