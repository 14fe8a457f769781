// IF, WHILE and REPEAT in whole programs, compiled by quarlo_cc, assembled by
// gpasm and run in gpsim: nested block IFs with ELSE and ELSE IF, WHILE and
// REPEAT loops nested in each other, one-line forms, NOT, operands alone,
// expressions and negated operands, BIT and WORD operands. Every branch
// leaves a mark in RAM, so the values read back tell which branches ran.
//
// On the 16F877A the variables are spread over banks 0 to 3 by fillers and
// three parts of the program run from code pages 1, 2 and 3; on the 12-bit
// 12F509 they reach its second bank.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "driver/Progress_display.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "programs/Condition_forms.h"
#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

struct Device_layout {
    const char* device;
    Lines fillers;        // one filler declaration before each group of variables
    Lines page_origins;   // the ORG line before each of the three subroutines ("" none)
    std::vector<std::pair<const char*, int>> banks;  // where the fillers put variables
    bool dwords = true;   // the core has DWORD variables
};

const Device_layout Layouts[] = {
    {"16F84", {"", "", "", ""}, {"", "", ""}, {}},
    {"16F877A",
     {"DIM FILL0[70] AS BYTE", "DIM FILL1[70] AS BYTE", "DIM FILL2[80] AS BYTE", "DIM FILL3[60] AS BYTE"},
     {"ORG 2048", "ORG 4096", "ORG 6144"},
     {{"_A", 0}, {"R1", 1}, {"R6", 2}, {"R11", 3}}},
    {"12F509", {"", "", "DIM FILL2[2] AS BYTE", ""}, {"", "", ""}, {{"_A", 0}, {"R6", 1}}, false},
};

void Add(Lines& lines, const std::string& line) {
    if (!line.empty()) lines.push_back(line);
}

// The program: marks R1 to R16 by the branches that run.
Lines Condition_program(const Device_layout& layout) {
    Lines p = {std::string("DEVICE ") + layout.device};
    Add(p, layout.fillers[0]);
    for (const char* d : {"DIM A AS BYTE", "DIM B AS BYTE", "DIM I AS BYTE", "DIM J AS BYTE"}) p.push_back(d);
    Add(p, layout.fillers[1]);
    for (const char* d : {"DIM W1 AS WORD", "DIM W2 AS WORD", "DIM FLAG AS BIT", "DIM R1 AS BYTE", "DIM R2 AS BYTE",
                          "DIM R3 AS BYTE", "DIM R4 AS BYTE", "DIM R5 AS BYTE"})
        p.push_back(d);
    Add(p, layout.fillers[2]);
    for (const char* d : {"DIM R6 AS BYTE", "DIM R7 AS BYTE", "DIM R8 AS BYTE", "DIM R9 AS BYTE", "DIM R10 AS BYTE"})
        p.push_back(d);
    Add(p, layout.fillers[3]);
    for (const char* d : {"DIM R11 AS BYTE", "DIM R12 AS BYTE", "DIM R13 AS BYTE", "DIM R14 AS BYTE",
                          "DIM R15 AS BYTE", "DIM R16 AS BYTE", "DIM R17 AS BYTE", "DIM R18 AS BYTE",
                          "DIM R19 AS BYTE", "DIM R20 AS BYTE"})
        p.push_back(d);
    if (layout.dwords) p.push_back("DIM L AS DWORD");
    const Lines main_part = {
        "A = 5 : B = 7 : W1 = 1000 : W2 = 300 : FLAG = 1",
        "IF A = 5 THEN",
        "  IF B <> 7 THEN",
        "    R1 = 1",
        "  ELSE",
        "    R1 = 2",
        "  ENDIF",
        "ELSE",
        "  R1 = 3",
        "ENDIF",
        "I = 0",
        "WHILE I <= 9",
        "  I = I + 1",
        "WEND",
        "R2 = I",
        "J = 0",
        "REPEAT",
        "  J = J + 2",
        "UNTIL J > 7",
        "R3 = J",
        "IF W1 >= 1000 THEN R4 = 1 ELSE R4 = 2",
        "IF W1 <> 1000 THEN R5 = 1 ELSE R5 = 2",
        "IF NOT A = 4 THEN R6 = 1",
        "IF B THEN R7 = 1",
        "IF R8 THEN R7 = 9",
        "GOSUB PART1",
        "GOSUB PART2",
        "GOSUB PART3",
        "DONE_HERE:",
        "END",
    };
    p.insert(p.end(), main_part.begin(), main_part.end());
    Add(p, layout.page_origins[0]);
    const Lines part1 = {
        "PART1:",
        "R9 = 0 : I = 0",
        "REPEAT",
        "  J = 0",
        "  WHILE J <> 3",
        "    J = J + 1",
        "    R9 = R9 + 1",
        "  WEND",
        "  I = I + 1",
        "UNTIL I = 4",
        "RETURN",
    };
    p.insert(p.end(), part1.begin(), part1.end());
    Add(p, layout.page_origins[1]);
    const Lines part2 = {
        "PART2:",
        "IF A + B = 12 THEN R10 = 1",
        "IF -A = 251 THEN R11 = 1",
        "IF A = 1 THEN",
        "  R12 = 1",
        "ELSE IF A = 5 THEN",
        "  R12 = 2",
        "ENDIF",
        "ENDIF",
        "IF A = 9 THEN",
        "ENDIF : R13 = 7",
        "RETURN",
    };
    p.insert(p.end(), part2.begin(), part2.end());
    Add(p, layout.page_origins[2]);
    const Lines part3 = {
        "PART3:",
        "I = 0 : WHILE I <> 5 : I = I + 1 : WEND : R14 = I",
        "REPEAT : I = I - 1 : UNTIL I < 3 : R15 = I",
        "IF FLAG = 1 THEN R16 = W2 - 299",
        "IF A > 4 THEN R17 = 1 ELSE R17 = 2",
        "R18 = 0",
        "WHILE R18 < 6",
        "  IF W1 < W2 THEN R18 = 99",
        "  R18 = R18 + 2",
        "WEND",
        "REPEAT",
        "  R18 = R18 + 3",
        "UNTIL R18 >= 10",
        "R20 = 0",
        "REPEAT : R20 = R20 + 1 : UNTIL NOT R20 <= 4",
    };
    p.insert(p.end(), part3.begin(), part3.end());
    // A DWORD is compared signed (the 12-bit core has none).
    const Lines dword_part = layout.dwords ? Lines{"L = 0 - 5", "IF L < 0 THEN R19 = 1",
                                                   "IF NOT L >= -4 THEN R19 = R19 + 2"}
                                           : Lines{"R19 = 3"};
    p.insert(p.end(), dword_part.begin(), dword_part.end());
    p.push_back("RETURN");
    return p;
}

struct Mark {
    const char* what;
    const char* name;
    int value;
};

const Mark Marks[] = {
    {"nested IF: the inner ELSE ran", "R1", 2},
    {"WHILE <= counted to 10", "R2", 10},
    {"REPEAT until > stopped at 8", "R3", 8},
    {"one-line IF >= on a WORD took THEN", "R4", 1},
    {"one-line IF <> on a WORD took ELSE", "R5", 2},
    {"NOT of a false relation ran", "R6", 1},
    {"a non-zero operand alone holds, a zero one does not", "R7", 1},
    {"R8 was never written", "R8", 0},
    {"WHILE nested in REPEAT ran 4 times 3", "R9", 12},
    {"an expression operand", "R10", 1},
    {"a negated operand", "R11", 1},
    {"ELSE IF took its inner THEN", "R12", 2},
    {"the statement after ENDIF ran", "R13", 7},
    {"one-line WHILE, then the statement after WEND", "R14", 5},
    {"one-line REPEAT, then the statement after UNTIL", "R15", 2},
    {"a BIT compared with a constant", "R16", 1},
    {"IF > took THEN", "R17", 1},
    {"WHILE < with an IF < inside that never ran, then REPEAT until >=", "R18", 12},
    {"a negative DWORD below 0 and NOT >= -4", "R19", 3},
    {"UNTIL NOT <= stopped at 5", "R20", 5},
};

TEST(Condition_programs_on_chip, EveryBranchLeavesItsMark) {
    if (!Require_chip_tools()) return;
    for (const auto& layout : Layouts) {
        std::string output;
        const Simulation sim = Simulate_basic(Program_text(Condition_program(layout)),
                                              Simulation_options::For(layout.device, "DONE_HERE", 400000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << layout.device << "\n" << output << sim.assembler_errors << sim.log;
        for (const auto& mark : Marks)
            EXPECT_EQ(sim.byte(mark.name), mark.value) << layout.device << ": " << mark.what << " (" << mark.name << ")";
        for (const auto& [name, bank] : layout.banks) {
            const int shift = std::string(layout.device) == "12F509" ? 5 : 7;
            EXPECT_EQ((sim.address(name).value_or(-1) >> shift) & 3, bank) << layout.device << ": the bank of " << name;
        }
    }
}

// Conditions of two to five relations joined by AND, OR, XOR, NAND, NOR and
// NOT, over BIT, BYTE, WORD, DWORD, constants and expressions: each is
// compiled as value forms combined in W. A case that takes the wrong branch
// writes its number into BAD; every right one counts in GOOD. Loops whose
// conditions are chains record where they stopped.
struct Chain_case {
    const char* condition;
    bool holds;
    bool dword = false;  // needs the DWORD L (not on the 12-bit core)
};

// A = 5, B = 7, H = 200, W1 = 1000, W2 = 300, FLAG = 1, L = -5.
const Chain_case Chain_cases[] = {
    {"A = 5 AND B = 7", true},
    {"A = 5 AND B = 8", false},
    {"A = 4 OR B = 7", true},
    {"A = 4 OR B = 8", false},
    {"A = 5 XOR B = 7", false},
    {"A = 5 XOR B > 7", true},
    {"A = 5 NAND B = 7", false},
    {"A = 4 NOR B = 8", true},
    {"NOT A = 5 AND B = 7", false},
    {"A = 5 AND NOT B = 8", true},
    {"NOT A = 4 AND NOT B = 8 AND NOT FLAG = 0", true},
    {"W1 >= 1000 AND W2 < 301 AND FLAG = 1", true},
    {"W1 > 1000 OR W2 <= 299 OR FLAG = 0", false},
    {"A < B AND B > A AND W1 <> W2 AND A <= 5 AND B >= 7", true},
    {"A < B AND B > A AND W1 <> W2 AND A <= 4 AND B >= 7", false},
    {"W1 > W2 AND W2 < W1 AND W1 >= A AND B <= W2", true},
    {"A = 1 OR B = 7 AND A = 5", true},
    {"A = 5 OR B = 2 AND A = 1", true},
    {"A = 1 OR B = 2 AND A = 5", false},
    {"A = 1 OR B = 2 OR W1 = 1000 AND W2 = 300", true},
    {"H > 0 AND A = 5", true},
    {"0 >= H OR A = 4", false},
    {"0 < H AND H >= 200 AND H <= 200", true},
    {"FLAG AND A", true},
    {"FLAG = 2 OR A = 4", false},
    {"FLAG <> 2 AND A = 5", true},
    {"FLAG > 0 AND 1 >= FLAG", true},
    {"5 = 5 AND A = 5", true},
    {"A = 5 AND 3 > 4", false},
    {"A + 1 = 6 AND B - 1 = 6", true},
    {"W1 = 70000 OR A = 4", false},
    {"W1 < 70000 AND A < 256", true},
    {"L < 0 AND L > -6", true, true},
    {"L >= -4 OR A = 4", false, true},
    {"L = -5 AND W1 > L AND L <> 0", true, true},
};

// The program of the cases numbered from first up to below last.
Lines Chain_program(const Device_layout& layout, int first, int last) {
    Lines p = {std::string("DEVICE ") + layout.device};
    Add(p, layout.fillers[0]);
    for (const char* d : {"DIM A AS BYTE", "DIM B AS BYTE", "DIM H AS BYTE", "DIM GOOD AS BYTE", "DIM BAD AS BYTE"})
        p.push_back(d);
    Add(p, layout.fillers[1]);
    for (const char* d : {"DIM W1 AS WORD", "DIM FLAG AS BIT", "DIM I AS BYTE"}) p.push_back(d);
    Add(p, layout.fillers[2]);
    for (const char* d : {"DIM W2 AS WORD", "DIM J AS BYTE", "DIM R1 AS BYTE", "DIM R2 AS BYTE"}) p.push_back(d);
    Add(p, layout.fillers[3]);
    if (layout.dwords) p.push_back("DIM L AS DWORD");
    p.push_back("A = 5 : B = 7 : H = 200 : W1 = 1000 : W2 = 300 : FLAG = 1 : GOOD = 0 : BAD = 0");
    if (layout.dwords) p.push_back("L = 0 - 5");
    int number = 0;
    for (const auto& c : Chain_cases) {
        ++number;
        if (number < first || number >= last || (c.dword && !layout.dwords)) continue;
        const std::string n = std::to_string(number);
        p.push_back(std::string("IF ") + c.condition + " THEN");
        p.push_back(c.holds ? "  GOOD = GOOD + 1" : "  BAD = " + n);
        p.push_back("ELSE");
        p.push_back(c.holds ? "  BAD = " + n : "  GOOD = GOOD + 1");
        p.push_back("ENDIF");
    }
    const Lines loops = {
        "I = 0 : J = 10",
        "WHILE I < 5 AND J <> 7",
        "  I = I + 1 : J = J - 1",
        "WEND",
        "R1 = I",
        "I = 0",
        "REPEAT",
        "  I = I + 1",
        "UNTIL I = 9 OR I > 12 AND A = 5",
        "R2 = I",
        "DONE_HERE:",
        "END",
    };
    p.insert(p.end(), loops.begin(), loops.end());
    return p;
}

TEST(Condition_programs_on_chip, ChainsOfRelationsTakeTheRightBranch) {
    if (!Require_chip_tools()) return;
    const int count = static_cast<int>(std::size(Chain_cases));
    for (const auto& layout : Layouts) {
        if (std::string(layout.device) == "16F84") continue;
      // The 12-bit part's 1024 words hold a dozen cases at a time.
      const int step = layout.dwords ? count : 12;
      for (int first = 1; first <= count; first += step) {
        const int last = first + step;
        std::string output;
        const Simulation sim = Simulate_basic(Program_text(Chain_program(layout, first, last)),
                                              Simulation_options::For(layout.device, "DONE_HERE", 400000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << layout.device << "\n" << output << sim.assembler_errors << sim.log;
        int expected = 0;
        for (int n = first; n < last && n <= count; ++n) expected += !Chain_cases[n - 1].dword || layout.dwords;
        const int bad = sim.byte("BAD");
        EXPECT_EQ(bad, 0) << layout.device << ": wrong branch for "
                          << (bad > 0 && bad <= static_cast<int>(std::size(Chain_cases))
                                  ? Chain_cases[bad - 1].condition
                                  : "?");
        EXPECT_EQ(sim.byte("GOOD"), expected) << layout.device << ": cases that took the right branch";
        EXPECT_EQ(sim.byte("R1"), 3) << layout.device << ": WHILE with AND stopped when J reached 7";
        EXPECT_EQ(sim.byte("R2"), 9) << layout.device << ": UNTIL with OR and AND stopped at 9";
      }
    }
}

// BYTE and WORD against the constant 0 on either side, with >, >=, < and
// <=, are unsigned in every form the condition compiler writes. B200 and
// W40000 have their top bit set. (The 16-bit core's members run in the
// comparison matrices.)
std::vector<Condition_case> Zero_cases() {
    struct Operand {
        const char* name;
        int64_t value;
    };
    const Operand operands[] = {{"B200", 200}, {"B0", 0}, {"W40000", 40000}, {"W0", 0}};
    std::vector<Condition_case> cases;
    for (const Operand& x : operands) {
        const int64_t v = x.value;
        const std::string n = x.name;
        cases.push_back({n + " > 0", v > 0});
        cases.push_back({n + " >= 0", true});
        cases.push_back({n + " < 0", false});
        cases.push_back({n + " <= 0", v <= 0});
        cases.push_back({"0 > " + n, false});
        cases.push_back({"0 >= " + n, 0 >= v});
        cases.push_back({"0 < " + n, 0 < v});
        cases.push_back({"0 <= " + n, true});
    }
    return cases;
}

TEST(Zero_comparison_programs_on_chip, ByteAndWordAgainstZeroAreUnsignedInEveryForm) {
    if (!Require_chip_tools()) return;
    const Lines head = {"DIM B200 AS BYTE", "DIM B0 AS BYTE", "DIM W40000 AS WORD", "DIM W0 AS WORD",
                        "B200 = 200 : B0 = 0 : W40000 = 40000 : W0 = 0"};
    for (const char* device : {"12F509", "16F877A"}) {
        for (const Condition_form form : All_condition_forms) {
            std::string output;
            Expect_condition_answers(device, head, Zero_cases(), form, &output);
            // Compared unsigned, 0 involves no two's complement value: no SIGN warning.
            EXPECT_EQ(output.find("SIGN comparison"), std::string::npos)
                << device << ", " << Condition_form_name(form) << "\n" << output;
        }
    }
}

// The label counters after each line of passes 3 and 4, and the variables
// each pass declared.
struct Line_counters {
    int32_t line;
    int32_t labels;
    int32_t compare_labels;
    friend bool operator==(const Line_counters&, const Line_counters&) = default;
};

// What a pass leaves: the names it declared and the banks of W1 and W2.
struct Pass_end {
    std::set<std::string> names;
    std::array<int32_t, 2> word_banks{-1, -1};
};

class Condition_pass_recorder : public Recording_progress {
public:
    std::vector<Line_counters> pass3, pass4;
    Pass_end end3, end4;
    void Set_gauge_progress(int32_t progress) override {
        Recording_progress::Set_gauge_progress(progress);
        const Line_counters state{progress, Counters.Label_counter, Counters.Compare_label_counter};
        if (Compile.Pass_number == 3) pass3.push_back(state);
        if (Compile.Pass_number == 4) pass4.push_back(state);
        if (Compile.Pass_number == 3 || Compile.Pass_number == 4) {
            Pass_end& end = Compile.Pass_number == 3 ? end3 : end4;
            end.names.clear();
            for (const auto& entry : Symbols.Variable_table) end.names.insert(entry.name);
            for (int k = 0; k < 2; ++k) {
                const int32_t at = Find_variable_entry(k == 0 ? "W1" : "W2");
                if (at >= 0) end.word_banks[k] = (Symbols.Variable_table[static_cast<size_t>(at)].address >> 7) & 3;
            }
        }
    }
};

// Pass 3 compiles on the addresses the RAM arrangement of pass 4 gives,
// with the system variables first: W1 and W2, which lie in two banks where
// they are first declared, lie in one bank in both passes. Block labels are
// drawn by the statements alone, and the
// comparisons' local labels do not depend on the banks either: both counters
// are the same after every line of the two passes, and pass 4 declares no
// variable that pass 3 did not (a scratch byte first met in pass 4 would get
// no RAM of its own). Variables in banks 1 to 3, relations across banks,
// blocks nested three deep.
TEST(Condition_programs_passes, PassesThreeAndFourDrawTheSameLabels) {
    Device_layout layout = Layouts[1];
    layout.fillers[1] = "DIM FILL1[100] AS BYTE";
    Lines program = Condition_program(layout);
    const Lines more = {
        "PART4:",
        "WHILE R1 <> R11",
        "  IF W1 = W2 THEN",
        "    REPEAT",
        "      R6 = R6 + 1",
        "    UNTIL R6 = R11",
        "  ELSE",
        "    IF NOT R1 < A THEN R1 = R11 ELSE R11 = R1",
        "  ENDIF",
        "WEND",
        "RETURN",
    };
    program.insert(program.end(), more.begin(), more.end());
    Chip_program chip;
    chip.source = chip.fixture.Write_source("prog.bas", program);
    Set_source_name(chip.source);
    Condition_pass_recorder port;
    ASSERT_TRUE(Compile_program(port)) << chip.Report();
    EXPECT_EQ(Pass_3_reruns_fault(), "");
    ASSERT_FALSE(port.pass3.empty());
    ASSERT_EQ(port.pass3.size(), port.pass4.size());
    for (std::size_t i = 0; i < port.pass3.size(); ++i) {
        EXPECT_EQ(port.pass3[i].labels, port.pass4[i].labels) << "block labels after line " << port.pass3[i].line;
        EXPECT_EQ(port.pass3[i].compare_labels, port.pass4[i].compare_labels)
            << "comparison labels after line " << port.pass3[i].line;
    }
    EXPECT_GT(port.pass4.back().labels, 30) << "the program draws its block labels";
    EXPECT_EQ(port.end3.names, port.end4.names);
    EXPECT_EQ(port.end3.word_banks, port.end4.word_banks) << "pass 3 sees the banks of pass 4";
    EXPECT_EQ(port.end4.word_banks[0], port.end4.word_banks[1]) << "pass 4: W1 and W2 in one bank";
}

// A condition temporary an earlier statement left as a BYTE (the sum of two
// array elements) takes the WORD a later relation of WORD array elements
// needs: its high byte is declared, and the relation compares both bytes.
TEST(Condition_programs_on_chip, ATemporaryLeftAsAByteIsWidenedForAWordRelation) {
    if (!Require_chip_tools()) return;
    Chip_program chip;
    ASSERT_TRUE(chip.Compile({"DEVICE 16F877A", "DIM H[8] AS WORD", "DIM L[8] AS WORD", "DIM S[16] AS BYTE",
                              "DIM TW AS WORD", "DIM FH AS BYTE", "DIM GH AS BYTE", "DIM KL AS BYTE",
                              "S[0] = 200", "S[1] = 100", "H[0] = 256", "L[0] = 255", "H[1] = 255", "L[1] = 256",
                              "FH = 0", "GH = 0", "KL = 0",
                              "TW = S[0] + S[1]",
                              "IF H[0] > L[0] THEN FH = 1",
                              "IF H[1] > L[1] THEN GH = 1",
                              "IF H[1] < L[1] THEN KL = 1",
                              "DONE_HERE:", "GOTO DONE_HERE"}))
        << chip.Report();
    const Simulation sim = chip.Run("16F877A", "DONE_HERE", 200000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(Value_by_byte_names(sim, "TW", 2), 300);
    EXPECT_EQ(sim.byte("FH"), 1) << "256 > 255: the high bytes decide";
    EXPECT_EQ(sim.byte("GH"), 0) << "255 > 256 does not hold";
    EXPECT_EQ(sim.byte("KL"), 1) << "255 < 256";
}

}  // namespace
}  // namespace quarlo::test
