#include "expressions/Integer_constant_evaluator.h"

#include <string>

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_state.h"

namespace quarlo {

namespace {

char Ch() { return Expressions.Expression_char; }

uint32_t Bits(int64_t v) { return static_cast<uint32_t>(v); }

void Division_by_zero() { Report_error(Error_text, "Division by Zero error"); }

// MAX / MIN after "M": the next character chooses.
int64_t Eval_max(int64_t v) {
    Next_expression_char();
    const bool is_min = Ch() == 'I';
    if (is_min) {
        Expect_char('I');
        Expect_char('N');
    } else {
        Expect_char('A');
        Expect_char('X');
    }
    Skip_expression_blanks();
    const uint32_t w = Bits(Eval_term());
    if (is_min) return Bits(v) < w ? Bits(v) : w;
    return Bits(v) > w ? Bits(v) : w;
}

// DIG and REV of two constants are refused: the value becomes 0.
int64_t Eval_word_refused(const char* letters, const char* message) {
    for (const char* p = letters; *p; ++p) Expect_char(*p);
    Skip_expression_blanks();
    (void)Eval_term();
    Report_error(Error_text, message);
    return 0;
}

uint64_t Product(uint32_t v, uint32_t w) { return static_cast<uint64_t>(v) * static_cast<uint64_t>(w); }

}  // namespace

uint32_t Evaluate_constant_expression() { return Bits(Evaluate_written_constant_expression()); }

int64_t Evaluate_written_constant_expression() {
    Next_expression_char();
    Skip_expression_blanks();
    return Eval_shift();
}

int64_t Eval_shift() {
    int64_t v = Eval_sum();
    while (Is_compare_op(Ch())) {
        const char c = Ch();
        if (Peek_expression_char() != c) {
            Expressions.Expression_char = ',';  // a single < or > ends the expression
            break;
        }
        Next_expression_char();
        Expect_char(c);
        const uint32_t n = Bits(Eval_sum());
        if (n > 255u) {
            Report_error(Error_text, "Arithmetic overflow in expression");
            v = 0;
        } else {
            // A count of 32 or more shifts every bit out.
            v = n > 31u ? 0u : c == '<' ? Bits(v) << n : Bits(v) >> n;
        }
    }
    return v;
}

int64_t Eval_sum() {
    int64_t v = Eval_term();
    for (;;) {
        const char c = Ch();
        if (c == '+' || c == '-' || c == '^' || c == '|') {
            Expect_char(c);
            const int64_t w = Eval_term();
            const auto a = static_cast<uint64_t>(v), b = static_cast<uint64_t>(w);
            v = Wrapped_value(c == '+' ? a + b : c == '-' ? a - b : c == '^' ? (a ^ b) : (a | b));
        } else if (c == 'M') {
            v = Eval_max(v);
        } else if (c == 'D') {
            v = Eval_word_refused("DIG", "Unnecessary DIG expression of two constant values");
        } else if (c == 'R') {
            v = Eval_word_refused("REV", "Unnecessary REV expression of two constant values");
        } else {
            return v;
        }
    }
}

int64_t Eval_term() {
    int64_t v = Eval_unary();
    for (;;) {
        const char c = Ch();
        if (c == '&') {
            Expect_char('&');
            v = Wrapped_value(static_cast<uint64_t>(v) & static_cast<uint64_t>(Eval_unary()));
        } else if (c == '*') {
            const char next = Peek_expression_char();
            if (next == '/' || next == '*') {
                Next_expression_char();
                Expect_char(next);
                // As the run-time operators work: the 32-bit product of the
                // operands' low 16 bits, its middle or high word.
                const uint32_t w = Bits(Eval_unary());
                Expressions.Folded_factors = {Bits(v), w};
                const uint64_t p = Product(Bits(v) & 0xFFFFu, w & 0xFFFFu);
                v = next == '/' ? static_cast<uint32_t>((p >> 8) & 0xFFFFu)
                                : static_cast<uint32_t>((p >> 16) & 0xFFFFu);
            } else {
                Expect_char('*');
                const int64_t w = Eval_unary();
                Expressions.Folded_factors = {Bits(v), Bits(w)};
                v = Wrapped_value(static_cast<uint64_t>(v) * static_cast<uint64_t>(w));
            }
        } else if (c == '/') {
            const bool modulus = Peek_expression_char() == '/';
            if (modulus) Next_expression_char();
            Expect_char('/');
            const uint32_t w = Bits(Eval_unary());
            if (w == 0) {
                Division_by_zero();
                v = 0;
            } else {
                v = modulus ? Bits(v) % w : Bits(v) / w;
            }
        } else {
            return v;
        }
    }
}

int64_t Eval_unary() {
    char sign = ' ';
    if (Ch() == '-' || Ch() == '~') {
        sign = Ch();
        Next_expression_char();
    }
    const bool literal = Ch() != '(' && !Is_name_start(Ch());
    int64_t v = Eval_primary();
    if (sign == '-' && literal) Warn_literal_past_32_bits(Expressions.Literal.text, Expressions.Literal.start, sign);
    if (sign == '-') v = Wrapped_value(0u - static_cast<uint64_t>(v));
    if (sign == '~') v = Wrapped_value(~static_cast<uint64_t>(v));
    return v;
}

int64_t Eval_primary() {
    if (Ch() == '(') {
        Expect_char('(');
        const int64_t v = Eval_shift();
        Expect_char(')');
        return v;
    }
    return Eval_operand();
}

int64_t Eval_operand() {
    if (Is_name_start(Ch())) {
        Read_name();
        const std::string name = Source.Token_buffer;
        // A named constant gives what the number written in its place
        // gives (K = ~5 as ~5); a variable in a constant expression gives
        // its address.
        Classify_operand(Report_name_only, name);
        if (Symbols.Current_operand.kind == Kind_constant) {
            const Operand_constant value = Constant_operand_value(Symbols.Current_operand);
            Expressions.Number_text = std::to_string(Bits(value.folded()));
            return value.folded();
        }
        const int32_t address = Variable_address(name);
        Expressions.Number_text = std::to_string(address);
        return address;
    }
    Expressions.Pending_sign = ' ';
    Read_number();
    return Evaluate_constant(Expressions.Number_text);
}

}  // namespace quarlo
