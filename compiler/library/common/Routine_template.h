// Routine blocks written from templates: one text line per instruction.
//
// A template line is "label mnemonic operands" or "\tmnemonic operands".
// Inside it, {NAME} stands for the decimal RAM address of the register or
// system variable NAME (Library_register: an undeclared name is reported);
// the whole line "{WDT}" is "\tclrwdt" while the WATCHDOG setting is on and
// "\tnop" otherwise (one cycle and one word either way). Every line counts
// one library word.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quarlo {

// The line with its {NAME} fields replaced.
std::string Expand_template_line(std::string_view line);

// Writes each line as one library instruction.
void Write_template_lines(std::initializer_list<std::string_view> lines);
void Write_template_line(std::string_view line);

}  // namespace quarlo
