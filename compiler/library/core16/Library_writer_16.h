// The library file writer of the 16-bit core: after pass 4 it writes
// <source>.TNC, the assembler include file that the program's assembler
// file includes before its own code, and returns its size in bytes.
//
// It shares the file record (Library_file.h), the requirement table and
// the routine writers with the 14-bit writer; its rows are the 14-bit rows
// with the native writers in (Routine_rows_16.h), handed to it by the
// writers' dispatch (library/Routine_rows_14.h); the routine text passes
// through the line translation (Line_translation_16.h), and native blocks
// (Native_blocks_16.h) replace the routines the translation cannot carry.
#pragma once

#include <cstdint>

#include "library/common/Requirement_table.h"

namespace quarlo {

// Writes the library file of the program (Compile.Library_file_name) from
// the 16-bit rows and returns the library size in bytes: 0 when the file
// cannot be created.
uint32_t Write_library_file_16(const Library_rows& rows);
// The macros the code of the 16-bit core names (F@Call, F@Jump, Go@to,
// G@oto, chk@slf, set@page and the 14-bit words Movfw, Rlf, Rrf).
void Write_library_macros_16();
// The routine blocks of the flags set (both row groups), translated, with
// their pre-sets; Declare_routine_registers reads them for the registers
// they name.
void Write_routine_blocks_16(const Library_rows& rows);

}  // namespace quarlo
