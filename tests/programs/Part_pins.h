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

// The part's ports (PORTA .. PORTK, GPIO) with the pins each has; a port
// whose pins the header does not name has all eight.
inline std::vector<Part_port> Part_ports(const std::string& device) {
    Text_list file;
    std::set<std::string> names;
    if (file.load(Built_device_file(device, ".NAM")))
        for (std::string line : file.lines()) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            names.insert(line);
        }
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
