// SWAP of every kind pair in whole programs, compiled by quarlo_cc, assembled
// by gpasm and run in gpsim on the 16F877A (first operands in bank 0, second
// operands in bank 1) and the 12-bit 12F509. Bits are copied into BYTEs
// after the swaps so that they can be read back by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

struct Swap_case {
    const char* what;
    const char* kind1;
    const char* kind2;
    const char* value1;
    const char* value2;
    int64_t expect1;
    int64_t expect2;
    bool dword = false;  // DWORD or FLOAT: 14-bit only
};

const Swap_case Swap_cases[] = {
    {"BYTE with BYTE", "BYTE", "BYTE", "5", "200", 200, 5},
    {"BYTE with WORD", "BYTE", "WORD", "5", "4660", 52, 5},
    {"WORD with BYTE", "WORD", "BYTE", "4660", "5", 5, 52},
    {"WORD with WORD", "WORD", "WORD", "1000", "60000", 60000, 1000},
    {"BYTE with BIT", "BYTE", "BIT", "6", "1", 1, 0},
    {"BIT with BYTE", "BIT", "BYTE", "0", "7", 1, 0},
    {"WORD with BIT", "WORD", "BIT", "4661", "0", 0, 1},
    {"BIT with WORD", "BIT", "WORD", "1", "4660", 0, 1},
    {"BIT with BIT in two banks", "BIT", "VBIT", "1", "0", 0, 1},
    {"BIT of a variable with BYTE", "VBIT", "BYTE", "0", "5", 1, 0},
    {"BYTE with DWORD", "BYTE", "DWORD", "7", "100000", 160, 7, true},
    {"DWORD with BYTE", "DWORD", "BYTE", "100000", "7", 7, 160, true},
    {"WORD with DWORD", "WORD", "DWORD", "300", "100000", 34464, 300, true},
    {"DWORD with WORD", "DWORD", "WORD", "100000", "300", 300, 34464, true},
    {"DWORD with DWORD", "DWORD", "DWORD", "100000", "4000000000", 4000000000, 100000, true},
    {"DWORD with BIT", "DWORD", "BIT", "100001", "0", 0, 1, true},
    {"BIT with DWORD", "BIT", "DWORD", "0", "100001", 1, 0, true},
};

int Width(const std::string& kind) { return kind == "WORD" ? 2 : kind == "DWORD" ? 4 : 1; }

// The name read back for an operand: a bit's BYTE copy.
std::string Read_name(const std::string& kind, const std::string& name) {
    return kind == "BIT" || kind == "VBIT" ? "Q" + name : name;
}

// VBIT: bit 2 of a BYTE variable (Variable.Bit), which lies where its BYTE
// lies; BIT variables share bytes of their own.
std::string Operand_text(const std::string& kind, const std::string& name) {
    return kind == "VBIT" ? name + ".2" : name;
}

Lines Swap_program(const char* device, bool wide, int fillers) {
    Lines p = {std::string("DEVICE ") + device};
    Lines body, copies;
    auto declare = [&](const std::string& name, const std::string& kind) {
        p.push_back("DIM " + name + " AS " + (kind == "VBIT" ? std::string("BYTE") : kind));
        if (kind == "BIT" || kind == "VBIT") {
            p.push_back("DIM Q" + name + " AS BYTE");
            copies.push_back("Q" + name + " = " + Operand_text(kind, name));
        }
    };
    for (size_t n = 0; n < std::size(Swap_cases); ++n)
        if (!Swap_cases[n].dword || wide) declare("X" + std::to_string(n), Swap_cases[n].kind1);
    declare("SB1", "BIT");
    declare("SB2", "BIT");
    if (wide) p.insert(p.end(), {"DIM FA AS FLOAT", "DIM FC AS FLOAT"});
    for (int n = 0; n < fillers; ++n) p.push_back("DIM FILL" + std::to_string(n) + " AS DWORD");
    for (size_t n = 0; n < std::size(Swap_cases); ++n)
        if (!Swap_cases[n].dword || wide) declare("Y" + std::to_string(n), Swap_cases[n].kind2);
    if (wide) p.insert(p.end(), {"DIM FB AS FLOAT", "DIM FD AS FLOAT"});
    for (size_t n = 0; n < std::size(Swap_cases); ++n) {
        if (Swap_cases[n].dword && !wide) continue;
        const std::string x = "X" + std::to_string(n), y = "Y" + std::to_string(n);
        const std::string xt = Operand_text(Swap_cases[n].kind1, x), yt = Operand_text(Swap_cases[n].kind2, y);
        body.push_back(xt + " = " + Swap_cases[n].value1 + " : " + yt + " = " + Swap_cases[n].value2);
        body.push_back("SWAP " + xt + ", " + yt);
    }
    body.insert(body.end(), {"SB1 = 0 : SB2 = 1", "SWAP SB1, SB2"});
    if (wide) body.insert(body.end(), {"FA = 1.5 : FB = -2.25 : FC = 1.5 : FD = -2.25", "SWAP FA, FB"});
    p.insert(p.end(), body.begin(), body.end());
    p.insert(p.end(), copies.begin(), copies.end());
    p.insert(p.end(), {"DONE_HERE:", "END"});
    return p;
}

TEST(Swap_programs_on_chip, EveryKindPairExchanges) {
    if (!Require_chip_tools()) return;
    struct Layout {
        const char* device;
        bool wide;
        int fillers;  // DWORDs between the first and the second operands
    };
    for (const Layout& layout : {Layout{"16F877A", true, 20}, Layout{"12F509", false, 0}}) {
        std::string output;
        const Simulation sim = Simulate_basic(Program_text(Swap_program(layout.device, layout.wide, layout.fillers)),
                                              Simulation_options::For(layout.device, "DONE_HERE"), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << layout.device << "\n" << output << sim.assembler_errors << sim.log;
        if (layout.fillers > 0) {
            EXPECT_NE(sim.address("X0").value_or(0) >> 7, sim.address("Y0").value_or(0) >> 7)
                << layout.device << ": the operands lie in two banks";
        }
        for (size_t n = 0; n < std::size(Swap_cases); ++n) {
            const Swap_case& c = Swap_cases[n];
            if (c.dword && !layout.wide) continue;
            const std::string x = "X" + std::to_string(n), y = "Y" + std::to_string(n);
            EXPECT_EQ(Value_by_byte_names(sim, Read_name(c.kind1, x), Width(c.kind1)), c.expect1) << layout.device << ": " << c.what;
            EXPECT_EQ(Value_by_byte_names(sim, Read_name(c.kind2, y), Width(c.kind2)), c.expect2) << layout.device << ": " << c.what;
        }
        EXPECT_EQ(sim.byte("QSB1"), 1) << layout.device << ": two bits in one bank";
        EXPECT_EQ(sim.byte("QSB2"), 0) << layout.device << ": two bits in one bank";
        if (layout.wide) {
            EXPECT_EQ(Value_by_byte_names(sim, "FA", 4), Value_by_byte_names(sim, "FD", 4)) << "FLOAT with FLOAT, all four bytes";
            EXPECT_EQ(Value_by_byte_names(sim, "FB", 4), Value_by_byte_names(sim, "FC", 4)) << "FLOAT with FLOAT, all four bytes";
            EXPECT_NE(Value_by_byte_names(sim, "FA", 4), Value_by_byte_names(sim, "FB", 4));
        }
    }
}

// The messages: a FLOAT with another kind in either order, a float constant,
// a missing operand, a missing comma, an array and a label.
TEST(Swap_statement_messages, RefusedPairsAreReported) {
    Chip_program chip;
    EXPECT_FALSE(chip.Compile({"DEVICE 16F877A", "DIM B1 AS BYTE", "DIM F1 AS FLOAT", "DIM A1[4] AS BYTE",
                               "SWAP F1, B1", "SWAP B1, F1", "SWAP B1, 2.5", "SWAP B1", "SWAP B1 B1",
                               "SWAP A1, B1", "LBL:", "SWAP B1, LBL", "END"}));
    const std::string unsupported = " is an unsupported variable type/value at this position! ***";
    const Lines expected = {
        "Error at Line [5]\tIn file [prog.bas]\t\t*** FLOAT" + unsupported,
        "Error at Line [6]\tIn file [prog.bas]\t\t*** FLOAT" + unsupported,
        "Error at Line [7]\tIn file [prog.bas]\t\t*** FLOAT" + unsupported,
        "Error at Line [8]\tIn file [prog.bas]\t\t*** Comma missing, or command terminated incorrectly! ***",
        "Error at Line [9]\tIn file [prog.bas]\t\t*** Comma missing, or command terminated incorrectly! ***",
        "Error at Line [10]\tIn file [prog.bas]\t\t*** ARRAY" + unsupported,
        "Error at Line [12]\tIn file [prog.bas]\t\t*** LABEL" + unsupported,
    };
    EXPECT_EQ(chip.Result_lines_starting("Error at"), expected) << chip.Report();
}

// A constant is the address of the register SWAP exchanges: the last
// byte of the part's RAM by number, by SYMBOL and as a constant expression
// exchanges with a BYTE on the chip; an address the part has no RAM or
// register at (past its data memory, negative, past 32 bits, by name or
// folded) is refused on its line, naming the address, never the register
// its low bits would name.
TEST(Swap_programs_on_chip, AConstantAddressIsARegisterOfThePartOrRefused) {
    if (!Require_chip_tools()) return;
    struct Part {
        const char* device;
        int last;      // the highest address of RAM it has
        int past;      // an address its data memory does not reach
    };
    for (const Part& part : {Part{"12F509", 63, 128}, Part{"16F877A", 0x1EF, 600}, Part{"18F452", 0x5FF, 0x600}}) {
        SCOPED_TRACE(part.device);
        const std::string last = std::to_string(part.last);
        Chip_program chip;
        ASSERT_TRUE(chip.Compile({"DEVICE " + std::string(part.device), "DIM V AS BYTE AT " + last, "DIM B1 AS BYTE",
                                  "DIM B2 AS BYTE",
                                  "SYMBOL KL = " + last, "V = 7 : B1 = 9", "SWAP " + last + ", B1",
                                  "SWAP B1, KL", "SWAP " + std::to_string(part.last - 1) + " + 1, B1", "B2 = V", "DONE_HERE:",
                                  "END"}))
            << chip.Report();
        const Simulation sim = chip.Run(part.device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("B2"), 9) << "three exchanges";
        EXPECT_EQ(sim.byte("B1"), 7);

        const std::string past = std::to_string(part.past);
        const std::string device = part.device;
        Chip_program refused;
        EXPECT_FALSE(refused.Compile({"DEVICE " + device, "DIM B1 AS BYTE", "SYMBOL KP = 4294967297",
                                      "SYMBOL KN = -5", "SWAP " + past + ", B1", "SWAP B1, -5", "SWAP 4294967297, B1",
                                      "SWAP B1, KP", "SWAP KN, B1", "SWAP B1, 4294967295 + 2", "END"}));
        const auto error = [&](int line, const std::string& what, const std::string& address) {
            return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** SWAP " + what + ": the " +
                   device + " has no RAM at address " + address + "! ***";
        };
        const Lines expected = {error(5, past, past),
                                error(6, "-5", "-5"),
                                error(7, "4294967297", "4294967297"),
                                error(8, "4294967297", "4294967297"),
                                error(9, "KN", "-5"),
                                error(10, "4294967295 + 2", "4294967297")};
        EXPECT_EQ(refused.Result_lines_starting("Error at"), expected) << refused.Report();
    }
}

}  // namespace
}  // namespace quarlo::test
