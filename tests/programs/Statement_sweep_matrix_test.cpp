// Every statement on every part: one table of small programs, a statement
// family each (the converter, the EEPROM, code memory, the USART, the PWM,
// the I2C master, the software buses, the serial lines, the displays,
// 1-wire, X-10, sound, pulses, sleep, USB, an interrupt handler with each
// peripheral, FLOAT, DWORD, arrays at the last byte of each RAM bank, tables
// across a code page end), compiled as quarlo_cc compiles it for each part of
// the generated device data. Each program either compiles and gpasm
// assembles it with no error, or the compile refuses it on a line of the
// statement's own for a reason the part's device data gives: each program
// names the facts that may refuse it (no converter, no EEPROM, no USART,
// no CCP module, no MSSP, the 12-bit core, too little code or RAM ...),
// each fact its message and what the part must lack, so that a refusal on
// a part that has what the statement needs (ADIN refused on a part with a
// converter) fails. Never an assembler error, a line of the program's
// head, or a crash.
//
// Pins are the part's own: the statements' pins are bits 0 to 2 of its first
// port of B, C, GPIO or A; the displays take a second port for their control
// lines.
//
// The everyday run takes one part of each family (Sweep_family), each with
// a third of the programs; the ctest label "full" takes every program on
// every part, and prints the figures: parts x statements,
// compiled and assembled, refused (each reason once with its count).
// QUARLO_SWEEP_PARTS (names, comma separated) limits a run to those parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Known_faults.h"
#include "programs/Part_pins.h"
#include "statements/Chip_program.h"
#include "support/Full_matrix.h"
#include "support/Test_support.h"
#include "symbols/Device_file.h"

namespace quarlo::test::statement_sweep {
namespace {

using Lines = std::vector<std::string>;

// What a program needs of its part: figures from its device file and its
// pins.
struct Sweep_part {
    std::string name;
    Device_info info;
    std::set<std::string> names;  // its assembler header's (registers, bits, pins)
    Part_port port;    // the statements' pins: its first three
    Part_port second;  // another port, for the text display's control lines
    std::string lcd_data;  // the text display's data pins: four of the port from here
    Part_port data;    // the graphic display's data port, beside a whole port B
};

std::string Inf_path(const std::string& device) { return Built_device_file(device, ".INF"); }

bool Load_sweep_part(const std::string& device, Sweep_part& part) {
    part.name = device;
    if (!Read_device_file(Inf_path(device), part.info)) return false;
    part.names = Header_names(device);
    const std::vector<Part_port> ports = Part_ports(device);
    part.port = Statement_port(device);
    if (part.port.name.empty()) return false;
    part.second = First_port(ports, {"PORTA", "PORTC", "PORTE", "PORTB", "PORTD"}, 3, part.port.name);
    auto has = [&](int bit) { return std::count(part.port.bits.begin(), part.port.bits.end(), bit) != 0; };
    part.lcd_data = part.port.name + (has(0) && has(3) ? ".0" : ".4");
    if (part.port.name == "PORTB" && part.port.bits.size() == 8)
        part.data = First_port(ports, {"PORTD", "PORTC"}, 8);
    return true;
}

// The program words (bytes on the 16-bit core) of a code page.
int Page_size(const Sweep_part& part) {
    switch (part.info.Device_core) {
        case 12: return 512;
        case 14: return 2048;
        default: return part.info.AVAILABLE_RAM / 2;
    }
}

// Where the table programs place their table: a few words before the end
// of the first code page; on a part of one page before its last 256-word
// boundary (the reach of a computed jump); half way on the 16-bit core. The
// 12-bit core's computed jumps reach only the first half of a page: on a
// part of one page there the table stands below 256.
int Table_address(const Sweep_part& part) {
    const int size = part.info.AVAILABLE_RAM;
    if (part.info.Device_core == 18) return size / 2 - 8;
    if (part.info.PIC_PAGES > 1) return Page_size(part) - 8;
    if (part.info.Device_core == 12) return 256 - 70;
    return size >= 512 ? size - 256 - 8 : size / 2 - 8;
}

// A free address of code memory for CWRITE: the start of the last quarter,
// a whole erase row from it.
int Cwrite_address(const Sweep_part& part) { return part.info.AVAILABLE_RAM / 4 * 3; }

// What a part may lack that refuses a program: each with the start of the
// message the compiler gives for it and the test of the part's device data
// (its device file, its header's names) that shows the lack.
enum class Lack : uint8_t {
    converter,      // no A/D converter
    eeprom,         // EEPROM_SIZE 0
    code_read,      // cannot read its code memory (no self-write on the 12- and 14-bit cores)
    self_write,     // cannot write its code memory
    usart,          // no USART
    ccp,            // no CCP1 module with timer 2
    mssp,           // no MSSP, or one that is an I2C slave only
    usb,            // no USB module, or the USB support files not installed
    twelve_bit,     // the 12-bit core's refusals: interrupts, FLOAT, DWORD ...
    register_name,  // a register the program names that the part lacks
    pin,            // a pin a display is declared on that the part lacks
    ports,          // one port: too few pins for a display
};

struct Refusal_fact {
    Lack lack;
    const char* message;  // the start of the refusal's message
    bool (*lacks)(const Sweep_part&, const std::string& message);
};

// The whole program's refusals, without a line, that any program may give
// on a part small enough: its program memory (on the 12-bit core the first
// 256 words the library must fit) or its RAM.
constexpr int Small_code = 512;  // words
constexpr int Small_ram = 24;    // bytes

std::string Named_in(const std::string& message, const std::regex& pattern) {
    std::smatch m;
    return std::regex_search(message, m, pattern) ? m[1].str() : "";
}

const std::vector<Refusal_fact>& Refusal_facts() {
    using P = const Sweep_part&;
    using M = const std::string&;
    static const std::vector<Refusal_fact> facts = {
        {Lack::converter, "No A/D Converter on this Device", [](P p, M) { return p.info.ONBOARD_ADC == 0; }},
        {Lack::eeprom, "No Eeprom Memory on this Device", [](P p, M) { return p.info.EEPROM_SIZE == 0; }},
        {Lack::eeprom, "No EEPROM memory on this device", [](P p, M) { return p.info.EEPROM_SIZE == 0; }},
        {Lack::code_read, "Device not compatible with CREAD",
         [](P p, M) { return p.info.Device_core != 18 && p.info.FLASH_CAPABLE == 0; }},
        {Lack::code_read, "Invalid device for internal font", [](P p, M) { return p.info.FLASH_CAPABLE == 0; }},
        // The 16-bit core writes through EECON1 and EECON2, which some headers
        // do not name (18F2410, 18F6310 ...).
        {Lack::self_write, "Device not compatible with CWRITE",
         [](P p, M) {
             return p.info.FLASH_CAPABLE == 0 ||
                    (p.info.Device_core == 18 && (!p.names.contains("EECON1") || !p.names.contains("EECON2")));
         }},
        {Lack::usart, "PICmicro device does not contain a USART", [](P p, M) { return p.info.ONBOARD_UART == 0; }},
        {Lack::ccp, "PICmicro device does not contain a CCP1 module",
         [](P p, M) { return !p.names.contains("CCP1CON") || !p.names.contains("PR2"); }},
        {Lack::mssp, "PICmicro device does not contain an MSSP module", [](P p, M) { return p.info.MSSP_TYPE == 0; }},
        {Lack::mssp, "PIC Device only allows I2C Slave mode", [](P p, M) { return p.info.MSSP_TYPE == 1; }},
        {Lack::usb, "PICmicro device does not support USB", [](P p, M) { return p.info.ONBOARD_USB == 0; }},
        {Lack::usb, "Cannot find USB_DEFS.INC file",
         [](P, M) { return !std::filesystem::exists(std::filesystem::path(Bin_folder()) / "INC/USB/USB_DEFS.INC"); }},
        {Lack::twelve_bit, "", [](P p, M m) {
             return p.info.Device_core == 12 && To_upper(m).find(" NOT SUPPORTED WITH 12-BIT CORE DEVICES") != std::string::npos;
         }},
        {Lack::register_name, " Variable ' ", [](P p, M m) {
             const std::string name = Named_in(m, std::regex(R"(Variable ' (\w+) ' not defined)"));
             return !name.empty() && !p.names.contains(name);
         }},
        {Lack::pin, "The device has no PORT", [](P p, M m) {
             const std::string pin = Named_in(m, std::regex(R"(no PORT(\w\.\d))"));
             if (pin.size() == 3) return !p.names.contains(std::string("R") + pin[0] + pin[2]);
             const std::string port = Named_in(m, std::regex(R"(no PORT(\w) for)"));
             return !port.empty() && !p.names.contains("PORT" + port);
         }},
        {Lack::ports, "Not Enough Pins for an LCD on this Device", [](P p, M) { return p.info.Port_count < 2; }},
        // No whole port beside the statements' for the graphic display's data.
        {Lack::ports, "LCD_RSPIN ", [](P p, M m) {
             return m.find("is on the graphic LCD's data port") != std::string::npos &&
                    (p.data.name.empty() || p.data.name == p.port.name);
         }},
    };
    return facts;
}

// The refusals of the whole program (no line): the message's start and the
// part's lack.
bool Whole_program_refusal_allowed(const std::string& message, const Sweep_part& part) {
    if (message == "The program code does not fit") return part.info.AVAILABLE_RAM <= Small_code;
    if (message == "Not enough user RAM") return part.info.Variable_RAM_size <= Small_ram;
    if (message == "The Library has exceeded") return part.info.Device_core == 12;
    return false;
}

// One program of the table: the statement family's name, its lines, the
// lines after the main program's STOP (subroutines, handlers, tables), and
// what a part may lack that refuses it on its lines.
struct Snippet {
    const char* name;
    Lines body;
    Lines tail;
    std::vector<Lack> refused_for = {};
};

std::string Numbers(int first, int count, int step) {
    std::string text;
    for (int n = 0; n < count; ++n) text += (n ? ", " : "") + std::to_string(first + n * step);
    return text;
}

// Handlers: the main program enables the peripheral's interrupt, the
// handler reads the peripheral and clears its flag.
Snippet Handler(const char* name, Lines enable, Lines serve, std::vector<Lack> refused_for) {
    Lines body = {"ON_INTERRUPT GOTO ISR"};
    body.insert(body.end(), enable.begin(), enable.end());
    body.push_back("INTCON = $C0");
    Lines tail = {"ISR:", "B = B + 1"};
    tail.insert(tail.end(), serve.begin(), serve.end());
    tail.push_back("CONTEXT RESTORE");
    // The 12-bit core has no interrupts; a part may lack the registers the
    // handler names.
    refused_for.insert(refused_for.end(), {Lack::twelve_bit, Lack::register_name});
    return Snippet{name, body, tail, refused_for};
}

const std::vector<Snippet>& Snippets() {
    static const std::vector<Snippet> table = {
        {"ADIN", {"B = ADIN 0", "W = ADIN 1"}, {}, {Lack::converter}},
        {"EEPROM", {"EWRITE 0, [B, W]", "B = EREAD 0", "W = EREAD 1", "EWRITE W, [B]", "B = EREAD W"},
         {"EDATA 1, 2, 3"}, {Lack::eeprom, Lack::twelve_bit}},
        {"CREAD", {"W = CREAD TBL", "B = CREAD TBL + B"}, {"TBL: CDATA 1, 2, 300"}, {Lack::code_read, Lack::twelve_bit}},
        {"CWRITE", {"CWRITE {CWRITE_AT}, [W, B]", "W = CREAD {CWRITE_AT}"}, {},
         {Lack::self_write, Lack::code_read, Lack::twelve_bit}},
        {"USART", {"HRSOUT \"A\", DEC B", "B = HRSIN", "HRSIN B", "HSEROUT [B, DEC W]", "HSERIN [B]"}, {}, {Lack::usart}},
        {"HPWM", {"HPWM 1, 128, 2000"}, {}, {Lack::ccp}},
        {"HBUS", {"HBUSOUT $A0, 5, [B]", "HBUSIN $A0, 5, [B]"}, {}, {Lack::mssp}},
        {"I2C", {"DECLARE SDA_PIN {P0}", "DECLARE SCL_PIN {P1}", "BUSOUT $A0, 5, [B]", "BUSIN $A0, 5, [B]",
                 "BUSOUT $A0, W, [W]", "BUSIN $A0, W, [W]"}, {}},
        {"SHIFT", {"SHOUT {P0}, {P1}, MSBFIRST, [B]", "SHIN {P0}, {P1}, MSBPRE, [B]"}, {}},
        {"RSOUT", {"DECLARE RSOUT_PIN {P0}", "DECLARE RSIN_PIN {P1}", "RSOUT \"Hi\", DEC W", "B = RSIN"}, {}},
        {"SERIN", {"SEROUT {P0}, 84, [B, DEC W]", "SERIN {P1}, 84, [B]"}, {}, {Lack::twelve_bit}},
        {"LCD", {"DECLARE LCD_DTPIN {LCD_DATA}", "DECLARE LCD_RSPIN {S1}", "DECLARE LCD_ENPIN {S2}",
                 "PRINT AT 1, 1, \"Hi\", DEC W", "CLS"}, {}, {Lack::twelve_bit, Lack::ports}},
        {"GRAPHIC", {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN {DATA}.0", "DECLARE LCD_RSPIN {PORT}.3",
                     "DECLARE LCD_ENPIN {PORT}.2", "DECLARE LCD_RWPIN {PORT}.0", "DECLARE LCD_CS1PIN {PORT}.1",
                     "DECLARE LCD_CS2PIN {PORT}.4", "DECLARE INTERNAL_FONT ON", "PRINT AT 1, 1, \"G\"",
                     "PLOT 10, 10", "UNPLOT 1, 1"}, {},
         {Lack::code_read, Lack::register_name, Lack::pin, Lack::ports, Lack::twelve_bit}},
        {"1-WIRE", {"OWRITE {P0}, 1, [B]", "OREAD {P0}, 1, [B]"}, {}},
        {"X-10", {"XOUT {P0}, {P1}, [W\\B]", "XIN {P0}, {P1}, [W]"}, {}, {Lack::twelve_bit}},
        {"SOUND", {"SOUND {P0}, [100, 10]", "FREQOUT {P0}, 100, 1000", "DTMFOUT {P0}, [1, 2]"}, {}, {Lack::twelve_bit}},
        {"PULSES", {"PULSOUT {P0}, 100", "W = PULSIN {P0}, 1", "W = COUNT {P0}, 100", "W = RCIN {P0}, 1",
                    "B = POT {P0}, 255", "BUTTON {P1}, 0, 255, 0, B, 1, BDONE", "SERVO {P2}, 100", "BDONE:"}, {}},
        {"SLEEP", {"SLEEP 1", "NAP 1"}, {}},
        {"USB", {"DECLARE USB_DESCRIPTOR \"DESCRIPT.ASM\"", "USBINIT"}, {}, {Lack::usb}},
        Handler("TIMER0", {"{TIMER0_ON}"}, {"INTCON.2 = 0"}, {}),
        Handler("TIMER1", {"T1CON = 1", "PIE1.0 = 1"}, {"W = TMR1L", "PIR1.0 = 0"}, {Lack::register_name}),
        Handler("USART RX", {"HSEROUT [B]", "PIE1.5 = 1"}, {"B = RCREG"}, {Lack::usart}),
        Handler("A/D", {"W = ADIN 0", "PIE1.6 = 1"}, {"B = ADRESH", "PIR1.6 = 0"}, {Lack::converter, Lack::register_name}),
        Handler("CCP", {"HPWM 1, 100, 2000", "PIE1.2 = 1"}, {"B = CCPR1L", "PIR1.2 = 0"}, {Lack::ccp}),
        {"FLOAT", {"DIM F AS FLOAT", "F = W / 3.5", "F = F * 2.25", "W = F", "IF F > 1.5 THEN B = 1"}, {}, {Lack::twelve_bit}},
        {"DWORD", {"DIM D AS DWORD", "D = W * 1000", "D = D / 7", "W = D // 100", "IF D > 70000 THEN B = 1"}, {},
         {Lack::twelve_bit}},
        {"BANK ENDS", {"{BANK_ENDS}"}, {}},
        {"LOOKUP TABLE", {"GOSUB TSUB"},
         {"ORG {TABLE_AT}", "TSUB:", "B = LOOKUP B, [" + Numbers(1, 24, 3) + "]",
          "W = LOOKUPL B, [" + Numbers(300, 12, 7) + "]", "RETURN"}},
        {"CDATA TABLE", {"GOSUB TSUB"}, {"ORG {TABLE_AT}", "TSUB:", "W = CREAD TBL + B", "RETURN",
                                         "TBL: CDATA " + Numbers(1000, 16, 11)},
         {Lack::code_read, Lack::twelve_bit}},
        {"DATA TABLE", {"GOSUB TSUB"}, {"ORG {TABLE_AT}", "TSUB:", "RESTORE B", "READ W", "B = LREAD TBL + B",
                                        "RETURN", "DATA " + Numbers(1, 16, 5), "TBL: LDATA " + Numbers(2, 16, 5)},
         {Lack::twelve_bit}},
    };
    return table;
}

// Each bank's last two bytes as an array, written and read by a run-time
// index.
Lines Bank_end_lines(const Sweep_part& part) {
    Lines lines;
    for (int n = 0; n < Device_info::Max_banks; ++n) {
        const int end = part.info.BANK_END[static_cast<std::size_t>(n)];
        if (end == 0) continue;
        const std::string name = "E" + std::to_string(n);
        lines.insert(lines.end(), {"DIM " + name + "[2] AS BYTE AT " + std::to_string(end - 1),
                                   name + "[B] = 5", "W = " + name + "[1] + " + name + "[0]"});
    }
    return lines;
}

std::string Replaced(std::string line, const std::string& from, const std::string& to) {
    for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
        line.replace(at, from.size(), to);
    return line;
}

std::string With_part(std::string line, const Sweep_part& part) {
    for (std::size_t n = 0; n < 3; ++n) line = Replaced(line, "{P" + std::to_string(n) + "}", part.port.pin(n));
    line = Replaced(line, "{PORT}", part.port.name);
    line = Replaced(line, "{LCD_DATA}", part.lcd_data);
    line = Replaced(line, "{S1}", part.second.name.empty() ? "PORTB.1" : part.second.pin(1));
    line = Replaced(line, "{S2}", part.second.name.empty() ? "PORTB.2" : part.second.pin(2));
    line = Replaced(line, "{DATA}", part.data.name.empty() ? "PORTD" : part.data.name);
    line = Replaced(line, "{TIMER0_ON}", part.info.Device_core == 18 ? "T0CON = %11000111" : "OPTION_REG = %10000111");
    line = Replaced(line, "{TABLE_AT}", std::to_string(Table_address(part)));
    return Replaced(line, "{CWRITE_AT}", std::to_string(Cwrite_address(part)));
}

// The head every program starts with.
Lines Head(const Sweep_part& part) { return {"DEVICE " + part.name, "DIM B AS BYTE", "DIM W AS WORD"}; }

Lines Program(const Sweep_part& part, const Snippet& snippet) {
    Lines lines = Head(part);
    for (const Lines* block : {&snippet.body, &snippet.tail}) {
        for (const std::string& line : *block) {
            if (line == "{BANK_ENDS}") {
                const Lines ends = Bank_end_lines(part);
                lines.insert(lines.end(), ends.begin(), ends.end());
            } else {
                lines.push_back(With_part(line, part));
            }
        }
        if (block == &snippet.body) lines.push_back("STOP");
    }
    return lines;
}

// ---- faults another change mends ----------------------------------------------------
//
// Faults known and being mended elsewhere (programs/Known_faults.h): an
// assembler error, or a refusal the part should not give.
const std::vector<Known_fault>& Known_faults() {
    static const std::vector<Known_fault> faults = {};
    return faults;
}

// ---- the sweep ----------------------------------------------------------------------

struct Sweep_figures {
    int parts = 0;
    int programs = 0;
    int assembled = 0;
    int refused = 0;
    int known = 0;
    // "<statement>: <message>" -> the parts that give it
    std::map<std::string, std::vector<std::string>> reasons;
    std::vector<std::string> faults;
};

// The message of an error line: the text between "*** " and "! ***".
std::string Message_of(const std::string& error) {
    const std::size_t from = error.find("*** ");
    const std::size_t to = error.rfind("! ***");
    if (from == std::string::npos || to == std::string::npos || to < from) return error;
    return error.substr(from + 4, to - from - 4);
}

// A message with its numbers and the part's names taken out, so that one
// reason on many parts counts once.
std::string Reason_of(const std::string& message, const Sweep_part& part) {
    std::string text = Replaced(message, part.name, "<part>");
    return std::regex_replace(text, std::regex("[0-9]+"), "#");
}

void Sweep(const Sweep_part& part, const Snippet& snippet, Sweep_figures& figures) {
    const Lines lines = Program(part, snippet);
    Chip_program program;
    ++figures.programs;
    const std::string where = part.name + " " + snippet.name;
    std::string name = std::string(snippet.name) + ".bas";
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.'; }, '_');
    const bool compiled = program.Compile(lines, name);
    const std::string report = program.Report();
    if (const Known_fault* k = Known_fault_of(Known_faults(), part.name, part.info.ONBOARD_USB != 0, snippet.name, report)) {
        ++figures.known;
        std::printf("  known: %s: %s\n", where.c_str(), k->fault.c_str());
        return;
    }
    auto fault = [&](const std::string& what) {
        std::string text = where + ": " + what + "\n" + report + "  program:\n";
        for (std::size_t n = 0; n < lines.size(); ++n) text += "    " + std::to_string(n + 1) + "  " + lines[n] + "\n";
        figures.faults.push_back(text);
    };
    if (compiled) {
        if (std::filesystem::exists(Compile_fixture::Output(program.source, ".HEX")))
            ++figures.assembled;
        else
            fault("compiled without a HEX file");
        return;
    }
    if (report.find("ASSEMBLER ERRORS") != std::string::npos) return fault("assembler errors");
    const Lines errors = program.Result_lines_starting("Error at");
    if (errors.empty()) {
        // What the whole program needs and the part lacks is said without a
        // line: its program memory (on the 12-bit core, the first 256 words
        // that the library must fit) or its RAM.
        for (const char* whole : {"The program code does not fit", "Not enough user RAM", "The Library has exceeded"})
            if (report.find(whole) != std::string::npos) {
                if (!Whole_program_refusal_allowed(whole, part))
                    return fault(std::string("refused on a part with code and RAM enough: ") + whole);
                ++figures.refused;
                figures.reasons[std::string(snippet.name) + ": " + whole].push_back(part.name);
                return;
            }
        return fault("refused without an error line");
    }
    static const std::regex line_number(R"(Error at Line \[(\d+)\])");
    const int first_line = static_cast<int>(Head(part).size()) + 1;
    for (const std::string& error : errors) {
        std::smatch m;
        if (!std::regex_search(error, m, line_number) || std::stoi(m[1].str()) < first_line)
            return fault("an error off the statement's lines");
    }
    // Each error for a lack the program names and the part has.
    for (const std::string& error : errors) {
        const std::string message = Message_of(error);
        const bool allowed = std::any_of(Refusal_facts().begin(), Refusal_facts().end(), [&](const Refusal_fact& f) {
            return std::find(snippet.refused_for.begin(), snippet.refused_for.end(), f.lack) !=
                       snippet.refused_for.end() &&
                   message.starts_with(f.message) && f.lacks(part, message);
        });
        if (!allowed) return fault("refused on a part that has what the statement needs: " + message);
    }
    ++figures.refused;
    figures.reasons[std::string(snippet.name) + ": " + Reason_of(Message_of(errors.front()), part)].push_back(part.name);
}

std::vector<std::string> All_parts() {
    std::vector<std::string> parts;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Bin_folder()) / "INC")) {
        const std::string file = entry.path().filename().string();
        // P<part>.INF, and the RF509AF's and RF509AG's files without the P.
        if (entry.path().extension() == ".INF")
            parts.push_back(file.substr(file.starts_with("P") ? 1 : 0, file.size() - (file.starts_with("P") ? 5 : 4)));
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

// A part's family: its core's prefix and its first digit (the 16-bit parts'
// J and K series apart), the LF, HV, CE and CR variants with their parts.
std::string Sweep_family(const std::string& part) {
    auto digit = [&](std::size_t at) { return at < part.size() && std::isdigit(static_cast<unsigned char>(part[at])); };
    std::size_t at = 0;
    while (digit(at)) ++at;
    if (at == 0) return part.substr(0, 2);
    std::string family = part.substr(0, at) + (part[at] == 'C' ? "C" : "F");
    while (at < part.size() && !digit(at)) ++at;
    const std::size_t series = part.find_first_of("JK", at);
    if (part.starts_with("18") && series != std::string::npos) return family + part[series];
    return digit(at) ? family + part[at] : family;
}

// One part of each family: the middle one of the family in name order.
std::vector<std::string> One_part_of_each_family(const std::vector<std::string>& parts) {
    std::map<std::string, std::vector<std::string>> families;
    for (const std::string& part : parts) families[Sweep_family(part)].push_back(part);
    std::vector<std::string> chosen;
    for (const auto& [family, members] : families) chosen.push_back(members[members.size() / 2]);
    return chosen;
}

// QUARLO_SWEEP_PARTS, when set, in place of the run's parts.
std::vector<std::string> Parts_of_this_run(const std::vector<std::string>& parts) {
    const std::vector<std::string> named = Parts_named_by("QUARLO_SWEEP_PARTS");
    return named.empty() ? parts : named;
}

// Every statement program on each part, or, with `share` of n, the programs
// k of the part at place i with (k + i) % n == 0: each part takes every n-th
// program and each program every n-th part.
void Expect_every_statement_on(const std::vector<std::string>& parts, std::size_t share = 1) {
    Sweep_figures figures;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Sweep_part part;
        ASSERT_TRUE(Load_sweep_part(parts[i], part)) << parts[i] << ": no device file or no port";
        ++figures.parts;
        for (std::size_t k = 0; k < Snippets().size(); ++k)
            if ((k + i) % share == 0) Sweep(part, Snippets()[k], figures);
    }
    std::printf("%d parts x %zu statement programs (%d compiles): %d compiled and assembled, %d refused, "
                "%d known faults, %zu faults\n",
                figures.parts, Snippets().size(), figures.programs, figures.assembled, figures.refused, figures.known,
                figures.faults.size());
    for (const auto& [reason, names] : figures.reasons) {
        std::string some;
        for (std::size_t n = 0; n < names.size() && n < 4; ++n) some += " " + names[n];
        std::printf("  refused on %zu: %s (%s%s)\n", names.size(), reason.c_str(), some.c_str() + 1,
                    names.size() > 4 ? " ..." : "");
    }
    for (const std::string& text : figures.faults) std::printf("  fault: %s\n", text.substr(0, text.find('\n')).c_str());
    for (std::size_t n = 0; n < figures.faults.size() && n < 20; ++n) ADD_FAILURE() << figures.faults[n];
    EXPECT_TRUE(figures.faults.empty()) << figures.faults.size() << " faults";
}

}  // namespace

// The everyday run: a part of each family, each taking every third
// statement program (each program on a third of the families), in three
// shares that ctest runs side by side.
constexpr std::size_t Everyday_shares = 3;

class Statement_sweep : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Statement_sweep, EveryStatementOnOnePartOfEachFamily) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> all = All_parts();
    ASSERT_GT(all.size(), 400u);
    const std::vector<std::string> chosen = Parts_of_this_run(One_part_of_each_family(all));
    std::vector<std::string> parts;
    for (std::size_t i = GetParam(); i < chosen.size(); i += Everyday_shares) parts.push_back(chosen[i]);
    Expect_every_statement_on(parts, Everyday_shares);
}

INSTANTIATE_TEST_SUITE_P(Shares, Statement_sweep, ::testing::Range<std::size_t>(0, Everyday_shares));

QUARLO_FULL_MATRIX_TEST(Statement_sweep_full, EveryStatementOnEveryPart) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> all = All_parts();
    ASSERT_GT(all.size(), 400u);
    Expect_every_statement_on(Parts_of_this_run(all));
}

}  // namespace quarlo::test::statement_sweep
