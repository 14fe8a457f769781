// The cases of the peripheral statements on 16-bit core parts, shared by
// the everyday tests (Io_statements_16_test.cpp) and the crystal and device
// matrix (Io_statements_16_matrix_test.cpp). Each Expect_ function compiles
// one program with quarlo_cc against the 16-bit library and runs it in
// gpsim.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Chip_program_16.h"
#include "Lcd_model.h"
#include "Port_write_log.h"
#include "Serial_wave.h"

namespace quarlo::test {
namespace {

std::vector<int> Bytes_of(const std::string& text) {
    std::vector<int> bytes;
    for (unsigned char c : text) bytes.push_back(c);
    return bytes;
}

void Expect_serial_output_16(const std::string& device, int xtal) {
    const int baud = 9600;
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(baud), "DECLARE RSOUT_PIN PORTB.0", "DECLARE RSOUT_MODE 0", "DECLARE HSERIAL_BAUD 9600",
        "DIM BB AS BYTE", "DIM WW AS WORD", "GOTO MAIN", "MSG1: CDATA \"Yo\", 0", "MAIN:", "LATB = 1", "BB = 85", "WW = 1234",
        "RSOUT \"Hi\", BB, 0, 255", "RSOUT DEC WW, \",\", HEX BB, \",\", BIN3 5",
        "HSEROUT [\"OK\", DEC WW, \",\", HEX2 BB, CSTR MSG1]"};
    const Simulation sim =
        Run_at_crystal(device, xtal, lines, log.Commands(std::vector<int>{Latb_18, Txreg_18}), 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    const Decoded_line line = Decode_serial(log.Writes(Latb_18), 0, Cycles_per_bit(xtal, baud), 1);
    EXPECT_EQ(line.error, "") << where;
    std::vector<int> expected = {'H', 'i', 85, 0, 255};
    for (int byte : Bytes_of("1234,55,101")) expected.push_back(byte);
    EXPECT_EQ(line.bytes, expected) << where << ": " << line.Text();
    std::vector<int> sent;
    for (const Port_write& write : log.Writes(Txreg_18)) sent.push_back(write.value);
    EXPECT_EQ(sent, Bytes_of("OK1234,55Yo")) << where;
}

void Expect_serial_input_16(const std::string& device, int xtal) {
    const int baud = 9600;
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    const double bit = Cycles_per_bit(xtal, baud);
    std::vector<Frame> soft, hard;
    for (char c : std::string("A-123 xOKz")) soft.push_back({static_cast<unsigned char>(c), 3});
    for (char c : std::string("Q77 ")) hard.push_back({static_cast<unsigned char>(c), 3});
    // The frames start after the start-up has cleared the RAM.
    std::vector<std::string> setup = Serial_stimulus("rx", "portb1", bit, 30000, 1, soft);
    for (const auto& line : Serial_stimulus("hx", "portc7", bit, 30000 + static_cast<uint64_t>(bit * 200), 1, hard))
        setup.push_back(line);
    // 9600 baud: the high-speed divider to 20 MHz (the low one is 7% off at
    // 4 MHz), the low one at 40 MHz (the high one needs more than 8 bits).
    const std::string txsta = xtal >= 40 ? "32" : "36";
    std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(baud), "DECLARE RSIN_PIN PORTB.1", "DECLARE RSIN_MODE 0", "DECLARE RSIN_TIMEOUT 3",
        "DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA " + txsta, "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM W1 AS WORD",
        "DIM W2 AS WORD", "DIM FL AS BYTE", "FL = 0", "RSIN B1, DEC W1", "RSIN WAIT(\"OK\"), B2",
        "HSERIN [B3, DEC W2]", "RSIN {TLAB}, B1", "FL = 1", "TLAB:"};
    // A K-series part starts its port B pins analogue.
    if (device == "18F26K22") lines.insert(lines.begin(), "ANSELB = 0");
    std::string failure;
    const Simulation sim = Run_at_crystal(device, xtal, lines, setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    SCOPED_TRACE(where);
    EXPECT_EQ(sim.byte("B1"), 'A') << "RSIN B1";
    EXPECT_EQ(sim.value("W1", 2), 65536 - 123) << "RSIN DEC W1";
    EXPECT_EQ(sim.byte("B2"), 'z') << "RSIN WAIT(\"OK\"), B2";
    EXPECT_EQ(sim.byte("B3"), 'Q') << "HSERIN [B3]";
    EXPECT_EQ(sim.value("W2", 2), 77) << "HSERIN [DEC W2]";
    EXPECT_EQ(sim.byte("FL"), 0) << "the RSIN time-out jumps over FL = 1";
}

void Expect_print_16(const std::string& device, int xtal) {
    {
        SCOPED_TRACE(device + " at " + std::to_string(xtal) + " MHz");
        Port_write_log log;
        std::string failure;
        const std::vector<std::string> lines = {"DIM WW AS WORD", "WW = 1234",
                                                "PRINT \"AAB\", 65, DEC WW, \" \", HEX WW", "PRINT AT 2, 1, \"X\""};
        // The LCD routine writes the pins' latch.
        const Simulation sim = Run_at_crystal(device, xtal, lines, log.Commands(Latb_18), 3000000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        Lcd_model lcd(Lcd_wiring{}, xtal);
        lcd.Decode(log.Writes(Latb_18));
        EXPECT_EQ(lcd.Text(), "AABA1234 4D2X");
        EXPECT_EQ(lcd.Row(1).substr(0, 1), "X");
        std::string faults;
        for (const auto& fault : lcd.Faults()) faults += "  " + fault + "\n";
        EXPECT_TRUE(lcd.Faults().empty()) << faults;
    }
}

void Expect_adin_statement_16(const std::string& device, int xtal) {
    const std::vector<std::string> voltages = {
        "module library libgpsim_modules", "module load pullup v0", "module load pullup v1",
        "v0.voltage = 2.5", "v1.voltage = 1.25", "node n0", "node n1",
        "attach n0 v0.pin porta0", "attach n1 v1.pin porta1"};
    // Right justified: ADCON1 bit 7 on the older parts, ADCON2 bit 7 on the
    // parts that have ADCON2.
    const bool adcon2 = device != "18F452";
    std::vector<std::string> lines = {"DECLARE ADIN_STIME 20", "DIM W0 AS WORD", "DIM W1 AS WORD", "DIM CH AS BYTE"};
    if (adcon2) lines.insert(lines.end(), {"ADCON1 = 0", "ADCON2 = %10000000"});
    else lines.push_back("ADCON1 = %10000000");
    lines.insert(lines.end(), {"CH = 1", "ADIN 0, W0", "W1 = ADIN CH"});
    std::string failure;
    const Simulation sim = Run_at_crystal(device, xtal, lines, voltages, 200000, &failure);
    ASSERT_TRUE(sim.ok()) << device << " at " << xtal << " MHz\n" << failure;
    SCOPED_TRACE(device + " at " + std::to_string(xtal) + " MHz");
    EXPECT_EQ(sim.value("W0", 2), 511) << "ADIN 0 at 2.5 V";
    EXPECT_EQ(sim.value("W1", 2), 256) << "ADIN CH (1) at 1.25 V";
}

// HPWM on both CCP modules at 10 kHz, 20 MHz: 500 cycles a period, Timer2
// at 1:4 (PR2 124), duty 128 of 255 (CCPRxL 62, the two low bits 10 in
// CCPxCON), the pins made outputs. Then 100 kHz, a constant past 16 bits:
// 50 cycles a period at 1:1 (PR2 49), duty 128 (CCPR1L 25).
void Expect_hpwm_16(const std::string& device) {
    const std::vector<std::string> lines = {
        "DECLARE CCP1_PIN PORTC.2", "DECLARE CCP2_PIN PORTC.1", "DIM XP AS BYTE", "DIM XS AS BYTE",
        "DIM XL AS BYTE", "DIM XC AS BYTE", "DIM YL AS BYTE", "DIM YC AS BYTE", "DIM XT AS BYTE",
        "HPWM 1, 128, 10000", "XP = PR2", "XS = T2CON", "XL = CCPR1L", "XC = CCP1CON", "HPWM 2, 64, 10000",
        "YL = CCPR2L", "YC = CCP2CON", "XT = TRISC", "DIM ZP AS BYTE", "DIM ZS AS BYTE", "DIM ZL AS BYTE",
        "DIM ZC AS BYTE", "HPWM 1, 128, 100000", "ZP = PR2", "ZS = T2CON", "ZL = CCPR1L", "ZC = CCP1CON"};
    std::string failure;
    const Simulation sim = Run_at_crystal(device, 20, lines, {}, 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("XP"), 124) << "PR2";
    EXPECT_EQ(sim.byte("XS"), 4 | 1) << "T2CON: Timer2 on at 1:4";
    EXPECT_EQ(sim.byte("XL"), 62) << "CCPR1L";
    EXPECT_EQ(sim.byte("XC"), 12 | 32) << "CCP1CON";
    EXPECT_EQ(sim.byte("YL"), 31) << "CCPR2L";
    EXPECT_EQ(sim.byte("YC") & 15, 12) << "CCP2CON";
    EXPECT_EQ(sim.byte("XT"), 255 & ~6) << "TRISC: RC1 and RC2 outputs";
    EXPECT_EQ(sim.byte("ZP"), 49) << "PR2 at 100 kHz";
    EXPECT_EQ(sim.byte("ZS"), 4) << "T2CON at 100 kHz: Timer2 on at 1:1";
    EXPECT_EQ(sim.byte("ZL"), 25) << "CCPR1L at 100 kHz";
    EXPECT_EQ(sim.byte("ZC"), 12) << "CCP1CON at 100 kHz";
}

// PULSOUT inverts its pin (in its latch) for exactly 10 cycles a count; PULSIN and RCIN
// count 10-cycle samples of a stimulus on RB0 (high 500 and 1230 cycles,
// low 777, then high from 37777).
void Expect_pulses_16(const std::string& device) {
    Port_write_log log;
    std::vector<std::string> setup = {
        "stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "period 10000000",
        "{ 32000, 1, 32500, 0, 34000, 1, 35230, 0, 36000, 1, 37000, 0, 37777, 1, 39000, 0 }", "name pulses", "end",
        "node rb0", "attach rb0 pulses portb0"};
    for (const auto& line : log.Commands(Latb_18)) setup.push_back(line);
    std::vector<std::string> lines = {
        "DIM WV AS WORD", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD",
        "LATB = 0", "TRISB = 1", "WV = 300", "PULSOUT PORTB.1, 1", "PULSOUT PORTB.1, 10", "PULSOUT PORTB.1, WV",
        "PULSOUT PORTB.1, 0", "W1 = PULSIN PORTB.0, 1", "PULSIN PORTB.0, HIGH, W2", "PULSIN PORTB.0, 0, W3",
        "W4 = RCIN PORTB.0, 1"};
    // A K-series part starts its port B pins analogue.
    if (device == "18F26K22") lines.insert(lines.begin(), "ANSELB = 0");
    std::string failure;
    const Simulation sim = Run_at_crystal(device, 20, lines, setup, 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(Bit_pulse_widths(log.Writes(Latb_18), 1, 0), (std::vector<uint64_t>{10, 100, 3000}))
        << "PULSOUT PORTB.1 with 1, 10, 300 and 0";
    auto near = [&sim](const char* name, int64_t expected) {
        const int64_t got = sim.value(name, 2);
        EXPECT_TRUE(got >= expected - 1 && got <= expected + 1) << name << " = " << got << ", expected " << expected;
    };
    near("W1", 50);   // 500 cycles high
    near("W2", 123);  // 1230 cycles high
    near("W3", 78);   // 777 cycles low
    const int64_t rc = sim.value("W4", 2);
    EXPECT_TRUE(rc >= 115 && rc <= 123) << "RCIN from the rise at 37777: " << rc;
}

// gpsim's 24xx024 EEPROM with pull-ups on the two bus lines.
std::vector<std::string> Eeprom_at(const std::string& sda, const std::string& scl) {
    return {"module library libgpsim_modules", "module load e24xx024 ee", "module load pullup pusda",
            "module load pullup puscl", "node nsda", "node nscl", "attach nsda " + sda + " ee.SDA pusda.pin",
            "attach nscl " + scl + " ee.SCL puscl.pin"};
}

// The EEPROM bytes the extra commands print ("ee.eeData[$10] = $05").
std::vector<int> Eeprom_bytes_at(const std::string& output, int first, int count) {
    std::vector<int> bytes;
    for (int a = first; a < first + count; ++a) {
        char key[32];
        std::snprintf(key, sizeof key, "ee.eeData[$%x] = $", a);
        const auto at = output.find(key);
        bytes.push_back(at == std::string::npos ? -1
                                                : std::stoi(output.substr(at + std::string(key).size(), 2), nullptr, 16));
    }
    return bytes;
}

// Bytes, a word and a text written at $10 and read back: the software bus
// on RB0/RB1 and the MSSP on RC4/RC3, each in one program.
void Expect_i2c_16(const std::string& device, int xtal, bool software) {
    struct Bus_case {
        const char* what;
        const char* out;
        const char* in;
        const char* sda;
        const char* scl;
        std::vector<std::string> read;
    };
    // gpsim's EEPROM does not answer the software bus's repeated start after
    // the word address: that bus reads from the current address, set by a
    // write of the address alone.
    const Bus_case cases[] = {
        {"software bus", "BUSOUT", "BUSIN", "portb0", "portb1",
         {"BSTART", "BUSOUT $A0", "BUSOUT $10", "BSTOP", "BUSIN $A0, [RB, RW, STR RS\\2]"}},
        {"MSSP", "HBUSOUT", "HBUSIN", "portc4", "portc3", {"HBUSIN $A0, $10, [RB, RW, STR RS\\2]"}}};
    for (const Bus_case& c : cases) {
        if (software != (std::string(c.out) == "BUSOUT")) continue;
        SCOPED_TRACE(device + " at " + std::to_string(xtal) + " MHz, " + c.what);
        const std::string out(c.out), in(c.in);
        std::vector<std::string> lines = {
            "DECLARE SDA_PIN PORTB.0", "DECLARE SCL_PIN PORTB.1", "DIM BV AS BYTE", "DIM WV AS WORD",
            "DIM RB AS BYTE", "DIM RW AS WORD", "DIM RS[2] AS BYTE", "DIM RN AS BYTE", "BV = 5", "WV = $1234",
            out + " $A8, 0, [1]", out + " $A0, $10, [BV, WV, \"Hi\"]", "DELAYMS 10"};
        lines.insert(lines.end(), c.read.begin(), c.read.end());
        lines.push_back("RN = " + in + " $A8, 3");
        std::vector<std::string> extra;
        for (int a = 0x10; a < 0x15; ++a) extra.push_back("ee.eeData[" + std::to_string(a) + "]");
        std::string failure;
        const Simulation sim = Run_at_crystal(device, xtal, lines, Eeprom_at(c.sda, c.scl), 3000000, &failure, extra);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(Eeprom_bytes_at(sim.extra_output, 0x10, 5), (std::vector<int>{5, 0x12, 0x34, 'H', 'i'}))
            << sim.extra_output;
        EXPECT_EQ(sim.byte("RB"), 5);
        EXPECT_EQ(sim.value("RW", 2), 0x1234);
        EXPECT_EQ(sim.byte("RS"), 'H');
        EXPECT_EQ(sim.byte("RS", 1), 'i');
        EXPECT_EQ(sim.byte("RN"), 255) << "no device answers $A8";
    }
}

}  // namespace
}  // namespace quarlo::test
