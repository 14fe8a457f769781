/*
 * Gives the instruction writers their view of the device, the settings and the symbol table, so
 * that they need not read those global records themselves. Device and settings queries pass on the
 * current values. Questions about a name first search the variable table; only the address queries
 * go on to a lookup that may declare an unknown name, and so change the table while code is being
 * written.
 */
#include "writer/Writer_context.h"

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"

namespace quarlo {

Label_counters Counters;

int32_t Writer_core() { return Device.Device_core; }
int32_t Writer_code_pages() { return Device.PIC_PAGES; }
int32_t Writer_actual_banks() { return Device.ACTUAL_BANKS; }
// A bank number outside the array gives 0 instead of reading past it; 0 is therefore no proof that
// the bank exists.
uint32_t Writer_bank_start(int bank) {
    return bank >= 0 && bank < Device_info::Max_banks ? static_cast<uint32_t>(Device.BANK_START[bank]) : 0;
}
uint32_t Writer_bank_end(int bank) { return static_cast<uint32_t>(Variable_bank_end(bank)); }
uint32_t Writer_banka_end() { return static_cast<uint32_t>(Device.BANKA_END); }
// The access bank is two separate ranges, low RAM and the registers at the top. With a low end of
// 0x5F and registers from 0xF60, 0x5F and 0xF80 are inside and 0x60 is not.
bool Writer_in_access_bank(uint32_t address) {
    return address <= Writer_banka_end() || address >= static_cast<uint32_t>(Access_registers_start());
}

bool Writer_port_present(char port) { return Port_present(port); }

bool Writer_watchdog() { return Settings.WATCHDOG != 0; }
bool Writer_bank_select_switch() { return Settings.BANK_SELECT_SWITCH != 0; }
bool Writer_file_markers() { return Settings.File_markers_flag != 0; }

namespace {

// The pointer leads into the table's own storage, so it must not be kept across a call that may
// declare a variable. An unknown name gives null.
const Variable_entry* Entry_named(std::string_view name) {
    const int32_t index = Find_variable_entry(name);
    return index < 0 ? nullptr : &Symbols.Variable_table[static_cast<std::size_t>(index)];
}

}  // namespace

uint32_t Writer_address_of(std::string_view name) {
    if (const Variable_entry* entry = Entry_named(name)) return static_cast<uint32_t>(entry->address);
    return static_cast<uint32_t>(Variable_address(name));
}

bool Writer_variable_known(std::string_view name) { return Entry_named(name) != nullptr; }

// An unknown name gives false and is not declared by asking.
bool Writer_is_device_register(std::string_view name) {
    const Variable_entry* entry = Entry_named(name);
    return entry != nullptr && Is_device_register_address(entry->address);
}

std::string Writer_port_latch(std::string_view name) { return Port_to_latch(name); }

namespace {

bool Is_system_entry(const Variable_entry* entry) {
    return entry != nullptr &&
           (entry->declaration_kind == Decl_system || entry->declaration_kind == Decl_handler_save);
}

}  // namespace

bool Writer_same_register(std::string_view name1, std::string_view name2) {
    // A name of the table is its own register (an unknown name is looked
    // up below, which may declare it).
    const Variable_entry* entry1 = Entry_named(name1);
    if (name1 == name2 && entry1 != nullptr) return true;
    const Variable_entry* entry2 = Entry_named(name2);
    // Before pass 3 a system variable and any other name count as different even if their
    // addresses agree at that point; from pass 3 on the addresses alone decide. A name not in the
    // table counts as no system variable here.
    if (Compile.Pass_number < 3 && Is_system_entry(entry1) != Is_system_entry(entry2)) return false;
    // Two names of the table: their entries' addresses, each name looked up
    // once. Otherwise the lookup of the first may declare it (and move the
    // table), so each address is taken in turn.
    if (entry1 != nullptr && entry2 != nullptr) return entry1->address == entry2->address;
    return Writer_address_of(name1) == Writer_address_of(name2);
}

void Writer_declare_system_variable(std::string_view name) { Declare_system_variable(name); }

// PP4 and S@STP are declared even when the run of stack names between them is empty.
void Writer_declare_gosub_stack_12() {
    Declare_system_variable("PP4");
    for (std::size_t n = 0; n < Gosub_stack_run_12.Length(); ++n) Declare_system_variable(Gosub_stack_run_12.names[n]);
    Declare_system_variable("S@STP");
}

}  // namespace quarlo
