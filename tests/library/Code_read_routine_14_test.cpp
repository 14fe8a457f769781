// The 14-bit program-memory read (c@read, behind CREAD, LREAD, READ and the
// CSTR item): the chip ignores the two instructions after the one that sets
// RD, so they are two nops, and the bank change and the read of EEDAT
// follow them. The listing gpasm writes shows the words; gpsim reads the
// words back.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "library/Library_text_lines.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

const Lines Cread_program = {"DIM PR_A AS WORD", "DIM PR_B AS WORD", "PR_A = CREAD PR_TABLE",
                             "PR_B = CREAD PR_TABLE + 1", "PR_FIN:", "STOP", "PR_TABLE: CDATA 1234, $2ABC"};

// The instructions of the listing from the label's line on, as written
// ("bsf 396,RD"), up to the routine's goto (or a line without a word).
Lines Listed_instructions_after(const std::string& listing, const std::string& label) {
    const std::regex label_line("^[0-9A-F]{4} +[0-9]{5} " + label + "\\s*$");
    static const std::regex word_line("^[0-9A-F]{4} +[0-9A-F]{4} +[0-9]{5}\\s+(.*?)\\s*$");
    Lines found;
    bool in_routine = false;
    for (const std::string& line : Split(listing)) {
        std::smatch match;
        if (!in_routine) {
            in_routine = std::regex_match(line, label_line);
            continue;
        }
        if (!std::regex_match(line, match, word_line)) break;
        found.push_back(match[1]);
        if (found.back().rfind("goto", 0) == 0) break;
    }
    return found;
}

TEST(Code_read_routine_14, TwoNopsFollowTheSettingOfRd) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "16F88"}) {
        Chip_program program;
        Lines lines = {"DEVICE " + std::string(device)};
        lines.insert(lines.end(), Cread_program.begin(), Cread_program.end());
        ASSERT_TRUE(program.Compile(lines)) << device << program.Report();
        // EECON1 is 396 and EEDAT 268 on both parts; STATUS is 3.
        const Lines expected = {"bsf 3,5", "bsf 3,6", "bsf 396,EEPGD", "bsf 396,RD", "nop",
                                "nop",     "bcf 3,5", "movf 268,w",    "goto i@nt"};
        EXPECT_EQ(Listed_instructions_after(program.Listing(), "c@read"), expected) << device;
    }
}

TEST(Code_read_routine_14, CreadReadsTheProgramWordsInGpsim) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    Lines lines = {"DEVICE 16F877A"};
    lines.insert(lines.end(), Cread_program.begin(), Cread_program.end());
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run("16F877A", "PR_FIN");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("PR_A", 2), 1234);
    EXPECT_EQ(sim.value("PR_B", 2), 0x2ABC);
}

}  // namespace
}  // namespace quarlo::test
