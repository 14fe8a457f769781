// Require_chip_tools (declared in Test_support.h) apart from the other
// helpers: it reports through GoogleTest, which the fuzz target's copy of
// the helpers does without.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "driver/Process_runner.h"
#include "support/Glcd_model.h"
#include "support/Test_support.h"

namespace quarlo::test {

bool Require_chip_tools(bool glcd_module) {
    static const bool tools = !Find_on_path("gpasm").empty() && !Find_on_path("gpsim").empty();
    static const bool module = tools && !Glcd_module_path().empty();
    const bool present = glcd_module ? module : tools;
    if (present) return true;
    const std::string missing = glcd_module ? "gpasm, gpsim or the display model is missing"
                                            : "gpasm or gpsim is not installed";
    if (std::getenv("QUARLO_REQUIRE_CHIP_TOOLS") != nullptr)
        ADD_FAILURE() << missing << " (QUARLO_REQUIRE_CHIP_TOOLS is set)";
    else
        [&] { GTEST_SKIP() << missing; }();
    return false;
}

}  // namespace quarlo::test
