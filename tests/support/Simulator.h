// The chip harness: assembler text, an .ASM file, a .cod file or a BASIC
// program is assembled with gpasm and run in gpsim; the result gives RAM
// bytes by symbol name, register values, W, PC and the cycle count.
//
// gpasm runs as the compiler runs it: gpasm -i -k -a inhx8m -w 2 -r dec X.ASM
// (inhx32 on the 16-bit core; INC on the include path, so
// "#include \"P16F877A.lpb\"" works). gpsim runs in
// batch mode: gpsim -i -p p<device> -c script, standard input /dev/null, stopped
// at a time limit. The script loads the .cod, sets a cycle breakpoint (always) and a
// breakpoint at the stop label's address (when given), runs, dumps RAM, reads
// the cycle counter, runs the extra commands and quits.
//
// Symbol addresses come from the SYMBOL TABLE of gpasm's listing, so a name
// may be a variable, a register (PORTB, STATUS) or a label.
//
// Typical use:
//     Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "done"));
//     ASSERT_TRUE(sim.ok()) << sim.log;
//     EXPECT_EQ(sim.byte("COUNT"), 5);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/Test_support.h"

namespace quarlo::test {

struct Simulation_options {
    std::string device;              // "16F877A", "12F509" ... (any case)
    std::string stop_label;          // run until execution reaches this label ("" none)
    uint64_t max_cycles = 200000;    // cycle breakpoint, always set
    int timeout_seconds = 30;        // for gpasm and for gpsim, each
    std::vector<std::string> setup_commands;  // gpsim commands before the run ("log w txreg")
    std::vector<std::string> extra_commands;  // gpsim commands after the run ("dump e"), before quit
    std::string compiler = "quarlo_cc";       // Simulate_basic: the compiling program, in build/bin

    // The usual options in one call (GCC 12 warns about designated
    // initializers that leave members out).
    static Simulation_options For(const std::string& device, const std::string& stop_label = "",
                                  uint64_t max_cycles = 200000);
};

struct Simulation {
    bool assembled = false;          // gpasm succeeded (exit 0, no "Error[" line)
    bool ran = false;                // gpsim ran and stopped at a breakpoint
    bool reached_label = false;      // stopped at the stop label (not the cycle limit)
    uint64_t cycles = 0;             // cycle counter when gpsim stopped
    int w = -1;                      // W register
    int pc = -1;                     // program counter
    // RAM from "dump r": value by address; -1 for unimplemented addresses.
    std::vector<int> ram;
    // Symbol table of the listing, upper-cased names.
    std::map<std::string, int64_t> symbols;
    std::string folder;              // where the files were written
    std::string asm_path;            // .ASM that was assembled ("" when given a .cod)
    std::string assembler_errors;    // the .err file's text
    std::string extra_output;        // what gpsim printed for the extra commands
    std::string log;                 // the gpsim output and a summary, for failure messages
    std::shared_ptr<Temp_folder> temp;  // keeps a temporary folder alive while the result lives

    // Assembled, ran and (when a stop label was given) reached it.
    bool ok() const { return assembled && ran; }
    // A symbol's value (address of a variable, register or label).
    std::optional<int64_t> address(const std::string& name) const;
    // The RAM byte at a symbol plus offset; -1 when unknown.
    int byte(const std::string& name, int offset = 0) const;
    // Little-endian value of `size` bytes from a symbol (WORD: 2, DWORD: 4);
    // -1 when any byte is unknown.
    int64_t value(const std::string& name, int size) const;
    // The RAM byte at an address; -1 when unknown.
    int at(int address) const;
};

// ---- What arrives on an input pin ------------------------------------------------------
//
// A stimulus is a list of gpsim commands for Simulation_options::setup_commands:
// an asynchronous stimulus named `name` attached to the pin node `pin`
// ("portb1", "portc7"), with its own node `name`_node.

// A level the pin takes from a cycle on.
struct Pin_level {
    uint64_t cycle = 0;
    int level = 0;
};

// The pin at `initial` level, then at each level from its cycle (in order
// of cycles).
std::vector<std::string> Pin_stimulus(const std::string& name, const std::string& pin, int initial,
                                      const std::vector<Pin_level>& levels);

// Pins held at a voltage: gpsim's module library loaded, then for the k-th
// pin (gpsim's name, "porta0") a pull-up module vk at its voltage on a node
// nk. A set-up with other modules appends their loads (the library loaded).
struct Pin_voltage {
    std::string pin;
    double volts = 0;
};
std::vector<std::string> Voltage_sources(const std::vector<Pin_voltage>& pins);

// Cycles of one bit: an instruction cycle is 4 / XTAL microseconds.
inline double Cycles_per_bit(int xtal, int baud) { return xtal * 1000000.0 / 4.0 / baud; }

// One asynchronous frame to send (start bit, 8 data bits least significant
// first, stop bit): the byte (a parity bit, when the line has one, is its
// bit 7) and the idle bits before it.
struct Frame {
    int byte = 0;
    int gap_bits = 2;
};

// The levels of the frames from cycle `start` on, `bit_cycles` a bit, idle
// level `idle` (1 for a true line, 0 for an inverted one); the line is idle
// before and after them.
std::vector<Pin_level> Serial_levels(double bit_cycles, uint64_t start, int idle, const std::vector<Frame>& frames);
// Their stimulus.
std::vector<std::string> Serial_stimulus(const std::string& name, const std::string& pin, double bit_cycles,
                                         uint64_t start, int idle, const std::vector<Frame>& frames);

// The gpsim module that ends gpsim at once (tests/gpsim_modules/Exit_module.cpp);
// "" when it is not built.
std::string Gpsim_exit_module_path();
// The commands that end a gpsim command file: the exit module's immediate
// end where it is built, then quit (alone when a command writes a log, which
// only quit completes).
std::string Gpsim_end_commands(const std::vector<std::string>& commands);

// The SYMBOL TABLE of a gpasm listing: value by upper-cased name.
std::map<std::string, int64_t> Read_listing_symbols(const std::string& listing);

// Writes text to <folder>/TEST.ASM (a fresh temporary folder when folder is
// "") and simulates it.
Simulation Simulate_assembler(const std::string& text, const Simulation_options& options,
                              const std::string& folder = "");
// An .ASM file (assembled first) or a .cod file (its listing, .lst or .LST,
// beside it).
Simulation Simulate_file(const std::string& path, const Simulation_options& options);
// quarlo_cc's run with these arguments ("PROG.BAS", "-q"), in the test
// process: its command line, compile and printing (into output_file), with
// build/bin as its base folder, so no program starts for it. Returns its exit
// status. A compile whose pass 3 took more than one run fails the test, as a
// child quarlo_cc reports it (Test_support.h).
int Quarlo_cc_in_process(const std::vector<std::string>& arguments, const std::string& output_file);

// A BASIC program: written to <folder>/TEST.BAS, compiled as build/bin's
// quarlo_cc compiles it (in the test process: Quarlo_cc_in_process; another
// compiling program named by the options runs as a program), then the .cod
// it produced is simulated. `compiler_output` gets
// the compiler's standard output and result file when given. A compile that
// reports an internal error fails the test (quarlo_cc reports one too when
// pass 3 took more than one run: Test_support.h).
Simulation Simulate_basic(const std::string& source, const Simulation_options& options,
                          std::string* compiler_output = nullptr, const std::string& folder = "");

}  // namespace quarlo::test
