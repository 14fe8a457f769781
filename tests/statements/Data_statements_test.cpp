// DATA, READ, RESTORE, LDATA and CDATA: a table read in order into every
// target kind, across a 256-word boundary, after RESTORE to several
// offsets, on 16F877A and 16F628A; CDATA words in the HEX file; messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "Chip_program.h"
#include "Hex_image.h"

namespace quarlo::test {
namespace {

// 300 letters A..Z repeated: the table's first 300 bytes, so it crosses a
// 256-word boundary of program memory.
std::string Letters() {
    std::string text;
    for (int k = 0; k < 300; ++k) text.push_back(static_cast<char>('A' + k % 26));
    return text;
}

// Byte k of the table.
int Table_byte(int k) {
    if (k < 300) return 'A' + k % 26;
    // 7; 300 = 44, 1; 70000 = 112, 17, 1, 0; 1.5 = 127, 64, 0, 0; 255
    const int rest[] = {7, 44, 1, 112, 17, 1, 0, 127, 64, 0, 0, 255};
    return rest[k - 300];
}

class Data_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Data_on_chip, ReadTakesTheBytesInOrderIntoEveryTargetKind) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const std::string letters = Letters();
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE " + device,
        "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM B5 AS BYTE",
        "DIM W1 AS WORD", "DIM W2 AS WORD", "DIM D1 AS DWORD", "DIM D2 AS DWORD", "DIM FL AS BYTE",
        "DIM IB AS BYTE", "DIM IW AS WORD", "DIM ARR[4] AS BYTE", "DIM WA[3] AS WORD",
        "FL = 0",
        "DATA \"" + letters.substr(0, 150) + "\"",
        "DATA \"" + letters.substr(150) + "\", 7, 300, 70000, 1.5, $FF",
        "READ B1",              // 'A'
        "READ B2",              // 'B'
        "READ W1",              // 'C', 'D'
        "RESTORE 300",
        "READ B3",              // 7
        "READ W2",              // 300
        "READ D1",              // 70000
        "READ D2",              // 1.5's bytes
        "READ FL.3",            // 255: bit 0 set
        "IW = 254",
        "RESTORE IW",
        "READ D2",              // the bytes 254..257 across the boundary
        "IB = 1",
        "RESTORE IB + 300",
        "READ B4",              // 44
        "RESTORE",
        "READ ARR[IB + 1]",     // 'A'
        "RESTORE 301",
        "READ WA[IB]",          // 300
        "RESTORE 290",
        "READ B5",              // 'E' (290 % 26 = 4)
        "DONE_HERE:",
        "GOTO DONE_HERE",
    })) << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("B1"), 'A');
    EXPECT_EQ(sim.byte("B2"), 'B');
    EXPECT_EQ(sim.value("W1", 2), 'C' + 256 * 'D');
    EXPECT_EQ(sim.byte("B3"), 7);
    EXPECT_EQ(sim.value("W2", 2), 300);
    EXPECT_EQ(sim.value("D1", 4), 70000);
    EXPECT_EQ(sim.byte("FL"), 8);
    const int64_t across = Table_byte(254) + 256 * Table_byte(255) + 65536 * Table_byte(256) +
                           16777216LL * Table_byte(257);
    EXPECT_EQ(sim.value("D2", 4), across);
    EXPECT_EQ(sim.byte("B4"), 44);
    EXPECT_EQ(sim.byte("ARR#2"), 'A');
    EXPECT_EQ(sim.value("WA#1", 2), 300);
    EXPECT_EQ(sim.byte("B5"), 'E');
    // The table does cross a 256-word boundary.
    const auto start = sim.address("T@START");
    ASSERT_TRUE(start.has_value());
    EXPECT_NE(*start / 256, (*start + 299) / 256) << *start;
}

// READ and LREAD as functions: into every target kind, READ with an
// offset, LREAD at a label plus an offset, both inside expressions.
TEST_P(Data_on_chip, ReadAndLreadFunctionsGiveTheirBytes) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE " + device,
        "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM W1 AS WORD", "DIM W2 AS WORD",
        "DIM D1 AS DWORD", "DIM FL AS BYTE", "DIM IB AS BYTE", "DIM ARR[3] AS BYTE",
        "FL = 0",
        "IB = 2",
        "GOTO OVER",
        "TABLE:",
        "LDATA 10, 20, 300, 70000",
        "OVER:",
        "DATA 5, 6, 7, 8, 9",
        "B1 = READ",            // 5
        "W1 = READ",            // 6, 7
        "B2 = READ 4",          // 9
        "B3 = READ IB + 1",     // 8
        "W2 = LREAD TABLE + 2", // 300
        "D1 = LREAD TABLE + 4", // 70000
        "FL.2 = LREAD TABLE",   // 10: bit 0 clear
        "FL.5 = LREAD TABLE + 3", // 1: bit 0 set
        "ARR[IB] = LREAD TABLE + 1 + 0", // 20
        "B1 = B1 + READ 0",     // 5 + 5
        "DONE_HERE:",
        "GOTO DONE_HERE",
    })) << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("B1"), 10);
    EXPECT_EQ(sim.value("W1", 2), 6 + 256 * 7);
    EXPECT_EQ(sim.byte("B2"), 9);
    EXPECT_EQ(sim.byte("B3"), 8);
    EXPECT_EQ(sim.value("W2", 2), 300);
    EXPECT_EQ(sim.value("D1", 4), 70000);
    EXPECT_EQ(sim.byte("FL"), 0x20);
    EXPECT_EQ(sim.byte("ARR#2"), 20);
}

TEST_P(Data_on_chip, CdataWordsStandAtTheirAddressesInTheHexFile) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE " + device, "DIM XV AS BYTE", "GOTO OVER", "CTABLE:",
                                 "CDATA 1, $3FFF, 65536, \"AB\", XV", "OVER:", "XV = 1", "DONE_HERE:",
                                 "GOTO DONE_HERE"}))
        << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    const auto table = sim.address("CTABLE");
    const auto x = sim.address("XV");
    ASSERT_TRUE(table.has_value() && x.has_value());
    const std::vector<int> words = {1, 0x3FFF, 1, 0, 'A', 'B', static_cast<int>(*x)};
    const std::vector<int> hex =
        Hex_bytes(Read_file(Compile_fixture::Output(program.source, ".HEX")), static_cast<int>(*table) * 2, 14);
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(hex[2 * i] + 256 * hex[2 * i + 1], words[i]) << "word " << i;
}

INSTANTIATE_TEST_SUITE_P(Devices, Data_on_chip, ::testing::Values("16F877A", "16F628A"));

TEST(Data_code, TheFirstDataWritesTheReaderAndItemsBecomeRetlwLines) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM X AS BYTE", "DATA 1, 300, 70000", "LDATA \"it's\"",
                                 "X = 1"}))
        << program.Report();
    std::string text = program.Asm();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    EXPECT_NE(text.find("Dat@rd1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("T@Start\n\tRetlw 1\n\tRetlw 44\n\tRetlw 1\n\tRetlw 112\n\tRetlw 17\n\tRetlw 1\n\tRetlw 0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\tDT \"it\\'s\"\n"), std::string::npos) << text;
}

// On the 16-bit core the bytes are DB lines of at most 20, each of an even
// count: an odd last byte is written before the next code, without the
// odd-count warning (no byte is lost).
TEST(Data_code, SixteenBitTablesAreDbLinesOfTwentyBytes) {
    Chip_program program;
    program.Compile({"DEVICE 18F452", "DIM X AS BYTE",
                     "LDATA 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", "X = 1"});
    std::string text = program.Asm();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const std::size_t twenty = text.find("\tDB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n");
    ASSERT_NE(twenty, std::string::npos) << text;
    const std::size_t last = text.find("\tDB 21\n", twenty);
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_LT(last, text.find("\tMovlw 1\n", twenty)) << text;
    EXPECT_EQ(program.Report().find("Corrupt data"), std::string::npos) << program.Report();
}

// Checks in the program: each reads a byte into B and counts a wrong one in
// BAD, the number of the last wrong check in WHICH (declared by Head).
struct Byte_checks {
    static std::vector<std::string> Head(const std::string& device) {
        return {"DEVICE " + device, "DIM B AS BYTE", "DIM BAD AS BYTE", "DIM WHICH AS BYTE", "BAD = 0"};
    }
    void Add(const std::string& read, int expected) {
        ++count;
        lines.push_back(read);
        lines.push_back("IF B <> " + std::to_string(expected) + " THEN BAD = BAD + 1 : WHICH = " +
                        std::to_string(count));
    }
    std::vector<std::string> lines;
    int count = 0;
};

// 16-bit DATA, LDATA and CDATA written over lines of odd byte counts: the
// bytes lie as written, one statement after the other; READ after RESTORE
// to every offset, READ in order, LREAD and CREAD of every byte give the
// byte written (a wrong one counts in BAD, the last in WHICH).
TEST(Data_16, OddLinesLieAsWrittenAndEveryByteReadsBack) {
    if (!Require_chip_tools()) return;
    const std::vector<int> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 65, 66, 44, 1};
    const std::vector<int> ldata = {11, 12, 13, 14, 15, 16, 17};
    const std::vector<int> cdata = {21, 22, 23, 24, 25};
    std::vector<std::string> lines = Byte_checks::Head("18F452");
    lines.insert(lines.end(), {"DATA 1,2,3", "DATA 4,5", "DATA 6", "DATA 7,8,9", "DATA \"AB\", 300"});
    Byte_checks checks;
    for (std::size_t k = 0; k < data.size(); ++k) checks.Add("RESTORE " + std::to_string(k) + " : READ B", data[k]);
    checks.lines.push_back("RESTORE");
    for (int byte : data) checks.Add("READ B", byte);
    for (std::size_t k = 0; k < ldata.size(); ++k) checks.Add("B = LREAD LTAB + " + std::to_string(k), ldata[k]);
    for (std::size_t k = 0; k < cdata.size(); ++k) checks.Add("B = CREAD CTAB + " + std::to_string(k), cdata[k]);
    lines.insert(lines.end(), checks.lines.begin(), checks.lines.end());
    lines.insert(lines.end(), {"DONE_HERE:", "GOTO DONE_HERE", "LTAB:", "LDATA 11,12,13", "LDATA 14",
                               "LDATA 15,16,17", "CTAB:", "CDATA 21,22,23", "CDATA 24,25"});
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    EXPECT_EQ(program.Report().find("Corrupt data"), std::string::npos) << program.Report();
    const Simulation sim = program.Run("18F452", "DONE_HERE", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("BAD"), 0) << "the last wrong byte is check " << sim.byte("WHICH");
}

// A quoted text keeps every character as written, also ";", ":" and "'"
// (outside quotes a statement separator, a comment): the DATA bytes read by
// READ, the LDATA bytes by LREAD and, on the 16-bit core, the CDATA bytes by
// CREAD; the byte after each text lies right after it.
class Table_text_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Table_text_on_chip, SeparatorsAndApostrophesInATextAreKept) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const bool sixteen = device.starts_with("18");
    auto bytes = [](const std::string& text, int after) {
        std::vector<int> list(text.begin(), text.end());
        list.push_back(after);
        return list;
    };
    const std::vector<int> data = bytes("ON;OFF:IT'S", 7);
    const std::vector<int> ldata = bytes("12:30;IT'S", 9);
    const std::vector<int> cdata = bytes("A:B;C'D", 0);
    std::vector<std::string> lines = Byte_checks::Head(device);
    lines.push_back("DATA \"ON;OFF:IT'S\", 7");
    Byte_checks checks;
    checks.lines.push_back("RESTORE");
    for (int byte : data) checks.Add("READ B", byte);
    for (std::size_t k = 0; k < ldata.size(); ++k) checks.Add("B = LREAD LTAB + " + std::to_string(k), ldata[k]);
    if (sixteen)
        for (std::size_t k = 0; k < cdata.size(); ++k) checks.Add("B = CREAD CTAB + " + std::to_string(k), cdata[k]);
    lines.insert(lines.end(), checks.lines.begin(), checks.lines.end());
    lines.insert(lines.end(), {"DONE_HERE:", "GOTO DONE_HERE", "LTAB:", "LDATA \"12:30\", \";IT'S\", 9"});
    if (sixteen) lines.insert(lines.end(), {"CTAB:", "CDATA \"A:B;C'D\", 0"});
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("BAD"), 0) << "the last wrong byte is check " << sim.byte("WHICH");
    if (sixteen) {
        std::string text = program.Asm();
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        EXPECT_NE(text.find("\tDB 79,78,59,79,70,70,58,73,84,39,83,7\n"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Table_text_on_chip, ::testing::Values("18F452", "16F877A"));

// A table statement goes on at the next line after a "_" that follows a
// comma, with blanks before the "_" or none: DATA, EDATA, LDATA and CDATA
// over several lines, every byte read back in order (READ, EREAD, LREAD,
// CREAD).
class Table_continued_on_chip : public ::testing::TestWithParam<std::string> {};

TEST_P(Table_continued_on_chip, EveryItemOfTheContinuedLinesIsInTheTable) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::vector<std::string> lines = Byte_checks::Head(device);
    lines.insert(lines.end(), {"DATA 1, 2, _", "   3,_", "   4", "EDATA 11, _", "  12, 13"});
    Byte_checks checks;
    checks.lines.push_back("RESTORE");
    for (int k = 0; k < 4; ++k) checks.Add("READ B", 1 + k);
    for (int k = 0; k < 3; ++k) checks.Add("B = EREAD " + std::to_string(k), 11 + k);
    for (int k = 0; k < 4; ++k) checks.Add("B = LREAD LTAB + " + std::to_string(k), 21 + k);
    for (int k = 0; k < 4; ++k) checks.Add("B = CREAD CTAB + " + std::to_string(k), 31 + k);
    lines.insert(lines.end(), checks.lines.begin(), checks.lines.end());
    lines.insert(lines.end(), {"DONE_HERE:", "GOTO DONE_HERE", "LTAB:", "LDATA 21, _", "  22, 23, _", "  24",
                               "CTAB:", "CDATA 31, 32, _", "33, 34"});
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("BAD"), 0) << "the last wrong byte is check " << sim.byte("WHICH");
}

INSTANTIATE_TEST_SUITE_P(Devices, Table_continued_on_chip, ::testing::Values("16F877A", "18F452"));

// An LREAD offset in a variable is read as it stands: past its table's end
// the read takes what follows. A table after it is read on both cores (the
// 14-bit core's jump lands on that table's RETLW, the 16-bit read on its
// bytes); past the program's last table the 14-bit jump runs the erased
// program memory on round to the reset vector and the program starts again
// (RAM kept), while the 16-bit read takes the next bytes and goes on.
TEST(Lread_past_the_end, AVariableOffsetReadsWhatFollowsTheTable) {
    if (!Require_chip_tools()) return;
    for (const std::string device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        const bool restarts = device == "16F877A";
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + device, "DIM RUNS AS BYTE", "DIM IX AS BYTE", "DIM WV AS WORD",
                                     "DIM DV AS DWORD", "RUNS = RUNS + 1", "IF RUNS = 2 THEN GOTO RESTARTED",
                                     "IX = 2", "WV = LREAD TB + IX", "IX = 1", "DV = LREAD TC + IX", "FIN:", "GOTO FIN",
                                     "RESTARTED:", "GOTO RESTARTED", "TB: LDATA 1, 2", "TC: LDATA 77, 88"}))
            << program.Report();
        const Simulation sim = program.Run(device, restarts ? "RESTARTED" : "FIN");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.value("WV", 2), 77 + 256 * 88) << "the next table's bytes";
        EXPECT_EQ(sim.byte("RUNS"), restarts ? 2 : 1);
        if (!restarts) EXPECT_EQ(sim.byte("DV"), 88);
    }
}

// A part of more than 64 KB (18F8722) with a program of 66 KB before its
// tables, so that they lie above 0x10000 (no simulator runs such a part: the
// written code and the listing show it). READ's reader, LREAD and CREAD load
// TBLPTRU with the address's upper byte, which c@read leaves as loaded; a
// four-byte read steps all three pointer bytes; in the listing each such
// literal is the upper byte of its label's address.
TEST(Data_above_64k, ReadLreadAndCreadLoadTheUpperByteOfTheirAddress) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DEVICE 18F8722", "DIM A AS WORD", "DIM B AS BYTE", "DIM D AS DWORD",
                                      "DIM W AS WORD", "GOTO MAIN", "BLOB:"};
    for (int k = 0; k < 3300; ++k) {
        std::string items;
        for (int j = 0; j < 20; ++j) items += (j == 0 ? "" : ",") + std::to_string((k + j) & 255);
        lines.push_back("CDATA " + items);
    }
    lines.insert(lines.end(), {"MAIN:", "DATA 10, 1000, 20, 30", "READ B", "RESTORE 2", "READ A",
                               "A = LREAD TAB2 + 1", "A = CREAD TAB + 1", "A = LREAD TAB2", "W = 1",
                               "D = LREAD TAB2 + W", "D = CREAD TAB", "DONE_HERE:", "GOTO DONE_HERE", "TAB:",
                               "CDATA 40, 41, 42, 43", "TAB2:", "LDATA 5, 6, 7, 8"});
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    std::string text = program.Asm();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // The reader adds T@Start's upper byte with the carry of the lower ones.
    EXPECT_NE(text.find("\tMovwf TBLPTRH\n\tClrf TBLPTRU\n\tMovlw T@Start >> 16\n\tAddwfc TBLPTRU,F\n"),
              std::string::npos)
        << text.substr(text.find("Dat@rd1"), 400);
    const std::string step = "\tIncf TBLPTRL,F\n\tSkpnz\n\tIncf TBLPTRH,F\n\tSkpnz\n\tIncf TBLPTRU,F\n";
    struct Read_case {
        const char* statement;
        std::vector<std::string> parts;  // in the statement's code
    };
    const Read_case reads[] = {
        {"A = LREAD TAB2 + 1", {"\tMovlw TAB2 >> 16\n", "HH,TBLPTRU\n"}},
        {"A = CREAD TAB + 1", {"\tMovlw TAB >> 16\n", "HH,TBLPTRU\n"}},
        {"A = LREAD TAB2", {"\tMovlw TAB2 >> 16\n\tMovwf TBLPTRU\n"}},
        {"D = LREAD TAB2 + W", {"\tMovlw TAB2 >> 16\n", "HH,TBLPTRU\n", step}},
        {"D = CREAD TAB", {"\tMovlw TAB >> 16\n\tMovwf TBLPTRU\n", step}},
    };
    for (const auto& read : reads) {
        const std::string code = program.Statement_text(read.statement);
        for (const auto& part : read.parts) EXPECT_NE(code.find(part), std::string::npos) << read.statement << "\n" << code;
    }
    std::string library = program.Library();
    library.erase(std::remove(library.begin(), library.end(), '\r'), library.end());
    EXPECT_NE(library.find("c@read\n\ttblrd*+\n"), std::string::npos) << library;
    EXPECT_EQ(library.find("c@read clrf TBLPTRU"), std::string::npos);
    // The listing: the labels' addresses from its symbol table, and each
    // "Movlw label >> 16" assembled with the label's upper byte.
    const std::string listing = program.Listing();
    auto address = [&listing](const std::string& label) -> long {
        const std::regex entry("\n" + std::regex_replace(label, std::regex("@"), "\\@") + " +([0-9A-F]{8})\r?\n");
        std::smatch match;
        return std::regex_search(listing, match, entry) ? std::stol(match[1], nullptr, 16) : -1;
    };
    for (const char* label : {"T@Start", "TAB", "TAB2"}) EXPECT_GT(address(label), 0xFFFF) << label;
    const std::regex upper_load("\n[0-9A-F]{6} 0E([0-9A-F]{2}) +[0-9]+ +Movlw (\\S+) >> 16");
    int loads = 0;
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), upper_load); it != std::sregex_iterator(); ++it) {
        ++loads;
        EXPECT_EQ(std::stol((*it)[1], nullptr, 16), address((*it)[2]) >> 16) << (*it)[0];
    }
    EXPECT_EQ(loads, 6);
}

// Long tables: each DATA, LDATA, CDATA and EDATA statement counts its own
// items, so a program holds tables of any length in statements of ten or
// twenty items, and EDATA fills the whole EEPROM. Every byte is read back
// (READ, LREAD, EREAD) and compared in the program; a wrong one counts in
// the table's BAD byte. The CDATA words are checked in the listing.
TEST(Data_long_tables, EveryItemOfManyStatementsIsWrittenAndReadBack) {
    if (!Require_chip_tools()) return;
    auto items = [](int first, int count, auto value) {
        std::string text;
        for (int k = first; k < first + count; ++k) text += (k == first ? "" : ", ") + std::to_string(value(k));
        return text;
    };
    std::vector<std::string> lines = {"DEVICE 16F877A", "DIM B AS BYTE", "DIM C AS BYTE", "DIM J AS BYTE",
                                      "DIM I AS WORD", "DIM DBAD AS BYTE", "DIM EBAD AS BYTE", "DIM LBAD AS BYTE"};
    // 256 EEPROM bytes 255 down to 0: twelve lines of 20 and one of 16.
    for (int first = 0; first < 256; first += 20)
        lines.push_back("EDATA " + items(first, std::min(20, 256 - first), [](int k) { return 255 - k; }));
    // 300 DATA bytes 0, 1 ... 255, 0 ... 43: thirty lines of 10.
    for (int first = 0; first < 300; first += 10)
        lines.push_back("DATA " + items(first, 10, [](int k) { return k & 255; }));
    lines.insert(lines.end(), {
        "DBAD = 0 : C = 0",
        "FOR I = 0 TO 299",
        "  READ B",
        "  IF B <> C THEN DBAD = DBAD + 1",
        "  C = C + 1",
        "NEXT",
        "EBAD = 0",
        "FOR J = 0 TO 255",
        "  B = EREAD J",
        "  IF B <> 255 - J THEN EBAD = EBAD + 1",
        "NEXT",
        "LBAD = 0 : C = 0",
        "FOR I = 0 TO 299",
        "  B = LREAD LTAB + I",
        "  IF B <> C THEN LBAD = LBAD + 1",
        "  C = C + 7",
        "NEXT",
        "DONE_HERE:",
        "GOTO DONE_HERE",
        "LTAB:",
    });
    for (int first = 0; first < 300; first += 10)
        lines.push_back("LDATA " + items(first, 10, [](int k) { return (7 * k) & 255; }));
    for (int first = 0; first < 300; first += 10)
        lines.push_back("CDATA " + items(first, 10, [](int k) { return 1000 + k; }));
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("DBAD"), 0) << "DATA bytes read back wrong";
    EXPECT_EQ(sim.byte("EBAD"), 0) << "EEPROM bytes read back wrong";
    EXPECT_EQ(sim.byte("LBAD"), 0) << "LDATA bytes read back wrong";
    const std::string text = program.Asm();
    for (int k = 0; k < 300; ++k)
        EXPECT_NE(text.find("\tDATA " + std::to_string(1000 + k) + "\r\n"), std::string::npos) << "CDATA word " << k;
}

// A program whose last statement is its DATA table, or whose table only
// labels follow, ends with the table's end label, so it assembles.
TEST(Data_code, ATableAtTheEndOfTheProgramGetsItsEndLabel) {
    const std::vector<std::vector<std::string>> programs = {
        {"DEVICE 16F877A", "DATA 1"},
        {"DEVICE 16F877A", "DIM X AS BYTE", "X = 1", "DATA 1, 2", "L1:", "L2:"},
    };
    for (const auto& lines : programs) {
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << lines.back() << "\n" << program.Report();
        std::string text = program.Asm();
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        EXPECT_NE(text.find("\tRetlw 1\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nDat@end"), std::string::npos) << text;
    }
    // The 16-bit core: the label after the DB line.
    Chip_program program;
    program.Compile({"DEVICE 18F452", "DIM X AS BYTE", "X = 1", "DATA 1, 2"});
    std::string text = program.Asm();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    EXPECT_NE(text.find("\tDB 1,2\nDat@end"), std::string::npos) << text;
}

struct Data_message {
    const char* device;
    std::vector<std::string> statements;
    const char* message;
};

TEST(Data_messages, EachFaultIsReportedWithItsText) {
    const Data_message messages[] = {
        {"16F877A", {"READ X"}, "Error at Line [3]\tIn file [prog.bas]\t\t*** There is NO data to READ! ***"},
        {"16F877A", {"RESTORE 2"}, "Error at Line [3]\tIn file [prog.bas]\t\t*** There is NO data to RESTORE! ***"},
        {"16F877A", {"CDATA 81920"},
         "Error at Line [3]\tIn file [prog.bas]\t\t*** Value cannot be seperated into two 14-bit words! ***"},
        {"16F877A", {"DATA \"open"}, "Error at Line [3]\tIn file [prog.bas]\t\t*** End Quote Expected! ***"},
        {"16F877A", {"DATA 1", "LBL:", "RESTORE LBL"},
         "Error at Line [5]\tIn file [prog.bas]\t\t*** LABEL names not supported as variable with RESTORE. Use LREAD "
         "instead! ***"},
        {"16F877A", {"DATA 1", "LBL:", "RESTORE LBL + 1"},
         "Error at Line [5]\tIn file [prog.bas]\t\t*** LABEL names not supported as part of expression in RESTORE. Use "
         "LREAD instead! ***"},
        {"16F877A", {"DATA 1", "READ"}, "Error at Line [4]\tIn file [prog.bas]\t\t*** Variable or Value is Missing! ***"},
        {"12F509", {"DATA 1"}, "Error at Line [3]\tIn file [prog.bas]\t\t*** DATA not supported with 12-bit core devices! ***"},
    };
    for (const auto& c : messages) {
        Chip_program program;
        std::vector<std::string> lines = {"DEVICE " + std::string(c.device), "DIM X AS BYTE"};
        lines.insert(lines.end(), c.statements.begin(), c.statements.end());
        EXPECT_FALSE(program.Compile(lines)) << c.statements.back();
        const auto result = program.Result();
        EXPECT_NE(std::find(result.begin(), result.end(), c.message), result.end())
            << c.statements.back() << "\n" << program.Report();
    }
}

TEST(Data_messages, AFloatConstantInCdataWarns) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM X AS BYTE", "GOTO OVER", "CDATA 1.5", "OVER:", "X = 1"}))
        << program.Report();
    const auto result = program.Result();
    const std::string warning = "Warning! Line [4]\tIn file [prog.bas]\t\t*** CDATA tables not suitable for floating "
                                "point because of the 14-bit limit. Use LDATA instead! ***";
    EXPECT_NE(std::find(result.begin(), result.end(), warning), result.end()) << program.Report();
}

}  // namespace
}  // namespace quarlo::test
