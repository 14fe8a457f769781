// The port write log on a port whose other pins nobody drives: gpsim shows
// the hex digits of those pins as '?' in the value written ("Wrote: 0x00??
// to gpio(0x0005) was 0x0000"); the log takes those bits from what the
// register holds afterwards (the next write's "was"), so a pin's levels are
// read from every write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Port_write_log.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

TEST(Port_write_log, AValueGpsimShowsInPartAsUnknownTakesThoseBitsFromTheRegister) {
    if (!Require_chip_tools()) return;
    // GP0 a digital output, the other pins of GPIO inputs nobody drives.
    const std::string text =
        "\tlist p=12f675\n\t#include \"P12F675.lpb\"\n\torg 0\n\tmovlw 7\n\tmovwf CMCON\n\tbanksel ANSEL\n"
        "\tclrf ANSEL\n\tbcf TRISIO, 0\n\tbanksel GPIO\n\tbsf GPIO, 0\n\tbcf GPIO, 0\n\tbsf GPIO, 0\n"
        "\tmovlw 0x00\n\tmovwf GPIO\n"
        "fin\tgoto fin\n\tend\n";
    Port_write_log log;
    auto options = Simulation_options::For("12F675", "fin");
    options.setup_commands = log.Commands(5);
    const Simulation sim = Simulate_assembler(text, options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_NE(Read_file(log.path()).find("Wrote: 0x00?"), std::string::npos)
        << "gpsim now shows every digit of the value: the '?' reading is no longer exercised";
    std::vector<int> values;
    for (const Port_write& write : log.Writes()) values.push_back(write.value & 1);
    EXPECT_EQ(values, (std::vector<int>{1, 0, 1, 0}));
}

}  // namespace
}  // namespace quarlo::test
