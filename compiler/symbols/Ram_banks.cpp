/*
 * Turns a data address into its RAM bank by a shift and a mask that depend on the core.
 */
#include "symbols/Ram_banks.h"

#include <cstddef>

#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"

namespace quarlo {

int32_t Ram_bank_of(int32_t address) {
    if (address < 0) return -1;
    switch (Device.Device_core) {
        // Address 0x2A gives 0x2A >> 5 = 1, so bank 1.
        case 12: return (address >> 5) & 3;
        case 18: return (address >> 8) & 15;
        default: return (address >> 7) & 3;
    }
}

bool Irp_needed_for(int32_t address) { return Device.Device_core == 14 && Ram_bank_of(address) >= 2; }

int32_t Table_bank_of(int32_t address) {
    if (address < 0) return -1;
    const int entries = Device.Device_core == 18 ? Device_info::Max_banks : 4;
    for (int n = 0; n < entries; ++n) {
        if (!Ram_bank_exists(n)) continue;
        const int32_t start = Device.BANK_START[static_cast<std::size_t>(n)];
        const int32_t end = Device.BANK_END[static_cast<std::size_t>(n)];
        // The table only proves that the address is general-purpose RAM; the bank number itself
        // comes from the address bits.
        if (start <= address && address <= end) return Ram_bank_of(address);
    }
    return -1;
}

}  // namespace quarlo
