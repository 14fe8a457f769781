// The pins a part has, from the names its assembler header defines
// (INC/P<part>.NAM: RB4, GP0 ...): what a program written for every part
// takes for its pins.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <filesystem>

#include "source/File_paths.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"
#include "symbols/Device_file.h"
#include "support/Test_support.h"

namespace quarlo::test {

// A file of the part's device data in the build's INC folder, with the
// extension (".INF", ".NAM"), named as the compiler names it.
inline std::string Built_device_file(const std::string& device, const std::string& extension) {
    const std::string name = std::filesystem::path(Device_file_path(device)).filename().string();
    return Bin_folder() + "/INC/" + Change_extension(name, extension);
}

// True when the part's device file names the fuse (its register section
// lists the fuse names after the registers), as CONFIG takes it.
inline bool Names_fuse(const std::string& device, const std::string& fuse) {
    Text_list file;
    if (!file.load(Built_device_file(device, ".INF"))) return false;
    const auto registers = Parse_device_registers(file.lines());
    return std::any_of(registers.begin(), registers.end(),
                       [&](const Device_register& r) { return r.name == fuse; });
}

struct Part_port {
    std::string name;       // PORTB, GPIO ...
    std::vector<int> bits;  // the pins it has, lowest first
    // "PORTB.4": the pin of the n-th bit it has.
    std::string pin(std::size_t n) const { return name + "." + std::to_string(bits.at(n)); }
};

// The names the part's assembler header defines (INC/P<part>.NAM).
inline std::set<std::string> Header_names(const std::string& device) {
    Text_list file;
    std::set<std::string> names;
    if (file.load(Built_device_file(device, ".NAM")))
        for (std::string line : file.lines()) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            names.insert(line);
        }
    return names;
}

// The part's ports (PORTA .. PORTK, GPIO) with the pins each has; a port
// whose pins the header does not name has all eight.
inline std::vector<Part_port> Part_ports(const std::string& device) {
    const std::set<std::string> names = Header_names(device);
    std::vector<Part_port> ports;
    for (const std::string name : {"GPIO", "PORTA", "PORTB", "PORTC", "PORTD", "PORTE", "PORTF", "PORTG", "PORTH",
                                   "PORTJ", "PORTK"}) {
        if (names.count(name) == 0) continue;
        const std::string head = name == "GPIO" ? "GP" : "R" + name.substr(4);
        Part_port port{name, {}};
        for (int bit = 0; bit < 8; ++bit)
            if (names.count(head + std::to_string(bit))) port.bits.push_back(bit);
        if (port.bits.empty())
            for (int bit = 0; bit < 8; ++bit) port.bits.push_back(bit);
        ports.push_back(port);
    }
    return ports;
}

// The ports whose pins the header names, each with those pins: a port the
// header names without pins (PORTB beside GPIO on the 8-pin parts, GPIO
// beside PORTA on the 10F320) is another name of a port listed.
inline std::vector<Part_port> Named_pin_ports(const std::string& device) {
    const std::set<std::string> names = Header_names(device);
    std::vector<Part_port> ports;
    for (const Part_port& port : Part_ports(device)) {
        const std::string head = port.name == "GPIO" ? "GP" : "R" + port.name.substr(4);
        if (names.count(head + std::to_string(port.bits.front())) != 0) ports.push_back(port);
    }
    return ports;
}

// The fuse that runs the part on its internal oscillator with both of its
// oscillator pins free for the port, as CONFIG (or the 16-bit core's
// __CONFIG, with the register in its suffix) names it; empty where the part
// has none (its oscillator pins are pins of their own, or RA6 on the
// 16-bit parts).
inline std::string Internal_oscillator_fuse(const std::string& device) {
    for (const char* fuse : {"INTRC_OSC_NOCLKOUT", "INTRC_IO", "INTRC_OSC_RB4EN", "INTRC_OSC", "FOSC_INTOSC",
                             "OSC_INTIO67_1H", "FOSC_INTIO67_1H", "OSC_INTIO2_1H", "INTIO2_OSC_1H", "FOSC_IRC_1H",
                             "FOSC_INTOSCIO_EC_1H"})
        if (Names_fuse(device, fuse)) return fuse;
    return "";
}

// A pin a program for every part cannot drive and read back, and why.
struct Held_pin {
    std::string port;
    int bit;
    std::string reason;
};

// The pins a part holds whatever the program writes, from its device data
// and the facts of its family:
//   the reset pin, input only where it is shared with a port (the part's
//     fuses name MCLRE): GP3 on the 8-pin and 10F parts, RB3 on the 16F505,
//     RE3 where the header names it (16F88x, 16F91x, the PIC18 parts with
//     MCLRE), RA5 on the 18-pin parts (RA6 and RA7 named), else RA3 (the
//     14- and 20-pin parts);
//   D- and D+ of the USB parts (RC4, RC5): inputs only while the USB
//     module is off;
//   RA6 on a 16-bit part without an internal oscillator: OSC2, the
//     oscillator's pin with a crystal.
inline std::vector<Held_pin> Held_pins(const std::string& device) {
    std::vector<Held_pin> held;
    const std::vector<Part_port> ports = Named_pin_ports(device);
    auto has = [&](const std::string& port, int bit) {
        return std::any_of(ports.begin(), ports.end(), [&](const Part_port& p) {
            return p.name == port && std::find(p.bits.begin(), p.bits.end(), bit) != p.bits.end();
        });
    };
    Device_info info;
    Read_device_file(Built_device_file(device, ".INF"), info);
    if (Names_fuse(device, info.Device_core == 18 ? "MCLRE_OFF_3H" : "MCLRE_OFF")) {
        static const std::string reset = "the reset pin (MCLR): input only";
        if (has("GPIO", 3)) held.push_back({"GPIO", 3, reset});
        else if (has("PORTE", 3)) held.push_back({"PORTE", 3, reset});
        else if (!has("PORTA", 0) && has("PORTB", 3)) held.push_back({"PORTB", 3, reset});
        else if (has("PORTA", 6) && has("PORTA", 7)) held.push_back({"PORTA", 5, reset});
        else if (has("PORTA", 3)) held.push_back({"PORTA", 3, reset});
    }
    if (info.ONBOARD_USB != 0)
        for (int bit : {4, 5}) held.push_back({"PORTC", bit, "USB D- and D+ (RC4, RC5): input only"});
    if (info.Device_core == 18 && has("PORTA", 6) && Internal_oscillator_fuse(device).empty())
        held.push_back({"PORTA", 6, "OSC2 (RA6) of a part without an internal oscillator"});
    return held;
}

// The first of the named ports that the part has with at least `pins` pins
// and that is not `other` (none: an empty name).
inline Part_port First_port(const std::vector<Part_port>& ports, const std::vector<std::string>& order,
                            std::size_t pins, const std::string& other = "") {
    for (const std::string& name : order)
        for (const Part_port& port : ports)
            if (port.name == name && name != other && port.bits.size() >= pins) return port;
    return {};
}

// The port a program for every part takes its pins from: the first of
// PORTB, PORTC, GPIO and PORTA with three pins.
inline Part_port Statement_port(const std::string& device) {
    return First_port(Part_ports(device), {"PORTB", "PORTC", "GPIO", "PORTA"}, 3);
}

// gpsim's name of the pin that carries A/D channel 0 or 1 ("porta1",
// "gpio0"): bit 0 or 1 of the part's first port (GPIO on the 8-pin parts,
// else PORTA), as the datasheets of every part gpsim models with a
// converter place AN0 and AN1. Empty for another channel, or a part with
// neither port.
inline std::string Low_channel_pin(const std::string& device, int channel) {
    if (channel < 0 || channel > 1) return "";
    const Part_port port = First_port(Part_ports(device), {"GPIO", "PORTA"}, 2);
    if (port.name.empty() || std::find(port.bits.begin(), port.bits.end(), channel) == port.bits.end()) return "";
    return To_lower(port.name) + std::to_string(channel);
}

}  // namespace quarlo::test
