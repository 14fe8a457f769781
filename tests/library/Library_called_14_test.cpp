// The 14-bit library writes no routine that nothing calls: for a sample of
// requests (text output to the LCD and the serial lines, their number and
// string formatters, the pin, sound, bus and A/D routines), each alone on
// the 16F877A, every block written besides the requested one is called.
#include <gtest/gtest.h>

#include "../statements/Chip_program.h"
#include "library/Library_writers.h"
#include "library/Routine_rows_14.h"
#include "source/Compile_state.h"
#include "Uncalled_blocks.h"

namespace quarlo::test {
namespace {

TEST(Library_called_14, EveryBlockWrittenIsCalled) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM A AS BYTE", "A = 1"})) << program.Report();
    const std::vector<std::string> sample = {
        "Print_required",   "Lcd_cls_required",  "Lcd_cursor_required", "Rsout_required",  "Rsin_required",
        "Hrsout_required",  "Hrsin_required",    "Serout_required",     "Serin_required",  "Send_it_required",
        "Outsign_required", "Sbstrout_required", "Rep_required",        "Delayms_required", "Sound_required",
        "Button_required",  "Pulsout_required",  "Busout_required",     "Shout_required",  "Adin_required"};
    for (const std::string& flag : sample) {
        const std::vector<std::string> flags = {flag};
        Declare_routine_registers(flags);
        Requirement_flags.reset();
        Request_routine(flag);
        Lists.Message_list.clear();
        Compile.Error_count = 0;
        (void)Write_library_file_14(Library_rows_14());
        ASSERT_EQ(Compile.Error_count, 0) << flag << Lists.Message_list.text();
        for (const auto& uncalled : Uncalled_blocks({Library_routine_rows(), Library_late_rows()}, flag))
            ADD_FAILURE() << flag << " writes " << uncalled << ", which nothing calls";
    }
}

}  // namespace
}  // namespace quarlo::test
