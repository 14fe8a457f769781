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
// A part of more than 64 KB of program memory (Code_above_64k): a program
// address reaches past the word TBLPTRL:TBLPTRLH that CREAD and LREAD load,
// so TBLPTRU is loaded too.
//   Load_upper_address: after the address operand (kind, assembler name)
//     was loaded into the word TBLPTRL, TBLPTRU := a label's upper byte, a
//     constant's third byte, a DWORD's or FLOAT's third byte, 0 for an
//     operand of at most 16 bits.
//   Compile_wide_address: the address expression at the cursor as a DWORD
//     (a label in it with its upper byte), its three low bytes into TBLPTRL,
//     TBLPTRH and TBLPTRU.
//   Step_table_pointer: TBLPTR + 1, carried into TBLPTRU.
void Load_upper_address(int32_t kind, const std::string& name);
void Compile_wide_address();
void Step_table_pointer();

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
