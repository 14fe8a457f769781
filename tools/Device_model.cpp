#include "Device_model.h"

#include <algorithm>
#include <map>
#include <set>

#include "source/Text_utils.h"

namespace quarlo::tools {

namespace {

// Names the compiler and its library look up by name, and the header names
// that stand for them on parts whose data sheets name them otherwise. The
// first candidate the header has as a register is used.
struct Alias_rule {
    const char* name;
    std::vector<const char*> candidates;
};

const std::vector<Alias_rule> Register_aliases = {
    {"EEDAT", {"EEDATA", "EEDATL"}},
    {"EEDATH", {"EEDATAH"}},
    {"EEADR", {"EEADRL"}},
    {"SSPCON", {"SSPCON1", "SSP1CON1"}},
    {"SSPCON2", {"SSP1CON2"}},
    {"SSPSTAT", {"SSP1STAT"}},
    {"SSPBUF", {"SSP1BUF"}},
    {"SSPADD", {"SSP1ADD"}},
    {"TXSTA", {"TXSTA1", "TX1STA"}},
    {"RCSTA", {"RCSTA1", "RC1STA"}},
    {"TXREG", {"TXREG1", "TX1REG"}},
    {"RCREG", {"RCREG1", "RC1REG"}},
    {"SPBRG", {"SPBRG1", "SP1BRG"}},
    {"CMCON", {"CMCON0"}},
    // The code-memory statements name the table pointer as the WORD TBLPTRL.
    {"TBLPTRLH", {"TBLPTRH"}},
    // The pin statements name a GPIO part's direction register TRISB.
    {"TRISB", {"TRISIO"}},
};

// Bit names the library writers use, with the header names of the same bit.
const std::vector<Alias_rule> Bit_aliases = {
    {"GO_DONE", {"GO_NOT_DONE", "GO"}},
    {"TXIF", {"TX1IF"}},
    {"RCIF", {"RC1IF"}},
    {"R_W", {"R_NOT_W"}},
};

// RAM a header marks unimplemented (__BADRAM) that the part has: one named
// exception per family, with its reason, and no general rule. The headers
// are otherwise the arbiter of which bytes of a linker script's ranges exist.
struct Ram_the_header_denies {
    std::vector<const char*> parts;  // upper case, as Device_model::name
    Address_range bytes;
    const char* reason;
};

const Ram_the_header_denies J60_family_gpr15 = {
    .parts = {"18F66J60", "18F66J65", "18F67J60", "18F86J60", "18F86J65", "18F87J60", "18F96J60", "18F96J65",
              "18F97J60"},
    .bytes = {0xF00, 0xF5F},
    .reason = "the data sheets of the 18F97J60 family give 3808 bytes of data memory: banks 0 to 13, 0xE00-0xE7F "
              "and 0xF00-0xF5F, as the parts' linker scripts list them (gpr15); their gputils headers mark "
              "0xF00-0xF5F unimplemented, the one source that disagrees",
};

bool Header_denies_ram_the_part_has(const std::string& part, int64_t address) {
    const Ram_the_header_denies& e = J60_family_gpr15;
    if (address < e.bytes.start || address > e.bytes.end) return false;
    return std::any_of(e.parts.begin(), e.parts.end(), [&](const char* p) { return part == p; });
}

// Longest name the compiler's variable table holds.
constexpr std::size_t Max_symbol_length = 34;

Model_result Left_out(std::string reason) {
    Model_result r;
    r.reason = std::move(reason);
    return r;
}

bool Has_any(const Header_facts& header, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (header.Has(n)) return true;
    return false;
}

// The RAM banks: per bank its run of general-purpose addresses, the linker
// script's ranges less every byte the header marks unimplemented
// (__BADRAM). A bank with two runs cannot be described: *gaps is set.
//
// Some scripts give a part the RAM of a larger sibling. The 16F873's gpr2
// and gpr3 are the 16F876's 0x110-0x16F and 0x190-0x1EF; the 16F873's
// header marks 0x110-0x11F and 0x190-0x19F unimplemented, and the bytes
// left, 0x120-0x16F and 0x1A0-0x1EF, are banks 0 and 1 again (the part
// does not decode RP1 for its RAM). So on the 14-bit core a bank whose
// run the header cuts, and whose remaining bytes all lie two banks above
// RAM of the bank two below, is that bank's mirror and no RAM of its own.
// The 18F66J60 family's gpr15 (0xF00-0xF5F), which its headers mark
// unimplemented, is RAM all the same (J60_family_gpr15).
std::map<int64_t, Ram_bank> Collect_banks(const Gpasm_summary& summary, const Header_facts& header,
                                          const Linker_facts& linker, int core, bool* gaps) {
    const int64_t bank_size = summary.bank_size;
    std::set<int64_t> addresses;
    std::set<int64_t> cut_banks;  // banks the header's unimplemented bytes cut
    for (const Address_range& r : linker.gpr) {
        for (int64_t a = r.start; a <= r.end; ++a) {
            int64_t bank = a / bank_size;
            int64_t offset = a % bank_size;
            // Mirrors of the common RAM in the upper banks belong to bank 0.
            if (core != 18 && bank >= 1 && summary.common_ram &&
                offset >= summary.common_ram->start % bank_size && offset <= summary.common_ram->end % bank_size)
                continue;
            if (core == 18 && linker.access_ram && a >= linker.access_ram->start && a <= linker.access_ram->end)
                continue;
            if (header.bad_ram.count(a) && !Header_denies_ram_the_part_has(To_upper(summary.name), a)) {
                cut_banks.insert(bank);
                continue;
            }
            addresses.insert(a);
        }
    }
    if (core == 14) {
        std::set<int64_t> mirrors;
        for (int64_t bank : cut_banks) {
            if (bank < 2) continue;
            const auto first = addresses.lower_bound(bank * bank_size);
            const auto last = addresses.lower_bound((bank + 1) * bank_size);
            const bool mirror = first != last && std::all_of(first, last, [&](int64_t a) {
                return addresses.count(a - 2 * bank_size) != 0;
            });
            if (!mirror) continue;
            addresses.erase(first, last);
            mirrors.insert(bank);
        }
        // Where banks 2 and 3 mirror banks 0 and 1 whole, no byte is shared
        // by every bank: the script's shared RAM is the sibling's too, and
        // the top of bank 1 that the header marks implemented is bank 1's
        // own (the 16F873: 0x20-0x7F and 0xA0-0xFF, 192 bytes).
        if (mirrors.count(2) && mirrors.count(3) && summary.common_ram) {
            for (int64_t a = bank_size + summary.common_ram->start % bank_size;
                 a <= bank_size + summary.common_ram->end % bank_size; ++a)
                if (!header.bad_ram.count(a)) addresses.insert(a);
        }
    }
    std::map<int64_t, Ram_bank> banks;
    Ram_bank run{-1, -1};
    auto close_run = [&]() {
        if (run.start < 0) return;
        int64_t bank = run.start / bank_size;
        if (banks.count(bank)) *gaps = true;
        banks[bank] = run;
    };
    for (int64_t a : addresses) {
        if (run.start >= 0 && a == run.end + 1 && a / bank_size == run.start / bank_size) {
            run.end = a;
        } else {
            close_run();
            run = {a, a};
        }
    }
    close_run();
    return banks;
}

}  // namespace

Model_result Build_device_model(const Gpasm_summary& summary, const Header_facts& header,
                                const Linker_facts& linker) {
    Device_model m;
    m.name = To_upper(summary.name);
    m.header_file = summary.header_file;
    if (summary.core_class == "PIC12") m.core = 12;
    else if (summary.core_class == "PIC14") m.core = 14;
    else if (summary.core_class == "PIC16E") m.core = 18;
    else if (summary.core_class == "PIC14E" || summary.core_class == "PIC14EX")
        return Left_out("enhanced mid-range devices are not supported");
    else if (summary.core_class == "PIC12E" || summary.core_class == "PIC12I")
        return Left_out("enhanced baseline devices are not supported");
    else return Left_out("core class " + summary.core_class + " does not fit the device model");
    if (!header.has_register_block) return Left_out("header has no register block");
    if (summary.bank_size <= 0) return Left_out("no bank size");

    // Ports.
    int highest_port = 0;
    int named_ports = 0;
    for (char letter = 'A'; letter <= 'K'; ++letter)
        if (header.Has(std::string("PORT") + letter)) highest_port = letter - 'A' + 1, ++named_ports;
    // A part with one port is a GPIO part, whatever its header calls the
    // port (GPIO, or PORTA beside it, or PORTA alone on 10F32x parts, or
    // PORTB alone on the 12F520).
    const bool one_port = header.Has("GPIO") || named_ports == 1;
    if (one_port) {
        m.port_count = 1;
    } else if (!header.Has("PORTA") && !header.Has("PORTB")) {
        return Left_out("ports without PORTA and PORTB cannot be described");
    } else {
        // Ports are counted from A: a part without PORTB (PORTA and PORTC) or
        // without PORTA (PORTB and PORTC) counts up to its highest port and
        // simply has no register for the missing one.
        m.port_count = highest_port;
    }
    // The 12-bit core keeps a direction shadow for each of ports A to E.
    if (m.core == 12 && m.port_count > 5) return Left_out("12-bit part with more than five ports");

    // RAM.
    bool gaps = false;
    std::map<int64_t, Ram_bank> banks = Collect_banks(summary, header, linker, m.core, &gaps);
    const int64_t max_banks = m.core == 18 ? 16 : 4;
    if (banks.empty()) return Left_out("no general-purpose RAM");
    if (gaps) return Left_out("a RAM bank with gaps cannot be described");
    // A 12-bit part with eight banks (FSR bits 5 to 7) is described by its
    // first four: the library selects banks through FSR bits 5 and 6 and
    // keeps bit 7 clear, so banks 4 to 7 stay unused.
    const bool upper_banks_unused = m.core == 12 && banks.rbegin()->first >= max_banks;
    if (upper_banks_unused) banks.erase(banks.lower_bound(max_banks), banks.end());
    if (banks.rbegin()->first >= max_banks) return Left_out("RAM in more banks than the device file can hold");
    if (m.core != 18 && banks.count(0) == 0) return Left_out("no general-purpose RAM in bank 0");
    m.ram_banks = banks.rbegin()->first + 1;
    m.banks.assign(static_cast<std::size_t>(m.ram_banks), Ram_bank{});
    for (const auto& [index, bank] : banks) {
        m.banks[static_cast<std::size_t>(index)] = bank;
        m.variable_ram += bank.end - bank.start + 1;
    }
    if (m.core == 18) {
        if (!linker.access_ram) return Left_out("no access RAM");
        m.access = Ram_bank{linker.access_ram->start, linker.access_ram->end};
        m.variable_ram += m.access.end - m.access.start + 1;
        m.lfsr = 1;
    }

    // Program memory and banks.
    m.program_size = summary.program_size;
    if (m.program_size <= 0) return Left_out("no program size");
    if ((m.core == 18) != summary.program_size_in_bytes) return Left_out("program size in an unexpected unit");
    m.pages = summary.page_count > 0 ? summary.page_count : 1;
    // The 12-bit library selects code pages and places its reset vector and
    // GOSUB return stubs for 512, 1024 or 2048 words: a part with three
    // pages (the 12F520's 1536 words) is described by its first two. Its own
    // reset vector at the top runs on into address 0 as on the others.
    if (m.core == 12 && m.program_size > 1024 && m.program_size < 2048) {
        m.program_size = 1024;
        m.pages = 2;
    }
    m.actual_banks = summary.bank_count > 0 ? summary.bank_count - 1 : 0;
    if (upper_banks_unused) m.actual_banks = max_banks - 1;

    // Peripherals.
    if (header.Has("ADCON0")) {
        m.adc = 1;
        m.adc_resolution = header.Has("ADRESH") && header.Has("ADRESL") ? 10 : 8;
    }
    if (summary.eeprom) {
        m.eeprom_size = summary.eeprom->end - summary.eeprom->start + 1;
        m.eeprom_address = summary.eeprom->start;
    }
    m.uart = Has_any(header, {"TXSTA", "RCSTA", "TXSTA1", "RCSTA1", "TX1STA", "RC1STA"}) ? 1 : 0;
    // The USB module: UCON on the 16-bit parts, USWSTAT on the 14-bit ones.
    m.usb = Has_any(header, {"UCON", "USWSTAT"}) ? 1 : 0;
    if (m.core == 14) m.flash = header.Has("EEPGD") ? 1 : 0;
    if (m.core == 18) m.flash = m.name.find('F') != std::string::npos ? 1 : 0;
    if (Has_any(header, {"SSPCON2", "SSP1CON2"})) m.mssp = 2;
    else if (Has_any(header, {"SSPCON", "SSPCON1", "SSP1CON1"})) m.mssp = 1;
    m.oscillator = header.Has("OSCCAL") ? 1 : 0;
    auto pin_code = [&header](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const auto bit = header.port_bits.find(name);
            if (bit != header.port_bits.end()) return (bit->second.first - 'A' + 1) * 8 + bit->second.second;
        }
        return 0;
    };
    m.ccp_pins = pin_code({"CCP1"}) + 256 * pin_code({"CCP2_PORTC", "CCP2"});

    // Registers: the header's register block, each name once.
    std::set<std::string> taken;
    std::map<std::string, int64_t> register_address;
    for (const Header_symbol& r : header.registers) {
        std::string upper = To_upper(r.name);
        if (upper.size() > Max_symbol_length || !taken.insert(upper).second) continue;
        m.registers.push_back(Header_symbol{upper, r.value});
        register_address[upper] = r.value;
    }
    // A one-port part whose header names the port PORTA (and its direction
    // register TRISA), or PORTB: the compiler's one-port names stand for them.
    if (m.port_count == 1) {
        for (const auto& [alias, target] : {std::pair<const char*, const char*>{"GPIO", "PORTA"},
                                            {"GPIO", "PORTB"},
                                            {"TRISIO", "TRISA"}}) {
            auto it = register_address.find(target);
            if (header.Has(alias) || it == register_address.end() || taken.count(alias)) continue;
            m.registers.push_back(Header_symbol{alias, it->second});
            m.lpb_aliases.emplace_back(alias, target);
            register_address[alias] = it->second;
            taken.insert(alias);
        }
    }
    for (const Alias_rule& rule : Register_aliases) {
        if (header.Has(rule.name) || taken.count(rule.name)) continue;
        for (const char* candidate : rule.candidates) {
            auto it = register_address.find(candidate);
            if (it == register_address.end()) continue;
            m.registers.push_back(Header_symbol{rule.name, it->second});
            m.lpb_aliases.emplace_back(rule.name, candidate);
            taken.insert(rule.name);
            break;
        }
    }
    for (const Alias_rule& rule : Bit_aliases) {
        if (header.Has(rule.name)) continue;
        for (const char* candidate : rule.candidates) {
            if (!header.Has(candidate)) continue;
            m.lpb_aliases.emplace_back(rule.name, candidate);
            break;
        }
    }
    if (m.core == 12) {
        // The 12-bit core's direction registers are RAM shadows the compiler
        // places from the start of bank 0: TRISB, PP4, then one for each
        // other port the part has, in the order A, C, D, E. The device file
        // names them at those addresses so that the port aliases resolve;
        // the .lpb leaves them to the library.
        const int64_t base = m.banks[0].start;
        m.registers.push_back(Header_symbol{"TRISB", base});
        if (m.port_count == 1) {
            m.registers.push_back(Header_symbol{"TRISIO", base});
            // "Tris PORTB" on a one-port part means its GPIO.
            if (!header.Has("PORTB")) m.lpb_aliases.emplace_back("PORTB", "GPIO");
        } else {
            int64_t next = base + 2;
            for (char letter : {'A', 'C', 'D', 'E'})
                if (header.Has(std::string("PORT") + letter))
                    m.registers.push_back(Header_symbol{std::string("TRIS") + letter, next++});
        }
        for (const auto& r : m.registers) taken.insert(r.name);
    }

    // Config fuses without their leading "_".
    for (const Fuse_group& group : header.fuse_groups) {
        Fuse_group plain{group.config_word, {}};
        for (const Header_symbol& fuse : group.fuses) {
            if (fuse.name.size() < 2 || fuse.name[0] != '_') continue;
            std::string name = To_upper(fuse.name.substr(1));
            if (name.size() > Max_symbol_length || (name[0] >= '0' && name[0] <= '9')) continue;
            if (header.Has(name) || !taken.insert(name).second) continue;
            plain.fuses.push_back(Header_symbol{name, fuse.value});
        }
        if (!plain.fuses.empty()) m.fuse_groups.push_back(std::move(plain));
    }

    std::set<std::string> assembler_names = header.names;
    for (const auto& [alias, target] : m.lpb_aliases) assembler_names.insert(alias);
    for (const Fuse_group& group : m.fuse_groups)
        for (const Header_symbol& fuse : group.fuses) assembler_names.insert(fuse.name);
    m.assembler_names.assign(assembler_names.begin(), assembler_names.end());

    Model_result result;
    result.fits = true;
    result.model = std::move(m);
    return result;
}

}  // namespace quarlo::tools
