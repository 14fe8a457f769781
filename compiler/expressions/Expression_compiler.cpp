#include "expressions/Expression_compiler.h"

#include <cmath>
#include <limits>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Float_constant_evaluator.h"
#include "expressions/Integer_constant_evaluator.h"

namespace quarlo {

namespace {

std::string Temp_name(int32_t n) { return "PP" + std::to_string(n); }

// The integer width partial results of the N = 3 and N > 3 strategies are
// formed at: that of the destination when it is wider than the operands, and
// at least that of the widest operand (a constant above 65535 needs a DWORD),
// so that no partial loses bits the destination keeps.
int32_t Integer_partial_kind(const Expression_context& c) {
    const int32_t destination = c.request.destination_kind;
    if (destination == Kind_dword || destination == Kind_float || c.answers.Expression_has_dword ||
        c.answers.Expression_has_long_constant)
        return Kind_dword;
    return Partial_result_kind();
}

// Kind of an N > 3 temporary for the destination, or -1 when the
// destination cannot take such an expression.
int32_t Pending_slot_kind(const Expression_context& c) {
    switch (c.request.destination_kind) {
        case Kind_byte: case Kind_word: case Kind_dword: case Kind_float: return Integer_partial_kind(c);
        default: return -1;
    }
}

// Declares PPn with the bytes of the kind.
void Declare_temp_bytes(const std::string& name, int32_t kind) {
    Declare_system_variable(name);
    if (kind == Kind_word || kind == Kind_dword || kind == Kind_float) Declare_system_variable(name + "H");
    if (kind == Kind_dword || kind == Kind_float) {
        Declare_system_variable(name + "HH");
        Declare_system_variable(name + "HHH");
    }
}

uint32_t Text_value(const std::string& text) { return static_cast<uint32_t>(Constant_value(text)); }

std::string Signed_number(uint32_t v) { return std::to_string(static_cast<int32_t>(v)); }

// Copies the Parsed_operand into the temporary by its kind, in the form of
// the slot's kind (BYTE, WORD or DWORD).
void Load_pending_operand(const Parsed_operand& p, const std::string& t, int32_t slot_kind) {
    const bool as_byte = slot_kind == Kind_byte;
    const bool as_dword = slot_kind == Kind_dword;
    switch (p.kind) {
        case Kind_byte: case Kind_byte_array:
            if (as_byte) Move_byte(p.text, t);
            else if (as_dword) Move_byte_to_dword(p.text, t);
            else Move_byte_to_word(p.text, t);
            return;
        case Kind_word: case Kind_word_array:
            if (as_byte) Move_byte_to_byte(p.text, t);
            else if (as_dword) Move_word_to_dword(p.text, t);
            else Move_word_to_word(p.text, t);
            return;
        case Kind_dword:
            if (as_byte) Move_dword_to_byte(p.text, t);
            else if (as_dword) Move_dword_to_dword(p.text, t);
            else Move_dword_to_word(p.text, t);
            return;
        case Kind_bit:
            if (as_byte) Move_bit_to_byte(p.text, p.bit, t);
            else if (as_dword) Move_bit_to_dword(p.text, p.bit, t);
            else Move_bit_to_word(p.text, p.bit, t);
            return;
        case Kind_constant: case Kind_negated_constant: case Kind_complemented_constant: {
            std::string text = p.text;
            if (p.text.find('.') != std::string::npos) {
                if (as_byte) Load_byte_float_constant(text, t);
                else if (as_dword) Load_dword_float_constant(text, t);
                else Load_word_float_constant(text, t);
                return;
            }
            if (p.kind == Kind_negated_constant) {
                const uint32_t v = Text_value(p.text);
                text = v == 0     ? "0"  // -0 is 0 at every width
                       : as_byte  ? std::to_string(256u - v)
                       : as_dword ? Signed_number(0u - v)
                       : std::to_string(65536u - v);
            } else if (p.kind == Kind_complemented_constant) {
                const uint32_t v = ~Text_value(p.text);
                text = as_byte ? std::to_string(v & 255u) : as_dword ? Signed_number(v) : std::to_string(v & 65535u);
            }
            if (as_byte) Load_byte_constant(text, t);
            else if (as_dword) Load_dword_constant(text, t);
            else Load_word_constant(text, t);
            return;
        }
        case Kind_float_constant:
            if (as_byte) Load_byte_float_constant(p.text, t);
            else if (as_dword) Load_dword_float_constant(p.text, t);
            else Load_word_float_constant(p.text, t);
            return;
        case Kind_float:
            if (as_byte) Move_float_to_byte(p.text, t);
            else if (as_dword) Move_float_to_dword(p.text, t);
            else Move_float_to_word(p.text, t);
            return;
        default:
            return;
    }
}

// The expression at the cursor starts with "~", inside any parentheses: a
// complement that, when its factor is the whole expression, is applied
// after the step that wrote the destination.
bool Starts_with_complement() {
    const auto& line = Source.Current_line;
    uint32_t i = line.cursor;
    while (line.Upper_at(i) == '(' || Is_blank(line.Upper_at(i))) ++i;
    return line.Upper_at(i) == '~';
}

// The integer fold of a constant expression, loaded by destination kind.
void Load_folded_value(const Operation_request& r, uint32_t v) {
    const std::string whole = Signed_number(v);
    const std::string low = std::to_string(v & 255u);
    const std::string& name = r.destination_name;
    switch (r.destination_kind) {
        case Kind_byte: Load_byte_constant(low, name); return;
        case Kind_word: Load_word_constant(whole, name); return;
        case Kind_dword: Load_dword_constant(whole, name); return;
        case Kind_bit: Load_bit_constant(low, name, r.destination_bit); return;
        case Kind_wreg: Load_w_constant(low); return;
        case Kind_float: Load_float_constant(whole, name); return;
        case Kind_byte_array:
            if (Factor_hooks.Store_byte_array_element) Factor_hooks.Store_byte_array_element(Kind_constant, low, 0);
            else Report_error(Error_text, "Internal compiler error: Store_byte_array_element not yet built");
            return;
        case Kind_word_array:
            if (Factor_hooks.Store_word_array_element) Factor_hooks.Store_word_array_element(Kind_constant, whole, 0);
            else Report_error(Error_text, "Internal compiler error: Store_word_array_element not yet built");
            return;
        default: return;
    }
}

// A float-constant expression: a FLOAT takes the value; integer destinations
// take it truncated toward zero, with the float loaders' truncation warning.
void Load_folded_float(const Operation_request& r, double x) {
    const std::string& name = r.destination_name;
    const std::string text = Float_general_text(x, 15);
    switch (r.destination_kind) {
        case Kind_float: Load_float_constant_bytewise(text, name); return;
        case Kind_byte: Load_byte_float_constant(text, name); return;
        case Kind_word: Load_word_float_constant(text, name); return;
        case Kind_dword: Load_dword_float_constant(text, name); return;
        case Kind_bit: Load_bit_float_constant(text, name, r.destination_bit); return;
        case Kind_wreg: Load_w_float_constant(text); return;
        default: break;
    }
    // Array elements take the truncated value as an integer constant.
    double t = std::trunc(x);
    if (t > 4294967295.0) t = 4294967295.0;
    if (t < -2147483648.0) t = -2147483648.0;
    const uint32_t v = t < 0 ? static_cast<uint32_t>(static_cast<int32_t>(t)) : static_cast<uint32_t>(t);
    Load_folded_value(r, v);
}

}  // namespace

// A device register is written once, with the finished value: formed in the
// register itself, each step of a shift, a sign or a carry would reach the
// pins, the serial port or the timer.
bool Formed_outside(int32_t kind, std::string_view name) {
    switch (kind) {
        case Kind_byte: case Kind_word: case Kind_dword: case Kind_bit: return Lies_on_device_register(name);
        default: return false;
    }
}

Parsed_operand Place_to_form_value(int32_t kind, const std::string& name, int32_t bit) {
    if (!Formed_outside(kind, name)) return {name, kind, static_cast<uint8_t>(bit)};
    if (kind == Kind_byte) return {"", Kind_wreg, 0};
    if (kind == Kind_bit) return {New_temp_variable(Kind_byte), Kind_bit, 0};
    return {New_temp_variable(kind), kind, 0};
}

void Store_formed_value(const Parsed_operand& place, int32_t kind, const std::string& name, int32_t bit) {
    if (place.text == name && place.kind == kind) return;
    if (place.kind == Kind_wreg) Emit_store_w(name);
    else if (kind == Kind_byte) Move_byte(place.text, name);
    else if (kind == Kind_word) Move_word_to_word(place.text, name);
    else if (kind == Kind_dword) Move_dword_to_dword(place.text, name);
    else if (kind == Kind_bit) Move_bit_to_bit(place.text, place.bit, name, bit);
}

Expression_context& Current_expression() {
    if (Expressions.Contexts.empty()) Expressions.Contexts.emplace_back();
    return Expressions.Contexts.back();
}

int32_t Partial_result_kind() {
    const auto& c = Current_expression();
    if (c.request.destination_kind == Kind_byte && Settings.Byte_math_flag) return Kind_byte;
    return Kind_word;
}

void Declare_expression_temp(int32_t kind) {
    auto& c = Current_expression();
    c.request.op1 = Temp_name(c.stack_pointer);
    Declare_temp_bytes(c.request.op1, kind);
}

bool Refused_float_on_12bit_core(const Prescan_answers& answers) {
    if (Writer_core() != Core_12bit || answers.Expression_is_constant || answers.Expression_is_float_constant ||
        !(answers.Expression_has_float || answers.Expression_has_float_constant))
        return false;
    Report_error(Error_not_12bit, "FLOATS");
    return true;
}

void Compile_expression_into(int32_t kind, std::string_view name, int32_t bit) {
    const int32_t depth = Symbols.Temp_depth;
    const int32_t n = Prescan_expression();
    if (Refused_float_on_12bit_core(Expressions.Prescan)) {
        Symbols.Temp_depth = depth;
        return;
    }

    Expression_context context;
    if (!Expressions.Contexts.empty()) {
        // A nested expression: its temporaries start above every one the
        // outer expression holds or may still write.
        context.base = Expressions.Contexts.back().stack_pointer + 1;
    }
    context.stack_pointer = context.base;
    context.answers = Expressions.Prescan;
    context.request.destination_kind = kind;
    context.request.destination_bit = static_cast<uint8_t>(bit);
    context.request.destination_name = std::string(name);
    context.request.operand_count = n;
    context.request.operation_counter = 1;
    // A constant is loaded straight into the destination: a load writes
    // each byte once. A BIT is written once by every step; only a
    // complement of the whole value would write it again.
    const bool folded = context.answers.Expression_is_constant || context.answers.Expression_is_float_constant;
    const bool direct = folded || (kind == Kind_bit && !Starts_with_complement());
    context.last_step = direct ? Parsed_operand{context.request.destination_name, kind, static_cast<uint8_t>(bit)}
                               : Place_to_form_value(kind, context.request.destination_name, bit);
    Expressions.Contexts.push_back(std::move(context));
    auto& c = Expressions.Contexts.back();

    if (c.answers.Expression_is_constant) {
        Load_folded_value(c.request, Evaluate_constant_expression());
    } else if (c.answers.Expression_is_float_constant) {
        Load_folded_float(c.request, Evaluate_float_expression());
    } else {
        Next_expression_char();
        Skip_expression_blanks();
        Parse_expression();
        Store_formed_value(c.last_step, kind, c.request.destination_name, bit);
    }

    Expressions.Contexts.pop_back();
    Symbols.Temp_depth = depth;
    auto& line = Source.Current_line;
    if (line.cursor > 0) line.cursor -= 1;
    if (line.cursor > static_cast<uint32_t>(line.length)) line.cursor = static_cast<uint32_t>(line.length);
}

void Push_operand() {
    auto& c = Current_expression();
    auto& r = c.request;
    const Parsed_operand& p = c.parsed;
    if (r.operand_count == 2) {
        r.op1 = p.text;
        r.op1_kind = p.kind;
        r.op1_bit = p.bit;
        return;
    }
    const auto slot_index = static_cast<std::size_t>(c.stack_pointer - Expression_context::First_temp);
    if (c.stack_pointer > Expression_context::Last_temp) {
        Report_error(Error_text, "Expression too complex: too many pending operands");
        return;
    }
    if (c.Operand_stack.size() <= slot_index) c.Operand_stack.resize(slot_index + 1);
    Operand_slot& slot = c.Operand_stack[slot_index];
    if (r.operand_count == 3) {
        slot = {p.text, p.kind, p.bit};
        c.stack_pointer += 1;
        return;
    }
    slot.name = Temp_name(c.stack_pointer);
    r.op1 = slot.name;
    slot.bit = 0;
    const int32_t slot_kind = Pending_slot_kind(c);
    if (slot_kind < 0) {
        Report_error(Error_text, "Unknown or Illegal Assignment variable type");
    } else {
        slot.kind = slot_kind;
        Declare_expression_temp(slot_kind);
        Load_pending_operand(p, slot.name, slot_kind);
    }
    c.stack_pointer += 1;
}

void Pop_operand() {
    auto& c = Current_expression();
    if (c.stack_pointer <= c.base) return;  // nothing pushed: an error was reported
    c.stack_pointer -= 1;
    if (c.request.operand_count == 2) return;
    const auto slot_index = static_cast<std::size_t>(c.stack_pointer - Expression_context::First_temp);
    if (slot_index >= c.Operand_stack.size()) return;
    const Operand_slot& slot = c.Operand_stack[slot_index];
    c.request.op1 = slot.name;
    c.request.op1_kind = slot.kind;
    c.request.op1_bit = slot.bit;
}

namespace {

// op1 and op2 kind words of a step; false when a kind has no word.
bool Set_operand_words(Operation_request& r, const Parsed_operand& p) {
    r.op2 = p.text;
    r.op2_kind = p.kind;
    r.op2_bit = p.bit;
    const auto w1 = Operand_kind_word(r.op1_kind);
    if (!w1) return false;
    const auto w2 = Operand_kind_word(r.op2_kind);
    if (!w2) return false;
    r.op1_word = *w1;
    r.op2_word = *w2;
    return true;
}

// The step completes the value: it writes the destination (or where the
// value of a device register is formed).
bool Set_destination_result(Expression_context& c) {
    Operation_request& r = c.request;
    r.res = c.last_step.text;
    const auto w = Operand_kind_word(c.last_step.kind);
    if (!w) return false;
    r.result_word = *w;
    return true;
}

void Parsed_is_destination(Expression_context& c) {
    c.parsed = c.last_step;
    c.parsed_is_destination = true;
}

// A constant written with a point (a literal or a named one, signed or not).
bool Is_float_constant_text(int32_t kind, const std::string& text) {
    switch (kind) {
        case Kind_constant: case Kind_negated_constant: case Kind_complemented_constant: case Kind_float_constant:
            return text.find('.') != std::string::npos;
        default: return false;
    }
}

// The integer variable beside a floating-point constant in a step into an
// integer target, converted into a FLOAT temporary: the step is then worked
// in floating point and its float member stores the result into the target
// truncated toward zero, as any FLOAT is stored (W = W / 2.5 of 100 is 40,
// never W / 2).
void Convert_beside_float_constant(int32_t& kind, std::string& text, uint8_t& bit) {
    if (kind == Kind_float) return;
    const std::string temp = New_temp_variable(Kind_float);
    if (!Convert_to_float(kind, text, bit, temp)) return;
    kind = Kind_float;
    text = temp;
    bit = 0;
}

}  // namespace

void Emit_binary_step() {
    auto& c = Current_expression();
    c.request.signature = Kind_signature{};
    const int32_t n = c.request.operand_count;
    if (n == 2) {
        Emit_two_operand_step();
        return;
    }
    if (n == 3) {
        Emit_three_operand_step();
        return;
    }
    if (c.answers.Expression_has_dword) {
        Report_error(Error_text,
                     "DWORD type variables not supported in multi-part expressions. i.e. More than 3 operands");
        return;
    }
    if (c.answers.Expression_has_float) {
        Report_error(Error_text,
                     "FLOAT type variables not supported in multi-part expressions. i.e. More than 3 operands");
        return;
    }
    auto& r = c.request;
    if (!Set_operand_words(r, c.parsed)) return;
    const bool last = r.operation_counter + 1 == n;
    const int32_t partial = Pending_slot_kind(c) < 0 ? Kind_word : Pending_slot_kind(c);
    if (last) {
        if (!Set_destination_result(c)) return;
    } else {
        r.res = r.op1;
        r.result_word = *Kind_word_of(partial);
    }
    Build_operator_signature(r);
    if (last) {
        Parsed_is_destination(c);
    } else {
        c.parsed = {r.op1, partial, 0};
        c.parsed_is_destination = false;
    }
    r.operation_counter += 1;
}

void Emit_two_operand_step() {
    auto& c = Current_expression();
    auto& r = c.request;
    if (r.destination_kind != Kind_float && Float_operator(r.operator_index)) {
        if (Is_float_constant_text(r.op1_kind, r.op1)) Convert_beside_float_constant(c.parsed.kind, c.parsed.text, c.parsed.bit);
        else if (Is_float_constant_text(c.parsed.kind, c.parsed.text)) Convert_beside_float_constant(r.op1_kind, r.op1, r.op1_bit);
    }
    if (!Set_operand_words(r, c.parsed)) return;
    if (!Set_destination_result(c)) return;
    Build_operator_signature(r);
    Parsed_is_destination(c);
}

void Emit_three_operand_step() {
    auto& c = Current_expression();
    auto& r = c.request;
    if (!Set_operand_words(r, c.parsed)) return;
    // A FLOAT variable or a floating-point constant makes the first step floating point too.
    const int32_t partial = c.answers.Expression_has_float || c.answers.Expression_has_float_constant
                                ? Kind_float
                                : Integer_partial_kind(c);
    const std::string temp = Temp_name(c.base);
    if (r.operation_counter >= 2) {
        if (!Set_destination_result(c)) return;
        Build_operator_signature(r);
        Parsed_is_destination(c);
    } else {
        r.res = temp;
        Declare_temp_bytes(temp, partial);
        r.result_word = *Kind_word_of(partial);
        Build_operator_signature(r);
        c.parsed = {temp, partial, 0};
        c.parsed_is_destination = false;
    }
    r.operation_counter += 1;
}

void Install_expression_services() {
    Symbol_hooks.Evaluate_constant_expression = [] { return Evaluate_read_constant_expression(); };
    Symbol_hooks.Evaluate_constant_expression_bits = [] { return Evaluate_constant_expression(); };
    Symbol_hooks.Evaluate_float_expression = [] { return Evaluate_float_expression(); };
    Symbol_hooks.Prescan_expression = [] {
        const int32_t n = Prescan_expression();
        Symbol_hooks.Expression_end = Expressions.Expression_end_after;
        Symbol_hooks.Expression_is_float_constant = Expressions.Prescan.Expression_is_float_constant ? 1 : 0;
        Symbol_hooks.Expression_is_constant = Expressions.Prescan.Expression_is_constant ? 1 : 0;
        return n;
    };
    Symbol_hooks.Compile_expression_into = [](int32_t kind, std::string_view name, int32_t bit) {
        Compile_expression_into(kind, name, bit);
    };
}

}  // namespace quarlo
