// The reference's sentences about what the receiving statements do, each
// held by a program run with its input driven in gpsim: the number items
// (a '-', upper-case HEX, the characters skipped and the one consumed, at
// most n digits), a byte into a WORD, the time-outs (milliseconds, again
// for each byte, 0 at once, the variable left as it was), SERIN's parity
// and flow pin, the USART's parity bit, PULSIN_MAXIMUM and a BYTE target of
// PULSIN, RCIN's 0 and 1, ADIN's justification and ADIN_RES 8, XIN without a
// signal, SHIN's clock levels and SHIFT_DELAYUS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Keypad_model.h"
#include "../statements/Port_write_log.h"
#include "../statements/Serial_wave.h"
#include "Reference_text.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

std::string Input_claims_text() { return Single_spaced(Plain_text(Reference_text())); }

void Expect_said(const std::string& sentence) {
    EXPECT_NE(Input_claims_text().find(sentence), std::string::npos) << "the reference does not say: " << sentence;
}

std::vector<Frame> Claim_frames(const std::string& text, int gap_bits = 3) {
    std::vector<Frame> frames;
    for (char c : text) frames.push_back({static_cast<unsigned char>(c), gap_bits});
    return frames;
}

// HSERIN on the 16F877A at 4 MHz, 9600 baud (104 cycles a bit): the number
// items and a byte into a WORD from one run of bytes; then, with nothing
// waiting, a time-out of 0 jumps at once; two bytes 2 and 4 ms apart pass a
// 5 ms time-out (it starts again for each byte) where the pair takes 6 ms;
// a time-out with no byte leaves its variable as it was.
TEST(Input_claims, NumberItemsAndTimeOutsOnTheChip) {
    if (!Require_chip_tools()) return;
    Expect_said("skip the characters before the first digit and consume the one that ends the number");
    Expect_said("reads at most n digits and leaves the next for the next item");
    Expect_said("a byte into a WORD clears its high byte");
    Expect_said("A time-out starts again for each byte received; 0 jumps at once when no byte is waiting; the "
                "item whose byte never came keeps its variable as it was.");
    Expect_said("there is no end-character form");
    {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM BUF[4] AS BYTE", "HSERIN [STR BUF\\2\\13]"}));
        const Lines errors = program.Result_lines_starting("Error at");
        ASSERT_EQ(errors.size(), 1u) << program.Report();
        EXPECT_NE(errors[0].find("Line [3]"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("*** Comma missing, or command terminated incorrectly! ***"), std::string::npos)
            << "STR with an end character: " << errors[0];
    }
    const double bit = 16.0 * 26 / 4.0;
    std::vector<Frame> frames = Claim_frames("ab-123,Zx1aF4567A");
    frames.push_back({'P', 19});  // 2 ms after the last
    frames.push_back({'Q', 38});  // 4 ms after that
    const Lines lines = {"DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA 36", "DIM W1 AS WORD", "DIM W2 AS WORD",
                         "DIM W3 AS WORD", "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE",
                         "DIM B5 AS BYTE", "DIM B6 AS BYTE", "DIM B7 AS BYTE", "DIM B8 AS BYTE", "DIM B9 AS BYTE",
                         "DIM F0 AS BYTE", "DIM F1 AS BYTE", "DIM F2 AS BYTE", "W3 = $FFFF", "B9 = 99",
                         "HSERIN [DEC W1, B1, HEX W2, B2, DEC2 B3, B4, B5, W3]", "F0 = 1", "HSERIN 0, T0, [B6]",
                         "F0 = 0", "T0:", "F1 = 1", "HSERIN 5, T1, [B7, B8]", "F1 = 0", "T1:", "F2 = 1",
                         "HSERIN 2, T2, [B9]", "F2 = 0", "T2:"};
    std::string failure;
    const Simulation sim =
        Run_at_crystal("16F877A", 4, lines, Serial_stimulus("rx", "portc7", bit, 4000, 1, frames), 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.value("W1", 2), 65536 - 123) << "DEC of ab-123,";
    EXPECT_EQ(sim.byte("B1"), 'Z') << "the ',' that ended the number is consumed";
    EXPECT_EQ(sim.value("W2", 2), 1) << "HEX of x1a: the lower-case a ends the number";
    EXPECT_EQ(sim.byte("B2"), 'F');
    EXPECT_EQ(sim.byte("B3"), 45) << "DEC2 of 4567";
    EXPECT_EQ(sim.byte("B4"), '6');
    EXPECT_EQ(sim.byte("B5"), '7');
    EXPECT_EQ(sim.value("W3", 2), 'A') << "a byte into a WORD clears its high byte";
    EXPECT_EQ(sim.byte("F0"), 1) << "a time-out of 0 jumps at once";
    EXPECT_EQ(sim.byte("B6"), 0);
    EXPECT_EQ(sim.byte("F1"), 0) << "each byte within 5 ms: no time-out";
    EXPECT_EQ(sim.byte("B7"), 'P');
    EXPECT_EQ(sim.byte("B8"), 'Q');
    EXPECT_EQ(sim.byte("F2"), 1) << "nothing came";
    EXPECT_EQ(sim.byte("B9"), 99) << "the time-out leaves the variable as it was";
}

// HEX and BIN take a '-' before the first digit as DEC does: "-1A" with HEX
// and "-101" with BIN into WORDs, through HSERIN on the 16F877A.
TEST(Input_claims, HexAndBinTakeALeadingMinus) {
    if (!Require_chip_tools()) return;
    Expect_said("HEX and BIN take the '-' as DEC does (-1A into a WORD with HEX is 65510, -101 with BIN 65531);");
    const double bit = 16.0 * 26 / 4.0;
    const Lines lines = {"DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA 36", "DIM WH AS WORD", "DIM WB AS WORD",
                         "DIM WD AS WORD", "HSERIN [HEX WH, BIN WB, DEC WD]"};
    std::string failure;
    const Simulation sim = Run_at_crystal(
        "16F877A", 4, lines, Serial_stimulus("rx", "portc7", bit, 4000, 1, Claim_frames("-1A,-101,-12,")), 200000,
        &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.value("WH", 2), 65536 - 0x1A) << "HEX of -1A";
    EXPECT_EQ(sim.value("WB", 2), 65536 - 5) << "BIN of -101";
    EXPECT_EQ(sim.value("WD", 2), 65536 - 12) << "DEC of -12";
}

// A '-' anywhere before the first digit makes the number negative, with
// other characters between them; one after the first digit ends it: RSIN
// on RB1 (9600 baud, inverted) of the 16F877A and the 18F452, the bytes
// from after the 18F452 has cleared its RAM.
TEST(Input_claims, AMinusAnywhereBeforeTheFirstDigit) {
    if (!Require_chip_tools()) return;
    Expect_said("DEC takes a '-' anywhere before the first digit, other characters between them too (-x12 and - 12 "
                "are -12), and a '-' after the first digit ends the number (5-3 is 5); HEX takes the upper-case letters "
                "A to F only");
    const Lines lines = {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD",
                         "RSIN DEC W1, DEC W2, HEX W3, DEC W4"};
    for (const char* device : {"16F877A", "18F452"}) {
        std::string failure;
        const Simulation sim =
            Run_at_crystal(device, 4, lines,
                           Serial_stimulus("rx", "portb1", Cycles_per_bit(4, 9600), 30000, 0,
                                           Claim_frames("-x12,- 12,a-b:C,5-3,")),
                           300000, &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        EXPECT_EQ(sim.value("W1", 2), 65536 - 12) << device << ": DEC of -x12";
        EXPECT_EQ(sim.value("W2", 2), 65536 - 12) << device << ": DEC of - 12";
        EXPECT_EQ(sim.value("W3", 2), 65536 - 12) << device << ": HEX of a-b:C";
        EXPECT_EQ(sim.value("W4", 2), 5) << device << ": DEC of 5-3";
    }
}

// SERIN on RB1 of the 16F877A: a 5 ms time-out passes two bytes 4 ms
// apart (milliseconds, again for each byte); with the parity bit of the
// mode, 8 data bits: 'A' (even) arrives as it is, 0xC3 (even with bit 7)
// as 0x43, 'C' (odd) jumps to the parity label. The flow pin RB2 is low
// while SERIN receives and high after it (PORTB's writes logged).
TEST(Input_claims, SerinTimeOutParityAndFlowPinOnTheChip) {
    if (!Require_chip_tools()) return;
    Expect_said("time is in milliseconds, 0 to 65535, as HSERIN's. With the parity bit of the mode (bit 13) the "
                "parity bit is the last of SERIAL_DATA's bits [8: bit 7], the parity is even, the received value has "
                "bit 7 cleared, and a wrong parity jumps to the parity label.");
    Expect_said("The flow pin is driven low while SERIN receives and high after it (inverted mode: high, then low).");
    const double bit = Cycles_per_bit(4, 9600);
    const std::vector<Frame> frames = {{'K', 3}, {'L', 38}, {'A', 3}, {0xC3, 3}, {'C', 3}, {'M', 10}};
    Port_write_log log;
    Lines setup = Serial_stimulus("rx", "portb1", bit, 3000, 1, frames);
    for (const auto& command : log.Commands(6)) setup.push_back(command);
    const Lines lines = {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE",
                         "DIM FT AS BYTE", "DIM FP AS BYTE", "FT = 1", "SERIN PORTB.1, 84, 5, TT, [B1, B2]", "FT = 0",
                         "TT:", "FP = 1", "SERIN PORTB.1, 8276, PL, [B3, B4, B5]", "FP = 0", "PL:",
                         "SERIN PORTB.1\\PORTB.2, 84, [B5]"};
    std::string failure;
    const Simulation sim = Run_at_crystal("16F877A", 4, lines, setup, 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("FT"), 0) << "each byte within 5 ms: no time-out";
    EXPECT_EQ(sim.byte("B1"), 'K');
    EXPECT_EQ(sim.byte("B2"), 'L');
    EXPECT_EQ(sim.byte("B3"), 'A');
    EXPECT_EQ(sim.byte("B4"), 0x43) << "0xC3: even parity, bit 7 cleared";
    EXPECT_EQ(sim.byte("FP"), 1) << "'C' has odd parity";
    EXPECT_EQ(sim.byte("B5"), 'M');
    // RB2's levels as PORTB was written: low for the reception, then high.
    std::vector<int> levels;
    for (const Port_write& write : log.Writes(6)) {
        const int level = (write.value >> 2) & 1;
        if (levels.empty() || levels.back() != level) levels.push_back(level);
    }
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[levels.size() - 2], 0) << "the flow pin low while SERIN receives";
    EXPECT_EQ(levels.back(), 1) << "and high after it";
}

// HSERIN with HSERIAL_PARITY EVEN on the 16F877A: 0xC3 (even with its
// parity bit) arrives as 0x43.
TEST(Input_claims, HserinTakesTheParityBitOff) {
    if (!Require_chip_tools()) return;
    Expect_said("With HSERIAL_PARITY the received value has bit 7, the parity bit, cleared.");
    const double bit = 16.0 * 26 / 4.0;
    const Lines lines = {"DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA 36", "DECLARE HSERIAL_PARITY EVEN",
                         "DIM B1 AS BYTE", "DIM B2 AS BYTE", "HSERIN PE, [B1]", "PE:", "HSERIN [B2]"};
    std::string failure;
    const Simulation sim = Run_at_crystal("16F877A", 4, lines,
                                          Serial_stimulus("rx", "portc7", bit, 4000, 1, {{0xC3, 3}, {0xC1, 3}}),
                                          100000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("B1"), 0x43);
    EXPECT_EQ(sim.byte("B2"), 0x41);
}

// PULSIN and RCIN on RB0 of the 16F877A with PULSIN_MAXIMUM 1000 (10000
// cycles): the pin low until cycle 16000 (PULSIN gives up waiting for the
// pulse to start, 0), high for 3000 cycles (300 counts: a BYTE keeps 44),
// low (RCIN of state 1 at once: 1), high again from 30000 to 60000 (RCIN of
// state 1 past the maximum: 0).
TEST(Input_claims, PulsinMaximumAndRcinResultsOnTheChip) {
    if (!Require_chip_tools()) return;
    Expect_said("which also limits the wait for the pulse to start: each wait runs up to PULSIN_MAXIMUM - 1 samples, "
                "and at least one (a maximum of 1 waits one unit, as a maximum of 2 does). A BYTE variable keeps the "
                "count's low byte.");
    Expect_said("0 when it keeps it past PULSIN_MAXIMUM, 1 when the pin is not in the state at the start.");
    const Lines setup = {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "period 1000000",
                         "{ 16000, 1, 19000, 0, 30000, 1, 60000, 0 }", "name pulses", "end", "node rb0",
                         "attach rb0 pulses portb0"};
    const Lines lines = {"DECLARE PULSIN_MAXIMUM 1000", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD",
                         "DIM BP AS BYTE", "W2 = 77", "W3 = 77", "W1 = PULSIN PORTB.0, 1", "BP = PULSIN PORTB.0, 1",
                         "W2 = RCIN PORTB.0, 1", "PAUSE 12", "W3 = RCIN PORTB.0, 1"};
    std::string failure;
    const Simulation sim = Run_at_crystal("16F877A", 4, lines, setup, 100000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.value("W1", 2), 0) << "no pulse within PULSIN_MAXIMUM";
    EXPECT_TRUE(sim.byte("BP") == 43 || sim.byte("BP") == 44) << "300 counts into a BYTE: " << sim.byte("BP");
    EXPECT_EQ(sim.value("W2", 2), 1) << "the pin not in the state at the start";
    EXPECT_EQ(sim.value("W3", 2), 0) << "the state kept past PULSIN_MAXIMUM";
}

// ADIN on the 16F877A with 1 V on AN0 (5 V reference: count 204 or 205):
// left-justified as after a reset, then with ADFM set; ADIN_RES 8 in a
// program of its own, left-justified.
TEST(Input_claims, AdinGivesTheResultAsTheJustificationBitLeavesIt) {
    if (!Require_chip_tools()) return;
    Expect_said("left-justified, the reset state on the 16F877A, a 10-bit count stands in the top bits (1 V of 5 V "
                "reads 13056); for the plain count (204) set ADFM first (ADCON1 = %10000000) or divide by 64. "
                "ADIN_RES 8 gives the converter's high byte (ADRESH: 51 left-justified).");
    const Lines setup = {"module library libgpsim_modules", "module load pullup v0", "v0.voltage = 1.0", "node n0",
                         "attach n0 v0.pin porta0"};
    for (const bool res8 : {false, true}) {
        Lines lines = {"DECLARE ADIN_STIME 20", "DIM VL AS WORD", "DIM VR AS WORD", "ADCON1 = 0", "VL = ADIN 0",
                       "ADCON1 = %10000000", "VR = ADIN 0"};
        if (res8) lines.insert(lines.begin(), "DECLARE ADIN_RES 8");
        std::string failure;
        const Simulation sim = Run_at_crystal("16F877A", 4, lines, setup, 100000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        const int64_t left = sim.value("VL", 2), right = sim.value("VR", 2);
        if (res8) {
            EXPECT_EQ(left, 51) << "ADIN_RES 8, left-justified: ADRESH";
        } else {
            EXPECT_TRUE(left == 204 * 64 || left == 205 * 64) << "left-justified: " << left;
            EXPECT_TRUE(right == 204 || right == 205) << "ADFM set: " << right;
        }
    }
}

// XIN on the 16F877A with nothing on its zero-crossing pin: with or without
// a time-out it is still waiting 100000 cycles on.
TEST(Input_claims, XinWithoutASignalWaitsForEver) {
    if (!Require_chip_tools()) return;
    Expect_said("While no signal comes on the zero-crossing pin XIN waits for ever, with a time-out too (XIN data, "
                "zero, time, label, [var, ...]: the time-out counts the tries at a start code, and each waits for "
                "crossings).");
    for (const char* xin : {"XIN PORTB.2, PORTB.1, [KW]", "XIN PORTB.2, PORTB.1, 5, GONE, [KW]"}) {
        const Lines lines = {"ALL_DIGITAL ON", "DIM KW AS WORD", xin, "GONE:"};
        std::string failure;
        const Simulation sim = Run_at_crystal("16F877A", 4, lines, {}, 100000, &failure);
        ASSERT_TRUE(sim.assembled) << xin << "\n" << failure;
        EXPECT_FALSE(sim.reached_label) << xin << ": came back without a signal";
        EXPECT_GE(sim.cycles, 100000u) << xin;
    }
}

// SHIN on the 16F877A at 4 MHz, RB1 the clock (PORTB's writes logged): eight
// pulses of the clock, high from a low rest with _L, low from a high rest
// with _H; 2 cycles each, or SHIFT_DELAYUS microseconds (cycles) and the 13
// of the delay's call.
TEST(Input_claims, ShinClockLevelsAndShiftDelayOnTheChip) {
    if (!Require_chip_tools()) return;
    Expect_said("with _L the clock idles low and pulses high, with _H it idles high and pulses low: MSBPRE_H");
    Expect_said("or with SHIFT_DELAYUS that many microseconds and the call of the delay (SHIFT_DELAYUS 50 at 4 MHz: "
                "63 instruction cycles).");
    struct Shin_case {
        const char* mode;
        int delay;
        int level;  // the clock's level during a pulse
        uint64_t low, high;
    };
    for (const Shin_case& c : {Shin_case{"MSBPRE_L", 0, 1, 2, 2}, Shin_case{"MSBPRE_H", 0, 0, 2, 2},
                               Shin_case{"LSBPOST_H", 50, 0, 63, 63}, Shin_case{"MSBPOST_L", 100, 1, 113, 113}}) {
        Port_write_log log;
        const Lines lines = {"DECLARE SHIFT_DELAYUS " + std::to_string(c.delay), "DIM BV AS BYTE",
                             "SHIN PORTB.2, PORTB.1, " + std::string(c.mode) + ", [BV]"};
        std::string failure;
        const Simulation sim = Run_at_crystal("16F877A", 4, lines, log.Commands(6), 100000, &failure);
        ASSERT_TRUE(sim.ok()) << c.mode << "\n" << failure;
        const auto pulses = Bit_pulses(log.Writes(), 1);
        ASSERT_EQ(pulses.size(), 8u) << c.mode;
        for (const Bit_pulse& pulse : pulses) {
            EXPECT_EQ(pulse.level, c.level) << c.mode;
            EXPECT_TRUE(pulse.cycles >= c.low && pulse.cycles <= c.high)
                << c.mode << ", SHIFT_DELAYUS " << c.delay << ": " << pulse.cycles << " cycles";
        }
    }
}

// INKEY on the 16F877A with the keypad's switch between RB2 (row 2) and
// RB5 (column 1, pulled up) closed: key 9.
TEST(Input_claims, InkeyReadsRowsOnTheLowBitsAndColumnsOnTheHighBits) {
    if (!Require_chip_tools()) return;
    Expect_said("The rows are wired to bits 0 to 3 of the port (RB0 to RB3), the columns to bits 4 to 7 (RB4 to RB7) "
                "with pull-ups: the key between RB2 and RB5 is 9.");
    Lines setup = {"module library libgpsim_modules"};
    for (const auto& command : Keypad_commands()) setup.push_back(command);
    Keypad_close_only(setup, {9});
    std::string failure;
    const Simulation sim = Run_at_crystal("16F877A", 4, {"DIM KEY AS BYTE", "KEY = INKEY"}, setup, 100000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("KEY"), 9);
}

// BUTTON on the 16F877A, ten calls each with RB0 held down (low by a
// stimulus, down state 0) and RB1 up (high): the jumps each rule gives.
TEST(Input_claims, ButtonRepeatsAndTargetZeroOnTheChip) {
    if (!Require_chip_tools()) return;
    Expect_said("On the 14- and 16-bit cores a delay of 0 or 1 skips the debounce; with 1 or 255 the button acts "
                "once a press, without auto-repeat, and 0 counts down from 254 calls. On the 12-bit core only 0 skips "
                "the debounce, and it acts once a press, as 255 does; 1 repeats from the next call. With target 0 "
                "the label is taken while the button is up, and while it is held but for the press and each repeat.");
    struct Button_rule {
        const char* arguments;  // pin, down, delay, rate
        int target;
        int jumps;     // of ten calls, 14- and 16-bit cores
        int jumps_12;  // of ten calls, 12-bit core
        const char* what;
    };
    const Button_rule rules[] = {
        {"PORTB.0, 0, 1, 5", 1, 1, 3, "delay 1: once a press (12-bit: repeats at calls 2 and 7)"},
        {"PORTB.0, 0, 255, 5", 1, 1, 1, "delay 255: once a press"},
        {"PORTB.0, 0, 0, 5", 1, 1, 1, "delay 0: 254 calls to the first repeat (12-bit: none)"},
        {"PORTB.0, 0, 3, 2", 1, 5, 5, "delay 3, rate 2: calls 1, 4, 6, 8 and 10"},
        {"PORTB.0, 0, 1, 5", 0, 9, 7, "target 0, held: all but the press (12-bit: and the repeats)"},
        {"PORTB.0, 0, 3, 2", 0, 5, 5, "target 0, held: all but the press and the repeats"},
        {"PORTB.1, 0, 1, 5", 0, 10, 10, "target 0, up: every call"},
    };
    Lines lines = {"DECLARE BUTTON_DELAY 1", "DIM I AS BYTE"};
    for (std::size_t r = 0; r < std::size(rules); ++r) {
        const std::string n = std::to_string(r);
        lines.insert(lines.end(), {"DIM WS" + n + " AS BYTE", "DIM JC" + n + " AS BYTE", "WS" + n + " = 0",
                                   "JC" + n + " = 0", "FOR I = 1 TO 10",
                                   "BUTTON " + std::string(rules[r].arguments) + ", WS" + n + ", " +
                                       std::to_string(rules[r].target) + ", BJ" + n,
                                   "GOTO BX" + n, "BJ" + n + ": JC" + n + " = JC" + n + " + 1", "BX" + n + ":", "NEXT"});
    }
    const Lines setup = {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "period 100000000",
                         "{ 1, 0 }", "name held", "end", "node rb0", "attach rb0 held portb0",
                         "stimulus asynchronous_stimulus", "initial_state 1", "start_cycle 0", "period 100000000",
                         "{ 1, 1 }", "name up", "end", "node rb1", "attach rb1 up portb1"};
    for (const char* device : {"16F877A", "16F505"}) {
        const bool twelve = std::string(device) == "16F505";
        std::string failure;
        const Simulation sim = Run_at_crystal(device, 4, lines, setup, 400000, &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        for (std::size_t r = 0; r < std::size(rules); ++r)
            EXPECT_EQ(sim.byte("JC" + std::to_string(r)), twelve ? rules[r].jumps_12 : rules[r].jumps)
                << device << ": " << rules[r].what;
    }
}

}  // namespace
}  // namespace quarlo::test
