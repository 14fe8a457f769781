// The cases of BUTTON, COUNT, POT, PWM, INKEY and the LCD's CLS and CURSOR
// on 16-bit core parts, shared by the everyday tests
// (Pin_statements_16_test.cpp) and the crystal and device matrix
// (Pin_statements_16_matrix_test.cpp). Each Expect_ function compiles one
// program with quarlo_cc against the 16-bit library and runs it in gpsim.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Chip_program.h"
#include "Keypad_model.h"
#include "Lcd_model.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// Registers the tests watch (the same addresses on the 18F452 and the
// 18F26K22).
constexpr int Pins_portb_18 = 0xF81;
constexpr int Pins_latb_18 = 0xF8A;
constexpr int Pins_latc_18 = 0xF8B;
constexpr int Pins_trisb_18 = 0xF93;

// The lines that make the pins of ports A to C digital.
std::vector<std::string> Pins_digital_16(const std::string& device) {
    if (device == "18F26K22") return {"ANSELA = 0", "ANSELB = 0", "ANSELC = 0"};
    return {"ADCON1 = 7"};
}

// A compiled program: DEVICE, XTAL, the lines, "FIN:" and "END" (DONE is a
// name of the part's assembler header).
struct Pins_program_16 {
    Chip_program program;
    bool compiled = false;

    Pins_program_16(const std::string& device, int xtal, const std::vector<std::string>& lines) {
        std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
        for (const auto& line : Pins_digital_16(device)) source.push_back(line);
        source.insert(source.end(), lines.begin(), lines.end());
        source.insert(source.end(), {"FIN:", "END"});
        compiled = program.Compile(source);
    }
    int Address(const std::string& name) const { return Listing_address(program.Listing(), name); }
    Simulation Run(const Simulation_options& options) const {
        return Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    }
};

// The writes between the first write of `from` and the first of `to` to
// the mark register (LATC).
std::vector<Port_write> Pins_between_marks(const std::vector<Port_write>& writes, const std::vector<Port_write>& marks,
                                           int from, int to) {
    uint64_t start = 0, end = 0;
    for (const auto& mark : marks) {
        if (mark.value == from && start == 0) start = mark.cycle;
        if (mark.value == to && end == 0) end = mark.cycle;
    }
    std::vector<Port_write> inside;
    for (const auto& write : writes)
        if (write.cycle > start && write.cycle < end) inside.push_back(write);
    return inside;
}

uint64_t Pins_mark_cycle(const std::vector<Port_write>& marks, int value) {
    for (const auto& mark : marks)
        if (mark.value == value) return mark.cycle;
    return 0;
}

// ---- COUNT, POT and PWM in one program ---------------------------------------

struct Pins_count_case {
    std::string statement;  // the count
    int edges;              // rising edges in its window
    std::string variable;   // what to read
    int size;               // its bytes
    int64_t expected;
};

const std::vector<Pins_count_case>& Pins_count_cases() {
    static const std::vector<Pins_count_case> cases = {
        {"W1 = COUNT PORTB.0, 10", 17, "W1", 2, 17},  {"B1 = COUNT PORTB.0, 10", 5, "B1", 1, 5},
        {"D1 = COUNT 0, W10", 9, "D1", 4, 9},          {"BT = COUNT PORTB.0, 10", 3, "BTB", 1, 1},
        {"BU = COUNT PORTB.0, 10", 4, "BUB", 1, 0},    {"A[1] = COUNT PORTB.0, 10", 7, "AE", 1, 7},
        {"COUNT PORTB.0, 10, W3", 12, "W3", 2, 12},    {"W2 = COUNT PORTB.0, 10", 0, "W2", 2, 0},
    };
    return cases;
}

// RB0 rises once at 20000 cycles (the program waits for it) and then
// carries burst k of edges[k] pulses (100 cycles high, 200 low) a fifth into
// window k of the COUNTs. RB7 rises at `pot_high` (the mid POT waits for
// it and charges) and falls `pot_high` + the charge + 2000 cycles on. RB5
// pulled up, RB6 pulled down.
std::vector<std::string> Pins_stimuli_16(uint64_t window, uint64_t pot_high, uint64_t pot_low) {
    const uint64_t sync = 20000;
    std::string points = std::to_string(sync) + ", 1, " + std::to_string(sync + 100) + ", 0";
    const auto& cases = Pins_count_cases();
    for (size_t k = 0; k < cases.size(); ++k) {
        uint64_t t = sync + 100 + k * window + window / 5;
        for (int e = 0; e < cases[k].edges; ++e, t += 300)
            points += ", " + std::to_string(t) + ", 1, " + std::to_string(t + 100) + ", 0";
    }
    return {"module library libgpsim_modules",
            "module load pullup up",
            "module load pulldown down",
            "node n5",
            "node n6",
            "attach n5 portb5 up.pin",
            "attach n6 portb6 down.pin",
            "stimulus asynchronous_stimulus",
            "initial_state 0",
            "start_cycle 0",
            "period 1000000000",
            "{ " + points + " }",
            "name bursts",
            "end",
            "node rb0",
            "attach rb0 bursts portb0",
            "stimulus asynchronous_stimulus",
            "initial_state 0",
            "start_cycle 0",
            "period 1000000000",
            "{ " + std::to_string(pot_high) + ", 1, " + std::to_string(pot_low) + ", 0 }",
            "name discharge",
            "end",
            "node n7",
            "attach n7 discharge portb7"};
}

// COUNT: each count lands in a target of its kind, by Port.Bit and by pin
// number; the window is exactly XTAL x 250 cycles a millisecond (a COUNT
// of 10 ms takes 7 ms of cycles more than one of 3). PWM: the latch written
// once a step, 17 cycles apart, 256 steps a cycle, high in exactly duty
// steps of every cycle, the pin an input again; 0 cycles write nothing.
// POT: a pin held high saturates at 255, one held low reads 0, one taken
// low 2000 cycles into the discharge reads the passes (2 us of drive, 13
// cycles more) x 255 / 256; the charge lasts exactly 10 ms.
void Expect_count_pot_pwm_16(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    SCOPED_TRACE(where);
    std::vector<std::string> lines = {
        "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM W4 AS WORD", "DIM W5 AS WORD", "DIM W10 AS WORD", "DIM B1 AS BYTE",
        "DIM D1 AS DWORD", "DIM BT AS BIT", "DIM BU AS BIT", "DIM BTB AS BYTE", "DIM BUB AS BYTE",
        "DIM AE AS BYTE", "DIM A[3] AS BYTE", "DIM XT AS BYTE", "DIM R1 AS BYTE", "DIM R2 AS BYTE",
        "DIM R3 AS BYTE", "W10 = 10", "W2 = 99", "BU = 1", "D1 = 70000", "LATB = 0", "LATC = 0", "TRISC = 0",
        "TRISB = 255", "WAIT0: IF PORTB.0 = 0 THEN GOTO WAIT0"};
    for (const auto& c : Pins_count_cases()) lines.push_back(c.statement);
    lines.insert(lines.end(),
                 {"BTB = BT", "BUB = BU", "AE = A[1]",
                  // The window's length: marks 1 to 4 on LATC.
                  "LATC = 1", "COUNT PORTB.0, 3, W4", "LATC = 2", "LATC = 3", "COUNT PORTB.0, 10, W4", "LATC = 4",
                  // PWM between marks 5 and 6.
                  "LATC = 5", "PWM PORTB.3, 64, 2", "PWM 4, 200, 1", "PWM PORTB.3, 100, 0", "LATC = 6",
                  "XT = TRISB",
                  // PULSOUT and RCIN by pin number, between marks 9 and 10; the
                  // free pins driven (gpsim logs a floating pin's bit as "?").
                  "LATB = 0", "TRISB = %11100001", "LATC = 9", "PULSOUT 2, 50", "W5 = RCIN 6, 1", "LATC = 10", "TRISB = 255",
                  "POT PORTB.5, 255, R1", "R2 = POT 6, 64",
                  // The mid POT starts on RB7's rise, between marks 7 and 8.
                  "LATC = 7", "WAIT7: IF PORTB.7 = 0 THEN GOTO WAIT7", "POT PORTB.7, 255, R3", "LATC = 8"});
    Pins_program_16 program(device, xtal, lines);
    ASSERT_TRUE(program.compiled) << program.program.Report();

    const uint64_t ms = 250 * static_cast<uint64_t>(xtal), window = 10 * ms;
    const uint64_t count_cases = Pins_count_cases().size();
    // The counts, the two timed counts (13 ms), the PWM bursts (3 x 4352
    // cycles) and the two POTs (10 ms of charge each, and their discharge)
    // end well before RB7's rise.
    const uint64_t pot_high = 20000 + (count_cases * 10 + 13 + 20) * ms + 3 * 4352 + 50000;
    const uint64_t pot_low = pot_high + 10 * ms + 2000;
    Port_write_log log;
    auto options = Simulation_options::For(device, "FIN", pot_low + 200000);
    options.setup_commands = Pins_stimuli_16(window, pot_high, pot_low);
    for (const auto& line : log.Commands(std::vector<int>{Pins_portb_18, Pins_latb_18, Pins_latc_18, Pins_trisb_18}))
        options.setup_commands.push_back(line);
    options.timeout_seconds = 60;
    const Simulation sim = program.Run(options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << "\n" << program.program.Report();
    const auto marks = log.Writes(Pins_latc_18);

    for (const auto& c : Pins_count_cases())
        EXPECT_EQ(sim.value(c.variable, c.size), c.expected) << c.statement;
    const uint64_t three = Pins_mark_cycle(marks, 2) - Pins_mark_cycle(marks, 1);
    const uint64_t ten = Pins_mark_cycle(marks, 4) - Pins_mark_cycle(marks, 3);
    EXPECT_EQ(ten - three, 7 * ms) << "COUNT of 10 ms against 3 ms";
    EXPECT_GE(three, 3 * ms) << "COUNT of 3 ms";
    EXPECT_LT(three, 3 * ms + 200) << "COUNT of 3 ms";

    auto steps = Pins_between_marks(log.Writes(Pins_latb_18), marks, 5, 6);
    ASSERT_EQ(steps.size(), 512u + 256u) << "PWM steps";
    int high1 = 0, high2 = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i < 512) high1 += (steps[i].value >> 3) & 1;
        else high2 += (steps[i].value >> 4) & 1;
        if (i != 0 && i != 512) {
            EXPECT_EQ(steps[i].cycle - steps[i - 1].cycle, 17u) << "PWM step " << i;
        }
    }
    EXPECT_EQ(high1, 128) << "PWM PORTB.3, 64, 2";
    EXPECT_EQ(high2, 200) << "PWM 4, 200, 1";
    EXPECT_EQ(sim.byte("XT"), 255) << "the PWM pins are inputs again";

    // PULSOUT 2 inverts RB2 (not RB4, the pin of the PWM before) through
    // its latch for 10 cycles a count; RCIN 6 on a pin held low sees the
    // change at its first sample.
    const auto pulse_writes = Pins_between_marks(log.Writes(Pins_latb_18), marks, 9, 10);
    std::string pulse_text;
    for (const auto& write : pulse_writes) pulse_text += " " + std::to_string(write.cycle) + ":" + std::to_string(write.value);
    EXPECT_EQ(Bit_pulse_widths(pulse_writes, 2, 0), std::vector<uint64_t>{500}) << "PULSOUT 2, 50:" << pulse_text;
    EXPECT_TRUE(Bit_pulse_widths(pulse_writes, 4, 0).empty()) << "PULSOUT 2, 50";
    EXPECT_EQ(sim.value("W5", 2), 1) << "RCIN 6, 1";

    EXPECT_EQ(sim.byte("R1"), 255) << "POT on a pin held high saturates";
    EXPECT_EQ(sim.byte("R2"), 0) << "POT 6 on a pin held low";
    const int64_t pulse = std::max(2, (xtal + 1) / 2), pass = pulse + 13;
    const int64_t passes = 2000 / pass, reading = passes * 255 / 256;
    EXPECT_LE(std::abs(sim.byte("R3") - reading), 2) << "POT taken low 2000 cycles into the discharge: "
                                                     << sim.byte("R3") << ", about " << reading;
    // The direction writes of the mid POT: the charge, then pulses.
    const auto tris = Pins_between_marks(log.Writes(Pins_trisb_18), marks, 7, 8);
    std::vector<Port_write> seven;
    for (const auto& write : tris)
        if (seven.empty() || ((write.value ^ seven.back().value) & 0x80) != 0) seven.push_back(write);
    std::string listed;
    for (const auto& write : tris) listed += " " + std::to_string(write.cycle) + ":" + std::to_string(write.value);
    ASSERT_GE(seven.size(), 8u) << "TRISB writes of POT PORTB.7:" << listed;
    EXPECT_EQ(seven[0].value & 0x80, 0) << "the charge drives the pin";
    EXPECT_EQ(seven[1].cycle - seven[0].cycle, 10 * ms + 2) << "the charge lasts 10 ms:" << listed.substr(0, 300);
    for (std::size_t i = 2; i + 3 < seven.size() && i < 12; i += 2) {
        EXPECT_EQ(seven[i + 1].cycle - seven[i].cycle, static_cast<uint64_t>(pulse)) << "discharge pulse " << i / 2;
        EXPECT_EQ(seven[i + 2].cycle - seven[i].cycle, static_cast<uint64_t>(pass)) << "discharge pass " << i / 2;
    }
}

// ---- BUTTON and INKEY in one program --------------------------------------------

struct Pins_pass {
    bool pressed;  // the button's switch
    int w1;        // BUTTON PORTA.0, 0, 3, 2, W1, 1, J1: delay 3, rate 2, jump when pressed
    bool j1;
    int w2;        // BUTTON PN, 0, 0, 5, W2, 0, J2 (PN = 8): delay 0, rate 5, jump when not pressed
    bool j2;
    bool debounced;        // the pass waited BUTTON_DELAY ms
    std::vector<int> keys;  // keypad switches closed (row x 4 + column)
    int key;                // INKEY
};

// The button's passes (the 14-bit routine's outcomes), then released; the
// keypad's: none, every key alone, two keys in one row (the lower column
// wins) and in two rows (the lower row), none.
std::vector<Pins_pass> Pins_passes_16() {
    const Pins_pass button[] = {
        {false, 0, false, 0, true, false, {}, 0},    {false, 0, false, 0, true, false, {}, 0},
        {true, 3, true, 254, false, true, {}, 0},    {true, 2, false, 253, true, false, {}, 0},
        {true, 1, false, 252, true, false, {}, 0},   {true, 2, true, 251, true, false, {}, 0},
        {true, 1, false, 250, true, false, {}, 0},   {true, 2, true, 249, true, false, {}, 0},
        {false, 0, false, 0, true, false, {}, 0},    {true, 3, true, 254, false, true, {}, 0},
        {true, 2, false, 253, true, false, {}, 0},
    };
    std::vector<std::pair<std::vector<int>, int>> keypad = {{{}, 16}};
    for (int key = 0; key < 16; ++key) keypad.push_back({{key}, key});
    keypad.push_back({{6, 5}, 5});
    keypad.push_back({{14, 7}, 7});
    keypad.push_back({{}, 16});
    std::vector<Pins_pass> passes;
    for (std::size_t i = 0; i < keypad.size(); ++i) {
        Pins_pass pass = i < std::size(button) ? button[i] : Pins_pass{false, 0, false, 0, true, false, {}, 0};
        pass.keys = keypad[i].first;
        pass.key = keypad[i].second;
        passes.push_back(pass);
    }
    return passes;
}

// BUTTON: the button a gpsim switch between RA0 (pulled up) and RA1 (held
// low), read by Port.Bit and by the pin number 8 held in a variable (RA0); INKEY: a 4 x 4 keypad of
// switches between RB0..RB3 (rows) and RB4..RB7 (columns, pulled up). The
// program runs both once a pass and stops at PASSED; the test sets the
// switches before each pass and reads the results from gpsim's log of their
// writes.
void Expect_button_inkey_16(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    SCOPED_TRACE(where);
    const std::vector<Pins_pass> passes = Pins_passes_16();
    Pins_program_16 program(
        device, xtal,
        {"DECLARE BUTTON_DELAY 5", "DIM W1 AS BYTE", "DIM W2 AS BYTE", "DIM R1 AS BYTE", "DIM R2 AS BYTE",
         "DIM RV AS BYTE", "DIM KEY AS BYTE", "DIM PN AS BYTE", "PN = 8", "LATC = 0", "TRISC = 0", "LATC = 1", "W1 = 0", "W2 = 0", "LOW PORTA.1", "LOOP:", "R1 = 0",
         "BUTTON PORTA.0, 0, 3, 2, W1, 1, J1", "GOTO N1", "J1: R1 = 1", "N1:", "R2 = 0",
         "BUTTON PN, 0, 0, 5, W2, 0, J2", "GOTO N2", "J2: R2 = 1", "N2:", "KEY = INKEY", "RV = R1 * 2 + R2",
         "PASSED:", "GOTO LOOP"});
    ASSERT_TRUE(program.compiled) << program.program.Report();
    const int w1 = program.Address("W1"), w2 = program.Address("W2"), rv = program.Address("RV"),
              key = program.Address("KEY");
    ASSERT_TRUE(w1 >= 0 && w2 >= 0 && rv >= 0 && key >= 0);
    Port_write_log log;
    auto options = Simulation_options::For(device, "PASSED", 5000000);
    std::vector<std::string>& setup = options.setup_commands;
    setup = {"module library libgpsim_modules", "module load pullup pu", "module load switch sw", "node button",
             "node ground", "attach button porta0 sw.A pu.pin", "attach ground porta1 sw.B"};
    for (const auto& command : Keypad_commands()) setup.push_back(command);
    auto set_switches = [](std::vector<std::string>& commands, const Pins_pass& pass) {
        commands.push_back(std::string("sw.state = ") + (pass.pressed ? "true" : "false"));
        Keypad_close_only(commands, pass.keys);
    };
    ASSERT_FALSE(passes.front().pressed);
    set_switches(setup, passes.front());
    for (const auto& command : log.Commands(std::vector<int>{w1, w2, rv, key, Pins_latc_18})) setup.push_back(command);
    for (std::size_t i = 1; i < passes.size(); ++i) {
        set_switches(options.extra_commands, passes[i]);
        options.extra_commands.push_back("run");
    }
    options.timeout_seconds = 60;
    const Simulation sim = program.Run(options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    // The writes after the start-up's clearing of the RAM (mark 1); the two
    // workspaces are set to 0 once before the passes.
    const uint64_t start = Pins_mark_cycle(log.Writes(Pins_latc_18), 1);
    auto after_start = [start](std::vector<Port_write> writes) {
        std::erase_if(writes, [start](const Port_write& write) { return write.cycle < start; });
        return writes;
    };
    const auto ws1 = after_start(log.Writes(w1)), ws2 = after_start(log.Writes(w2)),
               results = after_start(log.Writes(rv)), keys = after_start(log.Writes(key));
    auto cycles_of = [](const std::vector<Port_write>& writes) {
        std::string text;
        for (const auto& write : writes) text += " " + std::to_string(write.cycle) + ":" + std::to_string(write.value);
        return text;
    };
    ASSERT_EQ(results.size(), passes.size()) << cycles_of(results) << "\nkeys" << cycles_of(keys);
    ASSERT_EQ(keys.size(), passes.size()) << cycles_of(keys);
    ASSERT_EQ(ws1.size(), passes.size() + 1);
    ASSERT_EQ(ws2.size(), passes.size() + 1);
    const uint64_t debounce = 5 * 250 * static_cast<uint64_t>(xtal);
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const auto& p = passes[i];
        std::string closed;
        for (int k : p.keys) closed += " " + std::to_string(k);
        const std::string what = "pass " + std::to_string(i + 1) + (p.pressed ? " (pressed)" : " (released)") +
                                 ", keys closed:" + (closed.empty() ? " none" : closed);
        EXPECT_EQ(ws1[i + 1].value, p.w1) << what << ": first workspace";
        EXPECT_EQ(ws2[i + 1].value, p.w2) << what << ": second workspace";
        EXPECT_EQ((results[i].value >> 1) & 1, p.j1 ? 1 : 0) << what << ": jump of the first BUTTON";
        EXPECT_EQ(results[i].value & 1, p.j2 ? 1 : 0) << what << ": jump of the second BUTTON";
        EXPECT_EQ(keys[i].value, p.key) << what << ": INKEY";
        if (i == 0) continue;
        const uint64_t pass_cycles = results[i].cycle - results[i - 1].cycle;
        if (p.debounced) EXPECT_GE(pass_cycles, debounce) << what << ": debounce";
        else EXPECT_LT(pass_cycles, 1000u) << what << ": no debounce";
    }
}

// ---- The LCD's CLS and CURSOR ------------------------------------------------------

// The screen before the last line (mark 1 on LATC) and after it. Port B's
// two free pins are outputs too: gpsim logs a floating pin's bit as "?".
void Expect_cls_cursor_16(const std::string& device, int xtal) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    SCOPED_TRACE(where);
    Pins_program_16 program(device, xtal,
                            {"DIM RW AS BYTE", "DIM CL AS BYTE", "LATC = 0", "TRISC = 0", "LATB = 0", "TRISB = 0",
                             "PRINT \"GARBAGE\"", "CLS",
                             "PRINT AT 1, 1, \"HELLO\"", "RW = 2", "CL = 5", "PRINT AT RW, CL, \"X\", AT 2, 1, \"ab\"",
                             "CURSOR 1, 10", "PRINT \"C\"", "CURSOR RW, CL + 8", "PRINT \"D\"", "LATC = 1",
                             "PRINT AT 1, 16, CLS, \"Z\""});
    ASSERT_TRUE(program.compiled) << program.program.Report();
    Port_write_log log;
    auto options = Simulation_options::For(device, "FIN", 3000000);
    options.setup_commands = log.Commands(std::vector<int>{Pins_portb_18, Pins_latb_18, Pins_latc_18});
    const Simulation sim = program.Run(options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log << "\n" << program.program.Library();
    // The LCD routines write the port (on this core: its latch).
    std::vector<Port_write> writes = log.Writes(Pins_portb_18);
    for (const auto& write : log.Writes(Pins_latb_18)) writes.push_back(write);
    std::sort(writes.begin(), writes.end(), [](const Port_write& a, const Port_write& b) { return a.cycle < b.cycle; });
    const uint64_t mark = Pins_mark_cycle(log.Writes(Pins_latc_18), 1);
    ASSERT_NE(mark, 0u);
    std::vector<Port_write> before;
    for (const auto& write : writes)
        if (write.cycle < mark) before.push_back(write);
    for (const auto* part : {&before, &writes}) {
        Lcd_model lcd(Lcd_wiring{}, xtal);
        lcd.Decode(*part);
        std::string faults;
        for (const auto& fault : lcd.Faults()) faults += "  " + fault + "\n";
        EXPECT_TRUE(lcd.Faults().empty()) << faults;
        if (part == &before) {
            EXPECT_EQ(lcd.Row(0), "HELLO    C      ");
            EXPECT_EQ(lcd.Row(1), "ab  X       D   ");
        } else {
            EXPECT_EQ(lcd.Row(0), "Z               ") << "PRINT AT 1, 16, CLS, \"Z\"";
        }
    }
}

}  // namespace
}  // namespace quarlo::test
