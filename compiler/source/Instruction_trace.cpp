#include "source/Instruction_trace.h"

#include <algorithm>
#include <array>

namespace quarlo {

Instruction_trace_state Instruction_trace;

std::string Instruction_word(std::string_view line) {
    if (line.empty() || (line[0] != ' ' && line[0] != '\t')) return "";
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string word;
    for (; i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ';'; ++i)
        word += static_cast<char>(line[i] >= 'A' && line[i] <= 'Z' ? line[i] - 'A' + 'a' : line[i]);
    return word;
}

bool Is_skip_word(std::string_view word) {
    static constexpr std::array<std::string_view, 16> skips = {
        "btfss", "btfsc", "decfsz", "incfsz", "tstfsz", "cpfseq", "cpfsgt", "cpfslt",
        "infsnz", "dcfsnz", "skpc", "skpnc", "skpz", "skpnz", "skpdc", "skpndc"};
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view skip : skips)
        if (skip == lower) return true;
    return false;
}

namespace {

// A line after which the page bits may not be the code's own: a call (its
// routine leaves its own page's), page bits set for a jump a skip may pass
// over, an ORG, a write to PCLATH (its name before any comment).
bool Moves_page_bits(const std::string& word, std::string_view line) {
    static constexpr std::array<std::string_view, 7> moving = {"call", "f@call", "lcall", "set@page",
                                                                "pagesel", "pageselw", "org"};
    if (std::find(moving.begin(), moving.end(), word) != moving.end()) return true;
    const std::string_view code = line.substr(0, line.find(';'));
    constexpr std::string_view pclath = "PCLATH";
    const auto same = [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; };
    return std::search(code.begin(), code.end(), pclath.begin(), pclath.end(), same) != code.end();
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
    Instruction_trace.Instruction_count += word.find('@') != std::string::npos ? 2 : 1;
    Instruction_trace.Instruction_lines += 1;
}

}  // namespace quarlo
