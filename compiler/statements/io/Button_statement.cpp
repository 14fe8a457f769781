/*
 * Compiles a BUTTON statement into register loads, a call to but@n and a conditional jump. Both
 * entry points run the same body and differ only in the Button_form they pass, which holds the
 * registers, accepted operand kinds and label message for a core. Arguments are read strictly in
 * source order, and each byte argument is loaded as it is read. The workspace is only remembered
 * at its place in the list and fetched after the label has been accepted, just before the call.
 */
#include "statements/io/Button_statement.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Pulse_statements.h"

namespace quarlo {

namespace {

// What differs between the two compilers.
struct Button_form {
    // These four register names drive both the declarations and the argument loads, so they must
    // match what but@n reads on that core.
    const char* down;
    const char* delay;
    const char* rate;
    const char* target;
    bool wide_kinds;          // DWORD, float constant and FLOAT arguments loaded
    const char* label_expression;
    bool twelve_bit;
};

constexpr Button_form Button_14{"PP6", "PP5", "PP5H", "PP6H", true, "User LABEL cannot be an expression", false};
constexpr Button_form Button_12{"PP3", "PP2", "PP2H", "PP3H", false, "LABEL in BUTTON cannot be an expression", true};

void Compile_button_form(const Button_form& form) {
    Emit_line_label();
    const bool wide_pin = Core_16();
    if (wide_pin) Declare_system_variable("GENL");
    for (const char* name : {"GEN", "GENH", "PP0", "PP0H", "PP2"}) Declare_system_variable(name);
    // With Button_12 the delay register PP2 is also in the list above, so it is declared twice.
    for (const char* name : {form.down, form.delay, form.rate, form.target}) Declare_system_variable(name);
    // The debounce wait counts milliseconds in PP1 (dl@ms, or but@n itself
    // on the 12-bit core).
    Declare_system_variable("PP1");
    Declare_system_variable("PP1H");
    Request_routine("Button_required");

    if (!Read_routine_pin(0, form.twelve_bit ? Pin_number_kinds::byte_word : Pin_number_kinds::all)) return;
    // The order here is the source order of the arguments, not the order of the registers.
    for (const char* variable : {form.down, form.delay, form.rate}) {
        if (Expect_comma() == 0) return;
        if (!Byte_argument(variable, form.wide_kinds)) return;
    }

    if (Expect_comma() == 0) return;
    std::string workspace_text;
    Operand_record workspace;
    const Statement_operand read = Read_argument_operand(&workspace_text, &workspace);
    if (read == Statement_operand::missing) return;
    if (read == Statement_operand::expression)
        return Report_error(Error_text, "User variable in BUTTON cannot be an expression");
    // A constant passes this test: a workspace written as 32 keeps its text "32", which then
    // serves as the register operand of the moves around the call.
    if (workspace.kind == Kind_bit || workspace.kind == Kind_byte_array || workspace.kind == Kind_word_array)
        return Report_error(Error_text, "User variable in BUTTON must be of a suitable type");
    // A number names a register by its address.
    const std::string workspace_name = workspace.kind == Kind_constant ? workspace_text : workspace.assembler_name;

    if (Expect_comma() == 0) return;
    if (!Byte_argument(form.target, form.wide_kinds)) return;

    if (Expect_comma() == 0) return;
    if (Is_statement_end(Peek_char())) return Report_error(Error_missing, "LABEL");
    if (Prescan_expression() > 1) return Report_error(Error_text, form.label_expression);
    Get_token();
    const std::string label = Source.Token_buffer;
    if (label.empty()) return Report_error(Error_missing, "LABEL");
    // An unresolved label ends the statement here, before the call and jump are emitted.
    if (Find_label(1, label) == -1) return;

    // W carries the workspace into but@n, so this load must come after the argument loads, which
    // may use W themselves.
    Move_byte_to_w(workspace_name);
    Emit_call("but@n");
    if (form.twelve_bit) Move_byte("PP0", workspace_name);
    else Emit_store_w(workspace_name);
    // Bit 0 of STATUS is the carry from but@n. The store above sits between the call and this
    // test, so it must leave carry unchanged.
    Emit_bit_jump(1, "STATUS", 0, label);
}

}  // namespace

void Compile_button() { Compile_button_form(Button_14); }

void Compile_button_12bit() { Compile_button_form(Button_12); }

}  // namespace quarlo
