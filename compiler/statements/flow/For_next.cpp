#include "statements/flow/For_next.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Keyword_table.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "statements/flow/Block_bodies.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "symbols/System_variables.h"
#include "writer/Tris_shadows.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "statements/Statement_operands.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "statements/conditions/Comparison_registry.h"
#include "statements/functions/Function_dispatcher.h"

namespace quarlo {

For_operand_record For_operand;

namespace {

constexpr std::string_view Variable_required = "BYTE, WORD,or DWORD type variable Required";
constexpr std::string_view Bit_not_valid = "BIT type variables are not valid in FOR-NEXT";

bool Is_loop_kind(int32_t kind) { return kind == Kind_byte || kind == Kind_word || kind == Kind_dword; }

bool Is_comment_start(char c) { return c == '\'' || c == ';'; }

std::string Next_counter_label(std::string_view prefix) {
    Counters.Label_counter += 1;
    return std::string(prefix) + std::to_string(Counters.Label_counter);
}

// A value read from the line: a variable or a constant (other roads write
// their code at once and leave kind -1).
struct Value {
    int32_t kind = -1;
    std::string name;
    int32_t bit = 0;
    bool refused = false;
};
const Value Refused{-1, "", 0, true};

// A constant start or limit as the loop variable is loaded with and
// compared to: its 32 bits at the variable's width (-5 is 251 in a BYTE,
// 65531 in a WORD; a complement at 32 bits first, ~5 is 65530 in a WORD);
// a DWORD, whose order is signed, as a signed number (-5).
std::string Constant_at_width(const Operand_constant& value, int32_t loop_kind) {
    const uint32_t bits = value.complement ? ~static_cast<uint32_t>(value.complemented) : value.bits;
    if (loop_kind == Kind_byte) return std::to_string(bits & 0xFFu);
    if (loop_kind == Kind_word) return std::to_string(bits & 0xFFFFu);
    return std::to_string(static_cast<int32_t>(bits));
}

// The array element at the cursor (its name starts there) through the array
// element layer.
bool Load_element(bool bytes, int32_t kind, const std::string& target) {
    const Value_compiler& load = bytes ? Factor_hooks.Load_byte_array_element : Factor_hooks.Load_word_array_element;
    if (!load) {
        Report_error(Error_text, std::string("Internal compiler error: ") +
                                     (bytes ? "Load_byte_array_element" : "Load_word_array_element") +
                                     " not yet built");
        return false;
    }
    load(kind, target, 0);
    return true;
}

bool Compile_function_word(const std::string& word, int32_t kind, const std::string& target, int32_t bit) {
    if ((!Is_dispatched_function_word(word) && Find_function_word(word) == nullptr) || !Factor_hooks.Function_word)
        return false;
    Value_compiler compiler = Factor_hooks.Function_word(word);
    if (!compiler) return false;
    Get_token();
    compiler(kind, target, bit);
    return true;
}

// The start or limit at the cursor when it is one operand (a constant
// written as an expression, in parentheses or as a sign before a named
// constant reads as the number it folds to, Read_folded_constant); false,
// with the cursor unmoved, when it is an expression computed at run time.
bool Read_bound_token(std::string& token) {
    if (std::optional<std::string> folded = Read_folded_constant()) {
        token = *folded;
        return true;
    }
    if (Argument_is_computed()) return false;
    Get_token_dot();
    token = Source.Token_buffer;
    return true;
}

// The messages of a constant start or limit the loop variable never holds,
// before the type's name.
struct Unreachable_texts {
    const char* too_large;
    const char* too_small;
};
constexpr Unreachable_texts Start_texts{"Start value too large for a ", "Start value too small for a "};
constexpr Unreachable_texts Limit_texts{"TO value too large for a ", "TO value too small for a "};

// The refusal of a constant start or limit (`texts`: which) the loop
// variable never holds, or "": a
// BYTE holds 0 to 255 and a WORD 0 to 65535, a negative limit standing for
// its value at their width (-1 is 255) while its magnitude fits the width;
// a DWORD, which counts signed, takes any value of its 32 bits,
// -2147483648 to 4294967295 (4294967295 standing for -1). A loop toward a
// limit past these would end only when the variable wraps, after another
// number of passes than the program reads (FOR B = 0 TO 300 would run 256
// times); a start past them would be loaded cut to the variable's width
// (FOR B = 300 TO 310 would start at 44).
std::string Unreachable_value(const Unreachable_texts& texts, const Operand_constant& bound, int32_t loop_kind) {
    const int64_t value = bound.written;
    const auto [lowest, highest, type] =
        loop_kind == Kind_byte   ? std::tuple{int64_t{-255}, int64_t{255}, "BYTE"}
        : loop_kind == Kind_word ? std::tuple{int64_t{-65535}, int64_t{65535}, "WORD"}
                                 : std::tuple{int64_t{-2147483648}, int64_t{4294967295}, "DWORD"};
    if (value > highest) return std::string(texts.too_large) + type + " loop variable";
    if (value < lowest) return std::string(texts.too_small) + type + " loop variable";
    return {};
}

// A constant start: refused where the loop variable never holds it, else
// moved at the variable's width after the limit's code.
Value Constant_start(const Operand_constant& start, int32_t loop_kind) {
    if (const std::string refusal = Unreachable_value(Start_texts, start, loop_kind); !refusal.empty()) {
        Report_error(Error_text, refusal);
        return Refused;
    }
    return {Kind_constant, Constant_at_width(start, loop_kind), 0};
}

// The start value (step 5 of the statement): expressions, function words,
// macros and array elements are written into the loop variable at once; a
// variable or constant is returned to be moved after the limit's code.
Value Read_start(int32_t loop_kind, const std::string& loop_name) {
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (first.empty() && Is_statement_end(Peek_char())) {
        Report_error_code(Error_value_missing);
        return Refused;
    }
    if (!first.empty() && Keyword_code(first) >= 0 && Compile_function_word(first, loop_kind, loop_name, 0))
        return {};
    if (!first.empty() && Find_macro(0, first) == 1) {
        Get_token();
        Compile_macro_call(1, first, loop_kind, loop_name, 0);
        return {};
    }
    const uint32_t name_start = Source.Current_line.cursor;
    std::string token;
    if (!Read_bound_token(token)) {
        Compile_expression_into(loop_kind, loop_name, 0);
        return {};
    }
    Classify_operand(1, token);
    const auto op = Symbols.Current_operand;
    switch (op.kind) {
        case Kind_byte_array:
        case Kind_word_array:
            Source.Current_line.cursor = name_start;
            Peek_char();
            Load_element(op.kind == Kind_byte_array, loop_kind, loop_name);
            return {};
        case Kind_bit: Report_error(Error_text, Bit_not_valid); return Refused;
        case Kind_float_constant:
            Report_error(Error_text, "flaoting point constants are not valid in FOR-NEXT");
            return Refused;
        case Kind_float: Report_error(Error_text, Variable_required); return Refused;
        case Kind_byte:
        case Kind_word:
        case Kind_dword: return {op.kind, op.assembler_name, 0};
        case Kind_constant: return Constant_start(Constant_operand_value(op), loop_kind);
        default: Report_error(Error_unsupported_type, token); return Refused;
    }
}

void Move_start(const Value& start, int32_t loop_kind, const std::string& v) {
    using Move = void (*)(std::string_view, std::string_view);
    // [start BYTE WORD DWORD constant][loop BYTE WORD DWORD]
    static const Move moves[3][3] = {
        {Move_byte, Move_byte_to_word, Move_byte_to_dword},
        {Move_byte_to_byte, Move_word_to_word, Move_word_to_dword},
        {Move_dword_to_byte, Move_dword_to_word, Move_dword_to_dword},
    };
    static const Move constants[3] = {
        [](std::string_view k, std::string_view t) { Load_byte_constant(k, t); },
        [](std::string_view k, std::string_view t) { Load_word_constant(k, t); },
        [](std::string_view k, std::string_view t) { Load_dword_constant(k, t); },
    };
    const int loop = loop_kind == Kind_byte ? 0 : loop_kind == Kind_word ? 1 : 2;
    switch (start.kind) {
        case Kind_byte: return moves[0][loop](start.name, v);
        case Kind_word: return moves[1][loop](start.name, v);
        case Kind_dword: return moves[2][loop](start.name, v);
        case Kind_constant: return constants[loop](start.name, v);
        default: return;
    }
}

// The kind of the temporary and of the limit for a function word.
struct Function_limit {
    int32_t temporary;
    int32_t limit;
};
Function_limit Limit_kinds_of(std::string_view word) {
    static constexpr std::string_view byte_words[] = {"DIG", "EREAD", "INKEY", "LCDREAD", "LOOKDOWN", "LOOKUP",
                                                      "PEEK", "PIXEL", "POT", "HRSIN", "SHIN", "RSIN", "READ",
                                                      "SIN", "COS", "OREAD", "SQR", "NCD", "LREAD", "GETBIT"};
    for (std::string_view w : byte_words)
        if (w == word) return {Kind_byte, Kind_byte};
    if (word == "BUSIN") return {Kind_word, Kind_byte};
    return {Kind_word, Kind_word};
}

std::optional<Compare_kind> Compare_kind_of(int32_t kind) {
    switch (kind) {
        case Kind_byte: return Compare_kind::BT;
        case Kind_word: return Compare_kind::WD;
        case Kind_dword: return Compare_kind::D;
        case Kind_constant: return Compare_kind::NM;
        default: return std::nullopt;
    }
}

// A register pair as the loop variable or the limit is compared from a
// temporary read low byte first, each pass; any other operand where it
// stands.
std::string Compared_operand(const std::string& name, int32_t kind) {
    return Read_in_own_order(name, kind).name;
}

// The test at the loop head: leave when the variable is past the limit.
void Exit_test(const std::string& v, int32_t loop_kind, bool down, const std::string& exit_label) {
    const auto left = Compare_kind_of(loop_kind);
    const auto right = Compare_kind_of(For_operand.kind);
    if (!left || !right) return;
    // Nothing lies below 0 for a BYTE or WORD: counting down to 0 needs no
    // test, and counting up the variable is past 0 exactly when it is not 0.
    // A DWORD is signed and takes the whole test.
    const bool limit_zero =
        loop_kind != Kind_dword && For_operand.kind == Kind_constant && Constant_value(For_operand.name) == 0;
    if (limit_zero && down) return;
    Compare_operator op = down ? Compare_operator::L : Compare_operator::G;
    if (limit_zero) op = Compare_operator::NE;
    const Compare_operand l{Compared_operand(v, loop_kind), 0, *left};
    const Compare_operand r{Compared_operand(For_operand.name, For_operand.kind), 0, *right};
    Compare_row(op, *left, *right).jump(l, r, exit_label);
}

// The statements after NEXT on its line (after ':'); a block word among them
// is left for the enclosing block.
void Compile_after_next() {
    const char c = Peek_char();
    if (c == ':') {
        Source.Current_line.cursor += 1;
        Source.Statement_word.clear();
        Block_bodies.Compile_rest_of_line();
        return;
    }
    if (c != 0 && !Is_comment_start(c)) Check_end_of_statement();
    Source.Statement_word.clear();
}

struct Step {
    std::string name = "1";
    int32_t kind = Kind_constant;
    bool down = false;
    bool valid = true;
};

// A named constant step with a negative value counts down by its magnitude,
// as the same value written with '-' does ("STEP KN" with KN = -2 is
// "STEP -2"; "STEP -KN" counts up by 2). The step's name becomes the
// magnitude.
// A value from 2^31 up is no negative one ("STEP K" with K = 4294967295 is
// "STEP 4294967295"), and a complement steps as the number written in its
// place ("STEP K" with K = ~5 is "STEP ~5", up by 250).
void Named_negative_step(const std::string& written, const Operand_constant& value, Step& step) {
    if (written.empty() || !Is_name_start(written[0])) return;
    if (value.complement || !value.negative()) return;
    step.down = !step.down;
    step.name = std::to_string(0u - value.bits);
}

Step Read_step(int32_t loop_kind) {
    Step step;
    Peek_token();
    if (Source.Token_buffer != "STEP") return step;
    Get_token();
    step.valid = false;
    // A constant written as an expression, in parentheses or as a sign
    // before a named constant is the number it folds to, written after
    // STEP: a negative one counts down by its magnitude.
    std::string written;
    if (std::optional<std::string> folded = Read_folded_constant(true)) {
        written = *folded;
        if (written[0] == '-') {
            step.down = true;
            written.erase(0, 1);
        }
    } else {
        if (Peek_char() == '-') {
            step.down = true;
            Source.Current_line.cursor += 1;
        }
        // A sign after the sign ("STEP --1", "STEP -~1") is no value, as in
        // an expression.
        if (const char c = Peek_char(); step.down && (c == '-' || c == '~')) {
            Report_error(Error_text, "Value Expected");
            return step;
        }
        Get_token_dot();
        written = Source.Token_buffer;
    }
    if (written.empty()) {
        Report_error_code(Error_value_missing);
        return step;
    }
    Classify_operand(1, written);
    const auto& op = Symbols.Current_operand;
    switch (op.kind) {
        case Kind_bit: Report_error(Error_text, "BIT type variables are not valid for STEP"); return step;
        case Kind_float: Report_error(Error_text, "FLOAT type variables are not valid for STEP"); return step;
        case Kind_float_constant: Report_error(Error_text, "FLOAT POINT values are not valid for STEP"); return step;
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_constant: break;
        default: Report_error(Error_unsupported_type, written); return step;
    }
    step.name = op.assembler_name;
    step.kind = op.kind;
    if (step.kind == Kind_constant) {
        const Operand_constant value = Constant_operand_value(op);
        const bool past_32_bits = value.past_32_bits();
        Named_negative_step(written, value, step);
        // The step's magnitude; a number written past 32 bits counts as
        // 2^32, never as the low bits it would wrap to.
        const uint64_t k = past_32_bits ? uint64_t{1} << 32 : static_cast<uint32_t>(Constant_value(step.name));
        if (k == 0) return Report_error(Error_text, "STEP value of 0 never ends the loop"), step;
        // A step is added (subtracted) at the loop variable's width: a wider
        // one would be taken modulo the width.
        const auto [largest, type] = loop_kind == Kind_byte   ? std::pair{uint64_t{255}, "BYTE"}
                                     : loop_kind == Kind_word ? std::pair{uint64_t{65535}, "WORD"}
                                                              : std::pair{uint64_t{4294967295}, "DWORD"};
        if (k > largest)
            return Report_error(Error_text, std::string("STEP value too large for a ") + type + " loop variable"),
                   step;
    }
    step.valid = true;
    return step;
}

// The body on the following lines, up to NEXT: true when NEXT ended it.
// Without NEXT the FOR line is reported.
bool Compile_block_body(int32_t for_line) {
    Compile.Line_index += 1;
    Source.Statement_word.clear();
    const bool ended = Block_bodies.Compile_pass();
    if (Source.Statement_word == "NEXT") return true;
    if (!ended) return false;  // another block's word, left for the enclosing block
    const auto line_count = static_cast<uint32_t>(Compile.Line_count);
    if (Compile.Line_index >= line_count && line_count > 0) Compile.Line_index = line_count - 1;
    Report_error(Error_line_text, std::to_string(for_line) + "] FOR without NEXT");
    Source.Statement_word.clear();
    return false;
}

// The position after the word NEXT on the line after `start`, or 0.
uint32_t Next_word_after(uint32_t start) {
    const auto& line = Source.Current_line;
    const std::string& text = line.upper;
    const auto length = static_cast<size_t>(line.length);
    for (size_t at = text.find("NEXT", start); at != std::string::npos && at + 4 <= length;
         at = text.find("NEXT", at + 1)) {
        const bool word_start = at == 0 || !Is_name_char(text[at - 1]);
        const bool word_end = at + 4 >= length || !Is_name_char(text[at + 4]);
        if (word_start && word_end) return static_cast<uint32_t>(at + 4);
    }
    return 0;
}

// The optional variable after NEXT: looked up (an undefined name is
// reported), not compared with the loop variable.
void Read_next_variable() {
    const uint32_t before = Source.Current_line.cursor;
    Get_token_dot();
    if (!Source.Token_buffer.empty()) Lookup_variable(1, Prefix_short_name(Source.Token_buffer));
    else Source.Current_line.cursor = before;
}

// A FOR whose head was refused: a one-line loop ends at its NEXT; the body
// of a block loop is still compiled (without loop code) so that its NEXT
// stays paired with it.
void Skip_refused_loop(int32_t for_line, uint32_t head_start) {
    auto& line = Source.Current_line;
    line.cursor = static_cast<uint32_t>(line.length);
    if (Next_word_after(head_start) != 0) {
        Source.Statement_word.clear();
        return;
    }
    if (!Compile_block_body(for_line)) return;
    Read_next_variable();
    Compile_after_next();
}

// A constant limit: refused where the loop variable never holds it, else
// compared at the variable's width.
void Constant_limit(const Operand_constant& limit, int32_t loop_kind) {
    if (const std::string refusal = Unreachable_value(Limit_texts, limit, loop_kind); !refusal.empty())
        return Report_error(Error_text, refusal);
    For_operand = {Constant_at_width(limit, loop_kind), Kind_constant, 0};
}

}  // namespace

void Compile_for_operand(int32_t loop_kind) {
    For_operand.reset();
    For_operand.kind = -1;
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (first.empty() && Is_statement_end(Peek_char())) return Report_error_code(Error_value_missing);
    if (!first.empty() && Keyword_code(first) >= 0 && Find_function_word(first) != nullptr) {
        const Function_limit kinds = Limit_kinds_of(first);
        const std::string temp = New_temp_variable(kinds.temporary);
        if (Compile_function_word(first, kinds.temporary, temp, 0)) {
            For_operand = {temp, kinds.limit, 0};
            return;
        }
    }
    if (!first.empty() && Find_macro(0, first) == 1) {
        Get_token();
        const uint8_t type = Last_macro_return_type();
        const int32_t kind = type == 0 ? Kind_byte : type == 1 ? Kind_word : Kind_dword;
        const std::string temp = New_temp_variable(kind);
        Compile_macro_call(1, first, kind, temp, 0);
        For_operand = {temp, kind, 0};
        return;
    }
    const uint32_t name_start = Source.Current_line.cursor;
    std::string token;
    if (!Read_bound_token(token)) {
        // A DWORD loop compares signed: its limit is worked out as a DWORD,
        // so that "0 - 10" stays below 0.
        const bool dword = loop_kind == Kind_dword || Expressions.Prescan.Expression_has_dword;
        const int32_t kind = dword ? Kind_dword : Kind_word;
        const std::string temp = New_temp_variable(kind);
        Compile_expression_into(kind, temp, 0);
        For_operand = {temp, kind, 0};
        return;
    }
    Classify_operand(1, token);
    const auto op = Symbols.Current_operand;
    switch (op.kind) {
        case Kind_byte_array:
        case Kind_word_array: {
            const bool bytes = op.kind == Kind_byte_array;
            const int32_t kind = bytes ? Kind_byte : Kind_word;
            const std::string temp = New_temp_variable(kind);
            Source.Current_line.cursor = name_start;
            Peek_char();
            if (Load_element(bytes, kind, temp)) For_operand = {temp, kind, 0};
            return;
        }
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_float:
        case Kind_bit: For_operand = {op.assembler_name, op.kind, op.bit_number}; return;
        case Kind_constant: return Constant_limit(Constant_operand_value(op), loop_kind);
        default: return Report_error(Error_unsupported_type, token);
    }
}

void Compile_next(const std::string& step, int32_t step_kind, bool down, const std::string& variable,
                  int32_t loop_kind, const std::string& exit_label, const std::string& head_label) {
    Emit_line_label();
    Read_next_variable();
    if (Next_generator generator = Find_next_generator(loop_kind, step_kind, down))
        generator(variable, step, head_label);
    Emit_label(exit_label);
}

void Compile_for() {
    const Block_level level;
    if (!level.entered()) return;
    Emit_line_label();
    const int32_t for_line = Source.Source_line_number + 1;
    auto& line = Source.Current_line;
    const uint32_t head_start = line.cursor;
    auto Refuse = [&](uint8_t code, std::string_view text) {
        if (code == Error_value_missing) Report_error_code(code);
        else Report_error(code, text);
        Skip_refused_loop(for_line, head_start);
    };

    // The loop variable.
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && (Is_reserved_word(word) || Keyword_code(word) >= 0))
        return Refuse(Error_protected_keyword, word);
    if (!word.empty() && Find_macro(0, word) == 1)
        return Refuse(Error_text, "Cannot use a MACRO in this position");
    if (word.empty() && Is_statement_end(Peek_char())) return Refuse(Error_value_missing, "");
    const uint32_t variable_start = line.cursor;
    Get_token_dot();
    const std::string variable_text = Source.Token_buffer;
    if (Peek_char() == '[') {
        Classify_operand(1, variable_text);
        return Refuse(Error_text, "Cannot use an array in this position");
    }
    Classify_operand(1, variable_text);
    const auto loop_operand = Symbols.Current_operand;
    if (loop_operand.kind == Kind_byte_array || loop_operand.kind == Kind_word_array)
        return Refuse(Error_text, "Cannot use an array in this position");
    if (!Is_loop_kind(loop_operand.kind) || line.cursor == variable_start)
        return Refuse(Error_text, Variable_required);
    const int32_t loop_kind = loop_operand.kind;
    const std::string v = loop_operand.assembler_name;

    const std::string head = Next_counter_label("fr@lb");
    const std::string exit_label = Next_counter_label("nx@lb");

    if (Peek_char() != '=') return Refuse(Error_text, "equals operator '=' missing");
    line.cursor += 1;
    const int32_t depth = Symbols.Temp_depth;

    const Value start = Read_start(loop_kind, v);
    if (start.refused) return Skip_refused_loop(for_line, head_start);
    Peek_token();
    if (Source.Token_buffer != "TO") return Refuse(Error_text, "FOR statement's 'TO' operand missing");
    Get_token();
    Compile_for_operand(loop_kind);
    if (For_operand.kind == Kind_bit) return Refuse(Error_text, Bit_not_valid);
    if (For_operand.kind == Kind_float) return Refuse(Error_text, "FLOAT type variables are not valid in FOR-NEXT");
    if (For_operand.kind < 0) return Skip_refused_loop(for_line, head_start);
    const Step step = Read_step(loop_kind);
    if (!step.valid) return Skip_refused_loop(for_line, head_start);

    Move_start(start, loop_kind, v);
    Emit_label(head);
    // A 12-bit TRIS or OPTION shadow as the loop variable: each value it
    // takes reaches the chip before the test and the body. NEXT steps it and
    // jumps back here, before the statement's end where the changes of a
    // statement are otherwise put into effect.
    Emit_shadow_reload(v);
    Exit_test(v, loop_kind, step.down, exit_label);

    auto finish = [&] {
        Compile_next(step.name, step.kind, step.down, v, loop_kind, exit_label, head);
        Symbols.Temp_depth = depth;
    };

    // One-line body.
    const char c = Peek_char();
    if (c == ':') line.cursor += 1;
    if (c != 0 && !Is_comment_start(c)) {
        if (c != ':') Check_end_of_statement();
        else {
            Source.Statement_word.clear();
            Block_bodies.Compile_rest_of_line();
            if (Source.Statement_word == "NEXT") {
                finish();
                return Compile_after_next();
            }
            if (Is_block_end_word(Source.Statement_word)) {
                // Another block's word ends this line: the loop has no NEXT.
                Report_error(Error_line_text, std::to_string(for_line) + "] FOR without NEXT");
                return;
            }
        }
    }

    // Block body.
    if (!Compile_block_body(for_line)) return;
    Emit_line_label();
    finish();
    Compile_after_next();
}

}  // namespace quarlo
