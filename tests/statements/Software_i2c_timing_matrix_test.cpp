// The timed software I2C bus at every crystal of each core: with SLOW_BUS a
// 100 kHz part's times, without it a 400 kHz part's, the clock released or
// (BUS_SCL) driven high. Run with QUARLO_FULL_MATRIX set (label `full`).
#include "support/Test_support.h"

#include "Software_i2c_timing.h"

namespace quarlo::test {
namespace {

void Expect_timed_bus_at(const char* device, std::initializer_list<int> crystals) {
    for (const int xtal : crystals) {
        for (const bool slow : {true, false}) {
            for (const bool bus_scl : {false, true}) {
                std::vector<std::string> declares;
                if (slow) declares.push_back("DECLARE SLOW_BUS ON");
                if (bus_scl) declares.push_back("DECLARE BUS_SCL ON");
                Expect_timed_bus({device, xtal, declares, slow ? &Standard_mode_bus : &Fast_mode_bus});
            }
        }
    }
}

TEST(Software_i2c_timing_matrix, FourteenBitCoreAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    Expect_timed_bus_at("16F877A", {4, 8, 10, 12, 16, 20});
}

TEST(Software_i2c_timing_matrix, SixteenBitCoreAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    Expect_timed_bus_at("18F452", {4, 10, 16, 20, 25, 32, 40, 64});
}

// The 12-bit core has no SLOW_BUS: a 100 kHz part's times at 4 MHz, a
// 400 kHz part's at the faster crystals.
TEST(Software_i2c_timing_matrix, TwelveBitCoreAtEveryCrystal) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run the full matrix";
    if (!Require_chip_tools()) return;
    Expect_timed_bus({"16F505", 4, {}, &Standard_mode_bus});
    for (const int xtal : {8, 10, 12, 16, 20}) Expect_timed_bus({"16F505", xtal, {}, &Fast_mode_bus});
}

}  // namespace
}  // namespace quarlo::test
