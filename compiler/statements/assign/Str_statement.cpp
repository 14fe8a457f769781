/*
 * Compiles an assignment that fills a BYTE array at run time by emitting moves into its elements,
 * each addressed by its own assembler name. The target is classified first and its name and
 * element count are kept. A loop then takes the comma-separated items one at a time and emits the
 * code for each before reading the next. Characters and single values share one running position
 * that is checked against the count, while a copy from another array bounds itself by both sizes.
 * An error ends the statement at once, with the code for earlier items already emitted.
 */
#include "statements/assign/Str_statement.h"

#include <algorithm>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/assign/Str_operand.h"

namespace quarlo {

namespace {

// STR source [\ length] after the word STR: copies the source's elements
// 0 to length - 1 into the destination. The length must fit both arrays
// (1 to the smaller count; that count when it is left out), so the copy
// never reads or writes past either array. The copy is written element by
// element: each element is then reached by its own name, wherever its RAM
// bank is. False after an error.
bool Copy_array(const std::string& destination, int destination_count) {
    Peek_char();
    Get_token_dot();
    const std::string source_text = Source.Token_buffer;
    if (source_text.empty()) {
        Report_error_code(Error_array_name_missing);
        return false;
    }
    Classify_operand(1, source_text);
    // A bracket after the name means a single element, and only a whole array can be the source.
    if (Symbols.Current_operand.kind != Kind_byte_array || Peek_char() == '[') {
        Report_error_code(Error_str_byte_array);
        return false;
    }
    const std::string source = Symbols.Current_operand.assembler_name;
    // For a BYTE array, bit_number carries the element count. A source of 8 and a destination of 5
    // give a most of 5.
    const int source_count = Symbols.Current_operand.bit_number;
    const int most = std::min(source_count, destination_count);
    int length = most;
    if (!Read_str_length(most, length)) return false;
    for (int i = 0; i < length; ++i) Move_byte(Byte_array_element(source, i), Byte_array_element(destination, i));
    return true;
}

}  // namespace

void Compile_str() {
    Declare_system_variable("PP7");
    Declare_system_variable("GEN4H");
    Emit_line_label();
    Peek_char();
    Get_token();
    const std::string name = Source.Token_buffer;
    if (name.empty()) return Report_error_code(Error_array_name_missing);
    Classify_operand(1, name);
    if (Symbols.Current_operand.kind != Kind_byte_array || Peek_char() == '[')
        return Report_error(Error_text, "Variable must be a BYTE array");
    // Name and count are copied out here because Copy_array classifies its source into the same
    // Symbols.Current_operand.
    const std::string array = Symbols.Current_operand.assembler_name;
    const int count = Symbols.Current_operand.bit_number;
    auto& line = Source.Current_line;
    if (Peek_char() != '=') return Report_error(Error_text, "Operator missing");
    line.cursor += 1;
    int position = 0;
    // Must pass before each use of position++: with a count of 3, positions 0 to 2 pass and a
    // fourth value is reported.
    const auto room = [&] {
        if (position < count) return true;
        Report_error(Error_text, "Too many values for the length of the ARRAY");
        return false;
    };
    for (;;) {
        const char c = Peek_char();
        if (Is_statement_end(c)) return Report_error_code(Error_value_missing);
        if (c == '"') {
            std::string text;
            if (!Read_quoted_text(text)) return;
            // W keeps a character while the text repeats it.
            char previous = '"';
            // The text "AAB" emits two loads and three stores.
            for (const char ch : text) {
                if (ch != previous) Emit_movlw(Assembler_char_literal(ch));
                previous = ch;
                if (!room()) return;
                Emit_movwf(Byte_array_element(array, position++));
            }
        } else {
            Line_operand x;
            // The token is read only to test for the word STR. For any other item the cursor goes
            // back here, so that the operand is read whole from its first character.
            const uint32_t at = line.cursor;
            Get_token();
            if (Source.Token_buffer == "STR") {
                if (!Copy_array(array, count)) return;
            } else {
                line.cursor = at;
                if (!Read_low_bits_operand(x)) return;
                if (!room()) return;
                const std::string element = Byte_array_element(array, position++);
                switch (x.kind) {
                    case Kind_byte:
                    case Kind_word:
                    case Kind_dword: Move_byte(x.name, element); break;
                    case Kind_bit: Move_bit_to_byte(x.name, x.bit, element); break;
                    // Only the low eight bits are kept: 300 is loaded as 44.
                    case Kind_constant: Load_byte_constant(std::to_string(Evaluate_constant(x.name) & 255u), element); break;
                    case Kind_float_constant: Load_byte_float_constant(x.name, element); break;
                    case Kind_float: Move_float_to_byte(x.name, element); break;
                    case Kind_byte_array:
                    case Kind_word_array: Load_array_operand(x, Kind_byte, element); break;
                    default: return Report_error(Error_unsupported_type, x.text);
                }
            }
        }
        if (Peek_char() != ',') break;
        if (Next_argument() == 0) return;
    }
    // Reached only when no comma follows an item, so leftover text after the last one is checked
    // here.
    Check_end_of_statement();
}

}  // namespace quarlo
