// What the block statements (FOR, IF, WHILE, REPEAT) need from the pass loop
// that compiles their bodies, and the line compiler's flags the statements
// read.
//
// The pass loop sits above the statements, so they reach it through the two
// functions of Block_bodies, which the pass loop installs (Pass_loop.cpp);
// see Pass_loop.h for what each does.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

// The line compiler's flags. The flow writers keep their copy of the
// line-label flags in Flow (Flow_writers.h): the pass loop sets
// Flow.Line_label_pending_flag before each line with text and
// Flow.Label_on_line_flag with Label_on_line_flag.
struct Line_compiler_state {
    uint8_t Statement_done_flag = 0;      // a label took the rest of the line
    uint8_t Label_on_line_flag = 0;       // the statement head defined a label (also in Flow)
    void reset() { *this = Line_compiler_state{}; }
};

extern Line_compiler_state Line_compiler;

// The pass loop's entries for a block body: Compile_pass for a body on the
// following lines, Compile_rest_of_line for a body on the same line.
struct Block_body_services {
    bool (*Compile_pass)() = nullptr;
    void (*Compile_rest_of_line)() = nullptr;
};

extern Block_body_services Block_bodies;

// ELSE, ENDIF, WEND, NEXT or UNTIL.
bool Is_block_end_word(std::string_view word);

// How deep the block statements (FOR, IF, WHILE, REPEAT) stand inside each
// other. Each body is compiled by a call inside its statement's own, so the
// depth is bounded: far above real programs and far below what the stack
// holds, also with the address sanitizer's larger frames. Past the bound the
// line gets one error and the rest of the pass is skipped (Stopped), so that
// no enclosing block reports as well.
struct Block_nesting_state {
    static constexpr int32_t Max_depth = 256;
    int32_t Depth = 0;
    bool Stopped = false;
    void reset() { *this = Block_nesting_state{}; }
};

extern Block_nesting_state Block_nesting;

// One level of block nesting for the life of a block statement; entered()
// is false when the statement stands past Max_depth (the error is given)
// or the pass was stopped, and the statement then compiles nothing.
class Block_level {
public:
    Block_level();
    ~Block_level();
    Block_level(const Block_level&) = delete;
    Block_level& operator=(const Block_level&) = delete;
    bool entered() const { return entered_; }

private:
    bool entered_ = false;
};

}  // namespace quarlo
