// The writing order of the 12-bit library's routine blocks, each row with
// its writer (the 12-bit core's own or a shared one of library/shared/).
// The writers' dispatch hands the rows to the 12-bit file writer
// (Library_writers.h).
#pragma once

#include <span>

#include "library/core12/Library_writer_12.h"

namespace quarlo {

// Every row in writing order; i@nt last.
std::span<const Library_row_12> Library_rows_12();

}  // namespace quarlo
