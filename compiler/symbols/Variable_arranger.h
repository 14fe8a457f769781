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
//   4  kinds 18, 20, 21, 22, 28, 29 (placed AT an address)        kept
//   5  kind 58 (context save)   6  kind 59 (USB)                 kept
//   7  kinds 4, 32, 5 (constants and aliases)                     kept; an alias
//      takes the address of the storage its base name names
// The bytes that group 4 claims, and the kept bytes of groups 5 and 6 that
// lie in a bank's RAM (the 16-bit core's USB block), are holes in the free
// RAM of groups 2, 3 and 3a: no variable is placed on one, and a variable
// that would run onto one goes past it, leaving the bytes before it for a
// later variable that fits there. On the 16-bit core an array is laid
// whole, its bytes one after another without a bank gap (a run-time index
// reaches its elements through FSR0 from its address): where a gap (the
// context-save bytes at bank 0's top, a bank the part lacks) would
// split it, it goes past the gap, leaving the bytes before it. The system bytes are laid round the claims where the library's
// code reaches them (see Arrange_variables). Groups 2 to 6 (3a too) are
// counted in System_variable_bytes. Each
// WORD, DWORD or FLOAT user variable that a bank end splits gets one warning
// that names it as the program does.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "symbols/Variable_table.h"

namespace quarlo {

// True for the declaration kinds whose address the arrangement gives (groups
// 2, 3 and 3a); the others keep the address they were declared with.
bool Is_arranged_kind(uint8_t declaration_kind);

// The address of every entry of the table by name (the first entry of a
// name).
std::unordered_map<std::string, int32_t> Addresses_of_table(const std::vector<Variable_entry>& table);

// The addresses the arrangement would give the entries of the table as it
// stands; the table, the counts and flags and the allocation pointer stay as
// they are, and no warning is given.
std::unordered_map<std::string, int32_t> Arranged_addresses_of_table();

// On the 12-bit core the device file names the direction shadows (TRISB,
// TRISIO, TRISA, TRISC ...) as registers at bank 0's first bytes, so that
// the port aliases resolve before any shadow is declared; the shadows
// themselves are system variables that the arrangement places, round any
// AT claim. Every name of a shadow gives the address the arrangement gave
// it: a register entry of the shadow's name (TRISIO: TRISB's) and the port
// aliases TRISLO and TRISHI (address and assembler text). No effect on
// the other cores, nor before the shadows are declared.
void Follow_shadow_names(std::vector<Variable_entry>& table);

// Rebuilds the table. False when the system variables do not fit where the
// library's code reaches them: every one in bank 0 (the access bank on the
// 16-bit core), and each run that a routine walks through FSR (the 12-bit
// GOSUB stack, the BCD bytes PP7..PP8 and PP2..PP3) one byte after another;
// Symbols.System_variable_count then holds their number for the driver's
// "Too many SYSTEM variables" message. A variable placed
// outside every RAM bank sets Compile.Variables_overflow_flag, which the
// driver reports as RAM exhausted; when only a handler's save bytes lie
// outside, Symbols.Handler_saves_outside_ram counts them and the driver says
// so.
bool Arrange_variables();

// Why a program whose variables fit the RAM by count found no place for
// one of them, when variables placed AT an address split the free RAM:
// the line that follows "Not enough user RAM", naming the variable that
// found no place, its bytes, the bytes still free and the AT variables that
// split the RAM. "" when the count does not fit, every variable was
// placed, or no AT declaration claims RAM.
std::string Ram_split_by_claims_text();

// The bank size the system variables must fit: BANKA_END - BANKA_START + 1 on
// the 16-bit core, else BANK0_END - BANK0_START + 1.
int32_t System_bank_size();
// The line that follows "Too many SYSTEM variables. N available. M used."
// when AT declarations claim bytes of that bank, read as one statement with
// it: of those N bytes the claims take so many, so many remain for the
// library's M, and the variables' names; "" when none does.
std::string At_claims_in_system_bank_text();

}  // namespace quarlo
