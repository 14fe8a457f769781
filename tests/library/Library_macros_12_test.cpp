// The typed moves and TRIS macros of the 12-bit library on the chip: each
// case expands macros in a test body after the start-up code and reads the
// RAM they wrote, on a one-port two-bank part (12F509, where RAM bank 1 is
// 48 .. 63) and a three-port one-bank part (16C55); the four-bank 16F57
// assembles every case.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string_view>

#include "Library_12_support.h"
#include "library/core12/Library_macros_12.h"
#include "library/Routine_rows_12.h"

namespace quarlo::test {
namespace {

// One run of macro calls and the bytes it must leave in RAM. A word takes two entries, one for
// each byte.
struct Macro_case {
    const char* what;
    // Whole assembler lines, each with its leading tab and closing newline, so that bodies can be
    // joined end to end in one source.
    std::string body;
    std::vector<std::pair<std::string, int>> expected;  // register or "@address" -> byte
    bool two_banks = false;                             // needs RAM bank 1 (12F509, 16F57)
};

// Values are chosen so that a wrong move shows. 4660 is 0x1234, so PP1 must hold 0x34 and PP1H
// 0x12. BPF = 4 has only bit 2 set; copied to bit 7 of GPR, with bit 0 then set from W, it gives
// 0x81. PP2H is filled with 255 first, so a high byte left uncleared is seen. Clearing bits 1 and
// 2 of a shadow of 255 leaves 0xF9. In the cross-bank case, bit 0 of address 48 sets bit 6 of BPF
// (64), which sets bit 3 of address 50 (8).
std::vector<Macro_case> Cases() {
    return {
        {"num_byte and byte_byte", "\tnum_byte 200,GPR\n\tbyte_byte GPR,BPF\n", {{"GPR", 200}, {"BPF", 200}}},
        {"num_word and word_word", "\tnum_word 4660,PP0\n\tword_word PP0,PP1\n",
         {{"PP1", 0x34}, {"PP1H", 0x12}}},
        {"wreg_word clears the high byte", "\tmovlw 255\n\tmovwf PP2H\n\tmovlw 9\n\twreg_word PP2\n",
         {{"PP2", 9}, {"PP2H", 0}}},
        {"bit moves", "\tnum_byte 0,GPR\n\tnum_byte 4,BPF\n\tbit_bit BPF,2,GPR,7\n\tbit_byte BPF,2,PP3\n"
                      "\tmovlw 1\n\twreg_bit GPR,0\n",
         {{"GPR", 0x81}, {"PP3", 1}}},
        {"byte_bit copies bit 0", "\tnum_byte 3,BPF\n\tnum_byte 0,GPR\n\tbyte_bit BPF,GPR,5\n", {{"GPR", 32}}},
        {"num_byte 0 into the TRIS shadow leaves W 0",
         "\tnum_byte 0,TRISB\n\tmovwf GPR\n\tnum_byte 255,TRISB\n", {{"GPR", 0}, {"TRISB", 255}}},
        {"tris_num_bit through the shadow", "\ttris_num_bit 0,PORTB,1\n\ttris_num_bit 0,PORTB,2\n", {{"TRISB", 0xF9}}},
        {"cross-bank byte and bit moves",
         "\tnum_byte 5,49\n\tbyte_byte 49,GPR\n\tnum_byte 1,48\n\tbyte_bit 48,BPF,6\n"
         "\tnum_byte 0,50\n\tbit_bit BPF,6,50,3\n\tbyte_byte 50,PP0\n",
         {{"GPR", 5}, {"BPF", 64}, {"PP0", 8}, {"@49", 5}},
         true},
        {"a move ends in bank 0", "\tnum_byte 7,60\n\tmovlw 11\n\tmovwf GPR\n", {{"GPR", 11}, {"@60", 7}}, true},
    };
}

TEST(Library_macros_12, TypedMovesOnTheChip) {
    if (!Require_chip_tools()) return;
    // A device with runs false is only assembled; two_banks is read only for the devices that run,
    // to skip the cases their RAM cannot hold.
    struct Device_case {
        const char* device;
        bool runs;
        bool two_banks;
    };
    for (const Device_case& d : {Device_case{"12F509", true, true}, Device_case{"16C55", true, false},
                                 Device_case{"16F57", false, true}}) {
        Library_12 library(d.device);
        ASSERT_TRUE(library.compiled) << d.device << library.program.Report();
        // No routine is requested: the macros under test come with the library file itself, which
        // the bodies then use.
        library.Write({});
        ASSERT_EQ(Compile.Error_count, 0) << library.Messages();
        if (!d.runs) {
            // The part is unknown to gpsim: every case in one file, and the
            // assembly is the check.
            std::string text = "\t#include \"" + Compile.Library_file_name + "\"\n";
            // No case is filtered here, so the bodies that address bank 1 are assembled too.
            for (const auto& c : Cases()) text += c.body;
            // The label is empty because the joined text defines none to stop at; only the
            // assembler's verdict is read below.
            Simulation_options options = Simulation_options::For(d.device, "");
            options.timeout_seconds = 1;
            const Simulation sim = Simulate_assembler(text + "\tEND\n", options);
            EXPECT_TRUE(sim.assembled) << d.device << sim.assembler_errors;
            continue;
        }
        // Each case is a run of its own, so no case sees the registers another one left.
        for (const auto& c : Cases()) {
            if (c.two_banks && !d.two_banks) continue;
            const std::string& body = c.body;
            const Simulation sim = library.Run(body);
            // A run that stopped early leaves RAM that means nothing, so the test ends here before
            // any byte is compared.
            ASSERT_TRUE(sim.ok() && sim.reached_label) << d.device << ", " << c.what << sim.log << sim.assembler_errors;
            for (const auto& [reg, value] : c.expected) {
                // "@49" is read as decimal RAM address 49; any other text is a register name
                // looked up in the library.
                const int address = reg.starts_with("@") ? std::stoi(reg.substr(1)) : library.Address(reg);
                EXPECT_EQ(sim.at(address), value) << d.device << ", " << c.what << ": " << reg;
            }
        }
    }
}

// Each TRIS macro call assembles to the words Macro_line counts for it: the
// distance between labels around the call, read back through RAM.
TEST(Library_macros_12, TrisMacroWordsAreTheAssembledSize) {
    if (!Require_chip_tools()) return;
    // Keyed by macro name and read with at(), so a macro added to Tris_macros without operands
    // here throws instead of going unmeasured.
    const std::map<std::string_view, std::string> operands = {
        {"tris_wreg_byte", "PORTB"}, {"tris_byte_wreg", "PORTB"}, {"tris_num_byte", "0,PORTB"},
        {"tris_num_bit", "0,PORTB,1"}};
    // One result register for each entry of Tris_macros, in the same order; a longer table needs
    // more names here.
    const std::array<std::string, Tris_macros.size()> registers = {"GPR", "BPF", "PP0", "PP3"};
    for (const char* device : {"12F509", "16C55"}) {
        Library_12 library(device);
        ASSERT_TRUE(library.compiled) << device << library.program.Report();
        library.Write({});
        ASSERT_EQ(Compile.Error_count, 0) << library.Messages();
        std::string body;
        for (std::size_t i = 0; i < Tris_macros.size(); ++i) {
            const std::string n = std::to_string(i);
            body += "s@" + n + "\n\t" + std::string(Tris_macros[i].name) + " " + operands.at(Tris_macros[i].name) +
                    "\ne@" + n + "\n";
        }
        // The sizes are stored only after the last macro call, so no macro runs once a result is
        // in RAM. Program addresses on this core count words: a call that took 3 words makes e@0 -
        // s@0 equal 3, which the assembler puts into the movlw.
        for (std::size_t i = 0; i < Tris_macros.size(); ++i) {
            const std::string n = std::to_string(i);
            body += "\tmovlw e@" + n + " - s@" + n + "\n\tmovwf " + registers[i] + "\n";
        }
        const Simulation sim = library.Run(body);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log << sim.assembler_errors;
        for (std::size_t i = 0; i < Tris_macros.size(); ++i)
            EXPECT_EQ(sim.at(library.Address(registers[i])), static_cast<int>(Tris_macros[i].words))
                << device << ", " << Tris_macros[i].name;
    }
}

// Bits 5 and 6 of a RAM address (mask 96) select the bank: 48 & 96 is 32, bank 1. The macro text
// should test only for banks the part has, so 32 is absent on the 16C55, 64 is absent on the
// 12F509, and 96, bank 3, is present on the 16F57.
TEST(Library_macros_12, BankCasesFollowTheBankCount) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"16C55", {"\tif ((varin & 96) == 0)"}, {"\tif ((varin & 96) == 32)", "\tif ((dest & 512) == 0)"}},
        {"12F509", {"\tif ((varin & 96) == 32)", "\tif ((dest & 512) == 0)"}, {"\tif ((varin & 96) == 64)"}},
        {"16F57", {"\tif ((varin & 96) == 96)", "\tif ((dest & 1024) == 0)"}, {}},
    };
    for (const auto& c : cases) {
        Library_12 library(c.device);
        ASSERT_TRUE(library.compiled);
        library.Write({});
        for (const auto& line : c.present) EXPECT_TRUE(Has_line(library.lines, line)) << c.device << ": " << line;
        for (const auto& line : c.absent) EXPECT_FALSE(Has_line(library.lines, line)) << c.device << ": " << line;
    }
}

TEST(Library_macros_12, AFailedWriteOfTheLibraryIsReported) {
    if (!Require_chip_tools()) return;
    Library_12 library("12F509");
    ASSERT_TRUE(library.compiled);
    // The file name is shared state that outlives this call, so it is kept for the restore at the
    // end.
    const std::string saved = Compile.Library_file_name;
    Temp_folder folder;
    Compile.Library_file_name = folder.path();  // a folder is never replaced by a file
    // Messages and count start empty, so the single error expected below can only come from this
    // write.
    Lists.Message_list.clear();
    Compile.Error_count = 0;
    EXPECT_EQ(Write_library_file_12(Library_rows_12()), 0u);
    EXPECT_EQ(Compile.Error_count, 1);
    EXPECT_NE(Lists.Message_list.text().find("Unable to Create Library file " + folder.path() + ": Is a directory"),
              std::string::npos);
    // The checks since the name was changed are EXPECTs, so this restore is reached even when one
    // of them fails.
    Compile.Library_file_name = saved;
}

}  // namespace
}  // namespace quarlo::test
