#include "expressions/Integer_constant_evaluator.h"

#include <algorithm>
#include <string>

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_state.h"

namespace quarlo {

namespace {

char Ch() { return Expressions.Expression_char; }

uint32_t Bits(int64_t v) { return static_cast<uint32_t>(v); }

// The cursor position of Expression_char, where the operand about to be
// read starts.
uint32_t Here() { return Source.Current_line.cursor - 1; }

// The value of a step that adds, subtracts, multiplies or negates, exactly:
// within 32 bits as written (-2^31 .. 2^32-1) it is the value; past them it
// is kept whole (its magnitude held at 2^62, as Number_magnitude holds a
// written number's), so that the expression's value is judged as the
// number past 32 bits it is, and an operator that takes it warns (Taken).
int64_t Exact(__int128 v) {
    constexpr __int128 largest = static_cast<__int128>(1) << 62;
    return static_cast<int64_t>(v > largest ? largest : v < -largest ? -largest : v);
}

// An operand as an operator takes it: a value past 32 bits (a step's, not
// a literal's, which its reader warned of) gives its low 32 bits, with the
// warning a literal past them has, once for each place in a pass.
int64_t Taken(int64_t v, uint32_t start) {
    if (!Past_32_bits(v)) return v;
    Warn_fold_past_32_bits(start, v);
    return Wrapped_value(static_cast<uint64_t>(v));
}

void Division_by_zero() { Report_error(Error_text, "Division by Zero error"); }

// MAX / MIN after "M": the next character chooses.
int64_t Eval_max(int64_t v, uint32_t start) {
    v = Taken(v, start);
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
    const uint32_t from = Here();
    const uint32_t w = Bits(Taken(Eval_term(), from));
    if (is_min) return Bits(v) < w ? Bits(v) : w;
    return Bits(v) > w ? Bits(v) : w;
}

// DIG and REV of two constants are refused: the value becomes 0.
int64_t Eval_word_refused(const char* letters, const char* message) {
    for (const char* p = letters; *p; ++p) Expect_char(*p);
    Skip_expression_blanks();
    const uint32_t from = Here();
    (void)Taken(Eval_term(), from);
    Report_error(Error_text, message);
    return 0;
}

uint64_t Product(uint32_t v, uint32_t w) { return static_cast<uint64_t>(v) * static_cast<uint64_t>(w); }

// A left shift is the product by 2^n, exactly as * takes it: a value past
// 32 bits is kept whole, so that the operator or slot that takes it warns
// of it (1 << 32 as 4294967295 * 2 is), never its low bits in silence.
int64_t Shifted_left(int64_t v, uint32_t n) {
    if (v == 0) return 0;
    if (n >= 64) return Exact(v < 0 ? -(static_cast<__int128>(1) << 100) : static_cast<__int128>(1) << 100);
    return Exact(static_cast<__int128>(v) * (static_cast<__int128>(1) << n));
}

// A division (or modulus, `modulus`) of two constants as the run-time
// division takes it: unsigned, or under SIGNED_DWORD_TERMS of two signed
// 32-bit numbers, the quotient truncated toward zero and the remainder with
// the dividend's sign (-10 / -2 is 5, -7 // 2 is -1). The divisor is not 0.
int64_t Divided(uint32_t v, uint32_t w, bool modulus) {
    if (Settings.SIGNED_DWORD_TERMS == 0) return modulus ? v % w : v / w;
    const int64_t a = static_cast<int32_t>(v), b = static_cast<int32_t>(w);
    return modulus ? a % b : a / b;
}

}  // namespace

uint32_t Evaluate_constant_expression() {
    const uint32_t start = Source.Current_line.cursor;
    const int64_t value = Evaluate_written_constant_expression();
    return Bits(Taken(value, start));
}

int64_t Exact_constant_step(char op, int64_t a, int64_t b) {
    const __int128 x = a, y = b;
    return Exact(op == '+' ? x + y : op == '-' ? x - y : x * y);
}

bool Past_32_bits(int64_t value) { return value > 0xFFFFFFFFll || value < -0x80000000ll; }

void Warn_fold_past_32_bits(uint32_t start, int64_t value) {
    // The expression as written, from `start` up to Expression_char,
    // without the blanks around it.
    const std::string& text = Source.Current_line.text;
    uint32_t end = std::min<uint32_t>(Here(), static_cast<uint32_t>(text.size()));
    while (start < end && Is_blank(text[start])) ++start;
    while (end > start && Is_blank(text[end - 1])) --end;
    if (!Expressions.Folds_warned.emplace(Compile.Line_index, start, end).second) return;
    const std::string written = start < end ? text.substr(start, end - start) : std::string();
    Report_warning(Warning_text, "Constant expression " + written + " gives " + std::to_string(value) +
                                     ", which does not fit in 32 bits: its low 32 bits, " +
                                     std::to_string(Bits(value)) + ", are used");
}

int64_t Evaluate_written_constant_expression() {
    Next_expression_char();
    Skip_expression_blanks();
    return Eval_shift();
}

int64_t Evaluate_read_constant_expression() {
    const uint32_t start = Source.Current_line.cursor;
    const int64_t value = Evaluate_written_constant_expression();
    if (Past_32_bits(value)) Warn_fold_past_32_bits(start, value);
    return value;
}

int64_t Eval_shift() {
    const uint32_t start = Here();
    int64_t v = Eval_sum();
    while (Is_compare_op(Ch())) {
        const char c = Ch();
        if (Peek_expression_char() != c) {
            Expressions.Expression_char = ',';  // a single < or > ends the expression
            break;
        }
        v = Taken(v, start);
        Next_expression_char();
        Expect_char(c);
        const uint32_t from = Here();
        const uint32_t n = Bits(Taken(Eval_sum(), from));
        if (n > 255u) {
            Report_error(Error_text, "Arithmetic overflow in expression");
            v = 0;
        } else if (c == '<') {
            v = Shifted_left(v, n);
        } else {
            // A count of 32 or more shifts every bit out.
            v = n > 31u ? 0u : Bits(v) >> n;
        }
    }
    return v;
}

int64_t Eval_sum() {
    const uint32_t start = Here();
    int64_t v = Eval_term();
    for (;;) {
        const char c = Ch();
        if (c == '+' || c == '-' || c == '^' || c == '|') {
            v = Taken(v, start);
            Expect_char(c);
            const uint32_t from = Here();
            const int64_t w = Taken(Eval_term(), from);
            const auto a = static_cast<uint64_t>(v), b = static_cast<uint64_t>(w);
            if (c == '+' || c == '-') v = Exact_constant_step(c, v, w);
            else v = Wrapped_value(c == '^' ? (a ^ b) : (a | b));
        } else if (c == 'M') {
            v = Eval_max(v, start);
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
    const uint32_t start = Here();
    int64_t v = Eval_unary();
    for (;;) {
        const char c = Ch();
        if (c == '&' || c == '*' || c == '/') v = Taken(v, start);
        if (c == '&') {
            Expect_char('&');
            const uint32_t from = Here();
            v = Wrapped_value(static_cast<uint64_t>(v) & static_cast<uint64_t>(Taken(Eval_unary(), from)));
        } else if (c == '*') {
            const char next = Peek_expression_char();
            if (next == '/' || next == '*') {
                Next_expression_char();
                Expect_char(next);
                // As the run-time operators work: the 32-bit product of the
                // operands' low 16 bits, its middle or high word.
                const uint32_t from = Here();
                const uint32_t w = Bits(Taken(Eval_unary(), from));
                Expressions.Folded_factors = {Bits(v), w};
                const uint64_t p = Product(Bits(v) & 0xFFFFu, w & 0xFFFFu);
                v = next == '/' ? static_cast<uint32_t>((p >> 8) & 0xFFFFu)
                                : static_cast<uint32_t>((p >> 16) & 0xFFFFu);
            } else {
                Expect_char('*');
                const uint32_t from = Here();
                const int64_t w = Taken(Eval_unary(), from);
                Expressions.Folded_factors = {Bits(v), Bits(w)};
                v = Exact_constant_step('*', v, w);
            }
        } else if (c == '/') {
            const bool modulus = Peek_expression_char() == '/';
            if (modulus) Next_expression_char();
            Expect_char('/');
            const uint32_t from = Here();
            const uint32_t w = Bits(Taken(Eval_unary(), from));
            if (w == 0) {
                Division_by_zero();
                v = 0;
            } else {
                v = Divided(Bits(v), w, modulus);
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
    const uint32_t start = Here();
    const bool literal = Ch() != '(' && !Is_name_start(Ch());
    int64_t v = Eval_primary();
    if (sign == ' ') return v;
    // A negated literal is warned of and cut as a literal (-4294967295 is
    // 1); a sign before a name or a parenthesised value negates its value
    // exactly.
    if (sign == '-' && literal) {
        Warn_literal_past_32_bits(Expressions.Literal.text, Expressions.Literal.start, sign);
        return Wrapped_value(0u - static_cast<uint64_t>(v));
    }
    v = Taken(v, start);
    if (sign == '-') return Exact(-static_cast<__int128>(v));
    return Wrapped_value(~static_cast<uint64_t>(v));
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
