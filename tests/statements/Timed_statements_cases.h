// The timed statements measured in gpsim by the cycles between the edges of
// their pins, held to the accuracy the reference states (the table of
// "Timing accuracy"), shared by the everyday test (one crystal a core:
// Timed_statements_test.cpp) and the crystal matrix (the other crystals,
// the largest arguments: Timed_statements_matrix_test.cpp).
//
// One program a core and crystal holds every row: each row's statement
// stands between two writes of port C (the marks), its pins are RB0 (the
// output statements), RB1 (RSIN's line), RB2 and RB3 (SHOUT's data and
// clock), RB4 (PULSIN's pulses) and RB5 (COUNT's edges), driven by gpsim's
// stimuli; gpsim logs every write of port B (and of LATB on the PIC18) and
// of port C. A row reads one figure from its span, compared with the
// figure asked within the stated bounds: a change of a routine's cycles
// moves a figure out of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"
#include "Tone_analysis.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {
namespace timed {

// What a row reads from its span.
enum class Figure {
    span,    // cycles from mark to mark, less the mark's own 2
    high,    // cycles from RB0's first edge to its second (a pulse)
    bit,     // the mean bit of a frame of 'U' on RB0: first to last edge / 9
    tone,    // the strongest line of RB0 near the frequency asked, in Hz
    clock,   // cycles from RB3's first edge to its second (a SHOUT clock pulse)
    value,   // the WORD RV after the row (RSIN, PULSIN, COUNT)
    pin_edges,    // the changes of RB0 from mark to mark
    clock_edges,  // the changes of RB3 from mark to mark
};

struct Row {
    std::string statement;  // may set RV; lines split at '|'
    Figure figure;
    double asked;           // cycles, Hz or the value
    double low, high;       // the figure within asked x (1 + low) + from .. asked x (1 + high) + to
    double from = 0, to = 0;
    std::string after = "";  // lines after the closing mark that set RV
    bool reaches = false;    // the figure is the top of its bounds (within half a cycle): the most the reference states
};

struct Core {
    std::string device;
    int mark_port;                 // port C's address
    std::vector<int> pin_ports;    // port B's (and LATB's) addresses
};

inline Core Core_of(const std::string& device) {
    if (device == "18F452") return {device, 3970, {3969, 3978}};
    return {device, 7, {6}};
}

// The level changes of one bit of the writes in [from, to).
inline std::vector<uint64_t> Edges(const std::vector<Port_write>& writes, uint64_t from, uint64_t to, int bit,
                                   int start_level) {
    std::vector<uint64_t> edges;
    int level = start_level;
    for (const Port_write& w : writes) {
        if (w.cycle < from || w.cycle >= to) continue;
        const int now = (w.value >> bit) & 1;
        if (now != level) edges.push_back(w.cycle);
        level = now;
    }
    return edges;
}

// The level of a bit after the last write before `at`.
inline int Level_before(const std::vector<Port_write>& writes, uint64_t at, int bit) {
    int level = 0;
    for (const Port_write& w : writes)
        if (w.cycle < at) level = (w.value >> bit) & 1;
    return level;
}

struct Program {
    std::vector<std::string> head;   // declarations
    std::vector<Row> rows;
    std::vector<std::string> stimuli;
    uint64_t max_cycles = 0;
    int timeout_seconds = 30;
};

// Runs the rows in one program and checks each figure.
inline void Expect_rows(const std::string& device, int xtal, const Program& p) {
    const Core core = Core_of(device);
    const std::string where = device + " at " + std::to_string(xtal) + " MHz";
    std::vector<std::string> lines = {"DIM RV AS WORD", "DIM W1 AS WORD", "DIM B1 AS BYTE", "DIM B2 AS BYTE",
                                      "TRISC = 0", "PORTC = 0", "PORTB = 1", "TRISB = %11110110"};
    lines.insert(lines.begin(), p.head.begin(), p.head.end());
    for (size_t i = 0; i < p.rows.size(); ++i) {
        // The statement's own lines before the mark load its variables.
        std::string text = p.rows[i].statement;
        std::vector<std::string> parts;
        for (size_t at = 0;;) {
            const size_t bar = text.find('|', at);
            parts.push_back(text.substr(at, bar - at));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        lines.insert(lines.end(), parts.begin(), parts.end() - 1);
        lines.push_back("PORTC = " + std::to_string(2 * i + 1));
        lines.push_back(parts.back());
        lines.push_back("PORTC = " + std::to_string(2 * i + 2));
        if (!p.rows[i].after.empty()) lines.push_back(p.rows[i].after);
        if (p.rows[i].figure == Figure::value) lines.push_back("R" + std::to_string(i) + " = RV");
    }
    std::vector<std::string> declared;
    for (size_t i = 0; i < p.rows.size(); ++i)
        if (p.rows[i].figure == Figure::value) declared.push_back("DIM R" + std::to_string(i) + " AS WORD");
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(p.head.size()), declared.begin(), declared.end());
    Port_write_log log;
    std::vector<int> logged = core.pin_ports;
    logged.push_back(core.mark_port);
    std::vector<std::string> setup = log.Commands(logged);
    setup.insert(setup.end(), p.stimuli.begin(), p.stimuli.end());
    Chip_program program;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"FIN:", "END"});
    ASSERT_TRUE(program.Compile(source)) << where << "\n" << program.Report();
    auto options = Simulation_options::For(device, "FIN", p.max_cycles);
    options.setup_commands = setup;
    options.timeout_seconds = p.timeout_seconds;
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << "\n" << sim.log;
    std::vector<Port_write> marks = log.Writes(core.mark_port), pins;
    for (int port : core.pin_ports)
        for (const Port_write& w : log.Writes(port)) pins.push_back(w);
    std::sort(pins.begin(), pins.end(), [](const Port_write& a, const Port_write& b) { return a.cycle < b.cycle; });
    // The marks from the first one on.
    while (!marks.empty() && marks.front().value != 1) marks.erase(marks.begin());
    ASSERT_EQ(marks.size(), 2 * p.rows.size()) << where;
    const double rate = xtal * 250000.0;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        const Row& row = p.rows[i];
        const uint64_t from = marks[2 * i].cycle, to = marks[2 * i + 1].cycle;
        const std::string what = where + ": " + row.statement;
        double figure = 0;
        switch (row.figure) {
        case Figure::span: figure = static_cast<double>(to - from - 2); break;
        case Figure::high:
        case Figure::clock: {
            const int bit = row.figure == Figure::high ? 0 : 3;
            const auto e = Edges(pins, from, to, bit, Level_before(pins, from, bit));
            ASSERT_GE(e.size(), 2u) << what;
            figure = static_cast<double>(e[1] - e[0]);
            break;
        }
        case Figure::bit: {
            const auto e = Edges(pins, from, to, 0, Level_before(pins, from, 0));
            ASSERT_EQ(e.size(), 10u) << what;
            figure = static_cast<double>(e[9] - e[0]) / 9.0;
            break;
        }
        case Figure::tone:
            figure = Line_peak(Writes_between(pins, from, to), row.asked * 0.9, row.asked * 1.1, rate);
            break;
        case Figure::value: figure = static_cast<double>(sim.value("R" + std::to_string(i), 2)); break;
        case Figure::pin_edges:
        case Figure::clock_edges: {
            const int bit = row.figure == Figure::pin_edges ? 0 : 3;
            figure = static_cast<double>(Edges(pins, from, to, bit, Level_before(pins, from, bit)).size());
            break;
        }
        }
        const double lo = row.asked * (1 + row.low) + row.from, hi = row.asked * (1 + row.high) + row.to;
        EXPECT_TRUE(figure >= lo && figure <= hi)
            << what << ": " << figure << " for " << row.asked << " (" << (figure / row.asked - 1) * 100
            << "%), bounds " << lo << " to " << hi;
        if (row.reaches) {
            EXPECT_GE(figure, hi - 0.5) << what << ": the most the reference states is " << hi;
        }
    }
}


// The bounds the reference states for one statement on one core and
// crystal: the figure within asked x (1 + low) + from .. asked x (1 +
// high) + to (cycles, or hertz for a tone).
struct Bounds {
    double low, high, from, to;
};

inline bool Pic18(const std::string& device) { return device == "18F452"; }

// DELAYMS: exact on the PIC18; on the 12- and 14-bit cores a millisecond
// of 1000, 2001, 2501, 3000, 4001, 5004 (12-bit: 5005) or 6003 cycles at 4,
// 8, 10, 12, 16, 20 or 24 MHz; the loads and the call up to 25 cycles more.
inline Bounds Delayms_bounds(const std::string& device, int xtal) {
    if (Pic18(device)) return {0, 0, 0, 2};
    // The 12-bit core's 20 MHz millisecond is 5005 cycles.
    const double over = xtal == 8    ? 1
                        : xtal == 10 ? 1
                        : xtal == 16 ? 1
                        : xtal == 20 ? (device == "16F505" ? 5 : 4)
                        : xtal == 24 ? 3
                                     : 0;
    return {0, over / (xtal * 250.0), 0, 25};
}

// DELAYUS on the 12- and 14-bit cores, the loads and the call included:
// the amount asked and up to these microseconds more by crystal (MHz),
// the most from 256 on (the amount's high byte loaded, its low byte below
// the routine's first step), as gpsim measured them over 0 to 700 and the
// larger amounts; at 10 MHz 1 microsecond lasts 0.8. The reference's row
// gives them in this order (Delayus_row_text).
struct Delayus_excess {
    int xtal;
    const char* core12;  // "": the 12-bit core has no delays at that crystal
    const char* core14;
};
inline constexpr Delayus_excess Delayus_excesses[] = {{4, "7", "4"},     {8, "3.5", "2"},  {10, "2.8", "2.8"},
                                                      {12, "3", "2.7"},  {16, "1.8", "1"}, {20, "1.6", "1.4"},
                                                      {24, "", "1.4"}};
inline const char* Delayus_excess_of(const std::string& device, int xtal) {
    for (const Delayus_excess& e : Delayus_excesses)
        if (e.xtal == xtal) return device == "16F505" ? e.core12 : e.core14;
    return "";
}
// The reference's words for a core's column: "up to 7 &micro;s more at 4
// MHz, 3.5 at 8, ...".
inline std::string Delayus_row_text(bool core12) {
    std::string text = "the amount asked and up to ";
    bool first = true;
    for (const Delayus_excess& e : Delayus_excesses) {
        const char* more = core12 ? e.core12 : e.core14;
        if (*more == 0) continue;
        text += first ? std::string(more) + " &micro;s more at " + std::to_string(e.xtal) + " MHz"
                      : ", " + std::string(more) + " at " + std::to_string(e.xtal);
        first = false;
    }
    return text + ", the loads and the call included";
}

// DELAYUS: exact on the PIC18 (a variable: 2 cycles more); on the 12- and
// 14-bit cores the table above (at 10 MHz half a cycle less for 1 us).
inline Bounds Delayus_bounds(const std::string& device, int xtal) {
    if (Pic18(device)) return {0, 0, 0, 2};
    return {0, 0, xtal == 10 ? -0.5 : 0, std::stod(Delayus_excess_of(device, xtal)) * xtal / 4};
}

// PULSOUT: units of 10 cycles, to the cycle; SERVO: microseconds, to 4 cycles.
inline Bounds Pulsout_bounds(const std::string&, int) { return {0, 0, -2, 2}; }
inline Bounds Servo_bounds(const std::string&, int) { return {0, 0, 0, 4}; }

// FREQOUT and DTMFOUT: exact on the PIC18; on the 14-bit core a
// millisecond is XTAL x 250 / 76 whole passes of 76 cycles; a set-up of up
// to 250 cycles.
inline Bounds Freqout_bounds(const std::string& device, int xtal) {
    if (Pic18(device)) return {0, 0, 0, 250};
    const double short_by = (xtal * 250 / 76) * 76.0 / (xtal * 250.0) - 1;
    return {short_by, short_by, 0, 250};
}
// The tone: within 1% on the 14-bit core; on the PIC18 within 0.15% from
// 1 kHz up (0.1% to 0.4% high at 40 MHz, the rounding of its phase step's
// scale) and within 0.5% from 200 Hz.
inline Bounds Tone_bounds(const std::string& device, int xtal, double hertz) {
    if (!Pic18(device)) return {-0.01, 0.01, 0, 0};
    if (hertz < 1000) return {-0.005, 0.005, 0, 0};
    if (xtal == 40) return {0.001, 0.004, 0, 0};
    return {-0.0015, 0.0015, 0, 0};
}

// SOUND: the step of about 50 microseconds as each core times it: the
// tone off by this share, the length the other way; the first step up to
// 15 cycles a MHz short.
inline double Sound_tone_error(const std::string& device, int xtal) {
    if (Pic18(device)) return 0;
    if (device == "16F505") return xtal == 4 ? 0.0204 : xtal == 8 ? 0.0101 : xtal == 20 ? -0.0040 : 0;
    return xtal == 4 ? -0.0196 : xtal == 10 ? 0.0504 : xtal == 20 ? 0.0246 : 0;
}
inline Bounds Sound_bounds(const std::string& device, int xtal) {
    const double e = 1 / (1 + Sound_tone_error(device, xtal)) - 1;
    return {e - 0.003, e + 0.003, -15.0 * xtal, 5.0 * xtal};
}
inline Bounds Sound_tone_bounds(const std::string& device, int xtal) {
    const double e = Sound_tone_error(device, xtal);
    return {e - 0.003, e + 0.003, 0, 0};
}

// RSOUT: on the PIC18 the nearest whole cycle; elsewhere within the 2.5%
// beyond which the compile warns.
inline Bounds Serial_bounds(const std::string& device, int) {
    if (Pic18(device)) return {0, 0, -0.5, 0.5};
    return {-0.025, 0.025, 0, 0};
}

// SEROUT: on the PIC18 the whole cycles of the bit's microseconds.
inline Bounds Serout_bounds(const std::string& device, int) {
    if (Pic18(device)) return {0, 0, -0.8, 0.2};
    return {-0.025, 0.025, 0, 0};
}
// SHOUT: a clock pulse of 2 microseconds, rounded up to whole cycles.
inline Bounds Shout_bounds(const std::string&, int) { return {0, 0, 0, 1}; }

// COUNT: the window and 250 to 290 cycles (12- and 14-bit cores) or 50 to
// 70 (PIC18) beyond it.
inline Bounds Count_bounds(const std::string& device, int) {
    if (Pic18(device)) return {0, 0, 50, 70};
    return {0, 0, 250, 290};
}

// A row of each argument, written as a constant and through a variable.
inline void Both_ways(std::vector<Row>& rows, const std::string& form, const std::string& variable, long value,
                      Figure figure, double asked, Bounds b) {
    const std::string number = std::to_string(value);
    std::string constant = form, through = variable + " = " + number + "|" + form;
    const size_t at = form.find('#');
    constant.replace(at, 1, number);
    through.replace(through.find('#'), 1, variable);
    rows.push_back({constant, figure, asked, b.low, b.high, b.from, b.to});
    rows.push_back({through, figure, asked, b.low, b.high, b.from, b.to});
}

// A pin driven by gpsim with the levels (cycle, level, ...) repeated every
// `period` cycles.
inline std::vector<std::string> Periodic(const std::string& name, const std::string& pin, uint64_t period,
                                         const std::string& points) {
    return {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0",
            "period " + std::to_string(period), "{ " + points + " }", "name " + name, "end",
            "node " + name + "_node", "attach " + name + "_node " + name + " " + pin};
}

// The cycles of a SOUND step of about 50 microseconds.
inline double Sound_step(const std::string& device, int xtal) {
    if (device == "18F452") return std::round(xtal * 12.5);
    return 50.0 * xtal / 4;
}

// The program of every row at a crystal; `largest` adds the largest
// arguments (long in gpsim).
inline std::vector<Program> Timed_programs(const std::string& device, int xtal, bool largest) {
    const bool baseline = device == "16F505";
    const double us = xtal / 4.0, ms = xtal * 250.0;
    // Three programs: a 12-bit library holds the routines of a third of the rows.
    std::vector<Program> programs(Pic18(device) ? 4 : 3);
    for (Program& one : programs) {
        one.head = {"DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.0", "DECLARE RSOUT_MODE 0",
                    "DECLARE RSIN_PIN PORTB.1", "DECLARE RSIN_MODE 0"};
        // No watchdog resets in the long rows.
        if (device == "18F452")
            one.head.insert(one.head.end(), {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
        else
            one.head.push_back(baseline ? "CONFIG XT_OSC, WDT_OFF, CP_OFF, MCLRE_OFF"
                                        : "CONFIG HS_OSC, WDT_OFF, PWRTE_OFF, LVP_OFF");
        one.max_cycles = static_cast<uint64_t>(ms) * (largest ? 400000 : 5000);
        one.timeout_seconds = largest ? 900 : 30;
    }
    Program& p = programs[0];
    std::vector<Row>& rows = p.rows;
    // RSIN first: two frames one idle bit apart, sent while it waits.
    const double bit = Cycles_per_bit(xtal, 9600);
    const uint64_t frames_at = 60000;
    p.stimuli = Serial_stimulus("rx", "portb1", bit, frames_at, 1, {{90, 0}, {165, 1}});
    rows.push_back({"RSIN B1, B2", Figure::value, 90 * 256 + 165, 0, 0, 0, 0, "RV = B1 * 256 + B2"});
    // PULSIN: a high pulse of 5000 cycles every 12000; COUNT: an edge every
    // 200 cycles.
    for (const auto& line : Periodic("pulse", "portb4", 12000, "4000, 1, 9000, 0"))
        programs[2].stimuli.push_back(line);
    for (const auto& line : Periodic("edges", "portb5", 200, "100, 1, 199, 0")) programs[2].stimuli.push_back(line);
    const Bounds exact_ms = Delayms_bounds(device, xtal);
    Both_ways(rows, "DELAYMS #", "W1", 1, Figure::span, ms, exact_ms);
    Both_ways(rows, "DELAYMS #", "W1", 100, Figure::span, 100 * ms, exact_ms);
    if (largest) Both_ways(rows, "DELAYMS #", "W1", 65535, Figure::span, 65535 * ms, exact_ms);
    const Bounds exact_us = Delayus_bounds(device, xtal);
    Both_ways(rows, "DELAYUS #", "W1", 50, Figure::span, 50 * us, exact_us);
    Both_ways(rows, "DELAYUS #", "W1", 1000, Figure::span, 1000 * us, exact_us);
    if (largest) Both_ways(rows, "DELAYUS #", "W1", 65535, Figure::span, 65535 * us, exact_us);
    // The most the 12- and 14-bit routines add.
    if (!Pic18(device)) {
        Both_ways(rows, "DELAYUS #", "W1", 256, Figure::span, 256 * us, exact_us);
        rows.end()[-2].reaches = rows.end()[-1].reaches = true;
    }
    const Bounds pulse = Pulsout_bounds(device, xtal);
    for (long n : {10L, 1000L, largest ? 65535L : 0L})
        if (n) Both_ways(rows, "PULSOUT PORTB.0, #", "W1", n, Figure::high, 10.0 * n, pulse);
    const Bounds servo = Servo_bounds(device, xtal);
    for (long n : {500L, 1500L, largest ? 65535L : 0L})
        if (n) Both_ways(rows, "LOW PORTB.0|SERVO PORTB.0, #", "W1", n, Figure::high, n * us, servo);
    if (!baseline) {
        const Bounds length = Freqout_bounds(device, xtal);
        // The largest of the matrix: 5 seconds (65535 ms logs a write of the
        // pin each pass for over a minute of the chip's time).
        for (long n : {10L, 100L, largest ? 5000L : 0L})
            if (n) Both_ways(rows, "FREQOUT PORTB.0, #, 1000", "W1", n, Figure::span, n * ms, length);
        for (long tone : {440L, 2000L})
            Both_ways(rows, "FREQOUT PORTB.0, 100, #", "W1", tone, Figure::tone, static_cast<double>(tone),
                      Tone_bounds(device, xtal, static_cast<double>(tone)));
        for (long n : {10L, 100L, largest ? 5000L : 0L})
            if (n) Both_ways(rows, "DTMFOUT PORTB.0, #, 0, [5]", "W1", n, Figure::span, n * ms, length);
    }
    std::vector<Row>& more = programs[1].rows;
    const Bounds sound = Sound_bounds(device, xtal);
    const double step = Sound_step(device, xtal);
    for (long n : {1L, 10L, largest ? 255L : 0L})
        if (n) Both_ways(more, "SOUND PORTB.0, [100, #]", "B1", n, Figure::span, 240.0 * static_cast<double>(n) * step, sound);
    Both_ways(more, "SOUND PORTB.0, [#, 20]", "B1", 100, Figure::tone, ms * 1000 / (2 * 28 * step), Sound_tone_bounds(device, xtal));
    Both_ways(more, "SOUND PORTB.0, [#, 20]", "B1", 120, Figure::tone, ms * 1000 / (2 * 8 * step), Sound_tone_bounds(device, xtal));
    const Bounds serial = Serial_bounds(device, xtal);
    more.push_back({"RSOUT \"U\"", Figure::bit, xtal * 250000.0 / 9600, serial.low, serial.high, serial.from, serial.to});
    if (!baseline)
        for (long mode : {84L, 188L})
            Both_ways(more, "SEROUT PORTB.0, #, [\"U\"]", "W1", mode, Figure::bit, (mode + 20) * us, Serout_bounds(device, xtal));
    if (Pic18(device)) {
        // A constant mode word alone is timed at compile time; the same
        // value in a variable (above) at run time: the same bit.
        const double odd = std::floor(417 * us);
        programs[3].rows.push_back({"SEROUT PORTB.0, 397, [\"U\"]", Figure::bit, odd, 0, 0, -0.1, 0.1});
        more.push_back({"W1 = 397|SEROUT PORTB.0, W1, [\"U\"]", Figure::bit, odd, 0, 0, -0.1, 0.1});
    }
    std::vector<Row>& last = programs[2].rows;
    // RSOUT's second rate.
    programs[2].head[0] = "DECLARE SERIAL_BAUD 19200";
    last.push_back({"RSOUT \"U\"", Figure::bit, xtal * 250000.0 / 19200, serial.low, serial.high, serial.from, serial.to});
    const Bounds shout = Shout_bounds(device, xtal);
    last.push_back({"SHOUT PORTB.2, PORTB.3, MSBFIRST, [$55]", Figure::clock, 2 * us, shout.low, shout.high, shout.from, shout.to});
    const Bounds gate = Count_bounds(device, xtal);
    for (long n : {1L, 100L, largest ? 65535L : 0L})
        if (n) Both_ways(last, "COUNT PORTB.5, #, RV", "W1", n, Figure::span, n * ms, gate);
    last.push_back({"PULSIN PORTB.4, 1, RV", Figure::value, 500, 0, 0, -1, 1});
    return programs;
}

// Runs the rows of each program and checks each figure.
inline void Expect_timed_statements(const std::string& device, int xtal, bool largest) {
    for (const Program& program : Timed_programs(device, xtal, largest)) Expect_rows(device, xtal, program);
}

}  // namespace timed
}  // namespace
}  // namespace quarlo::test
