// The 18F452's memory for writer tests that run on that device.
#pragma once

#include "symbols/Device_file.h"

namespace quarlo::test {

// The 18F452 as the writers see it: two pages, five ports, six RAM banks of
// 256 bytes (bank 0 from 0x80, the access bank below it). The caller sets
// how many banks its variables take (ACTUAL_BANKS).
inline void Set_pic18f452_memory() {
    Device.Device_core = 18;
    Device.AVAILABLE_RAM = 32768;
    Device.PIC_PAGES = 2;
    Device.RAM_BANKS = 6;
    for (int bank = 0; bank < 6; ++bank) {
        Device.BANK_START[bank] = bank == 0 ? 0x80 : bank * 256;
        Device.BANK_END[bank] = bank * 256 + 255;
    }
    Device.BANKA_START = 0;
    Device.BANKA_END = 0x7F;
    Device.Port_count = 5;
}

}  // namespace quarlo::test
