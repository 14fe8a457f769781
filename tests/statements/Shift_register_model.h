// SHOUT and SHIN on the chip: the modes, the bits each clock pulse carries
// decoded from the cycle-stamped writes to the port, and a 74HC165 in gpsim
// loaded in parallel from PORTD whose serial output is fed back into its
// serial input, so that it shifts the loaded byte out again and again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Port_write_log.h"

namespace quarlo::test {

struct Shout_mode {
    const char* word;
    bool msb_first;
    bool idle_high;
};
inline constexpr Shout_mode Shout_modes[] = {
    {"LSBFIRST", false, false}, {"MSBFIRST", true, false}, {"LSBFIRST_H", false, true}, {"MSBFIRST_H", true, true}};

// The bits in the order sent.
inline std::vector<int> Bits_sent(uint32_t value, int count, bool msb_first) {
    std::vector<int> bits;
    for (int i = 0; i < count; ++i) bits.push_back((value >> (msb_first ? count - 1 - i : i)) & 1);
    return bits;
}

struct Clock_pulse {
    int data;
    bool idle_high;
    uint64_t width;
};

// Clock pulses: a write that moves the clock away from its level and the
// very next write, which brings it back. The data bit is the level of the
// data pin during the pulse.
inline std::vector<Clock_pulse> Clock_pulses(const std::vector<Port_write>& writes, int data_bit, int clock_bit) {
    std::vector<Clock_pulse> pulses;
    auto clock = [&](size_t i) { return (writes[i].value >> clock_bit) & 1; };
    for (size_t i = 1; i + 1 < writes.size(); ++i) {
        if (clock(i) == clock(i - 1) || clock(i + 1) != clock(i - 1)) continue;
        pulses.push_back({(writes[i].value >> data_bit) & 1, clock(i - 1) == 1, writes[i + 1].cycle - writes[i].cycle});
        ++i;
    }
    return pulses;
}

// SHOUT on the pins given ("PORTB.0, PORTB.1"): every mode and bit count
// from 1 to 16, then the item kinds (variables, an expression, array
// elements, STR); with the data bit and the clock's idle level each clock
// pulse must carry, in order. The lines declare their own variables.
struct Shout_program {
    std::vector<std::string> lines;
    std::vector<int> bits;
    std::vector<bool> idle_high;

    // SHOUT of the low `count` bits of the value in the mode.
    void Expect(const Shout_mode& m, uint32_t value, int count) {
        for (int b : Bits_sent(value, count, m.msb_first)) {
            bits.push_back(b);
            idle_high.push_back(m.idle_high);
        }
    }
};

inline Shout_program Shout_every_mode(const std::string& pins) {
    Shout_program p;
    p.lines = {"DIM BV AS BYTE", "DIM WV AS WORD", "DIM AR[3] AS BYTE", "DIM WA[2] AS WORD", "BV = $C5", "WV = $9A6B",
               "AR[1] = $3C",    "AR[0] = $81",    "AR[2] = $7E",       "WA[1] = $F00D"};
    int k = 0;
    for (const Shout_mode& m : Shout_modes) {
        for (int count = 1; count <= 16; ++count, ++k) {
            const uint32_t value = (0x9E37u * static_cast<uint32_t>(k + 3)) & 0xFFFFu;
            p.lines.push_back("SHOUT " + pins + ", " + m.word + ", [" + std::to_string(value) + "\\" +
                              std::to_string(count) + "]");
            p.Expect(m, value, count);  // only the low count bits go
        }
    }
    p.lines.push_back("SHOUT " + pins + ", MSBFIRST, [BV, WV\\16, BV + 1\\4, AR[1]\\6, WA[1]\\12, STR AR\\3]");
    p.Expect(Shout_modes[1], 0xC5, 8);
    p.Expect(Shout_modes[1], 0x9A6B, 16);
    p.Expect(Shout_modes[1], 0xC6, 4);
    p.Expect(Shout_modes[1], 0x3C, 6);
    p.Expect(Shout_modes[1], 0xF00D, 12);
    for (uint32_t v : {0x81u, 0x3Cu, 0x7Eu}) p.Expect(Shout_modes[1], v, 8);
    return p;
}

struct Shin_mode {
    const char* word;
    bool lsb_first;
    bool post;
    bool idle_high;
};
inline constexpr Shin_mode Shin_modes[] = {
    {"MSBPRE", false, false, false},  {"LSBPRE", true, false, false},  {"MSBPOST", false, true, false},
    {"LSBPOST", true, true, false},   {"MSBPRE_H", false, false, true}, {"LSBPRE_H", true, false, true},
    {"MSBPOST_H", false, true, true}, {"LSBPOST_L", true, true, false}};

// The value SHIN reads from the register loaded with the pattern: the bits
// D7, D6 ... D0 over and over, from bit `skip` of that stream on (a read
// that continues an earlier one); POST modes sample after the first shift.
inline uint32_t Shin_value(const Shin_mode& m, int pattern, int count, int skip = 0) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int position = (skip + i + (m.post ? 1 : 0)) % 8;
        const uint32_t bit = (static_cast<uint32_t>(pattern) >> (7 - position)) & 1u;
        value |= m.lsb_first ? bit << i : bit << (count - 1 - i);
    }
    return value;
}

// The gpsim commands of the 74HC165 (the module library already loaded):
// D0-D7 from PORTD, PL from RC0, CE from RC1, CP from the clock pin RB1,
// Q7 to the data pin and back to Ds.
inline std::vector<std::string> Shift_register_commands(const std::string& data_pin) {
    std::vector<std::string> commands = {"module load TTL165 sr"};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        commands.push_back("node nd" + n);
        commands.push_back("attach nd" + n + " portd" + n + " sr.D" + n);
    }
    commands.insert(commands.end(), {"node npl", "node nce", "node ncp", "node nq", "attach npl portc0 sr.PL",
                                     "attach nce portc1 sr.CE", "attach ncp portb1 sr.CP",
                                     "attach nq " + data_pin + " sr.Q7 sr.Ds"});
    return commands;
}

// The lines that load the pattern with the clock already at its idle level.
inline void Load_shift_register(std::vector<std::string>& lines, int pattern, bool idle_high) {
    lines.insert(lines.end(), {std::string("PORTB.1 = ") + (idle_high ? "1" : "0"), "PORTD = " + std::to_string(pattern),
                               "PORTC = 0", "PORTC = 1"});
}

}  // namespace quarlo::test
