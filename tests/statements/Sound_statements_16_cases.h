// The tone statements on 16-bit core parts, shared by the everyday tests
// (Sound_statements_16_test.cpp) and the crystal and device matrix
// (Sound_statements_16_matrix_test.cpp). Each Expect_ function compiles one
// program against the 16-bit library and runs it in gpsim; gpsim logs
// every write to LATB (the tone pins RB0 and RB1) and to PORTC, whose
// writes mark the items.
//
// FREQOUT: one write of the latch each pass of the tone loop, a pass 76
// cycles (no instruction in it that gpsim times otherwise than the chip),
// XTAL x 250 / 76 passes a millisecond and the millisecond's last pass
// longer by the rest of its XTAL x 250 cycles; the time within a few
// cycles of the milliseconds asked; the strongest line near each requested
// frequency within 0.5 % of it.
// DTMFOUT: each tone's two dialling frequencies are the two strongest of
// the eight, each at least four times the third; on-time and pause as
// given. SOUND: a step of 50 microseconds to the cycle, every half period
// of a note exactly 128 - note steps, noise toggling only at multiples of
// 256 - note steps, silence never, a unit 240 steps. SOUND2: each pin
// toggles every 65536 / (2 x note) samples (4 x note at 4 MHz and below),
// the items last 67 x duration samples (32 x at 4 MHz: about 1 ms a unit). Every write keeps RB7 (set before)
// and the tone pins are left outputs, the other TRISB bits as they were.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Chip_program_16.h"
#include "Port_write_log.h"
#include "Tone_analysis.h"

namespace quarlo::test {
namespace {
namespace tone16 {

// The same addresses on the 18F452 and the 18F26K22.
constexpr int Portc = 3970;
constexpr int Lata = 3977;

struct Logged_program {
    Simulation sim;
    std::vector<Port_write> marks, lata, latb;
    std::string failure;
};

// The marks' port an output, RB7 set, the lines, a last mark, the lines
// after it; run to FIN.
Logged_program Run_logged_16(const std::string& device, int xtal, const std::vector<std::string>& lines,
                             uint64_t max_cycles, const std::vector<std::string>& after = {}) {
    Logged_program run;
    std::vector<std::string> source = {"TRISC = 0", "PORTC = 0", "TRISB = 255", "LATB = 128"};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"PORTC = 255", "TB = TRISB"});
    source.insert(source.end(), after.begin(), after.end());
    Port_write_log log;
    run.sim = Run_at_crystal(device, xtal, source, log.Commands(std::vector<int>{Portc, Lata, Latb_18}), max_cycles,
                             &run.failure);
    run.marks = log.Writes(Portc);
    run.lata = log.Writes(Lata);
    run.latb = log.Writes(Latb_18);
    return run;
}

// The cycles of a FREQOUT pass.
constexpr uint64_t Freqout_pass = 76;

// RB7 set in every write of the latch, TRISB with only the tone pins cleared.
void Expect_other_pins_kept(const Logged_program& run, int tris, const std::string& where) {
    EXPECT_EQ(run.sim.value("TB", 1), tris) << where << ": TRISB";
    const auto cleared =
        std::count_if(run.latb.begin(), run.latb.end(), [](const Port_write& w) { return (w.value & 128) == 0; });
    EXPECT_EQ(cleared, 0) << where << ": writes of LATB that cleared RB7";
}

struct Freqout_case {
    std::string statement;
    int ms;
    std::vector<double> tones;
};

// FREQOUT with one and two tones, constant and variable arguments and a
// pin number, then DTMFOUT with its defaults and a list, in one program.
void Expect_tones_16(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    const std::vector<Freqout_case> items = {
        {"FREQOUT PORTB.0, 30, 1000", 30, {1000}},
        {"FREQOUT PORTB.0, MS, W1", 40, {440}},
        {"FREQOUT 0, 40, 697, 1477", 40, {697, 1477}},
        {"FREQOUT PORTB.0, 30, 2500, W1", 30, {2500, 440}},
    };
    // tone -> (low, high) group index; 27 is 11 (only the low four bits).
    const struct {
        int tone, low, high;
    } tones[] = {{1, 0, 4}, {5, 1, 5}, {27, 3, 6}, {15, 3, 7}};
    std::vector<std::string> lines = {"DIM W1 AS WORD", "DIM MS AS BYTE", "DIM T1 AS BYTE", "DIM TB AS BYTE",
                                      "W1 = 440", "MS = 40", "T1 = 9"};
    for (size_t i = 0; i < items.size(); ++i) {
        lines.push_back("PORTC = " + std::to_string(i + 1));
        lines.push_back(items[i].statement);
    }
    std::string list;
    for (const auto& t : tones) list += (list.empty() ? "" : ", ") + std::to_string(t.tone);
    lines.insert(lines.end(), {"PORTC = 11", "DTMFOUT PORTB.0, 40, 10, [" + list + "]", "PORTC = 12",
                               "DTMFOUT PORTB.0, [T1]", "PORTC = 13", "DTMFOUT PORTB.0, 30, [T1 - 8]"});
    const Logged_program run = Run_logged_16(device, xtal, lines, 2000000ull * static_cast<uint64_t>(xtal));
    ASSERT_TRUE(run.sim.ok()) << where << "\n" << run.failure;
    ASSERT_EQ(run.marks.size(), items.size() + 5) << where;
    Expect_other_pins_kept(run, 254, where);
    const double rate = xtal * 250000.0;
    const uint64_t ms_cycles = static_cast<uint64_t>(xtal) * 250;
    const uint64_t passes_per_ms = ms_cycles / Freqout_pass;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const std::string what = where + ", " + item.statement;
        const auto logged = Writes_between(run.latb, run.marks[i + 1].cycle, run.marks[i + 2].cycle);
        const uint64_t passes = passes_per_ms * static_cast<uint64_t>(item.ms);
        ASSERT_EQ(logged.size(), passes) << what << ": a write each pass";
        for (size_t w = 1; w < logged.size(); ++w)
            ASSERT_EQ(logged[w].cycle - logged[w - 1].cycle,
                      Freqout_pass + (w % passes_per_ms == 0 ? ms_cycles - passes_per_ms * Freqout_pass : 0))
                << what << ", pass " << w;
        const uint64_t took = run.marks[i + 2].cycle - run.marks[i + 1].cycle;
        EXPECT_GE(took, ms_cycles * static_cast<uint64_t>(item.ms)) << what;
        EXPECT_LE(took, ms_cycles * static_cast<uint64_t>(item.ms) + 400) << what;
        const auto& writes = logged;
        for (double tone : item.tones)
            EXPECT_NEAR(Line_peak(writes, tone * 0.9, tone * 1.1, rate), tone, tone * 0.005) << what;
        if (item.tones.size() == 2) {
            // Both tones are as strong as each other, within a third.
            const double m1 = Line_magnitude(writes, item.tones[0], rate);
            const double m2 = Line_magnitude(writes, item.tones[1], rate);
            EXPECT_NEAR(m1 / m2, 1.0, 0.33) << what;
        }
    }
    const double group[8] = {697, 770, 852, 941, 1209, 1336, 1477, 1633};
    struct Span {
        size_t mark;
        size_t count;
        int tone;
        double on_ms, off_ms;
    };
    const Span spans[] = {{items.size() + 1, std::size(tones), -1, 40, 10}, {items.size() + 2, 1, 9, 200, 50},
                          {items.size() + 3, 1, 1, 30, 50}};
    for (const Span& span : spans) {
        const uint64_t from = run.marks[span.mark].cycle, to = run.marks[span.mark + 1].cycle;
        // The tones: runs of writes with no gap above a millisecond.
        std::vector<std::vector<Port_write>> bursts;
        uint64_t last = 0;
        for (const auto& w : Writes_between(run.latb, from, to)) {
            if (bursts.empty() || w.cycle - last > ms_cycles) bursts.emplace_back();
            bursts.back().push_back(w);
            last = w.cycle;
        }
        const std::string list_where = where + ", DTMFOUT list at mark " + std::to_string(span.mark);
        ASSERT_EQ(bursts.size(), span.count) << list_where;
        for (size_t b = 0; b < bursts.size(); ++b) {
            const auto& burst = bursts[b];
            const int tone = span.tone >= 0 ? span.tone : tones[b].tone;
            const int low = span.tone == 9 ? 2 : span.tone == 1 ? 0 : tones[b].low;
            const int high = span.tone == 9 ? 6 : span.tone == 1 ? 4 : tones[b].high;
            const std::string what = list_where + ", tone " + std::to_string(tone);
            const double on =
                static_cast<double>(burst.back().cycle - burst.front().cycle) / static_cast<double>(ms_cycles);
            EXPECT_NEAR(on, span.on_ms, span.on_ms * 0.01) << what;
            const uint64_t next = b + 1 < bursts.size() ? bursts[b + 1].front().cycle : to;
            const double off = static_cast<double>(next - bursts[b].back().cycle) / static_cast<double>(ms_cycles);
            EXPECT_NEAR(off, span.off_ms, span.off_ms * 0.03 + 0.2) << what;
            std::vector<std::pair<double, int>> strengths;
            for (int g = 0; g < 8; ++g) strengths.push_back({Line_magnitude(burst, group[g], rate), g});
            std::sort(strengths.rbegin(), strengths.rend());
            EXPECT_EQ(std::min(strengths[0].second, strengths[1].second), low) << what;
            EXPECT_EQ(std::max(strengths[0].second, strengths[1].second), high) << what;
            EXPECT_GT(strengths[1].first, 4 * strengths[2].first) << what;
        }
    }
}

// The cycles of a SOUND2 sample at the crystal.
int Sound2_sample_cycles(int xtal) { return xtal <= 4 ? 31 : xtal == 20 ? 75 : xtal == 40 ? 150 : 0; }

// SOUND notes, noise and silence on RB0, then SOUND2 on RB0 and RB1 (the
// second pin also as a number) and on RB0 and RA1 (a second pin on another
// port), in one program.
void Expect_sounds_16(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    const struct {
        int note, units;
    } notes[] = {{100, 3}, {120, 2}, {0, 1}, {200, 4}, {127, 1}, {60, 0}, {1, 2}};
    std::vector<std::string> lines = {"DIM NT AS BYTE", "DIM DU AS BYTE", "DIM TB AS BYTE", "DIM TA AS BYTE",
                                      "DIM W1 AS WORD", "NT = 1", "DU = 2", "W1 = 3000", "TRISA = 255", "LATA = 0"};
    for (size_t i = 0; i < std::size(notes); ++i) {
        lines.push_back("PORTC = " + std::to_string(i + 1));
        lines.push_back(i + 1 == std::size(notes) ? "SOUND PORTB.0, [NT, DU]"
                                                  : "SOUND PORTB.0, [" + std::to_string(notes[i].note) + ", " +
                                                        std::to_string(notes[i].units) + "]");
    }
    // SOUND2 items: the notes as written, the samples played, the second
    // pin on RA1 rather than RB1.
    const struct {
        const char* statement;
        uint64_t samples;
        double note1, note2;
        bool porta;
    } items[] = {{"SOUND2 PORTB.0, PORTB.1, [1000\\W1\\20]", 1340, 1000, 3000, false},
                 {"SOUND2 PORTB.0, 1, [500\\0\\0, 2000\\100\\20]", 1340, 2000, 100, false},
                 {"SOUND2 PORTB.0, PORTB.1, [500\\1500\\256]", 17152, 500, 1500, false},
                 {"SOUND2 PORTB.0, PORTA.1, [1000\\W1\\20]", 1340, 1000, 3000, true}};
    for (size_t i = 0; i < std::size(items); ++i) {
        lines.push_back("PORTC = " + std::to_string(20 + i));
        lines.push_back(items[i].statement);
    }
    const Logged_program run =
        Run_logged_16(device, xtal, lines, 4000000ull * static_cast<uint64_t>(xtal), {"TA = TRISA"});
    ASSERT_TRUE(run.sim.ok()) << where << "\n" << run.failure;
    ASSERT_EQ(run.marks.size(), std::size(notes) + std::size(items) + 2) << where;
    Expect_other_pins_kept(run, 252, where);
    EXPECT_EQ(run.sim.value("TA", 1) & 2, 0) << where << ": RA1 an output";
    for (const auto& w : run.lata) EXPECT_EQ(w.value & ~2, 0) << where << ": a write of LATA beside RA1";

    const uint64_t step = static_cast<uint64_t>(std::lround(xtal * 12.5));  // 50 microseconds
    int level = 0;
    for (size_t i = 0; i < std::size(notes); ++i) {
        const auto& item = notes[i];
        const std::string what = where + ", SOUND note " + std::to_string(item.note);
        const uint64_t from = run.marks[i + 1].cycle, to = run.marks[i + 2].cycle;
        const auto t = Level_toggles(Writes_between(run.latb, from, to), level);
        const uint64_t length = 240 * static_cast<uint64_t>(item.units) * step;
        EXPECT_GE(to - from + step, length) << what;
        EXPECT_LE(to - from, length + step) << what;
        if (item.note == 0 || item.units == 0) {
            EXPECT_TRUE(t.empty()) << what;
            continue;
        }
        const uint64_t period = static_cast<uint64_t>(item.note < 128 ? 128 - item.note : 256 - item.note) * step;
        ASSERT_FALSE(t.empty()) << what;
        for (size_t k = 1; k < t.size(); ++k) {
            if (item.note < 128) {
                EXPECT_EQ(t[k] - t[k - 1], period) << what << ", toggle " << k;
            } else {
                EXPECT_EQ((t[k] - t[k - 1]) % period, 0u) << what << ", toggle " << k;
            }
        }
        const double chances = static_cast<double>(length / period);
        if (item.note < 128) {
            EXPECT_NEAR(static_cast<double>(t.size()), chances, 1.0) << what;
        } else {
            // Noise toggles at about half the chances.
            EXPECT_GT(static_cast<double>(t.size()), chances / 4) << what;
            EXPECT_LT(static_cast<double>(t.size()), chances * 3 / 4) << what;
        }
    }

    const int sample = Sound2_sample_cycles(xtal);
    const double added = xtal <= 4 ? 4 : 2;  // the note added each sample, as a multiple of the note
    for (size_t i = 0; i < std::size(items); ++i) {
        const auto& item = items[i];
        const std::string what = where + ", " + item.statement;
        const size_t mark = std::size(notes) + 1 + i;
        const uint64_t from = run.marks[mark].cycle, to = run.marks[mark + 1].cycle;
        // The samples at 20 MHz (67 a unit), 32 a unit at 4 MHz.
        const uint64_t units = item.samples / 67, samples = xtal <= 4 ? units * 32 : item.samples;
        const uint64_t played = samples * static_cast<uint64_t>(sample);
        EXPECT_GE(to - from, played) << what;
        EXPECT_LE(to - from, played + 200 + 12 * 67) << what;
        for (int bit : {0, 1}) {
            const double half = sample * 65536.0 / ((bit == 0 ? item.note1 : item.note2) * added);
            const auto& latch = bit == 1 && item.porta ? run.lata : run.latb;
            int start = 0;
            for (const auto& w : latch)
                if (w.cycle < from) start = (w.value >> bit) & 1;
            const auto toggles = Level_toggles(Writes_between(latch, from, to), start, bit);
            const auto expected = static_cast<double>(played) / half;
            EXPECT_NEAR(static_cast<double>(toggles.size()), std::floor(expected), 1.0) << what << ", bit " << bit;
            for (size_t t = 1; t < toggles.size(); ++t)
                EXPECT_NEAR(static_cast<double>(toggles[t] - toggles[t - 1]), half, sample + half / 100)
                    << what << ", bit " << bit << ", toggle " << t;
            if (toggles.size() > 2) {
                const double mean =
                    static_cast<double>(toggles.back() - toggles.front()) / static_cast<double>(toggles.size() - 1);
                // Within a sample too: a few toggles (a low note in a short
                // item) carry a repetition's reload in their mean.
                EXPECT_NEAR(mean, half, sample + half / 100) << what << ", bit " << bit;
            }
        }
    }
}

}  // namespace tone16
}  // namespace
}  // namespace quarlo::test
