// The macro table: the names of the macros a program defines, gathered in
// pass 1 by the line compiler, each with its return type.
//
// STAND-IN: holds the names only; the macro statements replace this unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

struct Macro_state {
    static constexpr std::size_t Max_macros = 200;
    std::vector<std::string> Macro_table;      // upper-case names
    std::vector<uint8_t> Macro_return_types;   // 255: none

    void reset() { *this = Macro_state{}; }
};

extern Macro_state Macros;

// Registers a macro name (pass 1); a name already there is kept once.
void Add_macro(std::string_view name);

}  // namespace quarlo
