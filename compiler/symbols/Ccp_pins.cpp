#include "symbols/Ccp_pins.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbols/Device_file.h"

namespace quarlo {

namespace {

struct Ccp_family {
    std::string_view devices;  // the parts, each between blanks ("LF" written "F")
    Port_pin ccp1;
    Port_pin ccp2;             // where the part has CCP2CON
};

// The 14-bit parts whose headers do not name the CCP pins. The 16F87 and
// 16F88 take CCP1 on RB0 with the erased configuration (CCPMX 1), the
// 16F818 and 16F819 on RB2; the 16F737..777 and the 16F72x take CCP2 on
// RC1 the same way. A part on a
// GPIO port has its pins there.
const Ccp_family Ccp_families[] = {
    {.devices = " 16F72 16F73 16F74 16F76 16F77 16F737 16F747 16F767 16F777 16F870 16F871 16F872 16F873 16F873A "
                "16F874 16F874A 16F876 16F876A 16F877 16F877A 16F882 16F883 16F884 16F886 16F887 16F722 16F722A "
                "16F723 16F723A 16F724 16F726 16F727 16C62 16C62A 16C62B 16C63 16C63A 16C64 16C64A 16C65 16C65A "
                "16C65B 16C66 16C67 16C72 16C72A 16C73 16C73A 16C73B 16C74 16C74A 16C74B 16C76 16C77 16CR62 "
                "16CR63 16CR64 16CR65 16CR72 16C745 16C765 16C773 16C774 ",
     .ccp1 = {"PORTC", 2},
     .ccp2 = {"PORTC", 1}},
    {.devices = " 16F627 16F627A 16F628 16F628A 16F648A 16F716 16C712 16C716 16C717 16C770 16C771 ",
     .ccp1 = {"PORTB", 3},
     .ccp2 = {}},
    {.devices = " 16F87 16F88 ", .ccp1 = {"PORTB", 0}, .ccp2 = {}},
    {.devices = " 16F818 16F819 ", .ccp1 = {"PORTB", 2}, .ccp2 = {}},
    {.devices = " 12F683 12F615 12F617 ", .ccp1 = {"GPIO", 2}, .ccp2 = {}},
    {.devices = " 16F684 16F616 16F685 16F690 16F720 16F721 16F753 16F785 16F913 16F916 ",
     .ccp1 = {"PORTC", 5},
     .ccp2 = {}},
    {.devices = " 16F914 16F917 16F946 ", .ccp1 = {"PORTC", 5}, .ccp2 = {"PORTD", 2}},
};

const Port_pin& Declared_ccp_pin(int module) { return module == 1 ? Settings.CCP1_PIN : Settings.CCP2_PIN; }

// The part's own pin of module 1 or 2: from the device file where its
// assembler header names the pin, else from the family table; nullopt when
// neither tells.
std::optional<Port_pin> Part_ccp_pin(int module) {
    const int code = (Device.Ccp_pins >> (module == 1 ? 0 : 8)) & 255;
    if (code >= 8) return Port_pin{std::string("PORT") + static_cast<char>('A' + code / 8 - 1), code % 8};
    for (const Ccp_family& family : Ccp_families) {
        if (!Device_listed(family.devices)) continue;
        const Port_pin& pin = module == 1 ? family.ccp1 : family.ccp2;
        return pin.port.empty() ? std::nullopt : std::optional<Port_pin>(pin);
    }
    return std::nullopt;
}

bool Ccp_named(const char* name) { return Device.Assembler_names.contains(name); }

}  // namespace

bool Device_listed(std::string_view devices) {
    // "16LF877A" -> "16F877A", "12HV615" -> "12F615" (the same part with a
    // shunt regulator): a list names each part once.
    std::string name = Settings.Device_name;
    for (std::string_view from : {"LF", "HV"})
        if (const std::size_t at = name.find(from); at != std::string::npos) name.replace(at, 2, "F");
    return devices.find(" " + name + " ") != std::string_view::npos;
}

std::optional<Serial_bus_pins> Usart_and_mssp_pins() {
    if (!Ccp_named("RB0") && Ccp_named("RB5")) return Serial_bus_pins{{{"PORTB", 5}}, {{"PORTB", 6}}, {{"PORTB", 4}}};
    if (Device.ONBOARD_USB != 0 && Ccp_named("RB0") && Ccp_named("RC7"))
        return Serial_bus_pins{{{"PORTC", 7}}, {{"PORTB", 1}}, {{"PORTB", 0}}};
    if (Ccp_named("RC7")) return Serial_bus_pins{{{"PORTC", 7}}, {{"PORTC", 3}}, {{"PORTC", 4}}};
    if (Device_listed(" 18F1220 18F1320 ")) return Serial_bus_pins{{{"PORTB", 4}}, std::nullopt, std::nullopt};
    if (Device_listed(" 16C717 16C770 16C771 "))
        return Serial_bus_pins{std::nullopt, {{"PORTB", 2}}, {{"PORTB", 4}}};
    return std::nullopt;
}

std::vector<Port_pin> Serial_bus_pins_used(bool serial, bool bus) {
    std::vector<Port_pin> used;
    const std::optional<Serial_bus_pins> pins = Usart_and_mssp_pins();
    if (!pins) return used;
    for (const auto& [wanted, pin] : {std::pair{serial, pins->receive}, std::pair{bus, pins->clock}, std::pair{bus, pins->data}})
        if (wanted && pin) used.push_back(*pin);
    return used;
}

bool Ccp_pin_known(int module) { return !Declared_ccp_pin(module).port.empty() || Part_ccp_pin(module); }

Port_pin Ccp_pin(int module) {
    const Port_pin& declared = Declared_ccp_pin(module);
    if (!declared.port.empty()) return declared;
    return Part_ccp_pin(module).value_or(module == 1 ? Port_pin{"PORTB", 2} : Port_pin{"PORTC", 1});
}

}  // namespace quarlo
