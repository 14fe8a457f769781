// A hardware interrupt handler is the handler wherever it stands in the
// source: written above its ON_INTERRUPT line or below it, a handler that
// multiplies, divides and sends a byte with RSOUT keeps the library's work
// bytes for the interrupted program, which multiplies and divides DWORDs with
// Timer0 running. Run in gpsim on both cores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The main program's results, worked out by hand: PP = NN * 32100 for NN = 1
// to 300, so the last product is 300 * 32100 = 9630000 and the products add
// up to 32100 * (300 * 301 / 2) = 32100 * 45150 = 1449315000; the loop leaves
// NN at 301. Each product is also checked against a running sum of 32100s
// (HP_BAD) and divided back (HP_QBAD).
constexpr int64_t Last_product = 9630000;
constexpr int64_t Sum_of_products = 1449315000;

// Timer0 interrupts every 16384 cycles (prescaler 1:64); the handler clears
// its flag, counts, multiplies, divides and sends one character, and ends
// with CONTEXT RESTORE on both cores.
Lines Handler_program(const std::string& device, bool handler_above) {
    const bool pic18 = device != "16F877A";
    Lines p = {"DEVICE " + device, "DECLARE XTAL 20"};
    if (pic18) p.insert(p.end(), {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else p.push_back("CONFIG HS_OSC, WDT_OFF, LVP_OFF");
    p.insert(p.end(), {"DIM HP_TICKS AS WORD", "DIM HP_T7 AS WORD", "DIM HP_TQ AS WORD", "DIM HP_NN AS DWORD",
                       "DIM HP_MM AS DWORD", "DIM HP_PP AS DWORD", "DIM HP_SS AS DWORD", "DIM HP_SUM AS DWORD",
                       "DIM HP_BAD AS WORD", "DIM HP_QBAD AS WORD"});
    if (!handler_above) p.push_back("ON_INTERRUPT GOTO HP_ISR");
    p.insert(p.end(), {"GOTO HP_START", "HP_ISR:", "  INTCON.2 = 0", "  HP_TICKS = HP_TICKS + 1",
                       "  HP_T7 = HP_TICKS * 7", "  HP_TQ = HP_TICKS / 3", "  RSOUT \"K\"", "  CONTEXT RESTORE",
                       "HP_START:"});
    if (handler_above) p.push_back("ON_INTERRUPT GOTO HP_ISR");
    p.insert(p.end(), {"HP_MM = 32100", pic18 ? "T0CON = %11000101" : "OPTION_REG = %10000101",
                       "INTCON = %10100000", "FOR HP_NN = 1 TO 300", "  HP_PP = HP_NN * HP_MM",
                       "  HP_SS = HP_SS + HP_MM", "  HP_SUM = HP_SUM + HP_PP",
                       "  IF HP_PP <> HP_SS THEN HP_BAD = HP_BAD + 1",
                       "  IF HP_PP / HP_MM <> HP_NN THEN HP_QBAD = HP_QBAD + 1", "NEXT", "INTCON = 0", "HP_FIN:",
                       "STOP"});
    return p;
}

TEST(Handler_placement, AHandlerAboveOrBelowOnInterruptKeepsTheMainProgramsArithmetic) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "18F452"})
        for (const bool above : {true, false}) {
            const std::string where = std::string(device) + ", handler " + (above ? "above" : "below") +
                                      " its ON_INTERRUPT line";
            Chip_program program;
            ASSERT_TRUE(program.Compile(Handler_program(device, above))) << where << program.Report();
            const Simulation sim = program.Run(device, "HP_FIN", 6000000);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << where << ": the main program did not finish\n" << sim.log;
            const int64_t ticks = Value_by_byte_names(sim, "HP_TICKS", 2);
            EXPECT_GT(ticks, 10) << where << ": the handler ran too seldom to show anything";
            EXPECT_EQ(Value_by_byte_names(sim, "HP_NN", 4), 301) << where;
            EXPECT_EQ(Value_by_byte_names(sim, "HP_PP", 4), Last_product) << where;
            EXPECT_EQ(Value_by_byte_names(sim, "HP_SS", 4), Last_product) << where;
            EXPECT_EQ(Value_by_byte_names(sim, "HP_SUM", 4), Sum_of_products) << where;
            EXPECT_EQ(Value_by_byte_names(sim, "HP_BAD", 2), 0) << where << ": products spoilt by the handler";
            EXPECT_EQ(Value_by_byte_names(sim, "HP_QBAD", 2), 0) << where << ": quotients spoilt by the handler";
            // The handler's own results, of its last run.
            EXPECT_EQ(Value_by_byte_names(sim, "HP_T7", 2), ticks * 7) << where;
            EXPECT_EQ(Value_by_byte_names(sim, "HP_TQ", 2), ticks / 3) << where;
        }
}

}  // namespace
}  // namespace quarlo::test
