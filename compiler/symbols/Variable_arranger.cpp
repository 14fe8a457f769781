#include "symbols/Variable_arranger.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

bool Is_core_16() { return Device.Device_core == 18; }

constexpr int32_t Max_system_variables = 256;

enum Group {
    Group_kept_register,
    Group_system,
    Group_user,
    Group_handler_save,
    Group_at,
    Group_context,
    Group_usb,
    Group_constant
};

Group Group_of(uint8_t declaration_kind) {
    switch (declaration_kind) {
        case Decl_register: return Group_kept_register;
        case Decl_system: return Group_system;
        // Copied with Movff on the 16-bit core: any bank will do.
        case Decl_handler_save: return Is_core_16() ? Group_handler_save : Group_system;
        case Decl_user: case Decl_byte_array_head: case Decl_word_array_head: case Decl_word_array_head_high:
        case Decl_byte_array_element: case Decl_word_array_element: case Decl_no_list:
            return Group_user;
        case Decl_at: case Decl_at_byte_array_head: case Decl_at_word_array_head:
        case Decl_at_word_array_head_high: case Decl_at_byte_array_element: case Decl_at_word_array_element:
            return Group_at;
        case Decl_context_save: return Group_context;
        case Decl_usb: return Group_usb;
        default: return Group_constant;
    }
}

bool In_range(int32_t address, int32_t start, int32_t end) { return end != 0 && address >= start && address <= end; }

// True when the address lies in one of the device's RAM banks.
bool Inside_ram(int32_t address) {
    if (Is_core_16()) {
        if (In_range(address, Device.BANKA_START, Device.BANKA_END)) return true;
        for (int n = 0; n < Device_info::Max_banks; ++n)
            if (In_range(address, Device.BANK_START[static_cast<size_t>(n)], Device.BANK_END[static_cast<size_t>(n)]))
                return true;
        return false;
    }
    for (int n = 0; n < 4; ++n)
        if (In_range(address, Device.BANK_START[static_cast<size_t>(n)], Device.BANK_END[static_cast<size_t>(n)]))
            return true;
    return false;
}

// The warnings' name of a WORD, DWORD or FLOAT variable; nullptr for others.
const char* Kind_prefix(int32_t kind) {
    switch (kind) {
        case Kind_word: return "WORD Variable '";
        case Kind_dword: return "DWORD Variable '";
        case Kind_float: return "FLOAT Variable '";
        default: return nullptr;
    }
}

// The bank end that runs between two bytes of a variable laid out from a
// to b (a < b): "' Crossing ACCESS Bank boundary" or "' Crossing Bank
// boundary n-(n+1)"; "" when none does.
std::string Bank_end_between(int32_t a, int32_t b) {
    if (Is_core_16() && Device.BANKA_END != 0 && a <= Device.BANKA_END && Device.BANKA_END < b)
        return "' Crossing ACCESS Bank boundary";
    const int32_t bank = Ram_bank_of(a);
    if (bank < 0 || Ram_bank_of(b) == bank) return "";
    return "' Crossing Bank boundary " + std::to_string(bank) + "-" + std::to_string(bank + 1);
}

// One warning for each WORD, DWORD or FLOAT user variable whose bytes a bank
// end splits, naming the variable as the program does (its parts and the
// elements of WORD arrays are not warned about).
void Warn_bank_crossings(const std::vector<Variable_entry>& table) {
    for (const auto& entry : table) {
        if (Group_of(entry.declaration_kind) != Group_user || entry.declaration_kind == Decl_word_array_element ||
            entry.listed != 1)
            continue;
        const char* prefix = Kind_prefix(entry.kind);
        if (prefix == nullptr) continue;
        const Variable_layout layout = Layout_of(entry.name);
        for (std::size_t n = 1; n < layout.Size(); ++n) {
            const std::string crossing = Bank_end_between(layout.Address_of_byte(n - 1), layout.Address_of_byte(n));
            if (crossing.empty()) continue;
            Report_warning(Warning_own_line, prefix + Shown_name(entry.name) + crossing);
            break;
        }
    }
}

// The bytes an entry stands for from its address: a whole array at its head,
// a whole WORD, DWORD or FLOAT at its first part (the later parts and
// elements lie inside that span).
int32_t Span_of(const Variable_entry& entry) {
    switch (entry.kind) {
        case Kind_byte_array: return std::max<int32_t>(1, entry.bit_number);
        case Kind_word_array: return 2 * std::max<int32_t>(1, entry.bit_number);
        case Kind_word: return 2;
        case Kind_dword: case Kind_float: return 4;
        default: return 1;
    }
}

// General-purpose RAM bytes that AT declarations claim. The arrangement
// places no other variable on them; an AT on a device register claims
// nothing (it names the register), and two AT declarations on one byte stay
// aliases of each other, as written.
struct At_claims {
    std::vector<int32_t> bytes;  // sorted

    bool Claimed(int32_t address) const { return std::binary_search(bytes.begin(), bytes.end(), address); }
};

At_claims Claims_of(const std::vector<Variable_entry>& table) {
    At_claims claims;
    for (const auto& entry : table) {
        if (Group_of(entry.declaration_kind) != Group_at) continue;
        const int32_t span = Span_of(entry);
        for (int32_t n = 0; n < span; ++n)
            if (Inside_ram(entry.address + n)) claims.bytes.push_back(entry.address + n);
        // A WORD, DWORD or FLOAT that begins in general-purpose RAM and
        // runs out of it lies partly on device registers.
        const char* prefix = Kind_prefix(entry.kind);
        // (The later parts of a variable are not listed; its first part is.)
        if (prefix && entry.declaration_kind == Decl_at && entry.listed && Inside_ram(entry.address) &&
            !Inside_ram(entry.address + span - 1))
            Report_warning(Warning_own_line, prefix + Shown_name(entry.name) + "' AT address " +
                                                 std::to_string(entry.address) +
                                                 " runs past the end of general purpose RAM");
    }
    std::sort(claims.bytes.begin(), claims.bytes.end());
    claims.bytes.erase(std::unique(claims.bytes.begin(), claims.bytes.end()), claims.bytes.end());
    return claims;
}

// The free RAM the arrangement hands out: the allocation pointer, which
// moves on through the banks, and the holes it leaves behind. An AT claim
// is a hole in free RAM, not a wall: a variable whose bytes would run onto
// a claimed byte goes past it, and the bytes it leaves before the claim
// stay free for a later variable that fits there.
class Free_ram {
public:
    explicit Free_ram(At_claims claims) : claims_(std::move(claims)) {}

    // The address from which a variable of `span` bytes is laid (over the
    // bank gaps, as its bytes and elements are laid) without a claimed
    // byte: the first hole it fits, else the allocation pointer, moved past
    // the bank gaps and the claims. A hole it fits shrinks by its bytes;
    // `in_hole` tells which it was. The allocation pointer is left at the
    // address in either case.
    int32_t Take(int32_t span, bool& in_hole) {
        in_hole = false;
        for (auto& hole : holes_) {
            int32_t start = hole.first;
            Skip_gaps_of(start);
            const int32_t last = Last_byte(start, span);
            if (last > hole.second || First_claimed(start, span) >= 0) continue;
            hole.first = last + 1;
            in_hole = true;
            return start;
        }
        int32_t& pointer = Symbols.Allocation_pointer;
        for (;;) {
            Skip_bank_gaps();
            const int32_t hit = First_claimed(pointer, span);
            if (hit < 0) return pointer;
            if (pointer < hit) holes_.emplace_back(pointer, hit - 1);
            pointer = hit + 1;
        }
    }

private:
    // The address of the last of `span` bytes laid from `address`.
    static int32_t Last_byte(int32_t address, int32_t span) {
        int32_t p = address;
        for (int32_t n = 1; n < span; ++n) {
            ++p;
            Skip_gaps_of(p);
        }
        return p;
    }

    // The first claimed byte among the `span` bytes laid from `address`, or -1.
    int32_t First_claimed(int32_t address, int32_t span) const {
        if (claims_.bytes.empty()) return -1;
        int32_t p = address;
        for (int32_t n = 0; n < span; ++n, ++p) {
            if (n > 0) Skip_gaps_of(p);
            if (claims_.Claimed(p)) return p;
        }
        return -1;
    }

    At_claims claims_;
    std::vector<std::pair<int32_t, int32_t>> holes_;  // first and last byte of each, in the order left
};

// True for the entries that are laid right after the entry before them, as
// part of one variable: the later bytes of a WORD, DWORD or FLOAT (not
// listed), the elements of an array and the high byte of a WORD array's head.
bool Continues_variable(const Variable_entry& entry) {
    switch (entry.declaration_kind) {
        case Decl_byte_array_element: case Decl_word_array_element: case Decl_word_array_head_high: return true;
        case Decl_user: case Decl_no_list: return entry.listed == 0;
        default: return false;
    }
}

// The number of system entries from `first` that must lie one after
// another: the slots of the 12-bit GOSUB stack (S@ST, S@ST1, ...), which the
// library's push and pop reach through FSR from S@ST; 1 for any other entry.
std::size_t Gosub_stack_run(const std::vector<const Variable_entry*>& system, std::size_t first) {
    if (Device.Device_core != 12 || system[first]->name != "S@ST") return 1;
    std::size_t n = first + 1;
    while (n < system.size() && system[n]->name == "S@ST" + std::to_string(n - first)) ++n;
    return n - first;
}

}  // namespace

bool Is_arranged_kind(uint8_t declaration_kind) {
    switch (Group_of(declaration_kind)) {
        case Group_system: case Group_user: case Group_handler_save: return true;
        default: return false;
    }
}

std::unordered_map<std::string, int32_t> Addresses_of_table(const std::vector<Variable_entry>& table) {
    std::unordered_map<std::string, int32_t> addresses;
    addresses.reserve(table.size());
    for (const auto& entry : table) addresses.emplace(entry.name, entry.address);
    return addresses;
}

std::unordered_map<std::string, int32_t> Arranged_addresses_of_table() {
    const Symbol_state kept = Symbols;
    const uint8_t overflow = Compile.Variables_overflow_flag;
    const int32_t pass = Compile.Pass_number;
    // Warnings are recorded only in pass 4.
    Compile.Pass_number = 3;
    Arrange_variables();
    std::unordered_map<std::string, int32_t> addresses = Addresses_of_table(Symbols.Variable_table);
    Compile.Pass_number = pass;
    Compile.Variables_overflow_flag = overflow;
    Symbols = kept;
    return addresses;
}

int32_t System_bank_size() {
    return Is_core_16() ? Device.BANKA_END - Device.BANKA_START + 1 : Device.BANK_END[0] - Device.BANK_START[0] + 1;
}

bool Arrange_variables() {
    bool result = true;
    Symbols.Variables_in_bank0_flag = 1;
    const int32_t start = Is_core_16() ? Device.BANKA_START : Device.BANK_START[0];
    int32_t& pointer = Symbols.Allocation_pointer;
    pointer = start;
    Symbols.System_variable_bytes = 0;
    bool outside_ram = false;

    const std::vector<Variable_entry>& old_table = Symbols.Variable_table;
    Free_ram free_ram(Claims_of(old_table));
    bool in_hole = false;
    std::vector<Variable_entry> table;
    table.reserve(old_table.size());

    // Group 1.
    for (const auto& entry : old_table)
        if (Group_of(entry.declaration_kind) == Group_kept_register) table.push_back(entry);

    // Group 2: packed from the start of bank 0 (the access bank).
    std::vector<const Variable_entry*> system;
    for (const auto& entry : old_table)
        if (Group_of(entry.declaration_kind) == Group_system) system.push_back(&entry);
    if (Device.Device_core != 12)
        std::stable_sort(system.begin(), system.end(),
                         [](const Variable_entry* a, const Variable_entry* b) { return a->name < b->name; });
    // Each system byte is placed at the address Free_ram gives: the pointer,
    // or a hole below it (the pointer then stays where it stood). A run of
    // bytes that the library reaches through FSR (the 12-bit GOSUB stack)
    // is placed whole, its bytes one after another.
    auto place_run = [&](const Variable_entry* const* entries, std::size_t count) {
        const int32_t saved = pointer;
        int32_t address = free_ram.Take(static_cast<int32_t>(count), in_hole);
        bool inside = true;
        for (std::size_t n = 0; n < count; ++n) {
            if (n > 0) Skip_gaps_of(++address);
            table.push_back(*entries[n]);
            table.back().address = address;
            ++Symbols.System_variable_bytes;
            inside = inside && Inside_ram(address);
        }
        pointer = in_hole ? saved : address + 1;
        return inside;
    };
    auto place_byte = [&](const Variable_entry& entry) {
        const Variable_entry* one = &entry;
        return place_run(&one, 1);
    };
    for (std::size_t n = 0; n < system.size();) {
        const std::size_t count = Gosub_stack_run(system, n);
        if (!place_run(&system[n], count)) outside_ram = true;
        n += count;
    }
    // The sort of the system variables holds 256 names; more never fit.
    if (Symbols.System_variable_bytes > System_bank_size() || Symbols.System_variable_bytes > Max_system_variables) {
        Symbols.System_variable_count = Symbols.System_variable_bytes;
        result = false;
    }

    // Group 3: the user variables and arrays follow. A variable's first
    // entry takes its place from Free_ram for the variable's whole span; the
    // entries that continue it follow from there. A variable placed in a
    // hole leaves the pointer where it stood before it.
    int32_t pointer_before_hole = 0;
    bool laying_in_hole = false;
    for (const auto& entry : old_table) {
        if (Group_of(entry.declaration_kind) != Group_user) continue;
        if (!Continues_variable(entry)) {
            if (laying_in_hole) pointer = pointer_before_hole;
            const int32_t before = pointer;
            pointer = free_ram.Take(Span_of(entry), in_hole);
            laying_in_hole = in_hole;
            if (in_hole) pointer_before_hole = before;
        } else {
            Skip_bank_gaps();
        }
        table.push_back(entry);
        table.back().address = pointer;
        if (!Inside_ram(pointer)) outside_ram = true;
        if (entry.declaration_kind == Decl_byte_array_head) {
            pointer -= 1;
        } else if (entry.declaration_kind == Decl_word_array_head_high) {
            pointer -= 2;
            if (!Is_core_16()) {
                for (int n = 0; n < 3; ++n) {
                    if (Device.RAM_BANKS <= n) continue;
                    const uint32_t p = static_cast<uint32_t>(pointer);
                    const uint32_t end = static_cast<uint32_t>(Device.BANK_END[static_cast<size_t>(n)]);
                    const uint32_t next = static_cast<uint32_t>(Device.BANK_START[static_cast<size_t>(n + 1)]);
                    if (end + 1 <= p && p <= next - 2) pointer = static_cast<int32_t>(end - 1);
                }
            }
        }
        ++pointer;
        if (entry.declaration_kind != Decl_byte_array_head && entry.declaration_kind != Decl_word_array_head &&
            entry.declaration_kind != Decl_word_array_head_high)
            ++Symbols.System_variable_bytes;
    }
    if (laying_in_hole) pointer = pointer_before_hole;

    // A hardware handler's save bytes (16-bit core): after the user
    // variables, wherever RAM is left.
    Symbols.Handler_saves_outside_ram = 0;
    for (const auto& entry : old_table)
        if (Group_of(entry.declaration_kind) == Group_handler_save && !place_byte(entry))
            ++Symbols.Handler_saves_outside_ram;
    if (outside_ram) Symbols.Handler_saves_outside_ram = 0;
    else if (Symbols.Handler_saves_outside_ram > 0) outside_ram = true;

    // Group 4: placed AT an address.
    const int32_t bank0_limit = Is_core_16() ? 255 : Device.BANK_END[0];
    for (const auto& entry : old_table) {
        if (Group_of(entry.declaration_kind) != Group_at) continue;
        table.push_back(entry);
        if (table.back().address > bank0_limit) Symbols.Variables_in_bank0_flag = 0;
        ++Symbols.System_variable_bytes;
    }

    // Groups 5, 6 and 7.
    for (Group group : {Group_context, Group_usb, Group_constant}) {
        for (const auto& entry : old_table) {
            if (Group_of(entry.declaration_kind) != group) continue;
            table.push_back(entry);
            if (group != Group_constant) ++Symbols.System_variable_bytes;
        }
    }

    // Aliases and bit variables follow the storage they stand for: their base
    // name is a table entry whose address the arrangement may have moved.
    std::unordered_map<std::string, int32_t> storage;
    for (const auto& entry : table)
        if (Group_of(entry.declaration_kind) != Group_constant) storage.emplace(entry.name, entry.address);
    for (auto& entry : table) {
        if (entry.declaration_kind != Decl_alias || entry.kind == Kind_label) continue;
        const auto found = storage.find(entry.base_name);
        if (found != storage.end()) entry.address = found->second;
    }

    Symbols.Variable_table = std::move(table);
    pointer = start;
    Warn_bank_crossings(Symbols.Variable_table);

    if (Symbols.Variables_in_bank0_flag == 1) {
        const int32_t used = Symbols.User_variable_bytes + Symbols.System_variable_bytes;
        const int32_t limit = Is_core_16() ? 255 : Device.BANK_END[0] - Device.BANK_START[0] + 1;
        if (used > limit) Symbols.Variables_in_bank0_flag = 0;
    }
    if (outside_ram) Compile.Variables_overflow_flag = 1;
    return result;
}

}  // namespace quarlo
