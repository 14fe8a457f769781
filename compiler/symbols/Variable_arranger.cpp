#include "symbols/Variable_arranger.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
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

// Warnings for a multi-byte user variable that a bank end splits (the
// element bytes of WORD arrays are not tested).
void Warn_bank_crossing(const Variable_entry& entry, int32_t address) {
    if (entry.declaration_kind == Decl_word_array_element) return;
    const char* prefix = Kind_prefix(entry.kind);
    if (prefix == nullptr) return;
    auto crosses = [&](int32_t end) {
        if (end == 0) return false;
        return entry.kind == Kind_word ? address == end : (address >= end - 2 && address <= end);
    };
    if (Is_core_16()) {
        if (crosses(Device.BANKA_END))
            Report_warning(Warning_own_line, prefix + entry.base_name + "' Crossing ACCESS Bank boundary");
    }
    const int last = Is_core_16() ? 14 : 2;
    for (int n = 0; n <= last; ++n) {
        if (crosses(Device.BANK_END[static_cast<size_t>(n)]))
            Report_warning(Warning_own_line, prefix + entry.base_name + "' Crossing Bank boundary " +
                                                 std::to_string(n) + "-" + std::to_string(n + 1));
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

    // The first claimed byte among the `span` bytes laid from `address`
    // (over the bank gaps, as the elements are laid), or -1.
    int32_t First_hit(int32_t address, int32_t span) const {
        if (bytes.empty()) return -1;
        int32_t p = address;
        for (int32_t n = 0; n < span; ++n, ++p) {
            if (n > 0) Skip_gaps_of(p);
            if (std::binary_search(bytes.begin(), bytes.end(), p)) return p;
        }
        return -1;
    }
};

At_claims Claims_of(const std::vector<Variable_entry>& table) {
    At_claims claims;
    for (const auto& entry : table) {
        if (Group_of(entry.declaration_kind) != Group_at) continue;
        const int32_t address =
            entry.declaration_kind == Decl_at_word_array_element ? entry.address - 1 : entry.address;
        const int32_t span = Span_of(entry);
        for (int32_t n = 0; n < span; ++n)
            if (Inside_ram(address + n)) claims.bytes.push_back(address + n);
        // A WORD, DWORD or FLOAT that begins in general-purpose RAM and
        // runs out of it lies partly on device registers.
        const char* prefix = Kind_prefix(entry.kind);
        // (The later parts of a variable are not listed; its first part is.)
        if (prefix && entry.declaration_kind == Decl_at && entry.listed && Inside_ram(address) &&
            !Inside_ram(address + span - 1))
            Report_warning(Warning_own_line, prefix + entry.base_name + "' AT address " + std::to_string(address) +
                                                 " runs past the end of general purpose RAM");
    }
    std::sort(claims.bytes.begin(), claims.bytes.end());
    claims.bytes.erase(std::unique(claims.bytes.begin(), claims.bytes.end()), claims.bytes.end());
    return claims;
}

// Moves the allocation pointer past the bank gaps and past every byte an AT
// declaration claims, so that the entry's whole span is free.
void Skip_claimed(const At_claims& claims, const Variable_entry& entry) {
    int32_t& pointer = Symbols.Allocation_pointer;
    for (;;) {
        Skip_bank_gaps();
        const int32_t hit = claims.First_hit(pointer, Span_of(entry));
        if (hit < 0) return;
        pointer = hit + 1;
    }
}

}  // namespace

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
    const At_claims claims = Claims_of(old_table);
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
    for (const Variable_entry* entry : system) {
        Skip_claimed(claims, *entry);
        table.push_back(*entry);
        table.back().address = pointer;
        if (!Inside_ram(pointer)) outside_ram = true;
        ++Symbols.System_variable_bytes;
        ++pointer;
    }
    // The sort of the system variables holds 256 names; more never fit.
    if (Symbols.System_variable_bytes > System_bank_size() || Symbols.System_variable_bytes > Max_system_variables) {
        Symbols.System_variable_count = Symbols.System_variable_bytes;
        result = false;
    }

    // Group 3: the user variables and arrays follow.
    for (const auto& entry : old_table) {
        if (Group_of(entry.declaration_kind) != Group_user) continue;
        Skip_claimed(claims, entry);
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
        Warn_bank_crossing(entry, pointer);
        ++pointer;
        if (entry.declaration_kind != Decl_byte_array_head && entry.declaration_kind != Decl_word_array_head &&
            entry.declaration_kind != Decl_word_array_head_high)
            ++Symbols.System_variable_bytes;
    }

    // A hardware handler's save bytes (16-bit core): after the user
    // variables, wherever RAM is left.
    Symbols.Handler_saves_outside_ram = 0;
    for (const auto& entry : old_table) {
        if (Group_of(entry.declaration_kind) != Group_handler_save) continue;
        Skip_bank_gaps();
        table.push_back(entry);
        table.back().address = pointer;
        if (!Inside_ram(pointer)) ++Symbols.Handler_saves_outside_ram;
        ++Symbols.System_variable_bytes;
        ++pointer;
    }
    if (outside_ram) Symbols.Handler_saves_outside_ram = 0;
    else if (Symbols.Handler_saves_outside_ram > 0) outside_ram = true;

    // Group 4: placed AT an address.
    const int32_t bank0_limit = Is_core_16() ? 255 : Device.BANK_END[0];
    for (const auto& entry : old_table) {
        if (Group_of(entry.declaration_kind) != Group_at) continue;
        table.push_back(entry);
        if (entry.declaration_kind == Decl_at_word_array_element) table.back().address -= 1;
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

    if (Symbols.Variables_in_bank0_flag == 1) {
        const int32_t used = Symbols.User_variable_bytes + Symbols.System_variable_bytes;
        const int32_t limit = Is_core_16() ? 255 : Device.BANK_END[0] - Device.BANK_START[0] + 1;
        if (used > limit) Symbols.Variables_in_bank0_flag = 0;
    }
    if (outside_ram) Compile.Variables_overflow_flag = 1;
    return result;
}

}  // namespace quarlo
