// LOOKUP, LOOKDOWN, BRANCH and BRANCHL in whole programs, compiled by
// quarlo_cc, assembled by gpasm and run in gpsim. Every case runs each index
// from 0 to one past the end (constant, BYTE, WORD and BIT indexes, BYTE and
// WORD destinations, the function form) and counts each result that is not
// the expected one; the case number of the last mismatch is kept as well.
//
// On the 16F877A the cases stand in parts placed with ORG just below
// 256-word boundaries on code pages 1, 2 and 3, and BRANCHL's labels lie on
// another page than its table. On the 12-bit 12F509 (thirteen programs) one part stands in the
// upper half of the first 512-word page, where a computed jump that writes
// PCL (clearing bit 8) must still land in its table, and BRANCHL's labels
// lie on the second page.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "statements/Chip_program.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

struct Program_builder {
    Lines main;        // the current part
    Lines far_labels;  // BRANCHL targets, written on another page
    int cases = 0;
    int runs = 0;       // checks the program makes
    int per_check = 1;  // runs of the check being written

    std::string Id() { return std::to_string(++cases); }

    // R holds the result; a mismatch counts in FAILS and names the case in BAD.
    void Check(const std::string& result, const std::string& expected, const std::string& id) {
        main.push_back("IF " + result + " <> " + expected + " THEN");
        main.push_back("  IF FIRST = 0 THEN FIRST = " + id);
        main.push_back("  BAD = " + id);
        main.push_back("  FAILS = FAILS + 1");
        main.push_back("ENDIF");
        main.push_back("RUNS = RUNS + 1");
        runs += per_check;
    }

    static std::string Entries(int n, int first) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::to_string(first + i);
        return list;
    }

    // Loops I over 0..n: body sets R; the expected value is I + first, or the
    // sentinel 99 at I = n.
    void Index_loop(int n, const Lines& body, const std::string& result, int first,
                    const std::string& expect = "EXPECT") {
        const std::string id = Id();
        main.push_back("I = 0");
        main.push_back("WHILE I <= " + std::to_string(n));
        main.push_back("  R = 99 : RW = 99");
        for (const auto& line : body) main.push_back("  " + line);
        main.push_back("  " + expect + " = I + " + std::to_string(first));
        main.push_back("  IF I = " + std::to_string(n) + " THEN " + expect + " = 99");
        per_check = n + 1;
        Check(result, expect, id);
        per_check = 1;
        main.push_back("  I = I + 1");
        main.push_back("WEND");
    }

    // Groups of cases; a 12-bit program holds a few of them, as each table
    // routine there must stand in the lower half of a 512-word page.
    enum Group : unsigned { Byte_index = 1, Word_index = 2, Computed = 4, Past_word = 8, Constant = 16,
                            Bit_index = 32, Text = 64, All = 127, Dword_index = 128 };

    void Lookup_cases(int n, unsigned groups = All) {
        const std::string list = "[" + Entries(n, 10) + "]";
        if (groups & Byte_index) Index_loop(n, {"LOOKUP I, " + list + ", R"}, "R", 10);
        if (groups & Word_index) Index_loop(n, {"W = I", "LOOKUP W, " + list + ", RW"}, "RW", 10);
        if (groups & Computed) Index_loop(n, {"LOOKUP I + 0, " + list + ", R"}, "R", 10);
        // A WORD index with a high byte is past every table.
        if (groups & Past_word) {
            main.push_back("W = 257 : R = 99 : LOOKUP W, " + list + ", R");
            Check("R", "99", Id());
        }
        for (int k = 0; k <= 2 && (groups & Constant); ++k) {
            main.push_back("R = 99 : LOOKUP " + std::to_string(k) + ", [10, 11], R");
            Check("R", k < 2 ? std::to_string(10 + k) : "99", Id());
        }
        // A BIT index with one entry and with two.
        for (int bit = 0; bit <= 1 && (groups & Bit_index); ++bit) {
            main.push_back("FL = " + std::to_string(bit));
            main.push_back("R = 99 : LOOKUP FL, [10], R");
            Check("R", bit == 0 ? "10" : "99", Id());
            main.push_back("R = 99 : LOOKUP FL, [10, 11], R");
            Check("R", std::to_string(10 + bit), Id());
        }
        if (groups & Text) {
            main.push_back("R = 99 : LOOKUP 1, [\"AB\"], R");
            Check("R", "66", Id());
        }
    }

    // LOOKUPL: sixteen-bit constants, variables read when it runs, a text.
    void Lookupl_cases(int n, unsigned groups = All) {
        std::string list = "[";
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::to_string(1000 + i);
        list += "]";
        if (groups & Byte_index) Index_loop(n, {"LOOKUPL I, " + list + ", RW"}, "RW", 1000, "EW");
        if (groups & Word_index) Index_loop(n, {"W = I", "LOOKUPL W, " + list + ", RW"}, "RW", 1000, "EW");
        if (groups & Past_word) {
            main.push_back("W = 257 : RW = 99 : LOOKUPL W, " + list + ", RW");
            Check("RW", "99", Id());
        }
        // Constant indexes 0 to 2 (Constant) and 3 to 5 (Bit_index).
        main.push_back("V = 7 : W2 = 777 : FL = 1");
        const char* expected[] = {"7", "777", "1", "39", "65535", "99"};
        for (int k = 0; k <= 5; ++k) {
            if (!(groups & (k < 3 ? Constant : Bit_index))) continue;
            main.push_back("RW = 99 : LOOKUPL " + std::to_string(k) + ", [V, W2, FL, \"'\", 65535], RW");
            Check("RW", expected[k], Id());
        }
        if (groups & Text) {
            // A variable entry is read when the lookup runs.
            main.push_back("W2 = 4321 : I = 1 : RW = 0 : LOOKUPL I, [V, W2], RW");
            Check("RW", "4321", Id());
            main.push_back("I = 0 : R = 99 : LOOKUPL I, [FL], R");
            Check("R", "1", Id());
        }
    }

    // LOOKDOWNL: sixteen-bit values, each relation, variable entries.
    void Lookdownl_cases(int n, unsigned groups = All) {
        std::string list = "[";
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::to_string(1000 + i);
        list += "]";
        if (groups & Word_index) Index_loop(n, {"W = I + 1000", "LOOKDOWNL W, " + list + ", R"}, "R", 0);
        // The first seven cases (Constant), then the rest (Text).
        const std::pair<const char*, const char*> cases[] = {
            {"LOOKDOWNL 300, [100, 300, 500], R", "1"},  {"LOOKDOWNL 300, > [100, 300, 500], R", "2"},
            {"LOOKDOWNL 300, <= [100, 300, 500], R", "0"}, {"LOOKDOWNL 300, >= [100, 299, 301], R", "2"},
            {"LOOKDOWNL 300, => [100, 299, 301], R", "2"}, {"LOOKDOWNL 300, < [500, 400, 299], R", "2"},
            {"LOOKDOWNL 300, <> [300, 300, 7], R", "2"},  {"LOOKDOWNL 300, != [300, 7], R", "1"},
            {"LOOKDOWNL 300, =< [500, 301, 300], R", "2"}, {"LOOKDOWNL 300, = [1, 2], R", "99"},
            {"LOOKDOWNL W, [V, W2, FL], R", "1"},        {"LOOKDOWNL FL, [0, 1], R", "1"},
            {"LOOKDOWNL V, [\"ABC\"], R", "1"},
            // A signed constant value is taken at 16 bits as an entry is.
            {"LOOKDOWNL -1, [0, 65535], R", "1"},   {"LOOKDOWNL ~5, [65530, 5], R", "0"},
        };
        main.push_back("W = 300 : W2 = 300 : V = 66 : FL = 1");
        int at = 0;
        for (const auto& [statement, expected] : cases) {
            if (!(groups & (at++ < 7 ? Constant : Text))) continue;
            main.push_back("R = 99");
            main.push_back(statement);
            Check("R", expected, Id());
        }
    }

    void Lookdown_cases(int n) {
        const std::string list = "[" + Entries(n, 10) + "]";
        // Searching I + 10 finds position I; at I = n nothing is found.
        Index_loop(n, {"V = I + 10", "LOOKDOWN V, " + list + ", R"}, "R", 0);
        Index_loop(n, {"W = I + 10", "LOOKDOWN W, " + list + ", RW"}, "RW", 0);
        main.push_back("W = 266 : R = 99 : LOOKDOWN W, " + list + ", R");
        Check("R", "99", Id());
        main.push_back("R = 99 : LOOKDOWN 11, [10, 11, 11], R");
        Check("R", "1", Id());
        main.push_back("R = 99 : LOOKDOWN 12, [10, 11, 11], R");
        Check("R", "99", Id());
        main.push_back("R = 99 : LOOKDOWN 266, [10, 11], R");
        Check("R", "99", Id());
        main.push_back("R = 99 : LOOKDOWN 66, [\"ABC\"], R");
        Check("R", "1", Id());
    }

    // index_line sets the index; the labels record their position in R.
    void Branch_case(const std::string& statement, const std::string& index, int n, int k, bool far) {
        const std::string id = Id();
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::string("B") + id + "_" + std::to_string(i);
        main.push_back("R = 99");
        main.push_back(statement + " " + index + ", [" + list + "]");
        main.push_back("R = 77");
        main.push_back("GOTO J" + id);
        Lines& at = far ? far_labels : main;
        for (int i = 0; i < n; ++i) {
            at.push_back("B" + id + "_" + std::to_string(i) + ":");
            at.push_back("R = " + std::to_string(i));
            at.push_back("GOTO J" + id);
        }
        main.push_back("J" + id + ":");
        Check("R", k < n ? std::to_string(k) : "77", id);
    }

    void Branch_cases(const std::string& statement, int n, bool far, unsigned groups = All) {
        for (int k = 0; k <= n; ++k) {
            main.push_back("I = " + std::to_string(k) + " : W = " + std::to_string(k));
            if (groups & Byte_index) Branch_case(statement, "I", n, k, far);
            if (groups & Word_index) Branch_case(statement, "W", n, k, far);
            if (groups & Constant) Branch_case(statement, std::to_string(k), n, k, far);
        }
        if (groups & Past_word) {
            main.push_back("W = 257");
            Branch_case(statement, "W", n, 300, far);
        }
        // A DWORD index: its whole value is judged, 65536 and 65537 are
        // past the list as 257 is.
        for (const long long v : {0LL, 1LL, 255LL, 256LL, 257LL, 65535LL, 65536LL, 65537LL, 16777216LL, 16777217LL,
                                  4294967295LL}) {
            if (!(groups & Dword_index)) break;
            main.push_back("D = " + std::to_string(v));
            Branch_case(statement, "D", n, v < n ? static_cast<int>(v) : 300, far);
        }
        for (int bit = 0; bit <= 1 && (groups & Bit_index); ++bit) {
            main.push_back("FL = " + std::to_string(bit));
            Branch_case(statement, "FL", 1, bit, far);
            Branch_case(statement, "FL", 2, bit, far);
        }
    }
};

struct Part {
    std::string origin;  // "" stays where the code is
    void (*cases)(Program_builder&);
};

Lines Program(const std::string& device, const std::vector<Part>& parts, const std::string& far_origin,
              Program_builder& b) {
    Lines p = {"DEVICE " + device};
    for (const char* d : {"DIM I AS BYTE", "DIM V AS BYTE", "DIM R AS BYTE", "DIM EXPECT AS BYTE", "DIM BAD AS BYTE", "DIM FIRST AS BYTE",
                          "DIM FAILS AS BYTE", "DIM RUNS AS BYTE", "DIM W AS WORD", "DIM RW AS WORD", "DIM W2 AS WORD", "DIM EW AS WORD",
                          "DIM FL AS BIT"})
        p.push_back(d);
    if (device.rfind("12", 0) != 0) p.push_back("DIM D AS DWORD");
    p.push_back("BAD = 0 : FIRST = 0 : FAILS = 0 : RUNS = 0");
    for (size_t k = 0; k < parts.size(); ++k) {
        p.push_back("GOTO PART" + std::to_string(k));
        p.push_back("BACK" + std::to_string(k) + ":");
    }
    p.push_back("DONE_HERE:");
    p.push_back("END");
    for (size_t k = 0; k < parts.size(); ++k) {
        b.main.clear();
        parts[k].cases(b);
        if (!parts[k].origin.empty()) p.push_back(parts[k].origin);
        p.push_back("PART" + std::to_string(k) + ":");
        p.insert(p.end(), b.main.begin(), b.main.end());
        p.push_back("GOTO BACK" + std::to_string(k));
    }
    p.push_back(far_origin);
    p.insert(p.end(), b.far_labels.begin(), b.far_labels.end());
    return p;
}

struct Device_case {
    std::string device;
    std::vector<Part> parts;
    std::string far_origin;
};

TEST(Table_programs_on_chip, EveryIndexReachesItsEntryOrTheEnd) {
    using B = Program_builder;
    if (!Require_chip_tools()) return;
    const std::vector<Device_case> devices = {
        {"16F877A",
         {{"ORG 2290", [](Program_builder& b) { b.Lookup_cases(40); }},
          {"ORG 5360", [](Program_builder& b) { b.Lookdown_cases(40); }},
          {"ORG 6390", [](Program_builder& b) { b.Branch_cases("BRANCH", 3, false); }},
          {"ORG 4340", [](Program_builder& b) { b.Branch_cases("BRANCHL", 3, true); }},
          {"ORG 760", [](Program_builder& b) { b.Lookupl_cases(30); }}},
         "ORG 7600"},
        // LOOKDOWNL from just below the end of page 0 into page 1.
        {"16F877A", {{"ORG 1990", [](Program_builder& b) { b.Lookdownl_cases(20); }}}, "ORG 7600"},
        // 1024 words hold the cases in several programs: the part placed in
        // the upper half of the first page moves its table to the second
        // page, and the rest must stay below its upper half.
        {"12F509",
         {{"ORG 300", [](Program_builder& b) { b.Lookup_cases(3, B::Byte_index); }},
          {"", [](Program_builder& b) { b.Lookup_cases(5, B::Past_word); }}},
         "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Lookup_cases(5, B::Word_index | B::Bit_index); }}}, "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Lookup_cases(4, B::Computed | B::Constant | B::Text); }}},
         "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Lookdown_cases(4); }}}, "ORG 1000"},
        {"12F509",
         {{"", [](Program_builder& b) { b.Lookupl_cases(3, B::Byte_index); }}}, "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Lookupl_cases(4, B::Word_index | B::Past_word); }}}, "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Lookupl_cases(4, B::Constant); }}}, "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Lookupl_cases(4, B::Bit_index | B::Text); }}}, "ORG 1000"},
        {"12F509",
         {{"ORG 300", [](Program_builder& b) { b.Branch_cases("BRANCH", 2, false, B::Byte_index); }}},
         "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Branch_cases("BRANCH", 2, false, B::Word_index | B::Past_word); }}},
         "ORG 1000"},
        {"12F509", {{"", [](Program_builder& b) { b.Branch_cases("BRANCH", 2, false, B::Constant | B::Bit_index); }}},
         "ORG 1000"},
        {"12F509",
         {{"ORG 300", [](Program_builder& b) { b.Branch_cases("BRANCHL", 2, true, B::Byte_index); }}},
         "ORG 900"},
        {"12F509", {{"", [](Program_builder& b) { b.Branch_cases("BRANCHL", 2, true, B::Word_index | B::Past_word); }}},
         "ORG 900"},
        {"12F509", {{"", [](Program_builder& b) { b.Branch_cases("BRANCHL", 2, true, B::Constant | B::Bit_index); }}},
         "ORG 900"},
    };
    for (const auto& d : devices) {
        Program_builder b;
        const std::string source = Program_text(Program(d.device, d.parts, d.far_origin, b));
        std::string output;
        const Simulation sim =
            Simulate_basic(source, Simulation_options::For(d.device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << d.device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_EQ(sim.byte("FAILS"), 0) << d.device << ": failing cases " << sim.byte("FIRST") << " to " << sim.byte("BAD") << "\n" << source;
        EXPECT_EQ(sim.byte("RUNS"), b.runs & 255) << d.device;
    }
}

// BRANCH and BRANCHL with a DWORD index (and the BYTE and WORD ones beside
// it) on the 14- and 16-bit cores: an index from 65536 goes on after the
// statement as one past the list does, never into the list at its low 16
// bits.
TEST(Table_programs_on_chip, A_DWORD_index_past_the_list_goes_on_after_the_statement) {
    using B = Program_builder;
    if (!Require_chip_tools()) return;
    // The BRANCHL part and its labels on other pages (byte addresses on the
    // 16-bit core).
    for (const auto& [device, branchl_origin, far_origin] :
         {std::tuple{"16F877A", "ORG 3000", "ORG 6000"}, std::tuple{"18F452", "ORG 12000", "ORG 24000"}}) {
        const std::vector<Part> parts = {
            {"", [](Program_builder& b) { b.Branch_cases("BRANCH", 3, false, B::Dword_index | B::Byte_index); }},
            {"", [](Program_builder& b) { b.Branch_cases("BRANCH", 2, false, B::Dword_index | B::Past_word); }},
            {branchl_origin,
             [](Program_builder& b) { b.Branch_cases("BRANCHL", 3, true, B::Dword_index | B::Word_index); }},
            {"", [](Program_builder& b) { b.Branch_cases("BRANCHL", 1, true, B::Dword_index); }},
        };
        Program_builder b;
        const std::string source = Program_text(Program(device, parts, far_origin, b));
        std::string output;
        const Simulation sim = Simulate_basic(source, Simulation_options::For(device, "DONE_HERE", 3000000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << output << sim.assembler_errors << sim.log;
        EXPECT_EQ(sim.byte("FAILS"), 0) << device << ": failing cases " << sim.byte("FIRST") << " to "
                                        << sim.byte("BAD") << "\n" << source;
        EXPECT_EQ(sim.byte("RUNS"), b.runs & 255) << device;
    }
}

// The labels as one list over lines ending in "_" (a line holds 250
// characters): head, the names, then tail.
Lines Label_list(const std::string& head, const std::string& prefix, int n, const std::string& tail) {
    Lines lines;
    std::string line = head;
    for (int i = 0; i < n; ++i) {
        line += prefix + std::to_string(i);
        if (i + 1 == n) break;
        line += ", ";
        if (i % 16 == 15) {
            lines.push_back(line + "_");
            line.clear();
        }
    }
    lines.push_back(line + tail);
    return lines;
}

// A BRANCH entry is a Goto with its table's page bits on the 12- and 14-bit
// cores and a Bra on the 16-bit core: a label out of its reach is refused
// with one error on the line where the BRANCH stands, naming the label and
// BRANCHL; BRANCHL with the same labels reaches it. A constant index takes
// only its own entry, which may stay in reach while another is not.
struct Reach_case {
    const char* device;
    std::string index;  // the index and its value: "I = 1"
    int labels;         // L0 ... L<labels-1>
    int far;            // the label placed out of reach
    std::string far_origin;  // "ORG 2135", or "" for 1100 words of code before it
    int reached;        // the label BRANCHL (and a constant index) reaches; -1: more labels than BRANCHL takes
};

// DEVICE, the index, the statement (at line 5), then the labels: each sets
// HIT to its number and ends at FIN.
Lines Reach_program(const Reach_case& c, const std::string& statement) {
    Lines p = {"DEVICE " + std::string(c.device), "DIM I AS BYTE", "DIM HIT AS BYTE", c.index};
    const std::string index = c.index.substr(0, c.index.find(' '));
    const Lines list = Label_list(statement + " " + index + ", [", "L", c.labels, "]");
    p.insert(p.end(), list.begin(), list.end());
    p.insert(p.end(), {"HIT = 200", "GOTO FIN"});
    for (int i = 0; i < c.labels; ++i) {
        if (i == c.far) {
            if (!c.far_origin.empty()) p.push_back(c.far_origin);
            else
                for (int k = 0; k < 1100; ++k) p.push_back("HIT = HIT + 1");
        }
        p.push_back("L" + std::to_string(i) + ": HIT = " + std::to_string(i) + " : GOTO FIN");
    }
    return p;
}

TEST(Table_programs_on_chip, A_BRANCH_label_out_of_reach_is_refused_on_its_line) {
    if (!Require_chip_tools()) return;
    const Reach_case cases[] = {
        {"16F877A", "I = 1", 3, 1, "ORG 2135", 1},
        {"12F509", "I = 98", 99, 98, "ORG 600", -1},
        {"12F509", "I = 2", 3, 2, "ORG 600", 2},
        {"18F452", "I = 1", 3, 1, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Lines refused = Reach_program(c, "BRANCH");
        refused.insert(refused.end(), {"FIN:", "END"});
        const std::string error = Only_error(refused);
        EXPECT_EQ(error, "Error at Line [5]\tIn file [prog.bas]\t\t*** Label 'L" + std::to_string(c.far) +
                             "' is out of reach of BRANCH. Use BRANCHL instead! ***");
        if (c.reached < 0) continue;
        std::string failure;
        const Simulation sim = Run_to_label(c.device, {}, Reach_program(c, "BRANCHL"), "FIN", {}, 200000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("HIT"), c.reached) << failure;
    }
    // A constant index takes its own entry only: L0 is in reach.
    const Reach_case constant = {"16F877A", "I = 0", 3, 1, "ORG 2135", 0};
    Lines program = Reach_program(constant, "BRANCH");
    program[4] = "BRANCH 0, [L0, L1, L2]";
    std::string failure;
    const Simulation sim = Run_to_label("16F877A", {}, program, "FIN", {}, 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("HIT"), 0) << failure;
}

// The 16-bit range check jumps over the whole table to the end label: Bnc
// reaches 127 words, so a longer table takes the long jump. Each count
// around the switch, with a BYTE and a WORD index: the last index reaches
// the last label, the count itself passes the table. The labels T0 to T199
// each add 1 to HIT and the last returns, so a jump to Tk leaves HIT = 200 - k;
// BRANCH's subroutines stand on either side of them, within a Bra's reach.
TEST(Table_programs_on_chip, Long_16_bit_tables_reach_their_last_label) {
    if (!Require_chip_tools()) return;
    struct Table { std::string statement; int count; std::string index; };
    // BRANCH with the BYTE index before the labels, with the WORD index
    // right after them, then BRANCHL, whose Gotos reach anywhere.
    std::vector<Table> before, after;
    for (int count : {115, 116, 199, 200}) {
        before.push_back({"BRANCH", count, "I"});
        after.push_back({"BRANCH", count, "W"});
    }
    for (const char* index : {"I", "W"})
        for (int count : {56, 57, 199, 200}) after.push_back({"BRANCHL", count, index});
    Lines main = {"DEVICE 18F452", "DIM I AS BYTE", "DIM W AS WORD", "DIM HIT AS BYTE", "DIM FAILS AS BYTE",
                  "DIM BAD AS BYTE", "DIM RUNS AS BYTE", "FAILS = 0 : BAD = 0 : RUNS = 0"};
    Lines subroutines;
    int id = 0;
    const auto add = [&](const Table& t, Lines& at) {
        const std::string name = "S" + std::to_string(++id);
        for (int value : {t.count - 1, t.count}) {
            main.push_back("HIT = 0 : I = " + std::to_string(value) + " : W = " + std::to_string(value));
            main.push_back("GOSUB " + name);
            const int expected = value < t.count ? 200 - value : 250;
            main.insert(main.end(), {"IF HIT <> " + std::to_string(expected) + " THEN", "  FAILS = FAILS + 1",
                                     "  BAD = " + std::to_string(id), "ENDIF", "RUNS = RUNS + 1"});
        }
        at.push_back(name + ":");
        const Lines list = Label_list(t.statement + " " + t.index + ", [", "T", t.count, "]");
        at.insert(at.end(), list.begin(), list.end());
        at.insert(at.end(), {"HIT = 250", "RETURN"});
    };
    for (const auto& t : before) add(t, subroutines);
    for (int k = 0; k < 200; ++k) subroutines.push_back("T" + std::to_string(k) + ": HIT = HIT + 1");
    subroutines.push_back("RETURN");
    for (const auto& t : after) add(t, subroutines);
    main.push_back("GOTO FIN");
    main.insert(main.end(), subroutines.begin(), subroutines.end());
    std::string failure;
    const Simulation sim = Run_to_label("18F452", {}, main, "FIN", {}, 2000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.byte("FAILS"), 0) << "last failing table " << sim.byte("BAD");
    EXPECT_EQ(sim.byte("RUNS"), 2 * id);
}

}  // namespace
}  // namespace quarlo::test
