// BUTTON: debounce, auto-repeat and the jump to the label, run in gpsim with
// the button as a gpsim switch between the input pin (pulled up) and an
// output pin held low, so a closed switch reads 0 (a down state of 0). The
// program calls two BUTTON statements once per pass and stops at PASSED; the
// test closes or opens the switch before each pass and reads the workspace
// values and the jumps from gpsim's log of their writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

struct Button_pass {
    bool pressed;
    int w1;     // BUTTON PORTB.0, 0, 3, 2, W1, 1, J1: delay 3, rate 2, jump when pressed
    bool j1;
    int w2;     // BUTTON 0, 0, 0, 5, W2, 0, J2: delay 0, rate 5, jump when not pressed
    bool j2;
    bool debounced;  // the pass waited BUTTON_DELAY ms
};

// The switch is open for the first pass; each pass sets it first.
void Expect_button_passes(const std::string& device, const std::vector<Button_pass>& passes) {
    Chip_program program;
    const std::vector<std::string> lines = {
        "DEVICE " + device, "DECLARE XTAL 4", "DECLARE BUTTON_DELAY 5",
        "DIM W1 AS BYTE", "DIM W2 AS BYTE", "DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM RV AS BYTE",
        "W1 = 0", "W2 = 0", "LOW PORTB.7",
        "LOOP:", "R1 = 0", "BUTTON PORTB.0, 0, 3, 2, W1, 1, J1", "GOTO N1", "J1: R1 = 1",
        "N1:", "R2 = 0", "BUTTON 0, 0, 0, 5, W2, 0, J2", "GOTO N2", "J2: R2 = 1",
        "N2:", "RV = R1 * 2 + R2", "PASSED:", "GOTO LOOP"};
    ASSERT_TRUE(program.Compile(lines)) << device << "\n" << program.Report();
    const std::string listing = program.Listing();
    const int w1 = Listing_address(listing, "W1"), w2 = Listing_address(listing, "W2"),
              rv = Listing_address(listing, "RV");
    ASSERT_TRUE(w1 >= 0 && w2 >= 0 && rv >= 0);
    Port_write_log log;
    auto options = Simulation_options::For(device, "PASSED", 5000000);
    options.setup_commands = {"module library libgpsim_modules", "module load pullup pu", "module load switch sw",
                              "node button", "node ground", "attach button portb0 sw.A pu.pin",
                              "attach ground portb7 sw.B", "sw.state = false"};
    for (const auto& command : log.Commands(std::vector<int>{w1, w2, rv})) options.setup_commands.push_back(command);
    // The first pass runs with the switch open; the others set it first.
    for (std::size_t i = 1; i < passes.size(); ++i) {
        options.extra_commands.push_back(std::string("sw.state = ") + (passes[i].pressed ? "true" : "false"));
        options.extra_commands.push_back("run");
    }
    ASSERT_FALSE(passes.front().pressed);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.log;
    // The two workspaces are set to 0 once before the passes.
    auto ws1 = log.Writes(w1), ws2 = log.Writes(w2);
    const auto results = log.Writes(rv);
    ASSERT_EQ(results.size(), passes.size()) << device;
    ASSERT_EQ(ws1.size(), passes.size() + 1) << device;
    ASSERT_EQ(ws2.size(), passes.size() + 1) << device;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const auto& p = passes[i];
        const std::string what = device + " pass " + std::to_string(i + 1) + (p.pressed ? " (pressed)" : " (released)");
        EXPECT_EQ(ws1[i + 1].value, p.w1) << what << ": first workspace";
        EXPECT_EQ(ws2[i + 1].value, p.w2) << what << ": second workspace";
        EXPECT_EQ((results[i].value >> 1) & 1, p.j1 ? 1 : 0) << what << ": jump of the first BUTTON";
        EXPECT_EQ(results[i].value & 1, p.j2 ? 1 : 0) << what << ": jump of the second BUTTON";
        if (i == 0) continue;
        // A debounce of 5 ms is 5000 cycles at 4 MHz; a pass without one is
        // a few hundred.
        const uint64_t pass_cycles = results[i].cycle - results[i - 1].cycle;
        if (p.debounced) EXPECT_GE(pass_cycles, 5000u) << what << ": debounce";
        else EXPECT_LT(pass_cycles, 1000u) << what << ": no debounce";
    }
}

// Delay 3 and rate 2: the first press jumps after the debounce and loads
// the delay, which counts down without jumping; at 1 the rate is loaded and
// the jump repeats. Delay 0: no debounce; the 14-bit routine loads 254 and
// counts down from it, the 12-bit one loads 255, which never repeats.
TEST(Button_statement, DebouncesRepeatsAndJumpsOnA14BitDevice) {
    if (!Require_chip_tools()) return;
    Expect_button_passes("16F84", {
                                      {false, 0, false, 0, true, false},
                                      {false, 0, false, 0, true, false},
                                      {true, 3, true, 254, false, true},
                                      {true, 2, false, 253, true, false},
                                      {true, 1, false, 252, true, false},
                                      {true, 2, true, 251, true, false},
                                      {true, 1, false, 250, true, false},
                                      {true, 2, true, 249, true, false},
                                      {false, 0, false, 0, true, false},
                                      {true, 3, true, 254, false, true},
                                      {true, 2, false, 253, true, false},
                                  });
}

TEST(Button_statement, DebouncesRepeatsAndJumpsOnA12BitDevice) {
    if (!Require_chip_tools()) return;
    Expect_button_passes("16C54", {
                                      {false, 0, false, 0, true, false},
                                      {false, 0, false, 0, true, false},
                                      {true, 3, true, 255, false, true},
                                      {true, 2, false, 255, true, false},
                                      {true, 1, false, 255, true, false},
                                      {true, 2, true, 255, true, false},
                                      {true, 1, false, 255, true, false},
                                      {true, 2, true, 255, true, false},
                                      {false, 0, false, 0, true, false},
                                      {true, 3, true, 255, false, true},
                                      {true, 2, false, 255, true, false},
                                  });
}

}  // namespace
}  // namespace quarlo::test
