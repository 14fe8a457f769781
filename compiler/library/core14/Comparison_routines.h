// The comparison routines and COUNT of the 14-bit library file.
//
// Comparison of two unsigned 16-bit values. Each operator has three entries
// that fall into one another, and all five fall into the common tail t@st:
//
//   operator  byte entry  word entry  full entry  relation mask
//   =         t@eb        t@ew        t@e         2
//   >=        t@geb       t@gew       t@ge        3
//   >         t@gtb       t@gtw       t@gt        1
//   <=        t@leb       t@lew       t@le        6
//   <         t@ltb       t@ltw       t@lt        4
//
//   byte entry  PP0 left byte, W right byte: clears PP0H.            1 word
//   word entry  PP0H:PP0 left, W right byte: clears PP1H.            1 word
//   full entry  PP0H:PP0 left, PP1H:W right: W into PP1, the mask
//               into W, "goto t@st".                                 3 words
//   t@st        GPR := mask; the high bytes decide unless equal, then
//               the low bytes; the relation found (1 greater, 2 equal,
//               4 less) ANDed with the mask gives W = 1 with the zero
//               flag clear (holds) or W = 0 with it set; out through
//               i@nt, PP1 holding the right low byte.              16 words
//
// COUNT: the rising edges on a pin during a number of milliseconds.
//
//   c@ntn  W = pin number 0 to 15: "call c@pin", falls into c@nt.     1 word
//   c@nt   FSR = port address, W = pin mask, PP1H:PP1 = period in ms:
//          the pin made an input; PP1H:PP1 = the edges counted, W = PP1;
//          20 instruction cycles a loop pass, XTAL x 50 / 4 passes a
//          millisecond (the pass count from m@py); PP2, PP2H, PP0, PP3,
//          PP3H and GENH work.                                     36 words
//
// Register operands are decimal RAM addresses; each instruction line counts
// one library word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// The label stem of each operator and its relation mask (1 greater,
// 2 equal, 4 less); the 16-bit core's routines take the same.
struct Compare_routine_operator {
    const char* stem;
    int mask;
};
inline constexpr Compare_routine_operator Compare_routine_equal{"t@e", 2};
inline constexpr Compare_routine_operator Compare_routine_greater_equal{"t@ge", 3};
inline constexpr Compare_routine_operator Compare_routine_greater{"t@gt", 1};
inline constexpr Compare_routine_operator Compare_routine_less_equal{"t@le", 6};
inline constexpr Compare_routine_operator Compare_routine_less{"t@lt", 4};

void Write_compare_eq_byte_block_14();   // t@eb
void Write_compare_eq_word_block_14();   // t@ew
void Write_compare_eq_block_14();        // t@e
void Write_compare_ge_byte_block_14();   // t@geb
void Write_compare_ge_word_block_14();   // t@gew
void Write_compare_ge_block_14();        // t@ge
void Write_compare_gt_byte_block_14();   // t@gtb
void Write_compare_gt_word_block_14();   // t@gtw
void Write_compare_gt_block_14();        // t@gt
void Write_compare_le_byte_block_14();   // t@leb
void Write_compare_le_word_block_14();   // t@lew
void Write_compare_le_block_14();        // t@le
void Write_compare_lt_byte_block_14();   // t@ltb
void Write_compare_lt_word_block_14();   // t@ltw
void Write_compare_lt_block_14();        // t@lt
void Write_compare_tail_block_14();      // t@st

void Write_counter_block_14();       // c@ntn
void Write_counter_core_block_14();  // c@nt
// COUNT's window (12- and 14-bit cores): with the pass count N in
// PP0:PP2H:PP2 (24 bits), clears the edge count PP1:PP1H and sets the
// counters so that the countdown of c@nt runs exactly N passes of 20 cycles;
// N = 0 goes to the label `nothing` at once.
void Write_count_passes_start(std::string_view nothing);

// The passes of the counting loop in one millisecond at a crystal of XTAL MHz.
uint32_t Counter_passes_per_ms(int32_t xtal);
// The 12- and 14-bit cores hold COUNT's passes in 24 bits: above 20 MHz
// 65535 ms of 20-cycle passes would not fit, so a pass lasts this many
// times 20 cycles (1 up to 20 MHz, 2 to 41 MHz, 3 to 61 MHz, then 4).
uint32_t Counter_pass_stretch(int32_t xtal);
// The passes of that loop in one millisecond: XTAL x 50 / (4 x stretch).
uint32_t Counter_window_passes_per_ms(int32_t xtal);
// The lines that stretch a pass by 20 x (stretch - 1) cycles (none up to
// 20 MHz); PP0H counts them.
std::vector<std::string> Count_pass_padding(int32_t xtal);
// The end of a pass of c@nt: the padding, the 24-bit countdown and the
// jump back to the pass's first instruction.
void Write_count_pass_loop_end(int32_t xtal);

inline constexpr uint32_t Compare_entry_words = 1;  // byte and word entries
inline constexpr uint32_t Compare_full_entry_words = 3;
inline constexpr uint32_t Compare_tail_words = 16;
inline constexpr uint32_t Counter_block_words = 1;
inline constexpr uint32_t Counter_core_block_words = 45;

}  // namespace quarlo
