// ADIN on the 14-bit parts whose channel field is ADCON0 bits 5..2 (CHS3..0),
// through a whole compile and gpsim: the 16F887 (clock in ADCON0 bits 7..6)
// and the 16F690 (clock in ADCON1, ADCON0 bits 7..6 the justification and
// reference). Each channel's pin carries its own voltage, so a conversion of
// the wrong channel, or against the wrong reference, reads another value.
#include <gtest/gtest.h>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct Adin_channel {
    int channel;
    const char* pin;  // gpsim's name of the channel's pin
    double volts;
};

struct Adin_channels_case {
    const char* device;
    const char* adfm;  // the bit that justifies the result right
    std::vector<Adin_channel> channels;
    int adcon0_after;  // ADCON0 after the last conversion, GO_DONE clear
};

TEST(Adin_channels, EachChannelOfAFourBitFieldReadsItsOwnPin) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const Adin_channels_case cases[] = {
        // ADCS 11 (FRC), CHS 1101, ADON.
        {"16F887", "ADCON1.7",
         {{0, "porta0", 1.0}, {1, "porta1", 2.0}, {5, "porte0", 3.0}, {8, "portb2", 4.0}, {13, "portb5", 0.5}},
         0xC0 | (13 << 2) | 1},
        // ADFM set by the program, VCFG 0, CHS 1011, ADON.
        {"16F690", "ADCON0.7",
         {{0, "porta0", 1.0}, {1, "porta1", 2.0}, {5, "portc1", 3.0}, {8, "portc6", 4.0}, {11, "portb5", 0.5}},
         0x80 | (11 << 2) | 1},
    };
    for (const Adin_channels_case& c : cases) {
        SCOPED_TRACE(c.device);
        std::vector<std::string> setup = {"module library libgpsim_modules"};
        std::vector<std::string> lines = {"DECLARE ADIN_STIME 20", "DIM RCON AS BYTE", std::string(c.adfm) + " = 1"};
        for (const Adin_channel& ch : c.channels) {
            const std::string n = std::to_string(ch.channel);
            setup.insert(setup.end(), {"module load pullup v" + n, "v" + n + ".voltage = " + std::to_string(ch.volts),
                                       "node n" + n, "attach n" + n + " v" + n + ".pin " + ch.pin});
            lines.insert(lines.end(), {"DIM W" + n + " AS WORD", "ADIN " + n + ", W" + n});
        }
        lines.push_back("RCON = ADCON0");
        std::string failure;
        const Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        for (const Adin_channel& ch : c.channels)
            EXPECT_NEAR(sim.value("W" + std::to_string(ch.channel), 2), ch.volts / 5.0 * 1023, 2)
                << "ADIN " << ch.channel << " at " << ch.volts << " V";
        EXPECT_EQ(sim.byte("RCON"), c.adcon0_after) << "ADCON0 after the last conversion";
    }
}

}  // namespace
}  // namespace quarlo::test
