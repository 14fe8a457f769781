#include "library/core16/Line_translation_16.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>

#include "library/common/Library_file.h"
#include "source/Text_utils.h"
#include "writer/Mnemonics.h"

namespace quarlo {

namespace {

bool Is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Where `wanted` first stands in `text` outside quotes ("..." and '...', a
// backslash escaping the next character inside them); npos if nowhere.
std::size_t Find_outside_quotes(std::string_view text, char wanted) {
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == '\\') ++i;
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == wanted) {
            return i;
        }
    }
    return std::string_view::npos;
}

constexpr Pic18_form_16 Forms[] = {
    // The program code's jumps and calls (the generators write them on
    // every core): each one instruction, so a skip before it skips it whole.
    {"f@call", "dest", "\tcall dest", 4, true, true},
    {"f@jump", "dest", "\tgoto dest", 4, true, true},
    {"go@to", "dest", "\tgoto dest", 4, true, false},
    // The jump after a test carried in STATUS bit 3 (the tested register
    // needed BSR): taken when the bit is set.
    {"g@oto", "dest", "\tbtfsc {STATUS},3\n\tgoto dest", 6, true, false},
    // Before a test and its jump: a jump to the macro's own address (a loop
    // waiting on a bit) clears the watchdog on each turn. Program code only.
    {"chk@slf", "dest", "\tif (dest == $)\n\tclrwdt\n\tendif", 0, true, false, true},
    // Nothing: there are no code pages.
    {"set@page", "dest", "", 0, true, true},
    {"movfw", "reg", "\tmovf reg,W", 2, true, true},
    {"rlf", "reg,dest", "\trlcf reg,dest", 2, true, true},
    {"rrf", "reg,dest", "\trrcf reg,dest", 2, true, true},
    {"clrw", "", "\tclrf WREG", 2, false, true},
};

std::optional<uint32_t> Data_bytes(Directive_places places, std::string_view operands) {
    if (places != Directive_places::bytes && places != Directive_places::words) return std::nullopt;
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
        } else if (!Is_space(c)) {
            any = true;
        }
    }
    if (any) ++items;
    if (places == Directive_places::words) return items * 2;
    return (items + 1) / 2 * 2;
}

// A directive that places nothing, or whose bytes are those of its data.
bool Is_directive(const Library_line_16& p) {
    const Assembler_directive_row* row = Find_assembler_directive(p.mnemonic);
    return row != nullptr && row->places != Directive_places::other;
}

bool Is_number(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A register's address as the library's register cache holds it ("-" when
// the cache has none: the register is then named only by its name).
std::string Cached_address(const char* name) {
    const auto found = Library.Register_cache.find(name);
    return found == Library.Register_cache.end() ? std::string("-") : std::to_string(found->second);
}

// The decimal addresses of the registers that are named by address.
struct Register_addresses {
    std::string pclath = Cached_address("PCLATH"), fsr = Cached_address("FSR");
};

bool Names_register(const std::string& operand, const std::string& name, const std::string& address) {
    return To_upper(operand) == name || operand == address;
}

// A line whose instruction is left out on the 16-bit core: PCLATH loads and
// the RAM-bank steps (every special register is in the access bank, and Goto
// and Call reach all of program memory).
bool Is_dropped(const Library_line_16& p, const Register_addresses& a) {
    if (Bank_step_of_16(p).bit != 0) return true;
    const std::string lower = To_lower(p.mnemonic);
    const bool file_op = lower == "movwf" || lower == "clrf" || lower == "bsf" || lower == "bcf";
    return file_op && Names_register(p.First_operand(), "PCLATH", a.pclath);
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
    const Library_line_16 p = Parse_line_16(line);
    if (p.equate || p.mnemonic.empty() || Is_directive(p)) return {std::string(line)};
    if (Is_dropped(p, a)) {
        if (p.label.empty()) return {};
        return {p.label};
    }
    const std::string ops = Renamed(p.operands);
    if (const Pic18_form_16* form = Find_pic18_form_16(p.mnemonic); form != nullptr && form->rewritten)
        return Lines_of_form_16(*form, p.label, ops);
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
            const Library_line_16 p = Parse_line_16(line);
            const std::string lower = To_lower(p.mnemonic);
            const std::string target = lower == "movff" ? Trim(p.operands.substr(p.operands.find(',') + 1))
                                                        : p.First_operand();
            const bool load = lower == "movwf" || lower == "clrf" || lower == "setf" || lower == "movff";
            if (lower == "lfsr" && p.First_operand() == "0") high_loaded = true;
            if (!load) continue;
            if (To_upper(target) == "FSR0H") high_loaded = true;
            if (Names_fsr_low(target, a)) low_loads.push_back(Trim(line));
        }
    if (high_loaded) return;
    for (const auto& line : low_loads) faults.push_back("'" + line + "' loads FSR0L without FSR0H");
}

}  // namespace

std::string Library_line_16::First_operand() const {
    return Trim(std::string_view(operands).substr(0, Find_outside_quotes(operands, ',')));
}

Library_line_16 Parse_line_16(std::string_view whole) {
    Library_line_16 parsed;
    const std::string_view line = whole.substr(0, Find_outside_quotes(whole, ';'));
    std::size_t i = 0;
    auto word = [&line, &i] {
        while (i < line.size() && Is_space(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !Is_space(line[i])) ++i;
        return std::string(line.substr(start, i - start));
    };
    if (!line.empty() && !Is_space(line[0])) parsed.label = word();
    parsed.mnemonic = word();
    while (i < line.size() && Is_space(line[i])) ++i;
    if (i < line.size()) {
        parsed.operands_at = i;
        parsed.operands = Trim(line.substr(i));
    }
    const std::string lower = To_lower(parsed.mnemonic);
    if (!parsed.label.empty() && (lower == "equ" || lower.starts_with("="))) parsed.equate = true;
    if (parsed.label.find('=') != std::string::npos) parsed.equate = true;
    return parsed;
}

void Replace_first_operand_16(std::string& line, const Library_line_16& parsed, std::string_view text) {
    if (parsed.operands_at == std::string::npos) return;
    line.replace(parsed.operands_at, parsed.First_operand().size(), text);
}

Bank_step_16 Bank_step_of_16(const Library_line_16& line) {
    const std::string lower = To_lower(line.mnemonic);
    if (lower != "bsf" && lower != "bcf") return {};
    if (!Names_register(line.First_operand(), "STATUS", Cached_address("STATUS"))) return {};
    const std::size_t comma = Find_outside_quotes(line.operands, ',');
    if (comma == std::string::npos) return {};
    const std::string bit = To_upper(Trim(std::string_view(line.operands).substr(comma + 1)));
    const int number = bit == "5" || bit == "RP0" ? 5 : bit == "6" || bit == "RP1" ? 6 : bit == "7" || bit == "IRP" ? 7 : 0;
    return {number, number != 0 && lower == "bsf"};
}

std::span<const Pic18_form_16> Pic18_forms_16() { return Forms; }

std::vector<std::string> Lines_of_form_16(const Pic18_form_16& form, const std::string& label,
                                          const std::string& operands) {
    auto word_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '@'; };
    std::vector<std::string> out;
    std::string_view rest = form.form_16;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string line(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::string_view parameters = form.parameters;
        std::size_t from = 0;
        for (std::size_t at; !parameters.empty() && (at = line.find(parameters, from)) != std::string::npos;) {
            const std::size_t after = at + parameters.size();
            if ((at > 0 && word_char(line[at - 1])) || (after < line.size() && word_char(line[after]))) {
                from = at + 1;
                continue;
            }
            line.replace(at, parameters.size(), operands);
            from = at + operands.size();
        }
        out.push_back(std::move(line));
    }
    if (!label.empty()) {
        if (out.empty()) out.push_back(label);
        else out.front() = label + out.front();
    }
    return out;
}


const Pic18_form_16* Find_pic18_form_16(std::string_view mnemonic) {
    for (const auto& form : Forms)
        if (Equal_ignore_case(form.form_14, mnemonic)) return &form;
    return nullptr;
}

bool Is_skip_16(std::string_view mnemonic) {
    const Instruction_row* row = Find_instruction(mnemonic);
    return row != nullptr && row->skips;
}

std::vector<std::string> Translate_line_16(std::string_view line) { return Translate_one(line, Register_addresses{}); }

uint32_t Line_bytes_16(std::string_view line) {
    const Library_line_16 p = Parse_line_16(line);
    if (p.equate || p.mnemonic.empty()) return 0;
    if (const Assembler_directive_row* directive = Find_assembler_directive(p.mnemonic); directive != nullptr) {
        if (auto bytes = Data_bytes(directive->places, p.operands)) return *bytes;
        if (directive->places == Directive_places::nothing) return 0;
    }
    if (const Pic18_form_16* form = Find_pic18_form_16(p.mnemonic)) return form->bytes;
    if (const Instruction_row* row = Find_instruction(p.mnemonic)) return row->bytes_16;
    return 2;
}

void Translate_lines_16(std::vector<std::string>& lines, std::size_t from, std::vector<std::string>* faults) {
    const Register_addresses a;
    const std::size_t count = lines.size() - from;
    // Each source line: taken apart, its 14-bit words, its translation and
    // its bytes.
    std::vector<Library_line_16> source(count);
    std::vector<std::vector<std::string>> out(count);
    std::vector<int> words(count, 0);
    std::vector<uint32_t> bytes(count, 0);
    std::set<std::string> labels;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = lines[from + i];
        const Library_line_16& p = source[i] = Parse_line_16(line);
        if (!p.label.empty() && !p.equate) labels.insert(To_lower(p.label));
        words[i] = Line_bytes_16(line) > 0 ? 1 : 0;
        out[i] = Translate_one(line, a);
    }
    // A "movlw high X" that fed a dropped PCLATH load goes with it.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Library_line_16& p = source[i];
        if (To_lower(p.mnemonic) != "movlw" || !To_lower(p.operands).starts_with("high")) continue;
        const Library_line_16& next = source[i + 1];
        if (words[i + 1] == 1 && out[i + 1].size() <= 1 && To_lower(next.mnemonic) == "movwf" &&
            Is_dropped(next, a))
            out[i] = p.label.empty() ? std::vector<std::string>{} : std::vector<std::string>{p.label};
    }
    // A dropped line that a skip guarded becomes a nop, so the skip still
    // passes over one instruction and not over the next one.
    std::size_t previous = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (words[i] == 0) continue;
        uint32_t kept = 0;
        for (const auto& line : out[i]) kept += Line_bytes_16(line);
        if (kept == 0 && previous < count && Is_skip_16(source[previous].mnemonic))
            out[i] = {Joined(source[i].label, "nop", "")};
        previous = i;
    }
    // FSR loaded from a constant: "movlw X" / "movwf FSR" sets the whole of
    // FSR0 ("lfsr 0,X"), W keeps X. The low byte alone would leave FSR0H as
    // the last indexed access left it.
    previous = count;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const bool guarded = previous < count && Is_skip_16(source[previous].mnemonic);
        if (words[i] != 0) previous = i;
        if (guarded || out[i].size() != 1 || out[i + 1].size() != 1) continue;
        const Library_line_16 load = Parse_line_16(out[i][0]);
        const Library_line_16 store = Parse_line_16(out[i + 1][0]);
        if (To_lower(load.mnemonic) != "movlw" || To_lower(store.mnemonic) != "movwf") continue;
        if (!store.label.empty() || !Names_fsr_low(store.First_operand(), a)) continue;
        out[i] = {Joined(load.label, "lfsr", "0," + load.operands)};
        out[i + 1] = {Joined(store.label, "movlw", load.operands)};
    }
    // Jumps: relative ones count bytes, jumps to labels of these lines are
    // relative branches, the others reach all of program memory.
    for (std::size_t i = 0; i < count; ++i) {
        if (out[i].size() != 1) continue;
        const Library_line_16 p = Parse_line_16(out[i][0]);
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
        const Library_line_16& original = source[i];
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
        Library_failure("The runtime library routine text cannot be written for the 16-bit core: " + fault);
    while (Library.Lines.size() > first_line) Library.Lines.erase(Library.Lines.size() - 1);
    for (std::size_t i = first_line; i < lines.size(); ++i) Library.Lines.append(std::move(lines[i]));
}

}  // namespace quarlo
