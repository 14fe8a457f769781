// Program memory, data EEPROM and the A/D converter: CREAD, CWRITE, CERASE,
// EREAD, EWRITE and ADIN. The function forms take the target of the caller
// as (Operand_kind, assembler name, bit number) with the cursor after the
// function word; the statement forms are called by the statement dispatcher
// with the cursor after the keyword.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

// CREAD address: the program word at the address (two words for a four-byte
// target).
void Cread_function(int32_t kind, const std::string& name, int32_t bit);
// CERASE address (16-bit core).
void Compile_cerase();
// CWRITE address, [item, ...].
void Compile_cwrite();

// EREAD address on the 12- and 14-bit cores, and on the 16-bit core (where a
// device with EEADRH may take a word address).
void Eread_function(int32_t kind, const std::string& name, int32_t bit);
void Eread_function_16bit(int32_t kind, const std::string& name, int32_t bit);
// EWRITE address, [item, ...].
void Compile_ewrite();

// ADIN channel, variable (is_function 0; kind, name and bit come from the
// variable) and ADIN channel as a function (is_function 1).
void Compile_adin(int is_function, int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
