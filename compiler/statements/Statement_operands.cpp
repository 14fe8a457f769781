#include "statements/Statement_operands.h"

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "symbols/Device_file.h"
#include "symbols/Integer_operands.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "expressions/Integer_constant_evaluator.h"

namespace quarlo {

bool Port_missing(const std::string& text) {
    const std::string base = text.substr(0, text.find('.'));
    if (base.size() != 5 || base.rfind("PORT", 0) != 0 || base[4] < 'A' || base[4] > 'K') return false;
    if (Device_has_port(base[4]) || Lookup_variable(0, base)) return false;
    Report_error(Error_text, "The " + Settings.Device_name + " has no " + base);
    return true;
}

namespace {

// After a pre-scan of the argument: two or more operands, not all integer
// constants.
bool Scanned_as_computed() {
    const Prescan_answers& answers = Expressions.Prescan;
    return answers.operand_count > 1 && !answers.Expression_is_constant;
}

}  // namespace

// Whether a lone number is read as written without the pre-scan (the
// token readers, which judge a number past 32 bits themselves), or
// pre-scanned as an argument's expression is (Read_argument_operand: its
// literal warned of there).
namespace {
bool Lone_numbers_unscanned = true;

// The argument's text, its fold warned of past 32 bits or taken whole.
std::string Argument_text(bool whole) {
    if (std::optional<std::string> folded = Read_folded_constant(whole)) return *folded;
    Get_token_dot();
    return Source.Token_buffer;
}
}  // namespace

std::string Read_argument_text(bool whole) { return Argument_text(whole); }

namespace {
// A number written past 32 bits (a sign before it kept apart), or a named
// constant declared past them, in a slot whose reader takes the low 32
// bits: warned of where it stands, as the pre-scan warns of it in an
// expression.
void Warn_low_bits_taken(const std::string& text, uint32_t start) {
    if (text.empty()) return;
    if (Is_name_start(text[0])) {
        Classify_operand(0, text);  // the reader reports a name it cannot take
        if (Symbols.Current_operand.kind == Kind_constant) Check_named_constant_past_32_bits(Symbols.Current_operand, start);
        return;
    }
    const bool sign = text[0] == '-' || text[0] == '~';
    Warn_literal_past_32_bits(sign ? std::string_view(text).substr(1) : text, sign ? start + 1 : start,
                              sign ? text[0] : ' ');
}
}  // namespace

std::string Read_low_bits_argument_text() {
    Peek_char();
    const uint32_t start = Source.Current_line.cursor;
    if (std::optional<std::string> folded = Read_folded_constant(false)) return *folded;
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    Warn_low_bits_taken(text, start);
    return text;
}

bool Argument_is_computed() {
    Prescan_expression();
    return Scanned_as_computed();
}
namespace {

// How the argument at the cursor reads as a constant: as written (a number,
// a signed number, a name), as a sign before a named constant, or folded.
enum class Constant_form : uint8_t { as_written, signed_name, folded };

// Whether the last Constant_form_ahead ran the pre-scan (its answers stand).
bool Prescan_ran = false;

// A whole array's name at the cursor (no index after it): an argument of
// its own (BIN2BCD's digits, STR's array), never an expression, which the
// pre-scan would refuse for its missing index.
bool Whole_array_ahead() {
    const auto& line = Source.Current_line;
    uint32_t end = line.cursor;
    std::string name;
    while (end < static_cast<uint32_t>(line.length) && Is_name_char(line.Upper_at(end))) name.push_back(line.Upper_at(end++));
    if (name.empty() || !Is_name_start(name[0])) return false;
    const int32_t index = Find_variable_entry(name);
    if (index < 0) return false;
    const int32_t kind = Symbols.Variable_table[static_cast<size_t>(index)].kind;
    if (kind != Kind_byte_array && kind != Kind_word_array) return false;
    while (end < static_cast<uint32_t>(line.length) && Is_blank(line.Upper_at(end))) ++end;
    return line.Upper_at(end) != '[';
}

// One name or number at the cursor, a signed number too, alone in its slot
// (a separator or the statement's end after it): read as written, never
// pre-scanned, so that its reader alone judges it (a missing value, a
// literal past 32 bits in a table entry).
bool Lone_token_ahead() {
    const auto& line = Source.Current_line;
    const auto length = static_cast<uint32_t>(line.length);
    uint32_t at = line.cursor;
    const char first = line.Upper_at(at);
    if ((first == '-' || first == '~') && !Is_number_start(line.Upper_at(at + 1))) return false;
    if (first == '-' || first == '~') ++at;
    const uint32_t from = at;
    for (char c = line.Upper_at(at); at < length && (Is_name_char(c) || c == '.' || c == '$' || c == '%');
         c = line.Upper_at(++at)) {
    }
    if (at == from || (!Lone_numbers_unscanned && !Is_name_start(line.Upper_at(from)))) return false;
    while (at < length && Is_blank(line.Upper_at(at))) ++at;
    const char after = at < length ? line.Upper_at(at) : '\0';
    return at >= length || Is_statement_end(after) || after == ',' || after == ']';
}

// The pre-scan of the argument at the cursor (its blanks skipped); the
// cursor stays at the argument.
Constant_form Constant_form_ahead() {
    const auto& line = Source.Current_line;
    const char first = Peek_char();
    const char next = line.Upper_at(line.cursor + 1);
    Prescan_ran = false;
    // A sign after a sign is no value: its reader refuses it.
    uint32_t after_sign = line.cursor + 1;
    while (after_sign < static_cast<uint32_t>(line.length) && Is_blank(line.Upper_at(after_sign))) ++after_sign;
    const char signed_next = line.Upper_at(after_sign);
    const bool second_sign = (first == '-' || first == '~') && (signed_next == '-' || signed_next == '~');
    if (Is_statement_end(first) || second_sign || Lone_token_ahead() || Whole_array_ahead())
        return Constant_form::as_written;
    Prescan_ran = true;
    const int32_t operands = Prescan_expression();
    const Prescan_answers& answers = Expressions.Prescan;
    const bool sign = first == '-' || first == '~';
    if (operands == 1 && sign && Is_name_start(next))
        return answers.Expression_is_constant || answers.Expression_is_float_constant ? Constant_form::signed_name
                                                                                       : Constant_form::as_written;
    if (!answers.Expression_is_constant) return Constant_form::as_written;
    if (operands > 1 || first == '(' || (sign && !Is_number_start(next))) return Constant_form::folded;
    return Constant_form::as_written;
}

// The folded constant expression at the cursor, as the number written.
std::string Folded_number(bool whole) {
    auto& line = Source.Current_line;
    const int64_t value = whole ? Evaluate_written_constant_expression() : Evaluate_read_constant_expression();
    if (line.cursor > 0) line.cursor -= 1;
    if (line.cursor > static_cast<uint32_t>(line.length)) line.cursor = static_cast<uint32_t>(line.length);
    return std::to_string(value);
}

}  // namespace

bool Constant_expression_ahead() { return Constant_form_ahead() != Constant_form::as_written; }

std::optional<std::string> Read_folded_constant(bool whole) {
    auto& line = Source.Current_line;
    const Constant_form form = Constant_form_ahead();
    if (form == Constant_form::as_written) return {};
    if (form == Constant_form::signed_name) {
        // A sign before a named constant: the signed number written in its
        // place, where it is one.
        const uint32_t start = line.cursor;
        const char sign = line.Upper_at(start);
        Get_token_dot();
        Classify_operand(Report_name_only, Source.Token_buffer.substr(1));
        const Operand_constant value = Constant_operand_value(Symbols.Current_operand);
        if (value.is_float || (!value.negative() && !value.complement)) return sign + value.as_written();
        line.cursor = start;
        if (value.is_float || !Expressions.Prescan.Expression_is_constant) return {};
    }
    return Folded_number(whole);
}

std::optional<std::string> Peek_argument_text() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    std::optional<std::string> folded = Read_folded_constant();
    line.cursor = start;
    if (folded) return folded;
    if (Argument_is_computed()) return std::nullopt;
    Peek_token();
    return Source.Token_buffer;
}

std::optional<std::string> Read_folded_magnitude(char& sign) {
    std::optional<std::string> number = Read_folded_constant();
    if (number && ((*number)[0] == '-' || (*number)[0] == '~')) {
        sign = (*number)[0];
        number->erase(0, 1);
    }
    return number;
}

Statement_operand Read_argument_operand(std::string* text, Operand_record* operand) {
    if (Is_statement_end(Peek_char())) {
        Report_error_code(Error_value_missing);
        return Statement_operand::missing;
    }
    // The port is checked before the expression scan classifies the name.
    const uint32_t start = Source.Current_line.cursor;
    Get_token_dot();
    const std::string first = Source.Token_buffer;
    Source.Current_line.cursor = start;
    if (Port_missing(first)) return Statement_operand::missing;
    Lone_numbers_unscanned = false;
    std::optional<std::string> folded = Read_folded_constant();
    Lone_numbers_unscanned = true;
    if (folded) {
        *text = *folded;
    } else {
        if (Prescan_ran ? Scanned_as_computed() : Argument_is_computed()) return Statement_operand::expression;
        Get_token_dot();
        *text = Source.Token_buffer;
    }
    if (text->empty()) {
        Report_error_code(Error_value_missing);
        return Statement_operand::missing;
    }
    Classify_statement_operand(*text);
    *operand = Symbols.Current_operand;
    // A float constant is refused; the message quotes its value, a SYMBOL's
    // too, as if written in its place.
    if (Refused_float_constant(operand->kind, *text)) return Statement_operand::missing;
    return Statement_operand::operand;
}

namespace {
// The operand whose text `read` takes from the cursor (its blanks skipped):
// an empty one is error 15, else it is classified.
template <class Reader>
bool Read_operand_text(Line_operand& operand, Reader read) {
    Peek_char();
    operand.start = Source.Current_line.cursor;
    operand.text = read();
    if (operand.text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    Classify_line_operand(operand.text, operand);
    return true;
}
}  // namespace

bool Read_item_operand(Line_operand& operand) {
    if (Peek_char() != '(') return Read_line_operand(operand);
    Source.Current_line.cursor += 1;
    if (!Read_line_operand(operand)) return false;
    if ((operand.kind == Kind_byte_array || operand.kind == Kind_word_array) && Peek_char() == '[') {
        operand.closed_after_index = true;
        return true;
    }
    if (Peek_char() != ')') {
        Report_error_code(Error_close_paren);
        return false;
    }
    Source.Current_line.cursor += 1;
    return true;
}

bool Read_line_operand(Line_operand& operand, bool whole) {
    return Read_operand_text(operand, [whole] { return Argument_text(whole); });
}

bool Read_low_bits_operand(Line_operand& operand) { return Read_operand_text(operand, Read_low_bits_argument_text); }

void Classify_line_operand(const std::string& text, Line_operand& operand) {
    operand.text = text;
    Classify_statement_operand(operand.text);
    const auto& op = Symbols.Current_operand;
    operand.kind = op.kind;
    operand.name = op.assembler_name;
    operand.bit = op.bit_number;
    operand.written_constant = Constant_operand_value(op);
}

// The refusal of an address the part has no RAM or register at.
void Report_no_ram_at(const std::string& statement, const std::string& number) {
    Report_error(Error_text, statement + ": the " + Settings.Device_name + " has no RAM at address " + number);
}

bool Address_within_32_bits(const Operand_constant& address, const std::string& what, std::string_view written) {
    if (!address.past_32_bits()) return true;
    // A named constant is quoted as the number written in its place (POKE K
    // as POKE 4294967336), where `what` ends with the name.
    std::string statement = what;
    std::string number(written);
    if (!written.empty() && Is_name_start(written[0])) {
        number = address.as_written();
        if (statement.ends_with(written)) statement.replace(statement.size() - written.size(), written.size(), number);
    }
    Report_no_ram_at(statement, number);
    return false;
}

bool Address_on_part(const Operand_constant& address, const std::string& what, std::string_view written) {
    if (!Address_within_32_bits(address, what, written)) return false;
    if (!address.negative() && address.bits < static_cast<uint32_t>(Data_memory_size()) &&
        Data_place_of(static_cast<int32_t>(address.bits)) != Data_place::Nothing)
        return true;
    const int64_t named = address.negative() ? address.written : static_cast<int64_t>(address.bits);
    Report_no_ram_at(what, std::to_string(named));
    return false;
}

}  // namespace quarlo
