// OREAD and OWRITE on the chip: the 1-wire line (RB0 with a pull-up) as the
// master drives it, decoded from the cycle-stamped writes to TRISB: reset
// pulses, write slots of 1 and 0 bits and read slots with their lengths and
// spacing; the jump to the label when no device answers a reset; the bytes
// and bits read from a line that stays high (no device) and one held low;
// a byte read into a register named by a constant address in every form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bus_chip.h"

namespace quarlo::test {
namespace {

// The pulses as letters, by the bus's limits: R a reset (480 us or more),
// s a slot's short low time (a written 1 or a read slot: 1 to 15 us), 0 a
// written 0 (60 to 120 us), ? anything else.
std::string Slots(const std::vector<Bit_pulse>& pulses, int xtal) {
    std::string text;
    for (const Bit_pulse& p : pulses) {
        const double us = static_cast<double>(p.cycles) * 4.0 / xtal;
        if (us >= 480 && us <= 640) text += 'R';
        else if (us >= 1 && us <= 15) text += 's';
        else if (us >= 60 && us <= 120) text += '0';
        else text += '?';
    }
    return text;
}

std::string Byte_slots(int value, int bits = 8) {
    std::string text;
    for (int i = 0; i < bits; ++i) text += ((value >> i) & 1) ? 's' : '0';
    return text;
}

void Expect_one_wire(const std::string& device, int xtal) {
    const std::vector<std::string> lines = {
        "DECLARE XTAL " + std::to_string(xtal), "DIM FL AS BYTE", "DIM RB AS BYTE", "DIM RW AS WORD",
        "DIM RT AS BIT", "DIM RA[3] AS BYTE", "DIM RS[2] AS BYTE", "DIM RK AS BYTE", "FL = 0", "RB = 0",
        // No device: the reset finds no presence pulse.
        "OWRITE PORTB.0, 1, NODEV, [$A5]", "FL = 1", "NODEV:",
        "OWRITE PORTB.0, 0, [$A5, RB + 3, 2]",
        "OWRITE PORTB.0, 4, [1, 0]",             // one bit per item
        "RB = OREAD PORTB.0, 0",
        "OREAD PORTB.0, 4, [RT]",
        "OREAD PORTB.0, 2, [RW, RA[1], STR RS\\2, SKIP 2]",
        "OWIN PORTB.0, 1, [RK]"};
    Port_write_log log;
    std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup puw", "node nw",
                                      "attach nw portb0 puw.pin"};
    const auto logging = log.Commands(0x86);
    setup.insert(setup.end(), logging.begin(), logging.end());
    std::string failure;
    const Simulation sim = Run_bus_program(device, lines, setup, 2000000, &failure);
    ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
    EXPECT_EQ(sim.byte("FL"), 0) << "no device answered: the jump to the label";
    EXPECT_EQ(sim.byte("RB"), 0xFF);  // the pull-up reads 1s
    EXPECT_EQ(sim.byte("RT") & 1, 1);
    EXPECT_EQ(sim.value("RW", 2), 0x00FF);
    EXPECT_EQ(sim.byte("RA", 1), 0xFF);
    EXPECT_EQ(sim.byte("RS", 0), 0xFF);
    EXPECT_EQ(sim.byte("RK"), 0xFF);

    // The times the master drove bit 0 of TRISB low (an output at latch 0).
    const std::vector<Bit_pulse> pulses = Bit_pulses(log.Writes(0x86), 0, 1);
    // RB is 0 when the second OWRITE runs: RB + 3 sends 3.
    const std::string expected = "R" + std::string("") +                   // the labelled OWRITE's reset (jumps)
                                 Byte_slots(0xA5) + Byte_slots(3) + Byte_slots(2) +  // mode 0: no resets
                                 "s0" +                                    // bit mode
                                 std::string(8, 's') +                     // RB = OREAD
                                 "s" +                                     // bit mode read
                                 std::string(8 * 6, 's') + "R" +           // 6 bytes, reset after
                                 "R" + std::string(8, 's');                // reset before, one byte
    EXPECT_EQ(Slots(pulses, xtal), expected) << device;
    // Slots start at least 61 us apart (60 us slot, 1 us recovery) and at
    // most 120 us; a reset is 500 us long.
    for (size_t i = 1; i < pulses.size(); ++i) {
        const double gap = static_cast<double>(pulses[i].start - pulses[i - 1].start) * 4.0 / xtal;
        const double length = static_cast<double>(pulses[i - 1].cycles) * 4.0 / xtal;
        if (length >= 480) {
            EXPECT_NEAR(length, 500, 10) << "reset " << i - 1;
            continue;
        }
        if (pulses[i].cycles * 4.0 / xtal >= 480 || gap > 400) continue;  // the next statement
        EXPECT_GE(gap, 61) << "slot " << i;
        EXPECT_LE(gap, 120) << "slot " << i;
    }
}

// Every low time within the bus's limits at a slow, a middle and the
// fastest usual crystal (a written 1 and a read slot at least 1 us).
TEST(One_wire_statements, SlotsResetsAndReadsAt4MHz) {
    if (!Require_chip_tools()) return;
    Expect_one_wire("16F84", 4);
}

TEST(One_wire_statements, SlotsResetsAndReadsAt8MHz) {
    if (!Require_chip_tools()) return;
    Expect_one_wire("16F628A", 8);
}

TEST(One_wire_statements, SlotsResetsAndReadsAt20MHz) {
    if (!Require_chip_tools()) return;
    Expect_one_wire("16F877A", 20);
}

// The 12-bit library on a 12F509: the line's direction decoded from the
// writes to the TRIS shadow (RAM 7, put into effect two cycles later).
TEST(One_wire_statements, TwelveBitSlotsResetsAndReads) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> lines = {
        "DECLARE XTAL 4", "DIM FL AS BYTE", "DIM RB AS BYTE", "DIM RW AS WORD", "DIM RT AS BIT", "FL = 0",
        "OWRITE GPIO.0, 1, NODEV, [$A5]", "FL = 1", "NODEV:", "OWRITE GPIO.0, 0, [$3C]", "OWRITE GPIO.0, 4, [1, 0]",
        "RB = OREAD GPIO.0, 0", "OREAD GPIO.0, 2, [RW, RT]"};
    Port_write_log log;
    std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup puw", "node nw",
                                      "attach nw gpio0 puw.pin"};
    const auto logging = log.Commands(7);
    setup.insert(setup.end(), logging.begin(), logging.end());
    std::string failure;
    const Simulation sim = Run_bus_program("12F509", lines, setup, 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    ASSERT_EQ(sim.address("TRISB").value_or(-1), 7);
    EXPECT_EQ(sim.byte("FL"), 0);
    EXPECT_EQ(sim.byte("RB"), 0xFF);
    EXPECT_EQ(sim.byte("RW") + 256 * sim.byte("RWH"), 0x00FF);
    EXPECT_EQ(sim.byte("RT") & 1, 1);
    const std::string expected = "R" + Byte_slots(0x3C) + "s0" + std::string(8 + 16, 's') + "R";
    EXPECT_EQ(Slots(Bit_pulses(log.Writes(7), 0, 1), 4), expected);
}

// A device that holds the line low answers every reset and reads as 0s.
TEST(One_wire_statements, APresenceKeepsTheStatementGoing) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> lines = {"DECLARE XTAL 4", "DIM FL AS BYTE", "DIM RB AS BYTE", "FL = 0",
                                            "RB = 7", "PORTB.1 = 0", "TRISB.1 = 0",
                                            "OREAD PORTB.0, 3, NODEV, [RB]", "FL = 1", "NODEV:"};
    std::string failure;
    const Simulation sim = Run_bus_program(
        "16F84", lines,
        {"module library libgpsim_modules", "module load pullup puw", "node nw", "attach nw portb0 portb1 puw.pin"},
        400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("FL"), 1);
    EXPECT_EQ(sim.byte("RB"), 0);
}

// A byte read into a register named by its address as a constant: written
// in place, by a SYMBOL of the same value, in hex, in binary and with a
// sign (-$60 is 160 at a byte's width, as SYMBOL K = -$60 is), and into the
// variable at that address by its name. The line stays high (no device),
// so the byte read is 255, on each core's way of storing W.
TEST(One_wire_statements, AConstantAddressTakesTheByteWhateverItsForm) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"})
        for (const char* item : {"160", "$A0", "%10100000", "-$60", "-96", "-%1100000", "K", "KB", "KN", "M"}) {
            SCOPED_TRACE(std::string(device) + " [" + item + "]");
            const std::vector<std::string> lines = {"SYMBOL K = -$60", "SYMBOL KB = -%1100000", "SYMBOL KN = 160",
                                                    "DIM M AS BYTE AT 160", "M = 0",
                                                    std::string("OREAD PORTB.0, 0, [") + item + "]"};
            std::string failure;
            const Simulation sim = Run_at_crystal(
                device, 4, lines,
                {"module library libgpsim_modules", "module load pullup puw", "node nw", "attach nw portb0 puw.pin"},
                400000, &failure);
            ASSERT_TRUE(sim.ok()) << failure;
            EXPECT_EQ(sim.ram.at(160), 255);
        }
}

struct One_wire_error_case {
    const char* line;
    const char* text;
};

TEST(One_wire_statements, MessagesNameTheFault) {
    const std::vector<One_wire_error_case> cases = {
        {"OWRITE PORTB.0, 1, [DEC BV]", "DEC modifier not supported with OWRITE"},
        {"OWRITE PORTB.0, 1, [#BV]", "ASCII modifier not supported with OWRITE"},
        {"OWRITE PORTB.0, BV, [1]", "Must be a constant declaration for OWRITE mode"},
        {"OREAD PORTB.0, BV, [BV]", "Must be a constant declaration for OREAD mode"},
        {"OREAD PORTB.0, BV + 1, [BV]", "Expressions not supported for OREAD mode"},
        {"OWRITE PORTB.0, BV + 1, [BV]", "expressions not supported for OWRITE mode"},
        {"OREAD PORTB.0, 1, NOWHERE, [BV]", "Invalid LABEL name"},
        {"OWRITE PORTB.0, 1, NOWHERE, [BV]", "LABEL not found"},
        {"BV = OREAD PORTB.0, 1, NOWHERE", "LABEL not found"},
        {"OREAD PORTB.0, 1, [1.5]", "Floating Point contant is an unsupported variable type/value at this position"},
        {"OREAD PORTB.0, 1, [STR BV]", "Must be a BYTE ARRAY variable for STR"},
        {"OREAD PORTB.0 + 1, 1, [BV]", "Expressions not supported as a PIN declaration"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error({"DEVICE 16F84", "DIM BV AS BYTE", c.line});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.line << "\n" << error;
    }
}

}  // namespace
}  // namespace quarlo::test
