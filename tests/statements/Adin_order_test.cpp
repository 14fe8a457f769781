// ADIN after ALL_DIGITAL ON reads its own channel whatever channels were
// read before, through a whole compile and gpsim, on each A/D layout gpsim
// models: ADCON1 PCFG3..0 of the 16F877A and the 18F452 (the configuration
// an earlier ADIN wrote, AN0 alone, must not leave AN1 digital), PCFG3..0
// beside ADCON2 of the 18F4520, ANSEL of the 16F88 and ANSEL/ANSELH of the
// 16F887. AN0, AN1 and a third channel (AN4, whose configuration holds more
// pins than AN1's) carry distinct voltages, so a pin left digital (read as
// 0) or the wrong channel shows.
#include <gtest/gtest.h>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct Adin_order_case {
    const char* device;
    const char* adfm;     // the bit that justifies the result right
    int third;              // a third channel: AN4 (AN5 on the 16F887, whose AN4 gpsim leaves unconnected)
    const char* third_pin;  // gpsim's name of its pin
};

struct Adin_read {
    const char* statement;  // the line that reads into W<n>
    double volts;           // the voltage of the channel it reads
};

TEST(Adin_order, EachAdinAfterAllDigitalReadsItsOwnChannelInAnyOrder) {
    if (!Require_chip_tools()) return;
    const Adin_order_case cases[] = {
        {"16F877A", "ADCON1.7", 4, "porta5"}, {"18F452", "ADCON1.7", 4, "porta5"},
        {"18F4520", "ADCON2.7", 4, "porta5"}, {"16F88", "ADCON1.7", 4, "porta4"},
        {"16F887", "ADCON1.7", 5, "porte0"},
    };
    constexpr double an0 = 1.0, an1 = 3.0, third = 2.0;
    // In this order, each after the ones above it; the second ALL_DIGITAL ON
    // starts again from every pin digital.
    const Adin_read reads[] = {{"ADIN 0, W0", an0}, {"ADIN 1, W1", an1},    {"ADIN 0, W2", an0},
                               {"ALL_DIGITAL ON", 0}, {"ADIN 0, W3", an0}, {"ADIN CH, W4", an1},
                               {"ADIN CX, W5", third}, {"ADIN 1, W6", an1},  {"ADIN 0, W7", an0}};
    for (const Adin_order_case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::vector<std::string> setup = {"module library libgpsim_modules",
                                                "module load pullup v0",
                                                "module load pullup v1",
                                                "module load pullup v4",
                                                "v0.voltage = " + std::to_string(an0),
                                                "v1.voltage = " + std::to_string(an1),
                                                "v4.voltage = " + std::to_string(third),
                                                "node n0",
                                                "node n1",
                                                "node n4",
                                                "attach n0 v0.pin porta0",
                                                "attach n1 v1.pin porta1",
                                                "attach n4 v4.pin " + std::string(c.third_pin)};
        const std::string adfm = std::string(c.adfm) + " = 1";
        std::vector<std::string> lines = {"DECLARE ADIN_STIME 20", "DIM CH AS BYTE", "DIM CX AS BYTE", "CH = 1",
                                          "CX = " + std::to_string(c.third),             "ALL_DIGITAL ON", adfm};
        for (int n = 0; n < 8; ++n) lines.push_back("DIM W" + std::to_string(n) + " AS WORD");
        for (const Adin_read& read : reads) {
            lines.push_back(read.statement);
            if (read.volts == 0) lines.push_back(adfm);  // ALL_DIGITAL may write ADCON1 whole
        }
        std::string failure;
        const Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 400000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        int n = 0;
        for (const Adin_read& read : reads) {
            if (read.volts == 0) continue;
            const std::string name = "W" + std::to_string(n++);
            EXPECT_NEAR(sim.value(name, 2), read.volts / 5.0 * 1023, 3) << read.statement << " at " << read.volts
                                                                        << " V";
        }
    }
}

// The 18F1320's ADCON1 has one PCFG bit a pin (set: digital): each ADIN
// after ALL_DIGITAL ON clears its channel's bit and leaves the others, so
// the pins read before stay analogue. The value of ADCON1 after each read
// is checked (the conversions of this part are not tried in gpsim here).
TEST(Adin_order, OnePcfgBitAPinClearsTheBitOfEachChannelRead) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DECLARE ADIN_STIME 20", "DIM W AS WORD", "DIM CH AS BYTE", "ALL_DIGITAL ON"};
    const std::pair<const char*, int> reads[] = {{"0", 0x7E}, {"1", 0x7C}, {"0", 0x7C}, {"CH", 0x5C}};
    for (int n = 0; n < 4; ++n)
        lines.insert(lines.end(), {"DIM C" + std::to_string(n) + " AS BYTE", std::string(n == 3 ? "CH = 5" : "CH = 0"),
                                   std::string("ADIN ") + reads[n].first + ", W", "C" + std::to_string(n) + " = ADCON1"});
    std::string failure;
    const Simulation sim = Run_at_crystal("18F1320", 4, lines, {}, 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(sim.byte("C" + std::to_string(n)) & 0x7F, reads[n].second) << "ADIN " << reads[n].first;
}

}  // namespace
}  // namespace quarlo::test
