#include "library/core12/Library_writer_12.h"

#include <cstdio>
#include <span>

#include "source/Compile_state.h"
#include "source/Message_boxes.h"
#include "symbols/Device_file.h"
#include "source/File_paths.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "source/Source_loader.h"
#include "symbols/Symbol_services.h"
#include "symbols/Variable_table.h"
#include "library/shared/Array_routines.h"
#include "library/core12/Arithmetic_routines_12.h"
#include "library/shared/Button_routines.h"
#include "library/core12/Clear_lookup_routines_12.h"
#include "library/core12/I2c_routines_12.h"
#include "library/core12/One_wire_routines_12.h"
#include "library/shared/Shift_routines.h"
#include "library/core12/Delay_routines_12.h"
#include "library/core12/Gosub_stack_12.h"
#include "library/shared/Keypad_routines.h"
#include "library/common/Library_emission.h"
#include "library/common/Library_listing.h"
#include "library/core12/Library_macros_12.h"
#include "library/common/Library_file.h"
#include "library/Library_writers.h"
#include "library/core12/Pin_routines_12.h"
#include "library/shared/Pulse_routines.h"
#include "library/core12/Lcd_routines_12.h"
#include "library/core12/Number_output_routines_12.h"
#include "library/common/Requirement_table.h"
#include "library/shared/Sound_routines.h"
#include "library/shared/Serial_routines.h"
#include "library/core12/Trig_compare_routines_12.h"
#include "symbols/Hardware_registers.h"

namespace quarlo {

Library_12_record Library12;

int32_t Write_library_12() { return static_cast<int32_t>(Write_library_file_12()); }

std::string Macro_reg12(std::string_view name) {
    if (!Library_has_register(name)) {
        // Port registers the device include names GPIO on a one-port device.
        if (name == "PORTB" && Library_has_register("GPIO")) return Library_register("GPIO");
        return "0";
    }
    return Library_register(name);
}

std::string Port_reg12(std::string_view port) {
    if (!Library_has_register(port) && port == "PORTB" && Library_has_register("GPIO")) return Library_register("GPIO");
    return Library_register(port);
}

void Ins12(std::string_view text) { T("\t" + std::string(text)); }

void Ins12(std::string_view label, std::string_view text) {
    if (label.empty()) return Ins12(text);
    T(std::string(label) + " " + std::string(text));
}

bool Port_a_present_12() { return Symbol_port_a_present(); }
bool Port_c_present_12() { return Symbol_port_c_present(); }

std::string Ports_present_12() {
    std::string letters;
    for (char letter : {'A', 'B', 'C', 'D', 'E'})
        if (letter == 'B' || Symbol_port_present(letter)) letters.push_back(letter);
    return letters;
}

uint32_t Program_words_12() { return static_cast<uint32_t>(Device.AVAILABLE_RAM); }

uint32_t Gosub_return_address_12() {
    const uint32_t m = Program_words_12();
    return m - (m >> 10) - 4;
}

namespace {

// One row of the writing order: the flag that selects the block (or a
// working condition), the block's labels, the flags it sets in turn
// (blank-separated) and its writer. A pre-set row writes nothing and sets
// its flags when the condition holds. A writer of nullptr is a routine that
// is not part of this compiler yet: requesting it is an error.
struct Library_row_12 {
    int number;
    std::string_view flag;
    std::string_view labels;
    std::string_view sets_in_turn;
    Library_block_writer writer;
    bool preset = false;
};

bool Flag(std::string_view name) { return Routine_requested(name); }

void Set_flags(std::string_view list) {
    while (!list.empty()) {
        const auto blank = list.find(' ');
        const auto name = list.substr(0, blank);
        if (!name.empty()) Request_routine(name);
        if (blank == std::string_view::npos) break;
        list.remove_prefix(blank + 1);
    }
}

// The conditions that are not plain requirement flags.
bool Gosub_used_12() { return Flag("Gosub_used") || Flag("Gosub_required"); }
bool Vector_jump_used_12() { return Flag("Vector_jump_used") || Flag("Vector_goto_required"); }

bool Any_flag(std::initializer_list<std::string_view> names) {
    for (auto name : names)
        if (Flag(name)) return true;
    return false;
}

bool Condition_holds(const Library_row_12& row) {
    if (row.flag == "Gosub_used") return Gosub_used_12();
    if (row.flag == "Vector_jump_used") return Vector_jump_used_12();
    if (row.flag == "sleep routine written") return Library12.Sleep_written;
    if (row.flag == "shift routine written") return Library12.Shift_written;
    // The MIN and MAX routines call comparisons written before them; any
    // entry of their chains requests the comparison.
    if (row.flag == "Min_required" && row.preset)
        return Any_flag({"Min_byte_required", "Min_word_required", "Min_required"});
    if (row.flag == "Max_required" && row.preset)
        return Any_flag({"Max_byte_required", "Max_word_required", "Max_required"});
    if (row.flag == "Pin_number_entries")
        return Any_flag({"High_required", "Low_required", "Input_required", "Output_required"});
    return Flag(row.flag);
}

void Cmp(const char* op, int kind) {
    if (kind == 0) Write_compare_byte_entry_12(op);
    else if (kind == 1) Write_compare_word_entry_12(op);
    else Write_compare_full_entry_12(op);
}

constexpr Library_row_12 Rows[] = {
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

// Flags a block sets only under a condition.
void Set_conditional_flags(const Library_row_12& row) {
    if (row.number == 71 && Any_flag({"Min_byte_required", "Min_word_required", "Min_required"}))
        Request_routine("Max_min_jump_required");
    if (row.number == 80 && Settings.XTAL > 4) Request_routine("Delayus_required");
    if (row.number == 60 || row.number == 61) Library12.Sleep_written = true;
    if (row.number == 63 || row.number == 78) Library12.Shift_written = true;
    if (row.number == 29 || row.number == 30 || row.number == 31 || row.number == 33 || row.number == 48)
        Library12.Bpf_in_use = true;
}

void Write_routine_rows_12() {
    for (const auto& row : Rows) {
        if (!Condition_holds(row)) continue;
        if (row.preset) {
            Set_flags(row.sets_in_turn);
            continue;
        }
        if (row.writer == nullptr) {
            const auto first = row.labels.substr(0, row.labels.find(' '));
            Library_failure("\tThe runtime library routine '" + std::string(first) + "' (" + std::string(row.flag) +
                            ") is not available for 12-bit core devices in this compiler yet.");
            continue;
        }
        Set_flags(row.sets_in_turn);
        Set_conditional_flags(row);
        row.writer();
    }
}

// A path as comment text: a control character (a line break in a file
// name) would end the comment and start an assembler line.
std::string Comment_text(const std::string& path) {
    std::string text = path;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return text;
}

void Write_file_list() {
    L("LIST");
    L(";{");
    L(";FILE F1 = " + Comment_text(Compile.Source_name));
    for (uint32_t i = 1; i < Include_table.Count && i < Include_table.Paths.size(); ++i)
        L(";FILE F" + std::to_string(i + 1) + " = " + Comment_text(Include_table.Paths[i]));
    L(";}");
}

void Write_variable_listing() {
    L(";[Variable Listing]");
    // The 12-bit library lists only BYTE and WORD variables by size.
    auto sized = [](const Variable_entry& entry) -> std::string {
        if (entry.kind == Kind_byte) return Listing_head(entry) + ",DT_BYTE,1";
        if (entry.kind == Kind_word) return Listing_head(entry) + ",DT_WORD,2";
        return {};
    };
    if (Settings.SHOW_SYSTEM_VARIABLES != 0)
        for (const auto& entry : Symbols.Variable_table)
            if (entry.declaration_kind == Decl_system || entry.declaration_kind == Decl_no_list)
                if (std::string line = sized(entry); !line.empty()) L(line);
    for (const auto& entry : Symbols.Variable_table) {
        if (entry.listed != 1) continue;
        if (std::string line = Listed_entry_line(entry, sized); !line.empty()) L(line);
    }
    L(";[End Listing]");
}

// The banner: the six pieces on one comment line, ending in LIST.
void Write_banner() {
    L("NOLIST");
    std::string line;
    for (const auto& piece : Banner_lines()) line += piece;
    L(line + "LIST");
}

bool Is_device_name(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

void Write_device_selection(const std::string& inc_path) {
    // Assembler variables are defined from column 0: gpasm refuses them
    // indented.
    if (Settings.Config_given_flag != 0) L("CONFIG_REQ = 1");
    if (Settings.WATCHDOG != 0) L("WATCHDOG_REQ = 1");
    const std::string& device = Settings.Device_name;
    L("\tLIST  P = " + device + ", f = INHX8M, w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255");
    const bool plain = device == "RF509AG" || device == "RF509AF";
    L("\t#include \"" + inc_path + (plain ? "" : "P") + device + ".lpb\"");
}

void Write_device_equates() {
    auto equate = [](const std::string& name, int64_t value) {
        L(name + " = " + std::to_string(value));
    };
    equate("XTAL", Settings.XTAL);
    equate("_CORE", Device.Device_core);
    equate("_MAXMEM", Device.AVAILABLE_RAM);
    equate("_EEPROM", Device.EEPROM_SIZE);
    equate("_PAGES", Device.PIC_PAGES);
    equate("_BANKS", Device.ACTUAL_BANKS);
    equate("_USART", Device.ONBOARD_UART);
    equate("_USB", Device.ONBOARD_USB);
    equate("_FLASH", Device.FLASH_CAPABLE);
    equate("RAM_BANKS", Device.RAM_BANKS);
    equate("BANK0_START", Device.BANK_START[0]);
    equate("BANK0_END", Device.BANK_END[0]);
    for (std::size_t bank = 1; bank <= 3; ++bank) {
        if (Device.BANK_START[bank] <= 0) continue;
        equate("BANK" + std::to_string(bank) + "_START", Device.BANK_START[bank]);
        equate("BANK" + std::to_string(bank) + "_END", Device.BANK_END[bank]);
    }
    L("ram_bank = 0");
    L("G@C = 0");
}

void Write_system_variable_equates_12() {
    for (const auto& entry : Symbols.Variable_table) {
        const auto kind = entry.declaration_kind;
        if (kind != Decl_system && kind != Decl_no_list && kind != Decl_no_list_constant) continue;
        L(entry.name + " = " + std::to_string(entry.address));
        if (entry.name == "S@ST") Library12.Sst_address = entry.address;
        if (entry.name == "S@STP") Library12.Sstp_address = entry.address;
    }
}

void Write_reset_vector() {
    const uint32_t m = Program_words_12();
    if (Flag("Osccal_required")) {
        const std::string value = std::to_string(Settings.Osccal_value);
        if (Flag("Osccal_512_required")) L("\torg\t511"), L("\tmovlw " + value);
        if (Flag("Osccal_1024_required")) L("\torg\t1023"), L("\tmovlw " + value);
        if (Flag("Osccal_2048_required")) L("\torg\t2047"), L("\tmovlw " + value);
        L("\torg 0");
        Ins12("movwf OSCCAL");
        Ins12("goto Start@");
        return;
    }
    if (m == 512 || m == 1024 || m == 2048) L("\torg\t" + std::to_string(m - 1));
    L("\tnop");
    L("\torg\t0");
    Ins12("goto Start@");
}

// The pins of a part with an A/D converter or comparators start digital, as
// on the other 12-bit parts; also after a wake-up, which resets them too.
void Write_digital_pins_12() {
    for (const auto& sw : Analogue_switches_12)
        if (Library_has_register(sw.reg)) Ins12("bcf " + R(sw.reg) + "," + std::to_string(sw.bit));
}

void Write_startup_code_12() {
    L("Start@ equ $");
    Ins12("clrf {FSR}");
    const std::string ports = Ports_present_12();
    if (Library12.Sleep_written) {
        const std::string status = R("STATUS");
        Ins12("btfsc " + status + ",NOT_TO");
        Ins12("goto W@U");
        Ins12("btfsc " + status + ",NOT_PD");
        Ins12("goto W@U");
        Ins12("movfw {OPTION_REG}");
        Ins12("option");
        for (char letter : ports) {
            Ins12("movfw " + R(std::string("TRIS") + letter));
            Ins12("tris " + Port_reg12(std::string("PORT") + letter));
        }
        Write_digital_pins_12();
        Ins12("retlw 0");
        L("W@U");
    }
    Ins12("movlw 255");
    for (char letter : ports) Ins12("movwf " + R(std::string("TRIS") + letter));
    Ins12("movwf {OPTION_REG}");
    Write_digital_pins_12();
    if (Library12.Bpf_in_use) Ins12("clrf {BPF}");
    if (Gosub_used_12()) {
        Ins12("movlw {S@ST}");
        Ins12("movwf {S@STP}");
    }
}

// The timing values; XTAL 0 or SERIAL_BAUD 0 cannot time anything and are
// reported instead of being divided by.
bool Take_timing_values() {
    if (Settings.XTAL <= 0) {
        Library_failure("\tXTAL " + std::to_string(Settings.XTAL) +
                        " is not a valid oscillator frequency: the library cannot time its routines.");
        return false;
    }
    if (Settings.SERIAL_BAUD <= 0) {
        Library_failure("\tSERIAL_BAUD " + std::to_string(Settings.SERIAL_BAUD) +
                        " is not a valid baud rate: the library cannot time its serial routines.");
        return false;
    }
    const int64_t xtal = Settings.XTAL;
    Library12.Serial_bit_time = 1000000 / Settings.SERIAL_BAUD - 52 / xtal;
    Library12.Millisecond_passes = (xtal * 50) >> 2;
    Library12.Millisecond_loop = 1000 - 36 / xtal;
    Library12.Sound_value = 50 - 224 / xtal;
    return true;
}

void Warn_on_deep_gosub() {
    if (!Gosub_used_12()) return;
    std::string warning;
    if (Static_gosub_depth_12(&warning) > Gosub_stack_depth_12 && !warning.empty()) {
        Lists.Message_list.append(warning);
        Compile.Warning_flag = 1;
    }
}

}  // namespace

void Write_routine_blocks_12() {
    Take_timing_values();
    Write_routine_rows_12();
}

uint32_t Write_library_file_12() {
    Library.reset();
    Library12.reset();
    std::string inc_path = Inc_folder();
    if (!inc_path.empty() && inc_path.back() != '/') inc_path.push_back('/');

    if (!Is_device_name(Settings.Device_name)) {
        Library_failure("\tThe device name '" + Settings.Device_name + "' cannot name a device include file.");
        return 0;
    }
    if (!Take_timing_values()) return 0;

    // The file must be creatable before anything is written, so an older
    // file never stands for this compile's library.
    if (std::string reason; !Library.Lines.save(Compile.Library_file_name, &reason)) {
        const std::string& path = Compile.Library_file_name;
        Show_message_box("Unable to Create " + path + "\r\nMake sure it's not Write Protected");
        Library_failure("Unable to Create Library file " + path + ": " + reason);
        return 0;
    }
    if (Library_has_register("BPF")) Library12.Bpf_in_use = true;

    Write_file_list();
    Write_variable_listing();
    Write_banner();
    Write_device_selection(inc_path);
    Write_device_equates();
    if (Settings.Config_given_flag != 0 && !Settings.Config_text.empty()) L(Settings.Config_text);
    Write_system_variable_equates_12();
    L("\t#Define TRISIO TRISB");
    Write_library_macros_12();
    Write_reset_vector();
    Write_routine_rows_12();
    const uint32_t result = Library.Library_word_counter;
    Write_startup_code_12();
    Warn_on_deep_gosub();

    // A file that cannot be written whole is a failure, not a library.
    if (std::string reason; !Library.Lines.save(Compile.Library_file_name, &reason)) {
        Library_failure("Unable to Create Library file " + Compile.Library_file_name + ": " + reason);
        return 0;
    }
    return result;
}

}  // namespace quarlo
