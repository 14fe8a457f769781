// The serial rates a program gets, and the warnings that name them: the
// USART's speed setting and reload value (chosen for the nearer rate when
// the program declares neither HSERIAL_TXSTA nor HSERIAL_SPBRG), the
// software serial rate of RSOUT and RSIN on the 12- and 14-bit cores, and
// the rate of a SEROUT or SERIN mode word; each through a whole compile,
// and a few rows on the chip (the registers the start-up loads, the bit
// time on the pin against the rate the warning names).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

constexpr int Rate_portb = 6;  // PORTB, and GPIO on the 12F509

// The library's value of an equate ("HSERIAL_SPBRG = 25"), -1 without it.
int Library_equate(const std::string& library, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(library, match, std::regex("\\n" + name + " = (\\d+)"))) return -1;
    return std::stoi(match[1].str());
}

// The warnings of a compile's result, each its text alone.
std::vector<std::string> Warning_texts(const Chip_program& program) {
    std::vector<std::string> texts;
    const std::regex warning("Warning!.*\\*\\*\\* (.*?)!? \\*\\*\\*");
    for (const auto& line : program.Result()) {
        std::smatch match;
        if (std::regex_search(line, match, warning)) texts.push_back(match[1].str());
    }
    return texts;
}

std::string Joined_warnings(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& text : texts) all += (all.empty() ? "" : " | ") + text;
    return all;
}

struct Usart_rate_case {
    const char* device;
    int xtal;
    int baud;
    const char* declared;  // a DECLARE line of TXSTA or SPBRG, or ""
    int spbrg;
    int txsta;
    const char* warning;  // "" for none
};

// At 4 MHz the default TXSTA (32, low speed) is 7% off at 9600 baud and
// 8.5% at 19200; the high-speed setting gives 0.16%. At 2400 both settings
// give the same rate: the default stays. 38400 and 115200 at 4 MHz are
// still off with the better setting: the warning names the rate. A declared
// TXSTA or SPBRG is kept, unwarned. A rate below the 8-bit generator's
// range takes SPBRG 255 when that lies within 2.5% (1200 baud at 20 MHz:
// 1221 baud, +1.7%). The 16-bit core chooses the same way, with its 16-bit
// generator where that is nearer (57600 at 16 MHz: 57971 baud, +0.6%,
// against 58824, +2.1%, on 8 bits).
const Usart_rate_case Usart_rate_cases[] = {
    {"16F877A", 4, 9600, "", 25, 36, ""},
    {"16F877A", 4, 19200, "", 12, 36, ""},
    {"16F877A", 4, 2400, "", 25, 32, ""},
    {"16F877A", 4, 38400, "", 6, 36, "HSERIAL_BAUD 38400 at 4 MHz gives 35714 baud (-7.0%)"},
    {"16F877A", 4, 115200, "", 1, 36, "HSERIAL_BAUD 115200 at 4 MHz gives 125000 baud (+8.5%)"},
    {"16F877A", 20, 9600, "", 129, 36, ""},
    {"16F877A", 20, 115200, "", 10, 36, ""},
    {"16F877A", 20, 2400, "", 129, 32, ""},  // high speed cannot hold it
    {"16F877A", 4, 9600, "DECLARE HSERIAL_TXSTA 32", 6, 32, ""},
    {"16F877A", 4, 9600, "DECLARE HSERIAL_SPBRG 12", 12, 32, ""},
    {"18F452", 4, 9600, "", 25, 36, ""},
    {"18F452", 4, 38400, "", 6, 36, "HSERIAL_BAUD 38400 at 4 MHz gives 35714 baud (-7.0%)"},
    {"18F452", 20, 9600, "DECLARE HSERIAL_TXSTA 32", 32, 32, ""},
    {"18F4520", 40, 2400, "", 4166, 36, ""},
    {"16F877A", 20, 1200, "", 255, 32, ""},
    {"16F628A", 20, 1200, "", 255, 32, ""},
    {"18F452", 20, 1200, "", 255, 32, ""},
    {"18F452", 40, 2400, "", 255, 32, ""},
    {"18F4520", 16, 57600, "", 68, 36, ""},
    // The 14-bit parts with a 16-bit generator: 57600 at 20 MHz, 86 with
    // BRG16 (57471 baud, -0.2%) against 21 on 8 bits (56818, -1.4%).
    {"16F887", 20, 57600, "", 86, 36, ""},
    {"16F690", 20, 57600, "", 86, 36, ""},
    // The 16F688 keeps its USART in bank 0 (SPBRG 19, TXSTA 22).
    {"16F688", 20, 57600, "", 86, 36, ""},
};

std::vector<std::string> Usart_rate_program(const Usart_rate_case& c) {
    std::vector<std::string> lines = {"DEVICE " + std::string(c.device), "DECLARE XTAL " + std::to_string(c.xtal),
                                      "DECLARE HSERIAL_BAUD " + std::to_string(c.baud)};
    if (*c.declared != 0) lines.push_back(c.declared);
    lines.insert(lines.end(), {"HRSOUT \"U\"", "SENT:", "END"});
    return lines;
}

TEST(Serial_rate, UsartSpeedSettingReloadAndWarningTable) {
    if (!Require_chip_tools()) return;
    for (const Usart_rate_case& c : Usart_rate_cases) {
        const std::string where = std::string(c.device) + " at " + std::to_string(c.xtal) + " MHz, " +
                                  std::to_string(c.baud) + " baud " + c.declared;
        Chip_program program;
        ASSERT_TRUE(program.Compile(Usart_rate_program(c))) << where << "\n" << program.Report();
        const std::string library = program.Library();
        EXPECT_EQ(Library_equate(library, "HSERIAL_SPBRG"), c.spbrg) << where;
        EXPECT_EQ(Library_equate(library, "HSERIAL_TXSTA"), c.txsta) << where;
        EXPECT_EQ(Joined_warnings(Warning_texts(program)), c.warning) << where;
    }
}

// On the chip: the start-up loads SPBRG and TXSTA with the values chosen.
TEST(Serial_rate, UsartRegistersOnTheChip) {
    if (!Require_chip_tools()) return;
    for (const Usart_rate_case& c : {Usart_rate_cases[0], Usart_rate_cases[3], Usart_rate_cases[8], Usart_rate_cases[10],
                                     Usart_rate_cases[12], Usart_rate_cases[14], Usart_rate_cases[16],
                                     Usart_rate_cases[18], Usart_rate_cases[19], Usart_rate_cases[20]}) {
        const std::string where = std::string(c.device) + " at " + std::to_string(c.xtal) + " MHz, " +
                                  std::to_string(c.baud) + " baud " + c.declared;
        Chip_program program;
        ASSERT_TRUE(program.Compile(Usart_rate_program(c))) << where << "\n" << program.Report();
        const Simulation sim = program.Run(c.device, "SENT", 100000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << sim.log;
        EXPECT_EQ(sim.byte("SPBRG"), c.spbrg) << where;
        EXPECT_EQ(sim.byte("TXSTA") & 0x24, c.txsta & 0x24) << where << ": TXEN and BRGH";
        // The 18F4520's and the 16F887's rows take the 16-bit generator:
        // BRG16 in BAUDCON (BAUDCTL), SPBRGH 0.
        if (std::string(c.device) == "18F4520") {
            EXPECT_EQ(sim.byte("BAUDCON") & 8, 8) << where << ": BRG16";
        }
        if (std::string(c.device) == "16F887" || std::string(c.device) == "16F690") {
            EXPECT_EQ(sim.byte("BAUDCTL") & 8, 8) << where << ": BRG16";
            EXPECT_EQ(sim.byte("SPBRGH"), 0) << where;
        }
    }
}

// A part whose USART lies in bank 0 (16F688, which gpsim does not model)
// has SPBRG and TXSTA written there: no bank-1 select before them.
TEST(Serial_rate, UsartRegistersInBankZeroAreWrittenThere) {
    Chip_program program;
    ASSERT_TRUE(program.Compile(Usart_rate_program(Usart_rate_cases[21]))) << program.Report();
    const std::string library = program.Library();
    const std::size_t start = library.find("Start@");
    const std::size_t spbrg = library.find("\tmovwf 19", start);
    ASSERT_NE(spbrg, std::string::npos) << library.substr(start, 300);
    EXPECT_EQ(library.substr(start, spbrg - start).find("bsf 3,5"), std::string::npos) << library.substr(start, 300);
    EXPECT_NE(library.find("\tmovwf 22", spbrg), std::string::npos) << "TXSTA";
}

struct Software_rate_case {
    const char* device;
    int xtal;
    const char* lines;  // the declarations and the statement
    const char* warning;
};

// RSOUT and RSIN: bit time 1000000 / baud - 52 / XTAL whole microseconds,
// each bit 13 cycles more. Near enough at the usual rates and at 38400
// from 8 MHz up; at 4 MHz a bit of 38400 baud is shorter than the
// microsecond delay's shortest wait. A mode word is the bit time less 20
// microseconds: 84 is 9615 baud; 6 asks 38462 baud, whose bit at 4 MHz
// is shorter than the loop's own cycles: the bit routine's shortest bit
// (57 cycles) instead. A mode in a variable is not known before the
// program runs.
const Software_rate_case Software_rate_cases[] = {
    {"16F877A", 4, "DECLARE SERIAL_BAUD 9600|RSOUT \"U\"", ""},
    {"16F877A", 4, "DECLARE SERIAL_BAUD 19200|RSOUT \"U\"", ""},
    {"16F877A", 4, "DECLARE SERIAL_BAUD 38400|RSOUT \"U\"", "SERIAL_BAUD 38400 at 4 MHz gives 27778 baud (-27.7%)"},
    {"16F877A", 4, "DECLARE SERIAL_BAUD 38400|DIM B AS BYTE|B = RSIN", "SERIAL_BAUD 38400 at 4 MHz gives 27778 baud (-27.7%)"},
    {"16F877A", 8, "DECLARE SERIAL_BAUD 38400|RSOUT \"U\"", ""},
    {"16F877A", 20, "DECLARE SERIAL_BAUD 38400|RSOUT \"U\"", ""},
    {"16F877A", 20, "DECLARE SERIAL_BAUD 115200|RSOUT \"U\"", ""},
    {"12F509", 4, "DECLARE SERIAL_BAUD 9600|RSOUT \"U\"", ""},
    {"12F509", 4, "DECLARE SERIAL_BAUD 38400|RSOUT \"U\"", "SERIAL_BAUD 38400 at 4 MHz gives 28571 baud (-25.6%)"},
    {"16F877A", 4, "SEROUT PORTB.0, 84, [\"U\"]", ""},
    {"16F877A", 4, "SEROUT PORTB.0, 6, [\"U\"]", "SEROUT mode 6 (38462 baud) at 4 MHz gives 17544 baud (-54.4%)"},
    {"16F877A", 20, "SEROUT PORTB.0, 6, [\"U\"]", ""},
    {"16F877A", 4, "DIM B AS BYTE|SERIN PORTB.1, 6, [B]", "SERIN mode 6 (38462 baud) at 4 MHz gives 17544 baud (-54.4%)"},
    {"16F877A", 4, "DIM M AS WORD|M = 6|SEROUT PORTB.0, M, [\"U\"]", ""},
};

std::vector<std::string> Split_at_bars(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', from)) {
        lines.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    lines.push_back(text.substr(from));
    return lines;
}

TEST(Serial_rate, SoftwareSerialWarningTable) {
    if (!Require_chip_tools()) return;
    for (const Software_rate_case& c : Software_rate_cases) {
        const std::string where = std::string(c.device) + " at " + std::to_string(c.xtal) + " MHz: " + c.lines;
        std::vector<std::string> lines = {"DEVICE " + std::string(c.device), "DECLARE XTAL " + std::to_string(c.xtal)};
        for (const auto& line : Split_at_bars(c.lines)) lines.push_back(line);
        lines.insert(lines.end(), {"SENT:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << where << "\n" << program.Report();
        EXPECT_EQ(Joined_warnings(Warning_texts(program)), c.warning) << where;
    }
}

// The rate a warning names is the rate on the pin: the bits of "U" (each
// bit the other level) are exactly the named rate's bit time apart, on
// both cores' libraries (their shortest microsecond delays differ).
TEST(Serial_rate, NamedRateIsTheRateOnThePin) {
    if (!Require_chip_tools()) return;
    struct Row {
        const char* device;
        const char* pin;
        double named;  // the warning's rate (table above)
    };
    for (const Row& row : {Row{"16F877A", "PORTB.0", 27778}, Row{"12F509", "GPIO.0", 28571}}) {
        Port_write_log log;
        std::string failure;
        const std::string port = std::string(row.pin).substr(0, std::string(row.pin).find('.'));
        const Simulation sim = Run_serial_program(row.device, 4,
                                                  {"DECLARE SERIAL_BAUD 38400", "DECLARE RSOUT_PIN " + std::string(row.pin),
                                                   "DECLARE RSOUT_MODE TRUE", port + " = 1", "RSOUT \"U\""},
                                                  log.Commands(Rate_portb), 100000, &failure);
        ASSERT_TRUE(sim.ok()) << row.device << "\n" << failure;
        const double bit_cycles = 4e6 / 4.0 / row.named;
        const std::vector<Bit_change> changes = Bit_changes(log.Writes(), 0, 1);
        ASSERT_EQ(changes.size(), 10u) << row.device << ": start bit, 8 data bits of 0x55 alternating, stop bit";
        for (std::size_t i = 1; i < changes.size(); ++i)
            EXPECT_NEAR(static_cast<double>(changes[i].cycle - changes[i - 1].cycle), bit_cycles, 0.5)
                << row.device << ", change " << i;
        EXPECT_EQ(Decode_serial(log.Writes(), 0, bit_cycles, 1).Text(), "U") << row.device;
    }
}

// SEROUT's bit time on the pin at 4 MHz, in cycles: a mode word the bit
// loop can time gives its own bit (84: 104 microseconds); one below what
// the loop can reach gives the shortest bit the routine makes, a constant
// and a variable alike, never a delay count wrapped round to 65 ms.
TEST(Serial_rate, ModeWordBitTimeNeverWraps) {
    if (!Require_chip_tools()) return;
    struct Row {
        const char* mode;  // a constant, or M loaded before
        int value;
        double bit_cycles;
    };
    for (const Row& row : {Row{"84", 84, 104}, Row{"6", 6, 57}, Row{"M", 0, 57}, Row{"M", 10, 57}, Row{"M", 14, 57},
                           Row{"M", 40, 60}}) {
        const std::string where = std::string("mode ") + row.mode + " = " + std::to_string(row.value);
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_serial_program(
            "16F877A", 4,
            {"DIM M AS WORD", "M = " + std::to_string(row.value), "PORTB = 1", "TRISB = 0",
             std::string("SEROUT PORTB.0, ") + row.mode + ", [\"U\"]"},
            log.Commands(Rate_portb), 200000, &failure);
        ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
        const std::vector<Bit_change> changes = Bit_changes(log.Writes(), 0, 1);
        ASSERT_EQ(changes.size(), 10u) << where << ": start bit, 8 data bits of 0x55 alternating, stop bit";
        // The start bit and data bits 0 to 6; the last data bit is sent
        // through a shorter path (3 cycles less).
        for (std::size_t i = 1; i < changes.size() - 1; ++i)
            EXPECT_NEAR(static_cast<double>(changes[i].cycle - changes[i - 1].cycle), row.bit_cycles, 1.0)
                << where << ", change " << i;
        EXPECT_NEAR(static_cast<double>(changes.back().cycle - changes[changes.size() - 2].cycle), row.bit_cycles,
                    4.0)
            << where << ", the last data bit";
    }
}

}  // namespace
}  // namespace quarlo::test
