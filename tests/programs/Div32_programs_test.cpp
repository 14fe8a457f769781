// DIV32 divides the 32-bit product the last 16 x 16-bit multiplication
// left behind, run on the chip on the 14-bit (16F877A), 16-bit (18F452) and
// 12-bit (16F505) cores: a product of two constants folded at compile time,
// a chain of them, a variable times a constant, and a product of two WORDs
// into a DWORD each leave the product DIV32 divides (constants folded in a
// statement's argument do not); a multiplication with
// an operand of more than 16 bits (or a BIT) leaves none, and the DIV32
// after it says so on its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Div32_row {
    const char* product;  // the multiplication, into XP (WORD) or DP (DWORD)
    const char* divide;   // the DIV32 statement, into its result
    const char* result;
    int64_t expected;
    bool dword = false;     // needs a DWORD: not on the 12-bit core
    bool too_wide = false;  // a product of constants past 16 bits: XP's overflow warning on its line
};

const Div32_row Rows[] = {
    {"XP = 300 * 400", "R1 = DIV32 7", "R1", 120000 / 7, false, true},
    {"XP = 300 * 400", "R2 = DIV32 1000", "R2", 120, false, true},
    {"XP = 3 * 100 * 400", "R3 = DIV32 1000", "R3", 120, false, true},
    {"XP = 1000 ** 1000", "R4 = DIV32 1000", "R4", 1000},
    {"XP = WA * 400", "R5 = DIV32 7", "R5", 120000 / 7},
    {"XP = WA * WB", "R6 = DIV32 WB", "R6", 300},
    {"DP = WA * WB", "R7 = DIV32 WB", "R7", 300, true},
    {"DP = 300 * 400", "R8 = DIV32 7", "R8", 120000 / 7, true},
    // Constants folded in another statement's argument are no product.
    {"XP = WA * WB : LK = LOOKUP 2 * 0, [5, 6]", "R9 = DIV32 WB", "R9", 300},
};

std::vector<std::string> Program(const std::string& device) {
    const bool core12 = device == "16F505";
    std::vector<std::string> lines = {"DEVICE " + device, "DIM XP AS WORD", "DIM WA AS WORD", "DIM WB AS WORD",
                                      "DIM LK AS BYTE"};
    if (!core12) lines.push_back("DIM DP AS DWORD");
    for (const Div32_row& row : Rows)
        if (!core12 || !row.dword) lines.push_back("DIM " + std::string(row.result) + " AS WORD");
    lines.push_back("WA = 300 : WB = 400");
    for (const Div32_row& row : Rows) {
        if (core12 && row.dword) continue;
        lines.push_back(row.product);
        lines.push_back(row.divide);
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

// The warnings of the program's lines: a product of constants too wide for
// XP warns as the number it folds to written there would; DIV32 none.
std::set<std::string> Warned_lines(const std::string& device) {
    const std::vector<std::string> lines = Program(device);
    std::set<std::string> warned;
    std::size_t from = 0;
    for (const Div32_row& row : Rows) {
        if (device == "16F505" && row.dword) continue;
        const auto at = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), row.product);
        from = static_cast<std::size_t>(at - lines.begin()) + 1;
        if (row.too_wide) warned.insert("Line [" + std::to_string(from) + "] Value will overflow a WORD size variable!");
    }
    return warned;
}

class Div32_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Div32_on, DividesTheProductTheMultiplicationBeforeItLeft) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::string report;
    const Simulation sim = Run_to_done_here(device, Program(device), &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    std::set<std::string> warned;
    std::istringstream text(report);
    for (std::string line; std::getline(text, line);) {
        const std::size_t at = line.find("Warning! Line [");
        if (at == std::string::npos) {
            // Where the RAM puts a WORD across a bank's end (the 16F505's R3)
            // is the allocation's say, not DIV32's.
            EXPECT_TRUE(line.find("Warning!") == std::string::npos ||
                        line.find("Crossing Bank boundary") != std::string::npos)
                << line;
            continue;
        }
        const std::size_t message = line.find("*** ");
        const std::size_t end = line.rfind(" ***");
        ASSERT_TRUE(message != std::string::npos && end > message) << line;
        warned.insert(line.substr(at + 9, line.find(']', at) - at - 8) + " " +
                      line.substr(message + 4, end - message - 4));
    }
    EXPECT_EQ(warned, Warned_lines(device)) << report;
    for (const Div32_row& row : Rows) {
        if (device == "16F505" && row.dword) continue;
        EXPECT_EQ(Value_by_byte_names(sim, row.result, 2), row.expected)
            << device << ": " << row.product << " then " << row.divide;
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Div32_on, ::testing::Values("16F877A", "18F452", "16F505"),
                         [](const auto& info) { return std::string("pic") + info.param; });

// A multiplication that leaves no 16 x 16-bit product: the DIV32 after it
// warns on its own line; the one after a product that it can divide does not.
TEST(Div32_warning, AfterAMultiplicationThatLeavesNoProduct) {
    const std::string warning =
        "]\tIn file [prog.bas]\t\t*** DIV32 has no product to divide: the multiplication before it has an operand of "
        "more than 16 bits or a BIT! ***";
    struct Case {
        const char* device;
        std::vector<std::string> lines;
        std::vector<int> warned;  // the lines warned, counted from 1
    };
    const Case cases[] = {
        {"16F877A",
         {"DIM D AS DWORD", "DIM W AS WORD", "DIM R AS WORD", "D = 100000 : W = 7", "D = D * W", "R = DIV32 W",
          "D = W * W", "R = DIV32 W", "D = W * 70000", "R = DIV32 7"},
         {7, 11}},
        {"18F452",
         {"DIM D AS DWORD", "DIM W AS WORD", "DIM R AS WORD", "DIM F AS BIT", "D = 100000 : W = 7", "D = D * W",
          "R = DIV32 W", "W = W * F", "R = DIV32 7", "W = W * 3", "R = DIV32 7"},
         {8, 10}},
        {"16F505", {"DIM W AS WORD", "DIM R AS WORD", "DIM F AS BIT", "W = W * F", "R = DIV32 7", "W = 5 * 7",
                    "R = DIV32 7"},
         {6}},
    };
    for (const Case& c : cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + std::string(c.device)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        EXPECT_TRUE(program.Compile(lines)) << c.device << program.Report();
        std::vector<std::string> expected;
        for (int line : c.warned) expected.push_back("Warning! Line [" + std::to_string(line) + warning);
        EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << c.device << program.Report();
    }
}

// Wherever no 16 x 16-bit product can stand in the registers DIV32 reads,
// the DIV32 warns on its line: in a program without a multiplication, and
// after a FLOAT multiplication (whose product is the float routine's). A
// 16 x 16-bit product before it, or one further on that a loop runs first,
// and a FLOAT result of two integer variables (their integer product), can
// stand there: no warning. Whole compiles on the three cores (the 12-bit
// core has no FLOAT). A product of constants too wide for its WORD warns on
// its own line as the number it folds to would.
TEST(Div32_warning, WhereNoProductCanStand) {
    const auto warning = [](int line, const char* reason) {
        return "Warning! Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** DIV32 has no product to "
               "divide: " + reason + "! ***";
    };
    const std::string overflow = "]\tIn file [prog.bas]\t\t*** Value will overflow a WORD size variable! ***";
    const char* const none = "no multiplication of 16-bit values comes before it";
    const char* const wide = "the multiplication before it has an operand of more than 16 bits or a BIT";
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // after DEVICE and the DIMs (lines 1 to 4)
        std::vector<std::pair<int, const char*>> warned;  // line and reason
        bool floats = false;                               // not on the 12-bit core
        int too_wide = 0;                                  // the line of a product too wide for W
    };
    const Case cases[] = {
        {"no multiplication", {"W = 300", "R = DIV32 7"}, {{6, none}}},
        {"no multiplication, a sum and a shift", {"W = W + 3 : W = W << 2", "R = DIV32 W"}, {{6, none}}},
        {"after a FLOAT multiplication", {"W = 300 * 400", "F = F * 2.5", "R = DIV32 7"}, {{7, wide}}, true, 5},
        {"after a FLOAT times a WORD", {"F = F * W", "R = DIV32 7"}, {{6, wide}}, true},
        {"after a 16 x 16 product", {"W = W * 3", "R = DIV32 7"}, {}},
        {"a FLOAT of two WORDs", {"F = W * W", "R = DIV32 7"}, {}, true},
        {"the product further on, in a loop", {"AGAIN:", "R = DIV32 7", "W = W * 3", "GOTO AGAIN"}, {}},
    };
    for (const char* device : {"16F877A", "18F452", "16F505"}) {
        const bool core12 = std::string(device) == "16F505";
        for (const Case& c : cases) {
            if (core12 && c.floats) continue;
            Chip_program program;
            std::vector<std::string> lines = {"DEVICE " + std::string(device), "DIM W AS WORD", "DIM R AS WORD",
                                              core12 ? "DIM B AS BYTE" : "DIM F AS FLOAT"};
            lines.insert(lines.end(), c.lines.begin(), c.lines.end());
            EXPECT_TRUE(program.Compile(lines)) << device << ", " << c.what << program.Report();
            std::vector<std::string> expected;
            if (c.too_wide > 0) expected.push_back("Warning! Line [" + std::to_string(c.too_wide) + overflow);
            for (const auto& [line, reason] : c.warned) expected.push_back(warning(line, reason));
            EXPECT_EQ(program.Result_lines_starting("Warning! Line"), expected) << device << ", " << c.what;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
