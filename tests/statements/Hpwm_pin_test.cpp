// HPWM makes the pin of its CCP module an output: without DECLARE CCP1_PIN
// the part's own CCP1 pin (RC2 on the 16F877A and the 18F452, RB3 on the
// 16F628A, RB0 on the 16F88 with its erased configuration, GP2 on the
// 12F683), with it the declared pin, every other pin left an input. Through
// a whole compile and gpsim: the direction registers after the statement.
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
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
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

}  // namespace
}  // namespace quarlo::test
