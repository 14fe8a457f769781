// Pin arguments and the pin commands TOGGLE, INPUT, OUTPUT, HIGH and LOW.
//
//   HIGH pin / LOW pin        the latch first, then the pin made an output
//                             (16-bit core: the level written to LATx)
//   INPUT pin / OUTPUT pin    the direction only
//   TOGGLE pin                the latch inverted, then the pin made an output
//
// A pin is a Port.Bit (PORTB.3, or a bit of any register), a constant pin
// number 0 to 15 (0 to 7 the PORTLO port, 8 to 15 the PORTHI port of the
// device's aliases, in every statement that takes a pin), a whole port
// (GPIO, PORTA..PORTG: INPUT, OUTPUT, HIGH and LOW only), or a pin number
// held in a variable (HIGH and LOW also an expression), which a library
// routine turns into a port and a mask at run time (8 to 15: PORTA). On the 12-bit core a direction changes through the TRIS shadow.
//
// The pin-argument writers are shared by every statement that hands a pin to
// a library routine: the port address in GEN (16-bit core: its high byte in
// GENL) and the mask in GENH; a second pin in GEN2/GEN2L/GEN2H (12-bit core:
// PP2/PP2H); or the port address in FSR and the mask in W. A pin number
// reaches p@gen (p@gen2) in W. Array elements are refused as pins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"

namespace quarlo {

void Compile_toggle();
void Compile_input();
void Compile_output();
void Compile_high();
void Compile_low();

// TOGGLE's cases.
void Toggle_byte_pin(std::string_view name);
void Toggle_word_pin(std::string_view name);
void Toggle_port_bit(std::string_view port, int bit);
void Toggle_pin_number(std::string_view text);

// On the 14- and 16-bit cores a pin that is analogue after a reset reads as
// 0, and every read-modify-write of its port loses its level: a statement that
// drives or reads such a pin warns, once a pin, unless the program uses
// ALL_DIGITAL or writes the part's analogue selects itself. The pin-argument
// writers and the pin commands call it; so do the statements whose pins
// come from a DECLARE or its default (the LCD's, RSOUT_PIN and RSIN_PIN,
// SDA_PIN and SCL_PIN, the keypad's port) and SERVO.
void Warn_if_pin_analogue(std::string_view port, int bit);
void Warn_if_pin_analogue(const Port_pin& pin);

// A pin or port a statement takes from a DECLARE or its default (RSOUT_PIN,
// KEYPAD_PORT, the LCD's pins ...) is checked against the part as a pin
// written in the statement is: a port the part lacks, or a pin its port
// lacks (RE3 of a 28-pin part), is one error on the statement's line naming
// the pin and the DECLARE that moves it ("The 16F688 has no PORTB.0 for
// RSOUT_PIN. DECLARE RSOUT_PIN on a pin it has"), never an assembler error
// in the library. On a part with one port (GPIO) the library takes PORTA
// and PORTB as its GPIO. False after the error.
bool Declared_pin_present(const Port_pin& pin, std::string_view declare);
bool Declared_port_present(std::string_view port, std::string_view declare);
// True when the part's header names pins of the port (RE3 ...) but not
// this one: a port the part has only a few pins of.
bool Port_lacks_pin(const Port_pin& pin);

// Pin-argument writers.
void Load_pin_fsr(std::string_view port, int bit);
void Load_pin_mask(int bit);
void Load_pin_argument(std::string_view port, int bit);
void Load_pin_argument2(std::string_view port, int bit);
void Toggle_pin_in_place(std::string_view port, int bit);

// The register a pin's output level is written to: the register a bit
// store writes (Bit_written_register: on the 16-bit core the port's latch,
// elsewhere the port); a whole port's level is written there too.
std::string Pin_level_register(std::string_view port);

// The kinds a statement's pin-number form loads into W.
enum class Pin_number_kinds : uint8_t {
    all,         // BYTE, WORD, DWORD, constant, float constant, FLOAT
    byte_word,   // BYTE, WORD and constant (12-bit BUTTON)
};

// A constant pin number names the pin that HIGH n names, in every statement
// (Constant_pin): the operand of a constant is made that port bit (and warns
// when the pin is analogue); other kinds stay. False after the report of a
// number outside 0 to 15.
bool Constant_pin_to_port_bit(Operand_record* operand);

// A pin number at run time into W by the kind of the operand; false for a
// kind the statement does not load (W then passes unchanged).
bool Load_w_pin_number(const Operand_record& operand, Pin_number_kinds kinds);

// The pin-number form for the first pin (second: p@gen2): the operand of the
// Current_operand loaded into W by its kind and a call of p@gen.
void Load_pin_number(int second_pin, Pin_number_kinds kinds);

// Reads a pin of a library-routine statement from the line and loads it
// (Port.Bit by Load_pin_argument / Load_pin_argument2, else the pin-number
// form). Reports expressions (12), a missing pin (15) and array elements
// (13) and returns false after a report.
bool Read_routine_pin(int second_pin, Pin_number_kinds kinds);

// The array element whose name (text) was just read, loaded by the array
// layer into the target of target_kind (12: W): the cursor goes back to the
// name, where the layer reads "name[index]". While no array layer is
// installed: "ARRAY variables not supported in" the statement, and false.
bool Load_array_element_operand(const std::string& text, int32_t element_kind, int32_t target_kind,
                                const std::string& target);

// The variable that receives a statement's result, read after the comma
// that is already consumed: an array element is stored through the array
// layer from the register source (value kinds by the array's kind), any
// other variable by store. False after a report.
using Result_store = void (*)(int32_t kind, const std::string& target, int32_t bit);
bool Store_into_statement_variable(const std::string& source, int32_t byte_array_value_kind,
                                   int32_t word_array_value_kind, Result_store store);

// A constant argument that its library routine takes in low..high: outside
// it is refused with "<what> <value> is outside <low> to <high>" (a wrapped
// value would run the routine with another amount). False after the report.
bool Value_in_range(std::string_view what, int64_t value, int64_t low, int64_t high);

// A DWORD variable where the routine takes a 16-bit amount (DELAYMS,
// DELAYUS, SLEEP, SERVO, PULSOUT, FREQOUT, DTMFOUT, COUNT and every other
// word argument) is cut to its low 16 bits (70000 ms waits 4464 ms):
// warned on the line with "<what> is 16 bits: the DWORD <variable> is cut
// to its low 16 bits".
void Warn_dword_amount(std::string_view what, std::string_view variable);
// A WORD or DWORD (`type`) variable where the routine takes a byte (PWM's
// and HPWM's duty): warned on the line with "<what> is 8 bits: the <type>
// <variable> is cut to its low 8 bits".
void Warn_byte_amount(std::string_view what, std::string_view type, std::string_view variable);

// A statement's argument at the cursor, which stays unread, that its
// library routine takes as a number in low..high (a WORD: 0 to 65535): one
// constant, written or named (SYMBOL, CON), whose value as written lies
// outside is refused with "<what> <value> is out of range. Only <low> to
// <high> allowed", never cut to the bits its variable holds. Variables and
// expressions pass: their value is known when the program runs. False after
// the report.
bool Constant_argument_in_range(std::string_view what, int64_t low, int64_t high);

// The port, its TRIS alias and the bit that a constant pin number names
// through the device's port aliases; false with a report when the number is
// outside 0 to 15.
bool Constant_pin(int64_t number, std::string* port, std::string* tris_alias, int* bit);

}  // namespace quarlo
