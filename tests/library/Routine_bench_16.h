// A bench for the native routine blocks of the 16-bit library on the chip:
// the blocks are written with their writers into an 18F452 (or 18F26K22)
// program whose system variables lie in the access bank, followed by the
// test's own code from the label "main". Timer 1 counts instruction cycles
// (1:1, internal clock), so a program measures many calls in one gpsim run:
// Timed_call_text() starts the timer, runs the lines, stops it and keeps the
// count in the RAM bytes T@n (low) and T@n + 1.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "library/core14/Library_writer_14.h"
#include "../statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {

// The system variables the benches declare, one access-bank byte each.
inline const std::vector<std::string>& Bench_16_registers() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* base : {"PP0", "PP1", "PP2", "PP3", "PP4", "PP6", "PP7", "PP8"})
            for (const char* suffix : {"", "H"}) list.push_back(std::string(base) + suffix);
        return list;
    }();
    return names;
}

struct Bench_16_text {
    std::string routines;  // the blocks as written
    bool failed = false;   // a writer reported a failure
};

// Writes the blocks at the crystal (MHz) and watchdog setting given.
inline Bench_16_text Write_bench_16(const std::function<void()>& writers, int64_t xtal, bool watchdog = false) {
    Compile.reset();
    Symbols.reset();
    Settings.reset();
    Library.reset();
    Settings.XTAL = xtal;
    Settings.WATCHDOG = watchdog ? 1 : 0;
    int32_t address = 0;
    for (const auto& name : Bench_16_registers()) {
        Variable_entry entry;
        entry.name = name;
        entry.base_name = name;
        entry.address = address++;
        entry.declaration_kind = Decl_system;
        Symbols.Variable_table.push_back(entry);
    }
    writers();
    return {Library.Lines.text(), Compile.Error_count != 0};
}

// The program: equates, the routines after a jump at 0, then the body from
// "main" and the label "b@done". RAM from 0x20 on is the test's (T@0 ...).
inline std::string Bench_16_program(const std::string& device, const std::string& routines, const std::string& body) {
    std::string text = "\tprocessor " + device + "\n\tradix dec\n\t#include <p" + device + ".inc>\n";
    int address = 0;
    for (const auto& name : Bench_16_registers()) text += name + " equ " + std::to_string(address++) + "\n";
    text += "\torg 0\n\tgoto main\n" + routines + "main\tclrf T1CON\n" + body + "b@done\tbra b@done\n\tend\n";
    return text;
}

// The timer's count of `lines` into RAM 0x20 + 2 x slot (low byte first).
inline std::string Timed_call_text(int slot, const std::string& lines) {
    const std::string at = std::to_string(0x20 + 2 * slot);
    return "\tclrf TMR1H\n\tclrf TMR1L\n\tbsf T1CON,0\n" + lines + "\tbcf T1CON,0\n\tmovff TMR1L," + at +
           "\n\tmovff TMR1H," + at + " + 1\n";
}

// The count the timer kept for a slot (-1 when unknown).
inline int64_t Timed_count(const Simulation& sim, int slot) {
    const int low = sim.at(0x20 + 2 * slot), high = sim.at(0x21 + 2 * slot);
    if (low < 0 || high < 0) return -1;
    return low + 256 * high;
}

}  // namespace quarlo::test
