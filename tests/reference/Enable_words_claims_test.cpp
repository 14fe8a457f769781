// The reference's table of the #ENABLE words held to the compiler: its words
// are the compiler's, each once; each row's words, enabled alone in a
// program, compile and assemble on a part of each core the row names, and
// the library's assembled symbols hold every label the row names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dispatch/Enable_local.h"
#include "reference/Reference_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct Enable_row {
    std::vector<std::string> words;   // upper case, as #ENABLE takes them
    std::vector<std::string> labels;  // as the library writes them
    bool twelve_bit_only = false;     // data-cores="12": only the 12-bit library writes it
};

// The rows of <table id="enable-words">: the words of the first cell, the
// labels of the second (each <code> with an "@", or a lower-case name).
std::vector<Enable_row> Enable_rows(const std::string& html) {
    std::vector<Enable_row> rows;
    const std::size_t at = html.find("<table id=\"enable-words\">");
    if (at == std::string::npos) return rows;
    const std::string table = html.substr(at, html.find("</table>", at) - at);
    const std::regex row("<tr( data-cores=\"12\")?><td>([\\s\\S]*?)</td><td>([\\s\\S]*?)</td></tr>");
    const std::regex code("<code>([^<]+)</code>");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it) {
        Enable_row entry;
        entry.twelve_bit_only = (*it)[1].matched;
        const std::string words = (*it)[2].str(), labels = (*it)[3].str();
        for (auto c = std::sregex_iterator(words.begin(), words.end(), code); c != std::sregex_iterator(); ++c)
            entry.words.push_back((*c)[1].str());
        for (auto c = std::sregex_iterator(labels.begin(), labels.end(), code); c != std::sregex_iterator(); ++c)
            entry.labels.push_back((*c)[1].str());
        rows.push_back(entry);
    }
    return rows;
}

// The symbols of the listing's symbol table, in lower case.
std::set<std::string> Listed_symbols(const std::string& listing) {
    std::set<std::string> symbols;
    const std::size_t table = listing.find("SYMBOL TABLE");
    if (table == std::string::npos) return symbols;
    std::size_t start = listing.find('\n', table) + 1;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        const std::string line = listing.substr(start, end - start);
        const std::size_t blank = line.find_first_of(" \t");
        if (blank != std::string::npos && blank > 0) {
            std::string name = line.substr(0, blank);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            symbols.insert(name);
        }
        start = end + 1;
    }
    return symbols;
}

TEST(Enable_words_claims, TheTablesWordsAreTheCompilers) {
    std::vector<std::string> listed;
    for (const Enable_row& row : Enable_rows(Reference_text()))
        listed.insert(listed.end(), row.words.begin(), row.words.end());
    const std::set<std::string> own(Enable_words.begin(), Enable_words.end());
    EXPECT_EQ(Out_of_step(listed, own), "");
}

// Each row's words on the 16F877A and the 18F452 (the 12-bit row's on the
// 12F509): the program assembles and the listing holds the row's labels.
// On the 12F509 every row's words compile too, writing what the 12-bit
// library has of them. A part a test.
class Enable_words_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Enable_words_on, EachRowBringsInTheLabelsItNames) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const bool twelve = device == "12F509";
    const std::vector<Enable_row> rows = Enable_rows(Reference_text());
    ASSERT_GT(rows.size(), 20u);
    for (const Enable_row& row : rows) {
        std::string list;
        for (const std::string& word : row.words) list += (list.empty() ? "" : ", ") + word;
        SCOPED_TRACE(device + ": #ENABLE " + list);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + device, "#ENABLE " + list, "END"})) << program.Report();
        if (twelve != row.twelve_bit_only) continue;
        const std::set<std::string> symbols = Listed_symbols(program.Listing());
        for (const std::string& label : row.labels)
            EXPECT_TRUE(symbols.contains(label)) << label << " is not among the assembled symbols";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Enable_words_on, ::testing::Values("12F509", "16F877A", "18F452"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("P") + info.param;
                         });

}  // namespace
}  // namespace quarlo::test
