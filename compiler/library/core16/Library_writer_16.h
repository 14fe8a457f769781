// The library file writer of the 16-bit core: after pass 4 it writes
// <source>.TNC, the assembler include file that the program's assembler
// file includes before its own code, and returns its size in bytes.
//
// It shares the file record (Library_writer_14.h), the requirement table
// and the routine writers with the 14-bit writer; the routine text passes
// through the line translation (Line_translation_16.h), and native blocks
// (Native_blocks_16.h) replace the routines the translation cannot carry.
#pragma once

#include <cstdint>

namespace quarlo {

// Writes the library file of the program (Compile.Library_file_name) and
// returns the library size in bytes: 0 when the file cannot be created.
uint32_t Write_library_file_16();
// The macros the code of the 16-bit core names (F@Call, F@Jump, Go@to,
// G@oto, chk@slf, set@page and the 14-bit words Movfw, Rlf, Rrf).
void Write_library_macros_16();
// The routine blocks of the flags set (both row groups), translated, with
// their pre-sets; Declare_routine_registers reads them for the registers
// they name.
void Write_routine_blocks_16();

}  // namespace quarlo
