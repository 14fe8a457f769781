// The pass loop and the line compiler.
//
// Compile_pass reads the work buffer line by line from Line_index on and
// hands each line with text to Compile_line, which compiles the statements of
// the line (several, separated by ":"). Scan_statement_head reads each
// statement's first word and deals on the spot with what only the head shows:
// an "@" assembler line, a label definition, a macro header. The block
// statements (FOR, IF, WHILE, REPEAT) call Compile_pass and Compile_line again
// for their bodies, so nested blocks nest as calls:
//
//   body on the following lines: raise Line_index by 1 and call Compile_pass;
//     it returns, from pass 2 on, at the first line that leaves ELSE, ENDIF,
//     WEND, NEXT or UNTIL in Statement_word, with Line_index on that line and
//     the cursor right after the word.
//   body on the same line: move the cursor to the first non-blank and call
//     Compile_line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "statements/flow/Block_bodies.h"

namespace quarlo {

// The statement dispatcher the line compiler calls, as a replaceable hook
// (tests record the statements it receives). Default: Compile_statement.
struct Line_compiler_services {
    std::function<void()> Compile_statement;
    void reset() { *this = Line_compiler_services{}; }
};

extern Line_compiler_services Line_compiler_hooks;

// The words that are a whole statement head by themselves, in the order
// tried. A ":" right after one of them separates statements.
bool Is_statement_head_word(std::string_view word);

// One pass over the work buffer from Line_index on. False only in pass 2
// when it stopped at a block word (Misplaced_block_flag set).
bool Compile_pass();
// The statements of the current line from the cursor on.
void Compile_line();
// The same for statements that continue a line already begun (the body of a
// one-line block after its condition): the line's error record is kept, so
// the line still reports one error at most.
void Compile_rest_of_line();
// Reads the head of the statement that begins at `start`.
void Scan_statement_head(uint32_t start);
// After a statement: ':' when the next non-blank character is ":" (left
// unread); otherwise the cursor moves to the end of the line and 0 is
// returned.
char Next_statement_on_line();

}  // namespace quarlo
