/*
 * Holds the ordered table from which the 12-bit library is built, one row per routine block, and
 * hands it out as a span. A row ties a requirement flag to the labels of its block, to the flags
 * of the blocks that block needs in turn, and to the function that writes it. The same rows serve
 * two callers: Write_library_12 passes them on to produce the library file, and
 * Declare_routine_registers runs them only to learn which registers the routines name. Row order
 * matters as much as row content, because requirements point down the table except where a row
 * without a writer raises them early.
 */
#include "library/Routine_rows_12.h"

#include "library/core12/Arithmetic_routines_12.h"
#include "library/core12/Clear_lookup_routines_12.h"
#include "library/core12/Delay_routines_12.h"
#include "library/core12/Gosub_stack_12.h"
#include "library/core12/I2c_routines_12.h"
#include "library/core12/Lcd_routines_12.h"
#include "library/core12/Number_output_routines_12.h"
#include "library/core12/One_wire_routines_12.h"
#include "library/core12/Pin_routines_12.h"
#include "library/core12/Trig_compare_routines_12.h"
#include "library/shared/Array_routines.h"
#include "library/shared/Button_routines.h"
#include "library/shared/Keypad_routines.h"
#include "library/shared/Pulse_routines.h"
#include "library/shared/Serial_routines.h"
#include "library/shared/Shift_routines.h"
#include "library/shared/Sound_routines.h"

namespace quarlo {

namespace {

// Picks the writer for one of the three entry points of a comparison: kind 0 is the byte entry, 1
// the word entry, and any other value the full entry, for which the table passes 2. The operator
// text goes through unchanged, so its spelling must be one the three writers understand; the table
// uses e, ge, gt, le and lt. For example Cmp("ge", 1) calls Write_compare_word_entry_12("ge"), in
// the row labelled t@gew. An out-of-range kind is not reported but ends up as a full entry.
void Cmp(const char* op, int kind) {
    // The three cases match three neighbouring rows for each operator, in the order byte, word,
    // full. The byte row requires the word row and the word row requires the full row, so asking
    // for t@eb also brings in t@ew and t@e, and through the full row the shared tail t@st. Asking
    // for t@e alone brings in only itself and what the tail needs. A change to the kind numbers
    // must therefore be made in all fifteen comparison rows too.
    if (kind == 0) Write_compare_byte_entry_12(op);
    else if (kind == 1) Write_compare_word_entry_12(op);
    else Write_compare_full_entry_12(op);
}

// The columns are a row number (0 for two rows), the flag, the labels, the space-separated flags
// it requires, the writer, and a mark set on the three rows with a null writer. Those three raise
// a requirement before its block is passed: ma@x at row 71 needs t@lt from row 19, so row 16
// already turns Max_required into Compare_lt_required, and row 9 does the same for Min_required. A
// new row belongs above every block it requires, or needs such an early row. Fin_required stays
// last because blocks throughout the table ask for it. The comparison writers take arguments, so
// captureless lambdas wrap them.
constexpr Library_row_12 Rows_12[] = {
    {1, "Cos_required", "cos cos@a", "Sin_required", Write_cos_block_12},
    {2, "Sin_required", "sin sin@a si@g", "", Write_sin_block_12},
    {3, "Compare_eq_byte_required", "t@eb", "Compare_eq_word_required", [] { Cmp("e", 0); }},
    {4, "Compare_eq_word_required", "t@ew", "Compare_eq_required", [] { Cmp("e", 1); }},
    {5, "Compare_eq_required", "t@e", "Compare_tail_required", [] { Cmp("e", 2); }},
    {6, "Compare_ge_byte_required", "t@geb", "Compare_ge_word_required", [] { Cmp("ge", 0); }},
    {7, "Compare_ge_word_required", "t@gew", "Compare_ge_required", [] { Cmp("ge", 1); }},
    {8, "Compare_ge_required", "t@ge", "Compare_tail_required", [] { Cmp("ge", 2); }},
    {9, "Min_required", "", "Compare_gt_required", nullptr, true},
    {10, "Compare_gt_byte_required", "t@gtb", "Compare_gt_word_required", [] { Cmp("gt", 0); }},
    {11, "Compare_gt_word_required", "t@gtw", "Compare_gt_required", [] { Cmp("gt", 1); }},
    {12, "Compare_gt_required", "t@gt", "Compare_tail_required", [] { Cmp("gt", 2); }},
    {13, "Compare_le_byte_required", "t@leb", "Compare_le_word_required", [] { Cmp("le", 0); }},
    {14, "Compare_le_word_required", "t@lew", "Compare_le_required", [] { Cmp("le", 1); }},
    {15, "Compare_le_required", "t@le", "Compare_tail_required", [] { Cmp("le", 2); }},
    {16, "Max_required", "", "Compare_lt_required", nullptr, true},
    {17, "Compare_lt_byte_required", "t@ltb", "Compare_lt_word_required", [] { Cmp("lt", 0); }},
    {18, "Compare_lt_word_required", "t@ltw", "Compare_lt_required", [] { Cmp("lt", 1); }},
    {19, "Compare_lt_required", "t@lt", "Compare_tail_required", [] { Cmp("lt", 2); }},
    {20, "Compare_tail_required", "t@st", "Fin_required", Write_compare_tail_12},
    {21, "Abit_required", "a@bit", "Conv_bit_required Fin_required", Write_abit_block_12},
    {22, "C2fb_required", "c2@fb", "Fin_required", Write_c2fb_block_12},
    {23, "Find_address_required", "find@address", "Fin_required", Write_find_address_block_12},
    {24, "Keypad_required", "inkey scan@row", "Fin_required", Write_keypad_block_12},
    {25, "Counter_required", "c@ntn", "Counter_core_required Pin_lookup_required", Write_counter_block_12},
    {26, "Counter_core_required", "c@nt", "Fin_required Multiply_required Ibi_required",
     Write_counter_core_block_12},
    {27, "Gosub_used", "go@sub", "Fin_required", Write_gosub_block_12},
    {28, "Button_required", "but@n", "Fin_required Delayus_required Ibi_required", Write_button_block_12},
    {29, "Businb_required", "businb", "Busin_required", Write_businb_block_12},
    {30, "Busin_required", "busin2 busin bus@ina bus@ack b@il bus@ska", "Fin_required Busout_required",
     Write_busin_block_12},
    {31, "Busoutb_required", "busoutb", "Busout_required", Write_busoutb_block_12},
    {32, "Bstart_required", "bus@strt", "", Write_bstart_block_12},
    {33, "Busout_required", "busout2 busout bus@stp i2c@fin b@strt", "Fin_required", Write_busout_block_12},
    {34, "Rsout_dec2b_required", "r@dec2b", "Rsout_dec_required", Write_rsout_dec2b_block_12},
    {35, "Rsout_dec_required", "r@dec r@decb rs@g rso@tbl", "Divide_required Rsout_required", Write_rsout_dec_block_12},
    {36, "Rsout_required", "rsout rsoutb r@bi", "Fin_required Serial_delay_required Delayus_required", Write_rsout_block_12},
    {37, "Rsinto_required", "rsin2", "Fin_required Rsin_start_required", Write_rsin_timeout_block_12},
    {38, "Rsin_required", "rsin", "Fin_required Rsin_start_required", Write_rsin_block_12},
    {39, "Rsin_start_required", "", "Serial_delay_required", Write_rsin_start_block_12},
    {40, "Serial_delay_required", "sr@dly", "Delayus_required", Write_serial_delay_block_12},
    {41, "Owrite_required", "ow@out", "Fin_required Delayus_required Ibi_required Low_core_required",
     Write_owrite_block_12},
    {42, "Oread_required", "ow@in", "Fin_required Delayus_required Ibi_required Low_core_required",
     Write_oread_block_12},
    {43, "Owreset1_required", "ow@rst1", "Fin_required Owreset_required", Write_owreset1_block_12},
    {44, "Owreset2_required", "ow@rst2", "Fin_required Owreset_required", Write_owreset2_block_12},
    {45, "Owreset_required", "ow@rst ow@fin", "Fin_required Delayus_required Ibi_required Low_core_required",
     Write_owreset_block_12},
    {46, "Print_dec2b_required", "pr@dec2b", "Print_dec_required", Write_print_dec2b_block_12},
    {47, "Print_dec_required", "pr@dec pr@decb pr@g", "Divide_required Print_required", Write_print_dec_block_12},
    {48, "Print_required", "print printd printb", "Fin_required Delayus_required", Write_print_block_12},
    {49, "Pot_required", "potn", "Pot_core_required Pin_lookup_required", Write_pot_pin_block_12},
    {50, "Pot_core_required", "pot",
     "Fin_required High_core_required Ibi_required Delayus_required Obi_required", Write_pot_block_12},
    {51, "Pulsin_required", "p@inn", "Pulsin_core_required Pin_lookup_required", Write_pulsin_block_12},
    {52, "Pulsin_core_required", "p@in", "Fin_required Ibi_required Flst_required", Write_pulsin_core_block_12},
    {53, "Pulsout_required", "p@outn", "Pulsout_core_required Pin_lookup_required", Write_pulsout_block_12},
    {54, "Pulsout_core_required", "p@out", "Fin_required Negate_required Obi_required", Write_pulsout_core_block_12},
    {55, "Rcin_required", "rc@inn", "Rcin_core_required Pin_lookup_required", Write_rcin_block_12},
    {56, "Rcin_core_required", "rc@in", "Flst_required Fin_required Ibi_required", Write_rcin_core_block_12},
    {57, "Flst_required", "fl@st", "", Write_flst_block_12},
    {58, "Pwm_pin_required", "pwm@n", "Pwm_required Pin_lookup_required", Write_pwm_pin_block_12},
    {59, "Pwm_required", "pwm", "Fin_required Negate_required Obi_required Ibi_required", Write_pwm_block_12},
    {60, "Snooze_required", "sn@ze", "Fin_required", Write_snooze_block_12},
    {61, "Sleep_required", "dl@s dl@sw", "Fin_required Multiply_required", Write_sleep_block_12},
    {62, "sleep routine written", "e@sleep", "", Write_e_sleep_block_12},
    {63, "Shin_required", "sh@in8 sh@in",
     "Fin_required Reverse_required High_core_required Low_core_required Ibi_required", Write_shin_block_12},
    {64, "Abs_required", "ab@s", "Abs_word_required", Write_abs_byte_block_12},
    {65, "Abs_word_required", "abs@w abs@p", "Fin_required Negate_required", Write_abs_word_block_12},
    {66, "Dcd_required", "dc@d", "Conv_bit_required Fin_required", Write_dcd_block_12},
    {67, "Ncd_required", "nc@d", "Ncd_word_required", Write_ncd_byte_block_12},
    {68, "Ncd_word_required", "ncd@w ncd@p", "Fin_required", Write_ncd_word_block_12},
    {69, "Max_byte_required", "max@b", "Max_word_required", Write_max_byte_block_12},
    {70, "Max_word_required", "max@w", "Max_required", Write_max_word_block_12},
    {71, "Max_required", "ma@x", "Compare_lt_required Max_min_required", Write_max_block_12},
    {72, "Min_byte_required", "min@b", "Min_word_required", Write_min_byte_block_12},
    {73, "Min_word_required", "min@w", "Min_required", Write_min_word_block_12},
    {74, "Min_required", "mi@n", "Compare_gt_required Max_min_required", Write_min_block_12},
    {75, "Max_min_required", "max@min", "", Write_max_min_block_12},
    {76, "Sqr_required", "sq@r", "Sqrl_required", Write_sqr_byte_block_12},
    {77, "Sqrl_required", "sqr@w sqr@p", "Fin_required", Write_sqr_word_block_12},
    {78, "Shout_required", "sh@ot8 sh@ot",
     "Fin_required High_core_required Low_core_required Reverse_required Obi_required", Write_shout_block_12},
    {79, "shift routine written", "s@tg", "", Write_clock_pulse_block_12},
    {80, "Sound_required", "noise", "Fin_required Obi_required Random_required", Write_noise_block_12},
    {81, "Clear_required", "cl@r", "Fin_required", Write_clear_block_12},
    {82, "Random_required", "rn@dm", "Fin_required", Write_random_block_12},
    // rd@ad calls dl@us (or dlus@w), which follows; its row sets the
    // delay's flag itself, only when ADIN_STIME is not 0.
    {0, "Adin_required", "rd@ad", "Fin_required", Write_adin_block_12},
    {83, "Delayms_required", "dl@ms dly@w", "Fin_required Delayus_required", Write_delayms_block_12},
    {84, "Delayus_required", "dl@us dlus@w", "", Write_delayus_block_12},
    {85, "Lookupl_required", "l@kl", "Conv_bit_required Fin_required", Write_lookupl_block_12},
    // high@n, low@n, input and output call c@pin, which stands before them.
    {0, "Pin_number_entries", "", "Pin_lookup_required", nullptr, true},
    {86, "Pin_gen_required", "p@gen", "Pin_lookup_required", Write_pin_gen_block_12},
    {87, "Pin_gen2_required", "p@gen2", "Pin_lookup_required", Write_pin_gen2_block_12},
    {88, "Toggle_required", "t@gl", "Pin_lookup_required Outt_required", Write_toggle_block_12},
    {89, "Pin_lookup_required", "c@pin", "Conv_bit_required", Write_pin_lookup_block_12},
    {90, "Conv_bit_required", "c@bt c@tbl", "", Write_conv_bit_block_12},
    {91, "Dig_required", "dig d@b", "Divide_required Fin_required", Write_dig_block_12},
    {92, "Div32_required", "dv@32", "Div32_word_required", Write_div32_byte_block_12},
    {93, "Div32_word_required", "dv@32w dv@32p", "Divide_required", Write_div32_word_block_12},
    {94, "Divide_required", "d@vd d@vd2", "Fin_required", Write_divide_block_12},
    {95, "Multiply_required", "m@py", "Fin_required", Write_multiply_block_12},
    {96, "Reverse_required", "r@bs", "Fin_required", Write_reverse_block_12},
    {97, "Leftshift_required", "l@sh", "Fin_required", Write_left_shift_block_12},
    {98, "Rightshift_required", "r@sh", "Fin_required", Write_right_shift_block_12},
    {99, "Negate_required", "n@gt", "Inc_pp0_required", Write_negate_block_12},
    {100, "Inc_pp0_required", "i@pp0", "", Write_inc_pp0_block_12},
    {101, "Vector_jump_used", "v@g", "Fin_required", Write_vector_jump_block_12},
    {102, "High_required", "high@n", "Pin_lookup_required High_core_required", Write_high_block_12},
    {103, "High_core_required", "b@hi", "Obi_required Outt_required", Write_high_core_block_12},
    {104, "Low_required", "low@n", "Pin_lookup_required Low_core_required", Write_low_block_12},
    {105, "Low_core_required", "b@lo", "Obi_required", Write_low_core_block_12},
    {106, "Input_required", "input", "Pin_lookup_required Ibi_required", Write_input_block_12},
    {107, "Ibi_required", "i@bi in@b in@a", "Fin_required", Write_ibi_block_12},
    {108, "Output_required", "output", "Pin_lookup_required Outt_required", Write_output_block_12},
    {109, "Outt_required", "out@t", "Obi_required", Write_outt_block_12},
    {110, "Obi_required", "o@bi out@b out@a", "Fin_required", Write_obi_block_12},
    {111, "Fin_required", "i@nt", "", Write_fin_block_12},
};

}  // namespace

// The span refers to the constant array itself, which has static storage, so callers may keep it
// for the whole run and need not free or copy anything. Its length comes from the array, so adding
// a row needs no count changed elsewhere. Since Declare_routine_registers runs these writers and
// then puts back only Library, Library12, Requirement_flags and Settings, a writer added to the
// table should keep its working state in those records; anything it changes elsewhere would
// survive that trial run and still be there when the real library is written.
std::span<const Library_row_12> Library_rows_12() { return Rows_12; }

}  // namespace quarlo
