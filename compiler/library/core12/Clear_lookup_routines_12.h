// Clear, LOOKUPL and computed-jump routines of the 12-bit library.
//
//   cl@r  W first address   -> that address up to the end of its 16-byte
//                              block (bit 4 of the address set) cleared
//   l@kl  W type, PP0:PP0H  -> PP0:PP0H the LOOKUPL entry's value
//                              (type 0 constant, bit 7 BIT with the bit
//                              number in bits 0-2, bit 1 WORD, else BYTE)
//   v@g   W page bits, PP4 low byte -> jumps to the table entry, whose retlw
//                              returns to v@g's caller
#pragma once

namespace quarlo {

void Write_clear_block_12();          // cl@r
void Write_lookupl_block_12();        // l@kl
void Write_vector_jump_block_12();    // v@g

}  // namespace quarlo
