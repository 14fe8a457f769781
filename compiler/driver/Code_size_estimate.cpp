#include "driver/Code_size_estimate.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "writer/Bank_selection.h"
#include "writer/Mnemonics.h"

namespace quarlo {

namespace {

// The count reads every line the compiler wrote (tens of thousands for a
// program of a few thousand lines) while the compile waits: a line is read
// in place, as views into its text, and its statement word is looked up once,
// with no copy of the line or the word. A word of up to 8 characters (every
// instruction, directive and library macro) is looked up by its letters
// packed into one number, in lower case.

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

constexpr std::size_t Packed_letters = 8;

uint64_t Packed(std::string_view word) {
    uint64_t key = 0;
    for (char c : word) key = (key << 8) | static_cast<unsigned char>(Lower(c));
    return key;
}

struct Hash_ignoring_case {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        std::size_t hash = 14695981039346656037ull;
        for (char c : text) hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
        return hash;
    }
};

struct Equal_ignoring_case {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Lower(a[i]) != Lower(b[i])) return false;
        return true;
    }
};

// What a word in the statement place means to the count.
enum class Word_role : uint8_t {
    other,        // a directive that lays nothing the count knows
    lays,         // an instruction of the core, or a macro the text defined: `units`
    macro,        // MACRO
    endm,         // ENDM
    exitm,        // EXITM
    condition,    // IF, IFDEF, IFNDEF, WHILE: a block that may lay nothing
    block_end,    // ENDIF, ENDW
    end,          // END
    org,          // ORG
    equate,       // =, EQU, SET, VARIABLE, CONSTANT: names a value
};

struct Word_row {
    Word_role role = Word_role::other;
    int64_t units = 0;
};

// Statement words, compared without regard to case: a word of the table is
// the statement in the first column, never a label.
class Word_table {
public:
    // `key`: the word's letters packed, when it has at most 8.
    const Word_row* Find(std::string_view word, uint64_t key) const {
        if (word.size() <= Packed_letters) {
            const auto found = short_words_.find(key);
            return found == short_words_.end() ? nullptr : &found->second;
        }
        const auto found = long_words_.find(word);
        return found == long_words_.end() ? nullptr : &found->second;
    }
    const Word_row* Find(std::string_view word) const { return Find(word, Packed(word)); }
    // The row of the word, added as `row` when the table has none.
    Word_row& Row(std::string_view word, Word_row row = {}) {
        if (word.size() <= Packed_letters) return short_words_.try_emplace(Packed(word), row).first->second;
        return long_words_.try_emplace(std::string(word), row).first->second;
    }

private:
    std::unordered_map<uint64_t, Word_row> short_words_;
    std::unordered_map<std::string, Word_row, Hash_ignoring_case, Equal_ignoring_case> long_words_;
};

// The words gpasm reads as its own on a core, with what each lays.
Word_table Words_of_core(int core) {
    Word_table words;
    for (const std::string& word : Assembler_words_of_core(core)) words.Row(word);
    const uint8_t mask = core == 12 ? Core_mask_12 : core == 18 ? Core_mask_16 : Core_mask_14;
    // A page macro of the library lays what the library's definition of it
    // says.
    for (const Instruction_row& row : Instruction_table())
        if ((row.cores & mask) != 0 && !row.library_macro)
            words.Row(row.mnemonic) = {Word_role::lays, core == 18 ? row.bytes_16 : 1};
    const std::pair<const char*, Word_role> roles[] = {
        {"macro", Word_role::macro},      {"endm", Word_role::endm},         {"exitm", Word_role::exitm},
        {"if", Word_role::condition},     {"ifdef", Word_role::condition},   {"ifndef", Word_role::condition},
        {"while", Word_role::condition},  {"endif", Word_role::block_end},   {"endw", Word_role::block_end},
        {"end", Word_role::end},          {"org", Word_role::org},           {"=", Word_role::equate},
        {"equ", Word_role::equate},       {"set", Word_role::equate},        {"variable", Word_role::equate},
        {"constant", Word_role::equate}};
    for (const auto& [word, role] : roles) words.Row(word) = {role, 0};
    return words;
}

// Each core's table, built the first time a count on that core asks.
const Word_table& Words_of(int core) {
    if (core == 12) {
        static const Word_table words_12 = Words_of_core(12);
        return words_12;
    }
    if (core == 18) {
        static const Word_table words_18 = Words_of_core(18);
        return words_18;
    }
    static const Word_table words_14 = Words_of_core(14);
    return words_14;
}

// One line as the assembler reads it: a label (a word in the first column
// that is not the statement itself, or a word ending in ':'), the statement
// word with its row (nullptr for a word of no meaning to the count) and the
// text after it; views into the line. The comment is cut off the operand
// text only when a statement reads it (ORG, an equate): most lines are an
// instruction, read no further than its word.
struct Assembler_line {
    std::string_view label;
    std::string_view word;
    const Word_row* row = nullptr;
    std::string_view rest;

    Word_role Role() const { return row == nullptr ? Word_role::other : row->role; }
    int64_t Units() const { return row != nullptr && row->role == Word_role::lays ? row->units : 0; }
    std::string_view Operands() const;
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Is_blank(text.back())) text.remove_suffix(1);
    return text;
}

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

std::string_view Assembler_line::Operands() const { return Trimmed(Without_comment(rest)); }

// A blank-separated word of a line, with what reading it noted: its
// letters packed (when it has at most 8), an '=' in it, and a quote, which
// may hide a ';' that is no comment (the caller then reads the line whole).
struct Scanned_word {
    std::string_view text;
    uint64_t key = 0;
    bool equals = false;
};

// The next word from `at` on ("" at the end, or at a comment).
Scanned_word Next_word(std::string_view text, std::size_t& at, bool& quoted) {
    while (at < text.size() && Is_blank(text[at])) ++at;
    Scanned_word word;
    const std::size_t start = at;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (Is_blank(c) || c == ';') break;
        if (c == '"' || c == '\'') quoted = true;
        if (c == '=') word.equals = true;
        word.key = (word.key << 8) | static_cast<unsigned char>(Lower(c));
    }
    word.text = text.substr(start, at - start);
    return word;
}

// Where the first line break of the text is (npos: none).
std::size_t Line_break(std::string_view text) {
    return std::min(text.find('\n'), text.find('\r'));
}

// "ram_bank", the name a bank line gives a value.
std::string_view Bank_name() { return Bank_line.substr(0, Bank_line.find(' ')); }

class Counter {
public:
    Counter(int core, int64_t program_end) : words_(Words_of(core)), program_end_(program_end) {
        const auto table = Instruction_table();
        row_units_.reserve(table.size());
        for (const Instruction_row& row : table) {
            const Word_row* word = words_.Find(row.mnemonic);
            row_units_.push_back(word != nullptr && word->role == Word_role::lays ? word->units : -1);
        }
        bank_name_is_word_ = words_.Find(Bank_name()) != nullptr;
    }

    // Each element of the list may hold several lines (a text appended as
    // one piece): every line break starts a line, as in the file. The
    // elements `written` names, in the order of the list, are lines the
    // instruction writer wrote.
    void Read(const std::vector<std::string>& lines, std::span<const Written_line> written = {}) {
        auto next = written.begin();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string& text = lines[index];
            while (next != written.end() && next->line < index) ++next;
            if (next != written.end() && next->line == index && Read_written(text, next->row)) continue;
            std::string_view rest = text;
            while (!ended_) {
                const std::size_t brk = Line_break(rest);
                Read_line(rest.substr(0, brk));
                if (brk == std::string_view::npos) break;
                rest.remove_prefix(brk + (rest.substr(brk, 2) == "\r\n" ? 2 : 1));
            }
            if (ended_) return;
        }
    }

    int64_t Size() const { return size_; }

private:
    // A line of the writer's, read as Read_line reads it; false (left to
    // Read_line) when the line does not read as the writer wrote it. The
    // output list keeps a line to an element.
    bool Read_written(std::string_view text, const Instruction_row* row) {
        return row == nullptr ? Is_bank_line(text) : Read_instruction(text, *row);
    }

    // "\t", the mnemonic, then nothing or a blank and the operands: its
    // row's units, outside a macro's body.
    bool Read_instruction(std::string_view text, const Instruction_row& row) {
        const std::string_view mnemonic = row.mnemonic;
        const int64_t units = row_units_[static_cast<std::size_t>(&row - Instruction_table().data())];
        if (units < 0 || !defining_.empty() || text.size() <= mnemonic.size() || text[0] != '\t' ||
            text.compare(1, mnemonic.size(), mnemonic) != 0 ||
            (text.size() > mnemonic.size() + 1 && text[mnemonic.size() + 1] != ' '))
            return false;
        if (condition_depth_ == 0 && in_program_) size_ += units;
        return true;
    }

    // "ram_bank = " and a number: a name given a value that is not "$",
    // which changes nothing wherever it stands, unless the text made
    // "ram_bank" a word of its own.
    bool Is_bank_line(std::string_view text) const {
        return !bank_name_is_word_ && text.size() > Bank_line.size() && text.starts_with(Bank_line) &&
               text[Bank_line.size()] >= '0' && text[Bank_line.size()] <= '9';
    }

    const Word_row* Row_of(const Scanned_word& word) const {
        return word.text.empty() ? nullptr : words_.Find(word.text, word.key);
    }

    Assembler_line Parse(std::string_view whole) const {
        bool quoted = false;
        Assembler_line line = Parse_words(whole, quoted);
        return quoted ? Parse_words(Without_comment(whole), quoted) : line;
    }

    Assembler_line Parse_words(std::string_view text, bool& quoted) const {
        Assembler_line line;
        std::size_t at = 0;
        Scanned_word first = Next_word(text, at, quoted);
        if (first.text.empty()) return line;
        const bool colon = first.text.back() == ':';
        const Word_row* row = colon ? nullptr : Row_of(first);
        if (colon || (!Is_blank(text[0]) && row == nullptr)) {
            line.label = colon ? first.text.substr(0, first.text.size() - 1) : first.text;
            first = Next_word(text, at, quoted);
            row = nullptr;
        }
        // "name=value" written without blanks.
        if (first.equals && first.text != "=") {
            const std::size_t equals = first.text.find('=');
            if (line.label.empty()) line.label = first.text.substr(0, equals);
            line.word = "=";
            line.row = words_.Find(line.word);
            line.rest = text.substr(static_cast<std::size_t>(first.text.data() - text.data()) + equals + 1);
            return line;
        }
        line.word = first.text;
        line.row = row != nullptr ? row : Row_of(first);
        line.rest = text.substr(at);
        return line;
    }

    // An ORG's address when the operand is a number or a name the text
    // placed in program memory; nullopt for anything else.
    std::optional<int64_t> Org_address(std::string_view operand) const {
        const std::string text = To_lower(Trimmed(operand));
        if (text.empty()) return std::nullopt;
        for (std::string_view place : program_places_)
            if (Equal_ignore_case(place, text)) return 0;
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
    static int64_t Body_units(const std::vector<Assembler_line>& body) {
        int depth = 0;
        int64_t units = 0;
        for (const Assembler_line& line : body) {
            const Word_role role = line.Role();
            if (role == Word_role::exitm || role == Word_role::org) return 0;
            if (role == Word_role::condition) ++depth;
            else if (role == Word_role::block_end && depth > 0) --depth;
            else if (depth == 0) units += line.Units();
        }
        return units;
    }

    // A macro the text defined lays its body's units where it is named; in
    // the first column its name is the statement, not a label. It takes the
    // place of an instruction of the same name (never of a directive).
    void Define_macro(const std::string& name, int64_t units) {
        Word_row& row = words_.Row(name, {Word_role::lays, units});
        if (row.role == Word_role::lays || row.role == Word_role::other) row = {Word_role::lays, units};
        // The writer's lines of that name now lay the macro's body.
        if (const Instruction_row* instruction = Find_instruction(name))
            row_units_[static_cast<std::size_t>(instruction - Instruction_table().data())] = -1;
        if (Equal_ignore_case(name, Bank_name())) bank_name_is_word_ = true;
    }

    void Read_line(std::string_view whole) {
        const Assembler_line line = Parse(whole);
        if (line.word.empty() && line.label.empty()) return;
        const Word_role role = line.Role();
        if (!defining_.empty()) {
            if (role == Word_role::macro) ++macro_depth_;
            if (role == Word_role::endm && --macro_depth_ == 0) {
                Define_macro(defining_, Body_units(body_));
                defining_.clear();
                body_.clear();
                return;
            }
            body_.push_back(line);
            return;
        }
        switch (role) {
            case Word_role::macro:
                if (line.label.empty()) return;
                defining_ = std::string(line.label);
                macro_depth_ = 1;
                return;
            case Word_role::condition:
                ++condition_depth_;
                return;
            case Word_role::block_end:
                if (condition_depth_ > 0) --condition_depth_;
                return;
            default:
                break;
        }
        if (condition_depth_ > 0) return;
        if (role == Word_role::end) {
            ended_ = true;
            return;
        }
        if (role == Word_role::org) {
            const std::optional<int64_t> address = Org_address(line.Operands());
            in_program_ = address && *address >= 0 && *address < program_end_;
            return;
        }
        // A label, or a name given the address "$", in program memory.
        const bool equate = role == Word_role::equate;
        if (!line.label.empty() && in_program_ && (!equate || line.Operands() == "$"))
            program_places_.push_back(line.label);
        if (equate || !in_program_) return;
        size_ += line.Units();
    }

    Word_table words_;  // the core's words, and the macros the text defined
    std::vector<int64_t> row_units_;  // what each row of the instruction table lays (-1: read its lines)
    bool bank_name_is_word_ = false;  // "ram_bank" is an instruction, a directive or a macro
    int64_t program_end_;
    int64_t size_ = 0;
    bool in_program_ = true;
    bool ended_ = false;
    int condition_depth_ = 0;
    std::vector<std::string_view> program_places_;  // names of program addresses (views into the lines)
    std::string defining_;                          // the macro whose body is being read
    int macro_depth_ = 0;
    std::vector<Assembler_line> body_;  // its lines so far (views into the lines)
};

}  // namespace

int64_t Code_size_at_least(const std::vector<std::string>& library, const std::vector<std::string>& program, int core,
                           int64_t program_end, std::span<const Written_line> written) {
    Counter counter(core, program_end);
    counter.Read(library);
    counter.Read(program, written);
    return counter.Size();
}

}  // namespace quarlo
