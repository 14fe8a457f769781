// Bit reversal, absolute value, negation, DCD and NCD routines of the 14-bit
// library file, in their writing order:
//
//   r@bs32   PP2..PP2HHH value, W = n (0 to 32) -> PP0..PP0HHH = the low n
//            bits reversed, W = PP0; PP2.. shifted out.             18 words
//   r@bs     PP0H:PP0 value, W = n (0 to 16) -> PP0H:PP0 reversed, W = PP0;
//            PP1, PP1H work.                                        15 words
//   abs@w32  W = low byte, PP0H.. the rest; abs@p32 PP0..PP0HHH
//            -> |value| in PP0.., W = PP0 (calls n@gt32).            5 words
//   ab@s     W = signed byte: into PP0H, falls into abs@w.           1 word
//   abs@w    W = low byte, PP0H high; abs@p PP0H:PP0
//            -> |value| in PP0H:PP0, W = PP0 (calls n@gt).           5 words
//   n@gt32   PP0.. := -PP0.. (subroutine, returns).                 12 words
//   n@gt     PP0H:PP0 := -PP0H:PP0, falls into i@pp0.                2 words
//   i@pp0    PP0H:PP0 := PP0H:PP0 + 1 (subroutine, returns).         4 words
//   dc@d     W = bit number -> PP0H:PP0 = 1 << n (0 for n from 16 up),
//            W = PP0, PP4 = n (the mask from c@bt, which keeps PP4). 17 words
//   a@bit    FSR = a variable's low byte (IRP set for 256 and above), W = n,
//            carry clear -> FSR on byte n / 8, PP4 = 1 << (n & 7), W = the
//            byte AND PP4 (Z set when the bit is clear); PP0 work. 11 words
//   c2@fb    FSR, PP4 as a@bit leaves them, C = the value -> that bit of
//            the byte := C, the others kept.                         7 words
//   nc@d     W = byte: clears PP0H, falls into ncd@w.                1 word
//   ncd@w    W = low byte, PP0H high; ncd@p PP0H:PP0 -> W = PP0 = the
//            position of the highest set bit (1 to 16), 0 for 0.    9 words
//
// The others leave through "i@nt" (bank 0). The pairs ab@s/abs@w, n@gt/
// i@pp0 and nc@d/ncd@w are written adjacent. Register operands are decimal
// RAM addresses; each instruction line counts one library word.
#pragma once

#include <cstdint>

namespace quarlo {

void Write_reverse32_block_14();   // r@bs32
void Write_reverse_block_14();     // r@bs
void Write_abs32_block_14();       // abs@w32, abs@p32
void Write_abs_byte_block_14();    // ab@s
void Write_abs_word_block_14();    // abs@w, abs@p
void Write_negate32_block_14();    // n@gt32
void Write_negate_block_14();      // n@gt
void Write_inc_pp0_block_14();     // i@pp0
void Write_dcd_block_14();         // dc@d
void Write_abit_block_14();        // a@bit
void Write_c2fb_block_14();        // c2@fb
void Write_ncd_byte_block_14();    // nc@d
void Write_ncd_word_block_14();    // ncd@w, ncd@p

inline constexpr uint32_t Reverse32_block_words = 18;
inline constexpr uint32_t Reverse_block_words = 15;
inline constexpr uint32_t Abs32_block_words = 5;
inline constexpr uint32_t Abs_byte_block_words = 1;
inline constexpr uint32_t Abs_word_block_words = 5;
inline constexpr uint32_t Negate32_block_words = 12;
inline constexpr uint32_t Negate_block_words = 2;
inline constexpr uint32_t Inc_pp0_block_words = 4;
inline constexpr uint32_t Dcd_block_words = 17;
inline constexpr uint32_t Abit_block_words = 11;
inline constexpr uint32_t C2fb_block_words = 7;
inline constexpr uint32_t Ncd_byte_block_words = 1;
inline constexpr uint32_t Ncd_word_block_words = 9;

}  // namespace quarlo
