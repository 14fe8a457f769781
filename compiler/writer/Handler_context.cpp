#include "writer/Handler_context.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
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
#include "writer/Requirement_flags.h"
#include "writer/Writer_context.h"

namespace quarlo {

const std::vector<Peripheral_row>& Peripheral_rows() {
    // ADCON0 first: given back last, once the result and the settings are.
    static const std::vector<Peripheral_row> rows = {
        // CERASE asks for the code-memory write block (Cwrite_required).
        {.kind = Peripheral::Eeprom_and_code_memory,
         .requests = {Eread_required, Ewrite_required, Cread_required, Cwrite_required, Cstr_required},
         .registers = {"EEADR", "EEADRH", "EEDATA", "EEDAT", "EEDATH", "EECON1"},
         .by_address_alone = true},
        {.kind = Peripheral::Converter,
         .requests = {Adin_required},
         .registers = {"ADCON0", "ADCON1", "ADCON2", "ADCHS", "ANSEL", "ANSELH", "ANSEL0", "ANSEL1", "ADRES", "ADRESH",
                       "ADRESL"},
         .by_address_alone = false},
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
    std::size_t order = 0;           // its place in the program
    Peripheral_set peripherals = 0;  // asked for through a routine
    Peripheral_set addressed = 0;    // one of whose registers a line reaches by address
    std::vector<std::string> jumps;  // the labels its jumps and tables name (upper case)
    std::vector<std::string> calls;  // the labels its calls name
    std::vector<std::string> names;  // the registers and work bytes its lines name or change
    std::string next;                // the label after it
    bool runs_on = true;             // its code may run on into the next label's
    bool calls_routine = false;      // it calls a routine (the program's or the library's)
    bool may_call = false;           // a statement chose by where a variable lies (Note_road_that_calls)
    bool unknown_flow = false;       // it writes PCL itself: where it goes is not known
};

// What a pass learns of the handlers: the program's regions, and for each
// handler whether the code it reaches calls (or may call) a routine.
struct Handler_record {
    std::unordered_map<std::string, Region> regions;  // by label; "" is the code before the first
    std::string current;
    bool calls[2] = {false, false};
    bool may_call[2] = {false, false};
    // The region being compiled, counted in the trace's instruction lines:
    // the line that ends with its last leave for good (0: none since its
    // label or a label after it), and the line before which a short forward
    // jump lands.
    uint32_t leave_line = 0;
    uint32_t landing_end = 0;

    void reset() { *this = Handler_record{}; }
    Region& open() {
        Region& region = regions[current];
        if (region.order == 0) region.order = regions.size();
        return region;
    }
};
Handler_record Handlers;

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

void Add_name(Region& region, const std::string& name) {
    if (std::find(region.names.begin(), region.names.end(), name) == region.names.end()) region.names.push_back(name);
}

// The registers one line of the region changes (or names).
void Note_registers_of_line(Region& region, const std::string& instruction, const std::vector<std::string>& words) {
    if (instruction == "mulwf" || instruction == "mullw")
        for (const char* reg : {"PRODL", "PRODH"}) Add_name(region, reg);
    if (instruction.rfind("tblrd", 0) == 0 || instruction.rfind("tblwt", 0) == 0)
        for (const char* reg : {"TBLPTRL", "TBLPTRH", "TBLPTRU", "TABLAT"}) Add_name(region, reg);
    if (instruction == "lfsr" && words.size() > 1 && words[1].size() == 1 && words[1][0] >= '0' && words[1][0] <= '2') {
        Add_name(region, "FSR" + words[1] + "L");
        Add_name(region, "FSR" + words[1] + "H");
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        for (const char* indirect : {"INDF", "POSTINC", "POSTDEC", "PREINC", "PLUSW", "FSR"}) {
            const std::string head(indirect);
            if (word.size() < head.size() + 1 || word.rfind(head, 0) != 0) continue;
            const char n = word[head.size()];
            if (n < '0' || n > '2') continue;
            const std::string tail = word.substr(head.size() + 1);
            if (!tail.empty() && tail != "L" && tail != "H") continue;
            Add_name(region, std::string("FSR") + n + "L");
            Add_name(region, std::string("FSR") + n + "H");
        }
        for (const char* reg : Pointer_registers)
            if (word == reg) Add_name(region, reg);
        if (Is_work_byte(word)) Add_name(region, word);
    }
}

// The peripherals with a register among the addresses first to last.
Peripheral_set Peripherals_between(int64_t first, int64_t last) {
    Peripheral_set found = 0;
    for (const Peripheral_row& row : Peripheral_rows()) {
        for (std::string_view name : row.registers) {
            const std::string reg(name);
            if (!Is_device_register_name(reg)) continue;
            const int32_t address = Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry(reg))].address;
            if (address >= first && address <= last) found |= Bit_of(row.kind);
        }
    }
    return found;
}

// The peripherals whose registers lie at the bytes a word of a line names
// (a register's name, an alias of it, a variable placed AT it, an array AT
// a register below it whose elements reach it).
Peripheral_set Peripherals_at(const std::string& word) {
    const int32_t index = Find_variable_entry(word);
    if (index < 0) return 0;
    const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(index)];
    // A constant's or a label's "address" is its value, no place.
    int64_t bytes = 0;
    switch (entry.kind) {
        case Kind_byte: case Kind_bit: bytes = 1; break;
        case Kind_word: bytes = 2; break;
        case Kind_dword: case Kind_float: bytes = 4; break;
        // An array's elements (its entry's bit number) are reached by a
        // run-time index as by a constant one.
        case Kind_byte_array: bytes = std::max<int64_t>(1, entry.bit_number); break;
        case Kind_word_array: bytes = 2 * std::max<int64_t>(1, entry.bit_number); break;
        default: return 0;
    }
    return Peripherals_between(entry.address, entry.address + bytes - 1);
}

// The units a jump relative to its own place goes forward ("$ + 4": 4,
// words on the 12- and 14-bit cores, bytes on the 16-bit core; at least as
// many as the instructions it passes); 0 for one that goes back.
uint32_t Forward_units(std::string_view target) {
    const std::size_t dollar = target.find('$');
    std::size_t at = target.find_first_not_of(" \t", dollar + 1);
    if (at == std::string_view::npos || target[at] != '+') return 0;
    at = target.find_first_not_of(" \t", at + 1);
    if (at == std::string_view::npos) return 0;
    return static_cast<uint32_t>(std::strtoul(std::string(target.substr(at)).c_str(), nullptr, 0));
}

// The region ends: the registers its lines name (the lines written since
// its label), and whether its code runs on into the next label's, from
// what its writers noted.
void Close_region() {
    std::vector<std::string> lines = std::move(Instruction_trace.Captured);
    Instruction_trace.Captured.clear();
    Region& region = Handlers.open();
    for (const std::string& line : lines) {
        const std::string instruction = Instruction_word(line);
        if (instruction.empty()) continue;
        const std::vector<std::string> words = Line_words(line);
        for (std::size_t i = 1; i < words.size(); ++i) region.addressed |= Peripherals_at(words[i]);
        Note_registers_of_line(region, instruction, words);
    }
    const uint32_t written = Instruction_trace.Instruction_lines;
    const bool leaves = Handlers.leave_line != 0 && Handlers.leave_line == written;
    region.runs_on = !leaves || Handlers.landing_end > written;
    Handlers.leave_line = 0;
    Handlers.landing_end = 0;
}

// Ends the handler's own code.
void Close_handler_region() {
    Flow.In_interrupt_handler = false;
    const int handler = Flow.Scanned_handler;
    if (handler < 0) return;
    Flow.Scanned_handler = -1;
    Flow.Handler_gives_back[handler] = Flow.Handler_returned;
}

// The regions the code from the label on reaches, in program order:
// through its jumps, its tables and where it runs on into the next label's
// code, and with `calls` through its calls too.
std::vector<const Region*> Regions_reached(const std::string& label, bool calls) {
    std::vector<const Region*> reached;
    std::vector<std::string> pending = {label}, seen = {label};
    while (!pending.empty()) {
        const std::string at = std::move(pending.back());
        pending.pop_back();
        const auto found = Handlers.regions.find(at);
        if (found == Handlers.regions.end()) continue;  // a library routine, or a label inside a region
        const Region& region = found->second;
        reached.push_back(&region);
        std::vector<std::string> next = region.jumps;
        if (calls) next.insert(next.end(), region.calls.begin(), region.calls.end());
        if (region.runs_on && !region.next.empty()) next.push_back(region.next);
        for (std::string& target : next) {
            if (std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
            seen.push_back(target);
            pending.push_back(std::move(target));
        }
    }
    std::sort(reached.begin(), reached.end(), [](const Region* a, const Region* b) { return a->order < b->order; });
    return reached;
}

// A row reached by address counts alone, or in a program that has one of
// its routines.
bool Counts_by_address(const Peripheral_row& row) {
    if (row.by_address_alone) return true;
    return std::any_of(row.requests.begin(), row.requests.end(),
                       [](std::string_view flag) { return Routine_requested(flag); });
}

// The registers of the peripherals the handler reaches, the part's own
// only; a name of the header's that is another's alias (EEDAT and EEDATA
// on the 16F877A) is kept once.
void Keep_peripherals(int handler, Peripheral_set reached) {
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

// What the handler at the label reaches: the registers its own code (what
// it reaches without a call) names, whether any code it reaches calls a
// routine (or may), and the peripherals of all of it. Code whose flow is
// not known reaches everything.
Peripheral_set Settle_handler(int handler, const std::string& label) {
    if (label.empty()) return 0;
    for (const Region* region : Regions_reached(label, false))
        for (const std::string& name : region->names) Keep_register(handler, name);
    Peripheral_set found = 0;
    for (const Region* region : Regions_reached(label, true)) {
        found |= region->peripherals;
        for (const Peripheral_row& row : Peripheral_rows())
            if ((region->addressed & Bit_of(row.kind)) != 0 && Counts_by_address(row)) found |= Bit_of(row.kind);
        Handlers.calls[handler] = Handlers.calls[handler] || region->calls_routine || region->unknown_flow;
        Handlers.may_call[handler] = Handlers.may_call[handler] || region->may_call;
        if (!region->unknown_flow) continue;
        for (const Peripheral_row& row : Peripheral_rows())
            if (Counts_by_address(row)) found |= Bit_of(row.kind);
    }
    return found;
}

}  // namespace

void Note_routine_request(std::string_view flag) {
    if (!Learning()) return;
    const std::string name = To_upper(flag);
    for (const Peripheral_row& row : Peripheral_rows())
        for (std::string_view request : row.requests)
            if (To_upper(request) == name) Handlers.open().peripherals |= Bit_of(row.kind);
}

void Note_jump_target(std::string_view label) {
    if (Learning()) Handlers.open().jumps.push_back(To_upper(label));
}

void Note_register_address(int64_t address) {
    if (Learning()) Handlers.open().addressed |= Peripherals_between(address, address);
}

void Note_transfer(Transfer kind, std::string_view target) {
    if (!Learning() || kind == Transfer::none) return;
    Region& region = Handlers.open();
    if (kind == Transfer::call) region.calls_routine = true;
    // The transfer's own line, once written; a skip written just before
    // guards it.
    const uint32_t line = Instruction_trace.Instruction_lines + 1;
    const bool guarded = Instruction_trace.Last_instruction_skips;
    // The label: the first name of the operand (LABEL of "LABEL + 2").
    const std::vector<std::string> words = Line_words(std::string(target));
    const std::string label = words.empty() ? "" : words[0];
    if (!label.empty() && label[0] == '$') {
        if (kind == Transfer::jump || kind == Transfer::branch)
            Handlers.landing_end = std::max(Handlers.landing_end, line + Forward_units(target));
        return;
    }
    switch (kind) {
        case Transfer::call:
            if (!label.empty()) region.calls.push_back(label);
            break;
        case Transfer::jump:
            if (!label.empty()) region.jumps.push_back(label);
            if (!guarded) Handlers.leave_line = line;
            break;
        case Transfer::branch:
            if (!label.empty()) region.jumps.push_back(label);
            break;
        case Transfer::leave:
            if (!guarded) Handlers.leave_line = line;
            break;
        case Transfer::none: break;
    }
}

void Note_code_label() {
    if (Learning()) Handlers.leave_line = 0;
}

void Note_user_flow(std::string_view line) {
    if (!Learning()) return;
    const User_line user = Read_user_line(line);
    if (user.labelled) Note_code_label();
    if (user.word.empty()) return;
    const std::string& word = user.word;
    const std::string first = user.operands.substr(0, user.operands.find(','));
    const Instruction_row* row = Find_instruction(word);
    if (row != nullptr && row->transfer != Transfer::none) return Note_transfer(row->transfer, first);
    // The page macros, which a program may write as the compiler does.
    if (word == "f@call") return Note_transfer(Transfer::call, first);
    if (word == "f@jump") return Note_transfer(Transfer::jump, first);
    // Any instruction with PCL as its register (Movwf PCL, Addwf PCL,F) is
    // a jump to an address worked out at run time.
    static constexpr std::string_view writers[] = {"movwf", "addwf", "subwf", "incf", "decf", "clrf",
                                                   "iorwf", "andwf", "xorwf", "rlf", "rrf", "swapf",
                                                   "comf", "addwfc", "subwfb", "rlcf", "rrcf", "rlncf",
                                                   "rrncf", "setf", "negf", "bsf", "bcf", "btg", "movff"};
    const std::string target = word == "movff" ? user.operands.substr(user.operands.find(',') + 1) : first;
    if (target == "PCL" && std::find(std::begin(writers), std::end(writers), word) != std::end(writers))
        Handlers.open().unknown_flow = true;
}

void Note_road_that_calls() {
    if (Learning()) Handlers.open().may_call = true;
}

void Open_label_region(std::string_view label) {
    if (!Learning()) return;
    Close_region();
    Handlers.open().next = std::string(label);
    Handlers.current = std::string(label);
    Handlers.open();
    Instruction_trace.Capturing = true;
}

void Note_label_for_interrupts(std::string_view label, std::string_view written, bool handler) {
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
    if (!Learning()) return Close_handler_region();
    Close_region();
    Close_handler_region();
    const std::string labels[2] = {Settings.Interrupt_label, Core_16() ? Settings.Low_interrupt_label : ""};
    Peripheral_set reached[2] = {0, 0};
    for (int handler : {0, 1}) reached[handler] = Settle_handler(handler, labels[handler]);
    for (int handler : {0, 1}) {
        const bool calls = Handlers.calls[handler];
        if (!calls && !Handlers.may_call[handler]) continue;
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
    for (int handler : {0, 1}) Keep_peripherals(handler, reached[handler]);
}

void Reset_handler_regions() { Handlers.reset(); }

}  // namespace quarlo
