// The delay routines of the 16-bit library on the chip: at each crystal one
// 18F452 program times many calls of dl@us, dlus@w, dl@ms and dly@w with
// Timer 1 and the cycles are compared with the contract: floor(n x XTAL / 4)
// for n microseconds, n x 250 x XTAL for n milliseconds, counted from the
// caller's first load to the end of the return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core16/Delay_routines_16.h"
#include "library/core16/Native_blocks_16.h"
#include "Routine_bench_16.h"

namespace quarlo::test {
namespace {

void Write_delay_blocks() {
    for (const auto& block : Delay_native_blocks_16())
        if (block.flag == "Delayus_required" || block.flag == "Delayms_required") block.writer();
}

struct Timed_case {
    std::string what;
    std::string lines;
    int64_t cycles;  // expected, without the timer's own start and stop
};

std::string Load_and_call(int n, const char* byte_entry, const char* word_entry, const char* high) {
    if (n < 256) return "\tmovlw " + std::to_string(n) + "\n\tcall " + byte_entry + "\n";
    return "\tmovlw " + std::to_string(n >> 8) + "\n\tmovwf " + high + "\n\tmovlw " + std::to_string(n & 255) +
           "\n\tcall " + word_entry + "\n";
}

// The cases of one crystal, each within the timer's 16 bits.
std::vector<Timed_case> Cases_at(int64_t xtal) {
    std::vector<Timed_case> cases;
    const auto us = [&](int n) { return n * xtal / 4; };
    const int minimum = static_cast<int>(Delayus_minimum_16(xtal));
    for (int n : {minimum, minimum + 1, minimum + 2, minimum + 3, 100, 127, 255}) {
        if (n < minimum || n > 255) continue;
        cases.push_back({"dl@us " + std::to_string(n), Load_and_call(n, "dl@us", "dlus@w", "PP0H"), us(n)});
    }
    for (int n : {256, 257, 300, 511, 512, 1000, 4099, 20000, 65535}) {
        if (us(n) > 65000) continue;
        // The word entry: the two extra loads less the clear of PP0H.
        cases.push_back({"dlus@w " + std::to_string(n), Load_and_call(n, "dl@us", "dlus@w", "PP0H"), us(n) + 1});
    }
    if (minimum > 1) {
        // Below the minimum the routine takes no longer than at the minimum.
        cases.push_back({"dl@us 1", Load_and_call(1, "dl@us", "dlus@w", "PP0H"), -us(minimum)});
    }
    for (int n : {1, 2, 3, 6, 255, 256, 300}) {
        const int64_t ms = 250 * xtal * n;
        if (ms > 65000) continue;
        cases.push_back({"dl@ms " + std::to_string(n), Load_and_call(n, "dl@ms", "dly@w", "PP1H"), ms + (n > 255)});
    }
    cases.push_back({"dl@ms 0 returns at once", Load_and_call(0, "dl@ms", "dly@w", "PP1H"), 9});
    return cases;
}

// One program per crystal (and watchdog setting): slot 0 times nothing and
// gives the timer's own cycles.
void Check_crystal(int64_t xtal, bool watchdog) {
    const std::string label = "XTAL " + std::to_string(xtal) + (watchdog ? " with the watchdog" : "") + ": ";
    const Bench_16_text text = Write_bench_16(Write_delay_blocks, xtal, watchdog);
    ASSERT_FALSE(text.failed) << label;
    const std::vector<Timed_case> cases = Cases_at(xtal);
    std::string body = Timed_call_text(0, "");
    for (std::size_t i = 0; i < cases.size(); ++i) body += Timed_call_text(static_cast<int>(i + 1), cases[i].lines);
    Simulation_options options = Simulation_options::For("18F452", "b@done", 20000000);
    const Simulation sim = Simulate_assembler(Bench_16_program("18f452", text.routines, body), options);
    ASSERT_TRUE(sim.assembled) << label << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << label << sim.log;
    const int64_t own = Timed_count(sim, 0);
    ASSERT_GE(own, 0) << label;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int64_t got = Timed_count(sim, static_cast<int>(i + 1)) - own;
        const Timed_case& c = cases[i];
        if (c.cycles < 0)
            EXPECT_LE(got, -c.cycles) << label << c.what;
        else
            EXPECT_EQ(got, c.cycles) << label << c.what;
    }
}

TEST(Delay_routines_16, MicrosecondsAndMillisecondsAreExactAtEveryCrystal) {
    if (!Require_chip_tools()) return;
    for (int64_t xtal : {1, 3, 4, 10, 20, 25, 40, 64}) Check_crystal(xtal, false);
}

TEST(Delay_routines_16, TheWatchdogPositionsKeepTheTiming) {
    if (!Require_chip_tools()) return;
    for (int64_t xtal : {4, 40}) Check_crystal(xtal, true);
}

}  // namespace
}  // namespace quarlo::test
