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

// RSIN on the PIC18 at the fastest rate it times from 4 MHz, 57600 baud
// (17 cycles a bit, the line's 17.36): frames that follow each other with
// no, one and two idle bits, each byte read; the 14-bit core warns at this
// rate instead.
TEST(Timed_statements, Pic18RsinReadsFramesCloseTogetherAt57600BaudFrom4MHz) {
    if (!Require_chip_tools()) return;
    const std::vector<Frame> frames = {{90, 2000}, {90, 1}, {165, 2}, {90, 0}, {255, 1}, {0, 2}, {90, 1}};
    std::vector<std::string> lines = {"DECLARE SERIAL_BAUD 57600", "DECLARE RSIN_PIN PORTB.1", "DECLARE RSIN_MODE 0",
                                      "RSIN B0, B1, B2, B3, B4, B5, B6"};
    for (int i = 0; i < 7; ++i) lines.insert(lines.begin() + 3, "DIM B" + std::to_string(i) + " AS BYTE");
    std::string failure;
    const Simulation sim = Run_at_crystal("18F452", 4, lines,
                                          Serial_stimulus("rx", "portb1", Cycles_per_bit(4, 57600), 30000, 1, frames),
                                          300000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(sim.byte("B" + std::to_string(i)), frames[i].byte)
            << "frame " << i << ", " << frames[i].gap_bits << " idle bits before it";
}

}  // namespace
}  // namespace quarlo::test
