// The software I2C bus on the chip, timed: the bus of a program that writes,
// reads at random through BUSIN and uses the bare bus statements, decoded
// from the writes to the pins' registers with the time of every condition
// and bit, held to the I2C timing of the part it is written for: a 100 kHz
// part at 4 MHz on the 12-bit core and, with SLOW_BUS, at 20 MHz and at a
// PIC18's 40 MHz; a 400 kHz part without SLOW_BUS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Software_i2c_timing.h"

namespace quarlo::test {
namespace {

TEST(Software_i2c_timing, RandomReadKeepsTheBusTimes) {
    if (!Require_chip_tools()) return;
    const Timed_bus_case cases[] = {
        // The repeated start's set-up is the 12-bit core's tightest time.
        {"16F505", 4, {}, &Standard_mode_bus, true},
        {"16F877A", 20, {"DECLARE SLOW_BUS ON"}, &Standard_mode_bus, true},
        {"18F452", 20, {"DECLARE SLOW_BUS ON"}, &Standard_mode_bus, true},
        {"18F452", 40, {"DECLARE SLOW_BUS ON"}, &Standard_mode_bus, true},
        {"16F877A", 20, {}, &Fast_mode_bus},
        {"18F452", 20, {}, &Fast_mode_bus},
        {"18F452", 40, {}, &Fast_mode_bus, true},
    };
    for (const auto& c : cases) Expect_timed_bus(c);
}

// The check names each interval shorter than the model's time, from bus
// levels made up for it (cycles at 4 MHz: a microsecond each).
TEST(Software_i2c_timing, TheCheckNamesEveryIntervalTooShort) {
    struct Case {
        const char* name;
        std::vector<Bus_levels> changes;  // {cycle, SDA, SCL}
        std::string violation;            // "" none
    };
    // A start, two bits 0 (SDA held low, clocked), a stop: every interval 5 us.
    const std::vector<Bus_levels> good = {{10, false, true}, {15, false, false}, {20, false, true},
                                          {25, false, false}, {30, false, true}, {35, true, true}};
    const Case cases[] = {
        {"all long enough", good, ""},
        {"start hold", {{10, false, true}, {13, false, false}}, "start hold 3.00 us from 10.00 us"},
        {"SCL high", {{10, false, true}, {15, false, false}, {20, false, true}, {23, false, false}},
         "SCL high 3.00 us from 20.00 us"},
        {"SCL low", {{10, false, true}, {15, false, false}, {19, false, true}}, "SCL low 4.00 us from 15.00 us"},
        {"data set-up", {{10, false, true}, {15, false, false}, {22, true, false}, {22, true, true}},
         "data set-up 0.00 us from 22.00 us"},
        {"repeated start set-up", {{10, false, true}, {15, false, false}, {16, true, false}, {21, true, true},
                                   {25, false, true}},
         "repeated start set-up 4.00 us from 21.00 us"},
        {"stop set-up", {{10, false, true}, {15, false, false}, {21, false, true}, {24, true, true}},
         "stop set-up 3.00 us from 21.00 us"},
        {"bus free", {{10, false, true}, {15, false, false}, {21, false, true}, {26, true, true},
                      {30, false, true}},
         "bus free 4.00 us from 26.00 us"},
    };
    for (const auto& c : cases) {
        const Bus_timing_check check = Check_bus_timing(c.changes, Standard_mode_bus, 4);
        if (c.violation.empty()) {
            EXPECT_TRUE(check.violations.empty()) << c.name << ": " << ::testing::PrintToString(check.violations);
            continue;
        }
        ASSERT_EQ(check.violations.size(), 1u) << c.name << ": " << ::testing::PrintToString(check.violations);
        EXPECT_EQ(check.violations[0].substr(0, c.violation.size()), c.violation) << c.name;
    }
    // One cycle stricter, a 4.7 us time needs 6 cycles: both SCL lows of
    // the good bus are short, its 4.0 us times still hold in 5.
    const Bus_timing_check stricter = Check_bus_timing(good, Standard_mode_bus, 4, 1);
    ASSERT_EQ(stricter.violations.size(), 2u) << ::testing::PrintToString(stricter.violations);
    for (const std::string& v : stricter.violations) EXPECT_EQ(v.substr(0, 8), "SCL low ") << v;
    // The good bus decoded with its times: a start, two bits 0, a stop.
    EXPECT_EQ(Decode_bus_trace(good, 4).timed, "10.00 us  S\n20.00 us  bit 0\n30.00 us  bit 0\n35.00 us  P\n");
}

}  // namespace
}  // namespace quarlo::test
