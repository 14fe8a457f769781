// The pins that carry a peripheral: those of the CCP1 and CCP2 modules,
// which HPWM makes outputs, and those of the USART's receive line and the
// MSSP's I2C lines, which the start-up makes digital where they start
// analogue.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "symbols/Settings_record.h"

namespace quarlo {

// True when the pin of module 1 or 2 is declared, or the part's own is
// known: from the device file where its assembler header names the pin,
// else from the table of the families.
bool Ccp_pin_known(int module);

// The pin HPWM drives for module 1 or 2: DECLARE CCP1_PIN / CCP2_PIN as
// given, else the part's own pin, else PORTB.2 (CCP1) and PORTC.1 (CCP2).
Port_pin Ccp_pin(int module);

// True when the device is one of the parts listed, each between blanks
// (" 16F690 16F887 "); a part's LF and HV forms are listed by its F name.
bool Device_listed(std::string_view devices);

// The USART's receive pin and the MSSP's clock (SCL) and data (SDA) pins,
// each where the part has it.
struct Serial_bus_pins {
    std::optional<Port_pin> receive;
    std::optional<Port_pin> clock;
    std::optional<Port_pin> data;
};
// Where the part has them, for the parts whose port B or C can hold them:
// the 20-pin parts (port B with pins 4 to 7 only: 16F690, 16F720,
// 18F14K22) RB5, RB6, RB4; the USB parts with an RB0 (18F2550, 18F25K50)
// RC7, RB1, RB0; the other parts with an RC7 RC7, RC3, RC4; the 18F1220
// and 18F1320 receive on RB4 (AN6, analogue at reset); the 16C717, 16C770
// and 16C771 (no port C, no USART) have the MSSP on RB2 (SCL) and RB4
// (SDA). None for the others (the other 18-pin parts keep them on port B
// pins that start digital).
std::optional<Serial_bus_pins> Usart_and_mssp_pins();

// The pins of Usart_and_mssp_pins a program uses: the receive pin with the
// USART (serial), the clock and data pins with the MSSP (bus), in that
// order, each where the part has it.
std::vector<Port_pin> Serial_bus_pins_used(bool serial, bool bus);

}  // namespace quarlo
