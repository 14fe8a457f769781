#include "core/Bank_selection.h"

#include <array>
#include <string>

#include "core/Messages.h"
#include "core/Mnemonics.h"
#include "core/Writer_context.h"

namespace quarlo {

Bank_state Bank;

namespace {

void Write_bank_line(int32_t bank) { Emit_line("ram_bank = " + std::to_string(bank)); }

// The bank-select register of the 12- and 14-bit cores.
const char* Bank_register() { return Writer_core() == Core_12bit ? "FSR" : "STATUS"; }

int32_t Small_core_bank(uint32_t address) {
    return static_cast<int32_t>(Writer_core() == Core_12bit ? (address >> 5) & 3 : (address >> 7) & 3);
}

}  // namespace

bool Is_unbanked_register(std::string_view name) {
    const uint32_t address = Writer_address_of(name);
    switch (Writer_core()) {
        case Core_16bit:
            return address <= Writer_banka_end() || address >= 3968;
        case Core_12bit:
            return address <= 15;
        default:
            if (Writer_bank_select_switch()) {
                for (uint32_t start : {0x70u, 0xF0u, 0x170u, 0x1F0u})
                    if (address >= start && address <= start + 15) return true;
            }
            for (const char* shared : {"INDF", "FSR", "STATUS", "PCLATH", "INTCON", "PCL"})
                if (name == shared) return true;
            return false;
    }
}

void Select_bank(std::string_view name) {
    const uint32_t address = Writer_address_of(name);
    if (Writer_core() == Core_16bit) {
        if (address <= Writer_banka_end() || address >= 3968) return;
        if ((address & 0xF00) == static_cast<uint32_t>(Bank.Current_bank) * 256) return;
        Emit_movlb(std::to_string(address >> 8));
        Bank.Current_bank = static_cast<int32_t>((address >> 8) & 255);
        Write_bank_line(Bank.Current_bank);
        return;
    }
    if (Is_unbanked_register(name)) return;
    const int32_t target = Small_core_bank(address);
    // A bank above what the device may select gets nothing.
    if (target > Writer_actual_banks()) return;
    const int32_t old = Bank.Current_bank;
    const char* reg = Bank_register();
    // Only the bits that differ change: RP0/bit 5 first, then RP1/bit 6.
    if ((old ^ target) & 1) {
        if (target & 1) Emit_bsf(reg, 5);
        else Emit_bcf(reg, 5);
    }
    if ((old ^ target) & 2) {
        if (target & 2) Emit_bsf(reg, 6);
        else Emit_bcf(reg, 6);
    }
    Bank.Current_bank = target;
    if (target != old) Write_bank_line(target);
}

void Reset_bank() {
    const int32_t old = Bank.Current_bank;
    if (Writer_core() == Core_16bit) {
        if (old != 0) Emit_movlb("0");
    } else {
        const char* reg = Bank_register();
        if (old & 1) Emit_bcf(reg, 5);
        if (Writer_actual_banks() >= 2 && (old & 2)) Emit_bcf(reg, 6);
    }
    Bank.Current_bank = 0;
    if (old != 0) Write_bank_line(0);
}

void Mark_bank_of(std::string_view name) {
    Bank.Current_bank = static_cast<int32_t>((Writer_address_of(name) >> 5) & 3);
    Write_bank_line(Bank.Current_bank);
}

namespace {

// The index of the device bank that holds the address, or -1 when it lies
// in none of them.
int Bank_index(uint32_t address) {
    const int banks = Writer_core() == Core_16bit ? 16 : 4;
    for (int bank = 0; bank < banks; ++bank) {
        const uint32_t start = Writer_bank_start(bank), end = Writer_bank_end(bank);
        if (end == 0 && start == 0) continue;  // no such bank
        if (address >= start && address <= end) return bank;
    }
    return -1;
}

}  // namespace

bool Same_bank(std::string_view name1, std::string_view name2) {
    // An address outside every bank (an SFR, an unknown name) is never "the
    // same bank" as anything: the caller then selects name2's bank itself.
    const int bank1 = Bank_index(Writer_address_of(name1));
    const int bank2 = Bank_index(Writer_address_of(name2));
    return bank1 >= 0 && bank1 == bank2;
}

}  // namespace quarlo
