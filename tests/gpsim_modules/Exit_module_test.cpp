// The module that ends gpsim at once: a command file ends where its switch
// is set, with status 0 and what gpsim printed before it kept; the chip
// harness's end commands use it unless a command writes a log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Process_runner.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

TEST(Exit_module, EndsGpsimWhereItsSwitchIsSetKeepingWhatWasPrinted) {
    if (!Require_chip_tools(true)) return;
    const std::string module = Gpsim_exit_module_path();
    ASSERT_NE(module, "") << "the exit module is built with the display model";
    Temp_folder folder;
    const std::string script =
        folder.write("END.STC", "echo BEFORE\nmodule library \"" + module +
                                    "\"\nmodule load quarlo_exit quarlo_exit_now\nquarlo_exit_now.now = 1\n"
                                    "echo AFTER\nquit\n");
    Process_options options;
    options.working_folder = folder.path();
    options.output_file = folder.file("END.OUT");
    options.time_limit_seconds = 60;
    const int status = Run_process({"gpsim", "-i", "-p", "p16f877a", "-c", script}, options);
    const std::string output = Read_file(folder.file("END.OUT"));
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("BEFORE"), std::string::npos) << output;
    EXPECT_EQ(output.find("AFTER"), std::string::npos) << output;
}

// The harness's command files end through the module, but those that write a
// log, which only quit completes.
TEST(Exit_module, TheHarnessEndsThroughItUnlessACommandWritesALog) {
    if (!Require_chip_tools(true)) return;
    const std::string through_module = "module library \"" + Gpsim_exit_module_path() + "\"";
    for (const std::vector<std::string>& commands :
         {std::vector<std::string>{}, std::vector<std::string>{"dump r", "logic"}})
        EXPECT_TRUE(Gpsim_end_commands(commands).starts_with(through_module)) << Gpsim_end_commands(commands);
    for (const std::vector<std::string>& commands :
         {std::vector<std::string>{"log w PORTB"}, std::vector<std::string>{"dump r", "log on TRACE.LOG"}})
        EXPECT_EQ(Gpsim_end_commands(commands), "quit\n") << commands.back();
}

}  // namespace
}  // namespace quarlo::test
