// MAX, MIN, DIG and REV with a DWORD operand in whole programs, compiled in
// the test process, assembled by gpasm and run in gpsim on the 16F877A: the
// values are taken over all 32 bits (never by the low word), a WORD or
// DWORD digit number or bit count by its whole value. One program runs
// every case; each result is compared with the unsigned arithmetic of its
// width. The 12-bit core has no DWORD: there the counts taken from a WORD
// are checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

struct Dword_case {
    const char* what;
    const char* statement;  // assigns the result named in `result`
    const char* result;
    int bytes;              // of the result
    int64_t expected;
};

// Operands: D1 = 70000, D2 = 69999, D3 = $01000000, D4 = $00FFFFFF,
// D5 = $12345678, D6 = $12345679, DMAX = 4294967295, B = 200, W = 65535,
// F = 6 (BYTE), DC = count or digit numbers as DWORDs.
const Dword_case Dword_cases[] = {
    {"DWORD MAX BYTE into a BYTE (the DWORD wins, its low byte)", "XB1 = D1 MAX B", "XB1", 1, 70000 & 255},
    {"BYTE MAX DWORD into a DWORD", "XD1 = B MAX D1", "XD1", 4, 70000},
    {"DWORD MIN BYTE into a DWORD", "XD2 = D1 MIN B", "XD2", 4, 200},
    {"DWORD MIN DWORD: the low byte decides", "XD3 = D5 MIN D6", "XD3", 4, 0x12345678},
    {"DWORD MAX DWORD: the low byte decides", "XD4 = D6 MAX D5", "XD4", 4, 0x12345679},
    {"DWORD MAX DWORD: the top byte decides", "XD5 = D4 MAX D3", "XD5", 4, 0x01000000},
    {"DWORD MIN DWORD: the top byte decides", "XD6 = D3 MIN D4", "XD6", 4, 0x00FFFFFF},
    {"WORD MAX DWORD above 65535 into a WORD", "XW1 = W MAX D1", "XW1", 2, 70000 & 0xFFFF},
    {"DWORD MIN WORD into a WORD", "XW2 = D1 MIN W", "XW2", 2, 65535},
    {"DWORD MIN constant: DMAX is -1 in the DWORD's signed order", "XD7 = DMAX MIN 100000", "XD7", 4, 4294967295},
    {"constant MAX DWORD", "XD8 = 3 MAX D2", "XD8", 4, 69999},
    {"equal DWORDs", "XD9 = D1 MAX D1", "XD9", 4, 70000},
    {"digit 0 of a DWORD", "XB2 = DMAX DIG 0", "XB2", 1, 5},
    {"digit 5 of a DWORD", "XB3 = DMAX DIG 5", "XB3", 1, 9},
    {"digit 9 of a DWORD", "XB4 = DMAX DIG 9", "XB4", 1, 4},
    {"digit 10 of a DWORD", "XB5 = DMAX DIG 10", "XB5", 1, 0},
    {"digit of a DWORD by a BYTE into a WORD", "XW3 = D5 DIG DG4", "XW3", 2, (0x12345678 / 10000) % 10},
    {"digit of a BYTE by a DWORD number", "XW4 = B DIG DC2", "XW4", 2, 2},
    {"digit of a BYTE by a DWORD number above 255", "XW5 = B DIG DBIG", "XW5", 2, 0},
    {"digit of a constant above 65535", "XB6 = 70000 DIG DG4", "XB6", 1, 7},
    {"digit of a DWORD into a DWORD", "XD10 = D1 DIG DG4", "XD10", 4, 7},
    {"REV of a BYTE by a DWORD count into a WORD", "XW6 = F REV DC16", "XW6", 2, 0x6000},
    {"REV of a BYTE by a small DWORD count", "XW7 = F REV DC3", "XW7", 2, 3},
    {"REV of a BYTE by a DWORD count above 255", "XW8 = F REV DBIG", "XW8", 2, 0},
    {"REV of a DWORD by a BYTE into a WORD", "XW9 = D3 REV B32", "XW9", 2, 0x0080},
    {"REV of a DWORD over all 32 bits", "XD11 = D5 REV B32", "XD11", 4, 0x1E6A2C48},
    {"REV of a BIT by a DWORD count into a DWORD", "XD12 = ONE REV DC16", "XD12", 4, 0x8000},
};

Lines Dword_program() {
    Lines p = {"DEVICE 16F877A"};
    for (const char* d : {"D1", "D2", "D3", "D4", "D5", "D6", "DMAX", "DC2", "DC3", "DC16", "DBIG"})
        p.push_back(std::string("DIM ") + d + " AS DWORD");
    for (const char* d : {"B", "F", "DG4", "B32"}) p.push_back(std::string("DIM ") + d + " AS BYTE");
    p.push_back("DIM W AS WORD");
    p.push_back("DIM ONE AS BIT");
    for (const auto& c : Dword_cases) {
        const char* kind = c.bytes == 1 ? " AS BYTE" : c.bytes == 2 ? " AS WORD" : " AS DWORD";
        p.push_back(std::string("DIM ") + c.result + kind);
    }
    for (const char* s : {"D1 = 70000", "D2 = 69999", "D3 = $01000000", "D4 = $00FFFFFF", "D5 = $12345678",
                          "D6 = $12345679", "DMAX = 4294967295", "DC2 = 2", "DC3 = 3", "DC16 = 16",
                          "DBIG = 65540", "B = 200", "F = 6", "DG4 = 4", "B32 = 32", "W = 65535", "ONE = 1"})
        p.push_back(s);
    for (const auto& c : Dword_cases) p.push_back(c.statement);
    p.push_back("DONE_HERE:");
    p.push_back("GOTO DONE_HERE");
    return p;
}

TEST(Dword_operator_programs, MaxMinDigAndRevTakeAllThirtyTwoBits) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile(Dword_program())) << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (const auto& c : Dword_cases)
        EXPECT_EQ(Value_by_byte_names(sim, c.result, c.bytes), c.expected) << c.what << ": " << c.statement;
}

// A digit number or bit count in a WORD counts by its whole value: 256 is
// past every digit and every bit, never digit 0 or no bits.
TEST(Dword_operator_programs, AWordCountAbove255IsNotTakenByItsLowByte) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "12F509"}) {
        Chip_program program;
        const Lines lines = {std::string("DEVICE ") + device,
                             "DIM B AS BYTE", "DIM W AS WORD", "DIM WC AS WORD", "DIM R1 AS BYTE", "DIM R2 AS WORD",
                             "DIM R3 AS BYTE", "DIM R4 AS WORD",
                             "B = 123", "W = 1", "WC = 256",
                             "R1 = B DIG WC", "R2 = W REV WC",
                             "WC = 1",
                             "R3 = B DIG WC", "R4 = W REV 600",
                             "DONE_HERE:", "GOTO DONE_HERE"};
        ASSERT_TRUE(program.Compile(lines)) << device << program.Report();
        const Simulation sim = program.Run(device, "DONE_HERE", 1000000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        EXPECT_EQ(sim.byte("R1"), 0) << device << ": digit 256 of 123";
        EXPECT_EQ(Value_by_byte_names(sim, "R2", 2), 0) << device << ": 1 REV 256";
        EXPECT_EQ(sim.byte("R3"), 2) << device << ": digit 1 of 123";
        EXPECT_EQ(Value_by_byte_names(sim, "R4", 2), 0) << device << ": 1 REV 600";
    }
}

}  // namespace
}  // namespace quarlo::test
