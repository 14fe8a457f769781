/*
 * Compiles SOUND2 for cores other than the 12-bit ones. Both pins are read first, then each
 * bracketed item loads its two notes into PP1 and PP2 and its duration into PP0 and calls snd@2.
 * An item such as 100\200\50 thus becomes three loads and one call, and a list of three items
 * makes three calls in order. Any reader that fails has the statement end at once.
 */
#include "statements/Sound_statements.h"

#include "core/Compile_state.h"
#include "core/Flow_writers.h"
#include "core/Messages.h"
#include "core/Requirement_flags.h"
#include "core/Scanner.h"
#include "core/System_variables.h"
#include "core/Writer_context.h"
#include "statements/Pin_commands.h"
#include "statements/Pulse_statements.h"

namespace quarlo {

namespace {

// The '\' between the values of a SOUND2 item, stepped over. False after a
// report.
bool Item_separator() {
    if (Peek_char() != '\\') {
        Report_error(Error_text, "Seperator '\\' missing");
        return false;
    }
    Source.Current_line.cursor += 1;
    return true;
}

}  // namespace

// SOUND2 pin1, pin2, [note1\note2\duration, ...]
void Compile_sound2() {
    if (Writer_core() == Core_12bit)
        return Report_error(Error_text, "SOUND2 command not available on 12-bit core devices");
    if (Writer_core() == Core_16bit) {
        Declare_system_variable("GENL");
        Declare_system_variable("GEN2L");
    }
    for (const char* name : {"GPR", "GEN", "GENH", "GEN2", "GEN2H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3",
                             "PP3H", "PP4", "PP4H", "PP5", "PP5H", "PP6", "PP6H", "PP7", "PP7H"})
        Declare_system_variable(name);
    Request_routine("Sound2_required");
    Emit_line_label();
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return;
    if (!Read_routine_pin(1, Pin_number_kinds::all) || Expect_comma() == 0) return;
    if (Expect_open_bracket() == 0) return;
    Scanner.Argument_count = 0;
    char last = 0;
    for (;;) {
        if (!Word_argument("PP1") || !Item_separator()) return;
        if (!Word_argument("PP2") || !Item_separator()) return;
        if (!Word_argument("PP0")) return;
        Emit_call("snd@2");
        // Saved before Next_list_item moves on: the loop ends on a bracket or the statement's end,
        // and Expect_close_bracket then judges which of the two it was.
        last = Peek_char();
        if (Next_list_item() == 0) return;
        if (last == ']' || Is_statement_end(last)) break;
    }
    if (Expect_close_bracket(last) == 0) return;
    // The closing bracket is still at the cursor and has to be passed before the end of the
    // statement is checked.
    Source.Current_line.cursor += 1;
    Check_end_of_statement();
}

}  // namespace quarlo
