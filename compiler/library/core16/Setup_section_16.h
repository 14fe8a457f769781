// The serial and bus set-up of the 16-bit library: the USART reload value
// with its equates, and the start-up lines that load the USART and MSSP.
//
// USART: the reload value is the 14-bit one while it fits 8 bits:
//   ((XTAL * 1000000 / HSERIAL_BAUD + A) >> B) - 1
//       A = 8, B = 4 with BRGH (HSERIAL_TXSTA bit 2), else 32 and 6.
// When it does not, a part with a 16-bit baud generator (BAUDCON, SPBRGH)
// takes the 16-bit value with BRG16 set:
//   (XTAL * 1000000 / HSERIAL_BAUD + D / 2) / D - 1,  D = 4 with BRGH, else 16
// (crystals to 64 MHz reach 2400 baud). Without HSERIAL_TXSTA and
// HSERIAL_SPBRG declared, BRGH is the setting whose rate lies nearer
// HSERIAL_BAUD, as on the 14-bit core. A declared HSERIAL_SPBRG above 255
// takes the 16-bit form as well. A value that neither form holds is an
// error on the library, never another baud rate.
//
// MSSP: SSPADD = XTAL * 1000 / (HBUS_BITRATE * 4) - 1 when the bit rate is
// declared (else the pass default, 100 kHz), SSPSTAT = 128 (slew-rate
// control off), SSPCON1 = 40 (enabled, I2C master).
//
// On a part whose port pins start analogue (ANSELC), the start-up makes the
// USART receive pin (RC7) and the MSSP pins (RC3, RC4) digital.
#pragma once

#include <cstdint>

namespace quarlo {

// The reload value of the USART for the settings: `value` for SPBRGH:SPBRG
// and whether BRG16 is set (exactly when the value is above 255). False (and nothing set) when no form holds it.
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

}  // namespace quarlo
