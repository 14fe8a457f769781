// Array element routines of the runtime library.
//
// 14-bit core (elements of arrays that do not lie in one RAM bank):
//   find@address  W:C run address (array base + offset, bit 8 in the carry),
//                 PP3H base low byte -> FSR and IRP on the byte in the bank
//                 where it really lies; the general-purpose RAM of banks 0-3
//                 taken as one run, the gaps between banks skipped
//   put@array     W value (put@arrayw: PP3), GEN4 base, GEN4H index
//   get@array     W index (get@arrayW: PP3), GEN3H base -> W element
//   put@warray    W low byte (put@warrayw: PP3), PP0 high byte, GEN4, GEN4H
//   get@warray    W index (get@warrayw: PP3), GEN3H -> W = PP0 low, PP0H high
//   each leaving through i@nt.
// 12-bit core:
//   a@bit         W bit index, PP0 array address -> PP0/FSR the byte, PP4 the
//                 mask, Z clear when the bit is 1
//   c2@fb         PP0, PP4 as a@bit leaves them, C the value -> the bit written
//   find@address  PP4 byte offset (find@addressw: word offset, doubled with
//                 the carry into bit 0), W the array's linear base address
//                 (bank 0 is 0-31, every further bank adds its 16 banked
//                 bytes) -> FSR on the element, PP4 its address, W 0
//   inkey         (scan@row) -> PP0 the key 0-15 of a 4x4 keypad on
//                 KEYPAD_PORT (rows bits 0-3, columns bits 4-7), 16 for none
#pragma once

namespace quarlo {

void Write_find_address_block_14();  // find@address
void Write_put_array_block_14();     // put@array, put@arrayw
void Write_get_array_block_14();     // get@array, get@arrayW
void Write_put_warray_block_14();    // put@warray, put@warrayw
void Write_get_warray_block_14();    // get@warray, get@warrayw

void Write_abit_block_12();          // a@bit
void Write_c2fb_block_12();          // c2@fb
void Write_find_address_block_12();  // find@addressw, find@address

}  // namespace quarlo
