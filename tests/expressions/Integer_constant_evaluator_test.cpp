// Integer constant expressions: values, precedence, wrap-around, the products
// */ and **, division by zero and the refused DIG and REV.
#include <gtest/gtest.h>

#include "expressions/Expression_test_support.h"
#include "expressions/Integer_constant_evaluator.h"

namespace quarlo {
namespace {

using namespace quarlo::test;

constexpr uint32_t Unchecked = 0xDEADBEEF;  // the value after an error plays no part

struct Integer_constant_case {
    const char* text;
    uint32_t value;
    const char* message;  // "" when none
};

class Integer_constants : public ::testing::Test {
protected:
    void SetUp() override {
        Start_expressions(Writer_device::pic16f877a, 3);
        Add_variable("_B", Kind_byte, 32);
        Add_constant("TEN", "10");
    }
    uint32_t Evaluate(const std::string& text) {
        Set_expression_line(text);
        Compile.Error_count = 0;
        return Evaluate_constant_expression();
    }
};

TEST_F(Integer_constants, Values_follow_precedence_and_wrap_at_32_bits) {
    const Integer_constant_case cases[] = {
        {"-5 + 10", 5, ""},
        {"-(3 + 2)", 4294967291u, ""},
        {"~0", 4294967295u, ""},
        {"~(1)", 4294967294u, ""},
        {"7 / 2", 3, ""},
        {"7 // 2", 1, ""},
        // A count of 32 to 255 shifts every bit out, as on the chip; 256 or
        // more is refused.
        {"1 << 33", 0, ""},
        {"1 << 32", 0, ""},
        {"1 << 31", 2147483648u, ""},
        {"4294967295 >> 255", 0, ""},
        {"1 << 256", 0, "Arithmetic overflow in expression"},
        {"5 >> 70000", 0, "Arithmetic overflow in expression"},
        {"4294967295 >> 31", 1, ""},
        {"5 MAX 3", 5, ""},
        {"3 MIN 5", 3, ""},
        {"-1 MAX 3", 4294967295u, ""},
        {"$FF + %1 + 0X10", 272, ""},
        {"\"A\"", 65, ""},
        {"\"a\" + 0", 97, ""},
        {"2 + 3 * 4", 14, ""},
        {"2 * 3 + 4 << 1", 20, ""},
        {"8 - 2 - 1", 5, ""},
        {"12 & 10 | 1", 9, ""},
        {"6 ^ 3", 5, ""},
        {"B + 1", 33, ""},
        {"TEN * TEN", 100, ""},
        {"4294967295 + 2", 1, ""},
        {"65536 * 65536", 0, ""},
        {"(1 + 2) * (3 + 4)", 21, ""},
        {"-(-5)", 5, ""},
        // The products give the middle and the high word of the 32-bit product.
        {"256 */ 256", 256, ""},
        {"256 ** 256", 1, ""},
        {"65536 */ 65536", 0, ""},
        {"65535 */ 65535", 65024, ""},
        {"65535 ** 65535", 65534, ""},
        // The operands are taken at 16 bits, as the run-time product takes them.
        {"16 */ -2", 4095, ""},
        {"16 ** -2", 15, ""},
        {"70000 */ 3", 52, ""},
        {"4294967295 ** 2", 1, ""},
        {"5 */ 0", 0, ""},
        {"5 / 0", 0, "Division by Zero error"},
        {"5 // 0", 0, "Division by Zero error"},
        {"A + 5 / 0", 1, "Division by Zero error"},
        {"1 DIG 2", 0, "Unnecessary DIG expression of two constant values"},
        {"1 REV 2", 0, "Unnecessary REV expression of two constant values"},
        {"(1 + 2", 3, "Expression Syntax error"},
        {"1 + )", Unchecked, "Value Expected"},
    };
    Add_constant("_A", "1");
    for (const auto& c : cases) {
        const uint32_t v = Evaluate(c.text);
        if (c.value != Unchecked) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(First_message(), c.message) << c.text;
    }
}

TEST_F(Integer_constants, The_cursor_ends_one_past_the_character_that_ended_the_expression) {
    struct Stop {
        const char* text;
        uint32_t cursor;
        uint32_t value;
    };
    const Stop cases[] = {
        {"1 + 2, 7", 6, 3},     // after the ","
        {"3 < 4", 3, 3},        // a single "<" ends it
        {"3 << 4 : X", 8, 48},  // after the ":"
        {"7", 2, 7},            // past the end of the line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Evaluate(c.text), c.value) << c.text;
        EXPECT_EQ(Source.Current_line.cursor, c.cursor) << c.text;
    }
}

TEST_F(Integer_constants, The_kind_of_the_last_operand_is_left_in_the_current_operand) {
    Evaluate("2 + 1.5");
    EXPECT_EQ(Symbols.Current_operand.kind, Kind_float_constant);
    Evaluate("1.5 + 2");
    EXPECT_EQ(Symbols.Current_operand.kind, Kind_constant);
}

}  // namespace
}  // namespace quarlo
