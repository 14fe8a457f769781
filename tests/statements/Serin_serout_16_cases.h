// The cases of SERIN and SEROUT on 16-bit core parts, shared by the
// everyday tests (Serin_serout_16_test.cpp) and the crystal and device
// matrix (Serin_serout_16_matrix_test.cpp). Each Expect_ function compiles
// one program with quarlo_cc against the 16-bit library and runs it in
// gpsim: the frames SEROUT sends are decoded from the writes to LATB (a
// driven line) and TRISB (an open drive), with every level change of a
// frame a whole number of bit times, in cycles, after its start edge; the
// bytes SERIN receives come from stimuli on port B pins.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program_16.h"
#include "Port_write_log.h"
#include "Serial_wave.h"
#include "source/File_paths.h"
#include "library/core16/Software_serial_routines_16.h"

namespace quarlo::test {
namespace {

constexpr int Ser16_latb = Latb_18;
constexpr int Ser16_trisb = Trisb_18;

// Runs the lines as Run_at_crystal does; a K-series part starts its port B
// pins analogue, so they are made digital first.
Simulation Ser16_run(const std::string& device, int xtal, const std::vector<std::string>& lines,
                     const std::vector<std::string>& setup, uint64_t max_cycles, std::string* failure) {
    std::vector<std::string> body;
    if (device.find('K') != std::string::npos) body.push_back("ANSELB = 0");
    body.insert(body.end(), lines.begin(), lines.end());
    return Run_at_crystal(device, xtal, body, setup, max_cycles, failure);
}

// The mode word's bit time in cycles: (bit field + 20) microseconds.
int64_t Ser16_bit_cycles(int xtal, int bit_field) { return static_cast<int64_t>(bit_field + 20) * xtal / 4; }

// "" when every change of a frame lies a whole number of bit times after
// its start edge, and every start edge at least ten bit times after the
// last one; otherwise the first fault.
std::string Ser16_exact_edges(const std::vector<Port_write>& writes, int bit, int64_t bit_cycles, int idle) {
    const auto changes = Bit_changes(writes, bit, idle);
    uint64_t start = 0;
    bool framed = false;
    for (const Bit_change& change : changes) {
        const bool in_frame = framed && change.cycle < start + static_cast<uint64_t>(bit_cycles) * 19 / 2;
        if (!in_frame) {
            if (change.level == idle) return "a change to the idle level at cycle " + std::to_string(change.cycle);
            if (framed && change.cycle < start + static_cast<uint64_t>(bit_cycles) * 10)
                return "a start edge " + std::to_string(change.cycle - start) + " cycles after the last one";
            start = change.cycle;
            framed = true;
            continue;
        }
        if ((change.cycle - start) % static_cast<uint64_t>(bit_cycles) != 0)
            return "a change " + std::to_string(change.cycle - start) + " cycles after the start edge at " +
                   std::to_string(start) + ", " + std::to_string(bit_cycles) + " cycles a bit";
    }
    return "";
}

// The start edges of the frames on one bit (frames of `frame_bits` bits
// with the start and stop bits).
std::vector<uint64_t> Ser16_starts(const std::vector<Port_write>& writes, int bit, int64_t bit_cycles, int idle,
                                   int frame_bits = 10) {
    std::vector<uint64_t> starts;
    for (const Bit_change& change : Bit_changes(writes, bit, idle))
        if (change.level != idle &&
            (starts.empty() ||
             change.cycle >= starts.back() + static_cast<uint64_t>(bit_cycles) * (2 * frame_bits - 1) / 2))
            starts.push_back(change.cycle);
    return starts;
}

// SEROUT on port B: a true line with text and numbers (RB0), an inverted
// one (RB3), even parity with seven data bits (RB4), a pace of 2 ms (RB5),
// an open drive (RB6, carried by TRISB with its latch low), an inverted
// one (RB7, its latch high), on RB0 again
// the mode in a variable and the other item forms, and RB2 named by its
// pin number.
void Expect_serout_16(const std::string& device, int xtal, int baud) {
    const int field = 1000000 / baud - 20;
    const std::string mode = std::to_string(field);
    const std::string where = device + " at " + std::to_string(xtal) + " MHz, " + std::to_string(baud) + " baud";
    SCOPED_TRACE(where);
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {
        "DIM WW AS WORD", "DIM MW AS WORD", "DIM BB AS BYTE", "DIM SW AS WORD", "DIM DV AS DWORD",
        "DIM ST[3] AS BYTE", "DIM PN AS BYTE", "WW = 300", "MW = " + mode, "BB = $A5", "SW = -42", "DV = 100000", "ST[0] = \"s\"",
        "ST[1] = \"t\"", "ST[2] = \"u\"", "LATB = %00110101", "SEROUT PORTB.0, " + mode + ", [\"Hi\", DEC WW]",
        "SEROUT PORTB.3, " + std::to_string(field + 16384) + ", [\"AB\"]",
        "SEROUT PORTB.4, " + std::to_string(field + 8192) + ", [\"CA\"]",
        "SEROUT PORTB.5, " + mode + ", 2, [\"XY\"]",
        "SEROUT PORTB.6, " + std::to_string(field + 32768) + ", [\"OD\"]",
        "SEROUT PORTB.7, " + std::to_string(field + 32768 + 16384) + ", [\"OS\"]",
        "SEROUT PORTB.0, MW, [\",\", HEX2 BB, BIN3 5, SDEC SW, DEC DV, STR ST\\2, REP \"z\"\\3, BB, 13]",
        "PN = 2", "SEROUT PN, " + mode + ", [\"P\"]"};
    const uint64_t budget = static_cast<uint64_t>(xtal) * 250 * 200 + 200000;
    const Simulation sim =
        Ser16_run(device, xtal, lines, log.Commands(std::vector<int>{Ser16_latb, Ser16_trisb}), budget, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const double bit = Cycles_per_bit(xtal, baud);
    const int64_t exact = Ser16_bit_cycles(xtal, field);
    const auto latb = log.Writes(Ser16_latb);
    struct Line_case {
        int pin;
        int idle;
        std::vector<int> bytes;
    };
    std::vector<int> true_line = {'H', 'i', '3', '0', '0', ','};
    for (char c : std::string("A5101-42100000stzzz")) true_line.push_back(static_cast<unsigned char>(c));
    true_line.insert(true_line.end(), {0xA5, 13});
    const Line_case cases[] = {
        {0, 1, true_line}, {3, 0, {'A', 'B'}}, {4, 1, {0xC3, 0x41}}, {5, 1, {'X', 'Y'}}, {2, 1, {'P'}}};
    for (const Line_case& c : cases) {
        const Decoded_line line = Decode_serial(latb, c.pin, bit, c.idle);
        EXPECT_EQ(line.error, "") << "RB" << c.pin;
        EXPECT_EQ(line.bytes, c.bytes) << "RB" << c.pin << ": " << line.Text();
        EXPECT_EQ(Ser16_exact_edges(latb, c.pin, exact, c.idle), "") << "RB" << c.pin;
    }
    // 'C' has three 1 bits among its seven: the parity bit is set.
    // The open drive: the direction carries the line, the latch stays low.
    const auto trisb = log.Writes(Ser16_trisb);
    const Decoded_line open_drive = Decode_serial(trisb, 6, bit, 1);
    EXPECT_EQ(open_drive.error, "");
    EXPECT_EQ(open_drive.Text(), "OD");
    EXPECT_EQ(Ser16_exact_edges(trisb, 6, exact, 1), "") << "RB6's direction";
    for (const Port_write& write : latb) EXPECT_EQ(write.value & 0x40, 0) << "RB6's latch at " << write.cycle;
    // Inverted, the open drive drives high for a space (an open source):
    // the latch high, the direction carrying the line as before.
    const Decoded_line open_source = Decode_serial(trisb, 7, bit, 1);
    EXPECT_EQ(open_source.error, "");
    EXPECT_EQ(open_source.Text(), "OS");
    EXPECT_EQ(Ser16_exact_edges(trisb, 7, exact, 1), "") << "RB7's direction";
    ASSERT_FALSE(latb.empty());
    EXPECT_EQ(latb.back().value & 0x80, 0x80) << "RB7's latch";
    // Y starts 2 ms after the stop bit of X.
    const auto starts = Ser16_starts(latb, 5, exact, 1);
    ASSERT_EQ(starts.size(), 2u);
    const double gap = static_cast<double>(starts[1] - starts[0]) - 10.0 * static_cast<double>(exact);
    const double ms2 = 2.0 * xtal * 250.0;
    EXPECT_TRUE(gap >= ms2 && gap < ms2 * 1.02 + 100) << gap << " cycles between X and Y";
}

// SEROUT of one byte at each of a row of bit fields: every remainder of
// the passes the bit time is counted in, long bit times and the shortest;
// each frame's changes exactly a whole number of its own bit times after its
// start edge. A bit time shorter than the routine's own cycles (field 0 at
// 4 MHz) comes out as those cycles: never a wrap to a long one.
void Expect_serout_bit_times_16(const std::string& device, int xtal) {
    SCOPED_TRACE(device + " at " + std::to_string(xtal) + " MHz");
    const int fields[] = {0, 1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 27, 28, 29, 84, 1000, 8191};
    std::vector<std::string> lines = {"DIM MW AS WORD", "LATB = 1", "MW = 8191"};
    for (int field : fields) {
        const std::string mode = field == 8191 ? "MW" : std::to_string(field);
        lines.push_back("SEROUT PORTB.0, " + mode + ", [" + std::to_string(0x35 + field % 7) + "]");
    }
    Port_write_log log;
    std::string failure;
    const Simulation sim = Ser16_run(device, xtal, lines, log.Commands(Ser16_latb),
                                     static_cast<uint64_t>(xtal) * 250 * 120 + 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const auto changes = Bit_changes(log.Writes(Ser16_latb), 0, 1);
    std::size_t i = 0;
    for (int field : fields) {
        SCOPED_TRACE("bit field " + std::to_string(field));
        // The shortest bit: the routine's own cycles.
        const int64_t shortest = Serial_timing_of_16(xtal).offset * xtal / 4;
        const int64_t bit = std::max(Ser16_bit_cycles(xtal, field), shortest);
        if (xtal == 4 && field == 0) {
            EXPECT_LT(bit, 60) << "the shortest bit at 4 MHz";
        }
        ASSERT_LT(i, changes.size());
        ASSERT_EQ(changes[i].level, 0) << "a start edge";
        const uint64_t start = changes[i++].cycle;
        int byte = 0, level = 0;
        for (int k = 1; k <= 9; ++k) {
            const uint64_t edge = start + static_cast<uint64_t>(k * bit);
            for (; i < changes.size() && changes[i].cycle <= edge; ++i) {
                EXPECT_EQ(changes[i].cycle, edge) << "a change inside bit " << k;
                level = changes[i].level;
            }
            if (k <= 8) byte |= level << (k - 1);
        }
        EXPECT_EQ(level, 1) << "the stop bit";
        EXPECT_EQ(byte, 0x35 + field % 7);
    }
    EXPECT_EQ(i, changes.size());
}

// SERIN on port B: the item forms on a true line at RB1, a parity label
// (seven data bits and even parity), a time-out of 3 ms (timed between
// two marks on RB7), an inverted line at RB5 (named by its pin number),
// a flow pin RB4 driven to go
// while a byte comes and back to stop after it, and after a time-out with
// the flow pin; then SEROUT with a flow pin held at stop (RB2: the 3 ms
// time-out, nothing sent, timed between marks on RB6) and one held at go
// (RB3, named by its pin number).
void Expect_serin_16(const std::string& device, int xtal, int baud) {
    const int field = 1000000 / baud - 20;
    const std::string mode = std::to_string(field);
    const std::string where = device + " at " + std::to_string(xtal) + " MHz, " + std::to_string(baud) + " baud";
    SCOPED_TRACE(where);
    const double bit = Cycles_per_bit(xtal, baud);
    const double ms = 250.0 * xtal;
    std::vector<Frame> frames;
    for (char c : std::string("AxOKB123,cdz1F,")) frames.push_back({static_cast<unsigned char>(c), 3});
    frames.push_back({0x41, 3});
    frames.push_back({0x43, 3});
    // The inverted line's byte comes after the 3 ms time-out; RB1's last
    // byte after that one, while the flow pin shows go.
    const uint64_t start = 30000;
    const double inverted_at = static_cast<double>(start) + 13.0 * bit * static_cast<double>(frames.size()) +
                               3.0 * ms + 40.0 * bit + 4000.0;
    const int gap_bits = static_cast<int>((inverted_at - static_cast<double>(start)) / bit) + 30 -
                         13 * static_cast<int>(frames.size());
    frames.push_back({'R', gap_bits});
    std::vector<std::string> setup = Serial_stimulus("rx", "portb1", bit, start, 1, frames);
    for (const auto& line :
         Serial_stimulus("inv", "portb5", bit, static_cast<uint64_t>(inverted_at), 0, {{'Q', 1}}))
        setup.push_back(line);
    for (const auto& line : Serial_stimulus("stop", "portb2", bit, 0, 1, {})) setup.push_back(line);
    for (const auto& line : Serial_stimulus("go", "portb3", bit, 0, 0, {})) setup.push_back(line);
    Port_write_log log;
    for (const auto& line : log.Commands(Ser16_latb)) setup.push_back(line);
    const std::vector<std::string> lines = {
        "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE", "DIM B6 AS BYTE",
        "DIM B7 AS BYTE", "DIM BB AS BYTE", "DIM FL AS BYTE", "DIM FM AS BYTE", "DIM FN AS BYTE", "DIM FO AS BYTE",
        "DIM FP AS BYTE", "DIM PV AS BYTE", "DIM WW AS WORD", "DIM WX AS WORD", "DIM BUF[2] AS BYTE", "FL = 0", "FM = 0", "FN = 0", "FO = 0", "B7 = 7",
        "LATB = %00010001",
        "SERIN PORTB.1, " + mode + ", [B1, WAIT(\"OK\"), B2, DEC WW, STR BUF, SKIP 1, HEX WX]",
        "SERIN PORTB.1, " + std::to_string(field + 8192) + ", PLAB, [B3, B4]", "FL = 1", "PLAB:",
        "LATB.7 = 1", "SERIN PORTB.1, " + mode + ", 3, TLAB, [B5]", "FM = 1", "TLAB:", "LATB.7 = 0",
        "PV = 5", "SERIN PV, " + std::to_string(field + 16384) + ", [B6]",
        "SERIN PORTB.1\\PORTB.4, " + mode + ", [BB]",
        "SERIN PORTB.1\\PORTB.4, " + mode + ", 2, TLAB2, [B7]", "FN = 1", "TLAB2:",
        "LATB.6 = 1", "SEROUT PORTB.0\\PORTB.2, " + mode + ", 3, TLAB3, [\"A\"]", "FO = 1", "TLAB3:", "LATB.6 = 0",
        "FP = 3", "SEROUT PORTB.0\\FP, " + mode + ", [\"B\"]"};
    std::string failure;
    const uint64_t budget = static_cast<uint64_t>(inverted_at + 60.0 * bit + 12.0 * ms) + 100000;
    const Simulation sim = Ser16_run(device, xtal, lines, setup, budget, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("B1"), 'A');
    EXPECT_EQ(sim.byte("B2"), 'B') << "after WAIT(\"OK\")";
    EXPECT_EQ(sim.value("WW", 2), 123) << "DEC WW";
    EXPECT_EQ(sim.byte("BUF"), 'c') << "STR BUF";
    EXPECT_EQ(sim.byte("BUF", 1), 'd') << "STR BUF";
    EXPECT_EQ(sim.value("WX", 2), 0x1F) << "HEX WX after SKIP 1";
    EXPECT_EQ(sim.byte("B3"), 'A') << "the right parity";
    EXPECT_EQ(sim.byte("FL"), 0) << "the wrong parity jumps to PLAB";
    EXPECT_EQ(sim.byte("FM"), 0) << "the time-out jumps to TLAB";
    EXPECT_EQ(sim.byte("B6"), 'Q') << "the inverted line";
    EXPECT_EQ(sim.byte("BB"), 'R') << "with the flow pin";
    EXPECT_EQ(sim.byte("B7"), 7) << "the time-out with the flow pin leaves B7";
    EXPECT_EQ(sim.byte("FN"), 0) << "the time-out with the flow pin jumps to TLAB2";
    EXPECT_EQ(sim.byte("FO"), 0) << "SEROUT's flow time-out jumps to TLAB3";
    const auto writes = log.Writes(Ser16_latb);
    const Decoded_line line = Decode_serial(writes, 0, bit, 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "B") << "only the character whose flow pin showed go";
    EXPECT_EQ(Ser16_exact_edges(writes, 0, Ser16_bit_cycles(xtal, field), 1), "");
    // RB4: driven low (go) for each reception, then back high.
    int falls = 0, rises = 0, level = 1;
    for (const Port_write& write : writes) {
        const int now = (write.value >> 4) & 1;
        if (level == 1 && now == 0) ++falls;
        if (level == 0 && now == 1) ++rises;
        level = now;
    }
    EXPECT_EQ(falls, 2);
    EXPECT_EQ(rises, 2);
    EXPECT_EQ(level, 1);
    // The two 3 ms time-outs, between their marks.
    for (int mark : {7, 6}) {
        const auto changes = Bit_changes(writes, mark, 0);
        ASSERT_EQ(changes.size(), 2u) << "the marks on RB" << mark;
        const double span = static_cast<double>(changes[1].cycle - changes[0].cycle);
        EXPECT_TRUE(span >= 3.0 * ms && span < 3.0 * ms * 1.02 + 300) << span << " cycles of time-out on RB" << mark;
    }
}

// SERIAL_DATA: SEROUT frames of that many data bits (exact edges), and
// SERIN of as many: fewer than 8 leave the bits above them 0 (the frames
// played carry 1 bits there, where the receiver waits in the stop bit), 9
// keep the first eight bits received.
void Expect_serial_data_16(const std::string& device, int xtal, int bits) {
    const std::string where =
        device + " at " + std::to_string(xtal) + " MHz, SERIAL_DATA " + std::to_string(bits);
    SCOPED_TRACE(where);
    const int field = 84;
    const int64_t bit = Ser16_bit_cycles(xtal, field);
    const int mask = bits >= 8 ? 255 : (1 << bits) - 1;
    std::vector<Frame> frames;
    for (int byte : {0x41, 0x7A, 0x35}) frames.push_back({byte | (255 & ~mask), 3});
    std::vector<std::string> setup = Serial_stimulus("rx", "portb1", Cycles_per_bit(xtal, 9600), 30000, 1, frames);
    Port_write_log log;
    for (const auto& line : log.Commands(Ser16_latb)) setup.push_back(line);
    const std::vector<std::string> lines = {"DECLARE SERIAL_DATA " + std::to_string(bits), "DIM B1 AS BYTE",
                                            "DIM B2 AS BYTE", "DIM B3 AS BYTE", "LATB = 1",
                                            "SERIN PORTB.1, 84, [B1, B2, B3]", "SEROUT PORTB.0, 84, [B1, B2, B3]"};
    std::string failure;
    const Simulation sim = Ser16_run(device, xtal, lines, setup, 30000 + static_cast<uint64_t>(bit) * 80, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const int expected[] = {0x41 & mask, 0x7A & mask, 0x35 & mask};
    EXPECT_EQ(sim.byte("B1"), expected[0]);
    EXPECT_EQ(sim.byte("B2"), expected[1]);
    EXPECT_EQ(sim.byte("B3"), expected[2]);
    // The frames sent: `bits` data bits, then the stop bit.
    const auto writes = log.Writes(Ser16_latb);
    const auto starts = Ser16_starts(writes, 0, bit, 1, bits + 2);
    ASSERT_EQ(starts.size(), 3u);
    const auto changes = Bit_changes(writes, 0, 1);
    auto level_at = [&changes](uint64_t cycle) {
        int level = 1;
        for (const Bit_change& change : changes)
            if (change.cycle <= cycle) level = change.level;
        return level;
    };
    for (std::size_t f = 0; f < starts.size(); ++f) {
        int byte = 0;
        for (int k = 0; k < bits; ++k)
            byte |= level_at(starts[f] + static_cast<uint64_t>((2 * k + 3) * bit / 2)) << k;
        // Nine bits: the ninth is 0, as SERIN left the byte.
        EXPECT_EQ(byte, expected[f]) << "frame " << f;
        EXPECT_EQ(level_at(starts[f] + static_cast<uint64_t>((2 * bits + 3) * bit / 2)), 1)
            << "frame " << f << "'s stop bit";
        for (const Bit_change& change : changes) {
            if (change.cycle > starts[f] && change.cycle < starts[f] + static_cast<uint64_t>(bit * (bits + 1))) {
                EXPECT_EQ((change.cycle - starts[f]) % static_cast<uint64_t>(bit), 0u) << "frame " << f;
            }
        }
    }
}

// SERIN receiving frames played `percent` percent slower or faster than its
// bit time (true and inverted lines): each bit is sampled near its middle,
// so the bytes survive a few percent of rate difference.
void Expect_serin_rate_margin_16(const std::string& device, int xtal, int baud, int percent) {
    const std::string where = device + " at " + std::to_string(xtal) + " MHz, " + std::to_string(baud) +
                              " baud, frames " + std::to_string(percent) + "% long";
    SCOPED_TRACE(where);
    const int field = 1000000 / baud - 20;
    const double bit = static_cast<double>(Ser16_bit_cycles(xtal, field)) * (100.0 + percent) / 100.0;
    std::vector<Frame> frames;
    for (int byte : {0x55, 0xAA, 0x00, 0xFF, 0x0F, 0xF0}) frames.push_back({byte, 2});
    std::vector<std::string> setup = Serial_stimulus("rx", "portb1", bit, 30000, 1, frames);
    for (const auto& line :
         Serial_stimulus("inv", "portb5", bit, 30000 + static_cast<uint64_t>(bit * 100), 0, frames))
        setup.push_back(line);
    const std::string mode = std::to_string(field), inverted = std::to_string(field + 16384);
    const std::vector<std::string> lines = {"DIM TR[6] AS BYTE", "DIM IV[6] AS BYTE",
                                            "SERIN PORTB.1, " + mode + ", [STR TR]",
                                            "SERIN PORTB.5, " + inverted + ", [STR IV]"};
    std::string failure;
    const Simulation sim = Ser16_run(device, xtal, lines, setup, 30000 + static_cast<uint64_t>(bit * 200), &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const int expected[] = {0x55, 0xAA, 0x00, 0xFF, 0x0F, 0xF0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sim.byte("TR", i), expected[i]) << "true line, byte " << i;
        EXPECT_EQ(sim.byte("IV", i), expected[i]) << "inverted line, byte " << i;
    }
}

// Each form of SERIN and SEROUT alone in a program: the library blocks it
// brings assemble on their own (no label or register of another form
// missing).
void Expect_each_form_alone_16(const std::string& device) {
    const char* forms[] = {
        "SEROUT PORTB.0, 84, [\"A\"]",
        "SEROUT PORTB.0\\PORTB.1, 84, [\"A\"]",
        "SEROUT PORTB.0\\PORTB.1, 84, 10, TL, [\"A\"]",
        "SEROUT PORTB.0, 84, 2, [STR AR\\2, DEC B]",
        "SERIN PORTB.0, 84, [B]",
        "SERIN PORTB.0\\PORTB.1, 84, [B]",
        "SERIN PORTB.0, 84, 10, TL, [B]",
        "SERIN PORTB.0\\PORTB.1, 84, 10, TL, [DEC B]",
        "SERIN PORTB.0, 84, TL, [STR AR]",
        "SERIN B, 84, [B]",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(std::string(device) + ": " + form);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + device, "DIM B AS BYTE", "DIM AR[2] AS BYTE", form, "TL:", "END"}))
            << program.Report();
        EXPECT_TRUE(File_exists(Compile_fixture::Output(program.source, ".HEX"))) << program.Report();
    }
}

}  // namespace
}  // namespace quarlo::test
