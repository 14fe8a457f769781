#include "source/Instruction_trace.h"

#include <array>

#include "source/Scanner.h"
#include "source/Text_utils.h"

namespace quarlo {

Instruction_trace_state Instruction_trace;

namespace {

Assembler_word_reader Word_reader = nullptr;

Assembler_word_reading Read_word(std::string_view word) {
    if (Word_reader != nullptr) return Word_reader(word);
    if (word.find('@') != std::string_view::npos) return {};
    return {.kind = Assembler_word::instruction, .instructions = 1};
}

// A character of a name the assembler reads: a label, an instruction, a
// directive (#include), a macro of the library (F@Call).
constexpr std::array<bool, 256> Word_chars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                             (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '#' ||
                                             c == '.' || c == '?';
    return chars;
}();

bool Is_word_char(char c) { return Word_chars[static_cast<unsigned char>(c)]; }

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

namespace {

// A line read as the assembler reads it: its instruction word (a label
// before it left out) and that word's reading, each word looked up once.
struct Line_reading {
    std::string_view text;  // the line from its instruction word on; "" for a line without one
    std::string_view word;
    Assembler_word_reading reading;
};

Line_reading Read_line(std::string_view line) {
    if (line.empty() || line[0] == ';') return {};
    std::size_t at = 0;
    const auto from_word = [&](std::string_view word, const Assembler_word_reading& reading) {
        return Line_reading{.text = line.substr(at - word.size()), .word = word, .reading = reading};
    };
    if (Is_blank(line[0])) {
        const std::string_view word = Next_word(line, at, false);
        if (word.empty()) return {};
        const Assembler_word_reading reading = Read_word(word);
        if (reading.kind == Assembler_word::no_code) return {};
        return from_word(word, reading);
    }
    // From column 0: the core's own word, or a label and the word after it.
    if (Word_reader == nullptr) return {};
    const std::string_view first = Next_word(line, at, true);
    const Assembler_word_reading first_reading = Read_word(first);
    switch (first_reading.kind) {
        case Assembler_word::instruction:
        case Assembler_word::several: return {.text = line, .word = first, .reading = first_reading};
        case Assembler_word::no_code: return {};
        case Assembler_word::unknown: break;
    }
    const std::string_view word = Next_word(line, at, false);
    if (word.empty() || !Is_name_start(word[0])) return {};
    const Assembler_word_reading reading = Read_word(word);
    if (reading.kind == Assembler_word::no_code) return {};
    return from_word(word, reading);
}

}  // namespace

std::string_view Instruction_text(std::string_view line) { return Read_line(line).text; }

std::string Instruction_word(std::string_view line) { return To_lower(Read_line(line).word); }

bool Is_skip_word(std::string_view word) { return Read_word(word).skips; }

namespace {

// A line after which the page bits may not be the code's own: a call (its
// routine leaves its own page's), page bits set for a jump a skip may pass
// over, an ORG, a write to PCLATH (its name before any comment). A line of
// the program's own is read further where it is written (by the address
// its operand names, Writes_page_bits), since it may write the page bits
// by any name or number, or through a macro of its own.
bool Moves_page_bits(std::string_view word, std::string_view line) {
    static constexpr std::array<std::string_view, 7> moving = {"call", "f@call", "lcall", "set@page",
                                                                "pagesel", "pageselw", "org"};
    for (std::string_view moves : moving)
        if (moves.size() == word.size() && Equal_ignore_case(word, moves)) return true;
    return Contains_ignore_case(line.substr(0, line.find(';')), "PCLATH");
}

// A word that always leaves for its destination (a jump, a return, the
// 12-bit gosub macro, which comes back through a jump), as the instruction
// table's transfer column says.
bool Always_jumps(const Assembler_word_reading& reading) { return reading.leaves; }

}  // namespace

void Note_emitted_line(std::string_view line) {
    if (Instruction_trace.Before_line) Instruction_trace.Before_line(line);
    if (Instruction_trace.Capturing) Instruction_trace.Captured.emplace_back(line);
    Line_reading read;
    if (Instruction_trace.Next_word_known) {
        read = {.text = line, .word = Instruction_trace.Next_word, .reading = Instruction_trace.Next_reading};
        Instruction_trace.Next_word_known = false;
    } else {
        read = Read_line(line);
    }
    if (read.word.empty()) return;
    const std::string_view word = read.word;
    if (Instruction_trace.Pages_traced) {
        if (Moves_page_bits(word, line))
            Instruction_trace.Page_bits_moved = true;
        else if (Always_jumps(read.reading) && !Instruction_trace.Last_instruction_skips)
            Instruction_trace.Page_bits_moved = false;
    }
    // An ORG moves the code on and is no instruction: code that left before
    // it still ends with its leave.
    if (Equal_ignore_case(word, "org")) return;
    Instruction_trace.Last_instruction_skips = read.reading.skips;
    Instruction_trace.Instruction_count += read.reading.instructions;
    Instruction_trace.Instruction_lines += 1;
}

}  // namespace quarlo
