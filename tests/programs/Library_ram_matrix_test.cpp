// The library's own RAM bytes lie where its code reaches them, whatever AT
// claims, on the chip (gpsim): in bank 0 (the access bank on the 16-bit
// core), the runs a routine walks through FSR (the 12-bit GOSUB stack, the
// BCD bytes PP7..PP8 and PP2..PP3) one byte after another, the interrupt's
// save bytes at their fixed place.
//   - AT claims that leave exactly the bytes the library needs: the program
//     gives the right values; one byte fewer: "Too many SYSTEM variables"
//     and a line naming the claims. Never a wrong value.
//   - One claim on each byte of each FSR run: the run moves whole.
//   - A claim on a context-save byte is refused; a claim on a shared-RAM
//     mirror claims the byte it mirrors; a scalar AT that runs onto a
//     device register is refused; an AT address that is no address is one
//     error on its line.
// With QUARLO_FULL_MATRIX set, a single claim goes on every byte of the
// system bank in turn (every seventh byte otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "support/Simulator.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "symbols/Variable_table.h"

// The file's names live in a namespace of their own: the folder's test
// files are compiled a few at a time as one unit.
namespace quarlo::test::library_ram {
namespace {

using Lines = std::vector<std::string>;

struct Expected_value {
    std::string name;  // the variable's assembler name
    int size;          // bytes
    int64_t value;
};

// One thing the library does for a program: its declarations, its handler
// (before START), its statements, its subroutines (after the stop label)
// and the values it leaves.
struct Workload {
    std::string name;
    Lines declarations;
    Lines handler;
    Lines statements;
    Lines subroutines;
    std::vector<Expected_value> expected;
    bool handler_runs = false;  // the handler's counter must have moved
};

bool Is_core_12(const std::string& device) { return device == "12F509" || device == "16F505"; }
bool Is_core_16(const std::string& device) { return device == "18F452"; }

Workload Division(const std::string& device) {
    if (Is_core_12(device))  // no DWORD on the 12-bit core
        return {"a WORD division", {"DIM WN AS WORD", "DIM WQ AS WORD"}, {}, {"WN = 60000", "WQ = WN / 60"}, {},
                {{"WQ", 2, 1000}}};
    return {"a DWORD division", {"DIM DN AS DWORD", "DIM DQ AS DWORD"}, {}, {"DN = 3000000", "DQ = DN / 7"}, {},
            {{"DQ", 4, 428571}}};
}

// Four GOSUBs deep: every level leaves its mark before and after the next,
// so a return to the wrong place or a lost slot changes the trail (or never
// comes back).
Workload Gosub_chain(const std::string&) {
    Lines subroutines;
    for (int level = 1; level <= 4; ++level) {
        subroutines.push_back("GS" + std::to_string(level) + ":");
        subroutines.push_back("GT = GT * 2 + 1");
        if (level < 4) subroutines.insert(subroutines.end(), {"GOSUB GS" + std::to_string(level + 1), "GT = GT * 2"});
        subroutines.push_back("RETURN");
    }
    return {"a GOSUB chain four deep", {"DIM GT AS BYTE"}, {}, {"GT = 0", "GOSUB GS1", "GT = GT + 100"}, subroutines,
            {{"GT", 1, 220}}};
}

Workload Bcd(const std::string&) {
    return {"BIN2BCD and BCD2BIN",
            {"DIM BD AS DWORD", "DIM BE AS DWORD", "DIM BA[5] AS BYTE"},
            {},
            {"BD = 1234567890", "BIN2BCD BD, BA", "BCD2BIN BA, BE"},
            {},
            {{"BE", 4, 1234567890},
             {"BA#0", 1, 0x12},
             {"BA#1", 1, 0x34},
             {"BA#2", 1, 0x56},
             {"BA#3", 1, 0x78},
             {"BA#4", 1, 0x90}}};
}

// Timer0 interrupts every 2048 cycles (prescaler 1:8) into a handler that
// divides, while the main program divides too.
Workload Handler(const std::string& device) {
    return {"a handler that divides",
            {"DIM HT AS WORD", "DIM HQ AS WORD", "DIM HN AS WORD", "DIM HM AS WORD", "DIM HBAD AS WORD"},
            {"ON_INTERRUPT GOTO ISR", "GOTO START", "ISR:", "  INTCON.2 = 0", "  HT = HT + 1", "  HQ = HT / 3",
             "  CONTEXT RESTORE"},
            {"HM = 7", Is_core_16(device) ? "T0CON = %11000010" : "OPTION_REG = %10000010", "INTCON = %10100000",
             "FOR HN = 1 TO 300", "  IF (HN * HM) / HM <> HN THEN HBAD = HBAD + 1", "NEXT", "INTCON = 0"},
            {},
            {{"HBAD", 2, 0}, {"HN", 2, 301}},
            true};
}

std::vector<Workload> Workloads_of(const std::string& device) {
    std::vector<Workload> all = {Division(device), Gosub_chain(device)};
    if (!Is_core_12(device)) all.insert(all.end(), {Bcd(device), Handler(device)});
    return all;
}

// The workloads as one program.
Workload Combined(const std::vector<Workload>& workloads) {
    Workload all{"all its workloads", {}, {}, {}, {}, {}};
    for (const Workload& w : workloads) {
        all.name += ", " + w.name;
        auto append = [](Lines& to, const Lines& from) { to.insert(to.end(), from.begin(), from.end()); };
        append(all.declarations, w.declarations);
        append(all.handler, w.handler);
        append(all.statements, w.statements);
        append(all.subroutines, w.subroutines);
        all.expected.insert(all.expected.end(), w.expected.begin(), w.expected.end());
        all.handler_runs = all.handler_runs || w.handler_runs;
    }
    return all;
}

// The program: the claims first, the watchdog off (the handler's program
// runs longer than its period).
Lines Program(const std::string& device, const Lines& claims, const Workload& w) {
    Lines p = {"DEVICE " + device};
    if (Is_core_16(device)) p.insert(p.end(), {"ASM", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"});
    else if (!Is_core_12(device)) p.push_back("CONFIG HS_OSC, WDT_OFF, PWRTE_ON, LVP_OFF");
    p.insert(p.end(), claims.begin(), claims.end());
    p.insert(p.end(), w.declarations.begin(), w.declarations.end());
    if (!w.handler.empty()) {
        p.insert(p.end(), w.handler.begin(), w.handler.end());
        p.push_back("START:");
    }
    p.insert(p.end(), w.statements.begin(), w.statements.end());
    p.insert(p.end(), {"FIN:", "GOTO FIN"});
    p.insert(p.end(), w.subroutines.begin(), w.subroutines.end());
    return p;
}

// The bank the library keeps its bytes in, as the last compile left the
// device (bank 0's end lowered by the context-save bytes).
struct System_bank {
    int first;
    int last;
};

System_bank System_bank_of_last_compile() {
    if (Device.Device_core == 18) return {Device.BANKA_START, Device.BANKA_END};
    // Bank 0 up to the bytes kept at its top (the context-save bytes).
    return {Device.BANK_START[0], Variable_bank_end(0)};
}

// The runs walked through FSR that the last compile declared, and the
// address of each byte.
std::vector<std::vector<std::string>> Fsr_runs_of_last_compile() {
    const std::vector<std::vector<std::string>> runs =
        Device.Device_core == 12 ? std::vector<std::vector<std::string>>{{"S@ST", "S@ST1", "S@ST2", "S@ST3"}}
                                 : std::vector<std::vector<std::string>>{{"PP7", "PP7H", "PP7HH", "PP7HHH", "PP8"},
                                                                         {"PP2", "PP2H", "PP2HH", "PP2HHH", "PP3"}};
    std::vector<std::vector<std::string>> present;
    for (const auto& run : runs)
        if (std::all_of(run.begin(), run.end(), [](const std::string& n) { return Find_variable_entry(n) >= 0; }))
            present.push_back(run);
    return present;
}

int Address_of(const std::string& name) {
    const int32_t index = Find_variable_entry(name);
    return index < 0 ? -1 : Symbols.Variable_table[static_cast<size_t>(index)].address;
}

int Library_bytes_of_last_compile() {
    int count = 0;
    for (const Variable_entry& e : Symbols.Variable_table)
        if (e.declaration_kind == Decl_system || (e.declaration_kind == Decl_handler_save && Device.Device_core != 18))
            ++count;
    return count;
}

// AT claims on every byte of the bank but `free`: one declaration per run
// of claimed bytes (a BYTE or a BYTE array), each given the mark 90 in its
// first byte by the program.
struct Claims {
    Lines declarations;
    Lines marks;
    std::vector<std::string> names;
};

Claims Claims_except(const System_bank& bank, const std::set<int>& free) {
    Claims claims;
    for (int address = bank.first; address <= bank.last;) {
        if (free.count(address) != 0) {
            ++address;
            continue;
        }
        int end = address;
        while (end + 1 <= bank.last && free.count(end + 1) == 0) ++end;
        const std::string name = "CL" + std::to_string(claims.names.size());
        const int length = end - address + 1;
        claims.declarations.push_back(length == 1 ? "DIM " + name + " AS BYTE AT " + std::to_string(address)
                                                  : "DIM " + name + "[" + std::to_string(length) +
                                                        "] AS BYTE AT " + std::to_string(address));
        claims.marks.push_back(length == 1 ? name + " = 90" : name + "[0] = 90");
        claims.names.push_back(name);
        address = end + 1;
    }
    return claims;
}

// `count` free bytes of the bank: a block of `block` bytes at its end (room
// for the FSR runs) and the others single, every other byte from its start
// (one after another where the bank has no room for the gaps).
std::set<int> Free_bytes(const System_bank& bank, int count, int block) {
    std::set<int> free;
    for (int n = 0; n < block; ++n) free.insert(bank.last - n);
    const int singles = count - block;
    const int room = bank.last - block - bank.first + 1;
    const int step = 2 * singles - 1 <= room ? 2 : 1;
    for (int n = 0; n < singles; ++n) free.insert(bank.first + n * step);
    return free;
}

// The numbers of "Too many SYSTEM variables. N available. M used."; nullopt
// when the result has no such line.
std::optional<std::pair<int, int>> Too_many_system_variables(const Lines& result) {
    for (const auto& line : result) {
        const auto at = line.find("Too many SYSTEM variables. ");
        if (at == std::string::npos) continue;
        int available = 0, used = 0;
        if (std::sscanf(line.c_str() + at, "Too many SYSTEM variables. %d available. %d used.", &available, &used) ==
            2)
            return std::make_pair(available, used);
    }
    return std::nullopt;
}

void Expect_values(const Simulation& sim, const Workload& w, const std::string& where) {
    for (const Expected_value& e : w.expected)
        EXPECT_EQ(sim.value(e.name, e.size), e.value) << where << ": " << e.name;
    if (w.handler_runs) {
        EXPECT_GT(sim.value("HT", 2), 10) << where << ": the handler ran too seldom to show anything";
        EXPECT_EQ(sim.value("HQ", 2), sim.value("HT", 2) / 3) << where << ": the handler's quotient";
    }
}

// Runs the compiled program to FIN and checks the workload's values and the
// marks of the claims.
void Run_and_check(const Chip_program& program, const std::string& device, const Workload& w, const Claims& claims,
                   const std::string& where) {
    const Simulation sim = program.Run(device, "FIN", 3000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << ": did not reach FIN\n" << sim.log;
    Expect_values(sim, w, where);
    for (const std::string& name : claims.names) EXPECT_EQ(sim.byte(name), 90) << where << ": the claim " << name;
}

// A row of the table: claims that leave exactly the bytes the library needs
// (found by compiling), then one byte fewer.
void Exact_and_one_fewer(const std::string& device, const Workload& w) {
    const std::string where = device + ", " + w.name;
    Chip_program plain;
    ASSERT_TRUE(plain.Compile(Program(device, {}, w))) << where << plain.Report();
    const System_bank bank = System_bank_of_last_compile();
    int block = 0;
    for (const auto& run : Fsr_runs_of_last_compile()) block += static_cast<int>(run.size());
    int need = Library_bytes_of_last_compile();
    auto program_with = [&](int free_count, Claims& claims) {
        claims = Claims_except(bank, Free_bytes(bank, free_count, block));
        Workload marked = w;
        marked.statements.insert(marked.statements.begin(), claims.marks.begin(), claims.marks.end());
        return Program(device, claims.declarations, marked);
    };
    Claims claims;
    Chip_program exact;
    bool compiled = false;
    for (int attempt = 0; attempt < 4 && !compiled; ++attempt) {
        compiled = exact.Compile(program_with(need, claims));
        if (compiled) break;
        const auto numbers = Too_many_system_variables(exact.Result());
        ASSERT_TRUE(numbers.has_value()) << where << ": " << need << " bytes left" << exact.Report();
        ASSERT_GT(numbers->second, need) << where << ": the library's " << numbers->second << " bytes did not fit "
                                         << need << " free bytes" << exact.Report();
        need = numbers->second;
    }
    ASSERT_TRUE(compiled) << where << exact.Report();
    Run_and_check(exact, device, w, claims, where + ", " + std::to_string(need) + " bytes left");

    // While one byte fewer still compiles (the first guess was more than the
    // library needs), its values must be right, and the need is one less.
    Chip_program fewer;
    while (need > 1 && fewer.Compile(program_with(need - 1, claims))) {
        --need;
        Run_and_check(fewer, device, w, claims, where + ", " + std::to_string(need) + " bytes left");
    }
    const Lines result = fewer.Result();
    const auto numbers = Too_many_system_variables(result);
    ASSERT_TRUE(numbers.has_value()) << where << ", one byte fewer" << fewer.Report();
    EXPECT_EQ(numbers->first, bank.last - bank.first + 1) << where << ": the bank's size" << fewer.Report();
    EXPECT_EQ(numbers->second, need) << where << fewer.Report();
    const std::string bank_name = device == "18F452" ? "the access bank" : "bank 0";
    const auto claims_line = std::find_if(result.begin(), result.end(), [](const std::string& line) {
        return line.find("variables placed AT an address take") != std::string::npos;
    });
    ASSERT_NE(claims_line, result.end()) << where << fewer.Report();
    // The second line goes on from the first: of those bytes the claims
    // take all but need - 1, too few for the library's need.
    const int size = bank.last - bank.first + 1;
    const std::string statement = "\t'Of those " + std::to_string(size) + " bytes, in " + bank_name +
                                  ", variables placed AT an address take " + std::to_string(size - (need - 1)) +
                                  ": " + std::to_string(need - 1) + " remain for the library's " +
                                  std::to_string(need) +
                                  ", which must lie there, some of them in consecutive bytes. Placed AT there: CL0";
    EXPECT_EQ(claims_line->substr(0, statement.size()), statement) << *claims_line;
}

// A claim on each byte of each FSR run the workload's library walks: the
// run lies whole elsewhere, the values are right and the claim keeps its
// value.
void Claim_on_each_run_byte(const std::string& device, const Workload& w) {
    Chip_program plain;
    ASSERT_TRUE(plain.Compile(Program(device, {}, w))) << device << plain.Report();
    std::vector<std::pair<std::string, int>> targets;
    const auto runs = Fsr_runs_of_last_compile();
    ASSERT_FALSE(runs.empty()) << device << ", " << w.name << ": no FSR run";
    for (const auto& run : runs)
        for (const std::string& name : run) targets.emplace_back(name, Address_of(name));
    for (const auto& [name, address] : targets) {
        const std::string where = device + ", " + w.name + ", XC AT " + std::to_string(address) + " (" + name + ")";
        Workload marked = w;
        marked.statements.insert(marked.statements.begin(), "XC = 77");
        Chip_program program;
        ASSERT_TRUE(program.Compile(Program(device, {"DIM XC AS BYTE AT " + std::to_string(address)}, marked)))
            << where << program.Report();
        for (const auto& run : Fsr_runs_of_last_compile())
            for (std::size_t n = 1; n < run.size(); ++n)
                EXPECT_EQ(Address_of(run[n]), Address_of(run[0]) + static_cast<int>(n)) << where << ": " << run[n];
        const Simulation sim = program.Run(device, "FIN", 3000000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        Expect_values(sim, w, where);
        EXPECT_EQ(sim.byte("XC"), 77) << where;
    }
}

const char* const Parts[] = {"16F877A", "16F628A", "12F509", "16F505", "18F452"};

// Every workload of every part, with the claims that leave exactly the
// library's bytes and with one byte fewer.
TEST(Library_ram_matrix, ClaimsThatLeaveExactlyTheLibrarysBytesAndOneFewer) {
    if (!Require_chip_tools()) return;
    for (const char* device : Parts)
        for (const Workload& w : Workloads_of(device)) Exact_and_one_fewer(device, w);
}

// One BYTE claim on a byte of the system bank, with all the part's
// workloads in one program: the values are right and the claim keeps its
// value. Every seventh byte of the bank; every byte with
// QUARLO_FULL_MATRIX set.
TEST(Library_ram_matrix, OneClaimAnywhereInTheSystemBank) {
    if (!Require_chip_tools()) return;
    const int step = Full_matrix_wanted() ? 1 : 7;
    for (const char* device : Parts) {
        const Workload all = Combined(Workloads_of(device));
        Chip_program plain;
        ASSERT_TRUE(plain.Compile(Program(device, {}, all))) << device << plain.Report();
        const System_bank bank = System_bank_of_last_compile();
        for (int address = bank.first; address <= bank.last; address += step) {
            const std::string where = std::string(device) + ", XC AT " + std::to_string(address);
            Workload marked = all;
            marked.statements.insert(marked.statements.begin(), "XC = 77");
            Chip_program program;
            ASSERT_TRUE(program.Compile(Program(device, {"DIM XC AS BYTE AT " + std::to_string(address)}, marked)))
                << where << program.Report();
            const Simulation sim = program.Run(device, "FIN", 3000000);
            ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
            Expect_values(sim, all, where);
            EXPECT_EQ(sim.byte("XC"), 77) << where;
        }
    }
}

// The 12-bit core has neither BCD conversions nor interrupts: the
// programs are refused (on their lines, with a claim too: the system
// bytes the refused lines would have needed add no message of their own).
TEST(Library_ram_matrix, TheTwelveBitCoreRefusesBcdAndHandlers) {
    for (const char* device : {"12F509", "16F505"}) {
        Chip_program bcd;
        EXPECT_FALSE(bcd.Compile(Program(device, {"DIM CL0[6] AS BYTE AT 16"}, Bcd(device)))) << device;
        const Lines errors = bcd.Result_lines_starting("Error at");
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
            return line.find("not supported with 12-bit core devices") != std::string::npos;
        })) << device << bcd.Report();
        Chip_program handler;
        EXPECT_FALSE(handler.Compile(Program(device, {}, Handler(device)))) << device;
        EXPECT_EQ(handler.Result().front(), "ERROR") << device << handler.Report();
    }
}

TEST(Library_ram_matrix, AClaimOnEachByteOfEachFsrRunMovesTheRunWhole) {
    if (!Require_chip_tools()) return;
    for (const std::string device : Parts)
        Claim_on_each_run_byte(device, Is_core_12(device) ? Gosub_chain(device) : Bcd(device));
}

// 0x7C..0x7F hold the interrupt's save bytes on the 16F877A and the
// 16F628A: a claim on any of them (or on its mirror, a WORD from 0x7B, an
// array from 0x7A whose third byte is 0x7C, laid NON_BANKED or not) is
// refused naming the address, never laid past them at the next bank's
// start; 0x7B itself is free RAM, and an array from 0x7A that ends there
// holds its elements.
TEST(Library_ram_matrix, AClaimOnAContextSaveByteIsRefused) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F628A"}) {
        const Workload w = Handler(device);
        struct Claim_case {
            std::string declaration;
            int refused_address;  // -1: compiles and runs
        };
        const Claim_case cases[] = {{"DIM XC AS BYTE AT $7B", -1}, {"DIM XC AS BYTE AT $7C", 0x7C},
                                    {"DIM XC AS BYTE AT $7D", 0x7D}, {"DIM XC AS BYTE AT $7E", 0x7E},
                                    {"DIM XC AS BYTE AT $7F", 0x7F}, {"DIM XC AS WORD AT $7B", 0x7C},
                                    {"DIM XC AS BYTE AT $FE", 0x7E}, {"DIM XC[3] AS BYTE AT $7A", 0x7C},
                                    {"DIM XC[2] AS BYTE AT $7A", -1},
                                    {"DIM XC[3] AS BYTE AT $7A NON_BANKED", 0x7C}};
        for (const Claim_case& c : cases) {
            const std::string where = std::string(device) + ", " + c.declaration;
            Workload marked = w;
            marked.statements.insert(marked.statements.begin(), c.declaration.find('[') != std::string::npos
                                                                     ? "XC[0] = 77"
                                                                     : "XC = 77");
            const Lines program_lines = Program(device, {c.declaration}, marked);
            if (c.refused_address < 0) {
                Chip_program program;
                ASSERT_TRUE(program.Compile(program_lines)) << where << program.Report();
                const Simulation sim = program.Run(device, "FIN", 3000000);
                ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
                Expect_values(sim, w, where);
                EXPECT_EQ(sim.byte("XC"), 77) << where;
                continue;
            }
            const std::string error = Only_error(program_lines);
            EXPECT_EQ(error, "Error at Line [3]\tIn file [prog.bas]\t\t*** AT address " +
                                 std::to_string(c.refused_address) +
                                 " is one of the interrupt's save bytes (124 to 127): the interrupt saves its "
                                 "registers there. Choose another address! ***")
                << where;
        }
    }
}

// An AT on a shared-RAM mirror claims the byte it mirrors: X lies there
// (its equate gives that byte), no later variable is placed on it, and the
// program reads back what it wrote. The padding fills bank 0 so that the
// later variables would reach the mirrored byte.
TEST(Library_ram_matrix, AnAtOnASharedRamMirrorClaimsTheByteItMirrors) {
    if (!Require_chip_tools()) return;
    struct Mirror_case {
        const char* device;
        const char* declaration;
        int low;   // the byte X's low byte lies on
        int high;  // and its high byte (-1 for a BYTE)
        int padding;
    };
    const Mirror_case cases[] = {
        {"16F877A", "DIM X AS WORD AT $1F0", 0x70, 0x71, 60},  {"16F877A", "DIM X AS WORD AT $F0", 0x70, 0x71, 60},
        {"16F877A", "DIM X AS WORD AT $170", 0x70, 0x71, 60},  {"16F877A", "DIM X AS WORD AT $1EF", 0x1EF, 0x70, 60},
        {"16F628A", "DIM X AS WORD AT $F0", 0x70, 0x71, 60},   {"16F628A", "DIM X AS WORD AT $170", 0x70, 0x71, 60},
        {"16F628A", "DIM X AS WORD AT $1F0", 0x70, 0x71, 60},  {"12F509", "DIM X AS BYTE AT $2A", 0x0A, -1, 0},
        {"16F505", "DIM X AS BYTE AT $48", 0x08, -1, 0},
    };
    for (const Mirror_case& c : cases) {
        const std::string where = std::string(c.device) + ", " + c.declaration;
        const bool word = c.high >= 0;
        Lines lines = {"DEVICE " + std::string(c.device), c.declaration};
        if (c.padding > 0) lines.push_back("DIM PAD[" + std::to_string(c.padding) + "] AS BYTE");
        for (int n = 0; n < 8; ++n) lines.push_back("DIM Y" + std::to_string(n) + " AS BYTE");
        lines.push_back(word ? "X = 4660" : "X = 52");
        for (int n = 0; n < 8; ++n) lines.push_back("Y" + std::to_string(n) + " = " + std::to_string(n + 1));
        lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << where << program.Report();
        EXPECT_EQ(Address_of("_X"), c.low) << where;
        if (word) {
            EXPECT_EQ(Address_of("_XH"), c.high) << where;
        }
        for (const Variable_entry& e : Symbols.Variable_table) {
            if (e.declaration_kind == Decl_user || e.declaration_kind == Decl_system ||
                e.declaration_kind == Decl_byte_array_element) {
                EXPECT_TRUE(e.address != c.low && e.address != c.high) << where << ": " << e.name << " on X";
            }
        }
        const Simulation sim = program.Run(c.device, "FIN", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        EXPECT_EQ(sim.at(c.low) + (word ? 256 * sim.at(c.high) : 0), word ? 4660 : 52) << where;
        for (int n = 0; n < 8; ++n) EXPECT_EQ(sim.byte("Y" + std::to_string(n)), n + 1) << where;
    }
}

// The 18F13K50 has RAM banks 0 and 2 but no bank 1: the library's bytes
// lie in its access bank (0 to 95) and the variables after them in bank 0,
// not from bank 2's start.
TEST(Library_ram_matrix, APartWithoutBankOneKeepsTheLibraryInTheAccessBank) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 18F13K50", "DIM DN AS DWORD", "DIM DQ AS DWORD", "DN = 3000000",
                                 "DQ = DN / 7", "FIN:", "GOTO FIN"}))
        << program.Report();
    for (const Variable_entry& e : Symbols.Variable_table) {
        if (e.declaration_kind == Decl_system) {
            EXPECT_LE(e.address, 95) << e.name;
        }
        if (e.declaration_kind == Decl_user) {
            EXPECT_LE(e.address, 255) << e.name;
        }
    }
}

// What an AT address may be: a number, a constant or a device register; a
// scalar that begins in RAM may not run onto a device register. Each fault
// is one error on its line, never an internal error.
TEST(Library_ram_matrix, AtAddressForms) {
    struct Form_case {
        const char* device;
        Lines lines;       // after DEVICE
        const char* error;  // the error's text; "" when it compiles
    };
    const Form_case cases[] = {
        {"16F877A", {"DIM B AS BYTE", "DIM X AS BYTE AT B", "X = 1"},
         "AT needs an address: 'B' is a variable, not an address. A second name for it is declared with VAR"},
        {"18F452", {"DIM BB AS WORD", "DIM X AS BYTE AT BB + 1", "X = 1"},
         "AT needs an address: 'BB' is a variable, not an address. A second name for it is declared with VAR"},
        {"12F509", {"DIM BA[4] AS BYTE", "DIM X AS BYTE AT BA", "X = 1"},
         "AT needs an address: 'BA' is a variable, not an address. A second name for it is declared with VAR"},
        {"16F877A", {"GOTO L1", "DIM X AS BYTE AT L1", "L1:", "X = 1"},
         "AT needs an address: 'L1' is a label, not a RAM address"},
        {"16F877A", {"DIM X AS BYTE AT $", "X = 1"}, "AT needs an address: '$' without hex digits is no address"},
        {"16F877A", {"DIM X AS BYTE AT 1.5", "X = 1"}, "AT needs an address: 1.5 is a fraction, not an address"},
        {"16F877A", {"DIM X[4] AS BYTE AT 40.5", "X[0] = 1"},
         "AT needs an address: 40.5 is a fraction, not an address"},
        {"16F877A", {"DIM X AS BYTE AT 4294967296", "X = 1"},
         "AT address 4294967296 is outside the device's RAM. Only 0 to 511 allowed"},
        {"16F877A", {"DIM X AS BYTE AT -1", "X = 1"}, "AT address -1 is outside the device's RAM. Only 0 to 511 allowed"},
        {"16F877A", {"DIM X AS BYTE AT $10000", "X = 1"},
         "AT address 65536 is outside the device's RAM. Only 0 to 511 allowed"},
        {"16F877A", {"DIM WX AS WORD AT 127", "WX = 4660"},
         "WORD Variable 'WX' AT address 127 runs onto the device register at address 128. Choose an address whose 2 "
         "bytes are all RAM"},
        {"16F877A", {"DIM DX AS DWORD AT $7D", "DX = 1"},
         "DWORD Variable 'DX' AT address 125 runs onto the device register at address 128. Choose an address whose 4 "
         "bytes are all RAM"},
        {"18F452", {"DIM WX AS WORD AT $5FF", "WX = 1"},
         "WORD Variable 'WX' AT address 1535 runs onto address 1536, which holds neither RAM nor a register of the "
         "18F452. Choose an address whose 2 bytes are all RAM"},
        {"16F877A", {"SPOT CON $40", "DIM X AS BYTE AT SPOT", "X = 1"}, ""},
        {"16F877A", {"DIM X AS BYTE AT PORTB", "X = 1"}, ""},
        {"16F877A", {"DIM X AS WORD AT $7E", "X = 1"}, ""},
        {"16F877A", {"DIM X AS WORD AT (16 * 4) + 1", "X = 1"}, ""},
    };
    for (const Form_case& c : cases) {
        Lines lines = {"DEVICE " + std::string(c.device)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("END");
        const std::string where = std::string(c.device) + ": " + c.lines[c.lines.size() - 2];
        if (std::string(c.error).empty()) {
            Chip_program program;
            EXPECT_TRUE(program.Compile(lines)) << where << program.Report();
            continue;
        }
        const std::string error = Only_error(lines);
        EXPECT_NE(error.find(std::string("*** ") + c.error + "! ***"), std::string::npos) << where << "\n" << error;
    }
}

}  // namespace
}  // namespace quarlo::test::library_ram
