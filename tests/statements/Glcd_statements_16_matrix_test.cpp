// The graphic display statements on 16-bit core parts at every crystal:
// every case at 4, 20 and 40 MHz on the 18F452, and on the 18F26K22 (its
// pins analogue at reset, its ANSEL registers below the access bank's SFRs).
// Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Glcd_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Glcd_statements_16_matrix, EveryCaseAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools(true)) return;
    for (int xtal : {4, 20, 40}) {
        Expect_glcd_drawing_16("18F452", xtal, false);
        Expect_glcd_drawing_16("18F452", xtal, true);
        Expect_glcd_print_16("18F452", xtal);
        Expect_glcd_eeprom_font_16("18F452", xtal, false);
        Expect_glcd_delays_16("18F452", xtal, true);
    }
}

TEST(Glcd_statements_16_matrix, KSeriesPart) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools(true)) return;
    Expect_glcd_drawing_16("18F26K22", 20, true);
    Expect_glcd_print_16("18F26K22", 20);
    Expect_glcd_eeprom_font_16("18F26K22", 20, false);
    Expect_glcd_delays_16("18F26K22", 20, false);
}

}  // namespace
}  // namespace quarlo::test
