// The statement dispatcher: hands each statement to the compiler of its word.
//
// STAND-IN: this unit is the interim dispatcher. It honours the pass gate
// (only DEVICE and the interrupt-handler statements act in pass 1), leaves
// the block words ELSE, ENDIF, WEND, NEXT and UNTIL for the pass loop, skips
// comments and INCLUDE lines, writes the FILE_REF markers, and reports every
// other statement word as not yet supported. The full dispatcher replaces it.
#pragma once

namespace quarlo {

// Compiles the statement whose word is in Statement_word; the cursor stands
// behind the word.
void Compile_statement();

}  // namespace quarlo
