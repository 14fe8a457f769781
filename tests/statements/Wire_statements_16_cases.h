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
#include "Shift_register_model.h"
#include "X10_line.h"

namespace quarlo::test {
namespace {

// Cycles of `us` microseconds at the crystal.
int64_t Wire_cycles(int xtal, int64_t us) { return (us * xtal + 2) / 4; }

// ---- 1-wire ------------------------------------------------------------------------

// The low time of a write slot of a 1 and of a read slot: 3 and 2 cycles,
// at least 1 us.
int64_t Wire_one_low(int xtal) { return std::max<int64_t>(3, Wire_cycles(xtal, 1)); }
int64_t Wire_read_low(int xtal) { return std::max<int64_t>(2, Wire_cycles(xtal, 1)); }

// The pulses as letters: R a reset (exactly 500 us), 1 a write slot of a 1
// (exactly Wire_one_low), r a read slot (exactly Wire_read_low; shown as 1
// where the two are as long), 0 a write slot of a 0 (exactly 60 us), ?
// anything else.
std::string Wire_slots(const std::vector<Bit_pulse>& pulses, int xtal) {
    std::string text;
    for (const Bit_pulse& p : pulses) {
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
    Shout_program shout = Shout_every_mode("PORTC.4, PORTC.5");
    lines.push_back("LATC = 0");
    lines.insert(lines.end(), shout.lines.begin(), shout.lines.end());
    lines.push_back("SHOUT PORTC.4, PORTC.5, 4, [WV\\10]");  // a mode given as a number
    shout.Expect(Shout_modes[2], 0x9A6B, 10);
    lines.push_back("SHOUT PORTC.4, PORTC.5, 0, [BV\\3]");  // the clock back to idle low
    shout.Expect(Shout_modes[0], 0xC5, 3);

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
            Load_shift_register(lines, pattern, Shin_modes[m].idle_high);
            lines.push_back("SHIN PORTB.4, PORTB.1, " + std::string(Shin_modes[m].word) + ", [" + v + "\\" +
                            std::to_string(count) + "]");
            shins.push_back({v, Shin_value(Shin_modes[m], pattern, count)});
        }
    }
    const Shin_mode& mode = Shin_modes[6];
    Load_shift_register(lines, 0xA7, mode.idle_high);
    lines.push_back("SHIN PORTB.4, PORTB.1, MSBPOST_H, [SR[2]\\5, STR SR\\2]");
    Load_shift_register(lines, 0x4E, mode.idle_high);
    lines.push_back("FB = SHIN PORTB.4, PORTB.1, MSBPOST_H, [8]");
    Load_shift_register(lines, 0x1D, false);
    lines.push_back("FW = SHIN 4, 1, 1, 13");  // pins 4 and 1 are RB4 and RB1

    Port_write_log log;
    std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup puw", "node nw",
                                      "attach nw portb0 puw.pin", "module load pullup pud", "node nd",
                                      "attach nd portb2 portb3 pud.pin"};
    for (const auto& line : Shift_register_commands("portb4")) setup.push_back(line);
    for (const auto& line : log.Commands(std::vector<int>{Trisb_18, Latc_18})) setup.push_back(line);
    std::string failure;
    const Simulation sim = Run_at_crystal(device, xtal, lines, setup, 20000000, &failure);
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

    const std::vector<Bit_pulse> pulses = Bit_pulses(log.Writes(Trisb_18), 0, 1);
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
    const std::vector<Clock_pulse> clocks = Clock_pulses(log.Writes(Latc_18), 4, 5);
    ASSERT_EQ(clocks.size(), shout.bits.size());
    const uint64_t width = std::max<int64_t>(2, Wire_cycles(xtal, 2));
    for (size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(clocks[i].data, shout.bits[i]) << "bit " << i;
        EXPECT_EQ(clocks[i].idle_high, shout.idle_high[i]) << "bit " << i;
        EXPECT_EQ(clocks[i].width, width) << "bit " << i << ": a 2 us pulse";
    }

    // SHIN.
    for (const Shin_case& c : shins) EXPECT_EQ(sim.value(c.variable, 2), static_cast<int>(c.value)) << c.variable;
    EXPECT_EQ(sim.byte("SR", 2), static_cast<int>(Shin_value(mode, 0xA7, 5)));
    EXPECT_EQ(sim.byte("SR", 0), static_cast<int>(Shin_value(mode, 0xA7, 8, 5)));
    EXPECT_EQ(sim.byte("SR", 1), static_cast<int>(Shin_value(mode, 0xA7, 8, 13)));
    EXPECT_EQ(sim.byte("FB"), static_cast<int>(Shin_value(mode, 0x4E, 8)));
    EXPECT_EQ(sim.value("FW", 2), Shin_value(Shin_modes[1], 0x1D, 13));
}

// A clock pulse longer than the counted loops reach (SHIFT_DELAYUS 20000
// at 40 MHz: 200000 cycles) goes through the microsecond delay and lasts
// 3 cycles more; the value comes through whole.
[[maybe_unused]] void Expect_long_clock_pulse_16(const std::string& device, int xtal) {
    SCOPED_TRACE(device + " at " + std::to_string(xtal) + " MHz");
    Port_write_log log;
    std::string failure;
    const Simulation sim = Run_at_crystal(
        device, xtal,
        {"DECLARE WATCHDOG ON", "DECLARE SHIFT_DELAYUS 20000", "DIM WV AS WORD", "WV = $A5C3", "LATC = 0",
         "SHOUT PORTC.4, PORTC.5, LSBFIRST, [WV\\5]"},
        log.Commands(Latc_18), 40000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<Clock_pulse> clocks = Clock_pulses(log.Writes(Latc_18), 4, 5);
    const std::vector<int> expected = Bits_sent(0xA5C3, 5, false);
    ASSERT_EQ(clocks.size(), expected.size());
    for (size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(clocks[i].data, expected[i]) << "bit " << i;
        EXPECT_EQ(static_cast<int64_t>(clocks[i].width), Wire_cycles(xtal, 20000) + 3) << "bit " << i;
    }
}

// ---- X-10 ------------------------------------------------------------------------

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
    std::vector<std::string> setup = X10_zero_crossings(xtal, "portb1");
    setup.insert(setup.end(), {"stimulus asynchronous_stimulus", "initial_state 1", "start_cycle 0",
                               "period 1000000000", "{ " + frames + " }", "name rx", "end", "node nrx",
                               "attach nrx rx portb2"});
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
    const Simulation sim = Run_at_crystal(device, xtal, lines, setup, 300 * half, &failure);
    ASSERT_TRUE(sim.ok()) << failure;

    // SHOUT: every pulse exactly SHIFT_DELAYUS long, the value whole.
    std::vector<int> expected = Bits_sent(0xA5C3, 12, true);
    for (int b : Bits_sent(0xA5C3, 16, true)) expected.push_back(b);
    const std::vector<Clock_pulse> clocks = Clock_pulses(log.Writes(Latc_18), 4, 5);
    ASSERT_EQ(clocks.size(), expected.size());
    for (size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(clocks[i].data, expected[i]) << "bit " << i;
        EXPECT_EQ(static_cast<int64_t>(clocks[i].width), Wire_cycles(xtal, 100)) << "bit " << i;
    }

    // XOUT: bursts of exactly 1000 us, 2770 us apart, the first just after
    // its crossing; three in every half-cycle with a 1.
    const X10_bursts read = X10_read_bursts(log.Writes(Latb_18), 0, xtal);
    ASSERT_FALSE(read.bursts.empty());
    for (size_t i = 0; i < read.bursts.size(); ++i) {
        const Bit_pulse& b = read.bursts[i];
        EXPECT_EQ(static_cast<int64_t>(b.cycles), Wire_cycles(xtal, 1000)) << "burst at " << b.start;
        if (i == 0 || X10_half_of(b.start, xtal) != X10_half_of(read.bursts[i - 1].start, xtal)) {
            // x@zn polls every 6 cycles (5 without the watchdog): 13 to 19
            // cycles after the crossing.
            const uint64_t offset = b.start - X10_first_crossing - X10_half_of(b.start, xtal) * half;
            EXPECT_TRUE(offset >= 13 && offset <= 19) << "burst " << offset << " cycles after its crossing";
        } else {
            EXPECT_EQ(static_cast<int64_t>(b.start - read.bursts[i - 1].start), Wire_cycles(xtal, 2770))
                << "burst at " << b.start;
        }
    }
    for (size_t i = 0; i < read.per_half.size(); ++i)
        if (read.per_half[i] != 0) {
            EXPECT_EQ(read.per_half[i], 3) << "half-cycle " << i;
        }
    // Frames, each item after six empty half-cycles, the repeats back to
    // back. Translated: house 0 is line code 6, unit 11 is 13; 9 is 15,
    // 3 is 5; 5 is 9, 0 is 6.
    const std::vector<std::string> chunks = X10_items(read.halves);
    ASSERT_EQ(chunks.size(), 3u) << read.halves;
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
