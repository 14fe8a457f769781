// The RSIN time-out on the 12- and 14-bit cores: on an idle line, a longer
// RSIN_TIMEOUT lengthens the run by exactly its milliseconds in instruction
// cycles (250 * XTAL a millisecond), at every crystal the delays serve (24
// MHz included, where a millisecond is more than 255 passes of the old
// 20-cycle loop): two programs
// that differ only in the time-out, their cycle counts at DONE compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

struct Timeout_case {
    const char* device;
    int xtal;
    int mode;  // 0 true (idle high), 1 inverted (idle low)
};

// Cycles to DONE of a program whose RSIN waits on an idle line for `ms`
// milliseconds and jumps to its label; -1 when it failed.
int64_t Cycles_with_timeout(const Timeout_case& c, int ms, std::string* failure) {
    const auto setup = Serial_stimulus("rx", "portb1", Cycles_per_bit(c.xtal, 9600), 100, c.mode == 0 ? 1 : 0, {});
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD 9600", "DECLARE RSIN_PIN PORTB.1", "DECLARE RSIN_MODE " + std::to_string(c.mode),
        "DECLARE RSIN_TIMEOUT " + std::to_string(ms), "DIM B1 AS BYTE", "DIM FL AS BYTE", "FL = 0",
        "RSIN {TLAB}, B1", "FL = 1", "TLAB:"};
    const uint64_t budget = static_cast<uint64_t>(ms + 5) * 250u * static_cast<uint64_t>(c.xtal) + 50000;
    const Simulation sim = Run_serial_program(c.device, c.xtal, lines, setup, budget, failure);
    if (!sim.ok() || sim.byte("FL") != 0) return -1;
    return static_cast<int64_t>(sim.cycles);
}

TEST(Rsin_timeout, EachMillisecondIsExactlyItsCycles) {
    if (!Require_chip_tools()) return;
    const Timeout_case cases[] = {
        {"16F877A", 4, 0}, {"16F877A", 20, 1}, {"16F877A", 24, 0}, {"16F628A", 10, 0}, {"16C54", 4, 0}, {"16C54", 12, 1},
    };
    for (const Timeout_case& c : cases) {
        const std::string where = std::string(c.device) + " at " + std::to_string(c.xtal) + " MHz, mode " +
                                  std::to_string(c.mode);
        std::string failure;
        const int64_t short_run = Cycles_with_timeout(c, 2, &failure);
        ASSERT_GE(short_run, 0) << where << ": 2 ms\n" << failure;
        const int64_t long_run = Cycles_with_timeout(c, 12, &failure);
        ASSERT_GE(long_run, 0) << where << ": 12 ms\n" << failure;
        EXPECT_EQ(long_run - short_run, 10 * 250 * c.xtal) << where << ": 10 ms more of time-out";
    }
}

}  // namespace
}  // namespace quarlo::test
