// The closure of the 16-bit library: every flag of a routine block of the
// 16-bit rows (and the float flags), alone and in random sets, gives a
// library that assembles with everything it calls and runs from reset
// through the start-up code; the writer's count in bytes, which decides
// whether the library fits, equals the address gpasm gives the first late
// block or Start@. Every block translates without a line the translation
// cannot carry; the blocks a request writes are all called. A few block
// sizes are recorded. A program whose library does not fit gets the
// driver's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <regex>

#include "driver/Compile_driver.h"
#include "library/Library_writers.h"
#include "library/Routine_rows_14.h"
#include "library/core14/Library_writer_14.h"
#include "library/core16/Library_writer_16.h"
#include "library/core16/Line_translation_16.h"
#include "library/core16/Routine_rows_16.h"
#include "source/Text_utils.h"
#include "source/Compile_state.h"
#include "symbols/Settings_record.h"
#include "statements/Chip_program.h"
#include "support/Unbuilt_report.h"
#include "writer/Requirement_flags.h"
#include "Uncalled_blocks.h"

namespace quarlo::test {
namespace {

using Lines16 = std::vector<std::string>;

// The float flags: pieces of the float include, chosen by equates, not
// routine blocks.
const Lines16 Float_flags_16 = {"Compare32_eq_required", "Compare32_ge_required", "Compare32_gt_required",
                                "Float_sub_required",    "Float_add_required",    "Float_div_required",
                                "Float_mul_required",    "Float_to_int_required", "Byte_to_float_required",
                                "Word_to_float_required", "Dword_to_float_required"};

// Every flag of a 16-bit routine block that has a writer (the rows, then the
// late rows), then the float flags: a block added to the rows is checked
// without being listed here.
Lines16 Closure_flags_16() {
    Lines16 flags;
    for (const auto& rows : {Library_routine_rows_16(), Library_late_rows_16()})
        for (const auto& row : rows)
            for (const auto& block : row.blocks)
                if (block.writer != nullptr && std::find(flags.begin(), flags.end(), block.flag) == flags.end())
                    flags.emplace_back(block.flag);
    flags.insert(flags.end(), Float_flags_16.begin(), Float_flags_16.end());
    return flags;
}

// The blocks of the rows that have no writer yet, one line each.
std::string Unbuilt_blocks_16() {
    std::string unbuilt;
    for (const auto& rows : {Library_routine_rows_16(), Library_late_rows_16()})
        for (const auto& row : rows)
            for (const auto& block : row.blocks)
                if (block.writer == nullptr)
                    unbuilt += std::string(block.flag) + ": its routine '" + std::string(block.entry_label) +
                               "' is not part of the compiler yet\n";
    return unbuilt;
}

// A compiled 18F program whose tables stay for direct calls of the writer
// (no assembler runs for it: the tests assemble the library they write),
// with the routines' registers declared as their requesters declare them.
struct Library_16 {
    explicit Library_16(const std::string& device, const std::string& xtal = "4") : device(device) {
        Lines16 lines = {"DEVICE " + device,          "DECLARE XTAL " + xtal,
                         "DIM PP0 AS DWORD SYSTEM",   "DIM PP2 AS DWORD SYSTEM",
                         "DIM PPZ AS DWORD SYSTEM",   "DIM PP7 AS DWORD SYSTEM", "DIM PP1 AS WORD SYSTEM",
                         "DIM PP3 AS WORD SYSTEM",    "DIM GEN AS WORD SYSTEM",  "DIM FL AS FLOAT",
                         // The pin routines' port address and the second pin's.
                         "DIM GENL AS BYTE SYSTEM", "DIM GEN2 AS WORD SYSTEM", "DIM GEN2L AS BYTE SYSTEM",
                         "DIM A AS BYTE",             "A = 1",
                         "FL = FL * 1.5 / 3", "IF FL > 2.5 THEN A = 2", "A = FL"};
        program.fixture.Use_assembler_stand_in();
        compiled = program.Compile(lines);
    }
    uint32_t Write(const Lines16& flags) {
        Declare_routine_registers(flags);
        Requirement_flags.reset();
        for (const auto& flag : flags) Request_routine(flag);
        Lists.Message_list.clear();
        Compile.Error_count = 0;
        return Write_library_file_16(Library_rows_16());
    }
    std::string Messages() const { return Lists.Message_list.text(); }

    std::string device;
    Chip_program program;
    bool compiled = false;
};

std::string Set_text_16(const Lines16& flags) {
    std::string text;
    for (const auto& flag : flags) text += flag + " ";
    return text;
}

// Writes, assembles, runs to the end label and compares the count with
// the address gpasm gives the first late block (array routines, data-table
// reader), which the count stops before, or else Start@ (the part's header
// names a bit DONE, hence the end label's name).
void Check_closure(Library_16& library, const Lines16& flags) {
    const uint32_t bytes = library.Write(flags);
    ASSERT_EQ(Compile.Error_count, 0) << Set_text_16(flags) << library.Messages();
    const std::string text = "\t#include \"" + Compile.Library_file_name + "\"\nclosure_end\n\tgoto closure_end\n\tEND\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For(library.device, "closure_end", 100000));
    ASSERT_TRUE(sim.assembled) << Set_text_16(flags) << sim.assembler_errors << sim.log;
    const auto start = sim.address("START@");
    ASSERT_TRUE(start.has_value()) << Set_text_16(flags);
    int64_t taken = *start;
    for (const auto& row : Library_late_rows_16())
        for (const auto& block : row.blocks)
            if (const auto at = sim.address(To_upper(std::string(block.entry_label))); at && *at < taken) taken = *at;
    EXPECT_EQ(static_cast<int64_t>(bytes), taken) << library.device << ": " << Set_text_16(flags);
    EXPECT_TRUE(sim.ok() && sim.reached_label) << Set_text_16(flags) << sim.log;
}

// Each flag alone, in groups (each a test of its own, so that no one test
// runs long): the count is the bytes gpasm lays down, and the library
// runs from reset through the start-up code.
constexpr std::size_t Closure_groups_16 = 8;

class Library_closure_16_alone : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Library_closure_16_alone, EveryBlockAloneAssemblesAndCountsItsBytes) {
    if (!Require_chip_tools()) return;
    Library_16 library("18F452");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    const Lines16 flags = Closure_flags_16();
    for (std::size_t i = GetParam(); i < flags.size(); i += Closure_groups_16) {
        Check_closure(library, {flags[i]});
        if (HasFatalFailure()) return;
    }
    if (GetParam() == 0) Report_unbuilt(Unbuilt_blocks_16());
}

INSTANTIATE_TEST_SUITE_P(Groups, Library_closure_16_alone, ::testing::Range<std::size_t>(0, Closure_groups_16));

TEST(Library_closure_16, RandomSetsOnTwoDevices) {
    if (!Require_chip_tools()) return;
    std::mt19937 random(16);
    const Lines16 all = Closure_flags_16();
    for (const char* device : {"18F452", "18F26K22"}) {
        Library_16 library(device);
        ASSERT_TRUE(library.compiled) << device << library.program.Report();
        for (int set = 0; set < 6; ++set) {
            Lines16 flags = all;
            std::shuffle(flags.begin(), flags.end(), random);
            flags.resize(8);
            Check_closure(library, flags);
        }
        Check_closure(library, all);
    }
}

// rd@ad in a program that uses ALL_DIGITAL makes its channel's pin
// analogue first, by the part's layout: ADCON1 PCFG (18F452, 18F4520),
// ANSEL and ANSELH in the access bank (18F14K22), ANSELA.. below it
// (18F26K22). The count holds on each.
TEST(Library_closure_16, AdinAfterAllDigitalCountsItsBytesOnEachLayout) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"18F452", "18F4520", "18F14K22", "18F26K22"}) {
        SCOPED_TRACE(device);
        Library_16 library(device);
        ASSERT_TRUE(library.compiled) << library.program.Report();
        Settings.All_digital_used_flag = 1;
        Check_closure(library, {"Adin_required"});
        std::ifstream file(Compile.Library_file_name);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(std::regex_search(text, std::regex("\nrd@ad\r?\n\tmovwf "))) << "the channel kept first";
    }
}

// Every flag of a routine block, written alone on the 16-bit core (with the
// blocks it calls): no block holds a line the translation cannot carry (a
// relative jump out of its block, FSR0L loaded without FSR0H).
TEST(Library_closure_16, EveryBlockTranslatesWhole) {
    Library_16 library("18F452");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    for (const auto& rows : {Library_routine_rows_16(), Library_late_rows_16()})
        for (const auto& row : rows)
            for (const auto& block : row.blocks) {
                (void)library.Write({std::string(block.flag)});
                EXPECT_EQ(library.Messages().find("cannot be written for the 16-bit core"), std::string::npos)
                    << block.flag << ": " << library.Messages();
            }
}

std::vector<std::string> Uncalled_blocks_16(const std::string& requested) {
    return Uncalled_blocks({Library_routine_rows_16(), Library_late_rows_16()}, requested);
}

// The delays, the serial routines, the tones, BUTTON, string output, the
// pin and bus routines, each flag alone (at 4 and 20 MHz): every block
// written besides its own is called, and the library assembles (at 4 MHz).
const Lines16 Called_flags_16 = {
    "Delayms_required",  "Sleep_required",    "Serial_delay_required", "Rsout_required",   "Rsin_required",
    "Rsinto_required",   "Serout_required",   "Sro_t_required",        "Serin_required",   "Srin_t_required",
    "Srin_sd_required",  "Sound_required",    "Sound2_required",       "Button_required",  "Sbstrout_required",
    "Cstr_required",     "Hrsout_required",   "Hrsin_timeout_required", "Div32_required",  "Bin2bcd_required",
    "Srin_f_required",   "Srin_ft_required",  "Shout_required",        "Shin_required",    "Xin_gb_required",
    "Xin_required",      "Xout_required",     "Oread_required",        "Owrite_required",  "Owreset1_required",
    "Owreset2_required", "Pwm_pin_required",  "Pulsout_required",      "Pulsin_required",  "Pot_required",
    "Rcin_required",     "Lookupl_required",  "Freqout_required",      "Dtmf_required",    "Adin_required"};

void Check_called(std::size_t from, std::size_t to) {
    for (const char* xtal : {"4", "20"}) {
        Library_16 library("18F452", xtal);
        ASSERT_TRUE(library.compiled) << library.program.Report();
        for (std::size_t i = from; i < to && i < Called_flags_16.size(); ++i) {
            const std::string& flag = Called_flags_16[i];
            if (std::string(xtal) == "4") Check_closure(library, {flag});
            else (void)library.Write({flag});
            for (const auto& uncalled : Uncalled_blocks_16(flag))
                ADD_FAILURE() << xtal << " MHz: " << flag << " writes " << uncalled << ", which nothing calls";
        }
    }
}

TEST(Library_closure_16, EveryBlockWrittenIsCalledFirstHalf) {
    if (!Require_chip_tools()) return;
    Check_called(0, Called_flags_16.size() / 2);
}

TEST(Library_closure_16, EveryBlockWrittenIsCalledSecondHalf) {
    if (!Require_chip_tools()) return;
    Check_called(Called_flags_16.size() / 2, Called_flags_16.size());
}

TEST(Library_closure_16, BlockSizes) {
    // The library bytes of a request: the reset vector's goto (4), the
    // blocks written (with those they request in turn) and i@nt (2).
    struct Case {
        Lines16 flags;
        uint32_t bytes;
    };
    const Case cases[] = {
        {{}, 4},
        {{"Fin_required"}, 4 + 2},
        {{"Multiply_required"}, 4 + 2 * 21 + 4 * 4 + 4 + 2},
        {{"Conv_bit_required"}, 4 + 16},
        {{"Sin_required"}, 4 + 2 * 22 + 2 * 65},
    };
    Library_16 library("18F452");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    for (const auto& c : cases) EXPECT_EQ(library.Write(c.flags), c.bytes) << Set_text_16(c.flags);
}

TEST(Library_closure_16, ALibraryPastTheProgramMemoryIsRefused) {
    Chip_program program;
    Driver_hooks.Write_library = [](int) { return int32_t{40000}; };
    EXPECT_FALSE(program.Compile({"DEVICE 18F452", "DIM A AS BYTE", "A = 1"}));
    Driver_hooks.reset();
    const auto result = program.Result();
    ASSERT_GE(result.size(), 2u) << program.Report();
    EXPECT_EQ(result[0], "ERROR");
    EXPECT_EQ(result[1], "The Library does not fit in the program memory of the 18F452: it needs 40000 bytes, and "
                         "the device has 32768. Reduce the amount of commands, or switch to a larger device.");
}

}  // namespace
}  // namespace quarlo::test
