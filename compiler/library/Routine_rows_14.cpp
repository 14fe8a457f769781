/*
 * Fixes the order in which the library's routine blocks are written, as constant tables that tie a
 * requirement flag to an assembler label and the function that writes the block. Blocks are
 * grouped into rows, and the rows into two tables: the main run, numbered 1 to 51, and the late
 * rows 53 and 54. The 14-bit accessors hand out views of these tables directly. The 16-bit
 * accessors pass the same tables through Rows_16 once and keep the result, so a change of order
 * here reaches both cores. Lookup by flag searches only the 14-bit tables.
 */
#include "library/Routine_rows_14.h"

#include "library/core14/Bit_routines.h"
#include "library/core14/Clear_routine_14.h"
#include "library/core14/Comparison_routines.h"
#include "library/core14/Data_table_routines.h"
#include "library/core14/Delay_routines.h"
#include "library/core14/Division_routines.h"
#include "library/core14/Float_output_routine.h"
#include "library/core14/Freqout_routines.h"
#include "library/core14/Function_routines.h"
#include "library/core14/Glcd_routines.h"
#include "library/core14/Hardware_serial_routines.h"
#include "library/core14/Hpwm_routine_14.h"
#include "library/core14/I2c_routines.h"
#include "library/core14/Lcd_routines.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Long_shift_routines.h"
#include "library/core14/Max_min_sqr_routines.h"
#include "library/core14/Memory_routines.h"
#include "library/core14/Multiply_routines.h"
#include "library/core14/Number_input_routines.h"
#include "library/core14/Number_output_routines.h"
#include "library/core14/One_wire_routines.h"
#include "library/core14/Pin_command_routines.h"
#include "library/core14/Pin_number_helpers.h"
#include "library/core14/String_output_routines.h"
#include "library/core14/X10_routines.h"
#include "library/core16/Routine_rows_16.h"
#include "library/shared/Array_routines.h"
#include "library/shared/Button_routines.h"
#include "library/shared/Keypad_routines.h"
#include "library/shared/Pulse_routines.h"
#include "library/shared/Serial_routines.h"
#include "library/shared/Shift_routines.h"
#include "library/shared/Sound_routines.h"

namespace quarlo {

namespace {

// Each entry is flag, label, writer. The position of an entry in its row, and of the row in
// Routine_rows, is the writing order, so moving a line here moves code in the library. The arrays
// have static storage, which is why pointers and spans to them stay valid for the whole run.
constexpr Library_block Row1[] = {
    {"Cos_required", "cos", Write_cos_block_14},
};
constexpr Library_block Row2[] = {
    {"Sin_required", "sin", Write_sin_block_14},
};
constexpr Library_block Row3[] = {
    {"Freqout_required", "fr@out", Write_freqout_block_14},
};
constexpr Library_block Row4[] = {
    {"Dtmf_required", "dtmf@o", Write_dtmf_block_14},
};
constexpr Library_block Row5[] = {
    {"Abit_required", "a@bit", Write_abit_block_14},
    {"C2fb_required", "c2@fb", Write_c2fb_block_14},
};
constexpr Library_block Row6[] = {
    {"Find_address_required", "find@address", Write_find_address_block_14},
};
constexpr Library_block Row7[] = {
    {"Keypad_required", "inkey", Write_keypad_block_14},
};
// Rows 8 to 12 share one pattern: the byte form, the word form, then the form without a size, with
// b and w ending the labels of the first two (t@eb, t@ew, t@e). A new comparison should keep that
// order.
constexpr Library_block Row8[] = {
    {"Compare_eq_byte_required", "t@eb", Write_compare_eq_byte_block_14},
    {"Compare_eq_word_required", "t@ew", Write_compare_eq_word_block_14},
    {"Compare_eq_required", "t@e", Write_compare_eq_block_14},
};
constexpr Library_block Row9[] = {
    {"Compare_ge_byte_required", "t@geb", Write_compare_ge_byte_block_14},
    {"Compare_ge_word_required", "t@gew", Write_compare_ge_word_block_14},
    {"Compare_ge_required", "t@ge", Write_compare_ge_block_14},
};
// The last flag of this row, Compare_gt_required, is also named in the row's entry in
// Routine_rows, where it is tied to the three Min flags of Row48. Renaming it here means renaming
// it there too, since both are plain text that the compiler does not compare.
constexpr Library_block Row10[] = {
    {"Compare_gt_byte_required", "t@gtb", Write_compare_gt_byte_block_14},
    {"Compare_gt_word_required", "t@gtw", Write_compare_gt_word_block_14},
    {"Compare_gt_required", "t@gt", Write_compare_gt_block_14},
};
constexpr Library_block Row11[] = {
    {"Compare_le_byte_required", "t@leb", Write_compare_le_byte_block_14},
    {"Compare_le_word_required", "t@lew", Write_compare_le_word_block_14},
    {"Compare_le_required", "t@le", Write_compare_le_block_14},
};
// Compare_lt_required is tied in Routine_rows to the three Max flags of Row48, in the same way as
// Compare_gt_required of Row10 is tied to the Min flags.
constexpr Library_block Row12[] = {
    {"Compare_lt_byte_required", "t@ltb", Write_compare_lt_byte_block_14},
    {"Compare_lt_word_required", "t@ltw", Write_compare_lt_word_block_14},
    {"Compare_lt_required", "t@lt", Write_compare_lt_block_14},
};
// Stands alone after the five comparison rows, so t@st follows every t@ comparison block of rows 8
// to 12.
constexpr Library_block Row13[] = {
    {"Compare_tail_required", "t@st", Write_compare_tail_block_14},
};
// The block with the plain flag comes first and its _core partner directly after it. Rows 32 and
// 50 repeat this arrangement, for example p@outn before p@out and high@n before b@hi.
constexpr Library_block Row14[] = {
    {"Counter_required", "c@ntn", Write_counter_block_14},
    {"Counter_core_required", "c@nt", Write_counter_core_block_14},
};
constexpr Library_block Row15[] = {
    {"Lcd_cls_required", "lcd@cls", Write_lcd_cls_block_14},
    {"Lcd_cursor_required", "lcd@cur", Write_lcd_cursor_block_14},
    {"Lcd_crs_required", "lcd@crs", Write_lcd_crs_block_14},
};
constexpr Library_block Row16[] = {
    {"Inbin_required", "in@bin", Write_inbin_block_14},
    {"Inhex_required", "in@hex", Write_inhex_block_14},
    {"Indec_required", "in@dec", Write_indec_block_14},
};
// The 32-bit forms lead, then the signed pair and the unsigned pair, each with its b label ahead
// of the plain one. Row18 keeps the same order for hex.
constexpr Library_block Row17[] = {
    {"Outsbin32_required", "out@sbin32", Write_outsbin32_block_14},
    {"Outbin32_required", "out@bin32", Write_outbin32_block_14},
    {"Outsbinb_required", "out@sbinb", Write_outsbinb_block_14},
    {"Outsbin_required", "out@sbin", Write_outsbin_block_14},
    {"Outbinb_required", "out@binb", Write_outbinb_block_14},
    {"Outbin_required", "out@bin", Write_outbin_block_14},
};
constexpr Library_block Row18[] = {
    {"Outshex32_required", "out@shex32", Write_outshex32_block_14},
    {"Outhex32_required", "out@hex32", Write_outhex32_block_14},
    {"Outshexb_required", "out@shexb", Write_outshexb_block_14},
    {"Outshex_required", "out@shex", Write_outshex_block_14},
    {"Outhexb_required", "out@hexb", Write_outhexb_block_14},
    {"Outhex_required", "out@hex", Write_outhex_block_14},
};
// Unlike binary and hex, decimal output has its 32-bit forms in a row of their own, Row21, with a
// separate sign block there (out@sign32 beside out@sign here). The two blocks shared by name with
// no digit form, send@it and out@sign, close this row.
constexpr Library_block Row19[] = {
    {"Outsdecb_required", "out@sdecb", Write_outsdecb_block_14},
    {"Outsdec_required", "out@sdec", Write_outsdec_block_14},
    {"Outdecb_required", "out@decb", Write_outdecb_block_14},
    {"Outdec_required", "out@dec", Write_outdec_block_14},
    {"Send_it_required", "send@it", Write_send_it_block_14},
    {"Outsign_required", "out@sign", Write_outsign_block_14},
};
constexpr Library_block Row20[] = {
    {"Outfloat_required", "out@float", Write_outfloat_block_14},
};
constexpr Library_block Row21[] = {
    {"Outsdec32_required", "out@sdec32", Write_outsdec32_block_14},
    {"Outdec32_required", "out@dec32", Write_outdec32_block_14},
    {"Outsign32_required", "out@sign32", Write_outsign32_block_14},
};
constexpr Library_block Row22[] = {
    {"Sbstrout_required", "sb@strout", Write_sbstrout_block_14},
    {"Mbstrout_required", "mb@strout", Write_mbstrout_block_14},
    {"Sombst_required", "somb@st", Write_sombst_block_14},
    {"Rep_required", "rep", Write_rep_block_14},
};
// The rule noted below for the graphic blocks decides where a new one may go: after every block
// that needs it and before every block it needs. For example glcd@put may rely on glcd@adr,
// glcd@set, glcd@ins and glcd@rdb, but not on glcd@get, which stands before it. The flag prefix
// does not tell the two displays apart: Lcd_plot_required belongs here with the graphic display,
// while Lcd_cls_required selects lcd@cls in Row15 and Glcd_cls_required selects GLcd@Cls here.
constexpr Library_block Row23[] = {
    {"Print_required", "print", Write_print_block_14},
    // The graphic display (Glcd_routines.h): each block needs only blocks
    // after it.
    {"Glcd_print_required", "glcd@chr", Write_glcd_print_block_14},
    {"Glcd_cls_required", "GLcd@Cls", Write_glcd_cls_block_14},
    {"Glcd_cursor_required", "glcd_cur", Write_glcd_cursor_block_14},
    {"Lcd_plot_required", "glcd@plt", Write_glcd_plot_block_14},
    {"Lcd_pixel_required", "glcd@pix", Write_glcd_pixel_block_14},
    {"Lcd_getpos_required", "glcd@yx", Write_glcd_getpos_block_14},
    {"Lcd_getbyte_required", "glcd@get", Write_glcd_getbyte_block_14},
    {"Lcd_putbyte_required", "glcd@put", Write_glcd_putbyte_block_14},
    {"Lcd_check_page_required", "glcd@adr", Write_glcd_check_page_block_14},
    {"Lcd_setup_required", "glcd@set", Write_glcd_setup_block_14},
    {"Lcd_strobe_required", "glcd@ins", Write_glcd_strobe_block_14},
    {"Lcd_readbyte_required", "glcd@rdb", Write_glcd_readbyte_block_14},
};
constexpr Library_block Row24[] = {
    {"Button_required", "but@n", Write_button_block_14},
};
constexpr Library_block Row25[] = {
    {"Hbusinb_required", "hbusinb", Write_hbusinb_block_14},
    {"Hbusin_required", "hbusin", Write_hbusin_block_14},
    {"Hbusoutb_required", "hbusoutb", Write_hbusoutb_block_14},
    {"Hbusout_required", "hbusout", Write_hbusout_block_14},
    {"Hbstart_required", "hbus@strt", Write_hbstart_block_14},
    {"Hbrestart_required", "hbus@restrt", Write_hbrestart_block_14},
};
constexpr Library_block Row26[] = {
    {"Businb_required", "businb", Write_businb_block_14},
    {"Busin_required", "busin", Write_busin_block_14},
    {"Busoutb_required", "busoutb", Write_busoutb_block_14},
    {"Busout_required", "busout", Write_busout_block_14},
};
constexpr Library_block Row27[] = {
    {"Srin_f_required", "srin@f", Write_srin_f_block_14},
    {"Srin_ft_required", "srin@ft", Write_srin_ft_block_14},
    {"Srin_t_required", "srin@t", Write_srin_t_block_14},
    {"Serin_required", "serin", Write_serin_block_14},
    {"Srin_s_required", "srin@s", Write_srin_s_block_14},
    {"Sro_t_required", "sro@t", Write_sro_t_block_14},
    {"Sro_f_required", "sro@f", Write_sro_f_block_14},
    {"Serout_required", "serout", Write_serout_block_14},
    {"Sro_x_required", "sro@x", Write_sro_x_block_14},
    {"Sro_gf_required", "sro@gf", Write_sro_gf_block_14},
    {"Srin_sd_required", "srin@sd", Write_srin_sd_block_14},
};
// Flag, label and writer are three separate names and need not resemble each other:
// Rsinto_required stands for rsin2, written by Write_rsin_timeout_block_14. Search by flag, as
// Find_library_block does, and not by label.
constexpr Library_block Row28[] = {
    {"Rsout_required", "rsout", Write_rsout_block_14},
    {"Rsinto_required", "rsin2", Write_rsin_timeout_block_14},
    {"Rsin_required", "rsin", Write_rsin_block_14},
    {"Rsin_start_required", "rsin@st", Write_rsin_start_block_14},
    {"Serial_delay_required", "sr@dly", Write_serial_delay_block_14},
};
constexpr Library_block Row29[] = {
    {"Hrsin_timeout_required", "hrsin2", Write_hrsin_timeout_block_14},
    {"Hrsin_required", "hrsin", Write_hrsin_block_14},
    {"Hrsin_core_required", "h@rsin", Write_hrsin_core_block_14},
    {"Hrsout_required", "hrsout", Write_hrsout_block_14},
    {"Hserial_parity_required", "hs@par", Write_hserial_parity_block_14},
    {"Char_send_required", "ch@snd", Write_char_send_block_14},
    {"Char_receive_required", "ch@rcv", Write_char_receive_block_14},
};
constexpr Library_block Row30[] = {
    {"Hpwm_required", "h@pwm", Write_hpwm_block_14},
};
constexpr Library_block Row31[] = {
    {"Owrite_required", "ow@out", Write_owrite_block_14},
    {"Oread_required", "ow@in", Write_oread_block_14},
    {"Owreset1_required", "ow@rst1", Write_owreset1_block_14},
    {"Owreset2_required", "ow@rst2", Write_owreset2_block_14},
    {"Owreset_required", "ow@rst", Write_owreset_block_14},
    {"Owfin_required", "ow@fin", Write_owfin_block_14},
};
// Five pairs, each with the n label first. Mind the flags: for pwm the n form is Pwm_pin_required
// and the inner one Pwm_required, but in the other four pairs the plain flag is the n form and
// _core the inner one. So Pot_required goes with Write_pot_pin_block_14 and potn, and
// Pot_core_required with Write_pot_block_14 and pot.
constexpr Library_block Row32[] = {
    {"Pwm_pin_required", "pwm@n", Write_pwm_pin_block_14},
    {"Pwm_required", "pwm", Write_pwm_block_14},
    {"Pulsout_required", "p@outn", Write_pulsout_block_14},
    {"Pulsout_core_required", "p@out", Write_pulsout_core_block_14},
    {"Pulsin_required", "p@inn", Write_pulsin_block_14},
    {"Pulsin_core_required", "p@in", Write_pulsin_core_block_14},
    {"Pot_required", "potn", Write_pot_pin_block_14},
    {"Pot_core_required", "pot", Write_pot_block_14},
    {"Rcin_required", "rc@inn", Write_rcin_block_14},
    {"Rcin_core_required", "rc@in", Write_rcin_core_block_14},
};
constexpr Library_block Row33[] = {
    {"Flst_required", "fl@st", Write_flst_block_14},
    {"Eread_required", "ee_rd", Write_eeprom_read_block_14},
    {"Ewrite_required", "ee_wr", Write_eeprom_write_block_14},
    {"Cstr_required", "c@strout", Write_cstr_block_14},
    {"Cread_required", "c@read", Write_code_read_block_14},
    {"Cwrite_required", "c@write", Write_code_write_block_14},
};
constexpr Library_block Row34[] = {
    {"Adin_required", "rd@ad", Write_adin_block_14},
};
// The label in an entry is not necessarily the only one its writer emits: Write_sound2_block_14
// also writes snd2@lp and snd2@clrg. A new label must therefore be checked against the writers'
// output as well as against these tables.
constexpr Library_block Row35[] = {
    {"Sound_required", "noise", Write_noise_block_14},
    {"Sound2_required", "snd@2", Write_sound2_block_14},
};
constexpr Library_block Row36[] = {
    {"Clear_required", "cl@r", Write_clear_block_14},
};
constexpr Library_block Row37[] = {
    {"Random_required", "rn@dm", Write_random_block_14},
};
constexpr Library_block Row38[] = {
    {"Shin_required", "sh@in", Write_shin_block_14},
    {"Shout_required", "sh@ot", Write_shout_block_14},
    {"Bit_shift_required", "b@sht", Write_bit_shift_block_14},
};
constexpr Library_block Row39[] = {
    {"Xin_required", "x@in", Write_xin_block_14},
    {"Xin_gb_required", "x@in2", Write_xin_gb_block_14},
    {"Xout_required", "x@out", Write_xout_block_14},
};
constexpr Library_block Row40[] = {
    {"Snooze_required", "sn@ze", Write_snooze_block_14},
    {"Sleep_required", "dl@s", Write_sleep_block_14},
    {"Delayms_required", "dl@ms", Write_delayms_block_14},
    {"Delayus_required", "dl@us", Write_delayus_block_14},
};
// Conv_bit_required, the last block here, is tied in Routine_rows to Dcd_required, whose block is
// written only in Row47.
constexpr Library_block Row41[] = {
    {"Lookupl_required", "l@kl", Write_lookupl_block_14},
    {"Pin_gen_required", "p@gen", Write_pin_gen_block_14},
    {"Pin_gen2_required", "p@gen2", Write_pin_gen2_block_14},
    {"Toggle_required", "t@gl", Write_toggle_block_14},
    {"Pin_lookup_required", "c@pin", Write_pin_lookup_block_14},
    {"Conv_bit_required", "c@bt", Write_conv_bit_block_14},
};
constexpr Library_block Row42[] = {
    {"Dig_required", "dig", Write_dig_block_14},
};
constexpr Library_block Row43[] = {
    {"Long_divide_required", "l@div", Write_long_divide_block_14},
};
constexpr Library_block Row44[] = {
    {"Div32_required", "dv@32", Write_div32_byte_block_14},
    {"Div32_word_required", "dv@32w", Write_div32_word_block_14},
    {"Divide_required", "d@vd", Write_divide_block_14},
};
constexpr Library_block Row45[] = {
    {"Long_multiply_required", "al@mul", Write_long_multiply_block_14},
    {"Multiply_required", "m@py", Write_multiply_block_14},
};
// The flags without a number mean the 32-bit blocks here: Bin2bcd_required gives bin@bcd32 and
// Bcd2bin_required gives bcd@bin32.
constexpr Library_block Row46[] = {
    {"Bin2bcd8_required", "bin@bcd8", Write_bin2bcd8_block_14},
    {"Bin2bcd16_required", "bin@bcd16", Write_bin2bcd16_block_14},
    {"Bin2bcd_required", "bin@bcd32", Write_bin2bcd32_block_14},
    {"Bcd2bin16_required", "bcd@bin16", Write_bcd2bin16_block_14},
    {"Bcd2bin_required", "bcd@bin32", Write_bcd2bin32_block_14},
};
// Here a flag without a size can mean the byte form: Abs_required and Ncd_required go with the
// byte writers, while Abs_word_required and Ncd_word_required go with the word ones. This is the
// opposite of Row46, so check the writer before setting a flag. Dcd_required is also named by row
// 41 of Routine_rows.
constexpr Library_block Row47[] = {
    {"Reverse32_required", "r@bs32", Write_reverse32_block_14},
    {"Reverse_required", "r@bs", Write_reverse_block_14},
    {"Abs32_required", "abs@w32", Write_abs32_block_14},
    {"Abs_required", "ab@s", Write_abs_byte_block_14},
    {"Abs_word_required", "abs@w", Write_abs_word_block_14},
    {"Negate32_required", "n@gt32", Write_negate32_block_14},
    {"Negate_required", "n@gt", Write_negate_block_14},
    {"Inc_pp0_required", "i@pp0", Write_inc_pp0_block_14},
    {"Dcd_required", "dc@d", Write_dcd_block_14},
    {"Ncd_required", "nc@d", Write_ncd_byte_block_14},
    {"Ncd_word_required", "ncd@w", Write_ncd_word_block_14},
};
// The Max and Min flags are repeated as text in rows 12 and 10 of Routine_rows, so a flag renamed
// or added here may need the same change there. Sqr_required is the byte root and Sqrl_required
// the word root.
constexpr Library_block Row48[] = {
    {"Max_byte_required", "max@b", Write_max_byte_block_14},
    {"Max_word_required", "max@w", Write_max_word_block_14},
    {"Max_required", "ma@x", Write_max_block_14},
    {"Min_byte_required", "min@b", Write_min_byte_block_14},
    {"Min_word_required", "min@w", Write_min_word_block_14},
    {"Min_required", "mi@n", Write_min_block_14},
    {"Max_min_required", "max@min", Write_max_min_block_14},
    {"Sqr_required", "sq@r", Write_sqr_byte_block_14},
    {"Sqrl_required", "sqr@w", Write_sqr_word_block_14},
};
constexpr Library_block Row49[] = {
    {"Leftshift32_required", "ll@sll", Write_left_shift32_block_14},
    {"Rightshift32_required", "ll@slr", Write_right_shift32_block_14},
    {"Leftshift_required", "l@sh", Write_left_shift_block_14},
    {"Rightshift_required", "r@sh", Write_right_shift_block_14},
};
constexpr Library_block Row50[] = {
    {"High_required", "high@n", Write_high_block_14},
    {"High_core_required", "b@hi", Write_high_core_block_14},
    {"Low_required", "low@n", Write_low_block_14},
    {"Low_core_required", "b@lo", Write_low_core_block_14},
    {"Input_required", "input", Write_input_block_14},
    {"Ibi_required", "i@bi", Write_ibi_block_14},
    {"Output_required", "output", Write_output_block_14},
    {"Outt_required", "out@t", Write_outt_block_14},
    {"Obi_required", "o@bi", Write_obi_block_14},
};
// Closes the main run, so i@nt comes after every other block of Routine_rows. A new routine row
// belongs before it.
constexpr Library_block Row51[] = {
    {"Fin_required", "i@nt", Write_interrupt_exit},
};
// Kept out of Routine_rows and reached through Late_rows, so code that walks only the main table
// does not see these blocks.
constexpr Library_block Late53[] = {
    {"Put_array_required", "put@array", Write_put_array_block_14},
    {"Get_array_required", "get@array", Write_get_array_block_14},
    {"Put_warray_required", "put@warray", Write_put_warray_block_14},
    {"Get_warray_required", "get@warray", Write_get_warray_block_14},
};
constexpr Library_block Late54[] = {
    {"Readit_required", "read@dat", Write_read_data_block_14},
};

// The number is typed by hand beside its array and must be kept in step with it. The two texts are
// empty except in rows 10, 12 and 41, where the first lists flags, separated by spaces, of blocks
// written in a later row, and the second names a flag of this row. Row 48 comes long after row 10,
// so the link between them is held at row 10. Note the crossing: Min goes with Compare_gt and Max
// with Compare_lt. A block array missing from this table still compiles but is neither found nor
// handed out.
constexpr Library_row Routine_rows[] = {
    {1, "", "", Row1},
    {2, "", "", Row2},
    {3, "", "", Row3},
    {4, "", "", Row4},
    {5, "", "", Row5},
    {6, "", "", Row6},
    {7, "", "", Row7},
    {8, "", "", Row8},
    {9, "", "", Row9},
    {10, "Min_byte_required Min_word_required Min_required", "Compare_gt_required", Row10},
    {11, "", "", Row11},
    {12, "Max_byte_required Max_word_required Max_required", "Compare_lt_required", Row12},
    {13, "", "", Row13},
    {14, "", "", Row14},
    {15, "", "", Row15},
    {16, "", "", Row16},
    {17, "", "", Row17},
    {18, "", "", Row18},
    {19, "", "", Row19},
    {20, "", "", Row20},
    {21, "", "", Row21},
    {22, "", "", Row22},
    {23, "", "", Row23},
    {24, "", "", Row24},
    {25, "", "", Row25},
    {26, "", "", Row26},
    {27, "", "", Row27},
    {28, "", "", Row28},
    {29, "", "", Row29},
    {30, "", "", Row30},
    {31, "", "", Row31},
    {32, "", "", Row32},
    {33, "", "", Row33},
    {34, "", "", Row34},
    {35, "", "", Row35},
    {36, "", "", Row36},
    {37, "", "", Row37},
    {38, "", "", Row38},
    {39, "", "", Row39},
    {40, "", "", Row40},
    {41, "Dcd_required", "Conv_bit_required", Row41},
    {42, "", "", Row42},
    {43, "", "", Row43},
    {44, "", "", Row44},
    {45, "", "", Row45},
    {46, "", "", Row46},
    {47, "", "", Row47},
    {48, "", "", Row48},
    {49, "", "", Row49},
    {50, "", "", Row50},
    {51, "", "", Row51},
};

// The numbering goes on from the main table with a gap: no row 52 exists in either table, so a row
// number cannot serve as an index.
constexpr Library_row Late_rows[] = {
    {53, "", "", Late53},
    {54, "", "", Late54},
};

}  // namespace

// The view covers constant data in this file, so callers may keep it for as long as they like and
// need not free anything.
std::span<const Library_row> Library_routine_rows() { return Routine_rows; }
std::span<const Library_row> Library_late_rows() { return Late_rows; }

// Compares the whole flag, case included, in writing order and returns the first match, so a flag
// entered twice would hide its later block. The pointer refers to the constant tables and is not
// the caller's to free. The writer found is the one in the 14-bit tables, even where the 16-bit
// rows use a native one.
const Library_block* Find_library_block(std::string_view flag) {
    for (const auto& row : Routine_rows)
        for (const auto& block : row.blocks)
            if (block.flag == flag) return &block;
    // Reached only when no row of the main table matched. Readit_required, for example, passes
    // rows 1 to 51 and row 53 before it is found in row 54.
    for (const auto& row : Late_rows)
        for (const auto& block : row.blocks)
            if (block.flag == flag) return &block;
    // An unknown or misspelt flag ends here, so callers must test the result before using it.
    return nullptr;
}

// The main rows go first and the late rows second. Both have the same type, so swapping them would
// compile and go unnoticed.
Library_rows Library_rows_14() { return {Routine_rows, Late_rows}; }

// The 16-bit rows are built from the 14-bit ones on the first call, and later calls return the
// same set. The object is static because the returned span looks into it; as an ordinary local it
// would be gone when the function returns. C++ guarantees that the initialization runs once even
// if threads make the first call together.
std::span<const Library_row> Library_routine_rows_16() {
    static const Rows_16 rows(Library_routine_rows());
    return rows.rows;
}

// Holds its own Rows_16, separate from that of the main rows, so either set can be asked for
// without building the other.
std::span<const Library_row> Library_late_rows_16() {
    static const Rows_16 rows(Library_late_rows());
    return rows.rows;
}

// Goes through the two accessors rather than the tables, so the first call builds whichever 16-bit
// set does not exist yet. The order, main then late, matches Library_rows_14.
Library_rows Library_rows_16() { return {Library_routine_rows_16(), Library_late_rows_16()}; }

}  // namespace quarlo
