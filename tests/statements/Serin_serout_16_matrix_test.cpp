// SERIN and SEROUT on 16-bit core parts at every crystal: 4, 20 and 40 MHz
// on the 18F452 at several baud rates each, and the 18F26K22; the bit-time
// sweep, 5, 7 and 9 data bits, and SERIN's margin for frames 4% slow or
// fast. Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Serin_serout_16_cases.h"

namespace quarlo::test {
namespace {

struct Ser16_case {
    const char* device;
    int xtal;
    int baud;
};

constexpr Ser16_case Ser16_matrix[] = {
    {"18F452", 4, 9600},  {"18F452", 4, 19200},  {"18F452", 4, 2400},     {"18F452", 20, 19200},
    {"18F452", 20, 2400}, {"18F452", 40, 9600},  {"18F452", 40, 38400},  {"18F26K22", 4, 9600},
    {"18F26K22", 20, 19200}, {"18F26K22", 40, 38400},
};

TEST(Serin_serout_16_matrix, SeroutAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (const Ser16_case& c : Ser16_matrix) Expect_serout_16(c.device, c.xtal, c.baud);
}

TEST(Serin_serout_16_matrix, BitTimesAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20, 40}) Expect_serout_bit_times_16("18F452", xtal);
    Expect_serout_bit_times_16("18F26K22", 16);
}

TEST(Serin_serout_16_matrix, SerinAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (const Ser16_case& c : Ser16_matrix) Expect_serin_16(c.device, c.xtal, c.baud);
}

TEST(Serin_serout_16_matrix, DataBitsAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (int xtal : {4, 20, 40})
        for (int bits : {5, 7, 9}) Expect_serial_data_16("18F452", xtal, bits);
}

TEST(Serin_serout_16_matrix, SerinRateMarginAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    for (const Ser16_case& c : Ser16_matrix)
        for (int percent : {-4, 4}) Expect_serin_rate_margin_16(c.device, c.xtal, c.baud, percent);
}

TEST(Serin_serout_16_matrix, EachFormAloneOnTheKSeriesPart) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    Expect_each_form_alone_16("18F26K22");
}

}  // namespace
}  // namespace quarlo::test
