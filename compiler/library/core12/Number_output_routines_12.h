// The decimal output of the 12-bit library file, one design written for
// each channel (PRINT and RSOUT members):
//
//   pr@dec2b / r@dec2b   PP2 = byte: clears PP2H, runs into the word entry
//   pr@dec / r@dec       PP2H:PP2 = word: up to five digits, leading zeros
//                        suppressed (GPR bit 7), at least one digit
//   pr@decb / r@decb     as the word entry with GPR bit 7 as the caller left it
//
// Each digit goes to the channel's digit entry (printd / rsoutd) with GPR
// bit 5 set; that entry jumps back to the dispatcher pr@g / rs@g, which
// picks the next divisor (1000, 100, 10, the units) through a jump table
// and returns W = 0 after the last digit. PP0, PP0H, PP1, PP1H and PP2,
// PP2H go through d@vd; PP4 counts the positions. 44 words, 45 with the
// byte entry.
#pragma once

namespace quarlo {

void Write_print_dec2b_block_12();  // pr@dec2b
void Write_print_dec_block_12();    // pr@dec, pr@decb, pr@g
void Write_rsout_dec2b_block_12();  // r@dec2b
void Write_rsout_dec_block_12();    // r@dec, r@decb, rs@g

}  // namespace quarlo
