// RAM arrangement: gives the variables of the table their RAM addresses.
//
// The table is rebuilt in a fixed order of groups:
//   1  declaration kind 1 (registers, reserved names, XTAL)      kept
//   2  kind 3 (system variables, temporaries)                     packed from bank 0's
//      start (the access bank's on the 16-bit core); sorted by name bytes on the 14-
//      and 16-bit cores, in declaration order on the 12-bit core; on the
//      14-bit core kind 60 (a handler's save bytes) with them
//   3  kinds 2, 7, 8, 9, 15, 16, 31 (user variables and arrays)   follow group 2,
//      skipping the gaps between banks
//   3a kind 60 on the 16-bit core (a handler's save bytes,         follow group 3
//      copied with Movff)
//   4  kinds 18, 20, 21, 22, 28, 29 (placed AT an address)        kept; WORD array
//      element bytes (29) one lower than declared
//   5  kind 58 (context save)   6  kind 59 (USB)                 kept
//   7  kinds 4, 32, 5 (constants and aliases)                     kept
// Groups 2 to 6 (3a too) are counted in System_variable_bytes. Multi-byte user
// variables that a bank end splits get a warning.
#pragma once

#include <cstdint>

namespace quarlo {

// Rebuilds the table. False when the system variables do not fit bank 0
// (the access bank); Symbols.System_variable_count then holds their number
// for the driver's "Too many SYSTEM variables" message. A variable placed
// outside every RAM bank sets Compile.Variables_overflow_flag, which the
// driver reports as RAM exhausted; when only a handler's save bytes lie
// outside, Symbols.Handler_saves_outside_ram counts them and the driver says
// so.
bool Arrange_variables();

// The bank size the system variables must fit: BANKA_END - BANKA_START + 1 on
// the 16-bit core, else BANK0_END - BANK0_START + 1.
int32_t System_bank_size();

}  // namespace quarlo
