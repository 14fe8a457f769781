#include "library/core16/Setup_section_16.h"

#include <optional>
#include <string>

#include "symbols/Analogue_pins.h"
#include "symbols/Ccp_pins.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/common/Requirement_table.h"
#include "library/core14/Library_setup_section.h"
#include "library/common/Library_file.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

bool Given(std::string_view option) {
    auto it = Settings.Declare_given_flags.find(option);
    return it != Settings.Declare_given_flags.end() && it->second != 0;
}

bool Has_baud_generator_16() { return Library_has_register("BAUDCON") && Library_has_register("SPBRGH"); }

void Load_register(int64_t value, std::string_view reg) {
    I("\tmovlw " + std::to_string(value & 255));
    I("\tmovwf " + R(reg));
}

// A pin made digital when the part starts it analogue (the K-series: its
// ANSELx or ANSEL/ANSELH bit). The register may lie below the SFRs of the
// access bank: then it is reached through BSR, which the start-up leaves
// at 0.
void Digital_pin(const Port_pin& pin) {
    const std::optional<Analogue_select> select = Pin_analogue_select(Port_letter_of(pin.port), pin.bit);
    if (!select || !Library_has_register(select->reg)) return;
    const int32_t address = Library_register_address(select->reg);
    if (address >= 0xF00 + Device.BANKA_END + 1) {
        I("\tbcf " + std::to_string(address) + "," + select->bit_name);
        return;
    }
    I("\tmovlb " + std::to_string(address >> 8));
    I("\tbcf " + std::to_string(address & 255) + "," + select->bit_name + ",1");
    I("\tmovlb 0");
}


}  // namespace

bool Compute_usart_reload_16(Usart_reload_16* reload) {
    const bool wide = Has_baud_generator_16();
    if (Given("HSERIAL_SPBRG")) {
        const int64_t value = Settings.HSERIAL_SPBRG;
        if (value < 0 || value > (wide ? 65535 : 255)) return false;
        *reload = {value, value > 255};
        return true;
    }
    const uint32_t baud = static_cast<uint32_t>(Settings.HSERIAL_BAUD);
    if (baud == 0 || Settings.XTAL <= 0) return false;
    const int64_t rate = static_cast<int64_t>(Settings.XTAL) * 1000000 / baud;
    const auto reload_for = [&](bool high_speed, Usart_reload* value) {
        *value = Narrow_usart_reload(high_speed);
        if (value->value >= 0 && value->value <= 255) return true;
        if (!wide) return false;
        const int64_t divisor = high_speed ? 4 : 16;
        *value = {(rate + divisor / 2) / divisor - 1, high_speed, true};
        return value->value >= 0 && value->value <= 65535;
    };
    Usart_reload chosen;
    if (!Choose_usart_reload(reload_for, &chosen)) return false;
    *reload = {chosen.value, chosen.brg16};
    return true;
}

bool Write_serial_bus_usb_section_16() {
    if (Settings.XTAL <= 0) {
        Library_failure("\tXTAL must be above 0 for the library routines.");
        return false;
    }
    if (Settings.HSERIAL_BAUD == 0 && !Given("HSERIAL_SPBRG")) {
        Library_failure("\tHSERIAL_BAUD cannot be 0.");
        return false;
    }
    Usart_reload_16 reload;
    if (Compute_usart_reload_16(&reload)) {
        Settings.HSERIAL_SPBRG = static_cast<int32_t>(reload.value);
    } else if (Usart_used()) {
        Library_failure(Given("HSERIAL_SPBRG")
                            ? "\tHSERIAL_SPBRG " + std::to_string(Settings.HSERIAL_SPBRG) +
                                  " does not fit the baud rate generator of this device."
                            : "\tHSERIAL_BAUD " + std::to_string(Settings.HSERIAL_BAUD) +
                                  " cannot be reached with XTAL " + std::to_string(Settings.XTAL) + ".");
        return false;
    }
    Write_hserial_equates();
    if (!Compute_bus_reload()) return false;
    return Write_usb_section();
}

void Write_serial_bus_startup_16() {
    const std::optional<Serial_bus_pins> pins = Usart_and_mssp_pins();
    if (Flag_is_set("Hserial_used")) {
        if (pins) Digital_pin(pins->receive);
        Load_register(Settings.HSERIAL_SPBRG, "SPBRG");
        // Only the 16-bit generator holds a value above 255.
        if (Settings.HSERIAL_SPBRG > 255) {
            Load_register(Settings.HSERIAL_SPBRG >> 8, "SPBRGH");
            T("\tbsf {BAUDCON},BRG16");
        }
        Load_register(Settings.HSERIAL_TXSTA, "TXSTA");
        Load_register(Settings.HSERIAL_RCSTA, "RCSTA");
    }
    if (Flag_is_set("Hbus_used")) {
        if (pins) {
            Digital_pin(pins->clock);
            Digital_pin(pins->data);
        }
        Load_register(Settings.HBUS_BITRATE, "SSPADD");
        Load_register(128, "SSPSTAT");
        Load_register(40, Library_has_register("SSPCON1") ? "SSPCON1" : "SSPCON");
    }
}

}  // namespace quarlo
