/*
 * Fills the symbol table from the device file, then answers questions about the device from those
 * entries. Declare_hardware_registers passes each entry's kind, address and assembler text to the
 * table code through the shared Symbols record, so these are set before each add. The name test
 * separates registers from the extra entries made beside them, and the watchdog search reads fuse
 * values through that test, so both need the declarations done first. The port check uses the
 * device's port data alone.
 */
#include "symbols/Hardware_registers.h"

#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "symbols/Symbol_services.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

// Function words that no variable may be named after.
constexpr const char* Reserved_function_names[] = {
    "PIXEL", "LCDREAD", "RSIN", "HRSIN", "PULSIN", "RCIN",  "POT",   "DIG",  "SIN", "COS",
    "RANDOM", "NCD",    "DCD",  "ABS",   "SQR",    "CREAD", "EREAD", "ADIN", "READ",
};

// Paired by position with Symbols.Port_aliases: entry i is declared at the address of alias i, so
// both lists must keep one order.
constexpr const char* Port_alias_names[] = {"PORTLO", "PORTHI", "TRISLO", "TRISHI"};

}  // namespace

void Declare_hardware_registers() {
    const auto registers = Load_device_registers(Symbol_device_name());
    if (!registers) {
        // Leaves before the table is cleared, so entries already there stay as they are.
        Compile.Device_known_flag = 0;
        return;
    }
    Clear_variable_table();
    auto& op = Symbols.Current_operand;
    op.kind = Kind_byte;
    op.bit_number = 0;
    for (const Device_register& reg : *registers) {
        if (reg.name.empty()) continue;
        Symbols.Allocation_pointer = reg.address;
        Add_register_symbol(reg.name, Decl_register);
    }

    // A part with one port calls it GPIO; PORTB, the name of the port the
    // pin options and the library take by default, names it too.
    if (Device.Port_count == 1 && Find_variable_entry("PORTB") < 0 && Find_variable_entry("GPIO") >= 0) {
        op.kind = Kind_byte;
        op.bit_number = 0;
        op.assembler_name = "GPIO";
        Symbols.Declared_value = Variable_address("GPIO");
        Add_variable(false, "PORTB", Decl_register, 0);
    }

    auto& aliases = Symbols.Port_aliases;
    // With two ports PORTLO stands for PORTB and PORTHI for PORTA; with one port both stand for
    // GPIO. A count of 0 leaves the aliases as they were.
    if (Device.Port_count == 1) aliases = {"GPIO", "GPIO", "TRISIO", "TRISIO"};
    else if (Device.Port_count == 2) aliases = {"PORTB", "PORTA", "TRISB", "TRISA"};
    else if (Device.Port_count > 2) aliases = {"PORTB", "PORTC", "TRISB", "TRISC"};
    // A part without port B (ports A and C) pairs port A with port C.
    if (Device.Port_count > 2 && Find_variable_entry("PORTB") < 0) aliases = {"PORTA", "PORTC", "TRISA", "TRISC"};

    op.kind = Kind_byte;
    for (size_t i = 0; i < 4; ++i) {
        // The lookup itself writes Symbols.Declared_value, so the address is fetched first and
        // Declared_value set after it.
        const int32_t address = Variable_address(aliases[i]);
        op.kind = Kind_byte;
        op.bit_number = 0;
        Symbols.Declared_value = address;
        op.assembler_name = std::to_string(address);
        Add_variable(false, Port_alias_names[i], Decl_register, 0);
    }

    const int32_t xtal = Symbol_xtal();
    op.kind = Kind_constant;
    op.bit_number = 0;
    Symbols.Declared_value = xtal;
    op.assembler_name = std::to_string(xtal);
    Add_variable(false, "XTAL", Decl_register, 0);

    op.kind = Kind_byte;
    for (const char* name : Reserved_function_names) {
        Symbols.Declared_value = 0;
        Add_variable(false, name, Decl_register, 0);
    }
}

// The aliases, XTAL and the reserved words carry Decl_register too, so the declaration kind cannot
// tell them from registers and they are ruled out by name.
bool Is_device_register_name(std::string_view name) {
    const int32_t index = Find_variable_entry(name);
    if (index < 0 || Symbols.Variable_table[static_cast<size_t>(index)].declaration_kind != Decl_register) return false;
    if (name == "XTAL") return false;
    for (const char* alias : Port_alias_names)
        if (name == alias) return false;
    for (const char* reserved : Reserved_function_names)
        if (name == reserved) return false;
    return true;
}

std::optional<Watchdog_fuse_field> Watchdog_fuse_field_of_part() {
    // A fuse's value is the address of its register entry; the register test keeps a program's own
    // variable of that name from being taken for a fuse.
    auto fuse = [](const std::string& name) -> std::optional<uint32_t> {
        if (!Is_device_register_name(name)) return std::nullopt;
        return static_cast<uint32_t>(Symbols.Variable_table[static_cast<size_t>(Find_variable_entry(name))].address);
    };
    // The 16-bit core's configuration bytes CONFIG1L to CONFIG7H, each
    // fuse named with its byte's suffix.
    std::vector<std::string> words = {""};
    if (Device.Device_core == 18) {
        words.clear();
        for (int n = 1; n <= 7; ++n)
            for (const char* half : {"L", "H"}) words.push_back(std::to_string(n) + half);
    }
    for (const std::string& word : words) {
        const std::string suffix = word.empty() ? "" : "_" + word;
        for (const std::string_view field : Watchdog_field_names) {
            const auto on = fuse(std::string(field) + "_ON" + suffix);
            const auto off = fuse(std::string(field) + "_OFF" + suffix);
            if (!on || !off || *on == *off) continue;
            // The XOR keeps the bits in which the settings differ: 0x3FFF on and 0x3FFB off give
            // mask 0x0004, on 0x0004 and off 0. Equal values, which would give an empty mask, were
            // passed over above.
            const uint32_t mask = *on ^ *off;
            return Watchdog_fuse_field{.mask = mask,
                                       .on = *on & mask,
                                       .off = *off & mask,
                                       .word = word.empty() ? "" : "CONFIG" + word};
        }
    }
    return std::nullopt;
}

// Gives at most one error per call: an unknown name returns at once, a known one goes on to the
// device check. Index 4 holds the port letter, the C of PORTC.
bool Check_port_name(std::string_view name) {
    const int32_t ports = Device.Port_count;
    bool invalid = false;
    if (name == "GPIO") invalid = ports > 1;
    else if (name == "PORTB") invalid = false;
    // The other ports by the device's own port list: a part with ports B
    // and C has no PORTA although its port count reaches C.
    else if (name == "PORTA" || name == "PORTC" || name == "PORTD" || name == "PORTE") invalid = !Device_has_port(name[4]);
    else {
        Report_error(Error_text, "Unknown port Definition");
        return false;
    }
    if (invalid) {
        Report_error(Error_text, "Invalid Port for this device");
        return false;
    }
    return true;
}

}  // namespace quarlo
