// SERIN and SEROUT on a 16-bit core part, compiled by quarlo_cc against the
// 16-bit library and run in gpsim on the 18F452 at one crystal: the frames
// sent in every mode (true, inverted, parity, pace, open drive) with bit
// times exact in cycles, the bytes received into every item form, the
// parity label, the time-outs and the flow pins; each form alone in a
// program assembles. The bit-time sweep, the data-bit counts, the rate
// margin, the other crystals and the K-series part are the matrix's.
#include "Serin_serout_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Serin_serout_16, SeroutModesItemsAndExactBitTimes) {
    if (!Require_chip_tools()) return;
    Expect_serout_16("18F452", 20, 9600);
}

TEST(Serin_serout_16, SerinItemsParityTimeOutsAndFlowPins) {
    if (!Require_chip_tools()) return;
    Expect_serin_16("18F452", 20, 9600);
}

TEST(Serin_serout_16, EachFormAloneAssembles) {
    if (!Require_chip_tools()) return;
    Expect_each_form_alone_16("18F452");
}

}  // namespace
}  // namespace quarlo::test
