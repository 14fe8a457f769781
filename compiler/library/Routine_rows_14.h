// The writing order of the routine blocks as the 14-bit library writes it,
// each block with its writer (the 14-bit core's own or a shared one of
// library/shared/), and the same order as the 16-bit library writes it,
// each block that has a native 16-bit block written by the native writer
// (core16/Routine_rows_16.h). The writers' dispatch hands these rows to the
// file writers of the two cores (Library_writers.h).
#pragma once

#include <span>
#include <string_view>

#include "library/common/Requirement_table.h"

namespace quarlo {

// Rows 1 to 51 (the routine blocks) in writing order.
std::span<const Library_row> Library_routine_rows();
// Row 53 (array routines) and row 54 (data-table reader).
std::span<const Library_row> Library_late_rows();
// Both, as the 14-bit file writer takes them.
Library_rows Library_rows_14();

// The block of a flag in any row, or nullptr.
const Library_block* Find_library_block(std::string_view flag);

// Rows 1 to 51 and the late rows, as the 16-bit writer writes them.
std::span<const Library_row> Library_routine_rows_16();
std::span<const Library_row> Library_late_rows_16();
// Both, as the 16-bit file writer takes them.
Library_rows Library_rows_16();

}  // namespace quarlo
