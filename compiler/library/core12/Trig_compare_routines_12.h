// Sine, cosine and the unsigned 16-bit comparisons of the 12-bit library.
//
//   cos, sin     W: angle in 256ths of a turn; PP0: 127 x sin, a signed byte
//   t@XXb        byte entry: clears PP0H, runs on into the word entry
//   t@XXw        word entry: clears PP1H, runs on into the full entry
//   t@XX         full entry: PP1 := W, W := the operator's mask, goto t@st
//   t@st         compares PP0H:PP0 with PP1H:PP1; W = 1 with Z clear when
//                the relation holds (mask bit 0 A > B, bit 1 A = B, bit 2
//                A < B), else W = 0 with Z set through i@nt
// XX is e (=, mask 2), ge (>=, 3), gt (>, 1), le (<=, 6), lt (<, 4).
#pragma once

namespace quarlo {

void Write_cos_block_12();
void Write_sin_block_12();
// One block of a comparison family: operator "e", "ge", "gt", "le", "lt".
void Write_compare_byte_entry_12(const char* op);
void Write_compare_word_entry_12(const char* op);
void Write_compare_full_entry_12(const char* op);
void Write_compare_tail_12();

}  // namespace quarlo
