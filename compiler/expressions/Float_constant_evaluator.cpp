#include "expressions/Float_constant_evaluator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_state.h"

namespace quarlo {

namespace {

char Ch() { return Expressions.Expression_char; }

void Refuse(const char* message) { Report_error(Error_text, message); }

// A decimal floating-point number at the start of the text; 0 when none.
float Decimal_value(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v)) return 0.0f;
    // strtod also reads hexadecimal ("0X1F"); a decimal reader stops at the X.
    if (text.size() > 1 && (text[1] == 'X' || text[1] == 'x')) return 0.0f;
    return static_cast<float>(v);
}

// A literal: "$", "%", 0X and 0B texts are read as the integer reader reads
// them; every other text as a decimal number.
float Literal_value(const std::string& text) {
    const bool prefixed = !text.empty() && (text[0] == '$' || text[0] == '%');
    const bool based = text.size() > 1 && text[0] == '0' && (text[1] == 'X' || text[1] == 'B');
    if (prefixed || based) return static_cast<float>(Evaluate_constant(text));
    return Decimal_value(text);
}

std::string Strip_fraction_zeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string Float_general_text(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    char buffer[64];
    // Decimal exponent of the value as it rounds to `digits` significant digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    if (magnitude >= 0.00001 && exponent < digits) {
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        return Strip_fraction_zeros(buffer);
    }
    std::string text(buffer);
    const auto e = text.find('e');
    std::string mantissa = Strip_fraction_zeros(text.substr(0, e));
    return mantissa + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

float Evaluate_float_expression() {
    Next_expression_char();
    Skip_expression_blanks();
    const float v = Float_eval_shift();
    Symbols.Current_operand.assembler_name = Float_general_text(v, 7);
    return v;
}

float Float_eval_shift() {
    const float v = Float_eval_sum();
    if (Is_compare_op(Ch())) {
        const char c = Ch();
        if (Peek_expression_char() == c) {
            Next_expression_char();
            Next_expression_char();
            Refuse(c == '<' ? "'<<' is not supported with Floating Point values"
                            : "'>>' is not supported with Floating Point values");
        } else {
            Expressions.Expression_char = ',';
        }
    }
    return v;
}

float Float_eval_sum() {
    float v = Float_eval_term();
    for (;;) {
        const char c = Ch();
        if (c == '+' || c == '-') {
            Expect_char(c);
            const float w = Float_eval_term();
            v = c == '+' ? v + w : v - w;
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

float Float_eval_term() {
    float v = Float_eval_unary();
    for (;;) {
        const char c = Ch();
        if (c == '*') {
            const char next = Peek_expression_char();
            if (next == '/' || next == '*') {
                Next_expression_char();
                Next_expression_char();
                Refuse(next == '/' ? "'*/' is not supported with Floating Point values"
                                   : "'**' is not supported with Floating Point values");
                return v;
            }
            Expect_char('*');
            v = v * Float_eval_unary();
        } else if (c == '/') {
            const bool modulus = Peek_expression_char() == '/';
            if (modulus) Next_expression_char();
            Expect_char('/');
            const float w = Float_eval_unary();
            if (w == 0.0f) {
                Refuse("Floating Point Division by Zero error");
                v = 0.0f;
            } else {
                v = modulus ? std::fmod(v, w) : v / w;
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

float Float_eval_unary() {
    char sign = ' ';
    if (Ch() == '-' || Ch() == '~') {
        sign = Ch();
        Next_expression_char();
    }
    float v = Float_eval_primary();
    if (sign == '-') v = -v;
    if (sign == '~') v = static_cast<float>(4294967296.0 - static_cast<double>(v));
    return v;
}

float Float_eval_primary() {
    if (Ch() == '(') {
        Expect_char('(');
        const float v = Float_eval_shift();
        Expect_char(')');
        return v;
    }
    return Float_eval_operand();
}

float Float_eval_operand() {
    if (Is_name_start(Ch())) {
        Read_name();
        Classify_operand(1, Source.Token_buffer);
        const auto& operand = Symbols.Current_operand;
        if (operand.kind == Kind_constant || operand.kind == Kind_float_constant) {
            Expressions.Number_text = operand.assembler_name;
            return Decimal_value(Expressions.Number_text);
        }
        Report_error(Error_text, "Expression Syntax error");
        return 0.0f;
    }
    Read_float_number();
    return Literal_value(Expressions.Number_text);
}

void Read_float_number() {
    auto& line = Source.Current_line;
    const char c = Ch();
    if (!Is_number_start(c) && c != '.') Report_error(Error_text, "Integer Expected");
    std::string text;
    if (Ch() == '"') {
        const auto code = static_cast<unsigned char>(line.Text_at(line.cursor));
        line.cursor += 2;
        Next_expression_char();
        text = std::to_string(code);
    } else {
        while (Ch() != 0 && (Is_name_char(Ch()) || Ch() == '.')) {
            text += Ch();
            Next_expression_char();
        }
    }
    Expressions.Number_text = text;
    Skip_expression_blanks();
}

}  // namespace quarlo
