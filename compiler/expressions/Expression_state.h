// The data of the expression subsystem: the character reader's position
// state, the pre-scan's answers and the stack of expression contexts.
//
// Per pass the driver calls Expressions.Reset_pass(): the pre-scan flags go
// back to off. Expressions.reset() empties everything. (DECLARE BYTE_MATH is
// a setting: the expression compiler reads Settings.Byte_math_flag.)
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

// One operand produced by the parser: a factor, or the result of the last step.
struct Parsed_operand {
    std::string text;     // name, temporary or constant text
    int32_t kind = 0;     // Operand_kind
    uint8_t bit = 0;      // bit of a BIT operand
    // The value is the negation of the integer named: in an expression
    // computed in floating point the sign waits for the step that takes the
    // operand, which works it as a FLOAT (+ - * /) or at the integer width
    // (the integer operators).
    bool negation_pending = false;
};

// One slot of an expression's operand stack.
struct Operand_slot {
    std::string name;
    int32_t kind = 0;
    uint8_t bit = 0;
};

// What the pre-scan found, copied into each expression context at its start
// so that a nested pre-scan cannot change the answers an outer compile uses.
struct Prescan_answers {
    int32_t operand_count = 1;
    bool Expression_has_dword = false;
    bool Expression_has_float = false;
    bool Expression_is_constant = false;
    bool Expression_is_float_constant = false;
    bool Expression_has_function = false;
    bool Expression_has_long_constant = false;  // an integer constant above 65535
    // A floating-point constant (a literal or a named one) among the operands.
    bool Expression_has_float_constant = false;
    // A "-" stands before an integer factor (a variable, an array element,
    // a function word, a label or a parenthesised group).
    bool Expression_negates_an_integer = false;
    // An operator that works on integers only: & | ^ << >> // ** */ MIN MAX
    // DIG REV (+ - * / compute with a FLOAT too).
    bool Expression_has_integer_operator = false;
    // The whole expression is one function word with its arguments, in as
    // many parentheses as it stands in ("(ABS X)"); operand_count still says
    // 2, as for every expression with a function.
    bool Expression_is_lone_function = false;
};

// The state of one Compile_expression_into call. Each call pushes its own
// context, so a nested compile (a function argument or an array index inside
// an expression) keeps the outer request, operand stack and temporaries.
// Temporaries PPn are numbered from the context's base: a nested context
// starts above every PPn its outer context holds.
struct Expression_context {
    static constexpr int32_t First_temp = 7;   // PP7 is the first expression temporary
    static constexpr int32_t Last_temp = 19;   // the operand stack has room up to PP19

    Operation_request request;
    Parsed_operand parsed;
    // Where the step that completes the value writes, and a sign on the
    // whole value works: the destination itself, or for a device register W
    // (a BYTE) or a temporary of its kind (a WORD or DWORD), from which the
    // register is written once when the value is whole. The request's
    // destination kind still sets the widths the value is formed at.
    Parsed_operand last_step;
    bool parsed_is_destination = false;  // the last step wrote last_step
    // Two integer operands into a FLOAT are an integer step; a sign on
    // either of a product's or a quotient's operands negates the FLOAT it
    // gives (-W / B is the negative of W / B).
    bool negate_step_result = false;
    // Where each level of the expression being parsed (a shift, a sum, a
    // term) starts on the line, innermost last: the text of a step of two
    // constants, which is that level's first step.
    std::vector<uint32_t> level_starts;
    std::vector<Operand_slot> Operand_stack;   // index = temp number - First_temp
    int32_t base = First_temp;         // first PPn of this context
    int32_t stack_pointer = First_temp;
    Prescan_answers answers;
};

struct Expression_state {
    // Character reader.
    char Expression_char = 0;   // the character just before the cursor
    char Pending_sign = ' ';    // ' ', '-' or '~' before the factor being read
    std::string Number_text;    // the literal last read, as decimal digits (or a float text)
    // The integer literal last read, as written, and where it starts on its
    // line; the literals warned of as past 32 bits in this pass, by
    // work-buffer line and position.
    struct Literal_record {
        std::string text;
        uint32_t start = 0;
    } Literal;
    std::set<std::pair<uint32_t, uint32_t>> Literals_warned;
    // The constant expressions warned of as past 32 bits in this pass, by
    // work-buffer line and the positions of their first and last
    // characters.
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> Folds_warned;
    // The literals a running pre-scan read, with their signs: checked when
    // it ends, as only then is it known whether the expression is a float
    // constant one (whose decimal literals the float evaluator reads whole).
    struct Held_literal {
        std::string text;
        uint32_t start = 0;
        char sign = ' ';
    };
    std::vector<Held_literal> Held_literals;
    int32_t Prescan_depth = 0;
    // The expression or function word's argument the pre-scan reads: its
    // depth of parentheses, whether the next factor stands at the head of
    // the expression or of a parenthesised part (a function word there
    // takes the rest of it as documented; after an operator that is the
    // surprise the pre-scan warns of), and the position of the character
    // after its first factor at depth 0 (-1 until that factor is read).
    struct Scan_group {
        int32_t depth = 0;
        bool at_head = true;
        int32_t first_factor_end = -1;
    } Scan;
    // The function words whose argument was warned of as running on past
    // an operator in this pass, by work-buffer line and argument position.
    std::set<std::pair<uint32_t, uint32_t>> Arguments_warned;

    // Pre-scan answers of the last Prescan_expression.
    Prescan_answers Prescan;
    uint8_t Expression_has_label = 0;  // set by the pre-scan, cleared only by its readers
    int32_t Expression_end = 0;        // position of the character that ended the expression
    int32_t Expression_end_after = 0;  // the position after it
    std::vector<Operand_slot> Prescan_operand_table;

    // The last multiplication compiled in this pass, in the program's order,
    // as the DIV32 after it finds PP0H:PP0:PP2H:PP2 (Div32_dividend.h):
    // none yet, one that leaves its 16 x 16-bit product there, one that
    // leaves none.
    enum class Product_left : uint8_t { nothing_yet, product, none };
    Product_left Last_multiplication = Product_left::nothing_yet;
    // Some multiplication of the program left its product there, in this
    // pass or an earlier one (kept for the compile): a DIV32 that no
    // multiplication comes before in the program's order may still find one
    // left by a multiplication further on, run before it in a loop.
    bool Program_leaves_product = false;
    // The operands of the last multiplication the integer constant evaluator
    // folded (*, ** or */), for the product DIV32 may divide.
    std::optional<std::pair<uint32_t, uint32_t>> Folded_factors;

    // Running compiles, innermost last (a deque: a context stays in place
    // while a nested compile pushes and pops its own).
    std::deque<Expression_context> Contexts;

    void reset() { *this = Expression_state{}; }
    void Reset_pass() {
        Prescan = Prescan_answers{};
        Contexts.clear();
        Literals_warned.clear();
        Folds_warned.clear();
        Held_literals.clear();
        Prescan_depth = 0;
        Scan = Scan_group{};
        Arguments_warned.clear();
        Last_multiplication = Product_left::nothing_yet;
        Folded_factors.reset();
    }
};

extern Expression_state Expressions;

}  // namespace quarlo
