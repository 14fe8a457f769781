// Every statement on every part: one table of small programs, a statement
// family each (the converter, the EEPROM, code memory, the USART, the PWM,
// the I2C master, the software buses, the serial lines, the displays,
// 1-wire, X-10, sound, pulses, sleep, USB, an interrupt handler with each
// peripheral, FLOAT, DWORD, arrays at the last byte of each RAM bank, tables
// across a code page end), compiled as quarlo_cc compiles it for each part of
// the generated device data. Each program either compiles and gpasm
// assembles it with no error, or the compile refuses it on a line of the
// statement's own with the reason; never an assembler error, a line of the
// program's head, or a crash.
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
    Part_port port;    // the statements' pins: its first three
    Part_port second;  // another port, for the text display's control lines
    std::string lcd_data;  // the text display's data pins: four of the port from here
    Part_port data;    // the graphic display's data port, beside a whole port B
};

std::string Inf_path(const std::string& device) { return Built_device_file(device, ".INF"); }

bool Load_sweep_part(const std::string& device, Sweep_part& part) {
    part.name = device;
    if (!Read_device_file(Inf_path(device), part.info)) return false;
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

// One program of the table: the statement family's name, its lines, and the
// lines after the main program's STOP (subroutines, handlers, tables).
struct Snippet {
    const char* name;
    Lines body;
    Lines tail;
};

std::string Numbers(int first, int count, int step) {
    std::string text;
    for (int n = 0; n < count; ++n) text += (n ? ", " : "") + std::to_string(first + n * step);
    return text;
}

// Handlers: the main program enables the peripheral's interrupt, the
// handler reads the peripheral and clears its flag.
Snippet Handler(const char* name, Lines enable, Lines serve) {
    Lines body = {"ON_INTERRUPT GOTO ISR"};
    body.insert(body.end(), enable.begin(), enable.end());
    body.push_back("INTCON = $C0");
    Lines tail = {"ISR:", "B = B + 1"};
    tail.insert(tail.end(), serve.begin(), serve.end());
    tail.push_back("CONTEXT RESTORE");
    return Snippet{name, body, tail};
}

const std::vector<Snippet>& Snippets() {
    static const std::vector<Snippet> table = {
        {"ADIN", {"B = ADIN 0", "W = ADIN 1"}, {}},
        {"EEPROM", {"EWRITE 0, [B, W]", "B = EREAD 0", "W = EREAD 1", "EWRITE W, [B]", "B = EREAD W"},
         {"EDATA 1, 2, 3"}},
        {"CREAD", {"W = CREAD TBL", "B = CREAD TBL + B"}, {"TBL: CDATA 1, 2, 300"}},
        {"CWRITE", {"CWRITE {CWRITE_AT}, [W, B]", "W = CREAD {CWRITE_AT}"}, {}},
        {"USART", {"HRSOUT \"A\", DEC B", "B = HRSIN", "HRSIN B", "HSEROUT [B, DEC W]", "HSERIN [B]"}, {}},
        {"HPWM", {"HPWM 1, 128, 2000"}, {}},
        {"HBUS", {"HBUSOUT $A0, 5, [B]", "HBUSIN $A0, 5, [B]"}, {}},
        {"I2C", {"DECLARE SDA_PIN {P0}", "DECLARE SCL_PIN {P1}", "BUSOUT $A0, 5, [B]", "BUSIN $A0, 5, [B]",
                 "BUSOUT $A0, W, [W]", "BUSIN $A0, W, [W]"}, {}},
        {"SHIFT", {"SHOUT {P0}, {P1}, MSBFIRST, [B]", "SHIN {P0}, {P1}, MSBPRE, [B]"}, {}},
        {"RSOUT", {"DECLARE RSOUT_PIN {P0}", "DECLARE RSIN_PIN {P1}", "RSOUT \"Hi\", DEC W", "B = RSIN"}, {}},
        {"SERIN", {"SEROUT {P0}, 84, [B, DEC W]", "SERIN {P1}, 84, [B]"}, {}},
        {"LCD", {"DECLARE LCD_DTPIN {LCD_DATA}", "DECLARE LCD_RSPIN {S1}", "DECLARE LCD_ENPIN {S2}",
                 "PRINT AT 1, 1, \"Hi\", DEC W", "CLS"}, {}},
        {"GRAPHIC", {"DECLARE LCD_TYPE GRAPHIC", "DECLARE LCD_DTPIN {DATA}.0", "DECLARE LCD_RSPIN {PORT}.3",
                     "DECLARE LCD_ENPIN {PORT}.2", "DECLARE LCD_RWPIN {PORT}.0", "DECLARE LCD_CS1PIN {PORT}.1",
                     "DECLARE LCD_CS2PIN {PORT}.4", "DECLARE INTERNAL_FONT ON", "PRINT AT 1, 1, \"G\"",
                     "PLOT 10, 10", "UNPLOT 1, 1"}, {}},
        {"1-WIRE", {"OWRITE {P0}, 1, [B]", "OREAD {P0}, 1, [B]"}, {}},
        {"X-10", {"XOUT {P0}, {P1}, [W\\B]", "XIN {P0}, {P1}, [W]"}, {}},
        {"SOUND", {"SOUND {P0}, [100, 10]", "FREQOUT {P0}, 100, 1000", "DTMFOUT {P0}, [1, 2]"}, {}},
        {"PULSES", {"PULSOUT {P0}, 100", "W = PULSIN {P0}, 1", "W = COUNT {P0}, 100", "W = RCIN {P0}, 1",
                    "B = POT {P0}, 255", "BUTTON {P1}, 0, 255, 0, B, 1, BDONE", "SERVO {P2}, 100", "BDONE:"}, {}},
        {"SLEEP", {"SLEEP 1", "NAP 1"}, {}},
        {"USB", {"DECLARE USB_DESCRIPTOR \"DESCRIPT.ASM\"", "USBINIT"}, {}},
        Handler("TIMER0", {"{TIMER0_ON}"}, {"INTCON.2 = 0"}),
        Handler("TIMER1", {"T1CON = 1", "PIE1.0 = 1"}, {"W = TMR1L", "PIR1.0 = 0"}),
        Handler("USART RX", {"HSEROUT [B]", "PIE1.5 = 1"}, {"B = RCREG"}),
        Handler("A/D", {"W = ADIN 0", "PIE1.6 = 1"}, {"B = ADRESH", "PIR1.6 = 0"}),
        Handler("CCP", {"HPWM 1, 100, 2000", "PIE1.2 = 1"}, {"B = CCPR1L", "PIR1.2 = 0"}),
        {"FLOAT", {"DIM F AS FLOAT", "F = W / 3.5", "F = F * 2.25", "W = F", "IF F > 1.5 THEN B = 1"}, {}},
        {"DWORD", {"DIM D AS DWORD", "D = W * 1000", "D = D / 7", "W = D // 100", "IF D > 70000 THEN B = 1"}, {}},
        {"BANK ENDS", {"{BANK_ENDS}"}, {}},
        {"LOOKUP TABLE", {"GOSUB TSUB"},
         {"ORG {TABLE_AT}", "TSUB:", "B = LOOKUP B, [" + Numbers(1, 24, 3) + "]",
          "W = LOOKUPL B, [" + Numbers(300, 12, 7) + "]", "RETURN"}},
        {"CDATA TABLE", {"GOSUB TSUB"}, {"ORG {TABLE_AT}", "TSUB:", "W = CREAD TBL + B", "RETURN",
                                         "TBL: CDATA " + Numbers(1000, 16, 11)}},
        {"DATA TABLE", {"GOSUB TSUB"}, {"ORG {TABLE_AT}", "TSUB:", "RESTORE B", "READ W", "B = LREAD TBL + B",
                                        "RETURN", "DATA " + Numbers(1, 16, 5), "TBL: LDATA " + Numbers(2, 16, 5)}},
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
    static const std::vector<std::string> adc_12 = {"10F220", "10F222", "12F510", "16F506", "16F526"};
    static const std::vector<Known_fault> faults = {
        {adc_12, "ADIN", "rd@ad", "the 12-bit library writes no A/D routine (rd@ad)"},
        {adc_12, "A/D", "rd@ad", "the 12-bit library writes no A/D routine (rd@ad)"},
        {{"16F631", "16F677", "16F687"}, "EEPROM", "EEPGD", "EECON1 of these parts has no EEPGD bit"},
        {{"16C717", "16C770", "16C771"}, "HBUS", "PORTC", "the MSSP is on port B; the bus routines name PORTC"},
        {{}, "BANK ENDS", "save bytes", "the USB parts keep the interrupt's save bytes without an interrupt"},
        {{}, "BANK ENDS", "on-board USB support's bytes", "the USB parts keep the USB block without a USB statement"},
    };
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
