/*
 * Answers what a program or data address of the part is, from the loaded device table, the symbol
 * table and the compile flags. The data-memory answers rest on two tests: Is_general_purpose_byte
 * reads the bank table, and Ram_byte_reached folds a mirror onto the RAM byte behind it. The
 * register and place queries ask for RAM first, so an address that reaches RAM is not taken for a
 * register. The kept-byte counts feed Variable_bank_end, where variables must stop. Apart from
 * Program_top nothing is stored here, so an answer follows later changes of the table, the flags
 * or the declared entries.
 */
#include "symbols/Part_memory.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "source/Compile_state.h"
#include "source/Text_utils.h"
#include "symbols/Device_file.h"
#include "symbols/Ram_banks.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

bool In_range(int32_t address, int32_t start, int32_t end) { return address >= start && address <= end; }

// The existence test comes first because it also bounds the index, and because an unused entry of
// 0 to 0 would otherwise claim address 0.
bool In_bank(int32_t address, int bank) {
    return Ram_bank_exists(bank) && In_range(address, Device.BANK_START[static_cast<size_t>(bank)],
                                             Device.BANK_END[static_cast<size_t>(bank)]);
}

bool Has_entry_at(uint8_t declaration_kind, int32_t address) {
    return std::any_of(Symbols.Variable_table.begin(), Symbols.Variable_table.end(), [&](const Variable_entry& e) {
        return e.declaration_kind == declaration_kind && e.address == address;
    });
}

// A register of the device file's register section at the address. The
// section also lists the config fuse names with their values, which the
// table holds as registers too: on the 12- and 14-bit cores their values
// lie far above the data memory, on the 16-bit core they are byte values,
// which all lie in RAM; so a fuse never makes an address that holds
// nothing look like a register. XTAL (a constant) is no register.
bool Listed_register_at(int32_t address) {
    return std::any_of(Symbols.Variable_table.begin(), Symbols.Variable_table.end(), [&](const Variable_entry& e) {
        return e.declaration_kind == Decl_register && e.kind != Kind_constant && e.address == address;
    });
}

}  // namespace

Program_top_record Program_top;

bool Usb_save_bytes_kept() { return Device.ONBOARD_USB != 0 && Compile.Usb_statement_flag != 0; }

int32_t Access_registers_start() { return 0xF00 + Device.BANKA_END + 1; }

int32_t Program_memory_end() { return Device.AVAILABLE_RAM; }

// The floor of 0 keeps the limit from going negative while the size is 0 or 1.
int32_t Program_fit_limit() { return std::max<int32_t>(Program_memory_end() - 2, 0); }

int32_t Program_code_limit() { return Program_memory_end() - Program_top.Words_reserved; }

// The end is exclusive, so the 12-bit area holds the single address 0xFFF. A core value other than
// 12 and 18 gets the 14-bit area.
Program_data_area Program_data_area_of(int core) {
    switch (core) {
        case 12: return {0xFFF, 0x1000};
        case 18: return {0x200000, 0x1000000};
        default: return {0x2000, 0x2200};
    }
}

int64_t Eeprom_data_start() {
    if (Device.Eeprom_data_address > 0) return Device.Eeprom_data_address;
    return Device.Device_core == 18 ? 0xF00000 : 0x2100;
}

// The first group counts at any address, which is how 12-bit ID words outside the 0xFFF area are
// told. The second depends on the address: on the 14-bit core a DW at 0x2100 is data, one at 0x100
// is program.
bool Holds_part_data(int core, std::string_view directive, int64_t address) {
    for (std::string_view own_place : {"__CONFIG", "__IDLOCS", "CONFIG", "__FUSES"})
        if (Equal_ignore_case(directive, own_place)) return true;
    for (std::string_view data : {"DE", "DB", "DW", "DATA"})
        if (Equal_ignore_case(directive, data)) return Program_data_area_of(core).Holds(address);
    return false;
}

// The access bank is no entry of the bank table, so it has its own test; a BANKA_END of 0 means
// the part has none.
bool Is_general_purpose_byte(int32_t address) {
    if (Is_core_16() && Device.BANKA_END != 0 && In_range(address, Device.BANKA_START, Device.BANKA_END)) return true;
    for (int n = 0; n < Core_ram_banks(); ++n)
        if (In_bank(address, n)) return true;
    return false;
}

// USB is asked first because its six bytes include the four of the interrupt.
int32_t Context_save_byte_count() {
    if (Usb_save_bytes_kept()) return 6;
    return Compile.Hardware_interrupt_flag != 0 && !Is_core_16() ? 4 : 0;
}

int32_t W_save_copy(int bank) {
    if (Device.Device_core != 14 || bank < 1 || bank > Device.ACTUAL_BANKS || !Ram_bank_exists(bank) ||
        Context_save_byte_count() == 0)
        return -1;
    const int32_t size = Ram_bank_size();
    // WSAVE's offset in bank 0 is carried into this bank. With 128-byte banks and bank 0 ending at
    // 0x7F, bank 1 gives 128 + 127 = 0xFF: a copy if bank 1 ends there, -1 if it ends at 0xEF.
    const int32_t place = bank * size + Device.BANK_END[0] % size;
    return place == Device.BANK_END[static_cast<std::size_t>(bank)] ? place : -1;
}

int32_t W_save_copy_count() {
    int32_t count = 0;
    for (int bank = 1; bank < Device_info::Max_banks; ++bank) count += W_save_copy(bank) >= 0 ? 1 : 0;
    return count;
}

int32_t Kept_bytes_at_bank_end(int bank) {
    if (bank == 0) return Context_save_byte_count();
    const int32_t w_copy = W_save_copy(bank) >= 0 ? 1 : 0;
    if (bank == 2 && Device.Device_core == 14 && Device.ONBOARD_USB != 0) return Usb_block_bytes_14 + w_copy;
    return w_copy;
}

// An end of 0 marks a bank the part lacks. Any int may be passed, as the range is tested before
// the table is read.
bool Ram_bank_exists(int bank) {
    return bank >= 0 && bank < Device_info::Max_banks && Device.BANK_END[static_cast<std::size_t>(bank)] != 0;
}

int32_t System_bank_first() { return Is_core_16() ? Device.BANKA_START : Device.BANK_START[0]; }

int32_t Usb_block_first() {
    // With bank 2 ending at 367 and no W_save_copy there, variables end at 367 - 55 = 312, so the
    // block takes 313 to 366 and 367 stays free.
    if (!Is_core_16()) return Variable_bank_end(2) + 1;
    for (int bank = 3; bank < Device_info::Max_banks; ++bank)
        if (Ram_bank_exists(bank)) return Device.BANK_START[static_cast<std::size_t>(bank)];
    for (int bank = Device_info::Max_banks - 1; bank >= 0; --bank)
        if (Ram_bank_exists(bank)) return Device.BANK_END[static_cast<std::size_t>(bank)] - Usb_system_bytes + 1;
    return 0;
}

// Only the index is checked here, not whether the bank exists; Last_variable_byte asks
// Ram_bank_exists first.
int32_t Variable_bank_end(int bank) {
    if (bank < 0 || bank >= Device_info::Max_banks) return 0;
    return Device.BANK_END[static_cast<std::size_t>(bank)] - Kept_bytes_at_bank_end(bank);
}

int32_t Last_variable_byte() {
    for (int bank = Device_info::Max_banks - 1; bank >= 0; --bank)
        if (Ram_bank_exists(bank)) return Variable_bank_end(bank);
    return Is_core_16() ? Device.BANKA_END : 0;
}

int32_t Own_ram_first_12(int bank) {
    return std::max(Device.BANK_START[static_cast<std::size_t>(bank)], bank * Ram_bank_size() + Shared_bytes_12);
}

// The symbol table decides, so the answer is false until the save bytes have been entered there.
bool Is_context_save_byte(int32_t address) { return Has_entry_at(Decl_context_save, address); }

bool Is_kept_byte(int32_t address) { return Is_context_save_byte(address) || Has_entry_at(Decl_usb, address); }

int32_t Ram_byte_reached(int32_t address) {
    if (Is_general_purpose_byte(address)) return address;
    if (Is_core_16() || address < 0 || address >= Data_memory_size()) return -1;
    const int32_t size = Ram_bank_size();
    const int32_t bank = Ram_bank_of(address);
    const int32_t offset = address - bank * size;
    if (Device.Device_core == 12) {
        // 0x00..0x0F of every bank reach bank 0's: its general-purpose
        // bytes there are shared.
        return offset < Shared_bytes_12 && Is_general_purpose_byte(offset) ? offset : -1;
    }
    // 14-bit core: 0x70..0x7F of a bank without general-purpose RAM there
    // reach the same bytes of the bank two below (bank 3 -> 1, 2 -> 0) or,
    // through it, bank 0's; on a part whose only general-purpose RAM is
    // bank 0's, the other banks reach it whole.
    if (!Ram_bank_exists(1)) return Is_general_purpose_byte(offset) ? offset : -1;
    if (offset < 0x70) return -1;
    // For 0x1F0 (bank 3, offset 0x70) the loop tries bank 1's 0xF0. If that is no RAM either, the
    // loop ends and bank 0's 0x70 is the last candidate.
    for (int32_t below = bank - 2; below > 0; below -= 2)
        if (Is_general_purpose_byte(below * size + offset)) return below * size + offset;
    return Is_general_purpose_byte(offset) ? offset : -1;
}

bool Is_mirror_byte(int32_t address) { return !Is_general_purpose_byte(address) && Ram_byte_reached(address) >= 0; }

bool Context_save_byte_in_every_bank(int32_t address) {
    const int32_t size = Ram_bank_size();
    const int32_t offset = address % size;
    // ACTUAL_BANKS is the highest bank number, not a count, so the loop includes it; the other
    // bound keeps it within the banks of the core.
    const int last = std::min(Device.ACTUAL_BANKS, Core_ram_banks() - 1);
    for (int bank = 0; bank <= last; ++bank) {
        const int32_t byte = Ram_byte_reached(bank * size + offset);
        if (byte < 0 || !Is_context_save_byte(byte)) return false;
    }
    return true;
}

bool Is_device_register_address(int32_t address) {
    // RAM must be ruled out before the switch, whose default case goes by the offset alone below
    // 0x20.
    if (address < 0 || address >= Data_memory_size() || Ram_byte_reached(address) >= 0) return false;
    switch (Device.Device_core) {
        case 12: {
            // 0x00..0x0F of every bank reach bank 0's registers.
            const int32_t offset = address % Ram_bank_size();
            // Address 0x23 has offset 3 in its 32-address bank and is looked up as 0x03.
            return Listed_register_at(offset < Shared_bytes_12 ? offset : address);
        }
        case 18:
            // The special-function block above the access RAM, whose upper
            // half it is.
            if (address >= Access_registers_start()) return true;
            return Listed_register_at(address);
        default:
            // The special-function block of each bank.
            return address % Ram_bank_size() < 0x20 || Listed_register_at(address);
    }
}

Data_place Data_place_of(int32_t address) {
    if (address < 0 || address >= Data_memory_size()) return Data_place::Past_end;
    if (Ram_byte_reached(address) >= 0) return Data_place::Ram;
    if (Is_device_register_address(address)) return Data_place::Register;
    return Data_place::Nothing;
}

std::string Ram_ranges_text() {
    std::vector<std::pair<int32_t, int32_t>> ranges;
    if (Is_core_16() && Device.BANKA_END != 0) ranges.emplace_back(Device.BANKA_START, Device.BANKA_END);
    for (int n = 0; n < Core_ram_banks(); ++n) {
        if (!Ram_bank_exists(n)) continue;
        const int32_t start = Device.BANK_START[static_cast<size_t>(n)];
        const int32_t end = Device.BANK_END[static_cast<size_t>(n)];
        // Touching ranges are joined: an access bank 0 to 127 followed by a bank from 128 to 255
        // reads "0 to 255".
        if (!ranges.empty() && ranges.back().second + 1 == start) ranges.back().second = end;
        else ranges.emplace_back(start, end);
    }
    std::string text;
    for (const auto& [start, end] : ranges)
        text += (text.empty() ? "" : ", ") + std::to_string(start) + " to " + std::to_string(end);
    return text;
}

}  // namespace quarlo
