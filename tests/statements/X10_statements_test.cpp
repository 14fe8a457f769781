// XOUT and XIN on the chip with a 60 Hz zero-crossing signal on RB1 (a
// gpsim square wave of 8333 cycles a half-cycle at 4 MHz). XOUT: the
// bursts on RB0 decoded from the cycle-stamped port writes into half-cycles
// with a burst (1) or without (0): start code, house and key bits each as
// a half-cycle pair, the repeats back to back, three bursts of 1000 us
// 2770 us apart. XIN: frames played into RB0 by a stimulus in step with the
// crossings, the time-out jump, and the statements' messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bus_chip.h"
#include "X10_line.h"

namespace quarlo::test {
namespace {

constexpr int X10_xtal = 4;

TEST(X10_statements, XoutSendsFramesOfBurstsAtTheZeroCrossings) {
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::vector<std::string> setup = X10_zero_crossings(X10_xtal, "portb1");
    const auto logging = log.Commands(6);
    setup.insert(setup.end(), logging.begin(), logging.end());
    const std::vector<std::string> lines = {"DECLARE XTAL 4", "DIM HV AS BYTE", "DIM KV AS BYTE", "HV = 9", "KV = 3",
                                            "PORTB = 0", "XOUT PORTB.0, PORTB.1, [6\\12\\1]",
                                            "XOUT PORTB.0, PORTB.1, [HV\\KV + 16, 5\\0\\1]"};
    std::string failure;
    const Simulation sim = Run_bus_program("16F84", lines, setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;

    const X10_bursts read = X10_read_bursts(log.Writes(6), 0, X10_xtal);
    ASSERT_FALSE(read.bursts.empty());
    for (const Bit_pulse& b : read.bursts) {
        // 1000 us each, the first just after the crossing, the others
        // 2770 us after the one before.
        EXPECT_NEAR(static_cast<double>(b.cycles), 1000, 15) << "burst at " << b.start;
        const uint64_t offset = b.start - X10_first_crossing - X10_half_of(b.start, X10_xtal) * X10_half_cycle(X10_xtal);
        const bool placed = offset < 60 || (offset > 2770 && offset < 2830) || (offset > 5540 && offset < 5660);
        EXPECT_TRUE(placed) << "burst " << offset << " cycles after its crossing";
    }
    for (size_t i = 0; i < read.per_half.size(); ++i) {
        if (read.per_half[i] != 0) {
            EXPECT_EQ(read.per_half[i], 3) << "half-cycle " << i;
        }
    }
    // Frames: house 6 and key 12 once; house 9 with key 3 + 16 (the fifth
    // bit) twice (the default repeat count), back to back; house 5 with key
    // 0 once. Each item begins with six empty half-cycles.
    const std::vector<std::string> chunks = X10_items(read.halves);
    ASSERT_EQ(chunks.size(), 3u) << read.halves;
    EXPECT_EQ(chunks[0], X10_trim(X10_frame(6, 12)));
    EXPECT_EQ(chunks[1], X10_frame(9, 19) + X10_trim(X10_frame(9, 19)));
    EXPECT_EQ(chunks[2], X10_trim(X10_frame(5, 0)));
}

// A repeat count of 0 sends nothing, at once: no burst on RB0, and the
// statement is done long before the silence before a frame (six
// half-cycles, 50000 cycles) would be; the item after it goes out.
TEST(X10_statements, XoutWithNoRepeatsSendsNothing) {
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::vector<std::string> setup = X10_zero_crossings(X10_xtal, "portb1");
    const auto logging = log.Commands(6);
    setup.insert(setup.end(), logging.begin(), logging.end());
    const std::vector<std::string> lines = {"DECLARE XTAL 4", "DIM XR AS BYTE", "XR = 0", "PORTB = 0",
                                            "XOUT PORTB.0, PORTB.1, [6\\12\\0]", "XR = 1"};
    std::string failure;
    const Simulation sim = Run_bus_program("16F84", lines, setup, 20000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_TRUE(sim.reached_label);
    EXPECT_EQ(sim.byte("XR"), 1);
    for (const Port_write& w : log.Writes(6)) EXPECT_EQ(w.value & 1, 0) << "RB0 written high at " << w.cycle;
}

// XOUT_TRANSLATE: house letters and units numbered from 0 go out as their
// line codes (A is 6; unit 12, number 11, is 13).
TEST(X10_statements, XoutTranslatesNumbersToLineCodes) {
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::vector<std::string> setup = X10_zero_crossings(X10_xtal, "portb1");
    const auto logging = log.Commands(6);
    setup.insert(setup.end(), logging.begin(), logging.end());
    std::string failure;
    const Simulation sim = Run_bus_program(
        "16F84", {"DECLARE XTAL 4", "DECLARE XOUT_TRANSLATE ON", "PORTB = 0", "XOUT PORTB.0, PORTB.1, [0\\11\\1]"},
        setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(X10_read_bursts(log.Writes(6), 0, X10_xtal).halves, X10_trim(X10_frame(6, 13)));
}

TEST(X10_statements, XinReceivesFramesAndTimesOut) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> setup = X10_zero_crossings(X10_xtal, "portb1");
    const std::string frames = X10_frame_points(X10_frame(6, 13), 20, X10_xtal) + ", " +
                               X10_frame_points(X10_frame(3, 16 + 9), 60, X10_xtal) + ", " +
                               X10_frame_points(X10_frame(11, 2), 100, X10_xtal);
    setup.insert(setup.end(), {"stimulus asynchronous_stimulus", "initial_state 1", "start_cycle 0",
                               "period 100000000", "{ " + frames + " }", "name rx", "end", "node nrx",
                               "attach nrx rx portb0"});
    const std::vector<std::string> lines = {"DECLARE XTAL 4", "DECLARE XIN_TRANSLATE ON", "DIM KW AS WORD",
                                            "DIM KB AS BYTE", "DIM KA[2] AS WORD", "DIM FL AS BYTE", "FL = 0",
                                            "XIN PORTB.0, PORTB.1, [KW]",
                                            "XIN PORTB.0, PORTB.1, 50, GONE, [KA[1], KB]",
                                            "XIN 0, 1, 5, GONE, [KB]", "FL = 1", "GONE:"};
    std::string failure;
    const Simulation sim = Run_bus_program("16F84", lines, setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    // Translated: line code 6 is house A (0), 13 is unit 12 (11); 3 is P
    // (15); 9 with the fifth bit is 5 + 16; 11 is 7, 2 is 14.
    EXPECT_EQ(sim.byte("KW") + 256 * sim.byte("KWH"), 0 * 256 + 11);
    EXPECT_EQ(sim.byte("KA", 2) + 256 * sim.byte("KA", 3), 15 * 256 + 16 + 5);
    EXPECT_EQ(sim.byte("KB"), 14);
    EXPECT_EQ(sim.byte("FL"), 0) << "the last XIN hears nothing and jumps to GONE";
}

struct X10_error_case {
    const char* line;
    const char* text;
};

TEST(X10_statements, MessagesNameTheFault) {
    const std::vector<X10_error_case> cases = {
        {"XOUT PORTB.0, PORTB.1, [BV]", "Variable seperator '\\' missing"},
        {"XOUT PORTB.0, PORTB.1, [BV\\BV\\BV]", "Must be a CONSTANT declaration for the amount of REPEATS"},
        {"XIN PORTB.0, PORTB.1, 10, BV + 1, [BV]", "TIMEOUT LABEL must be a valid BASIC label name"},
        {"XIN PORTB.0, PORTB.1, 10, NOWHERE, [BV]", "Label 'NOWHERE' not found"},
        {"XIN PORTB.0 + 1, PORTB.1, [BV]", "Expressions not supported as a PIN declaration"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error({"DEVICE 16F84", "DIM BV AS BYTE", c.line});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.line << "\n" << error;
    }
    for (const char* line : {"XIN GPIO.0, GPIO.1, [BV]", "XOUT GPIO.0, GPIO.1, [BV\\BV]"}) {
        const std::string error = Only_error({"DEVICE 12F509", "DIM BV AS BYTE", line});
        EXPECT_NE(error.find("not supported with 12-bit core devices"), std::string::npos) << line << "\n" << error;
    }
}

}  // namespace
}  // namespace quarlo::test
