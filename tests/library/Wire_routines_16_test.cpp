// The cycle-exact wait of the 16-bit routine writers on the chip: each wait
// is called between two marks written to LATD, whose cycles gpsim logs, for
// lengths around every boundary of its forms (nops, the count-down, passes
// of the long loop), up to the longest the 1-wire reset and the X-10 bursts
// need at 40 MHz and beyond.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Io_bench_16.h"
#include "../statements/Port_write_log.h"
#include "library/core16/Pin_helpers_16.h"

namespace quarlo::test {
namespace {

const std::vector<int64_t> Wait_lengths = {0,   1,   2,   3,    4,    5,    766,   767,   768,   769,
                                           770, 771, 999, 1536, 1537, 1538, 5000,  27700, 65535, 100000};

// One routine per length: wt@<i>, the wait, return.
void Write_waits() {
    for (size_t i = 0; i < Wait_lengths.size(); ++i) {
        Library_line("wt@" + std::to_string(i));
        Burn_cycles_16(Wait_lengths[i], "wt@" + std::to_string(i) + "x");
        Library_instruction("\treturn");
    }
}

TEST(Wire_routines_16, WaitsBurnExactlyTheirCycles) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Io_bench_16 bench;
    bench.device = "18F452";
    bench.xtal = 40;
    bench.writers = {Write_waits};
    // setf at a, call (2), the wait, return (2), clrf at a + length + 5.
    for (size_t i = 0; i < Wait_lengths.size(); ++i)
        bench.body.insert(bench.body.end(), {"\tsetf LATD", "\tcall wt@" + std::to_string(i), "\tclrf LATD"});
    Port_write_log log;
    const int latd = 3980;
    std::string failure;
    const Simulation sim = Run_bench_16(bench, log.Commands(latd), 1000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<Port_write> writes = log.Writes(latd);
    ASSERT_EQ(writes.size(), 2 * Wait_lengths.size());
    for (size_t i = 0; i < Wait_lengths.size(); ++i)
        EXPECT_EQ(static_cast<int64_t>(writes[2 * i + 1].cycle - writes[2 * i].cycle), Wait_lengths[i] + 5)
            << "a wait of " << Wait_lengths[i] << " cycles";
}

}  // namespace
}  // namespace quarlo::test
