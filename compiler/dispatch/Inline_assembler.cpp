#include "dispatch/Inline_assembler.h"

#include <algorithm>
#include <string>

#include "dispatch/Device_statements.h"
#include "writer/Bank_selection.h"
#include "writer/Handler_context.h"
#include "source/Compile_state.h"
#include "source/Instruction_trace.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Labels.h"
#include "symbols/Settings_record.h"
#include "source/Source_loader.h"
#include "source/Text_utils.h"

namespace quarlo {

namespace {

void End_of_line() {
    auto& line = Source.Current_line;
    line.cursor = static_cast<uint32_t>(line.length);
}

bool Remarks_on() { return Settings.File_markers_flag != 0; }

// A line of the program's own instructions: the handler record hears where
// it sends the program, the bank tracking what it does to the bank bits,
// the page-bit trace whether it writes them (Write_program_line), the
// watchdog record a __CONFIG or CONFIG line.
void Emit_program_line(const std::string& text) {
    // A label from column 0 ends the handler's own code after its return,
    // as a BASIC label does; a hardware handler's label stands on a line of
    // its own with the handler's saves after it, and the rest of its line
    // (an instruction, a comment) after them.
    if (Read_user_line(text).labelled) {
        const std::size_t end = std::min(text.find_first_of(" \t:;"), text.size());
        const std::string label = text.substr(0, end);
        const std::string upper = To_upper(label);
        if (Is_interrupt_handler_label(upper)) {
            Write_program_line(label);
            Note_label_for_interrupts(upper, label, true);
            std::string rest = text.substr(end);
            if (rest.starts_with(':')) rest.erase(0, 1);
            if (rest.find_first_not_of(" \t") != std::string::npos) Emit_program_line("\t" + rest);
            return;
        }
        Note_label_for_interrupts(upper, label, false);
    }
    Write_program_line(text);
    Note_assembler_config(text);
}

// The label a line of a block defines: its first word, from column 0, when
// the assembler does not read that word as its own.
void Note_block_label(const std::string& text) {
    if (!Read_user_line(text).labelled) return;
    const std::size_t end = text.find_first_of(" \t:;");
    Note_assembler_label(text.substr(0, end));
}

// ENDASM's return to bank 0, which a skip the block ends with would guard
// in place of the statement after ENDASM: warned about on the ENDASM line.
void Reset_bank_after_block() {
    const bool after_skip = Instruction_trace.Last_instruction_skips;
    const uint32_t before = Instruction_trace.Instruction_count;
    Reset_bank();
    if (after_skip && Instruction_trace.Instruction_count != before)
        Report_warning(Warning_text, "The ASM block ends in a skip instruction, which passes over the return to bank 0 "
                                     "that ENDASM writes, not over the statement after ENDASM. Select bank 0 in the "
                                     "block before the skip, or end the block with ENDASM-");
}

}  // namespace

void Compile_asm_line() {
    // The statement word ('@', or S_ASM written out) gives way to a blank:
    // the assembler reads the rest of the line as an instruction, never as
    // a label.
    const std::string& raw = Source.Raw_line;
    const std::size_t after = std::min<std::size_t>(Source.Current_line.cursor, raw.size());
    Emit_program_line(" " + raw.substr(after));
    End_of_line();
}

void Compile_asm_block() {
    auto& line = Source.Current_line;
    const std::size_t count = Source.Work_buffer.size();
    while (Compile.Line_index < count) {
        if (Read_source_line()) {
            line.cursor = 0;
            Get_token();
            const std::string word = Source.Token_buffer;
            if (word == "ASM") {
                if (Remarks_on()) Emit_line("; Start of Inline Code.");
                Reset_bank();
            } else if (word == "ASM-") {
                if (Remarks_on()) Emit_line("; Start of Inline Code. No Bank Reset.");
            } else if (word == "ENDASM") {
                Reset_bank_after_block();
                if (Remarks_on()) Emit_line("; End of Inline Code.");
                break;
            } else if (word == "ENDASM-") {
                if (Remarks_on()) Emit_line("; End of Inline Code. No Bank Reset.");
                break;
            } else if (word == "FILE_REF") {
                // The loader's file marker, not program text: a block that
                // runs to the end of a file still gets its end marker.
                Compile_file_ref();
            } else {
                if (Compile.Pass_number == 2) Note_block_label(Source.Raw_line);
                Emit_program_line(Source.Raw_line);
            }
        }
        Compile.Line_index += 1;
    }
    // The pass loop's own step lands on the line after the block.
    if (Compile.Line_index >= count && Compile.Line_index > 0) Compile.Line_index -= 1;
    End_of_line();
}

}  // namespace quarlo
