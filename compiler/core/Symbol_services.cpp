/*
 * Defines the shared Symbol_hooks and a set of symbol queries whose fixed answers do not consult
 * it: label and keyword lookups give -1, the reserved word and port tests give false.
 */
#include "core/Symbol_services.h"

namespace quarlo {

Symbol_services Symbol_hooks;
void Symbol_services::reset() { *this = Symbol_services{}; }
int32_t Evaluate_constant_expression_simple() { return 0; }
// Zeroes all four bytes, so the caller never reads leftovers from an earlier encoding.
int32_t Encode_float_text(std::string_view, std::array<uint8_t, 4>& bytes) { bytes = {}; return 0; }
int Symbol_find_label(int, std::string_view) { return -1; }
bool Symbol_is_reserved_word(std::string_view) { return false; }
int Symbol_keyword_class(std::string_view) { return -1; }
int32_t Symbol_evaluate_constant_expression() { return 0; }
double Symbol_evaluate_float_expression() { return 0; }
int32_t Symbol_prescan_expression() { return 1; }
void Symbol_compile_expression_into(int32_t, std::string_view, int32_t) {}
int32_t Symbol_xtal() { return 4; }
bool Symbol_port_a_present() { return false; }
bool Symbol_port_c_present() { return false; }
int32_t Symbol_encode_float_constant(std::string_view, std::array<uint8_t, 4>& bytes) { bytes = {}; return 0; }

}  // namespace quarlo
