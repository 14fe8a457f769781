// The writes a program makes to one register, with their cycle numbers, as
// gpsim's "log w" records them: the chip harness for timing and pin tests.
//
//     Port_write_log log(sim_folder_file);            // a fresh log file
//     options.setup_commands = log.Commands(address);
//     ... simulate ...
//     for (const Port_write& write : log.Writes()) ...
//
// A program marks the points it wants timed by writing to the register
// (PORTD = 1, PORTD = 2 ...). Between two marks written as "Movlw k",
// "Movwf reg" the code in between takes (cycle difference - 2) cycles.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/Test_support.h"

namespace quarlo::test {

struct Port_write {
    uint64_t cycle = 0;
    int value = 0;
};

// gpsim's log lines, read by hand: std::regex takes most of a test's time
// on logs of many thousand lines.
//
//     0x<cycle> <processor> 0x<address> 0x<opcode> <mnemonic> <operands>
//        Wrote: 0x<value> to <register>(0x<address>) ...
//        Read: 0x<value> from <register>(0x<address>) ...

// The hex digits at `at` as a number, `at` moved past them; false when there
// are none.
inline bool Log_hex_at(std::string_view line, std::size_t& at, uint64_t& value) {
    const std::size_t start = at;
    value = 0;
    for (; at < line.size() && std::isxdigit(static_cast<unsigned char>(line[at])); ++at) {
        const int c = std::tolower(static_cast<unsigned char>(line[at]));
        value = value * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return at > start;
}

// A line "0x<cycle> ..." that starts the records of one cycle; `at` is left
// on the space after the cycle.
inline bool Log_cycle_head(std::string_view line, uint64_t& cycle, std::size_t* at_end = nullptr) {
    std::size_t at = 2;
    uint64_t value = 0;
    if (!line.starts_with("0x") || !Log_hex_at(line, at, value) || at >= line.size() || line[at] != ' ')
        return false;
    cycle = value;
    if (at_end) *at_end = at;
    return true;
}

// A record "<verb>: 0x<value> to|from <register>(0x<address>)" anywhere in
// the line; `verb` is "Wrote" (to) or "Read" (from).
inline bool Log_access(std::string_view line, std::string_view verb, uint64_t& value, uint64_t& address) {
    const std::string head = std::string(verb) + ": 0x";
    const std::string_view joint = verb == "Wrote" ? " to " : " from ";
    for (std::size_t from = line.find(head); from != std::string_view::npos; from = line.find(head, from + 1)) {
        std::size_t at = from + head.size();
        if (!Log_hex_at(line, at, value) || line.substr(at, joint.size()) != joint) continue;
        at = line.find('(', at + joint.size());
        if (at == std::string_view::npos || line.substr(at, 3) != "(0x") continue;
        at += 3;
        if (Log_hex_at(line, at, address) && at < line.size() && line[at] == ')') return true;
    }
    return false;
}

// A write to a port "Wrote: 0x<value> to <register>(0x<address>) was
// 0x<before>" whose value gpsim shows with a '?' for each hex digit that
// holds a pin it takes as undriven (an input nobody drives): `unknown` has
// the bits of those digits, read as 0 in `value`; `before` is the value the
// register held before the write, 0 when the line gives none.
inline bool Log_write(std::string_view line, uint64_t& value, uint64_t& unknown, uint64_t& address, uint64_t& before) {
    std::size_t at = line.find("Wrote: 0x");
    if (at == std::string_view::npos) return false;
    at += 9;
    value = unknown = before = 0;
    const std::size_t start = at;
    for (; at < line.size() && (line[at] == '?' || std::isxdigit(static_cast<unsigned char>(line[at]))); ++at) {
        const int c = std::tolower(static_cast<unsigned char>(line[at]));
        value = value * 16 + static_cast<uint64_t>(c == '?' ? 0 : c <= '9' ? c - '0' : c - 'a' + 10);
        unknown = unknown * 16 + (c == '?' ? 0xF : 0);
    }
    if (at == start || line.substr(at, 4) != " to ") return false;
    at = line.find("(0x", at);
    if (at == std::string_view::npos) return false;
    at += 3;
    if (!Log_hex_at(line, at, address) || at >= line.size() || line[at] != ')') return false;
    if (const std::size_t was = line.find(" was 0x", at); was != std::string_view::npos) {
        std::size_t from = was + 7;
        Log_hex_at(line, from, before);
    }
    return true;
}

class Port_write_log {
public:
    Port_write_log() : path_(folder_.file("WRITES.LOG")) {}

    // The gpsim commands that record every write to the register.
    std::vector<std::string> Commands(int address) {
        address_ = address;
        return Commands(std::vector<int>{address});
    }
    // The same for several registers.
    std::vector<std::string> Commands(const std::vector<int>& addresses) const {
        std::vector<std::string> commands = {"log on \"" + path_ + "\""};
        for (int address : addresses) commands.push_back("log w " + std::to_string(address));
        return commands;
    }

    // The writes to the register recorded, in order (gpsim also lists other
    // registers an instruction writes). A value gpsim shows in part as '?'
    // (the pins of a port nobody drives) takes those bits from the value the
    // register holds afterwards, which the next write's "was" gives (0 after
    // the last write).
    std::vector<Port_write> Writes() const { return Writes(address_); }
    std::vector<Port_write> Writes(int address) const {
        std::vector<Port_write> writes;
        std::ifstream in(path_);
        std::string line;
        uint64_t cycle = 0, open_bits = 0;
        while (std::getline(in, line)) {
            uint64_t value = 0, unknown = 0, target = 0, before = 0;
            if (Log_cycle_head(line, cycle)) continue;
            if (!Log_write(line, value, unknown, target, before) || target != static_cast<uint64_t>(address)) continue;
            // gpsim lists the write before a breakpoint twice.
            if (!writes.empty() && writes.back().cycle == cycle) continue;
            if (open_bits != 0) writes.back().value |= static_cast<int>(before & open_bits);
            open_bits = unknown;
            writes.push_back({cycle, static_cast<int>(value)});
        }
        return writes;
    }

    const std::string& path() const { return path_; }

private:
    Temp_folder folder_;
    std::string path_;
    int address_ = -1;
};

// A change of one bit, with the level it changed to.
struct Bit_change {
    uint64_t cycle = 0;
    int level = 0;
};

// The changes of one bit in a list of writes, from `level` before the
// first write.
inline std::vector<Bit_change> Bit_changes(const std::vector<Port_write>& writes, int bit, int level) {
    std::vector<Bit_change> changes;
    for (const Port_write& write : writes) {
        const int now = (write.value >> bit) & 1;
        if (now != level) changes.push_back({write.cycle, now});
        level = now;
    }
    return changes;
}

// A pulse of one bit: from a change of the bit to the change back.
struct Bit_pulse {
    uint64_t start = 0;
    uint64_t cycles = 0;
    int level = 0;  // the bit's level during the pulse
};

// The pulses of one bit in a list of writes, each a change and the change
// back. `rest` is the bit's level before the first write, or -1 for the
// level the first write leaves; a pulse still open at the end is not
// listed.
inline std::vector<Bit_pulse> Bit_pulses(const std::vector<Port_write>& writes, int bit, int rest = -1) {
    std::vector<Bit_pulse> pulses;
    int level = rest;
    bool open = false;
    uint64_t start = 0;
    for (const Port_write& write : writes) {
        const int now = (write.value >> bit) & 1;
        if (level >= 0 && now != level) {
            if (open) pulses.push_back({start, write.cycle - start, level});
            else start = write.cycle;
            open = !open;
        }
        level = now;
    }
    return pulses;
}

// The widths of those pulses alone.
inline std::vector<uint64_t> Bit_pulse_widths(const std::vector<Port_write>& writes, int bit, int rest = -1) {
    std::vector<uint64_t> widths;
    for (const Bit_pulse& pulse : Bit_pulses(writes, bit, rest)) widths.push_back(pulse.cycles);
    return widths;
}

// The value of a symbol in the SYMBOL TABLE of a gpasm listing (upper-case
// name as the compiler writes it), -1 when it is not there.
inline int Listing_address(const std::string& listing, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(listing, match, std::regex("\\n" + name + "\\s+([0-9A-Fa-f]{8})\\s"))) return -1;
    return std::stoi(match[1].str(), nullptr, 16);
}

// The values written to one register, in order, from a gpsim log file
// read line by line without regular expressions (quick for logs of many
// thousand writes); a write listed twice before a breakpoint counts once.
inline std::vector<int> Logged_register_values(const std::string& path, int address) {
    std::vector<int> values;
    std::ifstream in(path);
    std::string line, cycle, last_cycle;
    char tail[16];
    std::snprintf(tail, sizeof tail, "(0x%04X)", address);
    while (std::getline(in, line)) {
        if (line.rfind("0x", 0) == 0) {
            cycle = line.substr(0, line.find(' '));
            continue;
        }
        const auto at = line.find("Wrote: 0x");
        if (at == std::string::npos || line.find(tail) == std::string::npos || cycle == last_cycle) continue;
        last_cycle = cycle;
        values.push_back(static_cast<int>(std::stoul(line.substr(at + 9, 4), nullptr, 16)));
    }
    return values;
}

}  // namespace quarlo::test
