// A net under what a hardware interrupt handler keeps for the program it
// interrupts: each statement family compiled alone inside a handler, on a
// part of each core with interrupts. The registers the handler's reachable
// code writes are read from the compiled text: from the handler's label,
// every instruction it runs on to, jumps, branches or calls to (the
// program's code and the library routines it calls, a macro's body where
// it is invoked, a computed jump's table), up to a leave; what an
// instruction writes follows from the instruction table's operand class
// (the file register of a destination F, of a Clrf or a Movff's second
// operand), and the registers an instruction changes by its nature (a
// multiplication's PRODL/PRODH, a table read's TBLPTR and TABLAT, LFSR's and
// a post-increment's FSR). A register the main program may use as well (a
// work byte of the library or a temporary of the compiler; on the 16-bit
// core the pointer, product, table and program counter latch registers)
// that the handler writes must be kept (its save byte written); a register
// the vector keeps (W, STATUS, BSR; on the 14-bit core FSR and PCLATH), a
// peripheral's the handler drives and a variable of the program are the
// handler's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "source/Instruction_trace.h"
#include "statements/Chip_program.h"
#include "symbols/Variable_table.h"
#include "writer/Mnemonics.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

struct Net_part {
    const char* device;
    bool core_16;
    bool code_memory;  // CREAD
    bool converter;    // ADIN
};
void PrintTo(const Net_part& part, std::ostream* out) { *out << part.device; }
const Net_part Net_parts[] = {
    {"16F877A", false, true, true},
    {"16F628A", false, false, false},
    {"18F452", true, true, true},
    {"18F26K22", true, true, true},
};

// One statement family: the handler's lines, and the lines that stand after
// the handler (its subroutines, tables). Variables: HB, HC bytes, HW, HV
// words, HD, HE dwords, HF, HG floats, HA a byte array.
struct Net_family {
    const char* what;
    Lines handler;
    Lines after = {};
    bool needs_code_memory = false;
    bool needs_converter = false;
    bool needs_core_16 = false;  // PCLATU
};
const Net_family Net_families[] = {
    {"byte arithmetic", {"HB = HB + HC", "HB = HB - 1"}},
    {"byte multiplication and division", {"HB = HB * HC", "HB = HB / HC", "HB = HB // 7"}},
    {"WORD multiplication and division", {"HW = HW * HV", "HW = HW / HV", "HW = HW // HV"}},
    {"DWORD multiplication and division", {"HD = HD * HE", "HD = HD / HE"}},
    {"shifts by a variable", {"HW = HW << HB", "HD = HD >> HC"}},
    {"comparisons", {"IF HD > HE THEN HB = 1", "IF HW <= HV THEN HB = 2", "IF HF < HG THEN HB = 3"}},
    {"FLOAT arithmetic", {"HF = HF * HG", "HF = HF / HG", "HF = HF + HG", "HF = HF - HG"}},
    {"FLOAT conversions", {"HW = HF", "HF = HW", "HD = HF"}},
    {"SIN, COS and SQR", {"HB = SIN HB", "HB = COS HC", "HW = SQR HW"}},
    {"DIG, ABS and NCD", {"HB = DIG HW, 2", "HW = ABS HW", "HB = NCD HW"}},
    {"BRANCH", {"BRANCH HB, [HL0, HL1]", "HL0:", "HB = 0", "HL1:"}},
    {"BRANCHL", {"BRANCHL HB, [HL0, HL1]", "HL0:", "HB = 0", "HL1:"}},
    {"LOOKUP and LOOKUPL", {"HB = LOOKUP HB, [1, 2, 3]", "HW = LOOKUPL HB, [100, 2000, 30000]"}},
    {"READ", {"RESTORE 1", "READ HB"}},
    {"an array element by a run-time index", {"HA[HB] = HC", "HC = HA[HB]"}},
    {"EREAD and EWRITE", {"HB = EREAD 1", "EWRITE 2, [HB]"}},
    {"CREAD", {"HW = CREAD HCT"}, {"HCT:", "CDATA 1234"}, true},
    {"ADIN", {"HW = ADIN 0"}, {}, false, true},
    {"DELAYMS and DELAYUS by a variable", {"DELAYMS HB", "DELAYUS HW"}},
    {"FREQOUT", {"FREQOUT PORTB.0, 5, 1000"}},
    {"GOSUB to a subroutine that divides", {"GOSUB HSUB"}, {"HSUB:", "HW = HW / HV", "HF = HF * HG", "RETURN"}},
    {"a macro whose body multiplies", {"HMUL"}},
    {"an ASM block writing PCLATH", {"ASM", "movlw 3", "movwf PCLATH", "ENDASM"}},
    {"an @ line writing PCLATU", {"@ clrf PCLATU"}, {}, false, false, true},
};

// The program: the family inside the handler, its other lines after it.
Lines Net_program(const Net_part& part, const Net_family& family) {
    Lines p = {"DEVICE " + std::string(part.device), "DIM HB AS BYTE", "DIM HC AS BYTE", "DIM HW AS WORD",
               "DIM HV AS WORD", "DIM HD AS DWORD", "DIM HE AS DWORD", "DIM HF AS FLOAT", "DIM HG AS FLOAT",
               "DIM HA[4] AS BYTE", "DATA 5, 6, 7", "HMUL MACRO", "  HW = HW * HV", "ENDM", "ON_INTERRUPT ISR",
               "GOTO START", "ISR:"};
    p.insert(p.end(), family.handler.begin(), family.handler.end());
    p.push_back("CONTEXT RESTORE");
    p.insert(p.end(), family.after.begin(), family.after.end());
    p.insert(p.end(), {"START:", "STOP"});
    return p;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The operands of an instruction line (after its word), trimmed, without a
// comment.
std::vector<std::string> Operands_of(std::string_view text) {
    text = text.substr(0, text.find(';'));
    const std::size_t blank = text.find_first_of(" \t");
    std::vector<std::string> operands;
    if (blank == std::string_view::npos) return operands;
    std::string rest(text.substr(blank));
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t comma = std::min(rest.find(',', at), rest.size());
        std::string operand = rest.substr(at, comma - at);
        operand.erase(0, std::min(operand.find_first_not_of(" \t"), operand.size()));
        operand.erase(operand.find_last_not_of(" \t") + 1);
        operands.push_back(Upper(operand));
        at = comma + 1;
    }
    return operands;
}

// The compiled text read as the processor runs it from the handler's label.
class Reachable_code {
public:
    Reachable_code(const std::string& program, const std::string& library) {
        for (const std::string* text : {&program, &library}) {
            for (std::size_t at = 0; at < text->size();) {
                const std::size_t end = std::min(text->find('\n', at), text->size());
                std::string line = text->substr(at, end - at);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines_.push_back(std::move(line));
                at = end + 1;
            }
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') continue;
            const std::size_t end = std::min(line.find_first_of(" \t:;"), line.size());
            labels_.emplace(Upper(line.substr(0, end)), i);
        }
    }

    // The registers written from the label on (upper case).
    std::set<std::string> Written_from(const std::string& label) {
        std::vector<std::size_t> pending;
        Go_to(label, pending);
        while (!pending.empty()) {
            const std::size_t start = pending.back();
            pending.pop_back();
            Walk(start, pending);
        }
        return written_;
    }

private:
    void Go_to(const std::string& target, std::vector<std::size_t>& pending) {
        const auto found = labels_.find(Upper(target));
        if (found != labels_.end() && visited_.insert(found->second).second) pending.push_back(found->second);
    }

    // The registers the instruction writes.
    static std::set<std::string> Writes(const Instruction_row& row, const std::vector<std::string>& operands) {
        std::set<std::string> writes;
        const std::string first = operands.empty() ? "" : operands[0];
        const std::string second = operands.size() > 1 ? operands[1] : "";
        const std::string mnemonic = Upper(std::string(row.mnemonic));
        switch (row.operands) {
            case Operand_class::file_dest:
                if (second != "W" && second != "0") writes.insert(first);
                break;
            case Operand_class::file:
                if (!row.skips && mnemonic != "MULWF") writes.insert(first);
                break;
            case Operand_class::file_bit:
                if (!row.skips) writes.insert(first);
                break;
            case Operand_class::file_file: writes.insert(second); break;
            case Operand_class::fsr_lit:
                writes.insert({"FSR" + first + "L", "FSR" + first + "H"});
                break;
            case Operand_class::table: writes.insert({"TBLPTRL", "TBLPTRH", "TBLPTRU", "TABLAT"}); break;
            default: break;
        }
        if (mnemonic == "MULWF" || mnemonic == "MULLW") writes.insert({"PRODL", "PRODH"});
        for (const std::string& operand : operands)
            for (const std::string_view moving : {"POSTINC", "POSTDEC", "PREINC"})
                if (operand.starts_with(moving) && operand.size() == moving.size() + 1)
                    writes.insert({"FSR" + operand.substr(moving.size()) + "L", "FSR" + operand.substr(moving.size()) + "H"});
        return writes;
    }

    // From the line on, up to a leave: a computed jump's table (the
    // instructions that leave right after a write of PCL) is run through.
    void Walk(std::size_t at, std::vector<std::size_t>& pending) {
        bool skipping = false, table = false;
        for (; at < lines_.size(); ++at) {
            const std::string& line = lines_[at];
            const std::string word = Instruction_word(line);
            if (word.empty()) continue;
            if (word == "endm") return;
            const std::vector<std::string> operands = Operands_of(Instruction_text(line));
            const Instruction_row* row = Find_instruction(word);
            if (row == nullptr) {
                // A macro of the program's: its body where it is invoked.
                Go_to(word, pending);
                skipping = false;
                continue;
            }
            const std::set<std::string> writes = Writes(*row, operands);
            written_.insert(writes.begin(), writes.end());
            const bool guarded = skipping;
            skipping = row->skips;
            if (writes.contains("PCL")) {
                table = true;
                continue;
            }
            const std::string target = operands.empty() ? "" : operands[0];
            const bool relative = target.starts_with("$");
            if (row->transfer != Transfer::none && row->transfer != Transfer::leave && !relative)
                Go_to(target, pending);
            const bool leaves = (row->transfer == Transfer::jump && !relative) || row->transfer == Transfer::leave;
            if (leaves && table) continue;
            table = false;
            if (leaves && !guarded) return;
        }
    }

    std::vector<std::string> lines_;
    std::multimap<std::string, std::size_t> labels_;
    std::set<std::size_t> visited_;
    std::set<std::string> written_;
};

// The name of the byte a number names (the assembler reads numbers in
// decimal here; 0x for hexadecimal): a system variable's at that address,
// else a register's; on the 16-bit core 0x60 to 0xFF reach the registers at
// 0xF60 to 0xFFF through the access bank. "" for none.
std::string Name_at_number(const std::string& number, bool core_16) {
    int64_t address = 0;
    try {
        address = number.starts_with("0X") ? std::stoll(number.substr(2), nullptr, 16) : std::stoll(number);
    } catch (...) {
        return "";
    }
    if (core_16 && address >= 0x60 && address <= 0xFF) address += 0xF00;
    std::string name;
    for (const Variable_entry& entry : Symbols.Variable_table) {
        if (entry.address != address || entry.kind == Kind_constant || entry.kind == Kind_label) continue;
        if (entry.declaration_kind == Decl_system) return entry.name;
        if (entry.declaration_kind == Decl_register && name.empty()) name = entry.name;
    }
    return name;
}

// A register the main program may use as the handler does: a work byte of
// the library or a temporary (not a save byte of a handler or of the
// 14-bit vector); on the 16-bit core the pointer, product, table and
// program counter latch registers, which no vector keeps.
// The register's name (a number read as the byte it names) when the main
// program may use it as well, "" for one the handler owns.
std::string Shared_register(std::string reg, bool core_16) {
    if (!reg.empty() && std::isdigit(static_cast<unsigned char>(reg[0]))) reg = Name_at_number(reg, core_16);
    // A byte named by an offset from another ("PP0+1"): the byte there.
    if (const std::size_t plus = reg.find('+'); plus != std::string::npos) {
        const int32_t base = Find_variable_entry(reg.substr(0, plus));
        if (base < 0) return "";
        const int32_t address = Symbols.Variable_table[static_cast<std::size_t>(base)].address +
                                std::stoi(reg.substr(plus + 1));
        reg.clear();
        for (const Variable_entry& entry : Symbols.Variable_table)
            if (entry.address == address && entry.declaration_kind == Decl_system) reg = entry.name;
        if (reg.empty()) return "";
    }
    static const std::set<std::string> core_16_registers = {
        "FSR0L", "FSR0H", "FSR1L", "FSR1H", "FSR2L", "FSR2H", "PRODL", "PRODH",
        "TBLPTRL", "TBLPTRH", "TBLPTRU", "TABLAT", "PCLATH", "PCLATU"};
    if (core_16 && core_16_registers.contains(reg)) return reg;
    const int32_t index = Find_variable_entry(reg);
    if (index < 0) return "";
    const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(index)];
    if (entry.declaration_kind != Decl_system) return "";
    if (reg.starts_with("HS@") || reg.starts_with("LS@")) return "";
    static const std::set<std::string> vector_saves = {"WSAVE", "SSAVE", "PSAVE", "FSRSAVE"};
    return vector_saves.contains(reg) ? "" : reg;
}

class Handler_keeps_net : public ::testing::TestWithParam<Net_part> {};

TEST_P(Handler_keeps_net, EveryRegisterTheHandlersCodeWritesThatTheMainProgramMayUseIsKept) {
    const Net_part& part = GetParam();
    for (const Net_family& family : Net_families) {
        if ((family.needs_code_memory && !part.code_memory) || (family.needs_converter && !part.converter) ||
            (family.needs_core_16 && !part.core_16))
            continue;
        SCOPED_TRACE(std::string(part.device) + ", " + family.what);
        Chip_program program;
        ASSERT_TRUE(program.Compile(Net_program(part, family))) << program.Report();
        const std::string text = program.Asm();
        Reachable_code code(text, program.Library());
        const std::set<std::string> written = code.Written_from("ISR");
        EXPECT_FALSE(written.empty());
        for (const std::string& written_name : written) {
            const std::string reg = Shared_register(written_name, part.core_16);
            if (reg.empty()) continue;
            const std::string save = part.core_16 ? "\tMovff " + reg + ",HS@" + reg + "\r" : "\tMovwf HS@" + reg + "\r";
            EXPECT_NE(text.find(save), std::string::npos)
                << reg << " is written by the handler's code, used by the main program's, and not kept";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Handler_keeps_net, ::testing::ValuesIn(Net_parts),
                         [](const ::testing::TestParamInfo<Net_part>& info) {
                             return std::string("P") + info.param.device;
                         });

}  // namespace
}  // namespace quarlo::test
