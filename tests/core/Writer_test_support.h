// Shared set-up of the instruction-writer tests: a device of each core, a
// symbol table with chosen addresses, the output of pass 4 as text, and a
// small assembler prelude for running writer output on gpsim.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "support/Device_override.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "symbols/Settings_record.h"
#include "writer/Requirement_flags.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "support/Device_part.h"
#include "support/Simulator.h"
#include "support/Writer_state.h"

namespace quarlo::test {

enum class Writer_device { pic16f877a, pic16f877a_one_page, pic12f509, pic12f509_one_page, pic18f452 };

inline const char* Device_name(Writer_device device) {
    switch (device) {
        case Writer_device::pic16f877a:
        case Writer_device::pic16f877a_one_page: return "16F877A";
        case Writer_device::pic12f509:
        case Writer_device::pic12f509_one_page: return "12F509";
        case Writer_device::pic18f452: return "18F452";
    }
    return "";
}

// Fresh writer state in the output pass for a device, its layout read from
// its device file. The one-page variants are the same parts with calls and
// jumps that need no page handling.
inline void Start_writer(Writer_device device) {
    Reset_writer_state(4);
    Load_device_layout(Device_name(device));
    switch (device) {
        case Writer_device::pic16f877a:
        case Writer_device::pic16f877a_one_page:
            if (device == Writer_device::pic16f877a_one_page) test::Device_table_for_test().PIC_PAGES = 1;
            Settings.Port_a_present = Settings.Port_b_present = Settings.Port_c_present = 1;
            Symbols.Allocation_pointer = 0x60;  // system variables declared by the writer
            break;
        case Writer_device::pic12f509:
        case Writer_device::pic12f509_one_page:
            if (device == Writer_device::pic12f509_one_page) test::Device_table_for_test().PIC_PAGES = 1;
            Settings.Port_b_present = 1;
            Symbols.Allocation_pointer = 0x08;
            break;
        case Writer_device::pic18f452:
            Settings.Port_a_present = Settings.Port_b_present = Settings.Port_c_present = 1;
            Symbols.Allocation_pointer = 0x60;
            break;
    }
}

// A table entry with a fixed address.
inline void Add_symbol(const std::string& name, int32_t address) {
    Variable_entry entry;
    entry.name = name;
    entry.base_name = name;
    entry.address = address;
    entry.declaration_kind = Decl_register;
    Symbols.Variable_table.push_back(entry);
}

// The usual special registers of each core, at the addresses of the
// device file.
inline void Add_core_registers() {
    const int32_t core = Device.Device_core;
    std::vector<const char*> names;
    if (core == 18) names = {"STATUS", "WREG", "BSR", "PORTA", "PORTB", "PORTC", "LATB", "TRISB"};
    else if (core == 12) names = {"INDF", "PCL", "STATUS", "FSR", "GPIO"};
    else
        names = {"INDF",   "PCL",    "STATUS",     "FSR",   "PORTA", "PORTB", "PORTC",
                 "PCLATH", "INTCON", "OPTION_REG", "TRISA", "TRISB", "TRISC"};
    for (const char* name : names) Add_symbol(name, Register_address(name));
    // The 12-bit writers name the port PORTB as well as GPIO.
    if (core == 12) Add_symbol("PORTB", Register_address("GPIO"));
}

// One case of a writer-output table: a writer call on a device and the exact
// lines it must write; `what` names the case.
struct Output_case {
    const char* what;
    Writer_device device;
    void (*write)();
    const char* expected;
};

// A test-case name from its description: letters and digits kept, every
// other run of characters one "_" (gtest names allow nothing else).
inline std::string Case_name(const char* what) {
    std::string name;
    for (const char* c = what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// What pass 4 wrote, one line per entry.
inline std::vector<std::string> Output_lines() { return Lists.Output_list.lines(); }

// The output as one text, lines joined with "\n", tabs shown as "\t" kept.
inline std::string Output_text() {
    std::string text;
    for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
    return text;
}

inline void Clear_output() { Lists.Output_list.clear(); }

// An assembler program around the writer's output for gpsim: an equate for
// every table entry, the page macros the flow writers call (the library
// file's own are not needed for these checks), the prelude lines, the
// output of pass 4 and a "done" label to stop at. The prelude sets up RAM
// and must leave bank 0 selected.
inline std::string Chip_program(const std::string& prelude) {
    const bool core12 = Device.Device_core == 12;
    std::string text = "\tprocessor " + std::string(core12 ? "12f509" : "16f877a") + "\n\tradix dec\n";
    text += "\terrorlevel -302\n\terrorlevel -305\n\terrorlevel -306\n";
    for (const auto& entry : Symbols.Variable_table)
        text += entry.name + " equ " + std::to_string(entry.address) + "\n";
    text += "ram_bank = 0\n";
    text += "set@page macro dest\n\tpagesel dest\n\tendm\n";
    text += "f@jump macro dest\n\tpagesel dest\n\tgoto dest\n\tendm\n";
    text += "f@call macro dest\n\tpagesel dest\n\tcall dest\n\tpagesel $\n\tendm\n";
    text += "\torg 0\n";
    if (core12) text += "\tclrf FSR\n";
    else text += "\tbcf STATUS,5\n\tbcf STATUS,6\n";
    text += prelude;
    for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
    text += "done\n\tgoto done\n\tend\n";
    return text;
}

// Options of a gpsim run that stops at "done".
inline Simulation_options Chip_options(Writer_device device) {
    Simulation_options options;
    options.device = Device_name(device);
    options.stop_label = "done";
    return options;
}

// Prelude lines that store a byte at a table entry and return to bank 0.
inline std::string Preset(const std::string& name, int value) {
    std::string bank = Device.Device_core == 12 ? "\tbanksel " + name + "\n" : "\tbanksel " + name + "\n";
    std::string back = Device.Device_core == 12 ? "\tclrf FSR\n" : "\tbcf STATUS,5\n\tbcf STATUS,6\n";
    return bank + "\tmovlw " + std::to_string(value & 255) + "\n\tmovwf " + name + "\n" + back;
}

}  // namespace quarlo::test
