// What arrives on the pins, driven in gpsim: WAIT finds its text when a
// byte breaks the match (on its first character, on a start that recurs in
// the text) with every serial input statement on each core that has it,
// and a constant pin number names the pin HIGH names in every statement that
// reads a pin (PULSIN, COUNT, BUTTON, RCIN, SERIN) on a two-port and a
// three-port 14-bit part and on the 18F452.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Serial_wave.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The inputs start once the program runs on every part: the 18F452 clears
// its 1536 bytes of RAM first, some 7700 cycles.
constexpr uint64_t Feed_start = 10000;

std::vector<Frame> Wait_frames(const std::string& text) {
    std::vector<Frame> frames;
    for (char c : text) frames.push_back({static_cast<unsigned char>(c), 3});
    return frames;
}

// Five WAITs in a row, each followed by the byte it leaves: a single
// character after a wrong byte; "GO" after "xGG" (the wrong G is the text's
// first character); "AAB" in "AAAB" and "ABAC" in "ABABAC" (the match falls
// back to the start it already holds); "OK" with nothing in the way.
struct Wait_row {
    const char* text;
    const char* fed;
    char after;
};
constexpr Wait_row Wait_rows[] = {
    {"G", "xG", '1'}, {"GO", "xGGO", '5'}, {"AAB", "AAAB", '6'}, {"ABAC", "ABABAC", '7'}, {"OK", "OK", '8'}};

std::string Wait_feed() {
    std::string text;
    for (const Wait_row& row : Wait_rows) text += std::string(row.fed) + row.after;
    return text;
}

// The items of one statement form: `form` holds "%" where the item goes.
Lines Wait_lines(const std::string& form, const std::string& prefix) {
    Lines lines;
    for (std::size_t i = 0; i < std::size(Wait_rows); ++i) {
        const std::string item = "WAIT(\"" + std::string(Wait_rows[i].text) + "\"), " + prefix + std::to_string(i);
        std::string line = form;
        line.replace(line.find('%'), 1, item);
        lines.push_back(line);
    }
    return lines;
}

void Expect_waits(const Simulation& sim, const std::string& prefix, const std::string& where) {
    for (std::size_t i = 0; i < std::size(Wait_rows); ++i)
        EXPECT_EQ(sim.byte(prefix + std::to_string(i)), Wait_rows[i].after)
            << where << ": WAIT(\"" << Wait_rows[i].text << "\") fed \"" << Wait_rows[i].fed << "\"";
}

Lines Wait_variables(const std::string& prefix) {
    Lines lines;
    for (std::size_t i = 0; i < std::size(Wait_rows); ++i) lines.push_back("DIM " + prefix + std::to_string(i) + " AS BYTE");
    return lines;
}

// RSIN on RB1 and, where the core has it, SERIN on the same pin: the text is
// played twice, once for each statement's five WAITs.
TEST(Input_wait, TheTextIsFoundWhenAByteBreaksTheMatchWithRsinAndSerin) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        const bool serin = std::string(device) != "16F505";
        const double bit = Cycles_per_bit(4, 9600);
        std::string feed = Wait_feed();
        if (serin) feed += Wait_feed();
        Lines lines = {"DECLARE SERIAL_BAUD 9600", "DECLARE RSIN_PIN PORTB.1", "DECLARE RSIN_MODE 0"};
        for (const auto& l : Wait_variables("RV")) lines.push_back(l);
        for (const auto& l : Wait_variables("SV")) lines.push_back(l);
        for (const auto& l : Wait_lines("RSIN %", "RV")) lines.push_back(l);
        if (serin)
            for (const auto& l : Wait_lines("SERIN PORTB.1, 84, [%]", "SV")) lines.push_back(l);
        std::string failure;
        const uint64_t budget = static_cast<uint64_t>(bit * 13 * static_cast<double>(feed.size())) + Feed_start + 20000;
        const Simulation sim =
            Run_at_crystal(device, 4, lines, Serial_stimulus("rx", "portb1", bit, Feed_start, 1, Wait_frames(feed)), budget,
                           &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        Expect_waits(sim, "RV", std::string(device) + " RSIN");
        if (serin) Expect_waits(sim, "SV", std::string(device) + " SERIN");
    }
}

// HRSIN and HSERIN through the USART on RC7 (16F877A and 18F452, 9600 baud at
// 4 MHz with BRGH: SPBRG 25, 104 cycles a bit), the text played twice.
TEST(Input_wait, TheTextIsFoundWhenAByteBreaksTheMatchWithHrsinAndHserin) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        const double bit = 16.0 * 26 / 4.0;
        const std::string feed = Wait_feed() + Wait_feed();
        Lines lines = {"DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA 36"};
        for (const auto& l : Wait_variables("RV")) lines.push_back(l);
        for (const auto& l : Wait_variables("SV")) lines.push_back(l);
        for (const auto& l : Wait_lines("HRSIN %", "RV")) lines.push_back(l);
        for (const auto& l : Wait_lines("HSERIN [%]", "SV")) lines.push_back(l);
        std::string failure;
        const uint64_t budget = static_cast<uint64_t>(bit * 13 * static_cast<double>(feed.size())) + Feed_start + 20000;
        const Simulation sim =
            Run_at_crystal(device, 4, lines, Serial_stimulus("rx", "portc7", bit, Feed_start, 1, Wait_frames(feed)), budget,
                           &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        Expect_waits(sim, "RV", std::string(device) + " HRSIN");
        Expect_waits(sim, "SV", std::string(device) + " HSERIN");
    }
}

// ---- Constant pin numbers -------------------------------------------------------------

// The pin that HIGH n drives: its port's gpsim node name, TRIS register and
// bit.
struct Number_named_pin {
    const char* node;  // "portc1"
    const char* tris;  // "TRISC"
    int bit;
};

struct Pin_number_case {
    const char* device;
    int number;
    Number_named_pin pin;
};

// One program a case, the stimulus on the named pin alone: high (the serial
// line idle) while BUTTON looks at it, the frame 'K' for SERIN from cycle
// Feed_start, then a wave 3000 cycles later, 200 cycles high and 300 low, for
// PULSIN (a high pulse: 20 counts of 10 cycles), RCIN straight after it (the
// low that remains: about 30) and COUNT over 10 ms (20 rising edges). At
// the end HIGH n makes the same pin an output and leaves every other pin
// of the two ports an input.
void Expect_pin_number_case(const Pin_number_case& c) {
    const std::string n = std::to_string(c.number);
    const double bit = Cycles_per_bit(4, 9600);
    Lines setup = Serial_stimulus("rx", c.pin.node, bit, Feed_start, 1, Wait_frames("K"));
    // The wave: the serial stimulus ends idle high; a second stimulus on the
    // same node would fight it, so the frame and the wave are one table.
    setup[4].pop_back();  // the closing brace
    setup[4].pop_back();
    std::string wave;
    for (uint64_t t = Feed_start + 3000; t < Feed_start + 37000; t += 500) wave += ", " + std::to_string(t) + ", 0, " + std::to_string(t + 300) + ", 1";
    setup[4] += wave + " }";
    const Lines lines = {"ALL_DIGITAL ON", "DECLARE PULSIN_MAXIMUM 2000", "DIM BTN AS BYTE", "DIM BWS AS BYTE",
                         "DIM SRB AS BYTE", "DIM PLS AS WORD", "DIM RCT AS WORD", "DIM EDG AS WORD", "BTN = 0",
                         "BWS = 0", "BUTTON " + n + ", 1, 0, 0, BWS, 1, BJ", "GOTO PRESS_N", "BJ: BTN = 1", "PRESS_N:",
                         "SERIN " + n + ", 84, 20, SN, [SRB]", "SN:", "PULSIN " + n + ", 1, PLS",
                         "RCIN " + n + ", 0, RCT", "COUNT " + n + ", 10, EDG", "HIGH " + n};
    std::string failure;
    const Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 200000, &failure);
    const std::string where = std::string(c.device) + " pin " + n + " (" + c.pin.node + ")";
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("BTN"), 1) << where << ": BUTTON sees the pin high";
    EXPECT_EQ(sim.byte("SRB"), 'K') << where << ": SERIN";
    const int64_t pulse = sim.value("PLS", 2), rest = sim.value("RCT", 2), edges = sim.value("EDG", 2);
    EXPECT_TRUE(pulse >= 17 && pulse <= 21) << where << ": PULSIN " << pulse;
    EXPECT_TRUE(rest >= 20 && rest <= 31) << where << ": RCIN " << rest;
    EXPECT_TRUE(edges >= 19 && edges <= 21) << where << ": COUNT " << edges;
    const std::string tris = c.pin.tris;
    EXPECT_EQ(sim.byte(tris) & 0xFF, 0xFF & ~(1 << c.pin.bit)) << where << ": HIGH makes the pin alone an output";
    for (const char* other : {"TRISA", "TRISB", "TRISC"}) {
        if (tris == other || !sim.address(other)) continue;
        EXPECT_EQ(sim.byte(other) & 0x3F, 0x3F) << where << ": " << other << " keeps its inputs";
    }
}

TEST(Pin_numbers, AConstantPinNumberNamesThePinHighNamesInEveryStatement) {
    if (!Require_chip_tools()) return;
    const Pin_number_case cases[] = {
        {"16F628A", 3, {"portb3", "TRISB", 3}}, {"16F628A", 9, {"porta1", "TRISA", 1}},
        {"16F877A", 3, {"portb3", "TRISB", 3}}, {"16F877A", 9, {"portc1", "TRISC", 1}},
        {"18F452", 3, {"portb3", "TRISB", 3}},  {"18F452", 9, {"portc1", "TRISC", 1}},
    };
    for (const Pin_number_case& c : cases) Expect_pin_number_case(c);
}

}  // namespace
}  // namespace quarlo::test
