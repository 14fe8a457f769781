// LOADBIT with a run-time bit number on a WORD or DWORD split by a bank end
// of the 16F877A takes the mask road, whose registers (GEN, PP0 ...) must
// each have a byte of their own: the count GEN on PP0H's byte never ends
// the loop. The program is the one that hung, padded so that X lies at
// 0xEF and 0x110; the registers are declared whichever road is taken.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

// The program with PAD of `pad` bytes before PADB and X.
Chip_program::Lines Loadbit_program(const std::string& type, int pad) {
    return {"DEVICE 16F877A",   "DIM PAD[" + std::to_string(pad) + "] AS BYTE",
            "DIM PADB[79] AS BYTE", "DIM X AS " + type,
            "DIM I AS BYTE",    "X = 0",
            "I = 9",            "LOADBIT X, I, 1",
            "I = 3",            "LOADBIT X, I, 1",
            "DONE_HERE:",       "END"};
}

TEST(Split_loadbit, RunTimeBitsOfAWordOrDwordAcrossTheBankOneEnd) {
    if (!Require_chip_tools()) return;
    for (const char* type : {"WORD", "DWORD"}) {
        // Where X lands with a pad of one byte; the pad then moves it to
        // 0xEF (bank 1 ends at 0xEF, bank 0 at 0x7F before 0xA0).
        Chip_program probe;
        ASSERT_TRUE(probe.Compile(Loadbit_program(type, 1))) << probe.Report();
        const int64_t first = Read_listing_symbols(probe.Listing()).at("_X");
        const int64_t linear = first >= 0xA0 ? first - 0x20 : first;
        const int pad = static_cast<int>(1 + (0xEF - 0x20) - linear);
        std::string report;
        const Simulation sim = Run_to_done_here("16F877A", Loadbit_program(type, pad), &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << type << ": the LOADBIT loop must end\n" << report;
        ASSERT_EQ(sim.address("_X"), 0xEF) << type << report;
        ASSERT_EQ(sim.address("_XH"), 0x110) << type << report;
        const int bytes = std::string(type) == "WORD" ? 2 : 4;
        EXPECT_EQ(Value_by_byte_names(sim, "_X", bytes), 512 + 8) << type;
        std::set<int64_t> registers;
        for (const char* name : {"GEN", "PP0", "PP0H", "PP4"}) {
            ASSERT_TRUE(sim.address(name).has_value()) << type << ": " << name << " declared";
            EXPECT_TRUE(registers.insert(*sim.address(name)).second) << type << ": " << name << " shares a byte";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
