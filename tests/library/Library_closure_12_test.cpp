// The closure of the 12-bit library: every routine flag whose block exists,
// alone and in random sets, gives a library that assembles with everything
// it calls, and the writer's count equals the words gpasm lays down before
// the start-up code (the address of Start@). A program whose library passes
// 256 words gets the driver's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "Library_12_support.h"
#include "driver/Compile_driver.h"

namespace quarlo::test {
namespace {

// The flags whose blocks this compiler writes for the 12-bit core.
const std::vector<std::string> Landed_flags = {
    "Cos_required", "Sin_required", "Compare_eq_byte_required", "Compare_eq_word_required", "Compare_eq_required",
    "Compare_ge_byte_required", "Compare_ge_word_required", "Compare_ge_required", "Compare_gt_byte_required",
    "Compare_gt_word_required", "Compare_gt_required", "Compare_le_byte_required", "Compare_le_word_required",
    "Compare_le_required", "Compare_lt_byte_required", "Compare_lt_word_required", "Compare_lt_required",
    "Compare_tail_required", "Gosub_used", "Abs_required", "Abs_word_required", "Dcd_required", "Ncd_required",
    "Ncd_word_required", "Max_byte_required", "Max_word_required", "Max_required", "Min_byte_required",
    "Min_word_required", "Min_required", "Max_min_required", "Sqr_required", "Sqrl_required", "Clear_required",
    "Random_required", "Lookupl_required", "Pin_gen_required", "Pin_gen2_required", "Toggle_required",
    "Pin_lookup_required", "Conv_bit_required", "Dig_required", "Div32_required", "Div32_word_required",
    "Divide_required", "Multiply_required", "Reverse_required", "Leftshift_required", "Rightshift_required",
    "Negate_required", "Inc_pp0_required", "Vector_jump_used", "High_required", "High_core_required",
    "Low_required", "Low_core_required", "Input_required", "Ibi_required", "Output_required", "Outt_required",
    "Obi_required", "Fin_required", "Abit_required", "C2fb_required", "Find_address_required",
    "Find_addressw_required", "Keypad_required", "Businb_required", "Busin_required", "Busoutb_required",
    "Bstart_required", "Busout_required", "Owrite_required", "Oread_required", "Owreset1_required",
    "Owreset2_required", "Owreset_required", "Shin_required", "Shout_required"};

// Joins the flags with a space after each, for the failure messages; an empty set gives an empty
// string, so the first row of BlockSizes shows only the device name.
std::string Set_text(const std::vector<std::string>& flags) {
    std::string text;
    for (const auto& flag : flags) text += flag + " ";
    return text;
}

// Writes, assembles and compares the count; the program runs from reset
// through the start-up code to "done" where gpsim knows the part.
void Check_closure_12(Library_12& library, const std::vector<std::string>& flags, bool runs) {
    // Write clears the requirement flags, the message list and the error count first, so nothing
    // requested by an earlier set is counted here.
    const uint32_t words = library.Write(flags);
    // A failed ASSERT leaves only this helper, not the calling test: the loops there go on with
    // the next flag or set.
    ASSERT_EQ(Compile.Error_count, 0) << Set_text(flags) << library.Messages();
    Simulation_options options = Simulation_options::For(library.device, "done");
    if (!runs) options.timeout_seconds = 1;  // gpsim does not know the part: assembling is the check
    // The library's start-up code falls through into "done", which loops on itself, so the run has
    // a fixed label to stop at.
    const std::string text = "\t#include \"" + Compile.Library_file_name + "\"\ndone\n\tgoto done\n\tEND\n";
    const Simulation sim = Simulate_assembler(text, options);
    ASSERT_TRUE(sim.assembled) << Set_text(flags) << sim.assembler_errors << sim.log;
    const auto start = sim.address("START@");
    ASSERT_TRUE(start.has_value()) << Set_text(flags);
    // The library is laid down from address 0, so the address of the start-up code is the number
    // of words before it. With nothing requested the writer counts 1, the goto at address 0, and
    // START@ has to be at 1.
    EXPECT_EQ(static_cast<int64_t>(words), *start) << library.device << ": " << Set_text(flags);
    if (runs) {
        EXPECT_TRUE(sim.ok() && sim.reached_label) << Set_text(flags) << sim.log;
    }
}

// A block that calls a routine it does not request shows up here; in a larger set another flag
// could bring that routine in and hide the gap. One compiled program serves the whole list,
// because Write starts afresh at each call.
TEST(Library_closure_12, EachLandedFlagAlone) {
    if (!Require_chip_tools()) return;
    Library_12 library("12F509", {"GOSUB SUB1", "SUB1:"});
    ASSERT_TRUE(library.compiled) << library.program.Report();
    for (const auto& flag : Landed_flags) Check_closure_12(library, {flag}, true);
}

TEST(Library_closure_12, RandomSetsOnThreeDevices) {
    if (!Require_chip_tools()) return;
    // The fixed seed repeats the same sets from run to run with the same standard library, so a
    // failing set can be reproduced. The three devices draw from this one generator in turn:
    // changing the number of sets of one device changes the sets of those after it.
    std::mt19937 random(12);
    struct Case {
        const char* device;
        bool runs;
        int sets;
    };
    for (const Case& c : {Case{"12F509", true, 8}, Case{"16C55", true, 8}, Case{"16F57", false, 2}}) {
        Library_12 library(c.device, {"GOSUB SUB1", "SUB1:"});
        ASSERT_TRUE(library.compiled) << c.device << library.program.Report();
        for (int set = 0; set < c.sets; ++set) {
            // Shuffling a fresh copy and cutting it to six gives six different flags. The list
            // must hold at least six, as resize would otherwise fill up with empty names.
            std::vector<std::string> flags = Landed_flags;
            std::shuffle(flags.begin(), flags.end(), random);
            flags.resize(6);
            Check_closure_12(library, flags, c.runs);
        }
    }
}

// Only the writer's returned count is compared here, nothing is assembled; the two tests above tie
// that count to the addresses from gpasm.
TEST(Library_closure_12, BlockSizes) {
    // The library words of a request: the vector's goto, the blocks it
    // writes (with those they request in turn) and i@nt (4) when requested.
    if (!Require_chip_tools()) return;
    struct Case {
        std::vector<std::string> flags;
        uint32_t one_port;     // 12F509: port B only, two RAM banks
        uint32_t three_ports;  // 16C55: ports A, B and C, one RAM bank
    };
    // The sums keep a term for each part, so a block that changes size can be found in the rows
    // that include it. High_required comes to 27 words on the 12F509 and 41 on the 16C55: one term
    // grows from 3 to 5 and another from 3 to 15. Lookupl_required is the one row where the 12F509
    // needs more, 49 words against 46.
    const Case cases[] = {
        {{}, 1, 1},
        {{"Fin_required"}, 5, 5},
        // The I2C blocks: write block 112, read 41, businb 6, busoutb 4,
        // bus@strt 16 (a tris_num_bit line is 3 words).
        {{"Busout_required"}, 1 + 112 + 4, 1 + 112 + 4},
        {{"Businb_required", "Busoutb_required", "Bstart_required"}, 1 + 6 + 41 + 4 + 16 + 112 + 4,
         1 + 6 + 41 + 4 + 16 + 112 + 4},
        {{"Divide_required"}, 1 + 32 + 4, 1 + 32 + 4},
        {{"Multiply_required"}, 1 + 21 + 4, 1 + 21 + 4},
        {{"Sqr_required"}, 1 + 1 + 43 + 4, 1 + 1 + 43 + 4},
        {{"Random_required"}, 1 + 15 + 4, 1 + 15 + 4},
        {{"Dig_required"}, 1 + 9 + 32 + 4, 1 + 9 + 32 + 4},
        {{"Div32_required"}, 1 + 1 + 14 + 32 + 4, 1 + 1 + 14 + 32 + 4},
        {{"Reverse_required"}, 1 + 17 + 4, 1 + 17 + 4},
        {{"Leftshift_required", "Rightshift_required"}, 1 + 9 + 9 + 4, 1 + 9 + 9 + 4},
        {{"Negate_required"}, 1 + 2 + 4, 1 + 2 + 4},
        {{"Abs_required"}, 1 + 1 + 4 + 2 + 4 + 4, 1 + 1 + 4 + 2 + 4 + 4},
        {{"Dcd_required"}, 1 + 16 + 12 + 4, 1 + 16 + 12 + 4},
        {{"Ncd_required"}, 1 + 1 + 12 + 4, 1 + 1 + 12 + 4},
        {{"Max_byte_required"}, 1 + 3 + 16 + 1 + 1 + 1 + 8 + 4, 1 + 3 + 16 + 1 + 1 + 1 + 8 + 4},
        {{"Max_byte_required", "Min_byte_required"}, 1 + 3 + 3 + 16 + 2 + 2 + 2 + 1 + 8 + 4,
         1 + 3 + 3 + 16 + 2 + 2 + 2 + 1 + 8 + 4},
        {{"Sin_required"}, 1 + 80, 1 + 80},
        {{"Cos_required"}, 1 + 3 + 80, 1 + 3 + 80},
        {{"Compare_gt_byte_required"}, 1 + 1 + 1 + 3 + 16 + 4, 1 + 1 + 1 + 3 + 16 + 4},
        {{"Gosub_used"}, 1 + 7 + 4, 1 + 7 + 4},
        {{"Clear_required"}, 1 + 6 + 4, 1 + 6 + 4},
        {{"Lookupl_required"}, 1 + 32 + 12 + 4, 1 + 29 + 12 + 4},
        {{"Vector_jump_used"}, 1 + 3 + 4, 1 + 3 + 4},
        {{"Pin_gen_required"}, 1 + 5 + 3 + 12, 1 + 5 + 5 + 12},
        {{"High_required"}, 1 + 1 + 3 + 12 + 2 + 1 + 3 + 4, 1 + 1 + 5 + 12 + 2 + 1 + 15 + 4},
        {{"Low_required"}, 1 + 1 + 3 + 12 + 3 + 3 + 4, 1 + 1 + 5 + 12 + 3 + 15 + 4},
        {{"Input_required"}, 1 + 1 + 3 + 12 + 4 + 4, 1 + 1 + 5 + 12 + 16 + 4},
        {{"Toggle_required"}, 1 + 3 + 3 + 12 + 1 + 3 + 4, 1 + 3 + 5 + 12 + 1 + 15 + 4},
    };
    Library_12 one("12F509", {"GOSUB SUB1", "SUB1:"});
    ASSERT_TRUE(one.compiled) << one.program.Report();
    // This loop must finish before the second program is compiled: Write works on the global
    // tables and library file name, which belong to the latest compile, not to the object it is
    // called on.
    for (const auto& c : cases) EXPECT_EQ(one.Write(c.flags), c.one_port) << "12F509: " << Set_text(c.flags);
    Library_12 three("16C55", {"GOSUB SUB1", "SUB1:"});
    ASSERT_TRUE(three.compiled) << three.program.Report();
    for (const auto& c : cases) EXPECT_EQ(three.Write(c.flags), c.three_ports) << "16C55: " << Set_text(c.flags);
}

// The refusal comes from the driver, so the library has to be written during a real compile;
// Library_12 calls the writer only after its compile has ended.
TEST(Library_closure_12, ALibraryPastTheFirst256WordsIsRefused) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // The hook stands in for the driver's library step and requests the whole list, then hands
    // back the word count for the driver to judge. It has to be set before Compile.
    Driver_hooks.Write_library = [](int) {
        for (const auto& flag : Landed_flags) Request_routine(flag);
        return static_cast<int32_t>(Write_library_file_12(Library_rows_12()));
    };
    Lines source = {"DEVICE 12F509"};
    // Without Library_12 the test must itself declare the registers that the routines name.
    source.insert(source.end(), Routine_register_lines.begin(), Routine_register_lines.end());
    source.insert(source.end(), {"GOSUB SUB1", "SUB1:"});
    EXPECT_FALSE(program.Compile(source));
    // The hooks are global: resetting them before the first ASSERT keeps an early return from
    // leaving this one in place for later tests.
    Driver_hooks.reset();
    const auto result = program.Result();
    ASSERT_GE(result.size(), 2u) << program.Report();
    EXPECT_EQ(result[0], "ERROR");
    // The excess is captured instead of being written out, so the test survives a change in block
    // sizes.
    const std::regex message("The Library has exceeded the first 256 bytes of memory by ([0-9]+) Words\\. "
                             "Reduce the amount of commands, or switch to a 14-bit device\\.");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(result[1], match, message)) << program.Report();
    // The excess must be at least one word; zero would mean that a library which just fits had
    // been refused.
    EXPECT_GT(std::stoi(match[1].str()), 0);
}

}  // namespace
}  // namespace quarlo::test
