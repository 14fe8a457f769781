// FOR..NEXT in whole programs, compiled by quarlo_cc, assembled by gpasm and
// run in gpsim on the 16F877A (four code pages), the 16F628A (one code page:
// the Incfsz forms) and the 12-bit 12F509 (its second bank reached). Every
// loop counts its iterations in a WORD counter; the values read back tell
// how many times each body ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// A FOR loop of `variable` (`head`: what follows its "=") whose passes C<n>
// counts, the variable's value after it kept in F<n>.
Lines Counted_loop(std::size_t n, const std::string& variable, const std::string& head) {
    const std::string counter = "C" + std::to_string(n);
    return {counter + " = 0", "FOR " + variable + " = " + head, "  " + counter + " = " + counter + " + 1", "NEXT",
            "F" + std::to_string(n) + " = " + variable};
}

struct Loop_case {
    const char* what;
    const char* kind;     // loop variable kind
    const char* head;     // FOR line after "FOR V = "
    int iterations;
    bool dword = false;   // needs DWORD variables (14-bit only)
};

// Each case: V is the loop variable of the kind, C<n> counts the body runs.
const Loop_case Cases[] = {
    {"BYTE 0 TO 255 ends after the carry", "BYTE", "0 TO 255", 256},
    {"BYTE 250 TO 255", "BYTE", "250 TO 255", 6},
    {"BYTE empty range 10 TO 5", "BYTE", "10 TO 5", 0},
    {"BYTE counting down 10 TO 0 STEP -2", "BYTE", "10 TO 0 STEP -2", 6},
    {"BYTE counting down 255 TO 0", "BYTE", "255 TO 0 STEP -1", 256},
    {"BYTE 200 TO 0 STEP -50", "BYTE", "200 TO 0 STEP -50", 5},
    {"BYTE up to 0 from 0 runs once", "BYTE", "0 TO 0", 1},
    {"BYTE up to 0 from 200 runs never", "BYTE", "200 TO 0", 0},
    {"BYTE 0 TO 200 STEP 100", "BYTE", "0 TO 200 STEP 100", 3},
    {"BYTE 0 TO 255 STEP 128 reaches 128 and stops on the carry", "BYTE", "0 TO 255 STEP 128", 2},
    {"BYTE with a BYTE variable step", "BYTE", "1 TO 20 STEP BS", 7},
    {"BYTE with a BYTE variable step down", "BYTE", "20 TO 1 STEP -BS", 7},
    {"BYTE with a WORD variable step 300", "BYTE", "0 TO 255 STEP WS300", 1},
    {"BYTE with a WORD variable step 3", "BYTE", "0 TO 10 STEP WS3", 4},
    {"BYTE with a WORD variable step 300 down", "BYTE", "255 TO 0 STEP -WS300", 1},
    {"BYTE with a variable limit", "BYTE", "1 TO BL", 12},
    {"BYTE with a WORD limit above 255", "BYTE", "250 TO WS300", 6},
    {"BYTE with an expression limit", "BYTE", "1 TO BL + 3", 15},
    {"WORD 0 TO 65535 STEP 4096", "WORD", "0 TO 65535 STEP 4096", 16},
    {"WORD 0 TO 1000 STEP 100", "WORD", "0 TO 1000 STEP 100", 11},
    {"WORD 65530 TO 65535", "WORD", "65530 TO 65535", 6},
    {"WORD 250 TO 260 crosses the low byte", "WORD", "250 TO 260", 11},
    {"WORD 300 TO 0 STEP -256", "WORD", "300 TO 0 STEP -256", 2},
    {"WORD 1000 TO 0 STEP -1", "WORD", "1000 TO 0 STEP -1", 1001},
    {"WORD 65535 TO 65000 STEP -100", "WORD", "65535 TO 65000 STEP -100", 6},
    {"WORD 0 TO 65535 STEP 65535", "WORD", "0 TO 65535 STEP 65535", 2},
    {"WORD with a BYTE step 200", "WORD", "0 TO 1000 STEP BS200", 6},
    {"WORD with a BYTE step 200 down", "WORD", "1000 TO 0 STEP -BS200", 6},
    {"WORD with a WORD step 300 across carries", "WORD", "0 TO 3000 STEP WS300", 11},
    {"WORD with a WORD step 65280 up", "WORD", "255 TO 65535 STEP WFF00", 2},
    {"WORD with a WORD step 300 down", "WORD", "3000 TO 0 STEP -WS300", 11},
    {"WORD with a WORD step 65280 down", "WORD", "65535 TO 0 STEP -WFF00", 2},
    {"WORD with a WORD limit", "WORD", "100 TO WL", 401},
    {"WORD with a BYTE limit", "WORD", "0 TO BL", 13},
    {"WORD from a BYTE start", "WORD", "BL TO 20", 9},
    {"DWORD 0 TO 70000 STEP 10000", "DWORD", "0 TO 70000 STEP 10000", 8, true},
    {"DWORD 70000 TO 0 STEP -10000", "DWORD", "70000 TO 0 STEP -10000", 8, true},
    {"DWORD 4294967290 TO 4294967295", "DWORD", "4294967290 TO 4294967295", 6, true},
    {"DWORD with a WORD step", "DWORD", "0 TO 100000 STEP WS300", 334, true},
};

struct Loop_layout {
    const char* device;
    const char* filler;    // puts the counters into another bank
    bool dwords;
    size_t cases_per_program;  // the 12F509's 41 bytes of RAM hold a few counters at a time
};

const Loop_layout Loop_layouts[] = {
    {"16F877A", "DIM FILL1 AS DWORD", true, std::size(Cases)},
    {"16F628A", "DIM FILL1 AS DWORD", true, std::size(Cases)},
    {"12F509", "DIM FILL1 AS WORD", false, 5},
};

// The program for the cases [first, last) that the device can run.
Lines Loop_program(const Loop_layout& layout, size_t first, size_t last) {
    Lines p = {std::string("DEVICE ") + layout.device,
               "DIM VB AS BYTE", "DIM VW AS WORD", "DIM BS AS BYTE", "DIM BS200 AS BYTE", "DIM BL AS BYTE",
               "DIM WS300 AS WORD", "DIM WS3 AS WORD", "DIM WFF00 AS WORD", "DIM WL AS WORD",
               "DIM II AS BYTE", "DIM JJ AS BYTE", "DIM KK AS BYTE", "DIM NN AS WORD"};
    if (layout.dwords) p.push_back("DIM VD AS DWORD");
    p.push_back(layout.filler);
    for (size_t n = first; n < last; ++n)
        if (!Cases[n].dword || layout.dwords) p.push_back("DIM C" + std::to_string(n) + " AS WORD");
    p.insert(p.end(), {"BS = 3", "BS200 = 200", "BL = 12", "WS300 = 300", "WS3 = 3", "WFF00 = 65280", "WL = 500"});
    for (size_t n = first; n < last; ++n) {
        const Loop_case& c = Cases[n];
        if (c.dword && !layout.dwords) continue;
        const std::string v = std::string(c.kind) == "BYTE" ? "VB" : std::string(c.kind) == "WORD" ? "VW" : "VD";
        const std::string counter = "C" + std::to_string(n);
        p.push_back(counter + " = 0");
        p.push_back("FOR " + v + " = " + c.head);
        p.push_back("  " + counter + " = " + counter + " + 1");
        p.push_back("NEXT");
    }
    // Nested loops, the one-line form, NEXT with the variable's name.
    p.insert(p.end(), {
        "NN = 0",
        "FOR II = 1 TO 3",
        "  FOR JJ = 1 TO 4",
        "    FOR KK = 5 TO 1 STEP -1 : NN = NN + 1 : NEXT KK",
        "  NEXT JJ",
        "NEXT II",
        "DONE_HERE:",
        "END",
    });
    return p;
}

TEST(For_next_programs_on_chip, EveryLoopRunsItsCount) {
    if (!Require_chip_tools()) return;
    for (const auto& layout : Loop_layouts) {
        for (size_t first = 0; first < std::size(Cases); first += layout.cases_per_program) {
            const size_t last = std::min(std::size(Cases), first + layout.cases_per_program);
            const Lines program = Loop_program(layout, first, last);
            std::string output;
            const Simulation sim = Simulate_basic(Program_text(program),
                                                  Simulation_options::For(layout.device, "DONE_HERE", 3000000), &output);
            ASSERT_TRUE(sim.ok() && sim.reached_label)
                << layout.device << "\n" << output << sim.assembler_errors << sim.log;
            for (size_t n = first; n < last; ++n) {
                if (Cases[n].dword && !layout.dwords) continue;
                EXPECT_EQ(Value_by_byte_names(sim, "C" + std::to_string(n), 2), Cases[n].iterations)
                    << layout.device << ": " << Cases[n].what;
            }
            EXPECT_EQ(Value_by_byte_names(sim, "NN", 2), 60) << layout.device << ": nested 3 x 4 x 5";
            EXPECT_EQ(sim.byte("II"), 4) << layout.device << ": the outer variable after its loop";
        }
    }
}

// WORD loops that end by wrapping past 65535 or below 0: the loop variable
// holds the wrapped sum after the loop, also where the low byte's carry
// (borrow) already wraps the high byte before the step's high byte is added
// (subtracted).
struct Wrap_case {
    const char* head;  // after "FOR VW = "
    int64_t after;     // VW after the loop
};

const Wrap_case Wrap_cases[] = {
    {"1 TO 0 STEP -1000", 64537},         {"65520 TO 65535 STEP 272", 256},
    {"65535 TO 65535 STEP 257", 256},     {"0 TO 0 STEP -257", 65279},
    {"65000 TO 65535 STEP WS1000", 464},  {"500 TO 0 STEP -WS1000", 65036},
    {"65535 TO 65535 STEP WS257", 256},   {"0 TO 0 STEP -WS257", 65279},
    {"65280 TO 65535 STEP 300", 44},      {"200 TO 0 STEP -300", 65436},
};

TEST(For_next_programs_on_chip, WordLoopsThatWrapLeaveTheWrappedValue) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F509", "16F877A"}) {
        Lines p = {std::string("DEVICE ") + device, "DIM VW AS WORD", "DIM WS1000 AS WORD", "DIM WS257 AS WORD",
                   "DIM RUNS AS BYTE"};
        for (size_t n = 0; n < std::size(Wrap_cases); ++n) p.push_back("DIM F" + std::to_string(n) + " AS WORD");
        p.insert(p.end(), {"WS1000 = 1000", "WS257 = 257", "RUNS = 0"});
        for (size_t n = 0; n < std::size(Wrap_cases); ++n) {
            p.push_back(std::string("FOR VW = ") + Wrap_cases[n].head + " : RUNS = RUNS + 1 : NEXT");
            p.push_back("F" + std::to_string(n) + " = VW");
        }
        p.insert(p.end(), {"DONE_HERE:", "END"});
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 200000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        for (size_t n = 0; n < std::size(Wrap_cases); ++n)
            EXPECT_EQ(Value_by_byte_names(sim, "F" + std::to_string(n), 2), Wrap_cases[n].after)
                << device << ": FOR VW = " << Wrap_cases[n].head;
        EXPECT_EQ(sim.byte("RUNS"), static_cast<int>(std::size(Wrap_cases))) << device << ": each body runs once";
    }
}

// DWORD loops are signed, as DWORD comparisons are; a constant start or
// limit with a sign is read at the loop variable's width, so BYTE and WORD
// loops stay unsigned. Each row gives the passes and the variable after the
// loop (wrapped where the loop ends by passing the type's end).
struct Signed_case {
    const char* variable;  // VB, VW or VD
    const char* head;      // after "FOR <variable> = "
    int passes;
    int64_t after;         // as the variable's type holds it (-6 for a DWORD)
};

const Signed_case Signed_cases[] = {
    {"VD", "-5 TO 5", 11, 6},
    {"VD", "10 TO -10 STEP -5", 5, -15},
    {"VD", "DM5 TO 5", 11, 6},
    {"VD", "1 TO -1", 0, 1},
    {"VD", "-1 TO 1", 3, 2},
    {"VD", "5 TO -5 STEP -1", 11, -6},
    {"VD", "-10 TO -1 STEP 3", 4, 2},
    {"VD", "DM3 TO DP3", 7, 4},
    {"VD", "DP3 TO DM3 STEP -2", 4, -5},
    {"VD", "DM5 TO -1", 5, 0},
    {"VD", "-3 TO 0", 4, 1},
    {"VD", "-3 TO 0 STEP -1", 0, -3},
    {"VD", "3 TO 0 STEP -1", 4, -1},
    {"VD", "10 TO 0 - 10 STEP -5", 5, -15},
    {"VD", "-5 TO W5", 11, 6},
    {"VD", "-2 TO B2", 5, 3},
    {"VD", "-7 TO 7 STEP WS3", 5, 8},
    {"VD", "7 TO -7 STEP -BS3", 5, -8},
    {"VD", "-7 TO 7 STEP DS3", 5, 8},
    {"VD", "2147483645 TO 2147483647", 3, -2147483648LL},
    {"VD", "-2147483646 TO -2147483648 STEP -1", 3, 2147483647},
    {"VD", "4294967290 TO 4294967295", 6, 0},
    {"VD", "16777214 TO 16777217", 4, 16777218},
    {"VD", "16777217 TO 16777214 STEP -1", 4, 16777213},
    {"VD", "-16777218 TO -16777215", 4, -16777214},
    {"VW", "-5 TO 65535", 5, 0},
    {"VW", "0 TO -65535", 2, 2},
    {"VB", "-5 TO 255", 5, 0},
    {"VB", "250 TO -1 STEP 2", 3, 0},
};

TEST(For_next_programs_on_chip, DwordLoopsAreSigned) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"}) {
        Lines p = {std::string("DEVICE ") + device, "DIM VB AS BYTE", "DIM VW AS WORD", "DIM VD AS DWORD",
                   "DIM DM5 AS DWORD", "DIM DM3 AS DWORD", "DIM DP3 AS DWORD", "DIM DS3 AS DWORD",
                   "DIM W5 AS WORD", "DIM WS3 AS WORD", "DIM B2 AS BYTE", "DIM BS3 AS BYTE"};
        for (size_t n = 0; n < std::size(Signed_cases); ++n)
            p.insert(p.end(), {"DIM C" + std::to_string(n) + " AS WORD", "DIM F" + std::to_string(n) + " AS DWORD"});
        p.insert(p.end(), {"DM5 = -5", "DM3 = -3", "DP3 = 3", "DS3 = 3", "W5 = 5", "WS3 = 3", "B2 = 2", "BS3 = 3"});
        for (size_t n = 0; n < std::size(Signed_cases); ++n) {
            const Lines loop = Counted_loop(n, Signed_cases[n].variable, Signed_cases[n].head);
            p.insert(p.end(), loop.begin(), loop.end());
        }
        p.insert(p.end(), {"DONE_HERE:", "END"});
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 500000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        for (size_t n = 0; n < std::size(Signed_cases); ++n) {
            const Signed_case& c = Signed_cases[n];
            const std::string what = std::string(device) + ": FOR " + c.variable + " = " + c.head;
            EXPECT_EQ(Value_by_byte_names(sim, "C" + std::to_string(n), 2), c.passes) << what;
            const auto after = static_cast<uint32_t>(Value_by_byte_names(sim, "F" + std::to_string(n), 4));
            EXPECT_EQ(after, static_cast<uint32_t>(c.after)) << what << " leaves " << static_cast<int32_t>(after);
        }
    }
}

// Constant steps at the end of the loop variable's width, up and down: the
// passes and the variable after the loop as a model of the loop says. The
// model: the head test leaves when the variable is past the limit (signed
// for a DWORD); NEXT adds (subtracts) the step and leaves, with the wrapped
// value, when the sum passes the type's end.
struct Width_step_case {
    const char* variable;  // VB, VW or VD
    int64_t start;
    int64_t limit;
    const char* step;      // as written after STEP, "-" for downward
};

const Width_step_case Width_step_cases[] = {
    {"VB", 0, 255, "255"},
    {"VB", 255, 0, "-255"},
    {"VW", 0, 65535, "65535"},
    {"VW", 1, 10, "65535"},
    {"VW", 0, 65535, "$FFFF"},
    {"VW", 65535, 0, "-65535"},
    {"VW", 10, 1, "-65535"},
    {"VW", 0, 65535, "65534"},
    {"VW", 65535, 0, "-65534"},
    {"VW", 0, 65535, "32768"},
    {"VW", 65535, 0, "-32768"},
    {"VW", 100, 200, "256"},
    {"VD", 0, 10, "4294967295"},
    {"VD", -2147483648LL, 2147483647, "4294967295"},
    {"VD", 2147483647, -2147483648LL, "-4294967295"},
    {"VD", 0, -10, "-4294967295"},
    {"VD", 0, 10, "$FFFFFFFF"},
    {"VD", 0, 2147483647, "2147483648"},
    {"VD", -2147483648LL, 2147483647, "2147483648"},
    {"VD", 0, -2147483648LL, "-2147483648"},
    {"VD", 5, 2147483647, "2147483647"},
};

struct Loop_result {
    int passes;
    int64_t after;  // as the variable's type holds it, unsigned
};

Loop_result Loop_model(const Width_step_case& c) {
    const std::string v = c.variable;
    const int bits = v == "VB" ? 8 : v == "VW" ? 16 : 32;
    const bool is_signed = v == "VD";
    const int64_t span = int64_t{1} << bits;
    const int64_t lowest = is_signed ? -span / 2 : 0;
    const int64_t highest = lowest + span - 1;
    const bool down = c.step[0] == '-';
    const std::string magnitude = down ? c.step + 1 : c.step;
    const int64_t step = magnitude[0] == '$' ? std::stoll(magnitude.substr(1), nullptr, 16) : std::stoll(magnitude);
    int64_t value = c.start;
    int passes = 0;
    while (down ? value >= c.limit : value <= c.limit) {
        ++passes;
        const int64_t next = down ? value - step : value + step;
        if (next < lowest || next > highest) {
            value = next < lowest ? next + span : next - span;
            break;
        }
        value = next;
    }
    return {passes, value & (span - 1)};
}

TEST(For_next_programs_on_chip, StepsAtTheWidthsEndRunAsTheModelSays) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        const bool dwords = std::string(device) != "12F509";
        std::vector<std::size_t> rows;
        for (std::size_t n = 0; n < std::size(Width_step_cases); ++n)
            if (dwords || std::string(Width_step_cases[n].variable) != "VD") rows.push_back(n);
        // The 12F509 holds a few rows at a time.
        const std::size_t per_program = dwords ? rows.size() : 6;
        for (std::size_t first = 0; first < rows.size(); first += per_program) {
            Lines p = {std::string("DEVICE ") + device, "DIM VB AS BYTE", "DIM VW AS WORD"};
            if (dwords) p.push_back("DIM VD AS DWORD");
            const std::size_t last = std::min(rows.size(), first + per_program);
            for (std::size_t i = first; i < last; ++i) {
                const std::string kind = std::string(Width_step_cases[rows[i]].variable) == "VB"   ? "BYTE"
                                         : std::string(Width_step_cases[rows[i]].variable) == "VW" ? "WORD"
                                                                                                  : "DWORD";
                p.insert(p.end(), {"DIM C" + std::to_string(i) + " AS BYTE", "DIM F" + std::to_string(i) + " AS " + kind});
            }
            for (std::size_t i = first; i < last; ++i) {
                const Width_step_case& c = Width_step_cases[rows[i]];
                const Lines loop = Counted_loop(
                    i, c.variable, std::to_string(c.start) + " TO " + std::to_string(c.limit) + " STEP " + c.step);
                p.insert(p.end(), loop.begin(), loop.end());
            }
            p.insert(p.end(), {"DONE_HERE:", "END"});
            std::string output;
            const Simulation sim =
                Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 200000), &output);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
            for (std::size_t i = first; i < last; ++i) {
                const Width_step_case& c = Width_step_cases[rows[i]];
                const std::string v = c.variable;
                const int bytes = v == "VB" ? 1 : v == "VW" ? 2 : 4;
                const Loop_result model = Loop_model(c);
                const std::string what = std::string(device) + ": FOR " + c.variable + " = " + std::to_string(c.start) +
                                         " TO " + std::to_string(c.limit) + " STEP " + c.step;
                EXPECT_EQ(sim.byte("C" + std::to_string(i)), model.passes) << what;
                EXPECT_EQ(Value_by_byte_names(sim, "F" + std::to_string(i), bytes), model.after) << what;
            }
        }
    }
}

// A constant start or limit, written or named, against the values of the
// loop variable's width: a value the variable holds (255 on a BYTE, 65535
// on a WORD, a negative one at their width while its magnitude fits, any
// 32-bit value on a DWORD) runs to its end on the chip; one it never holds
// is refused on the FOR line, in the one-line and the block form, up and
// down (a start of 300 was loaded into a BYTE as 44).
const Lines Limit_names = {"SYMBOL K255 = 255",     "SYMBOL K256 = 256",     "SYMBOL K300 = 300",
                           "SYMBOL K65535 = 65535", "SYMBOL K65536 = 65536", "SYMBOL K70000 = 70000",
                           "SYMBOL KM1 = -1",       "SYMBOL KM256 = -256",   "SYMBOL KM65536 = -65536",
                           "SYMBOL KTOP = 2147483647", "SYMBOL KBOTTOM = -2147483648"};

struct Limit_run {
    const char* variable;  // VB, VW or VD
    const char* head;      // after "FOR <variable> = "
    int passes;
};

const Limit_run Limits_taken[] = {
    {"VB", "0 TO 255", 256},
    {"VB", "0 TO K255", 256},
    {"VB", "250 TO -1", 6},
    {"VB", "250 TO KM1", 6},
    {"VB", "255 TO -128 STEP -1", 128},
    {"VB", "0 TO -255", 2},
    {"VW", "65500 TO 65535", 36},
    {"VW", "65500 TO K65535", 36},
    {"VW", "65530 TO KM1", 6},
    {"VW", "65535 TO 65500 STEP -5", 8},
    {"VD", "0 TO 65536 STEP 65536", 2},
    {"VD", "0 TO K70000 STEP 35000", 3},
    {"VD", "0 TO K300 STEP 100", 4},
    {"VD", "2147483640 TO 2147483647", 8},
    {"VD", "2147483640 TO KTOP", 8},
    {"VD", "-2147483640 TO KBOTTOM STEP -1", 9},
    {"VD", "-2147483640 TO -2147483648 STEP -2", 5},
    {"VB", "255 TO 255", 1},
    {"VB", "K255 TO 255", 1},
    {"VB", "-1 TO 255", 1},
    {"VB", "KM1 TO 255", 1},
    {"VB", "-255 TO 3", 3},
    {"VW", "65535 TO 65535", 1},
    {"VW", "K65535 TO 65535", 1},
    {"VW", "KM1 TO 65530 STEP -1", 6},
    {"VD", "K70000 TO 70002", 3},
    {"VD", "KBOTTOM TO -2147483646", 3},
};

struct Limit_refusal {
    const char* variable;
    const char* head;
    const char* text;
};

const Limit_refusal Limits_refused[] = {
    {"VB", "0 TO 256", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO K256", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO 300", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO K300", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO 65536", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO K70000", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO $100", "TO value too large for a BYTE loop variable"},
    {"VB", "10 TO 300 STEP -1", "TO value too large for a BYTE loop variable"},
    {"VB", "10 TO -256 STEP -1", "TO value too small for a BYTE loop variable"},
    {"VB", "10 TO KM256 STEP -1", "TO value too small for a BYTE loop variable"},
    {"VB", "0 TO -K300", "TO value too small for a BYTE loop variable"},
    {"VW", "0 TO 65536", "TO value too large for a WORD loop variable"},
    {"VW", "0 TO K65536", "TO value too large for a WORD loop variable"},
    {"VW", "0 TO 70000", "TO value too large for a WORD loop variable"},
    {"VW", "0 TO K70000", "TO value too large for a WORD loop variable"},
    {"VW", "10 TO 70000 STEP -1", "TO value too large for a WORD loop variable"},
    {"VW", "10 TO KM65536 STEP -1", "TO value too small for a WORD loop variable"},
    {"VW", "10 TO -65536 STEP -1", "TO value too small for a WORD loop variable"},
    {"VW", "0 TO -70000", "TO value too small for a WORD loop variable"},
    {"VD", "0 TO 99999999999", "TO value too large for a DWORD loop variable"},
    {"VD", "0 TO $100000000", "TO value too large for a DWORD loop variable"},
    {"VD", "0 TO -2147483649 STEP -1", "TO value too small for a DWORD loop variable"},
    {"VB", "256 TO 300", "Start value too large for a BYTE loop variable"},
    {"VB", "300 TO 310", "Start value too large for a BYTE loop variable"},
    {"VB", "K300 TO 310", "Start value too large for a BYTE loop variable"},
    {"VB", "K256 TO 0 STEP -1", "Start value too large for a BYTE loop variable"},
    {"VB", "$100 TO 255", "Start value too large for a BYTE loop variable"},
    {"VB", "-256 TO 10", "Start value too small for a BYTE loop variable"},
    {"VB", "KM256 TO 10", "Start value too small for a BYTE loop variable"},
    {"VB", "-K300 TO 10", "Start value too small for a BYTE loop variable"},
    {"VW", "70000 TO 65535", "Start value too large for a WORD loop variable"},
    {"VW", "K70000 TO 65535", "Start value too large for a WORD loop variable"},
    {"VW", "K65536 TO 0 STEP -1", "Start value too large for a WORD loop variable"},
    {"VW", "-65536 TO 10", "Start value too small for a WORD loop variable"},
    {"VW", "KM65536 TO 10", "Start value too small for a WORD loop variable"},
    {"VD", "99999999999 TO 0 STEP -1", "Start value too large for a DWORD loop variable"},
    {"VD", "-2147483649 TO 0", "Start value too small for a DWORD loop variable"},
};

const char* const Limit_devices[] = {"16F505", "16F877A", "18F452"};

Lines Limit_program_head(const std::string& device) {
    Lines p = {"DEVICE " + device, "DIM VB AS BYTE", "DIM VW AS WORD"};
    if (device != "16F505") p.push_back("DIM VD AS DWORD");
    p.insert(p.end(), Limit_names.begin(), Limit_names.end());
    return p;
}

// Each loop of the rows counts its passes into a WORD of its own, in one
// program a device, run on the chip to its end.
void Expect_loops_run_to_their_end(std::span<const Limit_run> taken, Lines (*head)(const std::string&)) {
    if (!Require_chip_tools()) return;
    for (const std::string device : Limit_devices) {
        const bool dwords = device != "16F505";
        Lines p = head(device);
        std::vector<std::size_t> rows;
        for (std::size_t n = 0; n < taken.size(); ++n)
            if (dwords || std::string(taken[n].variable) != "VD") rows.push_back(n);
        for (const std::size_t n : rows) p.push_back("DIM C" + std::to_string(n) + " AS WORD");
        for (const std::size_t n : rows) {
            const std::string counter = "C" + std::to_string(n);
            p.insert(p.end(), {counter + " = 0", "FOR " + std::string(taken[n].variable) + " = " + taken[n].head +
                                                     " : " + counter + " = " + counter + " + 1 : NEXT"});
        }
        p.insert(p.end(), {"DONE_HERE:", "END"});
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(device, "DONE_HERE", 500000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        for (const std::size_t n : rows)
            EXPECT_EQ(Value_by_byte_names(sim, "C" + std::to_string(n), 2), taken[n].passes)
                << device << ": FOR " << taken[n].variable << " = " << taken[n].head;
    }
}

// Each head of the rows is refused on its FOR line with its message.
void Expect_loops_refused_on_their_lines(std::span<const Limit_refusal> refused, Lines (*head)(const std::string&)) {
    // A compile lists at most 21 errors: the rows in programs of 12.
    constexpr std::size_t per_program = 12;
    for (const std::string device : Limit_devices) {
        const bool dwords = device != "16F505";
        std::vector<const Limit_refusal*> rows;
        for (const Limit_refusal& row : refused)
            if (dwords || std::string(row.variable) != "VD") rows.push_back(&row);
        for (std::size_t first = 0; first < rows.size(); first += per_program) {
            Lines p = head(device);
            Lines expected;
            for (std::size_t n = first; n < std::min(rows.size(), first + per_program); ++n) {
                const Limit_refusal& row = *rows[n];
                const std::string for_head = "FOR " + std::string(row.variable) + " = " + row.head;
                // One-line and block forms in turn; the block's NEXT stays paired.
                const bool block = n % 2 == 1;
                p.push_back(block ? for_head : for_head + " : VB = 1 : NEXT");
                expected.push_back("Error at Line [" + std::to_string(p.size()) +
                                   "]\tIn file [prog.bas]\t\t*** " + row.text + "! ***");
                if (block) p.insert(p.end(), {"  VB = 1", std::string("NEXT ") + row.variable});
            }
            p.insert(p.end(), {"FOR VW = 0 TO 65535 : VB = 1 : NEXT", "END"});
            Chip_program chip;
            EXPECT_FALSE(chip.Compile(p)) << device;
            EXPECT_EQ(chip.Result_lines_starting("Error at"), expected) << device << "\n" << chip.Report();
        }
    }
}

TEST(For_next_programs_on_chip, LimitsTheVariableHoldsRunToTheirEnd) {
    Expect_loops_run_to_their_end(Limits_taken, Limit_program_head);
}

TEST(For_next_programs_on_chip, LimitsTheVariableNeverHoldsAreRefusedOnTheForLine) {
    Expect_loops_refused_on_their_lines(Limits_refused, Limit_program_head);
}

// A start or limit written as a constant expression is the one number it
// folds to, judged and loaded as that number written alone: written and
// named, start and limit, up and down. The neighbours the variable holds
// run to their end on the chip (FOR VB = 0 TO 254 + 1 runs 256 times); the
// ones past its width are refused on the FOR line (FOR VB = 0 TO SIZE * 2
// - 1 with SIZE = 150 ran 256 times, FOR VB = 0 TO 255 + 1 never ended). A
// complement in the expression is the complement at 32 bits, named as
// written (KC5 = ~5: KC5 + 10 is 4).
const Lines Expression_bound_names = {"SYMBOL SIZE = 100", "SYMBOL SIZE150 = 150", "SYMBOL KC5 = ~5",
                                      "SYMBOL KPAST = 4294967336"};

const Limit_run Expression_bounds_taken[] = {
    {"VB", "0 TO SIZE * 2 - 1", 200},
    {"VB", "0 TO 100 * 2 - 1", 200},
    {"VB", "0 TO 254 + 1", 256},
    {"VB", "0 TO K255 - 1 + 1", 256},
    {"VB", "254 + 1 TO 0 STEP -1", 256},
    {"VB", "SIZE * 2 + 55 TO 250 STEP -1", 6},
    {"VB", "0 TO ~5 + 10", 5},
    {"VB", "0 TO KC5 + 10", 5},
    {"VB", "KC5 + 10 TO 0 STEP -1", 5},
    {"VW", "65530 TO 65534 + 1", 6},
    {"VW", "K65535 - 5 TO K65535", 6},
    {"VW", "65534 + 1 TO 65530 STEP -1", 6},
    {"VW", "0 TO KC5 - 1 STEP 8191", 9},
    {"VD", "0 TO K70000 * 2 STEP 70000", 3},
    {"VD", "0 - 10 TO 0 - 8", 3},
    {"VD", "KTOP - 7 TO KTOP", 8},
};

const Limit_refusal Expression_bounds_refused[] = {
    {"VB", "0 TO SIZE150 * 2 - 1", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO 150 * 2 - 1", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO 255 + 1", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO K255 + 1", "TO value too large for a BYTE loop variable"},
    {"VB", "0 TO KC5 - 250", "TO value too small for a BYTE loop variable"},
    {"VB", "0 TO ~5 - 250", "TO value too small for a BYTE loop variable"},
    {"VB", "10 TO 0 - 256 STEP -1", "TO value too small for a BYTE loop variable"},
    {"VB", "10 TO KM256 + 0 STEP -1", "TO value too small for a BYTE loop variable"},
    {"VB", "100 + 200 TO 5 STEP -1", "Start value too large for a BYTE loop variable"},
    {"VB", "K300 + 0 TO 5 STEP -1", "Start value too large for a BYTE loop variable"},
    {"VB", "0 - 256 TO 10", "Start value too small for a BYTE loop variable"},
    {"VB", "KM256 * 1 TO 10", "Start value too small for a BYTE loop variable"},
    {"VW", "0 TO 65535 + 1", "TO value too large for a WORD loop variable"},
    {"VW", "0 TO K65535 + 1", "TO value too large for a WORD loop variable"},
    {"VW", "10 TO 0 - 65536 STEP -1", "TO value too small for a WORD loop variable"},
    {"VW", "65535 + 1 TO 0 STEP -1", "Start value too large for a WORD loop variable"},
    {"VW", "K65536 + 0 TO 0 STEP -1", "Start value too large for a WORD loop variable"},
    {"VD", "0 TO 4294967336", "TO value too large for a DWORD loop variable"},
    {"VD", "0 TO KPAST", "TO value too large for a DWORD loop variable"},
    {"VD", "4294967336 TO 0 STEP -1", "Start value too large for a DWORD loop variable"},
    {"VD", "KPAST TO 0 STEP -1", "Start value too large for a DWORD loop variable"},
};

Lines Expression_bound_head(const std::string& device) {
    Lines p = Limit_program_head(device);
    p.insert(p.end(), Expression_bound_names.begin(), Expression_bound_names.end());
    return p;
}

TEST(For_next_programs_on_chip, ConstantExpressionBoundsTheVariableHoldsRunToTheirEnd) {
    Expect_loops_run_to_their_end(Expression_bounds_taken, Expression_bound_head);
}

TEST(For_next_programs_on_chip, ConstantExpressionBoundsTheVariableNeverHoldsAreRefusedOnTheForLine) {
    Expect_loops_refused_on_their_lines(Expression_bounds_refused, Expression_bound_head);
}

}  // namespace
}  // namespace quarlo::test
