// Whole programs for 16-bit core devices, compiled by quarlo_cc against the
// 16-bit runtime library, assembled by gpasm and run in gpsim: arithmetic
// that calls the library's routines, comparisons, functions, FLOAT and GOSUB
// nesting. Each program runs on the 18F452 and on the 18F26K22; the RAM it
// leaves is compared with what the program computes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// Inside the unnamed namespace these three hide the functions of the same names in Program_text.h,
// so the table below uses these. The mask turns a negative number into the unsigned pattern the
// variable's bytes hold: U16(-1234) is 65536 - 1234 = 64302.
constexpr int64_t U8(int64_t v) { return v & 0xFF; }
constexpr int64_t U16(int64_t v) { return v & 0xFFFF; }
constexpr int64_t U32(int64_t v) { return v & 0xFFFFFFFFLL; }

// One variable to read back after the run. Value_by_byte_names builds an unsigned number from the
// bytes, so a result that is negative or too wide for the variable must be masked here to its size
// before it can match.
struct Result_16 {
    const char* what;
    // The base name only: the higher bytes are found by adding H, HH and HHH to it. The first
    // program's B is looked up as _B.
    const char* name;  // as the listing names it
    // 1, 2 or 4 in the table. It sets how many of the four byte suffixes are read, so it may not
    // exceed 4.
    int size;          // bytes
    int64_t value;
};

// The DEVICE line is left out because the test puts one in front for each device, so the lines
// have to suit both devices.
struct Program_16 {
    const char* what;
    std::vector<std::string> lines;  // after the DEVICE line; stops at DONE_HERE
    std::vector<Result_16> results;
};

// Expected values are worked out in C++ beside each program. 60000 * 1234 is 74040000, which is
// 1129 * 65536 + 49856: R1 keeps the low word 49856, R7 the high word 1129, and R8 the word
// starting 8 bits up, 27074. HITS gives each IF line a bit of its own, so a sum other than 15
// tells which line went wrong; the false W1 < W2 would add 16. TRACE appends one digit per step,
// 1, 12, 123, 1235, 12356, so a RETURN to the wrong place changes the number.
const std::vector<Program_16>& Programs() {
    static const std::vector<Program_16> programs = {
        {"a byte to a port",
         {"DIM B AS BYTE", "TRISB = 0", "B = 5", "PORTB = B", "DONE_HERE:", "END"},
         {{"the byte", "_B", 1, 5}, {"the port pins", "PORTB", 1, 5}}},
        {"arithmetic through the library's routines",
         {"DIM A AS BYTE", "DIM B AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM D1 AS DWORD",
          "DIM D2 AS DWORD", "DIM R1 AS WORD", "DIM R2 AS WORD", "DIM R3 AS WORD", "DIM R4 AS DWORD",
          "DIM R5 AS DWORD", "DIM R6 AS DWORD", "DIM R7 AS WORD", "DIM R8 AS WORD", "DIM R9 AS WORD",
          "DIM R10 AS BYTE", "DIM R11 AS DWORD", "DIM R12 AS WORD", "DIM R13 AS WORD",
          "A = 200", "B = 7", "W1 = 60000", "W2 = 1234", "D1 = 100000", "D2 = -1000",
          "R1 = W1 * W2", "R2 = W1 / W2", "R3 = W1 // W2", "R4 = D1 * W2", "R5 = D1 / B", "R6 = D1 // 999",
          "R7 = W1 ** W2", "R8 = W1 */ W2", "R9 = -W2", "R10 = A / B", "R11 = D1 + D2 * 3",
          "R12 = W2 << 3 >> 1", "R13 = W1 - A * B", "DONE_HERE:", "END"},
         {{"WORD times WORD", "R1", 2, U16(60000LL * 1234)},
          {"WORD divided by WORD", "R2", 2, 60000 / 1234},
          {"WORD modulo WORD", "R3", 2, 60000 % 1234},
          {"DWORD times WORD", "R4", 4, U32(100000LL * 1234)},
          {"DWORD divided by BYTE", "R5", 4, 100000 / 7},
          {"DWORD modulo a constant", "R6", 4, 100000 % 999},
          {"the high word of a product", "R7", 2, U16((60000LL * 1234) >> 16)},
          {"the middle word of a product", "R8", 2, U16((60000LL * 1234) >> 8)},
          {"minus a WORD", "R9", 2, U16(-1234)},
          {"BYTE divided by BYTE", "R10", 1, 200 / 7},
          {"DWORD plus a negative DWORD times 3", "R11", 4, U32(100000 - 3000)},
          {"shifts", "R12", 2, U16(U16(1234 << 3) >> 1)},
          {"WORD minus a product", "R13", 2, U16(60000 - 1400)}}},
        {"comparisons and the functions",
         {"DIM A AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM D1 AS DWORD", "DIM HITS AS BYTE",
          "DIM E1 AS BYTE", "DIM E2 AS BYTE", "DIM E3 AS BYTE", "DIM E4 AS BYTE", "DIM F1 AS WORD",
          "DIM F2 AS WORD", "DIM F3 AS BYTE", "DIM F4 AS BYTE", "DIM F5 AS WORD", "DIM F6 AS BYTE",
          "DIM F7 AS WORD", "DIM F8 AS WORD", "DIM ANG AS BYTE", "DIM S1 AS BYTE", "DIM S2 AS BYTE", "DIM S3 AS BYTE",
          "A = 77", "W1 = 1000", "W2 = 999", "D1 = 70000", "HITS = 0",
          "IF W1 > W2 THEN HITS = HITS + 1", "IF W1 < W2 THEN HITS = HITS + 16",
          "IF D1 >= 70000 THEN HITS = HITS + 2", "IF D1 <> W1 THEN HITS = HITS + 4",
          "IF A = 77 AND W2 <= 999 THEN HITS = HITS + 8",
          "E1 = 0", "E2 = 0", "E3 = 0", "E4 = 0",
          "IF W1 = W2 OR A = 5 THEN E1 = 1", "IF W1 > W2 AND A < 100 THEN E2 = 1",
          "IF A <= 76 OR W1 < 5 THEN E3 = 1", "IF W2 >= 999 AND W1 <> 0 THEN E4 = 1",
          "F1 = W1 MAX W2", "F2 = W1 MIN W2", "F3 = W1 DIG 2", "F4 = NCD W1", "F5 = DCD 9",
          "F6 = A REV 4", "F7 = SQR W1", "F8 = ABS W1", "ANG = 32", "S1 = SIN ANG", "ANG = 200", "S2 = COS ANG",
          "ANG = 100", "S3 = SIN ANG",
          "DONE_HERE:", "END"},
         {{"the IF lines taken", "HITS", 1, 1 + 2 + 4 + 8},
          {"= and = with OR", "E1", 1, 0},
          {"> and < with AND", "E2", 1, 1},
          {"<= and < with OR", "E3", 1, 0},
          {">= and <> with AND", "E4", 1, 1},
          {"MAX", "F1", 2, 1000},
          {"MIN", "F2", 2, 999},
          {"DIG", "F3", 1, 0},
          {"NCD", "F4", 1, 10},
          {"DCD", "F5", 2, 512},
          {"REV", "F6", 1, 11},
          {"SQR", "F7", 2, 31},
          {"ABS", "F8", 2, 1000},
          {"SIN in the first quadrant", "S1", 1, 90},
          {"COS past a full turn", "S2", 1, 25},
          {"SIN in the second quadrant", "S3", 1, 81}}},
        {"FLOAT",
         {"DIM F1 AS FLOAT", "DIM F2 AS FLOAT", "DIM F3 AS FLOAT", "DIM W1 AS WORD", "DIM W2 AS WORD",
          "DIM D1 AS DWORD", "DIM HITS AS BYTE", "HITS = 0",
          "F1 = 2.5", "F2 = 4", "F3 = F1 * F2 + 1.5", "W1 = F3", "F3 = F2 / F1", "W2 = F3 * 1000",
          "F3 = F1 - F2", "D1 = F3 * 100", "IF F1 < F2 THEN HITS = HITS + 1", "IF F1 = 2.5 THEN HITS = HITS + 2",
          "DONE_HERE:", "END"},
         {{"2.5 * 4 + 1.5 as a WORD", "W1", 2, 11},
          {"4 / 2.5 * 1000", "W2", 2, 1600},
          {"(2.5 - 4) * 100 as a DWORD", "D1", 4, U32(-150)},
          {"float comparisons", "HITS", 1, 3}}},
        {"GOSUB nesting",
         {"DIM DEPTH AS BYTE", "DIM TRACE AS WORD", "DEPTH = 0", "TRACE = 0", "GOSUB LEVEL1", "GOTO DONE_HERE",
          "LEVEL1:", "DEPTH = DEPTH + 1", "TRACE = TRACE * 10 + 1", "GOSUB LEVEL2", "TRACE = TRACE * 10 + 6", "RETURN",
          "LEVEL2:", "DEPTH = DEPTH + 1", "TRACE = TRACE * 10 + 2", "GOSUB LEVEL3", "TRACE = TRACE * 10 + 5", "RETURN",
          "LEVEL3:", "DEPTH = DEPTH + 1", "TRACE = TRACE * 10 + 3", "RETURN", "DONE_HERE:", "END"},
         {{"levels entered", "DEPTH", 1, 3}, {"the order of the steps", "TRACE", 2, U16(12356)}}},
    };
    // The table is built on the first call and shared by the runs for both devices. Among its
    // function results, NCD of 1000 is 10 because the highest set bit is bit 9, counted from 1,
    // and 77 REV 4 turns the low bits 1101 into 1011, which is 11.
    return programs;
}

// The parameter is the device name as the DEVICE line takes it; the fixture keeps no state of its
// own.
class Programs_16_on_chip : public ::testing::TestWithParam<const char*> {};

// An ASSERT that fails ends the test for this device, so the programs after it are not run; a
// wrong value only fails its EXPECT, and the remaining results are still compared.
TEST_P(Programs_16_on_chip, EachProgramLeavesWhatItComputes) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    for (const auto& program : Programs()) {
        std::vector<std::string> lines = {"DEVICE " + device};
        // The 18F26K22's port B pins start as analogue inputs, which read 0.
        if (device == "18F26K22") lines.push_back("ANSELB = 0");
        // The program follows the device's own set-up, so ANSELB is already cleared when the first
        // program writes PORTB and its pins are read back.
        lines.insert(lines.end(), program.lines.begin(), program.lines.end());
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(lines), Simulation_options::For(device, "DONE_HERE", 400000), &output);
        // Checked apart from the run, so that a program that does not assemble is reported with
        // the compiler's output and the assembler's errors instead of a simulator log.
        ASSERT_TRUE(sim.assembled) << device << ", " << program.what << ":\n" << output << sim.assembler_errors;
        // The variables hold their final values only at DONE_HERE; a run that stopped elsewhere
        // would be compared halfway through.
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << ", " << program.what << ":\n" << sim.log;
        for (const auto& r : program.results)
            EXPECT_EQ(Value_by_byte_names(sim, r.name, r.size), r.value)
                << device << ", " << program.what << ": " << r.what << " (" << r.name << ")";
    }
}

// The name generator puts "pic" before the device, giving test names such as pic18F452.
INSTANTIATE_TEST_SUITE_P(Devices, Programs_16_on_chip, ::testing::Values("18F452", "18F26K22"),
                         [](const auto& info) { return std::string("pic") + info.param; });

// The access bank's register part starts where its RAM part ends: at 0xF60
// on the 18F26K22 (96 bytes of access RAM), 0xF80 on the 18F452. A register
// from there up is written without a bank selection, one below it (bank 15
// only through BSR) with Movlb 15; the chip holds the value written either
// way, and the variable after it is written in its own bank.
TEST(Access_bank, ItsRegisterPartIsReachedWithoutBsrFromWhereItsRamPartEnds) {
    struct Row {
        const char* device;
        const char* statement;
        bool selects;  // Movlb before the store
        // The variable the register is read back into. Rows of one device need different copies,
        // since they are compared only after the whole program has run, and each copy needs its
        // DIM in the lines below.
        const char* copy;
        int value;
    };
    // 0xF61 lies above the 18F26K22's boundary of 0xF60 and 0xF39 below it, so one device covers
    // both cases; 0xFC1 is above the 18F452's 0xF80.
    const Row rows[] = {{"18F26K22", "WPUB = 165", false, "R1", 165},  // 0xF61
                        {"18F26K22", "ANSELB = 0", true, "R2", 0},     // 0xF39
                        {"18F452", "ADCON1 = 6", false, "R1", 6}};    // 0xFC1
    for (const char* device : {"18F26K22", "18F452"}) {
        // V is placed at $150, in bank 1, so the store to it before each register statement works
        // in another bank than 15.
        std::vector<std::string> lines = {"DEVICE " + std::string(device), "DIM R1 AS BYTE", "DIM R2 AS BYTE",
                                          "DIM FAR[200] AS BYTE", "DIM V AS BYTE AT $150"};
        for (const Row& row : rows) {
            if (std::string(row.device) != device) continue;
            // The register's name is the statement up to its first space: "WPUB = 165" gives WPUB,
            // and the line added below becomes "R1 = WPUB".
            const std::string reg = std::string(row.statement).substr(0, std::string(row.statement).find(' '));
            lines.insert(lines.end(), {"V = 1", row.statement, std::string(row.copy) + " = " + reg});
        }
        lines.insert(lines.end(), {"DONE_HERE:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << device << program.Report();
        // This part needs only the compiled text, so it comes before the check for the chip tools
        // and runs without them.
        for (const Row& row : rows) {
            if (std::string(row.device) != device) continue;
            const std::string text = program.Statement_text(row.statement);
            // The comparison works both ways: a bank selection that is missing fails, and so does
            // one that is not needed.
            EXPECT_EQ(text.find("\tMovlb 15") != std::string::npos, row.selects) << device << ": " << row.statement
                                                                                 << "\n" << text;
        }
        // Goes on to the next device instead of returning, so that device's text is still checked.
        if (!Require_chip_tools()) continue;
        const Simulation sim = program.Run(device, "DONE_HERE", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        // The copies in RAM are compared, not the registers, so a match also covers the program's
        // own read of the register.
        for (const Row& row : rows) {
            if (std::string(row.device) == device) {
                EXPECT_EQ(sim.byte(row.copy), row.value) << device << ": " << row.statement;
            }
        }
    }
}

}  // namespace
}  // namespace quarlo::test
