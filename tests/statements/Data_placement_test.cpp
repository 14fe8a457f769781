// DATA statements standing apart, with other statements between them: every
// DATA statement's bytes belong to the one table, in source order, so READ
// and RESTORE reach each byte, and the code around the statements runs as
// written (no DATA byte is ever run as an instruction). Whole programs
// compiled, assembled and run in gpsim on the 14- and 16-bit cores; the
// 12-bit core refuses DATA and READ.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

using Lines = Chip_program::Lines;

// The table's bytes in order; `last` is the bytes' count.
struct Apart_program {
    const char* name;
    Lines lines;                 // between the declarations and FIN:
    std::vector<int> table;      // the bytes of every DATA statement in source order
    int b_expected;              // B after the code around the statements ran
};

std::vector<Apart_program> Apart_programs() {
    return {
        // The program of the fault: B = 1, DATA, B = 5, DATA, five READs,
        // RESTORE to the fourth byte.
        {"two DATA statements with an assignment between",
         {"B = 1", "DATA 1, 2, 3", "B = 5", "DATA 4, 5"},
         {1, 2, 3, 4, 5},
         5},
        // Statements together and apart, texts, WORD and DWORD values, an
        // odd count of bytes before and after each piece, a subroutine
        // called between them and a DATA statement after its RETURN.
        {"DATA statements together and apart around a subroutine",
         {"B = 1", "DATA 1, 2, 3", "DATA 300", "B = B + 4", "DATA \"AB\", 9", "GOSUB ADD_TWO", "DATA 7",
          "GOTO CHECKS", "ADD_TWO:", "B = B + 2", "RETURN", "DATA 8, 70000", "CHECKS:"},
         {1, 2, 3, 44, 1, 65, 66, 9, 7, 8, 112, 17, 1, 0},
         7},
    };
}

// Reads the table back: RESTORE to each offset then READ, every byte in
// order from RESTORE, and a WORD read at offset 3. A wrong byte counts in
// BAD and names its check in WHICH; R1..R5 keep the first five READs.
Lines Read_checks(const std::vector<int>& table) {
    Lines lines;
    int check = 0;
    auto compare = [&](const std::string& read, int expected) {
        ++check;
        lines.push_back(read);
        lines.push_back("IF C <> " + std::to_string(expected) + " THEN BAD = BAD + 1 : WHICH = " +
                        std::to_string(check));
    };
    lines.insert(lines.end(), {"RESTORE", "READ R1", "READ R2", "READ R3", "READ R4", "READ R5", "RESTORE 3",
                               "READ R6", "RESTORE 3", "READ RW"});
    for (std::size_t k = 0; k < table.size(); ++k)
        compare("RESTORE " + std::to_string(k) + " : READ C", table[k]);
    lines.push_back("RESTORE");
    for (int byte : table) compare("READ C", byte);
    return lines;
}

class Data_apart_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Data_apart_on_chip, EveryDataStatementsBytesAreReadInSourceOrder) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    for (const auto& program : Apart_programs()) {
        SCOPED_TRACE(program.name);
        Lines lines = {"DIM B AS BYTE", "DIM C AS BYTE", "DIM BAD AS BYTE", "DIM WHICH AS BYTE", "DIM RW AS WORD",
                       "DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM R3 AS BYTE", "DIM R4 AS BYTE", "DIM R5 AS BYTE",
                       "DIM R6 AS BYTE", "BAD = 0"};
        lines.insert(lines.end(), program.lines.begin(), program.lines.end());
        const Lines checks = Read_checks(program.table);
        lines.insert(lines.end(), checks.begin(), checks.end());
        std::string failure;
        const Simulation sim = Run_to_label(device, {"DEVICE " + device}, lines, "FIN", {}, 400000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        EXPECT_EQ(sim.byte("_B"), program.b_expected) << "the code around the DATA statements";
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(sim.byte("R" + std::to_string(k + 1)), program.table[k]) << "READ number " << k + 1;
        EXPECT_EQ(sim.byte("R6"), program.table[3]) << "READ after RESTORE 3";
        EXPECT_EQ(sim.value("RW", 2), program.table[3] + 256 * program.table[4]) << "WORD READ after RESTORE 3";
        EXPECT_EQ(sim.byte("BAD"), 0) << "the last wrong byte is check " << sim.byte("WHICH");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Data_apart_on_chip, ::testing::Values("16F877A", "18F452", "16F628A"));

// READ and RESTORE before the DATA statements, the table at the end of the
// program after END: the program of the fault, the READ function in an
// expression before the table, and a subroutine that reads; the table may
// be written in one statement or in several.
struct Read_first_program {
    const char* name;
    Lines tail;  // after END
};

class Data_after_read_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Data_after_read_on_chip, ReadAndRestoreUseATableWrittenAfterThem) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const Read_first_program programs[] = {
        {"one DATA statement", {"DATA 10, 1000, 20, 30"}},
        {"two DATA statements after a subroutine", {"DATA 10, 1000", "NEXT_ONE:", "READ RC", "RETURN", "DATA 20, 30"}},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        Lines lines = {"DEVICE " + device, "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM B3 AS BYTE", "DIM B4 AS BYTE",
                       "DIM RC AS BYTE", "READ B1", "READ W1", "RESTORE 4", "READ B3", "B4 = 5 + READ 1"};
        const bool subroutine = program.tail.size() > 1;
        if (subroutine) lines.insert(lines.end(), {"RESTORE 3", "GOSUB NEXT_ONE"});
        lines.insert(lines.end(), {"DONE_HERE:", "END"});
        lines.insert(lines.end(), program.tail.begin(), program.tail.end());
        Chip_program chip;
        ASSERT_TRUE(chip.Compile(lines)) << chip.Report();
        const Simulation sim = chip.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("B1"), 10);
        EXPECT_EQ(sim.value("W1", 2), 1000);
        EXPECT_EQ(sim.byte("B3"), 30);
        EXPECT_EQ(sim.byte("B4"), 5 + 232);
        if (subroutine) {
            EXPECT_EQ(sim.byte("RC"), 20);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Data_after_read_on_chip, ::testing::Values("16F877A", "18F452"));

// The ASM text without CR.
std::string Apart_asm_text(const Chip_program& program) {
    std::string text = program.Asm();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The bytes of a later DATA statement follow the table's earlier bytes,
// before its end label; nothing of them stands where the statement does.
TEST(Data_apart_code, LaterBytesJoinTheTableBeforeItsEndLabel) {
    struct Case {
        const char* device;
        const char* table;  // the lines before the end label
    };
    const Case cases[] = {
        {"16F877A", "\tRetlw 1\n\tRetlw 2\n\tRetlw 3\n\tRetlw 4\n\tRetlw 5\nDat@end"},
        {"18F452", "\tDB 1,2,3,4\n\tDB 5\nDat@end"},
    };
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(c.device), "DIM B AS BYTE", "B = 1", "DATA 1, 2, 3",
                                     "B = 5", "DATA 4, 5", "READ B"}))
            << program.Report();
        const std::string text = Apart_asm_text(program);
        EXPECT_NE(text.find(c.table), std::string::npos) << c.device << "\n" << text;
        const std::size_t end = text.find("\nDat@end");
        ASSERT_NE(end, std::string::npos) << text;
        EXPECT_EQ(text.find("Retlw 4", end), std::string::npos) << text;
        EXPECT_EQ(text.find("DB 4", end), std::string::npos) << text;
    }
}

// A fault in a later DATA statement is still reported on its own line.
TEST(Data_apart_code, AFaultInALaterDataStatementIsReportedOnItsLine) {
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM B AS BYTE", "DATA 1", "B = 5", "DATA 2, \"open"}));
    const auto errors = program.Result_lines_starting("Error at");
    ASSERT_EQ(errors.size(), 1u) << program.Report();
    EXPECT_EQ(errors[0], "Error at Line [5]\tIn file [prog.bas]\t\t*** End Quote Expected! ***");
}

// The 12-bit core has no DATA table: each DATA, READ and RESTORE, together
// or apart, is refused on its own line, and no HEX file is written.
TEST(Data_apart_code, TheTwelveBitCoreRefusesEveryDataStatement) {
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 12F509", "DIM B AS BYTE", "B = 1", "DATA 1, 2, 3", "B = 5", "DATA 4, 5",
                                  "READ B", "RESTORE 3"}));
    const Lines expected = {
        "Error at Line [4]\tIn file [prog.bas]\t\t*** DATA not supported with 12-bit core devices! ***",
        "Error at Line [6]\tIn file [prog.bas]\t\t*** DATA not supported with 12-bit core devices! ***",
        "Error at Line [7]\tIn file [prog.bas]\t\t*** READ not supported with 12-bit core devices! ***",
        "Error at Line [8]\tIn file [prog.bas]\t\t*** RESTORE not supported with 12-bit core devices! ***",
    };
    EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << program.Report();
    EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX")));
}

}  // namespace
}  // namespace quarlo::test
