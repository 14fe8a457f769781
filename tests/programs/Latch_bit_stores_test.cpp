// On the 16-bit core every statement that stores into a port's pin sets or
// clears it in the port's latch (LATB for PORTB.0), as the assignment does.
// A Bsf or Bcf of PORTB reads every pin of the port and writes the levels
// read back into the latch: on the 18F4550, whose RB0..RB4 are analogue at
// reset and read 0, a 1 latched on RB1 was lost by READ PORTB.0, SWAP
// PORTB.0, B, LOOKUP ..., PORTB.0, SET PORTB.0, SETBIT PORTB, I and the
// like. Two checks:
//   - on the chip (gpsim, 18F4550): LATB.1 set by an assignment, then each
//     statement stores 1 (and, from a latched 1, 0) into PORTB.0; LATB keeps
//     bit 1 and takes the value in bit 0;
//   - in the assembler text (18F452 and 18F4550): no statement that stores
//     into PORTB.0, or sets a bit of PORTB chosen at run time, writes PORTB;
//     each writes LATB. Tests of the pin (Btfsc PORTB,0) stay on the port.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Latch_row {
    const char* store_1;  // the statement that stores 1 into PORTB.0
    const char* store_0;  // the one that stores 0
};

// V = the value, BT = the value, I = 0; DATA 0, 1 is read from its offset
// V; TOGGLE starts from the other level.
const Latch_row Latch_rows[] = {
    {"PORTB.0 = V", "PORTB.0 = V"},  // the assignment, as the control
    {"RESTORE V : READ PORTB.0", "RESTORE V : READ PORTB.0"},
    {"LOOKUP V, [0, 1], PORTB.0", "LOOKUP V, [0, 1], PORTB.0"},
    {"PORTB.0 = LOOKUP V, [0, 1]", "PORTB.0 = LOOKUP V, [0, 1]"},
    {"SWAP PORTB.0, BT", "SWAP PORTB.0, BT"},
    {"SWAP BT, PORTB.0", "SWAP BT, PORTB.0"},
    {"SET PORTB.0", "CLEAR PORTB.0"},
    {"SETBIT PORTB, 0", "CLEARBIT PORTB, 0"},
    {"SETBIT PORTB, I", "CLEARBIT PORTB, I"},
    {"LOADBIT PORTB, I, V", "LOADBIT PORTB, I, V"},
    {"LOADBIT PORTB, 0, BT", "LOADBIT PORTB, 0, BT"},
    {"TOGGLE PORTB.0", "TOGGLE PORTB.0"},
};

std::string Latch_name(std::size_t n, int value) { return "R" + std::to_string(n) + "V" + std::to_string(value); }

TEST(Latch_bit_stores, EachStatementIntoAPortPinKeepsTheOtherPinsLatchedLevels) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DEVICE 18F4550", "DIM V AS BYTE", "DIM I AS BYTE", "DIM BT AS BIT",
                                      "DATA 0, 1"};
    for (std::size_t n = 0; n < std::size(Latch_rows); ++n)
        for (int value : {1, 0}) lines.push_back("DIM " + Latch_name(n, value) + " AS BYTE");
    for (std::size_t n = 0; n < std::size(Latch_rows); ++n) {
        for (int value : {1, 0}) {
            const std::string v = std::to_string(value);
            // RB1 latched 1 by an assignment; RB0 latched the other level.
            lines.push_back("LATB = " + std::to_string(1 - value) + " : PORTB.1 = 1");
            lines.push_back("V = " + v + " : BT = " + v + " : I = 0");
            lines.push_back(value == 1 ? Latch_rows[n].store_1 : Latch_rows[n].store_0);
            lines.push_back(Latch_name(n, value) + " = LATB");
        }
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    std::string report;
    const Simulation sim = Run_to_done_here("18F4550", lines, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << report;
    for (std::size_t n = 0; n < std::size(Latch_rows); ++n) {
        EXPECT_EQ(sim.byte(Latch_name(n, 1)), 3) << Latch_rows[n].store_1 << ": LATB after storing 1";
        EXPECT_EQ(sim.byte(Latch_name(n, 0)), 2) << Latch_rows[n].store_0 << ": LATB after storing 0";
    }
}

// The mnemonic (lower case) and the operands (upper case) of each
// instruction line of a statement's text.
std::vector<std::vector<std::string>> Latch_instructions(const std::string& text) {
    std::vector<std::vector<std::string>> instructions;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '\t') continue;
        std::vector<std::string> words(1);
        for (std::size_t at = 1; at < line.size() && line[at] != ';'; ++at) {
            const char c = line[at];
            if (c == ',' || (std::isspace(static_cast<unsigned char>(c)) && words.size() == 1 && !words[0].empty()))
                words.emplace_back();
            else if (!std::isspace(static_cast<unsigned char>(c)))
                words.back() += static_cast<char>(words.size() == 1 ? std::tolower(c) : std::toupper(c));
        }
        instructions.push_back(words);
    }
    return instructions;
}

// True when the instruction writes the register: a bit set, cleared or
// toggled, a store, or a result put back into it (",F").
bool Latch_writes(const std::vector<std::string>& i, const std::string& reg) {
    if (i.size() < 2) return false;
    if (i[0] == "movff") return i.size() > 2 && i[2] == reg;
    if (i[1] != reg || i[0] == "btfsc" || i[0] == "btfss") return false;
    for (const char* m : {"bsf", "bcf", "btg", "movwf", "clrf", "setf"})
        if (i[0] == m) return true;
    return i.size() > 2 && (i[2] == "F" || i[2] == "1");
}

TEST(Latch_bit_stores, NoStatementIntoAPortPinWritesThePortOnThe16BitCore) {
    const std::vector<std::string> statements = {
        "PORTB.0 = B", "PORTB.0 = ~B", "PORTB.0 = LOOKUP B, [0, 1]", "READ PORTB.0", "HSERIN [PORTB.0]",
        "HSERIN [DEC PORTB.0]", "HRSIN PORTB.0", "RSIN PORTB.0", "SERIN PORTC.0, 84, [PORTB.0]",
        "SHIN PORTC.1, PORTC.2, MSBPRE, [PORTB.0]", "OREAD PORTC.0, 0, [PORTB.0]", "BUSIN $A0, 0, [PORTB.0]",
        "HBUSIN $A0, 0, [PORTB.0]", "XIN PORTC.0, PORTC.1, [PORTB.0]", "ADIN 0, PORTB.0",
        "COUNT PORTC.0, 10, PORTB.0", "PULSIN PORTC.0, 1, PORTB.0", "RCIN PORTC.0, 1, PORTB.0",
        "POT PORTC.0, 255, PORTB.0", "RANDOM PORTB.0", "LOOKUP B, [0, 1], PORTB.0", "LOOKDOWN B, [0, 1], PORTB.0",
        "LOOKUPL B, [0, 300], PORTB.0", "LOOKDOWNL W, [0, 1], PORTB.0", "SWAP PORTB.0, BT", "SWAP BT, PORTB.0",
        "SWAP PORTB.0, B", "SWAP B, PORTB.0", "SET PORTB.0", "CLEAR PORTB.0", "INC PORTB.0", "DEC PORTB.0",
        "SETBIT PORTB, B", "CLEARBIT PORTB, B", "LOADBIT PORTB, B, BT", "SETBIT PORTB, 0", "CLEARBIT PORTB, 0",
        "LOADBIT PORTB, 0, BT", "TOGGLE PORTB.0", "HIGH PORTB.0", "LOW PORTB.0", "BCD2BIN AR, PORTB.0"};
    for (const char* device : {"18F452", "18F4550"}) {
        std::vector<std::string> lines = {"DEVICE " + std::string(device), "DIM B AS BYTE", "DIM W AS WORD",
                                          "DIM BT AS BIT", "DIM AR[4] AS BYTE", "DATA 1, 2"};
        lines.insert(lines.end(), statements.begin(), statements.end());
        lines.push_back("END");
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << device << "\n" << program.Report();
        for (const std::string& statement : statements) {
            const std::string text = program.Statement_text(statement);
            int port = 0, latch = 0;
            for (const auto& instruction : Latch_instructions(text)) {
                port += Latch_writes(instruction, "PORTB") ? 1 : 0;
                latch += Latch_writes(instruction, "LATB") ? 1 : 0;
            }
            EXPECT_EQ(port, 0) << device << ": " << statement << " writes PORTB\n" << text;
            EXPECT_GT(latch, 0) << device << ": " << statement << " never writes LATB\n" << text;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
