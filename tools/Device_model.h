// What the compiler's device file and .lpb include say about one device,
// derived from the gputils facts (Gputils_data.h).
//
// Rules (one per field of the device file header):
//   core            PIC12 -> 12, PIC14 -> 14, PIC16E -> 18; other classes
//                   (enhanced 14-bit, PIC12E/I, 17Cxx, ...) are left out
//   program size    gpasm "Program Size" (words; bytes on the 16-bit core)
//   pages           gpasm "Page Number" (1 when not given)
//   actual banks    gpasm "Bank Number" - 1
//   RAM banks       the linker script's unprotected GPR ranges, one range per
//                   bank, less the bytes the header marks unimplemented
//                   (__BADRAM; save where a named exception gives the
//                   part RAM its header denies: the 18F66J60 family's
//                   0xF00-0xF5F) and less a 14-bit bank the script lists
//                   although it mirrors the bank two below; the common RAM
//                   mirrors of banks 1 and up removed, so the shared
//                   0x70-0x7F stays in bank 0; 12/14-bit: at most banks
//                   0-3; 16-bit: access RAM apart, at most 16 banks of 256
//                   bytes
//   variable RAM    the sum of the bank sizes (plus the access RAM)
//   ports           GPIO alone -> 1; otherwise PORTA and PORTB must exist and
//                   the count is the highest PORTx letter (A=1 ... )
//   ADC             ADCON0; ADRESH and ADRESL -> 10 bits, ADRES -> 8
//   EEPROM          gpasm "EEPROM Range": size and start address
//   UART / USB      TXSTA or RCSTA (or their numbered forms) / UCON
//   flash write     14-bit: the EEPGD bit; 16-bit: flash (F) parts
//   MSSP            SSPCON2 -> 2 (master), SSPCON only -> 1, else 0
//   oscillator cal. OSCCAL
//   LFSR            every 16-bit part
//   CCP pins        the bit named CCP1, and CCP2_PORTC or else CCP2 (the
//                   pin the erased configuration gives CCP2), in a PORTx
//                   Bits section: (letter - 'A' + 1) x 8 + bit, CCP2's
//                   times 256 added; 0 for a pin the header does not name
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Gputils_data.h"

namespace quarlo::tools {

struct Ram_bank {
    int64_t start = 0;  // 0: no bank
    int64_t end = 0;
};

struct Device_model {
    std::string name;         // upper case: "16F877A"
    std::string header_file;  // "p16f877a.inc"
    int core = 0;             // 12, 14, 18
    int64_t variable_ram = 0;
    int64_t program_size = 0;
    int64_t pages = 0;
    int64_t actual_banks = 0;
    int64_t ram_banks = 0;
    std::vector<Ram_bank> banks;  // index = bank number
    Ram_bank access;              // 16-bit core
    int port_count = 0;
    int adc = 0;
    int adc_resolution = 0;
    int64_t eeprom_size = 0;
    int64_t eeprom_address = 0;
    int uart = 0;
    int usb = 0;
    int flash = 0;
    int mssp = 0;
    int oscillator = 0;
    int lfsr = 0;
    int ccp_pins = 0;

    // The register section of the device file: the header's registers, then
    // register aliases and pseudo-registers, each name once.
    std::vector<Header_symbol> registers;
    // Aliases the .lpb defines on top of the header: name -> the header's
    // symbol it stands for (registers and bits).
    std::vector<std::pair<std::string, std::string>> lpb_aliases;
    // Config fuses without their leading "_", grouped by config word.
    std::vector<Fuse_group> fuse_groups;
    // Every name the assembler knows once the .lpb is included (the header's
    // EQUs and the names the .lpb adds), upper case, sorted: a BASIC name
    // among them would clash in the assembler.
    std::vector<std::string> assembler_names;
};

struct Model_result {
    bool fits = false;
    Device_model model;
    std::string reason;  // why the device is left out
};

Model_result Build_device_model(const Gpasm_summary& summary, const Header_facts& header,
                                const Linker_facts& linker);

}  // namespace quarlo::tools
