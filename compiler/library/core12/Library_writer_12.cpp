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
#include "library/core12/Gosub_stack_12.h"
#include "library/common/Library_emission.h"
#include "library/common/Library_listing.h"
#include "library/core12/Library_macros_12.h"
#include "library/common/Library_file.h"
#include "symbols/Hardware_registers.h"
#include "symbols/Part_memory.h"

namespace quarlo {

Library_12_record Library12;

namespace {

// The register the device include gives a port: a one-port device names
// PORTB GPIO.
std::string_view Port_name12(std::string_view port) {
    return !Library_has_register(port) && port == "PORTB" && Library_has_register("GPIO") ? "GPIO" : port;
}

}  // namespace

std::string Macro_reg12(std::string_view name) {
    const std::string_view reg = Port_name12(name);
    return Library_has_register(reg) ? Library_register(reg) : "0";
}

std::string Port_reg12(std::string_view port) { return Library_register(Port_name12(port)); }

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

namespace {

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

void Write_routine_rows_12(std::span<const Library_row_12> rows) {
    for (const auto& row : rows) {
        if (!Condition_holds(row)) continue;
        if (row.preset) {
            Set_flags(row.sets_in_turn);
            continue;
        }
        if (row.writer == nullptr) {
            const auto first = row.labels.substr(0, row.labels.find(' '));
            Library_failure("The runtime library routine '" + std::string(first) + "' (" + std::string(row.flag) +
                            ") is not available for 12-bit core devices in this compiler yet");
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
    Write_library_bank_equates();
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

// The device starts at its last program word and runs on into address 0.
// On a part with an on-board oscillator that word is the factory's
// calibration (movlw k): the HEX holds a word there only when SET_OSCCAL
// gives a value of its own, so that a programmer which writes the whole
// image never replaces the factory value with another. A bare SET_OSCCAL
// takes the value the factory word leaves in W.
void Write_reset_vector() {
    const auto m = static_cast<uint32_t>(Program_memory_end());
    if (Flag("Osccal_required")) {
        const std::string value = std::to_string(Settings.Osccal_value);
        if (Flag("Osccal_256_required")) L("\torg\t255"), L("\tmovlw " + value);
        if (Flag("Osccal_512_required")) L("\torg\t511"), L("\tmovlw " + value);
        if (Flag("Osccal_1024_required")) L("\torg\t1023"), L("\tmovlw " + value);
        if (Flag("Osccal_2048_required")) L("\torg\t2047"), L("\tmovlw " + value);
        L("\torg 0");
        Ins12("movwf OSCCAL");
        Ins12("goto Start@");
        return;
    }
    if (Device.Onboard_oscillator == 0) {
        if (m == 256 || m == 512 || m == 1024 || m == 2048) L("\torg\t" + std::to_string(m - 1));
        L("\tnop");
    }
    L("\torg\t0");
    Ins12("goto Start@");
}

// OPTION's T0CS (bit 5) set, as after a reset, makes Timer0 count its clock
// pin and takes that pin from the port whatever TRIS says. A part whose
// header names no T0CKI pin of its own (12F508/509/510, 10F2xx, 16F505/506,
// 12F519) has the clock input on a port pin (GP2, RC5, RB5): the start-up
// writes OPTION with T0CS clear (the rest as after a reset), so every pin
// is a port pin. A program that counts on that pin writes OPTION itself.
constexpr int Option_at_start_12 = 223;

bool Timer0_clock_on_port_pin_12() { return !Device.Assembler_names.contains("T0CKI"); }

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
        // The library's own wake-up (W@K): the watchdog woke the part (TO
        // and PD clear) from the sleep of e@sleep, which set SLP@F bit 0
        // just before it; the return goes on in sn@ze or dl@s. TO and PD
        // alone cannot tell it: a SLEEP without an amount leaves them the
        // same, and a watchdog time-out or an MCLR reset while the program
        // runs leaves PD clear after any sleep. Every other start clears
        // SLP@F (at power-on RAM holds anything).
        Ins12("btfsc {STATUS},NOT_TO");
        Ins12("goto W@U");
        Ins12("btfsc {STATUS},NOT_PD");
        Ins12("goto W@U");
        Ins12("btfss {SLP@F},0");
        Ins12("goto W@U");
        Ins12("W@K", "clrf {SLP@F}");
        Ins12("movfw {OPTION_REG}");
        Ins12("option");
        for (char letter : ports) {
            Ins12("movfw " + R(std::string("TRIS") + letter));
            Ins12("tris " + Port_reg12(std::string("PORT") + letter));
        }
        Write_digital_pins_12();
        Ins12("retlw 0");
        L("W@U");
        Ins12("clrf {SLP@F}");
    }
    Ins12("movlw 255");
    for (char letter : ports) Ins12("movwf " + R(std::string("TRIS") + letter));
    if (Timer0_clock_on_port_pin_12()) {
        Ins12("movlw " + std::to_string(Option_at_start_12));
        Ins12("movwf {OPTION_REG}");
        Ins12("option");
    } else {
        Ins12("movwf {OPTION_REG}");
    }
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
        Library_option_failure({"XTAL"}, "XTAL " + std::to_string(Settings.XTAL) +
                                             " is not a valid oscillator frequency: the library cannot time its "
                                             "routines");
        return false;
    }
    if (Settings.SERIAL_BAUD <= 0) {
        Library_option_failure({"SERIAL_BAUD"}, "SERIAL_BAUD " + std::to_string(Settings.SERIAL_BAUD) +
                                                    " is not a valid baud rate: the library cannot time its serial "
                                                    "routines");
        return false;
    }
    const int64_t xtal = Settings.XTAL;
    Library12.Serial_bit_time = 1000000 / Settings.SERIAL_BAUD - 52 / xtal;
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

void Write_routine_blocks_12(std::span<const Library_row_12> rows) {
    Take_timing_values();
    Write_routine_rows_12(rows);
}

uint32_t Write_library_file_12(std::span<const Library_row_12> rows) {
    Library.reset();
    Library12.reset();
    std::string inc_path = Inc_folder();
    if (!inc_path.empty() && inc_path.back() != '/') inc_path.push_back('/');

    if (!Is_device_name(Settings.Device_name)) {
        Library_option_failure({"DEVICE"},
                               "The device name '" + Settings.Device_name + "' cannot name a device include file");
        return 0;
    }
    if (!Take_timing_values()) return 0;

    // The file must be creatable before anything is written, so an older
    // file never stands for this compile's library.
    if (!Save_library_file()) {
        Show_message_box("Unable to Create " + Compile.Library_file_name + "\r\nMake sure it's not Write Protected");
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
    Write_routine_rows_12(rows);
    const uint32_t result = Library.Library_word_counter;
    Write_startup_code_12();
    Warn_on_deep_gosub();

    // A file that cannot be written whole is a failure, not a library.
    if (!Save_library_file()) return 0;
    return result;
}

}  // namespace quarlo
