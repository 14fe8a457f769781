// The macros of the 14-bit library file, the include of the register-move
// macros with the system-variable equates, and the common exit i@nt.
//
//   f@call dest     call dest with PCLATH's page bits set for it first
//   f@jump dest     goto dest likewise (with WATCHDOG, a jump to itself
//                   clears the watchdog)
//   set@page dest   the page bits only, before a conditional jump
//   s@b varin       select the RAM bank of address varin (STATUS RP0/RP1),
//                   changing only the bits that differ from ram_bank
//   r@b             back to bank 0
//
// The page lines depend on Page_size_code (2: none; 4: PCLATH bit 3; 8: bits
// 3 and 4), the bank cases on the device's bank count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo {

void Write_library_macros();
// "\t#include \"<INC>/REG_LD14.INC\""; false (with the message and an
// error) when the file is missing.
bool Write_register_moves_include();
// NAME = address for every system variable, temporary, NO_LIST name,
// context-save register and USB system variable.
void Write_system_variable_equates();
// Takes the addresses of GPR .. PP7H into the register cache when declared;
// a declared BPF marks Bpf_used.
void Cache_system_registers();
// i@nt: IRP, RP0 and RP1 cleared, clrwdt (nop without WATCHDOG), return.
void Write_interrupt_exit();

// The bank bits (STATUS RP0 and RP1) of the RAM bank that reaches an
// address, as the memory map's Ram_bank_of gives it, as template lines:
// set from bank 0 to reach it (`select`), or cleared to go back to bank 0;
// none for an address of bank 0 (the 10F320's OPTION_REG at 14).
std::vector<std::string> Bank_bit_lines_14(int32_t address, bool select);
// Writes those lines (T).
void Write_bank_bits_14(int32_t address, bool select);

}  // namespace quarlo
