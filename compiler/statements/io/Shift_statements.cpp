/*
 * Compiles the synchronous shift statements into code that loads operands and calls the library
 * routines behind Sh@in and Sh@ot. Pins_and_mode comes first; then the count goes in W and the
 * data crosses in PP0, or PP0H:PP0 above 8 bits. Output items load PP0 and then call, while input
 * items call and then store PP0. Two shared states fix the order of steps: the source cursor,
 * which is moved back and forth around a bit count, and Symbols.Current_operand, which every
 * classification overwrites.
 */
#include "statements/io/Shift_statements.h"
#include "statements/Statement_operands.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "statements/assign/Array_elements.h"
#include "statements/io/Bus_statements.h"
#include "statements/io/Pin_commands.h"

namespace quarlo {

// From the operand readers of the memory statements (whose header's
// operand record is named as the pin readers' enum).
void Compile_item_list(bool (*item)());

namespace {

// One spelling of a mode and the number the routine gets for it in GPR; several spellings may
// share a number.
struct Mode_word {
    const char* word;
    int number;
};

// The numbers are built from bits: bit 0 is set for the LSB words, bit 1 for the POST words and
// bit 2 for _H, so LSBPOST_H is 1 + 2 + 4 = 7. A word ending in _L has the number of the bare
// word.
constexpr Mode_word Shin_modes[] = {
    {"MSBPRE", 0},   {"MSBPRE_L", 0},  {"LSBPRE", 1},    {"LSBPRE_L", 1},   {"MSBPOST", 2},   {"MSBPOST_L", 2},
    {"LSBPOST", 3},  {"LSBPOST_L", 3}, {"MSBPRE_H", 4},  {"LSBPRE_H", 5},   {"MSBPOST_H", 6}, {"LSBPOST_H", 7},
};
// Bit 0 has the opposite sense to the table above, being set for MSBFIRST. Bit 2 still marks _H,
// so MSBFIRST_H is 1 + 4 = 5.
constexpr Mode_word Shout_modes[] = {
    {"LSBFIRST", 0}, {"LSBFIRST_L", 0}, {"MSBFIRST", 1}, {"MSBFIRST_L", 1}, {"LSBFIRST_H", 4}, {"MSBFIRST_H", 5},
};

// Declarations, the two pins and the mode (into GPR) with the comma after
// it. False after a report.
template <size_t N>
bool Pins_and_mode(const Mode_word (&modes)[N], bool shin) {
    if (Core_16()) {
        Declare_system_variable("GENL");
        Declare_system_variable("GEN2L");
    }
    // The registers differ by core: a 12-bit core gets PP2H where the others get GEN2 and GEN2H.
    if (Core_12()) {
        Declare_system_variable("PP2H");
    } else {
        Declare_system_variable("GEN2");
        Declare_system_variable("GEN2H");
    }
    for (const char* name : {"GPR", "GEN", "GENH", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP3", "PP4"})
        Declare_system_variable(name);
    if (shin) Declare_system_variable("PP3H");
    Request_routine(shin ? "Shin_required" : "Shout_required");
    // The first argument numbers the pin, 0 for data and 1 for the clock below. Each pin must be
    // followed by a comma, and a failure ends the statement before a shift call is written.
    if (!Read_routine_pin(0, Pin_number_kinds::all) || Expect_comma() == 0) return false;
    // An empty mode, as in "SHIN P1, P2, , [X]", is caught before the argument reader runs; text
    // that the reader itself returns empty is caught further down.
    if (Is_statement_end(Peek_char()) || Peek_char() == ',') {
        Report_error_code(Error_value_missing);
        return false;
    }
    if (!Read_routine_pin(1, Pin_number_kinds::all) || Expect_comma() == 0) return false;
    Peek_char();
    // A mode written as a constant expression is the number it folds to.
    std::string word = Read_low_bits_argument_text();
    if (word.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    // -1 marks a word not found in the table. It cannot clash with a real mode, as the table
    // numbers start at 0 and the constant path masks to 0-255.
    int number = -1;
    for (const auto& m : modes)
        if (word == m.word) number = m.number;
    if (number < 0) {
        Classify_statement_operand(word);
        if (Symbols.Current_operand.kind != Kind_constant) {
            Report_error(Error_text, "Must be a CONSTANT declaration for the MODE");
            return false;
        }
        // GPR is loaded as a byte, so only the low byte of the constant counts: 5 stays 5 and 260
        // becomes 4.
        number = static_cast<int>(Constant_operand_value(Symbols.Current_operand).bits & 255u);
    }
    // The comma is consumed here, so the callers start right at the item list or at the bit count.
    Load_byte_constant(std::to_string(number), "GPR");
    return Expect_comma() != 0;
}

// A bit count at the cursor (after the backslash): a numeric constant from
// 0 to 255, the routine's count byte (0 moves no bit); a count above 16 is
// warned about. -1 after a report.
int Read_bit_count() {
    Peek_char();
    // A constant written as an expression is the number it folds to.
    std::string text = Read_low_bits_argument_text();
    if (!text.empty()) Classify_statement_operand(text);
    // Empty text is tested first because nothing was classified for it, and Current_operand would
    // still describe an earlier operand.
    if (text.empty() || Symbols.Current_operand.kind != Kind_constant) {
        Report_error(Error_text, "Must be a CONSTANT declaration for the amount of shifts");
        return -1;
    }
    // The whole value is checked, not its low byte (\256 is no count of 0).
    const uint32_t value = Constant_operand_value(Symbols.Current_operand).as_number();
    if (!Value_in_range("Shift count", value, 0, 255)) return -1;
    const int count = static_cast<int>(value);
    // Above 16 there is only a warning: \20 still returns 20 and is compiled, while \256 has
    // already been refused by the range check.
    if (value > 16) Report_warning(Warning_text, "Maximum amount of shifts is 16, you may need to split the variable");
    return count;
}

// An optional "\count" at the cursor; 8 when there is none, -1 after a report.
int Optional_bit_count() {
    // A written \0 returns 0, so callers must test for a result below 0, not for zero, to find a
    // failure.
    if (Peek_char() != '\\') return 8;
    Source.Current_line.cursor += 1;
    return Read_bit_count();
}

// Eight bits have their own entry: Sh@in becomes Sh@in8 and no count is loaded. Any other count is
// put in W directly before the call, so a value to be sent must already be in PP0; loading it
// later could overwrite W.
void Shift_call(const char* routine, int count) {
    if (count == 8) return Emit_call(std::string(routine) + "8");
    Load_w_constant(std::to_string(count));
    Emit_call(routine);
}

// The item at the cursor read without a report: an array element's
// classification and where the element ends.
struct Item_operand {
    std::string text;
    int32_t kind = 0;
    uint32_t start = 0;
};
// The end position is filled in for array elements only and stays 0 otherwise, so check the kind
// before using it as a cursor.
struct Item_look {
    Item_operand operand;
    uint32_t end = 0;  // the character after the element (array elements)
};

// Classifies the token, which overwrites Symbols.Current_operand. For an array the prescan finds
// where the element ends, so that a \count behind it can be read before code for the element is
// generated; the start position lets the caller come back to it.
Item_look Look_at_item() {
    Item_look look;
    Peek_char();
    look.operand.start = Source.Current_line.cursor;
    Peek_token();
    look.operand.text = Source.Token_buffer;
    // No word (a parenthesised constant): no element.
    if (look.operand.text.empty()) return look;
    Classify_operand(0, look.operand.text);
    look.operand.kind = Symbols.Current_operand.kind;
    if (look.operand.kind == Kind_byte_array || look.operand.kind == Kind_word_array) {
        Prescan_expression();
        look.end = static_cast<uint32_t>(Expressions.Expression_end);
    }
    return look;
}

// Writes out one 8-bit transfer per element, so three elements give three calls and no loop in the
// generated code. No \count is read here. PP0 holds a single element at a time, which is why input
// stores after each call and output loads before each.
bool Str_item(bool shin) {
    std::vector<std::string> elements;
    if (!Read_str_item(true, &elements)) return false;
    for (const std::string& element : elements) {
        if (shin) {
            Emit_call("Sh@in8");
            Move_byte("PP0", element);
        } else {
            Move_byte(element, "PP0");
            Emit_call("Sh@ot8");
        }
    }
    return true;
}

// PP0 (PP0H:PP0 for more than 8 bits) into the item variable by its kind.
void Store_shifted(const std::string& text, int count) {
    // Works on Symbols.Current_operand, so the caller must classify the variable just before. A
    // narrow target keeps what fits: a BYTE read with \12 gets the low 8 bits in PP0, and a BIT
    // gets bit 0. Wider targets take the whole word above 8 bits, else the byte converted to their
    // type.
    const auto& op = Symbols.Current_operand;
    const std::string& name = op.assembler_name;
    const bool word = count > 8;
    switch (op.kind) {
        case Kind_constant: return Move_byte("PP0", std::to_string(Constant_operand_value(op).bits & 255u));
        case Kind_byte: return Move_byte("PP0", name);
        case Kind_word: return word ? Move_word_to_word("PP0", name) : Move_byte_to_word("PP0", name);
        case Kind_dword: return word ? Move_word_to_dword("PP0", name) : Move_byte_to_dword("PP0", name);
        case Kind_float: return word ? Move_word_to_float("PP0", name) : Move_byte_to_float("PP0", name);
        case Kind_bit: return Copy_bit0_to_bit("PP0", name, op.bit_number);
        default: return Report_error(Error_unsupported_type, text);
    }
}

// The bits must be shifted in before they can be stored, yet the count stands behind the variable
// in the source. The target is therefore passed over, the count read and the call written, and
// only then is the store generated.
bool Shin_item() {
    if (Letters_at_cursor_are("STR")) return Str_item(true);
    auto& cursor = Source.Current_line.cursor;
    const Item_look look = Look_at_item();
    if (look.operand.kind == Kind_byte_array || look.operand.kind == Kind_word_array) {
        cursor = look.end;
        const int count = Optional_bit_count();
        if (count < 0) return false;
        // Remembers the place behind the count. For "A[I]\4" the order is: skip A[I], read 4,
        // write the call, return to compile the store into A[I], then go on after the 4.
        const uint32_t after = cursor;
        Shift_call("Sh@in", count);
        cursor = look.operand.start;
        Get_token_dot();
        Classify_operand(1, Source.Token_buffer);
        if (look.operand.kind == Kind_byte_array) {
            Store_byte_array_element(Kind_byte, "PP0", 0);
        } else {
            Declare_typed_system_variable(Kind_word, "PP0");
            Store_word_array_element(Kind_word, "PP0", 0);
        }
        cursor = after;
        return true;
    }
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    const int count = Optional_bit_count();
    if (count < 0) return false;
    Shift_call("Sh@in", count);
    // Classified only now, because reading the count classifies the count's constant and would
    // leave that in Current_operand for Store_shifted.
    Classify_operand(1, text);
    Store_shifted(text, count);
    return true;
}

// The item's value into PP0 (a WORD PP0H:PP0 for more than 8 bits).
void Load_shift_value(const std::string& text, int count) {
    // Like Store_shifted this reads Symbols.Current_operand. The count picks the width: the
    // constant 4660 is loaded whole for 12 bits, but as 4660 & 255 = 52 for 8. A BYTE or BIT is
    // widened to a word above 8 bits, so that PP0H is defined too.
    const auto& op = Symbols.Current_operand;
    const std::string& name = op.assembler_name;
    const bool word = count > 8;
    switch (op.kind) {
        case Kind_constant:
        case Kind_float_constant: {
            const uint32_t v = op.kind == Kind_constant ? Constant_operand_value(op).bits
                                                        : static_cast<uint32_t>(Float_text_to_integer(text));
            if (word) return Load_word_constant(std::to_string(v & 0xFFFFu), "PP0");
            return Load_byte_constant(std::to_string(v & 255u), "PP0");
        }
        case Kind_byte: return word ? Move_byte_to_word(name, "PP0") : Move_byte(name, "PP0");
        case Kind_word: return word ? Move_word_to_word(name, "PP0") : Move_byte(name, "PP0");
        case Kind_dword: return word ? Move_dword_to_word(name, "PP0") : Move_dword_to_byte(name, "PP0");
        case Kind_float: return word ? Move_float_to_word(name, "PP0") : Move_float_to_byte(name, "PP0");
        case Kind_bit:
            return word ? Move_bit_to_word(name, op.bit_number, "PP0") : Move_bit_to_byte(name, op.bit_number, "PP0");
        default: return Report_error(Error_unsupported_type, text);
    }
}

// An item is a computed expression, an array element or a single operand. In each case PP0 is
// loaded before Shift_call, which may use W for the count.
bool Shout_item() {
    if (Letters_at_cursor_are("STR")) return Str_item(false);
    auto& cursor = Source.Current_line.cursor;
    const char first = Peek_char();
    // Catches an empty item, as in "[A, , B]", before the expression and operand readers see it.
    if (first == ']' || first == ',' || Is_statement_end(first)) {
        Report_error_code(Error_value_missing);
        return false;
    }
    const uint32_t start = cursor;
    if (Argument_is_computed()) {
        // The count after a backslash before the next comma.
        auto& line = Source.Current_line;
        // The count decides whether the expression is compiled as a BYTE or a WORD, so it is
        // looked up ahead. For "A+B\12" the scan stops at the backslash, 12 is read, and the
        // cursor returns to A to compile the sum into PP0H:PP0. Without a backslash the count
        // stays 8.
        uint32_t at = start;
        while (line.Text_at(at) != '\\' && line.Text_at(at) != ',' && !Is_statement_end(line.Text_at(at))) ++at;
        int count = 8;
        uint32_t after = 0;
        if (line.Text_at(at) == '\\') {
            cursor = at + 1;
            count = Read_bit_count();
            if (count < 0) return false;
            after = cursor;
            cursor = start;
        }
        Declare_typed_system_variable(count > 8 ? Kind_word : Kind_byte, "PP0");
        Compile_expression_into(count > 8 ? Kind_word : Kind_byte, "PP0", 0);
        // Zero means that no count was written; a cursor behind a backslash is at least 1. In that
        // case the cursor stays where the expression compiler left it.
        if (after != 0) cursor = after;
        Shift_call("Sh@ot", count);
        return true;
    }
    const Item_look look = Look_at_item();
    if (look.operand.kind == Kind_byte_array || look.operand.kind == Kind_word_array) {
        cursor = look.end;
        const int count = Optional_bit_count();
        if (count < 0) return false;
        const uint32_t after = cursor;
        // The width loaded follows the array, not the count: a word array element fills PP0H:PP0
        // even when only 4 bits are sent.
        const bool word = look.operand.kind == Kind_word_array;
        if (word) Declare_typed_system_variable(Kind_word, "PP0");
        cursor = look.operand.start;
        const Value_compiler& load = word ? Factor_hooks.Load_word_array_element : Factor_hooks.Load_byte_array_element;
        if (load) load(word ? Kind_word : Kind_byte, "PP0", 0);
        cursor = after;
        Shift_call("Sh@ot", count);
        return true;
    }
    std::string text = Read_argument_text(false);
    const int count = Optional_bit_count();
    if (count < 0) return false;
    // Classified after the count, for the same reason as in Shin_item.
    Classify_statement_operand(text);
    Load_shift_value(text, count);
    Shift_call("Sh@ot", count);
    return true;
}

}  // namespace

// The pins and the mode are set up once, ahead of the calls of all items, so code written for an
// item must leave those registers alone.
void Compile_shin() {
    Emit_line_label();
    if (!Pins_and_mode(Shin_modes, true)) return;
    Compile_item_list(Shin_item);
}

void Compile_shout() {
    Emit_line_label();
    if (!Pins_and_mode(Shout_modes, false)) return;
    Compile_item_list(Shout_item);
}

// The value form of SHIN: kind, name and bit describe the target. The kind is saved because
// reading the pins, mode and count classifies operands of their own, and it is put back after the
// store.
void Shin_function(int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    if (!Pins_and_mode(Shin_modes, true)) return;
    auto& cursor = Source.Current_line.cursor;
    // The brackets are optional here but the count is not: Read_bit_count reports an empty one,
    // and there is no default of 8.
    if (Peek_char() == '[') cursor += 1;
    const int count = Read_bit_count();
    if (count < 0) return;
    Shift_call("Sh@in", count);
    if (Peek_char() == ']') cursor += 1;
    const bool word = count > 8;
    // A 12-bit core returns from a subroutine with RETLW, which overwrites W, so the result is
    // fetched from PP0.
    if (Core_12()) {
        switch (kind) {
            case Kind_byte: Move_byte("PP0", name); break;
            case Kind_word: word ? Move_word_to_word("PP0", name) : Move_byte_to_word("PP0", name); break;
            case Kind_word_array: Report_error(Error_array_not_supported, "SHIFTIN"); break;
            case Kind_dword: word ? Move_word_to_dword("PP0", name) : Move_byte_to_dword("PP0", name); break;
            case Kind_float: word ? Move_word_to_float("PP0", name) : Move_byte_to_float("PP0", name); break;
            case Kind_bit: Copy_bit0_to_bit("PP0", name, bit); break;
            default: Move_byte_to_w("PP0"); break;
        }
    } else {
        // Here up to 8 bits are stored straight from W as the routine left it, so no instruction
        // that changes W may come between the call and these stores.
        switch (kind) {
            case Kind_byte: Emit_store_w(name); break;
            case Kind_word:
            case Kind_word_array: word ? Store_w_pair_to_word("PP0", name) : Store_w_to_word(name); break;
            case Kind_dword: word ? Move_word_to_dword("PP0", name) : Store_w_to_dword(name); break;
            case Kind_float: word ? Move_word_to_float("PP0", name) : Store_w_to_float(name); break;
            case Kind_bit: Store_w_to_bit(name, bit); break;
            case Kind_byte_array: Emit_store_w(name); break;
            default: break;  // W: the value stays there
        }
    }
    Symbols.Current_operand.kind = saved_kind;
}

}  // namespace quarlo
