#include "symbols/Variable_arranger.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "symbols/Ram_banks.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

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

// General-purpose RAM bytes that AT declarations claim: the byte of each
// entry placed AT an address (a variable's parts and an array's elements
// are entries of their own; an array's head shares its first element's
// byte). The arrangement places no other variable on them; an AT on a
// device register claims nothing (it names the register), and two AT
// declarations on one byte stay aliases of each other, as written. A
// declaration on a shared-RAM mirror has the mirrored byte's address, and
// one whose bytes would run onto a device register is refused, both where
// it is declared.
struct At_claims {
    std::vector<int32_t> bytes;  // sorted

    bool Claimed(int32_t address) const { return std::binary_search(bytes.begin(), bytes.end(), address); }
};

bool Is_array_head_at(uint8_t declaration_kind) {
    return declaration_kind == Decl_at_byte_array_head || declaration_kind == Decl_at_word_array_head ||
           declaration_kind == Decl_at_word_array_head_high;
}

// The bytes kept for the library at fixed places (the context-save bytes,
// the on-board USB block) are claims too: the 16-bit core's USB block lies
// after bank 2's end, in bank 3's RAM. (Those kept at a bank's top lie past
// the end the arrangement hands out, Variable_bank_end.)
At_claims Claims_of(const std::vector<Variable_entry>& table) {
    At_claims claims;
    for (const auto& entry : table) {
        const Group group = Group_of(entry.declaration_kind);
        const bool claim = (group == Group_at && !Is_array_head_at(entry.declaration_kind)) || group == Group_context ||
                           group == Group_usb;
        if (claim && Is_general_purpose_byte(entry.address)) claims.bytes.push_back(entry.address);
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
    // the bank gaps and the claims. A `whole` variable is laid without a
    // gap as well: its bytes one after another. A hole it fits shrinks by
    // its bytes; `in_hole` tells which it was. The allocation pointer is
    // left at the address in either case.
    int32_t Take(int32_t span, bool whole, bool& in_hole) {
        in_hole = false;
        for (auto& hole : holes_) {
            int32_t start = hole.first;
            Skip_gaps_of(start);
            const int32_t last = Last_byte(start, span);
            if (last > hole.second || First_claimed(start, span) >= 0 || (whole && Last_before_gap(start, span) >= 0))
                continue;
            hole.first = last + 1;
            in_hole = true;
            return start;
        }
        int32_t& pointer = Symbols.Allocation_pointer;
        for (;;) {
            Skip_bank_gaps();
            const int32_t hit = First_claimed(pointer, span);
            const int32_t gap = whole ? Last_before_gap(pointer, span) : -1;
            if (hit < 0 && gap < 0) return pointer;
            // On past the first gap or claimed byte, leaving the bytes before it.
            if (gap >= 0 && (hit < 0 || gap < hit)) {
                holes_.emplace_back(pointer, gap);
                pointer = gap + 1;
                continue;
            }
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

    // The last byte before the first bank gap among the `span` bytes laid
    // from `address`, or -1 when they lie one after another.
    static int32_t Last_before_gap(int32_t address, int32_t span) {
        int32_t p = address;
        for (int32_t n = 1; n < span; ++n) {
            int32_t next = p + 1;
            Skip_gaps_of(next);
            if (next != p + 1) return p;
            p = next;
        }
        return -1;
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

// True for a variable whose bytes must lie one after another, without a
// bank gap: an array on the 16-bit core, whose elements a run-time index
// reaches at the array's address plus the element's offset through FSR0.
// (The 12- and 14-bit cores reach an array across a bank gap through the
// library's routines, which step over the gap.)
bool Laid_whole(const Variable_entry& entry) {
    return Is_core_16() &&
           (entry.declaration_kind == Decl_byte_array_head || entry.declaration_kind == Decl_word_array_head);
}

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

// The system bytes in their table order and the runs among them (the FSR
// runs of System_variables.h, which must lie one after another, in their
// order, in the system bank): each run a list of indices into `entries`,
// in the run's order. A run counts when
// the program declares every byte of it (the routine that walks it
// declares them all).
struct System_bytes {
    std::vector<const Variable_entry*> entries;
    std::vector<std::vector<std::size_t>> runs;
    std::vector<int> run_of;  // by index: the run it belongs to, or -1
};

System_bytes System_bytes_of(std::vector<const Variable_entry*> entries) {
    System_bytes bytes;
    bytes.entries = std::move(entries);
    bytes.run_of.assign(bytes.entries.size(), -1);
    const bool core_12 = Device.Device_core == 12;
    for (const Fsr_run& run : Fsr_runs) {
        if (run.core_12 != core_12) continue;
        std::vector<std::size_t> members;
        for (std::size_t n = 0; n < run.Length(); ++n) {
            const char* name = run.names[n];
            const auto found = std::find_if(bytes.entries.begin(), bytes.entries.end(),
                                            [&](const Variable_entry* e) { return e->name == name; });
            if (found == bytes.entries.end()) break;
            members.push_back(static_cast<std::size_t>(found - bytes.entries.begin()));
        }
        if (members.size() != run.Length()) continue;
        for (std::size_t index : members) bytes.run_of[index] = static_cast<int>(bytes.runs.size());
        bytes.runs.push_back(std::move(members));
    }
    return bytes;
}

// The last address of the bank the library reaches its own bytes in (its
// first: System_bank_first, Part_memory.h): bank 0 with bank 0 selected, up
// to the context-save bytes at its top (Variable_bank_end), the access bank
// on the 16-bit core.
int32_t System_bank_last() { return Is_core_16() ? Device.BANKA_END : Variable_bank_end(0); }

bool In_system_bank(int32_t address) { return address >= System_bank_first() && address <= System_bank_last(); }

// Where the system bytes land: each at the address Free_ram gives (the
// pointer, or a hole below it, the pointer then staying where it stood), a
// run whole, its bytes one after another. In table order, a run at the
// place of its first byte; with runs_first every run before the single
// bytes, so that the holes AT claims leave go to the runs first.
struct System_layout {
    std::vector<int32_t> address;  // by index into System_bytes::entries
    Free_ram free_ram;
    int32_t pointer = 0;
};

System_layout Lay_system_bytes(const System_bytes& bytes, const Free_ram& free_ram, int32_t pointer,
                               bool runs_first) {
    System_layout layout{std::vector<int32_t>(bytes.entries.size(), -1), free_ram, 0};
    int32_t& allocation = Symbols.Allocation_pointer;
    allocation = pointer;
    auto place = [&](const std::vector<std::size_t>& members) {
        const int32_t saved = allocation;
        bool in_hole = false;
        int32_t address = layout.free_ram.Take(static_cast<int32_t>(members.size()), false, in_hole);
        for (std::size_t n = 0; n < members.size(); ++n) {
            if (n > 0) Skip_gaps_of(++address);
            layout.address[members[n]] = address;
        }
        allocation = in_hole ? saved : address + 1;
    };
    if (runs_first)
        for (const auto& run : bytes.runs) place(run);
    for (std::size_t n = 0; n < bytes.entries.size(); ++n) {
        if (layout.address[n] >= 0) continue;
        const int run = bytes.run_of[n];
        place(run >= 0 ? bytes.runs[static_cast<std::size_t>(run)] : std::vector<std::size_t>{n});
    }
    layout.pointer = allocation;
    return layout;
}

// The fit check: every system byte where its code reaches it (in the
// system bank) and every run one byte after another.
bool Layout_fits(const System_bytes& bytes, const System_layout& layout) {
    if (bytes.entries.size() > static_cast<std::size_t>(Max_system_variables)) return false;
    for (int32_t address : layout.address)
        if (!In_system_bank(address)) return false;
    for (const auto& run : bytes.runs)
        for (std::size_t n = 1; n < run.size(); ++n)
            if (layout.address[run[n]] != layout.address[run[0]] + static_cast<int32_t>(n)) return false;
    return true;
}

}  // namespace

void Follow_shadow_names(std::vector<Variable_entry>& table) {
    if (Device.Device_core != 12) return;
    std::unordered_map<std::string, int32_t> shadows;
    for (const auto& entry : table)
        if (entry.declaration_kind == Decl_system) shadows.emplace(entry.name, entry.address);
    auto shadow_of = [&](const std::string& name) -> const int32_t* {
        const auto found = shadows.find(name == "TRISIO" ? std::string("TRISB") : name);
        return found == shadows.end() || !name.starts_with("TRIS") ? nullptr : &found->second;
    };
    for (auto& entry : table) {
        if (entry.declaration_kind != Decl_register) continue;
        if (entry.name == "TRISLO" || entry.name == "TRISHI") {
            const auto& target = Symbols.Port_aliases[entry.name == "TRISLO" ? 2 : 3];
            if (const int32_t* address = shadow_of(target)) {
                entry.address = *address;
                entry.base_name = std::to_string(*address);
            }
        } else if (const int32_t* address = shadow_of(entry.name)) {
            entry.address = *address;
        }
    }
}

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

int32_t System_bank_size() { return System_bank_last() - System_bank_first() + 1; }

std::string At_claims_in_system_bank_text() {
    std::vector<std::string> names;
    int32_t bytes = 0;
    std::string variable;  // the program's name of the entries being walked
    for (const Variable_entry& entry : Symbols.Variable_table) {
        if (Group_of(entry.declaration_kind) != Group_at) continue;
        // The later parts of a variable (not listed) and the elements of an
        // array follow the entry that names it.
        if (entry.listed == 1 || entry.declaration_kind == Decl_at_byte_array_head ||
            entry.declaration_kind == Decl_at_word_array_head)
            variable = Shown_name(entry.name);
        if (Is_array_head_at(entry.declaration_kind) || !In_system_bank(entry.address)) continue;
        ++bytes;
        if (std::find(names.begin(), names.end(), variable) == names.end()) names.push_back(variable);
    }
    if (names.empty()) return "";
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
    const int32_t size = System_bank_size();
    return "\t'Of those " + std::to_string(size) + " bytes, in " + (Is_core_16() ? "the access bank" : "bank 0") +
           ", variables placed AT an address take " + std::to_string(bytes) + ": " + std::to_string(size - bytes) +
           " remain for the library's " + std::to_string(Symbols.System_variable_count) +
           ", which must lie there, some of them in consecutive bytes. Placed AT there: " + list + ".'";
}

std::string Ram_split_by_claims_text() {
    if (Symbols.Unplaced_variable.empty() || Symbols.Refused_for_ram) return "";
    const int32_t used = Symbols.User_variable_bytes + Symbols.System_variable_bytes;
    if (used > Device.Variable_RAM_size) return "";
    std::string list;
    std::string variable;  // the program's name of the entries being walked
    for (const Variable_entry& entry : Symbols.Variable_table) {
        if (Group_of(entry.declaration_kind) != Group_at) continue;
        if (entry.listed == 1 || entry.declaration_kind == Decl_at_byte_array_head ||
            entry.declaration_kind == Decl_at_word_array_head) {
            variable = Shown_name(entry.name);
            if (Is_general_purpose_byte(entry.address))
                list += (list.empty() ? "" : ", ") + variable + " at " + std::to_string(entry.address);
        }
    }
    if (list.empty()) return "";
    return "\t'The variables need " + std::to_string(used) + " of the " + std::to_string(Device.Variable_RAM_size) +
           " bytes of RAM, but the variables placed AT an address (" + list + ") split the free RAM: no run of " +
           std::to_string(Symbols.Unplaced_bytes) + " bytes is left for " + Symbols.Unplaced_variable +
           ". Place those at the start or the end of the RAM, or declare them without AT.'";
}

bool Arrange_variables() {
    bool result = true;
    Symbols.Variables_in_bank0_flag = 1;
    const int32_t start = System_bank_first();
    int32_t& pointer = Symbols.Allocation_pointer;
    pointer = start;
    Symbols.System_variable_bytes = 0;
    Symbols.Unplaced_variable.clear();
    Symbols.Unplaced_bytes = 0;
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
    // Each system byte lies where the library's code reaches it: in the
    // system bank, and the runs walked through FSR one byte after another.
    // The bytes are laid in table order; when AT claims leave that no room,
    // the runs are laid first, into the holes the claims leave, and the
    // single bytes after them. Where neither fits, the arrangement fails and
    // the driver names the claims that took the room.
    const System_bytes bytes = System_bytes_of(std::move(system));
    System_layout layout = Lay_system_bytes(bytes, free_ram, start, false);
    if (!Layout_fits(bytes, layout) && !bytes.runs.empty()) {
        System_layout runs_first = Lay_system_bytes(bytes, free_ram, start, true);
        if (Layout_fits(bytes, runs_first)) layout = std::move(runs_first);
    }
    if (!Layout_fits(bytes, layout)) {
        Symbols.System_variable_count = static_cast<int32_t>(bytes.entries.size());
        result = false;
    }
    for (std::size_t n = 0; n < bytes.entries.size(); ++n) {
        table.push_back(*bytes.entries[n]);
        table.back().address = layout.address[n];
        ++Symbols.System_variable_bytes;
        if (!Is_general_purpose_byte(layout.address[n])) outside_ram = true;
    }
    free_ram = std::move(layout.free_ram);
    pointer = layout.pointer;

    // A byte placed at the address Free_ram gives, after the user variables.
    auto place_byte = [&](const Variable_entry& entry) {
        const int32_t saved = pointer;
        const int32_t address = free_ram.Take(1, false, in_hole);
        table.push_back(entry);
        table.back().address = address;
        ++Symbols.System_variable_bytes;
        pointer = in_hole ? saved : address + 1;
        return Is_general_purpose_byte(address);
    };

    // Group 3: the user variables and arrays follow. A variable's first
    // entry takes its place from Free_ram for the variable's whole span; the
    // entries that continue it follow from there. A variable placed in a
    // hole leaves the pointer where it stood before it.
    int32_t pointer_before_hole = 0;
    bool laying_in_hole = false;
    const Variable_entry* laying = nullptr;  // the first entry of the variable being laid
    int32_t laying_at = 0;                    // and the address it took
    for (const auto& entry : old_table) {
        if (Group_of(entry.declaration_kind) != Group_user) continue;
        if (!Continues_variable(entry)) {
            if (laying_in_hole) pointer = pointer_before_hole;
            const int32_t before = pointer;
            pointer = free_ram.Take(Span_of(entry), Laid_whole(entry), in_hole);
            laying_in_hole = in_hole;
            if (in_hole) pointer_before_hole = before;
        } else {
            Skip_bank_gaps();
        }
        table.push_back(entry);
        table.back().address = pointer;
        if (!Continues_variable(entry)) {
            laying = &entry;
            laying_at = pointer;
        }
        if (!Is_general_purpose_byte(pointer)) {
            if (!outside_ram) {
                Symbols.Unplaced_variable = Shown_name(laying->name);
                Symbols.Unplaced_bytes = Span_of(*laying);
            }
            outside_ram = true;
        }
        // An array's head is its first element's first byte (a WORD array's
        // head high byte its second, across a bank gap too): the elements
        // are laid from the head's address.
        if (entry.declaration_kind == Decl_byte_array_head || entry.declaration_kind == Decl_word_array_head_high)
            pointer = laying_at;
        else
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

    // Group 4: placed AT an address. Bank 0 as Variables_in_bank0_flag
    // means it: the system bank (the first 256 addresses on the 16-bit core).
    const int32_t bank0_limit = Is_core_16() ? 255 : System_bank_last();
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

    Follow_shadow_names(table);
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
        const int32_t limit = Is_core_16() ? 255 : System_bank_size();
        if (used > limit) Symbols.Variables_in_bank0_flag = 0;
    }
    if (outside_ram) Compile.Variables_overflow_flag = 1;
    // The bytes the program needs: those the arrangement laid and those a
    // declaration was refused for RAM. The library's work bytes count as
    // the declared ones do, so a program whose declarations fit until they
    // are added is given its figures as one whose arrays do not fit.
    Symbols.Ram_bytes_needed =
        std::max(Symbols.Ram_bytes_needed, Symbols.System_variable_bytes + Symbols.Refused_ram_bytes);
    return result;
}

}  // namespace quarlo
