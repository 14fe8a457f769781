// A whole program on a 16-bit core part: compiled with quarlo_cc against
// the 16-bit library and run in gpsim to its FIN label, and the registers
// the peripheral statement tests watch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {

// Registers the tests watch (the same addresses on the 18F452 and the
// 18F26K22).
inline constexpr int Portb_18 = 3969;
inline constexpr int Latb_18 = 3978;
inline constexpr int Latc_18 = 3979;
inline constexpr int Trisb_18 = 3987;
inline constexpr int Txreg_18 = 4013;

// Compiles DEVICE, XTAL, the lines, "FIN:" and "END" (DONE is a name of
// the part's assembler header), then runs the program to FIN.
inline Simulation Run_program_16(const std::string& device, int xtal, const std::vector<std::string>& lines,
                                 const std::vector<std::string>& setup, uint64_t max_cycles, std::string* failure,
                                 const std::vector<std::string>& extra = {}) {
    Chip_program program;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"FIN:", "END"});
    if (!program.Compile(source)) {
        *failure = program.Report();
        return {};
    }
    auto options = Simulation_options::For(device, "FIN", max_cycles);
    options.setup_commands = setup;
    options.extra_commands = extra;
    Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    if (!sim.reached_label) sim.ran = false;
    *failure = sim.log + "\n" + program.Report();
    return sim;
}

}  // namespace quarlo::test
