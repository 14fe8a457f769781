/*
 * Compiles the 1-wire read and write statements and the read function into calls of the library's
 * Ow@ and ow@ routines. Pin_and_mode reads the pin and the constant mode, Read_label the optional
 * label, and then the code is written in bus order: opening reset, one transfer per byte, closing
 * reset. One_wire_transfer carries the choices between these steps, so the mode and label must be
 * read before the first Reset call. The two statements share Compile_transfer and differ in the
 * item callback; the function handles its single byte itself.
 */
#include "statements/io/One_wire_statements.h"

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
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "statements/assign/Array_elements.h"
#include "statements/io/Bus_statements.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Pin_commands.h"

namespace quarlo {

// From the operand readers of the memory statements (whose header's
// operand record is named as the pin readers' enum).
void Compile_item_list(bool (*item)());

namespace {

// The state of one statement: its mode and label.
struct One_wire_transfer {
    bool read = true;
    // Low byte of the mode constant. Reset tests the values 1 and 2 at compile time; the whole
    // byte also goes to the library in GPR.
    int mode = 0;
    std::string label;  // "" none
};

// Declarations, the pin and the mode (into GPR). False after a report.
bool Pin_and_mode(One_wire_transfer& t) {
    for (const char* name : {"GEN", "GENH", "PP0", "PP0H", "PP1", "PP1H", "GPR", "PP4"})
        Declare_system_variable(name);
    if (Core_16()) Declare_system_variable("GENL");
    Emit_line_label();
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return false;
    const std::string statement = t.read ? "OREAD" : "OWRITE";
    // The mode must be known while compiling, because Reset decides from it whether a reset call
    // is written at all.
    if (Argument_is_computed()) {
        Report_error(Error_text, (t.read ? "Expressions" : "expressions") + std::string(" not supported for ") +
                                     statement + " mode");
        return false;
    }
    uint32_t mode = 0;
    if (!Read_constant_word("Must be a constant declaration for " + statement + " mode", &mode)) return false;
    // Only the low byte counts: a mode of 257 acts as 1.
    t.mode = static_cast<int>(mode & 255u);
    Load_byte_constant(std::to_string(t.mode), "GPR");
    return true;
}

// The label word at the cursor (read), or false after a report.
bool Read_label(One_wire_transfer& t, const char* not_found) {
    Get_token();
    const std::string word = Source.Token_buffer;
    // On pass 1 a label further down the program may not be known yet, so a missing one is
    // reported only on later passes.
    if (Compile.Pass_number != 1 && Find_label(0, word) != 1) {
        Report_error(Error_text, not_found);
        return false;
    }
    t.label = word;
    return true;
}

// The reset before (first) or after the transfer, with the jump to the
// label when no device answered.
void Reset(const One_wire_transfer& t, bool before) {
    // Without a label, mode 1 writes only the opening reset, mode 2 only the closing one, 3 both
    // and 0 neither. A label forces both, since the jump needs a reset's answer to test.
    const int bit = before ? 1 : 2;
    if (t.label.empty() && (t.mode & bit) == 0) return;
    Request_routine(before ? "Owreset2_required" : "Owreset1_required");
    Emit_call(before ? (t.read || t.label.empty() ? "Ow@rst2" : "ow@rst2") : (t.read ? "Ow@rst1" : "ow@rst1"));
    if (t.label.empty()) return;
    Request_routine("Owfin_required");
    // Carry clear after the reset routine means that no device answered.
    Emit_bit_jump(0, "STATUS", 0, t.label);
}

// The byte read (W on the 14- and 16-bit cores, PP1 on every core) into a
// variable by its kind; array elements from PP1. False after a report.
bool Store_read_byte(int32_t kind, const std::string& text, const std::string& name, int32_t bit) {
    const bool c12 = Core_12();
    switch (kind) {
        case Kind_byte: c12 ? Move_byte("PP1", name) : Emit_store_w(name); return true;
        case Kind_constant: {
            // A register by its address, the constant's value as a number
            // written in its place (-$10 is 240, as SYMBOL K = -$10 is).
            const std::string address = std::to_string(Constant_operand_value(kind, name).as_number() & 255u);
            c12 ? Move_byte("PP1", address) : Emit_store_w(address);
            return true;
        }
        case Kind_word: c12 ? Move_byte_to_word("PP1", name) : Store_w_to_word(name); return true;
        case Kind_dword: c12 ? Move_byte_to_dword("PP1", name) : Store_w_to_dword(name); return true;
        case Kind_float: c12 ? Move_byte_to_float("PP1", name) : Store_w_to_float(name); return true;
        case Kind_bit: c12 ? Copy_bit0_to_bit("PP1", name, bit) : Store_w_to_bit(name, bit); return true;
        // The source kind is BYTE for both array types, as PP1 holds a single byte even when the
        // element is a WORD.
        case Kind_byte_array: Store_byte_array_element(Kind_byte, "PP1", 0); return true;
        case Kind_word_array: Store_word_array_element(Kind_byte, "PP1", 0); return true;
        default: Report_error(Error_unsupported_type, kind == Kind_float_constant ? "Floating Point contant" : text);
            return false;
    }
}

// SKIP n: n bytes read and dropped (GEN4H counts them; 0 reads none).
bool Skip_item() {
    Declare_system_variable("GEN4H");
    Get_token();
    // A missing count is caught here, before the expression compiler is given an empty argument.
    if (Is_statement_end(Peek_char()) || Peek_char() == ']' || Peek_char() == ',') {
        Report_error_code(Error_value_missing);
        return false;
    }
    Compile_expression_into(Kind_byte, "GEN4H", 0);
    // The counter keeps the labels of several SKIP items apart: 7 gives ow@sk7 for the loop and
    // ow@sk7e for its end.
    Counters.Next_label_counter += 1;
    const std::string loop = "ow@sk" + std::to_string(Counters.Next_label_counter);
    const std::string done = loop + "e";
    // Moving GEN4H onto itself sets the zero flag without changing the count. Without this test a
    // count of 0 would wrap to 255 at the first decrement and read 256 bytes. A count of 3 steps
    // through 2 and 1 to 0, where decfsz skips the goto, after three reads. Ow@in must leave GEN4H
    // alone.
    Emit_movf("GEN4H", 1);
    Emit_bit_jump(1, "STATUS", 2, done);
    Emit_label(loop);
    Emit_call("Ow@in");
    Emit_decfsz_f("GEN4H");
    Emit_goto(loop);
    Emit_label(done);
    return true;
}

bool Oread_item() {
    if (Letters_at_cursor_are("STR")) {
        std::vector<std::string> elements;
        if (!Read_str_item(true, &elements)) return false;
        for (const std::string& element : elements) {
            Emit_call("Ow@in");
            Emit_store_w(element);
        }
        return true;
    }
    if (Letters_at_cursor_are("SKIP")) return Skip_item();
    // The read call is written before the target's store, since Store_read_byte only moves a byte
    // that is already in W or PP1.
    Emit_call("Ow@in");
    Line_operand target;
    if (!Read_low_bits_operand(target)) return false;
    return Store_read_byte(target.kind, target.text, target.name, target.bit);
}

bool Owrite_item() {
    if (Letters_at_cursor_are("STR")) {
        std::vector<std::string> elements;
        if (!Read_str_item(false, &elements)) return false;
        Request_routine("Owrite_required");
        // The array is unrolled while compiling, with no run-time loop: eight elements give eight
        // loads and eight calls, so the program grows with the length.
        for (const std::string& element : elements) {
            Move_byte_to_w(element);
            Emit_call("ow@out");
        }
        return true;
    }
    if (Refuse_output_modifier("OWRITE")) return false;
    // ow@out takes its byte from W, so nothing that changes W may come between this load and the
    // call.
    if (!Load_value_byte_into_w(false)) return false;
    Request_routine("Owrite_required");
    Emit_call("ow@out");
    return true;
}

void Compile_transfer(One_wire_transfer& t, bool (*item)()) {
    if (!Pin_and_mode(t) || Expect_comma() == 0) return;
    Peek_char();
    // Anything but the opening bracket here is taken as the label, which needs its own comma
    // before the list.
    if (Peek_char() != '[') {
        if (!Read_label(t, t.read ? "Invalid LABEL name" : "LABEL not found") || Expect_comma() == 0) return;
    }
    Reset(t, true);
    if (t.read) Request_routine("Oread_required");
    // Compile_item_list returns no result, so the closing reset step runs whatever became of the
    // items.
    Compile_item_list(item);
    Reset(t, false);
}

}  // namespace

void Compile_oread() {
    One_wire_transfer t;
    t.read = true;
    Compile_transfer(t, Oread_item);
}

void Compile_owrite() {
    One_wire_transfer t;
    t.read = false;
    Compile_transfer(t, Owrite_item);
}

void Oread_function(int32_t kind, const std::string& name, int32_t bit) {
    // Reading the pin and mode can reclassify the current operand, so its kind is kept here and
    // put back once the function is compiled.
    const int32_t saved_kind = Symbols.Current_operand.kind;
    One_wire_transfer t;
    if (!Pin_and_mode(t)) return;
    if (Peek_char() == ',') {
        Source.Current_line.cursor += 1;
        Peek_token();
        // With no word after the comma, the function compiles as if no label had been given.
        if (!Source.Token_buffer.empty() && !Read_label(t, "LABEL not found")) return;
    }
    Reset(t, true);
    Request_routine("Oread_required");
    Emit_call("Ow@in");
    // Array and WREG targets are not stored here; the byte is put in W instead, which on the
    // 12-bit core takes a move from PP1.
    if (kind == Kind_byte_array || kind == Kind_word_array || kind == Kind_wreg) {
        if (Core_12()) Move_byte_to_w("PP1");
    } else {
        // The name also serves as the operand text, which is used only in the unsupported type
        // report.
        Store_read_byte(kind, name, name, bit);
    }
    Reset(t, false);
    Symbols.Current_operand.kind = saved_kind;
}

}  // namespace quarlo
