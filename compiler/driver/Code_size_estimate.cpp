#include "driver/Code_size_estimate.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "source/Text_utils.h"
#include "writer/Mnemonics.h"

namespace quarlo {

namespace {

// One line as the assembler reads it: a label (a word in the first column
// that is not the statement itself, or a word ending in ':'), the statement
// word (lower case) and its operand text, the comment cut off.
struct Assembler_line {
    std::string label;
    std::string word;
    std::string operands;
};

bool Is_blank(char c) { return c == ' ' || c == '\t'; }

// The line up to its comment: a ';' outside a quoted text.
std::string_view Without_comment(std::string_view line) {
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

// The next blank-separated word from `at` on ("" at the end).
std::string Next_word(std::string_view text, std::size_t& at) {
    while (at < text.size() && Is_blank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !Is_blank(text[at])) ++at;
    return std::string(text.substr(start, at - start));
}

class Counter {
public:
    Counter(int core, int64_t program_end) : core_(core), program_end_(program_end) {}

    void Read(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (ended_) return;
            Read_line(line);
        }
    }

    int64_t Size() const { return size_; }

private:
    // The statement word is the assembler's own (a directive, an
    // instruction of the core) or a macro the text defined: in the first
    // column it is read as the statement, not as a label.
    bool Is_statement_word(const std::string& lower) const {
        return macros_.contains(lower) || Find_assembler_directive(lower) != nullptr ||
               Is_assembler_word_of_core(core_, lower) || lower == "=" || lower == "endm" || lower == "exitm";
    }

    Assembler_line Parse(std::string_view whole) const {
        const std::string_view text = Without_comment(whole);
        Assembler_line line;
        std::size_t at = 0;
        std::string first = Next_word(text, at);
        if (first.empty()) return line;
        const bool column_0 = !Is_blank(text[0]);
        const bool colon = first.back() == ':';
        if (colon || (column_0 && !Is_statement_word(To_lower(first)))) {
            line.label = To_lower(colon ? first.substr(0, first.size() - 1) : first);
            first = Next_word(text, at);
        }
        // "name=value" written without blanks.
        if (const std::size_t equals = first.find('='); equals != std::string::npos && first != "=") {
            if (line.label.empty()) line.label = To_lower(first.substr(0, equals));
            line.word = "=";
            line.operands = Trim(first.substr(equals + 1)) + std::string(text.substr(at));
            line.operands = Trim(line.operands);
            return line;
        }
        line.word = To_lower(first);
        line.operands = Trim(text.substr(at));
        return line;
    }

    // The units an instruction of the core lays; 0 for any other word.
    int64_t Instruction_units(const std::string& word) const {
        const Instruction_row* row = Find_instruction(word);
        if (row == nullptr) return 0;
        const uint8_t mask = core_ == 12 ? Core_mask_12 : core_ == 18 ? Core_mask_16 : Core_mask_14;
        if ((row->cores & mask) == 0) return 0;
        return core_ == 18 ? row->bytes_16 : 1;
    }

    // The units a statement lays on every assembly: an instruction, or a
    // macro the text defined before.
    int64_t Units_of(const std::string& word) const {
        if (const auto macro = macros_.find(word); macro != macros_.end()) return macro->second;
        return Instruction_units(word);
    }

    // An ORG's address when the operand is a number or a name the text
    // placed in program memory; nullopt for anything else.
    std::optional<int64_t> Org_address(const std::string& operand) const {
        const std::string text = To_lower(Trim(operand));
        if (text.empty()) return std::nullopt;
        if (program_places_.contains(text)) return 0;
        auto digits = [](std::string_view d, int base) -> std::optional<int64_t> {
            if (d.empty() || d.size() > 12) return std::nullopt;
            int64_t value = 0;
            for (char c : d) {
                const int v = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                              : (c >= 'a' && c <= 'f')                       ? c - 'a' + 10
                                                                             : 99;
                if (v >= base) return std::nullopt;
                value = value * base + v;
            }
            return value;
        };
        if (text.starts_with("0x")) return digits(text.substr(2), 16);
        if (text.size() >= 3 && text[1] == '\'' && text.back() == '\'') {
            const std::string_view inner = std::string_view(text).substr(2, text.size() - 3);
            if (text[0] == 'h') return digits(inner, 16);
            if (text[0] == 'd') return digits(inner, 10);
            if (text[0] == 'b') return digits(inner, 2);
            return std::nullopt;
        }
        return digits(text, 10);
    }

    // The least a macro's body lays on every expansion.
    int64_t Body_units(const std::vector<Assembler_line>& body) const {
        int depth = 0;
        int64_t units = 0;
        for (const Assembler_line& line : body) {
            const std::string& w = line.word;
            if (w == "exitm" || w == "org") return 0;
            if (w == "if" || w == "ifdef" || w == "ifndef" || w == "while") ++depth;
            else if ((w == "endif" || w == "endw") && depth > 0) --depth;
            else if (depth == 0) units += Units_of(w);
        }
        return units;
    }

    void Read_line(std::string_view whole) {
        const Assembler_line line = Parse(whole);
        const std::string& w = line.word;
        if (!defining_.empty()) {
            if (w == "macro") ++macro_depth_;
            if (w == "endm" && --macro_depth_ == 0) {
                macros_[defining_] = Body_units(body_);
                defining_.clear();
                body_.clear();
                return;
            }
            body_.push_back(line);
            return;
        }
        if (w == "macro") {
            if (line.label.empty()) return;
            defining_ = line.label;
            macro_depth_ = 1;
            return;
        }
        if (w == "if" || w == "ifdef" || w == "ifndef" || w == "while") {
            ++condition_depth_;
            return;
        }
        if (w == "endif" || w == "endw") {
            if (condition_depth_ > 0) --condition_depth_;
            return;
        }
        if (condition_depth_ > 0) return;
        if (w == "end") {
            ended_ = true;
            return;
        }
        if (w == "org") {
            const std::optional<int64_t> address = Org_address(line.operands);
            in_program_ = address && *address >= 0 && *address < program_end_;
            return;
        }
        // A label, or a name given the address "$", in program memory.
        const bool equate = w == "=" || w == "equ" || w == "set" || w == "variable" || w == "constant";
        if (!line.label.empty() && in_program_ && (!equate || Trim(line.operands) == "$"))
            program_places_.insert(line.label);
        if (equate || !in_program_) return;
        size_ += Units_of(w);
    }

    int core_;
    int64_t program_end_;
    int64_t size_ = 0;
    bool in_program_ = true;
    bool ended_ = false;
    int condition_depth_ = 0;
    std::map<std::string, int64_t> macros_;  // lower-case name -> the units of its body
    std::set<std::string> program_places_;   // lower-case names of program addresses
    std::string defining_;                   // the macro whose body is being read
    int macro_depth_ = 0;
    std::vector<Assembler_line> body_;
};

}  // namespace

int64_t Code_size_at_least(const std::vector<std::string>& library, const std::vector<std::string>& program, int core,
                           int64_t program_end) {
    Counter counter(core, program_end);
    counter.Read(library);
    counter.Read(program);
    return counter.Size();
}

}  // namespace quarlo
