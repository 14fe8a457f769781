#include "source/Instruction_trace.h"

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

void Note_emitted_line(std::string_view line) {
    if (Instruction_trace.Before_line) Instruction_trace.Before_line(line);
    if (Instruction_trace.Capturing) Instruction_trace.Captured.emplace_back(line);
    const std::string word = Instruction_word(line);
    if (word.empty()) return;
    Instruction_trace.Last_instruction_skips = Is_skip_word(word);
    Instruction_trace.Instruction_count += word.find('@') != std::string::npos ? 2 : 1;
    Instruction_trace.Instruction_lines += 1;
}

}  // namespace quarlo
