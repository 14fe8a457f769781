// Everyday programs on every part gpsim models: programs a user moves from
// one part to the next, written once and changed only by DEVICE and CONFIG
// (the watchdog off where the part's fuses name it), each run in gpsim on
// every part that has what it uses. Their results are worked out here from
// the language's rules (a byte keeps the low 8 bits, LOOKUP the entry of the
// index, a FLOAT rounds each result to 24 bits), never from the compiler.
//
//   RAM ENDS  a byte at the first and at the last address of every RAM bank
//   PAGES     GOSUB to a subroutine in every code page, each with a LOOKUP and
//             a LOOKUPL table that runs across the page's end
//   EEPROM    EDATA read back, bytes and a WORD written and read back
//   TABLES    DATA with READ and RESTORE, LDATA with LREAD, CDATA with CREAD
//   HANDLER   a Timer 0 handler counting while the main program computes
//   FLOAT     a chain of FLOAT operations, truncated into a DWORD
//   DWORD     DWORD multiply, divide and modulus
//   HSEROUT   text and numbers sent on the USART (TXREG's writes)
//   RSOUT     text sent on a pin at 2400 baud (the pin's writes)
//   EVERY PIN ALL_DIGITAL ON on the internal oscillator, then every pin of
//             every port HIGH, read back, LOW, read back (the bits read, and
//             the order of the pins' levels in the ports' and latches' writes);
//             the pins a part holds (Held_pins) are left out, by reason
//   ADIN      channel 0 (a constant) and channel 1 (in a variable) read
//             into WORDs, each pin held at its own voltage by gpsim
//   ADIN 8 BITS  the same read to 8 bits (ADIN_RES 8) into BYTEs
//   ADIN DIGITAL the same after ALL_DIGITAL ON
//
// Where gpsim's model of a part is at fault, the part is named with the
// fault in Gpsim_faults, and a hand-written assembler program shows it each
// run: a model that is mended fails its row, and the part goes back to the
// program. Under the ctest label "full"; QUARLO_PROGRAM_PARTS (names, comma
// separated) limits a run to those parts, QUARLO_PROGRAMS to those programs.
// The figures are printed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Gpsim_parts.h"
#include "programs/Known_faults.h"
#include "programs/Part_pins.h"
#include "programs/Pin_levels.h"
#include "programs/Program_text.h"
#include "source/File_paths.h"
#include "source/Text_utils.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"
#include "statements/Serial_wave.h"
#include "support/Full_matrix.h"
#include "support/Simulator.h"
#include "symbols/Device_file.h"

namespace quarlo::test::everyday_programs {
namespace {

using Lines = std::vector<std::string>;

struct Run_part {
    std::string name;
    Device_info info;
    std::set<std::string> registers;
    Part_port port;  // the pins of the programs that take one
    bool has(const std::string& name) const { return registers.count(name) != 0; }
};

std::string Inf_path(const std::string& device) { return Bin_folder() + "/INC/P" + device + ".INF"; }

bool Load_run_part(const std::string& device, Run_part& part) {
    part.name = device;
    if (!Read_device_file(Inf_path(device), part.info)) return false;
    if (auto registers = Load_device_registers(device))
        for (const Device_register& r : *registers) part.registers.insert(r.name);
    part.port = Statement_port(device);
    return !part.port.name.empty();
}

// ---- the model's values -------------------------------------------------------------

// The bytes of the PAGES tables: entry i of page p's tables.
int Lookup_entry(int page, int i) { return (page * 13 + i * 7 + 1) & 0xFF; }
int Lookupl_entry(int page, int i) { return 1000 + page * 101 + i * 37; }
constexpr int Table_entries = 12;

std::string Entries(const std::function<int(int)>& entry, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::to_string(entry(i));
    return text;
}

// The addresses where PAGES places its subroutines: a few words before
// the end of every code page but the last (so each table runs into the next
// page), or on a part of one page before its last 256-word boundary (below
// 256 on the 12-bit core, whose computed jumps reach only a page's first
// half); on the 16-bit core before each quarter of program memory.
std::vector<int> Subroutine_addresses(const Run_part& part) {
    const int size = part.info.AVAILABLE_RAM;
    std::vector<int> at;
    if (part.info.Device_core == 18) {
        for (int q = 1; q < 4; ++q) at.push_back(size / 4 * q - 10);
        return at;
    }
    const int page = part.info.Device_core == 12 ? 512 : 2048;
    if (part.info.PIC_PAGES > 1) {
        for (int p = 1; p < part.info.PIC_PAGES; ++p) at.push_back(p * page - 6);
    } else {
        at.push_back(part.info.Device_core == 12 ? 256 - 120 : size >= 512 ? size - 256 - 6 : size / 2 - 6);
    }
    return at;
}

// A RAM value to check: a variable's bytes (low first) and the value. A
// converter's count is right within one count: `count` is the weight of
// one in the variable (64 for a 10-bit count justified left in a WORD), and
// the variable holds a whole number of them; 0: the value exactly.
// With `above`, the variable holds more than the value (a count of
// interrupts, whose exact number the part's timing settles).
struct Ram_check {
    std::string name;
    int size;
    int64_t value;
    int64_t count = 0;
    bool above = false;
    bool matches(int64_t got) const {
        if (above) return got > value;
        if (count == 0) return got == value;
        return got % count == 0 && got >= value - count && got <= value + count;
    }
};

// What a program leaves: RAM values, and the text it sends (on TXREG or on
// its pin).
struct Expected {
    std::vector<Ram_check> ram;
    std::string sent;
    std::vector<std::string> levels = {};  // "PORTB.3=1": the pins' levels in the order written
};

struct Everyday_program {
    const char* name;
    std::function<bool(const Run_part&)> fits;  // the part has what it uses
    std::function<Lines(const Run_part&)> lines;
    std::function<Expected(const Run_part&)> expected;
    enum class Channel { None, Txreg, Pin, Ports } channel = Channel::None;
    bool internal_oscillator = false;  // CONFIG chooses it where the part's fuses name it
    // gpsim commands before the run that drive the part's pins (none: the
    // program reads no pin).
    std::function<Lines(const Run_part&)> stimulus = nullptr;
};

bool Core_14_or_16(const Run_part& part) { return part.info.Device_core != 12; }

// The pins EVERY PIN drives: each port's pins the header names but those the
// part holds.
std::vector<Part_port> Driven_ports(const Run_part& part) {
    const std::vector<Held_pin> held = Held_pins(part.name);
    std::vector<Part_port> ports;
    for (Part_port port : Named_pin_ports(part.name)) {
        std::erase_if(port.bits, [&](int bit) {
            return std::any_of(held.begin(), held.end(),
                               [&](const Held_pin& h) { return h.port == port.name && h.bit == bit; });
        });
        if (!port.bits.empty()) ports.push_back(port);
    }
    return ports;
}

// The bytes that gather a port's pins read back HIGH and LOW (PH_B, PL_GP).
std::string Port_suffix(const Part_port& port) { return port.name == "GPIO" ? "GP" : port.name.substr(4); }
std::string Read_high(const Part_port& port) { return "PH_" + Port_suffix(port); }
std::string Read_low(const Part_port& port) { return "PL_" + Port_suffix(port); }

int Bits_mask(const Part_port& port) {
    int mask = 0;
    for (int bit : port.bits) mask |= 1 << bit;
    return mask;
}

// ADIN: the voltages on channels 0 and 1 against Vdd, 5 V in gpsim, and the
// count the part's converter gives for each (its resolution from the
// device file). The result comes as the converter leaves it: justified left
// (the justification bit's reset state) where it has more than 8 bits, so
// a 10-bit count stands in a WORD's top bits; read to 8 bits (ADIN_RES 8)
// it is the count's top eight.
constexpr double Adin_volts[2] = {2.0, 3.3};
constexpr double Adin_vdd = 5.0;

Ram_check Adin_result(const Run_part& part, const std::string& name, int channel, bool eight_bits) {
    const int bits = eight_bits ? 8 : part.info.ADC_RESOLUTION;
    const int64_t full = (int64_t{1} << bits) - 1;
    const int64_t count = std::llround(Adin_volts[channel] / Adin_vdd * static_cast<double>(full));
    const int64_t weight = bits > 8 ? int64_t{1} << (16 - bits) : 1;
    return {name, eight_bits ? 1 : 2, count * weight, weight};
}

Lines Adin_stimulus(const Run_part& part) {
    return Voltage_sources(
        {{Low_channel_pin(part.name, 0), Adin_volts[0]}, {Low_channel_pin(part.name, 1), Adin_volts[1]}});
}

// An ADIN program: `first` (what the user sets), then channel 0 by a
// constant into V and channel 1 by a variable into U: WORDs, or BYTEs read
// to 8 bits.
Everyday_program Adin_program(const char* name, const Lines& first, bool eight_bits) {
    Lines lines = first;
    if (eight_bits) lines.insert(lines.begin(), "DECLARE ADIN_RES 8");
    const std::string type = eight_bits ? "BYTE" : "WORD";
    lines.insert(lines.end(),
                 {"DIM V AS " + type, "DIM U AS " + type, "DIM CH AS BYTE", "V = ADIN 0", "CH = 1", "ADIN CH, U"});
    return {name,
            [](const Run_part& part) { return part.info.ONBOARD_ADC != 0 && !Low_channel_pin(part.name, 1).empty(); },
            [lines](const Run_part&) { return lines; },
            [eight_bits](const Run_part& part) {
                return Expected{{Adin_result(part, "V", 0, eight_bits), Adin_result(part, "U", 1, eight_bits)}, ""};
            },
            Everyday_program::Channel::None, false, Adin_stimulus};
}

const std::vector<Everyday_program>& Programs() {
    using Channel = Everyday_program::Channel;
    static const std::vector<Everyday_program> table = {
        {"RAM ENDS", [](const Run_part&) { return true; },
         [](const Run_part& part) {
             Lines lines = {"DIM S AS WORD", "S = 0"};
             for (int n = 0; n < Device_info::Max_banks; ++n) {
                 const auto bank = static_cast<std::size_t>(n);
                 if (part.info.BANK_END[bank] == 0) continue;
                 const std::string first = "F" + std::to_string(n), last = "L" + std::to_string(n);
                 lines.insert(lines.end(),
                              {"DIM " + first + " AS BYTE AT " + std::to_string(part.info.BANK_START[bank]),
                               "DIM " + last + " AS BYTE AT " + std::to_string(part.info.BANK_END[bank]),
                               first + " = " + std::to_string(3 * n + 1), last + " = " + std::to_string(3 * n + 2)});
             }
             for (int n = 0; n < Device_info::Max_banks; ++n)
                 if (part.info.BANK_END[static_cast<std::size_t>(n)] != 0)
                     lines.push_back("S = S + F" + std::to_string(n) + " + L" + std::to_string(n));
             return lines;
         },
         [](const Run_part& part) {
             Expected e;
             int sum = 0;
             for (int n = 0; n < Device_info::Max_banks; ++n) {
                 if (part.info.BANK_END[static_cast<std::size_t>(n)] == 0) continue;
                 e.ram.push_back({"F" + std::to_string(n), 1, 3 * n + 1});
                 e.ram.push_back({"L" + std::to_string(n), 1, 3 * n + 2});
                 sum += 6 * n + 3;
             }
             e.ram.push_back({"S", 2, sum});
             return e;
         }},
        {"PAGES", [](const Run_part&) { return true; },
         [](const Run_part& part) {
             const std::vector<int> at = Subroutine_addresses(part);
             Lines lines = {"DIM I AS BYTE", "DIM B AS BYTE", "DIM T AS WORD", "DIM U AS WORD", "DIM V AS WORD", "T = 0", "U = 0",
                            "FOR I = 0 TO " + std::to_string(Table_entries - 1)};
             for (std::size_t p = 0; p < at.size(); ++p) lines.push_back("GOSUB S" + std::to_string(p));
             lines.insert(lines.end(), {"NEXT", "GOTO FIN"});
             for (std::size_t p = 0; p < at.size(); ++p) {
                 const int page = static_cast<int>(p);
                 lines.insert(lines.end(),
                              {"ORG " + std::to_string(at[p]), "S" + std::to_string(p) + ":",
                               "B = LOOKUP I, [" + Entries([page](int i) { return Lookup_entry(page, i); }, Table_entries) + "]",
                               "T = T + B",
                               "V = LOOKUPL I, [" +
                                   Entries([page](int i) { return Lookupl_entry(page, i); }, Table_entries) + "]",
                               "U = U + V", "RETURN"});
             }
             return lines;
         },
         [](const Run_part& part) {
             int64_t t = 0, u = 0;
             for (std::size_t p = 0; p < Subroutine_addresses(part).size(); ++p)
                 for (int i = 0; i < Table_entries; ++i) {
                     t += Lookup_entry(static_cast<int>(p), i);
                     u += Lookupl_entry(static_cast<int>(p), i);
                 }
             return Expected{{{"T", 2, t & 0xFFFF}, {"U", 2, u & 0xFFFF}}, ""};
         }},
        {"EEPROM", [](const Run_part& part) { return part.info.EEPROM_SIZE > 0; },
         [](const Run_part& part) {
             const std::string last = std::to_string(std::min(part.info.EEPROM_SIZE, 256) - 1);
             return Lines{"DIM A AS BYTE", "DIM B AS BYTE", "DIM C AS BYTE", "DIM Z AS BYTE", "DIM W AS WORD",
                          "DIM V AS WORD", "EDATA 11, 22, 33", "A = EREAD 0", "B = EREAD 1", "C = EREAD 2",
                          "W = 4660", "EWRITE 8, [W, 99]", "EWRITE " + last + ", [77]", "V = EREAD 8",
                          "Z = EREAD " + last, "B = B + EREAD 10"};
         },
         [](const Run_part&) {
             return Expected{{{"A", 1, 11}, {"B", 1, 22 + 99}, {"C", 1, 33}, {"V", 2, 4660}, {"Z", 1, 77}}, ""};
         }},
        {"TABLES", Core_14_or_16,
         [](const Run_part& part) {
             Lines lines = {"DIM A AS BYTE", "DIM W AS WORD", "DIM L AS BYTE", "DIM C AS WORD", "DIM I AS BYTE",
                            "DATA 10, 20, 1000", "READ A", "RESTORE 2", "READ W", "I = 2", "L = LREAD LT + I",
                            "C = 0"};
             if (part.info.FLASH_CAPABLE) lines.insert(lines.end(), {"C = CREAD CT"});
             lines.insert(lines.end(), {"GOTO FIN", "LT: LDATA 5, 6, 7, 8"});
             if (part.info.FLASH_CAPABLE) lines.push_back("CT: CDATA 1000, 2000, 3000");
             return lines;
         },
         [](const Run_part& part) {
             return Expected{{{"A", 1, 10}, {"W", 2, 1000}, {"L", 1, 7}, {"C", 2, part.info.FLASH_CAPABLE ? 1000 : 0}},
                             ""};
         }},
        {"HANDLER", Core_14_or_16,
         [](const Run_part& part) {
             return Lines{"DIM TICKS AS WORD", "DIM I AS WORD", "DIM S AS WORD", "ON_INTERRUPT GOTO ISR",
                          "TICKS = 0", "S = 0",
                          part.info.Device_core == 18 ? "T0CON = %11000000" : "OPTION_REG = %10000000",
                          "INTCON = $A0", "FOR I = 1 TO 500", "S = S + I * 3", "NEXT", "INTCON = 0", "GOTO FIN",
                          "ISR:", "TICKS = TICKS + 1", "INTCON.2 = 0", "CONTEXT RESTORE"};
         },
         [](const Run_part&) {
             int64_t s = 0;
             for (int i = 1; i <= 500; ++i) s += i * 3;
             // Timer 0 overflows every 512 cycles (prescaler 2): the loop's
             // 500 rounds take far more than 5120, so a handler that runs
             // counts past 10.
             return Expected{{{"S", 2, s & 0xFFFF}, {.name = "TICKS", .size = 2, .value = 10, .above = true}}, ""};
         }},
        {"FLOAT", Core_14_or_16,
         [](const Run_part&) {
             return Lines{"DIM W AS WORD", "DIM F AS FLOAT", "DIM G AS FLOAT", "DIM R AS DWORD", "DIM Q AS DWORD",
                          "W = 1234", "F = W / 3.5", "F = F * 2.25", "F = F - 17.125", "R = F * 100", "G = F / W",
                          "Q = G * 1000000"};
         },
         [](const Run_part&) {
             float f = 1234.0f / 3.5f;
             f = f * 2.25f;
             f = f - 17.125f;
             const float r = f * 100.0f;
             const float g = f / 1234.0f;
             const float q = g * 1000000.0f;
             return Expected{{{"R", 4, static_cast<int64_t>(r)}, {"Q", 4, static_cast<int64_t>(q)}}, ""};
         }},
        {"DWORD", Core_14_or_16,
         [](const Run_part&) {
             return Lines{"DIM W AS WORD", "DIM D AS DWORD", "DIM E AS DWORD", "DIM M AS WORD", "W = 54321",
                          "D = W * 1000", "D = D + 77", "E = D / 7", "M = D // 1000", "D = D * 3"};
         },
         [](const Run_part&) {
             const uint32_t d = 54321u * 1000u + 77u;
             return Expected{{{"D", 4, static_cast<uint32_t>(d * 3u)}, {"E", 4, d / 7u}, {"M", 2, d % 1000u}}, ""};
         }},
        {"HSEROUT", [](const Run_part& part) { return part.info.ONBOARD_UART != 0; },
         [](const Run_part&) {
             return Lines{"DECLARE HSERIAL_BAUD 9600", "DIM W AS WORD", "W = 1234", "HSEROUT [\"OK \", DEC W]",
                          "HRSOUT \"!\", 13"};
         },
         [](const Run_part&) { return Expected{{}, "OK 1234!\r"}; }, Channel::Txreg},
        {"RSOUT", [](const Run_part&) { return true; },
         [](const Run_part& part) {
             return Lines{"DECLARE SERIAL_BAUD 2400", "DECLARE RSOUT_MODE 0",
                         "DECLARE RSOUT_PIN " + part.port.pin(0), "DIM B AS BYTE",
                          "B = 42", "RSOUT \"Hi\", DEC B"};
         },
         [](const Run_part&) { return Expected{{}, "Hi42"}; }, Channel::Pin},
        {"EVERY PIN", [](const Run_part& part) { return !Driven_ports(part).empty(); },
         [](const Run_part& part) {
             Lines lines = {"DIM B AS BYTE"};
             const std::vector<Part_port> ports = Driven_ports(part);
             for (const Part_port& port : ports)
                 lines.insert(lines.end(), {"DIM " + Read_high(port) + " AS BYTE", "DIM " + Read_low(port) + " AS BYTE"});
             lines.push_back("ALL_DIGITAL ON");
             for (const Part_port& port : ports)
                 lines.insert(lines.end(), {Read_high(port) + " = 0", Read_low(port) + " = 255"});
             for (const Part_port& port : ports)
                 for (std::size_t n = 0; n < port.bits.size(); ++n) {
                     const std::string pin = port.pin(n), bit = std::to_string(port.bits[n]);
                     lines.insert(lines.end(), {"HIGH " + pin, "B = " + pin, Read_high(port) + "." + bit + " = B",
                                                "LOW " + pin, "B = " + pin, Read_low(port) + "." + bit + " = B"});
                 }
             return lines;
         },
         [](const Run_part& part) {
             Expected e;
             for (const Part_port& port : Driven_ports(part)) {
                 e.ram.push_back({Read_high(port), 1, Bits_mask(port)});
                 e.ram.push_back({Read_low(port), 1, 255 & ~Bits_mask(port)});
                 for (std::size_t n = 0; n < port.bits.size(); ++n)
                     e.levels.insert(e.levels.end(), {port.pin(n) + "=1", port.pin(n) + "=0"});
             }
             return e;
         },
         Channel::Ports, true},
        Adin_program("ADIN", {}, false),
        Adin_program("ADIN 8 BITS", {}, true),
        Adin_program("ADIN DIGITAL", {"ALL_DIGITAL ON"}, false),
    };
    return table;
}

// ---- gpsim's faults -------------------------------------------------------------------
//
// A part and program whose run gpsim's model of the part gets wrong, with
// the fault and an assembler program that shows it: the program stops at
// "fin" with W holding what the model gives (`model_gives`; -1: the model
// stops before "fin"); the part gives 0x5A.
struct Gpsim_fault {
    std::vector<std::string> parts;
    std::string program;
    std::string fault;
    std::string (*text)(const Run_part&);  // the lines between "org 0" and "fin"
    int model_gives;
};

// The EEPROM's byte 0, laid down as EEPROM data (DE), read into W.
std::string Eeprom_data_read(const Run_part& part) {
    if (part.info.Device_core == 18)
        return "\torg 0xF00000\n\tde 0x5A\n\torg 0\n\tclrf EEADR\n\tbcf EECON1, 7\n\tbcf EECON1, 6\n"
               "\tbsf EECON1, 0\n\tmovf EEDATA, W\n";
    return "\torg 0x2100\n\tde 0x5A\n\torg 0\n\tbanksel EEADR\n\tclrf EEADR\n\tbanksel EECON1\n"
           "\tbcf EECON1, 7\n\tbsf EECON1, 0\n\tbanksel EEDATA\n\tmovf EEDATA, W\n\tbanksel 0\n";
}

// A program word holding 0x5A read through EEADR, EEADRH and EECON1's
// EEPGD into W.
std::string Flash_read(const Run_part&) {
    return "\torg 0\n\tbanksel EEADR\n\tmovlw low word\n\tmovwf EEADR\n\tmovlw high word\n\tmovwf EEADRH\n"
           "\tbanksel EECON1\n\tbsf EECON1, 7\n\tbsf EECON1, 0\n\tnop\n\tnop\n\tbanksel EEDATA\n"
           "\tmovf EEDATA, W\n\tbanksel 0\n\tgoto fin\nword\tdw 0x5A\n";
}

// The comparators switched off (CMCON 7), then 0x5A into W.
std::string Comparators_off(const Run_part&) { return "\torg 0\n\tmovlw 7\n\tmovwf CMCON\n\tmovlw 0x5A\n"; }

// EEADRH cleared, then 0x5A into W.
std::string Eeprom_high_address(const Run_part&) { return "\torg 0\n\tclrf EEADRH\n\tmovlw 0x5A\n"; }

// A GOTO into page 1 (PA0 set), where 0x5A is loaded.
std::string Page_one_goto(const Run_part&) {
    return "\torg 0\n\tmovlw 0\n\tbsf STATUS, 5\n\tgoto page1\n\torg 0x200\npage1\tmovlw 0x5A\n";
}

// One conversion of AN0 as the 12F510's datasheet sets it up: the
// comparator off (CM1CON0, 7, C1ON clear), ADCON0 (8) ANS 11 (AN0..AN2
// analogue), ADCS 11 (INTOSC/4), CHS 00, ADON; the sampling time, GO_DONE
// set and waited for; ADRES (9) into W.
std::string Conversion_12f510(const Run_part&) {
    return "\torg 0\n\tmovlw 0xF7\n\tmovwf 7\n\tmovlw 0xF1\n\tmovwf 8\n\tmovlw 40\n\tmovwf 16\n\tdecfsz 16,f\n"
           "\tgoto $ - 1\n\tbsf 8,1\nwait\tbtfsc 8,1\n\tgoto wait\n\tmovf 9,w\n";
}

// gpsim models the 18F458 as the 18C442, without the comparators' CMCON.
const std::string Cmcon_18f458 =
    "gpsim models the 18F458 as the 18C442, without the comparators' CMCON (0xFB4), and stops at a write to it";

const std::vector<Gpsim_fault>& Gpsim_faults() {
    static const std::vector<Gpsim_fault> faults = {
        {{"16F630", "16F631", "16F676", "16F677", "16F684", "16F685", "16F687", "16F689", "16F690", "16F913", "16F914", "16F916", "16F917"},
         "EEPROM", "gpsim does not load the EEPROM data (DE, EDATA) into the part's EEPROM", Eeprom_data_read, 0},
        {{"16F689", "16F818", "16F819", "16F87", "16F88"}, "TABLES",
         "gpsim's read of program memory through EEPGD gives 0", Flash_read, 0},
        {{"16C56"}, "PAGES", "gpsim's model takes no page bit (STATUS PA0) into a GOTO, CALL or PCL write", Page_one_goto,
         -1},
        {{"18F2620", "18F4620"}, "EEPROM", "gpsim's model has no EEADRH (0xFAA) and stops at a write to it", Eeprom_high_address,
         -1},
        {{"12F510"}, "ADIN",
         "gpsim's model has no converter (no ADCON0 or ADRES: address 8 is kept as written), so GO_DONE never clears",
         Conversion_12f510, -1},
        {{"18F458"}, "EVERY PIN", Cmcon_18f458, Comparators_off, -1},
        {{"18F458"}, "ADIN DIGITAL", Cmcon_18f458,
         Comparators_off, -1},
    };
    return faults;
}

// A row of a program covers its forms too (ADIN: ADIN 8 BITS, ADIN DIGITAL).
const Gpsim_fault* Gpsim_fault_of(const std::string& part, const std::string& program) {
    for (const Gpsim_fault& f : Gpsim_faults())
        if ((f.program == program || program.rfind(f.program + " ", 0) == 0) &&
            std::find(f.parts.begin(), f.parts.end(), part) != f.parts.end())
            return &f;
    return nullptr;
}

// The fault is still there: the hand-written program leaves W as the model
// gives it.
void Expect_gpsim_fault_shown(const Run_part& part, const Gpsim_fault& fault) {
    const std::string text = "\tlist p=" + To_lower(part.name) + "\n\t#include \"P" + part.name + ".lpb\"\n" +
                             fault.text(part) + "fin\tgoto fin\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For(part.name, "fin", 20000));
    ASSERT_TRUE(sim.assembled) << part.name << sim.log;
    if (fault.model_gives < 0) {
        EXPECT_FALSE(sim.reached_label) << part.name << ": gpsim's model now gets it right (" << fault.fault
                                        << "): strike the row, the part runs the " << fault.program << " program";
        return;
    }
    ASSERT_TRUE(sim.ok() && sim.reached_label) << part.name << sim.log;
    EXPECT_EQ(sim.w, fault.model_gives) << part.name << ": gpsim's model now gets it right (" << fault.fault
                                        << "): strike the row, the part runs the " << fault.program << " program";
}

// ---- faults another change mends -----------------------------------------------------
//
// Faults known and being mended elsewhere (programs/Known_faults.h).
const std::vector<Known_fault>& Known_faults() {
    static const std::vector<Known_fault> faults = {};
    return faults;
}

// ---- a run ---------------------------------------------------------------------------

struct Run_figures {
    int parts = 0;
    int runs = 0;
    int passed = 0;
    std::map<std::string, int> skipped;  // reason -> count
    std::map<std::string, int> per_part;
    std::map<std::string, int> pins;  // EVERY PIN: "driven", and each reason a pin is left out
    std::vector<std::string> failures;
};

// The latch register of a port (LATB for PORTB), empty for GPIO.
std::string Latch_of(const std::string& port) { return port == "GPIO" ? "" : "LAT" + port.substr(4); }

// The pin writes of the RSOUT program: its port's writes, or its latch's
// where the part writes pins through one.
std::vector<Port_write> Pin_writes_of(const Port_write_log& log, const std::map<std::string, int64_t>& symbols,
                                      const std::string& port) {
    const std::string latch = Latch_of(port);
    const auto found = symbols.find(latch);
    if (!latch.empty() && found != symbols.end()) return log.Writes(static_cast<int>(found->second));
    return log.Writes(static_cast<int>(symbols.at(port)));
}

// The levels the driven pins take in the writes to their ports and latches,
// in the order of the writes ("PORTB.3=1"), each pin from LOW at the start.
std::vector<std::string> Pin_levels_written(const Port_write_log& log, const std::map<std::string, int64_t>& symbols,
                                            const std::vector<Part_port>& ports) {
    struct Change {
        uint64_t cycle;
        std::string level;
    };
    std::vector<Change> changes;
    for (const Part_port& port : ports) {
        const auto address = symbols.find(port.name);
        if (address == symbols.end()) continue;
        const auto latch = symbols.find(Latch_of(port.name));
        const int latch_address = latch == symbols.end() ? -1 : static_cast<int>(latch->second);
        const std::vector<Port_write> writes = Pin_writes(log, static_cast<int>(address->second), latch_address);
        for (std::size_t n = 0; n < port.bits.size(); ++n)
            for (const Bit_change& c : Bit_changes(writes, port.bits[n], 0))
                changes.push_back({c.cycle, port.pin(n) + "=" + std::to_string(c.level)});
    }
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.cycle < b.cycle; });
    std::vector<std::string> levels;
    for (const Change& c : changes) levels.push_back(c.level);
    return levels;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts) joined += (joined.empty() ? "" : " ") + t;
    return joined;
}

std::string Shown(const std::string& text) {
    std::string shown;
    for (char c : text) shown += c >= ' ' && c < 127 ? std::string(1, c) : "\\" + std::to_string(int(c));
    return shown;
}

void Run_on(const Run_part& part, const Everyday_program& program, Run_figures& figures) {
    Lines lines = {"DEVICE " + part.name};
    const std::string oscillator = program.internal_oscillator ? Internal_oscillator_fuse(part.name) : "";
    if (part.info.Device_core != 18) {
        std::string fuses = Names_fuse(part.name, "WDT_OFF") ? "WDT_OFF" : "";
        if (!oscillator.empty()) fuses += (fuses.empty() ? "" : ", ") + oscillator;
        if (!fuses.empty()) lines.push_back("CONFIG " + fuses);
    } else if (!oscillator.empty()) {
        lines.insert(lines.end(), {"ASM", "__CONFIG _CONFIG1H, _" + oscillator, "ENDASM"});
    }
    const Lines body = program.lines(part);
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    const std::string where = part.name + " " + program.name;
    auto fail = [&](const std::string& what, const std::string& detail) {
        std::string text = where + ": " + what + "\n" + detail + "  program:\n";
        for (std::size_t n = 0; n < lines.size(); ++n) text += "    " + std::to_string(n + 1) + "  " + lines[n] + "\n";
        figures.failures.push_back(text);
    };
    ++figures.runs;
    Chip_program chip;
    if (!chip.Compile(lines)) {
        const std::string report = chip.Report();
        if (const Known_fault* k = Known_fault_of(Known_faults(), part.name, part.info.ONBOARD_USB != 0, program.name, report)) {
            ++figures.skipped[std::string(program.name) + ": known, " + k->fault];
            return;
        }
        // A program larger than the part's program memory or RAM is not run.
        for (const char* whole : {"The program code does not fit", "Not enough user RAM"})
            if (report.find(whole) != std::string::npos) {
                ++figures.skipped[std::string(program.name) + ": " + whole];
                return;
            }
        return fail("refused", report);
    }
    const Expected expected = program.expected(part);
    const auto symbols = Read_listing_symbols(chip.Listing());
    Port_write_log log;
    auto options = Simulation_options::For(part.name, "FIN", 3000000);
    // The registers whose writes are logged: TXREG, or the ports (and their
    // latches) of the pins the program drives.
    std::vector<std::string> logged_names;
    if (program.channel == Everyday_program::Channel::Txreg) logged_names = {"TXREG"};
    if (program.channel == Everyday_program::Channel::Pin) logged_names = {part.port.name, Latch_of(part.port.name)};
    if (program.channel == Everyday_program::Channel::Ports) {
        for (const Part_port& port : Driven_ports(part)) {
            figures.pins["driven"] += static_cast<int>(port.bits.size());
            logged_names.insert(logged_names.end(), {port.name, Latch_of(port.name)});
        }
        for (const Held_pin& held : Held_pins(part.name)) ++figures.pins["left out: " + held.reason];
    }
    if (!logged_names.empty()) {
        std::vector<int> logged;
        for (const std::string& name : logged_names)
            if (const auto found = symbols.find(name); found != symbols.end()) logged.push_back(static_cast<int>(found->second));
        options.setup_commands = log.Commands(logged);
    }
    if (program.stimulus) {
        const Lines stimulus = program.stimulus(part);
        options.setup_commands.insert(options.setup_commands.end(), stimulus.begin(), stimulus.end());
    }
    const Simulation sim = Simulate_file(Compile_fixture::Output(chip.source, ".cod"), options);
    if (!sim.ok() || !sim.reached_label) return fail("did not reach FIN", sim.log);
    std::string wrong;
    for (const Ram_check& check : expected.ram) {
        // A name the assembler's header also defines is given a leading "_".
        const bool renamed = sim.address("_" + check.name).has_value();
        const int64_t got = Value_by_byte_names(sim, (renamed ? "_" : "") + check.name, check.size);
        if (!check.matches(got))
            wrong += "  " + check.name + ": expected " + (check.above ? "more than " : "") +
                     std::to_string(check.value) +
                     (check.count != 0 ? " within " + std::to_string(check.count) : "") + ", got " +
                     std::to_string(got) + "\n";
    }
    if (program.channel == Everyday_program::Channel::Txreg) {
        std::string sent;
        const auto txreg = symbols.find("TXREG");
        if (txreg != symbols.end())
            for (const Port_write& w : log.Writes(static_cast<int>(txreg->second))) sent += static_cast<char>(w.value);
        if (sent != expected.sent) wrong += "  TXREG: expected \"" + Shown(expected.sent) + "\", got \"" + Shown(sent) + "\"\n";
    }
    if (program.channel == Everyday_program::Channel::Pin) {
        // The bit time may be off the rate by up to 2.5% (the compile warns
        // past that): the text is read at the rate and at rates up to 2.5%
        // from it.
        const std::vector<Port_write> writes = Pin_writes_of(log, symbols, part.port.name);
        Decoded_line line;
        for (double off : {0.0, 0.005, -0.005, 0.01, -0.01, 0.015, -0.015, 0.02, -0.02, 0.025, -0.025}) {
            line = Decode_serial(writes, part.port.bits.at(0), Cycles_per_bit(4, 2400) * (1 + off), 1);
            if (line.error.empty() && line.Text() == expected.sent) break;
        }
        if (line.error != "" || line.Text() != expected.sent)
            wrong += "  " + part.port.pin(0) + ": expected \"" + expected.sent + "\", got \"" + Shown(line.Text()) + "\" " +
                     line.error + "\n";
    }
    if (program.channel == Everyday_program::Channel::Ports) {
        const std::vector<std::string> levels = Pin_levels_written(log, symbols, Driven_ports(part));
        if (levels != expected.levels) wrong += "  pin levels: expected " + Joined(expected.levels) + "\n    got " + Joined(levels) + "\n";
    }
    if (!wrong.empty()) return fail("wrong results", wrong);
    ++figures.passed;
    ++figures.per_part[part.name];
}

// QUARLO_PROGRAMS (names, comma separated) limits a run to those programs.
bool Chosen(const std::string& program) {
    static const std::vector<std::string> chosen = Parts_named_by("QUARLO_PROGRAMS");
    return chosen.empty() || std::find(chosen.begin(), chosen.end(), program) != chosen.end();
}

void Expect_programs_on(const std::vector<std::string>& parts) {
    Run_figures figures;
    for (const std::string& name : parts) {
        Run_part part;
        if (!Load_run_part(name, part)) continue;
        ++figures.parts;
        figures.per_part[name] = 0;
        if (const Unchecked_part* gap = Unchecked(name); gap != nullptr && (gap->missing.empty() || part.info.Device_core == 18)) {
            ++figures.skipped["no program runs: " + gap->why];
            continue;
        }
        for (const Everyday_program& program : Programs()) {
            if (!program.fits(part) || !Chosen(program.name)) continue;
            if (const Gpsim_fault* fault = Gpsim_fault_of(name, program.name)) {
                Expect_gpsim_fault_shown(part, *fault);
                ++figures.skipped[std::string(program.name) + ": " + fault->fault];
                continue;
            }
            if (std::string(program.name) == "RAM ENDS" && Unchecked(name) != nullptr) {
                ++figures.skipped["RAM ENDS: " + Unchecked(name)->why];
                continue;
            }
            Run_on(part, program, figures);
        }
    }
    std::printf("%d parts, %d program runs: %d gave the model's results, %zu did not\n", figures.parts, figures.runs,
                figures.passed, figures.failures.size());
    for (const auto& [part, count] : figures.per_part) std::printf("  %s: %d programs\n", part.c_str(), count);
    for (const auto& [reason, count] : figures.skipped) std::printf("  not run on %d: %s\n", count, reason.c_str());
    for (const auto& [what, count] : figures.pins) std::printf("  EVERY PIN, pins %s: %d\n", what.c_str(), count);
    for (std::size_t n = 0; n < figures.failures.size() && n < 30; ++n) ADD_FAILURE() << figures.failures[n];
    EXPECT_TRUE(figures.failures.empty()) << figures.failures.size() << " runs failed";
}

std::vector<std::string> Parts_to_run() {
    std::vector<std::string> parts = Parts_named_by("QUARLO_PROGRAM_PARTS");
    if (!parts.empty()) return parts;
    for (const std::string& part : Gpsim_parts())
        if (File_exists(Inf_path(part))) parts.push_back(part);
    return parts;
}

}  // namespace

QUARLO_FULL_MATRIX_TEST(Everyday_programs_full, EveryProgramOnEveryPartGpsimModels) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> parts = Parts_to_run();
    ASSERT_FALSE(parts.empty()) << "gpsim lists no parts";
    Expect_programs_on(parts);
}

}  // namespace quarlo::test::everyday_programs
