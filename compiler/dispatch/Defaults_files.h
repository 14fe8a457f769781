// Defaults files: SET_DEFAULTS [=] NAME loads a group of settings from
// INC/DEFAULTS/NAME.INI (NAME is one word of letters, digits and "_", so the
// file always lies in that folder).
//
// File format: an INI file of six sections; a missing key gives the default
// shown, whatever the setting held before. Integers are decimal (or $hex);
// a boolean is an integer, true when not 0; a port is a port name of at
// most 6 characters.
//   [GENERAL] XTAL=4 BOOTLOADER_REQ=1 DISPLAY_PARAMS=1 REMARKS_REQ=1 WATCHDOG=0
//   [I2C]     SDA_PORT=PORTA (PORTB on the 12-bit core) SDA_PIN=0
//             SCL_PORT=as SDA_PORT SCL_PIN=1
//   [LCD]     LCD_DTPORT=PORTB LCD_DTPIN=4 LCD_RSPORT=PORTB LCD_RSPIN=3
//             LCD_ENPORT=PORTB LCD_ENPIN=2 LCD_INTERFACE=4 LCD_LINES=2
//             LCD_TYPE=0 LCD_RWPORT=PORTE LCD_RWPIN=0 LCD_CS1PORT=PORTE
//             LCD_CS1PIN=1 LCD_CS2PORT=PORTE LCD_CS2PIN=2 INTERNAL_FONT=0
//             GLCD_INVERT_CS_REQ=0
//   [SERIAL]  RSOUT_MODE=1 RSIN_MODE=1 RSOUT_PACE=0 RSIN_TIMEOUT=10000
//             SERIAL_BAUD=9600 RSOUT_PORT=PORTB RSOUT_PIN=0 RSIN_PORT=PORTB
//             RSIN_PIN=1 HSER_SPBRG=32 HSER_TXSTA=32 HSER_RCSTA=144
//             HSER_BAUD=2400
//   [KEYPAD]  KEYPAD_PORT=PORTB
//   [HI2C]    HBUS_BITRATE=9
// No DECLARE given flag is touched: a DECLARE after SET_DEFAULTS is still
// taken. A missing file is announced once, in the output pass, as a message
// line ("Unrecognised DEFAULT file 'NAME'" / "Using Compiler Defaults.") and
// the compile goes on with the settings as they were.
#pragma once

#include <string>

namespace quarlo {

// INC/DEFAULTS/ below the compiler's folder.
std::string Defaults_folder();

// SET_DEFAULTS [=] name.
void Compile_set_defaults();

// Reads the 41 keys of an existing defaults file into the settings.
void Read_defaults_file(const std::string& path);

}  // namespace quarlo
