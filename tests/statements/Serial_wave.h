// Asynchronous serial lines in gpsim: the harness's stimulus that plays
// bytes onto a pin (support/Simulator.h), and a decoder of the bytes a
// program sent, read from gpsim's log of its writes
// to the port, with every level change checked against the bit time.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {

// The stimulus of a serial line (Cycles_per_bit, Frame, Serial_stimulus)
// is the chip harness's (support/Simulator.h).

// The bytes decoded from the writes to a port: one frame per start edge
// (away from the idle level), the bits sampled in their middles; every level
// change inside a frame must fall on a bit boundary with a bit time within
// 2% of bit_cycles. `error` names the first frame that fails.
struct Decoded_line {
    std::vector<int> bytes;
    std::string error;
    std::string Text() const {
        std::string text;
        for (int b : bytes) text += static_cast<char>(b);
        return text;
    }
};

inline Decoded_line Decode_serial(const std::vector<Port_write>& writes, int bit, double bit_cycles, int idle) {
    const std::vector<Bit_change> changes = Bit_changes(writes, bit, idle);
    auto level_at = [&](double cycle) {
        int value = idle;
        for (const Bit_change& change : changes) {
            if (static_cast<double>(change.cycle) > cycle) break;
            value = change.level;
        }
        return value;
    };
    Decoded_line line;
    std::size_t i = 0;
    while (i < changes.size()) {
        if (changes[i].level == idle) {
            line.error = "a change to the idle level outside a frame at cycle " + std::to_string(changes[i].cycle);
            return line;
        }
        const double start = static_cast<double>(changes[i].cycle);
        const std::string frame = "frame " + std::to_string(line.bytes.size());
        int byte = 0;
        for (int k = 0; k < 8; ++k)
            if (level_at(start + (k + 1.5) * bit_cycles) == idle) byte |= 1 << k;
        if (level_at(start + 9.5 * bit_cycles) != idle) {
            line.error = frame + ": no stop bit";
            return line;
        }
        ++i;
        for (; i < changes.size() && static_cast<double>(changes[i].cycle) < start + 9.5 * bit_cycles; ++i) {
            const double offset = static_cast<double>(changes[i].cycle) - start;
            const double bits = std::round(offset / bit_cycles);
            if (bits < 1 || std::fabs(offset / bits - bit_cycles) > 0.02 * bit_cycles) {
                line.error = frame + ": a change " + std::to_string(offset) + " cycles after the start edge, " +
                             std::to_string(bit_cycles) + " cycles a bit";
                return line;
            }
        }
        line.bytes.push_back(byte);
    }
    return line;
}

// Runs a program (DEVICE, XTAL and the declarations first, then the lines,
// "DONE:" and "END") to DONE with the gpsim setup; `failure` gets the
// report or the simulator log.
inline Simulation Run_serial_program(const std::string& device, int xtal, const std::vector<std::string>& lines,
                                     const std::vector<std::string>& setup, uint64_t max_cycles,
                                     std::string* failure) {
    Chip_program program;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"DONE:", "END"});
    if (!program.Compile(source)) {
        *failure = program.Report();
        return {};
    }
    auto options = Simulation_options::For(device, "DONE", max_cycles);
    options.setup_commands = setup;
    Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    if (!sim.reached_label) sim.ran = false;
    *failure = sim.log;
    return sim;
}

}  // namespace quarlo::test
