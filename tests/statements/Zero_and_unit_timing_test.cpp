// The ends of the timed statements' counts, measured in gpsim by the
// cycles between marks (the harness of Timed_statements_cases.h): a count
// of 0 does nothing at once, and a count whose low byte is 0 lasts what it
// says.
#include "Timed_statements_cases.h"

namespace quarlo::test {
namespace {

using timed::Bounds;
using timed::Figure;
using timed::Program;
using timed::Row;

// The head of a program of rows: no watchdog resets in the long rows.
std::vector<std::string> Quiet_head(const std::string& device) {
    if (device == "18F452") return {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"};
    if (device == "16F505") return {"CONFIG XT_OSC, WDT_OFF, CP_OFF, MCLRE_OFF"};
    return {"CONFIG HS_OSC, WDT_OFF, PWRTE_OFF, LVP_OFF"};
}

// COUNT n counts for n ms and the stated cycles on every n, a low byte of
// 0 as well (128 and 256 at 4 MHz, 32 at 16 MHz, where a millisecond is
// 50 and 200 passes), and at the fast crystals whose passes are stretched;
// COUNT 0 counts nothing and is done after the stated cycles alone.
TEST(Zero_and_unit_timing, CountLastsItsPeriodOnEveryPeriodAndNothingForZero) {
    if (!Require_chip_tools()) return;
    struct Crystal_periods {
        int xtal;
        std::vector<long> periods;
    };
    // Above 20 MHz a pass lasts 40 cycles (24 MHz: 150 a millisecond) or
    // 80 (64 MHz: 200), so that 65535 ms fits the 24-bit pass count.
    const Crystal_periods crystals[] = {
        {4, {127, 128, 129, 256}}, {16, {31, 32, 33}}, {24, {1, 2, 3}}, {64, {1, 2}}};
    for (const char* device : {"16F505", "16F877A"}) {
        for (const auto& c : crystals) {
            Program p;
            p.head = Quiet_head(device);
            const double ms = c.xtal * 250.0;
            p.stimuli = timed::Periodic("edges", "portb5", 200, "100, 1, 199, 0");
            const Bounds gate = timed::Count_bounds(device, c.xtal);
            for (long n : c.periods) timed::Both_ways(p.rows, "COUNT PORTB.5, #, RV", "W1", n, Figure::span, n * ms, gate);
            // A window of n ms holds n x ms / 200 edges, give or take one
            // (read on the 16F877A: on the 16F505 the more targets would
            // lie beyond the bank of the marks, whose writes gpsim then
            // leaves out of its log).
            if (std::string(device) == "16F877A")
                for (long n : c.periods)
                    p.rows.push_back({"COUNT PORTB.5, " + std::to_string(n) + ", RV", Figure::value, n * ms / 200, 0, 0, -1, 1});
            // COUNT 0: a window of 0 ms, the stated cycles alone.
            timed::Both_ways(p.rows, "COUNT PORTB.5, #, RV", "W1", 0, Figure::span, 0, gate);
            p.rows.push_back({"RV = 99|COUNT PORTB.5, 0, RV", Figure::value, 0, 0, 0, 0, 0});
            p.rows.push_back({"RV = 99|W1 = 0|COUNT PORTB.5, W1, RV", Figure::value, 0, 0, 0, 0, 0});
            p.max_cycles = static_cast<uint64_t>(ms) * 2000;
            timed::Expect_rows(device, c.xtal, p);
        }
    }
}

// PULSIN and RCIN with DECLARE PULSIN_MAXIMUM 1 and no pulse wait one
// unit: as long as with a maximum of 2 (each of PULSIN's waits one sample
// of 10 cycles), never the routine's full count; PULSIN gives 0.
TEST(Zero_and_unit_timing, PulsinMaximumOfOneWaitsOneUnit) {
    if (!Require_chip_tools()) return;
    struct Core_wait {
        const char* device;
        double pulsin, rcin;  // the cycles with no pulse, a maximum of 1 or 2
    };
    const Core_wait cores[] = {{"16F505", 84, 57}, {"16F877A", 72, 35}, {"18F452", 75, 45}};
    for (const Core_wait& core : cores) {
        for (int maximum : {1, 2}) {
            Program p;
            p.head = Quiet_head(core.device);
            p.head.push_back("DECLARE PULSIN_MAXIMUM " + std::to_string(maximum));
            // The pin held low: no pulse, and RCIN's state kept.
            p.stimuli = timed::Periodic("low", "portb4", 1000000, "10, 0");
            p.rows.push_back({"PULSIN PORTB.4, 1, RV", Figure::span, core.pulsin, 0, 0, 0, 0});
            p.rows.push_back({"RCIN PORTB.4, 0, RV", Figure::span, core.rcin, 0, 0, 0, 0});
            p.rows.push_back({"RV = 99|PULSIN PORTB.4, 1, RV", Figure::value, 0, 0, 0, 0, 0});
            p.max_cycles = 100000;
            SCOPED_TRACE("PULSIN_MAXIMUM " + std::to_string(maximum));
            timed::Expect_rows(core.device, 4, p);
        }
    }
}

// FREQOUT and DTMFOUT of 0 ms, written and from a variable, play nothing
// (RB0 never changes) and take no time beyond the set-up the reference
// states (up to 250 cycles); DTMFOUT's off time of 0 adds none.
TEST(Zero_and_unit_timing, FreqoutAndDtmfoutOfZeroPlayNothing) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        Program p;
        p.head = Quiet_head(device);
        const Bounds set_up = timed::Freqout_bounds(device, 4);
        for (const char* form : {"FREQOUT PORTB.0, #, 1000", "DTMFOUT PORTB.0, #, 0, [5]"}) {
            timed::Both_ways(p.rows, form, "W1", 0, Figure::span, 0, set_up);
            timed::Both_ways(p.rows, form, "W1", 0, Figure::pin_edges, 0, {0, 0, 0, 0});
        }
        p.max_cycles = 2000000;
        timed::Expect_rows(device, 4, p);
    }
}

// SHOUT and SHIN with a bit count of 0 clock nothing on every core; a count
// of 1 gives the one clock pulse (two edges).
TEST(Zero_and_unit_timing, ShoutAndShinOfNoBitsClockNothing) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        Program p;
        p.head = Quiet_head(device);
        for (const char* count : {"0", "1"}) {
            const double edges = count[0] == '0' ? 0 : 2;
            p.rows.push_back({std::string("SHOUT PORTB.2, PORTB.3, MSBFIRST, [$55\\") + count + "]", Figure::clock_edges,
                              edges, 0, 0, 0, 0});
            p.rows.push_back({std::string("SHIN PORTB.2, PORTB.3, MSBPRE, [B1\\") + count + "]", Figure::clock_edges,
                              edges, 0, 0, 0, 0});
        }
        p.rows.push_back({"RV = 99|SHIN PORTB.2, PORTB.3, MSBPRE, [B1\\0]", Figure::value, 0, 0, 0, 0, 0, "RV = B1"});
        p.max_cycles = 200000;
        timed::Expect_rows(device, 4, p);
    }
}

// SOUND2 lasts about 1 ms a duration unit at every crystal: 100 units at
// 4 MHz as at 20 MHz, within 2% and a few cycles. The same program with a
// duration of 0 in the variable (which plays nothing) gives the cycles
// outside the tone.
TEST(Zero_and_unit_timing, Sound2UnitLastsAboutAMillisecondAtEveryCrystal) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F628A", "18F452"}) {
        for (int xtal : {4, 20}) {
            const std::string where = std::string(device) + " at " + std::to_string(xtal) + " MHz";
            const double ms = xtal * 250.0;
            uint64_t cycles[2] = {};
            for (int units : {0, 100}) {
                std::string failure;
                const Simulation sim = Run_at_crystal(
                    device, xtal,
                    {"DIM W1 AS WORD", "W1 = " + std::to_string(units), "SOUND2 PORTB.0, PORTB.3, [1000\\2000\\W1]"},
                    {}, static_cast<uint64_t>(ms) * 1000, &failure);
                ASSERT_TRUE(sim.ok() && sim.reached_label) << where << ": " << failure;
                cycles[units == 0 ? 0 : 1] = sim.cycles;
            }
            const double tone = static_cast<double>(cycles[1] - cycles[0]);
            EXPECT_GE(tone, 100 * ms * 0.98) << where;
            EXPECT_LE(tone, 100 * ms * 1.02 + 50) << where;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
