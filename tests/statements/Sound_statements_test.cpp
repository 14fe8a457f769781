// HPWM on the chip: Timer2's period register and prescaler, the CCP duty
// registers for several frequency and duty pairs at two crystals, and the
// duty seen on the CCP1 pin by a sampling loop; the statement's text and
// messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// 200 samples of RC2, 5 cycles apart, counted into the variable.
std::vector<std::string> Sample_ccp1(const std::string& into) {
    return {"ASM", "\tmovlw 200", "\tmovwf NS", "\tclrf " + into, into + "_L\tbtfsc PORTC,2", "\tincf " + into + ",f",
            "\tdecfsz NS,f", "\tgoto " + into + "_L", "ENDASM"};
}

struct Hpwm_case {
    int xtal;
    const char* frequency;
    int duty;
    int pr2;        // Timer2 period register: period count - 1
    int prescaler;  // T2CON bits 1..0
    int ccpr1l;     // bits 15..8 of period count x duty
    int ccp1con;    // PWM mode with the two low duty bits
};

// Period count P = cycle rate / prescaler / frequency; 40 and 50 kHz at
// 20 MHz divide 5000000 by a divisor above 32767; a constant frequency past
// 16 bits is worked out by the compiler (100 kHz at 20 MHz: P = 50). A
// variable of 1000 or 1200 Hz at 20 MHz needs more than 256 counts even at
// 1:16, and 0 Hz divides by 0: those are held at 256 counts (PR2 255); the
// same constants are refused when compiled.
const std::vector<Hpwm_case> Hpwm_cases = {
    {20, "100000", 128, 49, 0, 25, 12},       // 50 x 128 = 0x1900
    {20, "10000", 128, 124, 1, 62, 12 | 32},  // 125 x 128 = 0x3E80
    {20, "40000", 64, 124, 0, 31, 12 | 16},   // 125 x 64 = 0x1F40
    {20, "50000", 255, 99, 0, 255, 12 | 32},  // 100 x 65535 = 0x63FF9C
    {20, "2000", 192, 155, 3, 117, 12},       // 156 x 192 = 0x7500
    {20, "W1", 128, 255, 3, 128, 12},         // W1 = 1200, 260 counts: 256
    {20, "W2", 0, 255, 3, 0, 12},             // W2 = 1000, 312 counts: 256
    {20, "W0", 10, 255, 3, 10, 12},           // W0 = 0: 256 counts
    // gpsim's Timer2 loses its way when PR2 is lowered below the running
    // count (the chip wraps at 256), so the short period comes first.
    {4, "100000", 128, 9, 0, 5, 12},          // 10 x 128 = 0x500
    {4, "65535", 100, 14, 0, 5, 12 | 32 | 16},  // 15 x 100 = 0x5DC
    {4, "1000", 128, 249, 1, 125, 12},        // 250 x 128 = 0x7D00
};

TEST(Sound_statements, HpwmSetsTimer2AndTheDutyOfCcp1) {
    if (!Require_chip_tools()) return;
    for (int xtal : {20, 4}) {
        std::vector<std::string> source = {"DEVICE 16F877A", "DECLARE XTAL " + std::to_string(xtal),
                                           "DECLARE CCP1_PIN PORTC.2", "DIM W0 AS WORD", "DIM W1 AS WORD",
                                           "DIM W2 AS WORD", "DIM NS AS BYTE", "W0 = 0", "W1 = 1200", "W2 = 1000"};
        std::vector<const Hpwm_case*> cases;
        for (const auto& c : Hpwm_cases) {
            if (c.xtal != xtal) continue;
            const std::string n = std::to_string(cases.size());
            for (const char* v : {"XP", "XS", "XL", "XC", "HI"}) source.push_back("DIM " + std::string(v) + n + " AS BYTE");
            source.push_back("HPWM 1, " + std::to_string(c.duty) + ", " + c.frequency);
            source.insert(source.end(), {"XP" + n + " = PR2", "XS" + n + " = T2CON", "XL" + n + " = CCPR1L",
                                         "XC" + n + " = CCP1CON"});
            source.push_back("DELAYUS 3000");  // a few periods to settle
            const auto sample = Sample_ccp1("HI" + n);
            source.insert(source.end(), sample.begin(), sample.end());
            cases.push_back(&c);
        }
        source.insert(source.end(), {"DONE:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << program.Report();
        const Simulation sim = program.Run("16F877A", "DONE", 200000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        for (size_t i = 0; i < cases.size(); ++i) {
            const Hpwm_case& c = *cases[i];
            const std::string n = std::to_string(i);
            const std::string where = "XTAL " + std::to_string(xtal) + ", HPWM 1, " + std::to_string(c.duty) + ", " +
                                      c.frequency;
            EXPECT_EQ(sim.value("XP" + n, 1), c.pr2) << where;
            EXPECT_EQ(sim.value("XS" + n, 1), 4 | c.prescaler) << where << ": T2CON, Timer2 on";
            EXPECT_EQ(sim.value("XL" + n, 1), c.ccpr1l) << where;
            EXPECT_EQ(sim.value("XC" + n, 1), c.ccp1con) << where;
            // The share of high samples: the duty value over 4 x period count,
            // where the 1000 sampled cycles hold whole periods (or the pin
            // stays low).
            const double period = 4.0 * (c.pr2 + 1);
            const double share = std::min(1.0, (4 * c.ccpr1l + ((c.ccp1con >> 4) & 3)) / period);
            const int cycles = (c.pr2 + 1) * (c.prescaler == 0 ? 1 : c.prescaler == 1 ? 4 : 16);
            if (1000 % cycles != 0 && cycles > 20 && share > 0) continue;
            const int64_t high = sim.value("HI" + n, 1);
            EXPECT_NEAR(static_cast<double>(high), 200 * share, 12) << where << ": high samples";
        }
    }
}

// Channel 2 drives CCP2 (its pin RC1 an output) and leaves CCP1 as it was.
TEST(Sound_statements, HpwmChannel2DrivesCcp2) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DECLARE XTAL 20", "DECLARE CCP2_PIN PORTC.1", "DIM XL AS BYTE",
                                 "DIM XC AS BYTE", "DIM XT AS BYTE", "DIM X1 AS BYTE", "TRISC = 255",
                                 "HPWM 2, 128, 10000", "XL = CCPR2L", "XC = CCP2CON", "XT = TRISC", "X1 = CCP1CON",
                                 "DONE:", "END"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE", 100000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("XL", 1), 62);
    EXPECT_EQ(sim.value("XC", 1), 12 | 32);
    EXPECT_EQ(sim.value("XT", 1), 255 & ~2);
    EXPECT_EQ(sim.value("X1", 1), 0);
}

// HPWM needs a CCP module and Timer 2, not an MSSP: the 16F628A (no MSSP)
// and the 16F88 drive CCP1 on RB3; 192 of 255 at 1000 Hz and 4 MHz.
TEST(Sound_statements, HpwmOnPartsWithCcp1OnPortb) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F628A", "16F88"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + device, "DECLARE XTAL 4", "DECLARE CCP1_PIN PORTB.3",
                                     "DIM XP AS BYTE", "DIM XL AS BYTE", "DIM XC AS BYTE", "DIM XS AS BYTE",
                                     "DIM XT AS BYTE", "HPWM 1, 192, 1000", "XP = PR2", "XL = CCPR1L",
                                     "XC = CCP1CON", "XS = T2CON", "XT = TRISB", "DONE:", "END"}))
            << program.Report();
        const Simulation sim = program.Run(device, "DONE", 100000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.value("XP", 1), 249);
        EXPECT_EQ(sim.value("XL", 1), 187);
        EXPECT_EQ(sim.value("XC", 1), 44);
        EXPECT_EQ(sim.value("XS", 1), 5);
        EXPECT_EQ(sim.value("XT", 1) & 8, 0) << "RB3 an output";
    }
}

// A part without the CCP module the channel names is refused on the line.
TEST(Sound_statements, HpwmWithoutTheChannelsCcpModuleIsRefused) {
    if (!Require_chip_tools()) return;
    const struct {
        const char* device;
        const char* statement;
        const char* module;
    } cases[] = {{"16F84A", "HPWM 1, 128, 1000", "CCP1"},
                 {"16F628A", "HPWM 2, 128, 1000", "CCP2"},
                 {"16F84A", "HPWM B, 128, 1000", "CCP1"}};
    for (const auto& c : cases) {
        const std::string error = Only_error({std::string("DEVICE ") + c.device, "DIM B AS BYTE", c.statement});
        EXPECT_EQ(error.rfind("Error at Line [3]", 0), 0u) << c.statement << ": " << error;
        EXPECT_TRUE(Has_error_text(error, std::string("PICmicro device does not contain a ") + c.module +
                                              " module for HPWM"))
            << c.device << ", " << c.statement << ": " << error;
    }
}

// The cycles of the toggles of one bit of PORTB between two marks written to
// PORTC.
std::vector<uint64_t> Bit_toggles(const std::vector<Port_write>& portb, uint64_t from, uint64_t to, int bit) {
    std::vector<uint64_t> cycles;
    int level = 0;
    for (const auto& write : portb) {
        const int now = (write.value >> bit) & 1;
        if (write.cycle > from && write.cycle < to && now != level) cycles.push_back(write.cycle);
        level = now;
    }
    return cycles;
}

struct Sound2_run {
    int xtal;
    int sample;                 // instruction cycles a sample
    std::vector<std::string> lines;
    // per mark interval: samples played, and the notes as added (x 2; x 4
    // at 4 MHz and below)
    struct Span {
        uint64_t samples;
        double note1, note2;
    };
    std::vector<Span> spans;
};

// SOUND2 in gpsim: each pin toggles every 65536 / (2 x note) samples (4 x
// note at 4 MHz and below), the frequency about 1.017 x note hertz: every
// half period is within one sample (and 1 % for the reloads between
// repetitions) of that and their mean within 1 %; the
// item lasts 67 x duration samples, 32 x at 4 MHz (about 1 ms a unit; a duration with low byte 0 too; 0 plays
// nothing), plus a few cycles a repetition.
TEST(Sound_statements, Sound2TogglesBothPinsAtTheirNotes) {
    if (!Require_chip_tools()) return;
    const std::vector<Sound2_run> runs = {
        {20, 75,
         {"DIM W1 AS WORD", "W1 = 3000", "PORTC = 1", "SOUND2 PORTB.0, PORTB.1, [1000\\W1\\20]", "PORTC = 2",
          "SOUND2 PORTB.0, 1, [500\\0\\0, 2000\\100\\20]", "PORTC = 3"},
         {{1340, 2000, 6000}, {1340, 4000, 200}}},
        {4, 31, {"PORTC = 1", "SOUND2 PORTB.0, PORTB.1, [500\\1500\\256]", "PORTC = 2"}, {{8192, 2000, 6000}}},
    };
    for (const auto& run : runs) {
        const std::string where = "XTAL " + std::to_string(run.xtal);
        std::vector<std::string> source = {"DEVICE 16F877A", "DECLARE XTAL " + std::to_string(run.xtal), "PORTB = 0",
                                           "TRISB = 255", "PORTC = 0", "TRISC = 0"};
        source.insert(source.end(), run.lines.begin(), run.lines.end());
        source.insert(source.end(), {"DONE:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << where << "\n" << program.Report();
        Port_write_log log;
        auto options = Simulation_options::For("16F877A", "DONE", 1000000);
        options.setup_commands = log.Commands(std::vector<int>{6, 7});
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << sim.log;
        const auto marks = log.Writes(7), portb = log.Writes(6);
        ASSERT_EQ(marks.size(), run.spans.size() + 2) << where << ": PORTC = 0 and the marks";
        for (size_t i = 0; i < run.spans.size(); ++i) {
            const auto& span = run.spans[i];
            const uint64_t from = marks[i + 1].cycle, to = marks[i + 2].cycle;
            const uint64_t played = span.samples * run.sample;
            EXPECT_GE(to - from, played) << where << ", item " << i;
            EXPECT_LE(to - from, played + 200 + 12 * 67) << where << ", item " << i;
            int bit = 0;
            for (double note : {span.note1, span.note2}) {
                const double half = run.sample * 65536.0 / note;
                const auto toggles = Bit_toggles(portb, from, to, bit);
                const auto expected = static_cast<size_t>(static_cast<double>(played) / half);
                EXPECT_NEAR(static_cast<double>(toggles.size()), static_cast<double>(expected), 1.0)
                    << where << ", item " << i << ", bit " << bit;
                for (size_t t = 1; t < toggles.size(); ++t)
                    EXPECT_NEAR(static_cast<double>(toggles[t] - toggles[t - 1]), half, run.sample + half / 100)
                        << where << ", item " << i << ", bit " << bit << ", toggle " << t;
                if (toggles.size() > 2) {
                    const double mean =
                        static_cast<double>(toggles.back() - toggles.front()) / static_cast<double>(toggles.size() - 1);
                    EXPECT_NEAR(mean, half, half / 100) << where << ", item " << i << ", bit " << bit;
                }
                ++bit;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
