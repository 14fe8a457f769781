#include "writer/Conversion_macros.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "writer/Bank_selection.h"
#include "writer/Requirement_flags.h"
#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "symbols/Operand_classification.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"

namespace quarlo {

namespace {

bool Is_argument_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '#' || c == '@';
}

// True when an operand may start after the text written so far: at the
// start, or after a comma, an opening parenthesis or an operator. So "%"
// after an operand stays the assembler's remainder and "$" alone its
// location counter.
bool Operand_may_start(const std::string& written) {
    const size_t last = written.find_last_not_of(" \t");
    if (last == std::string::npos) return true;
    return std::string_view(",(+-*/&|^~<>=!").find(written[last]) != std::string_view::npos;
}

// The length of a number written in a form the assembler does not read
// ($1234, %1010, 0b1010) at the start of the text, or 0.
size_t Basic_number_length(const std::string& written, std::string_view text) {
    const std::string upper = To_upper(text.substr(0, std::min<size_t>(text.size(), 40)));
    const bool prefixed = (upper[0] == '$' || upper[0] == '%') && Operand_may_start(written);
    const bool binary = upper.starts_with("0B");
    if (!prefixed && !binary) return 0;
    const size_t prefix = binary ? 2 : 1;
    const size_t length = Number_text_length(upper);
    if (length <= prefix) return 0;
    // "0B12X" is a name-like word, not a number.
    if (length < upper.size() && Is_argument_name_char(upper[length])) return 0;
    return length;
}

// The arguments as written, except what the assembler would read otherwise:
// a one-letter variable, constant or alias B is "_B" in the assembler file
// (so that it never meets the assembler's own W, F or the header's names),
// and a number written $1234, %1010 or 0b1010 is written in decimal. Text
// inside double quotes stays as it is.
std::string Assembler_arguments(const std::string& text) {
    std::string result;
    bool quoted = false;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') quoted = !quoted;
        if (!quoted) {
            if (const size_t length = Basic_number_length(result, std::string_view(text).substr(at))) {
                result += std::to_string(Evaluate_constant(To_upper(text.substr(at, length))));
                at += length;
                continue;
            }
        }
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

// The arguments split at their commas, each without its outer blanks.
std::vector<std::string> Argument_list(const std::string& text) {
    std::vector<std::string> list;
    std::string current;
    int depth = 0;
    auto close = [&] {
        const size_t first = current.find_first_not_of(" \t");
        const size_t last = current.find_last_not_of(" \t");
        list.push_back(first == std::string::npos ? "" : current.substr(first, last - first + 1));
        current.clear();
    };
    for (const char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            close();
            continue;
        }
        current.push_back(c);
    }
    close();
    return list;
}

// The bytes of a WORD or DWORD variable named by an argument, low byte
// first; unknown (Known() false) when the argument names no variable of
// that width.
Variable_layout Argument_layout(const std::string& argument, int width) {
    return Layout_of(To_upper(argument), width);
}

// The first name in an argument that is more than a name (an expression
// such as "SW + 1") of a variable or array whose bytes a bank end splits,
// or "". The macro would reach such a variable by address arithmetic, which
// names the wrong byte past the bank end.
std::string Split_variable_in_expression(const std::string& argument) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (const char c : argument + " ") {
        if (c == '"') quoted = !quoted;
        if (!quoted && Is_argument_name_char(c)) {
            word.push_back(c);
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    // A plain name is taken by its bytes' names (or is a byte itself).
    if (words.size() == 1 && words[0].size() == Trim(argument).size()) return "";
    for (const std::string& name : words) {
        if (std::isdigit(static_cast<unsigned char>(name[0])) != 0) continue;
        // A whole array, or a variable, part or array element.
        Variable_layout layout = Layout_of_array(To_upper(name));
        if (layout.Size() == 0) layout = Layout_of(To_upper(name));
        if (layout.Size() > 1 && layout.Known() && !layout.Contiguous()) return name;
    }
    return "";
}

// The operands of a register move: what its source is, what it writes.
enum class Move_operand { constant, wreg, byte, word, dword, bit };

// The bytes of an operand kind (0 for W, a constant and a bit).
int Width_of(Move_operand kind) {
    switch (kind) {
        case Move_operand::byte: return 1;
        case Move_operand::word: return 2;
        case Move_operand::dword: return 4;
        default: return 0;
    }
}

// A move into a WORD or DWORD whose bytes a bank end splits (or from one)
// cannot go through the macro, which reaches each byte by offset from the
// first: it is written as byte moves on each byte's own name, the high
// bytes first, so W ends as the macro leaves it. True when written.
bool Write_split_move(Move_operand source, Move_operand target, std::vector<std::string> arguments) {
    const int width = Width_of(target);
    if (width < 2) return false;
    // A named BIT (or bit alias) stands for its register and bit number,
    // which the assembler's #Define gives the macro as two arguments.
    if (source == Move_operand::bit && arguments.size() == 2) {
        const int32_t entry = Find_variable_entry(Prefix_short_name(To_upper(arguments[0])));
        if (entry < 0 || Symbols.Variable_table[static_cast<size_t>(entry)].kind != Kind_bit) return false;
        const Variable_entry& bit = Symbols.Variable_table[static_cast<size_t>(entry)];
        arguments = {bit.base_name, std::to_string(bit.bit_number), arguments[1]};
    }
    const size_t source_count = source == Move_operand::bit ? 2 : source == Move_operand::wreg ? 0 : 1;
    if (arguments.size() != source_count + 1) return false;
    const Variable_layout to = Argument_layout(arguments.back(), width);
    if (!to.Known()) return false;
    const int source_width = Width_of(source);
    Variable_layout from;
    if (source_width >= 2) {
        from = Argument_layout(arguments[0], source_width);
        if (!from.Known()) return false;
    }
    if (to.Contiguous() && (source_width < 2 || from.Contiguous())) return false;
    for (int k = width - 1; k >= 0; --k) {
        const std::string byte = to.Name_of_byte(static_cast<size_t>(k));
        if (source == Move_operand::constant) {
            const std::string value = Assembler_arguments(arguments[0]);
            Emit_line("\tnum_byte (((" + value + ") >> " + std::to_string(8 * k) + ") & 255), " + byte);
        } else if (source_width >= 2 && k < source_width) {
            Emit_line("\tbyte_byte " + from.Name_of_byte(static_cast<size_t>(k)) + ", " + byte);
        } else if (k > 0) {
            Emit_line("\tnum_byte 0, " + byte);
        } else if (source == Move_operand::byte) {
            Emit_line("\tbyte_byte " + Assembler_arguments(arguments[0]) + ", " + byte);
        } else if (source == Move_operand::bit) {
            Emit_line("\tbit_byte " + Assembler_arguments(arguments[0]) + "," + Assembler_arguments(arguments[1]) +
                      ", " + byte);
        } else {
            Emit_line("\twreg_byte " + byte);
        }
    }
    return true;
}

// "\t" + macro + " " + the rest of the statement as written (one-letter
// names as the assembler knows them); the arguments are neither tested nor
// declared, and no bank is selected for them. The library's macros end in
// bank 0.
void Emit_conversion_macro(std::string_view macro, Move_operand source, Move_operand target) {
    Get_rest_of_statement();
    // The 16-bit library writes its register moves only for a program that
    // uses them.
    if (Core_16()) Request_routine(Register_moves_required);
    // The macros select banks by the assembler variable ram_bank. When a
    // user's own instruction left the bank unknown, the 16-bit core's
    // macros take -1 (no bank): they select the bank of every banked
    // operand and end with BSR set to 0; on the other cores bank 0 is
    // selected first, so ram_bank is right for them.
    if (Bank.Current_bank == Unknown_bank) {
        if (Core_16()) Emit_line("ram_bank = -1");
        else Reset_bank();
    }
    const std::vector<std::string> arguments = Argument_list(Source.Token_buffer);
    for (const std::string& argument : arguments)
        if (const std::string name = Split_variable_in_expression(argument); !name.empty()) {
            Report_error(Error_text,
                         "'" + name + "' lies across a RAM bank end: a register move takes it by its name alone");
            return;
        }
    if (!Write_split_move(source, target, arguments))
        Emit_line("\t" + std::string(macro) + " " + Assembler_arguments(Source.Token_buffer));
    Bank.Current_bank = 0;
}

}  // namespace

void Emit_num_wreg() { Emit_conversion_macro("num_wreg", Move_operand::constant, Move_operand::wreg); }
void Emit_num_byte() { Emit_conversion_macro("num_byte", Move_operand::constant, Move_operand::byte); }
void Emit_num_word() { Emit_conversion_macro("num_word", Move_operand::constant, Move_operand::word); }
void Emit_num_bit() { Emit_conversion_macro("num_bit", Move_operand::constant, Move_operand::bit); }
void Emit_byte_wreg() { Emit_conversion_macro("byte_wreg", Move_operand::byte, Move_operand::wreg); }
void Emit_byte_byte() { Emit_conversion_macro("byte_byte", Move_operand::byte, Move_operand::byte); }
void Emit_byte_word() { Emit_conversion_macro("byte_word", Move_operand::byte, Move_operand::word); }
void Emit_byte_bit() { Emit_conversion_macro("byte_bit", Move_operand::byte, Move_operand::bit); }
void Emit_word_wreg() { Emit_conversion_macro("word_wreg", Move_operand::word, Move_operand::wreg); }
void Emit_word_byte() { Emit_conversion_macro("word_byte", Move_operand::word, Move_operand::byte); }
void Emit_word_word() { Emit_conversion_macro("word_word", Move_operand::word, Move_operand::word); }
void Emit_word_bit() { Emit_conversion_macro("word_bit", Move_operand::word, Move_operand::bit); }
void Emit_bit_wreg() { Emit_conversion_macro("bit_wreg", Move_operand::bit, Move_operand::wreg); }
void Emit_bit_byte() { Emit_conversion_macro("bit_byte", Move_operand::bit, Move_operand::byte); }
void Emit_bit_word() { Emit_conversion_macro("bit_word", Move_operand::bit, Move_operand::word); }
void Emit_bit_bit() { Emit_conversion_macro("bit_bit", Move_operand::bit, Move_operand::bit); }
void Emit_wreg_byte() { Emit_conversion_macro("wreg_byte", Move_operand::wreg, Move_operand::byte); }
void Emit_wreg_word() { Emit_conversion_macro("wreg_word", Move_operand::wreg, Move_operand::word); }
void Emit_wreg_bit() { Emit_conversion_macro("wreg_bit", Move_operand::wreg, Move_operand::bit); }
void Emit_num_dword() { Emit_conversion_macro("num_dword", Move_operand::constant, Move_operand::dword); }
void Emit_byte_dword() { Emit_conversion_macro("byte_dword", Move_operand::byte, Move_operand::dword); }
void Emit_word_dword() { Emit_conversion_macro("word_dword", Move_operand::word, Move_operand::dword); }
void Emit_bit_dword() { Emit_conversion_macro("bit_dword", Move_operand::bit, Move_operand::dword); }
void Emit_wreg_dword() { Emit_conversion_macro("wreg_dword", Move_operand::wreg, Move_operand::dword); }
void Emit_dword_wreg() { Emit_conversion_macro("dword_wreg", Move_operand::dword, Move_operand::wreg); }
void Emit_dword_byte() { Emit_conversion_macro("dword_byte", Move_operand::dword, Move_operand::byte); }
void Emit_dword_word() { Emit_conversion_macro("dword_word", Move_operand::dword, Move_operand::word); }
void Emit_dword_dword() { Emit_conversion_macro("dword_dword", Move_operand::dword, Move_operand::dword); }
void Emit_dword_bit() { Emit_conversion_macro("dword_bit", Move_operand::dword, Move_operand::bit); }

}  // namespace quarlo
