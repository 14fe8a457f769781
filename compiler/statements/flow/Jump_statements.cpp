#include "statements/flow/Jump_statements.h"

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "source/Text_utils.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {

// A 12-bit Call holds eight address bits: its destination lies in the lower
// half of a 512-word page, and a label in an upper half would be called 256
// words lower.
void Refuse_upper_half_call(std::string_view word, const std::string& target) {
    Refuse_at_assembly_when("((" + target + ") & 256) != 0", word, target, "it lies in the upper half of a code page");
}

// Before a plain Call on a device whose page bits pick its page: where the
// code before it may have left them on another page (a library routine's
// call, a CALL or GOSUB, a jump a skip passed over: Page_bits_moved), they
// are set again for the Call's own page. After a skip instruction they
// cannot be (the skip passes over one instruction only): a warning says so.
void Set_page_bits_for_plain_call(std::string_view word) {
    if (!Short_jumps_need_page_bits() || !Instruction_trace.Page_bits_moved) return;
    if (Instruction_trace.Last_instruction_skips)
        return Report_warning(Warning_text, std::string(word) +
                                                " after a skip instruction calls with the page bits as the code "
                                                "before it left them, which may be another code page's: the skip "
                                                "passes over one instruction only, so they are not set again here");
    const std::string at = Page_jump_label();
    Emit_set_page(at);
    Emit_label_line(at);
}

// The raw text of GOTO (...) and CALL (...) (from after the bracket) and of
// SCALL (from the cursor): up to a statement end or ")", which is left at
// the cursor.
std::string Raw_text() {
    auto& line = Source.Current_line;
    std::string text;
    while (!line.At_end()) {
        const char c = line.Upper_at(line.cursor);
        if (Is_statement_end(c) || c == ')') break;
        text.push_back(c);
        line.cursor += 1;
    }
    return Trim_right(text);
}

// At "(": steps into the bracket (true); else false.
bool Open_raw_form() {
    if (Peek_char() != '(') return false;
    Source.Current_line.cursor += 1;
    return true;
}

// The text inside the bracket of GOTO (...) and CALL (...); the ")" is read.
std::string Raw_bracket_text() {
    std::string text = Raw_text();
    if (Peek_char() == ')') Source.Current_line.cursor += 1;
    return text;
}

// The debug record of a GOSUB: the return label's two bytes at
// DEBUG_STACK_ADDR + 2 x depth (when that array is declared), the depth
// counted up, the call, the return label.
void Debug_stack_call(const std::string& label) {
    ++Counters.Label_counter;
    const std::string back = "db@lb" + std::to_string(Counters.Label_counter);
    const bool wide = Core_16();
    Select_bank("DEBUG_STACK");
    if (Writer_variable_known("DEBUG_STACK_ADDR")) {
        Emit_clrc();
        Emit_rlf_w("DEBUG_STACK");
        Emit_addlw(std::to_string(Variable_address("DEBUG_STACK_ADDR")));
        if (wide) {
            Emit_movwf("FSR0L");
            Emit_clrf("FSR0H");
        } else {
            Emit_movwf("FSR");
        }
        Emit_movlw(back + " & 255");
        if (wide) {
            Emit_movwf("POSTINC0");
        } else {
            Emit_movwf("INDF");
            Emit_incf_f("FSR");
        }
        Emit_movlw(back + " >> 8");
        Emit_movwf(wide ? "INDF0" : "INDF");
    }
    Emit_incf_f("DEBUG_STACK");
    Emit_call(label);
    Emit_label_line(back);
}

}  // namespace

std::string Next_unique_label() {
    ++Counters.Label_counter;
    return "Pb@lb" + std::to_string(Counters.Label_counter);
}

std::string Place_unique_label() {
    std::string label = Next_unique_label();
    Emit_label(label);
    return label;
}

void Compile_goto() {
    if (Open_raw_form()) {
        const std::string target = Raw_bracket_text();
        Note_assembler_target(target);
        Refuse_target_in_another_page("GOTO", target);
        Emit_goto(target);
        return;
    }
    Emit_line_label();
    Get_token();
    const std::string label = Source.Token_buffer;
    if (label.empty()) return Report_error(Error_missing, "LABEL");
    Find_label(1, label);
    // After a user's skip instruction the skip guards one instruction only;
    // a jump that needs page bits or a return to bank 0 is more than one.
    const bool after_skip = Instruction_trace.Last_instruction_skips;
    const uint32_t before = Instruction_trace.Instruction_count;
    Reset_bank();
    Emit_jump(label);
    if (after_skip && Instruction_trace.Instruction_count - before > 1)
        Report_warning(Warning_text, "GOTO after a skip instruction is more than one instruction here, and the "
                                     "skip passes over only the first. GOTO (" + label +
                                     ") is a one-instruction jump to a label in the same code page");
}

void Compile_gosub() {
    Emit_line_label();
    Get_token();
    const std::string label = Source.Token_buffer;
    if (label.empty()) return Report_error(Error_missing, "LABEL");
    Find_label(1, label);
    if (Writer_core() == Core_12bit) {
        Writer_declare_gosub_stack_12();
        Request_routine("Gosub_required");
        // The library's stack push reads S@STP in bank 0; the return comes
        // back in bank 0 too.
        Reset_bank();
        Note_transfer(Transfer::call, label);
        Emit_line("\tGosub " + label);
        return;
    }
    if (Writer_variable_known("DEBUG_STACK")) return Debug_stack_call(label);
    Emit_call(label);
}

void Compile_call(int mode) {
    if (mode == 0) {
        // SCALL: a plain Call of the text as written, in brackets or not.
        std::string target;
        if (Open_raw_form()) {
            target = Raw_bracket_text();
        } else {
            Peek_char();
            target = Raw_text();
        }
        if (target.empty()) return Report_error(Error_missing, "LABEL");
        Note_assembler_target(target);
        Note_hardware_call_12("SCALL", target);
        Set_page_bits_for_plain_call("SCALL");
        if (Writer_core() == Core_12bit) Refuse_upper_half_call("SCALL", target);
        // A plain Call reaches the code page it stands in only (every page
        // on the 16-bit core, whose Call holds the whole address).
        Refuse_target_in_another_page("SCALL", target);
        Emit_plain_call(target);
        return;
    }
    if (Open_raw_form()) {
        const std::string target = Raw_bracket_text();
        Note_assembler_target(target);
        Note_hardware_call_12("CALL", target);
        Emit_plain_call(target);
        return;
    }
    Peek_char();
    const std::string target = Raw_text();
    Note_assembler_target(target);
    Note_hardware_call_12("CALL", target);
    if (Writer_core() == Core_12bit) Refuse_upper_half_call("CALL", target);
    Emit_call(target);
}

}  // namespace quarlo
