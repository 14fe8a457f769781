/*
 * Compiles the serial send statements by describing each as an Output_channel and handing it to
 * the shared output item compiler. The 12-bit RSOUT instead goes through the text item compiler
 * for that core. Statement hooks take CLS, and for SEROUT quoted text, before the shared code sees
 * an item. SEROUT first loads its pins, mode, pace and time-out, and the options present select
 * its send routine. Constant mode words are also recorded in Settings for use beyond the
 * statement.
 */
#include "statements/io/Serial_output.h"

#include <optional>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Writer_context.h"
#include "statements/io/Input_items.h"
#include "statements/io/Number_output.h"
#include "statements/io/Output_items.h"
#include "statements/io/Pin_commands.h"
#include "statements/io/Text_output_12.h"
#include "statements/Statement_operands.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "library/shared/Serial_routines.h"
#include "library/core16/Software_serial_routines_16.h"
#include "symbols/Operand_classification.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

bool Has_usart() {
    if (Device.ONBOARD_UART != 0) return true;
    Report_error_code(Error_no_usart);
    return false;
}

// CLS through the channel: the library sends the display's clear command
// to whatever BPFH names.
bool Cls_item(Output_item_loop& loop) {
    // The word is only peeked at until it proves to be CLS, so any other item is left unread for
    // the next handler.
    Peek_token();
    if (Source.Token_buffer != "CLS") return false;
    // The mask has to be loaded before the call, because Cls sends to the channel it names.
    loop.Load_mask();
    Get_token();
    Request_routine("Lcd_cls_required");
    Emit_call("Cls");
    return true;
}

Item_result Serial_item(Output_item_loop& loop) { return Cls_item(loop) ? Item_result::done : Item_result::not_mine; }

// SEROUT's quoted text: W loaded for every character (the SEROUT routines
// do not keep it), each call followed by the time-out jump.
bool Send_quoted_text(uint8_t timeout, std::string_view routine, std::string_view label) {
    // "AB" gives two loads, two calls and two time-out steps. An empty text emits nothing and
    // still succeeds; false means the quoted text could not be read.
    std::string text;
    if (!Read_quoted_text(text)) return false;
    for (const char c : text) {
        // The cast keeps characters above 127 positive: where char is signed, code 200 would
        // otherwise arrive as -56.
        Emit_movlw(Quoted_char_literal(static_cast<unsigned char>(c)));
        Emit_call(routine);
        Emit_timeout_jump(timeout, label);
    }
    return true;
}

// CLS is tried first, then quoted text; not_mine leaves the item to the shared code, and failed is
// kept for text that could not be read.
Item_result Serout_item(Output_item_loop& loop) {
    if (Cls_item(loop)) return Item_result::done;
    if (Peek_char() != '"') return Item_result::not_mine;
    const Output_channel& channel = loop.channel;
    return Send_quoted_text(channel.timeout, channel.send_routine, channel.timeout_label) ? Item_result::done
                                                                                          : Item_result::failed;
}

// RSOUT, HRSOUT and HSEROUT: PRINT's items (CLS and AT too) through the
// channel's send routine.
void Compile_channel_output(uint8_t mask, std::string_view channel_bit, std::string_view send_routine,
                            bool bracketed) {
    // The mask and channel_bit must name the same bit: RSOUT passes 64 and "6", the USART 4 and
    // "2", as 64 is 2 to the power 6 and 4 is 2 to the power 2.
    Output_channel channel;
    channel.mask = mask;
    channel.channel_bit = channel_bit;
    channel.send_routine = send_routine;
    channel.cursor_routine = "curs@";
    channel.bracketed = bracketed;
    channel.statement_item = Serial_item;
    Compile_output_items(channel);
}

void Compile_hardware_output(bool bracketed) {
    if (!Has_usart()) return;
    Emit_line_label();
    Declare_system_variables({"BPF", "BPFH", "PP0", "PP0H", "PP4"});
    if (!bracketed) Declare_system_variable("PP3H");
    Request_routine("Hrsout_required");
    Compile_channel_output(4, "2", "HRsout", bracketed);
}

// The optional words between the mode and the item list, counted by a
// look-ahead: up to three values (a single word, or a constant written as
// an expression, as the pre-scan reads it), each followed by a comma. -1
// after a report.
int Count_optional_words() {
    // Nothing is consumed or emitted: the cursor returns to the start on every path, and the
    // caller reads the words again by their count. "10, [" counts 1, "500, Lost, [" counts 2 and
    // "10, 500, Lost, [" counts 3.
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const char first = Peek_char();
        if (first == '[' || Is_statement_end(first)) break;
        const uint32_t at = line.cursor;
        bool counted = false;
        if (Constant_expression_ahead()) {
            line.cursor = static_cast<uint32_t>(Expressions.Expression_end);
            // A constant expression counts only if it reaches up to the comma; if not, the cursor
            // goes back and a single word is tried in its place.
            counted = Peek_char() == ',';
        }
        if (!counted) {
            line.cursor = at;
            Get_token_dot();
            if (Source.Token_buffer.empty()) break;
        }
        if (Peek_char() != ',') {
            // Restored before the report, so the cursor stands at the first optional word again.
            line.cursor = start;
            Report_error_code(Error_comma_missing);
            return -1;
        }
        line.cursor += 1;
        count += 1;
    }
    line.cursor = start;
    return count;
}

}  // namespace

void Compile_rsout() {
    Emit_line_label();
    if (!Declared_pin_present(Settings.RSOUT_PIN, "RSOUT_PIN")) return;
    Warn_if_pin_analogue(Settings.RSOUT_PIN);
    Declare_system_variables({"GPR", "BPF", "BPFH", "PP0", "PP0H", "PP1", "PP1H"});
    Request_routine("Rsout_required");
    Compile_channel_output(64, "6", "Rsout", false);
}

void Compile_rsout_12bit() {
    Emit_line_label();
    if (!Declared_pin_present(Settings.RSOUT_PIN, "RSOUT_PIN")) return;
    Compile_text_items_12(Rsout_channel_12);
}

void Compile_hrsout() { Compile_hardware_output(false); }

void Compile_hserout() { Compile_hardware_output(true); }

// Must run while the mode is still the next unread argument. Besides warning, it leaves a record
// in Settings: either the bit time of a constant mode, or the mark that some mode is known only at
// run time.
void Warn_on_serial_mode_word(std::string_view statement) {
    // A mode word written as a constant, named or a constant expression
    // (K * 2 + 1, ~K), is judged as the number it folds to; a variable or
    // an expression of one is known only when the program runs.
    const std::optional<std::string> argument = Peek_argument_text();
    bool constant = argument && !argument->empty();
    if (constant) {
        // The result arrives in the shared Symbols.Current_operand, replacing what was classified
        // there before; the lines below depend on it.
        Classify_operand(0, *argument);
        constant = Symbols.Current_operand.kind == Kind_constant;
    }
    if (!constant) {
        Settings.Serial_mode_at_run_time = true;
        return;
    }
    const uint32_t mode = Evaluate_constant(Symbols.Current_operand.assembler_name);
    // Only the low 13 bits are kept, so a mode of 16468 (0x4054) is recorded as 84 (0x54).
    Settings.Serial_bit_times.insert(static_cast<int32_t>(mode & 0x1FFF));
    std::string warning;
    // Other cores get no warning, though the bit time above is recorded for them too.
    if (Writer_core() == Core_14bit) warning = Serial_mode_word_warning(statement, mode);
    else if (Core_16()) warning = Serial_mode_word_warning_16(statement, mode);
    if (!warning.empty()) Report_warning(Warning_text, warning);
}

// The pins and mode are loaded first, then the optional words are counted, because their number
// alone tells what they mean: 1 is a pace, 2 a time-out and its label, 3 all of them.
void Compile_serout() {
    Emit_line_label();
    if (Core_16()) Declare_system_variables({"GENL", "GEN2L"});
    Declare_system_variables({"GPR", "BPFH", "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "PP0", "PP0H", "PP1",
            "PP1H", "PP2",
                 "PP3", "PP3H", "PP4", "PP5", "PP5H", "PP7", "PP7H"});
    Request_routine("Serout_required");
    if (!Read_routine_pin(0, Pin_number_kinds::all)) return;
    bool flow = false;
    if (Peek_char() == '\\') {
        Source.Current_line.cursor += 1;
        if (!Read_routine_pin(1, Pin_number_kinds::all)) return;
        flow = true;
        Request_routine("Sro_f_required");
    }
    // Mode, pace and time-out are WORDs: a constant past one is refused.
    if (Expect_comma() == 0 || !Constant_argument_in_range("Mode", 0, 65535)) return;
    Warn_on_serial_mode_word("SEROUT");
    if (!Load_argument_word("PP5", "mode") || Expect_comma() == 0) return;
    Output_channel channel;
    channel.bracketed = true;
    channel.mask_at_start = true;
    channel.cursor_routine = "";
    channel.statement_item = Serout_item;
    channel.keeps_gen3h = true;
    const int words = Peek_char() == '[' ? 0 : Count_optional_words();
    if (words < 0) return;
    // Without a pace GEN3 is still loaded, with 0, so that the routine never runs on a value left
    // from earlier code.
    if (words == 0 || words == 2) Load_word_constant("0", "GEN3");
    if (words == 1 || words == 3) {
        if (!Constant_argument_in_range("Pace", 0, 65535) || !Load_argument_word("GEN3", "pace") || Expect_comma() == 0)
            return;
    }
    if (words >= 2) {
        // Only a flow pin can hold up sending, so a time-out without one is refused before PP7 is
        // loaded.
        if (!flow) return Report_error(Error_text, "TIMEOUT must be used in conjunction with a FLOW control pin");
        Request_routine("Sro_t_required");
        channel.timeout = 1;
        if (!Constant_argument_in_range("Time-out", 0, 65535) || !Load_argument_word("PP7", "time-out") || Expect_comma() == 0)
            return;
        if (!Read_timeout_label(&channel.timeout_label) || Expect_comma() == 0) return;
    }
    // The time-out is tested first because it implies a flow pin; testing flow first would choose
    // sro@f and lose the time-out. Each mask again matches its bit: 8 and "3", 16 and "4", 32 and
    // "5".
    if (channel.timeout != 0) {
        channel.mask = 8;
        channel.channel_bit = "3";
        channel.send_routine = "sro@t";
    } else if (flow) {
        channel.mask = 16;
        channel.channel_bit = "4";
        channel.send_routine = "sro@f";
    } else {
        channel.mask = 32;
        channel.channel_bit = "5";
        channel.send_routine = "Serout";
    }
    Compile_output_items(channel);
}

}  // namespace quarlo
