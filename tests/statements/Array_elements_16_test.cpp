// Array element generators on the 16-bit core, on the chip: every index
// form through FSR0, arrays that cross a 256-byte boundary (FSR0H carried),
// a WORD element whose bytes straddle it, an index past the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "symbols/Variable_table.h"
#include "statements/assign/Array_elements.h"
#include "support/Device_part.h"
#include "support/Writer_state.h"

namespace quarlo::test {
namespace {

// Emits array stores and loads through the element generators, wraps them in a hand-built
// assembler program and checks the RAM a simulated 18F452 ends up with. Add fills the shared
// symbol table, which must happen before the generators run and is later written out as equ lines.
// The generators append to Lists.Output_list, and that text goes after the code that presets RAM.
// Stores come first because the loads read back what they left.
void Add(const std::string& name, int32_t address, int32_t kind = Kind_byte, int32_t count = 0) {
    Variable_entry entry;
    entry.name = name;
    entry.base_name = name;
    entry.address = address;
    entry.kind = static_cast<uint8_t>(kind);
    entry.bit_number = static_cast<uint16_t>(count);
    entry.declaration_kind = kind == Kind_byte ? Decl_register : Decl_user;
    Symbols.Variable_table.push_back(entry);
}

constexpr int Ba = 0x1F8;  // BYTE array of 16: elements 8 and on lie past 0x200
constexpr int Wa = 0x2F9;  // WORD array of 10: element 3 straddles 0x300

// Scalars in the access bank.
struct Scalar {
    const char* name;
    int address;
    int value;
};
// The Q targets that start at 0xFF show whether a load clears upper bytes or changes just one bit;
// zeros there would hide a missing clear.
const Scalar Scalars[] = {
    {"IB", 0x10, 9},   {"IW", 0x11, 3},      {"IWH", 0x12, 0},  {"IO", 0x13, 16},  {"IX", 0x14, 0},
    {"IXH", 0x15, 1},  {"FL", 0x16, 1},      {"VTB", 0x17, 4},  {"VB", 0x18, 200}, {"VW", 0x19, 0x34},
    {"VWH", 0x1A, 0x12}, {"QB", 0x20, 0},    {"QB2", 0x21, 0},  {"QB3", 0x22, 0},  {"QW", 0x23, 0},
    {"QWH", 0x24, 0},  {"QD", 0x25, 0xFF},   {"QDH", 0x26, 0xFF}, {"QDHH", 0x27, 0xFF}, {"QDHHH", 0x28, 0xFF},
    {"QF", 0x29, 0xFF}, {"QW2", 0x2A, 0xFF}, {"QW2H", 0x2B, 0xFF},
};

TEST(Array_elements_16, EveryIndexFormReachesItsElementThroughFsr0) {
    if (!Require_chip_tools()) return;
    Reset_writer_state(4);
    Load_device_layout("18F452");
    for (const char* name : {"STATUS", "WREG", "BSR", "FSR0L", "FSR0H", "INDF0", "PREINC0", "POSTINC0"})
        Add(name, Register_address(name));
    // SENT takes the byte right after BA, 0x1F8 + 16 = 0x208, where a store to BA[16] would land.
    for (auto [name, address] : std::vector<std::pair<const char*, int>>{
             {"PP0", 0x30}, {"PP0H", 0x31}, {"PP3", 0x32}, {"PP3H", 0x33}, {"PP6", 0x34}, {"PP6H", 0x35},
             {"GEN3H", 0x36}, {"GEN4", 0x37}, {"GEN4H", 0x38}, {"SENT", Ba + 16}})
        Add(name, address);
    for (const auto& s : Scalars) Add(s.name, s.address);
    Add("BA", Ba, Kind_byte_array, 16);
    for (int n = 0; n < 16; ++n) Add("BA#" + std::to_string(n), Ba + n);
    Add("WA", Wa, Kind_word_array, 10);
    // Word elements are two bytes apart, low byte first: WA#3 is 0x2F9 + 6 = 0x2FF and WA#3H is
    // 0x300.
    for (int n = 0; n < 10; ++n) {
        Add("WA#" + std::to_string(n), Wa + 2 * n);
        Add("WA#" + std::to_string(n) + "H", Wa + 2 * n + 1);
    }

    Lists.Output_list.clear();
    Store_byte_element_NM_BT("77", "BA", "IB");           // BA#9 past 0x200
    Store_byte_element_BT_WD("VB", "BA", "IW");           // BA#3
    // VTB is 4, so its bit 2 is 1; FL.0 is 1 and picks element 1.
    Store_byte_element_BI_BI("VTB", 2, "BA", "FL", 0);    // BA#1 = 1
    // The WR form takes its index from W, so this load must come directly before it.
    Load_w_constant("10");
    Store_byte_element_WD_WR("VW", "BA");                 // BA#10 = low byte
    Store_word_element_WD_BT("VW", "WA", "IB");           // WA#9
    // 300 is 0x012C: 0x2C goes to 0x2FF and 0x01 to 0x300, so the high byte needs the carried
    // FSR0H.
    Store_word_element_NM_WD("300", "WA", "IW");          // WA#3, straddling 0x300
    Store_word_element_BT_BI("VB", "WA", "FL", 0);        // WA#1
    Load_w_constant("4");
    Store_word_element_BI_WR("VTB", 2, "WA");             // WA#4 = 1
    Store_byte_element_NM_BT("99", "BA", "IO");           // past the end: nothing
    // IX is 0 with IXH 1; an index test on the low byte alone would overwrite element 0.
    Store_word_element_NM_WD("99", "WA", "IX");           // index 256: nothing
    Load_byte_element_BT_BT("BA", "IB", "QB");            // 77
    Load_word_element_WD_WD("WA", "IW", "QW");            // 300
    Load_word_element_DW_BI("WA", "FL", 0, "QD");         // 200
    // QF starts at 0xFF, and clearing bit 3 leaves 0xF7.
    Load_word_element_BI_BT("WA", "IB", "QF", 3);         // bit 0 of $34: clear
    Load_byte_element_WD_BI("BA", "FL", 0, "QW2");        // 1
    Load_w_constant("3");
    Load_word_element_BT_WR("WA", "QB2");                 // 300 & 255
    // This form leaves the element in W, so the movwf must follow at once.
    Load_byte_element_WR_WD("BA", "IW");
    Emit_movwf("QB3");                                    // 200

    // Decimal radix matters because the addresses and values below are written with
    // std::to_string.
    std::string text = "\tprocessor 18f452\n\tradix dec\n\terrorlevel -302\n";
    for (const auto& entry : Symbols.Variable_table)
        text += entry.name + " equ " + std::to_string(entry.address) + "\n";
    text += "ram_bank = 0\n";
    // The library file's macros that the code names.
    text += "movfw macro f\n\tmovf f,W\n\tendm\nrlf macro f,d\n\trlcf f,d\n\tendm\n";
    text += "go@to macro dest\n\tgoto dest\n\tendm\n";
    text += "\torg 0\n\tmovlb 0\n";
    for (const auto& s : Scalars) text += "\tmovlw " + std::to_string(s.value) + "\n\tmovwf " + s.name + ",A\n";
    text += "\tlfsr 0," + std::to_string(Ba) + "\n";
    // Seventeen bytes cover the 16 elements and SENT.
    for (int n = 0; n < 17; ++n) text += "\tmovlw 170\n\tmovwf POSTINC0\n";
    text += "\tlfsr 0," + std::to_string(Wa) + "\n";
    // Filling with 85 (0x55) makes an untouched word read 0x5555.
    for (int n = 0; n < 20; ++n) text += "\tmovlw 85\n\tmovwf POSTINC0\n";
    // The generated code runs after the presets, which use W and FSR0 themselves.
    for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
    text += "done\n\tgoto done\n\tend\n";

    const Simulation sim = Simulate_assembler(text, Simulation_options::For("18F452", "done"));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log << text;
    // Reads by address rather than by symbol; word(3) is 44 + 256 * 1 = 300.
    auto word = [&](int n) { return sim.at(Wa + 2 * n) + 256 * sim.at(Wa + 2 * n + 1); };
    EXPECT_EQ(sim.at(Ba + 9), 77);
    EXPECT_EQ(sim.at(Ba + 3), 200);
    EXPECT_EQ(sim.at(Ba + 1), 1);
    EXPECT_EQ(sim.at(Ba + 10), 0x34);
    EXPECT_EQ(sim.at(Ba + 16), 170) << "the byte after the array";
    EXPECT_EQ(word(9), 0x1234);
    EXPECT_EQ(word(3), 300);
    EXPECT_EQ(word(1), 200);
    EXPECT_EQ(word(4), 1);
    EXPECT_EQ(word(0), 0x5555) << "index 256 writes nothing";
    EXPECT_EQ(sim.byte("QB"), 77);
    EXPECT_EQ(sim.value("QW", 2), 300);
    // All four bytes are read, so 200 also proves the upper three were cleared from 0xFF.
    EXPECT_EQ(sim.value("QD", 4), 200);
    EXPECT_EQ(sim.byte("QF"), 0xF7);
    EXPECT_EQ(sim.value("QW2", 2), 1);
    EXPECT_EQ(sim.byte("QB2"), 44);
    EXPECT_EQ(sim.byte("QB3"), 200);
}

}  // namespace
}  // namespace quarlo::test
