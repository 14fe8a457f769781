// The shorthand the routine writers write library lines with: one name for
// each kind of line or operand, with the same meaning in every file.
//
//   I(text)    a plain instruction line, written as it stands
//              ("label\tmnemonic operands" or "\tmnemonic operands"); one
//              library word (Library_instruction).
//   T(line)    a template line: {NAME} fields become decimal register
//              addresses, the line "{WDT}" a clrwdt or a nop; one library
//              word (Write_template_line, Routine_template.h).
//   T({...})   template lines, each as T(line).
//   L(text)    a line that assembles to no program word: a label alone, an
//              equate, a directive, macro text (Library_line).
//   R(name)    a register or system variable as its decimal RAM address; a
//              name the program did not declare is reported
//              (Library_register).
//   Number(v)  a value in decimal.
//   Pin(pin)   "PORTB,3": the pin as its setting names the port.
//   Device_pin(pin)  the same with the port as the device's header names it
//              (a one-port part's GPIO for PORTA or PORTB: Library_port).
//
// Every routine writer writes its lines with these names only, not the long
// names they stand for. A line of fixed text that names a register names it
// as a {NAME} field of a template line (T), not as R(NAME) joined to the
// text; R is for an operand put together at write time (a register chosen
// by a setting).
//
// Upper case is To_upper (source/Text_utils.h). The names are short, so the
// header is included by the routine writers' source files only, never by a
// header.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "symbols/Settings_record.h"

namespace quarlo {

void I(std::string_view text);
void T(std::string_view line);
void T(std::initializer_list<std::string_view> lines);
void L(std::string_view text);
std::string R(std::string_view name);
std::string Number(int64_t value);
std::string Pin(const Port_pin& pin);
std::string Device_pin(const Port_pin& pin);

}  // namespace quarlo
