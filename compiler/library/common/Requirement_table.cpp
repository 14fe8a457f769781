/*
 * Records which library routines need which others and answers, by flag name, whether a routine is
 * wanted. Two tables carry the dependencies: the 14-bit lists, and rows that replace some of them
 * on the 16-bit core. The set state is not held here: queries end in Routine_requested and changes
 * in Request_routine. Apply_preset_rules must run before the first block is written; after that,
 * Set_flags_in_turn adds one block's direct needs as it is written, so that chains grow from block
 * to block.
 */
#include "library/common/Requirement_table.h"
#include "writer/Writer_context.h"

#include <array>
#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "source/Text_utils.h"

namespace quarlo {

namespace {

// Field order of the record. The byte entries of the number output
// routines set their word entries, whose blocks they fall into.
constexpr Requirement_field Fields[] = {
    {"Basic_interrupts_used", ""},
    {"Busout_required", "Fin_required"},
    {"Busin_required", "Busout_required Fin_required"},
    {"Businb_required", "Busin_required"},
    {"Busoutb_required", "Busout_required"},
    {"Bstart_required", ""},
    {"Hbusout_required", "Hbstart_required Hbrestart_required Fin_required"},
    {"Hbusin_required", "Hbusout_required Fin_required"},
    {"Hbusinb_required", "Hbusin_required"},
    {"Hbusoutb_required", "Hbusout_required"},
    {"Hbstart_required", "Fin_required"},
    {"Hbrestart_required", "Fin_required"},
    {"Hbus_used", ""},
    {"Lcd_cls_required", "Char_send_required Delayus_required"},
    {"Lcd_crs_required", "Char_send_required"},
    {"Lcd_cursor_required", "Char_send_required"},
    {"Outbin_required", "Send_it_required"},
    {"Outhex_required", "Send_it_required"},
    {"Outdec_required", "Divide_required Send_it_required"},
    {"Outdec32_required", "Char_send_required Fin_required Long_divide_required"},
    {"Outbin32_required", "Send_it_required"},
    {"Outhex32_required", "Send_it_required"},
    {"Outsbin_required", "Outbin_required Outsign_required"},
    {"Outshex_required", "Outhex_required Outsign_required"},
    {"Outsbinb_required", "Outsbin_required"},
    {"Outshexb_required", "Outshex_required"},
    {"Outsdecb_required", "Outsdec_required"},
    {"Outsdec_required", "Outdec_required Outsign_required"},
    {"Outdecb_required", "Outdec_required"},
    {"Outhexb_required", "Outhex_required"},
    {"Outbinb_required", "Outbin_required"},
    {"Outsign_required", "Char_send_required"},
    {"Outsdec32_required", "Outdec32_required Outsign32_required"},
    {"Outsbin32_required", "Outbin32_required Outsign32_required"},
    {"Outshex32_required", "Outhex32_required Outsign32_required"},
    {"Outsign32_required", "Char_send_required"},
    // print and rsout call no ch@snd (ch@snd reaches them): an item that
    // sends through ch@snd requests it with its own row.
    {"Print_required", "Fin_required Delayus_required"},
    {"Print_dec_required", ""},
    {"Print_dec2b_required", ""},
    {"Glcd_print_required", "Lcd_setup_required Lcd_getbyte_required Lcd_putbyte_required"},
    {"Glcd_cls_required", "Lcd_setup_required Lcd_check_page_required Lcd_strobe_required"},
    {"Glcd_cursor_required", ""},
    {"Lcd_plot_required", "Lcd_getpos_required Lcd_getbyte_required Lcd_putbyte_required"},
    {"Lcd_pixel_required", "Lcd_getpos_required Lcd_getbyte_required"},
    {"Lcd_getpos_required", ""},
    {"Lcd_getbyte_required", "Lcd_setup_required Lcd_check_page_required Lcd_strobe_required Lcd_readbyte_required"},
    {"Lcd_putbyte_required", "Lcd_setup_required Lcd_check_page_required Lcd_strobe_required"},
    {"Lcd_check_page_required", "Lcd_strobe_required"},
    {"Lcd_setup_required", "Lcd_strobe_required"},
    {"Lcd_strobe_required", "Lcd_readbyte_required"},
    {"Lcd_readbyte_required", ""},
    {"Rsinto_required", "Fin_required Rsin_start_required"},
    {"Rsin_required", "Fin_required Rsin_start_required"},
    {"Rsout_required", "Fin_required Serial_delay_required Delayus_required"},
    {"Hrsin_required", "Hrsin_core_required"},
    {"Hrsin_timeout_required", "Fin_required Hrsin_core_required"},
    {"Hrsin_core_required", "Fin_required Hserial_used"},
    {"Hserial_parity_required", ""},
    {"Hrsout_required", "Fin_required Hserial_used"},
    {"Hserial_used", ""},
    {"Rsout_dec2b_required", ""},
    {"Rsout_dec_required", ""},
    {"Srin_f_required", "High_core_required Low_core_required Serin_required"},
    {"Srin_ft_required", "High_core_required Low_core_required Srin_t_required"},
    {"Srin_t_required", "Fin_required Srin_s_required"},
    {"Serin_required", "Srin_s_required"},
    {"Srin_s_required", "Srin_sd_required"},
    {"Srin_sd_required", "Delayus_required"},
    {"Sro_t_required", "Fin_required Sro_gf_required Sro_x_required"},
    {"Sro_gf_required", ""},
    {"Sro_x_required", "Fin_required Delayms_required Srin_sd_required"},
    {"Sro_f_required", "Sro_gf_required Sro_x_required"},
    {"Serout_required", "Sro_x_required"},
    {"Indec_required", "Char_receive_required"},
    {"Inhex_required", "Char_receive_required"},
    {"Inbin_required", "Char_receive_required Fin_required"},
    {"Oread_required", "Fin_required Delayus_required"},
    {"Owrite_required", "Fin_required Delayus_required"},
    {"Owreset1_required", "Fin_required Owreset_required"},
    {"Owreset2_required", "Fin_required Owreset_required"},
    {"Owreset_required", "Fin_required Delayus_required"},
    {"Owfin_required", ""},
    {"Compare_tail_required", "Fin_required"},
    {"Compare_eq_byte_required", "Compare_eq_word_required"},
    {"Compare_eq_word_required", "Compare_eq_required"},
    {"Compare_eq_required", "Compare_tail_required"},
    {"Compare_ge_byte_required", "Compare_ge_word_required"},
    {"Compare_ge_word_required", "Compare_ge_required"},
    {"Compare_ge_required", "Compare_tail_required"},
    {"Compare_gt_byte_required", "Compare_gt_word_required"},
    {"Compare_gt_word_required", "Compare_gt_required"},
    {"Compare_gt_required", "Compare_tail_required"},
    {"Compare_le_byte_required", "Compare_le_word_required"},
    {"Compare_le_word_required", "Compare_le_required"},
    {"Compare_le_required", "Compare_tail_required"},
    {"Compare_lt_byte_required", "Compare_lt_word_required"},
    {"Compare_lt_word_required", "Compare_lt_required"},
    {"Compare_lt_required", "Compare_tail_required"},
    {"Shout_required", "Fin_required High_core_required Low_core_required Reverse_required Bit_shift_required"},
    {"Shin_required", "Fin_required High_core_required Low_core_required Reverse_required Bit_shift_required"},
    {"Sleep_required", "Fin_required Multiply_required"},
    {"Snooze_required", "Fin_required"},
    {"Delayms_required", "Fin_required Delayus_required"},
    {"Delayus_required", ""},
    {"Adin_required", "Fin_required"},
    {"Xin_gb_required", "Fin_required Delayus_required"},
    {"Xin_required", "Fin_required Delayus_required"},
    {"Xout_required", "Fin_required Delayus_required Low_core_required"},
    {"Abs_required", "Abs_word_required"},
    {"Abs_word_required", "Fin_required Negate_required"},
    {"Abs32_required", "Fin_required Negate32_required"},
    {"Dcd_required", "Conv_bit_required Fin_required"},
    {"Ncd_required", "Ncd_word_required"},
    {"Ncd_word_required", "Fin_required"},
    {"Max_byte_required", "Max_word_required"},
    {"Max_word_required", "Max_required"},
    {"Max_required", "Compare_lt_required Max_min_required"},
    {"Max_min_jump_required", ""},
    {"Max_min_required", ""},
    {"Min_byte_required", "Min_word_required"},
    {"Min_word_required", "Min_required"},
    {"Min_required", "Compare_gt_required Max_min_required"},
    {"Sqr_required", "Sqrl_required"},
    {"Sqrl_required", "Fin_required"},
    {"Bin2bcd8_required", "Bin2bcd_required"},
    {"Bin2bcd16_required", "Bin2bcd_required"},
    {"Bin2bcd_required", "Fin_required"},
    {"Bcd2bin16_required", "Bcd2bin_required"},
    {"Bcd2bin_required", "Fin_required"},
    {"Clear_required", "Fin_required"},
    {"Abit_required", "Conv_bit_required Fin_required"},
    {"C2fb_required", "Fin_required"},
    {"Button_required", "Fin_required Delayms_required"},
    {"Rep_required", "Fin_required Char_send_required"},
    {"Sbstrout_required", "Fin_required Char_send_required"},
    {"Mbstrout_required", "Get_array_required Fin_required Char_send_required"},
    {"Cstr_required", "Cread_required Fin_required Char_send_required"},
    {"Toggle_required", "Pin_lookup_required Outt_required"},
    {"Lookupl_required", "Conv_bit_required Fin_required"},
    {"Conv_bit_required", ""},
    {"Pin_gen_required", "Pin_lookup_required"},
    {"Pin_gen2_required", "Pin_lookup_required"},
    {"Cread_required", "Fin_required"},
    {"Cwrite_required", "Fin_required"},
    {"Edata_required", ""},
    {"Readit_required", ""},
    {"Fin_required", ""},
    {"Dig_required", "Divide_required"},
    {"Cos_required", "Sin_required"},
    {"Sin_required", ""},
    {"Pwm_required", "Fin_required Negate_required"},
    {"Pwm_pin_required", "Pwm_required Pin_lookup_required"},
    {"Pulsin_required", "Pulsin_core_required Pin_lookup_required"},
    {"Pulsin_core_required", "Fin_required Flst_required"},
    {"Pulsout_required", "Pulsout_core_required Pin_lookup_required"},
    {"Pulsout_core_required", "Fin_required Negate_required"},
    {"Rcin_required", "Rcin_core_required Pin_lookup_required"},
    {"Rcin_core_required", "Flst_required"},
    {"Pot_required", "Pot_core_required Pin_lookup_required"},
    {"Pot_core_required", "Fin_required High_core_required Delayus_required"},
    {"Counter_required", "Counter_core_required Pin_lookup_required"},
    {"Counter_core_required", "Fin_required Multiply_required"},
    {"Negate_required", "Inc_pp0_required"},
    {"Negate32_required", ""},
    {"Keypad_required", "Fin_required"},
    {"Random_required", "Fin_required"},
    {"Sound_required", "Fin_required Random_required"},
    {"Sound2_required", "Fin_required"},
    {"Osccal_required", ""},
    {"Eread_required", "Fin_required"},
    {"Ewrite_required", "Fin_required"},
    {"Osccal_512_required", ""},
    {"Osccal_1024_required", ""},
    {"Osccal_2048_required", ""},
    {"Osccal_256_required", ""},
    {"Hpwm_required", "Divide_required Fin_required Multiply_required"},
    {"Dtmf_required", "Freqout_required Delayms_required"},
    {"Freqout_required", "Fin_required Sin_required"},
    {"Freqout1_required", ""},
    {"Char_receive_required", ""},
    {"Char_send_required", ""},
    {"Send_it_required", "Char_send_required"},
    {"Rsin_start_required", "Serial_delay_required"},
    {"Serial_delay_required", "Delayus_required"},
    {"Flst_required", ""},
    {"Inc_pp0_required", ""},
    {"Obi_required", "Fin_required"},
    {"Output_required", "Pin_lookup_required Outt_required"},
    {"Pin_lookup_required", "Conv_bit_required"},
    {"Outt_required", "Obi_required"},
    {"Ibi_required", "Fin_required"},
    {"Low_core_required", "Obi_required"},
    {"High_core_required", "Obi_required Outt_required"},
    {"Bit_shift_required", ""},
    {"Reverse_required", "Fin_required"},
    {"Reverse32_required", "Fin_required"},
    {"Low_required", "Pin_lookup_required Low_core_required"},
    {"High_required", "Pin_lookup_required High_core_required"},
    {"Input_required", "Pin_lookup_required Ibi_required"},
    {"Leftshift_required", "Fin_required"},
    {"Rightshift_required", "Fin_required"},
    {"Leftshift32_required", "Fin_required"},
    {"Rightshift32_required", "Fin_required"},
    {"Multiply_required", "Fin_required"},
    {"Divide_required", "Fin_required"},
    {"Div32_required", "Div32_word_required"},
    {"Div32_word_required", "Divide_required"},
    {"Long_divide_required", "Fin_required"},
    {"Long_multiply_required", "Fin_required"},
    {"Put_array_required", "Fin_required Find_address_required"},
    {"Get_array_required", "Fin_required Find_address_required"},
    {"Put_warray_required", "Fin_required Find_address_required"},
    {"Get_warray_required", "Fin_required Find_address_required"},
    {"Find_address_required", "Fin_required"},
    {"Find_addressw_required", ""},
    {"Sombst_required", "Get_array_required Fin_required Char_send_required"},
    {"Compare32_eq_required", ""},
    {"Compare32_ge_required", ""},
    {"Compare32_gt_required", ""},
    {"Float_sub_required", "Float_add_required"},
    {"Float_add_required", ""},
    {"Float_div_required", ""},
    {"Float_mul_required", ""},
    {"Float_to_int_required", ""},
    {"Byte_to_float_required", "Dword_to_float_required"},
    {"Word_to_float_required", "Dword_to_float_required"},
    {"Dword_to_float_required", ""},
    {"Outfloat_required", "Fin_required Char_send_required Outdec32_required"},
};

// Flags that some generators request by their routine's label.
struct Flag_alias {
    std::string_view flag;
    // Text under which a generator may have requested the same routine; it comes from a constant,
    // so a changed label is followed here without an edit.
    std::string_view label;
};
// Flag_is_set reads these pairs, Set_flag does not: a request made under the label is seen when
// the field name is asked for, but setting the field name requests that name alone. A further
// routine requested by its label needs a row here, or its block would look unwanted.
constexpr Flag_alias Aliases[] = {
    {"Byte_to_float_required", Byte_to_float_required},
    {"Word_to_float_required", Word_to_float_required},
    {"Dword_to_float_required", Dword_to_float_required},
    {"Float_to_int_required", Float_to_int_required},
};

// The 16-bit core's own lists where its native blocks call less than the
// 14-bit ones. They count their cycles themselves (no dl@us: a block that
// waits in it for a long setting requests it as it writes the call), set
// their pins through FSR0 (no b@hi, b@lo), count down with subwfb (no n@gt,
// m@py), keep their own sine tables and read code memory themselves; rsout
// sends through sr@dly alone (a statement that sends through ch@snd
// requests it).
constexpr Requirement_field Fields_16[] = {
    {"Delayms_required", ""},
    {"Serial_delay_required", ""},
    {"Srin_sd_required", ""},
    {"Rsout_required", "Fin_required Serial_delay_required"},
    {"Sound_required", "Fin_required"},
    {"Cstr_required", "Fin_required Char_send_required"},
    {"Srin_f_required", "Serin_required"},
    {"Srin_ft_required", "Srin_t_required"},
    {"Shout_required", "Fin_required Reverse_required Bit_shift_required"},
    {"Shin_required", "Fin_required Reverse_required Bit_shift_required"},
    {"Xin_gb_required", "Fin_required"},
    {"Xin_required", "Fin_required"},
    {"Xout_required", "Fin_required"},
    {"Oread_required", "Fin_required"},
    {"Owrite_required", "Fin_required"},
    {"Owreset_required", "Fin_required"},
    {"Pwm_required", "Fin_required"},
    {"Pulsout_core_required", "Fin_required"},
    {"Pot_core_required", "Fin_required"},
    {"Counter_core_required", "Fin_required"},
    {"Lookupl_required", ""},
    {"Freqout_required", "Fin_required"},
};


}  // namespace

// The span points into a constant table with static lifetime, so callers may keep it. It shows the
// 14-bit lists whatever the core; the 16-bit replacements take effect in Set_flags_in_turn alone.
std::span<const Requirement_field> Requirement_fields() { return Fields; }

// Scans the table from the top and compares whole names, case included; a routine label from the
// alias pairs is not translated. The row returned carries the 14-bit list, which Set_flags_in_turn
// swaps for the 16-bit one where there is one.
const Requirement_field* Find_requirement_field(std::string_view name) {
    // The loop variable has to be a reference: the address returned must be that of the table's
    // row, and a copy would be gone after the loop.
    for (const auto& field : Fields)
        if (field.name == name) return &field;
    return nullptr;
}

// Asks under the field name first and then, for the float conversions, under the routine label, so
// either spelling of a request counts. The answer holds for the moment of the call, since blocks
// being written keep adding flags.
bool Flag_is_set(std::string_view name) {
    if (Routine_requested(name)) return true;
    // A flag has at most one row here, and the first match decides the answer; a second row for
    // the same flag would not be reached.
    for (const auto& alias : Aliases)
        if (alias.flag == name) return Routine_requested(alias.label);
    // Names are not checked against the record, so a misspelt flag reads as not set instead of
    // raising an error.
    return false;
}

// Sets this one flag and none of its needs; those follow when Set_flags_in_turn is called for it.
// The name is not checked against the record, and it may be a slice out of a longer list, so it
// need not end in a null character.
void Set_flag(std::string_view name) { Request_routine(name); }

// Splits the block's list at its blanks and sets the names one by one, without descending into
// their own lists. For Outsdec_required that sets Outdec_required and Outsign_required;
// Divide_required, which Outdec_required needs, is set when this is called for Outdec_required in
// its turn. A writer that goes through the blocks once must therefore reach a needed block after
// the block that needs it, unless something else has set its flag.
void Set_flags_in_turn(std::string_view name) {
    const Requirement_field* field = Find_requirement_field(name);
    // On the 16-bit core a row of its own replaces the 14-bit list and is not merged with it:
    // Rsout_required sets Fin_required and Serial_delay_required there, without Delayus_required.
    // An own row with an empty list, such as that of Delayms_required, means that nothing is set,
    // whereas a missing row keeps the 14-bit list.
    if (Core_16())
        for (const auto& own : Fields_16)
            if (own.name == name) field = &own;
    // A name without a row sets nothing, and this is not reported.
    if (field == nullptr) return;
    std::string_view rest = field->sets_in_turn;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        // For the last name the search gives npos, and substr cuts that down to the characters
        // left, so the last name needs no blank after it.
        Set_flag(rest.substr(0, blank));
        // This exit must stand before the prefix is removed: npos + 1 wraps to 0, which would
        // remove nothing and set the last flag over and over without end.
        if (blank == std::string_view::npos) break;
        // Steps over the name and exactly one blank. With "Fin_required Delayus_required" the
        // blank is at 12, so 13 characters go. A double blank in a table would produce an empty
        // name, so the lists must keep to single ones.
        rest.remove_prefix(blank + 1);
    }
}

// Walks the list in the same way as Set_flags_in_turn, but stops at the first flag that is set.
// Names are looked up through Flag_is_set, so requests by label count too. An empty list gives
// false.
bool Any_flag_set(std::string_view names) {
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (Flag_is_set(names.substr(0, blank))) return true;
        if (blank == std::string_view::npos) break;
        names.remove_prefix(blank + 1);
    }
    return false;
}

bool Timed_receive_required() {
    // Srin_ft_required is listed beside Srin_t_required although it sets that flag in turn,
    // because the in-turn flag appears when the block is written and the question may be asked
    // earlier. Hrsin_core_required cannot stand in for Hrsin_timeout_required, since the untimed
    // Hrsin_required sets it too.
    return Any_flag_set("Rsinto_required Srin_t_required Srin_ft_required Hrsin_timeout_required");
}

// The rules add flags and clear none, and their order matters: a rule that sets a flag stands
// before the rule that tests it. Flags requested after this call do not pass through these rules.
void Apply_preset_rules() {
    // FREQOUT and DTMF read the sine table (the 16-bit ones their own).
    if (Flag_is_set("Dtmf_required")) {
        if (!Core_16()) Set_flag("Sin_required");
        // Setting this before the next test lets a program with DTMF alone go through the FREQOUT
        // rule as well.
        Set_flag("Freqout_required");
    }
    if (Flag_is_set("Freqout_required") && !Core_16()) Set_flag("Sin_required");
    // SOUND's step waits in dl@us above 7 MHz (the 16-bit one counts its
    // own cycles).
    if (Flag_is_set("Sound_required") && Settings.XTAL > 7 && !Core_16()) Set_flag("Delayus_required");
    // SEROUT's string routine reads through the array routines as well (the
    // 16-bit sb@strout reads through FSR0 itself).
    if ((Flag_is_set("Sbstrout_required") && !Core_16()) || Flag_is_set("Mbstrout_required") ||
        Flag_is_set("Sombst_required"))
        Set_flag("Get_array_required");
    // Both cores also list this need in the Cstr row, but that takes effect when the block is
    // written; here it is known before row 1.
    if (Flag_is_set("Cstr_required")) Set_flag("Char_send_required");
    // The pin-number entries call c@pin, which stands before them.
    if (Any_flag_set("High_required Low_required Input_required Output_required")) Set_flag("Pin_lookup_required");
    // Stands after the string rules, because those may have set Get_array_required: a program with
    // just Mbstrout_required gets Get_array_required above and, through this loop, Fin_required
    // and Find_address_required.
    for (std::string_view array : {"Put_array_required", "Get_array_required", "Put_warray_required",
                                   "Get_warray_required"}) {
        if (!Flag_is_set(array)) continue;
        // The four rows list the same two flags, so setting them here moves the request forward to
        // before row 1 without widening it.
        Set_flag("Fin_required");
        Set_flag("Find_address_required");
    }
}

}  // namespace quarlo
