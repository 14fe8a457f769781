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

// A program whose SERIN and SEROUT share one constant mode word times each
// bit by constants, as RSOUT does: mode 6 (26 us, 38400 baud) at 4 MHz is
// 26 cycles, shorter than the run-time timing's own 39. SEROUT's frames
// decode within 2% of the bit; SERIN reads frames 2% long and 2% short.
TEST(Serin_serout_16, OneConstantModeWordTimesShortBitsExactly) {
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::string failure;
    const Simulation sim = Ser16_run("18F452", 4, {"LATB = 1", "SEROUT PORTB.0, 6, [\"UU\"]"},
                                     log.Commands(Ser16_latb), 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const Decoded_line line = Decode_serial(log.Writes(Ser16_latb), 0, Cycles_per_bit(4, 38400), 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "UU");
    for (int percent : {-2, 2}) Expect_serin_rate_margin_16("18F452", 4, 38400, percent);
}

// Mode words timed at run time (two bit times in one program): a bit
// shorter than the routine's own cycles warns at the statement's line, as
// on the 14-bit core; one constant mode word of that bit time does not.
TEST(Serin_serout_16, ShortModeWordsTimedAtRunTimeWarn) {
    const std::string warning = "Warning! Line [3]\tIn file [prog.bas]\t\t*** SEROUT mode 6 (38462 baud) at 4 MHz "
                                "gives 25641 baud (-33.3%)! ***";
    Chip_program mixed;
    ASSERT_TRUE(mixed.Compile({"DEVICE 18F452", "DECLARE XTAL 4", "SEROUT PORTB.0, 6, [\"U\"]",
                               "SEROUT PORTB.0, 84, [\"U\"]"}))
        << mixed.Report();
    EXPECT_EQ(mixed.Result_lines_starting("Warning"), std::vector<std::string>{warning});
    Chip_program one;
    ASSERT_TRUE(one.Compile({"DEVICE 18F452", "DECLARE XTAL 4", "SEROUT PORTB.0, 6, [\"U\"]",
                             "SEROUT PORTB.0, 6, [\"A\"]"}))
        << one.Report();
    EXPECT_TRUE(one.Result_lines_starting("Warning").empty()) << one.Report();
}

TEST(Serin_serout_16, EachFormAloneAssembles) {
    if (!Require_chip_tools()) return;
    Expect_each_form_alone_16("18F452");
}

}  // namespace
}  // namespace quarlo::test
