// On the 14- and 16-bit cores a pin that is an A/D input starts analogue:
// it reads as 0 and each read-modify-write of its port loses its level. A
// statement that drives or reads such a pin, given in the statement, as a
// port-bit or whole-port operand anywhere or by a DECLARE or its default,
// warns, once a pin, naming it, unless the program uses ALL_DIGITAL ON or
// writes the analogue select that governs the pin (before or after the
// statement). A default pin or
// port the part lacks is one error on the statement's line. Whole compiles.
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

// A part and what the program does about its analogue selects (lines
// after the declarations), and whether a pin that starts analogue warns.
struct Select_setting {
    const char* device;
    const char* what;
    std::vector<std::string> lines;
    bool warns;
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
        {"16F877A", {"HSERIN, whole-port reads", {"DIM B AS BYTE", "HSERIN [B]", "B = PORTB", "B = PORTA"},
                     {Warning("PORTA.0", 5), Warning("PORTA.1", 5), Warning("PORTA.2", 5), Warning("PORTA.3", 5),
                      Warning("PORTA.5", 5)}}},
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
        // Parts without analogue pins; the 16-bit core (18F452: ADCON1's
        // port configuration; 18F14K22: ANSEL and ANSELH; 18F26K22: ANSELx).
        {"16F84", {"16F84", {"HIGH PORTA.0"}, {}}},
        {"16F628A", {"16F628A", {"HIGH PORTA.0"}, {}}},
        {"18F452", {"18F452", {"HIGH PORTA.0", "HIGH PORTC.0"}, {Warning("PORTA.0", 2)}}},
        {"18F452", {"18F452, ALL_DIGITAL", {"HIGH PORTA.0", "ALL_DIGITAL ON"}, {}}},
        {"18F14K22", {"18F14K22", {"HIGH PORTC.0", "ANSEL = 0", "HIGH PORTC.7"}, {Warning("PORTC.7", 4)}}},
        {"18F26K22", {"18F26K22", {"HIGH PORTB.0", "ANSELB = 0", "HIGH PORTA.0"}, {Warning("PORTA.0", 4)}}},
        // ANSEL0 and ANSEL1 of the parts whose converter selects channels in
        // groups: AN0..AN5 on RA0..RA5, AN6..AN8 on RE0..RE2 (the 28-pin
        // parts AN0..AN4), none on port B.
        {"18F4431", {"18F4431", {"HIGH PORTA.4", "HIGH PORTB.2", "HIGH PORTE.2", "HIGH PORTA.6"},
                     {Warning("PORTA.4", 2), Warning("PORTE.2", 4)}}},
        {"18F4431", {"18F4431, ANSEL0", {"ANSEL0 = 0", "HIGH PORTA.5", "HIGH PORTE.0", "HIGH PORTE.2"},
                     {Warning("PORTE.2", 5)}}},
        {"18F2331", {"18F2331", {"HIGH PORTA.4", "HIGH PORTA.3", "HIGH PORTC.0"},
                     {Warning("PORTA.4", 2), Warning("PORTA.3", 3)}}},
        // Twelve-bit parts: the start-up makes every pin digital.
        {"12F510", {"12F510", {"HIGH GPIO.0"}, {}}},
    };
    for (const auto& [device, c] : cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + device};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        ASSERT_TRUE(program.Compile(lines)) << c.what << "\n" << program.Report();
        EXPECT_EQ(program.Result_lines_starting("Warning"), c.warnings) << device << ": " << c.what;
    }
}

// A port bit read or written by an assignment, an expression or a
// condition warns as a pin statement does, once a pin; a digital pin, or a
// program that sets the selects, not at all.
TEST(Analogue_pin_warning, PortBitOperandsWarnLikePinStatements) {
    struct Form {
        const char* what;
        std::string line;
    };
    const Form forms[] = {{"read", "V = PORTA.1"},
                          {"written", "PORTA.1 = 1"},
                          {"IF", "IF PORTA.1 = 1 THEN V = 2"},
                          {"WHILE", "WHILE PORTA.1 = 0 : WEND"},
                          {"expression", "V = PORTA.1 + 1"}};
    const Select_setting settings[] = {{"16F877A", "no select", {}, true},
                                {"16F887", "no select", {}, true},
                                {"16F877A", "ALL_DIGITAL ON", {"ALL_DIGITAL ON"}, false},
                                {"16F887", "ALL_DIGITAL ON", {"ALL_DIGITAL ON"}, false},
                                {"16F877A", "the program's ADCON1", {"ADCON1 = 7"}, false},
                                {"16F887", "the program's ANSEL", {"ANSEL = 0"}, false}};
    for (const Form& form : forms) {
        for (const Select_setting& setting : settings) {
            Chip_program program;
            std::vector<std::string> lines = {"DEVICE " + std::string(setting.device), "DIM V AS BYTE"};
            lines.insert(lines.end(), setting.lines.begin(), setting.lines.end());
            const int line = static_cast<int>(lines.size()) + 1;
            lines.push_back(form.line);
            lines.push_back(form.line);
            ASSERT_TRUE(program.Compile(lines)) << form.what << "\n" << program.Report();
            const std::vector<std::string> expected =
                setting.warns ? std::vector<std::string>{Warning("PORTA.1", line)} : std::vector<std::string>{};
            EXPECT_EQ(program.Result_lines_starting("Warning"), expected)
                << form.what << ", " << setting.device << ", " << setting.what;
        }
        // A digital pin, on the 16F877A and on the 16F887 (ANSEL, ANSELH).
        for (const char* device : {"16F877A", "16F887"}) {
            Chip_program digital;
            std::string line = form.line;
            line.replace(line.find("PORTA.1"), 7, "PORTC.1");
            ASSERT_TRUE(digital.Compile({"DEVICE " + std::string(device), "DIM V AS BYTE", line})) << digital.Report();
            EXPECT_TRUE(digital.Result_lines_starting("Warning").empty()) << form.what << " on PORTC.1, " << device;
        }
    }
}

// A whole port driven or read (a pin command on the port, the port as an
// assignment's target or source, an operand of an expression or a
// condition) warns for each of its pins that starts analogue, once a pin,
// as the port-bit forms do; ALL_DIGITAL ON or the program's selects keep it
// quiet, and so does a port without analogue pins. On each core: port A of
// the 16F877A (ADCON1's configuration), the 16F887 (ANSEL), the 18F452 and
// the 18F26K22 (ANSELA) has AN0..AN4 on RA0..RA3 and RA5; the 12-bit 12F510
// makes every pin digital in its start-up.
TEST(Analogue_pin_warning, WholePortStatementsAndOperandsWarnForEachAnaloguePin) {
    const std::vector<std::string> forms = {"HIGH PORTA",    "LOW PORTA",     "INPUT PORTA",
                                            "OUTPUT PORTA",  "PORTA = 5",     "V = PORTA",
                                            "V = PORTA + 1", "PORTA = V >> 1", "IF PORTA = 0 THEN V = 2"};
    const Select_setting settings[] = {{"16F877A", "no select", {}, true},
                                {"16F887", "no select", {}, true},
                                {"18F452", "no select", {}, true},
                                {"18F26K22", "no select", {}, true},
                                {"16F877A", "ALL_DIGITAL ON", {"ALL_DIGITAL ON"}, false},
                                {"18F26K22", "ALL_DIGITAL ON", {"ALL_DIGITAL ON"}, false},
                                {"16F877A", "the program's ADCON1", {"ADCON1 = 7"}, false},
                                {"18F452", "the program's ADCON1", {"ADCON1 = 7"}, false},
                                {"16F887", "the program's ANSEL", {"ANSEL = 0"}, false},
                                {"18F26K22", "the program's ANSELA", {"ANSELA = 0"}, false},
                                {"12F510", "12-bit start-up", {}, false}};
    for (const std::string& form : forms) {
        for (const Select_setting& setting : settings) {
            const bool twelve_bit = std::string(setting.device) == "12F510";
            std::string line = form;
            if (twelve_bit) line.replace(line.find("PORTA"), 5, "GPIO");
            Chip_program program;
            std::vector<std::string> lines = {"DEVICE " + std::string(setting.device), "DIM V AS BYTE"};
            lines.insert(lines.end(), setting.lines.begin(), setting.lines.end());
            const int at = static_cast<int>(lines.size()) + 1;
            lines.push_back(line);
            lines.push_back(line);
            ASSERT_TRUE(program.Compile(lines)) << line << "\n" << program.Report();
            std::vector<std::string> expected;
            if (setting.warns)
                for (const char* pin : {"PORTA.0", "PORTA.1", "PORTA.2", "PORTA.3", "PORTA.5"})
                    expected.push_back(Warning(pin, at));
            EXPECT_EQ(program.Result_lines_starting("Warning"), expected)
                << line << ", " << setting.device << ", " << setting.what;
        }
        // A port without analogue pins.
        std::string line = form;
        line.replace(line.find("PORTA"), 5, "PORTC");
        Chip_program digital;
        ASSERT_TRUE(digital.Compile({"DEVICE 16F877A", "DIM V AS BYTE", line})) << digital.Report();
        EXPECT_TRUE(digital.Result_lines_starting("Warning").empty()) << line << " on the 16F877A";
    }
}

// Every operand is classified in one place, which gives the warning: a port
// bit or a whole port warns wherever a statement reads or drives it (an
// item of an output or an input list, a LOOKUP index, a FOR limit or step,
// an array index, a function's argument, SWAP, INC, SETBIT ...), as in an
// assignment, an expression or a condition. A name that only declares a
// pin or a port, or takes its address (SYMBOL, DIM ... AS, DECLARE, DATA),
// does not warn. One program a form, on both cores; port A of the 16F877A
// and of the 18F452 has AN0..AN4 on RA0..RA3 and RA5.
TEST(Analogue_pin_warning, EveryStatementThatReadsOrDrivesAPortOperandWarns) {
    struct Form {
        const char* line;
        const char* pins;  // "1": PORTA.1; "A": each analogue pin of port A; "": none
    };
    const Form forms[] = {
        // Items of the output statements.
        {"HRSOUT PORTA.1", "1"},
        {"HRSOUT DEC PORTA", "A"},
        {"RSOUT PORTA.1", "1"},
        {"RSOUT HEX PORTA", "A"},
        {"PRINT PORTA.1", "1"},
        {"PRINT DEC PORTA", "A"},
        {"SEROUT PORTC.0, 84, [PORTA.1]", "1"},
        {"EWRITE 0, [PORTA]", "A"},
        // Indexes, limits, arguments.
        {"B = LOOKUP PORTA.1, [1, 2]", "1"},
        {"LOOKUP PORTA, [1, 2], B", "A"},
        {"BRANCH PORTA.1, [L1]", "1"},
        {"FOR B = 0 TO PORTA : NEXT", "A"},
        {"FOR B = PORTA TO 3 : NEXT", "A"},
        {"FOR B = 0 TO 9 STEP PORTA : NEXT", "A"},
        {"B = AR[PORTA.1]", "1"},
        {"AR[PORTA.1] = 1", "1"},
        {"B = ABS PORTA", "A"},
        {"B = 1 + DCD PORTA", "A"},
        {"DELAYMS PORTA", "A"},
        // Operands a statement writes: SWAP, INC, SETBIT, the input lists.
        {"SWAP PORTA, B", "A"},
        {"SWAP PORTA.1, BT", "1"},
        {"INC PORTA", "A"},
        {"SETBIT PORTA, B", "A"},
        {"READ PORTA.1", "1"},
        {"HSERIN [PORTA.1]", "1"},
        {"HSERIN [DEC PORTA]", "A"},
        {"RSIN PORTA.1", "1"},
        {"SERIN PORTC.0, 84, [PORTA]", "A"},
        // The forms that warned before, as the control.
        {"PORTA.1 = BT", "1"},
        {"B = PORTA + 1", "A"},
        {"IF PORTA.1 = 1 THEN B = 2", "1"},
        {"HIGH PORTA.1", "1"},
        {"OUTPUT PORTA", "A"},
        // Names that read and drive nothing.
        {"SYMBOL LED = PORTA.1", ""},
        {"SYMBOL PA = PORTA", ""},
        {"DIM SW AS PORTA.1", ""},
        {"DECLARE RSOUT_PIN PORTA.1", ""},
        {"DATA PORTA", ""},
    };
    for (const char* device : {"16F877A", "18F452"}) {
        for (const Form& form : forms) {
            const std::vector<std::string> lines = {"DEVICE " + std::string(device), "DIM B AS BYTE", "DIM BT AS BIT",
                                                    "DIM AR[4] AS BYTE", "DATA 1, 2", form.line, "L1:"};
            const int line = 6;
            Chip_program program;
            ASSERT_TRUE(program.Compile(lines)) << form.line << "\n" << program.Report();
            std::vector<std::string> expected;
            if (std::string(form.pins) == "1") expected.push_back(Warning("PORTA.1", line));
            if (std::string(form.pins) == "A")
                for (const char* pin : {"PORTA.0", "PORTA.1", "PORTA.2", "PORTA.3", "PORTA.5"})
                    expected.push_back(Warning(pin, line));
            EXPECT_EQ(program.Result_lines_starting("Warning"), expected) << device << ": " << form.line;
        }
    }
}

// A pin or port that a statement takes from a DECLARE or its default and
// the part lacks is one error on the statement's line naming it and the
// DECLARE, never an assembler error in the library file; moved by the
// DECLARE, the program compiles.
TEST(Analogue_pin_warning, DefaultPinsThePartLacksAreOneErrorNamingTheDeclare) {
    const auto error = [](int line, const std::string& text) {
        return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
    };
    struct Case {
        const char* device;
        std::vector<std::string> lines;  // after the DEVICE line
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"16F688", {"RSOUT \"A\""}, {error(2, "The 16F688 has no PORTB.0 for RSOUT_PIN. DECLARE RSOUT_PIN on a pin it has")}},
        {"16F616", {"RSOUT \"A\""}, {error(2, "The 16F616 has no PORTB.0 for RSOUT_PIN. DECLARE RSOUT_PIN on a pin it has")}},
        {"16F688", {"DIM K AS BYTE", "K = INKEY"},
         {error(3, "The 16F688 has no PORTB for KEYPAD_PORT. DECLARE KEYPAD_PORT on a port it has")}},
        {"16F688", {"DIM K AS BYTE", "RSIN K"}, {error(3, "The 16F688 has no PORTB.1 for RSIN_PIN. DECLARE RSIN_PIN on a pin it has")}},
        {"16F688", {"PRINT \"A\""}, {error(2, "The 16F688 has no PORTB.3 for LCD_RSPIN. DECLARE LCD_RSPIN on a pin it has")}},
        {"16F688", {"DECLARE RSOUT_PIN PORTC.1", "DECLARE KEYPAD_PORT PORTC", "DIM K AS BYTE", "ALL_DIGITAL ON",
                    "RSOUT \"A\"", "K = INKEY"},
         {}},
    };
    for (const Case& c : cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + std::string(c.device)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const bool compiled = program.Compile(lines);
        EXPECT_EQ(compiled, c.errors.empty()) << c.device << " " << c.lines.back() << "\n" << program.Report();
        EXPECT_EQ(program.Result_lines_starting("Error"), c.errors) << c.device << " " << c.lines.back();
        for (const std::string& line : program.Result())
            EXPECT_EQ(line.find("Symbol not previously defined"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace quarlo::test
