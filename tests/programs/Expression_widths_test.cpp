// Expressions whose value needs more bits than their operands have, compiled
// by quarlo_cc, assembled by gpasm and run in gpsim: partial results formed
// at the destination's width for two, three and more operands, constants
// above 65535 in long expressions, the whole unsigned 32-bit range of
// constants and negative constants in DWORD arithmetic, and the folds of
// the middle and high product words. The expected values are computed here
// in unsigned arithmetic of each variable's width.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

// The middle (*/) and high (**) words of the product of two operands as the
// run-time routine takes them: their low 16 bits.
constexpr int64_t Middle(int64_t a, int64_t b) { return ((U16(a) * U16(b)) >> 8) & 0xFFFF; }
constexpr int64_t High(int64_t a, int64_t b) { return ((U16(a) * U16(b)) >> 16) & 0xFFFF; }

struct Width_result {
    const char* line;  // the statement that computes it
    const char* name;  // variable as the listing names it
    int size;
    int64_t value;
};

struct Chip_case {
    const char* what;
    const char* device;
    std::vector<std::string> declarations;  // DIM lines and starting values
    std::vector<Width_result> results;    // each result's line is compiled in this order
};

// RAW = 789, B8 = 200, S = 4, WK = 5000, XW = 255, XD = 7, BIG = 70000,
// D1 = 100000. Results are DWORDs (Dn) and WORDs (Wn) spread over the banks
// by the filler arrays on the larger devices.
const std::vector<std::string> Common_declarations = {
    "DIM RAW AS WORD",  "DIM B8 AS BYTE",   "DIM S AS BYTE",    "DIM WK AS WORD",
    "DIM XW AS BYTE",   "DIM XD AS DWORD",  "DIM D1 AS DWORD",
    "DIM MV AS DWORD",  "DIM D2 AS DWORD",  "DIM D3 AS DWORD",  "DIM D4 AS DWORD",
    "DIM D5 AS DWORD",  "DIM D6 AS DWORD",  "DIM D7 AS DWORD",  "DIM D8 AS DWORD",
    "DIM D9 AS DWORD",  "DIM D10 AS DWORD", "DIM D11 AS DWORD", "DIM D12 AS DWORD",
    "DIM D13 AS DWORD", "DIM D14 AS DWORD", "DIM D15 AS DWORD", "DIM D16 AS DWORD",
    "DIM D17 AS DWORD", "DIM D18 AS DWORD", "DIM D19 AS DWORD", "DIM D20 AS DWORD",
    "DIM D21 AS DWORD", "DIM D22 AS DWORD", "DIM D23 AS DWORD", "DIM D24 AS DWORD",
    "DIM D25 AS DWORD", "DIM D26 AS DWORD", "DIM D27 AS DWORD", "DIM D28 AS DWORD",
    "DIM D29 AS DWORD", "DIM D30 AS DWORD", "DIM D31 AS DWORD", "DIM D32 AS DWORD",
    "DIM W1 AS WORD",   "DIM W2 AS WORD",   "DIM W3 AS WORD",   "DIM W4 AS WORD",
    "DIM W5 AS WORD",   "DIM W6 AS WORD",   "DIM W7 AS WORD",   "DIM W8 AS WORD",
    "DIM W9 AS WORD",   "DIM W10 AS WORD",  "DIM W11 AS WORD",  "DIM W12 AS WORD",
    "DIM W13 AS WORD",  "DIM W14 AS WORD",
    "SYMBOL BIG = 70000",  "SYMBOL HUGE = 4294967295",
    "RAW = 789", "B8 = 200", "S = 4", "WK = 5000", "XW = 255", "XD = 7", "D1 = 100000",
};

const std::vector<Width_result> Common_results = {
    // Two operands: the operation itself forms the wider value.
    {"D2 = RAW * 5000", "D2", 4, 789 * 5000},
    {"W1 = B8 * B8", "W1", 2, 200 * 200},
    {"D3 = RAW * WK", "D3", 4, 789 * 5000},
    {"D4 = RAW + 65000", "D4", 4, 789 + 65000},
    // Three operands: the partial is a DWORD when the destination is one.
    {"MV = RAW * 5000 / 1023", "MV", 4, 789 * 5000 / 1023},
    {"D5 = RAW * RAW + 1", "D5", 4, 789 * 789 + 1},
    {"D6 = B8 * B8 * S", "D6", 4, 200 * 200 * 4},
    {"D7 = RAW << 8 >> 4", "D7", 4, (789 << 8) >> 4},
    {"W2 = B8 * B8 / 10", "W2", 2, 200 * 200 / 10},
    {"W3 = BIG / S + 1", "W3", 2, 70000 / 4 + 1},
    // More operands: every partial at the destination's width, or a DWORD
    // when a constant needs one.
    {"D8 = RAW * 5000 / 1023 + 1", "D8", 4, 789 * 5000 / 1023 + 1},
    {"D9 = RAW * WK + RAW * WK", "D9", 4, 2 * 789 * 5000},
    {"D10 = B8 * B8 * S + B8 * 2", "D10", 4, 200 * 200 * 4 + 400},
    {"W4 = 70000 / S + 1 + 1", "W4", 2, 70000 / 4 + 2},
    {"W5 = BIG / S + 1 + 1", "W5", 2, 70000 / 4 + 2},
    {"W6 = B8 * B8 / 10 + 1", "W6", 2, 200 * 200 / 10 + 1},
    {"W7 = S + 100000 - 99990 + 1", "W7", 2, 4 + 100000 - 99990 + 1},
    // Constants from 2^31 to 2^32 - 1, and negative ones, in DWORD work.
    {"D11 = XW / 4294967295", "D11", 4, 0},
    {"D12 = 4294967295 / XD", "D12", 4, 4294967295LL / 7},
    {"D13 = 4294967295 // XD", "D13", 4, 4294967295LL % 7},
    {"D14 = XD + 3000000000", "D14", 4, 3000000007LL},
    {"D15 = D1 * -3", "D15", 4, U32(100000 * -3)},
    {"D16 = D1 + -5 - 2147483648", "D16", 4, U32(100000 - 5 - 2147483648LL)},
    {"D17 = -100000 + XD", "D17", 4, U32(-100000 + 7)},
    {"D18 = XW * -1", "D18", 4, U32(-255)},
    {"D19 = XD - -3000000000", "D19", 4, U32(7 + 3000000000LL)},
    {"D20 = RAW * -2 + 1", "D20", 4, U32(789 * -2 + 1)},
    {"D21 = 4294967295 - XW + 1 + 1", "D21", 4, U32(4294967295LL - 255 + 2)},
    {"D22 = -2147483648", "D22", 4, 2147483648LL},
    {"D23 = 2147483648 + XW", "D23", 4, 2147483648LL + 255},
    {"D24 = XD * 4000000000", "D24", 4, U32(7 * 4000000000LL)},
    {"D25 = RAW - 100000 + 1 + 1", "D25", 4, U32(789 - 100000 + 2)},
    {"D26 = 3000000000 // XD + 1", "D26", 4, 3000000000LL % 7 + 1},
    // Constant folds of the middle and high product words against the
    // run-time operator on the same values.
    {"W8 = 16 */ -2", "W8", 2, Middle(16, -2)},
    {"W9 = 16 ** -2", "W9", 2, High(16, -2)},
    {"W10 = S * 4 */ -2", "W10", 2, Middle(16, -2)},
    {"W11 = S * 4 ** -2", "W11", 2, High(16, -2)},
    {"W12 = 70000 */ 3", "W12", 2, Middle(70000, 3)},
    {"W13 = 1000 ** 1000", "W13", 2, High(1000, 1000)},
    {"W14 = 4294967295 ** 2", "W14", 2, High(4294967295LL, 2)},
    // Counts of 32 to 255 shift every bit out, folded or not.
    {"D27 = 1 << 32", "D27", 4, 0},
    {"D28 = XD << 32", "D28", 4, 0},
    {"D29 = 4294967295 >> 40", "D29", 4, 0},
    // A named constant above 2^31 as divisor and dividend.
    {"D30 = XW / HUGE", "D30", 4, 0},
    {"D31 = HUGE // XD", "D31", 4, 4294967295LL % 7},
    {"D32 = HUGE - XW", "D32", 4, 4294967295LL - 255},
};

Chip_case For_device(const char* what, const char* device, const std::vector<std::string>& fillers) {
    Chip_case c{what, device, {"DEVICE " + std::string(device)}, Common_results};
    for (std::size_t i = 0; i < Common_declarations.size(); ++i) {
        c.declarations.push_back(Common_declarations[i]);
        // The fillers go between the inputs and the results.
        if (i == 6) c.declarations.insert(c.declarations.end(), fillers.begin(), fillers.end());
    }
    return c;
}

// A variable's value read byte by byte through the names X, XH, XHH, XHHH:
// a variable across a bank boundary has its bytes apart.
int64_t Value_by_bytes(const Simulation& sim, const std::string& name, int size) {
    int64_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int byte = sim.byte(name + std::string(static_cast<std::size_t>(i), 'H'));
        if (byte < 0) return -1;
        value |= static_cast<int64_t>(byte) << (8 * i);
    }
    return value;
}

std::string Widths_program_text(const Chip_case& c) {
    std::string text;
    for (const auto& line : c.declarations) text += line + "\r\n";
    for (const auto& r : c.results) text += std::string(r.line) + "\r\n";
    text += "DONE_HERE:\r\nEND\r\n";
    return text;
}

TEST(Expression_widths_on_chip, WideValuesAreComputedAtTheWidthTheyNeed) {
    if (!Require_chip_tools()) return;
    // The fillers put the results in other banks than the inputs, some of
    // them across a bank boundary.
    const Chip_case cases[] = {
        For_device("16F877A, inputs in bank 0, results in banks 2 and 3", "16F877A",
                   {"DIM FILL0[76] AS BYTE", "DIM FILL1[60] AS BYTE"}),
        For_device("16F628A, results in banks 0 to 2", "16F628A", {"DIM FILL0[20] AS BYTE"}),
    };
    for (const auto& c : cases) {
        std::string output;
        const Simulation sim = Simulate_basic(Widths_program_text(c), Simulation_options::For(c.device, "DONE_HERE", 2000000),
                                              &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << c.what << "\n" << output << sim.assembler_errors << sim.log;
        for (const auto& e : c.results) EXPECT_EQ(Value_by_bytes(sim, e.name, e.size), e.value) << c.what << ": " << e.line;
    }
}

// A constant shift count of 256 or more is an error on its line, whether
// the value shifted is a variable or a constant; counts up to 255 compile.
TEST(Expression_messages, ConstantShiftCountsAbove255AreAnOverflow) {
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A",            // 1
                                  "DIM A AS BYTE",             // 2
                                  "DIM B AS BYTE",             // 3
                                  "DIM W AS WORD",             // 4
                                  "DIM D AS DWORD",            // 5
                                  "A = B << 256",              // 6
                                  "W = W >> 300",              // 7
                                  "D = D << 4294967295",       // 8
                                  "A = 1 << 256",              // 9
                                  "W = B >> 65536",            // 10
                                  "D = 5 >> 256",              // 11
                                  "A = B << 255",              // 12
                                  "D = D >> 255",              // 13
                                  "W = 1 << 32",               // 14
                                  "A = B + 1 << 256",          // 15
                                  "END"}));
    std::vector<std::string> expected;
    for (int line : {6, 7, 8, 9, 10, 11, 15})
        expected.push_back("Error at Line [" + std::to_string(line) +
                           "]\tIn file [prog.bas]\t\t*** Arithmetic overflow in expression! ***");
    EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << program.Report();
}

}  // namespace
}  // namespace quarlo::test
