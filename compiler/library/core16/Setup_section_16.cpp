/*
 * Checks the serial settings and writes the start-up code for the pins, the USART and the bus.
 * Write_serial_bus_usb_section_16 runs first: it stores the reload value in Settings.HSERIAL_SPBRG
 * and the generator width in Library.Usart_brg16. Write_serial_bus_startup_16 later reads both to
 * load the registers, after Write_digital_pins_16 has made the pins digital.
 */
#include "library/core16/Setup_section_16.h"

#include <span>
#include <string>

#include "symbols/Analogue_pins.h"
#include "symbols/Ccp_pins.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "library/common/Configuration_write.h"
#include "library/common/Requirement_table.h"
#include "library/core14/Library_setup_section.h"
#include "library/common/Library_file.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// An option that is listed with the value 0 counts as not given.
bool Given(std::string_view option) {
    auto it = Settings.Declare_given_flags.find(option);
    return it != Settings.Declare_given_flags.end() && it->second != 0;
}

// Both registers are needed: SPBRGH holds the high byte and BAUDCON the BRG16 bit that
// Write_serial_bus_startup_16 sets.
bool Has_baud_generator_16() { return Library_has_register("BAUDCON") && Library_has_register("SPBRGH"); }

// Loads the low byte only and overwrites W, so a caller shifts a wider value down for its second
// register.
void Load_register(int64_t value, std::string_view reg) {
    I("\tmovlw " + std::to_string(value & 255));
    I("\tmovwf " + R(reg));
}

}  // namespace

// A select below the SFRs of the access bank is reached through BSR, which
// the start-up and the library leave at 0.
void Write_digital_pins_16(std::span<const Port_pin> pins, std::string_view labels) {
    // A register that the device does not have is passed over without a message.
    for (const Digital_write& write : Digital_writes_for(pins)) {
        if (!Library_has_register(write.reg)) continue;
        const int32_t address = Library_register_address(write.reg);
        const bool access = address >= Access_registers_start();
        // A banked operand is the low byte of the address, with the bank in BSR and ",1" selecting
        // it: 3912 gives movlb 15 and operand 72.
        const std::string operand = std::to_string(access ? address : address & 255);
        const std::string bank = access ? "" : ",1";
        if (!write.rows.empty()) {
            if (!access) I("\tmovlb " + std::to_string(address >> 8));
            Write_configuration_changes(
                write, [&](std::string_view destination) { return operand + std::string(destination) + bank; },
                labels);
            if (!access) I("\tmovlb 0");
            continue;
        }
        // An at_least write needs W for its comparison first, so its value enters later through
        // iorlw.
        if (write.whole && !write.at_least) I("\tmovlw " + std::to_string(write.value));
        if (!access) I("\tmovlb " + std::to_string(address >> 8));
        if (write.at_least) {
            // C set while PCFG3..0 lie below the value: only then is the
            // value written, beside ADCON1's other bits (movf, andlw and
            // iorlw leave C as it is).
            const std::string value = std::to_string(write.value);
            I("\tmovf " + operand + ",w" + bank);
            I("\tandlw 15");
            // Sublw takes W from the constant. With the value 10, a field of 7 gives 9 - 7 and
            // sets C, so 10 is written; a field of 12 gives 9 - 12, clears C and stays.
            I("\tsublw " + std::to_string(write.value - 1));
            I("\tmovf " + operand + ",w" + bank);
            I("\tandlw 240");
            I("\tiorlw " + value);
            // The skip covers one instruction, so the write must follow directly and stay a single
            // instruction; the movlb 0 after it runs on both paths.
            I("\tbtfsc STATUS,0");
        }
        I(write.whole ? "\tmovwf " + operand + bank : (write.set ? "\tbsf " : "\tbcf ") + operand + "," + write.bit_name + bank);
        if (!access) I("\tmovlb 0");
    }
}

// Returns false and leaves *reload untouched when no usable value exists. A given HSERIAL_SPBRG is
// taken as it stands if it fits: 416 gives {416, true} with the 16-bit generator and false without
// it.
bool Compute_usart_reload_16(Usart_reload_16* reload) {
    const bool wide = Has_baud_generator_16();
    if (Given("HSERIAL_SPBRG")) {
        const int64_t value = Settings.HSERIAL_SPBRG;
        if (value < 0 || value > (wide ? 65535 : 255)) return false;
        *reload = {value, value > 255};
        return true;
    }
    Usart_reload chosen;
    if (!Closest_usart_reload(wide, &chosen)) return false;
    *reload = {chosen.value, chosen.brg16};
    return true;
}

// Returns false at the first failure, so the later parts are not written. A reload that cannot be
// computed is an error only when the USART is used; otherwise the stored settings stay as they
// were.
bool Write_serial_bus_usb_section_16() {
    if (Settings.XTAL <= 0) {
        Library_option_failure({"XTAL"}, "XTAL must be above 0 for the library routines");
        return false;
    }
    // A baud rate of 0 passes when HSERIAL_SPBRG is given, as the reload is then not worked out
    // from a rate.
    if (Settings.HSERIAL_BAUD == 0 && !Given("HSERIAL_SPBRG")) {
        Library_option_failure({"HSERIAL_BAUD"}, "HSERIAL_BAUD cannot be 0");
        return false;
    }
    Usart_reload_16 reload;
    if (Compute_usart_reload_16(&reload)) {
        Settings.HSERIAL_SPBRG = static_cast<int32_t>(reload.value);
        Library.Usart_brg16 = reload.brg16;
    } else if (Usart_used()) {
        if (Given("HSERIAL_SPBRG"))
            Library_option_failure({"HSERIAL_SPBRG"}, "HSERIAL_SPBRG " + std::to_string(Settings.HSERIAL_SPBRG) +
                                                          " does not fit the baud rate generator of this device");
        else
            Library_option_failure({"HSERIAL_BAUD", "XTAL"}, "HSERIAL_BAUD " + std::to_string(Settings.HSERIAL_BAUD) +
                                                                 " cannot be reached with XTAL " +
                                                                 std::to_string(Settings.XTAL));
        return false;
    }
    Write_hserial_equates();
    if (!Compute_bus_reload()) return false;
    return Write_usb_section();
}

// Needs the values stored by Write_serial_bus_usb_section_16. The baud registers are loaded before
// TXSTA and RCSTA, which hold the enable bits, so the rate is set before the USART starts.
void Write_serial_bus_startup_16() {
    // The receive pin and the MSSP's pins made digital by one write list:
    // ADCON1's configuration, where it holds them, once for all of them.
    Write_digital_pins_16(Serial_bus_pins_used(Flag_is_set("Hserial_used"), Flag_is_set("Hbus_used")), "start@pc");
    if (Flag_is_set("Hserial_used")) {
        Load_register(Settings.HSERIAL_SPBRG, "SPBRG");
        // The 16-bit generator: a value above 255, or the nearer rate.
        if (Library.Usart_brg16) {
            // For a reload of 416 SPBRG has received 160 and SPBRGH receives 1.
            Load_register(Settings.HSERIAL_SPBRG >> 8, "SPBRGH");
            T("\tbsf {BAUDCON},BRG16");
        }
        Load_register(Settings.HSERIAL_TXSTA, "TXSTA");
        Load_register(Settings.HSERIAL_RCSTA, "RCSTA");
    }
    if (Flag_is_set("Hbus_used")) {
        Load_register(Settings.HBUS_BITRATE, "SSPADD");
        Load_register(128, "SSPSTAT");
        // The register's name differs between devices; SSPCON is used where the device has no
        // SSPCON1.
        Load_register(40, Library_has_register("SSPCON1") ? "SSPCON1" : "SSPCON");
    }
}

}  // namespace quarlo
