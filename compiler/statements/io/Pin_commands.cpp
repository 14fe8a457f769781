/*
 * Compiles the pin statements INPUT, OUTPUT, HIGH, LOW and TOGGLE, and supplies the pin and
 * argument helpers that other statements share. An operand is read and classified first: a port
 * bit or a constant pin number becomes direct register writes, while a value known at run time
 * goes into W for a library routine. Constants are mapped to a port and bit by Constant_pin, which
 * also refuses numbers outside 0 to 15. Classification leaves its result in
 * Symbols.Current_operand, which the next classification overwrites, so several functions copy the
 * record before going on. The bool helpers that report an error return false, and their callers
 * then stop.
 */
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Integer_operands.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Tris_shadows.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"

namespace quarlo {

namespace {

// Separates a byte operand that is a port from one that holds a pin number: HIGH PORTB drives the
// whole port, while HIGH with a byte variable holding 3 selects pin 3. The match is exact and
// case-sensitive.
bool Is_whole_port(std::string_view name) {
    for (std::string_view port : {"GPIO", "PORTA", "PORTB", "PORTC", "PORTD", "PORTE", "PORTF", "PORTG"})
        if (name == port) return true;
    return false;
}

// The four pin statements that write a level or a direction.
enum class Pin_command : uint8_t { input, output, high, low };

struct Pin_command_row {
    Pin_command command;
    const char* word;
    const char* flag;     // routine of the run-time pin number
    const char* routine;
};

// Indexed by the numeric value of Pin_command, so the rows must stay in the order of the
// enumerators.
constexpr Pin_command_row Pin_command_rows[] = {
    {Pin_command::input, "INPUT", "Input_required", "input"},
    {Pin_command::output, "OUTPUT", "Output_required", "output"},
    {Pin_command::high, "HIGH", "High_required", "high@n"},
    {Pin_command::low, "LOW", "Low_required", "low@n"},
};

// A pin made an input (direction "1") or an output ("0").
void Write_pin_direction(const char* direction, std::string_view port, int bit) {
    // The 12-bit core cannot read its TRIS registers back, so one bit can change only through a
    // shadow copy that remembers the others.
    if (Core_12()) return Write_tris_shadow_bit(direction, port, bit);
    Load_bit_constant(direction, Port_to_tris(port), bit);
}

// One pin, given as a port and a bit.
void Write_pin_command(Pin_command command, std::string_view port, int bit) {
    switch (command) {
        case Pin_command::input: return Write_pin_direction("1", port, bit);
        case Pin_command::output: return Write_pin_direction("0", port, bit);
        case Pin_command::high:
            // The level is written before the direction, so the pin already carries the right
            // level when it starts to drive. The other order could put out a short pulse of the
            // old level.
            Load_bit_constant("1", Pin_level_register(port), bit);
            return Write_pin_direction("0", port, bit);
        case Pin_command::low:
            Load_bit_constant("0", Pin_level_register(port), bit);
            return Write_pin_direction("0", port, bit);
    }
}

// The pins of a port whose direction register also holds the parallel
// slave port's controls (TRISE: PSPMODE, IBOV, OBF, IBF), as a mask; 255
// for every other port.
int Port_pins_beside_controls(std::string_view port) {
    // 255 tells the caller that the whole direction register may be overwritten.
    if (port != "PORTE" || !Device.Assembler_names.contains("PSPMODE")) return 255;
    int pins = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (Device.Assembler_names.contains("RE" + std::to_string(bit))) pins |= 1 << bit;
    // With no RE pin named by the device, a mask of 0 would make the later OR and AND change
    // nothing, so the port is treated as a plain one instead.
    return pins == 0 ? 255 : pins;
}

// A whole port's direction register set to all inputs or all outputs. Only
// the port's own pins change: INPUT PORTE leaves PSPMODE clear, so PORTD
// stays a port.
void Write_port_direction(bool inputs, std::string_view port) {
    if (Core_12()) return Write_tris_shadow(inputs ? "255" : "0", port);
    if (const int pins = Port_pins_beside_controls(port); pins != 255) {
        // With RE0 to RE2 present, pins is 7: inputs OR 7 into the register, outputs AND it with
        // 248. Both leave bits 3 to 7 as they were.
        Emit_movlw(std::to_string(inputs ? pins : 255 & ~pins));
        if (inputs) Emit_iorwf_f(Port_to_tris(port));
        else Emit_andwf_f(Port_to_tris(port));
        return;
    }
    if (inputs) Load_byte_constant("255", Port_to_tris(port));
    else Emit_clrf(Port_to_tris(port));
}

// The whole-port counterpart of Write_pin_command. HIGH and LOW again set the level first, so all
// eight pins turn to outputs with their new level in place.
void Write_port_command(Pin_command command, std::string_view port) {
    switch (command) {
        case Pin_command::input: return Write_port_direction(true, port);
        case Pin_command::output: return Write_port_direction(false, port);
        case Pin_command::high:
            Load_byte_constant("255", Pin_level_register(port));
            return Write_port_direction(false, port);
        case Pin_command::low:
            Load_byte_constant("0", Pin_level_register(port));
            return Write_port_direction(false, port);
    }
}

// The pin number in W handed to the statement's library routine.
void Call_pin_routine(const Pin_command_row& row) {
    Declare_system_variable("PP4");  // c@pin keeps the number there
    Request_routine("Pin_lookup_required");
    Request_routine(row.flag);
    Emit_call(row.routine);
}

// Sorts the operand into three outcomes: a port bit or constant pin is written in place, a whole
// port is written as a byte, and anything else numeric is loaded into W for the routine named in
// the command's row. The error paths return before the end-of-statement check, so one bad operand
// does not bring a second message from it.
void Compile_pin_command(Pin_command command) {
    const Pin_command_row& row = Pin_command_rows[static_cast<int>(command)];
    const bool level = command == Pin_command::high || command == Pin_command::low;
    Emit_line_label();
    // No pin at all ("HIGH" alone): the statement says what it lacks.
    if (At_statement_end()) return Report_error(Error_pin_required, row.word);
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::missing) return;
    if (read == Statement_operand::expression) {
        // HIGH and LOW accept an expression as the pin number; INPUT and OUTPUT refuse it.
        if (!level) return Report_error_code(Error_pin_expression);
        // The result is left in W, where the library routine takes the pin number.
        Compile_expression_into(Kind_wreg, "WREG", 0);
        Call_pin_routine(row);
        Check_end_of_statement();
        return;
    }
    switch (operand.kind) {
        case Kind_byte_array:
        case Kind_word_array: return Report_error_code(Error_pin_array);
        case Kind_bit: Write_pin_command(command, operand.assembler_name, operand.bit_number); break;
        case Kind_constant: {
            std::string port, tris;
            int bit = 0;
            // The value as written is tested, so -5 is refused as -5 and not judged by the bits it
            // folds to. Constant_pin has already reported the error when it returns false.
            if (!Constant_pin(Constant_operand_value(Kind_constant, text).written, &port, &tris, &bit)) return;
            // A pin by number is no operand: it warns here, a port bit
            // where it is classified.
            Warn_if_pin_analogue(port, bit);
            Write_pin_command(command, port, bit);
            break;
        }
        case Kind_byte:
            // The port test must come before the fall-through, or the byte read from the port
            // would be used as a pin number.
            if (Is_whole_port(operand.assembler_name)) {
                Write_port_command(command, operand.assembler_name);
                break;
            }
            [[fallthrough]];
        case Kind_word:
        case Kind_dword:
        case Kind_float:
        case Kind_float_constant:
            // A pin number at run time; a DWORD, FLOAT or float constant
            // gives its integer value.
            Load_w_pin_number(operand, Pin_number_kinds::all);
            Call_pin_routine(row);
            break;
        default: return Report_error(Error_unsupported_type, text);
    }
    Check_end_of_statement();
}

}  // namespace

void Warn_if_pin_analogue(std::string_view port, int bit) { Warn_if_pin_left_analogue(port, bit); }

void Warn_if_pin_analogue(const Port_pin& pin) { Warn_if_pin_analogue(pin.port, pin.bit); }

namespace {

// On a device with one port, both PORTA and PORTB pass without a lookup. Other names must be found
// in the variable table.
bool Declared_port_known(std::string_view port) {
    if (Device.Port_count == 1 && (port == "PORTA" || port == "PORTB")) return true;
    return Lookup_variable(0, port);
}

}  // namespace

// Judges by the device's own bit names: for PORTB.5 it looks for RB5. If none of RB0 to RB7 is
// named there is nothing to judge by, and the answer is false, as it is for a port such as GPIO
// whose name does not have the form PORTx.
bool Port_lacks_pin(const Port_pin& pin) {
    if (pin.port.size() != 5 || !pin.port.starts_with("PORT")) return false;
    const std::string head = "R" + pin.port.substr(4);
    bool named = false;
    for (int bit = 0; bit < 8; ++bit) named = named || Device.Assembler_names.contains(head + std::to_string(bit));
    return named && !Device.Assembler_names.contains(head + std::to_string(pin.bit));
}

bool Declared_port_present(std::string_view port, std::string_view declare) {
    if (Declared_port_known(port)) return true;
    const std::string word(declare);
    Report_error(Error_text, "The " + Settings.Device_name + " has no " + std::string(port) + " for " + word +
                                 ". DECLARE " + word + " on a port it has");
    return false;
}

// Checks the port before the pin, and one message covers both failures because it names port and
// bit together.
bool Declared_pin_present(const Port_pin& pin, std::string_view declare) {
    if (Declared_port_known(pin.port) && !Port_lacks_pin(pin)) return true;
    const std::string word(declare);
    Report_error(Error_text, "The " + Settings.Device_name + " has no " + pin.port + "." + std::to_string(pin.bit) +
                                 " for " + word + ". DECLARE " + word + " on a pin it has");
    return false;
}

// Both limits are inclusive. The 64-bit parameters let a negative number or a full unsigned 32-bit
// one be compared without wrapping.
bool Value_in_range(std::string_view what, int64_t value, int64_t low, int64_t high) {
    if (value >= low && value <= high) return true;
    Report_error(Error_text, std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                                 " to " + std::to_string(high));
    return false;
}

// A warning only: compilation goes on and the value is cut.
void Warn_dword_amount(std::string_view what, std::string_view variable) {
    Report_warning(Warning_text, std::string(what) + " is 16 bits: the DWORD " + std::string(variable) +
                                     " is cut to its low 16 bits");
}

void Warn_byte_amount(std::string_view what, std::string_view type, std::string_view variable) {
    Report_warning(Warning_text, std::string(what) + " is 8 bits: the " + std::string(type) + " " +
                                     std::string(variable) + " is cut to its low 8 bits");
}

// True means that no constant out of range was found, not that the argument is valid: a missing or
// empty argument and a variable pass too, and are left to whoever reads the argument. The text is
// peeked at, but the classification does replace Symbols.Current_operand.
bool Constant_argument_in_range(std::string_view what, int64_t low, int64_t high) {
    // A constant written as an expression is checked as the number it
    // folds to.
    const std::optional<std::string> argument = Peek_argument_text();
    if (!argument) return true;
    const std::string text = *argument;
    if (text.empty()) return true;
    Classify_operand(0, text);
    const Operand_record& operand = Symbols.Current_operand;
    if (operand.kind != Kind_constant && operand.kind != Kind_float_constant) return true;
    // A SYMBOL or CON is checked as the number written in its place: a
    // negative one is refused, never taken as the bits it folds to (-5 as
    // 251), nor one past 32 bits as its low bits, and the message quotes it
    // as written.
    const Operand_constant value = Constant_operand_value(operand);
    // With limits 0 to 255, a constant of -5 is compared as -5 and refused; its folded form 251
    // would have passed.
    const int64_t number = value.negative() || value.past_32_bits() ? value.written : value.as_number();
    if (number >= low && number <= high) return true;
    Report_out_of_range(what, std::to_string(value.written), low, high);
    return false;
}

// Maps 0 to 7 onto the low port and 8 to 15 onto the high one. Pin 11 is above 7, so it takes
// aliases 1 and 3, and 11 & 7 gives bit 3. On failure the three outputs are left untouched.
bool Constant_pin(int64_t number, std::string* port, std::string* tris_alias, int* bit) {
    if (!Value_in_range("Pin number", number, 0, 15)) return false;
    const auto& aliases = Symbols.Port_aliases;  // PORTLO, PORTHI, TRISLO, TRISHI
    const bool high = number > 7;
    *port = aliases[high ? 1 : 0];
    *tris_alias = aliases[high ? 3 : 2];
    *bit = static_cast<int>(number & 7);
    return true;
}

// Rewrites a constant operand in place as the port bit it stands for, so that callers need one
// path for both: 9 becomes bit 1 of the high port. Other kinds pass unchanged with true; false
// means the number was out of range and has been reported.
bool Constant_pin_to_port_bit(Operand_record* operand) {
    if (operand->kind != Kind_constant) return true;
    std::string port, tris;
    int bit = 0;
    if (!Constant_pin(Constant_operand_value(Kind_constant, operand->assembler_name).written, &port, &tris, &bit))
        return false;
    Warn_if_pin_analogue(port, bit);
    operand->kind = Kind_bit;
    operand->assembler_name = port;
    operand->bit_number = bit;
    return true;
}

// False means the kind was not accepted and nothing was written; no error is reported here. For a
// constant, the record's address field holds the value.
bool Load_w_pin_number(const Operand_record& operand, Pin_number_kinds kinds) {
    const std::string& name = operand.assembler_name;
    switch (operand.kind) {
        case Kind_byte: Move_byte_to_w(name); return true;
        case Kind_word: Move_word_to_w(name); return true;
        case Kind_constant: Load_w_constant(std::to_string(operand.address)); return true;
        default: break;
    }
    // Callers that ask for byte_word stop here, before the conversions from DWORD and floating
    // point. Constants have already been handled and load under either setting.
    if (kinds == Pin_number_kinds::byte_word) return false;
    switch (operand.kind) {
        case Kind_dword: Move_dword_to_w(name); return true;
        case Kind_float_constant: Load_w_float_constant(name); return true;
        case Kind_float: Move_float_to_w(name); return true;
        default: return false;
    }
}

// The & 7 keeps the mask within one byte: bit 3 gives 8, and so does 11.
void Load_pin_mask(int bit) { Emit_movlw(std::to_string(1 << (bit & 7))); }

// Leaves the port's address in FSR and the bit mask in W. The mask must come last, because loading
// FSR goes through W. The lookup also replaces Symbols.Current_operand, which supplies the
// address.
void Load_pin_fsr(std::string_view port, int bit) {
    Lookup_variable(1, port);
    Emit_movlw(std::to_string(Symbols.Current_operand.address));
    Emit_movwf("FSR");
    Load_pin_mask(bit);
}

// The port address into `port` (16-bit core: its high byte into `high`)
// and the mask into `mask`.
void Load_pin_pair(std::string_view port, int bit, const char* port_reg, const char* high, const char* mask) {
    Emit_movlw(port);
    Emit_movwf(port_reg);
    // A one-byte literal cannot hold a 16-bit core register address, so the high byte goes
    // separately: for address 3969, 3969 >> 8 is 15.
    if (Core_16()) {
        Emit_movlw(std::to_string(Variable_address(port) >> 8));
        Emit_movwf(high);
    }
    Load_pin_mask(bit);
    Emit_movwf(mask);
}

void Load_pin_argument(std::string_view port, int bit) { Load_pin_pair(port, bit, "GEN", "GENL", "GENH"); }

// The second pin has its own registers, so it can be loaded without disturbing the pair that
// Load_pin_argument filled. The 12-bit core uses PP2 and PP2H, declared here; its high-byte name
// is empty because Load_pin_pair writes that register for the 16-bit core alone.
void Load_pin_argument2(std::string_view port, int bit) {
    if (!Core_12()) return Load_pin_pair(port, bit, "GEN2", "GEN2L", "GEN2H");
    Declare_system_variable("PP2");
    Declare_system_variable("PP2H");
    Load_pin_pair(port, bit, "PP2", "", "PP2H");
}

// Gives the register for writing a level, which need not be the port named in the source. HIGH,
// LOW and the 16-bit toggle go through it.
std::string Pin_level_register(std::string_view port) { return Bit_written_register(port); }

// The btg instruction exists on the 16-bit core alone. Elsewhere the mask is XORed into the port:
// for bit 3 the mask is 8, which flips that bit and leaves the others. This path overwrites W.
void Toggle_pin_in_place(std::string_view port, int bit) {
    if (Core_16()) return Emit_btg(Pin_level_register(port), bit);
    Load_pin_mask(bit);
    Emit_xorwf_f(port);
}

// The run-time counterpart of Load_pin_argument and Load_pin_argument2: the number goes into W and
// p@gen or p@gen2 is called, chosen by whether second_pin is nonzero.
void Load_pin_number(int second_pin, Pin_number_kinds kinds) {
    Declare_system_variable("PP4");  // c@pin keeps the number there
    // The 16-bit p@gen loads the port's high byte as well.
    if (Core_16()) Declare_system_variable(second_pin != 0 ? "GEN2L" : "GENL");
    Request_routine(second_pin != 0 ? "Pin_gen2_required" : "Pin_gen_required");
    // The operand comes from shared state, so the pin must be the last thing classified before
    // this call.
    Load_w_pin_number(Symbols.Current_operand, kinds);
    Emit_call(second_pin != 0 ? "p@gen2" : "p@gen");
}

bool Load_array_element_operand(const std::string& text, int32_t element_kind, int32_t target_kind,
                                const std::string& target) {
    // Steps back over the name so that the array layer can read it again together with its index.
    // The cursor must therefore stand directly after text, and text must be as long as it is in
    // the source.
    Source.Current_line.cursor -= static_cast<uint32_t>(text.size());
    const bool bytes = element_kind == Kind_byte_array;
    const Value_compiler& load = bytes ? Factor_hooks.Load_byte_array_element : Factor_hooks.Load_word_array_element;
    if (!load) {
        Report_error(Error_array_not_supported, Source.Statement_word);
        return false;
    }
    load(target_kind, target, 0);
    return true;
}

// Delivers a statement's result into the variable at the cursor. Plain variables go through the
// caller's store function, which receives the kind, name and bit; array elements go through the
// array layer, with the source's kind chosen by the caller for byte and word arrays separately.
bool Store_into_statement_variable(const std::string& source, int32_t byte_array_value_kind,
                                   int32_t word_array_value_kind, Result_store store) {
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    Classify_operand(1, text);
    // A copy, because compiling the index can classify other operands and replace the shared
    // record.
    const Operand_record variable = Symbols.Current_operand;
    if (variable.kind != Kind_byte_array && variable.kind != Kind_word_array) {
        store(variable.kind, variable.assembler_name, variable.bit_number);
        return true;
    }
    // The array layer reads the index after the name.
    const bool bytes = variable.kind == Kind_byte_array;
    const Value_compiler& element = bytes ? Factor_hooks.Store_byte_array_element : Factor_hooks.Store_word_array_element;
    // The hook may be unset; the error then names the statement being compiled.
    if (!element) {
        Report_error(Error_array_not_supported, Source.Statement_word);
        return false;
    }
    element(bytes ? byte_array_value_kind : word_array_value_kind, source, 0);
    return true;
}

// Reads a pin argument and leaves its port and mask ready for a library routine, as constants when
// the pin is known now and through p@gen or p@gen2 when it is not. An expression or an array is
// refused.
bool Read_routine_pin(int second_pin, Pin_number_kinds kinds) {
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::expression) Report_error_code(Error_pin_expression);
    if (read != Statement_operand::operand) return false;
    if (operand.kind == Kind_byte_array || operand.kind == Kind_word_array) {
        Report_error_code(Error_pin_array);
        return false;
    }
    // From here on a constant pin is a port bit, so the branch below serves both spellings.
    if (!Constant_pin_to_port_bit(&operand)) return false;
    if (operand.kind == Kind_bit) {
        if (second_pin != 0) Load_pin_argument2(operand.assembler_name, operand.bit_number);
        else Load_pin_argument(operand.assembler_name, operand.bit_number);
        return true;
    }
    // Load_pin_number uses Symbols.Current_operand and not the local record, so no other operand
    // may be classified between the read above and this call.
    Load_pin_number(second_pin, kinds);
    return true;
}

// ---- TOGGLE ---------------------------------------------------------------------

void Toggle_byte_pin(std::string_view name) {
    Request_routine("Toggle_required");
    Move_byte_to_w(name);
    Emit_call("t@gl");
}

void Toggle_word_pin(std::string_view name) {
    Request_routine("Toggle_required");
    Move_word_to_w(name);
    Emit_call("t@gl");
}

// Flips the level first and then makes the pin an output, the same order as HIGH and LOW.
void Toggle_port_bit(std::string_view port, int bit) {
    Toggle_pin_in_place(port, bit);
    Write_pin_direction("0", port, bit);
}

void Toggle_pin_number(std::string_view text) {
    std::string port, tris;
    int bit = 0;
    if (!Constant_pin(Constant_operand_value(Kind_constant, text).written, &port, &tris, &bit)) return;
    Warn_if_pin_analogue(port, bit);
    Toggle_pin_in_place(port, bit);
    // A cleared TRIS bit makes the pin an output. Where TRIS can be read and written, one bcf on
    // the alias that Constant_pin returned is enough.
    if (Core_12()) return Write_tris_shadow_bit("0", port, bit);
    Emit_bcf_banked(tris, bit);
}

// TOGGLE pin
void Compile_toggle() {
    // TOGGLE classifies the argument's text itself and does not share Compile_pin_command, since
    // it accepts fewer kinds: DWORD, floating-point and array operands each end in an error.
    Emit_line_label();
    Declare_system_variable("PP4");
    if (At_statement_end()) return Report_error(Error_pin_required, "TOGGLE");
    // A constant written as an expression is the pin number it folds to.
    std::string text = Read_argument_text();
    if (text.empty()) return Report_error_code(Error_value_missing);
    if (Port_missing(text)) return;
    Classify_statement_operand(text);
    const Operand_record operand = Symbols.Current_operand;
    switch (operand.kind) {
        case Kind_byte: Toggle_byte_pin(operand.assembler_name); break;
        case Kind_word: Toggle_word_pin(operand.assembler_name); break;
        case Kind_bit: Toggle_port_bit(operand.assembler_name, operand.bit_number); break;
        // Passes the text and not the record, because the number is evaluated again as written for
        // the range check.
        case Kind_constant: Toggle_pin_number(text); break;
        case Kind_dword: return Report_error(Error_text, "TOGGLE does not support DWORD type variables");
        case Kind_float_constant: return Report_error(Error_text, "TOGGLE does not support floating point constants");
        case Kind_float: return Report_error(Error_text, "TOGGLE does not support FLOAT type variables");
        case Kind_byte_array:
        case Kind_word_array: return Report_error(Error_array_not_supported, "TOGGLE");
        default: return Report_error(Error_unsupported_type, text);
    }
    // Reached after the accepted kinds; the refused ones have returned with their own message.
    Check_end_of_statement();
}

// INPUT pin, OUTPUT pin, HIGH pin, LOW pin
void Compile_input() { Compile_pin_command(Pin_command::input); }
void Compile_output() { Compile_pin_command(Pin_command::output); }
void Compile_high() { Compile_pin_command(Pin_command::high); }
void Compile_low() { Compile_pin_command(Pin_command::low); }

}  // namespace quarlo
