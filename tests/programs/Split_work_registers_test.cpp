// Statements that choose their code by whether a variable lies in one piece
// or one bank use other work registers on each road; those of every road
// are declared whichever road is taken, so that no pass can leave one of
// them without a byte of its own. Two programs of the 16F877A that went
// wrong so, padded so that the variable lies across a bank end:
//  - LOADBIT with a run-time bit number on a WORD or DWORD split by the end
//    of bank 1 takes the mask road, whose count GEN sat on PP0H's byte: the
//    loop never ended;
//  - STR output of a BYTE array from 0x16F into 0x190 is sent by an inline
//    loop whose counter sat on BPF's byte, which the DEC item after it uses.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"

namespace quarlo::test {
namespace {

// The 16F877A's general-purpose bytes counted from the first.
int Linear_877a(int64_t address) {
    const int64_t banks[][2] = {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
    int64_t before = 0;
    for (const auto& bank : banks) {
        if (address >= bank[0] && address <= bank[1]) return static_cast<int>(before + address - bank[0]);
        before += bank[1] - bank[0] + 1;
    }
    return -1;
}

// The pad that puts `symbol` at `wanted`: where a pad of one byte leaves it
// shows how far to move it.
int Pad_for(const std::function<Chip_program::Lines(int)>& program, const std::string& symbol, int wanted) {
    Chip_program probe;
    EXPECT_TRUE(probe.Compile(program(1))) << probe.Report();
    const auto symbols = Read_listing_symbols(probe.Listing());
    const auto found = symbols.find(symbol);
    if (found == symbols.end()) return 1;
    return 1 + Linear_877a(wanted) - Linear_877a(found->second);
}

Chip_program::Lines Loadbit_program(const std::string& type, int pad) {
    return {"DEVICE 16F877A",   "DIM PAD[" + std::to_string(pad) + "] AS BYTE",
            "DIM PADB[79] AS BYTE", "DIM X AS " + type,
            "DIM I AS BYTE",    "X = 0",
            "I = 9",            "LOADBIT X, I, 1",
            "I = 3",            "LOADBIT X, I, 1",
            "DONE_HERE:",       "END"};
}

// The pad, near the one Pad_for gives, that splits X across the end of bank
// 1; -1 when none does. The split form takes other work bytes than the
// unsplit one, so X aimed at 0xEF may settle past the bank end (a DWORD
// there does: it lies split 2 + 2 a byte lower).
int Splitting_pad(const std::string& type) {
    const int first = Pad_for([&](int n) { return Loadbit_program(type, n); }, "_X", 0xEF);
    for (int pad : {first, first - 1, first - 2, first - 3, first + 1}) {
        if (pad < 1) continue;
        Chip_program probe;
        if (!probe.Compile(Loadbit_program(type, pad))) continue;
        const auto symbols = Read_listing_symbols(probe.Listing());
        const auto low = symbols.find("_X");
        const auto high = symbols.find(type == "WORD" ? "_XH" : "_XHHH");
        if (low != symbols.end() && high != symbols.end() && low->second <= 0xEF && high->second >= 0x110)
            return pad;
    }
    return -1;
}

TEST(Split_work_registers, LoadbitOfAWordOrDwordAcrossTheBankOneEnd) {
    if (!Require_chip_tools()) return;
    for (const char* type : {"WORD", "DWORD"}) {
        const int pad = Splitting_pad(type);
        ASSERT_GT(pad, 0) << type << ": no pad splits X across the end of bank 1";
        std::string report;
        const Simulation sim = Run_to_done_here("16F877A", Loadbit_program(type, pad), &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << type << ": the LOADBIT loop must end\n" << report;
        const int bytes = std::string(type) == "WORD" ? 2 : 4;
        EXPECT_EQ(Value_by_byte_names(sim, "_X", bytes), 512 + 8) << type;
        // The loop counter and the mask, as wide as X.
        std::set<int64_t> registers;
        const std::vector<std::string> names =
            bytes == 2 ? std::vector<std::string>{"GEN", "PP0", "PP0H"}
                       : std::vector<std::string>{"GEN", "PP0", "PP0H", "PP0HH", "PP0HHH"};
        for (const std::string& name : names) {
            ASSERT_TRUE(sim.address(name).has_value()) << type << ": " << name << " declared";
            EXPECT_TRUE(registers.insert(*sim.address(name)).second) << type << ": " << name << " shares a byte";
        }
    }
}

Chip_program::Lines Str_program(int pad) {
    return {"DEVICE 16F877A", "DECLARE HSERIAL_BAUD 9600", "DIM PAD1[96] AS BYTE", "DIM PAD2[80] AS BYTE",
            "DIM PAD3[" + std::to_string(pad) + "] AS BYTE", "DIM AR[6] AS BYTE", "DIM B AS BYTE",
            "STR AR = \"HELLO!\"", "B = 123", "HSEROUT [STR AR, DEC B]", "DONE_HERE:", "END"};
}

TEST(Split_work_registers, StrOutputOfAnArrayFromBankTwoIntoBankThree) {
    if (!Require_chip_tools()) return;
    const int pad = Pad_for(Str_program, "AR", 0x16F);
    Chip_program program;
    ASSERT_TRUE(program.Compile(Str_program(pad))) << program.Report();
    Port_write_log log;
    auto options = Simulation_options::For("16F877A", "DONE_HERE", 400000);
    options.setup_commands = log.Commands(0x19);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    ASSERT_EQ(sim.address("AR#0"), 0x16F);
    ASSERT_EQ(sim.address("AR#1"), 0x190);
    std::string sent;
    for (const Port_write& write : log.Writes(0x19)) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, "HELLO!123");
    ASSERT_TRUE(sim.address("TNC@VAR0").has_value()) << "the loop's counter declared";
    EXPECT_NE(sim.address("TNC@VAR0"), sim.address("BPF")) << "the loop's counter on BPF's byte";
}

}  // namespace
}  // namespace quarlo::test
