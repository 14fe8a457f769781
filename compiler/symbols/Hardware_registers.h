// The pass set-up of the symbol table: before passes 1, 2 and 3 the table is
// emptied and the device's registers (the register section of its device
// file), the port aliases PORTLO, PORTHI, TRISLO, TRISHI, the constant XTAL
// and the reserved function names are entered as declaration kind 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarlo {

// Empties the variable table and enters the device's registers and the
// reserved names. Without a device file it clears Compile.Device_known_flag
// and declares nothing.
void Declare_hardware_registers();

// True when the name is a register of the device file's register section
// (not a port alias, XTAL or a reserved function name). By address:
// Is_device_register_address (Part_memory.h).
bool Is_device_register_name(std::string_view name);

// True when the port name (PORTA..PORTE, GPIO) exists on the device;
// otherwise reports "Unknown port Definition" or "Invalid Port for this
// device" and gives false.
bool Check_port_name(std::string_view name);

// The watchdog's enable field, read from the bits of its fuse names in the
// register section: the pair WDT_ON / WDT_OFF (WDTE_ON / WDTE_OFF,
// WDTEN_ON / WDTEN_OFF on some parts) differ in the field's bits alone.
// `on` is the field as WDT_ON leaves it (the watchdog runs, asleep too)
// and `off` as WDT_OFF leaves it; a part with more settings (10F320:
// software enable, off in sleep; the PIC18 K22: WDTEN_NOSLP_2H) has field
// values that are neither. On the 12- and 14-bit cores the field lies in
// the (first) configuration word; on the 16-bit core the fuses carry their
// configuration byte's suffix (WDT_ON_2H), and `word` names that byte
// (CONFIG2H). nullopt on a part whose fuses name no such pair.
inline constexpr std::string_view Watchdog_field_names[] = {"WDT", "WDTE", "WDTEN"};
struct Watchdog_fuse_field {
    uint32_t mask = 0;
    uint32_t on = 0;
    uint32_t off = 0;
    std::string word;  // "" the first configuration word; CONFIG2H ... on the 16-bit core
};
std::optional<Watchdog_fuse_field> Watchdog_fuse_field_of_part();

// The analogue switches of the 12-bit parts that have an A/D converter or
// comparators (12F510, 16F506, 16F526, 10F220, 10F204, 10F206): the A/D
// pin-select bits ANS1:ANS0 and each comparator's enable bit (C1ON, C2ON;
// CMPON of the 10F204 and 10F206). Set, as after a reset, they make pins
// analogue; cleared, digital. The start-up code clears them and
// ALL_DIGITAL clears (ON) or sets (OFF) them.
struct Analogue_switch_12 {
    const char* reg;
    int bit;
};
inline constexpr Analogue_switch_12 Analogue_switches_12[] = {
    {"ADCON0", 6}, {"ADCON0", 7}, {"CM1CON0", 3}, {"CM2CON0", 3}, {"CMCON0", 3}};

}  // namespace quarlo
