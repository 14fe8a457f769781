// PULSOUT, PULSIN and RCIN on the chip: pulse widths read from gpsim's log
// of the writes to PORTB, and measurements of pulses that a gpsim stimulus
// puts on RB0, on a 14-bit and a 12-bit device at two crystals (the units
// are instruction cycles: 10 per count).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// Each PULSOUT inverts its pin for exactly 10 cycles a count.
void Expect_pulsout(const std::string& device, int xtal) {
    Port_write_log log;
    std::vector<std::string> setup = log.Commands(6);
    std::string failure;
    const Simulation sim = Run_at_crystal(
        device, xtal,
        {"DIM W1 AS WORD", "PORTB = 0", "TRISB = 0", "W1 = 300", "PULSOUT PORTB.1, 1", "PULSOUT PORTB.1, 10",
         "PULSOUT PORTB.1, W1", "PULSOUT 2, 50", "PORTB.3 = 1", "PULSOUT PORTB.3, 20, HIGH", "PULSOUT PORTB.1, 0"},
        setup, 100000, &failure);
    ASSERT_TRUE(sim.ok()) << device << " at " << xtal << " MHz\n" << failure;
    const auto writes = log.Writes();
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    const auto bit1 = Bit_pulses(writes, 1), bit2 = Bit_pulses(writes, 2), bit3 = Bit_pulses(writes, 3);
    ASSERT_EQ(bit1.size(), 3u) << where << ": PULSOUT PORTB.1 with 1, 10 and W1 = 300, none for 0";
    EXPECT_EQ(bit1[0].cycles, 10u) << where;
    EXPECT_EQ(bit1[1].cycles, 100u) << where;
    EXPECT_EQ(bit1[2].cycles, 3000u) << where;
    for (const auto& pulse : bit1) EXPECT_EQ(pulse.level, 1) << where << ": a low pin pulses high";
    ASSERT_EQ(bit2.size(), 1u) << where << ": PULSOUT 2, 50";
    EXPECT_EQ(bit2[0].cycles, 500u) << where;
    // PORTB.3 set, then HIGH drives it low first: one pulse high of 200.
    ASSERT_EQ(bit3.size(), 2u) << where << ": PORTB.3 = 1, then low, then the pulse";
    EXPECT_EQ(bit3[1].level, 1) << where;
    EXPECT_EQ(bit3[1].cycles, 200u) << where;
}

TEST(Pulse_statements, PulsoutWidthsOn14BitAnd12BitDevices) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_pulsout("16F877A", xtal);
        Expect_pulsout("16C54", xtal);
    }
}

// A stimulus on RB0: high pulses of 500 and 1230 cycles, a low pulse of
// 777, then high from 7777 to 9000.
const std::vector<std::string> Rb0_pulses = {
    "stimulus asynchronous_stimulus",
    "initial_state 0",
    "start_cycle 0",
    "period 1000000",
    "{ 2000, 1, 2500, 0, 4000, 1, 5230, 0, 6000, 1, 7000, 0, 7777, 1, 9000, 0 }",
    "name pulses",
    "end",
    "node rb0",
    "attach rb0 pulses portb0"};

void Expect_measurements(const std::string& device, int xtal) {
    std::vector<std::string> setup = Rb0_pulses;
    std::string failure;
    const Simulation sim = Run_at_crystal(
        device, xtal,
        {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD", "DIM B AS BYTE",
         "W1 = PULSIN PORTB.0, 1", "PULSIN 0, HIGH, W2", "B = 0", "PULSIN B, 0, W3", "W4 = RCIN PORTB.0, 1"},
        setup, 100000, &failure);
    ASSERT_TRUE(sim.ok()) << device << " at " << xtal << " MHz\n" << failure;
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    auto near = [&](const char* name, int64_t expected, int64_t slack) {
        const int64_t got = sim.value(name, 2);
        EXPECT_TRUE(got >= expected - slack && got <= expected + slack)
            << where << ": " << name << " = " << got << ", expected " << expected << " +/- " << slack;
    };
    near("W1", 50, 1);   // 500 cycles high
    near("W2", 123, 1);  // 1230 cycles high
    near("W3", 78, 1);   // 777 cycles low
    // RCIN starts within a few dozen cycles after the rise at 7777.
    const int64_t rc = sim.value("W4", 2);
    EXPECT_TRUE(rc >= 115 && rc <= 123) << where << ": W4 = " << rc;
}

TEST(Pulse_statements, PulsinAndRcinMeasureAStimulusOn14BitAnd12BitDevices) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_measurements("16F877A", xtal);
        Expect_measurements("16C54", xtal);
    }
}

// PWM writes the port once a step, 17 cycles apart, 256 steps a cycle; the
// pin is high in exactly duty steps of every cycle; 0 cycles write nothing.
void Expect_pwm(const std::string& device, int xtal) {
    Port_write_log log;
    std::vector<std::string> setup = log.Commands(6);
    std::string failure;
    const Simulation sim =
        Run_at_crystal(device, xtal, {"PORTB = 0", "PWM PORTB.1, 64, 2", "PWM 2, 200, 1", "PWM PORTB.1, 100, 0"}, setup,
                    100000, &failure);
    ASSERT_TRUE(sim.ok()) << device << " at " << xtal << " MHz\n" << failure;
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    auto writes = log.Writes();
    ASSERT_EQ(writes.size(), 1u + 512u + 256u) << where;
    writes.erase(writes.begin());
    int high1 = 0, high2 = 0;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (i < 512)
            high1 += (writes[i].value >> 1) & 1;
        else
            high2 += (writes[i].value >> 2) & 1;
        if (i != 0 && i != 512) {
            EXPECT_EQ(writes[i].cycle - writes[i - 1].cycle, 17u) << where << ": step " << i;
        }
    }
    EXPECT_EQ(high1, 128) << where << ": PWM PORTB.1, 64, 2";
    EXPECT_EQ(high2, 200) << where << ": PWM 2, 200, 1";
    // The pins are inputs again after the bursts.
    EXPECT_EQ(sim.byte("TRISB") & 6, 6) << where;
}

TEST(Pulse_statements, PwmDutyAndCyclesOn14BitAnd12BitDevices) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_pwm("16F877A", xtal);
        Expect_pwm("16C54", xtal);
    }
}

// POT: a pin that stays high (a pull-up) saturates at 255, one pulled low
// reads 0, and one that a stimulus takes low 2000 cycles into the
// discharge reads a value between.
void Expect_pot(const std::string& device, int xtal) {
    const uint64_t low_at = 10000ull * static_cast<uint64_t>(xtal) / 4 + 2000;
    std::vector<std::string> setup = {"module library libgpsim_modules",
                                      "module load pullup up",
                                      "module load pulldown down",
                                      "node n0",
                                      "node n1",
                                      "attach n0 portb0 up.pin",
                                      "attach n1 portb1 down.pin",
                                      "stimulus asynchronous_stimulus",
                                      "initial_state 1",
                                      "start_cycle 0",
                                      "period 100000000",
                                      "{ " + std::to_string(low_at) + ", 0 }",
                                      "name discharge",
                                      "end",
                                      "node n2",
                                      "attach n2 discharge portb2"};
    std::string failure;
    const Simulation sim = Run_at_crystal(device, xtal,
                                       {"DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM R3 AS BYTE", "POT PORTB.2, 255, R3",
                                        "R1 = POT 0, 64", "POT PORTB.1, 255, R2"},
                                       setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << device << " at " << xtal << " MHz\n" << failure;
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    EXPECT_EQ(sim.byte("R1"), 255) << where << ": a pin held high saturates";
    EXPECT_EQ(sim.byte("R2"), 0) << where << ": a pin pulled low";
    EXPECT_GT(sim.byte("R3"), 10) << where << ": a pin taken low during the discharge";
    EXPECT_LT(sim.byte("R3"), 250) << where << ": a pin taken low during the discharge";
}

// A 14-bit part with one port (GPIO) and no PORTA or PORTB: PULSOUT and
// POT by pin number reach its GPIO pins, and so does BUSOUT on the default
// bus pins (PORTA.0 and PORTA.1 mean GPIO.0 and GPIO.1 there): its start
// condition takes SDA low while SCL is released. The pins are made digital
// outputs first (comparator off; no analog inputs on the 12F675) and the
// input-only GPIO.3 is pulled down: gpsim logs a floating pin's bit as "?".
TEST(Pulse_statements, PinNumbersAndBusPinsOnAPartWithOnlyGpio) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F675", "12F629"}) {
        std::vector<std::string> lines = {"DIM R1 AS BYTE", "CMCON = 7", "TRISB = 0", "GPIO = 0", "PULSOUT 1, 10",
                                          "POT 2, 255, R1", "BUSOUT 160, 0, [R1]"};
        if (std::string(device) == "12F675") lines.insert(lines.begin() + 2, "ANSEL = 0");
        Port_write_log log;
        std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup up",
                                          "module load pulldown down", "node n2", "attach n2 gpio2 up.pin",
                                          "node n3", "attach n3 gpio3 down.pin"};
        for (const auto& command : log.Commands(std::vector<int>{5, 0x85})) setup.push_back(command);
        std::string failure;
        const Simulation sim = Run_at_crystal(device, 4, lines, setup, 400000, &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        EXPECT_EQ(sim.byte("R1"), 255) << device << ": POT 2 on GPIO.2, held high";
        const auto pulses = Bit_pulses(log.Writes(5), 1);
        ASSERT_EQ(pulses.size(), 1u) << device << ": PULSOUT 1, 10 on GPIO.1";
        EXPECT_EQ(pulses[0].cycles, 100u) << device;
        EXPECT_EQ(pulses[0].level, 1) << device;
        // The bus lines are driven through TRISIO (an input is released high).
        bool start = false;
        for (const Port_write& write : log.Writes(0x85))
            if ((write.value & 3) == 2) start = true;
        EXPECT_TRUE(start) << device << ": no start condition on GPIO.0 (SDA) and GPIO.1 (SCL)";
    }
}

TEST(Pulse_statements, PotReadingsOn14BitAnd12BitDevices) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_pot("16F877A", xtal);
        Expect_pot("16C54", xtal);
    }
}

// COUNT of a square wave on RB0 (a rising edge every 200 cycles) during
// 10 ms: 50 edges at 4 MHz, 250 at 20 MHz, within one edge; SERVO pulses of
// the width in microseconds, within 1 % and 10 cycles.
void Expect_count_and_servo(const std::string& device, int xtal) {
    Port_write_log log;
    std::vector<std::string> setup = {"stimulus asynchronous_stimulus",
                                      "initial_state 0",
                                      "start_cycle 0",
                                      "period 200",
                                      "{ 50, 1, 150, 0 }",
                                      "name square",
                                      "end",
                                      "node rb0",
                                      "attach rb0 square portb0"};
    // The servo pin's output: PORTB (6) on the 12- and 14-bit cores, its
    // latch LATB (0xF8A) on the 16-bit core.
    for (const auto& command : log.Commands(device.starts_with("18") ? 0xF8A : 6)) setup.push_back(command);
    std::string failure;
    const Simulation sim =
        Run_at_crystal(device, xtal,
                    {"DIM W1 AS WORD", "DIM EDGES AS BYTE", "PORTB.3 = 0", "COUNT PORTB.0, 10, W1", "EDGES = 0",
                     "COUNTER EDGES, 2, EDGES", "SERVO PORTB.3, 1500", "SERVO PORTB.3, 200"},
                    setup, 1000000, &failure);
    ASSERT_TRUE(sim.ok()) << device << " at " << xtal << " MHz\n" << failure;
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    const int64_t per_ms = 1000 * xtal / 4 / 200;  // edges in a millisecond
    const int64_t edges = sim.value("W1", 2);
    EXPECT_TRUE(edges >= 10 * per_ms - 1 && edges <= 10 * per_ms + 1) << where << ": COUNT gave " << edges;
    const int b = sim.byte("EDGES");
    EXPECT_TRUE(b >= 2 * per_ms - 1 && b <= 2 * per_ms + 1) << where << ": COUNTER by pin number gave " << b;
    // RB3 low from PORTB.3 = 0 on.
    const auto servo = Bit_pulses(log.Writes(), 3, 0);
    ASSERT_EQ(servo.size(), 2u) << where;
    for (std::size_t i = 0; i < 2; ++i) {
        const uint64_t us = i == 0 ? 1500 : 200, cycles = us * static_cast<uint64_t>(xtal) / 4;
        EXPECT_EQ(servo[i].level, 1) << where;
        EXPECT_TRUE(servo[i].cycles >= cycles - cycles / 100 && servo[i].cycles <= cycles + cycles / 100 + 10)
            << where << ": SERVO " << us << " took " << servo[i].cycles << " cycles";
    }
}

TEST(Count_servo_statements, CountEdgesAndServoPulsesOnEveryCore) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_count_and_servo("16F877A", xtal);
        Expect_count_and_servo("16C54", xtal);
    }
    Expect_count_and_servo("18F452", 20);
}

}  // namespace
}  // namespace quarlo::test
