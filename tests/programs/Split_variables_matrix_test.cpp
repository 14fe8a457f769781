// Statements that read or write a WORD, DWORD, FLOAT or array by name, run
// with that variable split by a RAM bank end and the same program unsplit:
// the results must be the ones worked out by hand (Split_variables_cases.h)
// both ways.
//
// A variable the RAM arrangement cannot fit before a bank end keeps its low
// bytes there and continues at the next bank's first general-purpose byte.
// The test places each subject across every bank end of the 16F877A (0x7F
// and 0xA0, 0xEF and 0x110, 0x16F and 0x190), the 12F509 (0x1F and 0x30)
// and the 16F505 (0x1F and 0x30, 0x3F and 0x50, 0x5F and 0x70), a DWORD and
// a FLOAT split after their first, second and third byte, the WORD array
// once inside an element and once between two, by declaring padding and the
// other variables before it, and checks in gpasm's listing that it lies so.
//
// A statement that took byte n at the first byte's address + n would reach
// the byte after the bank end. On the 16F877A that is the common RAM at
// 0x70 for the ends at 0xEF and 0x16F (seen at 0xF0 and 0x170), where the
// marker MK lies, and INDF and OPTION_REG for the end at 0x7F: FSR points at
// the marker's last byte before every case. The marker and OPTION_REG must
// be left as they were. On the 12-bit parts the bytes after a bank end are
// INDF, TMR0, PCL and STATUS, which the results themselves show.
//
// A program splits one subject at each of some bank ends of the part (the
// other subjects whole) and holds every case that names a split subject; a
// program that does not fit the part's code or RAM is run in halves. The
// unsplit programs hold every case. The everyday run places every subject
// form at one bank end of each part, rotating the ends; the full matrix
// (ctest label "full") at every bank end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "programs/Split_variables_cases.h"
#include "statements/Chip_program.h"
#include "statements/Port_write_log.h"
#include "writer/Conversion_macros.h"

namespace quarlo::test {
namespace {

// ---- The parts --------------------------------------------------------------------

struct Split_part {
    const char* device;
    bool twelve;
    std::vector<std::pair<int, int>> banks;  // first and last general-purpose byte of each bank
    const char* data_pin;                    // SHIFTIN data, pulled up
    const char* data_node;                   // the data pin's gpsim name
    const char* clock_pin;
    int marker = -1;                         // where MK lies (16F877A), -1 for none
};

const Split_part Split_parts[] = {
    {"16F877A", false, {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}, "PORTB.0", "portb0", "PORTB.2",
     0x70},
    {"12F509", true, {{0x07, 0x1F}, {0x30, 0x3F}}, "GPIO.0", "gpio0", "GPIO.1"},
    {"16F505", true, {{0x08, 0x1F}, {0x30, 0x3F}, {0x50, 0x5F}, {0x70, 0x7F}}, "PORTB.0", "portb0", "PORTB.2"},
};

constexpr int Split_marker_bytes = 4;
constexpr int Split_marker_value = 0xA5;
constexpr int Split_option_reg = 0x81;
constexpr int Split_txreg = 0x19;

// The general-purpose bytes of a part in the order the arrangement fills them.
std::vector<int> Linear_ram(const Split_part& part) {
    std::vector<int> ram;
    for (const auto& [first, last] : part.banks)
        for (int at = first; at <= last; ++at) ram.push_back(at);
    return ram;
}

int Linear_index(const Split_part& part, int address) {
    const std::vector<int> ram = Linear_ram(part);
    const auto at = std::find(ram.begin(), ram.end(), address);
    return at == ram.end() ? -1 : static_cast<int>(at - ram.begin());
}

// ---- Subjects and how they are split -----------------------------------------------------

struct Split_subject {
    const char* name;
    const char* declaration;
    std::vector<std::string> bytes;  // the names of its bytes, low first
    bool twelve;
};

const Split_subject Split_subjects[] = {
    {"SW", "DIM SW AS WORD", {"SW", "SWH"}, true},
    {"SD", "DIM SD AS DWORD", {"SD", "SDH", "SDHH", "SDHHH"}, false},
    {"SF", "DIM SF AS FLOAT", {"SF", "SFH", "SFHH", "SFHHH"}, false},
    {"SA", "DIM SA[3] AS WORD", {"SA#0", "SA#0H", "SA#1", "SA#1H", "SA#2", "SA#2H"}, true},
    {"SB", "DIM SB[6] AS BYTE", {"SB#0", "SB#1", "SB#2", "SB#3", "SB#4", "SB#5"}, true},
};

// A subject with `before` of its bytes before the bank end.
struct Split_form {
    int subject;
    int before;
};

// Interleaved so that three forms in a row name three subjects.
const Split_form Split_forms[] = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {1, 2}, {2, 2}, {4, 3}, {1, 3}, {2, 3}, {3, 2}};

struct Split_placement {
    int form;
    int end;  // the bank end: between bank `end` and bank `end + 1`
};

std::string Placement_text(const Split_part& part, const Split_placement& p) {
    const Split_form& form = Split_forms[p.form];
    return std::string(Split_subjects[form.subject].name) + " with " + std::to_string(form.before) +
           " byte(s) before " + std::to_string(part.banks[static_cast<size_t>(p.end)].second);
}

// ---- Programs -------------------------------------------------------------------------

struct Split_declaration {
    std::string name;        // as the program names it
    std::string line;        // its DIM
    std::string first_byte;  // the listing's name of its first byte
    int bytes;
    int wanted = -1;         // a placed one: the address of its first byte
};

Split_declaration Declared(const std::string& name, const std::string& type, int bytes) {
    const bool array = type.front() == '[';
    const std::string line = "DIM " + name + (array ? type : " AS " + type);
    return {name, line, name + (array ? "#0" : ""), bytes};
}

Split_declaration Subject_declaration(const Split_subject& s) {
    return {s.name, s.declaration, s.bytes[0], static_cast<int>(s.bytes.size())};
}

std::string Result_name(size_t index) { return "RES" + std::to_string(index); }

std::string Result_type(int width) { return width == 1 ? "BYTE" : width == 2 ? "WORD" : "DWORD"; }

std::string Replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The case names the variable (or one of its bytes, SWH).
bool Uses(size_t index, const std::string& name) {
    const std::regex word("\\b" + name + "H*\\b");
    for (const std::string& line : Split_cases[index].lines)
        if (std::regex_search(line, word)) return true;
    return false;
}

bool Any_uses(const std::vector<size_t>& cases, const std::string& name) {
    return std::any_of(cases.begin(), cases.end(), [&](size_t i) { return Uses(i, name); });
}

// The helpers the cases use: IX, BT, SRCB ... (never split).
std::vector<Split_declaration> Helpers(const std::vector<size_t>& cases) {
    const Split_declaration helpers[] = {
        Declared("IX", "BYTE", 1),   Declared("BT", "BIT", 1),    Declared("SRCB", "BYTE", 1),
        Declared("SRCW", "WORD", 2), Declared("SRCD", "DWORD", 4), Declared("SRCF", "FLOAT", 4),
        Declared("DG3", "[3] AS BYTE", 3), Declared("DG5", "[5] AS BYTE", 5)};
    std::vector<Split_declaration> used;
    for (const Split_declaration& helper : helpers)
        if (Any_uses(cases, helper.name)) used.push_back(helper);
    return used;
}

std::vector<Split_declaration> Result_declarations(const std::vector<size_t>& cases) {
    std::vector<Split_declaration> results;
    for (size_t i : cases)
        results.push_back(Declared(Result_name(i), Result_type(Split_cases[i].width), Split_cases[i].width));
    return results;
}

Split_declaration Marker_declaration(const Split_part& part) {
    Split_declaration marker =
        Declared("MK", "[" + std::to_string(Split_marker_bytes) + "] AS BYTE", Split_marker_bytes);
    marker.first_byte = "MK";
    marker.wanted = part.marker;
    return marker;
}

std::vector<size_t> Cases_for(const Split_part& part) {
    std::vector<size_t> cases;
    for (size_t i = 0; i < Split_cases.size(); ++i)
        if (!part.twelve || Split_cases[i].twelve) cases.push_back(i);
    return cases;
}

// The declarations in order: the fillers go before the placed ones as far as
// they fit in front of them (padding arrays make up the rest), the others
// after the last. Positions are counted in general-purpose bytes from the
// first; `correction[k]` is what the gap before placed declaration k took
// beyond the count (the system variables before the first gap, a BIT's
// byte), learnt from a compile. False in `fits` when a placed declaration
// cannot lie where it is wanted.
std::vector<std::string> Declarations(const Split_part& part, const std::vector<Split_declaration>& placed,
                                      const std::vector<Split_declaration>& fillers,
                                      const std::vector<int>& correction, bool& fits) {
    std::vector<std::string> lines;
    int position = 0;
    size_t next = 0;
    fits = true;
    for (size_t k = 0; k < placed.size(); ++k) {
        const int wanted = Linear_index(part, placed[k].wanted);
        position += correction[k];
        while (next < fillers.size() && position + fillers[next].bytes <= wanted) {
            lines.push_back(fillers[next].line);
            position += fillers[next++].bytes;
        }
        const int pad = wanted - position;
        if (pad < 0) fits = false;
        if (pad > 0) lines.push_back("DIM PAD" + std::to_string(k) + "[" + std::to_string(pad) + "] AS BYTE");
        lines.push_back(placed[k].line);
        position = wanted + placed[k].bytes;
    }
    for (; next < fillers.size(); ++next) lines.push_back(fillers[next].line);
    return lines;
}

struct Split_program {
    std::vector<std::string> lines;
    bool compiled = false;
    bool fits = true;  // false: the part's code or RAM is too small for it
    std::vector<int> correction;  // what each gap took beyond the count (Declarations)
    std::string report;
    Chip_program chip;
};

bool Report_says_too_big(const std::string& report) {
    for (const char* text : {"does not fit", "Not enough", "Too Many Variables", "too many", "Too many"})
        if (report.find(text) != std::string::npos) return true;
    return false;
}

// Compiles the program; then the addresses of the placed declarations in
// gpasm's listing are compared with the wanted ones, and the program is
// built again with the gaps mended until they lie there. `correction`
// starts from what an earlier program learnt.
void Compile_placed(const Split_part& part, const std::vector<Split_declaration>& placed,
                    const std::vector<Split_declaration>& fillers, const std::vector<std::string>& body,
                    std::vector<int> correction, Split_program& program) {
    correction.resize(placed.size(), 0);
    for (int round = 0; round < 6; ++round) {
        bool fits = true;
        program.lines = {"DEVICE " + std::string(part.device)};
        const std::vector<std::string> declarations = Declarations(part, placed, fillers, correction, fits);
        program.lines.insert(program.lines.end(), declarations.begin(), declarations.end());
        program.lines.insert(program.lines.end(), body.begin(), body.end());
        if (!fits) {
            program.fits = false;
            return;
        }
        program.compiled = program.chip.Compile(program.lines);
        program.report = program.chip.Report();
        if (!program.compiled) {
            program.fits = !Report_says_too_big(program.report);
            return;
        }
        const auto symbols = Read_listing_symbols(program.chip.Listing());
        bool placed_right = true;
        for (size_t k = 0; k < placed.size() && placed_right; ++k) {
            const auto found = symbols.find(placed[k].first_byte);
            const int actual = found == symbols.end() ? -1 : Linear_index(part, static_cast<int>(found->second));
            const int wanted = Linear_index(part, placed[k].wanted);
            if (actual < 0 || actual == wanted) continue;
            correction[k] += actual - wanted;
            placed_right = false;
        }
        if (placed_right) {
            program.correction = correction;
            return;
        }
    }
    program.compiled = false;
    program.report += "the placed variables do not lie where wanted\n";
}

// The statements of the cases, each in its own result, with the marker
// checks around them.
std::vector<std::string> Body(const Split_part& part, const std::vector<size_t>& cases) {
    std::vector<std::string> body;
    bool data = false, serial = false;
    for (size_t i : cases)
        for (const std::string& line : Split_cases[i].lines) {
            data = data || line.find("READ") != std::string::npos;
            serial = serial || !Split_cases[i].sent.empty();
        }
    if (data)
        body.insert(body.end(), {"DATA 196, 112, 120, 86, 52, 18, 12.5", "EDATA 196, 112, 120, 86, 52, 18, 12.5"});
    if (serial) body.insert(body.begin(), "DECLARE HSERIAL_BAUD 9600");
    if (part.marker >= 0)
        for (int k = 0; k < Split_marker_bytes; ++k)
            body.push_back("MK[" + std::to_string(k) + "] = " + std::to_string(Split_marker_value));
    for (size_t i : cases) {
        if (part.marker >= 0) body.push_back("FSR = " + std::to_string(part.marker + Split_marker_bytes - 1));
        for (std::string line : Split_cases[i].lines) {
            line = Replace_all(line, "{R}", Result_name(i));
            line = Replace_all(line, "{DATA}", part.data_pin);
            line = Replace_all(line, "{CLOCK}", part.clock_pin);
            body.push_back(line);
        }
    }
    body.insert(body.end(), {"DONE_HERE:", "END"});
    return body;
}

struct Split_run {
    bool ran = false;
    std::string failure;
    std::map<size_t, int64_t> results;
    std::string sent;
    std::vector<int> markers;
    int option_reg = -1;
    std::map<std::string, int64_t> symbols;
};

Split_run Simulate(const Split_part& part, Split_program& program, const std::vector<size_t>& cases) {
    Split_run run;
    auto options = Simulation_options::For(part.device, "DONE_HERE", 3000000);
    options.setup_commands = {"module library libgpsim_modules", "module load pullup up", "node nd",
                              std::string("attach nd ") + part.data_node + " up.pin"};
    Port_write_log log;
    if (!part.twelve)
        for (const std::string& command : log.Commands(Split_txreg)) options.setup_commands.push_back(command);
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.chip.source, ".cod"), options);
    run.ran = sim.ok() && sim.reached_label;
    run.failure = sim.log + "\n" + program.report;
    if (!run.ran) return run;
    run.symbols = sim.symbols;
    for (size_t i : cases) run.results[i] = Value_by_byte_names(sim, Result_name(i), Split_cases[i].width);
    if (!part.twelve)
        for (const Port_write& write : log.Writes(Split_txreg)) run.sent += static_cast<char>(write.value);
    if (part.marker >= 0) {
        for (int k = 0; k < Split_marker_bytes; ++k) run.markers.push_back(sim.at(part.marker + k));
        run.option_reg = sim.at(Split_option_reg);
    }
    return run;
}

// ---- The checks ---------------------------------------------------------------------------

std::string Case_text(size_t index) {
    std::string text;
    for (const std::string& line : Split_cases[index].lines) text += (text.empty() ? "" : " / ") + line;
    return text;
}

void Check_results(const std::string& where, const Split_run& run, const std::vector<size_t>& cases) {
    std::string sent;
    for (size_t i : cases) {
        const Split_case& c = Split_cases[i];
        EXPECT_EQ(run.results.at(i), c.expected) << where << ": " << Case_text(i);
        sent += c.sent;
    }
    EXPECT_EQ(run.sent, sent) << where << ": the characters sent";
    for (size_t k = 0; k < run.markers.size(); ++k)
        EXPECT_EQ(run.markers[k], Split_marker_value) << where << ": marker byte " << k << " written";
    if (!run.markers.empty()) {
        EXPECT_EQ(run.option_reg, 0xFF) << where << ": OPTION_REG written";
    }
}

// The subject's bytes lie as the placement wants (split), or one after the
// other (whole).
void Check_lies(const std::string& where, const Split_part& part, const Split_run& run, int subject, int before) {
    const Split_subject& s = Split_subjects[subject];
    std::vector<int64_t> addresses;
    for (const std::string& byte : s.bytes) {
        const auto found = run.symbols.find(byte);
        addresses.push_back(found == run.symbols.end() ? -1 : found->second);
    }
    for (size_t n = 1; n < addresses.size(); ++n) {
        const bool split_here = static_cast<int>(n) == before;
        const bool next = addresses[n] == addresses[n - 1] + 1;
        EXPECT_NE(next, split_here) << where << ": " << s.bytes[n - 1] << " at " << addresses[n - 1] << ", "
                                    << s.bytes[n] << " at " << addresses[n];
        if (split_here) {
            EXPECT_EQ(Linear_index(part, static_cast<int>(addresses[n])),
                      Linear_index(part, static_cast<int>(addresses[n - 1])) + 1)
                << where << ": " << s.bytes[n] << " at the next bank's first byte";
        }
    }
}

// ---- One part -----------------------------------------------------------------------------

struct Split_suite {
    const Split_part& part;
    // Where the first user variable lands (in general-purpose bytes), after
    // the system variables: the most any program so far needed.
    int user_start = -1;
    // The unsplit programs' cases: a split program starts from them.
    std::vector<std::vector<size_t>> chunks;
};

// Compiles the program with its declarations placed from where the user
// variables started so far. When that is not known, or the program does
// not fit from there, a compile without padding shows where they start.
void Compile_cases(Split_suite& suite, const std::vector<size_t>& cases, const std::vector<Split_declaration>& placed,
                   const std::vector<Split_declaration>& fillers, Split_program& program) {
    const Split_part& part = suite.part;
    const std::vector<std::string> body = Body(part, cases);
    if (suite.user_start >= 0) {
        Compile_placed(part, placed, fillers, body, {suite.user_start}, program);
        if (program.compiled || program.fits) return;
    }
    std::vector<Split_declaration> all = fillers;
    all.insert(all.end(), placed.begin(), placed.end());
    Compile_placed(part, {}, all, body, {}, program);
    if (!program.compiled) return;
    // The lowest of their addresses (a BIT has no symbol of its own).
    const auto symbols = Read_listing_symbols(program.chip.Listing());
    int start = -1;
    for (const Split_declaration& declaration : all)
        if (const auto found = symbols.find(declaration.first_byte); found != symbols.end()) {
            const int at = Linear_index(part, static_cast<int>(found->second));
            if (at >= 0 && (start < 0 || at < start)) start = at;
        }
    suite.user_start = std::max({suite.user_start, start, 0});
    program.compiled = false;
    Compile_placed(part, placed, fillers, body, {std::max(start, 0)}, program);
}

// The cases in programs that fit the part: a program too big for its code
// or RAM is tried again in halves. `run` compiles and checks one program.
template <typename Run>
void In_programs_that_fit(std::vector<std::vector<size_t>> chunks, Run run) {
    std::vector<std::vector<size_t>> pending(chunks.rbegin(), chunks.rend());
    while (!pending.empty() && !::testing::Test::HasFatalFailure()) {
        const std::vector<size_t> chunk = pending.back();
        pending.pop_back();
        if (chunk.empty() || run(chunk) || chunk.size() < 2) continue;
        const auto middle = chunk.begin() + static_cast<std::ptrdiff_t>(chunk.size() / 2);
        pending.emplace_back(middle, chunk.end());
        pending.emplace_back(chunk.begin(), middle);
    }
}

// Compiles, runs and checks one program; false when it does not fit.
bool Run_program(Split_suite& suite, const std::string& where, const std::vector<size_t>& cases,
                 const std::vector<Split_declaration>& placed, const std::vector<Split_declaration>& fillers,
                 const std::vector<std::pair<int, int>>& lies) {
    Split_program program;
    Compile_cases(suite, cases, placed, fillers, program);
    if (!program.fits && cases.size() > 1) return false;
    EXPECT_TRUE(program.compiled) << where << "\n" << program.report;
    if (!program.compiled) return true;
    const Split_run run = Simulate(suite.part, program, cases);
    EXPECT_TRUE(run.ran) << where << "\n" << run.failure;
    if (!run.ran) return true;
    for (const auto& [subject, before] : lies) Check_lies(where, suite.part, run, subject, before);
    Check_results(where, run, cases);
    return true;
}

// Every case, the subjects whole, one after the other from the first byte
// of the part's last bank.
void Run_whole(Split_suite& suite) {
    const Split_part& part = suite.part;
    In_programs_that_fit({Cases_for(part)}, [&](const std::vector<size_t>& cases) {
        std::vector<Split_declaration> placed;
        std::vector<std::pair<int, int>> lies;
        if (part.marker >= 0) placed.push_back(Marker_declaration(part));
        int at = part.banks.back().first;
        for (const Split_subject& s : Split_subjects) {
            if (!Any_uses(cases, s.name)) continue;
            Split_declaration subject = Subject_declaration(s);
            subject.wanted = at;
            at += subject.bytes;
            placed.push_back(subject);
            lies.emplace_back(static_cast<int>(&s - Split_subjects), 0);
        }
        std::vector<Split_declaration> fillers = Helpers(cases);
        const auto results = Result_declarations(cases);
        fillers.insert(fillers.end(), results.begin(), results.end());
        if (!Run_program(suite, std::string(part.device) + " unsplit", cases, placed, fillers, lies)) return false;
        suite.chunks.push_back(cases);
        return true;
    });
}

// The cases that use a subject of the group, with that subject split at
// its bank end, the other subjects whole.
void Run_split(Split_suite& suite, const std::vector<Split_placement>& group) {
    const Split_part& part = suite.part;
    std::string where = std::string(part.device);
    std::vector<Split_declaration> placed;
    std::vector<std::pair<int, int>> lies;
    if (part.marker >= 0) placed.push_back(Marker_declaration(part));
    for (const Split_placement& p : group) {
        const Split_form& form = Split_forms[p.form];
        Split_declaration subject = Subject_declaration(Split_subjects[form.subject]);
        subject.wanted = part.banks[static_cast<size_t>(p.end)].second - form.before + 1;
        placed.push_back(subject);
        lies.emplace_back(form.subject, form.before);
        where += ", " + Placement_text(part, p);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.wanted < b.wanted; });
    // The unsplit programs' cases that use a split subject.
    std::vector<std::vector<size_t>> chunks;
    for (const std::vector<size_t>& whole : suite.chunks) {
        chunks.emplace_back();
        for (size_t i : whole)
            if (std::any_of(lies.begin(), lies.end(), [&](const auto& l) { return Uses(i, Split_subjects[l.first].name); }))
                chunks.back().push_back(i);
    }
    In_programs_that_fit(chunks, [&](const std::vector<size_t>& chunk) {
        std::vector<Split_declaration> fillers;
        for (const Split_subject& s : Split_subjects) {
            const bool split =
                std::any_of(placed.begin(), placed.end(), [&](const auto& d) { return d.name == s.name; });
            if (!split && Any_uses(chunk, s.name)) fillers.push_back(Subject_declaration(s));
        }
        const auto helpers = Helpers(chunk);
        const auto results = Result_declarations(chunk);
        fillers.insert(fillers.end(), helpers.begin(), helpers.end());
        fillers.insert(fillers.end(), results.begin(), results.end());
        return Run_program(suite, where, chunk, placed, fillers, lies);
    });
}

// The placements grouped: a program takes each bank end and each subject once.
std::vector<std::vector<Split_placement>> Groups(const Split_part& part, bool every_end) {
    const int ends = static_cast<int>(part.banks.size()) - 1;
    std::vector<Split_placement> placements;
    int rotation = 0;
    for (int f = 0; f < static_cast<int>(std::size(Split_forms)); ++f) {
        if (part.twelve && !Split_subjects[Split_forms[f].subject].twelve) continue;
        if (every_end) {
            for (int end = 0; end < ends; ++end) placements.push_back({f, end});
        } else {
            placements.push_back({f, rotation++ % ends});
        }
    }
    std::vector<std::vector<Split_placement>> groups;
    for (const Split_placement& p : placements) {
        auto fits_in = [&](const std::vector<Split_placement>& group) {
            return std::none_of(group.begin(), group.end(), [&](const Split_placement& q) {
                return q.end == p.end || Split_forms[q.form].subject == Split_forms[p.form].subject;
            });
        };
        auto group = std::find_if(groups.begin(), groups.end(), fits_in);
        if (group == groups.end()) groups.push_back({p});
        else group->push_back(p);
    }
    return groups;
}

void Run_part(const Split_part& part) {
    Split_suite suite{part, -1, {}};
    Run_whole(suite);
    for (const auto& group : Groups(part, Full_matrix_wanted())) Run_split(suite, group);
}

TEST(Split_variables, EveryRegisterMoveWordAndBothBitFormsAreInTheTable) {
    std::set<std::string> used;
    bool named_bit_word = false, named_bit_dword = false;
    for (const Split_case& c : Split_cases)
        for (const std::string& line : c.lines) {
            used.insert(line.substr(0, line.find(' ')));
            named_bit_word = named_bit_word || line == "BIT_WORD BT, SW";
            named_bit_dword = named_bit_dword || line == "BIT_DWORD BT, SD";
        }
    for (const auto& word : Conversion_words) EXPECT_TRUE(used.contains(std::string(word.word))) << word.word;
    EXPECT_TRUE(named_bit_word && named_bit_dword) << "a named BIT into a WORD and into a DWORD";
}

TEST(Split_variables, SixteenF877AAtEveryBankEnd) {
    if (!Require_chip_tools()) return;
    Run_part(Split_parts[0]);
}

TEST(Split_variables, TwelveF509AtItsBankEnd) {
    if (!Require_chip_tools()) return;
    Run_part(Split_parts[1]);
}

TEST(Split_variables, SixteenF505AtEveryBankEnd) {
    if (!Require_chip_tools()) return;
    Run_part(Split_parts[2]);
}

}  // namespace
}  // namespace quarlo::test
