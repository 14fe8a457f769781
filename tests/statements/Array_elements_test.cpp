// Array elements on the chip: stores and loads of BYTE and WORD arrays with
// every value and target kind and every index kind, on the 12-, 14-bit
// cores, in one bank, in banks 2 and 3, across bank boundaries and placed
// with AT; a variable index past the end stores nothing; whole programs
// through quarlo_cc; the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "programs/Program_text.h"

namespace quarlo::test {
namespace {

// One array under test: A[count] of the kind, placed with `placement`
// ("AT $nn") or by the RAM arrangement; there a pad array before it makes
// it begin at `start` (0: no pad). `sentinel` places the byte that follows
// the array's last element ("" when it is the next variable declared).
// A small device runs the cases in parts, each with the variables it uses,
// and goes without the DWORD cases.
struct Array_layout {
    const char* what;
    const char* device;
    bool words;
    int count;
    const char* placement;
    const char* sentinel;
    int start;
    int part;  // a small device: cases per program (0: all in one)
};

constexpr int Big = 1;  // needs the DWORD variables: left out on a small device

// Statements (separated by ';') and what they leave: `check` read as
// `size` bytes; "#n" names element n (checked as A#n with its high byte
// for a WORD array), else a variable. NEXT and LAST stand for count - 2 and
// count - 1.
struct Element_case {
    const char* statements;
    const char* check;
    int size;
    int64_t byte_array;
    int64_t word_array;
    int only = 0;
};

// Stores into elements 0-8, NEXT and LAST (every value kind, every index
// kind, first, middle and last); loads through element 9 into every target
// kind with every index kind.
const Element_case Cases[] = {
    {"A[0] = 11", "#0", 0, 11, 11},
    {"A[NEXT] = VB", "#NEXT", 0, 200, 200},
    {"A[IB] = VW", "#2", 0, 0x34, 0x1234},
    {"A[IW] = -VB", "#3", 0, 56, 0x10000 - 200},
    {"A[ID] = VD", "#4", 0, 0x79, 0x5679, Big},
    {"A[IB + 6] = VT", "#8", 0, 1, 1},
    {"A[FL.0] = VT", "#1", 0, 1, 1},
    {"A[IB + 3] = VB", "#5", 0, 200, 200},
    {"A[IL] = 300", "#LAST", 0, 44, 300},
    {"A[IB + 4] = VB + 1", "#6", 0, 201, 201},
    {"A[7] = VW", "#7", 0, 0x34, 0x1234},
    // Past the end: nothing is written.
    {"A[IO] = 99", "SENT", 1, 170, 170},
    {"A[IL + 1] = 98", "SENT", 1, 170, 170},
    {"A[9] = VW; QB1 = A[I9]", "QB1", 1, 0x34, 0x34},
    {"A[9] = VW; QW1 = A[I9]", "QW1", 2, 0x34, 0x1234},
    {"A[9] = 300; QD1 = A[I9]", "QD1", 4, 44, 300, Big},
    {"A[9] = VW; QD2 = A[IB + 7]", "QD2", 4, 0x34, 0x1234, Big},
    {"A[9] = 11; QFL.1 = A[I9]", "QFL", 1, 2, 2},
    {"A[9] = 200; QW2 = A[IB + 7]", "QW2", 2, 200, 200},
    {"A[FL.0] = VT; QB2 = A[FL.0]", "QB2", 1, 1, 1},
    {"A[FL.0] = VT; QFM.2 = A[FL.0]", "QFM", 1, 4, 4},
    {"A[9] = VW; QB3 = A[IX] + 1", "QB3", 1, 0x35, 0x35},
    {"A[0] = 11; QW3 = -A[0]", "QW3", 2, 0x10000 - 11, 0x10000 - 11},
    {"A[9] = 200; QW4 = A[9]", "QW4", 2, 200, 200},
    {"A[9] = VW; QW5 = A[IX]", "QW5", 2, 0x34, 0x1234},
};

struct Array_scalar {
    const char* name;
    const char* type;
    const char* value;  // "" none; "LAST", "COUNT" by the layout
};
const Array_scalar Array_scalars[] = {
    {"IB", "BYTE", "2"},       {"IW", "WORD", "3"},      {"ID", "DWORD", "4"},         {"IL", "BYTE", "LAST"},
    {"IO", "BYTE", "COUNT"},   {"I9", "BYTE", "9"},      {"IX", "WORD", "9"},          {"FL", "BYTE", "1"},
    {"VB", "BYTE", "200"},     {"VW", "WORD", "$1234"},  {"VD", "DWORD", "$12345679"}, {"VT", "BIT", "1"},
    {"QB1", "BYTE", ""},       {"QB2", "BYTE", ""},      {"QB3", "BYTE", ""},          {"QW1", "WORD", ""},
    {"QW2", "WORD", ""},       {"QW3", "WORD", ""},      {"QW4", "WORD", ""},          {"QW5", "WORD", ""},
    {"QD1", "DWORD", ""},      {"QD2", "DWORD", ""},     {"QFL", "BYTE", "0"},         {"QFM", "BYTE", "0"},
};

std::string Replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Expand(std::string text, const Array_layout& layout) {
    text = Replace_all(text, "NEXT", std::to_string(layout.count - 2));
    text = Replace_all(text, "LAST", std::to_string(layout.count - 1));
    return Replace_all(text, "COUNT", std::to_string(layout.count));
}

bool Uses(const Element_case& c, const std::string& name) {
    const std::string text = std::string(c.statements) + ";" + c.check;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + name.size();
        const bool after = end >= text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
        if (before && after) return true;
    }
    return false;
}

// The program of some cases: the variables the cases use, the pad, the
// array and its sentinel, the values, the cases.
std::vector<std::string> Program(const Array_layout& a, const std::vector<const Element_case*>& cases, int pad) {
    std::vector<std::string> lines = {"DEVICE " + std::string(a.device)};
    std::vector<std::string> values = {"SENT = 170"};
    for (const auto& scalar : Array_scalars) {
        bool used = false;
        for (const auto* c : cases) used = used || Uses(*c, scalar.name);
        if (!used) continue;
        lines.push_back("DIM " + std::string(scalar.name) + " AS " + scalar.type);
        if (*scalar.value != 0) values.push_back(scalar.name + std::string(" = ") + Expand(scalar.value, a));
    }
    if (pad > 0) lines.push_back("DIM PAD[" + std::to_string(pad) + "] AS BYTE");
    lines.push_back("DIM A[" + std::to_string(a.count) + "] AS " + (a.words ? "WORD " : "BYTE ") + a.placement);
    lines.push_back(std::string("DIM SENT AS BYTE ") + a.sentinel);
    lines.insert(lines.end(), values.begin(), values.end());
    for (const auto* c : cases) {
        std::string statements = Expand(c->statements, a);
        for (std::size_t semi; (semi = statements.find("; ")) != std::string::npos;) {
            lines.push_back(statements.substr(0, semi));
            statements.erase(0, semi + 2);
        }
        lines.push_back(statements);
    }
    lines.insert(lines.end(), {"DONE_HERE:", "GOTO DONE_HERE"});
    return lines;
}

// An address counted over the general-purpose RAM of the banks (the way the
// RAM arrangement fills them), from the first bank's start.
int Run_offset(const std::string& device, int address) {
    struct Bank {
        int start, end;
    };
    const std::vector<Bank> banks = device == "12F509"    ? std::vector<Bank>{{0x07, 0x1F}, {0x30, 0x3F}}
                                    : device == "16F628A" ? std::vector<Bank>{{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x14F}}
                                                          : std::vector<Bank>{{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F},
                                                                              {0x190, 0x1EF}};
    int run = 0;
    for (const auto& bank : banks) {
        if (address <= bank.end) return run + std::max(0, address - bank.start);
        run += bank.end - bank.start + 1;
    }
    return run;
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "  " + line + "\n";
    return text;
}

void PrintTo(const Array_layout& layout, std::ostream* os) { *os << layout.what; }

// Compiles the cases (with the pad that makes the array begin where the
// layout says) and runs them; checks the array's place and every case.
void Run_element_cases(const Array_layout& a, const std::vector<const Element_case*>& cases) {
    int pad = 0;
    Chip_program program;
    if (a.start > 0) {
        Chip_program probe;
        ASSERT_TRUE(probe.Compile(Program(a, cases, 1))) << probe.Report() << Listed(Program(a, cases, 1));
        const Simulation first = probe.Run(a.device, "DONE_HERE", 10);
        ASSERT_TRUE(first.address("PAD#0").has_value()) << first.log;
        // The pad fills the RAM up to the start, the gaps between banks
        // left out.
        pad = Run_offset(a.device, a.start) - Run_offset(a.device, static_cast<int>(*first.address("PAD#0")));
        ASSERT_GT(pad, 0) << a.what;
    }
    ASSERT_TRUE(program.Compile(Program(a, cases, pad))) << program.Report() << Listed(Program(a, cases, pad));
    const Simulation sim = program.Run(a.device, "DONE_HERE", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    const int element = a.words ? 2 : 1;
    const int64_t first = *sim.address("_A#0");
    const std::string last_name = "_A#" + std::to_string(a.count - 1);
    const int64_t last = *sim.address(last_name) + element - 1;
    ASSERT_EQ(*sim.address("SENT"), last + 1) << a.what << ": the sentinel must follow the array";
    // The array lies as the layout says: across a bank end or not; only an
    // array across a bank end is reached through the library routine.
    const bool crosses = last - first + 1 != element * a.count;
    const std::string what = a.what;
    EXPECT_EQ(crosses, what.find("across") != std::string::npos) << what << ": " << first << ".." << last;
    if (program.Library().find("find@address") != std::string::npos) {
        EXPECT_TRUE(crosses) << what;
    }
    // No variable shares the array's RAM.
    for (const auto& scalar : Array_scalars) {
        const auto at = sim.address(scalar.name);
        if (at.has_value() && std::string(scalar.type) != "BIT") {
            EXPECT_TRUE(*at < first || *at > last) << what << ": " << scalar.name << " lies in the array";
        }
    }
    for (const auto* c : cases) {
        const std::string check = Expand(c->check, a);
        const int64_t expected = a.words ? c->word_array : c->byte_array;
        if (check[0] == '#') {
            const std::string name = "_A" + check;
            const int64_t low = sim.byte(name);
            const int64_t value = a.words ? low + 256 * sim.byte(name + "H") : low;
            EXPECT_EQ(value, expected) << what << ": " << c->statements;
        } else {
            EXPECT_EQ(sim.value(check, c->size), expected) << what << ": " << c->statements;
        }
    }
}

class Array_on_chip : public ::testing::TestWithParam<Array_layout> {};

TEST_P(Array_on_chip, EveryStoreAndLoadLeavesItsValueInRam) {
    if (!Require_chip_tools()) return;
    const Array_layout& a = GetParam();
    std::vector<const Element_case*> all;
    for (const auto& c : Cases)
        if (!(a.part > 0 && c.only == Big)) all.push_back(&c);
    const std::size_t part = a.part > 0 ? static_cast<std::size_t>(a.part) : all.size();
    for (std::size_t from = 0; from < all.size(); from += part) {
        const std::vector<const Element_case*> cases(all.begin() + static_cast<std::ptrdiff_t>(from),
                                                     all.begin() + static_cast<std::ptrdiff_t>(
                                                                       std::min(all.size(), from + part)));
        Run_element_cases(a, cases);
    }
}

const Array_layout Layouts[] = {
    {"16F84 BYTE array", "16F84", false, 12, "", "", 0, 0},
    {"16F84 WORD array", "16F84", true, 12, "", "", 0, 8},
    {"16F877A BYTE array in bank 0", "16F877A", false, 12, "", "", 0, 0},
    {"16F877A WORD array in bank 0", "16F877A", true, 12, "", "", 0, 0},
    {"16F877A BYTE array in bank 1", "16F877A", false, 12, "AT $C0", "AT $CC", 0, 0},
    {"16F877A WORD array in bank 2", "16F877A", true, 12, "AT $120", "AT $138", 0, 0},
    {"16F877A BYTE array in bank 3", "16F877A", false, 12, "AT $1A0", "AT $1AC", 0, 0},
    {"16F877A WORD array in bank 3", "16F877A", true, 12, "AT $1C0", "AT $1D8", 0, 0},
    {"16F877A BYTE array across banks 0 and 1", "16F877A", false, 12, "", "", 0x7A, 0},
    {"16F877A WORD array across banks 0 and 1", "16F877A", true, 12, "", "", 0x77, 0},
    {"16F877A BYTE array placed across banks 0 and 1", "16F877A", false, 12, "AT $7B", "AT $A7", 0, 0},
    {"16F877A BYTE array placed across banks 1 and 2", "16F877A", false, 14, "AT $E8", "AT $116", 0, 0},
    {"16F877A WORD array across banks 1 and 2", "16F877A", true, 12, "", "", 0xE5, 0},
    {"16F877A WORD array across banks 2 and 3", "16F877A", true, 12, "", "", 0x165, 0},
    {"16F877A BYTE array placed across banks 2 and 3", "16F877A", false, 14, "AT $168", "AT $196", 0, 0},
    {"16F628A BYTE array placed across banks 1 and 2", "16F628A", false, 14, "AT $E8", "AT $126", 0, 0},
    {"16F628A WORD array across banks 0 and 1", "16F628A", true, 12, "", "", 0x77, 0},
    {"12F509 BYTE array across banks 0 and 1", "12F509", false, 10, "", "", 0x1A, 2},
    {"12F509 WORD array across banks 0 and 1", "12F509", true, 10, "", "", 0x1A, 1},
};

INSTANTIATE_TEST_SUITE_P(Layouts, Array_on_chip, ::testing::ValuesIn(Layouts),
                         [](const ::testing::TestParamInfo<Array_layout>& info) {
                             return "L" + std::to_string(info.index);
                         });


// ---- Whole programs through quarlo_cc ------------------------------------------------

// Loops of GOTOs (the exit test written as inline assembler): an array
// across banks 0 and 1 filled, summed, copied into a BYTE array in bank 2
// and into a WORD array, on the 14-bit core.
TEST(Array_programs, FillSumAndCopyBetweenBanksThroughQuarloCc) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> lines = {
        "DEVICE 16F877A",
        "DIM IDX AS BYTE",
        "DIM SUM AS WORD",
        "DIM PAD[60] AS BYTE",
        "DIM SRC[20] AS BYTE",
        "DIM DST[20] AS BYTE AT $120",
        "DIM WS[10] AS WORD",
        "IDX = 0",
        "FILL_LOOP:",
        "SRC[IDX] = IDX * 3 + 1",
        "IDX = IDX + 1",
        "@ movlw 20",
        "@ subwf IDX,w",
        "@ btfss STATUS,C",
        "@ goto FILL_LOOP",
        "IDX = 0",
        "SUM = 0",
        "SUM_LOOP:",
        "SUM = SUM + SRC[IDX]",
        "DST[IDX] = SRC[IDX]",
        "IDX = IDX + 1",
        "@ movlw 20",
        "@ subwf IDX,w",
        "@ btfss STATUS,C",
        "@ goto SUM_LOOP",
        "IDX = 0",
        "WORD_LOOP:",
        "WS[IDX] = SRC[IDX + 10] * 100",
        "IDX = IDX + 1",
        "@ movlw 10",
        "@ subwf IDX,w",
        "@ btfss STATUS,C",
        "@ goto WORD_LOOP",
        "DONE_HERE:",
        "GOTO DONE_HERE",
    };
    std::string output;
    const Simulation sim =
        Simulate_basic(Program_text(lines), Simulation_options::For("16F877A", "DONE_HERE", 400000), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.log;
    // SRC begins in bank 0 and ends in bank 1.
    EXPECT_LT(*sim.address("SRC#0"), 0x80);
    EXPECT_GE(*sim.address("SRC#19"), 0xA0);
    EXPECT_EQ(sim.value("SUM", 2), 590);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(sim.byte("SRC#" + std::to_string(k)), 3 * k + 1) << k;
        EXPECT_EQ(sim.byte("DST#" + std::to_string(k)), 3 * k + 1) << k;
    }
    for (int k = 0; k < 10; ++k) EXPECT_EQ(sim.value("WS#" + std::to_string(k), 2), (3 * (k + 10) + 1) * 100) << k;
}

// A loop that runs past the end of an array: the stores past the last
// element write nothing, on the 12-bit core across its two banks.
TEST(Array_programs, AnIndexPastTheEndWritesNoRamOn12BitCore) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> lines = {
        "DEVICE 12F509",   "DIM IDX AS BYTE", "DIM PAD[6] AS BYTE", "DIM ARR[6] AS BYTE", "DIM AFTER AS BYTE",
        "AFTER = 170",     "IDX = 0",         "FILL_LOOP:",         "ARR[IDX] = IDX + 100", "IDX = IDX + 1",
        "@ movlw 12",      "@ subwf IDX,w",   "@ btfss STATUS,C",   "@ goto FILL_LOOP",   "DONE_HERE:",
        "GOTO DONE_HERE",
    };
    std::string output;
    const Simulation sim =
        Simulate_basic(Program_text(lines), Simulation_options::For("12F509", "DONE_HERE", 400000), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.log;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(sim.byte("ARR#" + std::to_string(k)), 100 + k) << k;
    EXPECT_EQ(sim.byte("AFTER"), 170);
    EXPECT_EQ(*sim.address("AFTER"), *sim.address("ARR#5") + 1);
}

// A WORD index whose high byte is set lies past the end of any array: the
// store writes nothing, whatever its low byte, on every core (the 12- and
// 14-bit stores take the low byte only, so 258 landed on element 2). An
// index of 9 in the same WORD is stored (the control).
TEST(Array_programs, AWordIndexPastTheEndByItsHighByteWritesNothingOnEveryCore) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        const std::vector<std::string> lines = {
            std::string("DEVICE ") + device,
            "DIM AB[10] AS BYTE", "DIM AW[10] AS WORD", "DIM R AS WORD",
            "AB[2] = 7", "AW[2] = 700", "AB[9] = 0", "AW[9] = 0",
            "R = 258", "AB[R] = 1", "AW[R] = 1000",
            "R = $FF02", "AB[R] = 2", "AW[R] = 2000",
            "R = 9", "AB[R] = 3", "AW[R] = 3000",
            "DONE_HERE:", "GOTO DONE_HERE",
        };
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(lines), Simulation_options::For(device, "DONE_HERE", 100000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.log;
        EXPECT_EQ(sim.byte("AB#2"), 7) << "AB[258] and AB[$FF02] write nothing";
        EXPECT_EQ(sim.value("AW#2", 2), 700) << "AW[258] and AW[$FF02] write nothing";
        EXPECT_EQ(sim.byte("AB#9"), 3);
        EXPECT_EQ(sim.value("AW#9", 2), 3000);
    }
}

// Elements copied between arrays of both kinds in two banks, index
// expressions on both sides (two temporaries taken and given back), signs
// applied at the element's width, a label's address.
TEST(Array_programs, ElementCopiesBetweenArraysOfBothKinds) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM IB AS BYTE", "DIM BA[8] AS BYTE", "DIM WB[8] AS WORD AT $A0",
                                 "DIM BX AS BYTE", "START_HERE:", "IB = 2", "BA[0] = 5", "BA[3] = 40", "BA[4] = 7",
                                 "WB[2] = $1234", "WB[3] = $ABCD", "WB[IB + 1] = BA[IB + 2]", "BA[1] = WB[IB]",
                                 "WB[0] = WB[IB + 1]", "BA[IB] = -BA[IB + 2]", "WB[5] = ~BA[0]",
                                 "WB[6] = -WB[IB]", "BA[6] = START_HERE", "BX = -BA[4]", "DONE_HERE:",
                                 "GOTO DONE_HERE"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    auto word = [&](int n) { return sim.value("WB#" + std::to_string(n), 2); };
    EXPECT_EQ(word(3), 7) << "a BYTE element into a WORD element clears the high byte";
    EXPECT_EQ(sim.byte("BA#1"), 0x34) << "a WORD element into a BYTE element keeps the low byte";
    EXPECT_EQ(word(0), 7) << "WORD into WORD";
    EXPECT_EQ(sim.byte("BA#2"), 256 - 7) << "minus an element";
    EXPECT_EQ(word(5), 0xFFFF ^ 5) << "the complement at the WORD element's width";
    EXPECT_EQ(word(6), 0x10000 - 0x1234) << "minus a WORD element";
    EXPECT_EQ(sim.byte("BA#6"), *sim.address("START_HERE") & 255) << "a label's address";
    EXPECT_EQ(sim.byte("BX"), 256 - 7) << "minus an element into a variable";
}

// ---- Messages -----------------------------------------------------------------------

struct Array_message_case {
    const char* statement;
    const char* message;
};

const Array_message_case Array_messages[] = {
    {"ARR[10] = 5", "Error at Line [7]\tIn file [prog.bas]\t\t*** ARR[10] is past the end of ARR (10 elements)! ***"},
    {"BV = ARR[12]", "Error at Line [7]\tIn file [prog.bas]\t\t*** ARR[12] is past the end of ARR (10 elements)! ***"},
    {"ARR[FV] = 1",
     "Error at Line [7]\tIn file [prog.bas]\t\t*** FLOAT is an unsupported variable type/value at this position! ***"},
    {"ARR[1] = FV",
     "Error at Line [7]\tIn file [prog.bas]\t\t*** FLOAT is an unsupported variable type/value at this position! ***"},
    {"ARR[1] = 1.5", "Error at Line [7]\tIn file [prog.bas]\t\t*** INVALID value for a BYTE ARRAY variable! ***"},
    {"WAR[BV] = 2.5", "Error at Line [7]\tIn file [prog.bas]\t\t*** INVALID value for a BYTE ARRAY variable! ***"},
    {"ARR[ARR[1]] = 2",
     "Error at Line [7]\tIn file [prog.bas]\t\t*** ARRAY variables not supported within ARRAY variables! ***"},
    {"ARR[1 = 2", "Error at Line [7]\tIn file [prog.bas]\t\t*** ']' missing! ***"},
    {"ARR[] = 2", "Error at Line [7]\tIn file [prog.bas]\t\t*** Variable or Value is Missing! ***"},
    {"ARR[1] 2", "Error at Line [7]\tIn file [prog.bas]\t\t*** Assignment operator '=' missing! ***"},
    {"ARR[1] =", "Error at Line [7]\tIn file [prog.bas]\t\t*** Variable or Value is Missing! ***"},
};

TEST(Array_messages, EachFaultIsReportedWithItsText) {
    for (const auto& c : Array_messages) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM ARR[10] AS BYTE", "DIM WAR[4] AS WORD",
                                      "DIM BV AS BYTE", "DIM FV AS FLOAT", "BV = 1", c.statement}))
            << c.statement;
        const auto result = program.Result();
        EXPECT_NE(std::find(result.begin(), result.end(), c.message), result.end())
            << c.statement << "\n" << program.Report();
    }
}

}  // namespace
}  // namespace quarlo::test
