#include "expressions/Expression_prescan.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_state.h"

namespace quarlo {

namespace {

char Prescan_char() { return Expressions.Expression_char; }

// Operand count and Expression_has_function of the scan that runs.
int32_t& Count() { return Expressions.Prescan.operand_count; }

void Integer_operator() { Expressions.Prescan.Expression_has_integer_operator = true; }

void Scan_op_multiply() {
    Next_expression_char();
    if (Prescan_char() == '/' || Prescan_char() == '*') {  // Scan_op_mulmiddle, Scan_op_mulhigh
        Integer_operator();
        Expect_char(Prescan_char());
    } else {
        Skip_expression_blanks();
    }
    Scan_factor();
    Count() += 1;
}

void Scan_op_divide() {
    Next_expression_char();
    if (Prescan_char() == '/') {  // Scan_op_modulus
        Integer_operator();
        Expect_char('/');
    } else {
        Skip_expression_blanks();
    }
    Scan_factor();
    Count() += 1;
}

void Scan_word_operator(const char* letters) {
    Integer_operator();
    for (const char* p = letters; *p; ++p) Expect_char(*p);
    Skip_expression_blanks();
    Scan_term();
    Count() += 1;
}

void Scan_op_max() {
    Next_expression_char();
    if (Prescan_char() == 'I') {
        Scan_word_operator("IN");  // Scan_op_min
        return;
    }
    Scan_word_operator("AX");
}

void Scan_op_dig() { Scan_word_operator("DIG"); }
void Scan_op_rev() { Scan_word_operator("REV"); }

// A constant text whose value is above 65535 (a negative constant is not:
// it takes the width of the expression it stands in).
bool Needs_dword(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && value > 65535;
}

std::string Trimmed_upper(uint32_t from, uint32_t to) {
    const auto& line = Source.Current_line;
    std::string text;
    for (uint32_t i = from; i < to && line.Upper_at(i) != 0; ++i) text += line.Upper_at(i);
    return Trim(text);
}

// What a function word gives, in the warning of an argument that runs on.
std::string Function_meaning(std::string_view word) {
    if (word == "SQR") return "the root";
    if (word == "ABS") return "the magnitude";
    if (word == "SIN") return "the sine";
    if (word == "COS") return "the cosine";
    return std::string(word);
}

// A function word after an operator whose last argument runs on past an
// operator of its own ("2 * SQR W + 1": SQR takes W + 1): warned on the
// line, once, naming what it takes and the form that takes the first
// operand alone. The arguments start at `first`, the last one's first
// factor ends at `factor_end`, and the arguments end at `end`.
void Warn_argument_runs_on(std::string_view word, uint32_t first, uint32_t factor_end, uint32_t end) {
    if (!Expressions.Arguments_warned.emplace(Compile.Line_index, first).second) return;
    const std::string alone = Trimmed_upper(first, factor_end);
    Report_warning(Warning_text, std::string(word) + " takes " + Trimmed_upper(first, end) + " here: write (" +
                                     std::string(word) + " " + alone + ") " + Trimmed_upper(factor_end, end) +
                                     " for " + Function_meaning(word) + " of " + alone + " alone");
}

// The arguments of a function word, each scanned as an expression of its
// own: the last one runs to a comma, a ")" or a comparison, so it takes the
// rest of the expression it stands in. A function word at the head of the
// expression or of a parenthesised part (head) takes it as documented; one
// after an operator is warned of when its last argument runs on past an
// operator. A function word at the head of that argument is at no head.
void Scan_function_arguments(const Function_word& word, bool head) {
    const uint32_t first = Source.Current_line.cursor - 1;
    for (int i = 0; i < word.arguments; ++i) {
        if (i > 0) {
            Next_expression_char();  // the character that ended the previous argument
            Skip_expression_blanks();
        }
        Expression_state::Scan_group reach;
        Count_expression_operands(head, &reach);
        const uint32_t end = Source.Current_line.cursor - 1;
        if (!head && i + 1 == word.arguments && reach.first_factor_end >= 0 &&
            end > static_cast<uint32_t>(reach.first_factor_end))
            Warn_argument_runs_on(word.word, first, static_cast<uint32_t>(reach.first_factor_end), end);
    }
}

}  // namespace

void Record_operand(std::string_view name, int32_t kind, int32_t bit) {
    auto& table = Expressions.Prescan_operand_table;
    if (static_cast<int32_t>(table.size()) >= Max_prescan_operands) {
        Report_error(Error_text, "Too many operands in expression");
        return;
    }
    table.push_back({std::string(name), kind, static_cast<uint8_t>(bit)});
}

int32_t Prescan_expression() {
    auto& p = Expressions.Prescan;
    p = Prescan_answers{};
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    Expressions.Prescan_operand_table.clear();
    Count() = 1;
    const std::size_t held = Expressions.Held_literals.size();

    Expressions.Prescan_depth += 1;
    const Expression_state::Scan_group group = std::exchange(Expressions.Scan, {});
    Next_expression_char();
    Skip_expression_blanks();
    Scan_expression();
    Expressions.Scan = group;
    Expressions.Prescan_depth -= 1;

    Expressions.Expression_end = static_cast<int32_t>(line.cursor) - 1;
    Expressions.Expression_end_after = static_cast<int32_t>(line.cursor);
    line.cursor = start;

    int32_t k11 = 0;
    int32_t k13 = 0;
    for (const auto& entry : Expressions.Prescan_operand_table) {
        if (entry.kind == Kind_constant) {
            ++k11;
            if (Needs_dword(entry.name)) p.Expression_has_long_constant = true;
        }
        if (entry.kind == Kind_float_constant) ++k13;
    }
    p.Expression_has_float_constant = k13 > 0;
    const int32_t n = p.operand_count;
    if (!p.Expression_has_function) {
        if (k11 + k13 == n && k13 > 0) p.Expression_is_float_constant = true;
        else if (k11 == n) p.Expression_is_constant = true;
    }
    if (p.Expression_has_function && p.operand_count < 2) {
        p.Expression_is_lone_function = true;
        p.operand_count = 2;
    }

    // The literals past 32 bits: a float constant expression cuts only those
    // written in a base ($, %, 0X, 0B), which the float evaluator reads as
    // integers.
    auto& literals = Expressions.Held_literals;
    for (std::size_t i = held; i < literals.size(); ++i)
        if (!p.Expression_is_float_constant || Split_number_base(literals[i].text).base != 10)
            Warn_literal_past_32_bits(literals[i].text, literals[i].start,
                                      p.Expression_is_float_constant ? ' ' : literals[i].sign);
    literals.resize(held);
    return p.operand_count;
}

int32_t Count_expression_operands(bool at_head, Expression_state::Scan_group* reach) {
    auto& p = Expressions.Prescan;
    const Expression_state::Scan_group group = std::exchange(Expressions.Scan, {});
    Expressions.Scan.at_head = at_head;
    const int32_t saved_count = p.operand_count;
    const bool saved_function = p.Expression_has_function;
    // A sign inside a function word's argument is the argument's own: the
    // argument is compiled apart, with its own destination.
    const bool saved_negates = p.Expression_negates_an_integer;
    const bool saved_integer_operator = p.Expression_has_integer_operator;
    auto saved_table = std::move(Expressions.Prescan_operand_table);
    Expressions.Prescan_operand_table.clear();
    p.Expression_has_function = false;
    p.operand_count = 1;

    Source.Current_line.cursor -= 1;
    Next_expression_char();
    Skip_expression_blanks();
    Scan_expression();

    if (reach != nullptr) *reach = Expressions.Scan;
    Expressions.Scan = group;
    int32_t r = p.operand_count;
    if (p.Expression_has_function && r < 2) r = 2;
    p.operand_count = saved_count;
    p.Expression_has_function = saved_function;
    p.Expression_negates_an_integer = saved_negates;
    p.Expression_has_integer_operator = saved_integer_operator;
    Expressions.Prescan_operand_table = std::move(saved_table);
    return r;
}

void Scan_expression() {
    Scan_sum();
    while (Is_compare_op(Prescan_char())) {
        const char c = Prescan_char();
        if (Peek_expression_char() != c) {
            Expressions.Expression_char = ',';
            return;
        }
        Integer_operator();
        Next_expression_char();
        Expect_char(c);
        Scan_sum();
        Count() += 1;
    }
}

void Scan_sum() {
    Scan_term();
    for (;;) {
        const char c = Prescan_char();
        if (c == '+' || c == '-' || c == '^' || c == '|') {
            if (c == '^' || c == '|') Integer_operator();
            Expect_char(c);
            Scan_term();
            Count() += 1;
        } else if (c == 'M') {
            Scan_op_max();
        } else if (c == 'D') {
            Scan_op_dig();
        } else if (c == 'R') {
            Scan_op_rev();
        } else {
            return;
        }
    }
}

void Scan_term() {
    Scan_factor();
    for (;;) {
        const char c = Prescan_char();
        if (c == '&') {
            Integer_operator();
            Expect_char('&');
            Scan_factor();
            Count() += 1;
        } else if (c == '*') {
            Scan_op_multiply();
        } else if (c == '/') {
            Scan_op_divide();
        } else {
            return;
        }
    }
}

void Scan_factor() {
    auto& group = Expressions.Scan;
    Scan_factor_operand(std::exchange(group.at_head, false));
    if (group.depth == 0 && group.first_factor_end < 0)
        group.first_factor_end = static_cast<int32_t>(Source.Current_line.cursor) - 1;
}

void Scan_factor_operand(bool head) {
    auto& p = Expressions.Prescan;
    Expressions.Pending_sign = ' ';
    if (Prescan_char() == '-' || Prescan_char() == '~') {
        Expressions.Pending_sign = Prescan_char();
        Next_expression_char();
    }
    const bool negated = Expressions.Pending_sign == '-';
    if (Prescan_char() == '(') {
        if (negated) p.Expression_negates_an_integer = true;
        Expect_char('(');
        auto& group = Expressions.Scan;
        group.depth += 1;
        group.at_head = true;
        Scan_expression();
        group.depth -= 1;
        group.at_head = false;
        Expect_char(')');
        return;
    }
    if (Is_name_start(Prescan_char())) {
        const uint32_t name_start = Source.Current_line.cursor - 1;
        Read_name();
        const std::string name = Source.Token_buffer;
        if (const Function_word* word = Find_function_word(name)) {
            if (negated) p.Expression_negates_an_integer = true;
            p.Expression_has_function = true;
            Scan_function_arguments(*word, head);
            Record_operand(name, Kind_byte, 0);
            return;
        }
        // The parser refuses it; the expression must reach the parser.
        if (Is_whole_operand_function_word(name)) {
            p.Expression_has_function = true;
            Record_operand(name, Kind_byte, 0);
            return;
        }
        if (Find_label(0, name) == 1) {
            if (negated) p.Expression_negates_an_integer = true;
            Expressions.Expression_has_label = 1;
            // A part of more than 64 KB: the address is wider than a WORD.
            if (Code_above_64k()) p.Expression_has_dword = true;
            Record_operand(name, Code_above_64k() ? Kind_dword : Kind_word, 0);
            return;
        }
        Classify_operand(0, name);
        const Operand_record operand = Symbols.Current_operand;
        if (operand.kind == Kind_constant || operand.kind == Kind_float_constant) {
            // Recorded as its literal twin is: a negative one by its magnitude.
            const bool is_float = operand.kind == Kind_float_constant;
            // An undefined name leaves the operand classified before it.
            if (operand.source_name == Prefix_short_name(name)) Check_named_constant_past_32_bits(operand, name_start);
            Record_operand(is_float ? operand.assembler_name : Named_constant_as_literal(operand).text, operand.kind, 0);
            return;
        }
        if (operand.kind == Kind_dword) p.Expression_has_dword = true;
        if (operand.kind == Kind_float) p.Expression_has_float = true;
        switch (operand.kind) {
            case Kind_byte: case Kind_word: case Kind_dword: case Kind_byte_array: case Kind_word_array:
                if (negated) p.Expression_negates_an_integer = true;
                break;
            default: break;
        }
        Skip_array_index();
        Record_operand(operand.assembler_name, operand.kind, operand.bit_number);
        return;
    }
    Read_number();
    // A literal's unsigned value (4294967295, not the -1 of its bit pattern).
    const bool integer = Symbols.Current_operand.kind == Kind_constant;
    Record_operand(integer ? Expressions.Number_text : Symbols.Current_operand.assembler_name,
                   Symbols.Current_operand.kind, 0);
}

void Skip_array_index() {
    const int32_t k = Symbols.Current_operand.kind;
    if (k != Kind_byte_array && k != Kind_word_array) return;
    Expect_char('[');
    while (!Is_separator(Prescan_char()) && !Is_statement_end(Prescan_char())) Next_expression_char();
    Skip_expression_blanks();
    Expect_char(']');
}

}  // namespace quarlo
