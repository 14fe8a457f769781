// On the 14-bit core a pin that is an A/D input starts analogue: it reads
// as 0 and each read-modify-write of its port loses its level. A statement
// that drives or reads such a pin warns, once a pin, naming it, unless the
// program uses ALL_DIGITAL or writes the part's analogue selects (before or
// after the statement). Whole compiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

std::string Warning(const std::string& pin, int line) {
    return "Warning! Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + pin +
           " is analogue at reset: use ALL_DIGITAL or set the analogue selects! ***";
}

struct Warning_case {
    const char* what;
    std::vector<std::string> lines;  // after the DEVICE line (line 1)
    std::vector<std::string> warnings;
};

TEST(Analogue_pin_warning, StatementsOnPinsAnalogueAtResetWarnUnlessTheProgramMakesThemDigital) {
    const std::vector<std::string> lcd_on_porte = {"DECLARE LCD_DTPIN PORTD.4", "DECLARE LCD_RSPIN PORTE.0",
                                                   "DECLARE LCD_ENPIN PORTE.1", "CLS", "PRINT \"A\"", "CURSOR 2, 1"};
    auto with = [](std::vector<std::string> lines, std::vector<std::string> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const std::vector<std::pair<std::string, Warning_case>> cases = {
        // The LCD's own pins, once each, at the first statement that uses them.
        {"16F877A", {"LCD on PORTE", lcd_on_porte, {Warning("PORTE.0", 5), Warning("PORTE.1", 5)}}},
        {"16F877A", {"LCD on PORTE, ALL_DIGITAL first", with({"ALL_DIGITAL ON"}, lcd_on_porte), {}}},
        {"16F877A", {"LCD on PORTE, ALL_DIGITAL last", with(lcd_on_porte, {"ALL_DIGITAL ON"}), {}}},
        {"16F877A", {"LCD on PORTE, the program's ADCON1", with({"ADCON1 = 7"}, lcd_on_porte), {}}},
        {"16F877A", {"LCD on PORTB", {"PRINT \"A\""}, {}}},
        // The default pins on the 16F88: RB6 and RB7 are AN5 and AN6.
        {"16F88", {"PRINT, default pins", {"PRINT \"A\""}, {Warning("PORTB.6", 2), Warning("PORTB.7", 2)}}},
        {"16F88", {"PRINT, the program's ANSEL", {"ANSEL = 0", "PRINT \"A\""}, {}}},
        // A write to ADCON1 is no analogue select where ANSEL holds them.
        {"16F88", {"PRINT, ADCON1 only", {"ADCON1 = 7", "PRINT \"A\""}, {Warning("PORTB.6", 3), Warning("PORTB.7", 3)}}},
        // Pin arguments and pin commands.
        {"16F877A", {"XOUT", {"XOUT PORTA.0, PORTA.1, [0\\1]"}, {Warning("PORTA.0", 2), Warning("PORTA.1", 2)}}},
        {"16F877A", {"OREAD", {"DIM T AS BYTE", "OREAD PORTA.1, 2, [T]"}, {Warning("PORTA.1", 3)}}},
        {"16F877A", {"HIGH, TOGGLE", {"HIGH PORTA.5", "TOGGLE PORTE.2", "HIGH PORTA.4"},
                     {Warning("PORTA.5", 2), Warning("PORTE.2", 3)}}},
        {"16F690", {"HIGH 12 (RC4, no AN)", {"HIGH 12", "LOW PORTC.1"}, {Warning("PORTC.1", 3)}}},
        // Parts without analogue pins, and the 16-bit core.
        {"16F84", {"16F84", {"HIGH PORTA.0"}, {}}},
        {"18F452", {"18F452", {"HIGH PORTA.0"}, {}}},
    };
    for (const auto& [device, c] : cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + device};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        ASSERT_TRUE(program.Compile(lines)) << c.what << "\n" << program.Report();
        EXPECT_EQ(program.Result_lines_starting("Warning"), c.warnings) << device << ": " << c.what;
    }
}

}  // namespace
}  // namespace quarlo::test
