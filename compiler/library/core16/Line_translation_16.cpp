#include "library/core16/Line_translation_16.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>

#include "library/core14/Library_writer_14.h"
#include "source/Text_utils.h"

namespace quarlo {

namespace {

// One library line taken apart: an optional label from column 0, the
// mnemonic (or directive) and its operands; a comment is dropped.
struct Parsed_line {
    std::string label;
    std::string mnemonic;  // as written
    std::string operands;  // trimmed
    bool equate = false;   // NAME = value, NAME equ value
};

Parsed_line Parse(std::string_view line) {
    Parsed_line parsed;
    if (const auto comment = line.find(';'); comment != std::string_view::npos) line = line.substr(0, comment);
    std::size_t i = 0;
    auto word = [&line, &i] {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])) != 0) ++i;
        const std::size_t start = i;
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])) == 0) ++i;
        return std::string(line.substr(start, i - start));
    };
    if (!line.empty() && std::isspace(static_cast<unsigned char>(line[0])) == 0) parsed.label = word();
    parsed.mnemonic = word();
    parsed.operands = Trim(line.substr(std::min(i, line.size())));
    const std::string lower = To_lower(parsed.mnemonic);
    if (!parsed.label.empty() && (lower == "=" || lower == "equ" || lower.starts_with("="))) parsed.equate = true;
    if (parsed.label.find('=') != std::string::npos) parsed.equate = true;
    return parsed;
}

// Assembler words that place no instruction.
bool Is_directive(const std::string& lower) {
    static const std::set<std::string> words = {
        "if",    "else",  "endif", "ifdef", "ifndef", "org",   "#include", "list",   "nolist", "macro",
        "endm",  "local", "while", "endw",  "exitm",  "cblock", "endc",    "errorlevel", "variable",
        "__config", "config", "end", "radix", "processor", "#define", "noexpand", "expand", "constant",
        "set",   "res",   "messg", "error", "title",  "page",  "space"};
    return words.contains(lower);
}

// The data directives and the bytes they place.
std::optional<uint32_t> Data_bytes(const std::string& lower, std::string_view operands) {
    const bool db = lower == "db" || lower == "de" || lower == "data";
    const bool dw = lower == "dw";
    const bool dt = lower == "dt";
    if (!db && !dw && !dt) return std::nullopt;
    uint32_t items = 0;
    bool quoted = false;
    bool any = false;
    for (char c : operands) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            ++items;
            continue;
        }
        if (c == ',') {
            if (any) ++items;
            any = false;
        } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            any = true;
        }
    }
    if (any) ++items;
    if (dw || dt) return items * 2;
    return (items + 1) / 2 * 2;
}

// Instructions and library macros of more than one program word (the
// library's own macros are defined by the 16-bit writer: f@call is a Call,
// f@jump and go@to a Goto, g@oto a bit test and a Goto).
uint32_t Instruction_bytes(const std::string& lower) {
    static const std::set<std::string> long_words = {"movff", "lfsr", "goto", "call", "f@call", "f@jump", "go@to"};
    if (long_words.contains(lower)) return 4;
    if (lower == "g@oto") return 6;
    if (lower == "set@page" || lower == "chk@slf") return 0;
    return 2;
}

bool Is_number(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal addresses of the registers that are named by address.
struct Register_addresses {
    std::string status, pclath, pcl, fsr;
};

Register_addresses Addresses() {
    Register_addresses a;
    auto cached = [](const char* name) {
        auto found = Library.Register_cache.find(name);
        return found == Library.Register_cache.end() ? std::string("-") : std::to_string(found->second);
    };
    a.status = cached("STATUS");
    a.pclath = cached("PCLATH");
    a.pcl = cached("PCL");
    a.fsr = cached("FSR");
    return a;
}

std::string First_operand(const std::string& operands) {
    return Trim(operands.substr(0, operands.find(',')));
}

bool Names_register(const std::string& operand, const std::string& name, const std::string& address) {
    return To_upper(operand) == name || operand == address;
}

// A line whose instruction is left out on the 16-bit core: PCLATH loads and
// the RAM-bank bits of STATUS (every special register is in the access bank,
// and Goto and Call reach all of program memory).
bool Is_dropped(const std::string& lower, const std::string& operands, const Register_addresses& a) {
    if (lower == "set@page") return true;
    const std::string first = First_operand(operands);
    const bool file_op = lower == "movwf" || lower == "clrf" || lower == "bsf" || lower == "bcf";
    if (file_op && Names_register(first, "PCLATH", a.pclath)) return true;
    if ((lower == "bsf" || lower == "bcf") && Names_register(first, "STATUS", a.status)) {
        const std::string bit = Trim(operands.substr(operands.find(',') + 1));
        const std::string upper = To_upper(bit);
        if (bit == "5" || bit == "6" || bit == "7" || upper == "RP0" || upper == "RP1" || upper == "IRP") return true;
    }
    return false;
}

std::string Joined(const std::string& label, const std::string& mnemonic, const std::string& operands) {
    std::string line = label + "\t" + mnemonic;
    if (!operands.empty()) line += " " + operands;
    return line;
}

// The operands with the 14-bit names of the indirect registers replaced.
std::string Renamed(const std::string& operands) {
    std::string out;
    std::string word;
    auto flush = [&out, &word] {
        const std::string upper = To_upper(word);
        if (upper == "FSR") out += "FSR0L";
        else if (upper == "INDF") out += "INDF0";
        else out += word;
        word.clear();
    };
    for (char c : operands) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '@') {
            word.push_back(c);
        } else {
            flush();
            out.push_back(c);
        }
    }
    flush();
    return out;
}

// A relative jump "$ + n" / "$ - n" (n in 14-bit words), or nothing.
std::optional<int> Relative_words(const std::string& operands) {
    std::string compact;
    for (char c : operands)
        if (std::isspace(static_cast<unsigned char>(c)) == 0) compact.push_back(c);
    if (compact == "$") return 0;
    if (compact.size() < 3 || compact[0] != '$' || (compact[1] != '+' && compact[1] != '-')) return std::nullopt;
    const std::string digits = compact.substr(2);
    if (!Is_number(digits)) return std::nullopt;
    const int n = std::atoi(digits.c_str());
    return compact[1] == '+' ? n : -n;
}

// One line translated on its own; the jumps are settled by Translate_lines_16.
std::vector<std::string> Translate_one(std::string_view line, const Register_addresses& a) {
    const Parsed_line p = Parse(line);
    if (p.equate || p.mnemonic.empty()) return {std::string(line)};
    const std::string lower = To_lower(p.mnemonic);
    if (Is_directive(lower) || Data_bytes(lower, p.operands)) return {std::string(line)};
    if (Is_dropped(lower, p.operands, a)) {
        if (p.label.empty()) return {};
        return {p.label};
    }
    const std::string ops = Renamed(p.operands);
    if (lower == "rlf") return {Joined(p.label, "rlcf", ops)};
    if (lower == "rrf") return {Joined(p.label, "rrcf", ops)};
    if (lower == "clrw") return {Joined(p.label, "clrf", "WREG")};
    if (lower == "movfw") return {Joined(p.label, "movf", ops + ",W")};
    if (lower == "f@call") return {Joined(p.label, "call", ops)};
    if (lower == "f@jump") return {Joined(p.label, "goto", ops)};
    if (ops == p.operands) return {std::string(line)};
    return {Joined(p.label, p.mnemonic, ops)};
}

// FSR0L by its name on either core or by its address.
bool Names_fsr_low(const std::string& operand, const Register_addresses& a) {
    const std::string upper = To_upper(operand);
    return upper == "FSR0L" || upper == "FSR" || operand == a.fsr;
}

// A translated block that loads FSR0L (movwf, clrf, setf, movff) and never
// FSR0H: its indexed accesses reach whatever bank FSR0H was left at.
void Find_partial_fsr_loads(const std::vector<std::vector<std::string>>& out, const Register_addresses& a,
                            std::vector<std::string>& faults) {
    std::vector<std::string> low_loads;
    bool high_loaded = false;
    for (const auto& group : out)
        for (const auto& line : group) {
            const Parsed_line p = Parse(line);
            const std::string lower = To_lower(p.mnemonic);
            const std::string target = lower == "movff" ? Trim(p.operands.substr(p.operands.find(',') + 1))
                                                        : First_operand(p.operands);
            const bool load = lower == "movwf" || lower == "clrf" || lower == "setf" || lower == "movff";
            if (lower == "lfsr" && First_operand(p.operands) == "0") high_loaded = true;
            if (!load) continue;
            if (To_upper(target) == "FSR0H") high_loaded = true;
            if (Names_fsr_low(target, a)) low_loads.push_back(Trim(line));
        }
    if (high_loaded) return;
    for (const auto& line : low_loads) faults.push_back("'" + line + "' loads FSR0L without FSR0H");
}

}  // namespace

Line_fields_16 Fields_of_line_16(const std::string& line) {
    Line_fields_16 fields;
    std::size_t start = 0;
    if (!line.empty() && line[0] != '\t' && line[0] != ' ') start = line.find_first_of(" \t");
    if (start != std::string::npos) start = line.find_first_not_of(" \t", start);
    if (start == std::string::npos) return fields;
    fields.mnemonic = start;
    fields.mnemonic_end = line.find_first_of(" \t", start);
    if (fields.mnemonic_end != std::string::npos) fields.operands = line.find_first_not_of(" \t", fields.mnemonic_end);
    return fields;
}

bool Is_skip_16(std::string_view mnemonic) {
    const std::string upper = To_upper(std::string(mnemonic));
    return upper.starts_with("BTFS") || upper == "DECFSZ" || upper == "INCFSZ" || upper == "DCFSNZ" ||
           upper == "INFSNZ" || upper.starts_with("SKP") || upper.starts_with("CPFS") || upper == "TSTFSZ";
}

std::vector<std::string> Translate_line_16(std::string_view line) { return Translate_one(line, Addresses()); }

uint32_t Line_bytes_16(std::string_view line) {
    const Parsed_line p = Parse(line);
    if (p.equate || p.mnemonic.empty()) return 0;
    const std::string lower = To_lower(p.mnemonic);
    if (Is_directive(lower)) return 0;
    if (auto bytes = Data_bytes(lower, p.operands)) return *bytes;
    return Instruction_bytes(lower);
}

void Translate_lines_16(std::vector<std::string>& lines, std::size_t from, std::vector<std::string>* faults) {
    const Register_addresses a = Addresses();
    const std::size_t count = lines.size() - from;
    // Each source line: its 14-bit words, its translation and its bytes.
    std::vector<std::vector<std::string>> out(count);
    std::vector<int> words(count, 0);
    std::vector<uint32_t> bytes(count, 0);
    std::set<std::string> labels;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = lines[from + i];
        const Parsed_line p = Parse(line);
        if (!p.label.empty() && !p.equate) labels.insert(To_lower(p.label));
        words[i] = Line_bytes_16(line) > 0 ? 1 : 0;
        out[i] = Translate_one(line, a);
    }
    // A "movlw high X" that fed a dropped PCLATH load goes with it.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Parsed_line p = Parse(lines[from + i]);
        if (To_lower(p.mnemonic) != "movlw" || !To_lower(p.operands).starts_with("high")) continue;
        const Parsed_line next = Parse(lines[from + i + 1]);
        if (words[i + 1] == 1 && out[i + 1].size() <= 1 && To_lower(next.mnemonic) == "movwf" &&
            Is_dropped("movwf", next.operands, a))
            out[i] = p.label.empty() ? std::vector<std::string>{} : std::vector<std::string>{p.label};
    }
    // A dropped line that a skip guarded becomes a nop, so the skip still
    // passes over one instruction and not over the next one.
    std::size_t previous = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (words[i] == 0) continue;
        uint32_t kept = 0;
        for (const auto& line : out[i]) kept += Line_bytes_16(line);
        if (kept == 0 && previous < count && Is_skip_16(Parse(lines[from + previous]).mnemonic))
            out[i] = {Joined(Parse(lines[from + i]).label, "nop", "")};
        previous = i;
    }
    // FSR loaded from a constant: "movlw X" / "movwf FSR" sets the whole of
    // FSR0 ("lfsr 0,X"), W keeps X. The low byte alone would leave FSR0H as
    // the last indexed access left it.
    previous = count;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const bool guarded = previous < count && Is_skip_16(Parse(lines[from + previous]).mnemonic);
        if (words[i] != 0) previous = i;
        if (guarded || out[i].size() != 1 || out[i + 1].size() != 1) continue;
        const Parsed_line load = Parse(out[i][0]);
        const Parsed_line store = Parse(out[i + 1][0]);
        if (To_lower(load.mnemonic) != "movlw" || To_lower(store.mnemonic) != "movwf") continue;
        if (!store.label.empty() || !Names_fsr_low(First_operand(store.operands), a)) continue;
        out[i] = {Joined(load.label, "lfsr", "0," + load.operands)};
        out[i + 1] = {Joined(store.label, "movlw", load.operands)};
    }
    // Jumps: relative ones count bytes, jumps to labels of these lines are
    // relative branches, the others reach all of program memory.
    for (std::size_t i = 0; i < count; ++i) {
        if (out[i].size() != 1) continue;
        const Parsed_line p = Parse(out[i][0]);
        const std::string lower = To_lower(p.mnemonic);
        if (lower != "goto" && lower != "call") continue;
        const bool is_goto = lower == "goto";
        if (Relative_words(p.operands)) {
            // A relative branch of two bytes; its distance is set below.
            out[i] = {Joined(p.label, is_goto ? "bra" : "rcall", "$")};
            continue;
        }
        if (labels.contains(To_lower(p.operands))) out[i] = {Joined(p.label, is_goto ? "bra" : "rcall", p.operands)};
    }
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = 0;
        for (const auto& line : out[i]) bytes[i] += Line_bytes_16(line);
    }
    // Now the byte distances of the relative jumps.
    for (std::size_t i = 0; i < count; ++i) {
        const Parsed_line original = Parse(lines[from + i]);
        const std::string lower = To_lower(original.mnemonic);
        if (lower != "goto" && lower != "call") continue;
        const auto rel = Relative_words(original.operands);
        if (!rel) continue;
        int32_t distance = 0;
        std::size_t target = i;
        int left = *rel;
        while (left > 0 && target < count) {
            left -= words[target];
            distance += static_cast<int32_t>(bytes[target]);
            ++target;
        }
        while (left < 0 && target > 0) {
            --target;
            left += words[target];
            distance -= static_cast<int32_t>(bytes[target]);
        }
        if (left != 0 && faults != nullptr)
            faults->push_back("'" + Trim(lines[from + i]) + "' jumps out of its block");
        const std::string offset = distance < 0 ? "$ - " + std::to_string(-distance) : "$ + " + std::to_string(distance);
        out[i] = {Joined(original.label, lower == "goto" ? "bra" : "rcall", offset)};
    }
    if (faults != nullptr) Find_partial_fsr_loads(out, a, *faults);
    std::vector<std::string> result(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(from));
    for (auto& group : out)
        for (auto& line : group) result.push_back(std::move(line));
    lines = std::move(result);
}

void Translate_library_lines_16(std::size_t first_line) {
    std::vector<std::string> lines = Library.Lines.lines();
    std::vector<std::string> faults;
    Translate_lines_16(lines, first_line, &faults);
    // A line the translation cannot carry is refused: the routine would
    // assemble and run wrong.
    for (const auto& fault : faults)
        Library_failure("\tThe runtime library routine text cannot be written for the 16-bit core: " + fault + ".");
    while (Library.Lines.size() > first_line) Library.Lines.erase(Library.Lines.size() - 1);
    for (std::size_t i = first_line; i < lines.size(); ++i) Library.Lines.append(std::move(lines[i]));
}

}  // namespace quarlo
