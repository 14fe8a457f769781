/*
 * Reads the bracketed index after an array's name and reduces it to one text, kind and bit number
 * in the shared Symbols.Array_index record. A prescan of the expression picks the path: a constant
 * expression is folded to its decimal, a longer one stands as WREG, and a single operand is
 * classified by itself. Classifying the index overwrites the same Current_operand and Token_buffer
 * that describe the array, so the outer function saves them before the inner one runs and puts
 * them back after.
 */
#include "symbols/Array_index.h"

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Integer_operands.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Symbol_services.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

// An early return on an error comes before the index is assigned, so it keeps the defaults its
// caller set. The other paths must leave the cursor on the closing bracket, which the last test
// consumes.
void Read_index(int mode) {
    auto& index = Symbols.Array_index;
    auto& op = Symbols.Current_operand;
    auto& line = Source.Current_line;
    if (Peek_char() != '[') {
        Report_error(Error_open_bracket, "");
        return;
    }
    ++line.cursor;
    if (Peek_char() == ']') {
        Report_error(Error_value_missing, "");
        return;
    }
    Peek_token();
    // An index that starts with no word ("(", "-" ...) classifies nothing and
    // leaves the array itself in Current_operand: only a word is tested.
    const bool word = !Source.Token_buffer.empty();
    if (word) Classify_operand(1, Source.Token_buffer);
    if (word && (op.kind == Kind_byte_array || op.kind == Kind_word_array)) {
        Report_error(Error_text, "ARRAY variables not supported within ARRAY variables");
        return;
    }
    const int32_t operands = Symbol_prescan_expression();
    // A constant written as an expression, in parentheses or as a sign
    // before a named constant is the index it folds to, as written (past
    // the end, negative, past 32 bits alike).
    const char first = Peek_char();
    const bool folded_alone = first == '(' || ((first == '-' || first == '~') && Is_name_start(line.Upper_at(line.cursor + 1)));
    if (Symbol_hooks.Expression_is_constant && (operands > 1 || folded_alone)) {
        index.text = std::to_string(Symbol_evaluate_written_constant_expression());
        // The evaluation ends one past the bracket, so the cursor steps back for the test at the
        // end; it is unsigned and must not go below 0.
        if (line.cursor > 0) --line.cursor;
        index.kind = Kind_constant;
        index.bit_number = 0;
    } else if (operands > 1) {
        // A constant expression with a floating-point constant (1.5 + 1) is
        // no index either.
        if (Symbol_hooks.Expression_is_float_constant && Symbol_hooks.Expression_end > 0) {
            const auto end = static_cast<uint32_t>(Symbol_hooks.Expression_end - 1);
            // For [1.5 + 1 ] this takes the text up to the bracket; an end not past the cursor
            // gives an empty text instead of a wrapped length.
            std::string text = end > line.cursor ? line.upper.substr(line.cursor, end - line.cursor) : "";
            while (!text.empty() && Is_blank(text.back())) text.pop_back();
            Refused_float_constant(Kind_float_constant, text);
            return;
        }
        // Only mode 2 computes the index into W; the other modes jump to the bracket yet record
        // the same text and kind.
        if (mode == 2) {
            Symbol_compile_expression_into(Kind_wreg, "WREG", 0);
        } else if (Symbol_hooks.Expression_end > 0) {
            line.cursor = static_cast<uint32_t>(Symbol_hooks.Expression_end - 1);
        }
        index.text = "WREG";
        index.kind = Kind_expression_in_w;
        index.bit_number = 0;
    } else {
        Get_token_dot();
        if (Source.Token_buffer.empty()) {
            Report_error(Error_value_missing, "");
            return;
        }
        Classify_operand(1, Source.Token_buffer);
        if (Refused_float_constant(op.kind, Source.Token_buffer)) return;
        switch (op.kind) {
            case Kind_constant: case Kind_byte: case Kind_word: case Kind_dword: case Kind_float:
                index.kind = op.kind;
                // A signed number stands as written, as a SYMBOL of it does.
                index.text = op.kind == Kind_constant && Source.Token_buffer.starts_with('-') ? Source.Token_buffer
                                                                                               : op.assembler_name;
                break;
            case Kind_bit:
                index.kind = Kind_bit;
                index.bit_number = op.bit_number;
                index.text = op.assembler_name;
                break;
            default: break;
        }
    }
    if (Peek_char() == ']') ++line.cursor;
    else Report_error(Error_close_bracket, "");
}

}  // namespace

std::string Parse_array_index(int mode) {
    auto& op = Symbols.Current_operand;
    auto& line = Source.Current_line;
    const std::string saved_token = Source.Token_buffer;
    const std::string saved_name = op.assembler_name;
    const int32_t saved_kind = op.kind;
    const uint32_t saved_cursor = line.cursor;
    Symbols.Array_index = Array_index_record{};
    Read_index(mode);
    // Runs after errors too, so a peek never moves the cursor, though it reports the same errors.
    if (mode == 1) line.cursor = saved_cursor;
    op.kind = saved_kind;
    op.assembler_name = saved_name;
    Source.Token_buffer = saved_token;
    return Symbols.Array_index.text;
}

std::string Peek_array_index() { return Parse_array_index(1); }

}  // namespace quarlo
