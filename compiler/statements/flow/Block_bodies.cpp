/*
 * Defines the state shared by the block statements and counts nesting by object lifetime: each
 * Block_level that enters raises Depth until it is destroyed.
 */
#include "statements/flow/Block_bodies.h"

#include <string>

#include "source/Compile_state.h"
#include "source/Messages.h"

namespace quarlo {

Line_compiler_state Line_compiler;
Block_body_services Block_bodies;
Block_nesting_state Block_nesting;

Block_level::Block_level() {
    if (Block_nesting.Stopped) return;
    // Depth counts the levels already open: the 256th nested block enters at Depth 255, the 257th
    // is refused.
    if (Block_nesting.Depth >= Block_nesting_state::Max_depth) {
        Report_error(Error_text, "Blocks nested too deeply: more than " +
                                     std::to_string(Block_nesting_state::Max_depth) +
                                     " FOR, IF, WHILE or REPEAT blocks inside each other");
        Block_nesting.Stopped = true;
        Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
        return;
    }
    Block_nesting.Depth += 1;
    entered_ = true;
}

Block_level::~Block_level() {
    // A refused level never raised Depth, so lowering it would miscount the enclosing blocks.
    if (entered_) Block_nesting.Depth -= 1;
}

bool Is_block_end_word(std::string_view word) {
    return word == "ELSE" || word == "ENDIF" || word == "WEND" || word == "NEXT" || word == "UNTIL";
}

}  // namespace quarlo
