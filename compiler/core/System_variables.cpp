/*
 * Accepts declarations, allocations and frees without recording anything, and hands out the same
 * temporary name, TNC@VAR0, on every request.
 */
#include "core/System_variables.h"

namespace quarlo {

const char* const Usb_system_names[54] = {};
void Declare_system_variable(std::string_view) {}
void Declare_typed_system_variable(int32_t, std::string_view) {}
std::string New_temp_variable(int32_t) { return "TNC@VAR0"; }
void Free_temp_variable() {}
void Allocate_all_system_variables() {}
void Allocate_system_variables() {}

}  // namespace quarlo
