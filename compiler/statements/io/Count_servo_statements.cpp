/*
 * Compiles COUNT and SERVO by writing assembler as the operands are read from the source line, so
 * the order of the reads is the order of the generated code. Both COUNT forms share Count_edges,
 * which passes the result to Store_edges; SERVO raises its pin, borrows the DELAYUS amount reader
 * for the width and lowers the pin again. The scanner's token buffer and the current operand
 * record are shared state that later reads overwrite, so what is needed afterwards is copied
 * first.
 */
#include "statements/io/Count_servo_statements.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Tris_shadows.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "statements/io/Delay_statements.h"
#include "statements/io/Pin_commands.h"
#include "statements/io/Pulse_statements.h"

namespace quarlo {

namespace {

constexpr Pulse_routine Count_routine{"c@nt", "Counter_core_required", "c@ntn", "Counter_required"};

// The count into the target by its kind: W and PP1H (12-bit core: PP1 and
// PP1H). A W target keeps the low byte in W.
void Store_edges(int32_t kind, const std::string& name, int32_t bit) {
    // Here the whole count is already in PP1 and PP1H, so plain moves are enough. DWORD and FLOAT
    // targets have no case on this core and are reported as unsupported.
    if (Writer_core() == Core_12bit) {
        switch (kind) {
            case Kind_byte: return Move_byte("PP1", name);
            case Kind_word: return Move_word_to_word("PP1", name);
            case Kind_bit: return Copy_bit0_to_bit("PP1", name, bit);
            case Kind_wreg: return Move_byte_to_w("PP1");
            default: return Report_error(Error_unsupported_type, name);
        }
    }
    switch (kind) {
        case Kind_byte: return Emit_store_w(name);
        case Kind_word: return Store_w_pair_to_word("PP1", name);
        case Kind_dword: return Store_w_pair_to_dword("PP1", name);
        case Kind_float:
            // The low byte is still in W; storing it beside PP1H completes the word that the
            // conversion reads from memory.
            Emit_store_w("PP1");
            return Move_word_to_float("PP1", name);
        case Kind_bit: return Store_w_to_bit(name, bit);
        case Kind_wreg: return;
        default: return Report_error(Error_unsupported_type, name);
    }
}

// Both forms: the pin, the period and the call; the statement form then
// reads its variable, the function form stores into its target.
void Count_edges(int function, int32_t kind, const std::string& target, int32_t bit) {
    Emit_line_label();
    const bool twelve = Writer_core() == Core_12bit;
    if (twelve) {
        Declare_system_variable("PP4");
    } else {
        Declare_system_variable("PP4H");
        Declare_system_variable("PP6H");
    }
    if (Core_16()) {
        Declare_system_variable("GEN");
        Declare_system_variable("GENL");
    }
    for (const char* name : {"GENH", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"})
        Declare_system_variable(name);
    Pin_operand pin;
    if (!Read_pulse_pin(Count_routine, &pin)) return;
    // The 16-bit core turns a pin number into GENL:GEN and GENH at once;
    // c@ntn is then c@nt itself.
    const bool number_first = Core_16() && !pin.port_bit;
    // A pin number is resolved before the period is read, so its use of W is over by the time PP1
    // is loaded.
    if (number_first) {
        Request_routine("Pin_gen_required");
        Load_w_pin_number(pin.operand, Pin_number_kinds::all);
        Emit_call("p@gen");
    }
    if (Expect_comma() == 0) return;
    if (!Word_argument("PP1", {"COUNT period"})) return;
    if (number_first) Emit_call(Count_routine.number);
    else Call_pulse_routine(Count_routine, pin);
    // The function form stops after the period, without checking for the end of the statement. The
    // statement form's kind, target and bit are placeholders that are never used.
    if (function != 0) return Store_edges(kind, target, bit);
    if (Expect_comma() == 0) return;
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) return Report_error_code(Error_value_missing);
    Classify_operand(1, text);
    const Operand_record variable = Symbols.Current_operand;
    Store_edges(variable.kind, variable.assembler_name, variable.bit_number);
    Check_end_of_statement();
}

}  // namespace

// COUNT pin, period, variable
void Compile_count() { Count_edges(0, Kind_byte, "NONE", 0); }

// COUNT pin, period as a value
void Count_function(int32_t kind, const std::string& target, int32_t bit) { Count_edges(1, kind, target, bit); }

// SERVO pin, width
void Compile_servo() {
    Emit_line_label();
    Declare_system_variable("PP0");
    Declare_system_variable("PP0H");
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) return Report_error_code(Error_value_missing);
    Classify_operand(1, text);
    // A copy, because reading the width can classify another operand, while the port and bit are
    // needed again to end the pulse.
    const Operand_record pin = Symbols.Current_operand;
    if (pin.kind != Kind_bit) return Report_error(Error_text, "Must be a PORT.BIT declaration for the SERVO pin");
    if (Expect_comma() == 0) return;
    const std::string& port = pin.assembler_name;
    if (Writer_core() == Core_12bit) Write_tris_shadow_bit("0", port, pin.bit_number);
    else Load_bit_constant("0", Port_to_tris(port), pin.bit_number);
    const std::string level = Pin_level_register(port);
    Load_bit_constant("1", level, pin.bit_number);
    // The width gets no inline form, even when small. A constant 1500 puts 5 in PP0H and 220 in W
    // for dlus@w; 200 goes in W alone to dl@us.
    if (!Call_delayus_with_amount()) return;
    Load_bit_constant("0", level, pin.bit_number);
    Check_end_of_statement();
}

}  // namespace quarlo
