// DELAYUS, DELAYMS, SLEEP and NAP: the text the statements write, and their
// timing measured in instruction cycles by gpsim.
//
// Each timing program marks the points between its cases by writing the
// marker port (PORTB = k): the code between two marks takes the cycle
// difference less the 2 cycles of "Movlw k", "Movwf PORTB". Timing devices
// have one code page, so a call is a plain call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"
#include "statements/io/Delay_statements.h"

namespace quarlo::test {
namespace {

struct Timed_case {
    std::string statement;
    uint64_t low;   // cycles, inclusive bounds
    uint64_t high;
};

// Compiles the cases between marks and returns the cycles each took, or an
// empty list with a failure message.
std::vector<uint64_t> Measure(const std::string& device, int xtal, const std::vector<std::string>& head,
                              const std::vector<Timed_case>& cases, std::string* failure, uint64_t max_cycles,
                              const std::string& port, int port_address) {
    Chip_program program;
    std::vector<std::string> lines = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    lines.insert(lines.end(), head.begin(), head.end());
    int mark = 1;
    lines.push_back(port + " = " + std::to_string(mark));
    for (const auto& c : cases) {
        lines.push_back(c.statement);
        mark = mark % 200 + 1;
        lines.push_back(port + " = " + std::to_string(mark));
    }
    lines.insert(lines.end(), {"ALL_DONE:", "END"});
    if (!program.Compile(lines)) {
        *failure = "compile failed:\n" + program.Report();
        return {};
    }
    Port_write_log log;
    auto options = Simulation_options::For(device, "ALL_DONE", max_cycles);
    // The watchdog's period is real time: the clock is the crystal's.
    options.setup_commands = {"frequency " + std::to_string(xtal * 1000000)};
    for (const auto& command : log.Commands(port_address)) options.setup_commands.push_back(command);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    if (!sim.ok() || !sim.reached_label) {
        *failure = "simulation did not reach ALL_DONE:\n" + sim.log;
        return {};
    }
    // The marks from the first one on (the start-up code may write the port
    // before it).
    auto writes = log.Writes();
    while (!writes.empty() && writes.front().value != 1) writes.erase(writes.begin());
    if (writes.size() != cases.size() + 1) {
        *failure = "expected " + std::to_string(cases.size() + 1) + " marks, got " + std::to_string(writes.size());
        return {};
    }
    std::vector<uint64_t> cycles;
    for (std::size_t i = 1; i < writes.size(); ++i) cycles.push_back(writes[i].cycle - writes[i - 1].cycle - 2);
    return cycles;
}

void Expect_timed(const std::string& device, int xtal, const std::vector<std::string>& head,
                  const std::vector<Timed_case>& cases, uint64_t max_cycles = 2000000,
                  const std::string& port = "PORTB", int port_address = 6 /* PORTB, GPIO */) {
    std::string failure;
    const auto cycles = Measure(device, xtal, head, cases, &failure, max_cycles, port, port_address);
    ASSERT_EQ(cycles.size(), cases.size()) << device << " at " << xtal << " MHz: " << failure;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        if (c.low == c.high)
            EXPECT_EQ(cycles[i], c.low) << device << " at " << xtal << " MHz: " << c.statement;
        else
            EXPECT_TRUE(cycles[i] >= c.low && cycles[i] <= c.high)
                << device << " at " << xtal << " MHz: " << c.statement << " took " << cycles[i] << " cycles, expected "
                << c.low << " to " << c.high;
    }
}

Timed_case Exactly(const std::string& statement, uint64_t cycles) { return {statement, cycles, cycles}; }

// ---- 14-bit core ------------------------------------------------------------------

// The whole part of n x XTAL / 4.
uint64_t Us_cycles(uint64_t n, int xtal) { return n * static_cast<uint64_t>(xtal) / 4; }

// What DELAYUS n promises on the 14-bit core, counted from its first load
// to the end of the routine's return: n microseconds (the whole part of
// n x XTAL / 4 cycles), never less. An inline wait (below the crystal's
// threshold) and a count up to 255 take exactly that, except that a routine
// call lasts at least 3 microseconds; a count above 255 (three loads) may
// take up to 3 microseconds more, and at 24 MHz one cycle more for every
// 256.
Timed_case Promised_delayus(const std::string& statement, uint64_t n, int xtal) {
    const uint64_t exact = Us_cycles(n, xtal);
    if (n < Inline_delay_threshold(xtal)) return {statement, exact, exact};
    if (n <= 255) {
        const uint64_t shortest = Us_cycles(3, xtal);
        return {statement, std::max(exact, shortest), std::max(exact, shortest)};
    }
    return {statement, exact, Us_cycles(n + 3, xtal) + (xtal == 24 ? n / 256 : 0)};
}

// Every count from 0 past the largest threshold, bytes up to 255 and words,
// and a WORD variable, at every crystal with a
// microsecond form.
TEST(Delay_statements, DelayusWaitsItsPromisedTimeOn14BitCore) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 8, 10, 12, 16, 20, 24}) {
        std::vector<Timed_case> cases;
        for (uint64_t n = 0; n <= 27; ++n) cases.push_back(Promised_delayus("DELAYUS " + std::to_string(n), n, xtal));
        for (uint64_t n : {99u, 100u, 254u, 255u, 256u, 259u, 300u, 513u, 1000u, 4097u, 65535u})
            cases.push_back(Promised_delayus("DELAYUS " + std::to_string(n), n, xtal));
        // A WORD variable loads like a constant above 255.
        cases.push_back(Promised_delayus("DELAYUS W1", 1000, xtal));
        Expect_timed("16F84", xtal, {"DIM W1 AS WORD", "W1 = 1000"}, cases, 3000000);
    }
}

// One millisecond lasts 1000 microseconds at 4 MHz and at most 1 microsecond
// more at 20 MHz (5004 cycles); "movlw n" and the call add 18 cycles. The
// test allows the per-millisecond figure of the crystal and 30 cycles of
// loads and call.
TEST(Delay_statements, DelaymsIsWithinOneMicrosecondPerMillisecondAt4And20MHz) {
    if (!Require_chip_tools()) return;
    struct Ms_crystal {
        int xtal;
        uint64_t per_ms;
    };
    for (const auto& crystal : {Ms_crystal{4, 1000}, Ms_crystal{20, 5004}}) {
        const uint64_t nominal = 250ull * static_cast<uint64_t>(crystal.xtal);
        std::vector<Timed_case> cases;
        for (uint64_t n : {0ull, 1ull, 10ull, 255ull, 1000ull}) {
            const uint64_t exact = n * crystal.per_ms;
            cases.push_back({"DELAYMS " + std::to_string(n), exact, exact + 30});
            EXPECT_LE(crystal.per_ms, nominal + static_cast<uint64_t>(crystal.xtal) / 4) << "per millisecond";
        }
        cases.push_back({"DELAYMS W1", 700 * crystal.per_ms, 700 * crystal.per_ms + 30});
        cases.push_back({"DELAYMS B", 3 * crystal.per_ms, 3 * crystal.per_ms + 30});
        cases.push_back({"DELAYMS B * 2 + 1", 7 * crystal.per_ms, 7 * crystal.per_ms + 60});
        Expect_timed("16F84", crystal.xtal, {"DIM W1 AS WORD", "DIM B AS BYTE", "W1 = 700", "B = 3"}, cases,
                     20000000);
    }
}

// ---- 12-bit core ------------------------------------------------------------------

// From its threshold on, a count n waits n - 2 to n microseconds measured
// from the call to the return; "movlw n" is one cycle more.
TEST(Delay_statements, DelayusWaitsBetweenNMinus2AndNMicrosecondsOn12BitCore) {
    if (!Require_chip_tools()) return;
    struct Crystal_12 {
        int xtal;
        uint32_t threshold;
    };
    for (const auto& crystal : {Crystal_12{4, 25}, Crystal_12{8, 12}, Crystal_12{10, 10}, Crystal_12{12, 9},
                                Crystal_12{16, 5}, Crystal_12{20, 4}}) {
        std::vector<Timed_case> cases;
        const uint64_t c4 = static_cast<uint64_t>(crystal.xtal);
        for (uint32_t n : {crystal.threshold, crystal.threshold + 1, crystal.threshold + 2, crystal.threshold + 3, 30u,
                           100u, 255u}) {
            if (Inline_delay_threshold(crystal.xtal) > n) continue;
            // Cycles from "movlw n" to the end of the return.
            cases.push_back({"DELAYUS " + std::to_string(n), (n - 2) * c4 / 4 + 1, n * c4 / 4 + 1});
        }
        // Three loads before the call of dlus@w; a low byte below the first
        // subtraction costs up to 3 microseconds more.
        for (uint32_t n : {256u, 1000u, 65535u})
            cases.push_back({"DELAYUS " + std::to_string(n), (n - 2) * c4 / 4 + 3, (n + 3) * c4 / 4 + 3});
        Expect_timed("16C54", crystal.xtal, {}, cases, 3000000);
    }
}

// The figures of the 4 MHz form from the call to the return (plus the
// loads: one "movlw", or three for a word): 30 waits 29 microseconds, 256
// waits 259, 1000 waits 998 and 65535 waits 65533; DELAYMS 0 returns after
// 16 cycles, DELAYMS 1, 10 and 1000 take 1016, 10016 and 1000015
// microseconds.
TEST(Delay_statements, The12Bit4MHzFormsTakeTheirStatedTimes) {
    if (!Require_chip_tools()) return;
    Expect_timed("16C54", 4, {},
                 {Exactly("DELAYUS 30", 29 + 1), Exactly("DELAYUS 256", 259 + 3), Exactly("DELAYUS 1000", 998 + 3),
                  Exactly("DELAYUS 65535", 65533 + 3), Exactly("DELAYMS 0", 16 + 1),
                  Exactly("DELAYMS 1", 1016 + 1), Exactly("DELAYMS 10", 10016 + 1),
                  Exactly("DELAYMS 1000", 1000015 + 3)},
                 3000000);
}

// ---- 16-bit core ------------------------------------------------------------------

// The inline waits of the 16-bit core (Bra for the jumps) take the whole
// part of n x XTAL / 4 cycles, as on the 14-bit core.
TEST(Delay_statements, DelayusInlineWaitsAreExactOn16BitCore) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 10, 20}) {
        std::vector<Timed_case> cases;
        for (uint64_t n = 0; n < Inline_delay_threshold(xtal); ++n)
            cases.push_back(Exactly("DELAYUS " + std::to_string(n), Us_cycles(n, xtal)));
        Expect_timed("18F452", xtal, {}, cases, 2000000, "PORTB", 0xF81);
    }
}

// NAP and SLEEP sleep whole watchdog periods: 18 ms times 2 to the power of
// the NAP period, 2.304 s for SLEEP (floor(seconds x 28444 / 65536) + 1 of
// them), within 2 % (the watchdog's nominal period in gpsim, plus the
// routine's own cycles). The program goes on after each.
TEST(Delay_statements, NapAndSleepWakeAfterTheirWatchdogPeriods) {
    if (!Require_chip_tools()) return;
    auto around = [](const std::string& statement, uint64_t cycles) {
        return Timed_case{statement, cycles - cycles / 50, cycles + cycles / 50};
    };
    Expect_timed("16F84", 4, {"DECLARE WATCHDOG ON", "CONFIG XT_OSC, WDT_ON, PWRTE_OFF, CP_OFF"},
                 {around("NAP 0", 18000), around("NAP 3", 144000), around("SNOOZE 72MS", 72000),
                  around("SLEEP 1", 2304000), around("SLEEP 3", 4608000)},
                 12000000);
    // On the 12-bit core the watchdog wakes the device with a reset and the
    // start-up code returns from e@sleep. gpsim's 12F509 runs on after the
    // sleep instead, and its 10F2xx models, which reset, do not keep the
    // return stack across the reset, so only single sleeps are timed here
    // (the start-up's road: tests/reference/Watchdog_claims_test).
    Expect_timed("12F509", 4, {"DECLARE WATCHDOG ON", "CONFIG INTRC_OSC, WDT_ON, CP_OFF, MCLRE_OFF"},
                 {around("NAP 0", 18000), around("NAP 3", 144000), around("SLEEP 1", 2304000)}, 12000000, "GPIO");
}


// NAP writes the watchdog's prescaler into OPTION_REG in the bank the part
// has it in: bank 1 on the 16F877A and 16F84 (129), bank 0 on the 10F320
// and 10F322 (14), where bank 1's address 1 would be TMR0. Timer 0 counts
// its pin (T0CS set), so nothing but a write changes it: it keeps 77, and
// OPTION_REG ends with PSA and PS2..PS0 set (the longest period, the
// prescaler the watchdog's), its upper bits as they were. (The 10F320's
// watchdog takes its period from WDTCON: each NAP sleeps its 2 s there.)
TEST(Delay_statements, NapWritesOptionRegInTheBankThePartHasItIn) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"10F320", "10F322", "16F877A", "16F84"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Run_to_label(device, {"DEVICE " + std::string(device), "DECLARE XTAL 4"},
                                            {"OPTION_REG = %11100000", "TMR0 = 77", "NAP 0", "NAP 1"}, "FIN",
                                            {"frequency 4000000"}, 12000000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("TMR0"), 77) << failure;
        EXPECT_EQ(sim.byte("OPTION_REG"), 0xEF) << failure;
    }
}

// ---- Upper code pages -------------------------------------------------------------

// A call leaves the page bits (PCLATH, or the 12-bit STATUS page bits) at
// the routine's page. The short waits and SKIP after a division, a DELAYMS
// or a GOSUB on pages 1 to 3 of the 16F877A, and on the second page of the
// 12-bit 12F509 and 16F505, stay on their own page: HITS counts every wait,
// MISSED the word SKIP jumps over.
TEST(Delay_statements, ShortWaitsAndSkipStayOnTheirPageAfterACall) {
    if (!Require_chip_tools()) return;
    // One page's cases: before each, the statement that leaves the page bits
    // elsewhere.
    auto page_cases = [](const std::vector<std::string>& before, Chip_program::Lines* lines) {
        int cases = 0;
        for (int n = 2; n <= 23; ++n, ++cases)
            lines->insert(lines->end(), {before[static_cast<std::size_t>(n) % before.size()],
                                         "DELAYUS " + std::to_string(n), "HITS = HITS + 1"});
        lines->insert(lines->end(), {before[0], "SKIP", "@ incf MISSED,f", "HITS = HITS + 1"});
        return cases + 1;
    };
    const std::string divide = "A = X / Y";
    {
        Chip_program::Lines lines = {"DEVICE 16F877A", "DIM HITS AS BYTE",  "DIM MISSED AS BYTE", "DIM A AS WORD",
                                     "DIM X AS WORD",  "DIM Y AS WORD",     "HITS = 0",           "MISSED = 0",
                                     "X = 1000",       "Y = 7",             "GOTO PAGE1",         "IN_PAGE0:",
                                     "RETURN",         "ORG 2148",          "PAGE1:"};
        int cases = page_cases({divide}, &lines);
        lines.insert(lines.end(), {"GOTO PAGE2", "ORG 4196", "PAGE2:"});
        cases += page_cases({"DELAYMS 0"}, &lines);
        lines.insert(lines.end(), {"GOTO PAGE3", "ORG 6244", "PAGE3:"});
        cases += page_cases({"GOSUB IN_PAGE0"}, &lines);
        std::string failure;
        const Simulation sim = Run_to_label("16F877A", {}, lines, "FIN", {}, 2000000, &failure);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << failure;
        EXPECT_EQ(sim.byte("HITS"), cases);
        EXPECT_EQ(sim.byte("MISSED"), 0);
        EXPECT_GE(*sim.address("FIN"), 6244);
    }
    for (const char* device : {"12F509", "16F505"}) {
        SCOPED_TRACE(device);
        Chip_program::Lines lines = {std::string("DEVICE ") + device,
                                     "DIM HITS AS BYTE",
                                     "DIM MISSED AS BYTE",
                                     "DIM A AS BYTE",
                                     "DIM X AS BYTE",
                                     "DIM Y AS BYTE",
                                     "HITS = 0",
                                     "MISSED = 0",
                                     "X = 100",
                                     "Y = 7",
                                     "GOTO PAGE1",
                                     "ORG 520",
                                     "PAGE1:"};
        const int cases = page_cases({divide, "DELAYMS 0"}, &lines);
        std::string failure;
        const Simulation sim = Run_to_label(device, {}, lines, "FIN", {}, 2000000, &failure);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << failure;
        EXPECT_EQ(sim.byte("HITS"), cases);
        EXPECT_EQ(sim.byte("MISSED"), 0);
        EXPECT_GE(*sim.address("FIN"), 520);
    }
}

// The inline waits keep their cycle counts on an upper page after a
// division: on the 16F877A (two page bits) at every crystal that inlines,
// on the 16F88 and the 12F509 (one page bit) at 4 MHz.
TEST(Delay_statements, InlineWaitsOnAnUpperPageTakeTheirStatedTimes) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        std::vector<int> crystals;
        const char* origin;  // on page 1
        const char* port;
        int port_address;
    } cases[] = {{"16F877A", {4, 8, 10, 12, 16, 20, 24}, "ORG 2148", "PORTB", 6},
                 {"16F88", {4}, "ORG 2148", "PORTB", 6},
                 {"12F509", {4}, "ORG 600", "GPIO", 6}};
    for (const auto& c : cases)
        for (const int xtal : c.crystals) {
            std::vector<Timed_case> timed;
            for (uint64_t n = 0; n < Inline_delay_threshold(xtal); ++n)
                timed.push_back(Exactly("DELAYUS " + std::to_string(n), Us_cycles(n, xtal)));
            Expect_timed(c.device, xtal,
                         {"DIM A AS BYTE", "DIM X AS BYTE", "DIM Y AS BYTE", "X = 100", "Y = 7", "GOTO PAGE1",
                          c.origin, "PAGE1:", "A = X / Y"},
                         timed, 2000000, c.port, c.port_address);
        }
}

// The delays, SERVO and PULSOUT take a 16-bit amount: a DWORD variable
// there is cut to its low 16 bits (70000 ms waits 4464 ms), which is
// warned on its line, naming the statement as written; a WORD is not.
TEST(Delay_statements, ADwordAmountIsWarnedAsCutTo16Bits) {
    for (const std::string device : {"16F877A", "18F452"}) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + device,          // 1
                                     "DIM D AS DWORD",            // 2
                                     "DIM W AS WORD",             // 3
                                     "D = 70000",                 // 4
                                     "DELAYMS D",                 // 5
                                     "PAUSE D",                   // 6
                                     "DELAYUS D",                 // 7
                                     "SLEEP D",                   // 8
                                     "SERVO PORTB.0, D",          // 9
                                     "PULSOUT PORTB.1, D",        // 10
                                     "DELAYMS W : PULSOUT PORTB.1, W : SERVO PORTB.0, W"}))
            << program.Report();
        auto warning = [](int line, const std::string& what) {
            return "Warning! Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + what +
                   " is 16 bits: the DWORD D is cut to its low 16 bits! ***";
        };
        EXPECT_EQ(program.Result_lines_starting("Warning!"),
                  (std::vector<std::string>{warning(5, "DELAYMS amount"), warning(6, "PAUSE amount"),
                                            warning(7, "DELAYUS amount"), warning(8, "SLEEP amount"),
                                            warning(9, "SERVO amount"), warning(10, "PULSOUT period")}))
            << device << program.Report();
    }
}

}  // namespace
}  // namespace quarlo::test
