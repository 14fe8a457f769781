// A named constant is its value as a table item and as an EEPROM or
// program-memory write item: DATA, LDATA, CDATA, EDATA, EWRITE and CWRITE,
// each with the item written as a number, a SYMBOL, a CON and a SYMBOL of
// that SYMBOL, give the same bytes (and refuse alike); the number's bytes
// are the ones listed for it. On the chip, tables of named negative and
// float items read back as their numbers do, and a float constant written
// with EWRITE (or CWRITE) reads back into a FLOAT as the constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// One item value and the bytes it lays down in a table, low byte first (a
// float: exponent byte, sign-and-high mantissa byte, middle, low).
struct Table_twin_value {
    const char* written;
    std::vector<int> bytes;
};

// clang-format off
const std::vector<Table_twin_value> Table_twin_values = {
    {"-3", {253}},
    {"-1", {255}},
    {"-300", {212, 254}},
    {"-1000", {24, 252}},
    {"-70000", {144, 238, 254, 255}},
    {"255", {255}},
    {"256", {0, 1}},
    {"65535", {255, 255}},
    {"70000", {112, 17, 1, 0}},
    {"2147483648", {0, 0, 0, 128}},
    {"4294967294", {254, 255, 255, 255}},
    {"3.5", {128, 96, 0, 0}},
    {"-2.5", {128, 160, 0, 0}},
    {"0.5", {126, 0, 0, 0}},
};
// clang-format on

// The item slot "{}" of each statement; 7 follows, so an item of the wrong
// width moves it.
const std::vector<std::string_view> Table_twin_rows = {
    "EDATA {}, 7", "DATA {}, 7", "LDATA {}, 7", "CDATA {}, 7", "EWRITE 0, [{}, 7]", "CWRITE 7936, [{}, 7]",
};

std::string Table_twin_filled(std::string_view row, const std::string& item) {
    std::string text(row);
    return text.replace(text.find("{}"), 2, item);
}

// The head: the value as KS (SYMBOL), KC (CON: a negative value in
// parentheses, as CON takes no sign) and KSS (a SYMBOL of KS).
std::vector<std::string> Table_twin_head(const std::string& device, const std::string& value) {
    const std::string con = value[0] == '-' ? "(" + value + ")" : value;
    return {"DEVICE " + device, "DIM B AS BYTE", "SYMBOL KS = " + value, "KC CON " + con, "SYMBOL KSS = KS"};
}

struct Table_twin_compile {
    std::vector<std::string> statements;
    Chip_program program;
    bool compiled = false;
};

void Compile_table_twin(const std::string& device, const std::string& value, const std::vector<std::string_view>& rows,
                        const std::string& item, Table_twin_compile& out) {
    std::vector<std::string> lines = Table_twin_head(device, value);
    for (const auto row : rows) {
        out.statements.push_back(Table_twin_filled(row, item));
        lines.push_back(out.statements.back());
    }
    lines.insert(lines.end(), {"B = 1", "END"});
    out.program.fixture.Use_assembler_stand_in();
    out.compiled = out.program.Compile(lines);
}

// The errors and warnings of a compile (the texts quote no item).
std::vector<std::string> Table_twin_messages(const Chip_program& program) {
    std::vector<std::string> lines = program.Result_lines_starting("Error at");
    for (const auto& line : program.Result_lines_starting("Warning")) lines.push_back(line);
    return lines;
}

// The EEPROM data bytes of the library ("\tDE n" lines), in order.
std::vector<int> Table_twin_eeprom_bytes(const std::string& library) {
    std::vector<int> bytes;
    for (size_t at = library.find("\tDE "); at != std::string::npos; at = library.find("\tDE ", at + 1))
        bytes.push_back(std::stoi(library.substr(at + 4)));
    return bytes;
}

class Named_constant_tables : public testing::TestWithParam<const char*> {};

TEST_P(Named_constant_tables, EveryItemFormLaysTheBytesOfTheNumber) {
    const std::string device = GetParam();
    const std::vector<std::string> forms = {"", "KS", "KC", "KSS"};  // "": the number itself
    for (const auto& value : Table_twin_values) {
        SCOPED_TRACE(device + ", " + value.written);
        // The rows the number is refused on are compared by their messages,
        // then left out: the rest must compile and give the same code.
        std::vector<std::string_view> rows = Table_twin_rows;
        for (int round = 0; round < 2; ++round) {
            std::vector<Table_twin_compile> compiles(forms.size());
            for (size_t f = 0; f < forms.size(); ++f)
                Compile_table_twin(device, value.written, rows, forms[f].empty() ? value.written : forms[f],
                                   compiles[f]);
            const Chip_program& number = compiles[0].program;
            for (size_t f = 1; f < forms.size(); ++f) {
                EXPECT_EQ(Table_twin_messages(compiles[f].program), Table_twin_messages(number)) << forms[f];
                if (!compiles[0].compiled || !compiles[f].compiled) continue;
                for (size_t r = 0; r < rows.size(); ++r)
                    EXPECT_EQ(compiles[f].program.Statement_text(compiles[f].statements[r]),
                              number.Statement_text(compiles[0].statements[r]))
                        << forms[f] << ": " << rows[r];
                EXPECT_EQ(Table_twin_eeprom_bytes(compiles[f].program.Library()),
                          Table_twin_eeprom_bytes(number.Library()))
                    << forms[f];
            }
            if (compiles[0].compiled) {
                // EDATA, the first row: the number's bytes, then the 7.
                std::vector<int> expected = value.bytes;
                expected.push_back(7);
                EXPECT_EQ(Table_twin_eeprom_bytes(number.Library()), expected);
                break;
            }
            ASSERT_EQ(round, 0) << number.Report();
            const int first_line = static_cast<int>(Table_twin_head(device, value.written).size()) + 1;
            std::vector<std::string_view> kept;
            for (size_t r = 0; r < rows.size(); ++r) {
                const std::string line = "Line [" + std::to_string(first_line + static_cast<int>(r)) + "]";
                bool refused = false;
                for (const auto& error : number.Result_lines_starting("Error at"))
                    refused = refused || error.find(line) != std::string::npos;
                if (!refused) kept.push_back(rows[r]);
            }
            ASSERT_LT(kept.size(), rows.size()) << number.Report();
            rows = kept;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Named_constant_tables, testing::Values("16F877A", "18F452"));

// A written 2.5 in a LOOKUP or LOOKDOWN table is refused as the named one
// is: a float constant is no entry of a byte table.
TEST(Named_constant_lookup_entries, AWrittenFloatIsRefusedAsTheNamedOne) {
    for (const char* statement : {"LOOKUP B, [1, {}, 3], B", "LOOKDOWN B, [1, {}, 3], B"}) {
        const std::string word = std::string(statement).substr(0, std::string(statement).find(' '));
        for (const char* item : {"2.5", "KF"}) {
            const std::string error = Only_error({"DEVICE 16F877A", "DIM B AS BYTE", "SYMBOL KF = 2.5",
                                                  Table_twin_filled(statement, item)});
            EXPECT_TRUE(Has_error_text(error, "Only Constant values allowed in " + word + " table"))
                << statement << " with " << item << ": " << error;
        }
    }
}

// On the chip: EDATA, DATA, LDATA and CDATA of named negative and float
// items (a SYMBOL of a float SYMBOL, a named 4294967294 too) read back byte
// by byte with EREAD, READ, LREAD and CREAD; EDATA's and EWRITE's float
// bytes read back into a FLOAT equal to the constant assigned; the 14-bit
// core also writes a float constant with CWRITE and reads it back with CREAD.
const char* const Table_chip_items = "NEG3, 7, NEG1K, CAL, NCAL, CAL2, KE, 9";
// clang-format off
const std::vector<int> Table_chip_bytes = {253, 7, 24, 252, 128, 96, 0, 0, 128, 160, 0, 0, 128, 96, 0, 0,
                                           254, 255, 255, 255, 9};
// clang-format on
// A 14-bit CDATA table: one program word an item byte; NEG1K's 64536 is no
// 14-bit word and KE no pair of them, so they are left out there.
const char* const Table_chip_words_items = "NEG3, 7, CAL, NCAL, 9";
const std::vector<int> Table_chip_words = {253, 7, 128, 96, 0, 0, 128, 160, 0, 0, 9};

class Named_constant_tables_on_chip : public testing::TestWithParam<const char*> {};

TEST_P(Named_constant_tables_on_chip, NamedNegativeAndFloatItemsReadBackAsTheirNumbers) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const bool sixteen = device.starts_with("18");
    const size_t count = Table_chip_bytes.size();
    const std::vector<int>& code_bytes = sixteen ? Table_chip_bytes : Table_chip_words;
    std::vector<std::string> lines = {
        "DEVICE " + device, "DIM TE[" + std::to_string(count) + "] AS BYTE",
        "DIM TD[" + std::to_string(count) + "] AS BYTE", "DIM TL[" + std::to_string(count) + "] AS BYTE",
        "DIM TC[" + std::to_string(code_bytes.size()) + (sixteen ? "] AS BYTE" : "] AS WORD"), "DIM RB AS BYTE",
        "DIM FR AS FLOAT", "DIM FM AS FLOAT", "DIM FH AS FLOAT", "DIM FE AS FLOAT", "DIM FN AS FLOAT",
        "DIM FW AS FLOAT", "DIM FX AS FLOAT", "DIM FY AS FLOAT", "DIM FC AS FLOAT",
        "SYMBOL NEG3 = -3", "SYMBOL NEG1K = -1000", "SYMBOL CAL = 3.5", "SYMBOL NCAL = -2.5", "SYMBOL CAL2 = CAL",
        "SYMBOL HALF = 0.5", "SYMBOL KE = 4294967294",
        "EDATA " + std::string(Table_chip_items),
        "DATA " + std::string(Table_chip_items),
        "FR = 3.5", "FM = -2.5", "FH = 0.5",
        "FE = EREAD 4", "FN = EREAD 8",
        "EWRITE 40, [CAL, NEG3, 3.5, NCAL]",
        "FW = EREAD 40", "RB = EREAD 44", "FX = EREAD 45", "FY = EREAD 49",
    };
    for (size_t k = 0; k < count; ++k) {
        const std::string i = std::to_string(k);
        lines.push_back("TE[" + i + "] = EREAD " + i);
        lines.push_back("READ TD[" + i + "]");
        lines.push_back("TL[" + i + "] = LREAD LTAB + " + i);
    }
    for (size_t k = 0; k < code_bytes.size(); ++k)
        lines.push_back("TC[" + std::to_string(k) + "] = CREAD CTAB + " + std::to_string(k));
    if (!sixteen) lines.insert(lines.end(), {"CWRITE $1000, [HALF]", "FC = CREAD $1000"});
    lines.insert(lines.end(), {"DONE_HERE:", "GOTO DONE_HERE", "LTAB:", "LDATA " + std::string(Table_chip_items),
                               "CTAB:", "CDATA " + std::string(sixteen ? Table_chip_items : Table_chip_words_items)});
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run(device, "DONE_HERE", 1000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t k = 0; k < count; ++k) {
        const std::string i = std::to_string(k);
        EXPECT_EQ(sim.byte("TE#" + i), Table_chip_bytes[k]) << "EDATA byte " << k;
        EXPECT_EQ(sim.byte("TD#" + i), Table_chip_bytes[k]) << "DATA byte " << k;
        EXPECT_EQ(sim.byte("TL#" + i), Table_chip_bytes[k]) << "LDATA byte " << k;
    }
    // A 16-bit CREAD into a BYTE gives the byte (into a WORD it would take
    // the next one too, past the table at its last byte); a 14-bit one the
    // word.
    for (size_t k = 0; k < code_bytes.size(); ++k)
        EXPECT_EQ(sim.value("TC#" + std::to_string(k), sixteen ? 1 : 2), code_bytes[k]) << "CDATA item " << k;
    const int64_t three_and_a_half = sim.value("FR", 4), minus_two_and_a_half = sim.value("FM", 4);
    EXPECT_EQ(three_and_a_half, 128 + 96 * 256);
    EXPECT_EQ(sim.value("FE", 4), three_and_a_half) << "EDATA CAL";
    EXPECT_EQ(sim.value("FN", 4), minus_two_and_a_half) << "EDATA NCAL";
    EXPECT_EQ(sim.value("FW", 4), three_and_a_half) << "EWRITE CAL";
    EXPECT_EQ(sim.byte("RB"), 253) << "EWRITE NEG3";
    EXPECT_EQ(sim.value("FX", 4), three_and_a_half) << "EWRITE 3.5";
    EXPECT_EQ(sim.value("FY", 4), minus_two_and_a_half) << "EWRITE NCAL";
    if (!sixteen) {
        EXPECT_EQ(sim.value("FC", 4), sim.value("FH", 4)) << "CWRITE HALF";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Named_constant_tables_on_chip, testing::Values("16F877A", "18F452"));

// A 14-bit program word holds 14 bits. A CDATA or CWRITE value is one word
// up to 16383, or from 65536 up two words (its high and its low 16 bits,
// each up to 16383); any other value is refused on its line, written or
// named alike. A negative number takes its literal's width first: -1 is the
// byte 255, -1000 the word 64536 (refused), -49153 the word 16383.
struct Program_word_item {
    const char* written;
    std::vector<int> words;  // CDATA's DATA words, high first; empty: refused
};

// clang-format off
const std::vector<Program_word_item> Program_word_items = {
    {"0", {0}}, {"255", {255}}, {"16383", {16383}}, {"16384", {}}, {"64536", {}}, {"65535", {}},
    {"65536", {1, 0}}, {"70000", {1, 4464}}, {"81920", {}}, {"1073741824", {}},
    {"-1", {255}}, {"-255", {1}}, {"-256", {}}, {"-1000", {}}, {"-49152", {}}, {"-49153", {16383}}, {"-70000", {}},
};
// clang-format on

const char* const Too_wide_for_words_error = "*** Value cannot be seperated into two 14-bit words! ***";

TEST(Program_word_items, AValueNoProgramWordHoldsIsRefusedOnItsLineWrittenOrNamed) {
    for (const auto& item : Program_word_items) {
        for (const char* form : {"", "KS", "KC", "KSS"}) {
            const std::string operand = *form ? form : item.written;
            SCOPED_TRACE(std::string(item.written) + " as " + operand);
            std::vector<std::string> lines = Table_twin_head("16F877A", item.written);
            const int cdata_line = static_cast<int>(lines.size()) + 1;
            lines.insert(lines.end(), {"CDATA " + operand, "CWRITE $1000, [" + operand + ", 7]", "B = 1"});
            Chip_program program;
            program.fixture.Use_assembler_stand_in();
            const bool compiled = program.Compile(lines);
            if (item.words.empty()) {
                EXPECT_FALSE(compiled);
                const std::vector<std::string> expected = {
                    "Error at Line [" + std::to_string(cdata_line) + "]\tIn file [prog.bas]\t\t" +
                        Too_wide_for_words_error,
                    "Error at Line [" + std::to_string(cdata_line + 1) + "]\tIn file [prog.bas]\t\t" +
                        Too_wide_for_words_error,
                };
                EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << program.Report();
                continue;
            }
            ASSERT_TRUE(compiled) << program.Report();
            std::string words;
            for (int word : item.words) words += "\tDATA " + std::to_string(word) + "\n";
            EXPECT_EQ(program.Statement_text("CDATA " + operand), words);
        }
        // The 16-bit core lays bytes: every value is taken.
        Chip_program sixteen;
        sixteen.fixture.Use_assembler_stand_in();
        const std::string value = item.written;
        EXPECT_TRUE(sixteen.Compile({"DEVICE 18F452", "SYMBOL KS = " + value, "CDATA " + value + ", KS",
                                     "CWRITE $1000, [" + value + ", KS]"}))
            << value << sixteen.Report();
    }
}


// On the chip: every value above that the compiler takes reads back with
// CREAD as the words it stands for, laid by CDATA (named) and written by
// CWRITE (as a number; the low word first); a value no word holds must be
// refused, never laid cut to 14 bits (the assembler cuts a DATA word to 14
// bits with no more than a message). The simulator keeps all eight bits of
// EEDATH in a word it writes, so a CWRITE value cut on a real part reads
// back whole here: the table above holds CWRITE's refusals.
TEST(Program_word_items_on_chip, EveryValueTakenReadsBackAsItsWords) {
    if (!Require_chip_tools()) return;
    // The program, and the lines of each value's CWRITE and CDATA.
    struct Word_program {
        std::vector<std::string> lines;
        std::vector<std::pair<int, int>> value_lines;
    };
    // The program words CDATA lays for a value it takes, and CWRITE writes
    // (the low word first). A number takes its literal's width: a negative
    // one up to -65535 as the word (or byte) of its two's complement.
    struct Laid_words {
        std::vector<int64_t> cdata, cwrite;
    };
    auto laid_words = [](const std::string& value) {
        const int64_t written = std::stoll(value);
        const uint32_t v = written >= 0 ? static_cast<uint32_t>(written)
                           : written >= -255 ? static_cast<uint32_t>(256 + written)
                           : written >= -65535 ? static_cast<uint32_t>(65536 + written)
                                               : static_cast<uint32_t>(written);
        if (v <= 65535) return Laid_words{{v}, {v}};
        return Laid_words{{v >> 16, v & 65535u}, {v & 65535u, v >> 16}};
    };
    // CREAD reads the table's words alone (`table_words` of them): a read
    // past its end is refused.
    auto program_for = [](const std::vector<std::string>& values, size_t table_words) {
        Word_program p;
        const std::string words = std::to_string(2 * values.size());
        p.lines = {"DEVICE 16F877A", "DIM TC[" + words + "] AS WORD", "DIM TW[" + words + "] AS WORD"};
        for (size_t k = 0; k < values.size(); ++k)
            p.lines.push_back("SYMBOL K" + std::to_string(k) + " = " + values[k]);
        for (size_t k = 0; k < values.size(); ++k) {
            p.lines.push_back("CWRITE " + std::to_string(4096 + 2 * k) + ", [" + values[k] + "]");
            p.value_lines.emplace_back(static_cast<int>(p.lines.size()), 0);
        }
        for (size_t k = 0; k < 2 * values.size(); ++k) {
            const std::string i = std::to_string(k);
            if (k < table_words) p.lines.push_back("TC[" + i + "] = CREAD CTAB + " + i);
            p.lines.push_back("TW[" + i + "] = CREAD " + std::to_string(4096 + k));
        }
        p.lines.insert(p.lines.end(), {"DONE_HERE:", "GOTO DONE_HERE", "CTAB:"});
        for (size_t k = 0; k < values.size(); ++k) {
            p.lines.push_back("CDATA K" + std::to_string(k));
            p.value_lines[k].second = static_cast<int>(p.lines.size());
        }
        return p;
    };
    std::vector<std::string> values;
    for (const auto& item : Program_word_items) values.push_back(item.written);
    // The values refused (on their CWRITE or CDATA line) are left out.
    const Word_program all = program_for(values, 0);
    Chip_program first;
    first.fixture.Use_assembler_stand_in();
    first.Compile(all.lines);
    const auto errors = first.Result_lines_starting("Error at");
    auto refused_at = [&](int line) {
        for (const auto& error : errors)
            if (error.find("Line [" + std::to_string(line) + "]") != std::string::npos) return true;
        return false;
    };
    std::vector<std::string> kept;
    for (size_t k = 0; k < values.size(); ++k)
        if (!refused_at(all.value_lines[k].first) && !refused_at(all.value_lines[k].second)) kept.push_back(values[k]);
    for (const auto& item : Program_word_items)
        if (!item.words.empty()) {
            EXPECT_NE(std::find(kept.begin(), kept.end(), item.written), kept.end()) << item.written;
        }
    size_t table_words = 0;
    for (const auto& value : kept) table_words += laid_words(value).cdata.size();
    Chip_program program;
    ASSERT_TRUE(program.Compile(program_for(kept, table_words).lines)) << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE_HERE", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    size_t word = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
        SCOPED_TRACE(kept[k]);
        const auto [cdata, cwrite] = laid_words(kept[k]);
        for (size_t w = 0; w < cwrite.size(); ++w)
            EXPECT_EQ(sim.value("TW#" + std::to_string(2 * k + w), 2), cwrite[w]) << "CWRITE word " << w;
        for (size_t w = 0; w < cdata.size(); ++w, ++word)
            EXPECT_EQ(sim.value("TC#" + std::to_string(word), 2), cdata[w]) << "CDATA word " << w;
    }
}

}  // namespace
}  // namespace quarlo::test
