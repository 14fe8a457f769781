// HPWM makes the pin of its CCP module an output: without DECLARE CCP1_PIN
// the part's own CCP1 pin (RC2 on the 16F877A and the 18F452, RB3 on the
// 16F628A, RB0 on the 16F88 with its erased configuration, GP2 on the
// 12F683, RB3 on the 18F1320), with it the declared pin, every other pin
// left an input. Through a whole compile and gpsim: the direction registers
// after the statement.
#include <gtest/gtest.h>

#include <map>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct Hpwm_pin_case {
    const char* device;
    const char* declare;                  // "" or the DECLARE CCP1_PIN line
    std::map<std::string, int> tris;      // direction register -> value after HPWM
};

TEST(Hpwm_pin, HpwmMakesThePartsOwnCcp1PinAnOutputOrTheDeclaredOne) {
    if (!Require_chip_tools()) return;
    const Hpwm_pin_case cases[] = {
        {"16F877A", "", {{"TRISB", 0xFF}, {"TRISC", 0xFB}, {"TRISD", 0xFF}}},
        {"16F877A", "DECLARE CCP1_PIN PORTD.1", {{"TRISB", 0xFF}, {"TRISC", 0xFF}, {"TRISD", 0xFD}}},
        {"18F452", "", {{"TRISB", 0xFF}, {"TRISC", 0xFB}, {"TRISD", 0xFF}}},
        {"18F452", "DECLARE CCP1_PIN PORTD.1", {{"TRISB", 0xFF}, {"TRISC", 0xFF}, {"TRISD", 0xFD}}},
        {"16F628A", "", {{"TRISA", 0xFF}, {"TRISB", 0xF7}}},
        {"16F628A", "DECLARE CCP1_PIN PORTB.2", {{"TRISA", 0xFF}, {"TRISB", 0xFB}}},
        {"16F88", "", {{"TRISB", 0xFE}}},
        {"16F88", "DECLARE CCP1_PIN PORTB.3", {{"TRISB", 0xF7}}},
        {"12F683", "", {{"TRISIO", 0x3B}}},
        {"12F683", "DECLARE CCP1_PIN GPIO.5", {{"TRISIO", 0x1F}}},
        // RB3, as the 18F1320's header names its CCP1 bit.
        {"18F1320", "", {{"TRISB", 0xF7}}},
    };
    for (const Hpwm_pin_case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.declare);
        std::vector<std::string> lines;
        if (*c.declare) lines.push_back(c.declare);
        lines.insert(lines.end(), {"DIM CON AS BYTE", "HPWM 1, 128, 10000", "CON = CCP1CON"});
        std::string failure;
        const Simulation sim = Run_at_crystal(c.device, 4, lines, {}, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("CON") & 0x0F, 12) << "CCP1 in PWM mode";
        for (const auto& [tris, value] : c.tris) EXPECT_EQ(sim.byte(tris) & 0xFF, value) << tris;
    }
}

// Parts gpsim does not model, from the generated code: the TRIS bit HPWM
// clears (in bank 1, or the TRIS register on the 16-bit core), and the
// warning of a part whose pin neither the device data nor the family table
// tells, which the DECLARE silences.
TEST(Hpwm_pin, PartsWithoutPortbTakeTheirOwnPinAndAnUnknownPinIsWarned) {
    struct Case {
        const char* device;
        const char* declare;
        const char* clear;    // the library line that makes the pin an output
        const char* warning;  // "" or the text of the one warning
    };
    const Case cases[] = {
        {"16F684", "", "\tbcf 7,5\r", ""},
        {"16F690", "", "\tbcf 7,5\r", ""},
        // CCP1 on RC5, as the 16F684's: HPWM was refused (no PORTB.2).
        {"16F720", "", "\tbcf 7,5\r", ""},
        {"16F753", "", "\tbcf 7,5\r", ""},
        {"16F785", "", "\tbcf 7,5\r", ""},
        {"16F818", "", "\tbcf 6,2\r", ""},
        {"18F14K22", "", "\tbcf 3988,5", ""},
        {"18F46K80", "", "\tbcf 3987,2",
         "CCP1 pin of this device not known, HPWM drives PORTB.2: use DECLARE CCP1_PIN"},
        {"18F46K80", "DECLARE CCP1_PIN PORTC.2", "\tbcf 3988,2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.declare);
        Chip_program program;
        std::vector<std::string> lines = {std::string("DEVICE ") + c.device};
        if (*c.declare) lines.push_back(c.declare);
        lines.push_back("HPWM 1, 128, 1000");
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        const std::string library = program.Library();
        const std::size_t at = library.find("h@pwm");
        ASSERT_NE(at, std::string::npos) << library;
        EXPECT_NE(library.find(c.clear, at), std::string::npos) << library.substr(at);
        const auto warnings = program.Result_lines_starting("Warning");
        if (*c.warning) {
            ASSERT_EQ(warnings.size(), 1u) << program.Report();
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty()) << program.Report();
        }
    }
}

}  // namespace
}  // namespace quarlo::test
