#include "source/Instruction_trace.h"

#include <algorithm>
#include <array>

#include "source/Scanner.h"
#include "source/Text_utils.h"

namespace quarlo {

Instruction_trace_state Instruction_trace;

namespace {

Assembler_word_reader Word_reader = nullptr;

Assembler_word Kind_of(std::string_view word) {
    if (Word_reader != nullptr) return Word_reader(word);
    return word.find('@') != std::string_view::npos ? Assembler_word::unknown : Assembler_word::instruction;
}

// A character of a name the assembler reads: a label, an instruction, a
// directive (#include), a macro of the library (F@Call).
bool Is_word_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '#' || c == '.' || c == '?';
}

// The word at `at` (after blanks), its name characters only ("tblrd" of
// "tblrd*+"); in column 0 a label's colon after it is stepped over. `at`
// ends after it.
std::string_view Next_word(std::string_view line, std::size_t& at, bool label_colon) {
    while (at < line.size() && Is_blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && Is_word_char(line[at])) ++at;
    const std::string_view word = line.substr(start, at - start);
    if (label_colon && at < line.size() && line[at] == ':') ++at;
    return word;
}

}  // namespace

void Install_assembler_word_reader(Assembler_word_reader reader) { Word_reader = reader; }

std::string_view Instruction_text(std::string_view line) {
    if (line.empty() || line[0] == ';') return {};
    std::size_t at = 0;
    if (Is_blank(line[0])) {
        const std::string_view word = Next_word(line, at, false);
        if (word.empty() || Kind_of(word) == Assembler_word::no_code) return {};
        return line.substr(at - word.size());
    }
    // From column 0: the core's own word, or a label and the word after it.
    if (Word_reader == nullptr) return {};
    const std::string_view first = Next_word(line, at, true);
    switch (Kind_of(first)) {
        case Assembler_word::instruction:
        case Assembler_word::several: return line;
        case Assembler_word::no_code: return {};
        case Assembler_word::unknown: break;
    }
    const std::string_view word = Next_word(line, at, false);
    if (word.empty() || !Is_name_start(word[0]) || Kind_of(word) == Assembler_word::no_code) return {};
    return line.substr(at - word.size());
}

std::string Instruction_word(std::string_view line) {
    const std::string_view text = Instruction_text(line);
    std::size_t at = 0;
    return To_lower(Next_word(text, at, false));
}

bool Is_skip_word(std::string_view word) {
    static constexpr std::array<std::string_view, 16> skips = {
        "btfss", "btfsc", "decfsz", "incfsz", "tstfsz", "cpfseq", "cpfsgt", "cpfslt",
        "infsnz", "dcfsnz", "skpc", "skpnc", "skpz", "skpnz", "skpdc", "skpndc"};
    const std::string lower = To_lower(word);
    for (std::string_view skip : skips)
        if (skip == lower) return true;
    return false;
}

namespace {

// A line after which the page bits may not be the code's own: a call (its
// routine leaves its own page's), page bits set for a jump a skip may pass
// over, an ORG, a write to PCLATH (its name before any comment). A line of
// the program's own is read further where it is written (by the address
// its operand names, Writes_page_bits), since it may write the page bits
// by any name or number, or through a macro of its own.
bool Moves_page_bits(const std::string& word, std::string_view line) {
    static constexpr std::array<std::string_view, 7> moving = {"call", "f@call", "lcall", "set@page",
                                                                "pagesel", "pageselw", "org"};
    if (std::find(moving.begin(), moving.end(), word) != moving.end()) return true;
    return To_upper(line.substr(0, line.find(';'))).find("PCLATH") != std::string::npos;
}

// A word that always leaves for its destination (a jump, a return, the
// 12-bit gosub macro, which comes back through a jump).
bool Always_jumps(const std::string& word) {
    static constexpr std::array<std::string_view, 9> jumps = {"goto",   "f@jump", "bra",   "lgoto", "return",
                                                              "retlw",  "retfie", "reset", "gosub"};
    return std::find(jumps.begin(), jumps.end(), word) != jumps.end();
}

}  // namespace

void Note_emitted_line(std::string_view line) {
    if (Instruction_trace.Before_line) Instruction_trace.Before_line(line);
    if (Instruction_trace.Capturing) Instruction_trace.Captured.emplace_back(line);
    const std::string word = Instruction_word(line);
    if (word.empty()) return;
    if (Moves_page_bits(word, line)) Instruction_trace.Page_bits_moved = true;
    else if (Always_jumps(word) && !Instruction_trace.Last_instruction_skips) Instruction_trace.Page_bits_moved = false;
    // An ORG moves the code on and is no instruction: code that left before
    // it still ends with its leave.
    if (word == "org") return;
    Instruction_trace.Last_instruction_skips = Is_skip_word(word);
    Instruction_trace.Instruction_count += Kind_of(word) == Assembler_word::instruction ? 1 : 2;
    Instruction_trace.Instruction_lines += 1;
}

}  // namespace quarlo
