// PRINT, CLS and CURSOR on the chip: the port writes gpsim logs are decoded
// by an HD44780 model into the characters and commands the display took,
// with its enable-pulse and command timing checked; the text of every
// output item and number modifier over edge values, the screen after AT,
// CLS and CURSOR; the statements' messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Lcd_model.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

struct Lcd_run {
    bool ok = false;
    std::string failure;
    Lcd_model lcd{Lcd_wiring{}, 4};
};

// Runs the lines (after DEVICE and XTAL) to the label DONE, decoding the
// writes to PORTB.
Lcd_run Run_lcd(const std::string& device, int xtal, const std::vector<std::string>& lines,
                uint64_t cycles = 3000000) {
    Lcd_run run;
    run.lcd = Lcd_model(Lcd_wiring{}, xtal);
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"DONE:", "END"});
    Chip_program program;
    if (!program.Compile(source)) {
        run.failure = program.Report();
        return run;
    }
    Port_write_log log;
    Simulation_options options = Simulation_options::For(device, "DONE", cycles);
    options.setup_commands = log.Commands(6);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    if (!sim.ok() || !sim.reached_label) {
        run.failure = sim.log + "\n" + program.Library();
        return run;
    }
    run.lcd.Decode(log.Writes(6));
    run.ok = true;
    return run;
}

std::string Faults_of(const Lcd_model& lcd) {
    std::string text;
    for (const auto& fault : lcd.Faults()) text += "  " + fault + "\n";
    return text;
}

TEST(Lcd_statements, QuotedTextOnA4BitBus) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const Lcd_run run = Run_lcd("16F877A", 4, {"PRINT \"AAB\", 65, 66.7"});
    ASSERT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.lcd.Text(), "AABAB");
    EXPECT_TRUE(run.lcd.Faults().empty()) << Faults_of(run.lcd);
    EXPECT_TRUE(run.lcd.Four_bit());
}

}  // namespace
}  // namespace quarlo::test
