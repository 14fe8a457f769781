#include "symbols/Variable_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Float_constants.h"
#include "symbols/Hardware_registers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "symbols/Settings_record.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"

namespace quarlo {

Symbol_state Symbols;

namespace {

// One part of a typed variable: suffix, Operand_kind, listing flag.
struct Part {
    const char* suffix;
    int32_t kind;
    uint8_t listed;
};

constexpr Part Byte_parts[] = {{"", Kind_byte, 1}};
constexpr Part Word_parts[] = {{"", Kind_word, 1}, {"H", Kind_byte, 0}};
constexpr Part Dword_parts[] = {{"", Kind_dword, 1}, {"H", Kind_byte, 0}, {"HH", Kind_word, 0}, {"HHH", Kind_byte, 0}};
constexpr Part Float_parts[] = {{"", Kind_float, 1}, {"H", Kind_byte, 0}, {"HH", Kind_word, 0}, {"HHH", Kind_byte, 0}};

struct Part_list {
    const Part* parts;
    size_t count;
};

Part_list Parts_of(int32_t kind) {
    switch (kind) {
        case Kind_word: return {Word_parts, 2};
        case Kind_dword: return {Dword_parts, 4};
        case Kind_float: return {Float_parts, 4};
        default: return {Byte_parts, 1};
    }
}

// Appends an entry with the given kind, bit number and base name through
// Add_variable.
bool Add_entry(bool counted, const std::string& name, int32_t kind, int32_t bit, const std::string& base,
               uint8_t declaration_kind, uint8_t listed) {
    auto& op = Symbols.Current_operand;
    op.kind = kind;
    op.bit_number = bit;
    op.assembler_name = base;
    return Add_variable(counted, name, declaration_kind, listed);
}

// The bytes the program's variables need as the RAM's count stands now
// (Symbol_state::Ram_bytes_needed).
void Note_ram_bytes_needed() {
    Symbols.Ram_bytes_needed = Symbols.User_variable_bytes + Symbols.Refused_ram_bytes + Symbols.System_variable_bytes;
}

// An entry a declaration of the program makes (not a device register nor a
// byte the compiler keeps for itself).
bool Is_declared_by_program(uint8_t declaration_kind) {
    switch (declaration_kind) {
        case Decl_register: case Decl_system: case Decl_context_save: case Decl_usb: case Decl_handler_save:
            return false;
        default: return true;
    }
}

bool Table_has_room(const std::string& name, const std::string& base) {
    if (static_cast<int32_t>(Symbols.Variable_table.size()) >= Symbol_state::Max_entries) {
        // What the program could hold: the table's entries less the part's
        // registers and the compiler's own bytes (the reference says what
        // each declaration takes).
        int32_t own = 0;
        for (const Variable_entry& entry : Symbols.Variable_table) own += Is_declared_by_program(entry.declaration_kind) ? 0 : 1;
        Report_error(Error_text, "Too many variables, constants and aliases: the compiler's table holds " +
                                     std::to_string(Symbol_state::Max_entries) + " entries, " + std::to_string(own) +
                                     " of them the " + Symbol_device_name() +
                                     "'s registers and the compiler's own");
        return false;
    }
    if (name.size() > Symbol_state::Max_name_length) {
        Report_error(Error_text, "Name '" + name + "' is too long. Maximum length is 34 characters");
        return false;
    }
    if (base.size() > Symbol_state::Max_name_length) {
        Report_error(Error_text, "Name '" + base + "' is too long. Maximum length is 34 characters");
        return false;
    }
    return true;
}

uint32_t Bank_start(int n) { return static_cast<uint32_t>(Device.BANK_START[static_cast<size_t>(n)]); }
// The last byte of bank n that variables take: the kept bytes at its top
// (Part_memory.h) lie in the gap after it.
uint32_t Bank_end(int n) { return static_cast<uint32_t>(Variable_bank_end(n)); }

// The first thing in the text of an AT address that is no address, or "":
// a name of a variable, an array or a label (only constants and device
// registers name an address), a floating-point constant, a '$' without hex
// digits, a number with a fraction. The text ends at the statement's end or at NON_BANKED.
std::string Not_an_address(std::string_view text) {
    std::size_t i = 0;
    auto upper = [&](std::size_t at) { return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at]))); };
    while (i < text.size() && !Is_statement_end(text[i])) {
        const char c = upper(i);
        if (Is_name_start(c)) {
            std::size_t end = i;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            std::string word;
            for (std::size_t k = i; k < end; ++k) word += upper(k);
            i = end;
            if (word == "NON_BANKED") break;
            const int32_t index = Find_variable_entry(Prefix_short_name(word));
            if (index >= 0) {
                const Variable_entry& entry = Symbols.Variable_table[static_cast<size_t>(index)];
                if (entry.declaration_kind == Decl_register || entry.kind == Kind_constant) continue;
                if (entry.kind == Kind_float_constant)
                    return "'" + word + "' is a floating point constant, not an address";
                return "'" + word + "' is a variable, not an address. A second name for it is declared with VAR";
            }
            if (Find_label(0, word) == 1) return "'" + word + "' is a label, not a RAM address";
            continue;
        }
        if (c == '$') {
            if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
                return "'$' without hex digits is no address";
            while (++i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            }
            continue;
        }
        // A number with a point, whichever side its digits stand (".5", "5.").
        const bool point_first = c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isdigit(static_cast<unsigned char>(c)) || point_first) {
            const std::size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            if (i < text.size() && text[i] == '.') {
                while (++i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) {
                }
                return std::string(text.substr(start, i - start)) + " is a fraction, not an address";
            }
            continue;
        }
        ++i;
    }
    return "";
}

// A number of the text (decimal, $hex, %binary, 0X, 0B, not part of a name)
// that 32 bits cannot hold: its value would be cut to its low 32 bits.
bool Has_number_past_32_bits(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool after_name = i > 0 && Is_name_char(text[i - 1]);
        if (after_name || !(std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%')) continue;
        if (Number_magnitude(text.substr(i)) > 0xFFFFFFFFull) return true;
        while (i + 1 < text.size() && Is_name_char(text[i + 1])) ++i;
    }
    return false;
}

// Reads "AT address" after the word AT was peeked: consumes AT, evaluates the
// address and steps back one character. An address that is none, or lies
// outside the device's RAM, is one error on the line and gives address 0.
int32_t Read_at_address() {
    Get_token_dot();
    auto& line = Source.Current_line;
    const std::string_view rest = std::string_view(line.text).substr(std::min<std::size_t>(line.cursor, line.text.size()));
    if (const std::string fault = Not_an_address(rest); !fault.empty()) {
        Report_error(Error_text, "AT needs an address: " + fault);
        // The rest of the address is passed over, up to NON_BANKED.
        (void)Symbol_evaluate_constant_expression();
        if (line.cursor > 0) --line.cursor;
        return 0;
    }
    const uint32_t start = line.cursor;
    const int32_t address = Symbol_evaluate_constant_expression();
    // The upper-case copy: 0x and 0b spellings are read as $ and % are.
    const bool past_32_bits = Has_number_past_32_bits(std::string_view(line.upper).substr(start, line.cursor - start));
    if (line.cursor > 0) --line.cursor;
    // An address outside the device's RAM would place the variable nowhere
    // (and its parts past the largest number).
    if (past_32_bits || address < 0 || address >= Data_memory_size()) {
        std::string shown = std::to_string(address);
        if (past_32_bits) {
            shown = line.text.substr(start, line.cursor - start);
            while (!shown.empty() && Is_blank(shown.back())) shown.pop_back();
            while (!shown.empty() && Is_blank(shown.front())) shown.erase(0, 1);
        }
        Report_error(Error_text, "AT address " + shown + " is outside the device's RAM. Only 0 to " +
                                     std::to_string(Data_memory_size() - 1) + " allowed");
        return 0;
    }
    return address;
}

// The run of kept bytes of one kind around an address, as "first to last".
std::string Kept_run_text(int32_t address, bool (*kept)(int32_t)) {
    int32_t first = address, last = address;
    while (kept(first - 1)) --first;
    while (kept(last + 1)) ++last;
    return std::to_string(first) + " to " + std::to_string(last);
}

bool Is_usb_byte(int32_t address) { return Is_kept_byte(address) && !Is_context_save_byte(address); }

// The one error for bytes of an AT declaration of which one is a byte kept
// for the library (the interrupt's context-save bytes, the on-board USB
// block); false when none is.
bool Refused_kept_byte(const std::vector<int32_t>& bytes) {
    for (int32_t raw : bytes) {
        // A mirror reaches the byte it mirrors.
        const int32_t byte = Ram_byte_reached(raw) >= 0 ? Ram_byte_reached(raw) : raw;
        if (Is_context_save_byte(byte)) {
            // What takes them: the USB support of a program with a USB
            // statement (and its interrupt), else the interrupt handler.
            const std::string run = Kept_run_text(byte, Is_context_save_byte);
            Report_error(Error_text,
                         "AT address " + std::to_string(byte) +
                             (Usb_save_bytes_kept()
                                  ? " is one of the USB support's save bytes (" + run +
                                        "): the USB support of USBINIT, USBIN and USBOUT saves its registers there. "
                                        "Choose another address"
                                  : " is one of the interrupt's save bytes (" + run +
                                        "): the interrupt saves its registers there. Choose another address"));
            return true;
        }
        if (Is_usb_byte(byte)) {
            Report_error(Error_text, "AT address " + std::to_string(byte) + " is one of the on-board USB support's bytes (" +
                                         Kept_run_text(byte, Is_usb_byte) + "). Choose another address");
            return true;
        }
    }
    return false;
}

// The one error for an AT declaration whose bytes (at the addresses they are
// laid at, `bytes`, the first at `address`) do not all lie where a value can
// be kept; false when they do. `what` names a variable of more than one
// byte in the messages up to its name ("WORD Variable 'W", "BYTE array
// 'A"). The part's memory map says what each address holds:
//   - no byte may be a byte kept for the library (the interrupt's
//     context-save bytes, the on-board USB block);
//   - a byte past the data memory, or one that holds neither RAM nor a
//     device register, holds nothing;
//   - a variable that begins in RAM stays in RAM: it may not run onto a
//     device register.
bool Refused_at_bytes(const std::string& what, int32_t address, const std::vector<int32_t>& bytes) {
    if (Refused_kept_byte(bytes)) return true;
    const bool starts_in_ram = Data_place_of(address) == Data_place::Ram;
    const std::string device = Symbol_device_name();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const int32_t byte = bytes[n];
        const Data_place place = Data_place_of(byte);
        if (place == Data_place::Ram || (place == Data_place::Register && !starts_in_ram)) continue;
        const std::string head = what + "' AT address " + std::to_string(address);
        const std::string all_ram = ". Choose an address whose " + std::to_string(bytes.size()) + " bytes are all RAM";
        if (n == 0 && place != Data_place::Past_end)
            Report_error(Error_text, "AT address " + std::to_string(byte) + " holds neither RAM nor a register of the " +
                                         device + ". Its RAM is " + Ram_ranges_text());
        else if (place == Data_place::Past_end)
            Report_error(Error_text, head + " runs past the end of the device's data memory (address " +
                                         std::to_string(Data_memory_size() - 1) + ")" + all_ram);
        else if (place == Data_place::Register)
            Report_error(Error_text, head + " runs onto the device register at address " + std::to_string(byte) + all_ram);
        else
            Report_error(Error_text, head + " runs onto address " + std::to_string(byte) +
                                         ", which holds neither RAM nor a register of the " + device + all_ram);
        return true;
    }
    return false;
}

// An array's elements are reached at its address plus their offset (the
// run-time index walks them through FSR): each byte must be its bank's own
// RAM. A byte past the end of a bank's RAM that only mirrors another byte
// (the 16F877A's 0x1F0 mirrors 0x70) would be that other byte for a
// constant index and the bank's next register or the next bank's byte for
// a run-time one: one error on the DIM line.
bool Refused_mirror_element(const std::string& what, const std::vector<int32_t>& bytes) {
    for (int32_t byte : bytes) {
        if (!Is_mirror_byte(byte)) continue;
        Report_error(Error_text, what + "' AT address " + std::to_string(bytes.front()) +
                                     " runs past the RAM of its bank onto address " + std::to_string(byte) +
                                     ", a mirror of address " + std::to_string(Ram_byte_reached(byte)) +
                                     ". Choose an address whose " + std::to_string(bytes.size()) +
                                     " bytes are all RAM of their bank");
        return true;
    }
    return false;
}

// The typed declarations: BYTE, WORD, DWORD, FLOAT with AT, NO_LIST, SYSTEM.
void Declare_typed_variable(std::string_view given_name, int32_t kind) {
    const std::string name = Prefix_short_name(given_name);
    const std::string saved_token = Source.Token_buffer;
    Peek_token();
    const std::string word = Source.Token_buffer;
    Source.Token_buffer = saved_token;

    if (word == "SYSTEM") {
        // Asked for on either road: pass 2's whole fixed set may hold the
        // name as a BYTE where pass 3 declares it as written.
        Note_typed_system_name_asked(kind, name);
        const int32_t index = Find_variable_entry(name);
        if (index >= 0 && Symbols.Variable_table[static_cast<size_t>(index)].kind != kind) {
            Report_error(Error_text, "Variable '" + std::string(given_name) + "' Declared earlier as a different type");
            return;
        }
        Get_token_dot();
        Symbols.Current_operand.bit_number = 0;
        Declare_typed_system_variable(kind, name);
        Source.Token_buffer = saved_token;
        return;
    }

    if (Check_duplicate_variable(name)) return;
    const Part_list list = Parts_of(kind);
    // The byte names the variable adds (BRGH of a WORD BRG) are names in the
    // assembler file as its own is: each is checked the same way.
    for (size_t i = 1; i < list.count; ++i)
        if (Check_duplicate_variable(name + list.parts[i].suffix)) return;

    if (word == "AT") {
        const int32_t address = Read_at_address();
        Source.Token_buffer = saved_token;
        // Each byte lies on the RAM byte its address reaches (a shared-RAM
        // mirror claims the byte it mirrors); a variable at a register names
        // the registers from there. What the bytes may not lie on:
        // Refused_at_bytes.
        std::vector<int32_t> raw;
        for (size_t i = 0; i < list.count; ++i) raw.push_back(address + static_cast<int32_t>(i));
        const char* type = kind == Kind_word ? "WORD" : kind == Kind_float ? "FLOAT" : kind == Kind_dword ? "DWORD" : "BYTE";
        if (Refused_at_bytes(std::string(type) + " Variable '" + Shown_name(name), address, raw)) {
            // Left undeclared: the lines that use it are not reported too.
            Compile.Reported_declaration_names.insert(To_upper(given_name));
            return;
        }
        const bool in_ram = Ram_byte_reached(address) >= 0;
        std::vector<int32_t> bytes;
        for (int32_t byte : raw) bytes.push_back(in_ram ? Ram_byte_reached(byte) : byte);
        const int32_t saved_pointer = Symbols.Allocation_pointer;
        for (size_t i = 0; i < list.count; ++i) {
            const Part& part = list.parts[i];
            const std::string part_name = name + part.suffix;
            Symbols.Allocation_pointer = bytes[i];
            Add_entry(true, part_name, part.kind, 0, part_name, Decl_at, part.listed);
        }
        Symbols.Allocation_pointer = saved_pointer;
        return;
    }

    uint8_t declaration_kind = Decl_user;
    if (word == "NO_LIST") {
        Get_token_dot();
        declaration_kind = Decl_no_list;
    }
    for (size_t i = 0; i < list.count; ++i) {
        const Part& part = list.parts[i];
        const std::string part_name = name + part.suffix;
        Add_entry(true, part_name, part.kind, 0, part_name, declaration_kind, part.listed);
        ++Symbols.Allocation_pointer;
    }
    if (declaration_kind == Decl_no_list) Source.Token_buffer = saved_token;
}

// The array forms after the duplicate check. Returns false when the word
// after the count forbids an array.
bool Array_form_allowed() {
    const std::string saved_token = Source.Token_buffer;
    Peek_token();
    const std::string word = Source.Token_buffer;
    Source.Token_buffer = saved_token;
    if (word == "SYSTEM") {
        Report_error(Error_text, "ARRAYS not allowed as SYSTEM variables");
        return false;
    }
    if (word == "NO_LIST") {
        Report_error(Error_text, "Cannot hide an ARRAY");
        return false;
    }
    return true;
}

// Reads an optional "AT address [NON_BANKED]". Returns true for the AT form.
bool Read_array_at(int32_t& address, bool& non_banked) {
    const std::string saved_token = Source.Token_buffer;
    Peek_token();
    const bool at = Source.Token_buffer == "AT";
    Source.Token_buffer = saved_token;
    if (!at) return false;
    address = Read_at_address();
    Peek_token();
    non_banked = Source.Token_buffer == "NON_BANKED";
    if (non_banked) Get_token_dot();
    return true;
}

}  // namespace

void Clear_variable_table() {
    Symbols.Variable_table.clear();
    Symbols.Variable_names.clear();
    // An empty table holds no system bytes: a count left by the previous
    // pass's arrangement would fill the RAM check of the registers and the
    // first declarations of this one.
    Symbols.System_variable_bytes = 0;
    Symbols.Refused_for_ram = false;
    Symbols.Refused_ram_bytes = 0;
    Symbols.Ram_bytes_needed = 0;
}

int32_t Find_variable_entry(std::string_view name) {
    return Symbols.Variable_names.Find(Symbols.Variable_table,
                                       [](const Variable_entry& entry) -> const std::string& { return entry.name; }, name);
}

void Skip_gaps_of(int32_t& pointer) {
    // A bank the part lacks is no bank: the gap after a bank runs to the
    // next bank the part has (the 18F13K50 has banks 0 and 2, the 18F2450
    // banks 0, 1 and 4).
    uint32_t p = static_cast<uint32_t>(pointer);
    const int banks = Core_ram_banks();
    for (int n = 0; n + 1 < banks; ++n) {
        if (!Ram_bank_exists(n)) continue;
        int next = n + 1;
        while (next < banks && !Ram_bank_exists(next)) ++next;
        if (next < banks && p > Bank_end(n) && p < Bank_start(next)) p = Bank_start(next);
    }
    pointer = static_cast<int32_t>(p);
}

void Skip_bank_gaps() {
    Skip_gaps_of(Symbols.Allocation_pointer);
    Skip_gaps_of(Symbols.Declared_value);
}

namespace {

// The address the arrangement gave a variable of an arranged kind in the
// run before; the fallback when it has none.
int32_t Arranged_address_or(const std::string& name, uint8_t declaration_kind, int32_t fallback) {
    if (!Is_arranged_kind(declaration_kind)) return fallback;
    const auto arranged = Symbols.Arranged_addresses.find(name);
    return arranged != Symbols.Arranged_addresses.end() ? arranged->second : fallback;
}

}  // namespace


bool Add_variable(bool counted, std::string name, uint8_t declaration_kind, uint8_t listed) {
    if (Compile.Pass_number >= 3 &&
        Symbols.User_variable_bytes + Symbols.System_variable_bytes >= Device.Variable_RAM_size) {
        Compile.Variables_overflow_flag = 1;
        Symbols.Refused_for_ram = true;
        // A system variable is made all the same, and no report ends its
        // line: the statements go on declaring what they need, so the RAM
        // arrangement counts every system byte the program needs. The flag
        // stops the compile before any output.
        if (declaration_kind != Decl_system && declaration_kind != Decl_handler_save) {
            Report_error(Error_own_line, "Too Many Variables used for this device");
            if (counted) ++Symbols.Refused_ram_bytes;
            Note_ram_bytes_needed();
            return false;
        }
    }
    switch (declaration_kind) {
        case Decl_constant: case Decl_alias: case Decl_at: case Decl_at_byte_array_head:
        case Decl_at_word_array_head: case Decl_at_word_array_head_high: case Decl_at_byte_array_element:
        case Decl_at_word_array_element:
            break;
        default: Skip_bank_gaps();
    }
    auto& op = Symbols.Current_operand;
    Prefix_short_name_in_place(name);
    Prefix_short_name_in_place(op.assembler_name);
    if (!Table_has_room(name, op.assembler_name)) return false;
    // A name the program declares after a label of that name (its own name,
    // or a byte name it adds: KAH of a WORD KA): the label, met first in the
    // pass, found no variable. (A label after the variable is reported on
    // its own line.)
    if (Is_declared_by_program(declaration_kind)) {
        const int64_t label_line = Label_definition_line(name);
        if (label_line >= 0 && label_line <= static_cast<int64_t>(Compile.Line_index))
            Report_error(Error_text, "Duplicate LABEL and VARIABLE name found '" + name + "' ");
    }
    Variable_entry entry;
    if (counted) {
        entry.address = Arranged_address_or(name, declaration_kind, Symbols.Allocation_pointer);
        ++Symbols.User_variable_bytes;
    } else {
        entry.address = Symbols.Declared_value;
    }
    entry.name = std::move(name);
    entry.base_name = op.assembler_name;
    entry.kind = static_cast<uint8_t>(op.kind);
    entry.bit_number = static_cast<uint16_t>(op.bit_number);
    entry.declaration_kind = declaration_kind;
    entry.listed = listed == 1 ? 1 : 0;
    Symbols.Variable_table.push_back(std::move(entry));
    return true;
}

bool Add_register_symbol(std::string_view name, uint8_t declaration_kind) {
    const std::string text(name);
    if (!Table_has_room(text, text)) return false;
    Variable_entry entry;
    entry.name = text;
    entry.base_name = text;
    entry.address = Symbols.Allocation_pointer;
    entry.kind = static_cast<uint8_t>(Symbols.Current_operand.kind);
    entry.bit_number = static_cast<uint16_t>(Symbols.Current_operand.bit_number);
    entry.declaration_kind = declaration_kind;
    entry.listed = 0;
    Symbols.Variable_table.push_back(std::move(entry));
    return true;
}

std::set<int32_t> Library_ram_bytes() {
    std::set<int32_t> bytes;
    for (const Variable_entry& entry : Symbols.Variable_table)
        if (entry.declaration_kind == Decl_system) bytes.insert(entry.address);
    return bytes;
}

void Take_arranged_addresses() {
    for (auto& entry : Symbols.Variable_table)
        entry.address = Arranged_address_or(entry.name, entry.declaration_kind, entry.address);
    Follow_shadow_names(Symbols.Variable_table);
}

bool Check_duplicate_variable(std::string_view name) {
    const std::string assembler_name = Prefix_short_name(name);
    const bool entry = Find_variable_entry(assembler_name) >= 0;
    // A register of the device, or another name of its assembler header: the
    // assembler would take the name for the header's own.
    if (entry ? Is_device_register_name(assembler_name) : Is_assembler_header_name(assembler_name)) {
        Report_error(Error_text, "'" + std::string(name) + "' is a name the " + Settings.Device_name +
                                     " assembler header already defines. Choose another name");
        return true;
    }
    if (!entry) return false;
    // Pass 4 works on the table of pass 3, where every declaration finds its
    // name: that is no error, and the rest of the line stays readable.
    // Named as the program wrote it, not by the assembler's form of a
    // one-letter name ("B", not "_B").
    if (Compile.Pass_number != 4) Report_error(Error_text, "Duplicate Variable '" + Shown_name(name) + "' ");
    return true;
}

void Declare_byte_variable(std::string_view name) { Declare_typed_variable(name, Kind_byte); }
void Declare_word_variable(std::string_view name) { Declare_typed_variable(name, Kind_word); }
void Declare_dword_variable(std::string_view name) { Declare_typed_variable(name, Kind_dword); }
void Declare_float_variable(std::string_view name) { Declare_typed_variable(name, Kind_float); }

void Declare_bit_variable(std::string_view given_name) {
    const std::string name = Prefix_short_name(given_name);
    if (Check_duplicate_variable(name)) return;
    if (Symbols.Bit_variable_count == 0 || Symbols.Bit_variable_count >= 8) {
        Symbols.Bit_variable_count = 0;
        ++Symbols.Bit_byte_number;
        Skip_bank_gaps();
        const std::string byte_name = "B#VR" + std::to_string(Symbols.Bit_byte_number);
        Symbols.Bit_byte_address = Symbols.Allocation_pointer;
        // The byte's address is the one its entry got (an arranged one when
        // there is one).
        if (Add_entry(true, byte_name, Kind_byte, 0, byte_name, Decl_user, 1))
            Symbols.Bit_byte_address = Symbols.Variable_table.back().address;
        ++Symbols.Allocation_pointer;
    }
    const std::string byte_name = Prefix_short_name("B#VR" + std::to_string(Symbols.Bit_byte_number));
    Symbols.Declared_value = Symbols.Bit_byte_address;
    Add_entry(false, name, Kind_bit, Symbols.Bit_variable_count, byte_name, Decl_alias, 1);
    ++Symbols.Bit_variable_count;
}

void Declare_constant(std::string_view given_name, std::string_view value_text) {
    const std::string name = Prefix_short_name(given_name);
    // The value as written, kept as the entry's base name (a complement as
    // "~5", read as the number ~5 is read); its 32 bits are the entry's
    // address.
    const bool is_float = Symbols.Current_operand.kind == Kind_float_constant;
    const bool complement = !is_float && !value_text.empty() && value_text[0] == '~';
    const int64_t written = complement ? Constant_operand_value(Kind_constant, value_text).written
                                       : std::strtoll(std::string(value_text).c_str(), nullptr, 10);
    const auto value = static_cast<int32_t>(static_cast<uint32_t>(written));
    // The evaluator left the cursor one past the value's end: step back
    // first, so that an existing name also leaves the rest of the line readable.
    auto& line = Source.Current_line;
    if (line.cursor > 0) --line.cursor;
    const std::string saved_token = Source.Token_buffer;
    Peek_token();
    const bool no_list = Source.Token_buffer == "NO_LIST";
    Source.Token_buffer = saved_token;
    // The byte names the constant adds (KH of a SYMBOL K = 300; all three of
    // a float or of a value past 65535) are #Defines of the assembler file as
    // its own name is: each is checked the same way, before any is entered.
    const uint32_t v = static_cast<uint32_t>(value);
    const size_t byte_names = is_float ? 3 : v > 65535 ? 3 : v > 255 ? 1 : 0;
    static constexpr const char* suffixes[] = {"H", "HH", "HHH"};
    bool refused = Check_duplicate_variable(name);
    for (size_t i = 0; i < byte_names && !refused; ++i) refused = Check_duplicate_variable(name + suffixes[i]);
    if (refused) {
        // A constant left undeclared: the lines that use it are not reported
        // too (one mistake, one error).
        if (Find_variable_entry(name) < 0) Compile.Reported_declaration_names.insert(std::string(given_name));
        if (no_list) Get_token_dot();
        Source.Token_buffer = saved_token;
        return;
    }
    uint8_t declaration_kind = Decl_constant;
    if (no_list) {
        Get_token_dot();
        declaration_kind = Decl_no_list_constant;
    }
    Source.Token_buffer = saved_token;

    auto add = [&](const std::string& entry_name, int32_t kind, int32_t v, const std::string& base) {
        Symbols.Declared_value = v;
        Add_entry(false, entry_name, kind, 0, base, declaration_kind, 0);
    };
    if (is_float) {
        const int32_t integer_part = Encode_float_constant(value_text);
        const auto& bytes = Float_constant.Float_constant_bytes;
        add(name, Kind_float_constant, integer_part, std::string(value_text));
        for (size_t i = 0; i < 3; ++i)
            add(name + suffixes[i], Kind_constant, std::atoi(bytes[i + 1].c_str()), bytes[i + 1]);
        return;
    }
    add(name, Kind_constant, value, complement ? std::string(value_text) : std::to_string(written));
    if (v > 255) add(name + "H", Kind_constant, static_cast<int32_t>((v >> 8) & 255), std::to_string((v >> 8) & 255));
    if (v > 65535) {
        add(name + "HH", Kind_constant, static_cast<int32_t>((v >> 16) & 255), std::to_string((v >> 16) & 255));
        add(name + "HHH", Kind_constant, static_cast<int32_t>((v >> 24) & 255), std::to_string((v >> 24) & 255));
    }
}

namespace {

// The frame every array declaration shares: the name and duplicate checks,
// then `lay_out(name, elements, at, straight)` adds the head and element
// entries from the allocation pointer. With an AT clause the pointer first
// moves to its address (past a bank gap unless laid straight) and is
// restored afterwards, with the token buffer. An array AT an address is
// laid straight with NON_BANKED, and always on the 16-bit core, where an
// element is reached at the array's address plus its offset through FSR0
// (a gap skipped would put the elements a run-time index reaches on other
// bytes than the ones their names give). The head's `head_bytes` do not
// count as user variable bytes.
template <class Lay_out>
void Declare_array(std::string_view given_name, uint32_t count, int32_t head_bytes, Lay_out lay_out) {
    const std::string name = Prefix_short_name(given_name);
    if (Check_duplicate_variable(name)) return;
    // A WORD array's head has a high byte of its own name (BRGH), checked
    // as a WORD variable's is.
    if (head_bytes == 2 && Check_duplicate_variable(name + "H")) return;
    if (!Array_form_allowed()) return;
    const int32_t elements = static_cast<int32_t>(count & 0xFFFF);
    int32_t address = 0;
    bool non_banked = false;
    const std::string saved_token = Source.Token_buffer;
    if (Read_array_at(address, non_banked)) {
        const int32_t saved_pointer = Symbols.Allocation_pointer;
        // An array from a shared-RAM mirror lies from the byte it mirrors.
        if (const int32_t reached = Ram_byte_reached(address); reached >= 0) address = reached;
        // The head lies at the written address; an array AT a register (the
        // EEPROM's, a port's) names the registers from it on, as a run-time
        // index reaches them, so it is laid straight too.
        const bool straight =
            non_banked || Device.Device_core == 18 || Data_place_of(address) != Data_place::Ram;
        Symbols.Allocation_pointer = address;
        const std::size_t first = Symbols.Variable_table.size();
        lay_out(name, elements, true, straight);
        // The bytes of the elements (a head shares its first element's).
        std::vector<int32_t> bytes;
        for (std::size_t n = first; n < Symbols.Variable_table.size(); ++n) {
            const uint8_t declared = Symbols.Variable_table[n].declaration_kind;
            if (declared == Decl_at_byte_array_element || declared == Decl_at_word_array_element)
                bytes.push_back(Symbols.Variable_table[n].address);
        }
        // The bytes as written, from the address on, whatever the lay-out
        // skipped: a bank end lowered below the interrupt's save bytes moves
        // the elements past them, over what the program placed there.
        std::vector<int32_t> written;
        for (int32_t n = 0; n < head_bytes * elements; ++n) written.push_back(address + n);
        const std::string what = std::string(head_bytes == 1 ? "BYTE" : "WORD") + " array '" + Shown_name(name);
        if (!bytes.empty() && !Refused_kept_byte(written) && !Refused_at_bytes(what, bytes.front(), bytes))
            (void)Refused_mirror_element(what, bytes);
        Symbols.Allocation_pointer = saved_pointer;
        Source.Token_buffer = saved_token;
    } else {
        lay_out(name, elements, false, false);
    }
    Symbols.User_variable_bytes -= head_bytes;
    if (Symbols.Refused_for_ram) Note_ram_bytes_needed();
}

}  // namespace

void Declare_byte_array(std::string_view given_name, uint32_t count) {
    Declare_array(given_name, count, 1, [](const std::string& name, int32_t elements, bool at, bool straight) {
        if (at) {
            Add_entry(true, name, Kind_byte_array, elements, name, Decl_at_byte_array_head, 1);
            for (int32_t i = 0; i < elements; ++i) {
                if (!straight && i > 0) Skip_bank_gaps();
                const std::string element = name + "#" + std::to_string(i);
                Add_entry(true, element, Kind_byte, 0, element, Decl_at_byte_array_element, 0);
                ++Symbols.Allocation_pointer;
            }
            return;
        }
        Add_entry(true, name, Kind_byte_array, elements, name, Decl_byte_array_head, 1);
        for (int32_t i = 0; i < elements; ++i) {
            const std::string element = name + "#" + std::to_string(i);
            Add_entry(true, element, Kind_byte, 0, element, Decl_byte_array_element, 0);
            ++Symbols.Allocation_pointer;
        }
    });
}

void Declare_word_array(std::string_view given_name, uint32_t count) {
    Declare_array(given_name, count, 2, [](const std::string& name, int32_t elements, bool at, bool straight) {
        if (at) {
            // The elements lie where they are declared: element 0 is the
            // head's two bytes. Laid straight, every byte follows the one before.
            const int32_t head = Symbols.Allocation_pointer;
            Add_entry(true, name, Kind_word_array, elements, name, Decl_at_word_array_head, 1);
            ++Symbols.Allocation_pointer;
            if (!straight) Skip_bank_gaps();
            Add_entry(true, name + "H", Kind_byte, 0, name + "H", Decl_at_word_array_head_high, 0);
            Symbols.Allocation_pointer = head;
            for (int32_t i = 0; i < elements; ++i) {
                const std::string element = name + "#" + std::to_string(i);
                if (!straight && i > 0) Skip_bank_gaps();
                Add_entry(true, element, Kind_word, 0, element, Decl_at_word_array_element, 0);
                ++Symbols.Allocation_pointer;
                if (!straight) Skip_bank_gaps();
                Add_entry(true, element + "H", Kind_byte, 0, element + "H", Decl_at_word_array_element, 0);
                ++Symbols.Allocation_pointer;
            }
            return;
        }
        Add_entry(true, name, Kind_word_array, elements, name, Decl_word_array_head, 1);
        ++Symbols.Allocation_pointer;
        Add_entry(true, name + "H", Kind_byte, 0, name + "H", Decl_word_array_head_high, 0);
        for (int32_t i = 0; i < elements; ++i) {
            const std::string element = name + "#" + std::to_string(i);
            Add_entry(true, element, Kind_word, 0, element, Decl_word_array_element, 0);
            ++Symbols.Allocation_pointer;
            Add_entry(true, element + "H", Kind_byte, 0, element + "H", Decl_word_array_element, 0);
            ++Symbols.Allocation_pointer;
        }
    });
}

}  // namespace quarlo
