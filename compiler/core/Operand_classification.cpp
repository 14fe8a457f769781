/*
 * Answers operand queries with fixed results and touches no state: no name is a variable or a
 * system name, addresses and values are 0, every port maps to TRISB, and names come back without a
 * prefix.
 */
#include "core/Operand_classification.h"

namespace quarlo {

void Classify_operand(int, std::string_view) {}
bool Lookup_variable(int, std::string_view) { return false; }
int32_t Variable_address(std::string_view) { return 0; }
char Skip_unary_sign() { return 0; }
std::string Port_to_tris(std::string_view) { return "TRISB"; }
std::string Prefix_short_name(std::string_view name) { return std::string(name); }
void Prefix_short_name_in_place(std::string&) {}
uint32_t Evaluate_constant(std::string_view) { return 0; }
int32_t Binary_text_value(std::string_view) { return 0; }
int32_t Hex_text_value(std::string_view) { return 0; }
bool Is_builtin_system_name(std::string_view) { return false; }
void Set_constant_texts(int32_t) {}

}  // namespace quarlo
