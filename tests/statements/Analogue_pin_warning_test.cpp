// On the 14-bit core a pin that is an A/D input starts analogue: it reads
// as 0 and each read-modify-write of its port loses its level. A statement
// that drives or reads such a pin, given in the statement or by a DECLARE
// or its default, warns, once a pin, naming it, unless the program uses
// ALL_DIGITAL ON or writes the analogue select that governs the pin (before
// or after the statement). Whole compiles.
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
        // Pins that come from a DECLARE or its default: the keypad's port,
        // the software bus's SDA_PIN and SCL_PIN (PORTA.0 and PORTA.1 by
        // default), RSOUT_PIN and RSIN_PIN; and SERVO's pin.
        {"16F88", {"INKEY", {"DIM K AS BYTE", "K = INKEY"}, {Warning("PORTB.6", 3), Warning("PORTB.7", 3)}}},
        {"16F877A", {"BUSOUT, default pins", {"BUSOUT 160, 0, [1]"}, {Warning("PORTA.0", 2), Warning("PORTA.1", 2)}}},
        {"16F877A", {"BSTART, BUSIN", {"DECLARE SDA_PIN PORTE.0", "DECLARE SCL_PIN PORTB.1", "DIM B AS BYTE", "BSTART",
                                       "B = BUSIN 160, 0"},
                     {Warning("PORTE.0", 5)}}},
        {"16F877A", {"RSOUT, RSIN", {"DECLARE RSOUT_PIN PORTA.2", "DECLARE RSIN_PIN PORTA.0", "DIM B AS BYTE",
                                     "RSOUT 1", "RSIN B", "B = RSIN"},
                     {Warning("PORTA.2", 5), Warning("PORTA.0", 6)}}},
        {"16F877A", {"SERVO", {"SERVO PORTA.3, 150", "SERVO PORTB.3, 150"}, {Warning("PORTA.3", 2)}}},
        {"16F877A", {"HSERIN, plain port assignments", {"DIM B AS BYTE", "HSERIN [B]", "PORTA.0 = 1", "B = PORTA.1"}, {}}},
        // The 18-pin parts whose ADCON1 holds the port configuration: AN4
        // on RA4 where ADCON1 has PCFG3, AN0..AN3 alone on the others.
        {"16F819", {"16F819", {"HIGH PORTA.4", "HIGH PORTA.5", "LOW PORTA.0"}, {Warning("PORTA.4", 2), Warning("PORTA.0", 4)}}},
        {"16F716", {"16F716", {"HIGH PORTA.4", "HIGH PORTA.3"}, {Warning("PORTA.3", 3)}}},
        {"16C71", {"16C71", {"TOGGLE PORTA.1"}, {Warning("PORTA.1", 2)}}},
        {"16F819", {"16F819, the program's ADCON1", {"HIGH PORTA.4", "ADCON1 = 6"}, {}}},
        // The select that governs the pin: on the 16F690 RB4 is AN10, in
        // ANSELH, RA0 AN0 in ANSEL.
        {"16F690", {"ANSEL only", {"ANSEL = 0", "HIGH PORTB.4", "HIGH PORTA.0"}, {Warning("PORTB.4", 3)}}},
        {"16F690", {"ANSELH bit", {"HIGH PORTB.4", "HIGH PORTA.0", "ANSELH.2 = 0"}, {Warning("PORTA.0", 3)}}},
        {"16F690", {"ALL_DIGITAL OFF", {"ALL_DIGITAL OFF", "HIGH PORTB.4"}, {Warning("PORTB.4", 3)}}},
        {"16F690", {"ALL_DIGITAL ON", {"HIGH PORTB.4", "HIGH PORTA.0", "ALL_DIGITAL ON"}, {}}},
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
