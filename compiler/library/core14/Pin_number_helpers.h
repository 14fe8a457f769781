// The pin-number and LOOKUPL helpers of the 14-bit library file, in their
// writing order. A pin number 0 to 7 names bits 0 to 7 of PORTB, 8 to 15
// bits 0 to 7 of PORTA (only bits 0 to 3 of the number count); on a part
// with one port every number names GPIO.
//
//   l@kl    PP0H:PP0 = a constant or a RAM address, W = type (0 constant,
//           1 BYTE, 2 WORD, 128 + bit number a BIT) -> PP0H:PP0 = the
//           value (a BIT gives 0 or 1); addresses 256 to 511 are read with
//           IRP set; out through i@nt (IRP clear).                 25 words
//   p@gen   W = pin number -> GEN = port address, GENH = mask, PP4 = the
//           number, FSR = port address; return.                    5 words
//   p@gen2  the same into GEN2 and GEN2H.                           5 words
//   t@gl    W = pin number: the pin's latch bit inverted, then out@t
//           makes it an output.                                     3 words
//   c@pin   W = pin number -> PP4 = the number, FSR = port address,
//           W = mask; falls into c@bt, which must follow it.        5 words
//           (3 on a part with one port)
//   c@bt    PP4 = bit number -> W = 1 << (PP4 & 7) from the table c@tbl
//           by "retlw". PCLATH is set for the entry itself, so the table
//           may stand anywhere, across a 256-word boundary too.    16 words
//
// Register operands are decimal RAM addresses (the ports by name);
// each instruction line counts one library word.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_lookupl_block_14();     // l@kl
void Write_pin_gen_block_14();     // p@gen
void Write_pin_gen2_block_14();    // p@gen2
void Write_toggle_block_14();      // t@gl
void Write_pin_lookup_block_14();  // c@pin
void Write_conv_bit_block_14();    // c@bt, c@tbl

inline constexpr uint32_t Lookupl_block_words = 25;
inline constexpr uint32_t Pin_gen_block_words = 5;
inline constexpr uint32_t Toggle_block_words = 3;
inline constexpr uint32_t Pin_lookup_block_words = 5;
inline constexpr uint32_t Conv_bit_block_words = 16;

}  // namespace quarlo
