// Readers for the three gputils sources of the device data:
//   - `gpasm -s -p <device>`: class, banks, pages, program size, EEPROM range;
//   - the processor header p<device>.inc: register EQUs, every symbol name,
//     config fuse EQUs;
//   - the linker script <device>_g.lkr: general-purpose RAM ranges.
// Each reader takes the text and returns plain facts; nothing here decides
// what the compiler's device file says.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quarlo::tools {

struct Address_range {
    int64_t start = 0;
    int64_t end = 0;  // inclusive
};

// "gpasm -s -p <device>", the fields the device file needs.
struct Gpasm_summary {
    std::string name;            // "16f877a" (the plain name of "Names")
    std::string core_class;      // "PIC12", "PIC14", "PIC14E", "PIC16E" ...
    int64_t bank_size = 0;       // "Bank Size" in bytes
    int64_t bank_count = 0;      // "Bank Number" (0 when not given)
    std::optional<Address_range> common_ram;  // "Common RAM"
    int64_t page_count = 0;      // "Page Number" (0 when not given)
    int64_t program_size = 0;    // "Program Size", in its unit
    bool program_size_in_bytes = false;
    std::optional<Address_range> eeprom;      // "EEPROM Range"
    std::string header_file;     // "p16f877a.inc"
    std::string linker_script;   // "16f877a_g.lkr"
};

// One "NAME EQU value" of a header.
struct Header_symbol {
    std::string name;   // as written
    int64_t value = 0;
};

// The fuses of one config word: the section ";----- CONFIG1 Options".
struct Fuse_group {
    std::string config_word;  // its address symbol: "_CONFIG", "_CONFIG1H" ...; "" when the header has none
    std::vector<Header_symbol> fuses;  // names as written, with the leading "_"
};

struct Header_facts {
    bool has_register_block = false;
    std::vector<Header_symbol> registers;  // the "Register Files" block, in order
    std::vector<Fuse_group> fuse_groups;
    std::set<std::string> names;           // every EQU name, upper case
    // The bits named in a ";----- PORTx Bits" section: upper-case name ->
    // the port's letter and the bit ("CCP1" -> 'C', 2). A name the section
    // gives twice keeps its first bit.
    std::map<std::string, std::pair<char, int>> port_bits;
    // The data addresses the "__BADRAM" lines mark unimplemented: no byte
    // there holds a value.
    std::set<int64_t> bad_ram;
    bool Has(const std::string& upper_name) const { return names.count(upper_name) != 0; }
};

// The general-purpose RAM of a linker script: unprotected DATABANK and
// SHAREBANK ranges named gpr..., and the unprotected access RAM.
struct Linker_facts {
    std::vector<Address_range> gpr;
    std::optional<Address_range> access_ram;
};

std::optional<Gpasm_summary> Parse_gpasm_summary(const std::string& text);
Header_facts Parse_header(const std::string& text);
Linker_facts Parse_linker_script(const std::string& text);

// A header or linker number: H'1F', 0x1F, D'31', B'11111', 31. nullopt when
// the text is none of these.
std::optional<int64_t> Parse_gputils_number(const std::string& text);

}  // namespace quarlo::tools
