#include "writer/Handler_context.h"

#include <algorithm>
#include <functional>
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
#include "symbols/Operand_classification.h"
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

// An invocation of a macro: its name and arguments (upper case; "" for a
// field left empty), its line.
struct Invocation {
    std::string macro;
    std::vector<std::string> arguments;
    std::vector<std::string> written;  // the arguments as the line writes them
    int32_t line = 0;
    std::string file;
    std::string body = "";  // the macro whose body holds the invocation ("" outside one)
};

// The code from one label of the program to the next.
struct Region {
    std::size_t order = 0;           // its place in the program
    Peripheral_set peripherals = 0;  // asked for through a routine
    Peripheral_set addressed = 0;    // one of whose registers a line reaches by address
    std::vector<std::string> jumps;  // the labels its jumps and tables name (upper case)
    std::vector<std::string> calls;  // the labels its calls name
    std::vector<std::string> names;  // the registers and work bytes its lines name or change
    std::vector<int64_t> ram;        // the RAM bytes its own lines reach by number or another name
    std::vector<Invocation> macros;  // the invocations of macros whose bodies it reaches
    std::string next;                // the label after it
    bool runs_on = true;             // its code may run on into the next label's
    bool calls_routine = false;      // it calls a routine (the program's or the library's)
    bool may_call = false;           // a statement chose by where a variable lies (Note_road_that_calls)
    bool unknown_flow = false;       // it writes PCL itself (or a macro it invokes does): where it goes is not known
    bool returns_by_stack = false;   // a 12-bit RETURN (Note_stack_return)
};

// A 12-bit call of a label the program writes (Note_hardware_call_12), with
// its line.
struct Hardware_call {
    std::string word;
    std::string label;
    int32_t line = 0;
    std::string file;
    std::string body;  // the macro whose body writes it ("" outside one)
};

// A macro's body: what its code reaches, as a region of its own.
struct Macro_body {
    Region reach;
    std::vector<std::string> labels;      // the labels it writes (upper case)
    std::vector<std::string> parameters;  // its header's, in order (upper case)
    bool leaves = false;                  // its last instruction leaves for good
};

// The label a jump or call of a body names, where the invocation stands: a
// parameter's argument in place of the parameter (none when the field was
// left empty).
std::string Argument_for(const Macro_body& body, const Invocation& call, const std::string& target) {
    const auto found = std::find(body.parameters.begin(), body.parameters.end(), target);
    if (found == body.parameters.end()) return target;
    const auto n = static_cast<std::size_t>(found - body.parameters.begin());
    return n < call.arguments.size() ? call.arguments[n] : "";
}

// What a pass learns of the handlers: the program's regions and the
// macros' bodies, and for each handler whether the code it reaches calls
// (or may call) a routine.
struct Handler_record {
    std::unordered_map<std::string, Region> regions;  // by label; "" is the code before the first
    std::string current;
    std::unordered_map<std::string, Macro_body> bodies;  // by macro name
    std::string body;  // the macro whose body is being compiled ("" outside one)
    bool calls[2] = {false, false};
    bool may_call[2] = {false, false};
    std::vector<int64_t> ram[2];  // the RAM bytes the handler's own code reaches by number or another name
    // The region being compiled, counted in the trace's instruction lines:
    // the line that ends with its last leave for good (0: none since its
    // label or a label after it), and the line before which a short forward
    // jump lands.
    uint32_t leave_line = 0;
    uint32_t landing_end = 0;
    // The instruction lines of the macro definitions so far, which lay no
    // code where they stand (the lines are counted from the others alone);
    // while a body is compiled, the enclosing region's state.
    uint32_t definition_lines = 0;
    uint32_t body_start = 0;
    uint32_t outer_leave_line = 0;
    uint32_t outer_landing_end = 0;
    bool outer_capturing = false;
    int own_computed_jumps = 0;  // Own_computed_jump scopes standing
    std::vector<Hardware_call> hardware_calls;
    std::vector<Invocation> invocations;  // every invocation, in program order

    void reset() { *this = Handler_record{}; }
    // The record the code being compiled goes to: the open body's, else the
    // current region's.
    Region& open() {
        if (!body.empty()) return bodies[body].reach;
        Region& region = regions[current];
        if (region.order == 0) region.order = regions.size();
        return region;
    }
};
Handler_record Handlers;

// Regions are learnt in passes 2 and 3 of a program with a hardware handler
// or on the 12-bit core.
bool Learning() {
    return (Compile.Pass_number == 2 || Compile.Pass_number == 3) &&
           (Compile.Hardware_interrupt_flag != 0 || Core_12());
}

// The pointer and product registers the compiled code and the library
// change besides W, STATUS and BSR, and the program counter's latches that
// every computed jump (a table, BRANCH, the library's sine table) writes
// before its write of PCL: an interrupt between the two would send the
// interrupted program's jump through the handler's latches. The 14-bit
// vector keeps PCLATH itself.
constexpr const char* Pointer_registers[] = {"FSR0L",   "FSR0H",   "PRODL",  "PRODH",  "TBLPTRL",
                                             "TBLPTRH", "TBLPTRU", "TABLAT", "PCLATH", "PCLATU"};

// PCLATH or PCLATU: kept by a 16-bit handler only.
bool Is_program_counter_latch(std::string_view reg) { return reg == "PCLATH" || reg == "PCLATU"; }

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
    if (!Core_16() && Is_program_counter_latch(reg)) return;
    // A computed jump of the interrupted program goes through both latches:
    // a handler that writes one keeps both.
    if (reg == "PCLATU") Keep_register(handler, "PCLATH");
    auto& kept = Flow.Kept_registers[handler];
    if (std::find(kept.begin(), kept.end(), reg) != kept.end()) return;
    kept.push_back(reg);
    Declare_handler_save_byte(Interrupt_save_name(handler, reg));
    if (reg == "PCLATH") Keep_register(handler, "PCLATU");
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
        // A library work byte the program's own lines name may be declared
        // only by a statement further on: it is kept if it is one at the
        // end of the pass (Keep_register asks then).
        if (Is_work_byte(word) || Is_builtin_system_name(word)) Add_name(region, word);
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

// The bytes of a variable table entry's place: 0 for a constant or a
// label, whose "address" is its value.
int64_t Bytes_of(const Variable_entry& entry) {
    switch (entry.kind) {
        case Kind_byte: case Kind_bit: return 1;
        case Kind_word: return 2;
        case Kind_dword: case Kind_float: return 4;
        default: return 0;
    }
}

// The peripherals whose registers lie at the bytes a word of a line names
// (a register's name, an alias of it, a variable placed AT it, an array AT
// a register below it whose elements reach it).
Peripheral_set Peripherals_at(const std::string& word) {
    const int32_t index = Find_variable_entry(word);
    if (index < 0) return 0;
    const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(index)];
    // A constant's or a label's "address" is its value, no place.
    int64_t bytes = Bytes_of(entry);
    switch (entry.kind) {
        // An array's elements (its entry's bit number) are reached by a
        // run-time index as by a constant one.
        case Kind_byte_array: bytes = std::max<int64_t>(1, entry.bit_number); break;
        case Kind_word_array: bytes = 2 * std::max<int64_t>(1, entry.bit_number); break;
        default: break;
    }
    if (bytes == 0) return 0;
    return Peripherals_between(entry.address, entry.address + bytes - 1);
}

// The address names PCL: on the 14-bit core in any bank (the instruction
// keeps the address's low 7 bits); on the 16-bit core by its address, or,
// in a line of the program's own, by the number of PCL's low byte (through
// the access bank, or with BSR at 15, which the compiler does not follow
// there). `number`: the operand was written as a number or constant alone.
bool Is_program_counter(int64_t address, bool number, bool programs_own) {
    if (address < 0) return false;
    if (Core_16()) return address == 0xFF9 || (programs_own && number && address == 0xF9);
    return (address & (Core_12() ? 0x1F : 0x7F)) == 2;
}

// The operand (upper case) names PCL, as Is_program_counter reads its
// address.
bool Names_program_counter(const std::string& operand, bool programs_own) {
    bool number = false;
    const int64_t address = Operand_address(operand, number);
    return Is_program_counter(address, number, programs_own);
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

// The instruction lines written so far that lay code where they stand
// (a macro definition's do not).
uint32_t Code_lines() { return Instruction_trace.Instruction_lines - Handlers.definition_lines; }

// The 16-bit core's pointer and product registers at an address a line
// reaches by number or through another name of it (a SYMBOL alias, a
// variable AT it); a byte of RAM there is kept in the region, to be matched
// with the work bytes when the handler settles (their addresses are known
// only then).
void Note_registers_at(Region& region, int64_t address) {
    if (Core_16())
        for (const char* reg : Pointer_registers)
            if (Is_device_register_name(reg) &&
                Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry(reg))].address == address)
                Add_name(region, reg);
    if (!Is_device_register_address(static_cast<int32_t>(address)) &&
        std::find(region.ram.begin(), region.ram.end(), address) == region.ram.end())
        region.ram.push_back(address);
}

// The work byte lies at one of the RAM bytes.
bool Work_byte_at(const std::string& name, const std::vector<int64_t>& ram) {
    const Variable_entry& entry = Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry(name))];
    return std::any_of(ram.begin(), ram.end(), [&entry](int64_t address) {
        return entry.address <= address && address < entry.address + Bytes_of(entry);
    });
}

// The operand (upper case) names its place by number or by a second name.
bool Names_by_address(const std::string& operand) {
    const int32_t index = Find_variable_entry(operand);
    if (index < 0) return true;
    const uint8_t declared = Symbols.Variable_table[static_cast<std::size_t>(index)].declaration_kind;
    return declared == Decl_alias || declared == Decl_at || declared == Decl_constant;
}

// The registers and peripherals a line of the program's own reaches by
// address through its register operands (a number, an alias, a variable AT
// a register): what its words alone do not name.
void Note_operand_addresses(Region& region, const User_line& user) {
    if (user.row == nullptr) return;
    switch (user.row->operands) {
        case Operand_class::file: case Operand_class::file_dest: case Operand_class::file_bit:
        case Operand_class::file_w: case Operand_class::file_file: break;
        default: return;
    }
    const std::pair<const std::string*, int64_t> operands[] = {{&user.first, user.first_address},
                                                               {&user.second, user.second_address}};
    for (std::size_t i = 0; i < (user.row->operands == Operand_class::file_file ? 2u : 1u); ++i) {
        const auto& [operand, address] = operands[i];
        if (address < 0) continue;
        region.addressed |= Peripherals_between(address, address);
        // A number, or a second name of a place (a SYMBOL alias, a variable
        // AT it): its own name says nothing. A variable's own name is read
        // by its name alone (its address moves from pass to pass).
        if (Names_by_address(*operand)) Note_registers_at(region, address);
    }
}

// The registers the lines written since the record's code began name. The
// header line of a macro's body gives its parameters (`parameters`, when
// asked for).
void Read_captured_lines(Region& region, std::vector<std::string>* parameters = nullptr) {
    std::vector<std::string> lines = std::move(Instruction_trace.Captured);
    Instruction_trace.Captured.clear();
    for (const std::string& line : lines) {
        if (parameters != nullptr && parameters->empty()) {
            const std::vector<std::string> header = Line_words(line);
            if (header.size() > 2 && header[1] == "MACRO") {
                parameters->assign(header.begin() + 2, header.end());
                continue;
            }
        }
        const std::string instruction = Instruction_word(line);
        if (instruction.empty()) continue;
        // A line of an ASM block may begin with its label: the words from
        // the instruction on.
        const std::vector<std::string> words = Line_words(std::string(Instruction_text(line)));
        for (std::size_t i = 1; i < words.size(); ++i) region.addressed |= Peripherals_at(words[i]);
        Note_registers_of_line(region, instruction, words);
    }
}

// The code written so far ends in an instruction that leaves for good, with
// no jump landing past it (what its writers noted).
bool Ends_leaving() {
    const uint32_t written = Code_lines();
    return Handlers.leave_line != 0 && Handlers.leave_line == written && Handlers.landing_end <= written;
}

// The region ends: the registers its lines name (the lines written since
// its label), and whether its code runs on into the next label's.
void Close_region() {
    Region& region = Handlers.open();
    Read_captured_lines(region);
    region.runs_on = !Ends_leaving();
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

// A place a jump or call goes to that is no region's: a label of the
// compiler's own (inside a region) or a routine of the library, followed
// there; or a place whose code the compiler cannot follow: a number, a
// label a macro's body writes (it stands wherever the macro is invoked), a
// name the program declares that the assembler takes as an address (a
// constant, a variable; the reserved names and the library's bytes share
// the library routines' names).
bool Unfollowed(const std::string& target) {
    if (target.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(target[0]))) return true;
    for (const auto& [name, body] : Handlers.bodies)
        if (std::find(body.labels.begin(), body.labels.end(), target) != body.labels.end()) return true;
    const int32_t index = Find_variable_entry(target);
    if (index < 0) return false;
    const uint8_t declared = Symbols.Variable_table[static_cast<std::size_t>(index)].declaration_kind;
    return declared != Decl_register && declared != Decl_system;
}

// The regions the code from the label on reaches, in program order:
// through its jumps, its tables and where it runs on into the next label's
// code, and with `calls` through its calls too. `unknown` is set when one
// of them goes to a place the compiler cannot follow.
std::vector<const Region*> Regions_reached(const std::string& label, bool calls, bool& unknown) {
    std::vector<const Region*> reached;
    std::vector<std::string> pending = {label}, seen = {label};
    while (!pending.empty()) {
        const std::string at = std::move(pending.back());
        pending.pop_back();
        const auto found = Handlers.regions.find(at);
        if (found == Handlers.regions.end()) {
            if (Unfollowed(at)) unknown = true;
            continue;
        }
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

// Each region takes in what the bodies of the macros it invokes reach, at
// any depth: their registers, peripherals and calls, and their jumps and
// calls but those to the body's own labels. A macro with no body recorded
// (its header refused) adds nothing.
void Add_macro_bodies() {
    for (auto& [label, region] : Handlers.regions) {
        std::vector<Invocation> pending = region.macros;
        std::vector<std::string> seen;
        while (!pending.empty()) {
            const Invocation call = std::move(pending.back());
            pending.pop_back();
            // A body reached again with other arguments may go elsewhere.
            std::string key = call.macro;
            for (const std::string& argument : call.arguments) key += "," + argument;
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            const auto found = Handlers.bodies.find(call.macro);
            if (found == Handlers.bodies.end()) continue;
            const Macro_body& body = found->second;
            const Region& reach = body.reach;
            const auto outside = [&body](const std::string& target) {
                return std::find(body.labels.begin(), body.labels.end(), target) == body.labels.end();
            };
            region.peripherals |= reach.peripherals;
            region.addressed |= reach.addressed;
            // A jump or call to a parameter left empty goes where the
            // compiler cannot tell.
            for (auto [targets, into] : {std::pair{&reach.jumps, &region.jumps}, std::pair{&reach.calls, &region.calls}})
                for (const std::string& target : *targets) {
                    if (!outside(target)) continue;
                    const std::string place = Argument_for(body, call, target);
                    if (place.empty()) region.unknown_flow = true;
                    else into->push_back(place);
                }
            for (const std::string& name_of : reach.names) Add_name(region, name_of);
            region.ram.insert(region.ram.end(), reach.ram.begin(), reach.ram.end());
            region.calls_routine = region.calls_routine || reach.calls_routine;
            region.may_call = region.may_call || reach.may_call;
            region.unknown_flow = region.unknown_flow || reach.unknown_flow;
            region.returns_by_stack = region.returns_by_stack || reach.returns_by_stack;
            // An invocation in the body passes on this one's arguments for
            // the parameters it names.
            for (Invocation inner : reach.macros) {
                for (std::string& argument : inner.arguments) argument = Argument_for(body, call, argument);
                pending.push_back(std::move(inner));
            }
        }
    }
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
    bool unknown = false;
    for (const Region* region : Regions_reached(label, false, unknown)) {
        for (const std::string& name : region->names) Keep_register(handler, name);
        Handlers.ram[handler].insert(Handlers.ram[handler].end(), region->ram.begin(), region->ram.end());
    }
    Peripheral_set found = 0;
    for (const Region* region : Regions_reached(label, true, unknown)) {
        found |= region->peripherals;
        for (const Peripheral_row& row : Peripheral_rows())
            if ((region->addressed & Bit_of(row.kind)) != 0 && Counts_by_address(row)) found |= Bit_of(row.kind);
        Handlers.calls[handler] = Handlers.calls[handler] || region->calls_routine;
        Handlers.may_call[handler] = Handlers.may_call[handler] || region->may_call;
        unknown = unknown || region->unknown_flow;
    }
    if (!unknown) return found;
    Handlers.calls[handler] = true;
    for (const Peripheral_row& row : Peripheral_rows())
        if (Counts_by_address(row)) found |= Bit_of(row.kind);
    return found;
}

// Each 12-bit call of a label whose code reaches a RETURN, refused on its
// own line.
void Refuse_calls_that_return_by_stack() {
    const auto refuse = [](const std::string& word, const std::string& label, const std::string& written,
                           int32_t line, const std::string& file) {
        bool unknown = false;
        const std::vector<const Region*> reached = Regions_reached(label, false, unknown);
        if (std::none_of(reached.begin(), reached.end(), [](const Region* r) { return r->returns_by_stack; }))
            return;
        Report_error_on_line(line, file,
                             word + " " + written +
                                 " cannot come back: on a 12-bit device RETURN goes back to a GOSUB only. Use GOSUB " +
                                 written + ", or end an assembler routine with RETLW");
    };
    // Each invocation of `macro` refused on its line for the label it gives
    // parameter n; one inside another macro's body that passes on that
    // macro's own parameter is followed to the outer macro's invocations.
    std::function<void(const std::string&, std::size_t, int)> refuse_arguments;
    refuse_arguments = [&](const std::string& macro, std::size_t n, int depth) {
        for (const Invocation& invocation : Handlers.invocations) {
            if (invocation.macro != macro || n >= invocation.arguments.size() || invocation.arguments[n].empty())
                continue;
            const auto outer = Handlers.bodies.find(invocation.body);
            if (outer != Handlers.bodies.end()) {
                const std::vector<std::string>& names = outer->second.parameters;
                const auto passed = std::find(names.begin(), names.end(), invocation.arguments[n]);
                if (passed != names.end()) {
                    if (depth < 16)
                        refuse_arguments(invocation.body, static_cast<std::size_t>(passed - names.begin()), depth + 1);
                    continue;
                }
            }
            refuse(invocation.macro, invocation.arguments[n], invocation.written[n], invocation.line, invocation.file);
        }
    };
    for (const Hardware_call& call : Handlers.hardware_calls) {
        const auto body = Handlers.bodies.find(call.body);
        const std::vector<std::string>* parameters = body == Handlers.bodies.end() ? nullptr : &body->second.parameters;
        const auto parameter = parameters == nullptr ? std::vector<std::string>::const_iterator{}
                                                     : std::find(parameters->begin(), parameters->end(), call.label);
        if (parameters == nullptr || parameter == parameters->end()) {
            refuse(call.word, call.label, call.label, call.line, call.file);
            continue;
        }
        // A call of a parameter calls each invocation's argument, refused
        // on the invocation's line.
        refuse_arguments(call.body, static_cast<std::size_t>(parameter - parameters->begin()), 0);
    }
}

}  // namespace

void Note_stack_return() {
    if (Learning()) Handlers.open().returns_by_stack = true;
}

void Note_hardware_call_12(std::string_view word, std::string_view target) {
    if (!Learning() || !Core_12()) return;
    const std::vector<std::string> words = Line_words(std::string(target));
    if (words.empty() || words[0][0] == '$') return;
    Handlers.hardware_calls.push_back(
        {std::string(word), words[0], Source.Source_line_number + 1, Source.Current_file_name, Handlers.body});
}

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
    const uint32_t line = Code_lines() + 1;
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

void Note_register_written(std::string_view reg) {
    if (Learning() && Handlers.own_computed_jumps == 0 && Names_program_counter(To_upper(reg), false))
        Handlers.open().unknown_flow = true;
}

Own_computed_jump::Own_computed_jump() { Handlers.own_computed_jumps += 1; }
Own_computed_jump::~Own_computed_jump() { Handlers.own_computed_jumps -= 1; }

namespace {

void Note_user_flow(std::string_view line, const User_line& user) {
    if (!Learning()) return;
    // An assembler line that invokes a macro of the program (its name as
    // the word, or in the first column where the assembler reads it as
    // the invocation too) is noted as a BASIC invocation is.
    const std::size_t first_end = line.find_first_of(" \t:;");
    const std::string first_word = To_upper(line.substr(0, first_end));
    const std::string invoked = user.row == nullptr && Handlers.bodies.count(To_upper(user.word)) != 0 ? user.word
                                : user.labelled && Handlers.bodies.count(first_word) != 0           ? first_word
                                                                                                     : "";
    if (!invoked.empty()) return Note_macro_invocation(invoked, line);
    if (user.labelled) {
        // The label as the assembler reads it: the first word, up to a colon.
        Open_label_region(first_word);
    }
    if (user.word.empty() || user.row == nullptr) return;
    Note_operand_addresses(Handlers.open(), user);
    // Every call the instruction table knows (Call, Lcall, F@Call) reaches the
    // 12-bit core's call check, as a BASIC GOSUB does.
    if (user.row->transfer == Transfer::call) Note_hardware_call_12("CALL", user.first);
    if (user.row->transfer != Transfer::none) return Note_transfer(user.row->transfer, user.first);
    // A write to PCL is a jump to an address worked out at run time.
    bool number = false;
    const int64_t written = Address_written(user, number);
    if (Is_program_counter(written, number, true)) Handlers.open().unknown_flow = true;
}

}  // namespace

void Write_program_line(const std::string& text) {
    const User_line user = Read_user_line(text);
    Note_user_flow(text, user);
    Emit_line(text);
    Note_user_instruction(user);
    if (Writes_page_bits(user)) Instruction_trace.Page_bits_moved = true;
}

void Note_road_that_calls() {
    if (Learning()) Handlers.open().may_call = true;
}

void Open_label_region(std::string_view label) {
    if (!Learning()) return;
    // A label a macro's body writes stands wherever the macro is invoked.
    if (!Handlers.body.empty()) {
        Handlers.bodies[Handlers.body].labels.emplace_back(label);
        return Note_code_label();
    }
    Close_region();
    Handlers.open().next = std::string(label);
    Handlers.current = std::string(label);
    Handlers.open();
    Instruction_trace.Capturing = true;
}

bool Is_interrupt_handler_label(std::string_view label) {
    auto is = [label](const std::string& handler) { return !handler.empty() && label == handler; };
    if (is(Settings.Interrupt_label)) return true;
    return Core_16() && (is(Settings.High_interrupt_label) || is(Settings.Low_interrupt_label));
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

void Open_macro_body(std::string_view name) {
    if (!Learning() || !Handlers.body.empty()) return;
    Read_captured_lines(Handlers.open());
    Handlers.outer_leave_line = Handlers.leave_line;
    Handlers.outer_landing_end = Handlers.landing_end;
    Handlers.outer_capturing = Instruction_trace.Capturing;
    Handlers.body_start = Instruction_trace.Instruction_lines;
    Handlers.body = To_upper(name);
    Handlers.bodies[Handlers.body] = Macro_body{};
    Handlers.leave_line = 0;
    Handlers.landing_end = 0;
    Instruction_trace.Capturing = true;
}

void Close_macro_body() {
    if (!Learning() || Handlers.body.empty()) return;
    Macro_body& body = Handlers.bodies[Handlers.body];
    Read_captured_lines(body.reach, &body.parameters);
    // The body's code ends with the ENDM line, a directive that lays
    // nothing and counts as no instruction line.
    body.leaves = Ends_leaving();
    Handlers.definition_lines += Instruction_trace.Instruction_lines - Handlers.body_start;
    Handlers.body.clear();
    Handlers.leave_line = Handlers.outer_leave_line;
    Handlers.landing_end = Handlers.outer_landing_end;
    Instruction_trace.Capturing = Handlers.outer_capturing;
}

void Note_macro_invocation(std::string_view name, std::string_view line) {
    if (!Learning()) return;
    Invocation call{To_upper(name), {}, {}, Source.Source_line_number + 1, Source.Current_file_name, Handlers.body};
    // The fields after the macro's name, each up to its comma; "." stands
    // for one left empty.
    std::size_t at = line.find(name);
    at = at == std::string_view::npos ? line.size() : at + name.size();
    while (at < line.size()) {
        const std::size_t comma = std::min(line.find(',', at), line.size());
        std::string field(line.substr(at, comma - at));
        field.erase(0, field.find_first_not_of(" \t"));
        field.erase(field.find_last_not_of(" \t") + 1);
        if (field == ".") field.clear();
        call.arguments.push_back(To_upper(field));
        call.written.push_back(field);
        at = comma + 1;
    }
    Handlers.open().macros.push_back(call);
    Handlers.invocations.push_back(call);
    // The invocation is one line; a body that leaves for good (compiled
    // before it) makes it leave, unless a skip guards its first line.
    const auto found = Handlers.bodies.find(call.macro);
    if (found != Handlers.bodies.end() && found->second.leaves && !Instruction_trace.Last_instruction_skips)
        Handlers.leave_line = Code_lines() + 1;
}

void Finish_interrupt_contexts() {
    if (!Learning()) return Close_handler_region();
    if (!Handlers.body.empty()) Close_macro_body();  // a body without its ENDM
    Close_region();
    Close_handler_region();
    Add_macro_bodies();
    Refuse_calls_that_return_by_stack();
    const std::string labels[2] = {Settings.Interrupt_label, Core_16() ? Settings.Low_interrupt_label : ""};
    Peripheral_set reached[2] = {0, 0};
    for (int handler : {0, 1}) reached[handler] = Settle_handler(handler, labels[handler]);
    for (int handler : {0, 1}) {
        const bool calls = Handlers.calls[handler];
        const std::vector<int64_t>& ram = Handlers.ram[handler];
        if (!calls && !Handlers.may_call[handler] && ram.empty()) continue;
        // A called routine may change any pointer register and any work byte
        // (the 14-bit vector keeps FSR itself). A handler that only may call
        // (its statement chose the road without the call here) reserves the
        // work bytes' save bytes all the same and keeps nothing; one whose
        // lines reach RAM by number keeps the work bytes there.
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
        // RAM the handler's own lines reach by number: in pass 2, whose
        // addresses are not yet the program's, every work byte's save byte
        // is reserved, and pass 3 keeps those that lie there.
        for (const std::string& name : names) {
            if (calls || (Compile.Pass_number == 3 && Work_byte_at(name, ram))) Keep_register(handler, name);
            else Declare_handler_save_byte(Interrupt_save_name(handler, name));
        }
    }
    for (int handler : {0, 1}) Keep_peripherals(handler, reached[handler]);
}

void Reset_handler_regions() { Handlers.reset(); }

}  // namespace quarlo
