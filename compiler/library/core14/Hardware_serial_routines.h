// The USART routines of the 14-bit library and the receive channel
// dispatcher that the number input routines go through.
//
//   hrsin2   GEN:GENH = time-out in ms: W = the character and carry set; no
//            character in time: carry clear, W = 255 (20-cycle wait loop)
//   hrsin    W = the character, carry set, waiting without limit
//   h@rsin   the common tail: RCREG into W; with parity, PP4 bit 0 = 1 for
//            a parity error and bit 7 removed
//   hrsout   W = the character (with parity: bit 7 becomes the parity bit)
//            into TXREG once it is free; carry set
//   hs@par   PP4 = the number of 1 bits of W; W kept
//   ch@rcv   to the receive routine RPFH names (ch@snd, its output twin,
//            stands with the string routines)
// HSERIAL_CLEAR clears an overrun on entry of the receive routines;
// HSERIAL_PARITY (EVEN or ODD) selects the parity sense.
#pragma once

namespace quarlo {

void Write_hrsin_timeout_block_14();  // hrsin2
void Write_hrsin_block_14();          // hrsin
void Write_hrsin_core_block_14();     // h@rsin
void Write_hrsout_block_14();         // hrsout
void Write_hserial_parity_block_14(); // hs@par
void Write_char_receive_block_14();   // ch@rcv

}  // namespace quarlo
