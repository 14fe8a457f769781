// The ways the value forms get their value, through whole compiles: a
// relation joined to another by AND runs its value form, and each sample
// member below writes the way its member table names (a call of the named
// library routine, the test in line, its jump form with the value tail, a
// value known at compile time, the float routine). The library file holds a
// comparison routine exactly when a member called it or an entry that runs
// on into it. The same program runs in gpsim and every relation leaves its
// value, on a 12-, a 14- and a 16-bit part.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace value_ways {

// The operands: B1 = 200, B2 = 100 (BYTE), W1 = 1000, W2 = 40000 (WORD),
// BT1 = ON1 = 1 (BIT), D1 = -5 (DWORD), F1 = 2.5 (FLOAT).
const std::vector<std::string> Declarations = {"DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM W1 AS WORD",
                                               "DIM W2 AS WORD", "DIM BT1 AS BIT", "DIM ON1 AS BIT"};
const std::vector<std::string> Settings_lines = {"B1 = 200", "B2 = 100", "W1 = 1000",
                                                 "W2 = 40000", "BT1 = 1", "ON1 = 1"};

// What the member writes: a library routine's name, or one of these.
constexpr const char* In_line = "in line";
constexpr const char* Jump_form = "its jump form";
constexpr const char* Compile_time = "compile time";

struct Way_row {
    const char* relation;
    const char* way;         // on the 12- and 14-bit cores
    const char* way_16;      // on the 16-bit core
    bool holds;
    const char* needle = "";  // a line the in-line, jump and float forms write
    const char* unread = "";  // the variable a value known at compile time leaves unread
};

const std::vector<Way_row> Rows = {
    // The library members of the ordered operators, every routine once.
    {"BT1 >= B2", "t@geb", "t@geb", false},
    {"W1 >= BT1", "t@gew", "t@gew", true},
    {"W1 >= 7", "t@ge", "t@ge", true},
    {"B1 <= B2", "t@leb", "t@leb", false},
    {"W1 <= B1", "t@lew", "t@lew", false},
    {"W1 <= W2", "t@le", "t@le", true},
    {"B1 > BT1", "t@gtb", "t@gtb", true},
    {"W2 > B1", "t@gtw", "t@gtw", true},
    {"B1 > W1", "t@gt", "t@gt", false},
    {"5 < B1", "t@ltb", "t@ltb", true},
    {"W2 < BT1", "t@ltw", "t@ltw", false},
    {"BT1 < W1", "t@lt", "t@lt", true},
    // = of BYTE and WORD pairs: in line, through the library on the 16-bit core.
    {"B1 = B2", In_line, "t@eb", false, "\tSubwf B2,W"},
    {"W1 = B1", In_line, "t@ew", false, "\tSubwf B1,W"},
    {"W1 = W2", In_line, "t@e", false, "\tXorwf W2,W"},
    // In line on every core.
    {"B1 >= B2", In_line, In_line, true, "\tBtfsc STATUS,0"},
    {"B1 <> 200", In_line, In_line, false, "\tBtfss STATUS,2"},
    {"B1 > 7", In_line, In_line, true, "\tMovlw 8"},
    // Through the jump form and the value tail.
    {"W1 < W2", Jump_form, Jump_form, true, "\tMovlw 1"},
    {"B1 <= 0", Jump_form, Jump_form, false, "\tMovlw 1"},
    // Known at compile time: the operand is not read.
    {"B1 > 300", Compile_time, Compile_time, false, "\tClrw", "B1"},
    {"300 > B1", Compile_time, Compile_time, true, "\tMovlw 1", "B1"},
    {"BT1 <= 256", Compile_time, Compile_time, true, "\tMovlw 1"},
    {"W1 >= 70000", Compile_time, Compile_time, false, "\tClrw", "W1"},
};

// The DWORD and FLOAT members (the 12-bit core has neither kind).
const std::vector<std::string> Wide_declarations = {"DIM D1 AS DWORD", "DIM F1 AS FLOAT"};
const std::vector<std::string> Wide_settings = {"D1 = -5", "F1 = 2.5"};
const std::vector<Way_row> Wide_rows = {
    {"D1 >= B1", Jump_form, Jump_form, false, "\tMovlw 1"},
    {"B1 = F1", "TAEQB@32", "TAEQB@32", false, "TAEQB@32"},
    {"F1 > W1", "TAGTB@32", "TAGTB@32", false, "TAGTB@32"},
    {"D1 < F1", "TAGTB@32", "TAGTB@32", true, "TAGTB@32"},
    {"F1 >= F1", "TAGEB@32", "TAGEB@32", true, "TAGEB@32"},
    {"D1 <= F1", "TAGEB@32", "TAGEB@32", true, "TAGEB@32"},
    {"F1 >= 2", "TAGEB@32", "TAGEB@32", true, "TAGEB@32"},
    {"F1 < W1", "TAGTB@32", "TAGTB@32", true, "TAGTB@32"},
    {"F1 <> 2.5", "TAEQB@32", "TAEQB@32", false, "TAEQB@32"},
};

// The five comparison families' routine entries, byte entry first: each
// runs on into the next.
const std::vector<std::vector<std::string>> Families = {{"t@eb", "t@ew", "t@e"},    {"t@geb", "t@gew", "t@ge"},
                                                        {"t@gtb", "t@gtw", "t@gt"}, {"t@leb", "t@lew", "t@le"},
                                                        {"t@ltb", "t@ltw", "t@lt"}};

bool Is_library_way(const std::string& way) { return way.rfind("t@", 0) == 0; }

// The called routine of a Call or F@Call line, or "".
std::string Called(const std::string& line) {
    for (const char* call : {"\tCall ", "\tF@Call "})
        if (line.rfind(call, 0) == 0) return line.substr(std::string(call).size());
    return "";
}

// The .ASM lines of each source line, by its text (the marker line
// "F1_000012 equ $ ; in [prog.bas] <text>" opens them).
std::vector<std::pair<std::string, std::vector<std::string>>> Source_chunks(const std::string& text) {
    std::vector<std::pair<std::string, std::vector<std::string>>> chunks;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto mark = line.find("] "); line.find(" equ $ ; in [") != std::string::npos && mark != std::string::npos)
            chunks.push_back({line.substr(mark + 2), {}});
        else if (!chunks.empty())
            chunks.back().second.push_back(line);
    }
    return chunks;
}

// The variable an instruction line names, its part suffix H dropped:
// "\tMovfw W1H" gives W1, "\tBtfsc BT1,0" BT1 (for BIT variables the
// compiler may name the byte that holds them).
std::string Operand_variable(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (line.empty() || line[0] != '\t' || space == std::string::npos) return "";
    std::string name = line.substr(space + 1, line.find(',', space) - space - 1);
    while (name.size() > 2 && name.back() == 'H') name.pop_back();
    return name;
}

// A program of the rows, compiled: each row's value lands in a byte of its
// own, HA1, HA2 ...; with value_forms "AND ON1 = 1" (in line on every core,
// and true) joins each relation, which makes it a value form. `conditions`
// holds the IF lines.
struct Way_program {
    Chip_program chip;
    std::vector<std::string> conditions;
    bool compiled = false;

    Way_program(const std::string& device, const std::vector<Way_row>& rows, bool value_forms, bool wide) {
        Chip_program::Lines program = {"DEVICE " + device};
        program.insert(program.end(), Declarations.begin(), Declarations.end());
        if (wide) program.insert(program.end(), Wide_declarations.begin(), Wide_declarations.end());
        for (std::size_t i = 0; i < rows.size(); ++i) program.push_back("DIM HA" + std::to_string(i + 1) + " AS BYTE");
        program.insert(program.end(), Settings_lines.begin(), Settings_lines.end());
        if (wide) program.insert(program.end(), Wide_settings.begin(), Wide_settings.end());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string holds = "HA" + std::to_string(i + 1);
            program.push_back(holds + " = 0");
            conditions.push_back("IF " + std::string(rows[i].relation) + (value_forms ? " AND ON1 = 1" : "") +
                                 " THEN " + holds + " = 1");
            program.push_back(conditions.back());
        }
        program.insert(program.end(), {"FIN:", "GOTO FIN"});
        compiled = chip.Compile(program);
    }

    // Runs the program in gpsim: each row's byte holds its value.
    void Expect_values(const std::string& device, const std::vector<Way_row>& rows) const {
        const Simulation sim = chip.Run(device, "FIN", 2000000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(sim.byte("HA" + std::to_string(i + 1)), rows[i].holds ? 1 : 0) << conditions[i];
    }
};

// The rows of the core: the DWORD and FLOAT rows beside the others except
// on the 12-bit core.
std::vector<Way_row> Rows_of(int core) {
    std::vector<Way_row> rows = Rows;
    if (core != 12) rows.insert(rows.end(), Wide_rows.begin(), Wide_rows.end());
    return rows;
}

void Check_part(const std::string& device, int core) {
    SCOPED_TRACE(device);
    const std::vector<Way_row> rows = Rows_of(core);
    const Way_program program(device, rows, true, core != 12);
    const Chip_program& chip = program.chip;
    const std::vector<std::string>& conditions = program.conditions;
    ASSERT_TRUE(program.compiled) << chip.Report();

    // The way each member wrote its value.
    std::set<std::string> called;
    const auto chunks = Source_chunks(chip.Asm());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Way_row& row = rows[i];
        const std::string way = core == 16 ? row.way_16 : row.way;
        const std::vector<std::string>* lines = nullptr;
        for (const auto& [source, chunk] : chunks)
            if (source == conditions[i]) lines = &chunk;
        ASSERT_NE(lines, nullptr) << conditions[i] << "\n" << chip.Asm();
        std::string text, calls;
        for (const auto& line : *lines) {
            text += line + "\n";
            if (const std::string routine = Called(line); routine.rfind("t@", 0) == 0) {
                calls += routine + " ";
                called.insert(routine);
            }
        }
        const std::string where = conditions[i] + " (" + way + ")\n" + text;
        EXPECT_EQ(calls, Is_library_way(way) ? way + " " : "") << where;
        if (*row.needle && !Is_library_way(way)) {
            EXPECT_NE(text.find(std::string(row.needle) + "\n"), std::string::npos) << where;
        }
        if (way == Jump_form) {
            EXPECT_NE(text.find("\tClrw\n"), std::string::npos) << where;
        }
        if (*row.unread) {
            for (const auto& line : *lines) EXPECT_NE(Operand_variable(line), row.unread) << where;
        }
    }

    // A routine is in the library exactly when it or an entry before it in
    // its family was called.
    const std::string library = chip.Library();
    bool any = false;
    for (const auto& family : Families) {
        bool reached = false;
        for (const auto& entry : family) {
            reached = reached || called.contains(entry);
            any = any || reached;
            const bool written = library.find("\n" + entry + " ") != std::string::npos ||
                                 library.find("\n" + entry + "\t") != std::string::npos ||
                                 library.find("\n" + entry + "\n") != std::string::npos;
            EXPECT_EQ(written, reached) << entry << " in the library file";
        }
    }
    EXPECT_EQ(library.find("\nt@st") != std::string::npos, any) << "t@st in the library file";

    // And the values on the chip.
    program.Expect_values(device, rows);
}

TEST(Comparison_value_ways, each_member_writes_its_way_and_the_library_holds_what_was_called) {
    if (!Require_chip_tools()) return;
    Check_part("16F505", 12);
    Check_part("16F877A", 14);
    Check_part("18F452", 16);
}

// Relations standing alone run their jump forms: no comparison routine is
// called, the library file holds none, and each jump form decides as the
// value form did.
TEST(Comparison_value_ways, jump_forms_leave_the_comparison_routines_out) {
    if (!Require_chip_tools()) return;
    for (const auto& [device, core] : {std::pair{"16F505", 12}, {"16F877A", 14}, {"18F452", 16}}) {
        SCOPED_TRACE(device);
        const std::vector<Way_row> rows = Rows_of(core);
        const Way_program program(device, rows, false, core != 12);
        ASSERT_TRUE(program.compiled) << program.chip.Report();
        for (const auto& [source, lines] : Source_chunks(program.chip.Asm()))
            for (const auto& line : lines) EXPECT_EQ(Called(line).rfind("t@", 0), std::string::npos) << source;
        EXPECT_EQ(program.chip.Library().find("\nt@"), std::string::npos);
        program.Expect_values(device, rows);
    }
}

}  // namespace value_ways
}  // namespace quarlo::test
