// Native 16-bit core routine blocks: code memory, data EEPROM, LOOKUPL and
// the RAM address of the array routines.
//
//   c@read            TBLPTRH:TBLPTRL = address: W = the byte there, TABLAT
//                     = the next one; TBLPTR is left on the next byte, so
//                     adding 1 reaches the two bytes after them. A part of
//                     more than 64 KB takes the address's upper byte in
//                     TBLPTRU (the caller loads it); a smaller part's
//                     routine clears TBLPTRU
//   c@write           the byte in W into program memory at TBLPTRH:TBLPTRL,
//                     then TBLPTR moves on to the next byte
//   C@erase2          erases the 64-byte row of TBLPTRH:TBLPTRL
//   C@erase           the same with the address's low byte in W
//   read@dat          PP8H:PP8 = address (read@datw: the high byte in W):
//                     W = the byte there
//   ee_rd             W = EEPROM address: W = the byte there (EEADR holds
//                     the address); ee_rd@w takes the address in EEADR
//                     (and EEADRH)
//   ee_wr, ee_wr@w    the byte in W into the EEPROM at EEADR (and EEADRH)
//   find@address      W:C (bit 8 in the carry) = a RAM address: PP6H:PP6
//                     and FSR0 = the address (fa@ext: from PP6H:PP6)
//   l@kl              a LOOKUPL entry: PP0H:PP0 = a constant or a RAM
//                     address, W = its type (0 constant, 1 BYTE, 2 WORD,
//                     128 + bit a BIT): PP0H:PP0 = the value
//
// Every write that needs the unlock sequence (55h, AAh to EECON2) holds the
// interrupts off for the sequence only and gives GIE back as it found it.
// A program-memory write keeps the other bytes of the part's write block
// as they are: the block's latches are loaded from program memory first.
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Data_native_blocks_16();

}  // namespace quarlo
