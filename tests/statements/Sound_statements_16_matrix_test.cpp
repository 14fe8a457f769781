// The tone statements on 16-bit core parts at the other crystals: the
// 18F452 at 10, 20 and 40 MHz, the 18F26K22 at 20 MHz and the tones on the
// 18F4550 at 48 MHz. Run with
// QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Sound_statements_16_cases.h"
#include "support/Full_matrix.h"

namespace quarlo::test {
namespace {

QUARLO_FULL_MATRIX_TEST(Sound_statements_16_matrix, TonesAndSoundsAtEveryCrystal) {
    if (!Require_chip_tools()) return;
    tone16::Expect_tones_16("18F452", 10);
    for (int xtal : {20, 40}) {
        tone16::Expect_tones_16("18F452", xtal);
        tone16::Expect_sounds_16("18F452", xtal);
    }
    tone16::Expect_tones_16("18F26K22", 20);
    tone16::Expect_sounds_16("18F26K22", 20);
    tone16::Expect_tones_16("18F4550", 48);
}

}  // namespace
}  // namespace quarlo::test
