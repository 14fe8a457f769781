#include "writer/Handler_context.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>

#include "source/Compile_state.h"
#include "source/Instruction_trace.h"
#include "source/Messages.h"
#include "source/Text_utils.h"
#include "symbols/Hardware_registers.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "writer/Bank_selection.h"
#include "writer/Flow_writers.h"
#include "writer/Writer_context.h"

namespace quarlo {

const std::vector<Peripheral_row>& Peripheral_rows() {
    // ADCON0 first: given back last, once the result and the settings are.
    static const std::vector<Peripheral_row> rows = {
        {.kind = Peripheral::Eeprom_and_code_memory,
         .requests = {"EREAD_REQUIRED", "EWRITE_REQUIRED", "CREAD_REQUIRED", "CWRITE_REQUIRED", "CERASE_REQUIRED",
                      "CSTR_REQUIRED"},
         .registers = {"EEADR", "EEADRH", "EEDATA", "EEDAT", "EEDATH", "EECON1"},
         .by_address = true},
        {.kind = Peripheral::Converter,
         .requests = {"ADIN_REQUIRED"},
         .registers = {"ADCON0", "ADCON1", "ADCON2", "ANSEL", "ANSELH", "ADRES", "ADRESH", "ADRESL"},
         .by_address = false},
    };
    return rows;
}

bool Is_peripheral_register(std::string_view reg) {
    for (const Peripheral_row& row : Peripheral_rows())
        if (std::find(row.registers.begin(), row.registers.end(), reg) != row.registers.end()) return true;
    return false;
}

namespace {

using Peripheral_set = uint8_t;  // one bit per Peripheral

Peripheral_set Bit_of(Peripheral kind) { return static_cast<Peripheral_set>(1u << static_cast<unsigned>(kind)); }

// The code from one label of the program to the next.
struct Region {
    Peripheral_set peripherals = 0;
    std::vector<std::string> targets;  // the labels its calls and jumps name (upper case)
    std::string next;                  // the label after it
    bool runs_on = true;               // its last instruction does not leave it for good
};

struct Region_record {
    std::unordered_map<std::string, Region> regions;  // by label; "" is the code before the first
    std::string current;

    void reset() { *this = Region_record{}; }
};
Region_record Regions;

// Regions are learnt in passes 2 and 3 of a program with a hardware handler.
bool Learning() {
    return (Compile.Pass_number == 2 || Compile.Pass_number == 3) && Compile.Hardware_interrupt_flag != 0;
}

// The pointer and product registers the compiled code and the library
// change besides W, STATUS and BSR.
constexpr const char* Pointer_registers[] = {"FSR0L",   "FSR0H",   "PRODL",   "PRODH",
                                             "TBLPTRL", "TBLPTRH", "TBLPTRU", "TABLAT"};

// A library work byte or temporary of the compiler (not a save byte).
bool Is_work_byte(const std::string& name) {
    const int32_t index = Find_variable_entry(name);
    if (index < 0) return false;
    const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(index)];
    if (entry.declaration_kind != Decl_system) return false;
    if (entry.kind != Kind_byte && entry.kind != Kind_word && entry.kind != Kind_dword && entry.kind != Kind_float)
        return false;
    return name.rfind("HS@", 0) != 0 && name.rfind("LS@", 0) != 0;
}

void Keep_register(int handler, const std::string& reg) {
    // The pointer and product registers by name are the part's own only: on
    // a 14-bit part a program variable may be named PRODL or FSR1, and the
    // handler must not put it back.
    if (!Is_work_byte(reg) && !Is_device_register_name(reg)) return;
    auto& kept = Flow.Kept_registers[handler];
    if (std::find(kept.begin(), kept.end(), reg) != kept.end()) return;
    kept.push_back(reg);
    Declare_handler_save_byte(Interrupt_save_name(handler, reg));
}

// The words of a line in upper case: names, numbers and the assembler's
// marks (@ # $) inside names.
std::vector<std::string> Line_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ';') break;
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$') {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The registers one of the handler's own lines changes (or names), kept
// for the handler.
void Keep_registers_of_line(int handler, const std::string& line) {
    const std::string instruction = Instruction_word(line);
    const std::vector<std::string> words = Line_words(line);
    auto keep = [handler](std::initializer_list<const char*> regs) {
        for (const char* reg : regs) Keep_register(handler, reg);
    };
    if (instruction == "call" || instruction == "rcall" || instruction == "f@call") Flow.Handler_calls[handler] = true;
    if (instruction == "mulwf" || instruction == "mullw") keep({"PRODL", "PRODH"});
    if (instruction.rfind("tblrd", 0) == 0 || instruction.rfind("tblwt", 0) == 0)
        keep({"TBLPTRL", "TBLPTRH", "TBLPTRU", "TABLAT"});
    if (instruction == "lfsr" && words.size() > 1 && words[1].size() == 1 && words[1][0] >= '0' && words[1][0] <= '2') {
        const std::string n = words[1];
        Keep_register(handler, "FSR" + n + "L");
        Keep_register(handler, "FSR" + n + "H");
    }
    for (std::size_t i = instruction.empty() ? 0 : 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        for (const char* indirect : {"INDF", "POSTINC", "POSTDEC", "PREINC", "PLUSW", "FSR"}) {
            const std::string head(indirect);
            if (word.size() < head.size() + 1 || word.rfind(head, 0) != 0) continue;
            const char n = word[head.size()];
            if (n < '0' || n > '2') continue;
            const std::string tail = word.substr(head.size() + 1);
            if (!tail.empty() && tail != "L" && tail != "H") continue;
            Keep_register(handler, std::string("FSR") + n + "L");
            Keep_register(handler, std::string("FSR") + n + "H");
        }
        for (const char* reg : Pointer_registers)
            if (word == reg) Keep_register(handler, reg);
        if (Is_work_byte(word)) Keep_register(handler, word);
    }
}

// The peripherals whose registers lie at the address a word of a line
// names (a register's name, an alias of it, a variable placed AT it).
Peripheral_set Peripherals_at(const std::string& word) {
    const int32_t index = Find_variable_entry(word);
    if (index < 0) return 0;
    const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(index)];
    // A constant's or a label's "address" is its value, no place.
    static constexpr uint8_t places[] = {Kind_byte, Kind_word,       Kind_dword,      Kind_bit,
                                         Kind_float, Kind_byte_array, Kind_word_array};
    if (std::find(std::begin(places), std::end(places), entry.kind) == std::end(places)) return 0;
    const int32_t address = entry.address;
    if (!Is_device_register_address(address)) return 0;
    Peripheral_set found = 0;
    for (const Peripheral_row& row : Peripheral_rows()) {
        if (!row.by_address) continue;
        for (std::string_view name : row.registers) {
            const std::string reg(name);
            if (!Is_device_register_name(reg)) continue;
            if (Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry(reg))].address == address)
                found |= Bit_of(row.kind);
        }
    }
    return found;
}

// Instructions that go to the label they name.
bool Is_transfer(const std::string& instruction) {
    static constexpr std::string_view transfers[] = {"call", "rcall", "f@call", "goto", "bra", "f@jump",
                                                     "bc",   "bnc",   "bz",     "bnz",  "bn",  "bnn",
                                                     "bov",  "bnov"};
    return std::find(std::begin(transfers), std::end(transfers), instruction) != std::end(transfers);
}

// Instructions after which the code does not run on (unless a skip
// guards them).
bool Leaves_for_good(const std::string& instruction, const std::vector<std::string>& words) {
    if (instruction == "return" || instruction == "retfie" || instruction == "retlw" || instruction == "reset")
        return true;
    // A jump relative to its own place ($ + 2) may land after the label.
    const bool jump = instruction == "goto" || instruction == "bra" || instruction == "f@jump";
    return jump && words.size() > 1 && words[1][0] != '$';
}

// The lines written since the region's label: what the region reaches, and
// in a handler's own code the registers it changes.
void Close_region() {
    std::vector<std::string> lines = std::move(Instruction_trace.Captured);
    Instruction_trace.Captured.clear();
    Region& region = Regions.regions[Regions.current];
    bool after_skip = false, leaves = false;
    for (const std::string& line : lines) {
        const std::string instruction = Instruction_word(line);
        if (instruction.empty()) continue;
        const std::vector<std::string> words = Line_words(line);
        if (Is_transfer(instruction) && words.size() > 1) region.targets.push_back(words[1]);
        leaves = !after_skip && Leaves_for_good(instruction, words);
        after_skip = Is_skip_word(instruction);
        for (std::size_t i = 1; i < words.size(); ++i) region.peripherals |= Peripherals_at(words[i]);
    }
    region.runs_on = !leaves;
    if (Flow.Scanned_handler >= 0)
        for (const std::string& line : lines) Keep_registers_of_line(Flow.Scanned_handler, line);
}

// Ends the handler's own code.
void Close_handler_region() {
    Flow.In_interrupt_handler = false;
    const int handler = Flow.Scanned_handler;
    if (handler < 0) return;
    Flow.Scanned_handler = -1;
    Flow.Handler_gives_back[handler] = Flow.Handler_returned;
}

// Every peripheral the code from the label on reaches: through its calls
// and jumps, and where it runs on into the next label's code.
Peripheral_set Peripherals_reached(const std::string& label) {
    Peripheral_set found = 0;
    std::vector<std::string> pending = {label}, seen = {label};
    while (!pending.empty()) {
        const std::string at = std::move(pending.back());
        pending.pop_back();
        const auto region = Regions.regions.find(at);
        if (region == Regions.regions.end()) continue;  // a library routine, or no label of the program
        found |= region->second.peripherals;
        std::vector<std::string> next = region->second.targets;
        if (region->second.runs_on && !region->second.next.empty()) next.push_back(region->second.next);
        for (std::string& target : next) {
            if (std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
            seen.push_back(target);
            pending.push_back(std::move(target));
        }
    }
    return found;
}

// The registers of every peripheral the handler reaches, the part's own
// only; a name of the header's that is another's alias (EEDAT and EEDATA
// on the 16F877A) is kept once.
void Keep_peripherals(int handler, const std::string& label) {
    if (label.empty()) return;
    const Peripheral_set reached = Peripherals_reached(label);
    for (const Peripheral_row& row : Peripheral_rows()) {
        if ((reached & Bit_of(row.kind)) == 0) continue;
        std::vector<int32_t> addresses;
        for (std::string_view name : row.registers) {
            const std::string reg(name);
            if (!Is_device_register_name(reg)) continue;
            const int32_t address = Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry(reg))].address;
            if (std::find(addresses.begin(), addresses.end(), address) != addresses.end()) continue;
            addresses.push_back(address);
            Keep_register(handler, reg);
        }
    }
}

}  // namespace

void Note_routine_request(std::string_view flag) {
    if (!Learning()) return;
    const std::string name = To_upper(flag);
    for (const Peripheral_row& row : Peripheral_rows())
        if (std::find(row.requests.begin(), row.requests.end(), name) != row.requests.end())
            Regions.regions[Regions.current].peripherals |= Bit_of(row.kind);
}

void Note_label_for_interrupts(std::string_view label, std::string_view written, bool handler) {
    if (Learning()) {
        Close_region();
        Regions.regions[Regions.current].next = std::string(label);
        Regions.current = std::string(label);
        Instruction_trace.Capturing = true;
    }
    if (!handler) {
        if (Flow.In_interrupt_handler && Flow.Handler_returned) Close_handler_region();
        return;
    }
    Close_handler_region();
    // The code from a handler's label on belongs to that handler (for the
    // form of its RETFIE) until another handler's label.
    Flow.In_low_interrupt_handler = label == Settings.Low_interrupt_label;
    const int which = Flow.In_low_interrupt_handler ? 1 : 0;
    Flow.In_interrupt_handler = true;
    Flow.Handler_returned = false;
    // The handler's code is compiled for bank 0, whatever bank the
    // interrupted program had selected: the 16-bit vector keeps BSR as it
    // was (the return gives it back), the 14-bit vector clears STATUS.
    if (Core_16()) {
        Bank.Current_bank = Unknown_bank;
        Reset_bank();
    }
    if (Learning()) {
        Flow.Kept_registers[which].clear();
        Flow.Handler_calls[which] = false;
        Flow.Handler_may_call[which] = false;
        Flow.Scanned_handler = which;
        return;
    }
    Emit_handler_saves(which);
    if (!Flow.Kept_registers[which].empty() && !Flow.Handler_gives_back[which])
        Report_warning(Warning_text, "Interrupt handler '" + std::string(written) +
                                         "' saves registers for the interrupted program that only RETFIE or "
                                         "CONTEXT RESTORE give back: end the handler with one of them");
}

void Finish_interrupt_contexts() {
    if (Learning()) Close_region();
    Close_handler_region();
    for (int handler : {0, 1}) {
        const bool calls = Flow.Handler_calls[handler];
        if (!calls && !Flow.Handler_may_call[handler]) continue;
        // A called routine may change any pointer register and any work byte
        // (the 14-bit vector keeps FSR itself). A handler that only may call
        // (its statement chose the road without the call here) reserves the
        // work bytes' save bytes all the same and keeps nothing.
        if (Core_16() && calls)
            for (const char* reg : Pointer_registers) Keep_register(handler, reg);
        std::vector<std::string> names;
        if (Compile.Pass_number == 2) {
            for (const std::string& name : System_names_asked.Names)
                if (Is_work_byte(name)) names.push_back(name);
        } else {
            for (const Variable_entry& entry : Symbols.Variable_table)
                if (Is_work_byte(entry.name)) names.push_back(entry.name);
        }
        for (const std::string& name : names) {
            if (calls) Keep_register(handler, name);
            else Declare_handler_save_byte(Interrupt_save_name(handler, name));
        }
    }
    if (!Learning()) return;
    Keep_peripherals(0, Settings.Interrupt_label);
    if (Core_16()) Keep_peripherals(1, Settings.Low_interrupt_label);
}

void Reset_handler_regions() { Regions.reset(); }

}  // namespace quarlo
