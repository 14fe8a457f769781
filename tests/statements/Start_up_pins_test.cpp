// What the start-up code makes of the pins that start as something else
// than port pins, through whole compiles: Timer0's clock input on a port
// pin of the 12-bit parts (OPTION's T0CS set at reset takes GP2, RC5 from
// the port), the comparator of the 10F204 and 10F206 (on at reset, on GP0
// and GP1), and the USART's receive pin of the PIC18 K-series parts and
// the 18F1220, which starts analogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Serial_wave.h"

namespace quarlo::test {
namespace {

// OPTION as gpsim prints it ("option = 0xdf"); -1 when it is not there.
int Option_printed(const std::string& output) {
    const std::size_t at = output.find("option = 0x");
    if (at == std::string::npos) return -1;
    return std::stoi(output.substr(at + 11, 2), nullptr, 16);
}

// The 12-bit start-up code: the lines after "Start@ equ $" to the end of
// the library file, without CR.
std::vector<std::string> Startup_lines_12(const std::string& library) {
    std::vector<std::string> lines;
    const std::size_t start = library.find("Start@ equ $\r\n");
    if (start == std::string::npos) return lines;
    std::istringstream text(library.substr(start + 14));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

struct Timer0_pin_case {
    const char* device;
    const char* pin;        // the pin Timer0's clock input shares
    const char* gpsim_pin;  // gpsim's name of it
};

// A program that never writes OPTION: after the start-up T0CS is clear,
// and HIGH drives the pin against a weak pull to 0 V (gpsim: "T0CS forcing
// GPIO2 as input, TRIS disabled" while it is set); the pin reads back its
// level. A program that writes OPTION_REG itself keeps the value it writes.
TEST(Start_up_pins_12, TheTimer0ClockPinIsAPortPinAfterTheStartUp) {
    if (!Require_chip_tools()) return;
    const Timer0_pin_case cases[] = {
        {"12F509", "GPIO.2", "gpio2"},
        {"16F505", "PORTC.5", "portc5"},
        {"10F202", "GPIO.2", "gpio2"},
        {"10F200", "GPIO.2", "gpio2"},
    };
    for (const Timer0_pin_case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string pin(c.pin), port = pin.substr(0, pin.find('.'));
        const std::string bit = pin.substr(pin.find('.') + 1);
        std::string failure;
        const std::string level = "(" + port + " >> " + bit + ") & 1";
        // A weak pull to 0 V: the pin reads 1 only while the chip drives it.
        const std::vector<std::string> pulled_down = {"module library libgpsim_modules", "module load pullup pd",
                                                      "pd.voltage = 0", "node n2",
                                                      std::string("attach n2 pd.pin ") + c.gpsim_pin};
        const Simulation driven = Run_at_crystal(c.device, 4,
                                                 {"DIM HIGH_LEVEL AS BYTE", "DIM LOW_LEVEL AS BYTE", "HIGH " + pin,
                                                  "HIGH_LEVEL = " + level, "LOW " + pin, "LOW_LEVEL = " + level},
                                                 pulled_down, 10000, &failure, {"option"});
        ASSERT_TRUE(driven.ok()) << failure;
        EXPECT_EQ(Option_printed(driven.extra_output), 0xDF) << "OPTION after the start-up";
        EXPECT_EQ(driven.byte("HIGH_LEVEL"), 1) << "HIGH " << pin << " read back";
        EXPECT_EQ(driven.byte("LOW_LEVEL"), 0) << "LOW " << pin << " read back";

        const Simulation own = Run_at_crystal(c.device, 4, {"OPTION_REG = 255"}, {}, 10000, &failure, {"option"});
        ASSERT_TRUE(own.ok()) << failure;
        EXPECT_EQ(Option_printed(own.extra_output), 0xFF) << "OPTION_REG = 255";
    }
}

// A part with a Timer0 clock pin of its own (T0CKI) keeps OPTION as the
// reset leaves it: the start-up loads only the shadow.
TEST(Start_up_pins_12, APartWithItsOwnTimer0ClockPinKeepsOption) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F57", "DIM B AS BYTE", "B = 1"})) << program.Report();
    const std::vector<std::string> startup = Startup_lines_12(program.Library());
    ASSERT_FALSE(startup.empty());
    EXPECT_EQ(std::count(startup.begin(), startup.end(), "\toption"), 0) << "16F57";
}

// The 10F204 and 10F206 start with their comparator on (CMCON0's CMPON):
// the start-up clears it, ALL_DIGITAL ON clears it and OFF sets it, with no
// warning. gpsim has no 10F206, and its 10F204 leaves GP0 a port pin with
// the comparator on: the written code is checked.
TEST(Start_up_pins_12, TheComparatorOfThe10F206IsOffAfterTheStartUpAndAllDigital) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"10F204", "10F206"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + device, "ALL_DIGITAL OFF", "ALL_DIGITAL ON"}))
            << program.Report();
        EXPECT_EQ(program.Result_lines_starting("Warning"), std::vector<std::string>{});
        const std::vector<std::string> startup = Startup_lines_12(program.Library());
        EXPECT_EQ(std::count(startup.begin(), startup.end(), "\tbcf 7,3"), 1) << "the start-up clears CMCON0.CMPON";
        EXPECT_EQ(program.Statement_text("ALL_DIGITAL OFF"), "\tBsf CMCON0,3\n");
        EXPECT_EQ(program.Statement_text("ALL_DIGITAL ON"), "\tBcf CMCON0,3\n");
    }
}

struct Receive_pin_case {
    const char* device;
    const char* gpsim_pin;  // the USART's receive pin
    const char* select;     // the register of its analogue select
    int select_after;       // its value after the start-up
};

// A PIC18 part whose USART receive pin starts analogue receives without
// ALL_DIGITAL: the start-up makes the receive pin alone digital (18F26K22:
// RC7 is AN19, ANSELC bit 7 cleared; 18F14K22: RB5 is AN11, ANSELH bit 3
// cleared; 18F1220: RB4 is AN6, ADCON1's PCFG6 set). B1 stays 99 when
// HSERIN times out. The bytes come after the start-up's clearing of RAM
// (about 20000 cycles on the 18F26K22).
TEST(Start_up_pins_16, TheUsartReceivesWithoutAllDigitalWhereItsPinStartsAnalogue) {
    if (!Require_chip_tools()) return;
    const Receive_pin_case cases[] = {
        {"18F26K22", "portc7", "ANSELC", 0x7C},
        {"18F14K22", "portb5", "ANSELH", 0x07},
        {"18F1220", "portb4", "ADCON1", 0x40},
    };
    for (const Receive_pin_case& c : cases) {
        SCOPED_TRACE(c.device);
        const double bit = Cycles_per_bit(4, 9600);
        const auto setup = Serial_stimulus("rx", c.gpsim_pin, bit, 30000, 1, {{'K', 3}, {'Z', 3}});
        std::string failure;
        const Simulation sim =
            Run_at_crystal(c.device, 4,
                           {"DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA 36", "DIM B1 AS BYTE",
                            "DIM B2 AS BYTE", "DIM SEL AS BYTE", "B1 = 99", "HSERIN 50, TLAB, [B1, B2]", "TLAB:",
                            std::string("SEL = ") + c.select},
                           setup, 120000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("B1"), 'K');
        EXPECT_EQ(sim.byte("B2"), 'Z');
        EXPECT_EQ(sim.byte("SEL"), c.select_after) << c.select;
    }
}

// The 18F4550 starts every A/D pin analogue by ADCON1's PCFG3..0, the
// MSSP's SDA on RB0 (AN12) and SCL on RB1 (AN10) with them. A program with
// HBUSOUT and HBUSIN and no ALL_DIGITAL writes and reads back a byte of an
// EEPROM on those pins: the start-up writes PCFG 5, AN10 and up digital,
// RB0 and RB1 read their pull-ups, while RA0 and RA1 (AN0, AN1, 2.5 V and
// 5 V) stay analogue: they read 0 and ADIN 0 converts RA0.
TEST(Start_up_pins_16, TheMsspOfThe18F4550WorksWithoutAllDigitalAndTheChannelsBelowStayAnalogue) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> setup = {
        "module library libgpsim_modules", "module load e24xx024 ee", "module load pullup pusda",
        "module load pullup puscl", "module load pullup v0", "module load pullup v1", "v0.voltage = 2.5",
        "node nsda", "node nscl", "node n0", "node n1", "attach nsda portb0 ee.SDA pusda.pin",
        "attach nscl portb1 ee.SCL puscl.pin", "attach n0 v0.pin porta0", "attach n1 v1.pin porta1"};
    std::string failure;
    const Simulation sim = Run_at_crystal(
        "18F4550", 4,
        {"DECLARE ADIN_STIME 20", "DIM RB AS BYTE", "DIM PB AS BYTE", "DIM PA AS BYTE", "DIM SEL AS BYTE",
         "DIM W0 AS WORD", "ADCON2 = %10000000", "SEL = ADCON1", "HBUSOUT $A0, $10, [5]", "DELAYMS 10",
         "HBUSIN $A0, $10, [RB]", "PB = PORTB & 3", "PA = PORTA & 3", "ADIN 0, W0"},
        setup, 3000000, &failure, {"ee.eeData[16]"});
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("SEL"), 5) << "ADCON1 after the start-up";
    EXPECT_NE(sim.extra_output.find("ee.eeData[$10] = $05"), std::string::npos) << sim.extra_output;
    EXPECT_EQ(sim.byte("RB"), 5) << "HBUSIN";
    EXPECT_EQ(sim.byte("PB"), 3) << "RB0 and RB1 digital";
    EXPECT_EQ(sim.byte("PA"), 0) << "RA0 and RA1 analogue";
    EXPECT_EQ(sim.value("W0", 2), 511) << "ADIN 0 at 2.5 V";
}

struct Peripheral_pins_case {
    const char* device;
    std::vector<std::string> bits;  // the analogue selects cleared, in order
};

// With the USART and the MSSP in use the K-series start-up clears the
// selects of the receive pin, then of SCL and SDA, wherever the part has
// them: RC7, RC3, RC4 (18F26K22); RC7, RB1, RB0 (18F25K50, MSSP on port
// B); RB5 and RB4 (18F14K22: RB6 starts digital).
TEST(Start_up_pins_16, TheUsartAndMsspPinsOfEachKSeriesPartAreMadeDigital) {
    if (!Require_chip_tools()) return;
    const Peripheral_pins_case cases[] = {
        {"18F26K22", {"ANSC7", "ANSC3", "ANSC4"}},
        {"18F25K50", {"ANSC7", "ANSB1", "ANSB0"}},
        {"18F14K22", {"ANS11", "ANS10"}},
    };
    for (const Peripheral_pins_case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, "DIM B AS BYTE", "HSERIN [B]",
                                     "HBUSOUT 160, 0, [B]"}))
            << program.Report();
        const std::string library = program.Library();
        std::istringstream text(library.substr(library.find("Start@\r\n")));
        std::vector<std::string> cleared;
        for (std::string line; std::getline(text, line);) {
            const std::size_t at = line.find(",ANS");
            if (line.starts_with("\tbcf ") && at != std::string::npos)
                cleared.push_back(line.substr(at + 1, line.find_first_of(",\r", at + 1) - at - 1));
        }
        EXPECT_EQ(cleared, c.bits);
    }
}

}  // namespace
}  // namespace quarlo::test
