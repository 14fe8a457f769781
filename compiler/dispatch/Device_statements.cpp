#include "dispatch/Device_statements.h"
#include "writer/Writer_context.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "source/Compile_state.h"
#include "statements/flow/Macros.h"
#include "symbols/Device_file.h"
#include "symbols/Hardware_registers.h"
#include "source/Instruction_trace.h"
#include "writer/Bank_selection.h"
#include "writer/Flow_writers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "statements/flow/Macros.h"
#include "source/Text_utils.h"
#include "symbols/Settings_record.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

void Skip_equals_sign() {
    if (Peek_char() == '=') Source.Current_line.cursor += 1;
}

// Reads "[GOTO] label" into Token_buffer; false (with error 17 "LABEL")
// when no label follows.
bool Read_handler_label() {
    Get_token();
    if (Source.Token_buffer == "GOTO") Get_token();
    if (Source.Token_buffer.empty()) {
        Report_error(Error_missing, "LABEL");
        return false;
    }
    if (Source.Token_buffer.size() > Handler_label_max_length) {
        Report_error(Error_text, "Label name '" + Source.Token_buffer + "' is longer than 32 characters");
        return false;
    }
    return true;
}


// The device's name as the statement gives it; a name in quotes (which no
// device has) is taken as written, quotes and all, so that the message of the
// unknown device names what was written, not the code of its first digit.
std::string Read_device_name() {
    auto& line = Source.Current_line;
    if (Peek_char() != '"') {
        Get_token();
        return Source.Token_buffer;
    }
    const uint32_t start = line.cursor;
    line.cursor += 1;
    while (!line.At_end() && line.Text_at(line.cursor) != '"') line.cursor += 1;
    if (!line.At_end()) line.cursor += 1;
    return line.text.substr(start, line.cursor - start);
}

}  // namespace

// A later DEVICE replaces an earlier one. The last DEVICE of pass 1 names
// the part whose device file the driver loads before pass 2, and the whole
// program is compiled for that part; from pass 2 on Device_name stays its
// name, so that every message names the part the code is for. The
// replacement is warned of on the line of the later DEVICE.
void Compile_device() {
    Compile.Device_known_flag = 1;
    Compile.Default_device_flag = 0;
    Skip_equals_sign();
    const std::string name = Read_device_name();
    Note_declare_place("DEVICE");
    const std::string earlier = std::exchange(Settings.Device_statement_name, name);
    if (Compile.Pass_number <= 1) Settings.Device_name = name;
    if (!earlier.empty() && earlier != name)
        Report_warning(Warning_text, "DEVICE " + name + " replaces DEVICE " + earlier +
                                         " given above: the whole program is compiled for the " +
                                         Settings.Device_name);
}

void Compile_set_osccal() {
    if (Device.Onboard_oscillator == 0) {
        Report_error(Error_text, "No on-board oscillator on this device");
        return;
    }
    Request_routine("Osccal_required");
    const int32_t words = Device.AVAILABLE_RAM;
    if (Device.Device_core == 12) {
        Get_token();
        if (Source.Token_buffer.empty()) return;
        Settings.Osccal_value = static_cast<int32_t>(Evaluate_constant(Source.Token_buffer) & 0xFF);
        if (words == 256) Request_routine("Osccal_256_required");
        else if (words == 512) Request_routine("Osccal_512_required");
        else if (words == 1024) Request_routine("Osccal_1024_required");
        else if (words >= 2048) Request_routine("Osccal_2048_required");
        return;
    }
    // The calibration value is read only on the 12-bit core; elsewhere it is
    // passed over.
    Get_token();
    if (words <= 1024) Request_routine("Osccal_1024_required");
    else if (words >= 2048) Request_routine("Osccal_2048_required");
}

void Compile_org() {
    const auto value = static_cast<uint32_t>(Symbol_evaluate_constant_expression());
    // The evaluator read the character that ended the value: a ':' and the
    // statement after it stay to be compiled.
    if (auto& line = Source.Current_line; line.cursor > 0) line.cursor -= 1;
    // Code placed at or above the fit limit (program memory less 2 words,
    // bytes on the 16-bit core) never fits: the last address ORG may name
    // is the one whose instruction ends on that limit.
    const bool bytes = Device.Device_core == 18;
    const int32_t limit = Program_fit_limit();
    const auto last = static_cast<uint32_t>(std::max<int32_t>(limit - (bytes ? 2 : 1), 0));
    if (value > last) {
        Report_error(Error_text, "ORG address " + std::to_string(value) +
                                     " is past the program memory a program may take: at most " +
                                     std::to_string(limit) + (bytes ? " bytes" : " words") + ". Only 0 to " +
                                     std::to_string(last) + " allowed");
        return;
    }
    // A 16-bit core instruction starts on an even byte address.
    if (bytes && value % 2 != 0) {
        Report_error(Error_text, "ORG address " + std::to_string(value) +
                                     " is odd: an instruction of a 16-bit core device starts at an even address");
        return;
    }
    Emit_line("\tOrg " + std::to_string(value));
}

void Compile_context() {
    Emit_line_label();
    Get_token();
    const std::string word = Source.Token_buffer;
    if (word.empty()) {
        Report_error(Error_missing, "SAVE or RESTORE");
        return;
    }
    if (Compile.Hardware_interrupt_flag == 0) return;
    if (word == "SAVE") {
        Report_warning(Warning_text, "CONTEXT saving not required. Command ignored");
        return;
    }
    // The handler's own return, as RETFIE inside the handler; in a macro's
    // body, where the macro is invoked (in the handler whose saves it gives
    // back).
    if (Note_context_restore_in_body()) return;
    Emit_interrupt_return();
}

namespace {

// The watchdog's enable field as the fuses leave it: every fuse's value
// ANDed (the assembler's "&"), from all ones, the erased part's value.
struct Watchdog_field_reader {
    std::optional<Watchdog_fuse_field> field = Watchdog_fuse_field_of_part();
    uint32_t value = ~0u;
    std::string fuse;

    void Take(uint32_t fuse_value, const std::string& written) {
        if (!field) return;
        value &= fuse_value;
        if (fuse.empty() && (value & field->mask) != field->on) fuse = written;
    }
    Config_watchdog Result() const {
        if (!field) return {};
        const uint32_t bits = value & field->mask;
        return {.read = true, .on = bits == field->on, .off = bits == field->off, .fuse = fuse, .bits = bits};
    }
};

// A fuse of an assembler line: a number as gpasm reads it, or a name of
// the device's symbols (gputils' leading underscore dropped) or a
// constant; nullopt for anything else (an expression the record does not
// work out).
std::optional<uint32_t> Assembler_fuse_value(std::string_view written) {
    const std::string term = Trim(written);
    if (const int64_t number = Assembler_number(term); number >= 0) return static_cast<uint32_t>(number);
    const std::string name = To_upper(term.starts_with("_") ? term.substr(1) : term);
    if (name.empty() || !Lookup_variable(0, name)) return std::nullopt;
    return static_cast<uint32_t>(Symbols.Current_operand.address);
}

// The configuration word an address operand of __CONFIG names, as
// Watchdog_fuse_field's `word`: on the 16-bit core CONFIG1L .. CONFIG7H
// (_CONFIG2H, or its address 0x300003); else "" for the first word
// (_CONFIG, _CONFIG1, 0x2007; the 12-bit core's one word) and "?" for
// another.
std::string Configuration_word_named(std::string_view operand) {
    const std::string upper = To_upper(Trim(operand));
    const std::string name = upper.starts_with("_") ? upper.substr(1) : upper;
    const int64_t address = Assembler_number(name);
    if (Device.Device_core == 18) {
        if (address >= 0x300000 && address < 0x30000E)
            return "CONFIG" + std::to_string((address - 0x300000) / 2 + 1) + ((address & 1) != 0 ? "H" : "L");
        return name;
    }
    if (name == "CONFIG" || name == "CONFIG1" || Device.Device_core == 12 || address == 0x2007) return "";
    return "?";
}

// The words of a list (CONFIG's settings, __CONFIG's operands) between
// the separator.
std::vector<std::string> Split_list(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(Trim(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// What an assembler configuration line does to the watchdog's field:
// writes another word or setting, writes it in a way the record does not
// work out, or writes it (the record then as the line leaves it).
enum class Config_line : uint8_t { other, unknown, field };

// __CONFIG [word,] fuse & fuse ...: the whole word written.
Config_line Read_config_directive(const Watchdog_fuse_field& field, std::string_view operands,
                                  Config_watchdog* config) {
    const std::vector<std::string> parts = Split_list(operands, ',');
    if (parts.size() > 2 || (parts.size() == 1 && Device.Device_core == 18)) return Config_line::unknown;
    if (parts.size() == 2 && Configuration_word_named(parts[0]) != field.word) return Config_line::other;
    Watchdog_field_reader reader;
    for (const std::string& fuse : Split_list(parts.back(), '&')) {
        const std::optional<uint32_t> value = Assembler_fuse_value(fuse);
        if (!value) return Config_line::unknown;
        reader.Take(*value, fuse);
    }
    *config = reader.Result();
    return Config_line::field;
}

// CONFIG setting = value, ...: the setting of the field alone changes it
// (WDT = OFF: the bits of the fuse WDT_OFF_2H, or of WDT_OFF on a 12- or
// 14-bit part; the field under any of its names, WDTE = OFF as well; a
// number is the field's value).
Config_line Read_config_settings(const Watchdog_fuse_field& field, std::string_view settings,
                                 Config_watchdog* config) {
    Config_line line = Config_line::other;
    for (const std::string& setting : Split_list(settings, ',')) {
        const std::vector<std::string> sides = Split_list(To_upper(setting), '=');
        if (sides.size() != 2 || std::ranges::find(Watchdog_field_names, sides[0]) == std::end(Watchdog_field_names))
            continue;
        uint32_t bits = 0;
        if (const int64_t number = Assembler_number(sides[1]); number >= 0) {
            bits = (static_cast<uint32_t>(number) << std::countr_zero(field.mask)) & field.mask;
        } else {
            const std::string suffix = field.word.empty() ? "" : "_" + field.word.substr(6);
            const std::optional<uint32_t> fuse = Assembler_fuse_value(sides[0] + "_" + sides[1] + suffix);
            if (!fuse) return Config_line::unknown;
            bits = *fuse & field.mask;
        }
        *config = {.read = true, .on = bits == field.on, .off = bits == field.off, .fuse = setting, .bits = bits};
        line = Config_line::field;
    }
    return line;
}

}  // namespace

// CONFIG [=] fuse, fuse, ...: a fuse is a name of the device's symbols
// (written as read), a constant (its value) or a number (its value). The
// watchdog's field of the value (Watchdog_config) is read from the fuses'
// bits: a CONFIG that leaves it on while the library's loops do not clear
// it (WATCHDOG off at the program's end) is warned of on its line.
void Compile_config() {
    if (Core_16()) {
        Report_error(Error_text, "CONFIG command not supported with 16-bit core devices");
        return;
    }
    std::string text = "\t__CONFIG ";
    Emit_line_label();
    Skip_equals_sign();
    Settings.Config_given_flag = 1;
    Scanner.Argument_count = 0;
    auto& line = Source.Current_line;
    bool failed = false;
    Watchdog_field_reader watchdog;
    for (;;) {
        Get_token();
        const std::string word = Source.Token_buffer;
        if (word == "WDT_OFF") {
            Settings.WATCHDOG = 0;
            Sync_writer_settings();
        }
        std::string fuse;
        if (!word.empty() && Is_number_start(word[0])) {
            const uint32_t value = Evaluate_constant(word);
            fuse = std::to_string(value);
            watchdog.Take(value, word);
        } else if (!word.empty() && Lookup_variable(0, word)) {
            const auto& op = Symbols.Current_operand;
            fuse = op.kind == Kind_constant ? std::to_string(static_cast<uint32_t>(op.address)) : word;
            watchdog.Take(static_cast<uint32_t>(op.address), word);
        } else {
            Report_error(Error_text, "Invalid Fuse setting [ " + word + " ]");
            failed = true;
            break;
        }
        if (text.size() + fuse.size() + 1 > Config_text_max_length) {
            Report_error(Error_text, "CONFIG fuse list is longer than 250 characters");
            failed = true;
            break;
        }
        text += fuse + "&";
        if (Next_argument() == 0) break;
        if (line.At_end()) break;
    }
    Settings.Config_text = text;
    if (failed) return;
    Check_end_of_statement();
    if (!Settings.Config_text.empty() && Settings.Config_text.back() == '&') Settings.Config_text.back() = ' ';
    Record_watchdog(watchdog.Result(), "");
}

void Note_assembler_config(std::string_view line) {
    const std::string_view written = line.substr(0, line.find(';'));
    const std::string text = To_upper(written);
    if (text.find("CONFIG") == std::string::npos) return;
    // The directive is the line's first word, or its second after a label.
    std::size_t at = 0;
    std::string directive;
    for (int word = 0; word < 2 && directive != "__CONFIG" && directive != "CONFIG"; ++word) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos) return;
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        directive = text.substr(at, end - at);
        at = end;
    }
    if (directive != "__CONFIG" && directive != "CONFIG") return;
    const std::optional<Watchdog_fuse_field> field = Watchdog_fuse_field_of_part();
    if (!field) return;
    const std::string_view operands = written.substr(at);
    Config_watchdog config;
    switch (directive == "__CONFIG" ? Read_config_directive(*field, operands, &config)
                                    : Read_config_settings(*field, operands, &config)) {
        case Config_line::other: return;
        case Config_line::unknown: Record_watchdog({}, Macros.Open_macro); return;
        case Config_line::field: Record_watchdog(config, Macros.Open_macro); return;
    }
}

void Compile_on_interrupt() {
    if (Device.Device_core == 12) {
        Report_error(Error_not_12bit, "INTERRUPTS");
        return;
    }
    if (!Read_handler_label()) return;
    Find_label(0, Source.Token_buffer);
    Note_assembler_target(Source.Token_buffer);
    Settings.Interrupt_label = Source.Token_buffer;
    Note_declare_place("ON_INTERRUPT");
    if (Core_16()) Settings.High_interrupt_label = Source.Token_buffer;
    Compile.Hardware_interrupt_flag = 1;
}

void Compile_on_low_interrupt() {
    if (Device.Device_core == 12) {
        Report_error(Error_not_12bit, "LOW PRIORITY INTERRUPTS");
        return;
    }
    if (Device.Device_core == 14) {
        Report_error(Error_text, "LOW PRIORITY INTERRUPTS not supported on 14-bit core devices");
        return;
    }
    if (!Read_handler_label()) return;
    // As ON_INTERRUPT's: a BASIC label or an ASM block's label (a missing
    // one is reported with the assembler's targets).
    Find_label(0, Source.Token_buffer);
    Note_assembler_target(Source.Token_buffer);
    Settings.Low_interrupt_label = Source.Token_buffer;
    Compile.Hardware_interrupt_flag = 1;
    // The low-priority vector keeps W, STATUS and BSR here: a high-priority
    // interrupt inside the low handler takes the shadow registers.
    for (const char* name : Low_interrupt_save_registers) Declare_system_variable(name);
}

void Compile_on_debug() {
    if (!Read_handler_label()) return;
    const std::string label = Source.Token_buffer;
    Find_label(1, label);
    Settings.Debug_record_flag = 1;
    Settings.Debug_routine_label = label;
    Declare_system_variable("DBG@ADDR");
    Declare_system_variable("DBG@ADDRH");
}

void Compile_on_soft_interrupt() {
    if (Device.Device_core == 12) {
        Report_error(Error_not_12bit, "INTERRUPTS");
        return;
    }
    if (Device.ONBOARD_USB == 1) {
        Report_error(Error_text, "BASIC interrupts cannot be implemented with USB");
        return;
    }
    // A second ON INTERRUPT is ignored, its label with it.
    if (Routine_requested("Basic_interrupts_used")) return Skip_rest_of_statement();
    if (!Read_handler_label()) return;
    const std::string label = Source.Token_buffer;
    Find_label(1, label);
    Request_routine("Basic_interrupts_used");
    Settings.Interrupt_check_flag = 1;
    Emit_bsf("INTCON", 7);
    if (Core_16()) Emit_bra("INT@LBL2");
    else Emit_jump("INT@LBL2");
    Emit_label_line("INT@LBL1");
    Emit_btfsc("INTCON", 7);
    Emit_plain_return();
    Emit_jump(label);
    Emit_label_line("INT@LBL2");
    Settings.Interrupt_check_label = "INT@LBL1";
}

}  // namespace quarlo
