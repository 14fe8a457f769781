// The library file writer of the 14-bit core: after pass 4 it writes
// <source>.TNC, the assembler include file that the program's assembler
// file includes before its own code, and returns its size in program words.
//
// The file, in writing order:
//   LIST, ;{ ;FILE F1 = <source> ;FILE Fi = <include> ;}      file list
//   ;[Variable Listing] ;N,AAAA,DT_BYTE,1 ... ;[End Listing]   variables
//   NOLIST, the banner (star line, "", "", two text lines, star line), LIST
//   CONFIG_REQ = 1, WATCHDOG_REQ = 1 (column 0; each when in force)
//   \tLIST  P = <dev>,f = INHX8M ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255
//   \t#include "<INC>/P<dev>.lpb"
//   device equates (XTAL = 4, _CORE = 14 ... BANKn_START/END, ram_bank = 0)
//   float equates (TAEQB@32_REQ = 1 ...), the CONFIG line
//   the macros f@call f@jump set@page s@b r@b, #include "<INC>/REG_LD14.INC",
//   the system-variable equates (NAME = address)
//   HSERIAL equates, the USB section, the EEPROM data (\tOrg 8448, \tDE n)
//   \torg 0, the reset vector, the interrupt vector
//   the routine blocks in their fixed order (Routine_rows_14.h), i@nt last
//   the floating-point include; the library size is taken here
//   the array routines, read@dat, Start@ and the start-up code
//
// Words are counted from "\torg 0" on: one per instruction line written
// with I or T (Library_emission.h), fixed sizes for tables and includes added
// with Add_library_words; the org line for address 4 sets the count to 4.
//
// The file record, the line sink and the register cache it writes with are
// every core's: Library_file.h.
#pragma once

#include <cstdint>
#include <string>

#include "library/common/Library_file.h"

namespace quarlo {

// Writes the library file of the program (Compile.Library_file_name) from
// the rows the writers' dispatch hands it (library/Routine_rows_14.h) and
// returns the library size in words: 0 when the file cannot be created or
// LIBRARY is off, 10 after a missing include file.
uint32_t Write_library_file_14(const Library_rows& rows);

// The routine blocks of rows 1 to 51 and the late rows (array routines,
// data-table reader) for the flags set, with their pre-sets.
void Write_routine_blocks_14(const Library_rows& rows);

}  // namespace quarlo
