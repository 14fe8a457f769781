/*
 * Lets the symbol code evaluate expressions and ask about the crystal, device and ports without
 * depending on the code that supplies them. Each Symbol_ function calls its installed hook or,
 * with none, a fallback: a one-operand reader here or the settings record. The readers share
 * Read_single_operand, and callers count on the cursor it leaves one past the ending character.
 * Results beyond the return value travel in Symbols.Current_operand and, for the pre-scan, in
 * Symbol_hooks.
 */
#include "symbols/Symbol_services.h"

#include <cstdio>
#include <cstdlib>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "symbols/Settings_record.h"
#include "source/Scanner.h"
#include "symbols/Variable_table.h"

namespace quarlo {

// Holds the pre-scan's results beside the hooks, so reset() drops both together, and each fallback
// pre-scan overwrites the results of the one before.
Symbol_services Symbol_hooks;

namespace {

// Reads one operand at the cursor: an optional '(' and ')', an optional
// leading '-' or '~', a number text or a name. Leaves the cursor one past
// the character that ended the operand. Returns the word read and its sign.
std::string Read_single_operand(char& sign) {
    auto& line = Source.Current_line;
    sign = 0;
    Peek_char();
    const bool parenthesis = line.Upper_at(line.cursor) == '(';
    if (parenthesis) {
        ++line.cursor;
        Peek_char();
    }
    const char c = line.Upper_at(line.cursor);
    if (c == '-' || c == '~') {
        sign = c;
        ++line.cursor;
    }
    Get_token_dot();
    std::string word = Source.Token_buffer;
    // A ')' is taken only when this operand opened the parenthesis; otherwise it belongs to the
    // surrounding text and counts as the ending character.
    if (parenthesis && Peek_char() == ')') ++line.cursor;
    Peek_char();
    // The ending character is stepped over unconditionally, so callers find it at cursor - 1:
    // after "(5)+1" that is the '+'.
    ++line.cursor;
    return word;
}

// The first character decides before the dot does: "1.5" and ".5" are floats, while a name with a
// bit such as PORTB.0 is not.
bool Is_float_text(const std::string& word) {
    return !word.empty() && (Is_number_start(word[0]) || word[0] == '.') && word.find('.') != std::string::npos;
}

}  // namespace

int32_t Evaluate_constant_expression_simple() {
    char sign = 0;
    const std::string word = Read_single_operand(sign);
    uint32_t value = 0;
    int32_t kind = Kind_constant;
    if (word.empty()) {
        Report_error(Error_text, "Value Expected");
    } else if (Is_number_start(word[0]) || word[0] == '.') {
        value = Evaluate_constant(word);
        if (Is_float_text(word)) kind = Kind_float_constant;
    } else if (Lookup_variable(1, word)) {
        value = static_cast<uint32_t>(Symbols.Current_operand.address);
    }
    // Unsigned arithmetic keeps the extremes defined: "-1" becomes 0xFFFFFFFF and returns as -1,
    // and negating 2147483648 cannot overflow.
    if (sign == '-') value = 0u - value;
    if (sign == '~') value = ~value;
    // Set last, because the lookup above fills Current_operand with the entry it found.
    Symbols.Current_operand.kind = kind;
    return static_cast<int32_t>(value);
}

double Evaluate_float_expression_simple() {
    char sign = 0;
    const std::string word = Read_single_operand(sign);
    double value = 0;
    if (word.empty()) {
        Report_error(Error_text, "Value Expected");
    } else if (Is_number_start(word[0]) || word[0] == '.') {
        value = std::strtod(word.c_str(), nullptr);
    } else if (Lookup_variable(1, word)) {
        const auto& op = Symbols.Current_operand;
        // A float constant keeps its value as text in assembler_name, so this must be read before
        // that field is overwritten below.
        value = op.kind == Kind_float_constant ? std::strtod(op.assembler_name.c_str(), nullptr) : op.address;
    }
    if (sign == '-') value = -value;
    char text[32];
    // The text is rounded to single precision and seven significant digits, 3.14159265 giving
    // "3.141593"; the returned double is not rounded.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(value)));
    Symbols.Current_operand.assembler_name = text;
    return value;
}

int32_t Prescan_expression_simple() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    // Reading the operand replaces the token as well as moving the cursor, so both are saved here
    // and put back before returning.
    const std::string saved_token = Source.Token_buffer;
    char sign = 0;
    const std::string word = Read_single_operand(sign);
    Symbol_hooks.Expression_end = static_cast<int32_t>(line.cursor);
    uint8_t is_float = Is_float_text(word) ? 1 : 0;
    if (!is_float && !word.empty() && Is_name_start(word[0])) {
        const int32_t index = Find_variable_entry(Prefix_short_name(word));
        if (index >= 0 && Symbols.Variable_table[static_cast<size_t>(index)].kind == Kind_float_constant) is_float = 1;
    }
    Symbol_hooks.Expression_is_float_constant = is_float;
    // Stays 0 even for a plain number such as 12.
    Symbol_hooks.Expression_is_constant = 0;
    const char after = line.Upper_at(line.cursor - 1);
    // 2 stands for more than one operand, not an exact count: "A+B" and "A+B+C" both give 2. An
    // '=' ends the expression instead of joining a second operand.
    const int32_t count = Is_operator_char(after) && after != '=' ? 2 : 1;
    line.cursor = start;
    Source.Token_buffer = saved_token;
    return count;
}

int32_t Symbol_evaluate_constant_expression() {
    if (Symbol_hooks.Evaluate_constant_expression_bits)
        return static_cast<int32_t>(Symbol_hooks.Evaluate_constant_expression_bits());
    // Going through uint32_t keeps the low 32 bits: 4294967295 returns as -1 and 4294967297 as 1.
    return static_cast<int32_t>(static_cast<uint32_t>(Symbol_evaluate_written_constant_expression()));
}

int64_t Symbol_evaluate_written_constant_expression() {
    return Symbol_hooks.Evaluate_constant_expression ? Symbol_hooks.Evaluate_constant_expression()
                                                     : Evaluate_constant_expression_simple();
}

double Symbol_evaluate_float_expression() {
    return Symbol_hooks.Evaluate_float_expression ? Symbol_hooks.Evaluate_float_expression()
                                                  : Evaluate_float_expression_simple();
}

int32_t Symbol_prescan_expression() {
    return Symbol_hooks.Prescan_expression ? Symbol_hooks.Prescan_expression() : Prescan_expression_simple();
}

void Symbol_compile_expression_into(int32_t kind, std::string_view name, int32_t bit) {
    if (Symbol_hooks.Compile_expression_into) return Symbol_hooks.Compile_expression_into(kind, name, bit);
    Symbol_prescan_expression();
    // Expression_end is one past the ending character, so one less puts the cursor on it. The test
    // keeps an end of 0 from becoming -1 and wrapping to a huge unsigned cursor.
    if (Symbol_hooks.Expression_end > 0)
        Source.Current_line.cursor = static_cast<uint32_t>(Symbol_hooks.Expression_end - 1);
}

int32_t Symbol_xtal() { return Symbol_hooks.Xtal ? Symbol_hooks.Xtal() : Settings.XTAL; }

std::string Symbol_device_name() {
    return Symbol_hooks.Device_name ? Symbol_hooks.Device_name() : Settings.Device_name;
}

bool Symbol_port_a_present() {
    if (Symbol_hooks.Port_a_present) return Symbol_hooks.Port_a_present();
    return Settings.Port_a_present != 0;
}

bool Symbol_port_c_present() {
    if (Symbol_hooks.Port_c_present) return Symbol_hooks.Port_c_present();
    return Settings.Port_c_present != 0;
}

// Letters are compared in upper case; the 12-bit shadows pass the fifth character of a register
// name, so "TRISC" asks for 'C'.
bool Symbol_port_present(char letter) {
    if (letter == 'A') return Symbol_port_a_present();
    if (letter == 'C') return Symbol_port_c_present();
    return Port_present(letter);
}

}  // namespace quarlo
