#include "statements/io/Pulse_statements.h"

#include <optional>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Ccp_pins.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Tris_shadows.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"
#include "library/common/Routine_timing.h"

namespace quarlo {

namespace {

constexpr Pulse_routine Pulsout{"p@out", "Pulsout_core_required", "p@outn", "Pulsout_required"};
constexpr Pulse_routine Pulsin{"p@in", "Pulsin_core_required", "p@inn", "Pulsin_required"};
constexpr Pulse_routine Rcin{"rc@in", "Rcin_core_required", "rc@inn", "Rcin_required"};
constexpr Pulse_routine Pwm{"pwm", "Pwm_required", "pwm@n", "Pwm_pin_required"};
constexpr Pulse_routine Pot{"pot", "Pot_core_required", "potn", "Pot_required"};

// The POT reading into the target: W (and PP0H) on the 14- and 16-bit
// cores, PP0H on the 12-bit core.
void Store_reading(int32_t kind, const std::string& target, int32_t bit) {
    if (Core_12()) {
        switch (kind) {
            case Kind_byte: return Move_byte("PP0H", target);
            case Kind_word: return Move_byte_to_word("PP0H", target);
            case Kind_bit: return Copy_bit0_to_bit("PP0H", target, bit);
            case Kind_wreg: return Move_byte_to_w("PP0H");
            default: return Report_error(Error_unsupported_type, target);
        }
    }
    switch (kind) {
        case Kind_byte: return Emit_store_w(target);
        case Kind_word: return Store_w_to_word(target);
        case Kind_dword: return Store_w_to_dword(target);
        case Kind_float: return Store_w_to_float(target);
        case Kind_bit: return Store_w_to_bit(target, bit);
        case Kind_wreg: return;
        default: return Report_error(Error_unsupported_type, target);
    }
}

// The state of PULSIN and RCIN into PP0 (HIGH, LOW or a constant), after
// the comma that ends the pin. The pin followed by the statement's end or
// an operator ("IF PULSIN PORTB.0 > 5") has no state; a name that is no
// variable or constant is no state either. False after a report.
bool Read_state() {
    const char after_pin = Peek_char();
    if (Source.Current_line.At_end() || (after_pin != ',' && !Is_name_char(after_pin))) {
        Report_error(Error_text, "Initial state condition missing");
        return false;
    }
    if (Expect_comma() == 0) return false;
    if (Is_statement_end(Peek_char()) || Source.Current_line.At_end()) {
        Report_error(Error_text, "Initial state condition missing");
        return false;
    }
    Peek_token();
    const std::string word = Source.Token_buffer;
    int state = -1;
    if (word == "HIGH") state = 1;
    if (word == "LOW") state = 0;
    if (state < 0 && !word.empty() && Is_name_start(word.front()) && !Lookup_variable(0, Prefix_short_name(word))) {
        Report_error(Error_text, "Invalid 'initial state' condition. HIGH or LOW only");
        return false;
    }
    if (state >= 0) {
        Get_token();
    } else {
        std::string text;
        Operand_record operand;
        const Statement_operand read = Read_argument_operand(&text, &operand);
        if (read == Statement_operand::missing) return false;
        if (read == Statement_operand::expression) {
            Report_error(Error_text, "Expressions cannot be used for STATE value");
            return false;
        }
        if (operand.kind != Kind_constant) {
            Report_error(Error_text, "Must be a CONSTANT declaration for the STATE");
            return false;
        }
        state = (Constant_operand_value(operand).bits & 255) != 0 ? 1 : 0;
    }
    Load_byte_constant(std::to_string(state), "PP0");
    return true;
}

// A constant operand within the bounds (any other operand passes). False
// after the report.
bool Constant_within(const std::string& text, const Operand_record& operand, const Argument_bounds& bounds) {
    if (bounds.what.empty()) return true;
    if (operand.kind == Kind_constant)
        return Value_in_range(bounds.what, Constant_operand_value(Kind_constant, text).written, 0, bounds.high);
    if (operand.kind == Kind_float_constant) return Value_in_range(bounds.what, Float_text_to_integer(text), 0, bounds.high);
    return true;
}

// A word argument already read into the variable. False after a report.
bool Load_word_argument(Statement_operand read, const std::string& text, const Operand_record& operand,
                        const std::string& variable) {
    if (read == Statement_operand::missing) return false;
    if (read == Statement_operand::expression) {
        Compile_expression_into(Kind_word, variable, 0);
        return true;
    }
    const std::string& name = operand.assembler_name;
    switch (operand.kind) {
        case Kind_byte: Move_byte_to_word(name, variable); return true;
        case Kind_word: Move_word_to_word(name, variable); return true;
        case Kind_dword: Move_dword_to_word(name, variable); return true;
        case Kind_bit: Move_bit_to_word(name, operand.bit_number, variable); return true;
        case Kind_constant: Load_word_constant(std::to_string(Constant_operand_value(operand).bits & 0xFFFF), variable); return true;
        case Kind_float_constant: Load_word_float_constant(text, variable); return true;
        case Kind_float: Move_float_to_word(name, variable); return true;
        case Kind_byte_array:
        case Kind_word_array: return Load_array_element_operand(text, operand.kind, Kind_word, variable);
        default: Report_error(Error_unsupported_type, text); return false;
    }
}

// PP0H:PP0 into the target by its kind (kind 12: the low byte in W).
void Store_count(int32_t kind, const std::string& target, int32_t bit) {
    switch (kind) {
        case Kind_byte: return Move_byte("PP0", target);
        case Kind_word: return Move_word_to_word("PP0", target);
        case Kind_dword: return Move_word_to_dword("PP0", target);
        case Kind_bit: return Copy_bit0_to_bit("PP0", target, bit);
        case Kind_float: return Move_word_to_float("PP0", target);
        case Kind_wreg: return Move_byte_to_w("PP0");
        default: return Report_error(Error_unsupported_type, target);
    }
}

// PULSIN and RCIN: pin, state, the call, and the result.
void Compile_measurement(const Pulse_routine& routine, int function, int32_t kind, const std::string& target,
                         int32_t bit) {
    Emit_line_label();
    Declare_pin_variables();
    for (const char* name : {"PP0", "PP0H", "PP1"}) Declare_system_variable(name);
    Pin_operand pin;
    if (!Read_pulse_pin(routine, &pin)) return;
    if (!Read_state()) return;
    Call_pulse_routine(routine, pin);
    if (function != 0) return Store_count(kind, target, bit);

    if (Expect_comma() == 0 || !Store_into_statement_variable("PP0", Kind_byte, Kind_word, Store_count)) return;
    Check_end_of_statement();
}

}  // namespace

void Declare_pin_variables() {
    if (Core_12()) return Declare_system_variable("GENH");
    Declare_system_variable("GEN");
    if (Core_16()) {
        Declare_system_variable("GENL");
        Declare_system_variable("GENH");
    }
}

// Reads the pin and sets the routine's flag. False after a report.
bool Read_pulse_pin(const Pulse_routine& routine, Pin_operand* pin) {
    std::string text;
    const Statement_operand read = Read_argument_operand(&text, &pin->operand);
    if (read == Statement_operand::expression) Report_error_code(Error_pin_expression);
    if (read != Statement_operand::operand) return false;
    const int32_t kind = pin->operand.kind;
    if (kind == Kind_byte_array || kind == Kind_word_array) {
        Report_error_code(Error_pin_array);
        return false;
    }
    pin->constant_number = kind == Kind_constant;
    if (!Constant_pin_to_port_bit(&pin->operand)) return false;
    pin->port_bit = pin->operand.kind == Kind_bit;
    if (pin->port_bit) {
        Request_routine(routine.core_flag);
    } else {
        Declare_system_variable("PP4");
        Request_routine(routine.number_flag);
    }
    return true;
}

// The pin into FSR and W (or GEN..GENH), or the number into W; the call.
void Call_pulse_routine(const Pulse_routine& routine, const Pin_operand& pin) {
    if (!pin.port_bit) {
        Load_w_pin_number(pin.operand, Pin_number_kinds::all);
        Emit_call(routine.number);
        return;
    }
    if (Core_16()) Load_pin_argument(pin.operand.assembler_name, pin.operand.bit_number);
    else Load_pin_fsr(pin.operand.assembler_name, pin.operand.bit_number);
    Emit_call(routine.core);
}

// A byte slot with a name (PWM's and HPWM's duty) takes a WORD's or
// DWORD's low byte: 256, meant as full on, would give 0, so a wider
// variable there is warned of on the line.
static void Warn_wide_duty(const Argument_bounds& bounds, const std::string& text, const Operand_record& operand) {
    if (bounds.what.empty() || bounds.high != 255) return;
    const char* type = operand.kind == Kind_word || operand.kind == Kind_word_array ? "WORD"
                       : operand.kind == Kind_dword                                  ? "DWORD"
                                                                                     : nullptr;
    if (type != nullptr) Warn_byte_amount(bounds.what, type, text);
}

// A word argument into the variable (PP0H:PP0). False after a report.
bool Word_argument(const std::string& variable, Argument_bounds bounds) {
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::operand && !Constant_within(text, operand, bounds)) return false;
    if (read == Statement_operand::operand && operand.kind == Kind_dword && bounds.word)
        Warn_dword_amount(bounds.what.empty() ? Source.Statement_word + " value" : std::string(bounds.what), text);
    if (read == Statement_operand::operand && !bounds.word) Warn_wide_duty(bounds, text, operand);
    return Load_word_argument(read, text, operand, variable);
}

// A byte argument into the variable. False after a report.
bool Byte_argument(const std::string& variable, bool wide_kinds, Argument_bounds bounds) {
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::missing) return false;
    if (read == Statement_operand::expression) {
        Compile_expression_into(Kind_byte, variable, 0);
        return true;
    }
    const bool wide = operand.kind == Kind_dword || operand.kind == Kind_float_constant || operand.kind == Kind_float;
    if (wide && !wide_kinds) {
        Report_error(Error_unsupported_type, text);
        return false;
    }
    if (!Constant_within(text, operand, bounds)) return false;
    Warn_wide_duty(bounds, text, operand);
    return Load_byte_operand(text, operand, variable);
}

bool Load_byte_operand(const std::string& text, const Operand_record& operand, const std::string& variable) {
    const std::string& name = operand.assembler_name;
    switch (operand.kind) {
        case Kind_byte: Move_byte(name, variable); return true;
        case Kind_word: Move_byte_to_byte(name, variable); return true;
        case Kind_dword: Move_dword_to_byte(name, variable); return true;
        case Kind_bit: Move_bit_to_byte(name, operand.bit_number, variable); return true;
        case Kind_constant: Load_byte_constant(std::to_string(Constant_operand_value(operand).bits & 255), variable); return true;
        case Kind_float_constant: Load_byte_float_constant(text, variable); return true;
        case Kind_float: Move_float_to_byte(name, variable); return true;
        case Kind_byte_array:
        case Kind_word_array: return Load_array_element_operand(text, operand.kind, Kind_byte, variable);
        default: Report_error(Error_unsupported_type, text); return false;
    }
}

// PULSOUT pin, period [, HIGH | LOW]
void Compile_pulsout() {
    Emit_line_label();
    Declare_pin_variables();
    Declare_system_variable("PP0");
    Declare_system_variable("PP0H");
    Pin_operand pin;
    if (!Read_pulse_pin(Pulsout, &pin)) return;
    if (Expect_comma() == 0) return;
    if (!Word_argument("PP0", {"PULSOUT period", 65535, true})) return;
    if (Peek_char() == ',') {
        Source.Current_line.cursor += 1;
        if (!pin.port_bit || pin.constant_number)
            return Report_error(Error_text, "Optional HIGH/LOW only allowed when PORT.BIT used for PIN assignment");
        Get_token();
        const std::string word = Source.Token_buffer;
        if (word.empty()) return Report_error(Error_text, "Initial state condition missing");
        if (word != "HIGH" && word != "LOW")
            return Report_error(Error_text, "Invalid 'initial state' condition. HIGH or LOW only");
        // The pin an output at the level opposite to the pulse.
        const std::string& port = pin.operand.assembler_name;
        const int b = pin.operand.bit_number;
        if (Core_12()) Write_tris_shadow_bit("0", port, b);
        else Load_bit_constant("0", Port_to_tris(port), b);
        Load_bit_constant(word == "HIGH" ? "0" : "1", Pin_level_register(port), b);
    }
    Call_pulse_routine(Pulsout, pin);
    Check_end_of_statement();
}

// PWM pin, duty, cycles
void Compile_pwm() {
    Emit_line_label();
    Declare_pin_variables();
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2"}) Declare_system_variable(name);
    Pin_operand pin;
    if (!Read_pulse_pin(Pwm, &pin)) return;
    // The duty is the low byte of PP1; the routine uses PP1H as its
    // accumulator and clears it.
    if (Expect_comma() == 0 || !Word_argument("PP1", {"PWM duty", 255, false})) return;
    if (Expect_comma() == 0 || !Word_argument("PP0", {"PWM cycles"})) return;
    Call_pulse_routine(Pwm, pin);
    Check_end_of_statement();
}

// Without DECLARE CCPn_PIN the HPWM routine makes the part's own pin of
// the module an output; a part whose pin is not known keeps the default
// pin, with a warning that names the DECLARE.
static void Warn_unknown_ccp_pin(int module) {
    if (Ccp_pin_known(module)) return;
    const std::string name = "CCP" + std::to_string(module);
    const Port_pin pin = Ccp_pin(module);
    Report_warning(Warning_text, name + " pin of this device not known, HPWM drives " + pin.port + "." +
                                     std::to_string(pin.bit) + ": use DECLARE " + name + "_PIN");
}

// HPWM channel, duty, frequency
void Compile_hpwm() {
    Emit_line_label();
    Declare_system_variable("GEN");
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4H"})
        Declare_system_variable(name);
    if (Writer_core() == Core_14bit) Declare_system_variable("PP6H");
    // The channel is loaded into W last, after the other arguments.
    std::string text;
    Operand_record channel;
    const Statement_operand read = Read_argument_operand(&text, &channel);
    if (read == Statement_operand::expression)
        Report_error(Error_text, "Expressions not supported for the HPWM channel");
    if (read != Statement_operand::operand) return;
    // HPWM drives a CCP module from Timer 2: a constant channel needs its
    // own CCP module, a variable one at least CCP1.
    const int ccp = channel.kind == Kind_constant ? static_cast<int>(Evaluate_constant(channel.assembler_name)) : 1;
    const std::string module = "CCP" + std::to_string(ccp);
    if (!Lookup_variable(0, module + "CON") || !Lookup_variable(0, "PR2"))
        return Report_error(Error_text, "PICmicro device does not contain a " + module + " module for HPWM");
    Request_routine("Hpwm_required");
    // A variable channel may drive either module.
    const int last = channel.kind != Kind_constant && Lookup_variable(0, "CCP2CON") ? 2 : ccp;
    for (int n = ccp; n <= last; ++n) {
        const std::string declare = "CCP" + std::to_string(n) + "_PIN";
        if (!Declared_pin_present(Ccp_pin(n), declare)) return;
        Warn_unknown_ccp_pin(n);
    }
    if (Expect_comma() == 0 || !Byte_argument("GEN", true, {"HPWM duty", 255})) return;
    if (Expect_comma() == 0) return;
    std::string frequency_text;
    Operand_record frequency;
    const Statement_operand frequency_read = Read_argument_operand(&frequency_text, &frequency);
    // A constant frequency: Timer 2 worked out here, for every frequency
    // the timer makes at the crystal, also those past 16 bits.
    std::optional<Hpwm_timer> timer;
    if (frequency_read == Statement_operand::operand &&
        (frequency.kind == Kind_constant || frequency.kind == Kind_float_constant)) {
        const int64_t hertz = frequency.kind == Kind_constant ? Constant_operand_value(Kind_constant, frequency_text).written
                                                              : Float_text_to_integer(frequency_text);
        timer = Hpwm_timer_for(hertz);
        if (!timer) {
            Value_in_range("HPWM frequency", hertz, Hpwm_lowest_frequency(), Hpwm_highest_frequency());
            return;
        }
        Load_bit_constant((timer->prescaler_bits & 1) != 0 ? "1" : "0", "T2CON", 0);
        Load_bit_constant((timer->prescaler_bits & 2) != 0 ? "1" : "0", "T2CON", 1);
        Load_word_constant(std::to_string(timer->period), "PP0");
    } else {
        // A variable frequency is worked out at run time in 16 bits.
        if (frequency_read == Statement_operand::operand && frequency.kind == Kind_dword)
            Warn_dword_amount("HPWM frequency", frequency_text);
        if (!Load_word_argument(frequency_read, frequency_text, frequency, "PP1")) return;
    }
    if (channel.kind == Kind_bit) Move_bit_to_w(channel.assembler_name, channel.bit_number);
    else Load_w_pin_number(channel, Pin_number_kinds::all);
    if (timer) {
        Emit_store_w("PP4H");
        Emit_call("h@pwp");
    } else {
        Emit_call("H@pwm");
    }
    Check_end_of_statement();
}

// POT pin, scale [, variable]
void Compile_pot(int function, int32_t kind, const std::string& target, int32_t bit) {
    Emit_line_label();
    Declare_pin_variables();
    for (const char* name : {"PP0", "PP0H", "PP2", "PP2H"}) Declare_system_variable(name);
    Pin_operand pin;
    if (!Read_pulse_pin(Pot, &pin)) return;
    if (Expect_comma() == 0 || !Word_argument("PP2", {"", 65535, false})) return;  // the scale is the low byte
    Call_pulse_routine(Pot, pin);
    if (function != 0) return Store_reading(kind, target, bit);
    if (Expect_comma() == 0 || !Store_into_statement_variable("PP0H", Kind_byte, Kind_byte, Store_reading)) return;
    Check_end_of_statement();
}

void Compile_pulsin(int function, int32_t kind, const std::string& target, int32_t bit) {
    Compile_measurement(Pulsin, function, kind, target, bit);
}

void Compile_rcin(int function, int32_t kind, const std::string& target, int32_t bit) {
    Compile_measurement(Rcin, function, kind, target, bit);
}

}  // namespace quarlo
