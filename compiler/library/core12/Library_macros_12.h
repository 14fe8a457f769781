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

#include <array>
#include <cstdint>
#include <string_view>

namespace quarlo {

void Write_library_macros_12();

// A TRIS macro and the library words one call of it assembles to (the block
// of the port it names). The routine writers write a macro call through
// Macro_line, which counts these words.
struct Tris_macro {
    std::string_view name;
    uint32_t words;
};
inline constexpr Tris_macro Tris_wreg_byte{"tris_wreg_byte", 2};
inline constexpr Tris_macro Tris_byte_wreg{"tris_byte_wreg", 1};
inline constexpr Tris_macro Tris_num_byte{"tris_num_byte", 3};
inline constexpr Tris_macro Tris_num_bit{"tris_num_bit", 3};
inline constexpr std::array<Tris_macro, 4> Tris_macros = {Tris_wreg_byte, Tris_byte_wreg, Tris_num_byte, Tris_num_bit};

// Writes the call "\tname operands" and counts the macro's words.
void Macro_line(const Tris_macro& macro, std::string_view operands);

// The single macros (each writes its whole definition).
void Write_tris_macros_12();
void Write_set_page_macro_12();
void Write_f_call_macro_12();
void Write_f_jump_macro_12();
void Write_gosub_macro_12();
void Write_select_bank_macros_12();
void Write_typed_move_macros_12();

}  // namespace quarlo
