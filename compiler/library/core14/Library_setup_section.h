// The part of the 14-bit library file between the system-variable equates
// and the first routine: the hardware serial (USART) values and equates,
// the MSSP reload value, the USB includes, the EEPROM data and the reset and
// interrupt vectors.
//
//   HSERIAL_SPBRG = ((XTAL * 1000000 / HSERIAL_BAUD + A) >> B) - 1
//       A = 8, B = 4 with the high-speed bit (TXSTA bit 2), else 32 and 6
// A program that declares neither HSERIAL_TXSTA nor HSERIAL_SPBRG gets the
// high-speed bit whose rate lies nearer HSERIAL_BAUD (HSERIAL_TXSTA takes
// it), and a warning naming the rate when that is still more than 2.5% off.
//   HBUS_BITRATE (kHz, when declared) becomes XTAL * 1000 / (rate * 4) - 1
//
// Reset vector: "\torg 0", then "\tnop" with ICD (no BOOTLOADER);
// BOOTLOADER (devices that write their own flash): nop, movlw high Start@,
// movwf PCLATH, goto Start@, org 4; otherwise "\tgoto Start@".
// Interrupt vector at 4: the context save and the jump to the ON_INTERRUPT
// handler, or a return for BASIC interrupts, or nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo {

// A reload value of the USART's baud rate generator and the setting it is
// for.
struct Usart_reload {
    int64_t value = 0;
    bool high_speed = false;  // BRGH, TXSTA bit 2
    bool brg16 = false;       // the 16-bit generator (SPBRGH:SPBRG)
};
// The reload of one form (speed setting, 8- or 16-bit generator) whose rate
// lies nearest HSERIAL_BAUD within the generator's range (0 to 255, or
// 65535): a rate past the range takes its end (1200 baud at 20 MHz: 255).
Usart_reload Nearest_usart_reload(bool high_speed, bool brg16);
// The reload of the settings on a generator of 8 bits or, where `wide`
// (the part has BRG16), also of 16 bits: of the forms allowed (with
// HSERIAL_TXSTA declared, its speed setting alone), the one whose rate lies
// nearest HSERIAL_BAUD, the 8-bit one and the declared speed on a tie.
// HSERIAL_TXSTA takes its speed setting. A rate more than 2.5% off warns
// (not with HSERIAL_TXSTA declared) when the value lies inside the
// generator's range; one that needed a value past it is not reached
// (false). False also when HSERIAL_BAUD is 0.
bool Closest_usart_reload(bool wide, Usart_reload* chosen);
// Whether the program uses the USART (HRSOUT, HRSIN, HSERIN ...).
bool Usart_used();
// The rate a reload gives at XTAL: XTAL / (D x (value + 1)), D = 64 (16
// with BRGH), with BRG16 16 (4 with BRGH).
double Usart_rate(const Usart_reload& reload);

// The USART and MSSP values (the start-up code loads them) and the USB
// includes. False (error counted) when a USB file is missing or a value
// cannot be computed.
bool Write_serial_bus_usb_section();
// The USB includes of a program with a USB statement on a USB part; false
// (error counted) when a USB file is missing.
bool Write_usb_section();
// Turns HBUS_BITRATE into the MSSP reload value for XTAL; false (with the
// error reported) when the rate is 0 or cannot be reached.
bool Compute_bus_reload();
// The HSERIAL_ equates of the USART routines, and the parity routine's
// request when HSERIAL_PARITY is given.
void Write_hserial_equates();
// "\tOrg 8448" and one "\tDE n" line per EEPROM data byte, when EDATA was used.
void Write_eeprom_data();
// The vectors; false when LIBRARY is off (the file ends after "\torg 0").
// page_to_start: the reset jump without the bootloader loads PCLATH first,
// for a Start@ past the first code page (a goto reaches its own page only).
bool Write_vectors(bool page_to_start = false);

// The USB support files a program for a USB device includes: USB_DEFS.INC,
// USB_CH9.ASM and the class file (USB_CLASS_FILE, else HIDCLASS.ASM), and the
// USB_DESCRIPTOR file. They do not come with the compiler: the user puts them
// in the USB folder (the class and descriptor files may also stand beside
// the source). Each with its path, "" when it cannot be found.
struct Usb_support_file {
    std::string path;
    std::string name;             // the file's name ("" for an undeclared descriptor)
    std::string missing_message;  // what the library writer reports when it is missing
};
std::vector<Usb_support_file> Find_usb_support_files();
// INC/USB.
std::string Usb_folder();

// A file name that may stand in an #include line: no quote, no control
// character.
bool Is_includable_file_name(const std::string& name);

}  // namespace quarlo
