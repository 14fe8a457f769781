#include "statements/assign/Assignment_statement.h"
#include "writer/Writer_context.h"

#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Keyword_table.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "expressions/Div32_dividend.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "expressions/Operator_dispatch.h"
#include "expressions/Unary_generators.h"
#include "statements/assign/Array_assignment.h"
#include "statements/assign/Array_elements.h"
#include "expressions/Expression_character_reader.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/tables/Table_front_end.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// The target as classified, copied before anything else classifies.
struct Target {
    int32_t kind = Kind_byte;
    std::string name;
    int32_t bit = 0;
};

// The source operand of the single-operand road.
struct Operand {
    int32_t kind = Kind_byte;
    std::string name;  // assembler name; a constant's decimal value
    int32_t bit = 0;
    std::string text;  // as read from the line ($1F, %101, 1.5 ...)
};

// A constant's value as a decimal text for the float encoder, which reads
// decimal numbers only: a literal's unsigned value ($FFFF is 65535.0), a
// named constant's value as declared (SYMBOL M = -3 is -3.0).
std::string Float_text_of(const Operand& constant) {
    const Operand_constant value = Constant_operand_value(Kind_constant, constant.text);
    return value.negative() ? std::to_string(value.written) : std::to_string(value.bits);
}

// The negative of a decimal value text ("2.5" and "-2.5" each other's).
std::string Negated_text(const std::string& text) {
    if (!text.empty() && text[0] == '-') return text.substr(1);
    return "-" + text;
}

bool Is_array(int32_t kind) { return kind == Kind_byte_array || kind == Kind_word_array; }

void Unsupported(std::string_view what) { Report_error(Error_unsupported_type, what); }

Kind_word_code Word_of_target(int32_t kind) {
    switch (kind) {
        case Kind_word: return Kind_word_code::WD;
        case Kind_dword: return Kind_word_code::DW;
        case Kind_bit: return Kind_word_code::BI;
        case Kind_float: return Kind_word_code::FL;
        case Kind_wreg: return Kind_word_code::WR;
        default: return Kind_word_code::BT;
    }
}

// The negation ('-') or complement ('~') generator from one kind to
// another; false when there is none.
bool Apply_sign(char sign, Kind_word_code from, std::string_view source, int32_t source_bit, Kind_word_code to,
                std::string_view result, int32_t result_bit) {
    const Unary_member* member = Find_unary_member(sign, from, to);
    if (member == nullptr) return false;
    member->call(source, source_bit, result, result_bit);
    return true;
}

// The sign applied in place on the target (function and macro roads).
void Sign_in_place(char sign, const Target& target) {
    if (sign != '-' && sign != '~') return;
    if (target.kind == Kind_float && sign == '~') return Refuse_float_complement();
    const Kind_word_code word = Word_of_target(target.kind);
    Apply_sign(sign, word, target.name, target.bit, word, target.name, target.bit);
}

// A literal past 32 bits has had its own warning (the expression reader's);
// its low 32 bits are what the target is measured against. A named
// negative constant is the twin of a signed literal, which has none.
void Warn_overflow(const Target& target, const Operand& source) {
    const Operand_constant constant = Constant_operand_value(Kind_constant, source.text);
    if (constant.negative()) return;
    const uint32_t value = constant.bits;
    if (target.kind == Kind_byte && value > 255)
        Report_warning(Warning_text, "Value will overflow a BYTE size variable");
    else if (target.kind == Kind_word && value > 65535)
        Report_warning(Warning_text, "Value will overflow a WORD size variable");
}

// ---- Plain moves (no sign) -------------------------------------------------------

void Move_into_byte(const Operand& s, const std::string& t) {
    switch (s.kind) {
        case Kind_byte: return Move_byte(s.name, t);
        case Kind_word: return Move_byte_to_byte(s.name, t);
        case Kind_label: return Load_low_to_byte(s.name, t);
        case Kind_dword: return Move_dword_to_byte(s.name, t);
        case Kind_bit: return Move_bit_to_byte(s.name, s.bit, t);
        case Kind_constant: return Load_byte_constant(s.name, t);
        case Kind_float_constant: return Load_byte_float_constant(s.text, t);
        case Kind_float: return Move_float_to_byte(s.name, t);
        case Kind_wreg: return Emit_store_w(t);
        default: return;
    }
}

void Move_into_word(const Operand& s, const std::string& t) {
    switch (s.kind) {
        case Kind_byte: return Move_byte_to_word(s.name, t);
        case Kind_word: return Move_word_to_word(s.name, t);
        case Kind_label: return Load_address_to_word(s.name, t);
        case Kind_dword: return Move_dword_to_word(s.name, t);
        case Kind_bit: return Move_bit_to_word(s.name, s.bit, t);
        case Kind_constant: return Load_word_constant(s.name, t);
        case Kind_float_constant: return Load_word_float_constant(s.text, t);
        case Kind_float: return Move_float_to_word(s.name, t);
        case Kind_wreg: return Store_w_to_word(t);
        default: return;
    }
}

void Move_into_dword(const Operand& s, const std::string& t) {
    switch (s.kind) {
        case Kind_byte: return Move_byte_to_dword(s.name, t);
        case Kind_word: return Move_word_to_dword(s.name, t);
        case Kind_label: return Load_address_to_dword(s.name, t);
        case Kind_dword: return Move_dword_to_dword(s.name, t);
        case Kind_bit: return Move_bit_to_dword(s.name, s.bit, t);
        case Kind_constant: return Load_dword_constant(s.name, t);
        case Kind_float_constant: return Load_dword_float_constant(s.text, t);
        case Kind_float: return Move_float_to_dword(s.name, t);
        case Kind_wreg: return Store_w_to_dword(t);
        default: return;
    }
}

void Move_into_bit(const Operand& s, const std::string& t, int32_t tb) {
    switch (s.kind) {
        case Kind_byte: return Copy_bit0_to_bit(s.name, t, tb);
        case Kind_word: return Move_byte_to_bit(s.name, t, tb);
        case Kind_label: return Load_low_to_bit(s.name, t, tb);
        case Kind_dword: return Move_dword_to_bit(s.name, t, tb);
        case Kind_bit: return Move_bit_to_bit(s.name, s.bit, t, tb);
        case Kind_constant: return Load_bit_constant(s.name, t, tb);
        case Kind_float_constant: return Load_bit_float_constant(s.text, t, tb);
        case Kind_float: return Move_float_to_bit(s.name, t, tb);
        case Kind_wreg: return Store_w_to_bit(t, tb);
        default: return;
    }
}

void Move_into_float(const Operand& s, const std::string& t) {
    switch (s.kind) {
        case Kind_byte: return Move_byte_to_float(s.name, t);
        case Kind_word: return Move_word_to_float(s.name, t);
        case Kind_label:
            Declare_system_variable("PP0");
            Declare_system_variable("PP0H");
            Load_address_to_word(s.name, "PP0");
            return Move_word_to_float("PP0", t);
        case Kind_dword: return Move_dword_to_float(s.name, t);
        case Kind_bit: return Move_bit_to_float(s.name, s.bit, t);
        case Kind_constant: return Load_float_constant(Float_text_of(s), t);
        case Kind_float_constant: return Load_float_constant(s.text, t);
        case Kind_float: return Move_float_to_float(s.name, t);
        case Kind_wreg: return Store_w_to_float(t);
        default: return;
    }
}

void Move_into_w(const Operand& s) {
    switch (s.kind) {
        case Kind_byte: return Move_byte_to_w(s.name);
        case Kind_word: return Move_word_to_w(s.name);
        case Kind_dword: return Move_dword_to_w(s.name);
        case Kind_bit: return Move_bit_to_w(s.name, s.bit);
        case Kind_constant: return Load_w_constant(s.name);
        case Kind_float_constant: return Load_w_float_constant(s.text);
        case Kind_float: return Move_float_to_w(s.name);
        case Kind_wreg: return;
        default: return Unsupported("LABEL");
    }
}

void Plain_move(const Target& target, const Operand& source) {
    if (source.kind == Kind_constant) Warn_overflow(target, source);
    switch (target.kind) {
        case Kind_byte: return Move_into_byte(source, target.name);
        case Kind_word: return Move_into_word(source, target.name);
        case Kind_dword: return Move_into_dword(source, target.name);
        case Kind_bit: return Move_into_bit(source, target.name, target.bit);
        case Kind_float: return Move_into_float(source, target.name);
        case Kind_wreg: return Move_into_w(source);
        default: return;
    }
}

// ---- Moves with a sign -----------------------------------------------------------

// The kind a label's address is formed in before its sign is applied.
int32_t Integer_kind_for(int32_t target_kind) {
    return target_kind == Kind_word || target_kind == Kind_dword ? target_kind : Kind_byte;
}

void Load_label(int32_t kind, const std::string& label, const std::string& into) {
    if (kind == Kind_word) return Load_address_to_word(label, into);
    if (kind == Kind_dword) return Load_address_to_dword(label, into);
    Load_low_to_byte(label, into);
}

// Into a BYTE, WORD, DWORD, BIT or W target.
void Signed_integer_move(char sign, const Target& target, const Operand& source) {
    const Kind_word_code to = Word_of_target(target.kind);
    switch (source.kind) {
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_bit: {
            const Kind_word_code from = *Kind_word_of(source.kind);
            Apply_sign(sign, from, source.name, source.bit, to, target.name, target.bit);
            return;
        }
        case Kind_constant:
            Apply_sign(sign, Kind_word_code::NM, source.name, 0, to, target.name, target.bit);
            return;
        case Kind_label: {
            // The address is formed in a temporary and the sign applied from it.
            const int32_t kind = Integer_kind_for(target.kind);
            const std::string temp = New_temp_variable(kind);
            Load_label(kind, source.name, temp);
            Apply_sign(sign, *Kind_word_of(kind), temp, 0, to, target.name, target.bit);
            Free_temp_variable();
            return;
        }
        case Kind_float_constant: {
            if (sign == '~') return Refuse_float_complement();
            Operand negated = source;
            negated.text = Negated_text(source.text);
            Plain_move(target, negated);
            return;
        }
        case Kind_float: {
            if (sign == '~') return Refuse_float_complement();
            if (target.kind == Kind_byte) return Negate_FLBT(source.name, target.name);
            if (target.kind == Kind_bit) return Negate_FLBI(source.name, target.name, target.bit);
            // Negated as a FLOAT, then taken at the target's full width.
            const std::string temp = New_temp_variable(Kind_float);
            Negate_FLFL(source.name, temp);
            Operand value{Kind_float, temp, 0, temp};
            Plain_move(target, value);
            Free_temp_variable();
            return;
        }
        default: return;
    }
}

// The complement of an integer source into a FLOAT: worked in PP0 at the
// source's own width (a BIT's as a BYTE, a label's address as a WORD), then
// converted: ~C of the BYTE 3 is 252.0.
void Complement_into_float(const Target& target, const Operand& source) {
    const int32_t kind = source.kind == Kind_bit ? Kind_byte : source.kind == Kind_label ? Kind_word : source.kind;
    Declare_typed_system_variable(kind, "PP0");
    const Kind_word_code to = *Kind_word_of(kind);
    if (source.kind == Kind_label) {
        const std::string temp = New_temp_variable(Kind_word);
        Load_address_to_word(source.name, temp);
        Apply_sign('~', Kind_word_code::WD, temp, 0, to, "PP0", 0);
        Free_temp_variable();
    } else {
        Apply_sign('~', *Kind_word_of(source.kind), source.name, source.bit, to, "PP0", 0);
    }
    if (kind == Kind_byte) return Move_byte_to_float("PP0", target.name);
    if (kind == Kind_word) return Move_word_to_float("PP0", target.name);
    Move_dword_to_float("PP0", target.name);
}

// Into a FLOAT target. A negated integer (a BYTE, WORD, DWORD, BIT or a
// label's address) is converted first and the FLOAT then negated: -C of the
// BYTE 3 is -3.0, not the BYTE's negation 253 converted.
void Signed_float_move(char sign, const Target& target, const Operand& source) {
    switch (source.kind) {
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_bit:
        case Kind_label:
            if (sign == '~') return Complement_into_float(target, source);
            if (Negate_as_float(source.kind, source.name, source.bit, target.name)) return;
            Plain_move(target, source);  // a label's address
            return Negate_FLFL(target.name, target.name);
        case Kind_constant:
            if (sign == '-') return Load_float_constant(Negated_text(Float_text_of(source)), target.name);
            return Load_float_constant(std::to_string(~static_cast<int32_t>(Evaluate_constant(source.text))),
                                       target.name);
        case Kind_float_constant:
            if (sign == '~') return Refuse_float_complement();
            return Load_float_constant(Negated_text(source.text), target.name);
        case Kind_float:
            if (sign == '~') return Refuse_float_complement();
            return Negate_FLFL(source.name, target.name);
        default: return;
    }
}

// ---- A device register written once ---------------------------------------------

// Where a road that works its value in its target (a function word's code, a
// sign applied in place, a negation's carry) forms the value of the target:
// the target itself, or for a device register W (a BYTE), a temporary of its
// kind or a work bit, from which Store_formed writes the register once.
Target Formed_in(const Target& target) {
    const Parsed_operand place = Place_to_form_value(target.kind, target.name, target.bit);
    return Target{place.kind, place.text, place.bit};
}

void Store_formed(const Target& place, const Target& target) {
    if (place.kind == target.kind && place.name == target.name) return;
    Store_formed_value(Parsed_operand{place.name, place.kind, static_cast<uint8_t>(place.bit)}, target.kind,
                       target.name, target.bit);
    if (place.kind != Kind_wreg) Free_temp_variable();
}

// ---- Roads -------------------------------------------------------------------------

// A function word without arguments (INKEY, RANDOM ...) followed by more
// than the end of the statement starts an expression ("B = INKEY + 1"): the
// expression compiler takes the function as its first operand. A comma
// continues no expression: it is the function's own ("B = RSIN, {L}").
bool Function_starts_expression(const std::string& word) {
    const Function_word* function = Find_function_word(word);
    if (function == nullptr || function->arguments != 0) return false;
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    Get_token();
    const char next = Peek_char();
    const bool more = !Is_statement_end(next) && next != ',';
    line.cursor = start;
    return more;
}

void Function_road(char sign, const Target& target) {
    Get_token();
    const std::string word = Source.Token_buffer;
    // A keyword that is no function word (LOW, ...) gives no value.
    if (!Is_dispatched_function_word(word) && Find_function_word(word) == nullptr) return Unsupported(word);
    Value_compiler compiler;
    if (Factor_hooks.Function_word) compiler = Factor_hooks.Function_word(word);
    if (!compiler) {
        Report_error(Error_text, "'" + word + "' is not supported by this compiler yet");
        return;
    }
    // A function word writes a BIT once; only a sign would write it again.
    const Target place = target.kind == Kind_bit && sign == 0 ? target : Formed_in(target);
    // A table that yields nothing leaves the target as it was.
    Compile_function_then_store(
        word, compiler, place.kind, place.name, place.bit,
        [&] {
            Sign_in_place(sign, place);
            Store_formed(place, target);
        });
}

// A macro delivers into a variable, never W: with a sign, a device
// register's value is delivered into a temporary of its kind and signed
// there. Without one the register takes what the macro's own lines write.
void Macro_road(char sign, const Target& target) {
    Get_token();
    const std::string macro = Source.Token_buffer;
    const bool signed_value = sign == '-' || sign == '~';
    const int32_t temp_kind = target.kind == Kind_bit ? Kind_byte : target.kind;
    const Target place = signed_value && Formed_outside(target.kind, target.name)
                             ? Target{target.kind, New_temp_variable(temp_kind), 0}
                             : target;
    Compile_macro_call(1, macro, place.kind, place.name, place.bit);
    Sign_in_place(sign, place);
    Store_formed(place, target);
}

// An array element as the whole right side; the Token_buffer holds the
// array's name, the cursor stands at its "[". With a sign the element is
// loaded into a temporary of its kind and the sign applied from there.
void Element_source_move(char sign, const Target& target, int32_t array_kind) {
    const bool words = array_kind == Kind_word_array;
    auto load = words ? Load_word_array_element : Load_byte_array_element;
    const int32_t element_kind = words ? Kind_word : Kind_byte;
    if (sign == '-' || sign == '~') {
        const std::string temp = New_temp_variable(element_kind);
        load(element_kind, temp, 0);
        const Operand value{element_kind, temp, 0, temp};
        if (target.kind == Kind_float) Signed_float_move(sign, target, value);
        else Signed_integer_move(sign, target, value);
        Free_temp_variable();
        return;
    }
    if (target.kind != Kind_float) return load(target.kind, target.name, target.bit);
    Declare_typed_system_variable(element_kind, "PP0");
    load(element_kind, "PP0", 0);
    if (words) Move_word_to_float("PP0", target.name);
    else Move_byte_to_float("PP0", target.name);
}

void Single_operand_move(char sign, const Target& target, const std::string& folded = "") {
    Right_side_operand read;
    if (!Read_right_side_operand(sign, target.kind, read, folded)) return;
    const Operand source{read.kind, read.name, read.bit, read.text};
    if (Is_array(source.kind)) return Element_source_move(sign, target, source.kind);
    if (sign != '-' && sign != '~') return Plain_move(target, source);
    if (source.kind == Kind_wreg) {
        // W is moved first, then the sign applied in place.
        Plain_move(target, source);
        return Sign_in_place(sign, target);
    }
    if (target.kind == Kind_float) return Signed_float_move(sign, target, source);
    Signed_integer_move(sign, target, source);
}

// The signs of a lone operand, outermost first: a sign written twice in a
// row undoes itself ("-(-X)" is X), so no two neighbours are equal.
void Push_sign(std::string& signs, char sign) {
    if (!signs.empty() && signs.back() == sign) signs.pop_back();
    else signs.push_back(sign);
}

// The right side of a lone operand in parentheses, the parentheses and the
// signs inside them read: a function word or a user macro takes its own
// road, anything else is the operand move.
void Inner_operand_road(char sign, const Target& target) {
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (!first.empty() && Is_reserved_word(first)) return Report_error(Error_protected_keyword, first);
    if (!first.empty() && Keyword_code(first) >= 0) return Function_road(sign, target);
    if (!first.empty() && Find_macro(0, first) == 1) return Macro_road(sign, target);
    Single_operand_move(sign, target);
}

}  // namespace

bool Read_right_side_operand(char& sign, int32_t target_kind, Right_side_operand& operand,
                             const std::string& folded) {
    Peek_char();
    const uint32_t start = Source.Current_line.cursor;
    // A constant written as an expression: the number it folds to, its sign
    // read apart as a number's is (the fold warned of a value past 32 bits).
    std::string number = folded;
    if (number.empty() && sign == 0) number = Read_folded_magnitude(sign).value_or("");
    if (number.empty()) Get_token_dot();
    operand.text = number.empty() ? Source.Token_buffer : number;
    if (operand.text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    Classify_operand(1, operand.text);
    const auto& op = Symbols.Current_operand;
    operand.kind = op.kind;
    operand.name = op.assembler_name;
    operand.bit = op.bit_number;
    const bool named = Is_name_start(operand.text[0]);
    // The pre-scan read the literal without the sign before it.
    if (operand.kind == Kind_constant && !named && number.empty())
        Warn_literal_past_32_bits(operand.text, start, target_kind == Kind_float ? ' ' : sign);
    // A named constant moves its value, as it does in an expression: every
    // move reads the text as the constant's value.
    if (named && (operand.kind == Kind_constant || operand.kind == Kind_float_constant)) operand.text = operand.name;
    // A named complement is the complement written in its place (K = ~5:
    // W = K as W = ~5, W = -K as W = 6, W = ~K as W = 5).
    if (const Operand_constant value = Constant_operand_value(op); named && value.complement) {
        operand.text = std::to_string(value.complemented + (sign == '-' ? 1 : 0));
        sign = sign != '-' && sign != '~' ? '~' : 0;
        operand.name = operand.text;
        return true;
    }
    // The number written in its place has its sign read apart: an integer
    // target takes the magnitude with the sign, negated at the target's width.
    const bool negative = operand.kind == Kind_constant && Constant_operand_value(operand.kind, operand.text).negative();
    if (named && negative && operand.kind == Kind_constant && target_kind != Kind_float && sign != '~') {
        sign = sign == '-' ? 0 : '-';
        operand.text.erase(0, 1);
        operand.name = operand.text;
    }
    // -0 is 0.
    if (sign == '-' && operand.kind == Kind_constant && Constant_operand_value(operand.kind, operand.text).written == 0)
        sign = 0;
    // The number moves as its classification names it: a magnitude past 32
    // bits by its low 32 bits, as written in its place (the pre-scan warned).
    if (named && operand.kind == Kind_constant && Is_number_start(operand.text[0]))
        operand.name = std::to_string(Evaluate_constant(operand.text));
    return true;
}

// One operand, in as many parentheses as it stands in, with a sign before
// or inside any of them ("D = (5)", "W = (-X)", "D = -((X))", "W = (ABS X)"):
// the pre-scan found no operator, so the parentheses hold the operand alone.
// The innermost sign goes with the operand's move; the signs outside it are
// applied to the target in place, from the inside out.
void Compile_lone_operand(char sign, int32_t kind, const std::string& name, int32_t bit) {
    const Target target{kind, name, bit};
    auto& line = Source.Current_line;
    std::string signs;
    if (sign == '-' || sign == '~') signs.push_back(sign);
    // A constant written as an expression, parentheses and signs in it:
    // the number it folds to, its sign before its magnitude.
    std::string folded;
    if (char folded_sign = 0; sign == 0) {
        folded = Read_folded_magnitude(folded_sign).value_or("");
        if (folded_sign != 0) signs.push_back(folded_sign);
    }
    int32_t open = 0;
    for (char c = Peek_char(); folded.empty() && (c == '(' || (open > 0 && (c == '-' || c == '~'))); c = Peek_char()) {
        if (c == '(') ++open;
        else Push_sign(signs, c);
        line.cursor += 1;
    }
    // A signed value is formed outside a device register; a plain move
    // writes the register once as it is, and so does the signed move into a
    // BIT: only a sign applied in place after it would write the BIT again.
    const bool formed = target.kind == Kind_bit ? signs.size() > 1 : !signs.empty();
    const Target place = formed ? Formed_in(target) : target;
    const char inner = signs.empty() ? 0 : signs.back();
    if (!signs.empty()) signs.pop_back();
    if (open > 0) Inner_operand_road(inner, place);
    else Single_operand_move(inner, place, folded);
    for (auto outer = signs.rbegin(); outer != signs.rend(); ++outer) Sign_in_place(*outer, place);
    Store_formed(place, target);
    for (; open > 0; --open) {
        if (Peek_char() != ')') return Report_error_code(Error_syntax);
        line.cursor += 1;
    }
}

void Compile_right_side(const Right_side_roads& roads) {
    auto& line = Source.Current_line;
    char sign = 0;
    if (!Read_one_sign(sign)) return;
    if (Is_statement_end(Peek_char())) return Report_error_code(Error_value_missing);
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (!first.empty() && Is_reserved_word(first)) return Report_error(Error_protected_keyword, first);
    if (!first.empty() && Keyword_code(first) >= 0 && !Function_starts_expression(first)) {
        roads.function_word(sign);
    } else if (!first.empty() && Find_macro(0, first) == 1) {
        roads.macro(sign);
    } else if (Prescan_expression() > 1 && !Expressions.Prescan.Expression_is_lone_function) {
        if (sign != 0) line.cursor -= 1;
        if (Expressions.Prescan.Expression_is_constant) roads.lone_operand(0);
        else roads.expression();
    } else {
        roads.lone_operand(sign);
    }
}

void Compile_assignment() {
    const std::string word = Source.Statement_word;
    if (Is_reserved_word(word)) return Report_error(Error_protected_keyword, word);
    Peek_token();

    Emit_line_label();
    Classify_operand(1, word);
    Target target;
    target.kind = Symbols.Current_operand.kind;
    target.name = Symbols.Current_operand.assembler_name;
    target.bit = Symbols.Current_operand.bit_number;
    if (target.kind == Kind_label) return Report_error(Error_text, "Assignment variable cannot be a LABEL");
    Note_analogue_select_written(target.name);
    if (Is_array(target.kind)) {
        Compile_element_assignment(target.kind, target.name);
        Peek_char();
        return;
    }
    if (target.kind == Kind_constant || target.kind == Kind_float_constant ||
        target.kind == Kind_negated_constant || target.kind == Kind_complemented_constant)
        return Report_error(Error_text, "Cannot assign a Variable to a Numeric constant");

    auto& line = Source.Current_line;
    if (Peek_char() != '=') return Report_error(Error_text, "Assignment operator '=' missing");
    line.cursor += 1;
    Compile_right_side({
        .function_word = [&](char sign) { Function_road(sign, target); },
        .macro = [&](char sign) { Macro_road(sign, target); },
        .expression =
            [&] {
                Watch_folded_products();
                Compile_expression_into(target.kind, target.name, target.bit);
                Leave_watched_product();
            },
        .lone_operand =
            [&](char sign) {
                // A constant expression folded there may leave its product
                // for DIV32, as one compiled leaves it.
                Watch_folded_products();
                Compile_lone_operand(sign, target.kind, target.name, target.bit);
                Leave_watched_product();
            },
    });
    // Text after a complete right side ("A = B AND 6", "A = B > 5") is an
    // error, never dropped.
    Check_end_of_statement();
}

}  // namespace quarlo
