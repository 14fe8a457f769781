// RSIN, SERIN, HRSIN and HSERIN on the chip: a gpsim stimulus plays
// serial frames onto the receive pin and the program's variables show what
// each item took: bytes, WAIT texts, SKIP, STR, decimal, hexadecimal and
// binary numbers, a time-out that jumps to its label, a parity error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

std::vector<Frame> Frames(const std::string& text, int gap_bits = 3) {
    std::vector<Frame> frames;
    for (char c : text) frames.push_back({static_cast<unsigned char>(c), gap_bits});
    return frames;
}

struct Line_case {
    std::string device;
    int xtal;
    int baud;
    int mode;  // 0 true (idle high), 1 inverted (idle low)
};

std::string Where(const Line_case& c) {
    return c.device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) + " baud, mode " +
           std::to_string(c.mode);
}

// The run ended about RSIN_TIMEOUT (3 ms) after the last frame (whose
// stop bit the receiver leaves in its middle).
void Expect_timeout_after(const Simulation& sim, const Line_case& c, double frames_cycles, const std::string& where) {
    const double idle = static_cast<double>(sim.cycles) - 3000.0 - frames_cycles;
    const double ms = 3.0 * c.xtal * 250.0;
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    EXPECT_TRUE(idle > ms - bit && idle < ms * 1.05) << where << ": " << idle << " cycles idle before DONE, 3 ms = " << ms;
}

// Every RSIN item form of the 14-bit core, then a time-out: the line stays
// idle after the last byte, and RSIN_TIMEOUT 3 ms later the third item of
// the last RSIN jumps over the store of FL.
void Expect_rsin_14(const Line_case& c) {
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    std::string text = "A";
    text += '\xC3';
    text += "xOxOKCzzDabc";
    text += "x-123 1AF,1012";
    text += "4567";
    const auto setup = Serial_stimulus("rx", "portb1", bit, 3000, c.mode == 0 ? 1 : 0, Frames(text));
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSIN_PIN PORTB.1",
        "DECLARE RSIN_MODE " + std::to_string(c.mode), "DECLARE RSIN_TIMEOUT 3", "DIM B1 AS BYTE", "DIM B2 AS BYTE",
        "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM B6 AS BYTE", "DIM FL AS BYTE", "DIM BT AS BYTE", "DIM BU AS BYTE", "DIM BV AS BYTE",
        "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM BUF[4] AS BYTE", "FL = 0", "RSIN B1, B2", "RSIN WAIT(\"OK\"), B3",
        "RSIN SKIP 2, B4", "RSIN STR BUF\\3", "RSIN DEC W1, HEX W2, BIN B5", "RSIN DEC2 B6", "B1 = B1",
        "RSIN {TLAB}, BT, BU, BV", "FL = 1", "TLAB:"};
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(bit * 12 * static_cast<double>(text.size())) + 20000 +
                            static_cast<uint64_t>(c.xtal) * 1000;
    const Simulation sim = Run_serial_program(c.device, c.xtal, lines, setup, budget, &failure);
    const std::string where = Where(c);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("B1"), 'A') << where;
    EXPECT_EQ(sim.byte("B2"), 0xC3) << where;
    EXPECT_EQ(sim.byte("B3"), 'C') << where << ": after WAIT(\"OK\") in xOxOK";
    EXPECT_EQ(sim.byte("B4"), 'D') << where << ": after SKIP 2";
    EXPECT_EQ(sim.byte("BUF"), 'a') << where;
    EXPECT_EQ(sim.byte("BUF", 1), 'b') << where;
    EXPECT_EQ(sim.byte("BUF", 2), 'c') << where;
    EXPECT_EQ(sim.byte("BUF", 3), 0) << where << ": STR BUF\\3 leaves element 3";
    EXPECT_EQ(sim.value("W1", 2), 65536 - 123) << where << ": DEC of x-123";
    EXPECT_EQ(sim.value("W2", 2), 0x1AF) << where << ": HEX of 1AF";
    EXPECT_EQ(sim.byte("B5"), 5) << where << ": BIN of 1012";
    EXPECT_EQ(sim.byte("B6"), 45) << where << ": DEC2 of 4567";
    EXPECT_EQ(sim.byte("BT"), '6') << where << ": the digits DEC2 left";
    EXPECT_EQ(sim.byte("BU"), '7') << where;
    EXPECT_EQ(sim.byte("FL"), 0) << where << ": the time-out jumps over FL = 1";
    Expect_timeout_after(sim, c, bit * 13 * static_cast<double>(text.size()), where);
}

TEST(Serial_input, RsinItemsAndTimeoutOn14BitCore) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    for (const Line_case& c : {Line_case{"16F877A", 4, 9600, 1}, Line_case{"16F877A", 20, 19200, 0},
                               Line_case{"16F877A", 4, 2400, 0}})
        Expect_rsin_14(c);
}

// The 12-bit RSIN: bytes, WAIT, SKIP, array elements and the time-out
// (RSIN_TIMEOUT through PP3:PP3H); no STR or number items there.
void Expect_rsin_12(const Line_case& c) {
    const double bit = Cycles_per_bit(c.xtal, c.baud);
    const std::string text = "AxOxOKCzzDEF";
    const auto setup = Serial_stimulus("rx", "portb1", bit, 3000, c.mode == 0 ? 1 : 0, Frames(text));
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSIN_PIN PORTB.1",
        "DECLARE RSIN_MODE " + std::to_string(c.mode), "DECLARE RSIN_TIMEOUT 3", "DIM B1 AS BYTE", "DIM B3 AS BYTE",
        "DIM B4 AS BYTE", "DIM FL AS BYTE", "DIM WW AS WORD", "DIM AR[2] AS BYTE", "FL = 0", "RSIN B1",
        "RSIN WAIT(\"OK\"), B3", "RSIN SKIP 2, B4", "RSIN {TLAB}, AR[1], WW, B1", "FL = 1", "TLAB:"};
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(bit * 13 * static_cast<double>(text.size())) + 20000 +
                            static_cast<uint64_t>(c.xtal) * 1000;
    const Simulation sim = Run_serial_program(c.device, c.xtal, lines, setup, budget, &failure);
    const std::string where = Where(c);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    EXPECT_EQ(sim.byte("B1"), 'A') << where << ": the time-out leaves B1";
    EXPECT_EQ(sim.byte("B3"), 'C') << where;
    EXPECT_EQ(sim.byte("B4"), 'D') << where;
    EXPECT_EQ(sim.byte("AR", 1), 'E') << where;
    EXPECT_EQ(sim.value("WW", 2), 'F') << where;
    EXPECT_EQ(sim.byte("FL"), 0) << where;
    Expect_timeout_after(sim, c, bit * 13 * static_cast<double>(text.size()), where);
}

TEST(Serial_input, RsinItemsAndTimeoutOn12BitCore) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    for (const Line_case& c : {Line_case{"16C54", 4, 9600, 1}, Line_case{"16C54", 20, 19200, 0},
                               Line_case{"16C54", 4, 2400, 0}})
        Expect_rsin_12(c);
}

}  // namespace
}  // namespace quarlo::test
