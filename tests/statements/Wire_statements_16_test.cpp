// OWRITE/OREAD, SHOUT/SHIN and XOUT/XIN on a 16-bit core part, compiled by
// quarlo_cc against the 16-bit library and run in gpsim on the 18F452: the
// 1-wire slots, resets and presence to the cycle, every shift mode and bit
// count through the port writes and a 74HC165 model, the X-10 bursts and
// frames against 60 Hz zero crossings and the frames a stimulus plays in.
// Two programs; the other crystals are the matrix's.
#include "Wire_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Wire_statements_16, OneWireAndShiftRegisters) {
    if (!Require_chip_tools()) return;
    Expect_one_wire_and_shift_16("18F452", 20);
}

TEST(Wire_statements_16, X10FramesAndAStretchedClock) {
    if (!Require_chip_tools()) return;
    Expect_x10_16("18F452", 4);
}

}  // namespace
}  // namespace quarlo::test
