// Statements on pins that start analogue, on the chip: ADIN after
// ALL_DIGITAL ON makes its channel analogue without taking more pins than
// it needs (ADCON1's port configuration), ADIN of one of the converter's
// own inputs sets its channel field, and INKEY on a keypad port whose pins
// start analogue (16F88: RB6 and RB7 are AN5 and AN6).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Keypad_model.h"

namespace quarlo::test {
namespace {

// ADCON1 PCFG3..0: after ALL_DIGITAL ON (0111), ADIN 5 takes AN0..AN5 (1001)
// and leaves RE1 and RE2 digital, so HIGH PORTE.1 then LOW PORTE.2 (a
// read-modify-write of port E) keeps RE1 high; ADIN 6 then takes every pin
// (0000). A configuration of the program's own (1011: AN0..AN5 with both
// references) is kept by a later ADIN 6. AN5 (RE0) carries 2.5 V. The same
// program on the 16- and 14-bit core.
TEST(Adin_port_configuration, AdinAfterAllDigitalTakesTheSmallestConfigurationHoldingItsChannel) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup half",
                                            "half.voltage = 2.5", "node n5", "attach n5 half.pin porte0"};
    const std::vector<std::string> lines = {
        "DECLARE ADIN_STIME 20", "DECLARE ADIN_RES 8", "DIM READ5 AS BYTE",  "DIM PINS_E AS BYTE", "DIM CFG5 AS BYTE",
        "DIM READ6 AS BYTE",       "DIM CFG6 AS BYTE",   "DIM OWN AS BYTE",  "ALL_DIGITAL ON",     "HIGH PORTE.1",
        "READ5 = ADIN 5",          "LOW PORTE.2",        "PINS_E = PORTE & 7", "CFG5 = ADCON1",    "READ6 = ADIN 6",
        "CFG6 = ADCON1",         "ADCON1 = 11",        "READ6 = ADIN 6",     "OWN = ADCON1"};
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::string failure;
        const Simulation sim = Run_at_crystal(device, 4, lines, setup, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("PINS_E"), 2) << "RE1 high, RE2 low, RE0 analogue";
        EXPECT_EQ(sim.byte("CFG5"), 9) << "ADCON1 after ADIN 5";
        EXPECT_NEAR(sim.byte("READ5"), 128, 2) << "ADIN 5 at 2.5 V";
        EXPECT_EQ(sim.byte("CFG6"), 0) << "ADCON1 after ADIN 6";
        EXPECT_EQ(sim.byte("OWN"), 11) << "the program's own ADCON1 after ADIN 6";
    }
}

struct Internal_input_case {
    const char* device;
    int channel;
    int field_shift;  // the channel field's lowest bit in ADCON0
    int field_mask;
};

// A constant channel that is one of the converter's own inputs (16F690 13:
// the 0.6 V reference; 16F887 15: the same; 18F26K22 30: the fixed
// reference; 18F14K22 15 and 14: the fixed reference and the DAC) compiles
// and selects it: ADCON0's channel field holds it after the conversion.
TEST(Adin_port_configuration, AnInternalInputIsSelectedByItsNumber) {
    if (!Require_chip_tools()) return;
    const Internal_input_case cases[] = {
        {"16F690", 13, 2, 15},
        {"16F887", 15, 2, 15},
        {"18F26K22", 30, 2, 31},
        {"18F14K22", 15, 2, 15},
        {"18F14K22", 14, 2, 15},
    };
    for (const Internal_input_case& c : cases) {
        SCOPED_TRACE(c.device);
        std::string failure;
        const Simulation sim =
            Run_at_crystal(c.device, 4,
                           {"DECLARE ADIN_STIME 20", "DIM REF AS WORD", "DIM CON0 AS BYTE",
                            "ADIN " + std::to_string(c.channel) + ", REF", "CON0 = ADCON0"},
                           {}, 100000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ((sim.byte("CON0") >> c.field_shift) & c.field_mask, c.channel) << "ADCON0's channel field";
    }
}

// INKEY on the 16F88, whose keypad port B has RB6 and RB7 analogue at
// reset: without ALL_DIGITAL the statement warns of both pins; with it the
// scan reads the columns: 16 with no key pressed, the key's number with
// one.
TEST(Inkey_on_analogue_pins, TheKeypadOfThe16F88WarnsWithoutAllDigitalAndReadsWithIt) {
    if (!Require_chip_tools()) return;
    Chip_program warned;
    ASSERT_TRUE(warned.Compile({"DEVICE 16F88", "DIM KEY AS BYTE", "KEY = INKEY"})) << warned.Report();
    const std::string text = " is analogue at reset: use ALL_DIGITAL or set the analogue selects! ***";
    EXPECT_EQ(warned.Result_lines_starting("Warning"),
              (std::vector<std::string>{"Warning! Line [3]\tIn file [prog.bas]\t\t*** PORTB.6" + text,
                                        "Warning! Line [3]\tIn file [prog.bas]\t\t*** PORTB.7" + text}));
    for (const auto& [keys, expected] : std::vector<std::pair<std::vector<int>, int>>{{{}, 16}, {{6}, 6}, {{13}, 13}}) {
        std::vector<std::string> setup = {"module library libgpsim_modules"};
        for (const std::string& command : Keypad_commands()) setup.push_back(command);
        Keypad_close_only(setup, keys);
        std::string failure;
        const Simulation sim =
            Run_at_crystal("16F88", 4, {"ALL_DIGITAL ON", "DIM KEY AS BYTE", "KEY = INKEY"}, setup, 20000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("KEY"), expected) << "keys closed: " << (keys.empty() ? "none" : std::to_string(keys[0]));
    }
}

}  // namespace
}  // namespace quarlo::test
