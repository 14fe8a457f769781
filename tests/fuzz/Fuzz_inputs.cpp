// quarlo_fuzz_inputs <source folder> <output folder>
//
// Writes what the compile fuzz target starts from:
//   <output>/keywords.dict  every word of the keyword table, one libFuzzer
//                           dictionary entry a line (kw1="ASM" ...), then
//                           the operators and the numbers at the edges of
//                           the BYTE, WORD, DWORD and int ranges;
//   <output>/seeds/         one source file per program found: every .bas
//                           file under examples/ and tests/, and the BASIC
//                           programs the tests hold as lists of string
//                           literals ({"DEVICE 16F877A", "DIM A AS BYTE", ...}),
//                           each list joined with CR LF.
// A list counts as a program when one of its literals begins with a keyword
// of the statement class or holds " = ".
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "source/Keyword_table.h"
#include "support/Test_support.h"

namespace fs = std::filesystem;

namespace {

bool Looks_like_basic(const std::string& line) {
    if (line.find(" = ") != std::string::npos) return true;
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    std::size_t end = start;
    while (end < line.size() && (std::isupper(static_cast<unsigned char>(line[end])) || line[end] == '_' ||
                                 std::isdigit(static_cast<unsigned char>(line[end]))))
        ++end;
    const int code = quarlo::Keyword_code_of(std::string_view(line).substr(start, end - start));
    if (code < 0) return false;
    for (const auto& entry : quarlo::Keyword_table)
        if (entry.code == code) return entry.word_class == quarlo::Keyword_statement;
    return false;
}

// Reads a string literal starting at text[at] == '"' (or the R of a raw
// literal); returns its value and moves `at` past it.
std::string Read_literal(const std::string& text, std::size_t& at) {
    std::string value;
    if (text[at] == 'R') {
        const std::size_t open = text.find('(', at);
        const std::string delimiter = ")" + text.substr(at + 2, open - at - 2) + "\"";
        const std::size_t close = text.find(delimiter, open);
        if (open == std::string::npos || close == std::string::npos) {
            at = text.size();
            return value;
        }
        value = text.substr(open + 1, close - open - 1);
        at = close + delimiter.size();
        return value;
    }
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] != '\\' || at + 1 >= text.size()) {
            value += text[at];
            continue;
        }
        const char escaped = text[++at];
        value += escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    ++at;
    return value;
}

// The programs of one C++ test file: the literals of each innermost brace
// list.
std::vector<std::string> Programs_in(const std::string& text) {
    std::vector<std::string> programs;
    std::vector<std::vector<std::string>> open_lists;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
        } else if (c == '\'') {
            // A character literal: '"', '\'', 'x'.
            at += text.compare(at, 2, "'\\") == 0 ? 4 : 3;
        } else if (c == '"' || (c == 'R' && at + 1 < text.size() && text[at + 1] == '"')) {
            std::string literal = Read_literal(text, at);
            if (!open_lists.empty()) open_lists.back().push_back(std::move(literal));
        } else if (c == '{') {
            open_lists.emplace_back();
            ++at;
        } else if (c == '}') {
            if (!open_lists.empty()) {
                const auto& lines = open_lists.back();
                bool basic = false;
                for (const auto& line : lines) basic = basic || Looks_like_basic(line);
                if (basic) {
                    std::string program;
                    for (const auto& line : lines) program += line + "\r\n";
                    programs.push_back(program);
                }
                open_lists.pop_back();
            }
            ++at;
        } else {
            ++at;
        }
    }
    return programs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarlo_fuzz_inputs <source folder> <output folder>\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path output = argv[2];
    fs::create_directories(output / "seeds");

    std::ofstream dictionary(output / "keywords.dict", std::ios::binary | std::ios::trunc);
    std::set<std::string_view> words;
    for (const auto& entry : quarlo::Keyword_table)
        if (words.insert(entry.word).second) dictionary << "kw" << words.size() << "=\"" << entry.word << "\"\n";
    int token_number = 0;
    for (const char* token : {"**", "*/", "//", "<<", ">>", "<>", "<=", ">=", "&", "|", "^", "~", "-", "$", "%",
                              "255", "256", "65535", "65536", "2147483647", "2147483648", "4294967295",
                              "4294967296", "-2147483648", "$FFFFFFFF", "$80000000", "1.0E38"})
        dictionary << "op" << ++token_number << "=\"" << token << "\"\n";

    std::set<std::string> programs;
    for (const char* folder : {"examples", "tests"}) {
        if (!fs::is_directory(source / folder)) continue;
        for (const auto& file : fs::recursive_directory_iterator(source / folder)) {
            if (!file.is_regular_file()) continue;
            const std::string extension = file.path().extension().string();
            if (extension == ".bas" || extension == ".BAS") {
                programs.insert(quarlo::test::Read_file(file.path().string()));
            } else if (extension == ".cpp") {
                for (auto& program : Programs_in(quarlo::test::Read_file(file.path().string()))) programs.insert(std::move(program));
            }
        }
    }
    int number = 0;
    for (const auto& program : programs) {
        char name[32];
        std::snprintf(name, sizeof name, "seed%05d.bas", ++number);
        std::ofstream(output / "seeds" / name, std::ios::binary | std::ios::trunc) << program;
    }
    std::printf("%zu dictionary words, %d seed programs in %s\n", words.size(), number, output.c_str());
    return 0;
}
