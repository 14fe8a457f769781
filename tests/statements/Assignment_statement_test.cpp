// The assignment statement: on the chip (every pair of kinds, signs, an
// expression, on three devices) and its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <span>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// One row of the on-chip table. Each row becomes a declaration, a preset and a statement in a
// generated program, so no target may appear twice in the table part that is compiled together:
// the second row would declare it again and overwrite the first row's result.
struct Assignment_case {
    // Used only in the failure text, so it can be reworded freely.
    const char* what;
    // Compiled exactly as written. It may name a bit, as in FLAGS1.3, while the target names the
    // whole byte FLAGS1, so the check also sees whether the neighbouring bits were left alone.
    const char* statement;
    // The start of the name is significant: Target_type takes the declared type from it, and
    // Assignment_program picks the preset from it.
    const char* target;  // variable read back
    int size;            // bytes read back
    // Compared as an unsigned number of that many bytes, so a negative result is written as its
    // wrapped value: -5 in a BYTE is 251. A FLOAT is given as its raw bytes with the first byte
    // lowest: the exponent plus 127, then the sign bit with the top of the mantissa. For example
    // 1.5 is $7F, $40, 0, 0, which reads as 0x0000407F, and ~5 is -6 = -1.5 * 4, which gives $81,
    // $C0.
    int64_t expected;
};

// The sources hold: SRC_BYTE 200, SRC_WORD $1234, SRC_DWORD $12345678,
// SRC_BIT 1, SRC_FLOAT 2.5; FLAGS1 and FLAGS4 start at $FF, the other FLAGS
// at 0. An expected value -2 stands for the low byte of START_HERE's
// address, -3 for its negation as a WORD.
const Assignment_case Assignment_cases[] = {
    {"a constant into a BYTE", "T_BYTE1 = 123", "T_BYTE1", 1, 123},
    {"a hex constant into a WORD", "T_WORD1 = $BEEF", "T_WORD1", 2, 0xBEEF},
    {"a constant into a DWORD", "T_DWORD1 = 100000", "T_DWORD1", 4, 100000},
    {"a WORD into a BYTE keeps the low byte", "T_BYTE2 = SRC_WORD", "T_BYTE2", 1, 0x34},
    {"a DWORD into a BYTE keeps the low byte", "T_BYTE3 = SRC_DWORD", "T_BYTE3", 1, 0x78},
    {"a BIT into a BYTE gives 1", "T_BYTE4 = SRC_BIT", "T_BYTE4", 1, 1},
    {"a BYTE into a WORD clears the high byte", "T_WORD2 = SRC_BYTE", "T_WORD2", 2, 200},
    {"a DWORD into a WORD keeps the low word", "T_WORD3 = SRC_DWORD", "T_WORD3", 2, 0x5678},
    {"a WORD into a WORD", "T_WORD4 = SRC_WORD", "T_WORD4", 2, 0x1234},
    {"a BYTE into a DWORD clears the upper bytes", "T_DWORD2 = SRC_BYTE", "T_DWORD2", 4, 200},
    {"a WORD into a DWORD", "T_DWORD3 = SRC_WORD", "T_DWORD3", 4, 0x1234},
    {"a DWORD into a DWORD", "T_DWORD4 = SRC_DWORD", "T_DWORD4", 4, 0x12345678},
    {"a BIT into a DWORD", "T_DWORD5 = SRC_BIT", "T_DWORD5", 4, 1},
    {"bit 0 of a BYTE into a bit", "FLAGS1.3 = SRC_BYTE", "FLAGS1", 1, 0xF7},
    {"a constant into a bit", "FLAGS2.5 = 1", "FLAGS2", 1, 0x20},
    {"a BIT into a bit", "FLAGS3.7 = SRC_BIT", "FLAGS3", 1, 0x80},
    {"bit 0 of a WORD into a bit", "FLAGS4.0 = SRC_WORD", "FLAGS4", 1, 0xFE},
    {"a float constant into a FLOAT", "T_FLOAT1 = 1.5", "T_FLOAT1", 4, 0x0000407F},
    {"a hex constant into a FLOAT", "T_FLOAT3 = $FF", "T_FLOAT3", 4, 0x00007F86},
    {"minus a constant into a FLOAT", "T_FLOAT4 = -2", "T_FLOAT4", 4, 0x00008080},
    {"the complement of a constant into a FLOAT", "T_FLOAT5 = ~5", "T_FLOAT5", 4, 0x0000C081},
    {"a FLOAT into a FLOAT", "T_FLOAT2 = SRC_FLOAT", "T_FLOAT2", 4, 0x00002080},
    {"a float constant truncated into a BYTE", "T_BYTE5 = 3.75", "T_BYTE5", 1, 3},
    {"minus a constant into a BYTE", "T_BYTE6 = -5", "T_BYTE6", 1, 251},
    {"the complement of a constant into a BYTE", "T_BYTE7 = ~5", "T_BYTE7", 1, 250},
    {"minus a BYTE into a WORD", "T_WORD5 = -SRC_BYTE", "T_WORD5", 2, 0x10000 - 200},
    {"the complement of a WORD into a WORD", "T_WORD6 = ~SRC_WORD", "T_WORD6", 2, 0xFFFF ^ 0x1234},
    {"minus a DWORD into a DWORD", "T_DWORD6 = -SRC_DWORD", "T_DWORD6", 4, 0x100000000LL - 0x12345678},
    {"B = A + 1", "T_BYTE8 = SRC_BYTE + 1", "T_BYTE8", 1, 201},
    {"an expression into a WORD", "T_WORD7 = SRC_WORD + SRC_BYTE", "T_WORD7", 2, 0x1234 + 200},
    {"the same with LET", "LET T_BYTE9 = SRC_BYTE + 2", "T_BYTE9", 1, 202},
    {"an expression with a leading minus", "T_WORD8 = -5 + SRC_WORD", "T_WORD8", 2, 0x1234 - 5},
    {"the low byte of a label's address", "T_BYTE10 = START_HERE", "T_BYTE10", 1, -2},
    {"three operands through a system temporary", "T_WORD9 = SRC_WORD + SRC_BYTE + 5", "T_WORD9", 2,
     0x1234 + 200 + 5},
    {"minus a label's address into a WORD", "T_WORD10 = -START_HERE", "T_WORD10", 2, -3},
    {"a constant in parentheses", "T_DWORD7 = (5)", "T_DWORD7", 4, 5},
    {"a WORD in parentheses into a BYTE", "T_BYTE11 = (SRC_WORD)", "T_BYTE11", 1, 0x34},
    {"minus a WORD in parentheses into a DWORD", "T_DWORD8 = -(SRC_WORD)", "T_DWORD8", 4, 0x100000000LL - 0x1234},
    {"a DWORD in two parentheses into a WORD", "T_WORD11 = ((SRC_DWORD))", "T_WORD11", 2, 0x5678},
};

// The type a target is declared with, from its name.
std::string Target_type(const std::string& name) {
    // The names carry a number, as in T_WORD10, so only the prefix is compared. T_BYTE and FLAGS
    // names both fall through to BYTE, and so would any new prefix that is not added here.
    if (name.starts_with("T_WORD")) return "WORD";
    if (name.starts_with("T_DWORD")) return "DWORD";
    if (name.starts_with("T_FLOAT")) return "FLOAT";
    return "BYTE";
}

// A program of some cases: the sources, each case's target set to a value
// the move must overwrite (the FLAGS bytes to what their case needs), the
// cases, then DONE_HERE.
std::vector<std::string> Assignment_program(const std::string& device, std::span<const Assignment_case> cases) {
    // DEVICE has to lead, since it selects the part for everything after it. The sources are
    // declared in every program, even where the cases of that part use only some of them.
    std::vector<std::string> lines = {"DEVICE " + device,       "DIM SRC_BYTE AS BYTE", "DIM SRC_WORD AS WORD",
                                      "DIM SRC_DWORD AS DWORD", "DIM SRC_BIT AS BIT",   "DIM SRC_FLOAT AS FLOAT"};
    // All declarations come before START_HERE, so the label stands directly in front of the first
    // source assignment.
    for (const auto& c : cases) lines.push_back("DIM " + std::string(c.target) + " AS " + Target_type(c.target));
    // The sources are filled by constant assignments, the same statement that is under test. If
    // one of these went wrong, many cases would fail together.
    lines.insert(lines.end(), {"START_HERE:", "SRC_BYTE = 200", "SRC_WORD = $1234", "SRC_DWORD = $12345678",
                               "SRC_BIT = 1", "SRC_FLOAT = 2.5"});
    // The presets make a missing move visible. FLAGS1 and FLAGS4 start with all bits set because
    // their cases move a 0: bit 0 of 200 and of $1234 is clear, so $FF must become $F7 and $FE.
    // The other FLAGS bytes start at 0 because their cases set a bit. No row expects 77. A FLOAT
    // target gets no preset.
    for (const auto& c : cases) {
        const std::string target = c.target;
        if (target == "FLAGS1" || target == "FLAGS4")
            lines.push_back(target + " = $FF");
        else if (target.starts_with("FLAGS"))
            lines.push_back(target + " = 0");
        else if (Target_type(target) != "FLOAT")
            lines.push_back(target + " = 77");
    }
    // The cases run after all presets, and none of them writes a source, so their order does not
    // affect the results.
    for (const auto& c : cases) lines.push_back(c.statement);
    // The simulation runs to DONE_HERE, so the label must follow the last case for all targets to
    // be final when they are read.
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

// The parameter is the device name, which goes both into the DEVICE line and to the simulator.
class Assignment_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Assignment_on_chip, EveryMoveLeavesItsValueInRam) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    // In parts, so the variables fit the smallest device.
    const std::span<const Assignment_case> all(Assignment_cases);
    // The 39 rows make three programs of 10 and one of 9. A larger part needs more RAM for its
    // targets, and the smallest device sets the limit.
    constexpr std::size_t part = 10;
    for (std::size_t first = 0; first < all.size(); first += part) {
        // The minimum keeps the last part inside the table: at first = 30 only 9 rows remain, and
        // a subspan of 10 would run past the end.
        const auto cases = all.subspan(first, std::min(part, all.size() - first));
        Chip_program program;
        ASSERT_TRUE(program.Compile(Assignment_program(device, cases))) << program.Report() << program.Asm();
        const Simulation sim = program.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        // The label's address depends on the device and on the code in front of it, so it is read
        // from each simulation and cannot be written into the table.
        const auto start = sim.address("START_HERE");
        ASSERT_TRUE(start.has_value());
        for (const auto& c : cases) {
            // Replaces the two markers by values worked out from the label. With START_HERE at 5,
            // -2 becomes 5 and -3 becomes $FFFB; the mask turns the negation of address 0 into 0
            // and not $10000. The markers cannot clash with a real expectation, since all other
            // rows hold values of zero or more.
            const int64_t expected = c.expected == -2   ? (*start & 255)
                                     : c.expected == -3 ? ((0x10000 - *start) & 0xFFFF)
                                                        : c.expected;
            // A wrong value does not end the loop, so one run lists every failing case of the
            // part, each with its device and statement.
            EXPECT_EQ(sim.value(c.target, c.size), expected) << device << ": " << c.what << " (" << c.statement << ")";
        }
    }
}

// The word count is taken from the assembler's listing and compared with the first line of the
// result file, so the test holds no code size of its own and stays valid when the generated code
// changes length.
TEST_P(Assignment_on_chip, TheResultFileReportsTheWordsGpasmCounted) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE " + device, "DIM A AS BYTE", "DIM B AS BYTE", "A = 41", "B = A + 1",
                                 "DONE_HERE:", "END"}))
        << program.Report();
    std::smatch used;
    const std::string listing = program.Listing();
    // The parentheses capture only the digits, which used[1] then supplies for the expected line.
    ASSERT_TRUE(std::regex_search(listing, used, std::regex("Program Memory Words Used:\\s*([0-9]+)"))) << listing;
    const auto result = program.Result();
    // Must stop the test here, because the next check reads the first element.
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result[0], device + "," + used[1].str() + ",2,") << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    // The one-letter variables of these programs are looked up with a leading underscore, while
    // longer names such as W1 or TALLY are looked up as they are written.
    EXPECT_EQ(sim.byte("_B"), 42);
}

// The same through the compiler program itself, as a user runs it.
TEST_P(Assignment_on_chip, QuarloCcCompilesTheSumAndTheChipHoldsIt) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    // Collects what the compiler run printed, so a failed compilation can be told from a failed
    // simulation in the message.
    std::string output;
    // The source is passed as one text with CR LF line ends, not as the list of lines that
    // Chip_program takes.
    const Simulation sim = Simulate_basic("DEVICE " + device +
                                              "\r\nDIM A AS BYTE\r\nDIM B AS BYTE\r\nA = 41\r\nB = A + 1\r\n"
                                              "DONE_HERE:\r\nEND\r\n",
                                          Simulation_options::For(device, "DONE_HERE"), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.log;
    EXPECT_EQ(sim.byte("_A"), 41);
    EXPECT_EQ(sim.byte("_B"), 42);
}

// Each TEST_P above runs once per device, so a new name here adds a run of all three.
INSTANTIATE_TEST_SUITE_P(Devices, Assignment_on_chip, ::testing::Values("16F84", "16F628A", "16F877A"));

// Variables in banks 1 to 3 of the 16F877A: each move selects the bank of
// its operands and the next statement finds bank 0 again.
TEST(Assignment_banks, MovesBetweenBanksReachEveryBank) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // Banks are $80 bytes apart, so $A0 lies in bank 1, $110 in bank 2 and $190 in bank 3. The
    // order of the statements matters: LOW_BYTE must still be 99 when BANK1_WORD becomes 1099 and
    // when its bit 0, which is 1, goes into BANK1_FLAGS.6. Only then is LOW_BYTE overwritten from
    // BANK2_BYTE.
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM LOW_BYTE AS BYTE", "DIM BANK1_WORD AS WORD AT $A0",
                                 "DIM BANK2_BYTE AS BYTE AT $110", "DIM BANK3_DWORD AS DWORD AT $190",
                                 "DIM BANK1_FLAGS AS BYTE AT $A8", "LOW_BYTE = 99", "BANK1_WORD = LOW_BYTE + 1000",
                                 "BANK2_BYTE = BANK1_WORD", "BANK3_DWORD = BANK1_WORD", "BANK1_FLAGS = 0",
                                 "BANK1_FLAGS.6 = LOW_BYTE", "LOW_BYTE = BANK2_BYTE", "DIM BANK3_FLAGS AS BYTE AT $1A0",
                                 "DIM BANK2_NEGATED AS WORD AT $112", "BANK3_FLAGS = 0",
                                 "BANK3_FLAGS.2 = BANK1_FLAGS.6", "BANK2_NEGATED = -BANK1_WORD", "DONE_HERE:", "END"}))
        << program.Report() << program.Asm();
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    // The variables placed with AT are read by address and not by name, which also proves that
    // they lie where they were declared. The low byte comes first: 1099 is $044B, so $A0 holds $4B
    // and $A1 holds 4.
    EXPECT_EQ(sim.at(0xA0) | (sim.at(0xA1) << 8), 1099);
    EXPECT_EQ(sim.at(0x110), 1099 & 255);
    EXPECT_EQ(sim.at(0x190) | (sim.at(0x191) << 8), 1099);
    // The third byte of the DWORD, which the WORD source does not supply and the move has to
    // clear.
    EXPECT_EQ(sim.at(0x192), 0);
    EXPECT_EQ(sim.at(0xA8), 0x40);
    // 75 in place of the earlier 99 shows that the value travelled from bank 0 through banks 1 and
    // 2 and back.
    EXPECT_EQ(sim.byte("LOW_BYTE"), 1099 & 255);
    EXPECT_EQ(sim.at(0x1A0), 0x04) << "a bit from bank 1 into bank 3";
    EXPECT_EQ(sim.at(0x112) | (sim.at(0x113) << 8), 0x10000 - 1099) << "minus a bank-1 WORD into bank 2";
}

// ---- Messages ------------------------------------------------------------------------

struct Assignment_message_case {
    const char* what;
    // The program without its DEVICE line, which the test puts in front.
    std::vector<std::string> lines;
    const char* message;  // a line of the result file contains it
};

// Each message is searched for as plain text, so quotes, capitals and the spaces around a name, as
// in ' NOWHERE ', have to match exactly.
const Assignment_message_case Message_cases[] = {
    {"a keyword as target", {"DIM A AS BYTE", "STEP = 1"}, "'STEP' is a PROTECTED keyword"},
    {"a label as target", {"DIM A AS BYTE", "HERE:", "HERE = 1"}, "Assignment variable cannot be a LABEL"},
    {"a constant as target", {"SYMBOL LIMIT = 5", "LIMIT = 1"}, "Cannot assign a Variable to a Numeric constant"},
    {"no equals sign", {"DIM A AS BYTE", "A 5"}, "Assignment operator '=' missing"},
    {"nothing after the sign", {"DIM A AS BYTE", "A = -"}, "Variable or Value is Missing"},
    {"an undefined source", {"DIM A AS BYTE", "A = NOWHERE"}, "Variable ' NOWHERE ' not defined"},
    {"a keyword as the right side", {"DIM A AS BYTE", "A = GOTO"}, "'GOTO' is a PROTECTED keyword"},
    {"the complement of a FLOAT", {"DIM F AS FLOAT", "DIM G AS FLOAT", "F = ~G"},
     "Cannot complement a FLOAT type variable"},
    {"the complement of a float constant", {"DIM F AS FLOAT", "F = ~1.5"}, "Cannot complement a FLOAT type variable"},
    {"a keyword that gives no value", {"DIM A AS BYTE", "A = LOW"},
     "LOW is an unsupported variable type/value at this position"},
    {"a float constant as target", {"SYMBOL RATE = 1.5", "RATE = 2"}, "Cannot assign a Variable to a Numeric constant"},
};

// Only the compiler's report is examined and nothing is simulated, so this test does not ask for
// the chip tools.
TEST(Assignment_messages, EachFaultIsReportedWithItsText) {
    for (const auto& c : Message_cases) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE 16F877A"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        // Checks the refusal as well as the text: a message that came only as a warning would
        // leave the compilation successful and fail here.
        EXPECT_FALSE(program.Compile(lines)) << c.what;
        EXPECT_NE(program.Report().find(c.message), std::string::npos) << c.what << "\n" << program.Report();
    }
}

struct Overflow_warning_case {
    const char* statement;
    const char* warning;
};

TEST(Assignment_messages, OverflowingConstantsWarnAndStillLoad) {
    if (!Require_chip_tools()) return;
    // Each constant is above the range of its target: 300 and $1FF = 511 exceed 255, while 70000
    // and 4000000000 exceed 65535.
    const Overflow_warning_case cases[] = {{"A = 300", "Value will overflow a BYTE size variable"},
                                           {"W1 = 70000", "Value will overflow a WORD size variable"},
                                           {"W1 = 4000000000", "Value will overflow a WORD size variable"},
                                           {"A = $1FF", "Value will overflow a BYTE size variable"}};
    // One program per constant, so a warning found in the report can only come from that
    // statement.
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM A AS BYTE", "DIM W1 AS WORD", c.statement, "DONE_HERE:",
                                     "END"}))
            << program.Report();
        EXPECT_NE(program.Report().find(c.warning), std::string::npos) << c.statement << "\n" << program.Report();
    }
    Chip_program program;
    // 4000000000 is above the signed 32-bit range but below 2^32 = 4294967296, so it fits a DWORD
    // and must arrive whole.
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM A AS BYTE", "DIM W1 AS WORD", "DIM D AS DWORD", "A = 300",
                                 "W1 = 70000", "D = 4000000000", "DONE_HERE:", "END"}));
    const auto result = program.Report();
    // Looks for the bare type name, so any mention of DWORD in the report would fail this check,
    // not only an overflow warning.
    EXPECT_EQ(result.find("DWORD"), std::string::npos) << "a DWORD gets no overflow warning\n" << result;
    const Simulation sim = program.Run("16F877A", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    // The excess high bits are dropped: 300 leaves 44 in the BYTE, and 70000 leaves 4464 in the
    // WORD.
    EXPECT_EQ(sim.byte("_A"), 300 & 255);
    EXPECT_EQ(sim.value("W1", 2), 70000 & 0xFFFF);
    EXPECT_EQ(sim.value("_D", 4), 4000000000LL);
}

TEST(Assignment_declarations, ANameFollowedByVarIsADeclaration) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // Both declarations begin with a name and not a keyword, just as an assignment without LET
    // does. The 9 read back at the end shows that TALLY became a variable and LIMIT a constant.
    ASSERT_TRUE(program.Compile({"DEVICE 16F84", "TALLY VAR BYTE", "LIMIT CON 9", "TALLY = LIMIT", "DONE_HERE:",
                                 "END"}))
        << program.Report();
    const Simulation sim = program.Run("16F84", "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("TALLY"), 9);
}

TEST(Assignment_code, LetAndNoLetWriteTheSameCode) {
    if (!Require_chip_tools()) return;
    Chip_program with_let;
    // Both programs get the same file name, so a name written into the assembler text cannot make
    // them differ.
    ASSERT_TRUE(with_let.Compile({"DEVICE 16F84", "DIM A AS WORD", "DIM B AS BYTE", "LET A = B + 3"}, "a.bas"))
        << with_let.Report();
    Chip_program without;
    ASSERT_TRUE(without.Compile({"DEVICE 16F84", "DIM A AS WORD", "DIM B AS BYTE", "A = B + 3"}, "a.bas"))
        << without.Report();
    // Cuts out the code of the one assignment. The search text leaves out LET and the target, so
    // it matches in both versions, and the cut starts on the following line, where the quoted
    // source text no longer shows.
    auto code = [](const std::string& text) {
        // The lines after the line label of the assignment, up to END.
        const std::size_t at = text.find("= B + 3");
        // If the statement is not found, this is npos too and the substr below throws, so the test
        // fails and does not compare two empty texts.
        const std::size_t from = text.find('\n', at);
        return text.substr(from, text.find("\tEND", from) - from);
    };
    EXPECT_EQ(code(with_let.Asm()), code(without.Asm()));
}

}  // namespace
}  // namespace quarlo::test

namespace quarlo::test {
namespace {

// A sign after the sign is no value, in an assignment as in an expression
// or a condition: each such line, into every type and an array element, has
// one "Value Expected"; a sign before a parenthesis that holds one is
// taken.
TEST(Assignment_messages, ASecondSignInARowIsRefusedAsAnExpressionRefusesIt) {
    const std::vector<std::string> head = {"DEVICE 16F877A", "DIM B AS BYTE",    "DIM W AS WORD",   "DIM D AS DWORD",
                                           "DIM F AS FLOAT", "DIM BT AS BIT",    "DIM AR[2] AS BYTE"};
    const std::vector<std::string> refused = {
        "W = --1",        "D = --1",    "B = --1",     "F = --1",    "BT = --1",   "AR[0] = --1", "F = --1.5",
        "W = --B",        "W = -~1",    "W = ~-1",     "B = ~~B",    "W = - -1",   "W = --(1)",   "W = -~(B)",
        "AR[1] = -~B",    "W = 5 + --1", "IF W = --1 THEN W = 0",
    };
    std::vector<std::string> lines = head;
    std::vector<std::string> expected;
    for (const std::string& statement : refused) {
        lines.push_back(statement);
        // The size after the push is the 1-based number of the line just added, so the expected
        // errors follow the list when statements or declarations are inserted.
        expected.push_back("Error at Line [" + std::to_string(lines.size()) +
                           "]\tIn file [prog.bas]\t\t*** Value Expected! ***");
    }
    // These follow the refused lines in the same program. They have no expected entry, so an error
    // on any of them makes the lists differ.
    for (const char* taken : {"W = -1", "W = -(-1)", "W = (-1)", "W = -(~1)", "W = ~(-B)", "D = -(-B)", "F = -(-1)",
                              "AR[0] = -(-1)", "W = -B"})
        lines.push_back(taken);
    Chip_program program;
    EXPECT_FALSE(program.Compile(lines));
    // Compares the complete list, so a second error on one line or a different order fails as
    // well.
    EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << program.Report();
}

// Text after a complete right side is an error on its own line, never
// dropped; the end of a statement (':', an apostrophe or ';' comment) is not.
TEST(Assignment_messages, TextLeftAfterTheRightSideIsAnErrorOnItsLine) {
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A",                    // 1
                                  "DIM A AS BYTE",                     // 2
                                  "DIM B AS BYTE",                     // 3
                                  "DIM C AS BYTE",                     // 4
                                  "DIM X AS WORD",                     // 5
                                  "A = B AND 6",                       // 6
                                  "A = B > 5",                         // 7
                                  "A = B OR C",                        // 8
                                  "X = 1_000",                         // 9
                                  "A = B + 1 AND 6",                   // 10
                                  "X = $1G",                           // 11
                                  "A = B + 1 : B = A ' both compile",  // 12
                                  "A = B ; a comment",                 // 13
                                  "A = (B + C) * 2 ' a comment",       // 14
                                  "X = 12AB + 1",                      // 15
                                  "A = B C",                           // 16
                                  "END"}));
    // Each message quotes what is left where the right side stops: 1_000 is read as 1 and leaves
    // _000, and B + 1 AND 6 leaves AND 6. The whole line is compared, including the wording: in
    // these cases a rest of one or two characters is reported as "character", a longer one as
    // "characters".
    const std::vector<std::string> expected = {
        "Error at Line [6]\tIn file [prog.bas]\t\t*** Unrecognised characters ' AND 6 '! ***",
        "Error at Line [7]\tIn file [prog.bas]\t\t*** Unrecognised characters ' > 5 '! ***",
        "Error at Line [8]\tIn file [prog.bas]\t\t*** Unrecognised characters ' OR C '! ***",
        "Error at Line [9]\tIn file [prog.bas]\t\t*** Unrecognised characters ' _000 '! ***",
        "Error at Line [10]\tIn file [prog.bas]\t\t*** Unrecognised characters ' AND 6 '! ***",
        "Error at Line [11]\tIn file [prog.bas]\t\t*** Unrecognised character ' G '! ***",
        "Error at Line [15]\tIn file [prog.bas]\t\t*** Unrecognised character ' AB '! ***",
        "Error at Line [16]\tIn file [prog.bas]\t\t*** Unrecognised character ' C '! ***",
    };
    EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << program.Report();
}

}  // namespace
}  // namespace quarlo::test
