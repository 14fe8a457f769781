// The peripheral statements on 16-bit core parts at every crystal: the
// serial and LCD statements at 4, 20 and 40 MHz on the 18F452, ADIN and the
// I2C buses at 4 and 20 MHz, and the USART, MSSP, A/D, HPWM and pulse
// statements on the 18F26K22. Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Io_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Io_statements_16_matrix, SerialAndLcdAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20, 40}) {
        Expect_serial_output_16("18F452", xtal);
        Expect_serial_input_16("18F452", xtal);
        Expect_print_16("18F452", xtal);
    }
}

TEST(Io_statements_16_matrix, AdinAndBusesAtFourAndTwentyMegahertz) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_adin_statement_16("18F452", xtal);
        Expect_i2c_16("18F452", xtal, true);
        Expect_i2c_16("18F452", xtal, false);
    }
}

TEST(Io_statements_16_matrix, KSeriesUsartMsspAndAdc) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20}) {
        Expect_serial_output_16("18F26K22", xtal);
        Expect_serial_input_16("18F26K22", xtal);
        Expect_adin_statement_16("18F26K22", xtal);
        Expect_i2c_16("18F26K22", xtal, false);
    }
}

TEST(Io_statements_16_matrix, KSeriesHpwmAndPulses) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    Expect_hpwm_16("18F26K22");
    Expect_pulses_16("18F26K22");
}

}  // namespace
}  // namespace quarlo::test
