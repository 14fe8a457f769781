/*
 * Compiles XIN and XOUT into calls of the X-10 receive and send routines. Both start in Two_pins,
 * which declares the system variables and reads the data and zero-crossing pins, then pass an item
 * function to Compile_item_list for the bracketed list. XIN may first read a timeout and a label;
 * the label reaches Xin_item through Timeout_label, which has to be set before the list is
 * compiled.
 */
#include "statements/io/X10_statements.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_prescan.h"
#include "statements/assign/Array_elements.h"
#include "statements/io/Bus_statements.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Pin_commands.h"
#include "statements/io/Pulse_statements.h"

namespace quarlo {

void Compile_item_list(bool (*item)());

namespace {

// Declarations, then the two pins with their commas. False after a report.
bool Two_pins(bool xin) {
    if (Core_16()) {
        Declare_system_variable("GENL");
        Declare_system_variable("GEN2L");
    }
    for (const char* name : {"GPR", "GEN", "GENH", "GEN2", "GEN2H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP4"})
        Declare_system_variable(name);
    // PP6 takes the XIN timeout; PP5H and PP5 take the XOUT house and key codes.
    if (xin) {
        for (const char* name : {"PP6", "PP6H"}) Declare_system_variable(name);
    } else {
        for (const char* name : {"PP3", "PP3H", "PP5", "PP5H"}) Declare_system_variable(name);
    }
    Emit_line_label();
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return false;
    // A missing second pin is caught here, so it is reported as a missing value before the pin
    // reader sees it.
    if (Is_statement_end(Peek_char()) || Peek_char() == ',') {
        Report_error_code(Error_value_missing);
        return false;
    }
    return Read_routine_pin(1, Pin_number_kinds::all) && Expect_comma() != 0;
}

// Held at file level because the item callback takes no arguments.
std::string Timeout_label;  // of the XIN being compiled; "" none

bool Xin_item() {
    const bool timeout = !Timeout_label.empty();
    Emit_call(timeout ? "x@in2" : "x@in");
    // A time-out: the carry is clear, nothing is stored.
    if (timeout) Emit_bit_jump(0, "STATUS", 0, Timeout_label);
    Line_operand target;
    if (!Read_line_operand(target)) return false;
    const std::string& name = target.name;
    switch (target.kind) {
        // A BYTE takes W alone, while a WORD, DWORD or FLOAT is filled from the PP1 pair and so
        // keeps the house code too.
        case Kind_byte: Emit_store_w(name); return true;
        case Kind_word: Store_w_pair_to_word("PP1", name); return true;
        case Kind_dword: Store_w_pair_to_dword("PP1", name); return true;
        case Kind_float: Move_word_to_float("PP1", name); return true;
        case Kind_bit: Store_w_to_bit(name, target.bit); return true;
        // One element has room for PP1 only, the key code; the house code in PP1H is dropped.
        case Kind_byte_array: Store_byte_array_element(Kind_byte, "PP1", 0); return true;
        case Kind_word_array:
            Declare_typed_system_variable(Kind_word, "PP1");
            Store_word_array_element(Kind_word, "PP1", 0);
            return true;
        default: Report_error(Error_unsupported_type, target.text); return false;
    }
}

// Loads the house code into PP5H and the key code into PP5, then picks the routine by the repeat
// count.
bool Xout_item() {
    if (!Byte_argument("PP5H")) return false;
    if (Peek_char() != '\\') {
        Report_error(Error_text, "Variable seperator '\\' missing");
        return false;
    }
    Source.Current_line.cursor += 1;
    if (!Byte_argument("PP5")) return false;
    int repeats = 2;
    if (Peek_char() == '\\') {
        Source.Current_line.cursor += 1;
        uint32_t value = 0;
        if (!Read_constant_word("Must be a CONSTANT declaration for the amount of REPEATS", &value)) return false;
        // The count is cut to one byte to fit W, so 258 becomes 2.
        repeats = static_cast<int>(value & 255u);
    }
    // Two repeats, by default or written out, use a routine that needs no count; house\key\3 loads
    // 3 into W and calls x@out.
    if (repeats == 2) {
        Emit_call("x@out2");
    } else {
        Load_w_constant(std::to_string(repeats));
        Emit_call("x@out");
    }
    return true;
}

}  // namespace

void Compile_xin() {
    Timeout_label.clear();
    if (!Two_pins(true)) return;
    // An opening bracket straight after the pins means there is no timeout, and Timeout_label
    // stays empty.
    if (Peek_char() != '[') {
        if (!Word_argument("PP6") || Expect_comma() == 0) return;
        // The label must be a single name, so an expression is refused before the token is read.
        if (Prescan_expression() > 1) return Report_error(Error_text, "TIMEOUT LABEL must be a valid BASIC label name");
        Peek_char();
        Get_token();
        const std::string label = Source.Token_buffer;
        if (label.empty()) return Report_error_code(Error_value_missing);
        if (Find_label(1, label) != 1 || Expect_comma() == 0) return;
        // Set only once the label and its comma are accepted, so an early return leaves no label
        // behind for a later XIN.
        Timeout_label = label;
        // The timeout form requests this in addition to Xin_required below, since its items call
        // x@in2 instead of x@in.
        Request_routine("Xin_gb_required");
    }
    Request_routine("Xin_required");
    Compile_item_list(Xin_item);
    Timeout_label.clear();
}

// XOUT has no timeout form, so the list must follow the two pins directly.
void Compile_xout() {
    if (!Two_pins(false)) return;
    Request_routine("Xout_required");
    Compile_item_list(Xout_item);
}

}  // namespace quarlo
