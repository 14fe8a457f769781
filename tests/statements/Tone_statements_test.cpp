// FREQOUT, DTMFOUT and SOUND on the chip: gpsim logs every write to the
// tone pin's port, marks written to PORTA split the program into items,
// and the pin's level per write is analysed.
//
// FREQOUT: one pass of the tone loop writes the port every 76 cycles
// exactly; a millisecond is XTAL x 250 / 76 passes (1.2 % short of a true
// millisecond at 4 and 20 MHz), so a tone lasts ms x that x 76 cycles; the
// frequency of the strongest spectral line near each requested frequency
// lies within 0.5 % of it (the phase step f x 255/256 is exact to 0.01 %
// at 4, 10 and 20 MHz; other crystals round their 8.8 scale).
// DTMFOUT: each tone's two dialling frequencies are the two strongest of
// the eight, each at least four times the third; on-time and pause as
// given.
// SOUND: a step of about 50 microseconds (within 10 %), every half period
// of a note exactly 128 - note steps, noise toggling only at multiples of
// 256 - note steps, silence never, a unit 240 steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"
#include "Tone_analysis.h"

namespace quarlo::test {
namespace {

// The file register addresses of PORTA and PORTB, which are the same on the 16F877A and the 16C54,
// so one logging setup serves both cores.
constexpr int Porta = 5, Tone_portb = 6;

// `ok` starts false and `failure` carries the compiler's report or the simulator's log. When the
// compile fails both vectors stay empty, so a test must assert `ok` and the number of marks before
// it indexes `marks`.
struct Logged_run {
    std::vector<Port_write> marks, pin_writes;
    bool ok = false;
    std::string failure;
};

// Wraps the lines in a whole program and runs it to DONE. The PORTA = 0 put in front and the PORTA
// = 15 put behind are marks too, so a program with n marks of its own logs n + 2. With items
// numbered from 0, item i then lies between marks[i + 1] and marks[i + 2], and the last item is
// closed by the 15.
Logged_run Run_logged(const std::string& device, int xtal, const std::vector<std::string>& lines,
                      uint64_t max_cycles) {
    Logged_run run;
    Chip_program program;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal), "PORTA = 0"};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"PORTA = 15", "DONE:", "END"});
    if (!program.Compile(source)) {
        run.failure = program.Report();
        return run;
    }
    Port_write_log log;
    auto options = Simulation_options::For(device, "DONE", max_cycles);
    // The logging commands have to be in the options before the simulation starts; the writes are
    // read back from the same log object afterwards.
    options.setup_commands = log.Commands(std::vector<int>{Porta, Tone_portb});
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    // Both conditions count: a run that never reached DONE may lack its last marks, and the
    // windows between marks would be wrong.
    run.ok = sim.ok() && sim.reached_label;
    // Filled on success as well, so `failure` means something only when `ok` is false.
    run.failure = sim.log;
    run.marks = log.Writes(Porta);
    run.pin_writes = log.Writes(Tone_portb);
    return run;
}

// `ms` and `tones` restate what the statement plays, since nothing parses its text. Where the
// statement names W1 or MS, they must match the values the program assigns: 440 and 40.
struct Freqout_item {
    std::string statement;
    int ms;
    std::vector<double> tones;
};

// Plays every item at four crystal speeds in one program per speed, then checks each item's window
// in turn: number of passes, their spacing, total time, and last the spectrum, which relies on the
// writes being complete and even.
TEST(Tone_statements_on_chip, FreqoutPlaysItsFrequenciesForItsTime) {
    if (!Require_chip_tools()) return;
    const std::vector<Freqout_item> items = {
        {"FREQOUT PORTB.0, 60, 1000", 60, {1000}},
        {"FREQOUT PORTB.0, MS, W1", 40, {440}},
        {"FREQOUT 0, 60, 697, 1477", 60, {697, 1477}},
        {"FREQOUT PORTB.0, 30, 2500, W1", 30, {2500, 440}},
    };
    for (int xtal : {20, 4, 8, 10}) {
        const std::string where = "XTAL " + std::to_string(xtal);
        // The assignments run after mark 0 and before the first item's mark, so whatever they
        // write falls outside all the windows that are examined.
        std::vector<std::string> lines = {"DIM W1 AS WORD", "DIM MS AS BYTE", "W1 = 440", "MS = 40", "TRISB = 255"};
        for (size_t i = 0; i < items.size(); ++i) {
            lines.push_back("PORTA = " + std::to_string(i + 1));
            lines.push_back(items[i].statement);
        }
        const Logged_run run = Run_logged("16F877A", xtal, lines, 4000000);
        ASSERT_TRUE(run.ok) << where << "\n" << run.failure;
        // The two extra marks are the ones Run_logged adds; the windows below index up to
        // marks[items.size() + 1].
        ASSERT_EQ(run.marks.size(), items.size() + 2) << where;
        // Instruction cycles per second, at four clocks a cycle: 20 MHz gives 5,000,000. The log
        // counts in these cycles, so the spectral functions need this rate and not the crystal's.
        const double rate = xtal * 250000.0;
        // The integer division is intended to match the whole passes played: at 20 MHz 5000 / 76
        // gives 65, so 60 ms are 3900 passes or 296400 cycles, and at 4 MHz 1000 / 76 gives 13.
        // Rounding or using doubles here would break the exact count below.
        const uint64_t passes_per_ms = static_cast<uint64_t>(xtal) * 250 / 76;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            const auto writes = Writes_between(run.pin_writes, run.marks[i + 1].cycle, run.marks[i + 2].cycle);
            const uint64_t passes = passes_per_ms * static_cast<uint64_t>(item.ms);
            ASSERT_EQ(writes.size(), passes) << where << ", " << item.statement << ": a write each pass";
            // Line_magnitude weighs each write equally whatever its distance from the last one, so
            // even spacing is what makes the list a true sampling of the level.
            for (size_t w = 1; w < writes.size(); ++w)
                ASSERT_EQ(writes[w].cycle - writes[w - 1].cycle, 76u) << where << ", " << item.statement << ", pass " << w;
            const uint64_t took = run.marks[i + 2].cycle - run.marks[i + 1].cycle;
            EXPECT_GE(took, passes * 76) << where << ", " << item.statement;
            // The 400 cycles above the loop's own time are the allowance for all that runs between
            // the two marks outside the passes.
            EXPECT_LE(took, passes * 76 + 400) << where << ", " << item.statement;
            for (double tone : item.tones) {
                // The band of 10 % either side keeps the other tone of a pair out of the search:
                // for 697 it runs from 627.3 to 766.7 Hz, far from 1477. The tolerance then is
                // about 3.5 Hz, wider than the 0.5 Hz search step.
                const double found = Line_peak(writes, tone * 0.9, tone * 1.1, rate);
                EXPECT_NEAR(found, tone, tone * 0.005) << where << ", " << item.statement;
            }
            if (item.tones.size() == 2) {
                // Both tones are as strong as each other, within a third.
                const double m1 = Line_magnitude(writes, item.tones[0], rate);
                const double m2 = Line_magnitude(writes, item.tones[1], rate);
                EXPECT_NEAR(m1 / m2, 1.0, 0.33) << where << ", " << item.statement;
            }
        }
    }
}

TEST(Tone_statements_on_chip, DtmfoutPlaysEachTonesPairThenPauses) {
    if (!Require_chip_tools()) return;
    // The four low frequencies come first and the four high ones after them, in rising order. The
    // check of the pairs below depends on this, because it sorts a pair by index.
    const double group[8] = {697, 770, 852, 941, 1209, 1336, 1477, 1633};
    // tone -> (low, high) group index; 27 is 11 (only the low four bits).
    const struct {
        // The order of the entries matters: the first list plays them in sequence and compares
        // burst b with entry b, and the later lists pick tone 1 at index 0 and tone 9 at index 2.
        int tone, low, high;
    } tones[] = {{1, 0, 4}, {5, 1, 5}, {9, 2, 6}, {0, 3, 5}, {27, 3, 6}, {15, 3, 7}, {10, 3, 4}};
    for (int xtal : {20, 4}) {
        const std::string where = "XTAL " + std::to_string(xtal);
        std::string list;
        for (const auto& t : tones) list += (list.empty() ? "" : ", ") + std::to_string(t.tone);
        // Three statements cover both times given, both left to their defaults (200 ms on, 50 ms
        // pause), and only the on-time given. Tones are written as constants, a variable and an
        // expression: T1 - 8 is 9 - 8, tone 1.
        const Logged_run run = Run_logged("16F877A", xtal,
                                          {"DIM T1 AS BYTE", "T1 = 9", "PORTA = 1", "DTMFOUT PORTB.0, 40, 10, [" + list + "]",
                                           "PORTA = 2", "DTMFOUT PORTB.0, [T1]", "PORTA = 3", "DTMFOUT PORTB.0, 30, [T1 - 8]"},
                                          6000000);
        ASSERT_TRUE(run.ok) << where << "\n" << run.failure;
        ASSERT_EQ(run.marks.size(), 5u) << where;
        const double rate = xtal * 250000.0;
        const double ms_cycles = xtal * 250.0;
        // One DTMFOUT statement's window and what it should hold: `count` bursts with the given
        // times. A `tone` of -1 stands for the whole table in order, any other value for that
        // single tone.
        struct Span {
            uint64_t from, to;
            size_t count;
            int tone;
            double on_ms, off_ms;
        };
        const Span spans[] = {{run.marks[1].cycle, run.marks[2].cycle, std::size(tones), -1, 40, 10},
                              {run.marks[2].cycle, run.marks[3].cycle, 1, 9, 200, 50},
                              {run.marks[3].cycle, run.marks[4].cycle, 1, 1, 30, 50}};
        for (size_t s = 0; s < std::size(spans); ++s) {
            const Span& span = spans[s];
            // The tones: runs of writes with no gap above a millisecond.
            std::vector<std::vector<Port_write>> bursts;
            uint64_t last = 0;
            for (const auto& w : Writes_between(run.pin_writes, span.from, span.to)) {
                // The test for an empty list comes first, so `last` is not consulted before it
                // holds a real cycle and back() below has a burst to return. The shortest pause is
                // 10 ms, so a limit of 1 ms separates tones clearly.
                if (bursts.empty() || w.cycle - last > ms_cycles) bursts.emplace_back();
                bursts.back().push_back(w);
                last = w.cycle;
            }
            // Must stop the test on a mismatch, since the loop below uses the burst's number as an
            // index into `tones`.
            ASSERT_EQ(bursts.size(), span.count) << where << ", list " << s;
            for (size_t b = 0; b < bursts.size(); ++b) {
                const auto& burst = bursts[b];
                const int tone = span.tone >= 0 ? span.tone : tones[b].tone;
                // A single-tone span is looked up by its tone: 9 is entry 2 and otherwise it is
                // tone 1, entry 0. A span with another tone needs this choice extended.
                const auto& pair = tones[span.tone >= 0 ? (span.tone == 9 ? 2 : 0) : b];
                const std::string what = where + ", list " + std::to_string(s) + ", tone " + std::to_string(tone);
                const double on = static_cast<double>(burst.back().cycle - burst.front().cycle) / ms_cycles;
                EXPECT_NEAR(on, span.on_ms, span.on_ms * 0.02) << what;
                // The last burst has no successor, so its pause is measured to the mark that ends
                // the span.
                const uint64_t next = b + 1 < bursts.size() ? bursts[b + 1].front().cycle : span.to;
                const double off = static_cast<double>(next - burst.back().cycle) / ms_cycles;
                // The measured gap also holds whatever runs before the next tone's first write,
                // hence a fixed 0.2 ms on top of the 3 %: a 10 ms pause may differ by 0.5 ms, a 50
                // ms one by 1.7 ms.
                EXPECT_NEAR(off, span.off_ms, span.off_ms * 0.03 + 0.2) << what;
                std::vector<std::pair<double, int>> strengths;
                for (int g = 0; g < 8; ++g) strengths.push_back({Line_magnitude(burst, group[g], rate), g});
                // Sorting through reverse iterators puts the largest magnitude first. Which of the
                // two tones comes out stronger is left open, so min and max of the group indices
                // sort them into low and high.
                std::sort(strengths.rbegin(), strengths.rend());
                const int first = std::min(strengths[0].second, strengths[1].second);
                const int second = std::max(strengths[0].second, strengths[1].second);
                EXPECT_EQ(first, pair.low) << what;
                EXPECT_EQ(second, pair.high) << what;
                EXPECT_GT(strengths[1].first, 4 * strengths[2].first) << what;
            }
        }
    }
}

struct Sound_item {
    int note, units;
};

// Returns nothing because the ASSERT macros need a void function; a failed one leaves only this
// function, and the caller goes on with its next device.
void Expect_sound(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    // The first item must be a tone, as the step is measured from it, and the last must equal NT
    // and DU below, because it is played from those variables. Between them are a silence, a
    // noise, the shortest half period and a length of zero.
    const std::vector<Sound_item> items = {{100, 3}, {120, 2}, {0, 1}, {200, 4}, {127, 1}, {60, 0}, {1, 2}};
    std::vector<std::string> lines = {"DIM NT AS BYTE", "DIM DU AS BYTE", "NT = 1", "DU = 2"};
    for (size_t i = 0; i < items.size(); ++i) {
        lines.push_back("PORTA = " + std::to_string(i + 1));
        lines.push_back(i + 1 == items.size() ? "SOUND PORTB.0, [NT, DU]"
                                              : "SOUND PORTB.0, [" + std::to_string(items[i].note) + ", " +
                                                    std::to_string(items[i].units) + "]");
    }
    const Logged_run run = Run_logged(device, xtal, lines, 4000000);
    ASSERT_TRUE(run.ok) << where << "\n" << run.failure;
    ASSERT_EQ(run.marks.size(), items.size() + 2) << where;
    // The step from the first note's half periods.
    int level = 0;
    // One `level` is carried through all items in playing order, so a pin left high by one note
    // does not count as a toggle at the start of the next.
    std::vector<std::vector<uint64_t>> toggles;
    for (size_t i = 0; i < items.size(); ++i)
        toggles.push_back(
            Level_toggles(Writes_between(run.pin_writes, run.marks[i + 1].cycle, run.marks[i + 2].cycle), level));
    ASSERT_GE(toggles[0].size(), 3u) << where;
    // Note 100 has a half period of 128 - 100 = 28 steps, so the first gap divided by 28 is the
    // step in cycles. A step of 250 cycles at 20 MHz is 250 x 4 / 20 = 50 microseconds.
    const uint64_t step = (toggles[0][1] - toggles[0][0]) / 28;
    const double step_us = static_cast<double>(step) * 4 / xtal;
    EXPECT_NEAR(step_us, 50.0, 5.0) << where << ": a step of " << step << " cycles";
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const std::string what = where + ", note " + std::to_string(item.note);
        const auto& t = toggles[i];
        const uint64_t took = run.marks[i + 2].cycle - run.marks[i + 1].cycle;
        const uint64_t length = 240 * static_cast<uint64_t>(item.units) * step;
        // The slack is added to `took` and not taken from `length`, because these are unsigned and
        // a length of zero units would wrap round.
        EXPECT_GE(took + 2 * step, length) << what;
        EXPECT_LE(took, length + 2 * step) << what;
        if (item.note == 0 || item.units == 0) {
            EXPECT_TRUE(t.empty()) << what;
            continue;
        }
        // The half period of a tone, or the distance between a noise's chances to toggle: note 120
        // gives 8 steps, note 200 gives 56.
        const uint64_t period = (item.note < 128 ? 128 - item.note : 256 - item.note) * step;
        ASSERT_FALSE(t.empty()) << what;
        for (size_t k = 1; k < t.size(); ++k) {
            const uint64_t gap = t[k] - t[k - 1];
            // A tone toggles each half period. Noise may leave the level alone at a chance, so its
            // gaps can span several periods and only have to be whole multiples.
            if (item.note < 128) EXPECT_EQ(gap, period) << what << ", toggle " << k;
            else EXPECT_EQ(gap % period, 0u) << what << ", toggle " << k;
        }
        if (item.note < 128) {
            // Note 100 for 3 units lasts 720 steps, and 720 / 28 is 25 in whole numbers, so 24 to
            // 26 toggles pass.
            EXPECT_NEAR(static_cast<double>(t.size()), static_cast<double>(length / period), 1.0) << what;
        } else {
            // Noise toggles at about half the chances.
            const double chances = static_cast<double>(length / period);
            // Note 200 for 4 units has 960 / 56 = 17 chances, so 5 to 12 toggles pass.
            EXPECT_GT(static_cast<double>(t.size()), chances / 4) << what;
            EXPECT_LT(static_cast<double>(t.size()), chances * 3 / 4) << what;
        }
    }
}

TEST(Tone_statements_on_chip, SoundPlaysNotesNoiseAndSilenceOn14And12BitCores) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_sound("16F877A", xtal);
        Expect_sound("16C54", xtal);
    }
}

// Needs no simulator: it reads the assembler text the compiler writes, then compiles each refused
// statement in a program of its own.
TEST(Tone_statements, WhatTheStatementsWriteAndRefuse) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "FREQOUT PORTB.1, 100, 1000", "FREQOUT PORTB.1, 100, 1000, 1200",
                                 "DTMFOUT PORTA.0, [1, 2, 3]", "DTMFOUT PORTA.0, 100, [5]", "DTMFOUT PORTA.0, 100, 60, [5]",
                                 "SOUND PORTB.0, [100, 10, 50, 20]", "DTMFOUT PORTA.0, 65535, 65535, [5]"}))
        << program.Report();
    const std::string text = program.Asm();
    auto count = [&text](const std::string& what) {
        size_t n = 0;
        // Counts plain substrings. The line end in most of the searched texts stops a name from
        // matching a longer one that begins the same way.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("fr@out1\r\n"), 1u);
    EXPECT_EQ(count("fr@outc\r\n"), 1u);
    // One call for each tone in the four lists: 3 + 1 + 1 + 1.
    EXPECT_EQ(count("dtmf@o\r\n"), 6u);
    EXPECT_EQ(count("noise\r\n"), 2u);
    EXPECT_NE(text.find("\tMovlw 200\r\n\tMovwf GEN2\r\n"), std::string::npos) << "the default on-time";
    // The two statements without a pause load it once each; the first does so once for its three
    // tones.
    EXPECT_EQ(count("\tMovlw 50\r\n\tMovwf GEN4\r\n"), 2u) << "the default pause twice";
    EXPECT_EQ(count("\tMovlw 60\r\n\tMovwf GEN4\r\n"), 1u);
    // The longest on and off times, 65535 ms, whole.
    EXPECT_EQ(count("\tMovlw 255\r\n\tMovwf GEN2H\r\n\tMovwf GEN2\r\n\tMovlw 255\r\n\tMovwf GEN4H\r\n\tMovwf GEN4\r\n"),
              1u);

    const struct {
        std::string device, statement, text;
    } refusals[] = {
        {"16F877A", "SOUND PORTB.0, [100, 10,]", "Extra Comma found"},
        {"16F877A", "SOUND PORTB.0, [100, 10", "']' missing"},
        {"16F877A", "SOUND PORTB.0, 100, 10", "'[' missing"},
        {"16F877A", "DTMFOUT PORTB.0, [1, ]", "Extra Comma found"},
        {"16F877A", "FREQOUT PORTB.0 + 1, 100, 1000", "Expressions not supported as a PIN declaration"},
        {"12F509", "FREQOUT PORTB.1, 100, 1000", "FREQOUT not supported with 12-bit core devices"},
        {"12F509", "DTMFOUT PORTB.1, [1]", "DTMFOUT not supported with 12-bit core devices"},
        // On and off times past 65535 are refused, never played by their
        // low 16 bits (65636 ms as 100 ms), written or named.
        {"16F877A", "DTMFOUT PORTB.0, 65536, [1]", "DTMFOUT on time 65536 is outside 0 to 65535"},
        {"16F877A", "DTMFOUT PORTB.0, 65636, 50, [1]", "DTMFOUT on time 65636 is outside 0 to 65535"},
        {"16F877A", "DTMFOUT PORTB.0, 100, 65536, [1]", "DTMFOUT off time 65536 is outside 0 to 65535"},
        {"16F877A", "DTMFOUT PORTB.0, KD, [1]", "DTMFOUT on time 65536 is outside 0 to 65535"},
        {"16F877A", "DTMFOUT PORTB.0, 100, KD, [1]", "DTMFOUT off time 65536 is outside 0 to 65535"},
        {"18F452", "DTMFOUT PORTB.0, 100, -1, [1]", "DTMFOUT off time -1 is outside 0 to 65535"},
    };
    for (const auto& r : refusals) {
        // KD is declared in every program, though only the statements that test a named time use
        // it.
        const std::string error = Only_error({"DEVICE " + r.device, "SYMBOL KD = 65536", r.statement});
        EXPECT_TRUE(Has_error_text(error, r.text)) << r.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
