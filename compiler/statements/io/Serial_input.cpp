/*
 * Compiles the serial receive statements and their function forms into library calls. Each form
 * fills an Input_channel with the receive routine, its requirement flag and mask, and any time-out
 * or parity label. The statements then pass the channel through an item list, while the functions
 * receive one byte and store it in their target. Optional arguments are read before the first
 * item, because a time-out swaps the routine that the items will call. The parsers share the
 * cursor of Source.Current_line and its token buffer, and a false return ends the statement.
 */
#include "statements/io/Serial_input.h"
#include "statements/Statement_operands.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_prescan.h"
#include "statements/io/Input_items.h"
#include "statements/io/Output_items.h"
#include "statements/io/Serial_output.h"
#include "statements/io/Pin_commands.h"

namespace quarlo {

namespace {

// ---- RSIN ---------------------------------------------------------------------------

// The 12-bit rsin2 takes its time-out from PP3:PP3H: RSIN_TIMEOUT in ms.
void Load_rsin_timeout_12() {
    // The mask cuts the setting to the 16 bits that PP3:PP3H can hold, so 65535 passes unchanged
    // and 65536 would load 0.
    Load_word_constant(std::to_string(static_cast<uint32_t>(Settings.RSIN_TIMEOUT) & 0xFFFF), "PP3");
}

// The channel without a time-out. Time_rsin later replaces the routine, flag and mask if the
// source gives a label.
Input_channel Rsin_channel(bool twelve_bit, const char* routine) {
    Input_channel channel;
    channel.routine = routine;
    channel.routine_flag = "Rsin_required";
    channel.mask = 128;
    channel.twelve_bit = twelve_bit;
    return channel;
}

// Turns an untimed channel into a timed one, so it has to run before an item or a receive step
// uses the channel. The 12-bit core gets its limit through the before_call hook; elsewhere only
// GEN and GENH are declared and nothing is loaded here.
void Time_rsin(Input_channel& channel, const std::string& label, const char* timed) {
    channel.routine = timed;
    channel.routine_flag = "Rsinto_required";
    channel.mask = 64;
    channel.timeout = true;
    channel.timeout_label = label;
    if (channel.twelve_bit) {
        Declare_system_variables({"PP3", "PP3H"});
        channel.before_call = Load_rsin_timeout_12;
    } else {
        Declare_system_variables({"GEN", "GENH"});
    }
}

// Items separated by commas up to the end of the statement.
void Compile_item_list(Input_channel& channel, const Input_item_forms& forms) {
    // The loop ends at the first item that fails, at the end of the statement, or when no further
    // argument can be read.
    Scanner.Argument_count = 0;
    while (true) {
        if (!Compile_input_item(channel, forms)) return;
        if (At_statement_end()) return;
        if (!Next_argument()) return;
    }
}

// Items between "[" (already passed) and "]", then the end of the statement.
void Compile_bracketed_list(Input_channel& channel, const Input_item_forms& forms) {
    Scanner.Argument_count = 0;
    while (true) {
        if (!Compile_input_item(channel, forms)) return;
        const char c = Peek_char();
        // A list without its "]" also leaves the loop here, at the end of the statement or line,
        // so that the bracket check below refuses it: "[A, B" stops after B and fails there.
        if (c == ']' || Is_statement_end(c) || Source.Current_line.At_end()) break;
        if (!Next_list_item()) return;
    }
    if (!Expect_close_bracket(Peek_char())) return;
    // The check above only looks at the bracket, so the cursor is moved past it before the end of
    // the statement is tested.
    Source.Current_line.cursor += 1;
    Check_end_of_statement();
}

// The order is fixed: pin check, declarations, optional label, items. The label comes before the
// items because it decides which routine each of them receives through.
void Compile_rsin_form(bool twelve_bit) {
    Emit_line_label();
    if (!Declared_pin_present(Settings.RSIN_PIN, "RSIN_PIN")) return;
    Warn_if_pin_analogue(Settings.RSIN_PIN);
    Declare_system_variables({"PP0", "PP0H", "PP1", "PP1H"});
    Input_channel channel = Rsin_channel(twelve_bit, "Rsin");
    if (Peek_char() == '{') {
        std::string label;
        if (!Read_braced_label(&label)) return;
        Time_rsin(channel, label, "Rsin2");
        if (Expect_comma() == 0) return;
    }
    Input_item_forms forms;
    // The 12-bit core gets neither STR nor number items; both are switched off together.
    forms.str = !twelve_bit;
    forms.numbers = !twelve_bit;
    Compile_item_list(channel, forms);
}

// After the function word: ", {label}" or nothing. A label without its
// braces (", label") is "'{' missing".
bool Function_timeout(std::string* label) {
    // Three outcomes: ", {Lost}" returns the label, ", Lost" is reported when Lost is a known
    // label, and anything else succeeds with an empty label, which the caller takes as no
    // time-out.
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    if (Peek_char() == ',') {
        line.cursor += 1;
        if (Peek_char() == '{') return Read_braced_label(label);
        Peek_token();
        if (Find_label(0, Source.Token_buffer) == 1) {
            Report_error_code(Error_open_brace);
            return false;
        }
    }
    // Whatever follows was not a time-out, so the comma is given back for the code that reads on
    // from here.
    line.cursor = start;
    label->clear();
    return true;
}

// The function has no item list: one receive step on the channel, then the byte goes to the target
// given by kind, name and bit.
void Rsin_function_form(bool twelve_bit, int32_t kind, const std::string& name, int32_t bit) {
    Emit_line_label();
    if (!Declared_pin_present(Settings.RSIN_PIN, "RSIN_PIN")) return;
    Warn_if_pin_analogue(Settings.RSIN_PIN);
    Declare_system_variables({"PP0", "PP0H", "PP1", "PP1H"});
    Input_channel channel = Rsin_channel(twelve_bit, "rsin");
    std::string label;
    if (!Function_timeout(&label)) return;
    if (!label.empty()) Time_rsin(channel, label, "rsin2");
    Receive_step(channel);
    Store_received_function_byte(channel, kind, name, bit);
}

// ---- HRSIN and HSERIN ------------------------------------------------------------------

bool Input_has_usart() {
    if (Device.ONBOARD_UART != 0) return true;
    Report_error_code(Error_no_usart);
    return false;
}

// HRSIN calls HRsin and HRsin2, HSERIN Hrsin and Hrsin2 (one routine: the
// assembler reads labels without regard to case). With HSERIAL_PARITY the
// receive routine counts the parity bits in PP4, and that DECLARE may stand
// anywhere in the program: every USART receive declares PP4, as HRSOUT does.
Input_channel Usart_channel(const char* routine) {
    Declare_system_variable("PP4");
    Input_channel channel;
    channel.routine = routine;
    channel.routine_flag = "Hrsin_required";
    channel.mask = 2;
    channel.copy_to_pp1 = true;
    return channel;
}

// Appends to the routine name, so HRsin becomes HRsin2 and Hrsin becomes Hrsin2. It may run only
// once for a channel, as a second call would append another 2.
void Time_usart(Input_channel& channel, const std::string& label) {
    channel.routine += "2";
    channel.routine_flag = "Hrsin_timeout_required";
    channel.mask = 1;
    channel.timeout = true;
    channel.timeout_label = label;
}

// Independent of the time-out: it leaves the routine, flag and mask alone, so it can come before
// or after Time_usart.
void Parity_label(Input_channel& channel, const std::string& label) {
    Declare_system_variable("PP4");
    Request_routine("Hserial_parity_required");
    channel.parity = true;
    channel.parity_label = label;
}

// A statement's time-out is a WORD of milliseconds, held to the range of
// RSIN_TIMEOUT. The cursor on the time-out, which stays unread. False after
// the report.
bool Timeout_in_range() { return Constant_argument_in_range("Time-out", 0, 65535); }

// The time limit into GEN:GENH (a WORD). False after a report.
bool Load_usart_time() {
    Declare_system_variables({"GEN", "GENH"});
    // The range check must come first, while the argument is still unread; a constant that is
    // refused emits no load.
    return Timeout_in_range() && Load_argument_word("GEN", "time-out");
}

// "{time, label[, parity label]}" or "{parity label}", the cursor on "{".
bool Read_usart_braces(Input_channel& channel) {
    // The first token decides the form. If it is a known label, as in "{Bad}", it is the parity
    // label and nothing else may follow; otherwise, as in "{500, Lost, Bad}", it starts the time,
    // the time-out label and an optional parity label.
    auto& line = Source.Current_line;
    line.cursor += 1;
    Peek_char();
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (!first.empty() && Find_label(0, first) == 1) {
        Get_token();
        Parity_label(channel, first);
    } else {
        // Tested before Load_usart_time, so a refused argument leaves no load code behind.
        if (Argument_is_computed()) {
            Report_error_code(Error_comma_missing);
            return false;
        }
        if (!Load_usart_time()) return false;
        std::string label;
        if (Expect_comma() == 0 || !Read_timeout_label(&label)) return false;
        Time_usart(channel, label);
        // Only a comma announces the third argument; without one the brace must close next.
        if (Peek_char() == ',') {
            line.cursor += 1;
            Peek_char();
            Get_token();
            const std::string parity = Source.Token_buffer;
            if (parity.empty() || Find_label(0, parity) != 1) {
                Report_error(Error_text, "Must be a label for PARITY error to jump to");
                return false;
            }
            Parity_label(channel, parity);
        }
    }
    // Both forms meet here, so a surplus argument after either is reported as a missing brace.
    if (Peek_char() != '}') {
        Report_error_code(Error_close_brace);
        return false;
    }
    line.cursor += 1;
    return true;
}

// SERIN and HSERIN after their fixed arguments: [parity label,] [time,
// label,] "[". The time is loaded by load_time. False after a report.
bool Optional_arguments(Input_channel& channel, bool (*load_time)(), void (*timed)(Input_channel&),
                        void (*parity)(Input_channel&, const std::string&)) {
    // The two statements share this grammar and differ in the three functions passed in. "[" at
    // once means no options; "Bad, [" gives parity only; "500, Lost, [" gives a time-out only;
    // "Bad, 500, Lost, [" gives both. On success the cursor is past the bracket.
    auto& line = Source.Current_line;
    if (Peek_char() == '[') {
        line.cursor += 1;
        return true;
    }
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Find_label(0, word) == 1) {
        Get_token();
        parity(channel, word);
        if (Expect_comma() == 0) return false;
        // With the parity label read, a bracket ends the options; anything else has to be a time
        // and its label.
        if (Peek_char() == '[') {
            line.cursor += 1;
            return true;
        }
    }
    std::string label;
    if (!load_time() || Expect_comma() == 0 || !Read_timeout_label(&label)) return false;
    // The label is stored before timed is called because Usart_timed reads it back from the
    // channel.
    channel.timeout = true;
    channel.timeout_label = label;
    timed(channel);
    if (Expect_comma() == 0) return false;
    return Expect_open_bracket() != 0;
}

// ---- SERIN ------------------------------------------------------------------------------

bool Load_serin_time() { return Timeout_in_range() && Load_argument_word("GEN3", "time-out"); }

// Picks the timed routine by the untimed one already in the channel, so a flow pin must have been
// handled before this runs. With flow control Srin@f becomes Srin@ft; without it Serin becomes
// Srin@t.
void Time_serin(Input_channel& channel) {
    if (channel.routine == "Srin@f") {
        channel.routine = "Srin@ft";
        channel.routine_flag = "Srin_ft_required";
        channel.mask = 4;
    } else {
        channel.routine = "Srin@t";
        channel.routine_flag = "Srin_t_required";
        channel.mask = 8;
    }
}

// Only records the label; PP4 is already declared by Compile_serin, and no parity routine is
// requested.
void Serin_parity(Input_channel& channel, const std::string& label) {
    channel.parity = true;
    channel.parity_label = label;
}

// Fits Time_usart to the signature Optional_arguments expects. The label is copied first, since
// Time_usart takes it by reference and writes to the same field.
void Usart_timed(Input_channel& channel) {
    const std::string label = channel.timeout_label;
    Time_usart(channel, label);
}

}  // namespace

void Compile_rsin() { Compile_rsin_form(false); }
void Compile_rsin_12bit() { Compile_rsin_form(true); }

void Rsin_function(int32_t kind, const std::string& name, int32_t bit) { Rsin_function_form(false, kind, name, bit); }
void Rsin_function_12bit(int32_t kind, const std::string& name, int32_t bit) {
    Rsin_function_form(true, kind, name, bit);
}

void Compile_hrsin() {
    // Tested before the line label, so a device without a USART gets the report and no code from
    // this statement.
    if (!Input_has_usart()) return;
    Emit_line_label();
    Declare_system_variables({"PP0", "PP0H", "PP1", "PP1H"});
    Input_channel channel = Usart_channel("HRsin");
    if (Peek_char() == '{') {
        if (!Read_usart_braces(channel)) return;
        if (Expect_comma() == 0) return;
    }
    Compile_item_list(channel, Input_item_forms{});
}

void Hrsin_function(int32_t kind, const std::string& name, int32_t bit) {
    if (!Input_has_usart()) return;
    Emit_line_label();
    Declare_system_variables({"PP0", "PP0H", "PP1", "PP1H"});
    Input_channel channel = Usart_channel("HRsin");
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    bool braces = false;
    // The comma is consumed only if a brace follows it. Otherwise the cursor returns to the start
    // and the function receives without a limit or parity label.
    if (Peek_char() == ',') {
        line.cursor += 1;
        braces = Peek_char() == '{';
    }
    if (braces) {
        if (!Read_usart_braces(channel)) return;
    } else {
        line.cursor = start;
    }
    Receive_step(channel);
    Store_received_function_byte(channel, kind, name, bit);
}

// Arguments are read in source order and loaded as they are read: pin, flow pin, mode, options,
// then the bracketed items.
void Compile_serin() {
    Emit_line_label();
    if (Core_16()) Declare_system_variables({"GENL", "GEN2L"});
    Declare_system_variables({"GPR", "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "PP0", "PP0H", "PP1", "PP1H",
            "PP4", "PP5",
                 "PP5H"});
    Request_routine("Serin_required");
    Input_channel channel;
    channel.routine = "Serin";
    channel.routine_flag = "Serin_required";
    channel.mask = 32;
    if (!Read_routine_pin(0, Pin_number_kinds::all)) return;
    if (Peek_char() == '\\') {
        Source.Current_line.cursor += 1;
        if (!Read_routine_pin(1, Pin_number_kinds::all)) return;
        Request_routine("Srin_f_required");
        // Set before the options are read, because Time_serin compares this name to choose between
        // its two timed routines.
        channel.routine = "Srin@f";
        channel.routine_flag = "Srin_f_required";
        channel.mask = 16;
    }
    if (Expect_comma() == 0 || !Constant_argument_in_range("Mode", 0, 65535)) return;
    // This only peeks at the mode, so it must stand before the load that consumes it.
    Warn_on_serial_mode_word("SERIN");
    if (!Load_argument_word("PP5", "mode")) return;
    if (Expect_comma() == 0) return;
    if (!Optional_arguments(channel, Load_serin_time, Time_serin, Serin_parity)) return;
    Compile_bracketed_list(channel, Input_item_forms{});
}

void Compile_hserin() {
    if (!Input_has_usart()) return;
    Declare_system_variables({"PP0", "PP0H", "PP1", "PP1H"});
    // Requested ahead of the options, so it holds even when a time-out replaces the flag in the
    // channel.
    Request_routine("Hrsin_required");
    Emit_line_label();
    Input_channel channel = Usart_channel("Hrsin");
    if (!Optional_arguments(channel, Load_usart_time, Usart_timed, Parity_label)) return;
    Compile_bracketed_list(channel, Input_item_forms{});
}

}  // namespace quarlo
