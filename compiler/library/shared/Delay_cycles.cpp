#include "library/shared/Delay_cycles.h"

#include <string>
#include <string_view>
#include <vector>

#include "library/core12/Delay_routines_12.h"
#include "library/core14/Delay_routines.h"

namespace quarlo {

namespace {

// One line of a form: its instruction word and operand text, the label
// and the template's braces taken off ("{PP0H},f" becomes "PP0H,f").
struct Form_line {
    std::string op;
    std::string operand;
};

Form_line Parse(std::string_view line) {
    std::string text;
    for (char c : line)
        if (c != '{' && c != '}') text += c;
    if (text == "WDT") return {"nop", ""};
    // A label stands at the start of the line, an instruction after a tab.
    std::size_t at = text.find_first_not_of(" \t");
    if (line.front() != '\t') at = text.find_first_not_of(" \t", text.find_first_of(" \t"));
    const std::size_t end = text.find_first_of(" \t", at);
    Form_line parsed{text.substr(at, end - at), ""};
    if (end != std::string::npos) {
        const std::size_t from = text.find_first_not_of(" \t", end);
        if (from != std::string::npos) parsed.operand = text.substr(from);
    }
    return parsed;
}

struct Machine {
    int w = 0;
    bool carry = false;
    int pp0 = 0;
    int pp0h = 0;

    int& File(std::string_view name) { return name.starts_with("PP0H") ? pp0h : pp0; }
    // The bit test "f,b": STATUS bit 0 is the carry.
    bool Bit(std::string_view operand) {
        const std::size_t comma = operand.find(',');
        const int bit = std::stoi(std::string(operand.substr(comma + 1)));
        if (operand.starts_with("STATUS")) return bit == 0 ? carry : false;
        return ((File(operand) >> bit) & 1) != 0;
    }
};

}  // namespace

std::optional<uint64_t> Dlus_cycles(int core, int64_t xtal, uint32_t count) {
    const Delayus_form* form = core == 12 ? Delayus_form_12(xtal) : Delayus_form_14(xtal);
    if (form == nullptr) return std::nullopt;
    std::vector<Form_line> program;
    if (core == 12) program.push_back(Parse("dlus@w movwf {PP0}"));
    bool first = true;
    for (std::string_view line : form->lines) {
        // The 14-bit form begins with dl@us, one word before dlus@w.
        if (core != 12 && first) {
            first = false;
            continue;
        }
        program.push_back(Parse(line));
    }
    Machine m;
    m.w = static_cast<int>(count & 255);
    m.pp0h = static_cast<int>((count >> 8) & 255);
    uint64_t cycles = 0;
    std::size_t pc = 0;
    // Every form ends within 65536 rounds of its loops; the bound only
    // keeps a faulty form from running for ever.
    for (uint64_t steps = 0; pc < program.size() && steps < 10000000; ++steps) {
        const Form_line& line = program[pc];
        const std::string& op = line.op;
        cycles += 1;
        std::size_t next = pc + 1;
        if (op == "movlw") {
            m.w = std::stoi(line.operand) & 255;
        } else if (op == "addlw" || op == "addwf") {
            const int other = op == "addlw" ? std::stoi(line.operand) : m.File(line.operand);
            const int sum = m.w + other;
            m.carry = sum > 255;
            if (op == "addlw") m.w = sum & 255;
            else m.File(line.operand) = sum & 255;
        } else if (op == "movwf") {
            m.File(line.operand) = m.w;
        } else if (op == "clrf") {
            m.File(line.operand) = 0;
        } else if (op == "comf") {
            m.File(line.operand) ^= 255;
        } else if (op == "incfsz") {
            int& f = m.File(line.operand);
            f = (f + 1) & 255;
            if (f == 0) next = pc + 2;
        } else if (op == "btfss" || op == "btfsc") {
            if (m.Bit(line.operand) == (op == "btfss")) next = pc + 2;
        } else if (op == "goto") {
            // "$ + k" or "$ - k".
            const int k = std::stoi(line.operand.substr(line.operand.find_first_of("+-") + 1));
            next = line.operand.find('-') != std::string::npos ? pc - static_cast<std::size_t>(k)
                                                                : pc + static_cast<std::size_t>(k);
            cycles += 1;
        } else if (op == "return" || op == "retlw") {
            return cycles + 1;
        }
        // nop and clrwdt take their cycle alone.
        if (next != pc + 1 && op != "goto") cycles += 1;
        pc = next;
    }
    return std::nullopt;
}

}  // namespace quarlo
