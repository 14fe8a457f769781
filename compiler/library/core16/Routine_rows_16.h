// The routine rows of the 16-bit core: the shared rows (Requirement_table.h)
// with the writer of every block that has a native 16-bit block
// (Native_blocks_16.h) replaced by the native writer.
#pragma once

#include <span>
#include <string_view>

#include "library/common/Requirement_table.h"
#include "library/core16/Native_blocks_16.h"

namespace quarlo {

// Rows 1 to 51 and the late rows, as the 16-bit writer writes them.
std::span<const Library_row> Library_routine_rows_16();
std::span<const Library_row> Library_late_rows_16();

// The native block of a flag, or nullptr.
const Native_block_16* Find_native_block_16(std::string_view flag);

}  // namespace quarlo
