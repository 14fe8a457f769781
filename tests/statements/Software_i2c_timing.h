// The software I2C bus timed on the chip. A program's writes to the latch
// and direction registers of the bus pins, as gpsim's "log w" records them,
// are made into the levels of SDA and SCL, those into the bus conditions and
// bits with their times, and every interval is checked against the shortest
// times of an I2C timing model.
//
// Open drain: a line is low while its direction bit is 0 (output) and its
// latch bit 0; otherwise the pull-up holds it high. A 12-bit part keeps its
// direction bits in a RAM shadow, which its tris instruction copies two
// cycles after the write.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Bus_chip.h"
#include "Port_write_log.h"
#include "support/Simulator.h"

namespace quarlo::test {

// The shortest times of the bus in nanoseconds.
struct Bus_timing_model {
    const char* name;
    int64_t hd_sta, su_sta, high, low, su_sto, buf, su_dat, hd_dat;
};
// A 100 kHz part (standard mode) and a 400 kHz part (fast mode).
inline constexpr Bus_timing_model Standard_mode_bus{"100 kHz", 4000, 4700, 4000, 4700, 4000, 4700, 250, 0};
inline constexpr Bus_timing_model Fast_mode_bus{"400 kHz", 600, 600, 600, 1300, 600, 1300, 100, 0};

// Where the bits of one line are written.
struct Bus_line_bits {
    int latch = -1;      // the port (12-, 14-bit) or its LAT register (PIC18)
    int direction = -1;  // TRIS, or its shadow on a 12-bit part
    int bit = 0;
};

struct Bus_pins {
    Bus_line_bits sda, scl;
    int direction_delay = 0;  // cycles from a direction write to the pin (the 12-bit shadow: 2)
};

// The levels of both lines from a cycle on.
struct Bus_levels {
    uint64_t cycle = 0;
    bool sda = true, scl = true;
};

// A write gpsim's log records: the cycle, the register, the value and, for
// bcf and bsf, the bit the instruction names (else -1).
struct Bus_register_write {
    uint64_t cycle = 0;
    int address = 0, value = 0, bit = -1;
    bool set = false;  // bsf
};

// The bit a "bcf" or "bsf" on a cycle's head line names, read from `at`
// (the space after the cycle): " <processor> 0x<address> 0x<opcode>
// <mnemonic> <operands>,<bit>"; false for any other line.
inline bool Log_bit_operation(std::string_view line, std::size_t at, int& bit, bool& set) {
    const auto skip = [&](auto is) {
        const std::size_t start = at;
        while (at < line.size() && is(static_cast<unsigned char>(line[at]))) ++at;
        return at > start;
    };
    const auto hex_field = [&] {
        uint64_t ignored = 0;
        if (line.substr(at, 3) != " 0x") return false;
        at += 3;
        return Log_hex_at(line, at, ignored);
    };
    if (line.substr(at, 1) != " ") return false;
    ++at;
    if (!skip([](unsigned char c) { return !std::isspace(c); }) || !hex_field() || !hex_field()) return false;
    if (line.substr(at, 1) != " ") return false;
    const std::size_t mnemonic_at = ++at;
    if (!skip([](unsigned char c) { return std::isalnum(c) || c == '_'; })) return false;
    const std::string_view mnemonic = line.substr(mnemonic_at, at - mnemonic_at);
    if (!skip([](unsigned char c) { return std::isspace(c); }) || (mnemonic != "bcf" && mnemonic != "bsf")) return false;
    at = line.find(',', at);
    if (at == std::string_view::npos) return false;
    const std::size_t digits_at = ++at;
    if (!skip([](unsigned char c) { return std::isdigit(c); })) return false;
    bit = std::stoi(std::string(line.substr(digits_at, at - digits_at)));
    set = mnemonic == "bsf";
    return true;
}

// The writes to the registers, in the log's order; a write listed twice
// before a breakpoint counts once.
inline std::vector<Bus_register_write> Bus_register_writes(const std::string& path, const std::vector<int>& addresses) {
    std::vector<Bus_register_write> writes;
    std::ifstream in(path);
    std::string line;
    Bus_register_write now;
    while (std::getline(in, line)) {
        uint64_t cycle = 0, value = 0, address = 0;
        std::size_t at = 0;
        if (Log_cycle_head(line, cycle, &at)) {
            now = {cycle};
            Log_bit_operation(line, at, now.bit, now.set);
        } else if (Log_access(line, "Wrote", value, address)) {
            now.address = static_cast<int>(address);
            now.value = static_cast<int>(value);
            if (std::ranges::find(addresses, now.address) == addresses.end()) continue;
            if (!writes.empty() && writes.back().cycle == now.cycle && writes.back().address == now.address) continue;
            writes.push_back(now);
        }
    }
    return writes;
}

// The levels after each write that moves a line, in order; a write that
// moves both lines at once is listed and counted in `both_moved`. A bcf or
// bsf of a port sets or clears the one latch bit it names: the rest of
// what it writes back are the levels it read, which gpsim's log does not
// tell apart from the latch; the library clears a line's latch right
// before it makes the line an output.
inline std::vector<Bus_levels> Bus_level_changes(const Port_write_log& log, const Bus_pins& pins,
                                                 int* both_moved) {
    const auto is_direction = [&](int address) {
        return address == pins.sda.direction || address == pins.scl.direction;
    };
    const std::vector<int> addresses = {pins.sda.latch, pins.sda.direction, pins.scl.latch, pins.scl.direction};
    std::map<int, int> value;  // at reset: directions all inputs, latches 0
    for (const int address : addresses) value[address] = is_direction(address) ? 0xFF : 0;
    std::vector<Bus_register_write> writes = Bus_register_writes(log.path(), addresses);
    for (Bus_register_write& w : writes)
        if (is_direction(w.address)) w.cycle += static_cast<uint64_t>(pins.direction_delay);
    std::ranges::stable_sort(writes, {}, &Bus_register_write::cycle);
    const auto level = [&](const Bus_line_bits& line) {
        return (((value[line.direction] | value[line.latch]) >> line.bit) & 1) != 0;
    };
    std::vector<Bus_levels> changes;
    Bus_levels now;
    *both_moved = 0;
    for (const Bus_register_write& w : writes) {
        int& held = value[w.address];
        if (is_direction(w.address) || w.bit < 0) held = w.value;
        else held = w.set ? held | (1 << w.bit) : held & ~(1 << w.bit);
        const Bus_levels next{w.cycle, level(pins.sda), level(pins.scl)};
        if (next.sda == now.sda && next.scl == now.scl) continue;
        if (next.sda != now.sda && next.scl != now.scl) ++*both_moved;
        changes.push_back(next);
        now = next;
    }
    return changes;
}

// The bus as the master drove it: "S" a start, "Sr" a repeated start, "P"
// a stop, each byte as two hex digits and its ninth bit as the master left
// SDA ("a" low, "n" released); the bytes the master reads show as FF. With
// times, every condition and bit is a line of its own: the time in
// microseconds, then what it is.
struct Bus_trace {
    std::string text;
    std::string timed;
};

inline std::string Bus_time_text(uint64_t cycles, int xtal) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f us", static_cast<double>(cycles) * 4.0 / xtal);
    return text;
}

inline Bus_trace Decode_bus_trace(const std::vector<Bus_levels>& changes, int xtal) {
    Bus_trace trace;
    Bus_levels was;
    bool stopped = true;
    int bits = 0, count = 0;
    const auto word = [&](const std::string& w) { trace.text += (trace.text.empty() ? "" : " ") + w; };
    const auto line = [&](uint64_t cycle, const std::string& what) {
        trace.timed += Bus_time_text(cycle, xtal) + "  " + what + "\n";
    };
    for (const Bus_levels& now : changes) {
        if (was.scl && now.scl && was.sda != now.sda) {
            const char* what = now.sda ? "P" : stopped ? "S" : "Sr";
            word(what);
            line(now.cycle, what);
            stopped = now.sda;
            bits = count = 0;
        } else if (!was.scl && now.scl) {
            line(now.cycle, std::string("bit ") + (now.sda ? "1" : "0"));
            if (count < 8) {
                bits = (bits << 1) | (now.sda ? 1 : 0);
                if (++count == 8) word(Hex_byte(bits));
            } else {
                trace.text += now.sda ? 'n' : 'a';
                bits = count = 0;
            }
        }
        was = now;
    }
    return trace;
}

// The shortest of each interval the trace holds, in cycles, and every
// interval shorter than the model asks. `stricter` cycles are added to each
// of the model's times (the check one cycle stricter than the bus).
struct Bus_timing_check {
    std::map<std::string, uint64_t> shortest;
    std::vector<std::string> violations;
};

inline Bus_timing_check Check_bus_timing(const std::vector<Bus_levels>& changes, const Bus_timing_model& model,
                                         int xtal, int stricter = 0) {
    Bus_timing_check check;
    const auto interval = [&](const char* name, uint64_t from, uint64_t to, int64_t least_ns) {
        const uint64_t cycles = to - from;
        auto [at, fresh] = check.shortest.emplace(name, cycles);
        if (!fresh) at->second = std::min(at->second, cycles);
        // Cycles of 4000 / XTAL ns: the interval lasts cycles * 4000 / XTAL ns.
        if (static_cast<int64_t>(cycles) * 4000 < least_ns * xtal + int64_t{stricter} * 4000) {
            check.violations.push_back(std::string(name) + " " + Bus_time_text(cycles, xtal) + " from " +
                                       Bus_time_text(from, xtal) + " (" + model.name + " needs " +
                                       std::to_string(least_ns) + " ns" +
                                       (stricter ? " and " + std::to_string(stricter) + " cycle" : "") + ")");
        }
    };
    Bus_levels was;
    std::optional<uint64_t> scl_rise, scl_fall, stop, start, data;
    for (const Bus_levels& now : changes) {
        if (was.scl != now.scl) {
            if (now.scl) {
                if (scl_fall) interval("SCL low", *scl_fall, now.cycle, model.low);
                if (data) interval("data set-up", *data, now.cycle, model.su_dat);
                data.reset();
                scl_rise = now.cycle;
            } else {
                if (scl_rise) interval("SCL high", *scl_rise, now.cycle, model.high);
                if (start) interval("start hold", *start, now.cycle, model.hd_sta);
                start.reset();
                scl_fall = now.cycle;
            }
        } else if (was.sda != now.sda && now.scl) {
            if (now.sda) {
                if (scl_rise) interval("stop set-up", *scl_rise, now.cycle, model.su_sto);
                stop = now.cycle;
            } else {
                if (stop) interval("bus free", *stop, now.cycle, model.buf);
                else if (scl_rise) interval("repeated start set-up", *scl_rise, now.cycle, model.su_sta);
                stop.reset();
                start = now.cycle;
            }
        } else if (was.sda != now.sda) {
            if (scl_fall) interval("data hold", *scl_fall, now.cycle, model.hd_dat);
            data = now.cycle;
        }
        was = now;
    }
    return check;
}

// A program run with its bus recorded.
struct Bus_timing_run {
    bool ok = false;
    std::string failure;
    int both_moved = 0;
    std::vector<Bus_levels> changes;
};

// The address of a register in the listing's symbol table; -1 when absent.
inline int Bus_register(const std::map<std::string, int64_t>& symbols, const std::string& name) {
    const auto at = symbols.find(name);
    return at == symbols.end() ? -1 : static_cast<int>(at->second);
}

// Compiles DEVICE, DECLARE XTAL, SDA_PIN and SCL_PIN on the port, the
// lines, "FIN:" and END; runs it to FIN with a 24xx02 EEPROM and pull-ups
// on the bus pins, recording the writes to the pins' registers.
inline Bus_timing_run Run_bus_timing(const std::string& device, int xtal, const std::vector<std::string>& lines,
                                     char port, int sda_bit, int scl_bit) {
    Bus_timing_run run;
    Chip_program program;
    std::vector<std::string> source = {"DEVICE " + device, "DECLARE XTAL " + std::to_string(xtal),
                                       std::string("DECLARE SDA_PIN PORT") + port + "." + std::to_string(sda_bit),
                                       std::string("DECLARE SCL_PIN PORT") + port + "." + std::to_string(scl_bit)};
    source.insert(source.end(), lines.begin(), lines.end());
    source.insert(source.end(), {"FIN:", "END"});
    if (!program.Compile(source)) {
        run.failure = program.Report();
        return run;
    }
    const auto symbols = Read_listing_symbols(program.Listing());
    const std::string port_name = std::string("PORT") + port, tris_name = std::string("TRIS") + port;
    const int lat = Bus_register(symbols, std::string("LAT") + port);
    const int latch = lat >= 0 ? lat : Bus_register(symbols, port_name);
    const int direction = Bus_register(symbols, tris_name);
    if (latch < 0 || direction < 0) {
        run.failure = "no " + port_name + " or " + tris_name + " in the listing";
        return run;
    }
    // A 12-bit part's TRIS is no register: the library's equate of that
    // name is its shadow, a RAM byte.
    const bool shadow = program.Library().find("\n" + tris_name + " = ") != std::string::npos;
    const Bus_pins pins{{latch, direction, sda_bit}, {latch, direction, scl_bit}, shadow ? 2 : 0};
    Port_write_log log;
    char sda[16], scl[16];
    std::snprintf(sda, sizeof sda, "port%c%d", port + 'a' - 'A', sda_bit);
    std::snprintf(scl, sizeof scl, "port%c%d", port + 'a' - 'A', scl_bit);
    auto options = Simulation_options::For(device, "FIN", 4000000);
    options.setup_commands = {"module library libgpsim_modules",
                              "module load e24xx024 ee",
                              "module load pullup pusda",
                              "module load pullup puscl",
                              "node nsda",
                              "node nscl",
                              std::string("attach nsda ") + sda + " ee.SDA pusda.pin",
                              std::string("attach nscl ") + scl + " ee.SCL puscl.pin"};
    const auto logging = log.Commands(std::vector<int>{latch, direction});
    options.setup_commands.insert(options.setup_commands.end(), logging.begin(), logging.end());
    const Simulation sim = Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
    run.failure = sim.log + "\n" + program.Report();
    if (!sim.ok() || !sim.reached_label) return run;
    run.changes = Bus_level_changes(log, pins, &run.both_moved);
    run.ok = true;
    return run;
}

// The timed program: a write, a random read through BUSIN (the address
// written, a repeated start, the control byte for reading), a read of the
// current address and the bare bus statements. gpsim's EEPROM model leaves
// a repeated start unanswered: the control byte for reading is not
// acknowledged and the master stops. The traffic, not the bytes, is checked.
inline const std::vector<std::string> Timed_bus_program = {
    "DIM RB AS BYTE", "DIM RW AS WORD", "DIM R2 AS BYTE",
    "BUSOUT $A0, $10, [$12, $34]", "DELAYMS 10",
    "R2 = BUSIN $A0, $10",
    "BUSIN $A0, [RB, RW]",
    "BSTART", "BUSOUT $A0", "BUSOUT $11", "BSTOP",
    "BSTART", "BUSOUT $A1", "RB = BUSIN", "BUSACK", "RB = BUSIN", "BSTOP",
};

// The bare read ends with BSTOP pulling SDA low and raising SCL before the
// stop: that clock shows as a ninth bit.
inline const std::string Timed_bus_traffic =
    "S A0n 10n 12n 34n P S A0n 10n Sr A1n P S A1n FFa FFa FFn P S A0n 11n P S A1n FFa FFa P";

struct Timed_bus_case {
    const char* device;
    int xtal;
    std::vector<std::string> declares;
    const Bus_timing_model* model;
    bool tight = false;  // an interval lasts the model's time to the cycle
    char port = 'B';     // SDA on bit 0, SCL on bit 1
};

// The timed program on the chip: its traffic, and every interval as long as
// the model asks. Where the case is tight, the same trace checked one cycle
// stricter than the model fails: the waits are no longer than they need be,
// and the check finds an interval too short.
inline void Expect_timed_bus(const Timed_bus_case& c) {
    std::vector<std::string> lines = c.declares;
    lines.insert(lines.end(), Timed_bus_program.begin(), Timed_bus_program.end());
    const Bus_timing_run run = Run_bus_timing(c.device, c.xtal, lines, c.port, 0, 1);
    std::string what = std::string(c.device) + " at " + std::to_string(c.xtal) + " MHz";
    for (const std::string& declare : c.declares) what += ", " + declare;
    what += std::string(", ") + c.model->name + " part";
    ASSERT_TRUE(run.ok) << what << "\n" << run.failure;
    const Bus_trace trace = Decode_bus_trace(run.changes, c.xtal);
    EXPECT_EQ(trace.text, Timed_bus_traffic) << what << "\n" << trace.timed;
    EXPECT_EQ(run.both_moved, 0) << what;
    const Bus_timing_check check = Check_bus_timing(run.changes, *c.model, c.xtal);
    std::string shortest;
    for (const auto& [name, cycles] : check.shortest) shortest += "  " + name + " " + Bus_time_text(cycles, c.xtal) + "\n";
    std::string violations;
    for (const std::string& v : check.violations) violations += "  " + v + "\n";
    EXPECT_TRUE(check.violations.empty()) << what << ":\n" << violations << "shortest:\n" << shortest << trace.timed;
    if (c.tight) {
        EXPECT_FALSE(Check_bus_timing(run.changes, *c.model, c.xtal, 1).violations.empty())
            << what << ", one cycle stricter:\n" << shortest;
    }
}

}  // namespace quarlo::test
