// LOOKUP, LOOKUPL, LOOKDOWN, BRANCH and BRANCHL: their messages, the limits
// that keep a computed jump inside its table, and the lines that fix how the
// assembler reads the table operands. What the tables do on the chip is in
// tests/programs/Table_programs_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The program's lines, then head + the items + tail as one statement whose
// list goes on over lines ending in "_" (a line holds 250 characters).
Lines Statement(Lines program, const std::string& head, const Lines& items, const std::string& tail,
                size_t per_line = 16) {
    // Collects the source line being built. With no items the loop is skipped and the statement is
    // just head + tail.
    std::string line = head;
    for (size_t i = 0; i < items.size(); ++i) {
        line += items[i];
        // Leaving before the comma lets the tail follow the last item directly, and keeps a full
        // last line from being continued: 16 items at 16 a line give one line, 17 give two.
        if (i + 1 == items.size()) break;
        line += ", ";
        // True after items 16, 32 and so on at the default. per_line must be at least 1, since it
        // is a divisor; long texts are passed with 1 so that each stands on its own line.
        if (i % per_line == per_line - 1) {
            program.push_back(line + "_");
            line.clear();
        }
    }
    program.push_back(line + tail);
    return program;
}

// L0 to L(n-1). Branchl calls it twice, so the labels it lists and the ones it defines always
// match.
Lines Labels(int n) {
    Lines list;
    for (int i = 0; i < n; ++i) list.push_back("L" + std::to_string(i));
    return list;
}

// The labels are defined after the BRANCHL that names them, so every operand is a forward
// reference. All of them exist, which leaves their number as the only thing that differs between a
// program that compiles and one that is refused.
Lines Branchl(const std::string& device, int n) {
    Lines program = Statement({"DEVICE " + device, "DIM B AS BYTE"}, "BRANCHL B, [", Labels(n), "]");
    for (const auto& label : Labels(n)) program.push_back(label + ":");
    return program;
}

// The values run from 0 to n-1, so the 86 used at most stay far below 65535 and only the count can
// break a limit.
Lines Constants(int n) {
    Lines list;
    for (int i = 0; i < n; ++i) list.push_back(std::to_string(i));
    return list;
}

// Each character of a text counts as an entry: 4 texts of 64 make 256, one too many for LOOKUP,
// while 3 of 85 make exactly 255.
Lines Texts(int count, int length) { return Lines(static_cast<size_t>(count), "\"" + std::string(length, 'A') + "\""); }

TEST(Table_statements, MessagesNameTheFault) {
    struct Message_case {
        const char* what;
        Lines program;
        const char* message;
    };
    // The limit cases sit one step past the last accepted value: 256 for a byte entry, 65536 for a
    // LOOKUPL constant, and 86 or 128 for the counts. LongestTablesStillCompile holds the matching
    // counts just inside, so a moved limit must be changed in both tests.
    const Message_case cases[] = {
        {"a float index", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 1.5, [1], B"},
         "Floating point not supported with LOOKUP"},
        {"a variable entry", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 0, [B], B"},
         "Only Constant values allowed in LOOKUP table"},
        {"an entry of 256", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 0, [256], B"},
         "Constant value too large for LOOKUP command. Use LOOKUPL instead"},
        {"LOOKDOWN entry of 256", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKDOWN 0, [256], B"},
         "Constant value too large for LOOKDOWN command. Use LOOKDOWNL instead"},
        {"an open text", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 0, [\"AB], B"}, "End Quote Expected"},
        {"an empty text", {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 0, [\"\"], B"}, "Variable or Value is Missing"},
        {"texts of more than 255 entries", Statement({"DEVICE 16F877A", "DIM B AS BYTE"}, "LOOKUP 0, [", Texts(4, 64), "], B", 1),
         "More than 255 entries in LOOKUP table"},
        {"a float destination", {"DEVICE 16F877A", "DIM F AS FLOAT", "LOOKUP 0, [1], F"},
         "Invalid destination variable: F"},
        {"a label as index", {"DEVICE 16F877A", "DIM B AS BYTE", "HERE:", "LOOKUP HERE, [1], B"},
         "Invalid index or value for LOOKUP: HERE"},
        {"a DWORD LOOKDOWN value", {"DEVICE 16F877A", "DIM B AS BYTE", "DIM D AS DWORD", "LOOKDOWN D, [1], B"},
         "DWORD type variables not supported with LOOKDOWN"},
        {"a BIT LOOKDOWN value", {"DEVICE 16F877A", "DIM B AS BYTE", "DIM T AS BIT", "LOOKDOWN T, [1], B"},
         "BIT type variables not supported with LOOKDOWN"},
        {"LOOKUPL above 65535", {"DEVICE 16F877A", "DIM W AS WORD", "LOOKUPL 0, [65536], W"},
         "Value out of range for LOOKUPL"},
        {"LOOKUPL float entry", {"DEVICE 16F877A", "DIM W AS WORD", "DIM F AS FLOAT", "LOOKUPL 0, [F], W"},
         "Only constants, texts and BYTE, WORD, DWORD or BIT variables allowed in LOOKUPL table"},
        {"LOOKUPL of 86 entries on the 14-bit core",
         Statement({"DEVICE 16F877A", "DIM W AS WORD"}, "LOOKUPL 0, [", Constants(86), "], W"),
         "More than 85 entries in LOOKUPL table"},
        {"a missing label", {"DEVICE 16F877A", "DIM B AS BYTE", "BRANCH B, [NOWHERE]"}, "Label 'NOWHERE' not found"},
        {"an empty label", {"DEVICE 16F877A", "DIM B AS BYTE", "L0:", "BRANCH B, [L0, ]"}, "Extra Comma found"},
        {"BRANCHL of 128 labels on the 14-bit core",
         Branchl("16F877A", 128),
         "Too many labels for BRANCHL: at most 127"},
        {"BRANCHL of 86 labels on the 12-bit core",
         Branchl("12F509", 86),
         "Too many labels for BRANCHL: at most 85"},
        {"a float BRANCH index", {"DEVICE 16F877A", "L0:", "BRANCH 2.5, [L0]"},
         "Floating point not supported with BRANCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chip_program program;
        EXPECT_FALSE(program.Compile(c.program));
        const std::string report = program.Report();
        // A substring is enough, so the report may hold other text around the message.
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

TEST(Table_statements, LongestTablesStillCompile) {
    // One entry or label fewer than the refused programs of MessagesNameTheFault: 127, 85, 85 and
    // 255 characters.
    const std::vector<Lines> programs = {
        Branchl("16F877A", 127),
        Branchl("12F509", 85),
        Statement({"DEVICE 16F877A", "DIM W AS WORD"}, "LOOKUPL W, [", Constants(85), "], W"),
        Statement({"DEVICE 16F877A", "DIM B AS BYTE"}, "LOOKUP B, [", Texts(3, 85), "], B", 1),
    };
    for (const auto& lines : programs) {
        Chip_program program;
        // These programs have no name, so a failure shows lines[2], the start of the statement
        // after the DEVICE and DIM lines; a program added here needs at least three lines.
        EXPECT_TRUE(program.Compile(lines)) << lines[2] << "\n" << program.Report();
    }
}

// The lines that decide how the assembler reads a table.
TEST(Table_statements, OperandsAsTheAssemblerReadsThem) {
    struct Text_case {
        const char* what;
        std::vector<std::string> program;
        std::vector<std::string> lines;  // in this order in the .ASM
    };
    // In the .ASM the apostrophe and the backslash each take a backslash in front, or the quoted
    // character would end wrongly. In the 16-bit case the parentheses matter because low binds
    // tighter than >>: for an address of $1234, low of the shifted value gives $12, but shifting
    // low's result would give 0. In the last case two entries allow indexes 0 and 1, so index 2
    // must go to the label behind them.
    const Text_case cases[] = {
        {"an apostrophe and a backslash in a LOOKUPL text",
         {"DEVICE 16F877A", "DIM W AS WORD", "LOOKUPL 0, [\"'\\\"], W"},
         {"\tRetlw low '\\''", "\tRetlw high '\\''", "\tRetlw 0", "\tRetlw low '\\\\'"}},
        {"16-bit constant index: low applies to the shifted address",
         {"DEVICE 18F452", "DIM B AS BYTE", "LOOKUP 1, [10, 20], B"},
         {"\tMovlw (2 + lk@lb2) >> 16", "\tMovwf TBLPTRU", "\tMovlw low ((2 + lk@lb2) >> 8)", "\tMovwf TBLPTRH",
          "\tMovlw low (2 + lk@lb2)", "\tMovwf TBLPTRL", "\tTblrd *"}},
        {"a constant index past the table jumps to the end",
         {"DEVICE 16F877A", "DIM B AS BYTE", "LOOKUP 2, [10, 20], B"},
         {"\tF@Jump Le@lb1", "\tRetlw 10", "\tRetlw 20", "Le@lb1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chip_program program;
        // The 16-bit core has no library yet: its assembler file is written
        // all the same.
        program.Compile(c.program);
        const std::string text = program.Asm();
        size_t at = 0;
        for (const auto& line : c.lines) {
            // The line end is part of the search, so an expected "Retlw 1" could not match the
            // start of "Retlw 10". Both kinds of line end are tried.
            const size_t found = text.find(line + "\n", at);
            const size_t found_crlf = text.find(line + "\r\n", at);
            // npos is the largest size_t, so the minimum is the position that was found, and npos
            // only if neither was.
            const size_t where = std::min(found, found_crlf);
            ASSERT_NE(where, std::string::npos) << "missing after offset " << at << ": [" << line << "]\n" << text;
            // The next search starts behind this match, which checks the order but lets other
            // lines stand between. It also makes the closing "Le@lb1" a later occurrence than the
            // one in the jump.
            at = where + line.size();
        }
    }
}

}  // namespace
}  // namespace quarlo::test
