// ALL_DIGITAL on 14-bit core parts of each analogue-select layout, through a
// whole compile and gpsim: the 16F877A (ADCON1 PCFG3..0 and CMCON), the
// 16F88 (ANSEL, CMCON; ADCON1 holds no port configuration) and the 12F675
// (ANSEL, which also holds the A/D clock, and CMCON). AN1's pin held high
// reads 0 while analogue and 1 once digital; TOGGLE and PULSOUT on AN0's pin
// read the pin back and so need it digital; ADIN afterwards still converts
// AN3's pin; OFF gives the pins back to the analogue inputs.
#include <gtest/gtest.h>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct All_digital_14_case {
    const char* device;
    const char* port;        // PORTA or GPIO
    const char* an3_pin;     // gpsim's name of AN3's pin
    const char* adfm;        // the bit that justifies the result right
    const char* select;      // the register ALL_DIGITAL writes
    int digital;             // its value after ON
    int analogue;            // its value after OFF
};

TEST(All_digital_14, PinsReadDigitalAfterOnAdinStillConvertsAndOffGivesThemBack) {
    if (!Require_chip_tools()) return;
    const All_digital_14_case cases[] = {
        {"16F877A", "PORTA", "porta3", "ADCON1.7", "ADCON1", 7, 0},
        {"16F88", "PORTA", "porta3", "ADCON1.7", "ANSEL", 0, 0x7F},
        {"12F675", "GPIO", "gpio4", "ADCON0.7", "ANSEL", 0, 15},
    };
    for (const All_digital_14_case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string port(c.port), an1 = std::string(c.port) == "GPIO" ? "gpio1" : "porta1";
        const std::vector<std::string> setup = {"module library libgpsim_modules",
                                                "module load pullup high",
                                                "module load pullup half",
                                                "half.voltage = 2.5",
                                                "node nh",
                                                "node n3",
                                                "attach nh high.pin " + an1,
                                                "attach n3 half.pin " + std::string(c.an3_pin)};
        const std::string pin0 = port + ".0", bit0 = "(" + port + " & 1)";
        const std::vector<std::string> lines = {
            "DECLARE ADIN_STIME 20", "DIM A0 AS BYTE", "DIM A1 AS BYTE", "DIM A2 AS BYTE", "DIM T1 AS BYTE",
            "DIM T2 AS BYTE", "DIM T3 AS BYTE", "DIM T4 AS BYTE", "DIM P1 AS BYTE", "DIM S1 AS BYTE",
            "DIM S2 AS BYTE", "DIM W3 AS WORD",
            // AN1's pin read while analogue, then after ON.
            "A0 = (" + port + " >> 1) & 1", "ALL_DIGITAL ON", "A1 = (" + port + " >> 1) & 1", "S1 = " + std::string(c.select),
            // TOGGLE and PULSOUT read AN0's pin back.
            "LOW " + pin0, "TOGGLE " + pin0, "T1 = " + bit0, "TOGGLE " + pin0, "T2 = " + bit0,
            "TOGGLE " + pin0, "T3 = " + bit0, "TOGGLE " + pin0, "T4 = " + bit0, "PULSOUT " + pin0 + ", 10",
            "P1 = " + bit0,
            // A conversion of AN3 after ON.
            std::string(c.adfm) + " = 1", "ADIN 3, W3",
            // OFF: AN1's pin analogue again.
            "ALL_DIGITAL OFF", "A2 = (" + port + " >> 1) & 1", "S2 = " + std::string(c.select)};
        std::string failure;
        const Simulation sim = Run_at_crystal(c.device, 4, lines, setup, 400000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("A0"), 0) << "AN1 starts analogue";
        EXPECT_EQ(sim.byte("A1"), 1) << "AN1's pin after ALL_DIGITAL ON";
        EXPECT_EQ(sim.byte("S1"), c.digital) << c.select << " after ON";
        EXPECT_EQ(std::vector<int>({sim.byte("T1"), sim.byte("T2"), sim.byte("T3"), sim.byte("T4")}),
                  std::vector<int>({1, 0, 1, 0}))
            << "TOGGLE reads the pin back";
        EXPECT_EQ(sim.byte("P1"), 0) << "PULSOUT gives the pin back low";
        EXPECT_NEAR(sim.value("W3", 2), 511, 2) << "ADIN 3 at 2.5 V after ALL_DIGITAL ON";
        EXPECT_EQ(sim.byte("A2"), 0) << "AN1's pin after ALL_DIGITAL OFF";
        EXPECT_EQ(sim.byte("S2"), c.analogue) << c.select << " after OFF";
        EXPECT_EQ(sim.byte("CMCON"), 0) << "CMCON after OFF";
    }
}

// The 16F913/914/916/917 hold RC0..RC2 for the LCD module's bias voltages
// at reset (LCDCON's VLCDEN set): they read 0 whatever the port drives.
// ALL_DIGITAL ON gives them to the port (RA5 and RC3 were port pins
// already), OFF back to the module.
TEST(All_digital_14, TheLcdBiasPinsBecomePortPins) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F913", "16F914", "16F916", "16F917"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Run_at_crystal(
            device, 4,
            {"DIM C0 AS BYTE", "DIM C1 AS BYTE", "DIM A1 AS BYTE", "DIM C2 AS BYTE", "DIM L1 AS BYTE",
             "DIM L2 AS BYTE", "HIGH PORTC.0", "HIGH PORTC.1", "HIGH PORTC.2", "HIGH PORTC.3", "C0 = PORTC & 15",
             // Each HIGH writes the port as read back: RC0..RC2 again once
             // they are port pins.
             "ALL_DIGITAL ON", "HIGH PORTC.0", "HIGH PORTC.1", "HIGH PORTC.2", "HIGH PORTA.5", "C1 = PORTC & 15",
             "A1 = PORTA & 32", "L1 = LCDCON", "ALL_DIGITAL OFF", "C2 = PORTC & 15", "L2 = LCDCON"},
            {}, 20000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("C0"), 8) << "RC0..RC2 held by the LCD module at reset";
        EXPECT_EQ(sim.byte("C1"), 15) << "RC0..RC3 after ALL_DIGITAL ON";
        EXPECT_EQ(sim.byte("A1"), 32) << "RA5 after ALL_DIGITAL ON";
        EXPECT_EQ(sim.byte("L1") & 16, 0) << "VLCDEN after ON";
        EXPECT_EQ(sim.byte("C2"), 8) << "RC0..RC2 after ALL_DIGITAL OFF";
        EXPECT_EQ(sim.byte("L2") & 16, 16) << "VLCDEN after OFF";
    }
}

// On 12-bit parts without analogue inputs every form of the statement is
// warned and passed over, the switch word read with it; the program
// compiles and assembles.
TEST(All_digital_12, APartWithoutAnalogueInputsWarnsAndCompiles) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F508", "12F509", "16F505", "16F57"}) {
        for (const char* statement : {"ALL_DIGITAL ON", "ALL_DIGITAL = TRUE", "ALL_DIGITAL OFF"}) {
            SCOPED_TRACE(std::string(device) + ": " + statement);
            Chip_program program;
            ASSERT_TRUE(program.Compile({std::string("DEVICE ") + device, "DIM B AS BYTE", statement, "B = 1"}))
                << program.Report();
            const auto warnings = program.Result_lines_starting("Warning");
            ASSERT_EQ(warnings.size(), 1u) << program.Report();
            EXPECT_NE(warnings[0].find("No analogue ports on this device. ALL_DIGITAL Command ignored"),
                      std::string::npos)
                << warnings[0];
        }
    }
}

}  // namespace
}  // namespace quarlo::test
