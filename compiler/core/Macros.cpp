#include "core/Macros.h"

#include <algorithm>

namespace quarlo {

Macro_state Macros;

void Add_macro(std::string_view name) {
    if (std::find(Macros.Macro_table.begin(), Macros.Macro_table.end(), name) != Macros.Macro_table.end()) return;
    Macros.Macro_table.emplace_back(name);
    Macros.Macro_return_types.push_back(255);
}

}  // namespace quarlo
