// SET, CLEAR, INC, DEC and POKE in whole programs, compiled by quarlo_cc,
// assembled by gpasm and run in gpsim on the 16F877A and the 12-bit 12F509:
// the values left in RAM, and CLEAR alone leaving every byte of user RAM 0
// in every bank after an assembler loop filled it with 0xAA.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "statements/Chip_program.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// One variable to check once the program has stopped: the row passes when the `bytes` bytes of
// `name`, read as one number, equal `value`.
struct Expect {
    const char* what;
    const char* name;
    int bytes;
    // Sixty-four bits wide so that 4294967295, the DWORD wrapped below 0, is held as a positive
    // number.
    int64_t value;
    // Marks a variable that Value_program declares only when asked for DWORDs; a new DWORD row
    // needs it, or the 12F509 run would look for a variable that does not exist.
    bool dword = false;
};

const Expect Expects[] = {
    {"INC of a BYTE at 255 wraps to 0", "B1", 1, 0},
    {"INCREMENT of a BYTE", "B6", 1, 8},
    {"DEC of a WORD at 0 wraps to 65535", "W1", 2, 65535},
    {"INC of a WORD carries into its high byte", "W2", 2, 256},
    {"DECREMENT of a WORD borrows from its high byte", "W5", 2, 255},
    {"SET of a WORD", "W3", 2, 65535},
    {"SET of a BYTE", "B2", 1, 255},
    {"CLEAR of a BYTE", "B3", 1, 0},
    {"CLEAR of a WORD", "W4", 2, 0},
    {"POKE of a constant", "B4", 1, 7},
    {"POKE of an expression", "B5", 1, 11},
    {"POKE of a WORD's low byte", "B7", 1, 52},
    {"SET, CLEAR, INC and DEC of bits", "R1", 1, 5},
    {"SET of a DWORD is 2147483647", "D1", 4, 2147483647, true},
    {"DEC of a DWORD at 0 wraps", "D2", 4, 4294967295, true},
    {"CLEAR of a DWORD", "D3", 4, 0, true},
};

// Each statement that changes a variable in place starts from a value other than the expected one,
// so a statement that does nothing fails its row. Names and results here must agree with Expects.
Lines Value_program(const char* device, bool dwords) {
    Lines p = {std::string("DEVICE ") + device,
               "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE",
               "DIM B6 AS BYTE", "DIM B7 AS BYTE", "DIM B8 AS BYTE", "DIM W6 AS WORD", "DIM R1 AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD",
               "DIM W3 AS WORD", "DIM W4 AS WORD", "DIM W5 AS WORD", "DIM F1 AS BIT", "DIM F2 AS BIT",
               "DIM F3 AS BIT"};
    if (dwords) p.insert(p.end(), {"DIM D1 AS DWORD", "DIM D2 AS DWORD", "DIM D3 AS DWORD"});
    // Worked values: W6 = 4660 is 0x1234, whose low byte 0x34 is 52 for B7; B8 + 3 is 11 for B5.
    // R1 gathers the bits: 1 for F1 set, 2 for F2 cleared and 2 for F3 incremented make 5, and a
    // DEC that leaves F3 at 1 overwrites the sum with 99.
    p.insert(p.end(), {
        "B1 = 255 : INC B1",
        "B6 = 7 : INCREMENT B6",
        "W1 = 0 : DEC W1",
        "W2 = 255 : INC W2",
        "W5 = 256 : DECREMENT W5",
        "W3 = 5 : SET W3",
        "B2 = 1 : SET B2",
        "B3 = 7 : CLEAR B3",
        "W4 = 1000 : CLEAR W4",
        "POKE B4, 7",
        "B8 = 8",
        "POKE B5, B8 + 3",
        "W6 = 4660 : POKE B7, W6",
        "F1 = 0 : F2 = 1 : F3 = 0",
        "SET F1 : CLEAR F2 : INC F3",
        "R1 = 0",
        "IF F1 = 1 THEN R1 = R1 + 1",
        "IF F2 = 0 THEN R1 = R1 + 2",
        "IF F3 = 1 THEN R1 = R1 + 2",
        "DEC F3",
        "IF F3 = 1 THEN R1 = 99",
    });
    if (dwords) p.insert(p.end(), {"D1 = 5 : SET D1", "D2 = 0 : DEC D2", "D3 = 100000 : CLEAR D3"});
    // The simulation is told to run to this label, so it has to follow the last statement under
    // test and match the name given to Simulation_options::For.
    p.insert(p.end(), {"DONE_HERE:", "END"});
    return p;
}

TEST(In_place_programs_on_chip, EveryStatementLeavesItsValue) {
    if (!Require_chip_tools()) return;
    for (const auto& [device, dwords] : {std::pair{"16F877A", true}, std::pair{"12F509", false}}) {
        std::string output;
        const Simulation sim = Simulate_basic(Program_text(Value_program(device, dwords)),
                                              Simulation_options::For(device, "DONE_HERE"), &output);
        // Without a finished run the RAM values mean nothing, so a failure here ends the test, and
        // a later device is not tried.
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        for (const auto& e : Expects) {
            if (e.dword && !dwords) continue;
            EXPECT_EQ(Value_by_byte_names(sim, e.name, e.bytes), e.value) << device << ": " << e.what;
        }
    }
}

// The user RAM of a device, as address ranges, and the assembler loop that
// fills it with 0xAA before CLEAR.
struct Ram_layout {
    const char* device;
    std::vector<std::pair<int, int>> ranges;  // first and last address
    Lines fill;
};

// Writes through INDF, whose address is the 8-bit FSR plus the IRP bit, STATUS bit 7, as the
// ninth. IRP is set once per range from its first address, so a range must not cross 0x100. The
// loop tests after writing and stops when FSR reaches the low byte of last + 1: 0x190 to 0x1EF
// runs with IRP set and FSR from 0x90 until it holds 0xF0.
Lines Fill_14(const std::vector<std::pair<int, int>>& ranges) {
    Lines a = {"ASM"};
    int n = 0;
    for (const auto& [first, last] : ranges) {
        // The counter gives each range a label of its own, since all the loops share one assembler
        // source.
        const std::string loop = "fill@" + std::to_string(n++);
        a.push_back(first > 255 ? "\tbsf STATUS,7" : "\tbcf STATUS,7");
        a.insert(a.end(), {"\tmovlw " + std::to_string(first & 255), "\tmovwf FSR", loop, "\tmovlw 0xAA",
                           "\tmovwf INDF", "\tincf FSR,F", "\tmovlw " + std::to_string((last + 1) & 255),
                           "\txorwf FSR,W", "\tbtfss STATUS,2", "\tgoto " + loop});
    }
    a.insert(a.end(), {"\tbcf STATUS,7", "ENDASM"});
    return a;
}

// FSR holds only six address bits on this part and its upper two read as 1, so the end test masks
// a copy in W with 63 before comparing. For 0x30 to 0x3F the end value is 0x40 & 63 = 0, which the
// low six bits reach after the last write.
Lines Fill_12(const std::vector<std::pair<int, int>>& ranges) {
    Lines a = {"ASM"};
    int n = 0;
    for (const auto& [first, last] : ranges) {
        const std::string loop = "fill@" + std::to_string(n++);
        a.insert(a.end(), {"\tmovlw " + std::to_string(first), "\tmovwf FSR", loop, "\tmovlw 0xAA", "\tmovwf INDF",
                           "\tincf FSR,F", "\tmovf FSR,W", "\tandlw 63", "\txorlw " + std::to_string((last + 1) & 63),
                           "\tbtfss STATUS,2", "\tgoto " + loop});
    }
    // On this core FSR bit 5 also selects the bank for direct addressing, so it must be cleared
    // before compiled code resumes.
    a.insert(a.end(), {"\tclrf FSR", "ENDASM"});
    return a;
}

// The 16-bit core: FSR0 walks each range (below 0x1000, FSR0H's low bits
// hold the bank).
Lines Fill_16(const std::vector<std::pair<int, int>>& ranges) {
    Lines a = {"ASM"};
    int n = 0;
    for (const auto& [first, last] : ranges) {
        const std::string loop = "fill@" + std::to_string(n++);
        // POSTINC0 steps the pointer after each write, and both halves of it are compared. For
        // 0x000 to 0x5FF the end is 0x600: the low byte is already 0 at 0x100, but the high byte
        // is 1 and not 6, so the loop goes on.
        a.insert(a.end(), {"\tlfsr 0," + std::to_string(first), loop, "\tmovlw 0xAA", "\tmovwf POSTINC0",
                           "\tmovlw " + std::to_string((last + 1) & 255), "\txorwf FSR0L,W", "\tbnz " + loop,
                           "\tmovlw " + std::to_string((last + 1) >> 8), "\txorwf FSR0H,W", "\tbnz " + loop});
    }
    a.push_back("ENDASM");
    return a;
}

TEST(In_place_programs_on_chip, ClearAloneZeroesEveryUserByteInEveryBank) {
    if (!Require_chip_tools()) return;
    // 0x70 to 0x7F is common RAM that also appears at the top of the other banks, so it is listed
    // only in the first range.
    const std::vector<std::pair<int, int>> ram_877a = {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
    // 0x20 to 0x2F mirrors 0x00 to 0x0F on this part and is left out.
    const std::vector<std::pair<int, int>> ram_509 = {{0x07, 0x1F}, {0x30, 0x3F}};
    // The 18F452's RAM up to the last byte of bank 5, the end the map gives.
    const std::vector<std::pair<int, int>> ram_452 = {{0x000, 0x5FF}};
    const Ram_layout layouts[] = {{"16F877A", ram_877a, Fill_14(ram_877a)},
                                  {"12F509", ram_509, Fill_12(ram_509)},
                                  {"18F452", ram_452, Fill_16(ram_452)}};
    for (const auto& layout : layouts) {
        Lines p = {std::string("DEVICE ") + layout.device, "DIM B1 AS BYTE", "DIM W1 AS WORD"};
        // The fill must come before CLEAR: it overwrites B1 and W1 too, and every zero found
        // afterwards is then the work of CLEAR.
        p.insert(p.end(), layout.fill.begin(), layout.fill.end());
        p.insert(p.end(), {"CLEAR", "DONE_HERE:", "END"});
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(p), Simulation_options::For(layout.device, "DONE_HERE"), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << layout.device << "\n" << output << sim.assembler_errors << sim.log;
        // On the 12-bit core the library's bytes (its stack, shadows and work
        // bytes), which lie below the program's first variable, keep the fill.
        const bool small_core = std::string(layout.device) == "12F509";
        // With 0 as the start, no address lies below it and every byte is expected to be 0.
        const int64_t program_start = small_core ? sim.address("B1").value_or(0) : 0;
        int cleared = 0;
        for (const auto& [first, last] : layout.ranges)
            for (int address = first; address <= last; ++address) {
                const int expected = address < program_start ? 0xAA : 0;
                EXPECT_EQ(sim.at(address), expected) << layout.device << ": address " << address;
                cleared += sim.at(address) == 0;
            }
        // Guards against a run where nearly all bytes count as the library's. The 12F509 ranges
        // hold 25 + 16 = 41 bytes, so at least 36 zeros leave room for at most 5 that keep the
        // fill.
        EXPECT_GT(cleared, 35) << layout.device;
    }
}

// Without CLEAR the fill stays: the check above sees the clearing, not the
// simulator's power-on RAM.
TEST(In_place_programs_on_chip, TheFillReachesEveryBankWithoutClear) {
    if (!Require_chip_tools()) return;
    const std::vector<std::pair<int, int>> ram = {{0x20, 0x6F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
    Lines p = {"DEVICE 16F877A", "DIM B1 AS BYTE"};
    const Lines fill = Fill_14(ram);
    p.insert(p.end(), fill.begin(), fill.end());
    p.insert(p.end(), {"DONE_HERE:", "END"});
    const Simulation sim = Simulate_basic(Program_text(p), Simulation_options::For("16F877A", "DONE_HERE"));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    // The fill climbs from the first address, so 0xAA in the last byte shows that the loop went
    // through the whole range.
    for (const auto& [first, last] : ram) EXPECT_EQ(sim.at(last), 0xAA) << last;
}

}  // namespace
}  // namespace quarlo::test
