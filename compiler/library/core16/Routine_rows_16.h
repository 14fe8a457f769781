// The routine rows of the 16-bit core: the shared rows (the 14-bit writing
// order, library/Routine_rows_14.h) with the writer of every block that has
// a native 16-bit block (Native_blocks_16.h) replaced by the native writer.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "library/common/Requirement_table.h"
#include "library/core16/Native_blocks_16.h"

namespace quarlo {

// Rows copied from the shared ones, each block's writer replaced by its
// native writer where one exists. The writers' dispatch builds them once
// from the shared rows it holds: the tables are constant.
struct Rows_16 {
    std::vector<std::vector<Library_block>> blocks;
    std::vector<Library_row> rows;

    explicit Rows_16(std::span<const Library_row> shared);
};

// The native block of a flag, or nullptr.
const Native_block_16* Find_native_block_16(std::string_view flag);

}  // namespace quarlo
