#include "expressions/Expression_parser.h"

#include <optional>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "source/Keyword_table.h"
#include "symbols/Device_file.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Typed_moves.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Integer_constant_evaluator.h"
#include "expressions/Unary_generators.h"

namespace quarlo {

Factor_compilers Factor_hooks;

const Function_word* Find_function_word(std::string_view name) {
    for (const auto& w : Function_words)
        if (w.word == name) return &w;
    if (Lcdread_word.word == name) return &Lcdread_word;
    // A synonym (RCTIME, SHIFTIN, OWIN, DEBUGIN ...) shares its word's token code.
    const int code = Keyword_code_of(name);
    if (code < 0) return nullptr;
    for (const auto& w : Function_words)
        if (Keyword_code_of(w.word) == code) return &w;
    return nullptr;
}

bool Is_whole_operand_function_word(std::string_view name) {
    const int code = Keyword_code_of(name);
    if (code < 0) return false;
    for (const auto word : Whole_operand_function_words)
        if (Keyword_code_of(word) == code) return true;
    return false;
}

namespace {

char Ch() { return Expressions.Expression_char; }

int32_t Target_kind(Target_rule rule) {
    switch (rule) {
        case Target_rule::Byte: return Kind_byte;
        case Target_rule::Byte_math: return Partial_result_kind();
        case Target_rule::Up_to_dword: {
            const int32_t destination = Current_expression().request.destination_kind;
            if (destination == Kind_byte || destination == Kind_word) return Partial_result_kind();
            // In a FLOAT the magnitude of a fraction keeps its fraction.
            if (destination == Kind_float) return Kind_float;
            return Kind_dword;
        }
    }
    return Kind_byte;
}

void Syntax_error() { Report_error(Error_syntax, ""); }

// A sign before a parenthesised constant: the constant's value with the sign.
void Sign_constant(Parsed_operand& p, char sign) {
    if (p.text.find('.') != std::string::npos) {  // a float constant text
        if (sign == '~') return Refuse_float_complement();
        p.text = p.text[0] == '-' ? p.text.substr(1) : "-" + p.text;
        return;
    }
    if (p.kind == Kind_constant) {
        // -0 is 0.
        if (sign == '-' && Constant_value(p.text) == 0) return;
        p.kind = sign == '-' ? Kind_negated_constant : Kind_complemented_constant;
        return;
    }
    // A signed constant signed again: the value is computed; a negative one
    // stays a negated magnitude, so that its width is still chosen later.
    const auto n = static_cast<uint32_t>(Constant_value(p.text));
    const uint32_t value = p.kind == Kind_negated_constant ? 0u - n : ~n;
    const uint32_t w = sign == '-' ? 0u - value : ~value;
    if (static_cast<int32_t>(w) >= 0) {
        p.text = std::to_string(w);
        p.kind = Kind_constant;
    } else {
        p.text = std::to_string(0u - w);
        p.kind = Kind_negated_constant;
    }
}

// The width a signed variable is negated or complemented at: that of a
// WORD or DWORD destination (a DWORD also when an operand is one), so that
// the sign's borrow reaches every byte of the result; a BYTE otherwise, and
// in floating point (a complement there is taken at the source's width).
int32_t Signed_operand_width() {
    const auto& c = Current_expression();
    const int32_t destination = c.request.destination_kind;
    if (Computed_in_float(c)) return Kind_byte;
    if (destination == Kind_dword || c.answers.Expression_has_dword) return Kind_dword;
    if (destination == Kind_word || destination == Kind_word_array) return Kind_word;
    return Kind_byte;
}

// A sign on a factor that is a variable or a temporary: the negation or
// complement in a new temporary (a constant takes the sign into its kind).
void Sign_operand(Parsed_operand& p, char sign) {
    const bool negate = sign == '-';
    std::string t;
    const int32_t width = Signed_operand_width();
    switch (p.kind) {
        case Kind_constant: case Kind_negated_constant: case Kind_complemented_constant:
            Sign_constant(p, sign);
            return;
        case Kind_byte: case Kind_byte_array:
            // The sign works at the expression's width: -B of a BYTE in a
            // WORD sum is 65536 - B, not 256 - B.
            t = New_temp_variable(width);
            if (width == Kind_dword) {
                negate ? Negate_BTDW(p.text, t) : Complement_BTDW(p.text, t);
            } else if (width == Kind_word) {
                negate ? Negate_BTWD(p.text, t) : Complement_BTWD(p.text, t);
            } else {
                negate ? Negate_BTBT(p.text, t) : Complement_BTBT(p.text, t);
            }
            p.kind = width;
            break;
        case Kind_word: case Kind_word_array:
            t = New_temp_variable(width == Kind_dword ? Kind_dword : Kind_word);
            if (width == Kind_dword) {
                negate ? Negate_WDDW(p.text, t) : Complement_WDDW(p.text, t);
                p.kind = Kind_dword;
            } else {
                negate ? Negate_WDWD(p.text, t) : Complement_WDWD(p.text, t);
            }
            break;
        case Kind_dword:
            t = New_temp_variable(Kind_dword);
            negate ? Negate_DWDW(p.text, t) : Complement_DWDW(p.text, t);
            break;
        case Kind_float:
            if (!negate) return Refuse_float_complement();
            t = New_temp_variable(Kind_float);
            Negate_FLFL(p.text, t);
            break;
        default:  // a BIT, or an operand that reported its own error
            if (p.kind == Kind_bit) Syntax_error();
            return;
    }
    p.text = t;
}

// True when the step about to be worked leaves a FLOAT: the last step into
// a FLOAT, or the first of three operands with a FLOAT or a floating-point
// constant among them. A product or a quotient of such a step takes its
// operands' signs out of the integers, and its FLOAT is negated instead:
// -W / B is -(W / B), the integer quotient, whichever operand the sign stands
// on and whatever step follows (-W0 / B1 + F0 adds F0 to -(W0 / B1)); in
// floating point the two are the same number.
bool Step_leaves_float(const Expression_context& c) {
    const auto& r = c.request;
    if (r.operand_count <= 2 || r.operation_counter + 1 >= r.operand_count) return r.destination_kind == Kind_float;
    return r.operand_count == 3 && (c.answers.Expression_has_float || c.answers.Expression_has_float_constant);
}

// The negation left pending on the operand a step takes, worked now that
// the step is known: before + - * / the negative of the integer's value as a
// FLOAT (-C of the BYTE 3 is -3.0); before an integer operator the two's
// complement at the width signs work at, as in an integer expression.
void Work_pending_negation(int32_t operator_index) {
    auto& c = Current_expression();
    Parsed_operand& p = c.parsed;
    if (!p.negation_pending) return;
    p.negation_pending = false;
    if (!Float_operator(operator_index)) return Sign_operand(p, '-');
    if (Step_leaves_float(c) && (operator_index == op::Multiply || operator_index == op::Divide)) {
        c.negate_step_result = !c.negate_step_result;
        return;
    }
    const std::string t = New_temp_variable(Kind_float);
    Negate_as_float(p.kind, p.text, p.bit, t);
    p = {t, Kind_float, 0};
}

// The left operand of the operator about to be read, pushed; a negation
// pending on it is worked for that operator first.
void Push_left_operand(int32_t operator_index) {
    Work_pending_negation(operator_index);
    Push_operand();
}

// Marks where a level of the expression starts on the line while it is
// parsed (Expression_context::level_starts).
class Level_start {
public:
    Level_start() : context_(Current_expression()) {
        context_.level_starts.push_back(Source.Current_line.cursor - 1);
    }
    ~Level_start() { context_.level_starts.pop_back(); }
    Level_start(const Level_start&) = delete;
    Level_start& operator=(const Level_start&) = delete;

private:
    Expression_context& context_;
};

// The value of an integer constant operand as written (-5 below zero, ~5 as
// -6, 4294967295 as itself); none for any other operand.
std::optional<int64_t> Written_integer_constant(int32_t kind, const std::string& text) {
    if (text.find('.') != std::string::npos) return std::nullopt;
    const auto n = static_cast<uint64_t>(static_cast<uint32_t>(Constant_value(text)));
    switch (kind) {
        case Kind_constant: return static_cast<int64_t>(n);
        case Kind_negated_constant: return Wrapped_value(0u - n);
        case Kind_complemented_constant: return Wrapped_value(~n);
        default: return std::nullopt;
    }
}

// A step of two integer constants is folded to its 32 bits by the
// operator's generator: a sum, difference or product past them is warned of
// as the same constant expression is where a statement reads it alone.
void Warn_constant_step_past_32_bits(int32_t operator_index) {
    const char sign = operator_index == op::Add ? '+' : operator_index == op::Subtract ? '-'
                      : operator_index == op::Multiply ? '*' : ' ';
    auto& c = Current_expression();
    if (sign == ' ' || c.level_starts.empty() || Step_leaves_float(c)) return;
    const auto a = Written_integer_constant(c.request.op1_kind, c.request.op1);
    const auto b = Written_integer_constant(c.parsed.kind, c.parsed.text);
    if (!a || !b) return;
    const int64_t value = Exact_constant_step(sign, *a, *b);
    if (Past_32_bits(value)) Warn_fold_past_32_bits(c.level_starts.back(), value);
}

// The step an operator's right operand ends in; a negation pending on that
// operand is worked for the operator first.
void Finish_step(int32_t operator_index) {
    Work_pending_negation(operator_index);
    Pop_operand();
    auto& c = Current_expression();
    c.request.operator_index = operator_index;
    Warn_constant_step_past_32_bits(operator_index);
    Emit_binary_step();
    if (!c.negate_step_result) return;
    c.negate_step_result = false;
    // The step's FLOAT: the destination after the last step, else its temporary.
    Negate_FLFL(c.parsed.text, c.parsed.text);
}

// The sign in front of a factor applied to the operand it produced: a
// variable or temporary is negated or complemented into a new temporary; a
// step that already wrote the destination is signed in place there (in W or
// the temporary where a device register's value is formed, never in the
// register). In an expression computed in floating point the negation of an
// integer waits for the step that takes it (Work_pending_negation); a second
// "-" undoes it, a "~" works it as an integer first.
void Apply_sign(char sign) {
    if (sign != '-' && sign != '~') return;
    auto& c = Current_expression();
    const bool negate = sign == '-';
    if (c.parsed_is_destination) {
        const Parsed_operand& destination = c.last_step;
        const std::string& d = destination.text;
        switch (destination.kind) {
            case Kind_byte: case Kind_byte_array:
                negate ? Negate_BTBT(d, d) : Complement_BTBT(d, d);
                return;
            case Kind_word: case Kind_word_array:
                negate ? Negate_WDWD(d, d) : Complement_WDWD(d, d);
                return;
            case Kind_dword:
                negate ? Negate_DWDW(d, d) : Complement_DWDW(d, d);
                return;
            case Kind_float:
                if (negate) Negate_FLFL(d, d);
                else Refuse_float_complement();
                return;
            case Kind_bit:
                if (!negate) Complement_BIBI(d, destination.bit, d, destination.bit);
                return;  // bit 0 of a negation is bit 0 of the value
            case Kind_wreg:
                negate ? Negate_WRWR() : Complement_WRWR();
                return;
            default:
                return;
        }
    }
    Parsed_operand& p = c.parsed;
    if (p.negation_pending) {
        p.negation_pending = false;
        if (negate) return;
        Sign_operand(p, '-');
    }
    if (negate && Computed_in_float(c)) {
        switch (p.kind) {
            case Kind_byte: case Kind_byte_array: case Kind_word: case Kind_word_array: case Kind_dword:
                p.negation_pending = true;
                return;
            default: break;
        }
    }
    Sign_operand(p, sign);
}

// The destinations a function word's compiler stores into itself.
bool Takes_a_function_value(int32_t kind) {
    switch (kind) {
        case Kind_byte: case Kind_word: case Kind_dword: case Kind_bit: case Kind_float: case Kind_wreg: return true;
        default: return false;
    }
}

// A function word: its compiler writes the value into a new temporary, or,
// when the function is the whole expression ("DEC (SQR X)", no operator to
// carry the value on), straight into the destination, as the same word
// without the parentheses would; a sign around it is then applied there.
void Compile_function_word(const Function_word& word) {
    auto& c = Current_expression();
    const bool whole = c.answers.Expression_is_lone_function && Takes_a_function_value(c.last_step.kind);
    const int32_t kind = whole ? c.last_step.kind : Target_kind(word.target);
    Source.Current_line.cursor -= 1;  // the word's compiler starts at Expression_char
    const std::string t = whole ? c.last_step.text : New_temp_variable(kind);
    const int32_t bit = whole ? c.last_step.bit : 0;
    Value_compiler compiler;
    if (Factor_hooks.Function_word) compiler = Factor_hooks.Function_word(word.word);
    if (compiler) compiler(kind, t, bit);
    else Report_error(Error_text, "Internal compiler error: function word " + std::string(word.word) + " not yet built");
    Symbols.Current_operand.kind = kind;
    Current_expression().parsed = {t, kind, static_cast<uint8_t>(bit)};
    Current_expression().parsed_is_destination = whole;
    Next_expression_char();
    Skip_expression_blanks();
}

// A label: its address in a WORD temporary; on a part of more than 64 KB
// in a DWORD temporary, with the address's upper byte.
void Load_label_address(const std::string& label) {
    const int32_t kind = Code_above_64k() ? Kind_dword : Kind_word;
    const std::string t = New_temp_variable(kind);
    if (kind == Kind_dword) {
        Emit_clrf(t + "HHH");
        Emit_movlw(label + " >> 16");
        Emit_movwf(t + "HH");
    }
    Emit_movlw("high " + label);
    Emit_movwf(t + "H");
    Emit_movlw("low " + label);
    Emit_movwf(t);
    Symbols.Current_operand.kind = kind;
    Current_expression().parsed = {t, kind, 0};
}

// Reads the operator's word letter by letter, then the right operand (a term).
void Word_operator(const char* letters, int32_t operator_index) {
    for (const char* p = letters; *p; ++p) Expect_char(*p);
    Skip_expression_blanks();
    Parse_term();
    Finish_step(operator_index);
}

}  // namespace

bool Convert_to_float(int32_t kind, std::string_view source, int32_t bit, std::string_view target) {
    switch (kind) {
        case Kind_byte: case Kind_byte_array: Move_byte_to_float(source, target); return true;
        case Kind_word: case Kind_word_array: Move_word_to_float(source, target); return true;
        case Kind_dword: Move_dword_to_float(source, target); return true;
        case Kind_bit: Move_bit_to_float(source, bit, target); return true;
        default: return false;
    }
}

bool Negate_as_float(int32_t kind, std::string_view source, int32_t bit, std::string_view target) {
    if (!Convert_to_float(kind, source, bit, target)) return false;
    Negate_FLFL(target, target);
    return true;
}

bool Float_operator(int32_t operator_index) {
    switch (operator_index) {
        case op::Add: case op::Subtract: case op::Multiply: case op::Divide: return true;
        default: return false;
    }
}

bool Computed_in_float(const Expression_context& c) {
    return c.request.destination_kind == Kind_float || c.answers.Expression_has_float ||
           (c.answers.Expression_has_float_constant && c.request.operand_count <= 3);
}

void Parse_expression() {
    const Level_start level;
    Parse_sum();
    while (Is_compare_op(Ch())) {
        const char c = Ch();
        if (Peek_expression_char() != c) {
            Expressions.Expression_char = ',';  // a single < or > belongs to a comparison
            return;
        }
        Push_left_operand(c == '<' ? op::Shift_left : op::Shift_right);
        if (c == '<') Parse_op_shift_left();
        else Parse_op_shift_right();
    }
}

void Parse_sum() {
    const Level_start level;
    Parse_term();
    for (;;) {
        switch (Ch()) {
            case '+': Push_left_operand(op::Add); Parse_op_add(); break;
            case '-': Push_left_operand(op::Subtract); Parse_op_subtract(); break;
            case '|': Push_left_operand(op::Or); Parse_op_or(); break;
            case '^': Push_left_operand(op::Xor); Parse_op_xor(); break;
            case 'M':
                Push_left_operand(op::Max);  // MAX or MIN: integer operators both
                Next_expression_char();
                if (Ch() == 'I') Parse_op_min();
                else Parse_op_max();
                break;
            case 'D': Push_left_operand(op::Dig); Parse_op_dig(); break;
            case 'R': Push_left_operand(op::Rev); Parse_op_rev(); break;
            default: return;
        }
    }
}

void Parse_term() {
    const Level_start level;
    Parse_factor();
    for (;;) {
        switch (Ch()) {
            case '*':
                Push_left_operand(Peek_expression_char() == '/'   ? op::Mulmiddle
                                  : Peek_expression_char() == '*' ? op::Mulhigh
                                                                  : op::Multiply);
                Next_expression_char();
                if (Ch() == '/') Parse_op_mulmiddle();
                else if (Ch() == '*') Parse_op_mulhigh();
                else Parse_op_multiply();
                break;
            case '/':
                Push_left_operand(Peek_expression_char() == '/' ? op::Modulus : op::Divide);
                Next_expression_char();
                if (Ch() == '/') Parse_op_modulus();
                else Parse_op_divide();
                break;
            case '&': Push_left_operand(op::And); Parse_op_and(); break;
            default: return;
        }
    }
}

void Parse_factor() {
    char sign = ' ';
    if (Ch() == '-' || Ch() == '~') {
        sign = Ch();
        Next_expression_char();
    }
    Expressions.Pending_sign = sign;
    Current_expression().parsed_is_destination = false;

    if (Ch() == '(') {
        Expect_char('(');
        Parse_expression();
        Expect_char(')');
        Apply_sign(sign);
        return;
    }
    if (!Is_name_start(Ch())) {
        Read_number();
        int32_t kind = Kind_constant;
        if (Symbols.Current_operand.kind == Kind_float_constant) {
            kind = sign == '~' ? Kind_float_constant : Kind_constant;  // the text keeps its point and "-"
        } else if (sign == '-') {
            // -0 is 0.
            if (Constant_value(Expressions.Number_text) != 0) kind = Kind_negated_constant;
        } else if (sign == '~') {
            kind = Kind_complemented_constant;
        }
        Symbols.Current_operand.bit_number = 0;
        Symbols.Current_operand.assembler_name = Expressions.Number_text;
        Current_expression().parsed = {Expressions.Number_text, kind, 0};
        return;
    }

    const uint32_t name_start = Source.Current_line.cursor - 1;
    Read_name();
    const std::string name = Source.Token_buffer;
    if (const Function_word* word = Find_function_word(name)) {
        Compile_function_word(*word);
        Apply_sign(sign);
        return;
    }
    if (Is_whole_operand_function_word(name)) {
        Report_error(Error_text, name + " cannot stand inside an expression. Assign it to a variable first");
        Current_expression().parsed = {"0", Kind_constant, 0};
        return;
    }
    if (Find_label(0, name) == 1) {
        Load_label_address(name);
        Apply_sign(sign);
        return;
    }
    Classify_operand(1, name);
    const Operand_record operand = Symbols.Current_operand;
    if (operand.kind == Kind_constant || operand.kind == Kind_float_constant) {
        if (sign != ' ') Report_error(Error_text, "Cannot precede an alias with a sign");
        const Named_constant_operand named = Named_constant_as_literal(operand);
        Expressions.Number_text = named.text;
        Current_expression().parsed = {named.text, named.kind, 0};
        return;
    }
    if (operand.kind == Kind_byte_array || operand.kind == Kind_word_array) {
        Load_array_operand(name_start);
    } else if (sign == ' ' && (operand.kind == Kind_word || operand.kind == Kind_dword)) {
        // The operator reads the bytes in its own order (a shift, a product
        // from the high byte down); a sign reads them low byte first itself.
        Current_expression().parsed = {Read_in_own_order(operand.assembler_name, operand.kind).name, operand.kind, 0};
    } else {
        Current_expression().parsed = {operand.assembler_name, operand.kind,
                                       static_cast<uint8_t>(operand.bit_number)};
    }
    Apply_sign(sign);
}

void Load_array_operand(uint32_t name_start) {
    const int32_t kind = Symbols.Current_operand.kind;
    if (kind != Kind_byte_array && kind != Kind_word_array) return;
    const bool bytes = kind == Kind_byte_array;
    // A WORD element follows the BYTE_MATH rule: for a BYTE destination under
    // BYTE_MATH only its low byte is loaded, into a BYTE temporary.
    const bool as_byte = bytes || Partial_result_kind() == Kind_byte;
    Source.Current_line.cursor = name_start;
    const std::string t = New_temp_variable(as_byte ? Kind_byte : Kind_word);
    const Value_compiler& load = bytes ? Factor_hooks.Load_byte_array_element : Factor_hooks.Load_word_array_element;
    if (load) load(as_byte ? Kind_byte : Kind_word, t, 0);
    else Report_error(Error_text, std::string("Internal compiler error: ") +
                                      (bytes ? "Load_byte_array_element" : "Load_word_array_element") +
                                      " not yet built");
    Symbols.Current_operand.assembler_name = t;
    Current_expression().parsed = {t, as_byte ? Kind_byte_array : kind,
                                   static_cast<uint8_t>(Symbols.Current_operand.bit_number)};
    Next_expression_char();
    Skip_expression_blanks();
}

// ---- operator parsers ---------------------------------------------------------

void Parse_op_add() {
    Expect_char('+');
    Parse_term();
    Finish_step(op::Add);
}
void Parse_op_subtract() {
    Expect_char('-');
    Parse_term();
    Finish_step(op::Subtract);
}
void Parse_op_or() {
    Expect_char('|');
    Parse_term();
    Finish_step(op::Or);
}
void Parse_op_xor() {
    Expect_char('^');
    Parse_term();
    Finish_step(op::Xor);
}
// After "M": the A of MAX or the I of MIN is Expression_char.
void Parse_op_max() { Word_operator("AX", op::Max); }
void Parse_op_min() { Word_operator("IN", op::Min); }
void Parse_op_dig() { Word_operator("DIG", op::Dig); }
void Parse_op_rev() { Word_operator("REV", op::Rev); }

// After "*": Expression_char is the character that follows it.
void Parse_op_multiply() {
    Skip_expression_blanks();
    Parse_factor();
    Finish_step(op::Multiply);
}
void Parse_op_mulhigh() {
    Expect_char('*');
    Parse_factor();
    Finish_step(op::Mulhigh);
}
void Parse_op_mulmiddle() {
    Expect_char('/');
    Parse_factor();
    Finish_step(op::Mulmiddle);
}
// After "/": Expression_char is the character that follows it.
void Parse_op_divide() {
    Skip_expression_blanks();
    Parse_factor();
    Finish_step(op::Divide);
}
void Parse_op_modulus() {
    Expect_char('/');
    Parse_factor();
    Finish_step(op::Modulus);
}
void Parse_op_and() {
    Expect_char('&');
    Parse_factor();
    Finish_step(op::And);
}
// Shifts: Expression_char is the first "<" or ">".
void Parse_op_shift_left() {
    Next_expression_char();
    Expect_char('<');
    Parse_sum();
    Finish_step(op::Shift_left);
}
void Parse_op_shift_right() {
    Next_expression_char();
    Expect_char('>');
    Parse_sum();
    Finish_step(op::Shift_right);
}

}  // namespace quarlo
