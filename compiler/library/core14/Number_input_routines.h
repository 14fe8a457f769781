// The number input routines of the 14-bit library: a number written in
// characters, received through ch@rcv (the channel RPFH names), into
// PP2H:PP2 with its low byte in W.
//
//   in@bin, in@hex, in@dec   GEN4H = the most digits to take (0: no limit).
//       Characters before the first digit are dropped, a '-' among them
//       makes the number negative; the first character after the digits
//       that is not a digit of the radix ends the number and is not kept.
//       Hexadecimal digits are 0-9 and A-F.
//   in@bnf   the common end: the sign applied, W = PP2.
// When the program has a receive routine with a time-out, a time-out while
// waiting returns at once with carry clear, and a whole number returns with
// carry set.
//
// Working registers: PP1 (the digit), PP1H (in@hex shifts), PP0:PP0H
// (in@dec), GPR bit 5 (the sign).
#pragma once

namespace quarlo {

void Write_inbin_block_14();  // in@bin (and in@bnf when it is the last)
void Write_inhex_block_14();  // in@hex (and in@bnf when it is the last)
void Write_indec_block_14();  // in@dec, in@bnf

}  // namespace quarlo
