// The cases of OWRITE/OREAD, SHOUT/SHIN and XOUT/XIN on 16-bit core parts,
// shared by the everyday tests (Wire_statements_16_test.cpp) and the
// crystal matrix (Wire_statements_16_matrix_test.cpp). Two programs, each
// compiled by quarlo_cc against the 16-bit library and run once in gpsim:
//   - 1-wire and shift registers: the 1-wire line on RB0 (a pull-up) and
//     a device holding RB2 low, decoded from the writes to TRISB; SHOUT on
//     RC4 (data) and RC5 (clock) decoded from the writes to LATC; SHIN from
//     a 74HC165 loaded from PORTD, clocked by RB1 into RB4;
//   - X-10 and a stretched clock: SHOUT with SHIFT_DELAYUS, XOUT on RB0 with
//     60 Hz zero crossings on RB1 (the bursts from the writes to LATB), XIN
//     on RB2 from frames a stimulus plays in step with the crossings.
// Every time the routines count is checked to the cycle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program_16.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// Cycles of `us` microseconds at the crystal.
int64_t Wire_cycles(int xtal, int64_t us) { return (us * xtal + 2) / 4; }

// ---- 1-wire ------------------------------------------------------------------------

struct Wire_low_pulse {
    uint64_t start;
    uint64_t cycles;
};

// The times bit `bit` of TRISB was clear (the line driven low).
std::vector<Wire_low_pulse> Wire_low_pulses(const std::vector<Port_write>& writes, int bit) {
    std::vector<Wire_low_pulse> pulses;
    bool low = false;
    uint64_t since = 0;
    for (const Port_write& w : writes) {
        const bool now_low = ((w.value >> bit) & 1) == 0;
        if (now_low && !low) since = w.cycle;
        if (!now_low && low) pulses.push_back({since, w.cycle - since});
        low = now_low;
    }
    return pulses;
}

// The low time of a write slot of a 1 and of a read slot: 3 and 2 cycles,
// at least 1 us.
int64_t Wire_one_low(int xtal) { return std::max<int64_t>(3, Wire_cycles(xtal, 1)); }
int64_t Wire_read_low(int xtal) { return std::max<int64_t>(2, Wire_cycles(xtal, 1)); }

// The pulses as letters: R a reset (exactly 500 us), 1 a write slot of a 1
// (exactly Wire_one_low), r a read slot (exactly Wire_read_low; shown as 1
// where the two are as long), 0 a write slot of a 0 (exactly 60 us), ?
// anything else.
std::string Wire_slots(const std::vector<Wire_low_pulse>& pulses, int xtal) {
    std::string text;
    for (const Wire_low_pulse& p : pulses) {
        const auto cycles = static_cast<int64_t>(p.cycles);
        if (cycles == Wire_cycles(xtal, 500)) text += 'R';
        else if (cycles == Wire_one_low(xtal)) text += '1';
        else if (cycles == Wire_read_low(xtal)) text += 'r';
        else if (cycles == Wire_cycles(xtal, 60)) text += '0';
        else text += '?';
    }
    return text;
}

std::string Wire_byte_slots(int value, int bits = 8) {
    std::string text;
    for (int i = 0; i < bits; ++i) text += ((value >> i) & 1) ? '1' : '0';
    return text;
}

// ---- Shift registers ------------------------------------------------------------------

struct Wire_shout_mode {
    const char* word;
    bool msb_first;
    bool idle_high;
};
const Wire_shout_mode Wire_shout_modes[] = {
    {"LSBFIRST", false, false}, {"MSBFIRST", true, false}, {"LSBFIRST_H", false, true}, {"MSBFIRST_H", true, true}};

std::vector<int> Wire_bits_sent(uint32_t value, int count, bool msb_first) {
    std::vector<int> bits;
    for (int i = 0; i < count; ++i) bits.push_back((value >> (msb_first ? count - 1 - i : i)) & 1);
    return bits;
}

struct Wire_clock_pulse {
    int data;
    bool idle_high;
    uint64_t width;
};

// A write that moves the clock away from its level and the very next
// write, which brings it back; the data bit is the data pin's level during
// the pulse.
std::vector<Wire_clock_pulse> Wire_clock_pulses(const std::vector<Port_write>& writes, int data_bit, int clock_bit) {
    std::vector<Wire_clock_pulse> pulses;
    auto clock = [&](size_t i) { return (writes[i].value >> clock_bit) & 1; };
    for (size_t i = 1; i + 1 < writes.size(); ++i) {
        if (clock(i) == clock(i - 1) || clock(i + 1) != clock(i - 1)) continue;
        pulses.push_back({(writes[i].value >> data_bit) & 1, clock(i - 1) == 1, writes[i + 1].cycle - writes[i].cycle});
        ++i;
    }
    return pulses;
}

struct Wire_shin_mode {
    const char* word;
    bool lsb_first;
    bool post;
    bool idle_high;
};
const Wire_shin_mode Wire_shin_modes[] = {
    {"MSBPRE", false, false, false},  {"LSBPRE", true, false, false},  {"MSBPOST", false, true, false},
    {"LSBPOST", true, true, false},   {"MSBPRE_H", false, false, true}, {"LSBPRE_H", true, false, true},
    {"MSBPOST_H", false, true, true}, {"LSBPOST_L", true, true, false}};

// The value SHIN reads from the 74HC165 loaded with the pattern (its output
// fed back into its serial input): D7, D6 ... D0 over and over, POST modes
// sampling after the first shift.
uint32_t Wire_shin_value(const Wire_shin_mode& m, int pattern, int count, int skip = 0) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int position = (skip + i + (m.post ? 1 : 0)) % 8;
        const uint32_t bit = (static_cast<uint32_t>(pattern) >> (7 - position)) & 1u;
        value |= m.lsb_first ? bit << i : bit << (count - 1 - i);
    }
    return value;
}

// The 74HC165: D0-D7 from PORTD, PL from RC0, CE from RC1, CP from RB1, Q7
// to RB4 and its own serial input.
void Wire_shift_register(std::vector<std::string>& setup) {
    setup.insert(setup.end(), {"module load TTL165 sr"});
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        setup.push_back("node nd" + n);
        setup.push_back("attach nd" + n + " portd" + n + " sr.D" + n);
    }
    setup.insert(setup.end(), {"node npl", "node nce", "node ncp", "node nq", "attach npl portc0 sr.PL",
                               "attach nce portc1 sr.CE", "attach ncp portb1 sr.CP", "attach nq portb4 sr.Q7 sr.Ds"});
}

// The register loaded with the pattern, the clock at its idle level.
void Wire_load_pattern(std::vector<std::string>& lines, int pattern, bool idle_high) {
    lines.insert(lines.end(), {std::string("PORTB.1 = ") + (idle_high ? "1" : "0"), "PORTD = " + std::to_string(pattern),
                               "PORTC = 0", "PORTC = 1"});
}

// OWRITE/OREAD, every SHOUT mode and bit count, every SHIN mode and bit
// count, in one program.
void Expect_one_wire_and_shift_16(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    SCOPED_TRACE(where);
    std::vector<std::string> lines = {
        "DIM FL AS BYTE", "DIM FP AS BYTE", "DIM RB AS BYTE", "DIM RW AS WORD", "DIM RT AS BIT", "DIM RA[3] AS BYTE",
        "DIM RS[2] AS BYTE", "DIM RK AS BYTE", "DIM RP AS BYTE", "FL = 0", "FP = 0", "RB = 0", "RP = 7",
        // The device on RB2 holds its line low.
        "LATB.3 = 0", "TRISB.3 = 0",
        // No device on RB0: the reset finds no presence pulse.
        "OWRITE PORTB.0, 1, NODEV, [$A5]", "FL = 1", "NODEV:", "OWRITE PORTB.0, 0, [$A5, RB + 3, 2]",
        "OWRITE PORTB.0, 4, [1, 0]", "RB = OREAD PORTB.0, 0", "OREAD PORTB.0, 4, [RT]",
        "OREAD PORTB.0, 2, [RW, RA[1], STR RS\\2, SKIP 2]", "OWIN 0, 1, [RK]",  // pin 0 is RB0
        "OREAD PORTB.2, 3, GONE, [RP]", "FP = 1", "GONE:"};

    // SHOUT: every mode and bit count, then the item kinds.
    lines.insert(lines.end(), {"DIM BV AS BYTE", "DIM WV AS WORD", "DIM AR[3] AS BYTE", "DIM WA[2] AS WORD",
                               "LATC = 0", "BV = $C5", "WV = $9A6B", "AR[1] = $3C", "AR[0] = $81", "AR[2] = $7E",
                               "WA[1] = $F00D"});
    std::vector<int> expected_bits;
    std::vector<bool> expected_idle;
    auto expect = [&](const Wire_shout_mode& m, uint32_t value, int count) {
        for (int b : Wire_bits_sent(value, count, m.msb_first)) {
            expected_bits.push_back(b);
            expected_idle.push_back(m.idle_high);
        }
    };
    int k = 0;
    for (const Wire_shout_mode& m : Wire_shout_modes) {
        for (int count = 1; count <= 16; ++count, ++k) {
            const uint32_t value = (0x9E37u * static_cast<uint32_t>(k + 3)) & 0xFFFFu;
            lines.push_back("SHOUT PORTC.4, PORTC.5, " + std::string(m.word) + ", [" + std::to_string(value) + "\\" +
                            std::to_string(count) + "]");
            expect(m, value, count);
        }
    }
    lines.push_back("SHOUT PORTC.4, PORTC.5, MSBFIRST, [BV, WV\\16, BV + 1\\4, AR[1]\\6, WA[1]\\12, STR AR\\3]");
    expect(Wire_shout_modes[1], 0xC5, 8);
    expect(Wire_shout_modes[1], 0x9A6B, 16);
    expect(Wire_shout_modes[1], 0xC6, 4);
    expect(Wire_shout_modes[1], 0x3C, 6);
    expect(Wire_shout_modes[1], 0xF00D, 12);
    for (uint32_t v : {0x81u, 0x3Cu, 0x7Eu}) expect(Wire_shout_modes[1], v, 8);
    lines.push_back("SHOUT PORTC.4, PORTC.5, 4, [WV\\10]");  // a mode given as a number
    expect(Wire_shout_modes[2], 0x9A6B, 10);
    lines.push_back("SHOUT PORTC.4, PORTC.5, 0, [BV\\3]");  // the clock back to idle low
    expect(Wire_shout_modes[0], 0xC5, 3);

    // SHIN: every mode and bit count, array elements, STR and the function.
    lines.insert(lines.end(), {"PORTC = 1", "TRISD = 0", "TRISC = 0", "TRISB = %11111101", "DIM SR[3] AS BYTE",
                               "DIM FB AS BYTE", "DIM FW AS WORD"});
    struct Shin_case {
        std::string variable;
        uint32_t value;
    };
    std::vector<Shin_case> shins;
    for (int m = 0; m < 8; ++m) {
        for (int count = 1; count <= 16; ++count) {
            const int pattern = (37 * (m * 16 + count) + 0x5A) & 255;
            const std::string v = "S" + std::to_string(shins.size());
            lines.push_back("DIM " + v + " AS WORD");
            Wire_load_pattern(lines, pattern, Wire_shin_modes[m].idle_high);
            lines.push_back("SHIN PORTB.4, PORTB.1, " + std::string(Wire_shin_modes[m].word) + ", [" + v + "\\" +
                            std::to_string(count) + "]");
            shins.push_back({v, Wire_shin_value(Wire_shin_modes[m], pattern, count)});
        }
    }
    const Wire_shin_mode& mode = Wire_shin_modes[6];
    Wire_load_pattern(lines, 0xA7, mode.idle_high);
    lines.push_back("SHIN PORTB.4, PORTB.1, MSBPOST_H, [SR[2]\\5, STR SR\\2]");
    Wire_load_pattern(lines, 0x4E, mode.idle_high);
    lines.push_back("FB = SHIN PORTB.4, PORTB.1, MSBPOST_H, [8]");
    Wire_load_pattern(lines, 0x1D, false);
    lines.push_back("FW = SHIN 4, 1, 1, 13");  // pins 4 and 1 are RB4 and RB1

    Port_write_log log;
    std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup puw", "node nw",
                                      "attach nw portb0 puw.pin", "module load pullup pud", "node nd",
                                      "attach nd portb2 portb3 pud.pin"};
    Wire_shift_register(setup);
    for (const auto& line : log.Commands(std::vector<int>{Trisb_18, Latc_18})) setup.push_back(line);
    std::string failure;
    const Simulation sim = Run_program_16(device, xtal, lines, setup, 20000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;

    // 1-wire: the bytes read from a line the pull-up holds high, the jump
    // when no device answers, a device's presence and its 0s.
    EXPECT_EQ(sim.byte("FL"), 0) << "no device answered: the jump to the label";
    EXPECT_EQ(sim.byte("RB"), 0xFF);
    EXPECT_EQ(sim.byte("RT") & 1, 1);
    EXPECT_EQ(sim.value("RW", 2), 0x00FF);
    EXPECT_EQ(sim.byte("RA", 1), 0xFF);
    EXPECT_EQ(sim.byte("RS", 0), 0xFF);
    EXPECT_EQ(sim.byte("RS", 1), 0xFF);
    EXPECT_EQ(sim.byte("RK"), 0xFF);
    EXPECT_EQ(sim.byte("FP"), 1) << "the device's presence keeps the statement going";
    EXPECT_EQ(sim.byte("RP"), 0) << "the device holds the line low";

    const std::vector<Wire_low_pulse> pulses = Wire_low_pulses(log.Writes(Trisb_18), 0);
    std::string expected = "R" + Wire_byte_slots(0xA5) + Wire_byte_slots(3) + Wire_byte_slots(2) + "10" +
                           std::string(8, 'r') + "r" + std::string(8 * 6, 'r') + "R" + "R" + std::string(8, 'r');
    if (Wire_one_low(xtal) == Wire_read_low(xtal)) std::replace(expected.begin(), expected.end(), 'r', '1');
    EXPECT_EQ(Wire_slots(pulses, xtal), expected);
    // Inside a transfer the slots fall exactly 70 us apart; between two
    // transfers later, but by no more than 120 us.
    int exact = 0;
    for (size_t i = 1; i < pulses.size(); ++i) {
        const auto gap = static_cast<int64_t>(pulses[i].start - pulses[i - 1].start);
        const int64_t reset = Wire_cycles(xtal, 480);
        const bool after_reset = static_cast<int64_t>(pulses[i - 1].cycles) >= reset;
        if (after_reset || static_cast<int64_t>(pulses[i].cycles) >= reset || gap > Wire_cycles(xtal, 400)) continue;
        EXPECT_GE(gap, Wire_cycles(xtal, 70)) << "slot " << i;
        EXPECT_LE(gap, Wire_cycles(xtal, 120)) << "slot " << i;
        if (gap == Wire_cycles(xtal, 70)) ++exact;
    }
    EXPECT_EQ(exact, 3 * 7 + 7 + 6 * 7 + 7) << "slot pairs exactly 70 us apart inside the byte transfers";

    // SHOUT.
    const std::vector<Wire_clock_pulse> clocks = Wire_clock_pulses(log.Writes(Latc_18), 4, 5);
    ASSERT_EQ(clocks.size(), expected_bits.size());
    const uint64_t width = std::max<int64_t>(2, Wire_cycles(xtal, 2));
    for (size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(clocks[i].data, expected_bits[i]) << "bit " << i;
        EXPECT_EQ(clocks[i].idle_high, expected_idle[i]) << "bit " << i;
        EXPECT_EQ(clocks[i].width, width) << "bit " << i << ": a 2 us pulse";
    }

    // SHIN.
    for (const Shin_case& c : shins) EXPECT_EQ(sim.value(c.variable, 2), static_cast<int>(c.value)) << c.variable;
    EXPECT_EQ(sim.byte("SR", 2), static_cast<int>(Wire_shin_value(mode, 0xA7, 5)));
    EXPECT_EQ(sim.byte("SR", 0), static_cast<int>(Wire_shin_value(mode, 0xA7, 8, 5)));
    EXPECT_EQ(sim.byte("SR", 1), static_cast<int>(Wire_shin_value(mode, 0xA7, 8, 13)));
    EXPECT_EQ(sim.byte("FB"), static_cast<int>(Wire_shin_value(mode, 0x4E, 8)));
    EXPECT_EQ(sim.value("FW", 2), Wire_shin_value(Wire_shin_modes[1], 0x1D, 13));
}

// A clock pulse longer than the counted loops reach (SHIFT_DELAYUS 20000
// at 40 MHz: 200000 cycles) goes through the microsecond delay and lasts
// 3 cycles more; the value comes through whole.
void Expect_long_clock_pulse_16(const std::string& device, int xtal) {
    SCOPED_TRACE(device + " at " + std::to_string(xtal) + " MHz");
    Port_write_log log;
    std::string failure;
    const Simulation sim = Run_program_16(
        device, xtal,
        {"DECLARE WATCHDOG ON", "DECLARE SHIFT_DELAYUS 20000", "DIM WV AS WORD", "WV = $A5C3", "LATC = 0",
         "SHOUT PORTC.4, PORTC.5, LSBFIRST, [WV\\5]"},
        log.Commands(Latc_18), 40000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<Wire_clock_pulse> clocks = Wire_clock_pulses(log.Writes(Latc_18), 4, 5);
    const std::vector<int> expected = Wire_bits_sent(0xA5C3, 5, false);
    ASSERT_EQ(clocks.size(), expected.size());
    for (size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(clocks[i].data, expected[i]) << "bit " << i;
        EXPECT_EQ(static_cast<int64_t>(clocks[i].width), Wire_cycles(xtal, 20000) + 3) << "bit " << i;
    }
}

// ---- X-10 ------------------------------------------------------------------------

constexpr uint64_t X10_first_crossing = 100;

// A 60 Hz half-cycle in cycles at the crystal.
uint64_t X10_half_cycle(int xtal) { return 8333u * static_cast<uint64_t>(xtal) / 4; }

// The half-cycles of one frame: start code 1110, then each house bit and
// each of the five key bits, bit 0 first, as 10 (a 1) or 01 (a 0).
std::string X10_frame(int house, int key) {
    std::string text = "1110";
    for (int i = 0; i < 4; ++i) text += ((house >> i) & 1) ? "10" : "01";
    for (int i = 0; i < 5; ++i) text += ((key >> i) & 1) ? "10" : "01";
    return text;
}

std::string X10_trim(const std::string& frame) { return frame.substr(0, frame.find_last_of('1') + 1); }

// A frame played into RB2 (low while a burst is heard) from the half-cycle
// given: low from 50 to 1500 us after each crossing with a 1.
std::string X10_frame_points(const std::string& halves, uint64_t from, int xtal) {
    std::string points;
    for (size_t i = 0; i < halves.size(); ++i) {
        if (halves[i] != '1') continue;
        const uint64_t at = X10_first_crossing + (from + i) * X10_half_cycle(xtal);
        points += (points.empty() ? "" : ", ") + std::to_string(at + Wire_cycles(xtal, 50)) + ", 0, " +
                  std::to_string(at + Wire_cycles(xtal, 1500)) + ", 1";
    }
    return points;
}

// SHOUT with SHIFT_DELAYUS 100, XOUT and XIN, both translated between
// numbers and line codes or both not.
void Expect_x10_16(const std::string& device, int xtal, bool translate = true) {
    const std::string where =
        device + " at " + std::to_string(xtal) + " MHz" + (translate ? ", translated" : ", line codes");
    SCOPED_TRACE(where);
    const uint64_t half = X10_half_cycle(xtal);
    // The frames XIN hears begin after XOUT has sent its four.
    const std::string frames = X10_frame_points(X10_frame(6, 13), 130, xtal) + ", " +
                               X10_frame_points(X10_frame(3, 16 + 9), 170, xtal) + ", " +
                               X10_frame_points(X10_frame(11, 2), 210, xtal);
    std::vector<std::string> setup = {
        "stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "period " + std::to_string(2 * half),
        "{ " + std::to_string(X10_first_crossing) + ", 1, " + std::to_string(X10_first_crossing + half) + ", 0 }",
        "name zc", "end", "node nzc", "attach nzc zc portb1", "stimulus asynchronous_stimulus", "initial_state 1",
        "start_cycle 0", "period 1000000000", "{ " + frames + " }", "name rx", "end", "node nrx",
        "attach nrx rx portb2"};
    Port_write_log log;
    for (const auto& line : log.Commands(std::vector<int>{Latb_18, Latc_18})) setup.push_back(line);
    // The program runs some 2 s of mains time, near the watchdog's period
    // (the part's configuration leaves it on): the routines clear it.
    const std::vector<std::string> lines = {
        "DECLARE WATCHDOG ON", "DECLARE SHIFT_DELAYUS 100", std::string("DECLARE XOUT_TRANSLATE ") + (translate ? "ON" : "OFF"),
        std::string("DECLARE XIN_TRANSLATE ") + (translate ? "ON" : "OFF"), "DIM WV AS WORD",
        "DIM HV AS BYTE", "DIM KV AS BYTE", "DIM KW AS WORD", "DIM KB AS BYTE", "DIM KA[2] AS WORD",
        "DIM FL AS BYTE", "FL = 0", "WV = $A5C3", "LATC = 0", "LATB = 0",
        // House A (0) with unit 12 (11), the pins as numbers first (RB0,
        // RB1: p@gen and p@gen2 alone give the ports' high byte); house 9
        // (J) with unit 3 and the fifth key bit, twice; house 5 with unit 0.
        "HV = 9", "KV = 3", "XOUT 0, 1, [0\\11\\1]", "XOUT PORTB.0, PORTB.1, [HV\\KV + 16, 5\\0\\1]",
        "SHOUT PORTC.4, PORTC.5, MSBFIRST, [WV\\12, WV\\16]",
        "XIN PORTB.2, PORTB.1, [KW]", "XIN PORTB.2, PORTB.1, 50, GONE, [KA[1], KB]", "XIN 2, 1, 5, GONE, [KB]",
        "FL = 1", "GONE:"};
    std::string failure;
    const Simulation sim = Run_program_16(device, xtal, lines, setup, 300 * half, &failure);
    ASSERT_TRUE(sim.ok()) << failure;

    // SHOUT: every pulse exactly SHIFT_DELAYUS long, the value whole.
    std::vector<int> expected = Wire_bits_sent(0xA5C3, 12, true);
    for (int b : Wire_bits_sent(0xA5C3, 16, true)) expected.push_back(b);
    const std::vector<Wire_clock_pulse> clocks = Wire_clock_pulses(log.Writes(Latc_18), 4, 5);
    ASSERT_EQ(clocks.size(), expected.size());
    for (size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(clocks[i].data, expected[i]) << "bit " << i;
        EXPECT_EQ(static_cast<int64_t>(clocks[i].width), Wire_cycles(xtal, 100)) << "bit " << i;
    }

    // XOUT: bursts of exactly 1000 us, 2770 us apart, the first just after
    // its crossing; three in every half-cycle with a 1.
    struct Burst {
        uint64_t start;
        uint64_t cycles;
    };
    std::vector<Burst> bursts;
    bool high = false;
    uint64_t since = 0;
    for (const Port_write& w : log.Writes(Latb_18)) {
        const bool now = (w.value & 1) != 0;
        if (now && !high) since = w.cycle;
        if (!now && high) bursts.push_back({since, w.cycle - since});
        high = now;
    }
    ASSERT_FALSE(bursts.empty());
    auto half_of = [&](uint64_t cycle) { return (cycle - X10_first_crossing) / half; };
    const uint64_t first = half_of(bursts.front().start), last = half_of(bursts.back().start);
    std::string halves(last - first + 1, '0');
    std::vector<int> per_half(halves.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const Burst& b = bursts[i];
        const uint64_t h = half_of(b.start);
        const int nth = per_half[h - first]++;
        halves[h - first] = '1';
        EXPECT_EQ(static_cast<int64_t>(b.cycles), Wire_cycles(xtal, 1000)) << "burst at " << b.start;
        if (nth == 0) {
            // x@zn polls every 6 cycles (5 without the watchdog): 13 to 19
            // cycles after the crossing.
            const uint64_t offset = b.start - X10_first_crossing - h * half;
            EXPECT_TRUE(offset >= 13 && offset <= 19) << "burst " << offset << " cycles after its crossing";
        } else {
            EXPECT_EQ(static_cast<int64_t>(b.start - bursts[i - 1].start), Wire_cycles(xtal, 2770))
                << "burst at " << b.start;
        }
    }
    for (size_t i = 0; i < per_half.size(); ++i)
        if (per_half[i] != 0) {
            EXPECT_EQ(per_half[i], 3) << "half-cycle " << i;
        }
    // Frames, each item after six empty half-cycles, the repeats back to
    // back. Translated: house 0 is line code 6, unit 11 is 13; 9 is 15,
    // 3 is 5; 5 is 9, 0 is 6.
    std::vector<std::string> chunks;
    std::string chunk;
    int zeros = 0;
    for (char c : halves + "000000") {
        if (c == '1') {
            if (zeros >= 6 && !chunk.empty()) {
                chunks.push_back(chunk);
                chunk.clear();
            }
            if (!chunk.empty()) chunk += std::string(static_cast<size_t>(zeros), '0');
            chunk += '1';
            zeros = 0;
        } else {
            ++zeros;
        }
    }
    if (!chunk.empty()) chunks.push_back(chunk);
    ASSERT_EQ(chunks.size(), 3u) << halves;
    // Not translated, the numbers go out as they stand.
    const auto code = [translate](int number) {
        const int codes[16] = {6, 7, 4, 5, 8, 9, 10, 11, 14, 15, 12, 13, 0, 1, 2, 3};
        return translate ? codes[number] : number;
    };
    EXPECT_EQ(chunks[0], X10_trim(X10_frame(code(0), code(11))));
    EXPECT_EQ(chunks[1], X10_frame(code(9), 16 + code(3)) + X10_trim(X10_frame(code(9), 16 + code(3))));
    EXPECT_EQ(chunks[2], X10_trim(X10_frame(code(5), code(0))));

    // XIN, translated: line code 6 is house A (0), 13 unit 12 (11); 3 is
    // P (15); 9 with the fifth bit is 5 + 16; 11 is 7, 2 is 14.
    // Not translated, the line codes themselves.
    EXPECT_EQ(sim.value("KW", 2), translate ? 0 * 256 + 11 : 6 * 256 + 13);
    EXPECT_EQ(sim.byte("KA", 2) + 256 * sim.byte("KA", 3), translate ? 15 * 256 + 16 + 5 : 3 * 256 + 16 + 9);
    EXPECT_EQ(sim.byte("KB"), translate ? 14 : 2);
    EXPECT_EQ(sim.byte("FL"), 0) << "the last XIN hears nothing and jumps to GONE";
}

}  // namespace
}  // namespace quarlo::test
