// Float constant expressions: single-precision values, the result text, and
// the operators refused by name. The text is the value whole (a named
// constant keeps it: SYMBOL K = 1234567.5 is not 1234568), with a point; a
// lone literal keeps the value it is written with, a computed one is a
// single-precision value.
#include <gtest/gtest.h>

#include <cmath>

#include "expressions/Expression_test_support.h"
#include "expressions/Float_constant_evaluator.h"

namespace quarlo {
namespace {

using namespace quarlo::test;

struct Float_constant_case {
    const char* text;
    float value;
    const char* result_text;  // nullptr: not checked
    const char* message;
};

class Float_constants : public ::testing::Test {
protected:
    void SetUp() override {
        Start_expressions(Writer_device::pic16f877a, 3);
        Add_constant("HALF", "0.5", Kind_float_constant);
        Add_constant("TWO", "2");
        Add_variable("_B", Kind_byte, 32);
    }
    double Evaluate(const std::string& text) {
        Set_expression_line(text);
        Compile.Error_count = 0;
        return Evaluate_float_expression();
    }
};

TEST_F(Float_constants, Values_and_result_texts) {
    const Float_constant_case cases[] = {
        {"1.5 * 2", 3.0f, "3.0", ""},
        {"1 / 3", 1.0f / 3.0f, "0.3333333432674408", ""},
        {"10 / 4", 2.5f, "2.5", ""},
        {"7.5 // 2", 1.5f, "1.5", ""},
        {"-7.5 // 2", -1.5f, "-1.5", ""},
        {"-(1.5 + 1)", -2.5f, "-2.5", ""},
        {"~1.5", 4294967296.0f, "4294967296.0", ""},
        {"3.14159265", 3.14159265f, "3.14159265", ""},
        {"\"A\" + 0.5", 65.5f, "65.5", ""},
        {"HALF * TWO", 1.0f, "1.0", ""},
        {"$10 + 0.5", 16.5f, "16.5", ""},
        {"0.0001", 0.0001f, "0.0001", ""},
        {"0.000001", 0.000001f, "1.0E-06", ""},
        {"12345678.0", 12345678.0f, "12345678.0", ""},
        {"1.5 / 0", 0.0f, "0.0", "Floating Point Division by Zero error"},
        {"1.5 // 0", 0.0f, "0.0", "Floating Point Division by Zero error"},
        {"2.5 MAX 1", 2.5f, nullptr, "'MIN/MAX' are not supported with Floating Point values"},
        {"2.5 << 1", 2.5f, nullptr, "'<<' is not supported with Floating Point values"},
        {"2.5 >> 1", 2.5f, nullptr, "'>>' is not supported with Floating Point values"},
        {"2.5 ^ 1", 2.5f, nullptr, "'XOR' is not supported with Floating Point values"},
        {"2.5 | 1", 2.5f, nullptr, "'OR' is not supported with Floating Point values"},
        {"2.5 & 1", 2.5f, nullptr, "'AND' is not supported with Floating Point values"},
        {"2.5 */ 1", 2.5f, nullptr, "'*/' is not supported with Floating Point values"},
        {"2.5 ** 1", 2.5f, nullptr, "'**' is not supported with Floating Point values"},
        {"2.5 DIG 1", 2.5f, nullptr, "'DIG' is not supported with Floating Point values"},
        {"2.5 REV 1", 2.5f, nullptr, "'REV' is not supported with Floating Point values"},
        {"B + 1.5", 0.0f, nullptr, "Expression Syntax error"},
    };
    for (const auto& c : cases) {
        const double v = Evaluate(c.text);
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
        if (c.result_text) {
            EXPECT_EQ(Symbols.Current_operand.assembler_name, c.result_text) << c.text;
        }
        EXPECT_EQ(First_message(), c.message) << c.text;
    }
}

// A lone literal, signed or in parentheses, keeps the value it is written
// with; an operation rounds its operands and its result to single precision.
TEST_F(Float_constants, A_lone_operand_keeps_its_written_value) {
    const struct {
        const char* text;
        double value;
        const char* result_text;
    } cases[] = {
        {"16777217.0", 16777217.0, "16777217.0"},
        {"1234567.5", 1234567.5, "1234567.5"},
        {"-2147483647.5", -2147483647.5, "-2147483647.5"},
        {"(16777217.5)", 16777217.5, "16777217.5"},
        {"16777217.0 + 0", 16777216.0, "16777216.0"},
        {"16777217.0 - 16777216.0", 0.0, "0.0"},
        {"0.1", 0.1, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Evaluate(c.text), c.value) << c.text;
        EXPECT_EQ(Symbols.Current_operand.assembler_name, c.result_text) << c.text;
        EXPECT_EQ(First_message(), "") << c.text;
    }
}

TEST(Float_general_text, Fifteen_digits_keep_what_seven_round) {
    EXPECT_EQ(Float_general_text(0.1f, 15), "0.100000001490116");
    EXPECT_EQ(Float_general_text(0.1f, 7), "0.1");
    EXPECT_EQ(Float_general_text(-2.5, 15), "-2.5");
    EXPECT_EQ(Float_general_text(0.0, 7), "0");
}

}  // namespace
}  // namespace quarlo
