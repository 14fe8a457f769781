// Programs nobody wrote by hand, against a model: the generator of
// support/Random_program.h makes a whole BASIC program from a seed and
// works out the RAM it must leave; the program is compiled, assembled and
// run once in gpsim on a part of each core (16F505, 16F877A, 18F452), and
// every variable, every array element, the program's own checks of values
// it later overwrites (RB_BAD, RB_GOT) and the timer handler's count of
// wrong values (VH_BAD) must come out as the model says.
//
// The everyday run takes a few seeds per part (Everyday/...); the ctest
// label "full" runs many (QUARLO_FULL_MATRIX). To run other seeds:
//     QUARLO_FULL_MATRIX=1 QUARLO_RANDOM_PART=16F877A QUARLO_RANDOM_FIRST_SEED=17
//     QUARLO_RANDOM_PROGRAMS=1 programs_tests --gtest_filter='Random_program_full.*'
// A failure names the part and the seed, prints the program with line
// numbers, and each value the chip left that differs, expected and got.
// With QUARLO_RANDOM_KEEP set to a folder, each program's source, assembler
// and library files are copied there (<part>_<seed>.bas, .ASM, .TNC).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Random_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// The seeds of the everyday run, per part: each a program of its own. After
// the first seeds of each part come those that once found a fault: DIV32
// after a folded constant product (16F505 11), a sign or a function word
// alone in parentheses as the whole value (16F877A 3, 18F452 8), DIG of a
// value into a 32-bit expression over a pending operand (16F877A 162,
// 18F452 161).
const std::map<std::string, std::vector<uint64_t>> Everyday_seeds = {
    {"16F505", {1, 2, 3, 11}},
    {"16F877A", {1, 4, 3, 162}},
    {"18F452", {4, 7, 8, 161}},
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
        const Simulation sim = program.Run(p.part.device, p.stop_label, Random_cycles);
        if (!sim.ok() || !sim.reached_label) {
            out << where << ": the program did not reach " << p.stop_label
                << " within " << Random_cycles << " cycles" << (p.handler ? " (the timer handler runs between)" : "")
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
        }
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

uint64_t Environment_number(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text == nullptr || *text == '\0' ? otherwise : std::strtoull(text, nullptr, 10);
}

// Many seeds on every part (or the part QUARLO_RANDOM_PART names): the
// figures of the run (programs, seconds) are printed at the end.
TEST(Random_program_full, ManySeedsOnEveryPart) {
    if (!Full_matrix_wanted()) GTEST_SKIP() << "set QUARLO_FULL_MATRIX=1 to run many seeds";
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
        // not fit is a fault of the generator or of the arrangement.
        EXPECT_LE(too_large * 10, static_cast<int>(count)) << part.device << ": programs too large for the part";
    }
}

// The generator itself, without the chip: a seed gives the same program
// every time, and the programs of a few dozen seeds reach every kind of
// statement and expression the test is for on each part.
TEST(Random_program_generator, SameSeedSameProgramAndEveryFeatureReached) {
    for (const auto& part : Random_parts()) {
        EXPECT_EQ(Make_random_program(7, part).lines, Make_random_program(7, part).lines) << part.device;
        EXPECT_NE(Make_random_program(7, part).lines, Make_random_program(8, part).lines) << part.device;
        std::set<std::string> reached;
        for (uint64_t seed = 1; seed <= 60; ++seed)
            for (const auto& f : Make_random_program(seed, part).features) reached.insert(f);
        std::vector<std::string> wanted = {"unary minus and complement", "parentheses", "a sign before parentheses",
                                           "a sign inside lone parentheses", "function words",
                                           "a signed value in lone parentheses as the whole value",
                                           "a function word in lone parentheses as the whole value",
                                           "a function word as the whole value",
                                           "array elements in expressions", "array elements as targets",
                                           "array index in a variable", "array index computed", "AT claims",
                                           "GOSUB chains", "DIV32", "DIV32 after a constant product", "LOOKUP",
                                           "LOOKUPL", "LOOKUP past its list", "BIT operands", "BIT targets",
                                           "single operands", "constant expressions", "CLEAR of all RAM"};
        for (const char* op : {"+", "-", "*", "/", "//", "&", "|", "^", "<<", ">>", "**", "*/", "MAX", "MIN", "DIG",
                               "REV"})
            wanted.push_back(std::string("operator ") + op);
        if (part.core != 12)
            wanted.insert(wanted.end(), {"FLOAT arithmetic", "BIN2BCD", "BCD2BIN", "STR", "a timer handler",
                                         "signed values into a FLOAT"});
        for (const auto& f : wanted) EXPECT_TRUE(reached.contains(f)) << part.device << ": never made: " << f;
    }
}

}  // namespace
}  // namespace quarlo::test
