// A compile refused after gpasm ran leaves nothing a programmer, simulator
// or debugger would load: neither the HEX nor gpasm's .cod. And a 12-bit
// program whose code reached the GOSUB return stubs at the top of memory
// gets the does-not-fit message, not gpasm's overwriting under ASSEMBLER
// ERRORS.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "source/File_paths.h"
#include "support/Compile_fixture.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

Lines Repeated(Lines head, const std::string& line, int count, const Lines& tail) {
    for (int i = 0; i < count; ++i) head.push_back(line);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const std::string Does_not_fit =
    "The program code does not fit in the PICmicro\\. Reduce the program size, or switch to a larger device\\. The "
    "program needs ([0-9]+) words; at most 1022 words are available\\.";

struct Refused_case {
    const char* what;
    Lines program;
    std::string message;  // the result file's second line, a regular expression
    int more_than;        // the words the program needs are more than this (0: no figure)
};

TEST(Refused_outputs, ARefusedCompileLeavesNeitherHexNorCod) {
    if (!Require_chip_tools()) return;
    // 16F505: the return stubs of 60 GOSUBs take the 240 words below the
    // reset word (from 783); the program's code runs to about 830.
    const Refused_case cases[] = {
        // (The FILL's words, which the compiler does not count, take it past
        // the end: gpasm runs and its listing tells.)
        {"12F509: a program larger than program memory",
         Repeated({"DEVICE 12F509", "DIM X AS BYTE"}, "X = X + 1", 900, {"ASM", "\tfill 0, 200", "ENDASM", "STOP"}),
         Does_not_fit, 1024},
        {"16F505: code laid over the GOSUB return stubs",
         Repeated(Repeated({"DEVICE 16F505", "DIM X AS BYTE"}, "GOSUB SUB1", 60, {}), "X = X + 1", 500,
                  {"STOP", "SUB1: X = 1", "RETURN"}),
         Does_not_fit, 1024},
        {"12F509: a BRANCH label out of reach",
         {"DEVICE 12F509", "DIM I AS BYTE", "DIM HIT AS BYTE", "I = 2", "BRANCH I, [L0, L1, L2]", "GOTO FIN",
          "L0: HIT = 0", "L1: HIT = 1", "ORG 600", "L2: HIT = 2", "FIN:", "END"},
         "Error at Line \\[5\\]\tIn file \\[prog\\.bas\\]\t\t\\*\\*\\* Label 'L2' is out of reach of BRANCH\\. Use "
         "BRANCHL instead! \\*\\*\\*",
         0},
    };
    Compile_fixture fixture{Generated_inc{}};
    for (const Refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = fixture.Write_source("prog.bas", c.program);
        EXPECT_FALSE(fixture.Compile(source));
        const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
        ASSERT_EQ(result.size(), 2u) << Compile_fixture::Joined(result);
        EXPECT_EQ(result[0], "ERROR");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(result[1], match, std::regex(c.message))) << result[1];
        if (c.more_than > 0) {
            EXPECT_GT(std::stoi(match[1]), c.more_than);
        }
        // gpasm ran: its error file stays, its HEX and .cod do not.
        EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".ERR")));
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".HEX")));
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".cod")));
    }
}

}  // namespace
}  // namespace quarlo::test
