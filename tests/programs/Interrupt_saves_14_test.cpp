// Hardware interrupt handlers on the 14-bit core that use the library,
// compiled by quarlo_cc, assembled by gpasm and run in gpsim: a handler keeps,
// for the interrupted program, the library's work bytes and the compiler's
// temporaries its lines use (all of them when it calls a routine), in save
// bytes of its own, so the main program's arithmetic comes out whole; a
// handler that uses neither costs what it cost before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// A Timer0 handler (every 512 cycles) runs one library-using statement
// while the main program multiplies N by a variable for N = 1 to 300 and
// checks each product against a running sum, and divides it back.
struct Handler_case {
    const char* what;
    const char* device;
    Lines handler;  // the handler's statements after the flag is cleared
};

Lines Handler_program(const Handler_case& c) {
    Lines p = {"DEVICE " + std::string(c.device), "XTAL = 20", "CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF",
               "DIM PAD[40] AS BYTE", "DIM ARR[100] AS BYTE", "DIM TICKS AS WORD", "DIM K AS BYTE",
               "DIM HQ AS WORD", "DIM HW AS WORD", "DIM HB AS BYTE", "DIM NN AS WORD", "DIM MM AS WORD",
               "DIM PP AS WORD", "DIM SS AS WORD", "DIM BAD AS WORD", "DIM QBAD AS WORD", "ON_INTERRUPT ISR",
               "GOTO START", "ISR:", "  INTCON.2 = 0", "  TICKS = TICKS + 1"};
    for (const std::string& line : c.handler) p.push_back("  " + line);
    const Lines main = {"  CONTEXT RESTORE", "START:", "MM = 213", "SS = 0", "OPTION_REG = %10000000",
                        "INTCON = %10100000", "FOR NN = 1 TO 300", "  PP = NN * MM", "  SS = SS + MM",
                        "  IF PP <> SS THEN BAD = BAD + 1", "  IF PP / MM <> NN THEN QBAD = QBAD + 1", "NEXT",
                        "INTCON.7 = 0", "DONE_HERE:", "STOP"};
    p.insert(p.end(), main.begin(), main.end());
    return p;
}

TEST(Interrupt_saves_14, HandlersUsingTheLibraryLeaveTheMainProgramsArithmeticWhole) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const Handler_case cases[] = {
        {.what = "a store into a bank-crossing array",
         .device = "16F877A",
         .handler = {"K = (TICKS & 63) + 30", "ARR[K] = TICKS"}},
        {.what = "a division", .device = "16F877A", .handler = {"HQ = TICKS / 3"}},
        {.what = "a WORD comparison",
         .device = "16F877A",
         .handler = {"HW = TICKS * 5", "IF HW >= 1000 THEN HB = HB + 1"}},
        {.what = "a store into a bank-crossing array",
         .device = "16F628A",
         .handler = {"K = (TICKS & 63) + 30", "ARR[K] = TICKS"}},
    };
    for (const Handler_case& c : cases) {
        const std::string what = std::string(c.device) + ", " + c.what;
        std::string output;
        const Simulation sim = Simulate_basic(Program_text(Handler_program(c)),
                                              Simulation_options::For(c.device, "DONE_HERE", 3000000), &output);
        EXPECT_TRUE(sim.ok() && sim.reached_label) << what << "\n" << output << sim.assembler_errors;
        EXPECT_GT(sim.value("TICKS", 2), 100) << what << ": the handler ran too seldom to show anything";
        EXPECT_EQ(sim.value("NN", 2), 301) << what;
        EXPECT_EQ(sim.value("BAD", 2), 0) << what << ": products spoilt by the handler";
        EXPECT_EQ(sim.value("QBAD", 2), 0) << what << ": quotients spoilt by the handler";
    }
}

}  // namespace
}  // namespace quarlo::test
