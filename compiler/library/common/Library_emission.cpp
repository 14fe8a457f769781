/*
 * Forwards each short name to the line sink, the template writer or the register lookup, which do
 * the counting, the caching and the error reports.
 */
#include "library/common/Library_emission.h"

#include "library/common/Routine_template.h"
#include "library/common/Library_file.h"

namespace quarlo {

void I(std::string_view text) { Library_instruction(text); }

void T(std::string_view line) { Write_template_line(line); }

void T(std::initializer_list<std::string_view> lines) { Write_template_lines(lines); }

void L(std::string_view text) { Library_line(text); }

std::string R(std::string_view name) { return Library_register(name); }

std::string Number(int64_t value) { return std::to_string(value); }

std::string Pin(const Port_pin& pin) { return pin.port + "," + Number(pin.bit); }

// Bit 3 of PORTB becomes "GPIO,3" where Library_port maps the port, else "PORTB,3".
std::string Device_pin(const Port_pin& pin) { return Library_port(pin.port) + "," + Number(pin.bit); }

}  // namespace quarlo
