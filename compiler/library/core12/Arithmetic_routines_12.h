// The integer arithmetic of the 12-bit library: ABS, DCD, NCD, MAX and MIN,
// SQR, RANDOM, DIG, DIV32, the 16-bit division and multiplication, REV, the
// shifts by a variable count and the 16-bit negation. Arguments and results
// pass in PP0 .. PP4 (low:high pairs, unsigned unless stated):
//
//   ab@s  W signed byte            -> PP0 = |W|
//   abs@w W low, PP0H high         -> PP0:PP0H = |word|     abs@p: PP0:PP0H
//   dc@d  W = n                    -> PP0:PP0H = 1 << n (0 for n from 16 up)
//   nc@d  W byte                   -> PP0 = highest 1 bit + 1 (0 for 0)
//   ncd@w W low, PP0H high; ncd@p PP0:PP0H
//   max@b/min@b PP0, W; max@w/min@w PP0:PP0H, W; ma@x/mi@n PP0:PP0H, PP1H:W
//                                  -> PP0:PP0H = larger / smaller
//   sq@r  W; sqr@w W low, PP0H high; sqr@p PP0:PP0H -> PP0 = floor(sqrt)
//   rn@dm PP0:PP0H seed            -> the next value of the 16-bit LFSR
//   dig   PP0:PP0H, W = n          -> PP2 = decimal digit n (d@b: divisor in W, PP3H divisions)
//   dv@32 PP0:PP0H high, PP2:PP2H low word, W divisor (dv@32w PP1H:W, dv@32p PP1:PP1H)
//                                  -> PP0:PP0H quotient, PP2:PP2H remainder
//   d@vd  PP0:PP0H / PP1:PP1H      -> PP0:PP0H quotient, PP2:PP2H remainder
//                                     (d@vd2: PP2:PP2H preset high part)
//   m@py  PP1:PP1H x PP3:PP3H      -> PP0H:PP0:PP2H:PP2 (32 bits)
//   r@bs  PP0:PP0H, W = n          -> the low n bits reversed
//   l@sh / r@sh PP0:PP0H, W count  -> shifted
//   n@gt  PP0:PP0H := 0 - PP0:PP0H;  i@pp0  PP0:PP0H += 1
//
// The division keeps the bit that leaves the top of the 16-bit remainder
// and then subtracts the divisor whatever the borrow says, so a 32-bit
// dividend divides correctly for every divisor whenever the quotient fits
// in 16 bits.
#pragma once

namespace quarlo {

void Write_abs_byte_block_12();      // ab@s
void Write_abs_word_block_12();      // abs@w, abs@p
void Write_dcd_block_12();           // dc@d
void Write_ncd_byte_block_12();      // nc@d
void Write_ncd_word_block_12();      // ncd@w, ncd@p
void Write_max_byte_block_12();      // max@b
void Write_max_word_block_12();      // max@w
void Write_max_block_12();           // ma@x
void Write_min_byte_block_12();      // min@b
void Write_min_word_block_12();      // min@w
void Write_min_block_12();           // mi@n
void Write_max_min_block_12();       // max@min
void Write_sqr_byte_block_12();      // sq@r
void Write_sqr_word_block_12();      // sqr@w, sqr@p
void Write_random_block_12();        // rn@dm
void Write_dig_block_12();           // dig, d@b
void Write_div32_byte_block_12();    // dv@32
void Write_div32_word_block_12();    // dv@32w, dv@32p
void Write_divide_block_12();        // d@vd, d@vd2
void Write_multiply_block_12();      // m@py
void Write_reverse_block_12();       // r@bs
void Write_left_shift_block_12();    // l@sh
void Write_right_shift_block_12();   // r@sh
void Write_negate_block_12();        // n@gt
void Write_inc_pp0_block_12();       // i@pp0

}  // namespace quarlo
