/*
 * Gathers macro names in pass 1 and looks them up in later passes. Find_macro leaves the type it
 * found in the shared state, where Last_macro_return_type reads it, so the lookup has to come
 * first.
 */
#include "core/Macros.h"

#include <algorithm>

#include "core/Compile_state.h"

namespace quarlo {

Macro_state Macros;

void Add_macro(std::string_view name) {
    if (Compile.Pass_number != 1) return;
    if (std::find(Macros.Macro_table.begin(), Macros.Macro_table.end(), name) != Macros.Macro_table.end()) return;
    if (Macros.Macro_table.size() >= Macro_state::Max_macros) return;
    Macros.Macro_table.emplace_back(name);
    // Keeps both vectors the same length: Find_macro uses a name's position as the index here.
    Macros.Macro_return_types.push_back(255);
}

int Find_macro(int, std::string_view name) {
    // Set before the early returns, so a failed lookup leaves 1 and not the type of an earlier
    // macro.
    Macros.Last_macro_return_type = 1;
    if (Compile.Pass_number == 1 || name.empty()) return 0;
    auto it = std::find(Macros.Macro_table.begin(), Macros.Macro_table.end(), name);
    if (it == Macros.Macro_table.end()) return 0;
    Macros.Last_macro_return_type = Macros.Macro_return_types[static_cast<std::size_t>(it - Macros.Macro_table.begin())];
    return 1;
}

uint8_t Last_macro_return_type() { return Macros.Last_macro_return_type; }

void Compile_macro_call(uint8_t, std::string_view, int32_t, std::string_view, int32_t) {}

void Compile_macro_statement(std::string_view name) { Compile_macro_call(0, name, 0, "", 0); }

}  // namespace quarlo
