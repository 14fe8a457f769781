// The rows of the reference's "Timing accuracy" table that give their
// figures by crystal, each held to gpsim at every crystal it names (the
// rows' statements between two marks, timed as Timed_statements_cases.h
// times them): DELAYUS on the 12- and 14-bit cores (16F505, 16F877A), the
// amount and at most the microseconds more the row gives, that most
// reached at 256, and DELAYMS's millisecond at 24 MHz; the PIC18's FREQOUT
// tone (18F452) within the row's figures at 4, 10, 20 and 40 MHz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../statements/Timed_statements_cases.h"
#include "Reference_text.h"

namespace quarlo::test {
namespace {

void Expect_timing_said(const std::string& words) {
    EXPECT_NE(Single_spaced(Reference_text()).find(words), std::string::npos)
        << "the reference's timing table does not say \"" << words << "\"";
}

TEST(Timing_claims, DelayusLastsTheAmountAndAtMostTheRowsFigureAtEachCrystal) {
    Expect_timing_said(timed::Delayus_row_text(true));
    Expect_timing_said(timed::Delayus_row_text(false));
    Expect_timing_said("the most from 256 &micro;s up, at 10 MHz 1 &micro;s lasts 0.8");
    if (!Require_chip_tools()) return;
    for (const timed::Delayus_excess& excess : timed::Delayus_excesses) {
        for (const std::string device : {"16F505", "16F877A"}) {
            if (*timed::Delayus_excess_of(device, excess.xtal) == 0) continue;
            const double us = excess.xtal / 4.0;
            timed::Program program;
            program.head = {device == "16F505" ? "CONFIG XT_OSC, WDT_OFF, CP_OFF, MCLRE_OFF"
                                               : "CONFIG HS_OSC, WDT_OFF, PWRTE_OFF, LVP_OFF"};
            program.max_cycles = 200000ull * static_cast<uint64_t>(excess.xtal);
            const timed::Bounds bounds = timed::Delayus_bounds(device, excess.xtal);
            // The amounts past a multiple of 256 (257, 258, 513) and the
            // multiples themselves (512, 768) wait the most the routine adds.
            for (long amount : {50L, 255L, 257L, 258L, 512L, 513L, 768L, 1000L, 10000L})
                timed::Both_ways(program.rows, "DELAYUS #", "W1", amount, timed::Figure::span, amount * us, bounds);
            timed::Both_ways(program.rows, "DELAYUS #", "W1", 256, timed::Figure::span, 256 * us, bounds);
            program.rows.end()[-2].reaches = program.rows.end()[-1].reaches = true;
            // One microsecond inline: 0.8 at 10 MHz (two cycles of 2.5).
            if (excess.xtal == 10) program.rows.push_back({"DELAYUS 1", timed::Figure::span, us, 0, 0, -0.5, -0.5});
            timed::Expect_rows(device, excess.xtal, program);
        }
    }
}

// The row's figures are the statement alone; timed between the edges of
// the HIGH before it and the LOW after it (16F877A, 4 MHz), HIGH's
// instructions after its edge, the bank selection back to bank 0 and LOW's
// own add 4 cycles: the amount and at most 8 us more, reached from 256 on.
TEST(Timing_claims, DelayusBetweenAHighAndALowAddsTheirInstructions) {
    Expect_timing_said("Timed between the pin edges of a HIGH before it and a LOW after it, the instructions of HIGH "
                       "after its edge, the bank selection back to bank 0 and LOW's own count as well: on the "
                       "16F877A at 4 MHz DELAYUS 256, 257, 258, 512, 513 and 768 then last 8 &micro;s more");
    if (!Require_chip_tools()) return;
    struct Edge_case {
        long amount;
        bool variable;
        long most;  // the microseconds past the amount between the edges
        bool reaches;
    };
    const Edge_case cases[] = {
        {50, false, 8, false},  {50, true, 8, false},  {255, true, 8, false}, {256, false, 8, true},
        {256, true, 8, true},   {257, true, 8, true},  {258, false, 8, true}, {512, true, 8, true},
        {513, false, 8, true},  {768, true, 8, true},  {1000, true, 8, false},
    };
    for (const Edge_case& c : cases) {
        const std::string what = "DELAYUS " + std::to_string(c.amount) + (c.variable ? " in a WORD" : "");
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_at_crystal(
            "16F877A", 4,
            {"CONFIG HS_OSC, WDT_OFF, PWRTE_OFF, LVP_OFF", "DIM W1 AS WORD", "W1 = " + std::to_string(c.amount),
             "LOW PORTB.0", "HIGH PORTB.0", "DELAYUS " + (c.variable ? std::string("W1") : std::to_string(c.amount)),
             "LOW PORTB.0"},
            log.Commands(6), 200000, &failure);
        ASSERT_TRUE(sim.ok()) << what << "\n" << failure;
        std::vector<uint64_t> edges;
        int level = -1;
        for (const Port_write& write : log.Writes()) {
            if ((write.value & 1) == level) continue;
            level = write.value & 1;
            edges.push_back(write.cycle);
        }
        ASSERT_EQ(edges.size(), 3u) << what << ": LOW, HIGH and LOW";
        const long more = static_cast<long>(edges[2] - edges[1]) - c.amount;  // a cycle is 1 us at 4 MHz
        EXPECT_GE(more, 0) << what;
        EXPECT_LE(more, c.most) << what;
        if (c.reaches) EXPECT_EQ(more, c.most) << what;
    }
}

// DELAYMS's millisecond at 24 MHz on the 14-bit core, the crystal the
// everyday and matrix timing runs do not take: 6003 cycles.
TEST(Timing_claims, DelaymsAt24MHzIsAMillisecondOf6003Cycles) {
    Expect_timing_said("or 6003 cycles at 4, 8, 10, 12, 16, 20 or 24 MHz");
    if (!Require_chip_tools()) return;
    timed::Program program;
    program.head = {"CONFIG HS_OSC, WDT_OFF, PWRTE_OFF, LVP_OFF"};
    program.max_cycles = 2000000;
    for (long ms : {1L, 100L})
        timed::Both_ways(program.rows, "DELAYMS #", "W1", ms, timed::Figure::span, ms * 6000.0,
                         timed::Delayms_bounds("16F877A", 24));
    timed::Expect_rows("16F877A", 24, program);
}

TEST(Timing_claims, ThePic18FreqoutToneIsWithinTheRowsFiguresAtEachCrystal) {
    Expect_timing_said("the tone within 0.15% from 1 kHz up (0.1% to 0.4% high at 40 MHz) and within 0.5% from 200 Hz");
    if (!Require_chip_tools()) return;
    for (const int xtal : {4, 10, 20, 40}) {
        timed::Program program;
        program.head = {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"};
        program.max_cycles = 600000ull * static_cast<uint64_t>(xtal);
        for (const int tone : {250, 440, 1000, 2000, 3000}) {
            const timed::Bounds b = timed::Tone_bounds("18F452", xtal, tone);
            program.rows.push_back(
                {"FREQOUT PORTB.0, 100, " + std::to_string(tone), timed::Figure::tone, static_cast<double>(tone), b.low, b.high});
        }
        timed::Expect_rows("18F452", xtal, program);
    }
}

}  // namespace
}  // namespace quarlo::test
