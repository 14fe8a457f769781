// Assembler text in the BASIC source, copied into the output unchanged.
//
//   @ instruction         one assembler line: the rest of the line after a
//   S_ASM instruction     blank, so that the assembler reads it as an
//                         instruction, never as a label
//   ASM                   the lines up to ENDASM are copied as written;
//   ...                   ASM and ENDASM return the bank tracking to bank 0,
//   ENDASM                ASM- and ENDASM- leave it as it is. With REMARKS
//                         on, "; Start of Inline Code." and
//                         "; End of Inline Code." frame the block.
// The lines are read as the instructions they are (Instruction_trace.h):
// the skip and count traces and a handler's record see them as they see the
// compiler's own. A block's labels are noted in pass 2 (pass 1 compiles no
// block), so that a BASIC jump to one is told how to reach it.
// A __CONFIG or CONFIG line among them feeds the watchdog record
// (Note_assembler_config).
#pragma once

namespace quarlo {

void Compile_asm_line();
void Compile_asm_block();

}  // namespace quarlo
