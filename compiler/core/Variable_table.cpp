/*
 * Defines the shared Symbols record and empties its Variable_table on request. Declarations and
 * additions leave the table as it was, and lookups miss: Find_variable_entry gives -1 for every
 * name, and no name counts as a duplicate.
 */
#include "core/Variable_table.h"

namespace quarlo {

Symbol_state Symbols;

void Clear_variable_table() { Symbols.Variable_table.clear(); }
bool Add_variable(bool, std::string, uint8_t, uint8_t) { return false; }
bool Add_register_symbol(std::string_view, uint8_t) { return false; }
void Skip_bank_gaps() {}
bool Check_duplicate_variable(std::string_view) { return false; }
int32_t Find_variable_entry(std::string_view) { return -1; }
void Declare_byte_variable(std::string_view) {}
void Declare_word_variable(std::string_view) {}
void Declare_dword_variable(std::string_view) {}
void Declare_float_variable(std::string_view) {}
void Declare_bit_variable(std::string_view) {}
void Declare_constant(std::string_view, std::string_view) {}
void Declare_byte_array(std::string_view, uint32_t) {}
void Declare_word_array(std::string_view, uint32_t) {}

}  // namespace quarlo
