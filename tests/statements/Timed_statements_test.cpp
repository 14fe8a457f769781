// The timed statements on one crystal of each core, measured in gpsim by
// the cycles between their pins' edges (Timed_statements_cases.h): the
// 16F505 at 4 MHz, the 16F877A at 20 MHz and the 18F452 at 10 MHz, each
// core a test of its own. The other crystals and the largest arguments are
// the matrix's.
#include "Timed_statements_cases.h"

namespace quarlo::test {
namespace {

struct Core_crystal {
    const char* device;
    int xtal;
};

class Timed_statements : public ::testing::TestWithParam<Core_crystal> {};

TEST_P(Timed_statements, LastWhatTheReferenceStates) {
    if (!Require_chip_tools()) return;
    timed::Expect_timed_statements(GetParam().device, GetParam().xtal, false);
}

INSTANTIATE_TEST_SUITE_P(Cores, Timed_statements,
                         ::testing::Values(Core_crystal{"16F505", 4}, Core_crystal{"16F877A", 20},
                                           Core_crystal{"18F452", 10}),
                         [](const ::testing::TestParamInfo<Core_crystal>& info) {
                             return std::string(info.param.device) + "_at_" + std::to_string(info.param.xtal);
                         });

}  // namespace
}  // namespace quarlo::test
