// Output pins that are analogue from reset on 16-bit core parts, driven
// without ALL_DIGITAL: an analogue pin reads 0, so a read-modify-write of
// its port would copy 0 into the latches of the other pins. On the 18F452
// (port A and port E), the 18F4520 (port A, and RB0..RB4 for the LCD) and
// the 18F26K22 (every port) two HIGHs keep both pins high, a second TOGGLE
// clears the pin, PULSOUT gives one pulse of 10 cycles a count and leaves the
// pin low, HIGH, LOW and TOGGLE by pin number act on one pin each, and
// PRINT "A" reaches the display. Each part is one compile and one gpsim run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Lcd_model.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// Port and latch registers, the same addresses on the three parts.
constexpr int Analogue_porta = 0xF80, Analogue_portb = 0xF81, Analogue_porte = 0xF84;
constexpr int Analogue_lata = 0xF89, Analogue_latb = 0xF8A, Analogue_late = 0xF8D;

// One LCD line: the register whose writes carry it (the latch; its port
// too, whose writes land in the latch) and its bit.
struct Analogue_lcd_line {
    int port;
    int latch;
    int bit;
};

struct Analogue_case {
    const char* device;
    std::vector<std::string> lcd;  // the LCD's DECLAREs ({} the default pins on port B)
    Analogue_lcd_line data;                 // the lowest of the four data lines
    Analogue_lcd_line select;
    Analogue_lcd_line enable;
};

// The LCD's lines gathered, write by write, into the default wiring of
// Lcd_model (enable bit 2, select bit 3, data bits 4 to 7), from the writes
// of every register that carries one of them.
std::vector<Port_write> Analogue_lcd_writes(const Port_write_log& log, const Analogue_case& c) {
    std::map<int, int> latch_of = {{c.data.port, c.data.latch},     {c.data.latch, c.data.latch},
                                   {c.select.port, c.select.latch}, {c.select.latch, c.select.latch},
                                   {c.enable.port, c.enable.latch}, {c.enable.latch, c.enable.latch}};
    struct Stamped {
        Port_write write;
        int latch;
    };
    std::vector<Stamped> writes;
    for (const auto& [reg, latch] : latch_of)
        for (const Port_write& write : log.Writes(reg)) writes.push_back({write, latch});
    std::stable_sort(writes.begin(), writes.end(),
                     [](const Stamped& a, const Stamped& b) { return a.write.cycle < b.write.cycle; });
    std::map<int, int> level;
    std::vector<Port_write> lines;
    for (const Stamped& stamped : writes) {
        level[stamped.latch] = stamped.write.value;
        const int data = (level[c.data.latch] >> c.data.bit) & 15;
        const int select = (level[c.select.latch] >> c.select.bit) & 1;
        const int enable = (level[c.enable.latch] >> c.enable.bit) & 1;
        lines.push_back({stamped.write.cycle, data << 4 | select << 3 | enable << 2});
    }
    return lines;
}

TEST(Analogue_pin_writes_16, LevelsPulseAndLcdWithoutAllDigital) {
    if (!Require_chip_tools()) return;
    const Analogue_lcd_line port_b_data{Analogue_portb, Analogue_latb, 4}, port_b_select{Analogue_portb, Analogue_latb, 3},
        port_b_enable{Analogue_portb, Analogue_latb, 2};
    const Analogue_case cases[] = {
        {"18F452",
         {"DECLARE LCD_DTPIN PORTA.0", "DECLARE LCD_RSPIN PORTE.1", "DECLARE LCD_ENPIN PORTE.0"},
         {Analogue_porta, Analogue_lata, 0},
         {Analogue_porte, Analogue_late, 1},
         {Analogue_porte, Analogue_late, 0}},
        {"18F4520", {}, port_b_data, port_b_select, port_b_enable},
        {"18F26K22", {}, port_b_data, port_b_select, port_b_enable},
    };
    for (const Analogue_case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        std::vector<std::string> source = {"DEVICE " + std::string(c.device), "DECLARE XTAL 4"};
        source.insert(source.end(), c.lcd.begin(), c.lcd.end());
        source.insert(source.end(),
                      {"DIM L1 AS BYTE", "DIM L2 AS BYTE", "DIM L3 AS BYTE", "DIM L4 AS BYTE", "DIM L5 AS BYTE",
                       "DIM L6 AS BYTE", "DIM PN AS BYTE", "LATA = 0", "HIGH PORTA.0", "HIGH PORTA.1", "L1 = LATA",
                       "TOGGLE PORTA.2", "L2 = LATA", "TOGGLE PORTA.2", "L3 = LATA", "PULSOUT PORTA.5, 100",
                       "L4 = LATA",
                       // Pins 8 and 9 by number at run time: port A's RA0 and RA1.
                       "PN = 8", "LOW PN", "PN = 9", "TOGGLE PN", "L5 = LATA", "PN = 8", "HIGH PN", "L6 = LATA",
                       "PRINT \"A\"", "FIN:", "END"});
        ASSERT_TRUE(program.Compile(source)) << program.Report();
        Port_write_log log;
        auto options = Simulation_options::For(c.device, "FIN", 400000);
        options.setup_commands =
            log.Commands(std::vector<int>{Analogue_porta, Analogue_portb, Analogue_porte, Analogue_lata, Analogue_latb, Analogue_late});
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << "\n" << program.Asm();
        EXPECT_EQ(sim.byte("L1") & 0x27, 3) << "HIGH PORTA.0, HIGH PORTA.1";
        EXPECT_EQ(sim.byte("L2") & 0x27, 7) << "TOGGLE PORTA.2";
        EXPECT_EQ(sim.byte("L3") & 0x27, 3) << "TOGGLE PORTA.2 again";
        EXPECT_EQ(sim.byte("L4") & 0x27, 3) << "PULSOUT PORTA.5, 100 ends low";
        EXPECT_EQ(sim.byte("L5") & 0x27, 0) << "LOW 8, TOGGLE 9 by number";
        EXPECT_EQ(sim.byte("L6") & 0x27, 1) << "HIGH 8 by number";
        // RA5's pulse, from the latch writes (a port write lands there too).
        std::vector<Port_write> port_a = log.Writes(Analogue_porta);
        for (const Port_write& write : log.Writes(Analogue_lata)) port_a.push_back(write);
        std::stable_sort(port_a.begin(), port_a.end(),
                         [](const Port_write& a, const Port_write& b) { return a.cycle < b.cycle; });
        EXPECT_EQ(Bit_pulse_widths(port_a, 5, 0), std::vector<uint64_t>{1000}) << "PULSOUT PORTA.5, 100";
        Lcd_model lcd(Lcd_wiring{}, 4);
        lcd.Decode(Analogue_lcd_writes(log, c));
        std::string faults;
        for (const auto& fault : lcd.Faults()) faults += "  " + fault + "\n";
        EXPECT_TRUE(lcd.Faults().empty()) << faults;
        EXPECT_EQ(lcd.Text(), "A");
        EXPECT_EQ(lcd.Row(0).substr(0, 2), "A ");
    }
}

}  // namespace
}  // namespace quarlo::test
