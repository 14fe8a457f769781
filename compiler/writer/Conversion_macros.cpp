#include "writer/Conversion_macros.h"

#include <string>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"

namespace quarlo {

namespace {

// "\t" + macro + " " + the rest of the statement as written; the arguments
// are neither tested nor declared, and no bank is selected for them. The
// library's macros end in bank 0.
void Emit_conversion_macro(std::string_view macro) {
    Get_rest_of_statement();
    Emit_line("\t" + std::string(macro) + " " + Source.Token_buffer);
    Bank.Current_bank = 0;
}

}  // namespace

void Emit_num_wreg() { Emit_conversion_macro("num_wreg"); }
void Emit_num_byte() { Emit_conversion_macro("num_byte"); }
void Emit_num_word() { Emit_conversion_macro("num_word"); }
void Emit_num_bit() { Emit_conversion_macro("num_bit"); }
void Emit_byte_wreg() { Emit_conversion_macro("byte_wreg"); }
void Emit_byte_byte() { Emit_conversion_macro("byte_byte"); }
void Emit_byte_word() { Emit_conversion_macro("byte_word"); }
void Emit_byte_bit() { Emit_conversion_macro("byte_bit"); }
void Emit_word_wreg() { Emit_conversion_macro("word_wreg"); }
void Emit_word_byte() { Emit_conversion_macro("word_byte"); }
void Emit_word_word() { Emit_conversion_macro("word_word"); }
void Emit_word_bit() { Emit_conversion_macro("word_bit"); }
void Emit_bit_wreg() { Emit_conversion_macro("bit_wreg"); }
void Emit_bit_byte() { Emit_conversion_macro("bit_byte"); }
void Emit_bit_word() { Emit_conversion_macro("bit_word"); }
void Emit_bit_bit() { Emit_conversion_macro("bit_bit"); }
void Emit_wreg_byte() { Emit_conversion_macro("wreg_byte"); }
void Emit_wreg_word() { Emit_conversion_macro("wreg_word"); }
void Emit_wreg_bit() { Emit_conversion_macro("wreg_bit"); }
void Emit_num_dword() { Emit_conversion_macro("num_dword"); }
void Emit_byte_dword() { Emit_conversion_macro("byte_dword"); }
void Emit_word_dword() { Emit_conversion_macro("word_dword"); }
void Emit_bit_dword() { Emit_conversion_macro("bit_dword"); }
void Emit_wreg_dword() { Emit_conversion_macro("wreg_dword"); }
void Emit_dword_wreg() { Emit_conversion_macro("dword_wreg"); }
void Emit_dword_byte() { Emit_conversion_macro("dword_byte"); }
void Emit_dword_word() { Emit_conversion_macro("dword_word"); }
void Emit_dword_dword() { Emit_conversion_macro("dword_dword"); }
void Emit_dword_bit() { Emit_conversion_macro("dword_bit"); }

}  // namespace quarlo
