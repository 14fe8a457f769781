// A named constant is its value as a table item and as an EEPROM or
// program-memory write item: DATA, LDATA, CDATA, EDATA, EWRITE and CWRITE,
// each with the item written as a number, a SYMBOL, a CON and a SYMBOL of
// that SYMBOL, give the same bytes (and refuse alike); the number's bytes
// are the ones listed for it. On the chip, tables of named negative and
// float items read back as their numbers do, and a float constant written
// with EWRITE (or CWRITE) reads back into a FLOAT as the constant.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
        "DIM TC[" + std::to_string(code_bytes.size()) + "] AS WORD", "DIM RB AS BYTE",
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
    // A 16-bit CREAD gives the byte and the next one; a 14-bit one the word.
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

}  // namespace
}  // namespace quarlo::test
