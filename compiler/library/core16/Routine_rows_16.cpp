/*
 * Gives the 16-bit core its list of library routines by copying the shared rows and exchanging
 * writers. The constructor looks up each copied block's flag through Find_native_block_16, which
 * searches the tables gathered by Native_tables.
 */
#include "library/core16/Routine_rows_16.h"

#include <array>

#include "library/core16/Arithmetic_routines_16.h"
#include "library/core16/Comparison_routines_16.h"
#include "library/core16/Data_routines_16.h"
#include "library/core16/Delay_routines_16.h"
#include "library/core16/Function_routines_16.h"
#include "library/core16/Glcd_routines_16.h"
#include "library/core16/Io_routines_16.h"
#include "library/core16/Pin_statement_routines_16.h"
#include "library/core16/Software_serial_routines_16.h"
#include "library/core16/String_routines_16.h"
#include "library/core16/Sound_routines_16.h"
#include "library/core16/Wire_routines_16.h"

namespace quarlo {

namespace {

// Every table of native blocks, one per file.
std::array<std::span<const Native_block_16>, 12> Native_tables() {
    // A further table needs a place here and a higher count in the return type, or the lookup does
    // not find its blocks.
    return {Arithmetic_native_blocks_16(),      Function_native_blocks_16(),      Data_native_blocks_16(),
            Delay_native_blocks_16(),           Glcd_native_blocks_16(),          String_native_blocks_16(),
            Pin_statement_native_blocks_16(),   Software_serial_native_blocks_16(), Sound_native_blocks_16(),
            Wire_native_blocks_16(),            Io_native_blocks_16(),            Comparison_native_blocks_16()};
}

}  // namespace

// Rows and blocks keep the shared order, flags and presets; only writers change.
Rows_16::Rows_16(std::span<const Library_row> shared) {
    blocks.reserve(shared.size());
    for (const auto& row : shared) {
        auto& copy = blocks.emplace_back(row.blocks.begin(), row.blocks.end());
        // A block whose flag has no native entry keeps the shared writer.
        for (auto& block : copy)
            if (const auto* native = Find_native_block_16(block.flag)) block.writer = native->writer;
        rows.push_back(Library_row{row.number, row.preset_flag, row.preset_sets, copy});
    }
}

// The first match in table order wins. The pointer leads into the tables' own storage, not into
// the temporary array of spans.
const Native_block_16* Find_native_block_16(std::string_view flag) {
    for (const auto& table : Native_tables())
        for (const auto& block : table)
            if (block.flag == flag) return &block;
    return nullptr;
}

}  // namespace quarlo
