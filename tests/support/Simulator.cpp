/*
 * Takes a test program from source text or a file to a gpsim run and parses the printed text back
 * into a Simulation. Simulate_assembler and Simulate_file reach a .cod through gpasm,
 * Simulate_basic through the compiler, and these routes meet in Simulate_cod, which must load the
 * listing's symbols before Run_gpsim looks up the stop label. One Simulation travels down that
 * chain: each stage fills its own fields and appends to log, so an early return still carries what
 * was learnt so far. The pin helpers at the end run nothing; they build command lines for the
 * caller to place in setup_commands.
 */
#include "support/Simulator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "driver/Pass_agreement.h"
#include "driver/Process_runner.h"
#include "driver/Terminal_front_end.h"
#include "source/File_paths.h"
#include "source/Text_utils.h"
#include "support/Compile_fixture.h"

namespace quarlo::test {

namespace {

// Markers the script echoes, so the output can be cut into its parts.
constexpr const char* Ram_marker = "===QUARLO-RAM===";
constexpr const char* Cycles_marker = "===QUARLO-CYCLES===";
constexpr const char* Extra_marker = "===QUARLO-EXTRA===";

// Rejecting the empty string matters to the callers: they pass accepted text straight to std::stoi
// and its relatives, which throw when there are no digits.
bool Is_hex(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Returns "" when there is no listing, which Simulate_cod reports as a failure. A path without a
// folder is searched in the current one.
std::string Listing_beside(const std::string& cod_path) {
    std::string folder = Extract_folder(cod_path);
    std::string name = Extract_name(Change_extension(cod_path, ".lst"));
    std::string found = Find_file_in_folder(folder.empty() ? "." : folder, name);
    return found;
}

// Walks the output once, with `part` naming the section the current line belongs to; a marker line
// switches the section and is itself dropped. A section that was never printed, as after a
// timeout, leaves its fields at their defaults.
void Read_gpsim_output(const std::string& output, Simulation& sim) {
    std::istringstream in(output);
    std::string line;
    enum class Part { Before, Ram, Cycles, After } part = Part::Before;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(Ram_marker) != std::string::npos) {
            part = Part::Ram;
            continue;
        }
        if (line.find(Cycles_marker) != std::string::npos) {
            part = Part::Cycles;
            continue;
        }
        if (line.find(Extra_marker) != std::string::npos) {
            part = Part::After;
            continue;
        }
        if (part == Part::Before) {
            // Either breakpoint counts as having run, the cycle limit included. Run_gpsim takes
            // `ran` back afterwards if a stop label was asked for and not reached.
            if (line.find("Hit a Breakpoint!") != std::string::npos || line.find("cycle break:") != std::string::npos)
                sim.ran = true;
        } else if (part == Part::Ram) {
            // "0020:  05 00 -- ..." rows, then "W = 4d" and "pc = 0xa".
            std::size_t colon = line.find(':');
            std::string head = colon == std::string::npos ? "" : Trim(line.substr(0, colon));
            // A line without a colon has an empty head and fails here, so the substr(colon + 1)
            // below starts from a real position. The " = " test keeps register lines out of the
            // RAM rows.
            if (!head.empty() && Is_hex(head) && line.find(" = ") == std::string::npos) {
                int address = static_cast<int>(std::stol(head, nullptr, 16));
                std::istringstream cells(line.substr(colon + 1));
                std::string cell;
                // The row "0020:  05 00 --" stores ram[32] = 5, ram[33] = 0 and ram[34] = -1. A
                // cell that is not two characters wide ends the row, so text printed after the
                // bytes is not taken for data.
                for (int i = 0; i < 16 && (cells >> cell); ++i) {
                    if (cell.size() != 2) break;
                    // The vector grows as rows arrive and fills with -1, so addresses in rows the
                    // dump left out read as unknown rather than as zero.
                    if (static_cast<int>(sim.ram.size()) <= address + i) sim.ram.resize(address + i + 1, -1);
                    sim.ram[address + i] = cell == "--" || !Is_hex(cell) ? -1 : std::stoi(cell, nullptr, 16);
                }
            } else if (sim.pc < 0 && line.find(" PC ") != std::string::npos) {
                // "ffffffff PC      = 0a   003 status  = 18   ffffffff W       = 4d":
                // PC in bytes on the 16-bit core, as the listing's labels.
                static const std::regex pc_field(R"(\bPC\s+=\s+([0-9a-fA-F]+))");
                // The word boundary stops the pattern from matching the tail of a longer register
                // name that ends in W. For the line quoted above, pc becomes 10 and w becomes 77.
                static const std::regex w_field(R"(\bW\s+=\s+([0-9a-fA-F]+))");
                std::smatch m;
                if (std::regex_search(line, m, pc_field)) sim.pc = std::stoi(m[1].str(), nullptr, 16);
                if (std::regex_search(line, m, w_field))
                    sim.w = std::stoi(m[1].str(), nullptr, 16);
            }
        } else if (part == Part::Cycles) {
            // "101 = 0x00000065"
            std::size_t eq = line.find(" = 0x");
            // The searched text is five characters long, hence eq + 5: "101 = 0x00000065" leaves
            // "00000065", which is 101 cycles.
            if (eq != std::string::npos) {
                std::string v = Trim(line.substr(eq + 5));
                if (Is_hex(v)) sim.cycles = std::stoull(v, nullptr, 16);
            }
        } else if (part == Part::After) {
            if (line.find("Exiting gpsim") == std::string::npos) sim.extra_output += line + "\n";
        }
    }
}

// Runs a program in a folder with its output in a file, stopped after
// `seconds` (the runner's own time limit: no `timeout` process between).
int Run_with_output(const std::vector<std::string>& arguments, const std::string& folder,
                    const std::string& output_file, int seconds) {
    Process_options options;
    options.working_folder = folder;
    options.output_file = output_file;
    options.time_limit_seconds = seconds;
    return Run_process(arguments, options);
}

// A gpsim command that writes a log file ("log w PORTB", "log on file").
bool Is_log_command(const std::string& command) { return command == "log" || command.starts_with("log "); }

// Runs gpsim on a .cod whose listing is known; fills the run fields.
void Run_gpsim(const std::string& cod_path, const Simulation_options& options, Simulation& sim) {
    std::string folder = Extract_folder(cod_path);
    if (folder.empty()) folder = "./";
    std::ostringstream script;
    script << "load s \"" << cod_path << "\"\n";
    // This breakpoint ends a program that loops without reaching its stop label; otherwise only
    // the time limit would end the run.
    script << "break c " << options.max_cycles << "\n";
    if (!options.stop_label.empty()) {
        // By address: the listing's symbols do not depend on the case the
        // label was written in (gpasm -i), the .cod's do.
        auto label = sim.address(options.stop_label);
        // Gives up before gpsim starts. `ran` is still false, so ok() fails and the log names the
        // missing label.
        if (!label) {
            sim.log += "stop label '" + options.stop_label + "' is not in the listing's symbol table\n";
            return;
        }
        // std::hex stays in force on a stream, so std::dec puts it back for any number written
        // later. A label at 31 gives "break e 0x1f".
        script << "break e 0x" << std::hex << *label << std::dec << "\n";
    }
    for (const auto& command : options.setup_commands) script << command << "\n";
    script << "run\n";
    // Each marker has to be echoed before the command whose output it introduces, because
    // Read_gpsim_output assigns lines to a section by the last marker seen.
    script << "echo " << Ram_marker << "\n";
    script << "dump r\n";
    script << "echo " << Cycles_marker << "\n";
    script << "cycles\n";
    script << "echo " << Extra_marker << "\n";
    for (const auto& command : options.extra_commands) script << command << "\n";
    // Both lists are joined because a log command in either one changes how the script must end.
    std::vector<std::string> commands = options.setup_commands;
    commands.insert(commands.end(), options.extra_commands.begin(), options.extra_commands.end());
    script << Gpsim_end_commands(commands);
    std::string script_path = Join_path(folder, "SIM.STC");
    {
        // The inner scope closes the stream, so the whole script is on disk before gpsim opens it.
        std::ofstream out(script_path, std::ios::binary);
        out << script.str();
    }
    std::string output_path = Join_path(folder, "SIM.OUT");
    // The processor name is the device in lower case behind a "p": "16F877A" becomes "p16f877a".
    int rc = Run_with_output({"gpsim", "-i", "-p", "p" + To_lower(options.device), "-c", script_path}, folder,
                             output_path, options.timeout_seconds);
    std::string output = Read_file(output_path);
    sim.log += "gpsim exit status " + std::to_string(rc) + "\n" + output;
    if (rc == Process_timed_out) sim.log += "gpsim timed out\n";
    // Parsing goes ahead whatever the exit status, so a run that was cut short still yields the
    // RAM and registers it managed to print.
    Read_gpsim_output(output, sim);
    if (!options.stop_label.empty()) {
        auto label = sim.address(options.stop_label);
        // The cycle limit sets `ran` as well, so only a PC equal to the label's address shows that
        // the label stopped the run. Clearing `ran` otherwise is what lets ok() cover the stop
        // label without testing reached_label.
        sim.reached_label = sim.ran && label && sim.pc == *label;
        if (!sim.reached_label) sim.ran = false;
    }
}

// Takes the partly filled result by value and hands it back, so the caller's folder, paths,
// assembled flag and temporary folder survive the run.
Simulation Simulate_cod(const std::string& cod_path, const Simulation_options& options, Simulation sim) {
    std::string listing = Listing_beside(cod_path);
    if (listing.empty()) {
        sim.log += "no listing beside " + cod_path + "\n";
        return sim;
    }
    sim.symbols = Read_listing_symbols(Read_file(listing));
    Run_gpsim(cod_path, options, sim);
    return sim;
}

}  // namespace

std::string Gpsim_exit_module_path() {
#ifdef QUARLO_EXIT_MODULE
    // The path is fixed at build time but checked on each call, since the macro can be defined
    // while the module file is absent.
    return File_exists(QUARLO_EXIT_MODULE) ? QUARLO_EXIT_MODULE : "";
#else
    return "";
#endif
}

// gpsim's quit deletes the program's symbols one at a time, each looked up
// from the start of the table, which takes longer than the run for a program
// of many labels; the exit module ends gpsim without it. The quit after the
// module ends gpsim should the module not.
std::string Gpsim_end_commands(const std::vector<std::string>& commands) {
    const std::string module = Gpsim_exit_module_path();
    if (module.empty() || std::ranges::any_of(commands, Is_log_command)) return "quit\n";
    return "module library \"" + module + "\"\nmodule load quarlo_exit quarlo_exit_now\n"
           "quarlo_exit_now.now = 1\nquit\n";
}

// The listing's SYMBOL TABLE: lines "NAME   0000001F" after the heading,
// possibly across page breaks, up to the memory map.
std::map<std::string, int64_t> Read_listing_symbols(const std::string& listing) {
    std::map<std::string, int64_t> symbols;
    std::istringstream in(listing);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A heading repeated on a later page is skipped in the same way, and a listing without one
        // gives an empty map.
        if (line.find("SYMBOL TABLE") != std::string::npos) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (line.find("MEMORY USAGE MAP") != std::string::npos) break;
        std::istringstream fields(line);
        std::string name, value, rest;
        // Only lines of exactly two fields can be symbols, which drops blank lines and page
        // headers with more words.
        if (!(fields >> name >> value) || (fields >> rest)) continue;
        if (value.size() != 8 || !Is_hex(value) || name == "LABEL") continue;
        // "Count   00000020" is stored as COUNT = 32. Names that differ only in case share one
        // entry, and the last one read wins.
        symbols[To_upper(name)] = std::stoll(value, nullptr, 16);
    }
    return symbols;
}

Simulation_options Simulation_options::For(const std::string& device, const std::string& stop_label,
                                           uint64_t max_cycles) {
    Simulation_options options;
    options.device = device;
    options.stop_label = stop_label;
    options.max_cycles = max_cycles;
    return options;
}

// Upper-cases the name to match the keys Read_listing_symbols stores, so a test may write a symbol
// in any case.
std::optional<int64_t> Simulation::address(const std::string& name) const {
    auto it = symbols.find(To_upper(name));
    if (it == symbols.end()) return std::nullopt;
    return it->second;
}

// Before a dump has been read `ram` is empty, so every address gives -1, the same answer as for an
// unimplemented one.
int Simulation::at(int address) const {
    if (address < 0 || address >= static_cast<int>(ram.size())) return -1;
    return ram[static_cast<std::size_t>(address)];
}

int Simulation::byte(const std::string& name, int offset) const {
    auto a = address(name);
    return a ? at(static_cast<int>(*a) + offset) : -1;
}

int64_t Simulation::value(const std::string& name, int size) const {
    int64_t result = 0;
    // Goes from the highest byte down so that each shift makes room for the next lower one: bytes
    // 0x34, 0x12 with size 2 give 0x12, then 0x1234. One unknown byte makes the whole value -1,
    // never a partial number.
    for (int i = size - 1; i >= 0; --i) {
        int b = byte(name, i);
        if (b < 0) return -1;
        result = (result << 8) | b;
    }
    return result;
}

Simulation Simulate_file(const std::string& given_path, const Simulation_options& options) {
    // gpasm and gpsim run in the file's folder: every path is made absolute.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(given_path, ec).string();
    Simulation sim;
    sim.folder = Extract_folder(path);
    std::string extension = To_lower(Extract_extension(path));
    if (extension == ".cod") {
        // Nothing is assembled for a .cod, so here the flag only means that the file exists.
        sim.assembled = File_exists(path);
        if (!sim.assembled) {
            sim.log += "no file " + path + "\n";
            return sim;
        }
        return Simulate_cod(path, options, std::move(sim));
    }
    sim.asm_path = path;
    std::string folder = sim.folder.empty() ? "./" : sim.folder;
    std::string name = Extract_name(path);
    // gpasm keeps the stem and writes lower-case extensions: TEST.ASM -> TEST.cod.
    std::string base = Join_path(folder, Extract_name(Change_extension(path, "")));
    // Results of an earlier run must go first: a leftover .cod would satisfy the check after
    // gpasm, and a leftover .err would be reported as this run's errors.
    for (const char* ext : {".cod", ".err", ".hex", ".lst"}) Delete_file(base + ext);
    std::string inc = Join_path(Bin_folder(), "INC");
    Process_options quiet;
    quiet.working_folder = folder;
    quiet.discard_output = true;
    quiet.time_limit_seconds = options.timeout_seconds;
    // Program memory past 64K needs INHX32 on the 16-bit core.
    const std::string format = To_upper(options.device).rfind("18", 0) == 0 ? "inhx32" : "inhx8m";
    // gpasm gets the bare file name because it runs in the file's own folder. Its console output
    // is discarded; the diagnostics are read from the .err file instead.
    int rc = Run_process({"gpasm", "-i", "-k", "-a", format, "-w", "2", "-r", "dec", "-p",
                          To_lower(options.device), "-I", inc, name},
                         quiet);
    sim.assembler_errors = Read_file(base + ".err");
    // All three conditions must hold: a zero exit status, no error line in the .err file, and a
    // .cod actually written.
    sim.assembled = rc == 0 && sim.assembler_errors.find("Error[") == std::string::npos && File_exists(base + ".cod");
    if (!sim.assembled) {
        sim.log += "gpasm exit status " + std::to_string(rc) + "\n" + sim.assembler_errors;
        return sim;
    }
    return Simulate_cod(base + ".cod", options, std::move(sim));
}

Simulation Simulate_assembler(const std::string& text, const Simulation_options& options,
                              const std::string& folder) {
    std::shared_ptr<Temp_folder> temp;
    std::string where = folder;
    if (where.empty()) {
        temp = std::make_shared<Temp_folder>();
        where = temp->path();
    }
    std::string path = Join_path(where, "TEST.ASM");
    {
        // Binary mode writes the caller's line endings unchanged.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    Simulation sim = Simulate_file(path, options);
    // The result shares ownership of the folder, so its files outlast this function for as long as
    // a copy of the result exists. With a folder given by the caller, `temp` stays null.
    sim.temp = temp;
    return sim;
}

// `arguments` must not be empty, since its first entry names the program in the failure message.
// An output file that cannot be opened fails the test and returns 1, which Simulate_basic treats
// as a failed compile.
int Quarlo_cc_in_process(const std::vector<std::string>& arguments, const std::string& output_file) {
    // build/bin is quarlo_cc's base folder: its INC is the generated one.
    Compile_fixture base{Generated_inc{}};
    std::vector<const char*> argv = {"quarlo_cc"};
    // These pointers refer to the caller's strings, which outlive the call. "TEST.BAS" and "-q"
    // give an argument count of 3, with the program name first.
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    std::FILE* output = std::fopen(output_file.c_str(), "wb");
    if (output == nullptr) {
        ADD_FAILURE() << "cannot write " << output_file;
        return 1;
    }
    Terminal_output terminal;
    terminal.out = output;
    // Both streams share one FILE, so errors and normal output land in the file in the order they
    // were printed.
    terminal.err = output;
    const int status = Run_terminal_compiler(static_cast<int>(argv.size()), argv.data(), terminal);
    // Closing flushes the buffered text; Simulate_basic reads this file as soon as the call
    // returns.
    std::fclose(output);
    // The rule a child quarlo_cc keeps (One_run_switch), kept here by the test.
    if (const std::string reruns = Pass_3_reruns_fault(); !reruns.empty())
        ADD_FAILURE() << arguments.front() << ": " << reruns;
    return status;
}

Simulation Simulate_basic(const std::string& source, const Simulation_options& options,
                          std::string* compiler_output, const std::string& folder) {
    std::shared_ptr<Temp_folder> temp;
    std::error_code ec;
    std::string where = folder.empty() ? "" : std::filesystem::absolute(folder, ec).string();
    if (where.empty()) {
        temp = std::make_shared<Temp_folder>();
        where = temp->path();
    }
    std::string source_path = Join_path(where, "TEST.BAS");
    {
        std::ofstream out(source_path, std::ios::binary);
        out << source;
    }
    // Success is judged partly by finding TEST.cod, and TEST.TNE is appended to the compiler's
    // output, so files from an earlier compile in the same folder would be taken for this one's.
    for (const char* stale : {"TEST.cod", "TEST.ASM", "TEST.HEX", "TEST.LST", "TEST.TNE"})
        Delete_file(Join_path(where, stale));
    std::string output_path = Join_path(where, "COMPILER.OUT");
    // timeout_seconds bounds only the child process; the in-process compile runs without a time
    // limit.
    int rc = options.compiler == "quarlo_cc"
                 ? Quarlo_cc_in_process({source_path, "-q"}, output_path)
                 : Run_with_output({Join_path(Bin_folder(), options.compiler), source_path, "-q"}, where,
                                   output_path, options.timeout_seconds);
    std::string output = Read_file(output_path) + Read_file(Join_path(where, "TEST.TNE"));
    if (compiler_output) *compiler_output = output;
    // Checked apart from the exit status, so an internal error fails the test even when a .cod was
    // produced. The source is printed with it so the case can be repeated.
    if (const std::string fault = Internal_error_in(output); !fault.empty())
        ADD_FAILURE() << fault << "\n" << source;
    Simulation sim;
    sim.temp = temp;
    sim.folder = where;
    sim.asm_path = Join_path(where, "TEST.ASM");
    sim.assembler_errors = Read_file(Join_path(where, "TEST.ERR"));
    std::string cod = Find_file_in_folder(where, "TEST.cod");
    if (rc != 0 || cod.empty()) {
        sim.log += options.compiler + " exit status " + std::to_string(rc) + "\n" + output;
        return sim;
    }
    sim.assembled = true;
    sim = Simulate_cod(cod, options, std::move(sim));
    sim.temp = temp;
    return sim;
}

// ---- What arrives on an input pin ------------------------------------------------------

std::vector<std::string> Voltage_sources(const std::vector<Pin_voltage>& pins) {
    // The first pin, "porta0" at 2.5 volts, gives module v0, "v0.voltage = 2.500000", node n0 and
    // "attach n0 v0.pin porta0". Numbering restarts at 0 in each call, so list all the pins of one
    // run in a single call.
    std::vector<std::string> commands = {"module library libgpsim_modules"};
    for (std::size_t k = 0; k < pins.size(); ++k) {
        const std::string v = "v" + std::to_string(k), n = "n" + std::to_string(k);
        commands.insert(commands.end(), {"module load pullup " + v, v + ".voltage = " + std::to_string(pins[k].volts),
                                         "node " + n, "attach " + n + " " + v + ".pin " + pins[k].pin});
    }
    return commands;
}

std::vector<std::string> Pin_stimulus(const std::string& name, const std::string& pin, int initial,
                                      const std::vector<Pin_level>& levels) {
    std::string points;
    uint64_t last = 0;
    for (const Pin_level& change : levels) {
        if (!points.empty()) points += ", ";
        points += std::to_string(change.cycle) + ", " + std::to_string(change.level);
        // The latest cycle feeds the period below, which ends 1000000000 cycles after it, so the
        // pattern does not start over within a run shorter than that. Changes at 100 and 200 give
        // a period of 1000000200.
        last = std::max(last, change.cycle);
    }
    // gpsim wants a point: the initial level at cycle 1.
    if (points.empty()) points = "1, " + std::to_string(initial);
    const std::string node = name + "_node";
    return {"stimulus asynchronous_stimulus",
            "initial_state " + std::to_string(initial),
            "start_cycle 0",
            "period " + std::to_string(last + 1000000000ull),
            "{ " + points + " }",
            "name " + name,
            "end",
            "node " + node,
            "attach " + node + " " + name + " " + pin};
}

// `idle` must be 0 or 1, as the opposite level is computed as 1 - idle. With idle 1, 100 cycles a
// bit, start 0 and byte 0x01 after a gap of 2, the levels are 0 at 200, 1 at 300, 0 at 400 and 1
// at 1100.
std::vector<Pin_level> Serial_levels(double bit_cycles, uint64_t start, int idle, const std::vector<Frame>& frames) {
    std::vector<Pin_level> levels;
    // Time is kept as a double and rounded only when an edge is stored, so a bit length such as
    // 520.83 cycles does not build up an error over many frames.
    double t = static_cast<double>(start);
    int level = idle;
    // Stores a point only when the level changes, so a run of equal bits costs one entry. `level`
    // carries over between frames.
    auto at = [&](double time, int value) {
        if (value == level) return;
        level = value;
        levels.push_back({static_cast<uint64_t>(std::llround(time)), value});
    };
    for (const Frame& frame : frames) {
        t += frame.gap_bits * bit_cycles;
        at(t, 1 - idle);  // start bit
        // A 1 bit is sent at the idle level and a 0 bit at the opposite one, which makes the same
        // code serve true and inverted lines.
        for (int bit = 0; bit < 8; ++bit) at(t + (bit + 1) * bit_cycles, (frame.byte >> bit) & 1 ? idle : 1 - idle);
        at(t + 9 * bit_cycles, idle);  // stop bit
        // A frame fills ten bit times: start, eight data bits and stop. The next frame's gap is
        // counted from the end of the stop bit.
        t += 10 * bit_cycles;
    }
    return levels;
}

std::vector<std::string> Serial_stimulus(const std::string& name, const std::string& pin, double bit_cycles,
                                         uint64_t start, int idle, const std::vector<Frame>& frames) {
    std::vector<Pin_level> levels = Serial_levels(bit_cycles, start, idle, frames);
    // A frame always adds at least its start bit, so the list is empty only when there are no
    // frames; the line then gets one point at its idle level.
    if (levels.empty()) levels.push_back({start + 1, idle});
    return Pin_stimulus(name, pin, idle, levels);
}

}  // namespace quarlo::test
