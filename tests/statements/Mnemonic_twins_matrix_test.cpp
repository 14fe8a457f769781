// Every word of the mnemonic table that takes a file register, a bit or a
// literal, with every spelling a program gives its operand (a BYTE, WORD and
// DWORD and their byte names, the one-letter DWORDs D, S, P and Q, array
// elements, aliases, variables AT an address in another bank, constants and
// bracketed expressions), compiled as a statement and as the same
// instruction written on an '@' line (its register's bank selected by
// banksel), run in gpsim on a part of each core. Both programs leave the same
// bytes in every variable, and the same W and carry after every row (each row
// folds them into RWX). Rows are batched a few words to a program. The
// everyday run takes a slice of the words on every part; the full matrix
// (label "full") takes them all.
//
// Device registers are not among the spellings: their bank selection is
// another matter, with tests of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "support/Test_support.h"

// A namespace of its own: the folder's files are built as one unit.
namespace quarlo::test::mnemonic_twins {

struct Twin_part {
    const char* part;
    int core;
    int other;  // the address of the variables declared AT, in a bank other than 0
};

const Twin_part Twin_parts[] = {
    {"16F505", 12, 0x30}, {"16F877A", 14, 0xA0}, {"16F628A", 14, 0xA0}, {"18F452", 16, 0x1A0}, {"18F26K22", 16, 0x2A0},
};

// An operand spelling and the register the '@' line names for it: {A0} is
// the address of the block in another bank (BX), {A3} three past it.
struct Spelling {
    const char* text;
    const char* twin;
    bool dword = false;  // a DWORD's (the 12-bit core has none)
};

const Spelling Spellings[] = {
    {"BV", "BV"},
    {"WV", "WV"},
    {"WVH", "WVH"},
    {"WV.HIGHBYTE", "WVH"},
    {"DV", "DV", true},
    {"DVH", "DVH", true},
    {"DVHH", "DVHH", true},
    {"DVHHH", "DVHHH", true},
    {"DV.BYTE3", "DVHHH", true},
    {"D", "_D", true},
    {"S", "_S", true},
    {"P", "_P", true},
    {"Q", "_Q", true},
    {"AR[2]", "AR#2"},
    {"AR[KI]", "AR#1"},
    {"AR[1 + 2]", "AR#3"},
    {"AL", "BV"},
    {"AH", "WVH"},
    {"BX", "BX"},
    {"WX", "WX"},
    {"WXH", "WXH"},
    {"DX", "DX", true},
    {"DXHH", "DXHH", true},
    {"DX.BYTE1", "DXH", true},
    {"AD", "DXHH", true},
    {"KB", "{A0}"},
    {"${A0}", "{A0}"},
    {"(KB + 3)", "{A3}"},
};

// A bit of a WORD or DWORD past its low byte: the byte and bit it names.
struct Wide_bit {
    const char* operand;
    int bit;
    const char* twin;
    int twin_bit;
    bool dword_free = false;  // a WORD's, on every core
};

const Wide_bit Wide_bits[] = {
    {"WV", 11, "WVH", 3, true}, {"DV", 30, "DVHHH", 6}, {"D", 17, "_DHH", 1},  {"S", 9, "_SH", 1},
    {"P", 25, "_PHHH", 1}, {"Q", 14, "_QH", 6},   {"DX", 25, "DXHHH", 1}, {"WX", 8, "WXH", 0, true},
};

// A literal spelling and its value.
struct Literal_spelling {
    const char* text;
    int value;
};

const Literal_spelling Literal_spellings[] = {
    {"60", 60},     {"$3C", 60},        {"%1010", 10},       {"'A'", 65}, {"'z'", 122},
    {"KL", 60},     {"KL + 3", 63},     {"(KL + 3)", 63},    {"-5", 251}, {"HIGH 1000", 3},
    {"LOW 1000", 232},
};

enum Shape { File_dest, Skip_dest, File_only, Skip_only, Bit, Bit_skip, Literal, Move_from, Move_to };

// A word of the mnemonic table, its operand's shape, the cores it runs on
// (12, 14, 16: 0 all) and the '@' line's instruction on the 12- and 14-bit
// cores where it differs (pseudo words, SETF, the 16-bit rotate names).
struct Word_row {
    const char* word;
    Shape shape;
    int only = 0;         // 16: the 16-bit core alone; 1: not the 12-bit core; 2: not the 16-bit core
    const char* twin = "";  // "" the word in lower case
    const char* after = "";  // an '@' line after the row in both programs
};

const Word_row Word_rows[] = {
    {"INCF", File_dest},
    {"MOVFF", Move_from},
    {"MOVFF", Move_to},
    {"BSF", Bit},
    {"MOVLW", Literal},
    {"MOVWF", File_only},
    {"SETF", File_only},
    {"DECFSZ", Skip_dest},
    {"ANDWF", File_dest},
    {"ADDWF", File_dest},
    {"COMF", File_dest},
    {"DECF", File_dest},
    {"IORWF", File_dest},
    {"MOVF", File_dest},
    {"SUBWF", File_dest},
    {"SWAPF", File_dest},
    {"XORWF", File_dest},
    {"RLF", File_dest, 2},
    {"RRF", File_dest, 2},
    {"RLCF", File_dest, 0, "rlf"},
    {"RRCF", File_dest, 0, "rrf"},
    {"RLNCF", File_dest, 16},
    {"RRNCF", File_dest, 16},
    {"ADDWFC", File_dest, 16},
    {"SUBFWB", File_dest, 16},
    {"SUBWFB", File_dest, 16},
    {"INCFSZ", Skip_dest},
    {"INFSNZ", Skip_dest, 16},
    {"DCFSNZ", Skip_dest, 16},
    {"CLRF", File_only},
    {"MOVFW", File_only, 0, "movf {R}, W"},
    {"TSTF", File_only, 0, "movf {R}, F"},
    {"MULWF", File_only, 16, "", "movf PRODL, W"},
    {"TSTFSZ", Skip_only, 16},
    {"CPFSEQ", Skip_only, 16},
    {"CPFSLT", Skip_only, 16},
    {"CPFSGT", Skip_only, 16},
    {"BCF", Bit},
    {"BTFSC", Bit_skip},
    {"BTFSS", Bit_skip},
    {"BTG", Bit, 16},
    {"ANDLW", Literal},
    {"IORLW", Literal},
    {"XORLW", Literal},
    {"ADDLW", Literal, 1},
    {"SUBLW", Literal, 1},
    {"MULLW", Literal, 16, "", "movf PRODL, W"},
};

// The everyday slice: the words before this one in the table.
constexpr std::size_t Everyday_words = 8;

bool Runs_on(const Word_row& row, int core) {
    switch (row.only) {
        case 16: return core == 16;
        case 1: return core != 12;
        case 2: return core != 16;
        default: return true;
    }
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

std::string Filled(std::string text, const Twin_part& part) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"${A0}", "$" + Hex(part.other)},
                                     {"{A0}", "0x" + Hex(part.other)},
                                     {"{A3}", "0x" + Hex(part.other + 3)}}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    }
    return text;
}

std::string Replaced_all(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// One row: the statement and its '@' lines, both followed by the same lines.
struct Twin_row {
    std::string statement;
    std::vector<std::string> twin;
    std::vector<std::string> after;
};

// The '@' line of the instruction on register `reg` (operands after it).
std::vector<std::string> Twin_file_lines(const Word_row& row, int core, const std::string& reg, const std::string& tail) {
    const std::string twin = row.twin;
    if (twin.find("{R}") != std::string::npos) return {"@ banksel " + reg, "@ " + Replaced_all(twin, "{R}", reg)};
    if (!twin.empty() && core != 16) return {"@ banksel " + reg, "@ " + twin + " " + reg + tail};
    const std::string word = Lower(row.word);
    if (word == "setf" && core != 16) return {"@ banksel " + reg, "@ clrf " + reg, "@ decf " + reg + ", F"};
    return {"@ banksel " + reg, "@ " + word + " " + reg + tail};
}

std::vector<Twin_row> Rows_of(const Word_row& row, const Twin_part& part) {
    std::vector<Twin_row> rows;
    const std::string word = row.word;
    const bool skips = row.shape == Skip_dest || row.shape == Skip_only || row.shape == Bit_skip;
    std::vector<std::string> after;
    if (skips) after.push_back("@ xorlw 90");
    if (*row.after != '\0') after.push_back(std::string("@ ") + row.after);
    int n = 0;
    if (row.shape == Literal) {
        for (const auto& literal : Literal_spellings)
            rows.push_back({word + " " + literal.text, {"@ " + Lower(word) + " " + std::to_string(literal.value)}, after});
        return rows;
    }
    for (const auto& spelling : Spellings) {
        if (spelling.dword && part.core == 12) continue;
        const std::string text = Filled(spelling.text, part);
        const std::string reg = Filled(spelling.twin, part);
        const std::string dest = n++ % 2 == 0 ? ", F" : ", W";
        switch (row.shape) {
            case File_dest:
            case Skip_dest:
                rows.push_back({word + " " + text + dest, Twin_file_lines(row, part.core, reg, dest), after});
                break;
            case File_only:
            case Skip_only: rows.push_back({word + " " + text, Twin_file_lines(row, part.core, reg, ""), after}); break;
            case Bit:
            case Bit_skip:
                rows.push_back({word + " " + text + ", 3", Twin_file_lines(row, part.core, reg, ", 3"), after});
                break;
            case Move_from:
            case Move_to: {
                const std::string from = row.shape == Move_from ? reg : "B2";
                const std::string to = row.shape == Move_from ? "B2" : reg;
                const std::string statement =
                    row.shape == Move_from ? "MOVFF " + text + ", B2" : "MOVFF B2, " + text;
                if (part.core == 16) rows.push_back({statement, {"@ movff " + from + ", " + to}, after});
                else
                    rows.push_back({statement,
                                    {"@ banksel " + from, "@ movf " + from + ", W", "@ banksel " + to, "@ movwf " + to},
                                    after});
                break;
            }
            case Literal: break;
        }
    }
    if (row.shape == Bit || row.shape == Bit_skip) {
        for (const auto& wide : Wide_bits)
            if (part.core != 12 || wide.dword_free) rows.push_back({word + " " + wide.operand + ", " + std::to_string(wide.bit),
                            Twin_file_lines(row, part.core, wide.twin, ", " + std::to_string(wide.twin_bit)), after});
    }
    return rows;
}

// The variables both programs compare, with their widths.
struct Compared {
    const char* name;
    int width;
    bool dword = false;
};
const Compared Compared_variables[] = {
    {"RWX", 1}, {"B2", 1}, {"BV", 1}, {"WV", 2}, {"DV", 4, true}, {"_D", 4, true}, {"_S", 4, true}, {"_P", 4, true},
    {"_Q", 4, true}, {"AR#0", 1}, {"AR#1", 1}, {"AR#2", 1}, {"AR#3", 1}, {"BX", 1}, {"WX", 2}, {"DX", 4, true},
};

Chip_program::Lines Head(const Twin_part& part) {
    const std::string other = "$" + Hex(part.other);
    Chip_program::Lines lines = {"DEVICE " + std::string(part.part),
                                 "DIM RWX AS BYTE",
                                 "DIM B2 AS BYTE",
                                 "DIM BV AS BYTE",
                                 "DIM WV AS WORD",
                                 "DIM AR[4] AS BYTE",
                                 "DIM AL AS BV",
                                 "DIM AH AS WV.HIGHBYTE",
                                 "DIM BX AS BYTE AT " + other,
                                 "DIM WX AS WORD AT " + other + " + 1",
                                 "SYMBOL KB = " + other,
                                 "SYMBOL KI = 1",
                                 "SYMBOL KL = 60",
                                 "RWX = 0",
                                 "B2 = $C3",
                                 "BV = $5A",
                                 "WV = $1234",
                                 "AR[0] = 1 : AR[1] = $80 : AR[2] = $FF : AR[3] = $7E",
                                 "BX = $A5",
                                 "WX = $0F80"};
    if (part.core == 12) return lines;
    lines.insert(lines.begin() + 5, {"DIM DV AS DWORD", "DIM D AS DWORD", "DIM S AS DWORD", "DIM P AS DWORD",
                                     "DIM Q AS DWORD", "DIM DX AS DWORD AT " + other + " + 3", "DIM AD AS DX.BYTE2"});
    lines.insert(lines.end(), {"DV = $80FF017F", "D = $01020304", "S = $80FF017F", "P = $7F00FF01", "Q = $FEDCBA98",
                               "DX = $0000007E"});
    return lines;
}

// The program of the rows: each row loads W, runs its statement (or its
// '@' lines), its lines after, and folds W and the carry into RWX.
Chip_program::Lines Body(const std::vector<Twin_row>& rows, const Twin_part& part, bool twin) {
    Chip_program::Lines lines;
    int seed = 17;
    for (const auto& row : rows) {
        seed = (seed * 53 + 29) % 256;
        lines.push_back("@ movlw " + std::to_string(seed));
        if (twin) lines.insert(lines.end(), row.twin.begin(), row.twin.end());
        else lines.push_back(row.statement);
        lines.insert(lines.end(), row.after.begin(), row.after.end());
        lines.insert(lines.end(), {"@ banksel RWX", "@ xorwf RWX, F", part.core == 16 ? "@ rlcf RWX, F" : "@ rlf RWX, F"});
    }
    return lines;
}

struct Twin_case {
    const Twin_part* part;
    std::vector<const Word_row*> words;
};

// The cases: the words of each part in batches (fewer on the 12-bit core's
// small program memory).
std::vector<Twin_case> Twin_cases(bool full) {
    std::vector<Twin_case> cases;
    const std::size_t words = full ? std::size(Word_rows) : Everyday_words;
    for (const auto& part : Twin_parts) {
        const std::size_t batch = part.core == 12 ? 2 : 4;
        Twin_case current{&part, {}};
        for (std::size_t n = 0; n < words; ++n) {
            if (!Runs_on(Word_rows[n], part.core)) continue;
            current.words.push_back(&Word_rows[n]);
            if (current.words.size() == batch) {
                cases.push_back(current);
                current.words.clear();
            }
        }
        if (!current.words.empty()) cases.push_back(current);
    }
    return cases;
}

std::string Case_name(const ::testing::TestParamInfo<Twin_case>& info) {
    std::string name = info.param.part->part;
    for (const Word_row* word : info.param.words) name += std::string("_") + word->word;
    return name + "_" + std::to_string(info.index);
}

class Mnemonic_twins : public ::testing::TestWithParam<Twin_case> {};

TEST_P(Mnemonic_twins, StatementAndAtLineLeaveTheSameBytes) {
    if (!Require_chip_tools()) return;
    const Twin_case& c = GetParam();
    const Twin_part& part = *c.part;
    std::vector<Twin_row> rows;
    for (const Word_row* word : c.words) {
        const auto more = Rows_of(*word, part);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    std::string failure_statement;
    std::string failure_twin;
    const Simulation statement =
        Run_to_label(part.part, Head(part), Body(rows, part, false), "FIN", {}, 400000, &failure_statement);
    ASSERT_TRUE(statement.ok()) << failure_statement;
    const Simulation twin = Run_to_label(part.part, Head(part), Body(rows, part, true), "FIN", {}, 400000, &failure_twin);
    ASSERT_TRUE(twin.ok()) << failure_twin;
    for (const auto& variable : Compared_variables) {
        if (variable.dword && part.core == 12) continue;
        for (int n = 0; n < variable.width; ++n) {
            const int got = statement.byte(variable.name, n);
            ASSERT_GE(got, 0) << variable.name << " not found";
            EXPECT_EQ(got, twin.byte(variable.name, n)) << variable.name << " byte " << n << " on the " << part.part;
        }
    }
    // The rows of a failing case, to find the one that differs.
    if (HasFailure()) {
        std::string listed;
        for (const auto& row : rows) listed += "  " + row.statement + "\n";
        ADD_FAILURE() << "the rows:\n" << listed;
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, Mnemonic_twins, ::testing::ValuesIn(Twin_cases(Full_matrix_wanted())), Case_name);

}  // namespace quarlo::test::mnemonic_twins
