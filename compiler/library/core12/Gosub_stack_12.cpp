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
#include "symbols/Part_memory.h"

namespace quarlo {

void Write_gosub_block_12() {
    Ins12("go@sub", "movwf {PP4}");
    Ins12("movfw {S@STP}");
    Ins12("incf {S@STP},f");
    Ins12("movwf {FSR}");
    Ins12("movfw {PP4}");
    Ins12("movwf {INDF}");
    Ins12("goto i@nt");
}

int32_t Gosub_stub_words_12() { return 3 + (Program_memory_end() >> 10); }

int32_t Gosub_stubs_start_12(int32_t gosubs) {
    return Program_memory_end() - gosubs * Gosub_stub_words_12() - 1;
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

// The label a line defines: a name at its start followed at once by ':'
// ("" when none).
std::string Defined_label(const std::string& text) {
    const std::string line = Trim_left(text);
    std::size_t end = 0;
    while (end < line.size() && Word_char(line[end])) ++end;
    return end > 0 && end < line.size() && line[end] == ':' ? line.substr(0, end) : std::string();
}

// The line's statements end the flow of control: its last statement is
// RETURN, GOTO, END or STOP, and the line is no one-line IF.
bool Ends_flow(const std::vector<std::string>& words) {
    if (words.empty() || words.front() == "IF") return false;
    std::size_t last = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == ":") last = i + 1;
    const std::string& word = words[last];
    return word == "RETURN" || word == "GOTO" || word == "END" || word == "STOP";
}

// How a line changes the nesting of blocks: +1 for each WHILE, REPEAT, FOR
// and block IF (an IF statement that ends with THEN) it opens, -1 for each
// WEND, UNTIL, NEXT and ENDIF it closes. A RETURN inside a block ends the
// flow of that block's branch only.
int Block_change(const std::vector<std::string>& words) {
    int change = 0;
    for (std::size_t start = 0; start < words.size();) {
        std::size_t end = start;
        while (end < words.size() && words[end] != ":") ++end;
        if (end > start) {
            const std::string& first = words[start];
            if (first == "WHILE" || first == "REPEAT" || first == "FOR") ++change;
            else if (first == "WEND" || first == "UNTIL" || first == "NEXT" || first == "ENDIF") --change;
            else if (first == "IF" && words[end - 1] == "THEN") ++change;
        }
        start = end + 1;
    }
    return change;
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

    // The program in regions: one from the start, one from each label
    // definition. A region goes on into the next unless one of its lines
    // ends the flow (RETURN, GOTO, END, STOP outside every block); the first
    // such line ends it, and the lines after it up to the next label are
    // never reached: their GOSUBs and jumps count for nothing. A label named
    // anywhere else in a reached line (GOTO, BRANCH, BRANCHL, IF ... THEN
    // label) is a jump to that label's region.
    struct Call {
        std::string target;
        std::size_t line_index;
    };
    struct Region {
        std::vector<Call> calls;
        std::vector<std::string> jumps;
        bool falls_through = true;
    };
    std::map<std::string, std::size_t> label_region;
    std::vector<Region> regions(1);
    std::vector<std::vector<std::string>> words_of(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string label = Defined_label(lines[index].text);
        std::vector<std::string> words = Words(lines[index].text);
        if (!label.empty()) {
            regions.emplace_back();
            label_region.emplace(label, regions.size() - 1);
            words.erase(words.begin(), words.begin() + std::min<std::ptrdiff_t>(2, std::ssize(words)));
        }
        words_of[index] = std::move(words);
    }
    std::size_t current = 0;
    int nesting = 0;  // the block nesting after the line
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!Defined_label(lines[index].text).empty()) ++current;
        const auto& words = words_of[index];
        nesting = std::max(0, nesting + Block_change(words));
        Region& region = regions[current];
        if (!region.falls_through) continue;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "GOSUB" && i + 1 < words.size()) {
                region.calls.push_back({words[i + 1], index});
                ++i;
            } else if (label_region.count(words[i]) != 0) {
                region.jumps.push_back(words[i]);
            }
        }
        if (nesting == 0 && Ends_flow(words)) region.falls_through = false;
    }

    // The calls of the code reachable from a region.
    auto calls_from = [&](std::size_t start) {
        std::vector<const Call*> calls;
        std::vector<bool> seen(regions.size(), false);
        std::vector<std::size_t> open = {start};
        seen[start] = true;
        while (!open.empty()) {
            const std::size_t at = open.back();
            open.pop_back();
            for (const Call& call : regions[at].calls) calls.push_back(&call);
            auto reach = [&](std::size_t next) {
                if (next < regions.size() && !seen[next]) seen[next] = true, open.push_back(next);
            };
            if (regions[at].falls_through) reach(at + 1);
            for (const std::string& label : regions[at].jumps) reach(label_region[label]);
        }
        return calls;
    };

    std::map<std::string, int> depth;
    std::set<std::string> open;
    std::function<int(const std::string&)> depth_of = [&](const std::string& name) -> int {
        if (auto known = depth.find(name); known != depth.end()) return known->second;
        const auto region = label_region.find(name);
        if (region == label_region.end()) return 1;  // no such label: the compile reports it
        if (open.count(name) != 0) return Unbounded;  // recursion
        open.insert(name);
        int deepest = 0;
        for (const Call* call : calls_from(region->second)) deepest = std::max(deepest, depth_of(call->target));
        open.erase(name);
        const int result = std::min(Unbounded, deepest + 1);
        depth[name] = result;
        return result;
    };

    int deepest = 0;
    std::size_t deepest_line = 0;
    for (const Call* call : calls_from(0)) {
        const int d = depth_of(call->target);
        if (d > deepest) deepest = d, deepest_line = call->line_index;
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
