/*
 * Reads an expression character by character and turns its names and literals into text for the
 * callers. Each reader expects Expression_char to hold the first character of its item and leaves
 * it on the first non-blank after it, so readers can follow one another directly. Read_number also
 * classifies the literal and passes integers on to the 32-bit check, which warns at once or,
 * during a pre-scan, queues the literal in Held_literals. Named constants go through the same
 * check and are rewritten as the literal they stand for.
 */
#include "expressions/Expression_character_reader.h"

#include <string>

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "expressions/Expression_state.h"

namespace quarlo {

char Next_expression_char() {
    auto& line = Source.Current_line;
    Expressions.Expression_char = line.Upper_at(line.cursor);
    // The cursor now stands one past Expression_char, which is why a token's start is taken as
    // cursor - 1.
    line.cursor += 1;
    return Expressions.Expression_char;
}

char Peek_expression_char() {
    const auto& line = Source.Current_line;
    return line.Upper_at(line.cursor);
}

void Skip_expression_blanks() {
    while (Is_blank(Expressions.Expression_char)) Next_expression_char();
}

bool Expect_char(char c) {
    const bool matched = Expressions.Expression_char == c;
    if (!matched) Report_error(Error_text, "Expression Syntax error");
    // The character is consumed on a mismatch too, so reading moves on after the error.
    Next_expression_char();
    Skip_expression_blanks();
    return matched;
}

// The test for 0 keeps the end of the line from counting as part of a name.
static bool Is_name_part(char c) { return c != 0 && (Is_name_char(c) || c == '.' || c == '#'); }

void Read_name() {
    const char c = Expressions.Expression_char;
    if (!Is_name_start(c) || c == '.') Report_error(Error_text, "Variable Expected");
    std::string name;
    while (Is_name_part(Expressions.Expression_char)) {
        name += Expressions.Expression_char;
        Next_expression_char();
    }
    Source.Token_buffer = name;
    Skip_expression_blanks();
}

void Read_number() {
    auto& line = Source.Current_line;
    const char c = Expressions.Expression_char;
    // Taken before anything is consumed; together with the line index it identifies the literal
    // when warnings are kept to one each.
    const uint32_t start = line.cursor - 1;
    if (!Is_number_start(c) && c != '.') Report_error(Error_text, "Value Expected");
    std::string text;
    // A quote that closes no character is read as a word, which
    // classification refuses.
    if (Expressions.Expression_char == '"' && Quoted_character_at(start)) {
        // The cursor is on the character after the opening quote. Text_at keeps its case, so a
        // quoted a gives 97, where the upper-case copy would give 65.
        const auto code = static_cast<unsigned char>(line.Text_at(line.cursor));
        line.cursor += 2;  // the character and the closing quote
        Next_expression_char();
        text = std::to_string(code);
    } else {
        while (Expressions.Expression_char != 0 &&
               (Is_name_char(Expressions.Expression_char) || Expressions.Expression_char == '.')) {
            text += Expressions.Expression_char;
            Next_expression_char();
        }
    }
    Skip_expression_blanks();
    // Fills Symbols.Current_operand, which the lines below read, so it must run before them.
    Classify_operand(0, text);
    const auto& operand = Symbols.Current_operand;
    if (operand.kind == Kind_float_constant) {
        std::string value = operand.assembler_name;
        // Only a float takes its sign into the text; an integer stays a magnitude and the caller
        // applies the sign.
        if (Expressions.Pending_sign == '-') value = "-" + value;
        if (Expressions.Pending_sign == '~') {
            Refuse_float_complement();
            value = std::string(1, '0');
        }
        Expressions.Number_text = value;
        return;
    }
    Expressions.Number_text = std::to_string(Evaluate_constant(operand.assembler_name));
    Expressions.Literal = {text, start};
    Check_literal_past_32_bits(text, start, Expressions.Pending_sign);
}

void Refuse_float_complement() { Report_error(Error_text, "Cannot complement a FLOAT type variable"); }

void Check_literal_past_32_bits(const std::string& text, uint32_t start, char sign) {
    // The sign is stored with the literal because Pending_sign may have changed by the time the
    // held entry is looked at.
    if (Expressions.Prescan_depth > 0) Expressions.Held_literals.push_back({text, start, sign});
    else Warn_literal_past_32_bits(text, start, sign);
}

void Check_named_constant_past_32_bits(const Operand_record& operand, uint32_t start) {
    const Operand_constant value = Constant_operand_value(operand);
    if (value.is_float || !value.past_32_bits()) return;
    // Its magnitude with its own sign, as the number written in its place.
    const bool negative = value.negative() && !value.complement;
    // Subtracting in unsigned 64 bits gives the magnitude without signed overflow: -5000000000
    // becomes 5000000000 with the sign '-'.
    const uint64_t magnitude = value.complement ? value.complemented
                               : negative      ? 0u - static_cast<uint64_t>(value.written)
                                               : static_cast<uint64_t>(value.written);
    Check_literal_past_32_bits(std::to_string(magnitude), start, negative ? '-' : ' ');
}

void Warn_literal_past_32_bits(std::string_view text, uint32_t start, char sign) {
    // Empty text, names and quoted characters have no magnitude to check.
    if (text.empty() || !Is_number_start(text[0]) || text[0] == '"') return;
    const uint64_t magnitude = Number_magnitude(text);
    const bool negated = sign == '-';
    // The limit depends on the sign: 2147483649 passes on its own but is reported after a '-'.
    if (magnitude <= (negated ? 0x80000000ull : 0xFFFFFFFFull)) return;
    // emplace reports false when this line and position are already in the set, so a second reader
    // of the same literal stays silent.
    if (!Expressions.Literals_warned.emplace(Compile.Line_index, start).second) return;
    const uint32_t low = Evaluate_constant(text);
    // For 4294967301 the low part is 5, so the warning names 5, or 4294967291 after a '-'.
    const uint32_t used = negated ? 0u - low : low;
    Report_warning(Warning_text, "Number " + std::string(negated ? "-" : "") + std::string(text) +
                                     " does not fit in 32 bits: its low 32 bits, " + std::to_string(used) +
                                     ", are used");
}

Named_constant_operand Named_constant_as_literal(const Operand_record& operand) {
    const Operand_constant value = Constant_operand_value(operand);
    // A magnitude as the reader of a literal leaves it: its low 32 bits (a
    // number written past them is cut, with Warn_literal_past_32_bits).
    const auto low = [](uint64_t magnitude) { return std::to_string(static_cast<uint32_t>(magnitude)); };
    // A complement as the complement written in its place (K = ~5 as ~5).
    if (value.complement) return {low(value.complemented), Kind_complemented_constant};
    // A float keeps its own text, so it must leave here before the integer sign test below.
    if (value.is_float) return {operand.assembler_name, Kind_constant};
    if (!value.negative()) return {low(static_cast<uint64_t>(value.written)), Kind_constant};
    return {low(0u - static_cast<uint64_t>(value.written)), Kind_negated_constant};
}

}  // namespace quarlo
