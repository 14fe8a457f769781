// The pre-scan: operand counts, the kind flags, the end of the expression,
// and the cursor left where it was; with the character reader's literals.
#include <gtest/gtest.h>

#include "symbols/Operand_classification.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_test_support.h"

namespace quarlo {
namespace {

using namespace quarlo::test;

// Feeds short source lines to Prescan_expression and compares its return value with what it leaves
// in the global Expressions state. SetUp rebuilds that state and the symbol table before each
// test, so the names declared here are the ones the lines can use. Within a test,
// Set_expression_line must come first: it loads the text, puts the cursor at 0 and empties the
// message list that First_message reads afterwards. The last two tests skip the scan and drive the
// character reader directly, one character at a time.
class Prescan : public ::testing::Test {
protected:
    void SetUp() override {
        // Pass 3 is the pass in which errors are recorded; the checks on First_message depend on
        // it.
        Start_expressions(Writer_device::pic16f877a, 3);
        // The five names share address 32, which is harmless because these tests compare counts,
        // flags and positions but no addresses.
        for (const char* name : {"A", "B", "C", "D", "X"}) Add_variable(Prefix_short_name(name), Kind_byte, 32);
        Add_variable("W1", Kind_word, 40);
        Add_variable("D1", Kind_dword, 44);
        Add_variable("F1", Kind_float, 48);
        // The 10 is Add_variable's bit argument, so it ends up in the entry's bit_number.
        Add_variable("ARR", Kind_byte_array, 60, 10);
        Add_variable("I", Kind_byte, 33);
        Add_constant("TEN", "10");
        Add_constant("HALF", "0.5", Kind_float_constant);
    }
};

struct Prescan_case {
    const char* text;
    int32_t count;
    bool constant;
    bool float_constant;
    bool dword;
    bool Expression_has_float;
    bool function;
    // When the line itself ends the expression this equals the text length, as 5 for "A + 1"; in
    // "A < B" it is 2, the position of the "<".
    int32_t end;  // position of the character that ended the expression
};

TEST_F(Prescan, Counts_flags_and_end) {
    // A function word yields a count of 2 even when it stands alone ("RANDOM", "SIN X"), and the
    // comma inside "POT A, 255 + B" belongs to the arguments, so it does not end the scan as the
    // one in "A + 1, B" does. One FLOAT literal among constants sets the float flag and leaves the
    // integer constant flag off, as in "TEN * HALF".
    const Prescan_case cases[] = {
        {"A + 1", 2, false, false, false, false, false, 5},
        {"2 + 3", 2, true, false, false, false, false, 5},
        {"1.5 * 2", 2, false, true, false, false, false, 7},
        {"1.5", 1, false, true, false, false, false, 3},
        {"TEN * HALF", 2, false, true, false, false, false, 10},
        {"TEN + 1", 2, true, false, false, false, false, 7},
        {"A + B * (C - D)", 4, false, false, false, false, false, 15},
        {"D1 + 1", 2, false, false, true, false, false, 6},
        {"F1 * 2", 2, false, false, false, true, false, 6},
        {"SIN D1", 2, false, false, true, false, true, 6},
        {"RANDOM", 2, false, false, false, false, true, 6},
        {"SIN X", 2, false, false, false, false, true, 5},
        {"SIN 5 + 1", 2, false, false, false, false, true, 9},
        {"A < B", 1, false, false, false, false, false, 2},
        {"A << B", 2, false, false, false, false, false, 6},
        {"ARR[I + 1] + 1", 2, false, false, false, false, false, 14},
        {"LREAD X + 2", 2, false, false, false, false, true, 11},
        {"A MAX B MIN C", 3, false, false, false, false, false, 13},
        {"A ** B */ C // D", 4, false, false, false, false, false, 16},
        {"A + 1, B", 2, false, false, false, false, false, 5},
        {"POT A, 255 + B", 2, false, false, false, false, true, 14},
        {"-A + ~B", 2, false, false, false, false, false, 7},
    };
    for (const auto& c : cases) {
        Set_expression_line(c.text);
        const int32_t n = Prescan_expression();
        const auto& p = Expressions.Prescan;
        EXPECT_EQ(n, c.count) << c.text;
        EXPECT_EQ(p.Expression_is_constant, c.constant) << c.text;
        EXPECT_EQ(p.Expression_is_float_constant, c.float_constant) << c.text;
        EXPECT_EQ(p.Expression_has_dword, c.dword) << c.text;
        EXPECT_EQ(p.Expression_has_float, c.Expression_has_float) << c.text;
        EXPECT_EQ(p.Expression_has_function, c.function) << c.text;
        EXPECT_EQ(Expressions.Expression_end, c.end) << c.text;
        // One past the end can lie outside the text: for "A + 1", five characters long, it is 6.
        EXPECT_EQ(Expressions.Expression_end_after, c.end + 1) << c.text;
        EXPECT_EQ(Source.Current_line.cursor, 0u) << c.text << ": the cursor moved";
        EXPECT_EQ(First_message(), "") << c.text;
    }
}

// What a comparison with a FLOAT asks of an integer side: whether a "-"
// stands before an integer factor (not before a constant or a FLOAT, nor
// inside a function word's argument), and whether an operator works on
// integers only.
TEST_F(Prescan, A_negated_integer_and_an_integer_operator_are_flagged) {
    struct Case {
        const char* text;
        bool negates;
        bool integer_operator;
    };
    // "/" is not an integer-only operator but "//" is. The minus in "A * -(B + 1)" counts because
    // the group holds a variable, and the one in "-SIN A" counts because it stands outside the
    // argument.
    const Case cases[] = {
        {"-A + 1", true, false},         {"A - B", false, false},       {"-5 + A", false, false},
        {"-F1 + A", false, false},       {"A * -(B + 1)", true, false}, {"-ARR[1] + 1", true, false},
        {"-SIN A + 1", true, false},     {"SIN(-A) + 1", false, false}, {"-W1 / 2", true, false},
        {"-A & 255", true, true},        {"A | B", false, true},        {"A ^ B", false, true},
        {"A << 1", false, true},         {"A // 2", false, true},       {"A ** B", false, true},
        {"A */ B", false, true},         {"A MAX B", false, true},      {"A DIG 1", false, true},
        {"A + SIN(B & 1)", false, false},
    };
    for (const auto& c : cases) {
        Set_expression_line(c.text);
        Prescan_expression();
        EXPECT_EQ(Expressions.Prescan.Expression_negates_an_integer, c.negates) << c.text;
        EXPECT_EQ(Expressions.Prescan.Expression_has_integer_operator, c.integer_operator) << c.text;
        EXPECT_EQ(First_message(), "") << c.text;
    }
}

TEST_F(Prescan, Malformed_expressions_are_reported_with_the_parser_words) {
    // MOD is no operator word here, the remainder being written "//", so "A MOD 2" fails at the
    // word after the first operand.
    const std::pair<const char*, const char*> cases[] = {
        {"(A + 1", "Expression Syntax error"},
        {"A MOD 2", "Expression Syntax error"},
        {"A + ", "Value Expected"},
        {"A + ~1.5", "Cannot complement a FLOAT type variable"},
    };
    for (const auto& [text, message] : cases) {
        Set_expression_line(text);
        // Set_expression_line clears the line's error flag and the messages but not this counter,
        // so it is zeroed for each case.
        Compile.Error_count = 0;
        Prescan_expression();
        EXPECT_EQ(First_message(), message) << text;
    }
}

TEST_F(Prescan, An_undeclared_name_is_left_to_the_parser) {
    Set_expression_line("NOSUCH + 1");
    // The unknown name still counts as an operand, which gives 2, and no message is recorded for
    // it.
    EXPECT_EQ(Prescan_expression(), 2);
    EXPECT_EQ(First_message(), "");
}

TEST_F(Prescan, More_operands_than_the_table_holds_are_reported) {
    std::string text = "A";
    // The text starts with one operand and gains Max_prescan_operands more, so it exceeds the
    // limit by exactly one.
    for (int i = 0; i < Max_prescan_operands; ++i) text += " + A";
    Set_expression_line(text);
    Prescan_expression();
    EXPECT_EQ(First_message(), "Too many operands in expression");
}

TEST_F(Prescan, Function_arguments_do_not_count_in_the_enclosing_expression) {
    Set_expression_line("A + SIN(B + C + D)");
    // The two operands are A and the call as a whole; B, C and D are left out of the count.
    EXPECT_EQ(Prescan_expression(), 2);
    EXPECT_TRUE(Expressions.Prescan.Expression_has_function);
}

TEST_F(Prescan, Labels_set_their_flag) {
    Compile.Pass_number = 3;
    Label_table.Names.push_back("LOOP1");
    // This flag is a member of Expressions itself, not of Expressions.Prescan, and is cleared here
    // so that the 1 below can come only from the scan.
    Expressions.Expression_has_label = 0;
    Set_expression_line("A + LOOP1");
    EXPECT_EQ(Prescan_expression(), 2);
    EXPECT_EQ(Expressions.Expression_has_label, 1);
}

// ---- the character reader ---------------------------------------------------

TEST_F(Prescan, Literals_read_whole_and_give_their_decimal_text) {
    struct Literal {
        const char* text;
        char sign;
        const char* number;
        int32_t kind;
    };
    // A pending minus goes into the text of a FLOAT literal ("-1.5") but not into that of an
    // integer, where "5" stays "5". Quoted characters keep their case: "A" gives 65 and "a" gives
    // 97.
    const Literal cases[] = {
        {"$1F", ' ', "31", Kind_constant},      {"%1010", ' ', "10", Kind_constant},
        {"0X1F", ' ', "31", Kind_constant},     {"12.5", ' ', "12.5", Kind_float_constant},
        {"1.5", '-', "-1.5", Kind_float_constant}, {"5", '-', "5", Kind_constant},
        {"\"A\"", ' ', "65", Kind_constant},    {"\"a\"", ' ', "97", Kind_constant},
    };
    for (const auto& c : cases) {
        Set_expression_line(c.text);
        // Read_number starts from the character already fetched, so the first one has to be read
        // before the call.
        Next_expression_char();
        Expressions.Pending_sign = c.sign;
        Read_number();
        EXPECT_EQ(Expressions.Number_text, c.number) << c.text;
        EXPECT_EQ(Symbols.Current_operand.kind, c.kind) << c.text;
        EXPECT_EQ(First_message(), "") << c.text;
    }
}

TEST_F(Prescan, A_missing_character_ends_the_reading_at_the_end_of_the_line) {
    Set_expression_line("A, B");
    Next_expression_char();
    // The second read stops on the ",", which is not the ")" asked for next.
    Next_expression_char();
    EXPECT_FALSE(Expect_char(')'));
    EXPECT_EQ(First_message(), "Expression Syntax error");
    // The character becomes 0, the end-of-line value, although "B" has not been read.
    EXPECT_EQ(Expressions.Expression_char, 0);
}

}  // namespace
}  // namespace quarlo
