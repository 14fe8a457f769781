/*
 * Reads array elements, STR operands and bracketed item lists from the source line, and spells
 * element names and character literals for the assembler. The readers share the cursor in
 * Source.Current_line and move it past what they accept. An array element is loaded by putting the
 * cursor back to the operand's start, so that the expression compiler's hook reads the index
 * again. The bool readers return false to make their callers stop the statement.
 */
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"

#include "statements/assign/Str_operand.h"

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "writer/Constant_loaders.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_parser.h"

namespace quarlo {

void Load_w_low_byte(uint32_t value) { Load_w_constant(std::to_string(value & 255u)); }

void Load_array_operand(const Line_operand& operand, int32_t kind, const std::string& target) {
    Source.Current_line.cursor = operand.start;
    const bool word = operand.kind == Kind_word_array;
    const Value_compiler& load = word ? Factor_hooks.Load_word_array_element : Factor_hooks.Load_byte_array_element;
    if (load) {
        load(kind, target, 0);
        // An operand marked closed_after_index still has its ")" to be read after the load; it is
        // consumed here or reported as missing.
        if (!operand.closed_after_index) return;
        if (Peek_char() == ')') Source.Current_line.cursor += 1;
        else Report_error_code(Error_close_paren);
        return;
    }
    Report_error(Error_text, std::string("Internal compiler error: ") +
                                 (word ? "Load_word_array_element" : "Load_byte_array_element") + " not yet built");
    Get_rest_of_statement();
}

bool Read_str_length(int most, int& length) {
    length = most;
    if (Peek_char() != '\\') return true;
    Source.Current_line.cursor += 1;
    Line_operand n;
    if (!Read_line_operand(n)) return false;
    if (n.kind != Kind_constant) {
        Report_error_code(Error_str_constant_length);
        return false;
    }
    const uint32_t value = n.value().bits;
    // The compare is unsigned, so a negative constant is refused as a very large number. With most
    // = 8, \1 to \8 pass, and \0 and \9 are reported.
    if (value < 1 || value > static_cast<uint32_t>(most)) {
        Report_error(Error_text, "STR length must be from 1 to " + std::to_string(most));
        return false;
    }
    length = static_cast<int>(value);
    return true;
}

bool Read_str_operand(Str_operand& str) {
    Get_token();  // STR
    Peek_char();
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) {
        Report_error_code(Error_array_name_missing);
        return false;
    }
    Classify_operand(1, text);
    if (Symbols.Current_operand.kind != Kind_byte_array || Peek_char() == '[') {
        Report_error_code(Error_str_byte_array);
        return false;
    }
    str.array = Symbols.Current_operand.assembler_name;
    // For an array, bit_number carries the element count, which is also the length when no "\n"
    // follows the name.
    str.size = Symbols.Current_operand.bit_number;
    return Read_str_length(str.size, str.length);
}

void Compile_bracketed_items(bool (*item)()) {
    if (Expect_comma()) Compile_item_list(item);
}

void Compile_item_list(bool (*item)()) {
    if (!Expect_open_bracket()) return;
    Scanner.Argument_count = 0;
    while (true) {
        if (!item()) return;
        const char c = Peek_char();
        // The end of the statement leaves the loop too, so that a missing "]" is left to
        // Expect_close_bracket below.
        if (c == ']' || Is_statement_end(c)) break;
        if (!Next_list_item()) return;
    }
    if (!Expect_close_bracket(Peek_char())) return;
    Source.Current_line.cursor += 1;
    Check_end_of_statement();
}

std::string Assembler_char_literal(char c) {
    if (c == '\'') return "'\\''";
    if (c == '\\') return "'\\\\'";
    return std::string("'") + c + "'";
}

std::string Byte_array_element(const std::string& array, int i) {
    return i == 0 ? array : array + "#" + std::to_string(i);
}

}  // namespace quarlo
