// A variable and an array element read the right side of an assignment
// alike: a function word without arguments that starts a longer expression
// (RANDOM + 1) is that expression for both (the element once took it as the
// function alone and refused the rest). Three programs that seed RANDOM alike
// show it: RANDOM alone into a variable, RANDOM + 1 into a variable and
// RANDOM + 1 into an element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

int Random_result(const std::string& device, const std::string& statement) {
    const std::vector<std::string> lines = {
        "DEVICE " + device, "DIM AR[4] AS BYTE", "DIM RV AS BYTE", "AR[1] = 0", "SEED 1234", statement, "DONE_HERE:", "END",
    };
    std::string output;
    const Simulation sim = Simulate_basic(Program_text(lines), Simulation_options::For(device, "DONE_HERE", 20000), &output);
    EXPECT_TRUE(sim.ok() && sim.reached_label) << device << ": " << statement << "\n" << output << sim.log;
    return sim.byte("RV");
}

TEST(Right_side_roads, AFunctionWordThatStartsAnExpressionIsTheExpressionIntoAnElementAsIntoAVariable) {
    if (!Require_chip_tools()) return;
    for (const std::string device : {"16F877A", "18F452"}) {
        const int alone = Random_result(device, "RV = RANDOM");
        const int into_variable = Random_result(device, "RV = RANDOM + 1");
        const int into_element = Random_result(device, "AR[1] = RANDOM + 1 : RV = AR[1]");
        EXPECT_EQ(into_variable, (alone + 1) & 0xFF) << device << ": RV = RANDOM + 1";
        EXPECT_EQ(into_element, into_variable) << device << ": AR[1] = RANDOM + 1";
    }
}

}  // namespace
}  // namespace quarlo::test
