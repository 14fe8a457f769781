// PULSOUT, PULSIN and RCIN (RCTIME).
//
//   PULSOUT pin, period [, HIGH | LOW]   the pin inverted for period x 10
//                                        cycles; HIGH or LOW (Port.Bit pins
//                                        only) first drives the opposite level
//   PULSIN pin, state [, variable]       the length of the next pulse at the
//                                        state (HIGH/1 or LOW/0), in 10-cycle
//                                        units; 0 after a time-out
//   RCIN pin, state [, variable]         how long the pin keeps the state
//
// PULSIN and RCIN are also functions (W1 = PULSIN PORTB.0, 1). A Port.Bit
// pin reaches the routine as FSR and the mask in W (16-bit core: GEN, GENL,
// GENH); a pin number in W to the entry whose name ends in "n".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Variable_table.h"

namespace quarlo {

// A library routine with a Port.Bit entry and a pin-number entry.
struct Pulse_routine {
    const char* core;         // FSR and mask in W (16-bit core: GEN..GENH)
    const char* core_flag;
    const char* number;       // pin number in W
    const char* number_flag;
};

// A pin as read, kept until the call.
struct Pin_operand {
    Operand_record operand;
    bool port_bit = false;
    bool constant_number = false;  // a constant pin number, made the port bit it names
};

// The pin registers of the routines: GENH (12-bit core), GEN (14-bit),
// GEN, GENL and GENH (16-bit).
void Declare_pin_variables();
// Reads the pin and sets the routine's flag (a number also declares PP4).
// False after a report.
bool Read_pulse_pin(const Pulse_routine& routine, Pin_operand* pin);
// The pin into FSR and W (or GEN..GENH), or the number into W; the call.
void Call_pulse_routine(const Pulse_routine& routine, const Pin_operand& pin);
// What a constant argument may be: 0 to high, named `what` in the refusal
// (Value_in_range). An empty `what` takes any constant, cut to the width.
// A routine that takes the argument's 16 bits (word) cuts a DWORD variable
// to them, warned of on the line (Warn_dword_amount with what, or with the
// statement word and "value"); one that takes its low byte alone (PWM's
// duty, POT's scale) takes a DWORD's as it takes a WORD's, and a named one
// of 0 to 255 (PWM's and HPWM's duty) warns of a WORD or DWORD variable
// cut to its low byte.
struct Argument_bounds {
    std::string_view what;
    int64_t high = 65535;
    bool word = true;
};
// A word argument into the variable (its H byte too). False after a report.
bool Word_argument(const std::string& variable, Argument_bounds bounds = {});

void Compile_pulsout();
// PWM pin, duty, cycles: cycles of 256 steps of 17 instruction cycles, the
// pin high in duty of them, an input again afterwards.
void Compile_pwm();
// HPWM channel, duty, frequency: the hardware PWM of CCP1 (channel 1) or
// CCP2 at frequency hertz, high for duty / 256 of the period, on the pin
// Ccp_pin gives (warned where the part's own pin is not known).
void Compile_hpwm();
// A byte argument into the variable; wide_kinds false refuses DWORD and
// float operands (routines that take no 32-bit value). False after a report.
bool Byte_argument(const std::string& variable, bool wide_kinds = true, Argument_bounds bounds = {});
// An operand already read (text and classification) into the byte variable
// by its kind. False after a report.
bool Load_byte_operand(const std::string& text, const Operand_record& operand, const std::string& variable);
// function 0: the statement, which reads its variable; 1: a function
// storing into the target (kind, name, bit).
void Compile_pulsin(int function, int32_t kind, const std::string& target, int32_t bit);
void Compile_rcin(int function, int32_t kind, const std::string& target, int32_t bit);
// POT pin, scale [, variable]: the RC discharge time scaled by scale / 256.
void Compile_pot(int function, int32_t kind, const std::string& target, int32_t bit);

}  // namespace quarlo
