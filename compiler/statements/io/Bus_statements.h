// BUSIN and BUSOUT: a device on the two-wire I2C bus driven by the library
// routines (the pins are DECLARE SDA_PIN and SCL_PIN).
//
//   BUSOUT control, [address,] [item, ...]   control byte, address (1, 2
//                                            or 4 bytes, high first), data
//   BUSOUT value | BUSOUT STR array[\n]     bare bytes (no start)
//   BUSIN control, [address,] [item, ...]    control byte and address
//                                            written, then the items read
//   BUSIN STR array[\n]                      bare read
//   V = BUSIN control, address | V = BUSIN   as many bytes as V holds
//
// Every byte but the last of a transfer goes through Busout / Busin, the
// last through Busout2 / Busin2, which end the transfer with a stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo {

void Compile_busin();
void Compile_busout();
void Busin_function(int32_t kind, const std::string& name, int32_t bit);
// The same statements through the MSSP module (HBUSIN, HBUSOUT): devices
// whose MSSP is an I2C master.
void Compile_hbusin();
void Compile_hbusout();
void Hbusin_function(int32_t kind, const std::string& name, int32_t bit);

// The registers the bus routines use (BSTART and the other bus words too).
void Declare_bus_variables();

// The software bus's pins, SDA_PIN and SCL_PIN: each on the part
// (Declared_pin_present; false after the error), then warned of where they
// start analogue (Warn_if_pin_analogue). The statements of the software bus
// and BSTART and the other bus words call it.
bool Bus_pins_ready();

// "STR array[\count]" at the cursor: the element names of the BYTE array
// from element 0, as many as the count (its element count when left out; 1
// to that count). With twelve_bit_refused the 12-bit core reports error 11
// ("STR modifier"). Reports 22, 26, 15 or 27 and returns false.
bool Read_str_item(bool twelve_bit_refused, std::vector<std::string>* elements);

// The word at the cursor (read with Get_token_dot) as a numeric constant;
// an empty word is error 15, any other kind error 1 with the message.
// False after a report. Its value is the low 32 bits of a number past them,
// warned of (Read_low_bits_operand).
bool Read_constant_word(const std::string& not_constant, uint32_t* value);

// A one-byte value into W: an expression, or one operand by its kind
// (parentheses: a single operand may stand in them). False after a report.
bool Load_value_byte_into_w(bool parentheses);

// Number and text modifiers have no place in a list of bytes: the first
// one at the cursor is reported ("DEC modifier not supported with " and
// the statement). True after a report.
bool Refuse_output_modifier(const std::string& statement);

// True when the run of letters at the cursor is the word (not consumed).
bool Letters_at_cursor_are(const std::string& word);

// The assembler literal of one character of a quoted text: the character in
// single quotes, or its decimal code when it is not printable ASCII.
std::string Text_char_literal(char c);

}  // namespace quarlo
