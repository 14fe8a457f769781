// The timed statements at the other crystals of each core, with the
// largest arguments (65535 milliseconds and microseconds, 65535 units, 255
// SOUND units: long in gpsim), measured as Timed_statements_test.cpp
// measures them; and the PIC18 tones at 40 MHz. Run with QUARLO_FULL_MATRIX
// set (label `full`).
#include "support/Test_support.h"

#include "Timed_statements_cases.h"
#include "support/Full_matrix.h"

namespace quarlo::test {
namespace {

QUARLO_FULL_MATRIX_TEST(Timed_statements_matrix_12, Baseline16F505) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 8, 20}) timed::Expect_timed_statements("16F505", xtal, xtal == 4);
}

QUARLO_FULL_MATRIX_TEST(Timed_statements_matrix_14, Midrange16F877A) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 10, 20}) timed::Expect_timed_statements("16F877A", xtal, xtal == 4);
}

QUARLO_FULL_MATRIX_TEST(Timed_statements_matrix_16, Pic18F452) {
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 10, 20, 40}) timed::Expect_timed_statements("18F452", xtal, xtal == 4);
}

}  // namespace
}  // namespace quarlo::test
