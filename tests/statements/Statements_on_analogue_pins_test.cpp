// Statements on pins that start analogue, on the chip: ADIN after
// ALL_DIGITAL ON makes its channel analogue without taking more pins than
// it needs (ADCON1's port configuration).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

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

}  // namespace
}  // namespace quarlo::test
