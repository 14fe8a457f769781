// A sign before zero is zero in every slot: -KN (SYMBOL KN = 0) and -0
// written compare, look up, branch and store as 0 does, on the chip, on a
// part of each core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// One snippet of BASIC and the value it must leave in R. A # in a line stands for the row's index,
// which keeps the labels of different rows apart in the one program they share.
struct Zero_row {
    std::vector<std::string> lines;  // set R to what they find
    int expected;                    // R's value after them
};

// The rows preset their target to something other than the expected value (R = 9 before a LOOKUP
// that gives 7, W = 7 before W = -KN), so a statement that stores nothing fails its row too.
TEST(Zero_constant_on_chip, ASignBeforeZeroComparesLooksUpAndBranchesAsZero) {
    if (!Require_chip_tools()) return;
    const std::vector<Zero_row> rows = {
        {{"B = 0", "R = 0", "IF B = -KN THEN R = 1"}, 1},
        {{"B = 0", "R = 0", "IF B = -0 THEN R = 1"}, 1},
        {{"B = 0", "R = 0", "IF -KN = B THEN R = 1"}, 1},
        {{"B = 1", "R = 0", "IF B > -KN THEN R = 1"}, 1},
        {{"R = 9", "LOOKUP -KN, [7, 8], R"}, 7},
        {{"R = 9", "LOOKUP -0, [7, 8], R"}, 7},
        {{"R = 9", "R = LOOKUP -KN, [7, 8]"}, 7},
        {{"R = 0", "BRANCH -KN, [L1_#, L2_#]", "R = 5", "GOTO N_#", "L1_#: R = 1", "GOTO N_#", "L2_#: R = 2", "N_#:"}, 1},
        {{"R = 0", "BRANCH -0, [L1_#, L2_#]", "R = 5", "GOTO N_#", "L1_#: R = 1", "GOTO N_#", "L2_#: R = 2", "N_#:"}, 1},
        {{"R = 7", "R = -KN"}, 0},
        {{"W = 7", "W = -KN", "R = W"}, 0},
    };
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        std::vector<std::string> source = {"DEVICE " + std::string(device), "DIM B AS BYTE", "DIM R AS BYTE",
                                           "DIM W AS WORD", "SYMBOL KN = 0"};
        // Each row gets its own result byte, R0 to R10, so a single run per device checks them
        // all.
        for (size_t k = 0; k < rows.size(); ++k) source.push_back("DIM R" + std::to_string(k) + " AS BYTE");
        for (size_t k = 0; k < rows.size(); ++k) {
            // The line is a copy, so rows keeps its # marks for the next device.
            for (std::string line : rows[k].lines) {
                // In row 7, L1_# becomes L1_7. The digits put in hold no #, so the search ends.
                for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#'))
                    line.replace(at, 1, std::to_string(k));
                source.push_back(line);
            }
            // R is shared by the rows, so it is saved before the next row overwrites it.
            source.push_back("R" + std::to_string(k) + " = R");
        }
        // FIN is the label the simulation is told to reach; the check of reached_label below rules
        // out results read from a run that stopped earlier.
        source.insert(source.end(), {"FIN:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(source)) << device << "\n" << program.Report();
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"),
                                             Simulation_options::For(device, "FIN", 200000));
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.log;
        for (size_t k = 0; k < rows.size(); ++k)
            EXPECT_EQ(sim.value("R" + std::to_string(k), 1), rows[k].expected)
                << device << ": " << rows[k].lines.back() << " (row " << k << ")";
    }
}

}  // namespace
}  // namespace quarlo::test
