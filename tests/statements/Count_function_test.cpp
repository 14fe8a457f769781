// COUNT as a value on the chip: a gpsim stimulus on RB0 gives a burst of a
// known number of rising edges inside the window of each COUNT in turn
// (every window 10 ms, the bursts in the middle of theirs), and each count
// lands in a target of another kind: BYTE, WORD, DWORD (14-bit core), BIT
// (bit 0), an array element; by Port.Bit and by pin number; on the 14-bit
// and the 12-bit core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct Count_case {
    std::string statement;  // the assignment of the count
    int edges;              // rising edges in its window
    std::string variable;   // what to read
    int size;               // its bytes
    int64_t expected;
};

// The stimulus: burst k of edges[k] pulses (100 cycles high, 200 low)
// starting 25 % into window k.
std::vector<std::string> Bursts(const std::vector<Count_case>& cases, uint64_t window) {
    std::string points;
    for (size_t k = 0; k < cases.size(); ++k) {
        uint64_t t = k * window + window / 4;
        for (int e = 0; e < cases[k].edges; ++e, t += 300)
            points += (points.empty() ? "" : ", ") + std::to_string(t) + ", 1, " + std::to_string(t + 100) + ", 0";
    }
    return {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "{ " + points + " }", "name bursts",
            "end", "node rb0", "attach rb0 bursts portb0"};
}

void Expect_counts(const std::string& device, int xtal, const std::vector<Count_case>& cases,
                   const std::vector<std::string>& declarations) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), declarations.begin(), declarations.end());
    for (const auto& c : cases) source.push_back(c.statement);
    // The BIT results and the element read through bytes.
    source.insert(source.end(), {"BTB = BT", "BUB = BU", "AE = A[1]", "DONE:", "END"});
    Chip_program program;
    ASSERT_TRUE(program.Compile(source)) << where << "\n" << program.Report();
    const uint64_t window = 10 * 250 * static_cast<uint64_t>(xtal);
    auto options = Simulation_options::For(device, "DONE", window * (cases.size() + 1));
    options.setup_commands = Bursts(cases, window);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << sim.log;
    for (const auto& c : cases) {
        EXPECT_EQ(sim.value(c.variable, c.size), c.expected) << where << ", " << c.statement;
    }
}

TEST(Count_function_on_chip, CountsAKnownBurstIntoEveryTargetKind14) {
    if (!Require_chip_tools()) return;
    const std::vector<Count_case> cases = {
        {"W1 = COUNT PORTB.0, 10", 17, "W1", 2, 17},   {"B1 = COUNT PORTB.0, 10", 5, "B1", 1, 5},
        {"D1 = COUNT 0, W10", 9, "D1", 4, 9},          {"BT = COUNT PORTB.0, 10", 3, "BTB", 1, 1},
        {"BU = COUNT PORTB.0, 10", 4, "BUB", 1, 0},     
        {"A[1] = COUNT PORTB.0, 10", 7, "AE", 1, 7},  {"W2 = COUNT PORTB.0, 10", 0, "W2", 2, 0},
    };
    for (int xtal : {4, 20})
        Expect_counts("16F877A", xtal, cases,
                      {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W10 AS WORD", "DIM B1 AS BYTE", "DIM D1 AS DWORD",
                       "DIM BT AS BIT", "DIM BU AS BIT", "DIM BTB AS BYTE", "DIM BUB AS BYTE", "DIM AE AS BYTE", "DIM A[3] AS BYTE",
                       "W10 = 10", "W2 = 99", "BU = 1", "D1 = 70000", "TRISB = 255"});
}

TEST(Count_function_on_chip, CountsAKnownBurstIntoEveryTargetKind12) {
    if (!Require_chip_tools()) return;
    const std::vector<Count_case> cases = {
        {"W1 = COUNT PORTB.0, 10", 17, "W1", 2, 17}, {"B1 = COUNT PORTB.0, 10", 5, "B1", 1, 5},
        {"W2 = COUNT 0, 10", 9, "W2", 2, 9},         {"BT = COUNT PORTB.0, 10", 3, "BTB", 1, 1},
        {"BU = COUNT PORTB.0, 10", 4, "BUB", 1, 0},   {"A[1] = COUNT PORTB.0, 10", 7, "AE", 1, 7},
    };
    for (int xtal : {4, 20})
        Expect_counts("16C54", xtal, cases,
                      {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM B1 AS BYTE", "DIM BT AS BIT", "DIM BU AS BIT",
                       "DIM BTB AS BYTE", "DIM BUB AS BYTE", "DIM AE AS BYTE", "DIM A[2] AS BYTE", "BU = 1"});
}

}  // namespace
}  // namespace quarlo::test
