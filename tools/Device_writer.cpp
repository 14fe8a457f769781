/*
 * Turns a Device_model into the text of the INF, lpb and NAM files, without touching the disk
 * itself. The three functions are independent, and each builds one string from front to back, so
 * the order of the calls is the order in the file. Lists keep the order the model holds them in,
 * with no sorting and no removal of duplicates. The same model therefore gives the same text,
 * which lets the caller compare it with the file on disk and skip the write.
 */
#include "Device_writer.h"

#include <cstdio>

namespace quarlo::tools {

namespace {

// Lines end in CR LF like every text file the compiler writes.
void Line(std::string& out, const std::string& text) {
    out += text;
    out += "\r\n";
}

void Value_line(std::string& out, const std::string& word, int64_t value) {
    Line(out, word + " = " + std::to_string(value));
}

// A name that fills the column still gets one space, so it cannot run into the EQU after it. At
// width 24 a 5-letter name gets 19 spaces and a 30-letter name gets one.
std::string Padded(const std::string& name, std::size_t width) {
    return name.size() >= width ? name + " " : name + std::string(width - name.size(), ' ');
}

// Four digits is a minimum, not a limit: 31 gives H'001F', while 0x300000 keeps its six digits. A
// 64-bit value needs at most 16 digits, so the buffer holds any result.
std::string Hex(int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "H'%04llX'", static_cast<unsigned long long>(value));
    return buffer;
}

}  // namespace

std::string Device_file_text(const Device_model& m) {
    std::string out;
    Value_line(out, "CORE", m.core);
    Value_line(out, "VARIABLE_RAM", m.variable_ram);
    Value_line(out, "AVAILABLE_RAM", m.program_size);
    if (m.core == 18) {
        Value_line(out, "PORTS", m.port_count);
        Value_line(out, "ONBOARD_ADC", m.adc);
        Value_line(out, "ADC_RESOLUTION", m.adc_resolution);
        Value_line(out, "EEPROM_SIZE", m.eeprom_size);
        Value_line(out, "RAM_BANKS", m.ram_banks);
        // This layout writes one START/END pair for each bank in the model, so the number of lines
        // varies with the device.
        for (std::size_t bank = 0; bank < m.banks.size(); ++bank) {
            Value_line(out, "BANK" + std::to_string(bank) + "_START", m.banks[bank].start);
            Value_line(out, "BANK" + std::to_string(bank) + "_END", m.banks[bank].end);
        }
        Value_line(out, "BANKA_START", m.access.start);
        Value_line(out, "BANKA_END", m.access.end);
        Value_line(out, "LFSR_CAPABLE", m.lfsr);
        Value_line(out, "ONBOARD_UART", m.uart);
        Value_line(out, "ONBOARD_USB", m.usb);
        Value_line(out, "FLASH_CAPABLE", m.flash);
        Value_line(out, "MSSP_TYPE", m.mssp);
        Value_line(out, "EEPROM_ADDRESS", m.eeprom_address);
        Value_line(out, "CCP_PINS", m.ccp_pins);
        Value_line(out, "UNUSED", 0);
    } else {
        Value_line(out, "PIC_PAGES", m.pages);
        Value_line(out, "ACTUAL_BANKS", m.actual_banks);
        Value_line(out, "PORTS", m.port_count);
        Value_line(out, "ONBOARD_ADC", m.adc);
        Value_line(out, "ADC_RESOLUTION", m.adc_resolution);
        Value_line(out, "EEPROM_SIZE", m.eeprom_size);
        // This layout has four bank pairs whatever the model holds. With two banks, BANK2 and
        // BANK3 are written from a default Ram_bank, so the words after them keep their line
        // positions.
        for (std::size_t bank = 0; bank < 4; ++bank) {
            Ram_bank b = bank < m.banks.size() ? m.banks[bank] : Ram_bank{};
            Value_line(out, "BANK" + std::to_string(bank) + "_START", b.start);
            Value_line(out, "BANK" + std::to_string(bank) + "_END", b.end);
        }
        Value_line(out, "RAM_BANKS", m.ram_banks);
        Value_line(out, "ONBOARD_UART", m.uart);
        Value_line(out, "ONBOARD_USB", m.usb);
        Value_line(out, "FLASH_CAPABLE", m.flash);
        Value_line(out, "MSSP_TYPE", m.mssp);
        Value_line(out, "EEPROM_ADDRESS", m.eeprom_address);
        Value_line(out, "ONBOARD_OSCILLATOR", m.oscillator);
        Value_line(out, "CCP_PINS", m.ccp_pins);
    }
    Line(out, "** HARDWARE REGISTERS **");
    for (const Header_symbol& r : m.registers) Value_line(out, r.name, r.value);
    // The groups run together here, without a heading or their config word.
    for (const Fuse_group& group : m.fuse_groups)
        for (const Header_symbol& fuse : group.fuses) Value_line(out, fuse.name, fuse.value);
    return out;
}

std::string Device_include_text(const Device_model& m) {
    std::string out;
    Line(out, ";  The " + m.name + " symbols the compiler and its library name.");
    Line(out, ";  gputils' processor header, then the names this compiler adds to it.");
    Line(out, "\t#include <" + m.header_file + ">");
    if (!m.lpb_aliases.empty()) {
        Line(out, "");
        Line(out, ";  Other names of the header's registers and bits");
        for (const auto& [name, target] : m.lpb_aliases) Line(out, Padded(name, 24) + "EQU  " + target);
    }
    for (const Fuse_group& group : m.fuse_groups) {
        Line(out, "");
        // The config word is empty when Parse_header found no address symbol for the group.
        Line(out, group.config_word.empty() ? ";  Config fuses" : ";  Config fuses of " + group.config_word);
        for (const Header_symbol& fuse : group.fuses) Line(out, Padded(fuse.name, 24) + "EQU  " + Hex(fuse.value));
    }
    return out;
}

std::string Device_names_text(const Device_model& model) {
    std::string text;
    for (const std::string& name : model.assembler_names) text += name + "\r\n";
    return text;
}

}  // namespace quarlo::tools
