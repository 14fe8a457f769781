// Helpers of the whole-program tests: a program's text from its lines, a
// table's rows split into programs that fit a part's RAM, the program run
// in gpsim to DONE_HERE, and a multi-byte variable read back
// from the simulated RAM by its byte names (X, XH, XHH, XHHH: the RAM
// arrangement may put them apart).
#pragma once

#include <bit>
#include <cstddef>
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

// The rows 0 .. count - 1 that `runs(n)` keeps, split into programs whose
// rows take at most `room` bytes of RAM together (`bytes(n)` each); a room
// of 0 puts them all in one program.
template <class Runs, class Bytes>
std::vector<std::vector<std::size_t>> Row_batches(std::size_t count, Runs runs, Bytes bytes, int room) {
    std::vector<std::vector<std::size_t>> batches(1);
    int taken = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (!runs(n)) continue;
        const int row_bytes = bytes(n);
        if (room > 0 && taken + row_bytes > room && !batches.back().empty()) {
            batches.emplace_back();
            taken = 0;
        }
        batches.back().push_back(n);
        taken += row_bytes;
    }
    return batches;
}

// A FLOAT's four bytes as the variable holds them, read as Value_by_byte_names
// reads them (name, nameH, nameHH, nameHHH from the low end): the exponent,
// then the sign above the mantissa's top seven bits, then its lower bytes.
inline int64_t Held_float(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t exponent = (bits >> 23) & 255, mantissa = bits & 0x7FFFFF;
    return exponent | (((bits >> 31) << 7 | mantissa >> 16) << 8) | (((mantissa >> 8) & 255) << 16) |
           (static_cast<int64_t>(mantissa & 255) << 24);
}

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

// One row of an interrupt handler's test (Add_interrupt_phases): the main
// program's statements, the condition true when a value they got is
// wrong, the loops.
struct Main_phase_row {
    const char* what;
    const char* main_read;
    const char* main_check;
    int loops;
};

// The main program's phases of an interrupt handler's test, after its
// set-up: for each row (its main_read, main_check and loops) a phase with the
// interrupt off, then one with it on (INTCON's GIE and PEIE), PHASE the
// row's number from 1; each runs the row's read `loops` times (N counts)
// and counts the values its check finds wrong, in CBADn (off) and BADn (on);
// Tn keeps the interrupts of the phase with it on (TICKS, which the handler
// counts). Then the interrupt off, DONE_HERE and STOP.
template <class Row>
void Add_interrupt_phases(std::vector<std::string>& p, const std::vector<const Row*>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string n = std::to_string(r);
        for (const bool on : {false, true}) {
            const std::string bad = (on ? "BAD" : "CBAD") + n;
            p.insert(p.end(), {on ? "INTCON = %11000000" : "INTCON = 0", "PHASE = " + std::to_string(r + 1),
                               "TICKS = 0", "FOR N = 1 TO " + std::to_string(rows[r]->loops),
                               std::string("  ") + rows[r]->main_read,
                               std::string("  IF ") + rows[r]->main_check + " THEN " + bad + " = " + bad + " + 1",
                               "NEXT"});
            if (on) p.push_back("T" + n + " = TICKS");
        }
    }
    p.insert(p.end(), {"INTCON = 0", "DONE_HERE:", "STOP"});
}

}  // namespace quarlo::test
