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

namespace quarlo::test {
namespace {

constexpr uint64_t Half_cycle = 8333;  // cycles at 4 MHz
constexpr uint64_t First_crossing = 100;

std::vector<std::string> Zero_crossings() {
    return {"stimulus asynchronous_stimulus",
            "initial_state 0",
            "start_cycle 0",
            "period " + std::to_string(2 * Half_cycle),
            "{ " + std::to_string(First_crossing) + ", 1, " + std::to_string(First_crossing + Half_cycle) + ", 0 }",
            "name zc",
            "end",
            "node nzc",
            "attach nzc zc portb1"};
}

// The half-cycles of one frame: start code 1110, then each house bit and
// each of the five key bits, bit 0 first, as 10 (a 1) or 01 (a 0).
std::string Frame(int house, int key) {
    std::string text = "1110";
    for (int i = 0; i < 4; ++i) text += ((house >> i) & 1) ? "10" : "01";
    for (int i = 0; i < 5; ++i) text += ((key >> i) & 1) ? "10" : "01";
    return text;
}

struct Burst {
    uint64_t start;
    uint64_t cycles;
};

TEST(X10_statements, XoutSendsFramesOfBurstsAtTheZeroCrossings) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Port_write_log log;
    std::vector<std::string> setup = Zero_crossings();
    const auto logging = log.Commands(6);
    setup.insert(setup.end(), logging.begin(), logging.end());
    const std::vector<std::string> lines = {"DECLARE XTAL 4", "DIM HV AS BYTE", "DIM KV AS BYTE", "HV = 9", "KV = 3",
                                            "PORTB = 0", "XOUT PORTB.0, PORTB.1, [6\\12\\1]",
                                            "XOUT PORTB.0, PORTB.1, [HV\\KV + 16, 5\\0\\1]"};
    std::string failure;
    const Simulation sim = Run_bus_program("16F84", lines, setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;

    std::vector<Burst> bursts;
    bool high = false;
    uint64_t since = 0;
    for (const Port_write& w : log.Writes(6)) {
        const bool now = (w.value & 1) != 0;
        if (now && !high) since = w.cycle;
        if (!now && high) bursts.push_back({since, w.cycle - since});
        high = now;
    }
    ASSERT_FALSE(bursts.empty());
    // Half-cycles from the first burst's to the last's.
    auto half_of = [](uint64_t cycle) { return (cycle - First_crossing) / Half_cycle; };
    const uint64_t first = half_of(bursts.front().start), last = half_of(bursts.back().start);
    std::string halves(last - first + 1, '0');
    std::vector<int> per_half(halves.size(), 0);
    for (const Burst& b : bursts) {
        const uint64_t half = half_of(b.start);
        per_half[half - first] += 1;
        // 1000 us each, the first just after the crossing, the others
        // 2770 us after the one before.
        EXPECT_NEAR(static_cast<double>(b.cycles), 1000, 15) << "burst at " << b.start;
        const uint64_t offset = b.start - First_crossing - half * Half_cycle;
        const bool placed = offset < 60 || (offset > 2770 && offset < 2830) || (offset > 5540 && offset < 5660);
        EXPECT_TRUE(placed) << "burst " << offset << " cycles after its crossing";
        halves[half - first] = '1';
    }
    for (size_t i = 0; i < per_half.size(); ++i) {
        if (per_half[i] != 0) {
            EXPECT_EQ(per_half[i], 3) << "half-cycle " << i;
        }
    }
    // Frames: house 6 and key 12 once; house 9 with key 3 + 16 (the fifth
    // bit) twice (the default repeat count), back to back; house 5 with key
    // 0 once. Each item begins with six empty half-cycles.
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
    auto trim = [](std::string f) { return f.substr(0, f.find_last_of('1') + 1); };
    ASSERT_EQ(chunks.size(), 3u) << halves;
    EXPECT_EQ(chunks[0], trim(Frame(6, 12)));
    EXPECT_EQ(chunks[1], Frame(9, 19) + trim(Frame(9, 19)));
    EXPECT_EQ(chunks[2], trim(Frame(5, 0)));
}

// XOUT_TRANSLATE: house letters and units numbered from 0 go out as their
// line codes (A is 6; unit 12, number 11, is 13).
TEST(X10_statements, XoutTranslatesNumbersToLineCodes) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Port_write_log log;
    std::vector<std::string> setup = Zero_crossings();
    const auto logging = log.Commands(6);
    setup.insert(setup.end(), logging.begin(), logging.end());
    std::string failure;
    const Simulation sim = Run_bus_program(
        "16F84", {"DECLARE XTAL 4", "DECLARE XOUT_TRANSLATE ON", "PORTB = 0", "XOUT PORTB.0, PORTB.1, [0\\11\\1]"},
        setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    std::string halves;
    uint64_t previous = 0;
    for (const Port_write& w : log.Writes(6)) {
        if ((w.value & 1) == 0) continue;
        const uint64_t half = (w.cycle - First_crossing) / Half_cycle;
        if (!halves.empty()) halves += std::string(half - previous - (half == previous ? 0 : 1), '0');
        if (halves.empty() || half != previous) halves += '1';
        previous = half;
    }
    const std::string frame = Frame(6, 13);
    EXPECT_EQ(halves, frame.substr(0, frame.find_last_of('1') + 1));
}

// A frame played into RB0 (low while a burst is heard), starting at the
// half-cycle given: the pin low from 50 to 1500 cycles after each crossing
// with a 1.
std::string Frame_points(const std::string& halves, uint64_t from) {
    std::string points;
    for (size_t i = 0; i < halves.size(); ++i) {
        if (halves[i] != '1') continue;
        const uint64_t at = First_crossing + (from + i) * Half_cycle;
        points += (points.empty() ? "" : ", ") + std::to_string(at + 50) + ", 0, " + std::to_string(at + 1500) + ", 1";
    }
    return points;
}

TEST(X10_statements, XinReceivesFramesAndTimesOut) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    std::vector<std::string> setup = Zero_crossings();
    const std::string frames = Frame_points(Frame(6, 13), 20) + ", " + Frame_points(Frame(3, 16 + 9), 60) + ", " +
                               Frame_points(Frame(11, 2), 100);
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
