// INKEY: a 4 x 4 keypad built in gpsim from sixteen switches between the
// row pins (bits 0 to 3 of the port, driven) and the column pins (bits 4 to
// 7, pulled up). The program reads INKEY once per pass and stops at PASSED;
// the test closes the switches of a pass before it and reads each key from
// gpsim's log of the writes of KEY.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Keypad_model.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

struct Keypad_pass {
    std::vector<int> keys;  // switches closed (row x 4 + column)
    int expected;
};

void Expect_keys(const std::string& device, const std::vector<Keypad_pass>& passes) {
    Chip_program program;
    const std::vector<std::string> lines = {"DEVICE " + device, "DECLARE XTAL 4", "DIM KEY AS BYTE",
                                            "LOOP:",            "KEY = INKEY",       "PASSED:",
                                            "GOTO LOOP"};
    ASSERT_TRUE(program.Compile(lines)) << device << "\n" << program.Report();
    const int k = Listing_address(program.Listing(), "KEY");
    ASSERT_GE(k, 0);
    Port_write_log log;
    auto options = Simulation_options::For(device, "PASSED", 1000000);
    options.setup_commands = {"module library libgpsim_modules"};
    for (const auto& command : Keypad_commands()) options.setup_commands.push_back(command);
    Keypad_close_only(options.setup_commands, passes.front().keys);
    for (const auto& command : log.Commands(k)) options.setup_commands.push_back(command);
    for (std::size_t i = 1; i < passes.size(); ++i) {
        Keypad_close_only(options.extra_commands, passes[i].keys);
        options.extra_commands.push_back("run");
    }
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.log;
    const auto keys = log.Writes();
    ASSERT_EQ(keys.size(), passes.size()) << device;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        std::string closed;
        for (int key : passes[i].keys) closed += " " + std::to_string(key);
        EXPECT_EQ(keys[i].value, passes[i].expected) << device << ": keys closed:" << (closed.empty() ? " none" : closed);
    }
}

// Every key alone, no key, and two keys: in one row the lower column wins,
// in two rows the lower row.
std::vector<Keypad_pass> Keypad_passes() {
    std::vector<Keypad_pass> passes = {{{}, 16}};
    for (int key = 0; key < 16; ++key) passes.push_back({{key}, key});
    passes.push_back({{6, 5}, 5});
    passes.push_back({{14, 7}, 7});
    passes.push_back({{}, 16});
    return passes;
}

TEST(Inkey_function, EachKeyOfTheKeypadOnA14BitDevice) {
    if (!Require_chip_tools()) return;
    Expect_keys("16F84", Keypad_passes());
}

TEST(Inkey_function, EachKeyOfTheKeypadOnA12BitDevice) {
    if (!Require_chip_tools()) return;
    Expect_keys("16C54", Keypad_passes());
}

}  // namespace
}  // namespace quarlo::test
