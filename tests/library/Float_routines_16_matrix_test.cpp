// The float include inc/FL16SC.INC on an 18F452, against the host's IEEE
// single arithmetic carried over to the chip's float format.
//
// One program holds every routine and runs them all: operand pairs from a
// 32-bit LFSR on the chip, and every pair of a table of edge values read
// with TBLRD. Each call is logged through writes to one register (gpsim's
// "log w"): the routine's number, the operands, then W and accumulator A
// after the call. The host reads the log back and checks every record
// (Float_model.h: every result correctly rounded, 0 units of the last place).
//
// The include's header lists each routine's size in program words; a table
// test assembles each routine alone and holds the list to it.
//
// QUARLO_FULL_MATRIX set: more random pairs and a larger edge table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "Float_model.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test::float_model {
namespace {

std::string Include_path() { return Bin_folder() + "/INC/FL16SC.INC"; }

// The watchdog off: the runs take longer than its period.
constexpr const char* Processor_lines = "\tprocessor 18f452\n\tradix dec\n\terrorlevel -302\n\tconfig WDT = OFF\n";

// Where the program puts the include and the float registers.
struct Float_placement {
    int include_at = -1;      // org of the include (byte address); -1: right after the tables
    int registers_at = 0x20;  // the first float register; outside the access RAM BSR selects its bank
};

// The loads from the tables of edge floats and integers (TBLRD).
constexpr const char* Table_loaders = R"(; TBLPTR at entry W (four bytes each) of the edge floats or the integers
ed@ptr	mullw 4
	movlw low edge@t
	addwf PRODL,w
	movwf TBLPTRL
	movlw high edge@t
	bra tp@hi
in@ptr	mullw 4
	movlw low int@t
	addwf PRODL,w
	movwf TBLPTRL
	movlw high int@t
tp@hi	addwfc PRODH,w
	movwf TBLPTRH
	clrf TBLPTRU
	return
; the next table byte in W
tb@rd	tblrd*+
	movf TABLAT,w
	return
; A from edge EI, B from edge EJ
ld@fl	movf EI,w
	rcall ed@ptr
	rcall tb@rd
	movwf _AEXP
	rcall tb@rd
	movwf TNC_AARGHHH
	rcall tb@rd
	movwf TNC_AARGHH
	rcall tb@rd
	movwf TNC_AARGH
	clrf TNC_AARG
	movf EJ,w
	rcall ed@ptr
	rcall tb@rd
	movwf _BEXP
	rcall tb@rd
	movwf TNC_BARGHHH
	rcall tb@rd
	movwf TNC_BARGHH
	rcall tb@rd
	movwf TNC_BARGH
	return
; A as an integer from integer EI
ld@int	movf EI,w
	rcall in@ptr
	rcall tb@rd
	movwf TNC_AARGHHH
	rcall tb@rd
	movwf TNC_AARGHH
	rcall tb@rd
	movwf TNC_AARGH
	rcall tb@rd
	movwf TNC_AARG
	return
)";

// The 18F452's part of the matrix program: the tables as bytes read with
// TBLRD, the include where the placement puts it.
Matrix_core Core_16(const std::vector<Chip_float>& edges, const std::vector<uint32_t>& integers,
                    const Float_placement& placement) {
    Matrix_core core;
    core.words = Words_16;
    core.processor_lines = Processor_lines;
    core.equates = "STATUS equ 0xFD8\nBSR equ 0xFE0\nPRODL equ 0xFF3\nPRODH equ 0xFF4\nTABLAT equ 0xFF5\n"
                   "TBLPTRL equ 0xFF6\nTBLPTRH equ 0xFF7\nTBLPTRU equ 0xFF8\n";
    core.tables = "edge@t\n";
    for (const auto& e : edges) core.tables += "\tdb " + Db(e.e) + "," + Db(e.h) + "," + Db(e.m) + "," + Db(e.l) + "\n";
    core.tables += "int@t\n";
    for (uint32_t v : integers)
        core.tables += "\tdb " + Db(v >> 24) + "," + Db((v >> 16) & 255u) + "," + Db((v >> 8) & 255u) + "," +
                       Db(v & 255u) + "\n";
    core.loaders = Table_loaders;
    core.bank_select = "\tmovlb " + std::to_string(placement.registers_at >> 8) + "\n";
    core.registers_at = placement.registers_at;
    core.include_at = placement.include_at;
    return core;
}

void Run_and_check(const std::vector<Random_section>& sections, const std::vector<Chip_float>& edges,
                   const std::vector<uint32_t>& integers, const Float_placement& placement) {
    Run_matrix("18F452", Core_16(edges, integers, placement), sections, edges.size(), integers.size(), Include_path());
}

TEST(Float_routines_16, EveryRoutineAgainstTheHostOnRandomAndEdgeOperands) {
    if (!Require_chip_tools()) return;
    Run_and_check(Sections(Full_matrix_wanted() ? 10000 : 600), Edge_floats(), Edge_integers(), Float_placement{});
}

// Every pair of the values that reach the rare paths, through every
// two-operand routine.
TEST(Float_routines_16, ThePairsOfRarePaths) {
    if (!Require_chip_tools()) return;
    Run_and_check({}, Rare_path_floats(), Edge_integers(), Float_placement{});
}

// The include high in program memory, beyond the reach of the program's
// relative branches, and the float registers outside the access RAM, in
// bank 2, which BSR selects: the routines reach their own labels and the
// registers all the same.
TEST(Float_routines_16, EveryRoutineHighInProgramMemoryWithBankedRegisters) {
    if (!Require_chip_tools()) return;
    auto edges = Edge_floats();
    edges.resize(12);
    Run_and_check(Sections(120), edges, Edge_integers(), Float_placement{.include_at = 0x7000, .registers_at = 0x200});
}

// ---------------------------------------------------------------- work registers

// What each routine may change: its results and its work bytes. The
// compiler loads B before converting an integer into A, so the conversions
// leave B alone; the compares change neither A nor B.
struct Work_case {
    Routine routine;
    Chip_float a;
    uint32_t integer;  // A as an integer for the conversions, else unused
    Chip_float b;
    std::set<std::string> may_change;
};

std::vector<Work_case> Work_cases() {
    const std::set<std::string> a_bytes = {"_AEXP", "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH", "TNC_AARG"};
    auto with = [](std::set<std::string> names, std::initializer_list<const char*> more) {
        for (const char* name : more) names.insert(name);
        return names;
    };
    std::set<std::string> operation;
    for (const auto& name : Register_names())
        if (name != "_FP_FLAGS" && name != "_FP_TEMPB0" && name != "_FP_TEMPB1") operation.insert(name);
    const std::set<std::string> conversion = with(a_bytes, {"_SIGN", "_FP_TEMP"});
    const Chip_float b = To_chip(-0.3f);
    return {
        {Routine::Add, To_chip(1.5f), 0, b, operation},
        {Routine::Sub, To_chip(1.5f), 0, To_chip(1.0e-10f), operation},
        {Routine::Mul, To_chip(1.5f), 0, b, operation},
        {Routine::Div, To_chip(1.5f), 0, b, with(operation, {"_FP_TEMPB1"})},
        {Routine::Int, To_chip(-12345.678f), 0, b, with(a_bytes, {"_SIGN", "_AARGB4"})},
        {Routine::Flo8, {}, 200, b, conversion},
        {Routine::Flo16, {}, 40000, b, conversion},
        {Routine::Flo32, {}, static_cast<uint32_t>(-123456789), b, conversion},
        {Routine::Eq, To_chip(-1.5f), 0, To_chip(-1.5f), {}},
        {Routine::Ge, To_chip(-1.5f), 0, To_chip(-1.25f), {"_FP_TEMPB0"}},
        {Routine::Gt, To_chip(-1.25f), 0, To_chip(-1.5f), {"_FP_TEMPB0"}},
    };
}

bool Is_conversion(Routine r) { return r == Routine::Flo8 || r == Routine::Flo16 || r == Routine::Flo32; }

TEST(Float_routines_16, EachRoutineChangesOnlyItsResultsAndWorkBytes) {
    if (!Require_chip_tools()) return;
    const auto& names = Register_names();
    const auto cases = Work_cases();
    // Each case: every register a byte of its own, the operands loaded, the
    // registers copied to SAVE + 64 * case before the call and to SAVE + 64 *
    // case + 32 after it.
    std::string t = Float_program_head(Processor_lines, 0x20);
    t += "SAVE equ 0x100\n\torg 0\n\tgoto main\n\t#include \"" + Include_path() + "\"\nmain\n";
    auto set = [&t](const std::string& name, uint32_t value) {
        t += "\tmovlw " + Db(value & 255u) + "\n\tmovwf " + name + "\n";
    };
    auto save = [&t, &names](int at) {
        for (std::size_t i = 0; i < names.size(); ++i)
            t += "\tmovff " + names[i] + ",SAVE+" + std::to_string(at + static_cast<int>(i)) + "\n";
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Work_case& c = cases[k];
        for (std::size_t i = 0; i < names.size(); ++i) set(names[i], static_cast<uint32_t>(0x90 + 7 * k + i));
        if (Is_conversion(c.routine)) {
            for (int i = 0; i < 4; ++i) set(names[6 + static_cast<std::size_t>(i)], c.integer >> (24 - 8 * i));
        } else {
            set("_AEXP", c.a.e), set("TNC_AARGHHH", c.a.h), set("TNC_AARGHH", c.a.m), set("TNC_AARGH", c.a.l);
        }
        set("_BEXP", c.b.e), set("TNC_BARGHHH", c.b.h), set("TNC_BARGHH", c.b.m), set("TNC_BARGH", c.b.l);
        save(64 * static_cast<int>(k));
        t += "\tcall " + std::string(Label_of(c.routine)) + "\n";
        save(64 * static_cast<int>(k) + 32);
    }
    t += "done\tbra done\n\tend\n";
    const Simulation sim = Simulate_assembler(t, Simulation_options::For("18F452", "done", 100000));
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (cases[k].may_change.count(names[i])) continue;
            const int at = 0x100 + 64 * static_cast<int>(k) + static_cast<int>(i);
            ASSERT_NE(sim.at(at), -1) << "RAM " << at << " was not read";
            EXPECT_EQ(sim.at(at + 32), sim.at(at)) << Label_of(cases[k].routine) << " changed " << names[i];
        }
    }
}

// ---------------------------------------------------------------- sizes

// The size table of the include's header: each routine's own words and the
// shared pieces (P, N, C) it needs; "(with X)" names a routine its request
// assembles too.
struct Size_entry {
    int words = 0;
    std::string pieces;
    std::string with;
};

struct Size_table {
    std::map<std::string, Size_entry> routines;
    std::map<char, int> pieces;
};

Size_table Read_size_table(const std::string& text) {
    Size_table table;
    const std::regex routine(R"(([A-Z]+@[0-9A-Z]+)\s+(\d+)((?:\s*\+\s*[PNC])*)(?:\s*\(with ([A-Z]+@[0-9A-Z]+)\))?)");
    const std::regex piece(R"(\b([PNC]) \([^)]*\) (\d+))");
    std::size_t end = text.find("\tNOLIST");
    const std::string head = text.substr(0, end);
    const std::size_t table_at = head.find("Size in program words");
    if (table_at == std::string::npos) return table;
    const std::string sizes = head.substr(table_at);
    for (auto it = std::sregex_iterator(sizes.begin(), sizes.end(), routine); it != std::sregex_iterator(); ++it) {
        Size_entry entry;
        entry.words = std::stoi((*it)[2].str());
        for (char c : (*it)[3].str())
            if (c == 'P' || c == 'N' || c == 'C') entry.pieces.push_back(c);
        entry.with = (*it)[4].str();
        table.routines[(*it)[1].str()] = entry;
    }
    for (auto it = std::sregex_iterator(sizes.begin(), sizes.end(), piece); it != std::sregex_iterator(); ++it)
        table.pieces[(*it)[1].str()[0]] = std::stoi((*it)[2].str());
    return table;
}

// The words the include assembles for one request: the routine, the one it
// comes with, and each piece once.
int Table_words(const Size_table& table, const std::string& label) {
    std::set<char> pieces;
    int words = 0;
    for (std::string name = label; !name.empty();) {
        const auto& entry = table.routines.at(name);
        words += entry.words;
        pieces.insert(entry.pieces.begin(), entry.pieces.end());
        name = entry.with;
    }
    for (char piece : pieces) words += table.pieces.at(piece);
    return words;
}

TEST(Float_routines_16, TheSizeTableHoldsWhatEachRequestAssembles) {
    if (!Require_chip_tools()) return;
    const Size_table table = Read_size_table(Read_file(Include_path()));
    ASSERT_EQ(table.routines.size(), std::size(Routines));
    ASSERT_EQ(table.pieces.size(), 3u);
    for (const auto& info : Routines) {
        const std::string label = info.label;
        ASSERT_TRUE(table.routines.count(label)) << label;
        std::string text = "\tprocessor 18f452\n\tradix dec\n\terrorlevel -302\n" + label + "_REQ = 1\n";
        int address = 0x20;
        for (const auto& name : Register_names()) text += name + " equ " + std::to_string(address++) + "\n";
        text += "\torg 0\nfl@first\n\t#include \"" + Include_path() + "\"\nfl@last\n\tend\n";
        const Simulation sim = Simulate_assembler(text, Simulation_options::For("18F452", "fl@last", 1));
        ASSERT_TRUE(sim.assembled) << label << ": " << sim.assembler_errors;
        const int64_t words = (*sim.address("fl@last") - *sim.address("fl@first")) / 2;
        EXPECT_EQ(words, Table_words(table, label)) << label << " alone";
        std::printf("%-10s alone: %lld words\n", label.c_str(), static_cast<long long>(words));
    }
}

}  // namespace
}  // namespace quarlo::test::float_model
