// Lines typed wrong that the statements once took as right: each is one
// error on its own line with its exact text. Beside them the lines they
// were mistaken for compile, and do on the chip what they say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

// DEVICE, two variables, the lines (the last one is the wrong one) and a
// label.
std::vector<std::string> Malformed_program(const std::string& device, const std::vector<std::string>& lines) {
    std::vector<std::string> program = {"DEVICE " + device, "DIM BB AS BYTE", "DIM WW AS WORD", "DIM BUF[4] AS BYTE"};
    program.insert(program.end(), lines.begin(), lines.end());
    program.insert(program.end(), {"TLAB:", "END"});
    return program;
}

struct Malformed_row {
    std::string device;
    std::vector<std::string> lines;  // the last one is refused
    std::string text;                // the message
};

void Expect_refused(const Malformed_row& row) {
    const std::vector<std::string> program = Malformed_program(row.device, row.lines);
    const std::string error = Only_error(program);
    const std::string line = std::to_string(4 + row.lines.size());
    EXPECT_EQ(error, "Error at Line [" + line + "]\tIn file [prog.bas]\t\t*** " + row.text + "! ***")
        << row.device << ": " << row.lines.back();
}

// Each statement that takes a text, the text at "@".
struct Text_statement {
    std::string device;
    std::string form;
};

const Text_statement Text_statements[] = {
    {"16F877A", "RSOUT @"},
    {"16F877A", "DEBUG @"},
    {"16F877A", "HRSOUT @"},
    {"16F877A", "HSEROUT [@]"},
    {"16F877A", "PRINT @"},
    {"16F877A", "PRINT AT 1, 1, @"},
    {"16F877A", "LCDOUT @"},
    {"16F877A", "SEROUT PORTB.0, 84, [@]"},
    {"16F877A", "SEROUT PORTB.0\\PORTB.2, 84, 100, TLAB, [@]"},
    {"16F877A", "BUSOUT 160, 0, [@]"},
    {"16F877A", "HBUSOUT 160, 0, [@]"},
    {"16F877A", "EWRITE 0, [@]"},
    {"18F452", "CWRITE 1000, [@]"},
    {"16F877A", "STR BUF = @"},
    {"16F877A", "LOOKUP BB, [@], WW"},
    {"16F877A", "HSERIN [WAIT(@), BB]"},
    {"16C54", "RSOUT @"},
    {"16C54", "PRINT @"},
};

std::string With_item(const std::string& form, const std::string& item) {
    std::string text = form;
    return text.replace(text.find('@'), 1, item);
}

// A text left open ran to the end of the line: the items, the statement
// after ':' and the comment after it were sent as characters, or a bracket
// was never closed.
TEST(Malformed_lines, TextLeftOpenIsRefusedInEveryStatementThatTakesOne) {
    const std::string forms[] = {"\"AB, DEC BB", "\"|CD : BB = 5", "\"AB ' a note", "\""};
    for (const Text_statement& statement : Text_statements)
        for (const std::string& form : forms)
            Expect_refused({statement.device, {With_item(statement.form, form)}, "End Quote Expected"});
}

// "--5" was read as a sign and then the number -5: the value sent was 5.
TEST(Malformed_lines, SecondSignBeforeANumberItemIsNoValue) {
    const Text_statement number_statements[] = {
        {"16F877A", "RSOUT @"},     {"16F877A", "HRSOUT @"}, {"16F877A", "HSEROUT [@]"},
        {"16F877A", "PRINT @"},     {"16F877A", "SEROUT PORTB.0, 84, [@]"},
        {"18F452", "HRSOUT @"},
    };
    for (const Text_statement& statement : number_statements)
        for (const char* item : {"DEC --5", "SDEC --5", "HEX --5", "BIN --5", "DEC -~5", "DEC3 --BB"})
            Expect_refused({statement.device, {With_item(statement.form, item)}, "Value Expected"});
    for (const char* line : {"RSOUT DEC --5", "PRINT DEC -~5", "RSOUT --5", "PRINT \"A\", --BB"})
        Expect_refused({"16C54", {line}, "Value Expected"});
}

TEST(Malformed_lines, JunkOperandsFloatRegistersAndLabelsDeclaredAgain) {
    const Malformed_row rows[] = {
        // A point before a sign names no bit: TOGGLE toggled the pin whose
        // number the port held.
        {"16F877A", {"TOGGLE PORTB.-5"}, "Unrecognised character ' . '"},
        {"16F877A", {"TOGGLE BB.-5"}, "Unrecognised character ' . '"},
        {"18F452", {"TOGGLE PORTB.-5"}, "Unrecognised character ' . '"},
        {"16F877A", {"HIGH PORTB.-5"}, "Unrecognised character ' . '"},
        // A register is named or given by its whole address.
        {"16F877A", {"POKE 2.5, BB"}, "'2.5' is a floating point constant, not an address"},
        {"16F877A", {"SYMBOL KF = 2.5", "POKE KF, BB"}, "'KF' is a floating point constant, not an address"},
        // A label and a variable of one name, in either order, and the byte
        // name a WORD adds.
        {"16F877A", {"KA: BB = 1", "DIM KA AS BYTE"}, "Duplicate LABEL and VARIABLE name found 'KA' "},
        {"16F877A", {"DIM KA AS BYTE", "KA: BB = 1"}, "Duplicate LABEL and VARIABLE name found 'KA' "},
        {"16F877A", {"KAH: BB = 1", "DIM KA AS WORD"}, "Duplicate LABEL and VARIABLE name found 'KAH' "},
        {"16F877A", {"DIM KA AS WORD", "KAH: BB = 1"}, "Duplicate LABEL and VARIABLE name found 'KAH' "},
        {"16F877A", {"KC: BB = 1", "SYMBOL KC = 5"}, "Duplicate LABEL and VARIABLE name found 'KC' "},
        {"18F452", {"KD: BB = 1", "DIM KD AS DWORD"}, "Duplicate LABEL and VARIABLE name found 'KD' "},
        // CON's value must start a number or a name: ".5" does neither.
        {"16F877A", {"K CON .5"}, "Constant declaration missing"},
    };
    for (const Malformed_row& row : rows) Expect_refused(row);
}

// An INCLUDE whose name the line ends before closing named a file all the
// same.
TEST(Malformed_lines, IncludeWithoutItsClosingQuote) {
    Chip_program program;
    program.fixture.Write_source("a.inc", {"' a.inc", "BB = 1"});
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM BB AS BYTE", "INCLUDE \"a.inc", "END"}));
    EXPECT_EQ(program.Result_lines_starting("Error at"),
              std::vector<std::string>{
                  "Error at Line [3]\tIn file [prog.bas]\t\t*** Quotes missing in INCLUDE directive! ***"});
}

// The neighbours of the refused lines compile without a word.
TEST(Malformed_lines, NeighboursCompile) {
    const Text_statement neighbours[] = {
        {"16F877A", "HSEROUT [\"\"]"},
        {"16F877A", "RSOUT \"\", \"A\""},
        {"16F877A", "PRINT \"\""},
        {"16F877A", "RSOUT \"AB\", DEC BB"},
        {"16F877A", "HRSOUT \"|CD\" : BB = 5"},
        {"16F877A", "PRINT AT 1, 1, \"X\" ' a note"},
        {"16F877A", "SEROUT PORTB.0, 84, [\"AB\", DEC -5]"},
        {"16F877A", "RSOUT DEC -5, SDEC -BB, HEX ~5"},
        {"16F877A", "EWRITE 0, [\"AB\"]"},
        {"16F877A", "BUSOUT 160, 0, [\"AB\"]"},
        {"16F877A", "LOOKUP BB, [\"AB\"], WW"},
        {"18F452", "CWRITE 1000, [\"AB\"]"},
        {"16C54", "RSOUT \"AB\", DEC -5"},
        {"16C54", "PRINT \"\", \"AB\""},
        {"16F877A", "TOGGLE PORTB.5"},
        {"16F877A", "TOGGLE 5"},
        {"16F877A", "POKE 40, BB"},
        {"16F877A", "SYMBOL K = .5"},
        {"16F877A", "SYMBOL K = -.5"},
        {"16F877A", "K CON 0.5"},
    };
    for (const Text_statement& neighbour : neighbours) {
        Chip_program program;
        EXPECT_TRUE(program.Compile(Malformed_program(neighbour.device, {neighbour.form})))
            << neighbour.form << program.Report();
        EXPECT_TRUE(program.Result_lines_starting("Error at").empty()) << neighbour.form << program.Report();
    }
    Chip_program program;
    program.fixture.Write_source("a.inc", {"' a.inc", "BB = 1"});
    EXPECT_TRUE(program.Compile({"DEVICE 16F877A", "DIM BB AS BYTE", "INCLUDE \"a.inc\"", "END"}))
        << program.Report();
}

// On the chip: closed texts send their characters and nothing more, an
// empty one nothing; the statement after ':' runs; "-5" is one sign; TOGGLE
// changes its pin; POKE writes its address; SYMBOL K = .5 is 0.5 exactly.
TEST(Malformed_lines, NeighboursOnTheChip) {
    if (!Require_chip_tools()) return;
    Port_write_log log;
    std::string failure;
    const Simulation sim = Run_at_crystal(
        "16F877A", 4,
        {"DECLARE HSERIAL_BAUD 9600", "DIM BB AS BYTE", "DIM WW AS WORD", "DIM FF AS FLOAT", "DIM FG AS FLOAT",
         "SYMBOL K = .5", "PORTB = 0", "BB = 7", "HRSOUT \"\"", "HRSOUT \"|CD\" : BB = 5", "HRSOUT \"AB\", DEC BB",
         "HSEROUT [\"\", \"Q\"]", "HRSOUT DEC -5, SDEC -5", "HRSOUT \"X\" ' a note \"", "TOGGLE PORTB.5",
         "POKE 40, BB", "FF = K", "FG = 0.5", "WW = K * 10"},
        log.Commands(0x19), 200000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    std::string sent;
    for (const Port_write& write : log.Writes()) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, "|CDAB5Q251-5X");
    EXPECT_EQ(sim.byte("PORTB") & 0x20, 0x20);
    EXPECT_EQ(sim.byte("TRISB") & 0x20, 0);
    for (const char* name : {"BB", "WW", "FF", "FG"}) ASSERT_NE(sim.address(name).value_or(-1), 40) << name << " lies at 40";
    EXPECT_EQ(sim.at(40), 5);
    EXPECT_EQ(sim.value("FF", 4), sim.value("FG", 4));
    EXPECT_NE(sim.value("FF", 4), 0);
    EXPECT_EQ(sim.value("WW", 2), 5);
}

// A program of 257 source files: the file number no longer wraps at 256
// (file 257 took the line labels of file 1). It runs every file's line, and
// a message names the file and line it stands on.
TEST(Malformed_lines, ChainOf257IncludedFiles) {
    constexpr int Files = 257;
    auto write_chain = [](Chip_program& program, const std::string& last_line) {
        for (int i = 1; i <= Files; ++i) {
            std::vector<std::string> lines = {"' file " + std::to_string(i), "CNT = CNT + 1"};
            if (i < Files) lines.push_back("INCLUDE \"f" + std::to_string(i + 1) + ".inc\"");
            else lines.push_back(last_line);
            program.fixture.Write_source("f" + std::to_string(i) + ".inc", lines);
        }
    };
    const std::vector<std::string> main = {"DEVICE 16F877A", "DIM CNT AS WORD", "CNT = 0", "INCLUDE \"f1.inc\"",
                                           "FIN:", "END"};
    {
        Chip_program program;
        write_chain(program, "CNT = NOPE");
        EXPECT_FALSE(program.Compile(main));
        EXPECT_EQ(program.Result_lines_starting("Error at"),
                  std::vector<std::string>{"Error at Line [3]\tIn file [f257.inc]\t\t***  Variable ' NOPE ' not defined! ***"});
    }
    if (!Require_chip_tools()) return;
    Chip_program program;
    write_chain(program, "' the last file");
    ASSERT_TRUE(program.Compile(main)) << program.Report();
    const Simulation sim = program.Run("16F877A", "FIN", 100000);
    ASSERT_TRUE(sim.ok()) << sim.log;
    EXPECT_EQ(sim.value("CNT", 2), Files);
}

}  // namespace
}  // namespace quarlo::test
