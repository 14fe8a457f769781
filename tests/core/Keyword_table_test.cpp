// The keyword table: its size and classes, the synonym groups that share a
// code, the reserved words, and the class left by the last lookup.
#include "source/Keyword_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quarlo {
namespace {

// Checks the constant keyword table and the functions that search it. The first tests walk
// Keyword_table itself: totals, the order of its four class blocks, and which words share a code.
// The later ones go through Keyword_code, which returns a code or -1 and leaves the word's class
// in the global Keyword_lookup, and through Keyword_code_of, which returns the code without
// touching that class. A caller must therefore read the class before the next Keyword_code call
// replaces it. Is_reserved_word is tested last, with words from several classes.
TEST(Keyword_table, Counts_by_class_and_distinct_codes) {
    std::map<int, int> per_class;
    std::set<int> codes;
    std::set<std::string_view> words;
    for (const Keyword_entry& entry : Keyword_table) {
        per_class[entry.word_class]++;
        codes.insert(entry.code);
        words.insert(entry.word);
        // Codes start at 0 because Keyword_code answers -1 for a word that is no keyword; a
        // negative code in the table could be taken for a failed search.
        EXPECT_GE(entry.code, 0) << entry.word;
        for (char c : entry.word)
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << entry.word;
    }
    // The four class counts below add up to this total: 233 + 43 + 2 + 35 = 313. A new keyword
    // changes the total and the count of its class, and shifts the indexes in the next test.
    EXPECT_EQ(Keyword_table.size(), 313u);
    EXPECT_EQ(words.size(), 313u) << "a word appears twice";
    EXPECT_EQ(per_class[Keyword_statement], 233);
    EXPECT_EQ(per_class[Keyword_function], 43);
    EXPECT_EQ(per_class[Keyword_dword], 2);
    EXPECT_EQ(per_class[Keyword_assembler], 35);
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(Keyword_distinct_codes));
}

// The borders follow from the class counts: statements fill 0 to 232, functions 233 to 275, the
// two dword entries 276 and 277, and the assembler words 278 to 312. A word put into the wrong
// block moves a border even when the total still fits.
TEST(Keyword_table, Table_order_at_the_class_borders) {
    EXPECT_EQ(Keyword_table.front().word, "ASM");
    EXPECT_EQ(Keyword_table[232].word, "FLOAT");
    EXPECT_EQ(Keyword_table[233].word, "GETBIT");
    EXPECT_EQ(Keyword_table[275].word, "REV");
    EXPECT_EQ(Keyword_table[276].word, "DWORD");
    EXPECT_EQ(Keyword_table[278].word, "ROL");
    EXPECT_EQ(Keyword_table.back().word, "FSRSAVE");
}

// Every pair of words with one code belongs to one of these groups, and the
// words of each group share one code.
TEST(Keyword_table, Synonym_groups_share_a_code_and_nothing_else_does) {
    // A group may cross classes: REPEAT is a statement and SIN a function, yet both have one code,
    // so the code alone does not identify the word.
    std::vector<std::vector<std::string>> groups = {
        {"ADIN", "ADCIN"},     {"COUNTER", "COUNT"},   {"DELAYMS", "PAUSE"},  {"DELAYUS", "PAUSEUS"},
        {"PRINT", "LCDOUT"},   {"RCIN", "RCTIME"},     {"RSIN", "DEBUGIN"},   {"RSOUT", "DEBUG"},
        {"SHIN", "SHIFTIN"},   {"SHOUT", "SHIFTOUT"},  {"SNOOZE", "NAP"},     {"INC", "INCREMENT"},
        {"DEC", "DECREMENT"},  {"SERIN", "SERIN2"},    {"SEROUT", "SEROUT2"}, {"OREAD", "OWIN"},
        {"OWRITE", "OWOUT"},   {"REPEAT", "SIN"},      {"UNTIL", "COS"},      {"ENABLE", "DT", "DW"},
        {"RESUME", "DE"},
        {"RES", "BANKSEL", "BANKISEL", "CBLOCK", "CODE", "CONSTANT", "DA", "ERRORLEVEL", "EXPAND", "IDATA",
         "PAGE", "PAGESEL", "UDATA"},
    };
    std::vector<std::string> banks;
    // Banks 3 to 15 give 13 pairs, so 26 words form one group. The words of bank 2 stay out of it,
    // and the lookup test checks that they differ.
    for (int bank = 3; bank <= 15; ++bank) {
        banks.push_back("BANK" + std::to_string(bank) + "_START");
        banks.push_back("BANK" + std::to_string(bank) + "_END");
    }
    groups.push_back(banks);

    std::map<std::string, std::size_t> group_of;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const std::string& word : groups[g]) {
            group_of[word] = g;
            EXPECT_EQ(Keyword_code_of(word), Keyword_code_of(groups[g].front()))
                << word << " should share the code of " << groups[g].front();
        }
    }
    // The first word met with a code stands for that code. Sharing a group is transitive, so
    // comparing each later word with the first one covers every pair.
    std::map<int, std::string> first_with_code;
    for (const Keyword_entry& entry : Keyword_table) {
        auto [it, fresh] = first_with_code.emplace(entry.code, std::string(entry.word));
        if (fresh) continue;
        const std::string word(entry.word);
        // Both count calls must come before the subscripts. operator[] would insert an unlisted
        // word with group 0, and it would then pass for a member of the first group.
        const bool same_group = group_of.count(word) && group_of.count(it->second) &&
                                group_of[word] == group_of[it->second];
        EXPECT_TRUE(same_group) << word << " shares code " << entry.code << " with " << it->second
                                << " but they are no synonyms";
    }
}

TEST(Keyword_table, Lookups_give_code_and_class) {
    struct Case {
        const char* word;
        const char* same_code_as;  // nullptr: no keyword
        int word_class;
    };
    // The misses cover lower case, an empty word, a trailing space and a trailing minus: the
    // lookup matches the whole word exactly and neither trims nor folds case.
    const Case cases[] = {
        {"SIN", "REPEAT", Keyword_function},
        {"REPEAT", "SIN", Keyword_statement},
        {"COS", "UNTIL", Keyword_function},
        {"UNTIL", "COS", Keyword_statement},
        {"DE", "RESUME", Keyword_assembler},
        {"DT", "ENABLE", Keyword_assembler},
        {"DW", "ENABLE", Keyword_assembler},
        {"BANK7_END", "BANK12_START", Keyword_statement},
        {"I2CREAD", "I2CREAD", Keyword_statement},
        {"FILE_REF", "FILE_REF", Keyword_dword},
        {"print", nullptr, Keyword_none},
        {"", nullptr, Keyword_none},
        {"HSEROUT", nullptr, Keyword_none},
        {"HSERIN", nullptr, Keyword_none},
        {"EXIT_DEBUG", nullptr, Keyword_none},
        {"ASM-", nullptr, Keyword_none},
        {"MOVLW", nullptr, Keyword_none},
        {"PRINT ", nullptr, Keyword_none},
    };
    for (const Case& c : cases) {
        const int code = Keyword_code(c.word);
        EXPECT_EQ(Keyword_lookup.Keyword_class, c.word_class) << "class of \"" << c.word << "\"";
        if (c.same_code_as == nullptr) {
            EXPECT_EQ(code, -1) << "\"" << c.word << "\" is no keyword";
        } else {
            EXPECT_GE(code, 0) << c.word;
            EXPECT_EQ(code, Keyword_code_of(c.same_code_as)) << c.word << " and " << c.same_code_as;
        }
    }
    // BANK2_END has a code apart from the shared group of banks 3 to 15, and its START and END are
    // told apart, unlike those of the later banks.
    EXPECT_NE(Keyword_code("BANK2_END"), Keyword_code("BANK3_START"));
    EXPECT_NE(Keyword_code("BANK2_END"), Keyword_code("BANK2_START"));
}

TEST(Keyword_table, Class_of_the_last_lookup) {
    Keyword_code("GOTO");
    EXPECT_EQ(Keyword_lookup.Keyword_class, Keyword_statement);
    // A failed search must overwrite the class left by GOTO; otherwise a label would look like a
    // statement word to code that reads the class afterwards.
    Keyword_code("MYLABEL");
    EXPECT_EQ(Keyword_lookup.Keyword_class, Keyword_none);
    Keyword_code("ABS");
    EXPECT_EQ(Keyword_lookup.Keyword_class, Keyword_function);
    Keyword_code_of("WSAVE");  // does not touch the class
    EXPECT_EQ(Keyword_lookup.Keyword_class, Keyword_function);
}

// Neither class nor code decides the answer. GETBIT and REV are both in the function block but
// only REV is reserved, and REPEAT is reserved while SIN, with the same code, is not.
TEST(Keyword_table, Reserved_words) {
    struct Case {
        const char* word;
        bool reserved;
    };
    const Case cases[] = {
        {"MAX", true},   {"MIN", true},    {"REV", true},      {"ABS", false},    {"SQR", false},
        {"LOW", false},  {"HIGH", true},   {"DWORD", true},    {"FILE_REF", true}, {"BYTE", true},
        {"WORD", true},  {"BIT", true},    {"FLOAT", true},    {"VAR", true},      {"SIN", false},
        {"REPEAT", true}, {"DE", true},    {"WSAVE", true},    {"ROL", true},      {"DJNZ", true},
        {"ADCIN", false}, {"LOOKUP", false}, {"print", false}, {"", false},        {"MOVLW", false},
        {"XTAL", true},  {"GETBIT", false}, {"EQU", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Is_reserved_word(c.word), c.reserved) << "\"" << c.word << "\"";
}

}  // namespace
}  // namespace quarlo
