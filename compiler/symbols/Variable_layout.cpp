#include "symbols/Variable_layout.h"

#include "symbols/Device_file.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

constexpr const char* Byte_suffixes[] = {"", "H", "HH", "HHH"};

// The entry of a name as the program writes it or as the table stores it.
const Variable_entry* Entry_of(std::string_view name) {
    const std::string stored = Prefix_short_name(name);
    int32_t index = Find_variable_entry(stored);
    if (index < 0 && stored != name) index = Find_variable_entry(name);
    return index < 0 ? nullptr : &Symbols.Variable_table[static_cast<size_t>(index)];
}

Byte_place Place_of(std::string name) {
    const int32_t index = Find_variable_entry(name);
    const int32_t address = index < 0 ? -1 : Symbols.Variable_table[static_cast<size_t>(index)].address;
    return Byte_place{std::move(name), address};
}

// Appends the bytes of an element-sized piece of storage.
void Add_bytes(Variable_layout& layout, const std::string& storage, int32_t width) {
    for (int32_t n = 0; n < width; ++n) layout.bytes.push_back(Place_of(Byte_name(storage, static_cast<size_t>(n))));
}

// The head entry of an array named by itself or an alias, or nullptr.
const Variable_entry* Array_head(std::string_view array) {
    const std::string storage = Storage_name(array);
    if (storage.empty()) return nullptr;
    const Variable_entry* head = Entry_of(storage);
    if (head == nullptr || (head->kind != Kind_byte_array && head->kind != Kind_word_array)) return nullptr;
    return head;
}

std::string Element_name(const Variable_entry& head, int32_t index) {
    return Prefix_short_name(head.name + "#" + std::to_string(index));
}

}  // namespace

bool Variable_layout::Known() const {
    if (bytes.empty()) return false;
    for (const auto& byte : bytes)
        if (byte.address < 0) return false;
    return true;
}

int32_t Variable_layout::Address_of_byte(std::size_t n) const { return n < bytes.size() ? bytes[n].address : -1; }

std::string Variable_layout::Name_of_byte(std::size_t n) const { return n < bytes.size() ? bytes[n].name : ""; }

bool Variable_layout::Contiguous() const {
    if (!Known()) return false;
    for (std::size_t n = 1; n < bytes.size(); ++n)
        if (bytes[n].address != bytes[0].address + static_cast<int32_t>(n)) return false;
    return true;
}

int32_t Variable_layout::Bank() const {
    if (!Known()) return -1;
    const auto bank_of = [](int32_t address) {
        return Device.Device_core == 18 ? Ram_bank_of(address) : Table_bank_of(address);
    };
    const int32_t bank = bank_of(bytes[0].address);
    if (bank < 0) return -1;
    for (const auto& byte : bytes)
        if (bank_of(byte.address) != bank) return -1;
    return bank;
}

bool Variable_layout::In_one_bank() const { return Bank() >= 0; }

std::string Byte_name(std::string_view storage, std::size_t n) {
    return std::string(storage) + (n < 4 ? Byte_suffixes[n] : "");
}

namespace {

// The storage of an entry: its base name, none for a constant or a label.
const std::string& Storage_of(const Variable_entry& entry) {
    static const std::string none;
    switch (entry.kind) {
        case Kind_constant: case Kind_float_constant: case Kind_label: return none;
        default: return entry.base_name;
    }
}

}  // namespace

std::string Storage_name(std::string_view name) {
    const Variable_entry* entry = Entry_of(name);
    return entry == nullptr ? "" : Storage_of(*entry);
}

int32_t Byte_width_of_kind(int32_t kind) {
    switch (kind) {
        case Kind_byte: case Kind_bit: case Kind_byte_array: return 1;
        case Kind_word: case Kind_word_array: return 2;
        case Kind_dword: case Kind_float: return 4;
        default: return 0;
    }
}

Variable_layout Layout_of(std::string_view name, int32_t width) {
    Variable_layout layout;
    const std::string storage = Storage_name(name);
    if (storage.empty() || width < 1 || width > 4) return layout;
    Add_bytes(layout, storage, width);
    return layout;
}

Variable_layout Layout_of(std::string_view name) {
    const Variable_entry* entry = Entry_of(name);
    if (entry == nullptr) return {};
    return Layout_of(name, Byte_width_of_kind(entry->kind));
}

// Asked of every assignment's target: the bytes of Layout_of(name) are
// looked up by name alone, without making the layout.
bool Lies_on_device_register(std::string_view name) {
    const Variable_entry* entry = Entry_of(name);
    if (entry == nullptr) return false;
    const int32_t width = Byte_width_of_kind(entry->kind);
    const std::string storage = Storage_of(*entry);
    if (storage.empty() || width < 1 || width > 4) return false;
    for (int32_t n = 0; n < width; ++n) {
        // A byte named as the entry is stored (a name Entry_of takes as it
        // stands) is that entry, the first of its name.
        const std::string byte_name = Byte_name(storage, static_cast<size_t>(n));
        const bool as_stored = byte_name == entry->name && byte_name.size() >= 2 && byte_name[1] != '#';
        const Variable_entry* byte = as_stored ? entry : Entry_of(byte_name);
        if (byte != nullptr && !Is_arranged_kind(byte->declaration_kind) && Is_device_register_address(byte->address))
            return true;
    }
    return false;
}

Variable_layout Layout_of_element(std::string_view array, int32_t index) {
    Variable_layout layout;
    const Variable_entry* head = Array_head(array);
    if (head == nullptr || index < 0 || index >= static_cast<int32_t>(head->bit_number)) return layout;
    Add_bytes(layout, Element_name(*head, index), Byte_width_of_kind(head->kind));
    return layout;
}

Variable_layout Layout_of_array(std::string_view array) {
    Variable_layout layout;
    const Variable_entry* head = Array_head(array);
    if (head == nullptr) return layout;
    // The head is copied: the element names are made from it while the
    // lookups below read the table.
    const Variable_entry array_head = *head;
    const int32_t width = Byte_width_of_kind(array_head.kind);
    for (int32_t i = 0; i < static_cast<int32_t>(array_head.bit_number); ++i)
        Add_bytes(layout, Element_name(array_head, i), width);
    return layout;
}

}  // namespace quarlo
