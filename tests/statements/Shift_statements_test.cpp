// SHIN and SHOUT on the chip. SHOUT: the bits each clock pulse carries,
// decoded from the cycle-stamped writes to the port, for every mode and
// every bit count from 1 to 16, with the clock's idle level and pulse
// width. SHIN: a 74HC165 model in gpsim, loaded in parallel from PORTD and
// its serial output fed back into its serial input, so that it shifts the
// loaded byte out again and again; every mode and bit count from 1 to 16.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bus_chip.h"
#include "Shift_register_model.h"

namespace quarlo::test {
namespace {

TEST(Shift_statements, ShoutSendsEveryModeAndBitCount) {
    if (!Require_chip_tools()) return;
    Shout_program shout = Shout_every_mode("PORTB.0, PORTB.1");
    std::vector<std::string> lines = {"DECLARE XTAL 4", "PORTB = 0"};
    lines.insert(lines.end(), shout.lines.begin(), shout.lines.end());
    // A pin number and a mode given as a number.
    lines.push_back("SHOUT 0, 1, 4, [WV\\10]");  // pins 0 and 1 are PORTB.0 and PORTB.1
    shout.Expect(Shout_modes[2], 0x9A6B, 10);

    Port_write_log log;
    std::string failure;
    const Simulation sim = Run_bus_program("16F877A", lines, log.Commands(6), 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const std::vector<Clock_pulse> pulses = Clock_pulses(log.Writes(6), 0, 1);
    ASSERT_EQ(pulses.size(), shout.bits.size());
    for (size_t i = 0; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].data, shout.bits[i]) << "bit " << i;
        EXPECT_EQ(pulses[i].idle_high, shout.idle_high[i]) << "bit " << i;
        EXPECT_EQ(pulses[i].width, 2u) << "bit " << i;  // 2 cycles at 4 MHz
    }
}

// SHIFT_DELAYUS stretches every clock pulse through the microsecond delay,
// which works in PP0H:PP0: the value being shifted must come through whole.
TEST(Shift_statements, ShiftDelayKeepsTheValue) {
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::string failure;
    const Simulation sim = Run_bus_program(
        "16F877A",
        {"DECLARE XTAL 20", "DECLARE SHIFT_DELAYUS 100", "DIM WV AS WORD", "WV = $A5C3", "PORTB = 0",
         "SHOUT PORTB.0, PORTB.1, MSBFIRST, [WV\\12, WV\\16]"},
        log.Commands(6), 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    std::vector<int> expected = Bits_sent(0xA5C3, 12, true);
    for (int b : Bits_sent(0xA5C3, 16, true)) expected.push_back(b);
    const std::vector<Clock_pulse> pulses = Clock_pulses(log.Writes(6), 0, 1);
    ASSERT_EQ(pulses.size(), expected.size());
    for (size_t i = 0; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].data, expected[i]) << "bit " << i;
        EXPECT_NEAR(static_cast<double>(pulses[i].width) / 5.0, 100.0, 5.0) << "bit " << i;  // microseconds
    }
}

void Expect_shin_modes(int first_mode) {
    std::vector<std::string> lines = {"DECLARE XTAL 20", "PORTC = 1", "TRISD = 0", "TRISC = 0", "TRISB = %11111101",
                                      "DIM AR[3] AS BYTE", "DIM FB AS BYTE", "DIM FW AS WORD"};
    struct Case {
        std::string variable;
        uint32_t value;
    };
    std::vector<Case> cases;
    for (int m = first_mode; m < first_mode + 4; ++m) {
        for (int count = 1; count <= 16; ++count) {
            const int pattern = (37 * (m * 16 + count) + 0x5A) & 255;
            const std::string v = "S" + std::to_string(cases.size());
            lines.push_back("DIM " + v + " AS WORD");
            Load_shift_register(lines, pattern, Shin_modes[m].idle_high);
            lines.push_back("SHIN PORTB.0, PORTB.1, " + std::string(Shin_modes[m].word) + ", [" + v + "\\" +
                            std::to_string(count) + "]");
            cases.push_back({v, Shin_value(Shin_modes[m], pattern, count)});
        }
    }
    // Array elements, STR and the function form.
    const Shin_mode& mode = Shin_modes[first_mode];
    Load_shift_register(lines, 0xA7, mode.idle_high);
    lines.push_back("SHIN PORTB.0, PORTB.1, " + std::string(mode.word) + ", [AR[2]\\5, STR AR\\2]");
    Load_shift_register(lines, 0x4E, mode.idle_high);
    lines.push_back("FB = SHIN PORTB.0, PORTB.1, " + std::string(mode.word) + ", [8]");
    Load_shift_register(lines, 0x1D, mode.idle_high);
    lines.push_back("FW = SHIN 0, 1, " + std::to_string(first_mode) + ", 13");

    std::vector<std::string> shift_register = {"module library libgpsim_modules"};
    for (const auto& command : Shift_register_commands("portb0")) shift_register.push_back(command);
    std::string failure;
    const Simulation sim = Run_bus_program("16F877A", lines, shift_register, 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    // A WORD may straddle two RAM banks: its bytes are read by their names.
    for (const Case& c : cases)
        EXPECT_EQ(sim.byte(c.variable) + 256 * sim.byte(c.variable + "H"), static_cast<int>(c.value)) << c.variable;
    // 0xA7 shifted 5 bits, then two bytes continuing the stream.
    EXPECT_EQ(sim.byte("AR", 2), static_cast<int>(Shin_value(mode, 0xA7, 5)));
    EXPECT_EQ(sim.byte("AR", 0), static_cast<int>(Shin_value(mode, 0xA7, 8, 5)));
    EXPECT_EQ(sim.byte("AR", 1), static_cast<int>(Shin_value(mode, 0xA7, 8, 13)));
    EXPECT_EQ(sim.byte("FB"), static_cast<int>(Shin_value(mode, 0x4E, 8)));
    EXPECT_EQ(sim.value("FW", 2), Shin_value(mode, 0x1D, 13));
}

TEST(Shift_statements, ShinReadsEveryIdleLowModeAndBitCount) {
    if (!Require_chip_tools()) return;
    Expect_shin_modes(0);
}

TEST(Shift_statements, ShinReadsEveryIdleHighModeAndBitCount) {
    if (!Require_chip_tools()) return;
    Expect_shin_modes(4);
}

// The 12-bit library on a 12F509: SHOUT decoded from the writes to GPIO for
// the four modes and some bit counts; SHIN from a 74HC165 whose inputs are
// held at $B2 by pull-ups and pull-downs, loaded by GP4 and shifting its
// output round into its serial input.
TEST(Shift_statements, TwelveBitShoutAndShin) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DECLARE XTAL 4", "DIM SA AS WORD", "DIM SB AS BYTE", "DIM SC AS WORD",
                                      "DIM FB AS BYTE", "GPIO = 0", "TRISIO = %101101"};
    Shout_program expected;  // the bits alone: these lines are the test's own
    const int counts[] = {1, 5, 8, 12, 16};
    int k = 0;
    for (const Shout_mode& m : Shout_modes) {
        for (int count : counts) {
            const uint32_t value = (0x9E37u * static_cast<uint32_t>(++k)) & 0xFFFFu;
            lines.push_back("SHOUT GPIO.0, GPIO.1, " + std::string(m.word) + ", [" + std::to_string(value) + "\\" +
                            std::to_string(count) + "]");
            expected.Expect(m, value, count);
        }
    }
    Port_write_log log;
    std::string failure;
    const Simulation shout = Run_bus_program("12F509", lines, log.Commands(6), 400000, &failure);
    ASSERT_TRUE(shout.ok()) << failure;
    const std::vector<Clock_pulse> pulses = Clock_pulses(log.Writes(6), 0, 1);
    ASSERT_EQ(pulses.size(), expected.bits.size());
    for (size_t i = 0; i < expected.bits.size(); ++i) {
        EXPECT_EQ(pulses[i].data, expected.bits[i]) << "bit " << i;
        EXPECT_EQ(pulses[i].idle_high, expected.idle_high[i]) << "bit " << i;
        EXPECT_EQ(pulses[i].width, 2u) << "bit " << i;
    }

    lines.resize(7);
    const int pattern = 0xB2;
    const auto load = [&lines](bool idle_high) {
        lines.insert(lines.end(), {std::string("GPIO.1 = ") + (idle_high ? "1" : "0"), "GPIO.4 = 0", "GPIO.4 = 1"});
    };
    load(false);
    lines.push_back("SHIN GPIO.0, GPIO.1, MSBPRE, [SA\\12]");
    load(false);
    lines.push_back("SHIN GPIO.0, GPIO.1, LSBPOST, [SB]");
    load(true);
    lines.push_back("SHIN GPIO.0, GPIO.1, MSBPOST_H, [SC\\16]");
    load(false);
    lines.push_back("FB = SHIN GPIO.0, GPIO.1, LSBPRE, [5]");

    std::vector<std::string> setup = {"module library libgpsim_modules", "module load TTL165 sr"};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        setup.push_back(std::string("module load ") + (((pattern >> i) & 1) ? "pullup" : "pulldown") + " pd" + n);
        setup.push_back("node nd" + n);
        setup.push_back("attach nd" + n + " pd" + n + ".pin sr.D" + n);
    }
    for (const char* command : {"module load pulldown pce", "node nce", "attach nce pce.pin sr.CE", "node npl",
                                "attach npl gpio4 sr.PL", "node ncp", "attach ncp gpio1 sr.CP", "node nq",
                                "attach nq gpio0 sr.Q7 sr.Ds"})
        setup.emplace_back(command);
    const Simulation sim = Run_bus_program("12F509", lines, setup, 400000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("SA") + 256 * sim.byte("SAH"), static_cast<int>(Shin_value(Shin_modes[0], pattern, 12)));
    EXPECT_EQ(sim.byte("SB"), static_cast<int>(Shin_value(Shin_modes[3], pattern, 8)));
    EXPECT_EQ(sim.byte("SC") + 256 * sim.byte("SCH"), static_cast<int>(Shin_value(Shin_modes[6], pattern, 16)));
    EXPECT_EQ(sim.byte("FB"), static_cast<int>(Shin_value(Shin_modes[1], pattern, 5)));
}

struct Shift_error_case {
    const char* line;
    const char* text;
};

TEST(Shift_statements, MessagesNameTheFault) {
    const std::vector<Shift_error_case> cases = {
        {"SHOUT PORTB.0, PORTB.1, FOO, [BV]", "Must be a CONSTANT declaration for the MODE"},
        {"SHOUT PORTB.0, PORTB.1, MSBFIRST, [BV\\BV]", "Must be a CONSTANT declaration for the amount of shifts"},
        {"SHIN PORTB.0, PORTB.1, MSBPRE, [BV\\BV]", "Must be a CONSTANT declaration for the amount of shifts"},
        {"BV = SHIN PORTB.0, PORTB.1, MSBPRE, BV", "Must be a CONSTANT declaration for the amount of shifts"},
        {"SHOUT PORTB.0 + 1, PORTB.1, MSBFIRST, [BV]", "Expressions not supported as a PIN declaration"},
        {"SHOUT AR[1], PORTB.1, MSBFIRST, [BV]", "Arrays not allowed as a PIN declaration"},
        {"SHOUT PORTB.0, , MSBFIRST, [BV]", "Variable or Value is Missing"},
        {"SHOUT PORTB.0, PORTB.1, MSBFIRST, BV", "'[' missing"},
        {"SHIN PORTB.0, PORTB.1, MSBPRE, [STR BV]", "Must be a BYTE ARRAY variable for STR"},
    };
    for (const auto& c : cases) {
        const std::string error =
            Only_error({"DEVICE 16F84", "DIM BV AS BYTE", "DIM FOO AS BYTE", "DIM AR[3] AS BYTE", c.line});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.line << "\n" << error;
    }
    // A count above 16 is warned about and used.
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F84", "DIM WV AS WORD", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [WV\\20]"}))
        << program.Report();
    const auto warnings = program.Result_lines_starting("Warning");
    ASSERT_EQ(warnings.size(), 1u) << program.Report();
    EXPECT_NE(warnings[0].find("Maximum amount of shifts is 16, you may need to split the variable"), std::string::npos);
    EXPECT_NE(program.Asm().find("Movlw 20\r\n\tCall Sh@ot"), std::string::npos) << program.Asm();
}

}  // namespace
}  // namespace quarlo::test
