// Programs nobody wrote by hand, against a model: the generator of
// support/Random_program.h makes a whole BASIC program from a seed and
// works out the RAM it must leave; the program is compiled, assembled and
// run once in gpsim on a part of each core (16F505, 16F877A, 18F452), and
// every variable, every array element, the path counters of its blocks and
// loops (which branch ran, how many passes), the program's own checks of
// values where they are made (RB_BAD, RB_GOT), the timer handler's count
// of wrong values (VH_BAD) and the main program's count of its EEPROM,
// code-memory and A/D reads the handler spoilt (RB_PB) must come out as the
// model says. The compile's warnings are read: each the model expects must
// be given, and no other (but what the RAM arrangement may say of a
// variable's place). A line the model says the compiler refuses (a FOR
// step too wide for its counter) is put into the program and must be
// refused, at its line.
//
// The input programs (Random_input_chip) are run the same way, with their
// text, edges, pulses and held levels played onto their pins; their results
// are the variables as the model reads the input (and the roads a
// time-out or a BUTTON took), their warnings (a number
// item into a DWORD, a WAIT value past a byte) are required at their lines
// and their refused lines (a time-out past 65535, a number item of RSIN on
// the 12-bit core) must be refused.
//
// The everyday run takes a few seeds per part (Everyday/...), chosen so
// that together they reach every feature the generator writes on the part
// (Random_program_generator checks it without the chip); the ctest label
// "full" runs many (QUARLO_FULL_MATRIX). To run other seeds:
//     QUARLO_FULL_MATRIX=1 QUARLO_RANDOM_PART=16F877A QUARLO_RANDOM_FIRST_SEED=17
//     QUARLO_RANDOM_PROGRAMS=1 programs_tests --gtest_filter='Random_program_full.*'
// A failure names the part and the seed, prints the program with line
// numbers, and each value the chip left that differs, expected and got.
// With QUARLO_RANDOM_KEEP set to a folder, each program's source, assembler
// and library files are copied there (<part>_<seed>.bas, .ASM, .TNC).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"
#include "support/Random_program.h"
#include "support/Simulator.h"
#include "support/Full_matrix.h"

namespace quarlo::test {
namespace {

// The seeds of the everyday run, per part: together they reach every
// feature the generator writes on the part (the generator's own test holds
// them to it): the chooser's pick from seeds 1 to 1500, and after it the
// seeds that catch a fault of the compiler put back where the pick did not:
// a signed quotient beside a FLOAT and ABS of a named fraction that leave a
// fraction (16F877A 1034, 18F452 1001), a named negative as a whole right
// side (16F505 47), a table that yields nothing into a register or element
// (16F505 1032, 18F452 333), a SYMBOL of more digits than a FLOAT holds
// (16F877A 497), the peripheral registers not kept by a handler that reads
// them (16F877A 11 and 18F452 11 by the EEPROM alone; 16F877A 844 and
// 18F452 333 and 548 through the converter or code memory; 16F877A 9 and
// 18F452 9 reach the handler's EEPROM read beside the main program's), a
// handler that keeps nothing of the peripherals a subroutine it calls reads
// (16F877A 18, 18F452 15; as do 16F877A 1 and 15, 18F452 1 and 6), a
// handler that keeps nothing of what a subroutine reads after an early
// RETURN (16F877A 59, 18F452 59) or of what a BRANCHL of the 14-bit core
// reaches (16F877A 84), the last with the seeds of the handler's GOTO and
// BRANCH roads (55, 20) on both parts, and 18F452 322 for a float constant
// in a three-operand expression into each target and a FLOAT compared with
// one, which the pick no longer reaches since the model leaves MIN and MAX
// across bit 31 aside (the programs drawn after such a step differ). The
// same seeds catch a named negative constant read as its 32 bits beside an
// operator and in a table, and a float constant written to the EEPROM or a
// table as an integer or as zeros, on every part that has the statement. The
// faults earlier random programs found are held by their own tests
// (Pending_operand_programs_test and the others).
const std::map<std::string, std::vector<uint64_t>> Everyday_seeds = {
    {"16F505", {389, 1178, 1197, 571, 615, 666, 219, 144, 1074, 76, 1170, 1175, 487, 794, 268, 579, 19, 407, 504, 909, 22, 56, 220, 47, 1032}},
    {"16F877A", {339, 363, 476, 1405, 526, 557, 831, 487, 687, 844, 459, 409, 39, 446, 22, 40, 45, 1034, 497, 9, 11, 18, 59, 84, 55, 20}},
    {"18F452", {1111, 106, 404, 1214, 1140, 168, 1235, 263, 582, 548, 576, 985, 11, 1001, 333, 9, 15, 59, 84, 55, 20, 322}},
};

// The place of each BIT variable: "VT0" -> byte symbol and bit, from the
// assembler file's "#Define VT0 _B#VR1,0" lines.
std::map<std::string, std::pair<std::string, int>> Bit_places(const std::string& assembler) {
    std::map<std::string, std::pair<std::string, int>> places;
    static const std::regex define(R"(#Define\s+(\w+)\s+([\w#@]+),(\d))", std::regex::icase);
    for (auto it = std::sregex_iterator(assembler.begin(), assembler.end(), define); it != std::sregex_iterator(); ++it)
        places[(*it)[1].str()] = {(*it)[2].str(), std::stoi((*it)[3].str())};
    return places;
}

// The seeds of the everyday input programs, per part: together they reach
// every feature the input generator writes on the part (the warnings and
// refusals of the items among them), and on the 16F877A and 18F452 name
// pins 8-15 by number in COUNT, PULSIN, BUTTON and SERIN, time out a SERIN
// on a line held at the start level, and keep the number an RSIN or SERIN
// item without a time-out read beside another routine's time-out.
// The first of each part (two on the wide parts) breaks no WAIT's match,
// names no constant in its serial statements and has no time-out: it reads
// every item whatever WAIT does with a broken match, whatever a statement
// takes from a named constant and whatever a time-out elsewhere in the
// program does to it.
const std::map<std::string, std::vector<uint64_t>> Everyday_input_seeds = {
    {"16F505", {1952, 530, 347}},
    {"16F877A", {42, 769, 223, 694, 88, 18}},
    {"18F452", {1729, 1901, 936, 133, 571, 382}},
};

// A program runs in a few hundred thousand cycles.
constexpr uint64_t Random_cycles = 20000000;

struct Program_run {
    std::string failures;  // "" when the chip left what the model says
    bool did_not_fit = false;  // refused for the part's bank 0 or program memory alone
    double seconds = 0;
};

// The refusals of a program too large for its part: the library's bytes in
// bank 0, the 12-bit library past the first 256 words of its page (where a
// call reaches it), or the code in program memory. The generator keeps
// programs small; a few still pass a 12-bit part's 24 bytes of bank 0.
bool Did_not_fit(const std::vector<std::string>& result) {
    bool capacity = false, line_error = false;
    for (const auto& line : result) {
        capacity = capacity || line.find("Too many SYSTEM variables") != std::string::npos ||
                   line.find("Library has exceeded the first 256") != std::string::npos ||
                   line.find("does not fit in the PICmicro") != std::string::npos;
        line_error = line_error || line.rfind("Error at", 0) == 0;
    }
    return capacity && !line_error;
}

// A warning of the result file: its line (0 for a warning of its own line)
// and its text.
struct Given_warning {
    int line = 0;
    std::string text;
};

std::vector<Given_warning> Warnings_of(const std::vector<std::string>& result) {
    std::vector<Given_warning> found;
    static const std::regex at_line(R"(^Warning! Line \[(\d+)\].*\*\*\*\s*(.*?)\s*\*\*\*\s*$)");
    static const std::regex own_line(R"(^\s*Warning!\s*\*\*\*\s*(.*?)\s*\*\*\*\s*$)");
    for (const auto& line : result) {
        std::smatch m;
        if (std::regex_match(line, m, at_line)) found.push_back({std::stoi(m[1].str()), m[2].str()});
        else if (std::regex_match(line, m, own_line)) found.push_back({0, m[1].str()});
    }
    return found;
}

// The warnings against the model's: each expected one given at its line,
// every one given expected or allowed. "" when they agree.
std::string Warning_differences(const Random_program& p, const std::vector<Given_warning>& given) {
    std::ostringstream out;
    for (const Random_warning& w : p.warnings) {
        if (w.optional) continue;
        const bool found = std::any_of(given.begin(), given.end(), [&](const Given_warning& g) {
            return g.line == w.line && g.text.find(w.text) != std::string::npos;
        });
        if (!found) out << "line " << w.line << " (" << p.lines[static_cast<std::size_t>(w.line - 1)]
                        << "): no warning \"" << w.text << "\" was given\n";
    }
    for (const Given_warning& g : given) {
        const bool expected = std::any_of(p.warnings.begin(), p.warnings.end(), [&](const Random_warning& w) {
            return g.line == w.line && g.text.find(w.text) != std::string::npos;
        });
        const bool allowed = std::any_of(p.allowed_warnings.begin(), p.allowed_warnings.end(),
                                         [&](const std::string& a) { return g.text.find(a) != std::string::npos; });
        if (expected || allowed) continue;
        out << "a warning the model does not expect: ";
        if (g.line > 0 && g.line <= static_cast<int>(p.lines.size()))
            out << "line " << g.line << " (" << p.lines[static_cast<std::size_t>(g.line - 1)] << "): ";
        out << g.text << "\n";
    }
    return out.str();
}

// Each refused line put into the program: the compile fails with one
// error, at that line, saying what the model says. "" when it does.
std::string Refusal_differences(const Random_program& p) {
    std::ostringstream out;
    for (const Random_refusal& r : p.refusals) {
        std::vector<std::string> lines = p.lines;
        lines.insert(lines.begin() + r.after, r.line);
        Chip_program program;
        const bool compiled = program.Compile(lines, "refused.bas");
        const auto errors = program.Result_lines_starting("Error at");
        const std::string at = "Error at Line [" + std::to_string(r.after + 1) + "]";
        if (compiled || errors.size() != 1 || errors[0].rfind(at, 0) != 0 || errors[0].find(r.error) == std::string::npos)
            out << r.what << ": \"" << r.line << "\" put in at line " << r.after + 1 << " must be refused there with \""
                << r.error << "\"; the compile " << (compiled ? "succeeded" : "failed") << "\n"
                << program.Report();
    }
    return out.str();
}

// The writes gpsim logged to the program's registers, counted per marked
// statement run (from one write of RB_MK to the next): each run writes a
// register at most once, and on the 16-bit core a statement that must
// write it, once. (gpsim logs a register's writes at its own address only,
// not through a mirror in another bank: on the 12- and 14-bit parts a
// run may show none.) "" when they do.
std::string Register_write_differences(const Random_program& p, const std::map<std::string, int64_t>& symbols,
                                       const std::string& log_path) {
    std::map<int, std::string> registers;
    for (const auto& name : p.logged_registers)
        if (const auto at = symbols.find(name); at != symbols.end()) registers[static_cast<int>(at->second)] = name;
    const auto mark_at = symbols.find("RB_MK");
    if (mark_at == symbols.end()) return "";
    const int mark_address = static_cast<int>(mark_at->second);
    std::ostringstream out;
    int mark = 0;
    std::map<std::string, int> counts;
    std::set<std::string> told;
    auto close = [&] {
        if (mark <= 0 || mark > static_cast<int>(p.register_writes.size())) return;
        const Random_register_write& w = p.register_writes[static_cast<std::size_t>(mark - 1)];
        int total = 0;
        for (const auto& [name, n] : counts) total += n;
        const bool right = total == 1 || (total == 0 && (w.may_skip || p.part.core != 18));
        if (right || !told.insert(w.statement).second) return;
        out << "\"" << w.statement << "\" wrote ";
        if (total == 0) out << "no register ";
        for (const auto& [name, n] : counts) out << name << " " << n << (n == 1 ? " time " : " times ");
        out << "in one run (" << (w.may_skip ? "at most once" : "once") << " expected)\n";
    };
    std::ifstream in(log_path);
    std::string line, cycle, last;
    while (std::getline(in, line)) {
        if (line.rfind("0x", 0) == 0) {
            cycle = line.substr(0, line.find(' '));
            continue;
        }
        const auto wrote = line.find("Wrote: 0x");
        const auto open = line.rfind("(0x");
        if (wrote == std::string::npos || open == std::string::npos) continue;
        const int address = static_cast<int>(std::stoul(line.substr(open + 3, 4), nullptr, 16));
        // gpsim lists the write before a breakpoint twice.
        const std::string key = cycle + "@" + std::to_string(address);
        if (key == last) continue;
        last = key;
        if (address == mark_address) {
            close();
            mark = static_cast<int>(std::stoul(line.substr(wrote + 9, 4), nullptr, 16));
            counts.clear();
        } else if (const auto r = registers.find(address); r != registers.end() && mark > 0) {
            ++counts[r->second];
        }
    }
    close();
    return out.str();
}

// The chip's registers gpsim showed at the end ("trisc = 0x15"), one line
// per command in order, against the model's. "" when they agree.
std::string Chip_register_differences(const Random_program& p, const std::string& shown, const std::string& where) {
    std::ostringstream out;
    static const std::regex value(R"((\w+) = 0x([0-9A-Fa-f]+))");
    std::vector<uint32_t> values;
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), value); it != std::sregex_iterator(); ++it)
        values.push_back(static_cast<uint32_t>(std::stoul((*it)[2].str(), nullptr, 16)));
    for (std::size_t i = 0; i < p.chip_registers.size(); ++i) {
        const Random_chip_register& r = p.chip_registers[i];
        if (i < values.size() && (values[i] & r.mask) == (r.expected & r.mask)) continue;
        out << where << ": the chip's " << r.name << " expected " << (r.expected & r.mask) << ", got ";
        if (i < values.size()) out << (values[i] & r.mask);
        else out << "nothing";
        out << " (set last by: " << r.set_by << ")\n";
    }
    return out.str();
}

// Compiles, assembles and runs one program; the differences in words.
Program_run Run_random_program(const Random_program& p) {
    const auto start = std::chrono::steady_clock::now();
    Program_run run;
    std::ostringstream out;
    const std::string where = std::string(p.part.device) + ", seed " + std::to_string(p.seed);
    Chip_program program;
    const bool compiled = program.Compile(p.lines);
    if (const char* keep = std::getenv("QUARLO_RANDOM_KEEP"); keep != nullptr && *keep != '\0') {
        const std::string stem = std::string(keep) + "/" + p.part.device + "_" + std::to_string(p.seed);
        std::ofstream(stem + ".bas") << Read_file(program.source);
        std::ofstream(stem + ".ASM") << program.Asm();
        std::ofstream(stem + ".TNC") << program.Library();
    }
    if (!compiled) {
        run.did_not_fit = Did_not_fit(program.Result());
        out << where << ": the compile failed\n" << program.Report();
    } else {
        if (const std::string w = Warning_differences(p, Warnings_of(program.Result())); !w.empty())
            out << where << ": the warnings differ from the model's\n" << w << program.Report();
        // The writes to the registers and to the mark, logged.
        const Temp_folder log_folder;
        const std::string log_path = log_folder.file("WRITES.LOG");
        auto options = Simulation_options::For(p.part.device, p.stop_label, p.cycles > 0 ? p.cycles : Random_cycles);
        const auto symbols = Read_listing_symbols(program.Listing());
        options.setup_commands = p.stimulus;
        if (!p.register_writes.empty()) {
            options.setup_commands.push_back("log on \"" + log_path + "\"");
            for (const auto& name : p.logged_registers)
                if (const auto at = symbols.find(name); at != symbols.end())
                    options.setup_commands.push_back("log w " + std::to_string(at->second));
            if (const auto at = symbols.find("RB_MK"); at != symbols.end())
                options.setup_commands.push_back("log w " + std::to_string(at->second));
        }
        for (const Random_chip_register& r : p.chip_registers) options.extra_commands.push_back(r.name);
        const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
        if (!sim.ok() || !sim.reached_label) {
            out << where << ": the program did not reach " << p.stop_label
                << " within " << (p.cycles > 0 ? p.cycles : Random_cycles) << " cycles" << (p.handler ? " (the timer handler runs between)" : "")
                << "\n" << sim.log << "\n";
        } else {
            const auto bits = Bit_places(program.Asm());
            std::ostringstream values;
            for (const Random_result& r : p.results) {
                int64_t got;
                if (r.bit == -2) {
                    const auto place = bits.find(r.symbol);
                    const int byte = place == bits.end() ? -1 : sim.byte(place->second.first);
                    got = byte < 0 ? -1 : (byte >> place->second.second) & 1;
                } else {
                    got = Value_by_byte_names(sim, r.symbol, r.bytes);
                }
                if (got == static_cast<int64_t>(r.expected)) continue;
                if (r.symbol == "RB_BAD" && got > 0 && got <= static_cast<int64_t>(p.checks.size())) {
                    // The first value that went wrong, in the order the program runs.
                    const Random_check& c = p.checks[static_cast<std::size_t>(got - 1)];
                    out << where << ": after " << c.statement << ": " << c.target << " expected " << c.expected
                        << ", got " << Value_by_byte_names(sim, "RB_GOT", p.part.core == 12 ? 2 : 4) << " (the first check that failed)\n";
                    continue;
                }
                values << where << ": " << r.what << ": expected " << r.expected << ", got " << got;
                if (!r.set_by.empty()) values << " (set last by: " << r.set_by << ")";
                values << "\n";
            }
            out << values.str();
            out << Chip_register_differences(p, sim.extra_output, where);
            if (!p.register_writes.empty())
                if (const std::string w = Register_write_differences(p, symbols, log_path); !w.empty())
                    out << where << ": the register writes differ from the model's\n" << w;
        }
        if (const std::string r = Refusal_differences(p); !r.empty()) out << where << ": " << r;
    }
    if (!out.str().empty()) {
        out << "the program uses:";
        for (const auto& f : p.features) out << " [" << f << "]";
        out << "\n" << p.Numbered();
    }
    run.failures = out.str();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

struct Seed_case {
    std::string device;
    uint64_t seed;
};

void PrintTo(const Seed_case& c, std::ostream* out) { *out << c.device << ", seed " << c.seed; }

class Random_program_chip : public ::testing::TestWithParam<Seed_case> {};

TEST_P(Random_program_chip, LeavesTheRamTheModelWorksOut) {
    if (!Require_chip_tools()) return;
    const Random_program p = Make_random_program(GetParam().seed, Random_part_of(GetParam().device));
    const Program_run run = Run_random_program(p);
    EXPECT_TRUE(run.failures.empty()) << run.failures;
}

std::vector<Seed_case> Everyday_cases() {
    std::vector<Seed_case> cases;
    for (const auto& part : Random_parts())
        for (uint64_t seed : Everyday_seeds.at(part.device)) cases.push_back({part.device, seed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Everyday, Random_program_chip, ::testing::ValuesIn(Everyday_cases()),
                         [](const ::testing::TestParamInfo<Seed_case>& info) {
                             return "pic" + std::string(info.param.device == "16F505"    ? "16f505"
                                                        : info.param.device == "16F877A" ? "16f877a"
                                                                                         : "18f452") +
                                    "_seed_" + std::to_string(info.param.seed);
                         });

// The input programs: the text the stimulus plays onto the receive pins
// read by every item.
class Random_input_chip : public ::testing::TestWithParam<Seed_case> {};

TEST_P(Random_input_chip, ReadsTheTextAsTheModelReadsIt) {
    if (!Require_chip_tools()) return;
    const Random_program p = Make_random_input_program(GetParam().seed, Random_part_of(GetParam().device));
    const Program_run run = Run_random_program(p);
    EXPECT_TRUE(run.failures.empty()) << run.failures;
}

std::vector<Seed_case> Everyday_input_cases() {
    std::vector<Seed_case> cases;
    for (const auto& part : Random_parts())
        for (uint64_t seed : Everyday_input_seeds.at(part.device)) cases.push_back({part.device, seed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Everyday, Random_input_chip, ::testing::ValuesIn(Everyday_input_cases()),
                         [](const ::testing::TestParamInfo<Seed_case>& info) {
                             std::string device = info.param.device;
                             std::transform(device.begin(), device.end(), device.begin(),
                                            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                             return "pic" + device + "_seed_" + std::to_string(info.param.seed);
                         });

uint64_t Environment_number(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text == nullptr || *text == '\0' ? otherwise : std::strtoull(text, nullptr, 10);
}

// Many seeds on every part (or the part QUARLO_RANDOM_PART names): the
// figures of the run (programs, seconds) are printed at the end.
QUARLO_FULL_MATRIX_TEST(Random_program_full, ManySeedsOnEveryPart) {
    if (!Require_chip_tools()) return;
    const uint64_t first = Environment_number("QUARLO_RANDOM_FIRST_SEED", 1000);
    const uint64_t count = Environment_number("QUARLO_RANDOM_PROGRAMS", 200);
    const char* only = std::getenv("QUARLO_RANDOM_PART");
    int failed = 0;
    for (const auto& part : Random_parts()) {
        if (only != nullptr && *only != '\0' && std::string(only) != part.device) continue;
        double seconds = 0;
        int too_large = 0;
        std::vector<uint64_t> failing;
        for (uint64_t seed = first; seed < first + count; ++seed) {
            const Program_run run = Run_random_program(Make_random_program(seed, part));
            seconds += run.seconds;
            if (run.failures.empty()) continue;
            if (run.did_not_fit) {
                ++too_large;
                continue;
            }
            failing.push_back(seed);
            std::printf("  %s\n", run.failures.substr(0, run.failures.find('\n')).c_str());
            if (++failed <= 5) ADD_FAILURE() << run.failures;
        }
        std::ostringstream seeds;
        for (uint64_t s : failing) seeds << " " << s;
        std::printf("%s: %llu programs in %.1f s (%d too large for the part), %zu failed%s\n", part.device,
                    static_cast<unsigned long long>(count), seconds, too_large, failing.size(),
                    failing.empty() ? "" : (":" + seeds.str()).c_str());
        EXPECT_TRUE(failing.empty()) << part.device << ": failing seeds" << seeds.str();
        // The generator keeps programs within the part: a run where many do
        // not fit is a fault of the generator or of the arrangement. On the
        // 12-bit part the library's system variables share 24 bytes of bank
        // 0 with the program's, and about one program in nine passes them
        // (8 to 15 in a hundred, seeds 1-200 and 1000-1599): a fifth is allowed
        // there, a tenth on the others, which none reaches.
        const int allowed_share = part.core == 12 ? 5 : 10;
        EXPECT_LE(too_large * allowed_share, static_cast<int>(count)) << part.device << ": programs too large for the part";
    }
}

// Many input programs on every part (or the part QUARLO_RANDOM_PART names),
// from QUARLO_RANDOM_FIRST_SEED (1), QUARLO_RANDOM_PROGRAMS (100) of them.
QUARLO_FULL_MATRIX_TEST(Random_input_full, ManySeedsOnEveryPart) {
    if (!Require_chip_tools()) return;
    const uint64_t first = Environment_number("QUARLO_RANDOM_FIRST_SEED", 1);
    const uint64_t count = Environment_number("QUARLO_RANDOM_PROGRAMS", 100);
    const char* only = std::getenv("QUARLO_RANDOM_PART");
    int failed = 0;
    for (const auto& part : Random_parts()) {
        if (only != nullptr && *only != '\0' && std::string(only) != part.device) continue;
        std::vector<uint64_t> failing;
        for (uint64_t seed = first; seed < first + count; ++seed) {
            const Program_run run = Run_random_program(Make_random_input_program(seed, part));
            if (run.failures.empty()) continue;
            failing.push_back(seed);
            std::printf("  %s\n", run.failures.substr(0, run.failures.find('\n')).c_str());
            if (++failed <= 5) ADD_FAILURE() << run.failures;
        }
        std::ostringstream seeds;
        for (uint64_t s : failing) seeds << " " << s;
        std::printf("%s: %llu input programs, %zu failed%s\n", part.device, static_cast<unsigned long long>(count),
                    failing.size(), failing.empty() ? "" : (":" + seeds.str()).c_str());
        EXPECT_TRUE(failing.empty()) << part.device << ": failing input seeds" << seeds.str();
    }
}

// ---- the generator itself, without the chip ---------------------------------------------

// Every feature the generator writes on a part: the statements users write,
// each in the forms the model knows.
std::set<std::string> Wanted_features(const Random_part& part) {
    const bool wide = part.core != 12;
    std::set<std::string> wanted = {
        "unary minus and complement", "parentheses", "a sign before parentheses", "a sign inside lone parentheses",
        "a variable in lone parentheses", "function words", "a signed value in lone parentheses as the whole value",
        "a function word in lone parentheses as the whole value", "a function word as the whole value",
        "array elements in expressions", "array elements as targets", "array index in a variable",
        "array index computed", "AT claims", "GOSUB chains", "DIV32", "DIV32 after a constant product",
        "DIV32 with no multiplication before it (a warning)", "LOOKUP", "LOOKUPL", "LOOKUP past its list",
        "LOOKUPL past its list", "BIT operands", "BIT targets", "single operands", "constant expressions",
        "CLEAR of all RAM", "a constant too wide for its target (a warning)",
        "a constant expression too wide for its target (a warning)",
        // Blocks and loops.
        "IF block", "IF on one line", "IF with ELSE", "a block inside a block", "IF ... ELSE IF chains (as ELSEIF)",
        "a chain arm of one value (as CASE)", "a chain arm of a range (as CASE a TO b)",
        "a chain arm of a list of values (as CASE a, b)", "the chain's last ELSE (as CASE ELSE)", "AND", "OR",
        "XOR", "NOT", "a bare operand as a relation", "a signed constant against an unsigned operand (a warning)",
        "an element in a comparison", "an expression in a comparison", "a bit of a variable in a comparison",
        "FOR on a BYTE", "FOR on a WORD", "FOR counting down", "FOR with a STEP above 1", "FOR with a variable STEP",
        "FOR with a variable limit", "FOR with a computed limit", "FOR with a variable start",
        "FOR that ends past its type's top", "FOR that ends below its type's bottom", "FOR that runs no time",
        "FOR on one line", "NEXT naming its variable", "WHILE..WEND", "REPEAT..UNTIL", "a WHILE that runs no time",
        "a loop condition of two relations", "INC or DEC as a loop's step",
        "a FOR step too wide for a BYTE counter (refused)", "a FOR step too wide for a WORD counter (refused)",
        // Statements.
        "INC and DEC", "INC and DEC of an array element", "INCREMENT and DECREMENT", "SWAP of one kind",
        "SWAP of two kinds", "SWAP with a BIT", "LOOKDOWN", "LOOKDOWNL", "LOOKDOWNL with a relation",
        "LOOKDOWN that finds nothing", "LOOKDOWN as a function", "SETBIT", "CLEARBIT", "LOADBIT", "GETBIT",
        "a bit position in a variable", "name.n as a target", "name.n read", "name.n read in an expression",
        "a port as a target", "a timer as a target", "a shift into a port", "a shift into a timer",
        "a sign into a port", "a sign into a timer", "a function word into a device register",
        "a port bit as a target", "HIGH, LOW and TOGGLE of a port pin", "SETBIT, CLEARBIT and LOADBIT of a port",
        "a port bit at a run-time position",
        // Floating-point and named constants.
        "a comparison of BIT with a float constant", "a comparison of BYTE with a float constant",
        "a comparison of WORD with a float constant", "a float constant at its operand type's end",
        "a float constant beside an array element", "a fraction as the whole value of an integer",
        "a named constant (CON)", "a named constant (SYMBOL)", "a named fraction", "a named negative constant",
        "a named constant in an expression", "a named constant as the whole value", "a named constant in a condition",
        "a named constant in a FOR head", "a table that yields nothing into a register",
        "a table that yields nothing into an array element", "a table that yields nothing into a plain variable"};
    for (const char* op : {"+", "-", "*", "/", "//", "&", "|", "^", "<<", ">>", "**", "*/", "MAX", "MIN", "DIG",
                           "REV"})
        wanted.insert(std::string("operator ") + op);
    // Comparisons of every pair of kinds, and of each kind with a constant
    // and a signed constant.
    std::vector<std::string> kinds = {"BIT", "BYTE", "WORD"};
    if (wide) kinds.insert(kinds.end(), {"DWORD", "FLOAT"});
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        for (std::size_t j = i; j < kinds.size(); ++j)
            wanted.insert("a comparison of " + std::min(kinds[i], kinds[j]) + " with " + std::max(kinds[i], kinds[j]));
        for (const char* constant : {"a constant", "a signed constant"}) {
            std::string a = kinds[i], b = constant;
            if (a > b) std::swap(a, b);
            wanted.insert("a comparison of " + a + " with " + b);
        }
    }
    if (wide) {
        wanted.insert({"FLOAT arithmetic", "BIN2BCD", "BCD2BIN", "STR", "a timer handler", "signed values into a FLOAT",
                       "DIV32 after a FLOAT product (a warning)", "FOR on a DWORD", "FOR across 0 on a DWORD",
                       "a FOR step too wide for a DWORD counter (refused)",
                       "a comparison of FLOAT with a float constant", "DATA and READ", "READ at an offset", "RESTORE",
                       "READ of more than a byte", "EWRITE and EREAD", "EWRITE of a WORD", "SWAP with a BIT",
                       "the handler runs IF ... ELSE", "the handler runs FOR", "the handler runs INC and DEC",
                       "the handler runs SETBIT and CLEARBIT", "the handler runs LOOKDOWN",
                       "the handler reads the EEPROM while the main program does",
                       "the handler reads code memory while the main program does",
                       "the handler reads an analogue input while the main program does",
                       "the handler calls a subroutine that reads a peripheral",
                       "the handler reaches its reads by GOTO", "the handler reaches its reads by BRANCH",
                       "the handler reaches its reads by BRANCHL",
                       "the handler's subroutine reads after an early RETURN",
                       "a comparison of DWORD with a float constant", "a negative float constant beside a DWORD",
                       "a named constant in a FLOAT expression", "a float constant in an integer expression",
                       "a three-operand FLOAT expression without a FLOAT variable",
                       "a negated integer operand into a FLOAT"});
    }
    if (part.core == 12)
        wanted.insert({"TRIS changed in place (12-bit)", "OPTION_REG changed in place (12-bit)",
                       "a 12-bit TRIS or OPTION_REG changed by INC, DEC or SWAP",
                       "a 12-bit TRIS or OPTION_REG bit at a run-time position"});
    if (part.core == 18) wanted.insert("a running 16-bit timer read as a WORD");
    for (const std::string& combination : Named_constant_combinations(part)) wanted.insert(combination);
    for (const std::string& combination : Named_operator_combinations(part)) wanted.insert(combination);
    for (const std::string& combination : Text_and_name_combinations(part)) wanted.insert(combination);
    return wanted;
}

using Feature_sets = std::map<uint64_t, std::set<std::string>>;

// An input feature that may keep the items of a serial statement from
// reading as they should though they are right: a WAIT whose match breaks,
// a time-out (the receive routines then say in the carry whether a byte
// came, for every statement), a named constant in a serial statement
// (BUTTON, PULSIN and COUNT, and the refused line, read nothing of the
// text).
bool Spoils_plain_reading(const std::string& feature) {
    if (feature.rfind("WAIT broken", 0) == 0) return true;
    if (feature.find("time-out") != std::string::npos && feature.find("(refused)") == std::string::npos) return true;
    if (feature.find("named") == std::string::npos) return false;
    return feature.find("BUTTON") == std::string::npos && feature.find("PULSIN") == std::string::npos &&
           feature.find("COUNT") == std::string::npos && feature.find("(refused)") == std::string::npos;
}

Feature_sets Features_of(const Random_part& part, const std::vector<uint64_t>& seeds) {
    Feature_sets sets;
    for (uint64_t seed : seeds) {
        const auto features = Make_random_program(seed, part).features;
        sets[seed].insert(features.begin(), features.end());
    }
    return sets;
}

// The features of the part no program of the seeds reaches, in words ("" when
// they reach them all).
std::string Missing_features(const Random_part& part, const Feature_sets& sets) {
    std::set<std::string> reached;
    for (const auto& [seed, features] : sets) reached.insert(features.begin(), features.end());
    std::string missing;
    for (const auto& f : Wanted_features(part))
        if (!reached.contains(f)) missing += "  [" + f + "]\n";
    return missing;
}

// A seed gives the same program every time; the generator writes no feature
// the list above does not name; and the everyday seeds of each part
// together reach every feature of the list (the named-constant combinations
// among them), the everyday input seeds every input feature (the input
// generator too writes none its list does not name, and the first input
// seeds are plain). The check is shown able to fail: without an everyday
// seed that alone reaches a feature, it names that feature.
TEST(Random_program_generator, EverydaySeedsReachEveryFeature) {
    for (const auto& part : Random_parts()) {
        EXPECT_EQ(Make_random_program(7, part).lines, Make_random_program(7, part).lines) << part.device;
        EXPECT_NE(Make_random_program(7, part).lines, Make_random_program(8, part).lines) << part.device;
        const std::set<std::string> wanted = Wanted_features(part);
        for (uint64_t seed = 1; seed <= 60; ++seed)
            for (const auto& f : Make_random_program(seed, part).features)
                EXPECT_TRUE(wanted.contains(f)) << part.device << ", seed " << seed << ": a feature the list does not name: " << f;
        const Feature_sets everyday = Features_of(part, Everyday_seeds.at(part.device));
        EXPECT_EQ(Missing_features(part, everyday), "") << part.device << ": features the everyday seeds never reach";
        for (const auto& [seed, features] : everyday) {
            Feature_sets others = everyday;
            others.erase(seed);
            for (const auto& f : features) {
                bool alone = wanted.contains(f);
                for (const auto& [other, fs] : others) alone = alone && !fs.contains(f);
                if (!alone) continue;
                EXPECT_NE(Missing_features(part, others).find("[" + f + "]"), std::string::npos)
                    << part.device << ": without seed " << seed << " the check does not name " << f;
            }
        }
        // The input programs: every item and statement of the list.
        const auto inputs = Random_input_features(part);
        const std::set<std::string> wanted_inputs(inputs.begin(), inputs.end());
        for (uint64_t seed = 1; seed <= 60; ++seed)
            for (const auto& f : Make_random_input_program(seed, part).features)
                EXPECT_TRUE(wanted_inputs.contains(f)) << part.device << ", input seed " << seed << ": not in the list: " << f;
        std::set<std::string> reached;
        for (uint64_t seed : Everyday_input_seeds.at(part.device))
            for (const auto& f : Make_random_input_program(seed, part).features) {
                EXPECT_TRUE(wanted_inputs.contains(f)) << part.device << ", input seed " << seed << ": not in the list: " << f;
                reached.insert(f);
            }
        for (const auto& f : wanted_inputs)
            EXPECT_TRUE(reached.contains(f)) << part.device << ": no everyday input program reaches " << f;
        // The plain ones first.
        const auto& input_seeds = Everyday_input_seeds.at(part.device);
        for (std::size_t i = 0; i < (part.core == 12 ? 1u : 2u) && i < input_seeds.size(); ++i)
            for (const auto& f : Make_random_input_program(input_seeds[i], part).features)
                EXPECT_FALSE(Spoils_plain_reading(f)) << part.device << ", input seed " << input_seeds[i] << ": " << f;
    }
}

// Seeds that reach the features left, chosen greedily from the sets given
// (each time the one that reaches most of those still left) among those
// `usable` takes, at most `most_seeds` of them (0: as many as it takes);
// what they reach is taken from `left`.
std::vector<uint64_t> Greedy_seeds(std::set<std::string>& left, Feature_sets features,
                                   const std::function<bool(uint64_t)>& usable, std::size_t most_seeds = 0) {
    std::vector<uint64_t> chosen;
    while (!left.empty() && (most_seeds == 0 || chosen.size() < most_seeds)) {
        uint64_t best = 0;
        std::size_t most = 0;
        for (const auto& [seed, fs] : features) {
            std::size_t n = 0;
            for (const auto& f : fs) n += left.contains(f) ? 1 : 0;
            if (n > most) {
                most = n;
                best = seed;
            }
        }
        if (most == 0) break;
        const std::set<std::string> reached = features[best];
        features.erase(best);
        if (!usable(best)) continue;
        chosen.push_back(best);
        for (const auto& f : reached) left.erase(f);
    }
    return chosen;
}

void Print_seeds(const std::string& title, const std::vector<uint64_t>& seeds, const std::set<std::string>& left) {
    std::printf("%s:", title.c_str());
    for (uint64_t seed : seeds) std::printf(" %llu", static_cast<unsigned long long>(seed));
    std::printf("\n");
    for (const auto& f : left) std::printf("  never reached: %s\n", f.c_str());
}

// Prints, per part, seeds that together reach every feature, chosen
// greedily from seeds 1 to N (QUARLO_RANDOM_CHOOSE_SEEDS=N) among those
// whose programs compile for the part, and input seeds that reach every
// input feature, the first of them (two on the wide parts) among the plain
// ones: how the everyday seeds above are chosen.
TEST(Random_program_generator, ChooseEverydaySeeds) {
    const uint64_t through = Environment_number("QUARLO_RANDOM_CHOOSE_SEEDS", 0);
    if (through == 0) GTEST_SKIP() << "set QUARLO_RANDOM_CHOOSE_SEEDS to look for everyday seeds";
    for (const auto& part : Random_parts()) {
        std::vector<uint64_t> seeds;
        for (uint64_t seed = 1; seed <= through; ++seed) seeds.push_back(seed);
        std::set<std::string> left = Wanted_features(part);
        const auto chosen = Greedy_seeds(left, Features_of(part, seeds), [&](uint64_t seed) {
            Chip_program program;
            return program.Compile(Make_random_program(seed, part).lines);
        });
        Print_seeds(part.device, chosen, left);
        const auto inputs = Random_input_features(part);
        std::set<std::string> inputs_left(inputs.begin(), inputs.end());
        Feature_sets input_features, plain;
        for (uint64_t seed : seeds) {
            const auto features = Make_random_input_program(seed, part).features;
            input_features[seed].insert(features.begin(), features.end());
            if (std::none_of(features.begin(), features.end(), Spoils_plain_reading)) plain[seed] = input_features[seed];
        }
        const auto any = [](uint64_t) { return true; };
        auto input_seeds = Greedy_seeds(inputs_left, plain, any, part.core == 12 ? 1 : 2);
        for (uint64_t seed : Greedy_seeds(inputs_left, input_features, any)) input_seeds.push_back(seed);
        Print_seeds(std::string(part.device) + " input", input_seeds, inputs_left);
    }
}

}  // namespace
}  // namespace quarlo::test
