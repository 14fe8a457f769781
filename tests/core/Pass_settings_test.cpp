// The reset before every pass.
#include <gtest/gtest.h>

#include "support/Device_override.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "driver/Pass_settings.h"
#include "writer/Requirement_flags.h"

namespace quarlo::test {
namespace {

TEST(Pass_settings, The_pass_loop_and_output_start_afresh) {
    Compile.reset();
    Lists.reset();
    // These values differ from the ones expected below, so a field that the reset skips makes the
    // test fail.
    Compile.Line_index = 55;
    Compile.Loop_limit = 10;
    Compile.Warning_flag = 1;
    Lists.Output_list.append("\tNop");
    Source.Current_line.cursor = 7;
    Compile.Pass_number = 3;
    Reset_pass_settings();
    EXPECT_EQ(Compile.Line_index, 0u);
    EXPECT_EQ(Compile.Loop_limit, 100000);
    EXPECT_EQ(Compile.Warning_flag, 0);
    EXPECT_TRUE(Lists.Output_list.empty());
    EXPECT_EQ(Source.Current_line.cursor, 0u);
}

TEST(Pass_settings, A_program_without_DEVICE_gets_its_cores_default_from_pass_2) {
    // Pass 1 leaves 16F84 in place even for core 12 and keeps Device_known_flag at 0. From pass 2
    // the core decides: 12 gives 12C508, 14 gives 16F84 and 18 gives 18F442, while core 0 falls
    // back to 16F84.
    struct Case {
        int pass;
        uint8_t core;
        const char* device;
    } cases[] = {{1, 12, "16F84"}, {2, 12, "12C508"}, {2, 14, "16F84"}, {3, 18, "18F442"}, {2, 0, "16F84"}};
    for (const auto& c : cases) {
        Compile.reset();
        test::Device_table_for_test().reset();
        Settings.reset();
        // Set after the table's reset, which would otherwise clear the core again.
        test::Device_table_for_test().Device_core = c.core;
        Compile.Pass_number = c.pass;
        Reset_pass_settings();
        EXPECT_EQ(Settings.Device_name, c.device) << "pass " << c.pass << ", core " << int(c.core);
        EXPECT_EQ(Compile.Device_known_flag, c.pass > 1 ? 1 : 0) << "pass " << c.pass;
    }
    // A device that DEVICE named stays.
    Compile.reset();
    // This name is none of the defaults above, so being overwritten by one would show.
    Settings.Device_name = "16F877A";
    Compile.Device_known_flag = 1;
    Compile.Pass_number = 2;
    Reset_pass_settings();
    EXPECT_EQ(Settings.Device_name, "16F877A");
}

TEST(Pass_settings, The_32_bit_division_flags_live_for_the_whole_compile) {
    Requirement_flags.reset();
    Request_routine("Div32_required");
    Request_routine("Div32_word_required");
    // The contrast case: an ordinary routine request is dropped by the reset before a pass, while
    // the two Div32 requests survive it.
    Request_routine("Multiply_required");
    Compile.Pass_number = 2;
    Reset_pass_settings();
    EXPECT_TRUE(Routine_requested("Div32_required"));
    EXPECT_TRUE(Routine_requested("Div32_word_required"));
    EXPECT_FALSE(Routine_requested("Multiply_required"));
    // The Div32 requests need this separate call to go away; without it they would carry over into
    // the next compile.
    Clear_compile_requirement_flags();
    EXPECT_FALSE(Routine_requested("Div32_required"));
    EXPECT_FALSE(Routine_requested("Div32_word_required"));
}

}  // namespace
}  // namespace quarlo::test
