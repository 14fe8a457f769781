// XOUT and XIN on the chip: a 60 Hz zero-crossing signal from a gpsim
// stimulus, the frames as half-cycles with a burst (1) or without (0), the
// bursts XOUT sends decoded from the cycle-stamped writes to its port, and
// the frames a stimulus plays to XIN in step with the crossings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Port_write_log.h"

namespace quarlo::test {

inline constexpr uint64_t X10_first_crossing = 100;

// A 60 Hz half-cycle in cycles at the crystal (8333 at 4 MHz).
inline uint64_t X10_half_cycle(int xtal) { return 8333u * static_cast<uint64_t>(xtal) / 4; }

// The half-cycle a cycle falls in, counted from the first crossing.
inline uint64_t X10_half_of(uint64_t cycle, int xtal) { return (cycle - X10_first_crossing) / X10_half_cycle(xtal); }

// The gpsim commands of the zero-crossing square wave on the pin.
inline std::vector<std::string> X10_zero_crossings(int xtal, const std::string& pin) {
    const uint64_t half = X10_half_cycle(xtal);
    return {"stimulus asynchronous_stimulus",
            "initial_state 0",
            "start_cycle 0",
            "period " + std::to_string(2 * half),
            "{ " + std::to_string(X10_first_crossing) + ", 1, " + std::to_string(X10_first_crossing + half) + ", 0 }",
            "name zc",
            "end",
            "node nzc",
            "attach nzc zc " + pin};
}

// The half-cycles of one frame: start code 1110, then each house bit and
// each of the five key bits, bit 0 first, as 10 (a 1) or 01 (a 0).
inline std::string X10_frame(int house, int key) {
    std::string text = "1110";
    for (int i = 0; i < 4; ++i) text += ((house >> i) & 1) ? "10" : "01";
    for (int i = 0; i < 5; ++i) text += ((key >> i) & 1) ? "10" : "01";
    return text;
}

// A frame up to its last burst (the zeros after it run into the gap).
inline std::string X10_trim(const std::string& frame) { return frame.substr(0, frame.find_last_of('1') + 1); }

// A frame as the points of a stimulus (low while a burst is heard),
// starting at the half-cycle given: low from 50 to 1500 us after each
// crossing with a 1.
inline std::string X10_frame_points(const std::string& halves, uint64_t from, int xtal) {
    const auto cycles = [xtal](uint64_t us) { return (us * static_cast<uint64_t>(xtal) + 2) / 4; };
    std::string points;
    for (size_t i = 0; i < halves.size(); ++i) {
        if (halves[i] != '1') continue;
        const uint64_t at = X10_first_crossing + (from + i) * X10_half_cycle(xtal);
        points += (points.empty() ? "" : ", ") + std::to_string(at + cycles(50)) + ", 0, " +
                  std::to_string(at + cycles(1500)) + ", 1";
    }
    return points;
}

// The bursts XOUT sent (the pin high), and the half-cycles from the first
// burst's to the last's: 1 where there were bursts, with how many.
struct X10_bursts {
    std::vector<Bit_pulse> bursts;
    uint64_t first = 0;  // the first burst's half-cycle
    std::string halves;
    std::vector<int> per_half;
};

inline X10_bursts X10_read_bursts(const std::vector<Port_write>& writes, int bit, int xtal) {
    X10_bursts read;
    read.bursts = Bit_pulses(writes, bit, 0);
    if (read.bursts.empty()) return read;
    read.first = X10_half_of(read.bursts.front().start, xtal);
    const uint64_t last = X10_half_of(read.bursts.back().start, xtal);
    read.halves.assign(last - read.first + 1, '0');
    read.per_half.assign(read.halves.size(), 0);
    for (const Bit_pulse& burst : read.bursts) {
        const uint64_t h = X10_half_of(burst.start, xtal) - read.first;
        read.halves[h] = '1';
        ++read.per_half[h];
    }
    return read;
}

// The items of a run of half-cycles: each begins after six or more empty
// half-cycles; the repeats of an item run back to back within it.
inline std::vector<std::string> X10_items(const std::string& halves) {
    std::vector<std::string> items;
    std::string item;
    int zeros = 0;
    for (char c : halves + "000000") {
        if (c == '1') {
            if (zeros >= 6 && !item.empty()) {
                items.push_back(item);
                item.clear();
            }
            if (!item.empty()) item += std::string(static_cast<size_t>(zeros), '0');
            item += '1';
            zeros = 0;
        } else {
            ++zeros;
        }
    }
    if (!item.empty()) items.push_back(item);
    return items;
}

}  // namespace quarlo::test
