// A bench for the peripheral routine blocks of the 16-bit library on the
// chip: the device's registers are declared from its device file, the
// system variables stand in the access bank from address 0, the blocks are
// written by their writers (with the delay block of the 16-bit library
// where a block waits), and a test body runs after the reset vector. The
// body ends at bench@end; i@nt, the common exit, is a return here.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "library/common/Requirement_table.h"
#include "library/core14/Library_writer_14.h"
#include "library/core16/Routine_rows_16.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Hardware_registers.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "writer/Requirement_flags.h"
#include "support/Device_part.h"
#include "support/Simulator.h"

namespace quarlo::test {

struct Io_bench_16 {
    std::string device;  // "18F452"
    int xtal = 4;
    std::function<void()> configure;          // settings and flags before the blocks are written
    std::vector<void (*)()> writers;          // the blocks, in library order
    bool delays = false;                      // the delay block (dl@us, dlus@w) too
    std::function<void()> startup;            // start-up lines before the body
    std::vector<std::string> body;            // instruction lines ("\tmovlw 5"), run once

    // The program text; "" with `failure` set when a writer failed or the
    // device cannot be loaded.
    std::string Program(std::string* failure) const {
        if (!Load_part(device)) {
            *failure = "no device file for " + device;
            return {};
        }
        std::string equates;
        int32_t address = 0;
        auto add = [&](const std::string& name) {
            Variable_entry entry;
            entry.name = name;
            entry.base_name = name;
            entry.address = address;
            entry.declaration_kind = Decl_system;
            Symbols.Variable_table.push_back(entry);
            equates += name + " EQU " + std::to_string(address++) + "\n";
        };
        for (const char* base : {"PP0", "PP1", "PP2", "PP3", "PP4", "PP5", "PP6", "PP7"})
            for (const char* suffix : {"", "H"}) add(std::string(base) + suffix);
        for (const char* name : {"GPR", "GEN", "GENH", "GENL", "GEN2", "GEN2H", "GEN2L", "BPF", "BPFH", "RPFH"})
            add(name);
        for (int i = 0; i < 16; ++i) add("R" + std::to_string(i));  // the body's own bytes
        Settings.XTAL = xtal;
        if (configure) configure();
        for (auto writer : writers) writer();
        if (delays) {
            const Native_block_16* delay = Find_native_block_16("Delayus_required");
            if (delay == nullptr || delay->writer == nullptr) {
                *failure = "the 16-bit library has no delay block";
                return {};
            }
            delay->writer();
        }
        const std::string routines = Library.Lines.text();
        Library.Lines.clear();
        if (startup) startup();
        const std::string startup_text = Library.Lines.text();
        if (Compile.Error_count != 0) {
            *failure = "a writer failed: " + Lists.Message_list.text();
            return {};
        }
        std::string text = "\tLIST P=" + device + "\n\t#include \"P" + device + ".lpb\"\n" + equates;
        text += "\torg 0\n\tgoto main\n" + routines + "\ni@nt return\nmain\n" + startup_text + "\n";
        for (const auto& line : body) text += line + "\n";
        text += "bench@end\n\tbra bench@end\n\tend\n";
        return text;
    }
};

// Runs the bench to bench@end with the gpsim set-up commands.
inline Simulation Run_bench_16(const Io_bench_16& bench, const std::vector<std::string>& setup, uint64_t max_cycles,
                               std::string* failure) {
    const std::string text = bench.Program(failure);
    if (text.empty()) return {};
    auto options = Simulation_options::For(bench.device, "bench@end", max_cycles);
    options.setup_commands = setup;
    Simulation sim = Simulate_assembler(text, options);
    if (!sim.reached_label) sim.ran = false;
    *failure = sim.log + "\n" + sim.assembler_errors;
    return sim;
}

}  // namespace quarlo::test
