// The 29 assembler macros of the 12-bit library file, in writing order:
//   tris_wreg_byte tris_byte_wreg tris_num_byte tris_num_bit   TRIS through shadows
//   set@page f@call f@jump                                     page-safe jumps
//   gosub                                                      call through the return stack
//   s@b r@b                                                    bank selection through FSR
//   wreg_byte ... word_word                                    19 typed moves
// Their text depends on the present ports, WATCHDOG, the program-memory
// size M (page bit 9 from 1024 words, bit 10 from 2048) and ACTUAL_BANKS.
// Macro definitions count no library words.
//
// A backward page-safe call or jump into page 0 clears the page bits with
// bcf, not with clrf STATUS, so a carry passed to the callee survives.
#pragma once

namespace quarlo {

void Write_library_macros_12();

// The single macros (each writes its whole definition).
void Write_tris_macros_12();
void Write_set_page_macro_12();
void Write_f_call_macro_12();
void Write_f_jump_macro_12();
void Write_gosub_macro_12();
void Write_select_bank_macros_12();
void Write_typed_move_macros_12();

}  // namespace quarlo
