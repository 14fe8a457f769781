// Conversion macro statements: a statement word such as BYTE_WORD followed by
// arguments is written as a call of the library macro of the same name in
// lower case with the arguments as written, e.g.
//     byte_word MyByte, MyWord   ->   "\tbyte_word MyByte, MyWord"
// except that a one-letter name of the program is written as the assembler
// file names it ("word_byte W, B" -> "\tword_byte _W, _B").
// The macros end in bank 0, so bank 0 is taken as selected afterwards. A
// move into or out of a WORD or DWORD variable that a RAM bank end splits
// is written as byte moves on the names of its bytes (the macros reach the
// bytes by offset from the first). On the 16-bit core a conversion
// statement requests Register_moves_required, for which the library
// writes the macros.
#pragma once

#include <array>
#include <string_view>

namespace quarlo {

// The requirement flag of the 16-bit library's register-move macros.
inline constexpr std::string_view Register_moves_required = "Register_moves_required";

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

// The conversion macro words in their order, each with its writer.
struct Conversion_word {
    std::string_view word;
    void (*emit)();
};
inline constexpr std::array<Conversion_word, 29> Conversion_words = {{
    {"NUM_WREG", Emit_num_wreg},     {"NUM_BYTE", Emit_num_byte},       {"NUM_WORD", Emit_num_word},
    {"NUM_BIT", Emit_num_bit},       {"BYTE_WREG", Emit_byte_wreg},     {"BYTE_BYTE", Emit_byte_byte},
    {"BYTE_WORD", Emit_byte_word},   {"BYTE_BIT", Emit_byte_bit},       {"WORD_WREG", Emit_word_wreg},
    {"WORD_BYTE", Emit_word_byte},   {"WORD_WORD", Emit_word_word},     {"WORD_BIT", Emit_word_bit},
    {"BIT_WREG", Emit_bit_wreg},     {"BIT_BYTE", Emit_bit_byte},       {"BIT_WORD", Emit_bit_word},
    {"BIT_BIT", Emit_bit_bit},       {"WREG_BYTE", Emit_wreg_byte},     {"WREG_WORD", Emit_wreg_word},
    {"WREG_BIT", Emit_wreg_bit},     {"NUM_DWORD", Emit_num_dword},     {"BYTE_DWORD", Emit_byte_dword},
    {"WORD_DWORD", Emit_word_dword}, {"BIT_DWORD", Emit_bit_dword},     {"WREG_DWORD", Emit_wreg_dword},
    {"DWORD_WREG", Emit_dword_wreg}, {"DWORD_BYTE", Emit_dword_byte},   {"DWORD_WORD", Emit_dword_word},
    {"DWORD_DWORD", Emit_dword_dword}, {"DWORD_BIT", Emit_dword_bit},
}};

}  // namespace quarlo
