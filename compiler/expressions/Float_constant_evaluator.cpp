/*
 * Evaluates constant floating-point expressions by recursive descent and turns doubles into text.
 * Control runs from the shift level down through sum, term, unary and primary to a single operand,
 * and a parenthesised part starts again at the top. The levels share the reader's Expression_char:
 * each is entered with it on the first unread character and decides by it whether to go on or
 * return. Values travel as doubles and are rounded to single precision only where an operator
 * takes them.
 */
#include "expressions/Float_constant_evaluator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <charconv>

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_state.h"

namespace quarlo {

namespace {

char Float_char() { return Expressions.Expression_char; }

void Refuse(const char* message) { Report_error(Error_text, message); }

// A decimal floating-point number at the start of the text, as written (a
// double); 0 when none.
double Decimal_value(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number, as for an empty text, and gives infinity
    // on overflow; both become 0.
    if (end == begin || !std::isfinite(v)) return 0.0;
    // strtod also reads hexadecimal ("0X1F"); a decimal reader stops at the X.
    if (text.size() > 1 && (text[1] == 'X' || text[1] == 'x')) return 0.0;
    return v;
}

// A literal: "$", "%", 0X and 0B texts are read as the integer reader reads
// them; every other text as a decimal number.
double Literal_value(const std::string& text) {
    const bool prefixed = !text.empty() && (text[0] == '$' || text[0] == '%');
    const bool based = text.size() > 1 && text[0] == '0' && (text[1] == 'X' || text[1] == 'B');
    if (prefixed || based) return static_cast<double>(Evaluate_constant(text));
    return Decimal_value(text);
}

std::string Strip_fraction_zeros(std::string text) {
    // Without a point the zeros are part of the integer: "100" must stay "100", while "2.500"
    // becomes "2.5" and "3.000" becomes "3".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// An operation's operand and result: rounded to single precision.
double Single(double v) { return static_cast<float>(v); }

}  // namespace

std::string Float_value_text(double value) {
    if (!std::isfinite(value)) return "0.0";
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0.0 || (magnitude >= 0.00001 && magnitude < 1e17);
    char buffer[400];
    // Without a precision argument to_chars writes the shortest digits that read back as the same
    // double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    // A whole number comes out without a point: 16777217 becomes "16777217.0", and the mantissa of
    // "1e+20" becomes "1.0".
    if (mantissa.find('.') == std::string::npos) mantissa += ".0";
    if (e == std::string::npos) return mantissa;
    return mantissa + "E" + text.substr(e + 1);
}

std::string Float_general_text(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    char buffer[64];
    // Decimal exponent of the value as it rounds to `digits` significant digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    // The exponent is read from the rounded text because rounding can raise it: 9.9999996 to 7
    // digits prints as "1.000000e+01", so the exponent is 1 and the result is "10".
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    if (magnitude >= 0.00001 && exponent < digits) {
        // Leading zeros after the point don't count as significant digits: 0.00012345 with 7
        // digits has exponent -4, so 10 decimals give "0.0001234500", cut to "0.00012345".
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        return Strip_fraction_zeros(buffer);
    }
    std::string text(buffer);
    const auto e = text.find('e');
    std::string mantissa = Strip_fraction_zeros(text.substr(0, e));
    // The exponent is rebuilt from the integer, which drops printf's padding zero: "e+09" becomes
    // "E+9".
    return mantissa + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

double Evaluate_float_expression() {
    Next_expression_char();
    Skip_expression_blanks();
    const double v = Float_eval_shift();
    // The text is made from the unrounded double, so a lone operand loses no digits here.
    Symbols.Current_operand.assembler_name = Float_value_text(v);
    return v;
}

double Float_eval_shift() {
    const double v = Float_eval_sum();
    if (Is_compare_op(Float_char())) {
        const char c = Float_char();
        if (Peek_expression_char() == c) {
            Next_expression_char();
            Next_expression_char();
            Refuse(c == '<' ? "'<<' is not supported with Floating Point values"
                            : "'>>' is not supported with Floating Point values");
        } else {
            // A single comparison character ends the expression; the ',' put in its place makes
            // the outer levels see an ordinary end.
            Expressions.Expression_char = ',';
        }
    }
    return v;
}

double Float_eval_sum() {
    double v = Float_eval_term();
    for (;;) {
        const char c = Float_char();
        if (c == '+' || c == '-') {
            Expect_char(c);
            const double w = Single(Float_eval_term());
            // The left operand is rounded here and not when it is read, so it stays a full double
            // if no operator follows. 16777217.0 + 0.0 gives 16777216.
            v = Single(c == '+' ? Single(v) + w : Single(v) - w);
        } else if (c == '^') {
            Expect_char(c);
            Refuse("'XOR' is not supported with Floating Point values");
            return v;
        } else if (c == '|') {
            Expect_char(c);
            Refuse("'OR' is not supported with Floating Point values");
            return v;
        } else if (c == 'D') {
            Refuse("'DIG' is not supported with Floating Point values");
            return v;
        } else if (c == 'M') {
            Refuse("'MIN/MAX' are not supported with Floating Point values");
            return v;
        } else if (c == 'R') {
            Refuse("'REV' is not supported with Floating Point values");
            return v;
        } else {
            return v;
        }
    }
}

double Float_eval_term() {
    double v = Float_eval_unary();
    for (;;) {
        const char c = Float_char();
        if (c == '*') {
            // One character of lookahead tells a plain product from the two-character operators
            // before anything is consumed.
            const char next = Peek_expression_char();
            if (next == '/' || next == '*') {
                Next_expression_char();
                Next_expression_char();
                Refuse(next == '/' ? "'*/' is not supported with Floating Point values"
                                   : "'**' is not supported with Floating Point values");
                return v;
            }
            Expect_char('*');
            v = Single(Single(v) * Single(Float_eval_unary()));
        } else if (c == '/') {
            const bool modulus = Peek_expression_char() == '/';
            // For "//" this steps over the first slash, so that Expect_char takes the second.
            if (modulus) Next_expression_char();
            Expect_char('/');
            const double w = Single(Float_eval_unary());
            // The test sees the rounded divisor, so 1E-50, which is zero as a float, is refused
            // too. Evaluation goes on with 0: 5.0 / 0.0 + 1.0 gives 1.
            if (w == 0.0) {
                Refuse("Floating Point Division by Zero error");
                v = 0.0;
            } else {
                // fmod gives the remainder the dividend's sign: -7.0 // 2.0 is -1.
                v = Single(modulus ? std::fmod(Single(v), w) : Single(v) / w);
            }
        } else if (c == '&') {
            Expect_char('&');
            Refuse("'AND' is not supported with Floating Point values");
            return v;
        } else {
            return v;
        }
    }
}

// A sign binds to one factor, before any operator sees it. "-" only flips the double and loses no
// precision, while "~" subtracts from 2^32 in single precision: ~65536.0 gives 4294901760.
double Float_eval_unary() {
    char sign = ' ';
    if (Float_char() == '-' || Float_char() == '~') {
        sign = Float_char();
        Next_expression_char();
    }
    double v = Float_eval_primary();
    if (sign == '-') v = -v;
    if (sign == '~') v = Single(4294967296.0 - Single(v));
    return v;
}

double Float_eval_primary() {
    if (Float_char() == '(') {
        Expect_char('(');
        const double v = Float_eval_shift();
        Expect_char(')');
        return v;
    }
    return Float_eval_operand();
}

double Float_eval_operand() {
    if (Is_name_start(Float_char())) {
        Read_name();
        Classify_operand(1, Source.Token_buffer);
        const auto& operand = Symbols.Current_operand;
        if (operand.kind == Kind_constant || operand.kind == Kind_float_constant) {
            Expressions.Number_text = operand.assembler_name;
            // A named constant's text is read as a decimal number, whether it was classified as an
            // integer or a float constant; the "$", "%", 0X and 0B forms are handled for literals
            // only.
            return Decimal_value(Expressions.Number_text);
        }
        Report_error(Error_text, "Expression Syntax error");
        return 0.0;
    }
    Read_float_number();
    return Literal_value(Expressions.Number_text);
}

void Read_float_number() {
    auto& line = Source.Current_line;
    const char c = Float_char();
    if (!Is_number_start(c) && c != '.') Report_error(Error_text, "Integer Expected");
    std::string text;
    if (Float_char() == '"') {
        const auto code = static_cast<unsigned char>(line.Text_at(line.cursor));
        // Expression_char is the opening quote and the cursor stands on the quoted character, so 2
        // passes that character and the closing quote. "A" in quotes yields the text 65.
        line.cursor += 2;
        Next_expression_char();
        text = std::to_string(code);
    } else {
        while (Float_char() != 0 && (Is_name_char(Float_char()) || Float_char() == '.')) {
            text += Float_char();
            Next_expression_char();
        }
    }
    Expressions.Number_text = text;
    Skip_expression_blanks();
}

}  // namespace quarlo
