// Assembler text in the BASIC source, copied into the output unchanged.
//
//   @ instruction         one assembler line: the '@' becomes a blank
//   ASM                   the lines up to ENDASM are copied as written;
//   ...                   ASM and ENDASM return the bank tracking to bank 0,
//   ENDASM                ASM- and ENDASM- leave it as it is. With REMARKS
//                         on, "; Start of Inline Code." and
//                         "; End of Inline Code." frame the block.
// A __CONFIG or CONFIG line among them feeds the watchdog record
// (Note_assembler_config).
#pragma once

namespace quarlo {

void Compile_asm_line();
void Compile_asm_block();

}  // namespace quarlo
