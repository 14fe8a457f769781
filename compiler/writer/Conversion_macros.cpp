#include "writer/Conversion_macros.h"

#include <cctype>
#include <string>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "symbols/Operand_classification.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {

bool Is_argument_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '#' || c == '@';
}

// The arguments as written, except the names the assembler knows by another
// name: a one-letter variable, constant or alias B is "_B" in the assembler
// file (so that it never meets the assembler's own W, F or the header's
// names). Text inside double quotes stays as it is.
std::string Assembler_arguments(const std::string& text) {
    std::string result;
    bool quoted = false;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') quoted = !quoted;
        if (quoted || !Is_argument_name_char(c)) {
            result.push_back(c);
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && Is_argument_name_char(text[end])) ++end;
        const std::string word = text.substr(at, end - at);
        const std::string upper = To_upper(word);
        const std::string stored = Prefix_short_name(upper);
        if (stored != upper && Find_variable_entry(stored) >= 0) result.push_back('_');
        result += word;
        at = end;
    }
    return result;
}

// "\t" + macro + " " + the rest of the statement as written (one-letter
// names as the assembler knows them); the arguments are neither tested nor
// declared, and no bank is selected for them. The library's macros end in
// bank 0.
void Emit_conversion_macro(std::string_view macro) {
    Get_rest_of_statement();
    // The 16-bit core's macros select banks by the assembler variable
    // ram_bank. When a user's own instruction left the bank unknown, -1 (no
    // bank) makes them select the bank of every banked operand and end
    // with BSR set to 0.
    if (Writer_core() == Core_16bit && Bank.Current_bank == Unknown_bank) Emit_line("ram_bank = -1");
    Emit_line("\t" + std::string(macro) + " " + Assembler_arguments(Source.Token_buffer));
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
