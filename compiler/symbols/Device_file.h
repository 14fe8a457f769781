// The device file: one text file per target device, INC/P<device>.INF
// (INC/<device>.INF for RF509AF and RF509AG), and the record it fills.
//
// File format. Every line is upper-cased and trimmed at both ends before it
// is read. A value line is
//     WORD <blanks> SEP <blanks> VALUE
// WORD is a run of the scanner's word characters (letters, digits,
// _ " $ % ~ - #; a '"' starts a character literal) and is
// ignored: the line's position alone says which field it fills. SEP is
// exactly one character that is neither a blank nor a word character (the
// generator writes "="). VALUE is a signed decimal integer; a text that is
// no integer reads as 0 and 65535 reads as -1.
//
// Header, 12-bit and 14-bit cores (25 lines):
//   0 Device_core (12 or 14, low byte kept)   13 BANK2_START
//   1 Variable_RAM_size                       14 BANK2_END
//   2 AVAILABLE_RAM (program words)           15 BANK3_START
//   3 PIC_PAGES                               16 BANK3_END
//   4 ACTUAL_BANKS                            17 RAM_BANKS
//   5 Port_count                              18 ONBOARD_UART
//   6 ONBOARD_ADC                             19 ONBOARD_USB
//   7 ADC_RESOLUTION                          20 FLASH_CAPABLE
//   8 EEPROM_SIZE                             21 MSSP_TYPE
//   9 BANK0_START      10 BANK0_END           22 Eeprom_data_address
//  11 BANK1_START      12 BANK1_END           23 Onboard_oscillator
//                                             24 read, not used
// Header, 16-bit core (line 0 holds 18), n = RAM_BANKS (0 to 16):
//   0 Device_core   1 Variable_RAM_size   2 AVAILABLE_RAM (program bytes)
//   3 Port_count    4 ONBOARD_ADC         5 ADC_RESOLUTION   6 EEPROM_SIZE
//   7 RAM_BANKS
//   8 .. 7+2n       start and end of banks 0 .. n-1
//   8+2n BANKA_START   9+2n BANKA_END   10+2n Lfsr_capable (non-zero -> 1)
//   11+2n ONBOARD_UART 12+2n ONBOARD_USB 13+2n FLASH_CAPABLE 14+2n MSSP_TYPE
//   15+2n Eeprom_data_address   16+2n Ccp_pins   17+2n read, not used
//   On this core all 16 bank pairs are zeroed first, Last_bank_end becomes
//   the end of the last bank, PIC_PAGES and ACTUAL_BANKS become 2.
// Ccp_pins (key CCP_PINS) holds the pins of the CCP1 and CCP2 modules as
// the assembler header names them: each (port letter - 'A' + 1) x 8 + bit,
// CCP2's times 256 added; 0 where the header does not tell (a file written
// before the key has 0 or nothing there).
//
// Registers. After the header, a line exactly "** HARDWARE REGISTERS **";
// every non-blank line after it is "NAME SEP decimal-address". The
// generator lists the device's registers, then its config fuse names (with
// their values) in the same form. A file without the marker has none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// The target device. Names in capitals are also the DECLARE words that
// overwrite the field.
struct Device_info {
    static constexpr int Max_banks = 16;

    uint8_t Device_core = 0;          // 12, 14 or 18
    int32_t Variable_RAM_size = 0;    // RAM bytes for user and system variables
    int32_t AVAILABLE_RAM = 0;        // program memory: words (bytes on the 16-bit core)
    int32_t PIC_PAGES = 0;            // code pages; > 1 makes calls and jumps page-safe
    int32_t ACTUAL_BANKS = 0;         // highest bank bank selection may switch to
    int32_t RAM_BANKS = 0;            // banks the start and end fields describe
    // BANK0_START .. BANK15_START and BANK0_END .. BANK15_END: first and last
    // general-purpose address of each bank; a start of 0 means no bank.
    std::array<int32_t, Max_banks> BANK_START{};
    std::array<int32_t, Max_banks> BANK_END{};
    int32_t BANKA_START = 0;          // access bank (16-bit core)
    int32_t BANKA_END = 0;
    int32_t Last_bank_end = 0;        // end of the highest bank (16-bit core)
    uint8_t Lfsr_capable = 0;         // LFSR instruction present (16-bit core)
    int32_t Port_count = 0;           // 1 GPIO, 2 PORTA+B, 3 +C, 4 +D, 5 +E
    // The letters of the port registers PORTA .. PORTK that the register
    // section of the device file lists ("BC" on a part with ports B and C
    // only); empty for a file without registers.
    std::string Port_letters;
    int32_t ONBOARD_ADC = 0;          // 0: no A/D converter
    int32_t ADC_RESOLUTION = 0;       // A/D bits
    int32_t EEPROM_SIZE = 0;          // data EEPROM bytes, 0 when none
    int32_t ONBOARD_UART = 0;         // 0: no hardware serial port
    int32_t ONBOARD_USB = 0;          // 1: USB
    int32_t FLASH_CAPABLE = 0;        // 0: cannot write its own program memory
    int32_t MSSP_TYPE = 0;            // 0 none, 1 I2C slave only, other: master
    int32_t Eeprom_data_address = 8448;  // where the assembler places EEPROM data
    int32_t Onboard_oscillator = 0;   // 0: no internal oscillator to calibrate
    int32_t Ccp_pins = 0;             // CCP1 and CCP2 pins, the CCP_PINS coding above

    // Every name the device's assembler header (with its .lpb) defines, from
    // INC/P<name>.NAM; empty when the device has no such file.
    std::set<std::string, std::less<>> Assembler_names;

    void reset() { *this = Device_info{}; }
};

// The device table: filled by Load_device_file, then read-only to every
// pass and writer (a write to it does not compile). Program memory, its
// reserved top and its end are the memory map's to answer (Part_memory.h).
extern const Device_info& Device;

// The one writable view of the table, for those that fill it: the device
// file's loader, the driver (its reset before a compile, and the defaults
// it sets before pass 1's load) and the DECLARE words that overwrite a
// field as the program says. No other compiler file calls it (the layering
// check holds it); tests change the table through tests/support's scoped
// override.
Device_info& Writable_device_table();

// One line of the register section: a register or a config fuse name.
struct Device_register {
    std::string name;     // upper case, as in the file
    int32_t address = 0;  // RAM address (a fuse's value for fuse names)
};

// Longest device name the compiler keeps; DEVICE with a longer name is an error.
inline constexpr std::size_t Device_name_max_length = 19;

enum class Device_load_status : uint8_t {
    Loaded,     // Device_info holds the file's header
    Missing,    // no device file for this name
    Malformed,  // the file exists but cannot be read as a device file
    Bad_name,   // the name is longer than Device_name_max_length
};

struct Device_load_result {
    Device_load_status status = Device_load_status::Missing;
    // The fatal message for the driver when not Loaded, e.g.
    // "\t'16F999' PICmicro device not recognised by the compiler."
    std::string message;
    explicit operator bool() const { return status == Device_load_status::Loaded; }
};

// The device is a 16-bit-core (PIC18) part.
bool Is_core_16();

// The RAM banks the device's core addresses (4, or 16 on the 16-bit core),
// the addresses in one bank, and the data addresses of the device: its
// banks (ACTUAL_BANKS + 1, within the core's) times the bank size.
int32_t Core_ram_banks();
int32_t Ram_bank_size();
int32_t Data_memory_size();

// A 16-bit-core part with more than 64 KB of program memory: a program
// address needs the table pointer's upper byte (TBLPTRU) as well.
bool Code_above_64k();

// True when the device has the port of this letter ('A' to 'K'): the port
// count names the ports from A on (one port: B, the GPIO), and of those a
// device whose file lists its port registers has only the ones listed.
bool Device_has_port(char letter);

// True when the device's assembler header defines the name (upper case):
// a BASIC name that the assembler would take for the header's.
bool Is_assembler_header_name(std::string_view name);

// INC/P<name>.INF (INC/<name>.INF for RF509AF and RF509AG); name in upper case.
std::string Device_file_path(std::string_view device_name);

// Reads the device file of the named device into `Device`. On any failure
// `Device` is left unchanged; Missing and Bad_name also clear
// Compile.Device_known_flag. The driver reports `message` as a fatal error.
Device_load_result Load_device_file(std::string_view device_name);

// The same for a file by path, into a given record (used by Load_device_file
// and by tests).
Device_load_result Read_device_file(const std::string& path, Device_info& into);

// The register section of the named device, in file order (registers, then
// config fuse names); blank lines skipped. std::nullopt when the file does
// not exist (or the name is too long). Declare_hardware_registers enters
// these into the variable table.
std::optional<std::vector<Device_register>> Load_device_registers(std::string_view device_name);

// The register section of a file's lines (for tests and the reader itself).
std::vector<Device_register> Parse_device_registers(const std::vector<std::string>& lines);

// A line of the file, trimmed and upper-cased, becomes the Current_line
// (cursor 0) for the scanner.
void Read_device_line(std::string_view line);
// One value line: the word (Get_token) goes to Statement_word and *word when
// given; blanks and exactly one separator character are stepped over; the
// next word is the value (see the format above). Overwrites Current_line,
// Token_buffer and Statement_word: the driver calls the readers only between
// passes.
int32_t Read_device_value(std::string_view line, std::string* word = nullptr);

}  // namespace quarlo
