// Routines of the 14-bit library run whole on the chip (quarlo_cc, gpasm,
// gpsim):
//   - HSERIN's time-out lasts the milliseconds it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

// HSERIN with no byte coming times out after the milliseconds it names:
// Timer 1 counts the instruction cycles from the statement's start to the
// time-out label, and they are the milliseconds' cycles to within the few
// that loading the time and starting and stopping the timer take.
TEST(Library_faults_14, HserinTimeOutIsExact) {
    if (!Require_chip_tools()) return;
    struct Case {
        int xtal;
        int ms;
    };
    // Timer 1 counts to 65535: at most 65 ms at 4 MHz, 13 ms at 20 MHz.
    for (const Case c : {Case{4, 1}, Case{4, 5}, Case{4, 60}, Case{20, 1}, Case{20, 2}, Case{20, 13}}) {
        const std::vector<std::string> lines = {
            "DECLARE HSERIAL_BAUD 9600", "DIM B AS BYTE", "DIM TL AS BYTE", "DIM TH AS BYTE",
            "TMR1H = 0 : TMR1L = 0 : T1CON = 1", "HSERIN " + std::to_string(c.ms) + ", TLAB, [B]", "TLAB:",
            "T1CON = 0", "TL = TMR1L : TH = TMR1H"};
        std::string failure;
        const Simulation sim = Run_at_crystal("16F877A", c.xtal, lines, {}, 2000000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        const int cycles = sim.byte("TL") + 256 * sim.byte("TH");
        const int wanted = 250 * c.xtal * c.ms;
        EXPECT_NEAR(cycles, wanted, 10) << c.xtal << " MHz, " << c.ms << " ms";
    }
}

}  // namespace
}  // namespace quarlo::test
