// ALL_DIGITAL on 16-bit core parts of each analogue-select layout, in gpsim:
// RA0 and RB0 held high read 0 while analogue and 1 once digital. The 18F452
// (ADCON1 PCFG 011x), the 18F4520 (PCFG3..0 beside ADCON2), the 18F1320
// (one PCFG bit a pin) and the K-series 18F26K22 (ANSELA.., ADCON1 left as
// it was); ON, then OFF gives the pins back to the analogue inputs. ADIN
// after ON converts the pin again where gpsim models the select (the PCFG
// parts): channel 0 at RA0's 5 V, channel 5 at RE0's 2.5 V, each after its
// own ON, the second from the all-digital configuration again.
#include <gtest/gtest.h>

#include "Chip_program_16.h"

namespace quarlo::test {
namespace {

struct All_digital_case {
    const char* device;
    const char* select;  // the register ALL_DIGITAL writes
    int digital;         // its all-digital value
    int analogue;        // its value after OFF
    int adcon1_an0;      // ADCON1 after ON and ADIN 0; -1: not converted here
    int adcon1_an5;      // after ON and ADIN 5
    const char* adfm;    // the bit that justifies the result right
};

TEST(All_digital_16, EveryAnaloguePinReadsDigitalAfterOnAndAnalogueAfterOff) {
    if (!Require_chip_tools()) return;
    // The smallest configuration that makes the channel analogue: 18F452
    // PCFG 1110 (AN0) and 1001 (AN0..AN5); 18F4520 14 - n (AN0..ANn).
    const All_digital_case cases[] = {{"18F452", "ADCON1", 7, 0, 14, 9, "ADCON1.7"},
                                      {"18F4520", "ADCON1", 15, 0, 14, 9, "ADCON2.7"},
                                      {"18F1320", "ADCON1", 127, 0, -1, -1, ""},
                                      {"18F26K22", "ANSELA", 0, 255, -1, -1, ""}};
    const std::vector<std::string> high_pins = {
        "module library libgpsim_modules", "module load pullup pa", "module load pullup pb", "node na", "node nb",
        "attach na pa.pin porta0", "attach nb pb.pin portb0"};
    // AN5's pin at 2.5 V, on the parts that convert here.
    const std::vector<std::string> half_an5 = {"module load pullup pe", "pe.voltage = 2.5", "node ne",
                                               "attach ne pe.pin porte0"};
    for (const All_digital_case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string select(c.select);
        const bool adin = c.adcon1_an0 >= 0;
        std::vector<std::string> lines = {
            "DIM A0 AS BYTE", "DIM A1 AS BYTE", "DIM A2 AS BYTE", "DIM B1 AS BYTE", "DIM B2 AS BYTE",
            "DIM S1 AS BYTE", "DIM S2 AS BYTE", "DIM R1 AS BYTE", "DIM R0 AS BYTE", "TRISA = 255", "TRISB = 255",
            "R0 = ADCON1", "A0 = PORTA & 1", "ALL_DIGITAL = ON", "A1 = PORTA & 1", "B1 = PORTB & 1",
            "S1 = " + select, "R1 = ADCON1"};
        if (adin)
            lines.insert(lines.end(), {"DECLARE ADIN_STIME 20", "DIM W0 AS WORD", "DIM W5 AS WORD", "DIM C0 AS BYTE",
                                       "DIM C5 AS BYTE", std::string(c.adfm) + " = 1", "ADIN 0, W0", "C0 = ADCON1",
                                       "ALL_DIGITAL ON", std::string(c.adfm) + " = 1", "ADIN 5, W5", "C5 = ADCON1"});
        lines.insert(lines.end(), {"ALL_DIGITAL OFF", "A2 = PORTA & 1", "B2 = PORTB & 1", "S2 = " + select});
        std::string failure;
        std::vector<std::string> setup = high_pins;
        if (adin) setup.insert(setup.end(), half_an5.begin(), half_an5.end());
        const Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        // gpsim's 18F26K22 reads RA0 as a digital pin until ANSELA is written,
        // though ANSELA shows its reset value; OFF shows the analogue read.
        if (select == "ADCON1") {
            EXPECT_EQ(sim.byte("A0"), 0) << "RA0 starts analogue";
        }
        EXPECT_EQ(sim.byte("A1"), 1) << "RA0 after ALL_DIGITAL = ON";
        EXPECT_EQ(sim.byte("B1"), 1) << "RB0 after ALL_DIGITAL = ON";
        EXPECT_EQ(sim.byte("A2"), 0) << "RA0 after ALL_DIGITAL OFF";
        EXPECT_EQ(sim.byte("S1"), c.digital) << select << " after ON";
        EXPECT_EQ(sim.byte("S2"), c.analogue & (select == "ANSELA" ? 0x2F : 255)) << select << " after OFF";
        if (adin) {
            EXPECT_NEAR(sim.value("W0", 2), 1023, 2) << "ADIN 0 at 5 V after ALL_DIGITAL ON";
            EXPECT_NEAR(sim.value("W5", 2), 511, 2) << "ADIN 5 at 2.5 V after ALL_DIGITAL ON";
            EXPECT_EQ(sim.byte("C0") & 15, c.adcon1_an0) << "PCFG after ADIN 0";
            EXPECT_EQ(sim.byte("C5") & 15, c.adcon1_an5) << "PCFG after ADIN 5";
            EXPECT_EQ(sim.byte("C5") & 0xF0, sim.byte("C0") & 0xF0) << "ADCON1 bits 7..4 kept";
        }
        if (select != "ADCON1") {
            EXPECT_EQ(sim.byte("R1"), sim.byte("R0")) << "ADCON1 selects the references here";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
