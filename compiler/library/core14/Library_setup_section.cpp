#include "library/core14/Library_setup_section.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"
#include "source/File_paths.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_timing.h"
#include "library/common/Library_emission.h"
#include "library/common/Library_file.h"

namespace quarlo {

namespace {

bool Given(std::string_view option) {
    auto it = Settings.Declare_given_flags.find(option);
    return it != Settings.Declare_given_flags.end() && it->second != 0;
}

// The USART reload value; false when the baud rate gives none.
bool Compute_serial_reload() {
    if (Given("HSERIAL_SPBRG")) return true;
    const uint32_t baud = static_cast<uint32_t>(Settings.HSERIAL_BAUD);
    if (baud == 0) {
        Library_option_failure({"HSERIAL_BAUD"}, "HSERIAL_BAUD cannot be 0");
        return false;
    }
    // SPBRG is 8 bits: a value outside would be cut to another baud rate.
    // A part with a 16-bit generator (SPBRGH, BAUDCTL's BRG16) has its
    // 16-bit form too.
    const bool wide = Library_has_register("SPBRGH") && Library_has_register("BAUDCTL");
    Usart_reload reload;
    if (!Closest_usart_reload(wide, &reload)) {
        if (Usart_used()) {
            Library_option_failure({"HSERIAL_BAUD", "XTAL"}, "HSERIAL_BAUD " + std::to_string(baud) +
                                                                 " cannot be reached with XTAL " +
                                                                 std::to_string(Settings.XTAL));
            return false;
        }
        reload = Nearest_usart_reload((Settings.HSERIAL_TXSTA & 4) != 0, false);
    }
    Settings.HSERIAL_SPBRG = static_cast<int32_t>(reload.value);
    Library.Usart_brg16 = reload.brg16;
    return true;
}

// One USB file: beside the source first (when `beside`), then in the USB
// folder; "" when neither holds it.
std::string Find_usb_file(const std::string& name, bool beside) {
    if (name.empty() || !Is_includable_file_name(name)) return {};
    if (beside) {
        const std::string local = Join_path(Extract_folder(Compile.Source_name), name);
        if (File_exists(local)) return local;
    }
    return Find_file_in_folder(Usb_folder(), name);
}

}  // namespace

Usart_reload Nearest_usart_reload(bool high_speed, bool brg16) {
    const int64_t top = brg16 ? 65535 : 255;
    const double divisor = brg16 ? (high_speed ? 4 : 16) : (high_speed ? 16 : 64);
    const double ideal = static_cast<double>(Settings.XTAL) * 1e6 / (divisor * Settings.HSERIAL_BAUD) - 1;
    Usart_reload best{std::clamp<int64_t>(std::llround(ideal), 0, top), high_speed, brg16};
    const double baud = Settings.HSERIAL_BAUD;
    for (const int64_t value : {best.value - 1, best.value + 1}) {
        const Usart_reload other{value, high_speed, brg16};
        if (value >= 0 && value <= top && std::fabs(Usart_rate(other) - baud) < std::fabs(Usart_rate(best) - baud))
            best = other;
    }
    return best;
}

bool Closest_usart_reload(bool wide, Usart_reload* chosen) {
    if (Settings.HSERIAL_BAUD <= 0 || Settings.XTAL <= 0) return false;
    const double baud = Settings.HSERIAL_BAUD;
    const auto off = [baud](const Usart_reload& reload) { return std::fabs(Usart_rate(reload) - baud) / baud; };
    const bool declared_speed = (Settings.HSERIAL_TXSTA & 4) != 0;
    std::vector<Usart_reload> forms;
    for (const bool brg16 : {false, true}) {
        if (brg16 && !wide) continue;
        forms.push_back(Nearest_usart_reload(declared_speed, brg16));
        if (!Given("HSERIAL_TXSTA")) forms.push_back(Nearest_usart_reload(!declared_speed, brg16));
    }
    // Strictly nearer wins: the 8-bit form and the declared speed on a tie.
    Usart_reload best = forms.front();
    for (const Usart_reload& form : forms)
        if (off(form) < off(best)) best = form;
    // The 8-bit forms' exact value past 255 (or below 0): the end of the
    // range is used only when it lies within 2.5 %.
    const double exact = static_cast<double>(Settings.XTAL) * 1e6 /
                             ((best.brg16 ? (best.high_speed ? 4 : 16) : (best.high_speed ? 16 : 64)) * baud) -
                         1;
    const int64_t top = best.brg16 ? 65535 : 255;
    const bool clamped = exact > static_cast<double>(top) + 0.5 || exact < -0.5;
    if (clamped && off(best) > 0.025) return false;
    Settings.HSERIAL_TXSTA = best.high_speed ? (Settings.HSERIAL_TXSTA | 4) : (Settings.HSERIAL_TXSTA & ~4);
    // A declared TXSTA is kept as it stands, unwarned.
    if (Usart_used() && !Given("HSERIAL_TXSTA")) {
        const std::string warning =
            Baud_rate_warning("HSERIAL_BAUD " + std::to_string(Settings.HSERIAL_BAUD), baud, Usart_rate(best));
        if (!warning.empty()) Library_warning(warning);
    }
    *chosen = best;
    return true;
}

bool Usart_used() { return Any_flag_set("Hrsout_required Hrsin_required Hserial_used"); }

double Usart_rate(const Usart_reload& reload) {
    const double divisor = reload.brg16 ? (reload.high_speed ? 4 : 16) : (reload.high_speed ? 16 : 64);
    return static_cast<double>(Settings.XTAL) * 1e6 / (divisor * static_cast<double>(reload.value + 1));
}

void Write_hserial_equates() {
    // The parity routine serves HRSOUT and HRSIN only: a program without
    // them declared none of its registers.
    if (Given("HSERIAL_PARITY") && Any_flag_set("Hrsout_required Hrsin_required Hrsin_timeout_required Hserial_used")) {
        Set_flag("Hserial_parity_required");
        L("HSERIAL_PARITY = 1");
    }
    if (Flag_is_set("Hrsout_required") || Flag_is_set("Hrsin_required")) {
        L("HSERIAL_SPBRG = " + std::to_string(Settings.HSERIAL_SPBRG));
        L("HSERIAL_TXSTA = " + std::to_string(Settings.HSERIAL_TXSTA));
        L("HSERIAL_RCSTA = " + std::to_string(Settings.HSERIAL_RCSTA));
        L("HSERIAL_BAUD = " + std::to_string(Settings.HSERIAL_BAUD));
        // A reload above 255 only comes from a 16-bit baud rate generator.
        if (Settings.HSERIAL_SPBRG > 255 || Library.Usart_brg16) L("HSERIAL_BRG16 = 1");
    }
}

// The MSSP reload value; false when the bit rate gives none.
bool Compute_bus_reload() {
    if (!Given("HBUS_BITRATE")) return true;
    const uint32_t rate = static_cast<uint32_t>(Settings.HBUS_BITRATE);
    if (rate == 0) {
        Library_option_failure({"HBUS_BITRATE"}, "HBUS_BITRATE cannot be 0");
        return false;
    }
    const int64_t reload = static_cast<int64_t>(static_cast<uint32_t>(Settings.XTAL) * 1000u / (rate * 4u)) - 1;
    if (Flag_is_set("Hbus_used") && (reload < 0 || reload > 255)) {
        Library_option_failure({"HBUS_BITRATE", "XTAL"}, "HBUS_BITRATE " + std::to_string(rate) +
                                                             " cannot be reached with XTAL " +
                                                             std::to_string(Settings.XTAL));
        return false;
    }
    Settings.HBUS_BITRATE = static_cast<int32_t>(reload);
    return true;
}

std::string Usb_folder() { return Inc_folder() + "USB"; }

std::vector<Usb_support_file> Find_usb_support_files() {
    std::string class_file = Find_usb_file(Settings.USB_CLASS_FILE, true);
    if (class_file.empty()) class_file = Find_usb_file("HIDCLASS.ASM", false);
    return {
        {Find_usb_file("USB_DEFS.INC", false), "USB_DEFS.INC",
         "Cannot find USB_DEFS.INC file. Make sure it's in the INC/USB folder"},
        {Find_usb_file("USB_CH9.ASM", false), "USB_CH9.ASM",
         "Cannot find USB_CH9.ASM file. Make sure it's in the INC/USB folder"},
        {class_file, "HIDCLASS.ASM", "Cannot find HIDCLASS.ASM file. Make sure it's in the INC/USB folder"},
        {Find_usb_file(Settings.USB_DESCRIPTOR, true), Settings.USB_DESCRIPTOR,
         "Cannot find USB descriptor file " + Settings.USB_DESCRIPTOR},
    };
}

bool Write_usb_section() {
    // The USB firmware serves the USB statements: a program without one
    // needs none of it, on a USB part too.
    if (Device.ONBOARD_USB != 1 || Settings.Usb_files_checked_flag == 0) return true;
    // The USB support files come from outside the compiler. Every one that
    // cannot be found is named in one failure, so a user learns all that is
    // missing at once.
    const std::vector<Usb_support_file> files = Find_usb_support_files();
    std::string failure;
    std::string others;
    for (const auto& file : files) {
        if (!file.path.empty()) continue;
        if (failure.empty()) failure = file.missing_message;
        else others += (others.empty() ? "" : ", ") + (file.name.empty() ? "the USB descriptor file" : file.name);
    }
    if (!failure.empty()) {
        Library_file_failure(others.empty() ? failure : failure + " (also missing: " + others + ")");
        return false;
    }
    if (Settings.USB_SHOW_ENUM != 0) L("#define SHOW#ENUM#STATUS 1");
    if (Settings.USB_COUNT_ERRORS != 0) L("#define COUNT#ERRORS 1");
    L("\torg 1800h");
    for (const auto& file : files) L("\t#include \"" + file.path + "\"");
    return true;
}

bool Is_includable_file_name(const std::string& name) {
    for (unsigned char c : name)
        if (c == '"' || c < 32 || c == 127) return false;
    return true;
}

bool Write_serial_bus_usb_section() {
    if (Settings.XTAL <= 0) {
        Library_option_failure({"XTAL"}, "XTAL must be above 0 for the library routines");
        return false;
    }
    if (!Compute_serial_reload()) return false;
    Write_hserial_equates();
    if (!Compute_bus_reload()) return false;
    return Write_usb_section();
}

void Write_eeprom_data() {
    if (!Flag_is_set("Edata_required")) return;
    const std::vector<uint8_t> bytes = Library_hooks.Eeprom_data ? Library_hooks.Eeprom_data() : std::vector<uint8_t>{};
    L("\tOrg " + std::to_string(Eeprom_data_start()));
    for (uint8_t byte : bytes) L("\tDE " + std::to_string(byte));
}

bool Write_vectors(bool page_to_start) {
    if (Device.FLASH_CAPABLE == 0) Settings.BOOTLOADER = 0;
    Library.Library_word_counter = 0;
    L("\torg 0");
    if (Settings.LIBRARY == 0) return false;
    const bool bootloader = Settings.BOOTLOADER != 0;
    if (Settings.ICD != 0 && !bootloader) I("\tnop");
    if (bootloader) {
        T({"\tnop", "\tmovlw high Start@", "\tmovwf {PCLATH}", "\tgoto Start@"});
        L("\torg 4");
        Library.Library_word_counter = 4;
    } else {
        if (page_to_start) T({"\tmovlw high Start@", "\tmovwf {PCLATH}"});
        I("\tgoto Start@");
    }

    auto vector_origin = [bootloader] {
        if (bootloader) return;
        L("\torg 4");
        Library.Library_word_counter = 4;
    };
    if (Compile.Hardware_interrupt_flag != 0 && !Settings.Interrupt_label.empty()) {
        // W is saved before the vector knows the bank: WSAVE's place must
        // be a byte kept for it in every bank (Part_memory.h, W_save_copy).
        if (Library_has_register("WSAVE") && !Context_save_byte_in_every_bank(Library_register_address("WSAVE")))
            Library_option_failure({"ON_INTERRUPT"},
                                   "ON_INTERRUPT cannot save W on this device: no RAM byte is the same in every bank");
        vector_origin();
        if (Settings.WATCHDOG != 0) I("\tclrwdt");
        T({"\tmovwf wsave", "\tmovfw {STATUS}", "\tclrf {STATUS}", "\tmovwf ssave", "\tmovfw {PCLATH}",
           "\tmovwf psave", "\tmovfw {FSR}", "\tmovwf fsrsave"});
        I("\tmovlw high " + Settings.Interrupt_label);
        T("\tmovwf {PCLATH}");
        I("\tgoto " + Settings.Interrupt_label);
    } else if (Flag_is_set("Basic_interrupts_used")) {
        vector_origin();
        I("\treturn");
    }
    return true;
}

}  // namespace quarlo
