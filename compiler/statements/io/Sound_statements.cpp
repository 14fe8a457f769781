/*
 * Compiles the tone statements: each declares its registers, requests its library routine, reads
 * the pin and operands from left to right into fixed registers, and writes the call. FREQOUT ends
 * in a single call, while the other three pass an item function to Bracketed_list, so that each
 * list entry gets its own loads and call. What stands before the bracket is loaded once and shared
 * by all those calls. A reader that fails ends the statement at once.
 */
#include "statements/io/Sound_statements.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Pulse_statements.h"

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

// A value into W (DTMFOUT's tones, SOUND's durations): an expression
// compiled into W, else the operand's low byte. False after a report.
bool W_argument(const char* expression_target) {
    // The caller must write its call directly after this, since almost any further load would
    // overwrite W. Wider values are cut to 8 bits, so a constant 300 arrives as 300 & 255 = 44.
    // The parameter is only the target name handed to the expression compiler; the result kind is
    // W whatever the name.
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::missing) return false;
    if (read == Statement_operand::expression) {
        Compile_expression_into(Kind_wreg, expression_target, 0);
        return true;
    }
    const std::string& name = operand.assembler_name;
    switch (operand.kind) {
        case Kind_byte:
        case Kind_word:
        case Kind_dword: Move_byte_to_w(name); return true;
        case Kind_bit: Move_bit_to_w(name, operand.bit_number); return true;
        case Kind_constant: Load_w_constant(std::to_string(Constant_operand_value(operand).bits & 255)); return true;
        case Kind_float_constant: Load_w_float_constant(text); return true;
        case Kind_float: Move_float_to_w(name); return true;
        case Kind_byte_array: return Load_array_element_operand(text, operand.kind, Kind_wreg, "");
        case Kind_word_array: return Load_array_element_operand(text, operand.kind, Kind_wreg, "WREG");
        default: Report_error(Error_unsupported_type, text); return false;
    }
}

// The items of a bracketed list up to the closing ']', each compiled by
// item (false: the statement ends), then the end of the statement.
template <typename Item>
void Bracketed_list(Item item) {
    // The item function runs before any test for ']', so an empty list "[]" reaches it as an empty
    // value.
    Scanner.Argument_count = 0;
    char last = 0;
    for (;;) {
        if (!item()) return;
        // Noted before Next_list_item can move the cursor, because this character decides both
        // whether the loop ends and what Expect_close_bracket checks. A list cut short by the end
        // of the statement leaves the loop too and reaches that check without a ']'.
        last = Peek_char();
        if (Next_list_item() == 0) return;
        if (last == ']' || Is_statement_end(last)) break;
    }
    if (Expect_close_bracket(last) == 0) return;
    Source.Current_line.cursor += 1;
    Check_end_of_statement();
}

// Only DTMFOUT takes the GEN4 pair, which carries its off time.
void Declare_tone_variables(bool dtmf) {
    if (Core_16()) Declare_system_variables({"GENL", "GEN2L"});
    Declare_system_variables({"GEN", "GENH", "GEN2", "GEN2H"});
    if (dtmf) Declare_system_variables({"GEN4", "GEN4H"});
    Declare_system_variables({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP4", "PP4H", "PP5", "PP5H", "PP6",
            "PP6H", "PP7",
                 "PP7H"});
}

}  // namespace

// FREQOUT pin, milliseconds, frequency1 [, frequency2]
void Compile_freqout() {
    Emit_line_label();
    Declare_tone_variables(false);
    Request_routine("Freqout_required");
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return;
    if (!Word_argument("GEN2", {"FREQOUT duration"}) || Expect_comma() == 0) return;
    if (!Word_argument("PP2", {"FREQOUT frequency"})) return;
    // Without a comma there is one frequency: PP7 is not loaded, and the one-tone routine is
    // requested on top of the common flag. With a comma the second frequency goes to PP7 and
    // fr@outc is called instead.
    if (Peek_char() != ',') {
        Request_routine("Freqout1_required");
        Emit_call("fr@out1");
        Check_end_of_statement();
        return;
    }
    Source.Current_line.cursor += 1;
    if (!Word_argument("PP7", {"FREQOUT frequency"})) return;
    Emit_call("fr@outc");
    Check_end_of_statement();
}

// DTMFOUT pin, [on [, off],] [tone, ...]
void Compile_dtmfout() {
    Declare_tone_variables(true);
    Request_routine("Dtmf_required");
    Emit_line_label();
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return;
    if (Peek_char() == '[') {
        Source.Current_line.cursor += 1;
        // A bracket straight after the pin means that neither time was given, so both defaults are
        // loaded.
        Load_word_constant("200", "GEN2");
        Load_word_constant("50", "GEN4");
    } else {
        if (!Word_argument("GEN2", {"DTMFOUT on time"})) return;
        // ", [" after the on-time: the pause is the default.
        const uint32_t at = Source.Current_line.cursor;
        // Two characters are needed to tell "100, [5]" from "100, 20, [5]", so the comma is
        // stepped over to see what follows. On '[' the cursor goes back and passes both again,
        // ending at the first tone with 100 in GEN2 and 50 in GEN4.
        const char comma = Peek_char();
        Source.Current_line.cursor += 1;
        if (comma == ',' && Peek_char() == '[') {
            Source.Current_line.cursor = at;
            Peek_char();
            Source.Current_line.cursor += 1;
            Peek_char();
            Source.Current_line.cursor += 1;
            Load_word_constant("50", "GEN4");
        } else {
            // The comma has already been stepped over, so only the noted character is tested and
            // the off time is read from the cursor.
            if (comma != ',') return Report_error_code(Error_comma_missing);
            if (!Word_argument("GEN4", {"DTMFOUT off time"}) || Expect_comma() == 0 || Expect_open_bracket() == 0)
                return;
        }
    }
    // The tone travels in W. Both times were loaded ahead of the list, so code added between the
    // calls must not reuse GEN2 or GEN4.
    Bracketed_list([] {
        if (!W_argument("WREG")) return false;
        Emit_call("dtmf@o");
        return true;
    });
}

// SOUND pin, [note, duration, ...]
void Compile_sound() {
    Emit_line_label();
    // This widens the clock test below: the PP3 pair is declared from 8 up on every core, but on a
    // 12-bit core already above 4, so a setting of 6 adds it there alone.
    const bool twelve = Writer_core() == Core_12bit;
    if (Core_16()) Declare_system_variable("GENL");
    Declare_system_variables({"GEN", "GENH", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H"});
    // The 12-bit step keeps its random state in PP3:PP3H around the delay.
    if (Settings.XTAL >= 8 || (twelve && Settings.XTAL > 4)) Declare_system_variables({"PP3", "PP3H"});
    if (!twelve) Declare_system_variables({"TNC@RND", "TNC@RNDH"});
    Request_routine("Sound_required");
    // The 16-bit noise block steps the random state itself.
    if (!Core_16()) Request_routine("Random_required");
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return;
    if (Expect_open_bracket() == 0) return;
    Bracketed_list([] {
        // The note goes to PP1 before the duration goes to W; in the other order, loading the note
        // could destroy the duration. Tones, noise and silence use the same call and differ only
        // in the value in PP1.
        if (!Byte_argument("PP1") || Expect_comma() == 0) return false;
        if (!W_argument("NONE")) return false;
        Emit_call("noise");
        return true;
    });
}

// SOUND2 pin1, pin2, [note1\note2\duration, ...]
void Compile_sound2() {
    // Refused before the line label or any declaration, so the statement leaves nothing behind on
    // these cores.
    if (Writer_core() == Core_12bit)
        return Report_error(Error_text, "SOUND2 command not available on 12-bit core devices");
    if (Core_16()) {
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
    Bracketed_list([] {
        // The source order is not the register order: "[440\880\100]" puts 440 in PP1, 880 in PP2
        // and the duration 100 in PP0. All three are read as words.
        if (!Word_argument("PP1") || !Item_separator()) return false;
        if (!Word_argument("PP2") || !Item_separator()) return false;
        if (!Word_argument("PP0")) return false;
        Emit_call("snd@2");
        return true;
    });
}

}  // namespace quarlo
