// LREAD and CREAD of a table at a constant offset read as many places as
// their target holds (LREAD: a byte each; CREAD: a program word on the
// 14-bit core, two into a DWORD, a byte each on the 16-bit core). A read at
// the table's last offsets that fits is taken and reads the table's own
// bytes on the chip; one that runs past the table's end is refused on its
// line, naming the table and its length, instead of reading the code after
// it (on the 16F877A the jump into the table would land in program code).
// The table is the LDATA or CDATA statements after its label, a comment
// between them; it stands before the reads or after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The head, the tables and the reads of both tests: TB has six bytes in two
// statements, TA two before the code, CT four CDATA values (four program
// words on the 14-bit core, eight bytes on the 16-bit core).
Lines Table_program(const std::string& device, const Lines& reads) {
    Lines lines = {"DEVICE " + device, "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE",
                   "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM W3 AS WORD", "DIM D1 AS DWORD", "DIM D2 AS DWORD",
                   "DIM D3 AS DWORD", "SYMBOL K2 = 2", "SYMBOL K3 = 3", "GOTO MAIN", "TA: LDATA 1, 2", "MAIN:"};
    lines.insert(lines.end(), reads.begin(), reads.end());
    lines.insert(lines.end(), {"FIN:", "END", "TB: LDATA 11, 22, 33", "' the rest of TB", "LDATA 44, 55, 66",
                               "CT:", "CDATA 1000, 2000, 3000, 4000"});
    return lines;
}

std::string Bounds_error(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

struct Read_row {
    std::string statement;
    std::string name;
    int size;
    int64_t value;
};

TEST(Table_read_bounds_on_chip, ReadsAtTheLastOffsetsThatFitReadTheTable) {
    if (!Require_chip_tools()) return;
    const int64_t tb_2 = 33 | 44 << 8 | 55 << 16 | int64_t{66} << 24;
    for (const std::string device : {"16F877A", "18F452"}) {
        const bool sixteen = device == "18F452";
        std::vector<Read_row> rows = {
            {"B1 = LREAD TB + 5", "B1", 1, 66},
            {"W1 = LREAD TB + 4", "W1", 2, 55 + 66 * 256},
            {"D1 = LREAD TB + 2", "D1", 4, tb_2},
            {"D2 = LREAD TB + K2", "D2", 4, tb_2},
            {"W2 = LREAD TB + 2 * 2", "W2", 2, 55 + 66 * 256},
            {"B2 = LREAD TB", "B2", 1, 11},
            {"B3 = LREAD TA + 1", "B3", 1, 2},
        };
        if (sixteen) {
            rows.push_back({"W3 = CREAD CT + 6", "W3", 2, 4000});
            rows.push_back({"D3 = CREAD CT + 4", "D3", 4, 3000 + int64_t{4000} * 65536});
            rows.push_back({"B4 = CREAD CT + 7", "B4", 1, 4000 >> 8});
        } else {
            rows.push_back({"W3 = CREAD CT + 3", "W3", 2, 4000});
            rows.push_back({"D3 = CREAD CT + 2", "D3", 4, 3000 + int64_t{4000} * 65536});
            rows.push_back({"B4 = CREAD CT + 3", "B4", 1, 4000 & 255});
        }
        Lines reads;
        for (const auto& row : rows) reads.push_back(row.statement);
        Chip_program program;
        ASSERT_TRUE(program.Compile(Table_program(device, reads))) << device << program.Report();
        const Simulation sim = program.Run(device, "FIN");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << sim.log;
        for (const auto& row : rows) EXPECT_EQ(sim.value(row.name, row.size), row.value) << device << ": " << row.statement;
    }
}

TEST(Table_read_bounds, ReadsPastTheTablesEndAreRefusedNamingTheTable) {
    for (const std::string device : {"16F877A", "18F452"}) {
        const bool sixteen = device == "18F452";
        const std::string tb = ": TB holds 6 bytes (offsets 0 to 5)";
        const std::string ct = sixteen ? ": CT holds 8 bytes (offsets 0 to 7)"
                                       : ": CT holds 4 program words (offsets 0 to 3)";
        struct Refused {
            std::string statement, message;
        };
        std::vector<Refused> refused = {
            {"B1 = LREAD TB + 6", "LREAD at TB + 6 reads 1 byte" + tb},
            {"W1 = LREAD TB + 5", "LREAD at TB + 5 reads 2 bytes" + tb},
            {"D1 = LREAD TB + 3", "LREAD at TB + 3 reads 4 bytes" + tb},
            {"D1 = LREAD TB + K3", "LREAD at TB + K3 reads 4 bytes" + tb},
            {"B1 = LREAD TB + 3 * 2", "LREAD at TB + 3 * 2 reads 1 byte" + tb},
            {"W1 = LREAD TA + 1", "LREAD at TA + 1 reads 2 bytes: TA holds 2 bytes (offsets 0 to 1)"},
        };
        if (sixteen) {
            refused.push_back({"W1 = CREAD CT + 7", "CREAD at CT + 7 reads 2 bytes" + ct});
            refused.push_back({"D1 = CREAD CT + 5", "CREAD at CT + 5 reads 4 bytes" + ct});
            refused.push_back({"B1 = CREAD CT + 8", "CREAD at CT + 8 reads 1 byte" + ct});
        } else {
            refused.push_back({"W1 = CREAD CT + 4", "CREAD at CT + 4 reads 1 program word" + ct});
            refused.push_back({"D1 = CREAD CT + 3", "CREAD at CT + 3 reads 2 program words" + ct});
        }
        Lines reads;
        for (const auto& row : refused) reads.push_back(row.statement);
        // A read at a run-time offset is the program's own: it passes.
        reads.push_back("D1 = LREAD TB + B1");
        const Lines lines = Table_program(device, reads);
        const int first = static_cast<int>(Table_program(device, {}).size()) - 6;  // after the head, 7 lines after
        Lines expected;
        for (size_t i = 0; i < refused.size(); ++i)
            expected.push_back(Bounds_error(first + static_cast<int>(i), refused[i].message));
        Chip_program program;
        EXPECT_FALSE(program.Compile(lines));
        EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << device << program.Report();
    }
}

}  // namespace
}  // namespace quarlo::test
