#include "dispatch/Statement_dispatcher.h"

#include <string>

#include "dispatch/Dispatch_table.h"
#include "source/Compile_state.h"
#include "source/Instruction_trace.h"
#include "source/Messages.h"
#include "writer/Tris_shadows.h"

namespace quarlo {

// A statement that changed a 12-bit TRIS or OPTION shadow without putting
// it into effect (an operation worked in place, INC, SWAP, a run-time bit)
// has it put into effect at its end, where its roads have joined.
//
// A skip instruction of the program's own (DECFSZ, BTFSS, SKPZ, an ASM
// block's or an '@' line's) passes over one instruction: a statement right
// after it that writes more than one is warned about on its own line (a
// block statement's after its body, which it has read by then; GOTO says so
// itself, naming its one-instruction form).
void Compile_statement() {
    const bool after_skip = Instruction_trace.Last_instruction_skips;
    const uint32_t before = Instruction_trace.Instruction_count;
    const int32_t line = Source.Source_line_number + 1;
    const std::string file = Source.Current_file_name;
    const bool states_own = Source.Statement_word == "GOTO";
    Dispatch_statement();
    Put_changed_shadows_into_effect();
    if (after_skip && !states_own && Instruction_trace.Instruction_count - before > 1)
        Report_warning_on_line(line, file,
                               "This statement after a skip instruction is more than one instruction, and the skip "
                               "passes over only the first. After a skip write one instruction (GOTO (label) is "
                               "one), or test with IF");
}

}  // namespace quarlo
