#include "statements/conditions/Condition_operands.h"

#include <array>

#include "source/Compile_state.h"
#include "source/Keyword_table.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_state.h"
#include "expressions/Unary_generators.h"
#include "statements/conditions/Condition_state.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

struct Inline_command {
    std::string_view word;
    int32_t kind;  // of the temporary
};

constexpr std::array<Inline_command, 34> Inline_commands = {{
    {"INKEY", Kind_byte},   {"RSIN", Kind_byte},      {"HRSIN", Kind_byte},    {"PEEK", Kind_byte},
    {"SHIN", Kind_byte},    {"SHIFTIN", Kind_byte},   {"OREAD", Kind_byte},    {"COS", Kind_byte},
    {"SIN", Kind_byte},     {"NCD", Kind_byte},       {"SQR", Kind_byte},      {"DIG", Kind_byte},
    {"EREAD", Kind_byte},   {"READ", Kind_byte},      {"LOOKUP", Kind_byte},   {"LCDREAD", Kind_byte},
    {"LOOKDOWN", Kind_byte}, {"BUSIN", Kind_byte},    {"HBUSIN", Kind_byte},   {"PIXEL", Kind_byte},
    {"POT", Kind_byte},     {"GETBIT", Kind_byte},    {"RANDOM", Kind_word},   {"ABS", Kind_word},
    {"DCD", Kind_word},     {"DIV32", Kind_word},     {"CREAD", Kind_word},    {"LREAD", Kind_word},
    {"LOOKUPL", Kind_word}, {"LOOKDOWNL", Kind_word}, {"ADIN", Kind_word},     {"PULSIN", Kind_word},
    {"COUNTER", Kind_word}, {"RCIN", Kind_word},
}};

bool Is_temp_name(std::string_view text) { return text.starts_with("TNC@VAR"); }

// After an operand became a temporary: a left operand keeps its temporary by
// raising the depth; a right operand gives the left one's back.
void Apply_depth_rule() {
    auto& s = Condition_state;
    if (s.Slot_index == 1) {
        Symbols.Temp_depth += 1;
    } else if (s.Slot_index == 2 && Is_temp_name(s.Operand_text[1])) {
        Symbols.Temp_depth -= 1;
    }
}

// The operand of the current slot.
void Set_operand(const std::string& text, const std::string& kind_word) {
    auto& s = Condition_state;
    const int slot = s.Slot_index < 1 ? 1 : (s.Slot_index > 2 ? 2 : s.Slot_index);
    s.Operand_text[static_cast<size_t>(slot)] = text;
    s.Kind_word[static_cast<size_t>(slot)] = kind_word;
}

void Set_temp_operand(const std::string& temp, int32_t kind) {
    Set_operand(temp, Condition_kind_word(kind));
    Apply_depth_rule();
    Symbols.Current_operand.kind = kind;
}

void Set_sign(char sign) {
    auto& s = Condition_state;
    if (s.Slot_index >= 1 && s.Slot_index <= 2) s.Sign_flag[static_cast<size_t>(s.Slot_index)] = sign;
}

void Not_yet_built(std::string_view what) {
    Report_error(Error_text, "Internal compiler error: " + std::string(what) + " not yet built");
}

// The right side of the relation whose left side is being parsed, read
// ahead: true when it is a FLOAT (a FLOAT variable, an expression with one,
// a macro that returns a FLOAT). Nothing is compiled; the cursor and the
// operand record are put back.
bool Right_side_is_float() {
    auto& line = Source.Current_line;
    const uint32_t saved_cursor = line.cursor;
    const Operand_record saved_operand = Symbols.Current_operand;
    const std::string saved_token = Source.Token_buffer;
    auto relation_char = [&](uint32_t at) {
        const char c = line.Upper_at(at);
        return c == '=' || c == '<' || c == '>' || c == '!';
    };
    uint32_t i = Condition_state.Operand_end;
    while (Is_blank(line.Upper_at(i))) ++i;
    const uint32_t relation = i;
    while (relation_char(i) || Is_blank(line.Upper_at(i))) ++i;
    bool is_float = false;
    if (i > relation && i < static_cast<uint32_t>(line.length)) {
        line.cursor = i;
        Peek_token();
        if (!Source.Token_buffer.empty() && Find_macro(0, Source.Token_buffer) == 1) {
            is_float = Last_macro_return_type() == Kind_float;
        } else {
            line.cursor = i;
            Symbol_prescan_expression();
            is_float = Expressions.Prescan.Expression_has_float;
        }
    }
    line.cursor = saved_cursor;
    Symbols.Current_operand = saved_operand;
    Source.Token_buffer = saved_token;
    return is_float;
}

// The other side of the relation is a FLOAT: the left side's kind is known
// when the right side is parsed; the right side is read ahead for the left.
bool Other_side_is_float() {
    const auto& s = Condition_state;
    if (s.Slot_index == 2) return s.Kind_word[1] == "FL";
    return s.Slot_index == 1 && Right_side_is_float();
}

// A negated integer compared with a FLOAT is the negative of its value:
// the BYTE, WORD, DWORD or BIT (a variable or the temporary an array
// element was loaded into) converted into a FLOAT temporary and negated.
// False for another kind or when the other side is no FLOAT.
bool Negated_beside_float(int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: case Kind_word: case Kind_dword: case Kind_bit: break;
        default: return false;
    }
    if (!Other_side_is_float()) return false;
    const std::string t = Make_condition_temp(Kind_float);
    Negate_as_float(kind, name, bit, t);
    Set_temp_operand(t, Kind_float);
    return true;
}

// "-" or "~" before a plain variable: the negation or complement of the
// variable in a temporary of its own kind; a negation beside a FLOAT as a
// FLOAT.
void Signed_variable_operand(char sign, const std::string& name, int32_t kind, int32_t bit) {
    if (sign == '-' && Negated_beside_float(kind, name, bit)) return;
    const int32_t temp_kind = kind == Kind_bit ? Kind_byte : kind;
    const std::string t = Make_condition_temp(temp_kind);
    const bool negate = sign == '-';
    switch (kind) {
        case Kind_byte: negate ? Negate_BTBT(name, t) : Complement_BTBT(name, t); break;
        case Kind_word: negate ? Negate_WDWD(name, t) : Complement_WDWD(name, t); break;
        case Kind_dword: negate ? Negate_DWDW(name, t) : Complement_DWDW(name, t); break;
        case Kind_bit: negate ? Negate_BIBT(name, bit, t) : Complement_BIBT(name, bit, t); break;
        case Kind_float:
            if (!negate) {
                Refuse_float_complement();
                return;
            }
            Negate_FLFL(name, t);
            break;
        default: return;
    }
    Set_temp_operand(t, temp_kind);
}

void Array_element_operand(char sign, int32_t array_kind) {
    const bool bytes = array_kind == Kind_byte_array;
    const int32_t kind = bytes ? Kind_byte : Kind_word;
    const std::string t = Make_condition_temp(kind);
    const Value_compiler& load = bytes ? Factor_hooks.Load_byte_array_element : Factor_hooks.Load_word_array_element;
    if (!load) return Not_yet_built(bytes ? "Load_byte_array_element" : "Load_word_array_element");
    load(kind, t, 0);
    if (sign == '-' && Negated_beside_float(kind, t, 0)) return;
    if (sign == '-') bytes ? Negate_BTBT(t, t) : Negate_WDWD(t, t);
    if (sign == '~') bytes ? Complement_BTBT(t, t) : Complement_WDWD(t, t);
    Set_temp_operand(t, kind);
}

// The value text of a floating-point constant with a minus before it: a
// named constant's value, not its name, so the minus stays with the value
// when the operand is classified again ("-HALF" would classify as HALF).
std::string Negated_float_text(const std::string& value_text) {
    if (!value_text.empty() && value_text[0] == '-') return value_text.substr(1);
    return "-" + value_text;
}

// A variable or a constant, read whole (PORTB.3, W.HIGHBYTE, $1F, "A", 1.5),
// or the number a constant expression folded to (`folded`, its sign apart).
void Plain_operand(char sign, const std::string& folded = "") {
    if (folded.empty()) Get_token_dot();
    std::string word = folded.empty() ? Source.Token_buffer : folded;
    if (word.empty()) {
        Report_error_code(Error_value_missing);
        return;
    }
    Classify_operand(1, word);
    // A named number past 32 bits is the number written in its place, taken
    // by its low 32 bits as that number is.
    if (Is_name_start(word[0]) && Symbols.Current_operand.kind == Kind_constant) {
        if (const Operand_constant value = Constant_operand_value(Symbols.Current_operand);
            value.past_32_bits() && !value.complement && !value.negative()) {
            word = value.as_written();
            Classify_operand(1, word);
        }
    }
    // A named complement is the complement written in its place (K = ~5 as ~5).
    if (Is_name_start(word[0]) && Symbols.Current_operand.kind == Kind_constant && sign != '-' && sign != '~') {
        if (const Operand_constant value = Constant_operand_value(Symbols.Current_operand); value.complement) {
            sign = '~';
            word = std::to_string(value.complemented);
            Classify_operand(1, word);
        }
    }
    if (Is_name_start(word[0]) && Symbols.Current_operand.kind == Kind_constant && sign != '~') {
        // A named constant written negative is the number written in its
        // place: its magnitude with the sign, which the dispatcher applies
        // at the width of the other operand (SYMBOL KN = -5: W = KN as W = -5).
        if (const Named_constant_operand named = Named_constant_as_literal(Symbols.Current_operand);
            named.kind == Kind_negated_constant) {
            sign = sign == '-' ? 0 : '-';
            word = named.text;
            Classify_operand(1, word);
        }
    }
    const Operand_record op = Symbols.Current_operand;
    const bool constant = op.kind == Kind_constant || op.kind == Kind_float_constant;
    std::string kind_word = Condition_kind_word(op.kind);
    if (kind_word.empty()) {
        Report_error(Error_unsupported_type, word);
        return;
    }
    if (sign != '-' && sign != '~') {
        // The comparison reads the bytes in its own order.
        if (const Ordered_read read = Read_in_own_order(op.assembler_name, op.kind, Make_condition_temp);
            read.temporary)
            return Set_temp_operand(read.name, op.kind);
        Set_operand(word, kind_word);
        return;
    }
    if (!constant) {
        Signed_variable_operand(sign, op.assembler_name, op.kind, op.bit_number);
        return;
    }
    if (op.kind == Kind_float_constant) {
        if (sign == '~') Refuse_float_complement();
        else Set_operand(Negated_float_text(op.assembler_name), kind_word);
        return;
    }
    if (sign == '-') {
        // The dispatcher rewrites a negative constant by the other operand;
        // -0 is 0.
        Set_operand(word, kind_word);
        if (Constant_operand_value(op).written != 0) Set_sign('-');
        return;
    }
    Classify_operand(0, "~" + word);
    // A complement past 65535 is a negative number (~70000 is -70001): the
    // dispatcher rewrites it by the other operand as it rewrites -70001.
    if (const Operand_constant value = Constant_operand_value(Symbols.Current_operand); value.negative()) {
        Set_operand(std::to_string(-value.written), kind_word);
        Set_sign('-');
        return;
    }
    Set_operand(Symbols.Current_operand.assembler_name, kind_word);
}

// Two operands or more: the expression into a temporary wide enough for it;
// into a FLOAT when it has a FLOAT operand, when it is computed in floating
// point for a floating-point constant in it (B * 0.5 = 0 is false for
// B = 1), and when the other side is a FLOAT and it negates an integer with
// + - * / only (its negated integer is then the negative of its value:
// -B + 1 < F compares -2 with F); a side with an integer operator keeps the
// integer width.
void Expression_operand() {
    const Prescan_answers answers = Expressions.Prescan;
    const bool negated_in_float = answers.Expression_negates_an_integer && !answers.Expression_has_integer_operator;
    const bool float_constant = answers.Expression_has_float_constant && answers.operand_count <= 3 &&
                                !answers.Expression_has_integer_operator;
    int32_t kind = Kind_word;
    if (answers.Expression_has_float || float_constant || (negated_in_float && Other_side_is_float()))
        kind = Kind_float;
    else if (answers.Expression_has_dword) kind = Kind_dword;
    // Refused before its temporary takes RAM the part may not have.
    if (kind == Kind_float && Refused_float_on_12bit_core(answers)) return;
    const std::string t = Make_condition_temp(kind);
    Symbol_compile_expression_into(kind, t, 0);
    Set_temp_operand(t, kind);
}

}  // namespace

std::string Condition_kind_word(int32_t kind) {
    switch (kind) {
        case Kind_byte: return "BT";
        case Kind_word: return "WD";
        case Kind_dword: return "D";
        case Kind_bit: return "BI";
        case Kind_constant: case Kind_float_constant: return "NM";
        case Kind_float: return "FL";
        default: return "";
    }
}

int32_t Inline_command_kind(std::string_view word) {
    for (const auto& command : Inline_commands)
        if (command.word == word) return command.kind;
    return -1;
}

std::string Make_condition_temp(int32_t kind) {
    const std::string name = "TNC@VAR" + std::to_string(Symbols.Temp_depth);
    Declare_typed_system_variable(kind, name);
    return name;
}

void Compile_inline_operand() {
    auto& s = Condition_state;
    const std::string word = s.Token;
    const int32_t kind = Inline_command_kind(word);
    if (kind < 0) {
        Report_error(Error_unsupported_type, word);
        return;
    }
    auto& line = Source.Current_line;
    line.cursor = s.Token_start + static_cast<uint32_t>(word.size());
    const std::string t = Make_condition_temp(kind);
    Value_compiler compiler;
    if (Factor_hooks.Function_word) compiler = Factor_hooks.Function_word(word);
    if (!compiler) return Not_yet_built("function word " + word);
    compiler(kind, t, 0);
    Set_temp_operand(t, kind);
}

void Parse_condition_factor() {
    auto& s = Condition_state;
    auto& line = Source.Current_line;
    const std::string token = s.Token;

    // A user macro that returns a value.
    if (!token.empty() && Find_macro(0, token) == 1) {
        const uint8_t type = Last_macro_return_type();
        const int32_t kind = type == Kind_word || type == Kind_dword || type == Kind_float ? static_cast<int32_t>(type) : static_cast<int32_t>(Kind_byte);
        Get_token();
        const std::string name = Source.Token_buffer;
        const std::string t = Make_condition_temp(kind);
        Compile_macro_call(1, name, kind, t, 0);
        if (line.Upper_at(line.cursor) == '}') line.cursor += 1;
        Set_temp_operand(t, kind);
        return;
    }
    // A keyword: an in-line command, or a word that cannot stand here.
    if (!token.empty() && Keyword_code(token) >= 0) {
        const int32_t keyword_class = Keyword_lookup.Keyword_class;
        if (keyword_class == 0 || keyword_class == 1) return Compile_inline_operand();
        Report_error(Error_unsupported_type, token);
        return;
    }
    // A constant written as an expression, in parentheses or as a sign
    // before a named constant is compared as the number it folds to.
    if (char sign = 0; const std::optional<std::string> magnitude = Read_folded_magnitude(sign))
        return Plain_operand(sign, *magnitude);
    if (s.Prescan_count >= 2) return Expression_operand();

    const char sign = Skip_unary_sign();
    // Whether the name is an array decides the form.
    const uint32_t name_start = line.cursor;
    Peek_token();
    Classify_operand(0, Source.Token_buffer);
    const int32_t kind = Symbols.Current_operand.kind;
    line.cursor = name_start;
    if (kind == Kind_byte_array || kind == Kind_word_array) {
        Array_element_operand(sign, kind);
        return;
    }
    Plain_operand(sign);
}

void Parse_condition_operand() {
    auto& s = Condition_state;
    auto& line = Source.Current_line;
    line.cursor = s.Token_start;
    s.Prescan_count = Symbol_prescan_expression();
    s.Operand_end = static_cast<uint32_t>(Symbol_hooks.Expression_end > 0 ? Symbol_hooks.Expression_end - 1 : 0);
    line.cursor = s.Token_start;
    Parse_condition_factor();
    if (s.Slot_index < 4) s.Slot_index += 1;
    Condition_next_char();
    Condition_next_token();
}

}  // namespace quarlo
