#include "library/core14/Startup_code.h"

#include <optional>
#include <string>
#include <vector>

#include "symbols/Analogue_pins.h"
#include "symbols/Ccp_pins.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Configuration_write.h"
#include "library/common/Requirement_table.h"
#include "library/core14/Glcd_routines.h"
#include "library/core14/Library_macros.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

void Load_register(int32_t value, std::string_view reg) {
    I("\tmovlw " + std::to_string(value));
    I("\tmovwf " + R(reg));
}

// The calibration value a part keeps as a retlw at its last address.
void Calibrate_oscillator(int last_address) {
    I("\tcall " + std::to_string(last_address));
    T({"\tbsf {STATUS},5", "\tmovwf OSCCAL", "\tbcf {STATUS},5"});
}

// The bank of an address selected around the one instruction `write`
// writes.
template <typename Write>
void In_bank_of(int address, Write write) {
    Write_bank_bits_14(address, true);
    write();
    Write_bank_bits_14(address, false);
}

// The 16-bit generator's high byte and BRG16, from bank 0, where the
// reload chosen is the 16-bit one.
void Usart_brg16_14() {
    if (!Library.Usart_brg16) return;
    I("\tmovlw " + std::to_string((Settings.HSERIAL_SPBRG >> 8) & 255));
    In_bank_of(Library_register_address("SPBRGH"), [] { T("\tmovwf {SPBRGH}"); });
    In_bank_of(Library_register_address("BAUDCTL"), [] { T("\tbsf {BAUDCTL},BRG16"); });
}

}  // namespace

// A write `at_least` (PCFG3..0 counting channels) is the 16-bit core's
// alone: here a whole write is the all-digital value, or the nested
// configuration's changes.
void Write_digital_pins_14(std::span<const Port_pin> pins, std::string_view labels) {
    for (const Digital_write& write : Digital_writes_for(pins)) {
        if (!Library_has_register(write.reg)) continue;
        const int address = Library_register_address(write.reg);
        if (!write.rows.empty()) {
            In_bank_of(address, [&write, labels] {
                Write_configuration_changes(
                    write, [&write](std::string_view destination) { return R(write.reg) + std::string(destination); },
                    labels);
            });
            continue;
        }
        if (write.whole) I("\tmovlw " + std::to_string(write.value));
        In_bank_of(address, [&write] {
            I(write.whole ? "\tmovwf " + R(write.reg) : (write.set ? "\tbsf " : "\tbcf ") + R(write.reg) + "," + std::to_string(write.bit));
        });
    }
}

void Write_startup_code() {
    L("Start@");
    if (Library_has_register("_FP_FLAGS")) {
        I("\tbsf _FP_FLAGS,6");
        I("\tbsf _FP_FLAGS,7");
    }
    if (Library.Bpf_used) T("\tclrf {BPF}");
    Write_glcd_startup_14();

    const bool serial = Flag_is_set("Hserial_used");
    const bool bus = Flag_is_set("Hbus_used");
    // The USART's receive pin and the MSSP's clock and data pins read as 0
    // while analogue.
    Write_digital_pins_14(Serial_bus_pins_used(serial, bus), "start@pc");
    if (serial && bus) {
        T("\tbsf {STATUS},5");
        Load_register(Settings.HSERIAL_SPBRG & 255, "SPBRG");
        Load_register(Settings.HSERIAL_TXSTA, "TXSTA");
        Load_register(Settings.HBUS_BITRATE, "SSPADD");
        T({"\tmovlw 10000000b", "\tmovwf {SSPSTAT}", "\tbcf {STATUS},5"});
        Usart_brg16_14();
        Load_register(Settings.HSERIAL_RCSTA, "RCSTA");
        Load_register(40, "SSPCON");
    } else if (serial) {
        // SPBRG and TXSTA lie in bank 1 (16F877A) or, on the parts whose
        // USART sits beside PORTC in bank 0 (16F688), in bank 0.
        const int32_t spbrg = Library_register_address("SPBRG");
        Write_bank_bits_14(spbrg, true);
        Load_register(Settings.HSERIAL_SPBRG & 255, "SPBRG");
        Load_register(Settings.HSERIAL_TXSTA, "TXSTA");
        Write_bank_bits_14(spbrg, false);
        Usart_brg16_14();
        Load_register(Settings.HSERIAL_RCSTA, "RCSTA");
    } else if (bus) {
        Load_register(40, "SSPCON");
        T("\tbsf {STATUS},5");
        Load_register(Settings.HBUS_BITRATE, "SSPADD");
        T({"\tmovlw 10000000b", "\tmovwf {SSPSTAT}", "\tbcf {STATUS},5"});
    }
    if (Flag_is_set("Osccal_1024_required")) Calibrate_oscillator(1023);
    if (Flag_is_set("Osccal_2048_required")) Calibrate_oscillator(2047);
}

}  // namespace quarlo
