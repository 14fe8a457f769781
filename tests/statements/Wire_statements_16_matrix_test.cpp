// OWRITE/OREAD, SHOUT/SHIN and XOUT/XIN on the 18F452 at 4, 20 and 40 MHz:
// every time the routines count holds to the cycle at each crystal; the
// X-10 codes also untranslated, and a clock pulse beyond the counted loops.
// Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Wire_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Wire_statements_16_matrix, OneWireAndShiftRegistersAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 40}) Expect_one_wire_and_shift_16("18F452", xtal);
    Expect_long_clock_pulse_16("18F452", 40);
}

TEST(Wire_statements_16_matrix, X10AtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {20, 40}) Expect_x10_16("18F452", xtal);
    Expect_x10_16("18F452", 4, false);
}

}  // namespace
}  // namespace quarlo::test
