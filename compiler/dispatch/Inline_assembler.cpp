#include "dispatch/Inline_assembler.h"

#include <string>

#include "dispatch/Device_statements.h"
#include "writer/Bank_selection.h"
#include "writer/Handler_context.h"
#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "source/Source_loader.h"

namespace quarlo {

namespace {

void End_of_line() {
    auto& line = Source.Current_line;
    line.cursor = static_cast<uint32_t>(line.length);
}

bool Remarks_on() { return Settings.File_markers_flag != 0; }

}  // namespace

void Compile_asm_line() {
    std::string text = Source.Raw_line;
    if (const std::size_t at = text.find('@'); at != std::string::npos) text[at] = ' ';
    Note_user_flow(text);
    Emit_line(text);
    Note_user_instruction(text);
    Note_assembler_config(text);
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
                Reset_bank();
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
                Note_user_flow(Source.Raw_line);
                Emit_line(Source.Raw_line);
                Note_user_instruction(Source.Raw_line);
                Note_assembler_config(Source.Raw_line);
            }
        }
        Compile.Line_index += 1;
    }
    // The pass loop's own step lands on the line after the block.
    if (Compile.Line_index >= count && Compile.Line_index > 0) Compile.Line_index -= 1;
    End_of_line();
}

}  // namespace quarlo
