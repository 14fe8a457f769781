#include "library/core12/Gosub_stack_12.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "source/Source_loader.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"

namespace quarlo {

void Write_gosub_block_12() {
    const std::string pointer = R("S@STP");
    Ins12("go@sub", "movwf {PP4}");
    Ins12("movfw " + pointer);
    Ins12("incf " + pointer + ",f");
    Ins12("movwf {FSR}");
    Ins12("movfw {PP4}");
    Ins12("movwf {INDF}");
    Ins12("goto i@nt");
}

namespace {

// One source line: its file name, line number and upper-case text.
struct Source_line {
    std::string file;
    std::string line;
    std::string text;
};

bool Word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#'; }

// The words of a line outside quotes and comments, with ':' kept as a word
// so a label definition shows as NAME followed by ":".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : text) {
        if (quoted) {
            if (c == '"') quoted = false;
            continue;
        }
        if (Word_char(c)) {
            word.push_back(c);
            continue;
        }
        if (!word.empty()) words.push_back(word), word.clear();
        if (c == '"') quoted = true;
        else if (c == '\'' || c == ';') return words;
        else if (c == ':') words.push_back(":");
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

int Static_gosub_depth_12(std::string* warning) {
    constexpr int Unbounded = 1000;
    // The source file and its INCLUDE files as written (the work buffer is
    // gone after the last pass), the included ones after the main file.
    std::vector<Source_line> lines;
    auto add_file = [&lines](const std::string& path) {
        Text_list file;
        if (!file.load(path)) return;
        const std::string name = std::filesystem::path(path).filename().string();
        for (std::size_t i = 0; i < file.size(); ++i) {
            lines.push_back({name, std::to_string(i), To_upper(file[i])});
        }
    };
    add_file(Compile.Source_name);
    for (uint32_t i = 1; i < Include_table.Count && i < Include_table.Paths.size(); ++i)
        add_file(Include_table.Paths[i]);

    // The subroutines: every label a GOSUB names.
    std::set<std::string> targets;
    for (const auto& line : lines) {
        const auto words = Words(line.text);
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i] == "GOSUB") targets.insert(words[i + 1]);
    }

    // The GOSUBs of each subroutine: those after its label and before the
    // next subroutine's label; those before any subroutine are the main
    // program's ("" below).
    struct Call {
        std::string target;
        std::size_t line_index;
    };
    std::map<std::string, std::vector<Call>> calls;
    std::string current;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto words = Words(lines[index].text);
        if (words.size() >= 2 && words[1] == ":" && targets.count(words[0]) != 0) current = words[0];
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i] == "GOSUB") calls[current].push_back({words[i + 1], index});
    }

    std::map<std::string, int> depth;
    std::set<std::string> open;
    std::function<int(const std::string&)> depth_of = [&](const std::string& name) -> int {
        if (auto known = depth.find(name); known != depth.end()) return known->second;
        if (open.count(name) != 0) return Unbounded;  // recursion
        open.insert(name);
        int deepest = 0;
        for (const auto& call : calls[name]) deepest = std::max(deepest, depth_of(call.target));
        open.erase(name);
        const int result = std::min(Unbounded, deepest + 1);
        depth[name] = result;
        return result;
    };

    int deepest = 0;
    std::size_t deepest_line = 0;
    for (const auto& call : calls[""]) {
        const int d = depth_of(call.target);
        if (d > deepest) deepest = d, deepest_line = call.line_index;
    }
    if (deepest > Gosub_stack_depth_12 && warning != nullptr) {
        const auto& where = lines[deepest_line];
        const std::string line = std::to_string(std::atol(where.line.c_str()) + 1);
        const std::string& file = where.file;
        *warning = "Warning! Line [" + line + "]\tIn file [" + file + "]\t\t*** " +
                   (deepest >= Unbounded ? std::string("GOSUB calls itself again before it returns")
                                         : "GOSUB nesting reaches " + std::to_string(deepest) + " levels") +
                   ", more than the 4 return addresses a 12-bit device can hold! ***";
    }
    return deepest;
}

}  // namespace quarlo
