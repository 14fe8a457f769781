// The serial and bus set-up of the 16-bit library: the USART reload value
// with its equates, and the start-up lines that load the USART and MSSP.
//
// USART: of the generator's forms, BRGH 0 or 1 on 8 bits and, on a part
// with a 16-bit generator (BAUDCON, SPBRGH), BRGH 0 or 1 with BRG16, the one
// whose rate lies nearest HSERIAL_BAUD (Closest_usart_reload; the 8-bit
// form on a tie); with HSERIAL_TXSTA declared, its speed setting alone. A
// rate past the generator's range takes its end when that lies within
// 2.5% (1200 baud at 20 MHz: SPBRG 255, BRGH 0), else it is an error on
// the library, never another baud rate. A declared HSERIAL_SPBRG above 255
// takes the 16-bit form.
//
// MSSP: SSPADD = XTAL * 1000 / (HBUS_BITRATE * 4) - 1 when the bit rate is
// declared (else the pass default, 100 kHz), SSPSTAT = 128 (slew-rate
// control off), SSPCON1 = 40 (enabled, I2C master).
//
// On a part whose port pins start analogue (ANSELC), the start-up makes the
// USART receive pin (RC7) and the MSSP pins (RC3, RC4) digital.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "symbols/Settings_record.h"

namespace quarlo {

// The reload value of the USART for the settings: `value` for SPBRGH:SPBRG
// and whether BRG16 is set. False (and nothing set) when no form holds it.
// Without HSERIAL_TXSTA and HSERIAL_SPBRG declared, HSERIAL_TXSTA takes the
// nearer speed setting.
struct Usart_reload_16 {
    int64_t value = 0;
    bool brg16 = false;
};
bool Compute_usart_reload_16(Usart_reload_16* reload);

// The USART equates, the MSSP reload value (HSERIAL_SPBRG and HBUS_BITRATE
// take the computed values) and the USB includes (Write_usb_section). False
// with a library error when a value cannot be reached or a USB file is
// missing.
bool Write_serial_bus_usb_section_16();

// The start-up lines that load the USART (when Hserial_used) and the MSSP
// (when Hbus_used), from the values the section computed.
void Write_serial_bus_startup_16();

// Pins made digital where the part starts them analogue, by the one answer
// of Pin_digital_write: each pin's select bit cleared, or ADCON1's port
// configuration written once, the largest the pins ask (where PCFG3..0
// count channels, only raised to it, never lowered; on the nested
// configuration the rows that leave a pin analogue changed, labels from
// `labels`). BSR is left at 0. The graphic display's set-up and the
// start-up (USART and MSSP pins) use it.
void Write_digital_pins_16(std::span<const Port_pin> pins, std::string_view labels);

}  // namespace quarlo
