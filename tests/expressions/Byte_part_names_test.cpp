// Byte-part names, constant bytes, the PP2 declarations and expression labels.
#include <gtest/gtest.h>

#include <set>

#include "writer/Writer_context.h"
#include "expressions/Byte_part_names.h"
#include "expressions/Expression_test_support.h"

namespace quarlo {
namespace {

using namespace quarlo::test;

TEST(Byte_part_names, Names_held_at_once_stay_apart) {
    const std::string result_high = Byte_part_name_H1("RES1");
    const std::string operand_high = Byte_part_name_H2("OP1");
    const std::string second = Byte_part_name_H1("RES2");
    EXPECT_EQ(result_high, "RES1H");
    EXPECT_EQ(operand_high, "OP1H");
    EXPECT_EQ(second, "RES2H");
    EXPECT_EQ(Byte_part_name_HH4("COUNT"), "COUNTHH");
    const auto five = Byte_part_names_5("F1");
    const auto six = Byte_part_names_6("F2");
    EXPECT_EQ(five.H + five.HH + five.HHH, "F1HF1HHF1HHH");
    EXPECT_EQ(six.HHH, "F2HHH");
}

TEST(Split_constant_bytes, High_part_is_not_reduced_to_a_byte) {
    struct Case {
        const char* text;
        uint32_t high;
        uint32_t low;
    };
    const Case cases[] = {
        {"4660", 18, 52}, {"70000", 273, 112}, {"-5", 16777215, 251}, {"255", 0, 255},
        {"256", 1, 0},    {"65536", 256, 0},   {"12.75", 0, 12},      {"4294967295", 16777215, 255},
    };
    for (const auto& c : cases) {
        const Constant_bytes b = Split_constant_bytes(c.text);
        EXPECT_EQ(b.high, c.high) << c.text;
        EXPECT_EQ(b.low, c.low) << c.text;
        EXPECT_EQ(b.high_text, std::to_string(c.high)) << c.text;
        EXPECT_EQ(b.low_text, std::to_string(c.low)) << c.text;
    }
}

TEST(Make_expression_labels, Numbers_run_on_and_restart_with_the_pass) {
    Counters.reset();
    Counters.Expression_label_counter = 7;
    const Expression_labels three = Make_expression_labels(3);
    EXPECT_EQ(three, (Expression_labels{"E@LB7", "E@LB8", "E@LB9", "E@LB", "E@LB", "E@LB"}));
    EXPECT_EQ(Counters.Expression_label_counter, 10);
    EXPECT_EQ(Make_expression_labels(0), (Expression_labels{"E@LB", "E@LB", "E@LB", "E@LB", "E@LB", "E@LB"}));
    const Expression_labels a = Make_expression_labels(6);
    const Expression_labels b = Make_expression_labels(6);
    std::set<std::string> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), 12u);
    Counters.reset();
    EXPECT_EQ(Make_expression_labels(6)[0], "E@LB1");
}

TEST(Declare_pp2, Word_then_dword_declares_in_order_and_only_once) {
    Start_expressions(Writer_device::pic16f877a, 3);
    const size_t before = Symbols.Variable_table.size();
    Declare_pp2_dword();
    Declare_pp2_word();
    ASSERT_EQ(Symbols.Variable_table.size(), before + 4);
    const char* names[] = {"PP2", "PP2H", "PP2HH", "PP2HHH"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Symbols.Variable_table[before + i].name, names[i]);
}

}  // namespace
}  // namespace quarlo
