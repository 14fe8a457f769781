// The native blocks of the 16-bit library: each says why it is not the
// translated 14-bit block, and the cycles the timed blocks count from their
// own lines follow the instruction table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/common/Requirement_table.h"
#include "library/Routine_rows_14.h"
#include "source/Compile_state.h"
#include "library/core16/Pin_helpers_16.h"
#include "library/core16/Routine_rows_16.h"
#include "symbols/Settings_record.h"

namespace quarlo::test {
namespace {

TEST(Native_blocks_16, EveryNativeBlockSaysWhy) {
    int natives = 0;
    for (const auto& rows : {Library_routine_rows(), Library_late_rows()})
        for (const auto& row : rows)
            for (const auto& block : row.blocks)
                if (const Native_block_16* native = Find_native_block_16(block.flag)) {
                    ++natives;
                    EXPECT_FALSE(native->why.empty()) << block.flag;
                    EXPECT_EQ(native->why.find('\n'), std::string_view::npos) << block.flag;
                }
    EXPECT_GT(natives, 100);
    // The X-10 receive is written for both cores: its row says so.
    EXPECT_NE(Find_native_block_16("Xin_required")->why.find("core14/X10_routines.cpp"), std::string_view::npos);
}

struct Cycles_case_16 {
    std::vector<std::string_view> lines;
    int64_t cycles;
};

TEST(Native_blocks_16, CyclesFollowTheInstructionTable) {
    const Cycles_case_16 cases[] = {
        {{"lbl", "X = 5", "\tmovlw 1", "\taddwf {PP0},f"}, 2},
        {{"\tmovff {PP0},{PP1}", "\tlfsr 0,300"}, 4},             // two-word instructions
        {{"\tbra x", "\trcall y", "\tgoto z", "\treturn"}, 8},   // transfers taken
        {{"\tbz x", "\tbnc y"}, 2},                              // conditional branches not taken
        {{"\tbtfsc {STATUS},2", "\treturn"}, 2},                 // a skip over one word
        {{"\tbtfsc {STATUS},2", "\tmovff {PP0},{PP1}"}, 3},      // a skip over two words
        {{"\tincfsz {PP2},f", "\tbra n", "\txorwf INDF0,f"}, 3},  // a skip pairs with the next line only
        {{"\ttblrd *", "\tmovf TABLAT,w", "{WDT}"}, 4},
        {{"\ttblrd*+", "\ttblwt*"}, 4},                          // the pointer forms are table reads too
        {{"\tbtfsc {STATUS},2", "\ttblrd*+"}, 2},                 // a skip over a one-word, two-cycle read
        {{"\trlcf {PP0},f", "\tnegf {PP0}", "\tbn x", "\tbov y", "\tpush", "\tpop", "\tdaw"}, 7},
        {{"\tdecf {PP0},f", "\tbtfsc {STATUS},2", "\tdecfsz {PP0H},f", "\tbra snd2@lp"}, 5},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const auto line : c.lines) text += std::string(line) + " | ";
        EXPECT_EQ(Cycles_16(c.lines), c.cycles) << text;
    }
}

// A line the instruction table cannot price fails the library, named at
// the program's first statement: a timed block would otherwise run at a
// wrong speed without a word.
TEST(Native_blocks_16, ALineWithoutACycleCountFailsTheLibrary) {
    const size_t before = Lists.Message_list.lines().size();
    const int errors = Compile.Error_count;
    const auto first = std::exchange(Settings.First_statement, {3, "prog.bas"});
    const std::vector<std::string_view> lines = {"\tmovlw 1", "\tfrob {PP0},f"};
    Cycles_16(lines);
    Settings.First_statement = first;
    ASSERT_EQ(Lists.Message_list.lines().size(), before + 1);
    EXPECT_EQ(Lists.Message_list.lines().back(),
              "Error at Line [3]\tIn file [prog.bas]\t\t*** No cycle count for the PIC18 line '\tfrob {PP0},f'! ***");
    EXPECT_EQ(Compile.Error_count, errors + 1);
    Compile.Error_count = errors;
}

}  // namespace
}  // namespace quarlo::test
