// The 16-bit 1-wire, X-10 and shift routines' timing on the chip, alone:
// the cycle-exact wait they are built on, called between two marks written
// to LATD whose cycles gpsim logs, for lengths around every boundary of its
// forms (nops, the count-down, passes of the long loop) up to the longest
// the 1-wire reset and the X-10 bursts need at 40 MHz and beyond; and the
// 1-wire reset and read slot: the line's drive from the writes to TRISB,
// the samples from the reads of the port through PLUSW0 (gpsim logs them
// under that name).
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Io_bench_16.h"
#include "../statements/Port_write_log.h"
#include "library/core16/Pin_helpers_16.h"
#include "library/core16/Wire_routines_16.h"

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
    if (!Require_chip_tools()) return;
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

// The cycles of the reads of a register in a gpsim log.
std::vector<uint64_t> Reads_in_log(const std::string& path, int address) {
    std::vector<uint64_t> reads;
    std::ifstream in(path);
    std::string line;
    uint64_t cycle = 0;
    while (std::getline(in, line)) {
        uint64_t value = 0, from = 0;
        if (Log_cycle_head(line, cycle)) continue;
        if (Log_access(line, "Read", value, from) && from == static_cast<uint64_t>(address)) reads.push_back(cycle);
    }
    return reads;
}

// A reset with the presence test, then a read slot in bit mode, on RB0 with
// a pull-up (no device): the reset holds the line low 500 us and samples it
// 100 us after the release (carry clear: nobody answered); the slot samples
// 12 us after its fall and reads 1.
TEST(Wire_routines_16, OneWireResetAndReadSampleOnTheirCycles) {
    if (!Require_chip_tools()) return;
    const int plusw0 = 4075, trisb = 3987;
    for (int xtal : {4, 20, 40}) {
        SCOPED_TRACE(std::to_string(xtal) + " MHz");
        const auto us = [xtal](int64_t n) { return (n * xtal + 2) / 4; };
        Io_bench_16 bench;
        bench.device = "18F452";
        bench.xtal = xtal;
        bench.configure = [] { Set_flag("Owfin_required"); };
        bench.writers = {Write_oread_block_16, Write_owreset_block_16};
        bench.body = {"\tmovlw low PORTB", "\tmovwf GEN",     "\tmovlw high PORTB", "\tmovwf GENL",
                      "\tmovlw 1",         "\tmovwf GENH",    "\tcall ow@rst",      "\tclrf R1",
                      "\tbtfsc STATUS,0",  "\tincf R1,f",     "\tmovlw 4",          "\tmovwf GPR",
                      "\tcall ow@in",      "\tmovwf R0"};
        Port_write_log log;
        std::vector<std::string> setup = {"module library libgpsim_modules", "module load pullup puw", "node nw",
                                          "attach nw portb0 puw.pin"};
        for (const auto& command : log.Commands(trisb)) setup.push_back(command);
        setup.push_back("log r " + std::to_string(plusw0));
        std::string failure;
        const Simulation sim = Run_bench_16(bench, setup, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("R1"), 0) << "no presence pulse: carry clear";
        EXPECT_EQ(sim.byte("R0"), 1) << "the pull-up reads 1";
        std::vector<uint64_t> edges;  // falls and rises of the line's drive
        int level = 1;
        for (const Port_write& w : log.Writes(trisb))
            if ((w.value & 1) != level) {
                level = w.value & 1;
                edges.push_back(w.cycle);
            }
        ASSERT_EQ(edges.size(), 4u);
        const std::vector<uint64_t> reads = Reads_in_log(log.path(), plusw0);
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(static_cast<int64_t>(edges[1] - edges[0]), us(500)) << "the reset pulse";
        EXPECT_EQ(static_cast<int64_t>(reads[0] - edges[1]), us(100)) << "the presence sample";
        EXPECT_EQ(static_cast<int64_t>(edges[3] - edges[2]), std::max<int64_t>(2, us(1))) << "the read slot's fall";
        EXPECT_EQ(static_cast<int64_t>(reads[1] - edges[2]), us(12)) << "the read sample";
    }
}

}  // namespace
}  // namespace quarlo::test
