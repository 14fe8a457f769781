// Conversion macro statements: a statement word such as BYTE_WORD followed by
// arguments is written as a call of the library macro of the same name in
// lower case with the arguments exactly as written, e.g.
//     byte_word MyByte, MyWord   ->   "\tbyte_word MyByte, MyWord"
// The macros end in bank 0, so bank 0 is taken as selected afterwards.
#pragma once

namespace quarlo {

void Emit_num_wreg();
void Emit_num_byte();
void Emit_num_word();
void Emit_num_bit();
void Emit_byte_wreg();
void Emit_byte_byte();
void Emit_byte_word();
void Emit_byte_bit();
void Emit_word_wreg();
void Emit_word_byte();
void Emit_word_word();
void Emit_word_bit();
void Emit_bit_wreg();
void Emit_bit_byte();
void Emit_bit_word();
void Emit_bit_bit();
void Emit_wreg_byte();
void Emit_wreg_word();
void Emit_wreg_bit();
void Emit_num_dword();
void Emit_byte_dword();
void Emit_word_dword();
void Emit_bit_dword();
void Emit_wreg_dword();
void Emit_dword_wreg();
void Emit_dword_byte();
void Emit_dword_word();
void Emit_dword_dword();
void Emit_dword_bit();

}  // namespace quarlo
