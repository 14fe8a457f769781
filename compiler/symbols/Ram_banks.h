// Which RAM bank an address lies in: the one answer that the arrangement,
// the variable layout, the equates, the instruction writer, the operators,
// the statements and the library writers ask.
//
// A bank is what one setting of the bank-select bits reaches by direct
// addressing:
//   12-bit core  FSR bits 5 and 6     32 addresses a bank   (address >> 5) & 3
//   14-bit core  STATUS RP0 and RP1   128 addresses a bank  (address >> 7) & 3
//   16-bit core  BSR                  256 addresses a bank  (address >> 8) & 15
// The device's bank table (BANKn_START..BANKn_END) names the
// general-purpose bytes of each bank; every byte of entry n lies in bank n
// (the table test walks every general-purpose byte of a part of each core
// and holds it). Device registers, mirrors of shared RAM and, on the 16-bit
// core, the access RAM below BANK0_START lie in a bank too, but in no entry
// of the table.
#pragma once

#include <cstdint>

namespace quarlo {

// The bank that reaches the address (any RAM address: a general-purpose
// byte, a device register, a mirror); -1 for a negative address.
int32_t Ram_bank_of(int32_t address);

// True when the 14-bit core reaches the address through FSR with STATUS's
// IRP bit set: banks 2 and 3 (addresses from 256), whose low eight bits
// FSR holds. False on the other cores (the 12-bit core's FSR holds the bank
// bits itself, the 16-bit core's FSRs the whole address).
bool Irp_needed_for(int32_t address);

// The bank of the address when it is a general-purpose byte of the device's
// bank table (entries 0 to 3; on the 16-bit core 0 to 15, the access RAM
// below BANK0_START not among them); -1 for any other address.
int32_t Table_bank_of(int32_t address);

}  // namespace quarlo
