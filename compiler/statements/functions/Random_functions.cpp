/*
 * Compiles SEED and RANDOM around one shared state pair, whose name depends on the core.
 * Compile_seed turns its operand into a WORD and writes it to the state. Compile_random emits the
 * call that steps the state, then moves the new value into a target that is either passed in or
 * read from the line. Both declare the state pair before emitting code that names it.
 */
#include "statements/functions/Random_functions.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Mnemonics.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// The generator state's low byte; the high byte is its name + "H".
std::string State() { return Core_12() ? "PP0" : "TNC@RND"; }

// The WORD moves below are given the low name alone, so the "H" partner has to be declared along
// with it.
void Declare_state() {
    Declare_system_variable(State());
    Declare_system_variable(State() + "H");
}

// Writes the state to the array element at the cursor through a hook, which must have been
// installed; otherwise an error is reported. A WORD element is given the state as a WORD, a BYTE
// element as a BYTE.
void Store_array_element(bool word) {
    const Value_compiler& store = word ? Factor_hooks.Store_word_array_element : Factor_hooks.Store_byte_array_element;
    if (store) return store(word ? Kind_word : Kind_byte, State(), 0);
    Report_error(Error_text, "Internal compiler error: array element store not yet built");
}

}  // namespace

void Compile_seed() {
    Emit_line_label();
    Declare_state();
    const std::string state = State();
    // An expression is compiled straight into the state as a WORD; a single operand is converted
    // by its kind below.
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_word, state, 0);
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            // The mask keeps the low 16 bits: SEED 70000 loads 70000 - 65536 = 4464.
            case Kind_constant: Load_word_constant(std::to_string(Evaluate_constant(x.name) & 65535u), state); break;
            case Kind_byte: Move_byte_to_word(x.name, state); break;
            case Kind_word: Move_word_to_word(x.name, state); break;
            case Kind_dword: Move_dword_to_word(x.name, state); break;
            case Kind_bit: Move_bit_to_word(x.name, x.bit, state); break;
            case Kind_byte_array:
            case Kind_word_array: Load_array_operand(x, Kind_word, state); break;
            case Kind_float: Move_float_to_word(x.name, state); break;
            case Kind_float_constant:
                // Refused before the load, so no code is emitted for a float seed on the 12-bit
                // core.
                if (Core_12()) return Report_error(Error_not_12bit, "FLOATS");
                Load_word_float_constant(x.name, state);
                break;
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    Check_end_of_statement();
}

// With is_function 0 the three target parameters are ignored and the target is read from the line,
// after the call has been emitted. Otherwise nothing more is read and the end of the statement is
// left to the caller.
void Compile_random(int is_function, int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    Request_routine("Random_required");
    Declare_state();
    Emit_call("rn@dm");
    const std::string state = State();
    const bool twelve = Core_12();
    int32_t target_kind = kind;
    std::string target = name;
    int32_t target_bit = bit;
    std::string target_text;
    if (is_function == 0) {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        target_kind = x.kind;
        target = x.name;
        target_bit = x.bit;
        target_text = x.text;
        if (x.kind == Kind_byte_array || x.kind == Kind_word_array) {
            // The element is read from the line again by the store.
            Source.Current_line.cursor = x.start;
            // The store hook reads the element itself and takes the value from the state, so this
            // path bypasses the switch below.
            Store_array_element(x.kind == Kind_word_array);
            Symbols.Current_operand.kind = saved_kind;
            Check_end_of_statement();
            return;
        }
    }
    // Outside the 12-bit core the byte, bit and W cases use what rn@dm left in W, so no code may
    // come between the call and these stores. The 12-bit core fetches the value from the state
    // instead.
    switch (target_kind) {
        case Kind_byte:
            if (twelve) Move_byte(state, target);
            else Emit_store_w(target);
            break;
        case Kind_word:
        case Kind_word_array:
            if (twelve) Move_word_to_word(state, target);
            else Store_w_pair_to_word(state, target);
            break;
        case Kind_dword:
            if (twelve) Move_word_to_dword(state, target);
            else Store_w_pair_to_dword(state, target);
            break;
        case Kind_bit:
            if (twelve) Copy_bit0_to_bit(state, target, target_bit);
            else Store_w_to_bit(target, target_bit);
            break;
        // Converted from the state pair on all cores, so W plays no part here.
        case Kind_float: Move_word_to_float(state, target); break;
        case Kind_byte_array:
        case Kind_wreg:
            // On the other cores the value is already in W and nothing is emitted.
            if (twelve) Emit_movfw(state);
            break;
        default:
            // The function form passes over an unknown kind without a report and writes nothing.
            if (is_function == 0) Report_error(Error_unsupported_type, target_text);
            break;
    }
    Symbols.Current_operand.kind = saved_kind;
    if (is_function == 0) Check_end_of_statement();
}

void Random_function(int32_t kind, const std::string& name, int32_t bit) { Compile_random(1, kind, name, bit); }

}  // namespace quarlo
