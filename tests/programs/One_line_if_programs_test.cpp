// A statement whose argument may be left out (RESTORE, CLEAR, SLEEP) as the
// last statement of a one-line IF's THEN part, before ELSE: ELSE ends it as
// ':' does, and is not read as its argument (RESTORE once took ELSE for its
// offset and the compile failed with "Variable ' ELSE ' not defined").
// Beside them the same statements with their argument, after another
// statement, and a plain assignment. Each row is a program of its own (CLEAR
// clears every variable), run on the chip with the condition true and false;
// RESTORE and READ are not on the 12-bit core, and SLEEP is run only where
// the condition is false (the chip would sleep), its instruction checked in
// the assembler file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct One_line_row {
    std::vector<std::string> lines;  // {IF} is the one-line IF, FLAG set before it
    int flag;                        // the condition's BIT
    std::vector<std::pair<const char*, int>> expected;  // BYTE variables afterwards
    bool reads = false;              // DATA and READ: not on the 12-bit core
};

const char* const One_line_if_head = "IF FLAG = 1 THEN ";

const One_line_row One_line_rows[] = {
    // RESTORE: the second READ reads the first entry again, or goes on.
    {{"DATA 10, 20, 30", "READ KV", "{IF}RESTORE ELSE MV = 7", "READ RV"}, 1, {{"RV", 10}, {"MV", 0}}, true},
    {{"DATA 10, 20, 30", "READ KV", "{IF}RESTORE ELSE MV = 7", "READ RV"}, 0, {{"RV", 20}, {"MV", 7}}, true},
    {{"DATA 10, 20, 30", "READ KV", "{IF}RESTORE 2 ELSE MV = 7", "READ RV"}, 1, {{"RV", 30}, {"MV", 0}}, true},
    {{"DATA 10, 20, 30", "READ KV", "{IF}MV = 5 : RESTORE ELSE MV = 7", "READ RV"}, 1, {{"RV", 10}, {"MV", 5}}, true},
    {{"DATA 10, 20, 30", "READ KV", "{IF}MV = 5 : RESTORE ELSE MV = 7", "READ RV"}, 0, {{"RV", 20}, {"MV", 7}}, true},
    // CLEAR: every variable, or the one named.
    {{"MV = 5 : KV = 3", "{IF}CLEAR ELSE KV = 9"}, 1, {{"KV", 0}, {"MV", 0}}},
    {{"MV = 5 : KV = 3", "{IF}CLEAR ELSE KV = 9"}, 0, {{"KV", 9}, {"MV", 5}}},
    {{"MV = 5 : KV = 3", "{IF}CLEAR KV ELSE KV = 9"}, 1, {{"KV", 0}, {"MV", 5}}},
    {{"MV = 5 : KV = 3", "{IF}MV = 6 : CLEAR ELSE KV = 9"}, 1, {{"KV", 0}, {"MV", 0}}},
    // SLEEP: the ELSE part runs when the condition is false.
    {{"MV = 5 : KV = 3", "{IF}SLEEP ELSE KV = 9"}, 0, {{"KV", 9}, {"MV", 5}}},
    {{"MV = 5 : KV = 3", "{IF}MV = 6 : SLEEP ELSE KV = 9"}, 0, {{"KV", 9}, {"MV", 5}}},
    // A plain assignment.
    {{"MV = 5 : KV = 3", "{IF}KV = 1 ELSE KV = 9"}, 1, {{"KV", 1}, {"MV", 5}}},
};

std::string One_line_text(std::string line) {
    const std::string mark = "{IF}";
    if (const auto at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), One_line_if_head);
    return line;
}

class One_line_if_on : public ::testing::TestWithParam<const char*> {};

TEST_P(One_line_if_on, ElseEndsAStatementWhoseArgumentIsLeftOut) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    for (const One_line_row& row : One_line_rows) {
        if (row.reads && device == "16F505") continue;
        Chip_program::Lines lines = {"DEVICE " + device, "DIM KV AS BYTE", "DIM MV AS BYTE", "DIM RV AS BYTE",
                                     "DIM FLAG AS BIT", "KV = 0 : MV = 0 : RV = 0",
                                     "FLAG = " + std::to_string(row.flag)};
        std::string where = device + ", FLAG = " + std::to_string(row.flag) + ":";
        std::string statement;
        for (const auto& line : row.lines) {
            lines.push_back(One_line_text(line));
            where += " " + lines.back() + " :";
            if (line.starts_with("{IF}")) statement = lines.back();
        }
        lines.insert(lines.end(), {"FIN:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << where << program.Report();
        if (statement.find("SLEEP") != std::string::npos) {
            EXPECT_NE(program.Statement_text(statement).find("\tSleep"), std::string::npos)
                << where << "\n" << program.Statement_text(statement);
        }
        const Simulation sim = program.Run(device, "FIN", 100000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        for (const auto& [name, value] : row.expected) EXPECT_EQ(sim.byte(name), value) << where << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, One_line_if_on, ::testing::Values("16F505", "16F877A", "18F452"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
