// A whole BASIC program on the chip, compiled in the test process: the
// driver with the generated device data, the library writer, gpasm; then
// the .cod gpasm wrote is run from reset in gpsim.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/Compile_driver.h"
#include "support/Compile_fixture.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test {

struct Chip_program {
    using Lines = std::vector<std::string>;

    bool Compile(const Lines& lines, const std::string& name = "prog.bas") {
        source = fixture.Write_source(name, lines);
        return fixture.Compile(source);
    }

    // The result file, the assembler file and the library file of the compile.
    Lines Result() const { return Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")); }
    std::string Asm() const { return Read_file(Compile_fixture::Output(source, ".ASM")); }
    std::string Library() const { return Read_file(Compile_fixture::Output(source, ".TNC")); }
    std::string Listing() const { return Read_file(Compile_fixture::Output(source, ".LST")); }

    // The instructions a statement compiled to: the lines after its source
    // comment ("] statement") up to the next comment, the end of the code
    // (an "equ $" line) or END, without CR.
    std::string Statement_text(const std::string& statement) const {
        const std::string assembler = Asm();
        const size_t at = assembler.find("] " + statement + "\r\n");
        if (at == std::string::npos) return "(statement not found)";
        size_t start = assembler.find('\n', at) + 1;
        std::string text;
        while (start < assembler.size()) {
            const size_t end = assembler.find('\n', start);
            std::string line = assembler.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.starts_with(";") || line.find(" equ $") != std::string::npos || line == "\tEND") break;
            text += line + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return text;
    }

    // The result file's lines that begin with the prefix ("Error at",
    // "Warning! Line"), in order.
    Lines Result_lines_starting(const std::string& prefix) const {
        Lines lines;
        for (const auto& line : Result())
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }

    std::string Report() const {
        std::string text;
        for (const auto& line : Result()) text += "  [" + line + "]\n";
        return text;
    }

    // Runs the program gpasm assembled until the stop label (upper case).
    Simulation Run(const std::string& device, const std::string& stop_label, uint64_t cycles = 200000) const {
        return Simulate_file(Compile_fixture::Output(source, ".cod"),
                             Simulation_options::For(device, stop_label, cycles));
    }

    Compile_fixture fixture{Generated_inc{}};
    std::string source;
};

// Compiles the head lines (DEVICE and any declarations), the lines,
// "<label>:" and "END", then runs the program to the label after the gpsim
// setup commands, the extra commands once it stops there; a failure leaves
// the simulator's log and the compile report in `failure` and the result
// not ok.
inline Simulation Run_to_label(const std::string& device, const Chip_program::Lines& head,
                               const Chip_program::Lines& lines, const std::string& label,
                               const Chip_program::Lines& setup, uint64_t max_cycles, std::string* failure,
                               const Chip_program::Lines& extra = {}) {
    Chip_program program;
    Chip_program::Lines source = head;
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {label + ":", "END"});
    if (!program.Compile(source)) {
        *failure = program.Report();
        return {};
    }
    auto options = Simulation_options::For(device, label, max_cycles);
    options.setup_commands = setup;
    options.extra_commands = extra;
    Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    if (!sim.reached_label) sim.ran = false;
    *failure = sim.log + "\n" + program.Report();
    return sim;
}

// DEVICE, XTAL, the lines, "FIN:" and "END" (not DONE: a name of the 16-bit
// parts' assembler headers), run to FIN.
inline Simulation Run_at_crystal(const std::string& device, int xtal, const Chip_program::Lines& lines,
                                 const Chip_program::Lines& setup, uint64_t max_cycles, std::string* failure,
                                 const Chip_program::Lines& extra = {}) {
    return Run_to_label(device, {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal)}, lines, "FIN", setup,
                        max_cycles, failure, extra);
}

// Compiles lines that must fail with exactly one error and returns that
// error line ("" after a test failure).
inline std::string Only_error(const Chip_program::Lines& lines) {
    Chip_program program;
    EXPECT_FALSE(program.Compile(lines));
    const auto errors = program.Result_lines_starting("Error at");
    EXPECT_EQ(errors.size(), 1u) << lines.back() << program.Report();
    return errors.size() == 1 ? errors[0] : "";
}

// True when the error line carries the text.
inline bool Has_error_text(const std::string& error, const std::string& text) {
    return error.find("*** " + text + "! ***") != std::string::npos;
}

}  // namespace quarlo::test
