// Helpers of the whole-program tests: a program's text from its lines, the
// program run in gpsim to DONE_HERE, and a multi-byte variable read back
// from the simulated RAM by its byte names (X, XH, XHH, XHHH: the RAM
// arrangement may put them apart).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/Simulator.h"

namespace quarlo::test {

inline std::string Program_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The reference model: the value a variable of each width keeps.
constexpr int64_t U8(int64_t v) { return v & 0xFF; }
constexpr int64_t U16(int64_t v) { return v & 0xFFFF; }
constexpr int64_t U32(int64_t v) { return v & 0xFFFFFFFFLL; }

inline int64_t Value_by_byte_names(const Simulation& sim, const std::string& name, int bytes) {
    static const char* const suffixes[] = {"", "H", "HH", "HHH"};
    int64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value * 256 + sim.byte(name + suffixes[i]);
    return value;
}

// The program compiled by quarlo_cc and run in gpsim until DONE_HERE (at
// most 400000 cycles). `report` gets the compiler's output, the assembler's
// errors and the simulator's log, for a failure message.
inline Simulation Run_to_done_here(const std::string& device, const std::vector<std::string>& lines,
                                   std::string* report) {
    Simulation sim = Simulate_basic(Program_text(lines), Simulation_options::For(device, "DONE_HERE", 400000), report);
    *report += sim.assembler_errors + sim.log;
    return sim;
}

}  // namespace quarlo::test
