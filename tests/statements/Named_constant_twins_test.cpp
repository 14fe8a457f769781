// A named constant is its value in every statement: each numeric argument
// slot and item of each statement word of the dispatch table, and each side
// of every binary operator, compiled with a number, with a SYMBOL, with a
// SYMBOL of that SYMBOL and with a CON of the same value (small, negative,
// above 65535, from 2^31 up, a complement, a negative hex or binary number,
// and a fraction, which a statement that takes a float takes and one that
// does not refuses), gives the same code for the statement, the
// same messages on the same lines and the same library. The three programs
// declare both names, so that they differ in the slot alone. A row whose
// number is refused must be refused alike by name; the rows the number
// compiles are compiled again without the refused ones and their code
// compared (the assembler file is written only after a clean compile).
// Every statement word of the dispatch table has its rows here, or is named
// as one without a numeric argument: a new statement cannot go without.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Chip_program.h"
#include "dispatch/Dispatch_table.h"

namespace quarlo::test {
namespace {

// One statement with one numeric slot "{}". Setup: the program head it
// needs (0 plain, 1 a graphic display).
struct Twin_row {
    std::string_view word;
    std::string_view statement;
    int setup = 0;
};

constexpr int Graphic = 1;

// clang-format off
const std::vector<Twin_row> Twin_rows = {
    {"ADIN", "ADIN {}, W"},
    {"PULSIN", "PULSIN PORTB.1, {}, W"},
    {"POT", "POT PORTB.2, {}, B"},
    {"RCIN", "RCIN PORTB.3, {}, W"},
    {"COUNT", "COUNT PORTB.0, {}, W"},
    {"BUTTON", "BUTTON PORTB.0, {}, 3, 2, B2, 1, LAB1"},
    {"BUTTON", "BUTTON PORTB.0, 0, {}, 2, B2, 1, LAB1"},
    {"BUTTON", "BUTTON PORTB.0, 0, 3, {}, B2, 1, LAB1"},
    {"BUTTON", "BUTTON PORTB.0, 0, 3, 2, B2, {}, LAB1"},
    {"BUSOUT", "BUSOUT {}, 0, [B]"},
    {"BUSOUT", "BUSOUT $A0, {}, [B]"},
    {"BUSOUT", "BUSOUT $A0, 0, [{}]"},
    {"BUSOUT", "BUSOUT {}"},
    {"HBUSOUT", "HBUSOUT {}, 0, [B]"},
    {"HBUSOUT", "HBUSOUT $A0, {}, [B]"},
    {"HBUSOUT", "HBUSOUT $A0, 0, [{}]"},
    {"BUSIN", "BUSIN {}, 0, [B]"},
    {"BUSIN", "BUSIN $A0, {}, [B]"},
    {"HBUSIN", "HBUSIN {}, 0, [B]"},
    {"HBUSIN", "HBUSIN $A0, {}, [B]"},
    {"BRANCH", "BRANCH {}, [LAB1, LAB2]"},
    {"BRANCHL", "BRANCHL {}, [LAB1, LAB2]"},
    {"LOADBIT", "LOADBIT B, {}, 1"},
    {"LOADBIT", "LOADBIT B, 1, {}"},
    {"SETBIT", "SETBIT B, {}"},
    {"CLEARBIT", "CLEARBIT B, {}"},
    {"CURSOR", "CURSOR {}, 1"},
    {"CURSOR", "CURSOR 1, {}"},
    {"PRINT", "PRINT AT {}, 1, \"A\""},
    {"PRINT", "PRINT AT 1, {}, \"A\""},
    {"PRINT", "PRINT {}"},
    {"PRINT", "PRINT DEC {}"},
    {"PRINT", "PRINT DEC2 {}"},
    {"PRINT", "PRINT HEX {}"},
    {"PRINT", "PRINT SDEC {}"},
    {"PRINT", "PRINT REP \"A\"\\{}"},
    {"PRINT", "PRINT REP {}\\3"},
    {"PRINT", "PRINT AT {}, 1, \"A\"", Graphic},
    {"PRINT", "PRINT AT 1, {}, \"A\"", Graphic},
    {"CURSOR", "CURSOR {}, 1", Graphic},
    {"PLOT", "PLOT {}, 10", Graphic},
    {"PLOT", "PLOT 10, {}", Graphic},
    {"UNPLOT", "UNPLOT {}, 10", Graphic},
    {"UNPLOT", "UNPLOT 10, {}", Graphic},
    {"LCDWRITE", "LCDWRITE {}, 10, [B]", Graphic},
    {"LCDWRITE", "LCDWRITE 1, {}, [B]", Graphic},
    {"LCDWRITE", "LCDWRITE 1, 10, [{}]", Graphic},
    {"CWRITE", "CWRITE {}, [B]"},
    {"CWRITE", "CWRITE 7936, [{}]"},
    {"CERASE", "CERASE {}"},
    {"DTMFOUT", "DTMFOUT PORTB.0, {}, 10, [1]"},
    {"DTMFOUT", "DTMFOUT PORTB.0, 40, {}, [1]"},
    {"DTMFOUT", "DTMFOUT PORTB.0, 40, 10, [{}]"},
    {"FREQOUT", "FREQOUT PORTB.0, {}, 1000"},
    {"FREQOUT", "FREQOUT PORTB.0, 60, {}"},
    {"DELAYMS", "DELAYMS {}"},
    {"DELAYUS", "DELAYUS {}"},
    {"EWRITE", "EWRITE {}, [B]"},
    {"EWRITE", "EWRITE 0, [{}]"},
    {"HIGH", "HIGH {}"},
    {"LOW", "LOW {}"},
    {"TOGGLE", "TOGGLE {}"},
    {"INPUT", "INPUT {}"},
    {"OUTPUT", "OUTPUT {}"},
    {"HSEROUT", "HSEROUT [{}]"},
    {"HSEROUT", "HSEROUT [DEC {}]"},
    {"HRSOUT", "HRSOUT {}"},
    {"HRSOUT", "HRSOUT DEC {}"},
    {"HSERIN", "HSERIN {}, LAB1, [B]"},
    {"HSERIN", "HSERIN [SKIP {}, B]"},
    {"HRSIN", "HRSIN {}, LAB1, B"},
    {"OREAD", "OREAD PORTB.0, {}, [B]"},
    {"OREAD", "OREAD PORTB.0, 1, [{}]"},
    {"OWRITE", "OWRITE PORTB.0, {}, [B]"},
    {"OWRITE", "OWRITE PORTB.0, 1, [{}]"},
    {"HPWM", "HPWM {}, 127, 2000"},
    {"HPWM", "HPWM 1, {}, 2000"},
    {"HPWM", "HPWM 1, 127, {}"},
    {"PWM", "PWM PORTB.1, {}, 2"},
    {"PWM", "PWM PORTB.1, 64, {}"},
    {"PULSOUT", "PULSOUT PORTB.1, {}"},
    {"POKE", "POKE {}, B"},
    {"POKE", "POKE 32, {}"},
    {"SEED", "SEED {}"},
    {"RSOUT", "RSOUT {}"},
    {"RSOUT", "RSOUT DEC {}"},
    {"RSOUT", "RSOUT DEC2 {}"},
    {"RSOUT", "RSOUT REP \"A\"\\{}"},
    {"RSIN", "RSIN {}, LAB1, B"},
    {"RSIN", "RSIN SKIP {}, B"},
    {"SERVO", "SERVO PORTB.3, {}"},
    {"SLEEP", "SLEEP {}"},
    {"NAP", "NAP {}"},
    {"SOUND", "SOUND PORTB.0, [{}, 10]"},
    {"SOUND", "SOUND PORTB.0, [100, {}]"},
    {"SOUND2", "SOUND2 PORTB.0, PORTB.1, [{}\\1000\\20]"},
    {"SOUND2", "SOUND2 PORTB.0, PORTB.1, [1000\\{}\\20]"},
    {"SOUND2", "SOUND2 PORTB.0, PORTB.1, [1000\\1000\\{}]"},
    {"SHOUT", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [{}]"},
    {"SHOUT", "SHOUT PORTB.0, PORTB.1, {}, [B]"},
    {"SHOUT", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [B\\{}]"},
    {"SHIN", "SHIN PORTB.0, PORTB.1, MSBPRE, [B\\{}]"},
    {"STR", "STR AR = {}, 2"},
    {"SERIN", "SERIN PORTB.1, {}, [B]"},
    {"SERIN", "SERIN PORTB.1, 84, {}, LAB1, [B]"},
    {"SERIN", "SERIN PORTB.1, 84, {}, [B]"},
    {"SEROUT", "SEROUT PORTB.0, {}, [B]"},
    {"SEROUT", "SEROUT PORTB.0, 84, {}, [B]"},
    {"SEROUT", "SEROUT PORTB.0, 84, [{}]"},
    {"XOUT", "XOUT PORTB.0, PORTB.1, [{}\\12\\1]"},
    {"XOUT", "XOUT PORTB.0, PORTB.1, [6\\{}\\1]"},
    {"XOUT", "XOUT PORTB.0, PORTB.1, [6\\12\\{}]"},
    {"LOOKUP", "LOOKUP {}, [1, 2, 3], B"},
    {"LOOKUPL", "LOOKUPL {}, [100, 2000, 3], W"},
    {"LOOKDOWN", "LOOKDOWN {}, [1, 2, 3], B2"},
    {"LOOKDOWNL", "LOOKDOWNL {}, [100, 2000, 3], B2"},
    {"HRSIN", "HRSIN {{}, LAB1}, B"},
    {"SEROUT", "SEROUT PORTB.0, 84, [DEC {}]"},
    {"RSOUT", "RSOUT AT 1, {}, \"A\""},
    {"LET", "LET W = {}"},
    {"IF", "IF W = {} THEN B = 2"},
    {"IF", "IF F > {} THEN B = 2"},
    {"WHILE", "WHILE W < {} : WEND"},
    {"UNTIL", "REPEAT : UNTIL W > {}"},
    {"FOR", "FOR W = {} TO 10 : NEXT"},
    {"FOR", "FOR W = 1 TO {} : NEXT"},
    {"FOR", "FOR B = {} TO 10 : NEXT"},
    {"FOR", "FOR B = 1 TO {} : NEXT"},
    {"FOR", "FOR D = 1 TO {} : NEXT"},
    {"BIN2BCD", "BIN2BCD {}, AR"},
    {"BCD2BIN", "BCD2BIN AR, {}"},
    {"SET", "SET {}"},
    {"CLEAR", "CLEAR {}"},
    {"INC", "INC {}"},
    {"DEC", "DEC {}"},
    {"ROL", "ROL {}"},
    {"ROR", "ROR {}"},
    {"ROL", "ROL B, {}"},
    {"FOR", "FOR B = 10 TO 0 STEP {} : NEXT"},
    {"FOR", "FOR W = 1000 TO 0 STEP {} : NEXT"},
    {"FOR", "FOR D = 10 TO 0 STEP {} : NEXT"},
    {"IF", "IF D > {} THEN B = 2"},
    {"IF", "IF {} < D THEN B = 2"},
    {"LOOKUPL", "LOOKUPL B, [{}, 5], W"},
    {"LOOKDOWNL", "LOOKDOWNL W, [5, {}], B2"},
    {"LOOKUP", "LOOKUP B, [{}, 5], B2"},
    {"HSERIN", "HSERIN {}, LAB1, [B]"},
    {"SWAP", "SWAP {}, B"},
    {"SWAP", "SWAP W, {}"},
};
// clang-format on

// The assignment, which begins with no statement word: its right side.
// The functions that take a numeric argument, through an assignment.
const std::vector<std::string_view> Assignment_rows = {
    "B = {}",          "W = {}",          "D = {}",          "F = {}",
    "AR[{}] = B",      "B = AR[{}]",      "WA[1] = {}",      "B = PEEK {}",
    "B = EREAD {}",    "W = CREAD {}",    "W = ADIN {}",     "B = HRSIN, {{}, LAB1}",
};

// The words of the table that take no numeric argument of their own (a
// block word, a declaration, a jump, a pin, a variable or a refusal).
const std::set<std::string_view> Words_without_number = {
    "ON_SOFT_INTERRUPT", "ON", "ENABLE", "DISABLE", "RESUME", "ELSE", "ENDIF", "WEND", "ENDM", "EXITM",
    "FILE_REF", "SET_DEFAULTS", "DECLARE", "ASM", "ASM-", "PORTB_PULLUPS", "ALL_DIGITAL", "EXIT_DEBUG",
    "BSTART", "BRESTART", "BSTOP", "BUSACK", "HBSTART", "HBRESTART",
    "HBSTOP", "HBUSACK", "I2CWRITE", "I2CREAD", "CONFIG", "CLS", "CALL", "CONTEXT", "WRITECODE",
    "READCODE", "ERASECODE", "DATA", "LDATA", "CDATA", "EDATA", "EEPROM", "DIM", "SYMBOL", "DEFINE", "WRITE",
    "END", "GOTO", "GOSUB", "INCLUDE", "MACRO_PARAMS", "NEXT", "ORG", "POKECODE", "PEEKCODE", "RETURN",
    "REMARKS", "READ", "RANDOM", "RESTORE", "REM", "SET_OSCCAL", "SWAP", "STOP", "USBIN", "USBOUT",
    "USBINIT", "XIN", "REPEAT", "S_ASM", "#ENABLE", "#LOCAL", "#ERROR", "#INCLUDE", "#IF", "#ELSE", "#ENDIF",
    "#DEFINE", "#UNDEFINE", "#IFDEF", "#IFNDEF", "#WHILE", "#ENDW", "DJNZ", "IJNZ", "DJZ", "IJZ", "DJNC", "IJNC",
    "DJC", "IJC",
};

std::string Filled(std::string_view statement, const std::string& value) {
    std::string text(statement);
    const size_t at = text.find("{}");
    return text.replace(at, 2, value);
}

struct Twin_case {
    const char* device;
    const char* value;
};

std::string Case_name(const testing::TestParamInfo<Twin_case>& info) {
    std::string value = info.param.value;
    std::replace(value.begin(), value.end(), '-', 'm');
    std::replace(value.begin(), value.end(), '.', 'p');
    std::replace(value.begin(), value.end(), '~', 'c');
    std::replace(value.begin(), value.end(), '$', 'h');
    std::replace(value.begin(), value.end(), '%', 'b');
    return std::string("P") + info.param.device + "_" + value;
}

// The parts of the 12-bit core the nets run on.
bool Twelve_bit(std::string_view device) { return device == "16C57" || device == "16F505"; }

// The program head: the device, the variables and labels the rows use, and
// the names of the value (CON takes no sign: a negative value is named by
// SYMBOL alone), and K32, a name a sign stands before.
std::vector<std::string> Head(const Twin_case& c, int setup) {
    std::vector<std::string> head = {"DEVICE " + std::string(c.device), "DECLARE XTAL 20"};
    if (setup == Graphic) head.push_back("DECLARE LCD_TYPE GRAPHIC");
    // The 12-bit core has no DWORD or FLOAT: its rows of D and F are refused
    // alike for the number and the names.
    const bool twelve_bit = Twelve_bit(c.device);
    for (const char* line : {"DIM B AS BYTE", "DIM B2 AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM F AS FLOAT",
                             "DIM AR[4] AS BYTE", "DIM WA[4] AS WORD", "GOTO LAB2", "LAB1:"})
        if (!twelve_bit || (line != std::string_view("DIM D AS DWORD") && line != std::string_view("DIM F AS FLOAT")))
            head.push_back(line);
    // A second constant for the rows that put the value beside another.
    head.push_back("SYMBOL K2 = 3");
    head.push_back("SYMBOL KS = " + std::string(c.value));
    head.push_back("SYMBOL KSS = KS");
    if (c.value[0] != '-' && c.value[0] != '~') head.push_back("KC CON " + std::string(c.value));
    head.push_back("SYMBOL K32 = 32");
    // Zero, a sign before it: -KN is 0, as -0 is.
    head.push_back("SYMBOL KN = 0");
    return head;
}

struct Twin_program {
    std::vector<std::string> statements;  // as written in the slot's form
    Chip_program program;
    bool compiled = false;
};

// Compiles the statements (one a line after the head) with the slot filled
// by `form`.
void Compile_form(const Twin_case& c, int setup, const std::vector<std::string_view>& rows, const std::string& form,
                  Twin_program& out) {
    std::vector<std::string> lines = Head(c, setup);
    for (const auto& row : rows) {
        out.statements.push_back(Filled(row, form));
        lines.push_back(out.statements.back());
    }
    lines.insert(lines.end(), {"LAB2:", "END"});
    out.program.fixture.Use_assembler_stand_in();
    out.compiled = out.program.Compile(lines);
}

// The source line of a message ("Line [n]"), or -1.
int Message_line(const std::string& message) {
    const size_t at = message.find("Line [");
    return at == std::string::npos ? -1 : std::stoi(message.substr(at + 6));
}

// The lines of a compile's errors and warnings ("E 12", "W 14"): a name
// and its number must be refused, and warned about, on the same lines (the
// texts may quote what was written).
std::vector<std::string> Messages(const Chip_program& program) {
    std::vector<std::string> lines;
    for (const auto& line : program.Result_lines_starting("Error at"))
        lines.push_back("E " + std::to_string(Message_line(line)));
    for (const auto& line : program.Result_lines_starting("Warning"))
        lines.push_back("W " + std::to_string(Message_line(line)));
    return lines;
}

// A library without its lines naming the source file (each program lies in
// a folder of its own).
std::string Without_file_lines(const std::string& library) {
    std::string kept;
    size_t at = 0;
    while (at < library.size()) {
        const size_t end = std::min(library.find('\n', at), library.size());
        if (library.compare(at, 5, ";FILE") != 0) kept.append(library, at, end + 1 - at);
        at = end + 1;
    }
    return kept;
}

class Named_constant_twins : public testing::TestWithParam<Twin_case> {};

// The first line where two texts differ, with its number; "" when equal.
std::string First_difference(const std::string& a, const std::string& b) {
    size_t at = 0, line = 1;
    while (at < a.size() && at < b.size() && a[at] == b[at]) line += a[at++] == '\n' ? 1 : 0;
    if (at == a.size() && at == b.size()) return "";
    const auto line_at = [&](const std::string& text) {
        const size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    return "line " + std::to_string(line) + ": [" + line_at(a) + "] against [" + line_at(b) + "]";
}

// The number and its names: SYMBOL, SYMBOL of the SYMBOL, CON.
std::vector<std::string> Named_forms(const Twin_case& c) {
    std::vector<std::string> forms = {c.value, "KS", "KSS"};
    if (c.value[0] != '-' && c.value[0] != '~') forms.push_back("KC");
    return forms;
}

// The forms of the value (the number first) in every row: the same
// messages on the same lines, and where the number compiles, the same code.
void Expect_twins(const Twin_case& c, int setup, const std::vector<std::string_view>& all_rows,
                  const std::vector<std::string>& forms) {
    const int first_line = static_cast<int>(Head(c, setup).size()) + 1;
    // The rows the number is refused on: a compile stops reporting after a
    // number of errors, so the refused rows found are left out and the rest
    // compiled again until the number compiles them all. Each round the
    // names must be refused on the same lines with the same messages.
    std::vector<std::string_view> rows(all_rows.begin(), all_rows.end());
    for (int round = 0; round < 8; ++round) {
        std::vector<Twin_program> whole(forms.size());
        for (size_t f = 0; f < forms.size(); ++f) Compile_form(c, setup, rows, forms[f], whole[f]);
        const std::vector<std::string> literal_messages = Messages(whole[0].program);
        for (size_t f = 1; f < forms.size(); ++f)
            EXPECT_EQ(Messages(whole[f].program), literal_messages)
                << c.device << ", " << forms[f] << " against " << c.value << " (round " << round << ")"
                << whole[f].program.Report();
        if (whole[0].compiled) break;
        std::set<size_t> refused;
        for (const auto& message : whole[0].program.Result_lines_starting("Error at"))
            if (const int line = Message_line(message); line >= first_line)
                refused.insert(static_cast<size_t>(line - first_line));
        ASSERT_FALSE(refused.empty()) << c.device << " " << c.value << whole[0].program.Report();
        std::vector<std::string_view> kept;
        for (size_t r = 0; r < rows.size(); ++r)
            if (!refused.contains(r)) kept.push_back(rows[r]);
        rows = kept;
    }
    // The rows the number compiles: their code and the library compared.
    std::vector<Twin_program> clean(forms.size());
    for (size_t f = 0; f < forms.size(); ++f) Compile_form(c, setup, rows, forms[f], clean[f]);
    ASSERT_TRUE(clean[0].compiled) << c.device << " " << c.value << clean[0].program.Report();
    for (size_t f = 1; f < forms.size(); ++f) {
        const std::string where = std::string(c.device) + ", " + forms[f] + " against " + c.value;
        ASSERT_TRUE(clean[f].compiled) << where << clean[f].program.Report();
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(clean[f].program.Statement_text(clean[f].statements[r]),
                      clean[0].program.Statement_text(clean[0].statements[r]))
                << where << ": " << rows[r];
        // The code words and the RAM the variables take (an array's size).
        EXPECT_EQ(clean[f].program.Result().front(), clean[0].program.Result().front()) << where;
        EXPECT_EQ(First_difference(Without_file_lines(clean[f].program.Library()),
                                   Without_file_lines(clean[0].program.Library())),
                  "")
            << where << ": the library differs";
    }
}

void Expect_twins(const Twin_case& c, int setup, const std::vector<std::string_view>& rows) {
    Expect_twins(c, setup, rows, Named_forms(c));
}

std::vector<std::string_view> Rows_of_setup(int setup) {
    std::vector<std::string_view> rows;
    for (const auto& row : Twin_rows)
        if (row.setup == setup) rows.push_back(row.statement);
    if (setup == 0) rows.insert(rows.end(), Assignment_rows.begin(), Assignment_rows.end());
    return rows;
}

TEST_P(Named_constant_twins, EveryStatementSlotTakesTheNameAsTheNumber) {
    const std::vector<std::string_view> rows = Rows_of_setup(0);
    if (!Twelve_bit(GetParam().device)) return Expect_twins(GetParam(), 0, rows);
    // The 12-bit library lies in the first 256 words: a few rows a program.
    constexpr size_t per_program = 6;
    for (size_t first = 0; first < rows.size(); first += per_program)
        Expect_twins(GetParam(), 0,
                     std::vector<std::string_view>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                                   rows.begin() + static_cast<std::ptrdiff_t>(
                                                                      std::min(first + per_program, rows.size()))));
}

TEST_P(Named_constant_twins, GraphicDisplayStatementsTakeTheNameAsTheNumber) {
    // The graphic rows run on the 14-bit core.
    if (std::string(GetParam().device) != "16F877A") return;
    Expect_twins(GetParam(), Graphic, Rows_of_setup(Graphic));
}

INSTANTIATE_TEST_SUITE_P(Values, Named_constant_twins,
                         testing::Values(Twin_case{"16F877A", "5"}, Twin_case{"16F877A", "-5"},
                                         Twin_case{"16F877A", "70000"}, Twin_case{"16F877A", "2.5"},
                                         Twin_case{"16F877A", "2147483648"}, Twin_case{"16F877A", "4294967294"},
                                         Twin_case{"16F877A", "4294967295"}, Twin_case{"16F877A", "4294967040"},
                                         Twin_case{"16F877A", "-300"}, Twin_case{"16F877A", "-2"},
                                         Twin_case{"16F877A", "~5"}, Twin_case{"16F877A", "~70000"},
                                         Twin_case{"16F877A", "-$10"}, Twin_case{"16F877A", "-%101"},
                                         Twin_case{"16F877A", "$FFFF0000"}, Twin_case{"18F452", "-$10"},
                                         Twin_case{"18F452", "~5"}, Twin_case{"18F452", "~70000"},
                                         Twin_case{"18F452", "5"}, Twin_case{"18F452", "-5"},
                                         Twin_case{"18F452", "70000"}, Twin_case{"18F452", "2.5"},
                                         Twin_case{"18F452", "4294967294"},
                                         Twin_case{"16C57", "5"}, Twin_case{"16C57", "-5"},
                                         Twin_case{"16C57", "70000"}, Twin_case{"16C57", "2.5"},
                                         Twin_case{"16F877A", "4294967336"}, Twin_case{"18F452", "4294967336"},
                                         Twin_case{"16C57", "4294967336"}, Twin_case{"16F877A", "~0"},
                                         Twin_case{"18F452", "~0"}, Twin_case{"16C57", "~5"},
                                         Twin_case{"16F877A", "0"}, Twin_case{"16F877A", "-0"},
                                         Twin_case{"18F452", "-0"}, Twin_case{"16C57", "-0"}),
                         Case_name);

// A constant written as an expression is its value in every slot: each row
// of the net with the number, with its SYMBOL and with an expression of
// constants that folds to it (past 16 bits, past 32 bits, below 0), or with
// a sign before a named constant beside the signed number, gives the same
// messages on the same lines and, where the number compiles, the same code
// and library, on a part of each core.
struct Folded_twin {
    const char* number;
    const char* expression;
};

const Folded_twin Folded_twins[] = {
    {"70000", "60000 + 10000"}, {"65536", "65535 + 1"},       {"65536", "2 * 32768"}, {"4294967296", "4294967295 + 1"},
    {"-2", "~0 - 1"},           {"-32", "-K32"},              {"~32", "~K32"},        {"300", "(300)"},
    {"5", "2 + 3"},             {"0", "-0"},                  {"0", "-KN"},
};

struct Folded_case {
    const char* device;
    Folded_twin twin;
};

class Constant_expression_twins : public testing::TestWithParam<Folded_case> {};

TEST_P(Constant_expression_twins, EveryStatementSlotTakesTheExpressionAsTheNumber) {
    const Folded_case& c = GetParam();
    const Twin_case named{c.device, c.twin.number};
    const std::vector<std::string> forms = {c.twin.number, "KS", c.twin.expression};
    const std::vector<std::string_view> rows = Rows_of_setup(0);
    // The 12-bit library lies in the first 256 words: a few rows a program.
    const size_t per_program = Twelve_bit(c.device) ? 6 : rows.size();
    for (size_t first = 0; first < rows.size(); first += per_program)
        Expect_twins(named, 0,
                     std::vector<std::string_view>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                                   rows.begin() + static_cast<std::ptrdiff_t>(
                                                                      std::min(first + per_program, rows.size()))),
                     forms);
}

TEST_P(Constant_expression_twins, GraphicDisplayStatementsTakeTheExpressionAsTheNumber) {
    const Folded_case& c = GetParam();
    if (std::string_view(c.device) != "16F877A") return;
    Expect_twins(Twin_case{c.device, c.twin.number}, Graphic, Rows_of_setup(Graphic),
                 {c.twin.number, "KS", c.twin.expression});
}

std::vector<Folded_case> Folded_cases() {
    std::vector<Folded_case> cases;
    for (const char* device : {"16F505", "16F877A", "18F452"})
        for (const Folded_twin& twin : Folded_twins) cases.push_back({device, twin});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Values, Constant_expression_twins, testing::ValuesIn(Folded_cases()),
                         [](const testing::TestParamInfo<Folded_case>& info) {
                             return std::string("P") + info.param.device + "_" + std::to_string(info.index);
                         });

// A constant expression past a slot's range, past 32 bits or with a sign
// before a named constant, each alone after the head: the exact messages
// on its line ("E text" for an error, "W text" for a warning), the ones the
// number written there gives; a fold past 32 bits is warned of quoting the
// expression as written. Rows marked core12 stand on the 12-bit core too.
struct Fold_message_row {
    const char* statement;
    std::vector<std::string> messages;
    bool core12 = false;
};

const std::string Fold_warning_4294967296 =
    "W Constant expression 4294967295 + 1 gives 4294967296, which does not fit in 32 bits: its low 32 bits, 0, are "
    "used";

const std::string Number_warning_4294967297 =
    "W Number 4294967297 does not fit in 32 bits: its low 32 bits, 1, are used";
const std::string Fold_warning_4294967297 =
    "W Constant expression 4294967295 + 2 gives 4294967297, which does not fit in 32 bits: its low 32 bits, 1, are "
    "used";

const std::vector<Fold_message_row> Fold_message_rows = {
    {"DELAYMS 60000 + 10000", {"E Delay amount 70000 is outside 0 to 65535"}, true},
    {"PAUSE 65535 + 1", {"E Delay amount 65536 is outside 0 to 65535"}, true},
    {"PAUSE 4294967295 + 1", {"E Delay amount 4294967296 is outside 0 to 65535", Fold_warning_4294967296}, true},
    {"DELAYMS -K32", {"E Delay amount -32 is outside 0 to 65535"}, true},
    {"HSERIN 60000 + 10000, LAB1, [B]", {"E Time-out 70000 is out of range. Only 0 to 65535 allowed"}},
    {"FOR D = 0 TO 4294967295 + 1 : NEXT",
     {"E TO value too large for a DWORD loop variable", Fold_warning_4294967296}},
    {"FOR W = 0 TO 4294967295 + 10 : NEXT",
     {"E TO value too large for a WORD loop variable",
      "W Constant expression 4294967295 + 10 gives 4294967305, which does not fit in 32 bits: its low 32 bits, 9, "
      "are used"},
     true},
    {"FOR B = 0 TO 10 STEP 100 + 200 : NEXT", {"E STEP value too large for a BYTE loop variable"}, true},
    {"D = 4294967295 * 2",
     {"W Constant expression 4294967295 * 2 gives 8589934590, which does not fit in 32 bits: its low 32 bits, "
      "4294967294, are used"}},
    {"D = 4294967295 + 1", {Fold_warning_4294967296}},
    {"EWRITE 300 + 1, [B]", {"W EWRITE address 301 is past the end of the EEPROM (256 bytes)"}},
    {"B = EREAD -K32", {"E EREAD address -32 is negative: EEPROM addresses start at 0"}},
    {"FREQOUT PORTB.0, D, 1000", {"W FREQOUT duration is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"DTMFOUT PORTB.0, D, [1]", {"W DTMFOUT on time is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"COUNT PORTB.0, D, W", {"W COUNT period is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"HSERIN D, LAB1, [B]", {"W HSERIN time-out is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"SERIN PORTB.1, 84, D, LAB1, [B]", {"W SERIN time-out is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"SERIN PORTB.1, D, [B]", {"W SERIN mode is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"SEROUT PORTB.0, D, [B]", {"W SEROUT mode is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"SEROUT PORTB.0, 84, D, [B]", {"W SEROUT pace is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"HRSIN {D, LAB1}, B", {"W HRSIN time-out is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"HPWM 1, 127, D", {"W HPWM frequency is 16 bits: the DWORD D is cut to its low 16 bits"}},
    // A byte slot takes a WORD's or DWORD's low byte, the 16-bit search of
    // LOOKDOWNL a DWORD's or a constant's low 16 bits: warned.
    {"HPWM 1, W, 2000", {"W HPWM duty is 8 bits: the WORD W is cut to its low 8 bits"}},
    {"HPWM 1, D, 2000", {"W HPWM duty is 8 bits: the DWORD D is cut to its low 8 bits"}},
    {"HPWM 1, B, 2000", {}},
    {"PWM PORTB.0, W, 10", {"W PWM duty is 8 bits: the WORD W is cut to its low 8 bits"}},
    {"PWM PORTB.0, D, 10", {"W PWM duty is 8 bits: the DWORD D is cut to its low 8 bits"}},
    {"LOOKDOWNL D, [0, 1], B", {"W LOOKDOWNL value is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"B = LOOKDOWNL D, [0, 1]", {"W LOOKDOWNL value is 16 bits: the DWORD D is cut to its low 16 bits"}},
    {"LOOKDOWNL 65536, [0, 1], B", {"W LOOKDOWNL value is 16 bits: 65536 is cut to its low 16 bits"}},
    {"LOOKDOWNL 65535, [0, 65535], B", {}},
    {"LOOKDOWNL W, [0, 1], B", {}},
    // The readers that take a number's low 32 bits warn of one past them,
    // written or folded.
    {"CURSOR 1, 4294967297", {Number_warning_4294967297}},
    {"PRINT AT 1, 4294967295 + 2, \"A\"", {Fold_warning_4294967297}},
    {"STR AR = 4294967297, 2", {Number_warning_4294967297}},
    {"STR AR = 4294967295 + 2, 2", {Fold_warning_4294967297}},
    {"SHOUT PORTB.0, PORTB.1, 4294967297, [B]", {Number_warning_4294967297}, true},
    {"SHOUT PORTB.0, PORTB.1, MSBFIRST, [B\\4294967295 + 2]", {Fold_warning_4294967297}, true},
    {"XOUT PORTB.0, PORTB.1, [6\\12\\4294967297]", {Number_warning_4294967297}},
    {"OREAD PORTB.0, 4294967295 + 2, [B]", {Fold_warning_4294967297}, true},
    {"OREAD PORTB.0, 1, [4294967297]", {Number_warning_4294967297}, true},
};

// The messages of the program's line `line`, "E text" or "W text".
std::vector<std::string> Messages_on_line(const Chip_program& program, int line) {
    std::vector<std::string> found;
    for (const auto& [prefix, tag] : {std::pair{"Error at", "E "}, std::pair{"Warning", "W "}})
        for (const auto& message : program.Result_lines_starting(prefix)) {
            const size_t from = message.find("*** "), to = message.rfind("! ***");
            if (Message_line(message) == line && from != std::string::npos && to != std::string::npos)
                found.push_back(tag + message.substr(from + 4, to - from - 4));
        }
    return found;
}

TEST(Constant_expression_messages, EachFoldIsJudgedInTheWordsItsNumberHas) {
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        const Twin_case c{device, "5"};
        const std::vector<std::string> head = Head(c, 0);
        const int line = static_cast<int>(head.size()) + 1;
        for (const auto& row : Fold_message_rows) {
            if (Twelve_bit(device) && !row.core12) continue;
            SCOPED_TRACE(std::string(device) + ": " + row.statement);
            std::vector<std::string> lines = head;
            lines.insert(lines.end(), {row.statement, "LAB2:", "END"});
            Chip_program program;
            program.fixture.Use_assembler_stand_in();
            program.Compile(lines);
            EXPECT_EQ(Messages_on_line(program, line), row.messages);
        }
        // A sign before a named constant is the signed number in a pin slot
        // and an address slot, quoting what was written.
        for (const auto& [statement, message] :
             {std::pair<std::string, std::string>{"HIGH -K32", "E Pin number -32 is outside 0 to 15"},
              {"POKE -K32, 5", "E POKE -K32: the " + std::string(device) + " has no RAM at address -32"},
              {"POKE 4294967295 + 33, 5",
               "E POKE 4294967295 + 33: the " + std::string(device) + " has no RAM at address 4294967328"}}) {
            SCOPED_TRACE(std::string(device) + ": " + statement);
            std::vector<std::string> lines = head;
            lines.insert(lines.end(), {statement, "LAB2:", "END"});
            Chip_program program;
            program.fixture.Use_assembler_stand_in();
            program.Compile(lines);
            const std::vector<std::string> found = Messages_on_line(program, line);
            EXPECT_NE(std::find(found.begin(), found.end(), message), found.end()) << testing::PrintToString(found);
        }
    }
}

// A constant folds one way in every reader: a left shift past 32 bits is
// warned of as the product is (a right shift by 32 or more gives 0 in
// silence), a complement at 32 bits is one value in an assignment and in a
// slot that judges it, SET and CLEAR judge an expression that begins with a
// sign by its folded value (a lone signed operand stays refused), the
// SEROUT mode warning judges the folded mode, and under SIGNED_DWORD_TERMS
// a division of two constants is signed as the run-time division is. Each
// row alone after the head, its messages on its line; rows marked core12
// stand on the 12-bit core too.
struct Folded_reader_row {
    std::string statement;
    std::vector<std::string> messages;
    bool core12 = false;
    bool signed_terms = false;  // under DECLARE SIGNED_DWORD_TERMS ON
    bool core16 = true;         // stands on the 16-bit core (its SEROUT modes warn at other rates)
};

std::string Fold_warning(const std::string& written, const std::string& value, const std::string& low) {
    return "W Constant expression " + written + " gives " + value + ", which does not fit in 32 bits: its low 32 bits, " +
           low + ", are used";
}

std::string Set_refusal(const std::string& written, const std::string& statement) {
    return "E '" + written + "' cannot take " + statement +
           ": it takes a variable, an array element or a register address";
}

const std::vector<Folded_reader_row> Folded_reader_rows = {
    {"D = 1 << 32", {Fold_warning("1 << 32", "4294967296", "0")}},
    {"D = 4294967295 << 1", {Fold_warning("4294967295 << 1", "8589934590", "4294967294")}},
    {"D = 4294967295 * 2", {Fold_warning("4294967295 * 2", "8589934590", "4294967294")}},
    {"DELAYMS K7 << 32",
     {"E Delay amount 30064771072 is outside 0 to 65535", Fold_warning("K7 << 32", "30064771072", "0")},
     true},
    {"W = 1 << 16", {"W Value will overflow a WORD size variable"}, true},
    {"W = 65536", {"W Value will overflow a WORD size variable"}, true},
    {"D = 4294967295 >> 32", {}},
    {"D = 1 >> 40", {}},
    {"W = 65535 >> 255", {}, true},
    {"D = ~4294967040", {}},
    {"PAUSE ~4294967040", {}, true},
    {"PAUSE ~4294901760", {}, true},
    {"PAUSE ~4294901759", {"E Delay amount 65536 is outside 0 to 65535"}, true},
    {"EWRITE ~4294967040, [B]", {}},
    {"SET -KN + 43", {}, true},
    {"CLEAR -(0 - 49)", {}, true},
    {"SET ~(4294967295 - 6)", {}, true},
    {"SET 5 + 43", {}, true},
    {"SET -5", {Set_refusal("-5", "SET")}, true},
    {"SET -KN", {Set_refusal("-KN", "SET")}, true},
    {"CLEAR ~K7", {Set_refusal("~K7", "CLEAR")}, true},
    {"CLEAR -KN - 100", {Set_refusal("-KN - 100", "CLEAR")}, true},
    {"SEROUT PORTB.0, 15, [B]", {"W SEROUT mode 15 (28571 baud) at 4 MHz gives 17544 baud (-38.6%)"}, false, false, false},
    {"SEROUT PORTB.0, K7 * 2 + 1, [B]", {"W SEROUT mode 15 (28571 baud) at 4 MHz gives 17544 baud (-38.6%)"}, false, false, false},
    {"SEROUT PORTB.0, K7, [B]", {"W SEROUT mode 7 (37037 baud) at 4 MHz gives 17544 baud (-52.6%)"}, false, false, false},
    {"SEROUT PORTB.0, ~K7, [B]", {}, false, false, false},
    {"SEROUT PORTB.0, 248, [B]", {}, false, false, false},
    {"DELAYMS -70000 / -1", {"E Delay amount 70000 is outside 0 to 65535"}, false, true},
    {"DELAYMS 70000", {"E Delay amount 70000 is outside 0 to 65535"}, false, true},
    {"DELAYMS -100 / 5", {"E Delay amount -20 is outside 0 to 65535"}, false, true},
    {"DELAYMS -100 / 5", {"E Delay amount 858993439 is outside 0 to 65535"}},
    {"DELAYMS -10 / -2 + 65531", {"E Delay amount 65536 is outside 0 to 65535"}, false, true},
    {"DELAYMS -7 // 2 + 65537", {"E Delay amount 65536 is outside 0 to 65535"}, false, true},
};

TEST(Constant_expression_messages, AConstantFoldsOneWayInEveryReader) {
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        const bool twelve = Twelve_bit(device);
        for (const auto& row : Folded_reader_rows) {
            if ((twelve && !row.core12) || (std::string_view(device) == "18F452" && !row.core16)) continue;
            SCOPED_TRACE(std::string(device) + ": " + row.statement);
            std::vector<std::string> lines = {"DEVICE " + std::string(device), "DECLARE XTAL 4"};
            if (row.signed_terms) lines.push_back("DECLARE SIGNED_DWORD_TERMS ON");
            lines.insert(lines.end(), {"DIM B AS BYTE", "DIM W AS WORD", "SYMBOL KN = -5", "K7 CON 7"});
            if (!twelve) lines.push_back("DIM D AS DWORD");
            const int line = static_cast<int>(lines.size()) + 1;
            lines.insert(lines.end(), {row.statement, "END"});
            Chip_program program;
            program.fixture.Use_assembler_stand_in();
            program.Compile(lines);
            EXPECT_EQ(Messages_on_line(program, line), row.messages);
        }
    }
}

// The same readers in a macro body called twice: each message once, on the
// body's line, as the line alone gives it.
TEST(Constant_expression_messages, AMacroBodyCalledTwiceFoldsOneWay) {
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::vector<std::string> lines = {"DEVICE " + std::string(device), "DECLARE XTAL 4", "DIM B AS BYTE",
                                          "DIM W AS WORD", "DIM D AS DWORD", "SYMBOL KN = -5", "K7 CON 7"};
        const int body = static_cast<int>(lines.size()) + 2;
        const std::vector<std::string> statements = {"D = 1 << 32", "SET -KN + 43", "SET -KN", "PAUSE ~4294901759",
                                                     "HPWM 1, W, 2000", "LOOKDOWNL D, [0, 1], B"};
        lines.push_back("TWICE MACRO");
        lines.insert(lines.end(), statements.begin(), statements.end());
        lines.insert(lines.end(), {"ENDM", "TWICE", "TWICE", "END"});
        Chip_program program;
        program.fixture.Use_assembler_stand_in();
        program.Compile(lines);
        for (size_t k = 0; k < statements.size(); ++k) {
            const auto row = std::find_if(Folded_reader_rows.begin(), Folded_reader_rows.end(),
                                          [&](const Folded_reader_row& r) { return r.statement == statements[k]; });
            const std::vector<std::string> expected =
                row != Folded_reader_rows.end() ? row->messages
                : statements[k].starts_with("HPWM")
                    ? std::vector<std::string>{"W HPWM duty is 8 bits: the WORD W is cut to its low 8 bits"}
                    : std::vector<std::string>{"W LOOKDOWNL value is 16 bits: the DWORD D is cut to its low 16 bits"};
            EXPECT_EQ(Messages_on_line(program, body + static_cast<int>(k)), expected) << statements[k];
        }
    }
}

// No slot takes a number past 32 bits in silence: in every row of the net,
// on a part of each core, the number written and a constant expression
// folding past 32 bits each give a message on the row's line (refused,
// warned, or cut with the past-32-bits warning). A compile stops reporting
// after a number of errors: the rows with a message are set aside and the
// rest compiled again until a round finds none more.
TEST(Constant_expression_messages, NoSlotTakesANumberPast32BitsInSilence) {
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        for (const int setup : {0, Graphic}) {
            if (setup == Graphic && std::string_view(device) != "16F877A") continue;
            for (const std::string form : {"4294967297", "4294967295 + 2"}) {
                SCOPED_TRACE(std::string(device) + ": " + form);
                const Twin_case c{device, "5"};
                const int first_line = static_cast<int>(Head(c, setup).size()) + 1;
                std::vector<std::string_view> rows = Rows_of_setup(setup);
                for (;;) {
                    Twin_program round;
                    Compile_form(c, setup, rows, form, round);
                    std::set<int> spoken;
                    for (const char* prefix : {"Error at", "Warning"})
                        for (const auto& message : round.program.Result_lines_starting(prefix))
                            spoken.insert(Message_line(message) - first_line);
                    std::vector<std::string_view> silent;
                    for (size_t r = 0; r < rows.size(); ++r)
                        if (!spoken.contains(static_cast<int>(r))) silent.push_back(rows[r]);
                    if (silent.size() == rows.size() || round.compiled) {
                        for (const auto& row : silent) ADD_FAILURE() << "no message: " << Filled(row, form);
                        break;
                    }
                    rows = silent;
                }
            }
        }
    }
}

// A macro body called twice judges its folds as its lines do written
// alone: each message once, on the body's line.
TEST(Constant_expression_messages, AMacroBodyCalledTwiceJudgesItsFoldsOnItsLines) {
    for (const char* device : {"16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        std::vector<std::string> lines = Head(Twin_case{device, "5"}, 0);
        const int body = static_cast<int>(lines.size()) + 2;
        lines.insert(lines.end(), {"WAITS MACRO", "DELAYMS 60000 + 10000", "D = 4294967295 * 2", "POKE -K32, 5",
                                   "SHOUT PORTB.0, PORTB.1, MSBFIRST, [B\\4294967295 + 2]", "SWAP B, (4294967297)",
                                   "ENDM", "WAITS", "WAITS", "LAB2:", "END"});
        Chip_program program;
        program.fixture.Use_assembler_stand_in();
        program.Compile(lines);
        EXPECT_EQ(Messages_on_line(program, body), std::vector<std::string>{Fold_message_rows[0].messages});
        EXPECT_EQ(Messages_on_line(program, body + 1), std::vector<std::string>{Fold_message_rows[8].messages});
        EXPECT_EQ(Messages_on_line(program, body + 2),
                  std::vector<std::string>{"E POKE -K32: the " + std::string(device) + " has no RAM at address -32"});
        EXPECT_EQ(Messages_on_line(program, body + 3), std::vector<std::string>{Fold_warning_4294967297});
        // In parentheses the number stands in an expression: cut, warned.
        EXPECT_EQ(Messages_on_line(program, body + 4), std::vector<std::string>{Number_warning_4294967297});
    }
}

// A step of two constants inside an expression worked out at run time (in
// parentheses, a product before a sum, a difference below zero) is warned
// of past 32 bits as the expression alone is, and its low 32 bits are what
// the chip adds; a macro body called twice warns once, on its line. Into a
// FLOAT the step is exact and silent. The 12-bit core has the WORD rows.
TEST(Constant_expression_messages, AConstantStepInsideARunTimeExpressionWarnsPast32BitsAndAddsItsLowBits) {
    if (!Require_chip_tools()) return;
    const auto warning = [](const std::string& written, const std::string& value, const std::string& low) {
        return "W Constant expression " + written + " gives " + value +
               ", which does not fit in 32 bits: its low 32 bits, " + low + ", are used";
    };
    struct Row {
        std::string statement;
        std::string check;        // the value the statement leaves, as a condition that holds
        std::string message;      // "" for none
        bool core12;
    };
    const std::vector<Row> rows = {
        {"W = 4294967295 * 2 + W", "W = 5", warning("4294967295 * 2", "8589934590", "4294967294"), true},
        {"W = W - (4294967295 + 3)", "W = 3", warning("4294967295 + 3", "4294967298", "2"), true},
        {"W = W - 65536 * 65536", "W = 3", warning("65536 * 65536", "4294967296", "0"), false},
        {"D = D + (4294967295 + 1)", "D = 5", warning("4294967295 + 1", "4294967296", "0"), false},
        {"D = D + 4294967295 * 2", "D = 3", warning("4294967295 * 2", "8589934590", "4294967294"), false},
        {"D = D + (0 - 4294967295)", "D = 4", warning("0 - 4294967295", "-4294967295", "1"), false},
        {"D = D + (-5 * 3)", "D = 4294967285", "", false},
        {"F = F + (4294967295 + 1)", "F = 4294967296.0", "", false},
    };
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        SCOPED_TRACE(device);
        const bool twelve = std::string_view(device) == "16F505";
        std::vector<std::string> lines = {"DEVICE " + std::string(device), "DIM W AS WORD", "DIM BAD AS BYTE"};
        if (!twelve) lines.insert(lines.end(), {"DIM D AS DWORD", "DIM F AS FLOAT", "D = 5 : F = 0.0"});
        lines.insert(lines.end(), {"W = 7 : BAD = 0", "TWICE MACRO", "W = W + (4294967295 + 1)", "ENDM"});
        const int body = static_cast<int>(lines.size()) - 1;
        lines.insert(lines.end(), {"TWICE", "TWICE"});
        std::vector<std::pair<int, std::string>> expected = {{body, warning("4294967295 + 1", "4294967296", "0")}};
        int failure = 1;
        for (const Row& row : rows) {
            if (twelve && !row.core12) continue;
            lines.push_back(row.statement);
            if (!row.message.empty()) expected.push_back({static_cast<int>(lines.size()), row.message});
            lines.push_back("IF " + row.check + " THEN GOTO OK" + std::to_string(failure));
            lines.push_back("BAD = " + std::to_string(failure));
            lines.push_back("OK" + std::to_string(failure) + ":");
            failure += 1;
        }
        lines.insert(lines.end(), {"DONE_HERE:", "END"});
        Chip_program program;
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        std::vector<std::pair<int, std::string>> found;
        for (int line = 1; line <= static_cast<int>(lines.size()); ++line)
            for (const std::string& message : Messages_on_line(program, line)) found.push_back({line, message});
        EXPECT_EQ(found, expected);
        const Simulation sim = program.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("BAD"), 0) << "the first row whose value is wrong, counting from 1";
    }
}

// Every binary operator with the constant on either side, into a BYTE, a
// WORD, a DWORD and a FLOAT (the 12-bit core has no DWORD or FLOAT), and
// every comparison of a condition with the constant on either side.
std::vector<std::string> Operator_rows(bool twelve_bit) {
    static const char* const operators[] = {"+", "-", "*", "/", "//", "MIN", "MAX", "&", "|", "^", "<<", ">>"};
    static const char* const comparisons[] = {"=", "<>", "<", ">", "<=", ">="};
    std::vector<std::string> rows;
    for (const std::string target : {"B", "W", "D", "F"}) {
        if (twelve_bit && (target == "D" || target == "F")) continue;
        for (const std::string op : operators) {
            rows.push_back(target + " = " + target + " " + op + " {}");
            rows.push_back(target + " = {} " + op + " " + target);
        }
        for (const std::string op : comparisons) {
            rows.push_back("IF " + target + " " + op + " {} THEN B2 = 1");
            rows.push_back("IF {} " + op + " " + target + " THEN B2 = 1");
        }
    }
    return rows;
}

// Expect_twins on the rows, `per_program` rows a program.
void Expect_twins_in_programs(const Twin_case& c, const std::vector<std::string>& rows, size_t per_program) {
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    for (size_t first = 0; first < views.size(); first += per_program)
        Expect_twins(c, 0,
                     std::vector<std::string_view>(views.begin() + static_cast<std::ptrdiff_t>(first),
                                                   views.begin() + static_cast<std::ptrdiff_t>(
                                                                       std::min(first + per_program, views.size()))));
}

class Named_constant_operator_twins : public testing::TestWithParam<Twin_case> {};

TEST_P(Named_constant_operator_twins, EachSideOfEveryOperatorTakesTheNameAsTheNumber) {
    const bool twelve_bit = Twelve_bit(GetParam().device);
    const std::vector<std::string> rows = Operator_rows(twelve_bit);
    // The 12-bit library lies in the first 256 words: a few rows a program.
    Expect_twins_in_programs(GetParam(), rows, twelve_bit ? 12 : rows.size());
}

// Each value on a part of each core.
std::vector<Twin_case> Cases_on_each_core(std::initializer_list<const char*> values) {
    std::vector<Twin_case> cases;
    for (const char* device : {"16F877A", "18F452", "16C57"})
        for (const char* value : values) cases.push_back({device, value});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Values, Named_constant_operator_twins,
                         testing::ValuesIn(Cases_on_each_core({"-300", "-5", "-1", "~5", "255", "256", "65535",
                                                               "2147483648", "4294967294", "-0"})),
                         Case_name);

// A constant beside constants: expressions of constants alone with the
// value on one side, of two and three operators, into a BYTE, a WORD and a
// DWORD, as LDATA items and as array sizes. The folder reads the name as
// the number written in its place: SYMBOL KS = ~5 is ~5 (-6 at 32 bits)
// there, never the 250 ~5 stands for alone in a numeric slot (KS - 1
// stored 249 where ~5 - 1 stores 65529); a number past 32 bits by its low
// 32 bits, with the same warning, where it stands in an expression.
std::vector<std::string> Constant_expression_rows(bool twelve_bit) {
    static const char* const expressions[] = {"{} - 1",     "{} / 2",          "60000 / {}",           "{} * 128",
                                              "{} + K2",    "{} - 1 + K2",     "60000 / {} - K2 * 2", "({} + 1) * K2 - 1"};
    std::vector<std::string> rows;
    for (const std::string target : {"B", "W", "D"}) {
        if (twelve_bit && target == "D") continue;
        for (const std::string expression : expressions) rows.push_back(target + " = " + expression);
    }
    for (const std::string expression : {"{} - 1", "{} * 128", "60000 / {}", "{} + K2 - 1"})
        rows.push_back("LDATA " + expression);
    // One array among every six rows: a 12-bit program of six rows has the
    // RAM for one.
    const char* const sizes[] = {"DIM AZ0[{} - 240] AS BYTE", "DIM AZ1[{} / 2] AS WORD", "DIM AZ2[60000 / {}] AS BYTE",
                                 "DIM AZ3[{} + K2] AS BYTE"};
    for (size_t k = 0; k < std::size(sizes); ++k)
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(6 * k, rows.size())), sizes[k]);
    return rows;
}

class Named_constant_constant_twins : public testing::TestWithParam<Twin_case> {};

TEST_P(Named_constant_constant_twins, AConstantBesideConstantsFoldsAsTheNumber) {
    const bool twelve_bit = Twelve_bit(GetParam().device);
    const std::vector<std::string> rows = Constant_expression_rows(twelve_bit);
    // The 12-bit library lies in the first 256 words, the RAM is small: a
    // few rows a program.
    Expect_twins_in_programs(GetParam(), rows, twelve_bit ? 6 : rows.size());
}

INSTANTIATE_TEST_SUITE_P(Values, Named_constant_constant_twins,
                         testing::ValuesIn(Cases_on_each_core({"~5", "~0", "~70000", "-5", "2147483648", "4294967294",
                                                               "4294967336", "-0"})),
                         Case_name);

// A message that quotes a constant quotes the number written in its place,
// by name as by number.
TEST(Named_constant_twin_messages, QuoteTheValueAsTheNumberIsQuoted) {
    struct Row {
        const char* statement;
        const char* message;
    };
    const Row rows[] = {
        {"AB[K] = 1", "AB[-5] is past the end of AB (4 elements)"},
        {"AB[-5] = 1", "AB[-5] is past the end of AB (4 elements)"},
        {"BB = AB[K]", "AB[-5] is past the end of AB (4 elements)"},
        {"BB = AB[-5]", "AB[-5] is past the end of AB (4 elements)"},
        {"BB.K9 = 1", "Bit value too large for variable BB"},
        {"BB.9 = 1", "Bit value too large for variable BB"},
        {"DELAYMS KE", "Delay amount 4294967294 is outside 0 to 65535"},
        {"DELAYMS 4294967294", "Delay amount 4294967294 is outside 0 to 65535"},
        {"HSERIN KE, LAB1, [BB]", "Time-out 4294967294 is out of range. Only 0 to 65535 allowed"},
        {"HSERIN 4294967294, LAB1, [BB]", "Time-out 4294967294 is out of range. Only 0 to 65535 allowed"},
        {"HRSIN {2147483648, LAB1}, BB", "Time-out 2147483648 is out of range. Only 0 to 65535 allowed"},
        {"SERIN PORTB.1, 84, KE, LAB1, [BB]", "Time-out 4294967294 is out of range. Only 0 to 65535 allowed"},
        // A negative time-out, mode, pace or EEPROM address is refused as
        // written, never taken as the bits it folds to.
        {"HSERIN -300, LAB1, [BB]", "Time-out -300 is out of range. Only 0 to 65535 allowed"},
        {"HSERIN KT, LAB1, [BB]", "Time-out -300 is out of range. Only 0 to 65535 allowed"},
        {"HRSIN {-1, LAB1}, BB", "Time-out -1 is out of range. Only 0 to 65535 allowed"},
        {"SERIN PORTB.1, -1, [BB]", "Mode -1 is out of range. Only 0 to 65535 allowed"},
        {"SEROUT PORTB.0, 84, K, [BB]", "Pace -5 is out of range. Only 0 to 65535 allowed"},
        {"EWRITE -2, [BB]", "EWRITE address -2 is negative: EEPROM addresses start at 0"},
        {"BB = EREAD K", "EREAD address -5 is negative: EEPROM addresses start at 0"},
        // An address past 32 bits names no register, never its low bits'.
        {"POKE 4294967336, BB", "POKE 4294967336: the 16F877A has no RAM at address 4294967336"},
        {"BB = PEEK 4294967336", "PEEK 4294967336: the 16F877A has no RAM at address 4294967336"},
        {"SET 4294967336", "SET 4294967336: the 16F877A has no RAM at address 4294967336"},
        // A constant is no variable to rotate, quoted as written.
        {"ROL -5", "'-5' is an unsupported variable type for ROL"},
        {"ROL K", "'-5' is an unsupported variable type for ROL"},
        {"SET K", "'K' cannot take SET: it takes a variable, an array element or a register address"},
    };
    for (const Row& row : rows) {
        const std::string error = Only_error({"DEVICE 16F877A", "DIM AB[4] AS BYTE", "DIM BB AS BYTE", "SYMBOL K = -5",
                                              "SYMBOL K9 = 9", "SYMBOL KE = 4294967294", "SYMBOL KT = -300", "LAB1:",
                                              row.statement});
        EXPECT_TRUE(Has_error_text(error, row.message)) << row.statement << ": " << error;
    }
}

// A number past 32 bits is refused in every slot that refuses it written,
// by name as by number, with the same message quoting the number as
// written: never taken by its low 32 bits (SYMBOL K = 4294967336: POKE K
// wrote the register at address 40).
TEST(Named_constant_twin_messages, ANamedNumberPast32BitsIsRefusedWhereTheWrittenOneIs) {
    struct Row {
        const char* statement;  // "{}" for the value
        const char* message;
    };
    const Row rows[] = {
        {"POKE {}, BB", "POKE 4294967336: the 16F877A has no RAM at address 4294967336"},
        {"BB = PEEK {}", "PEEK 4294967336: the 16F877A has no RAM at address 4294967336"},
        {"SET {}", "SET 4294967336: the 16F877A has no RAM at address 4294967336"},
        {"CLEAR {}", "CLEAR 4294967336: the 16F877A has no RAM at address 4294967336"},
        {"LOOKUPL BB, [{}, 5], WW", "Value out of range for LOOKUPL"},
        {"LOOKDOWNL WW, [5, {}], BB", "Value out of range for LOOKDOWNL"},
        {"PULSOUT PORTB.1, {}", "PULSOUT period 4294967336 is outside 0 to 65535"},
        {"PAUSE {}", "Delay amount 4294967336 is outside 0 to 65535"},
        {"DELAYMS {}", "Delay amount 4294967336 is outside 0 to 65535"},
        {"DELAYUS {}", "Delay amount 4294967336 is outside 0 to 65535"},
        {"SERIN PORTB.1, 84, {}, LAB1, [BB]", "Time-out 4294967336 is out of range. Only 0 to 65535 allowed"},
        {"HSERIN {}, LAB1, [BB]", "Time-out 4294967336 is out of range. Only 0 to 65535 allowed"},
        {"FOR DD = 0 TO {} : NEXT", "TO value too large for a DWORD loop variable"},
        {"FOR DD = {} TO 0 STEP -1 : NEXT", "Start value too large for a DWORD loop variable"},
        {"FOR WW = 0 TO {} : NEXT", "TO value too large for a WORD loop variable"},
    };
    for (const Row& row : rows)
        for (const char* value : {"4294967336", "KP", "KPP"}) {
            const std::string statement = Filled(row.statement, value);
            const std::string error =
                Only_error({"DEVICE 16F877A", "DIM BB AS BYTE", "DIM WW AS WORD", "DIM DD AS DWORD",
                            "SYMBOL KP = 4294967336", "SYMBOL KPP = KP", "LAB1:", statement});
            EXPECT_TRUE(Has_error_text(error, row.message)) << statement << ": " << error;
        }
}

// A shift count is judged by its whole value, not its low byte: \256 is no
// count of 0 taken without a word, by number as by name. Past 16 it is
// warned; past 255, which the routine's count byte cannot hold, refused.
TEST(Named_constant_twin_messages, AShiftCountPastSixteenWarnsAndPast255IsRefused) {
    for (const char* count : {"256", "70000", "2147483648", "4294967294"})
        for (const bool named : {false, true}) {
            const std::string error =
                Only_error({"DEVICE 16F877A", "DIM BB AS BYTE", std::string("SYMBOL KN = ") + count,
                            std::string("SHOUT PORTB.0, PORTB.1, 0, [BB\\") + (named ? "KN" : count) + "]"});
            EXPECT_TRUE(Has_error_text(error, std::string("Shift count ") + count + " is outside 0 to 255"))
                << count << (named ? " named: " : " written: ") << error;
            EXPECT_EQ(Message_line(error), 4) << error;
        }
    for (const char* count : {"17", "255"})
        for (const bool named : {false, true}) {
            Chip_program program;
            ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM BB AS BYTE", std::string("SYMBOL KN = ") + count,
                                         std::string("SHOUT PORTB.0, PORTB.1, 0, [BB\\") + (named ? "KN" : count) +
                                             "]"}))
                << count;
            const auto warnings = program.Result_lines_starting("Warning");
            ASSERT_EQ(warnings.size(), 1u) << count << (named ? " named" : " written");
            EXPECT_EQ(Message_line(warnings[0]), 4) << count;
            EXPECT_NE(warnings[0].find("Maximum amount of shifts is 16"), std::string::npos) << warnings[0];
        }
}

// A complement past 65535 is a negative number in a condition, written as
// named (~70000 is -70001): beside a WORD it warns as -70001 does, and a
// DWORD compares with the same value.
TEST(Named_constant_twin_messages, AComplementPastAWordComparesAsTheNegativeNumber) {
    for (const char* value : {"~70000", "KC", "-70001"})
        for (const char* left : {"W", "D"}) {
            Chip_program program;
            ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM W AS WORD", "DIM D AS DWORD", "DIM B AS BYTE",
                                         "SYMBOL KC = ~70000",
                                         "IF " + std::string(left) + " = " + value + " THEN B = 2"}))
                << value;
            const auto warnings = program.Result_lines_starting("Warning");
            EXPECT_EQ(warnings.size(), std::string(left) == "W" ? 1u : 0u) << left << " = " << value;
            EXPECT_EQ(program.Statement_text("IF " + std::string(left) + " = " + value + " THEN B = 2"),
                      [&] {
                          Chip_program twin;
                          EXPECT_TRUE(twin.Compile({"DEVICE 16F877A", "DIM W AS WORD", "DIM D AS DWORD",
                                                    "DIM B AS BYTE", "SYMBOL KC = ~70000",
                                                    "IF " + std::string(left) + " = -70001 THEN B = 2"}));
                          return twin.Statement_text("IF " + std::string(left) + " = -70001 THEN B = 2");
                      }())
                << left << " = " << value;
        }
}

// A complement written in a numeric slot is the number it stands for (~5 is
// 250, the complement at its magnitude's width; ~70000 the complement at 32
// bits), never a constant read as 0: the same code and messages as that
// number, in the slots of the words below and on both cores.
TEST(Named_constant_twin_messages, AWrittenComplementInANumericSlotIsTheNumberItStandsFor) {
    const std::set<std::string_view> words = {"PULSIN", "POT",  "RCIN",   "BUTTON", "DTMFOUT", "NAP",
                                              "SOUND",  "SOUND2", "SHOUT", "XOUT",   "COUNT"};
    std::vector<std::string_view> rows;
    for (const auto& row : Twin_rows)
        if (row.setup == 0 && words.contains(row.word)) rows.push_back(row.statement);
    const std::pair<const char*, const char*> complements[] = {{"~5", "250"}, {"~70000", "4294897295"}};
    for (const char* device : {"16F877A", "18F452"})
        for (const auto& [complement, number] : complements) {
            const Twin_case c{device, number};
            Twin_program written, plain;
            Compile_form(c, 0, rows, complement, written);
            Compile_form(c, 0, rows, number, plain);
            EXPECT_EQ(Messages(written.program), Messages(plain.program)) << device << " " << complement;
            ASSERT_EQ(written.compiled, plain.compiled) << device << " " << complement;
            if (!written.compiled) continue;
            for (size_t r = 0; r < rows.size(); ++r)
                EXPECT_EQ(written.program.Statement_text(written.statements[r]),
                          plain.program.Statement_text(plain.statements[r]))
                    << device << ": " << complement << " against " << number << ": " << rows[r];
        }
}

TEST(Named_constant_twin_rows, EveryStatementWordOfTheDispatchTableHasItsRows) {
    std::set<std::string_view> covered(Words_without_number.begin(), Words_without_number.end());
    for (const auto& row : Twin_rows) covered.insert(row.word);
    for (const std::string_view word : Dispatch_table_words())
        EXPECT_TRUE(covered.contains(word)) << word << " has no twin row and is not named as a word without a number";
}

}  // namespace
}  // namespace quarlo::test
