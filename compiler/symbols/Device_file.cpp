/*
 * Turns a device's text file into the one device table and answers questions about the part from
 * it. Load_device_file checks the name, finds the path and has Read_device_file decode the header
 * by line position, then adds the assembler names from the .NAM file. Value lines go through the
 * compiler's own scanner, so reading a file overwrites the current line held in Source. The small
 * query functions read the table and mean nothing until a load has filled it.
 */
#include "symbols/Device_file.h"

#include <algorithm>
#include <charconv>

#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "source/Scanner.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"

namespace quarlo {

namespace {
Device_info Device_table;
}  // namespace

// A reference, not a copy: what is written through Writable_device_table shows here at once.
const Device_info& Device = Device_table;

Device_info& Writable_device_table() { return Device_table; }

namespace {

constexpr std::string_view Register_marker = "** HARDWARE REGISTERS **";

// Header lines of the 12-bit and 14-bit layout.
constexpr int Header_lines_small_core = 25;

// Signed decimal, else 0; 65535 stands for -1.
int32_t Device_number(std::string_view text) {
    int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be the number: "12A" stops before last and gives 0, as do a leading plus
    // sign and a value beyond 32 bits.
    if (text.empty() || ec != std::errc{} || end != last) return 0;
    return value == 65535 ? -1 : value;
}

Device_load_result Failure(Device_load_status status, std::string message) {
    return Device_load_result{status, std::move(message)};
}

bool Is_rf509(std::string_view name) { return name == "RF509AF" || name == "RF509AG"; }

// Why gputils' part of this name got no device file ("" when it is no
// part gputils knows): INC/LEFT_OUT.TXT, one "<NAME>\t<reason>" a line.
std::string Left_out_reason(const std::string& name) {
    Text_list left_out;
    if (!left_out.load(Join_path(Inc_folder(), "LEFT_OUT.TXT"))) return "";
    for (const auto& line : left_out.lines()) {
        const auto tab = line.find('\t');
        // Compares everything before the tab, so a name that is only the start of a listed one
        // does not match.
        if (tab != std::string::npos && line.compare(0, tab, name) == 0) return line.substr(tab + 1);
    }
    return "";
}

// The message for a device without a device file: the part's own reason
// when gputils knows it, a hint when the name carries the "PIC" prefix or
// stands in quotes.
std::string Unknown_device_text(const std::string& name) {
    const std::string unknown = "\t'" + name + "' PICmicro device not recognised by the compiler.";
    if (name.size() > 3 && name.compare(0, 3, "PIC") == 0) {
        const std::string plain = name.substr(3);
        // The hint appears only when the shortened name has a device file, so PIC16F84 is answered
        // with 16F84 only if P16F84.INF exists.
        if (File_exists(Device_file_path(plain)))
            return unknown + " Write the device name without PIC: DEVICE " + plain;
    }
    if (name.size() > 2 && name.front() == '"' && name.back() == '"') {
        // Device files are looked up by upper-case name, so the text between the quotes is raised
        // first.
        const std::string plain = To_upper(name.substr(1, name.size() - 2));
        if (File_exists(Device_file_path(plain)))
            return unknown + " Write the device name without quotes: DEVICE " + plain;
    }
    const std::string reason = Left_out_reason(name);
    if (!reason.empty()) return "\t'" + name + "' PICmicro device not supported by the compiler: " + reason + ".";
    return unknown;
}

}  // namespace

void Read_device_line(std::string_view line) {
    Current_line_record& current = Source.Current_line;
    current.clear();
    current.text = Trim(line);
    // Cut before the upper-case copy is made, so that text, upper and length describe the same
    // line.
    if (current.text.size() > static_cast<std::size_t>(Current_line_record::Max_length))
        current.text.resize(static_cast<std::size_t>(Current_line_record::Max_length));
    current.upper = To_upper(current.text);
    current.length = static_cast<int32_t>(current.upper.size());
}

int32_t Read_device_value(std::string_view line, std::string* word) {
    Read_device_line(line);
    Get_token();
    // Saved now because the second Get_token replaces Token_buffer with the value.
    Source.Statement_word = Source.Token_buffer;
    if (word) *word = Source.Token_buffer;
    // Called for its effect on the cursor: it passes the blanks, so that the increment below steps
    // over the separator and not over a blank.
    Peek_char();
    Source.Current_line.cursor++;  // the one separator character
    Get_token();
    return Device_number(Source.Token_buffer);
}

bool Is_core_16() { return Device.Device_core == 18; }

int32_t Core_ram_banks() { return Device.Device_core == 18 ? Device_info::Max_banks : 4; }

int32_t Ram_bank_size() { return Device.Device_core == 12 ? 32 : Device.Device_core == 18 ? 256 : 128; }

int32_t Data_memory_size() {
    // A PIC18 addresses 16 banks of 256 bytes, its registers in the last.
    if (Device.Device_core == 18) return Ram_bank_size() * Core_ram_banks();
    // ACTUAL_BANKS is the highest bank number, hence the 1 added: on the 14-bit core 1 gives 2 x
    // 128 = 256 addresses. A count outside 1 to 4 falls back to all four banks, 512.
    const int32_t banks = Device.ACTUAL_BANKS + 1;
    return Ram_bank_size() * (banks >= 1 && banks <= Core_ram_banks() ? banks : Core_ram_banks());
}

// AVAILABLE_RAM counts bytes on this core; exactly 65536 does not qualify, as its last address,
// 65535, still fits 16 bits.
bool Code_above_64k() { return Device.Device_core == 18 && Device.AVAILABLE_RAM > 65536; }

std::string Device_file_path(std::string_view device_name) {
    std::string name(device_name);
    std::string file = Is_rf509(name) ? name + ".INF" : "P" + name + ".INF";
    return Join_path(Inc_folder(), file);
}

Device_load_result Read_device_file(const std::string& path, Device_info& into) {
    Text_list file;
    if (!File_exists(path) || !file.load(path))
        return Failure(Device_load_status::Missing, "\tDevice file '" + path + "' not found.");
    const std::vector<std::string>& lines = file.lines();
    const int line_count = static_cast<int>(lines.size());
    auto damaged = [&](const std::string& why) {
        return Failure(Device_load_status::Malformed, "\tDevice file '" + path + "' is damaged: " + why + ".");
    };
    auto too_short = [&](int needed) {
        return damaged("it has " + std::to_string(line_count) + " lines where its header needs " +
                       std::to_string(needed));
    };
    // Enough lines for the three fields both layouts share. The core is not known yet, so the
    // message names the small-core length.
    if (line_count < 3) return too_short(Header_lines_small_core);
    // Does no range check of its own: each index must lie below a line count already tested.
    auto value = [&](int index) { return Read_device_value(lines[static_cast<std::size_t>(index)]); };

    // Work goes on in a copy, so a failure at any later line leaves the caller's record whole.
    // Fields that a layout does not set keep their former values.
    Device_info info = into;
    info.Device_core = static_cast<uint8_t>(value(0) & 0xFF);
    if (info.Device_core != 12 && info.Device_core != 14 && info.Device_core != 18)
        return damaged("core " + std::to_string(info.Device_core) + " is not 12, 14 or 18");
    info.Variable_RAM_size = value(1);
    info.AVAILABLE_RAM = value(2);

    if (info.Device_core == 18) {
        // Eight lines reach the bank count at index 7, on which the full length depends; 18 is the
        // length with no banks.
        if (line_count < 8) return too_short(18);
        info.Port_count = value(3);
        info.ONBOARD_ADC = value(4);
        info.ADC_RESOLUTION = value(5);
        info.EEPROM_SIZE = value(6);
        const int banks = value(7);
        // Also keeps the bank loop inside the two arrays, which have Max_banks entries.
        if (banks < 0 || banks > Device_info::Max_banks)
            return damaged("RAM_BANKS is " + std::to_string(banks) + ", more than " +
                           std::to_string(Device_info::Max_banks) + " or below 0");
        info.RAM_BANKS = banks;
        // Eight lines before the bank pairs and ten after them: 3 banks need 24 lines, of which
        // the last is not read.
        const int needed = 18 + 2 * banks;
        if (line_count < needed) return too_short(needed);
        // The copy may still hold the banks of a device loaded before, and the loop fills only the
        // first ones.
        info.BANK_START.fill(0);
        info.BANK_END.fill(0);
        int line = 8;
        for (int bank = 0; bank < banks; ++bank) {
            info.BANK_START[static_cast<std::size_t>(bank)] = value(line++);
            info.BANK_END[static_cast<std::size_t>(bank)] = value(line++);
            // Overwritten on each turn, so the last bank's end remains; with no banks the former
            // value stays.
            info.Last_bank_end = info.BANK_END[static_cast<std::size_t>(bank)];
        }
        info.BANKA_START = value(line++);
        info.BANKA_END = value(line++);
        info.Lfsr_capable = value(line++) != 0 ? 1 : 0;
        info.ONBOARD_UART = value(line++);
        info.ONBOARD_USB = value(line++);
        info.FLASH_CAPABLE = value(line++);
        info.MSSP_TYPE = value(line++);
        info.Eeprom_data_address = value(line++);
        info.Ccp_pins = value(line++);
        info.PIC_PAGES = 2;
        info.ACTUAL_BANKS = 2;
    } else {
        if (line_count < Header_lines_small_core) return too_short(Header_lines_small_core);
        info.PIC_PAGES = value(3);
        info.ACTUAL_BANKS = value(4);
        info.Port_count = value(5);
        info.ONBOARD_ADC = value(6);
        info.ADC_RESOLUTION = value(7);
        info.EEPROM_SIZE = value(8);
        for (std::size_t bank = 0; bank < 4; ++bank) {
            info.BANK_START[bank] = value(9 + 2 * static_cast<int>(bank));
            info.BANK_END[bank] = value(10 + 2 * static_cast<int>(bank));
        }
        info.RAM_BANKS = value(17);
        info.ONBOARD_UART = value(18);
        info.ONBOARD_USB = value(19);
        info.FLASH_CAPABLE = value(20);
        info.MSSP_TYPE = value(21);
        info.Eeprom_data_address = value(22);
        info.Onboard_oscillator = value(23);
        info.Ccp_pins = value(24);
    }
    info.Port_letters.clear();
    for (const Device_register& reg : Parse_device_registers(lines)) {
        const std::string& n = reg.name;
        // The length test keeps out longer names that begin with PORT, and the find test enters a
        // letter once even if its register is listed twice.
        if (n.size() == 5 && n.compare(0, 4, "PORT") == 0 && n[4] >= 'A' && n[4] <= 'K' &&
            info.Port_letters.find(n[4]) == std::string::npos)
            info.Port_letters.push_back(n[4]);
    }
    std::sort(info.Port_letters.begin(), info.Port_letters.end());
    // The only write to the caller's record, reached when every check has passed.
    into = info;
    return Device_load_result{Device_load_status::Loaded, ""};
}

Device_load_result Load_device_file(std::string_view device_name) {
    std::string name(device_name);
    if (name.size() > Device_name_max_length) {
        Compile.Device_known_flag = 0;
        return Failure(Device_load_status::Bad_name, "\t'" + name + "' device name is longer than " +
                                                         std::to_string(Device_name_max_length) +
                                                         " characters.");
    }
    std::string path = Device_file_path(name);
    if (!File_exists(path)) {
        Compile.Device_known_flag = 0;
        return Failure(Device_load_status::Missing, Unknown_device_text(name));
    }
    // Reads straight into the live table, which is sound because Read_device_file changes it only
    // on success.
    Device_load_result result = Read_device_file(path, Device_table);
    if (result) {
        // The header reader carries the former device's names over, so they are dropped here, but
        // only after a successful load. A missing .NAM file then leaves the set empty.
        Device_table.Assembler_names.clear();
        Text_list names;
        if (names.load(Change_extension(path, ".NAM")))
            for (const auto& line : names.lines())
                if (!line.empty()) Device_table.Assembler_names.insert(To_upper(line));
    }
    return result;
}

bool Device_has_port(char letter) {
    const int32_t count = Device.Port_count;
    if (count < 1 || letter < 'A' || letter > 'K') return false;
    if (count == 1) return letter == 'B';
    // Letters count from A: with 3 ports, C gives 2 and passes, while D gives 3 and fails. The
    // single-port case is settled above, since its port is B and not A.
    if (letter - 'A' >= count) return false;
    return Device.Port_letters.empty() || Device.Port_letters.find(letter) != std::string::npos;
}

bool Is_assembler_header_name(std::string_view name) {
    // The set's transparent comparison takes the string_view directly. Case matters here, as the
    // stored names are upper case.
    return Device.Assembler_names.find(name) != Device.Assembler_names.end();
}

std::vector<Device_register> Parse_device_registers(const std::vector<std::string>& lines) {
    std::vector<Device_register> registers;
    std::size_t index = 0;
    while (index < lines.size() && lines[index] != Register_marker) ++index;
    // Steps over the marker line. Without a marker the index already equals the line count, so the
    // loop does not run and the list stays empty.
    for (++index; index < lines.size(); ++index) {
        Device_register entry;
        entry.address = Read_device_value(lines[index], &entry.name);
        if (entry.name.empty()) continue;  // a blank line, or one without a name, declares nothing
        registers.push_back(std::move(entry));
    }
    return registers;
}

// Reads the file afresh and leaves the device table alone, though the scanner's current line is
// overwritten. An existing file without registers gives an empty list, not nullopt.
std::optional<std::vector<Device_register>> Load_device_registers(std::string_view device_name) {
    if (device_name.size() > Device_name_max_length) return std::nullopt;
    Text_list file;
    std::string path = Device_file_path(device_name);
    if (!File_exists(path) || !file.load(path)) return std::nullopt;
    return Parse_device_registers(file.lines());
}

}  // namespace quarlo
