// The comparison registry and frame: the 216 keys and their members, the
// routing by mode, members not built yet, local labels, the watchdog line,
// compile-time constants, and the worked examples whose text is the
// contract. The FLOAT members run on the chip (Comparison_value_ways_test).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Comparison_chip.h"
#include "symbols/Settings_record.h"

namespace quarlo::test {
namespace {

std::vector<std::string> Registry_lines() { return Lists.Output_list.lines(); }

std::string Registry_text() {
    std::string text;
    for (const auto& line : Registry_lines()) text += line + "\n";
    return text;
}

bool Has_line(const std::string& wanted) {
    for (const auto& line : Registry_lines())
        if (line == wanted) return true;
    return false;
}

Compare_operand Var(const std::string& name, Compare_kind kind, uint8_t bit = 0) { return {name, bit, kind}; }
Compare_operand Num(const std::string& text) { return {text, 0, Compare_kind::NM}; }

TEST(Comparison_registry, every_key_has_its_row_and_member_names) {
    std::set<std::string> keys, names;
    ASSERT_EQ(Compare_member_rows().size(), 216u);
    for (const auto& row : Compare_member_rows()) {
        EXPECT_TRUE(keys.insert(std::string(row.key)).second) << row.key;
        EXPECT_TRUE(names.insert(std::string(row.jump_name)).second) << row.jump_name;
        EXPECT_TRUE(names.insert(std::string(row.value_name)).second) << row.value_name;
        EXPECT_EQ(row.key, Compare_key_text(row.op, row.left, row.right));
        EXPECT_EQ(row.jump_name, Compare_member_name(row.op, row.left, row.right, true));
        EXPECT_EQ(row.value_name, Compare_member_name(row.op, row.left, row.right, false));
        EXPECT_EQ(Find_compare_row(row.key), &row) << row.key;
    }
    const Compare_member_row* row = Find_compare_row("CPGEBTD");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->jump_name, "Cpge_BTDW_jump");
    EXPECT_EQ(Find_compare_row("CPLEDFL")->value_name, "Cple_DWFL_value");
    // Names and stale words are no keys.
    for (const char* text : {"CPGEBTDW", "CPGBT", "CPXBTBT", "", "CPEBTBTX", "CPE  BT"})
        EXPECT_EQ(Find_compare_row(text), nullptr) << text;
}

TEST(Comparison_registry, a_key_outside_the_216_writes_and_reports_nothing) {
    Start_cmp_device(Cmp_device::pic16f628a);
    Compile.Pass_number = 3;
    EXPECT_FALSE(Call_compare_member(2, "CPEBTXX", Var("S1", Compare_kind::BT), Num("5"), "L"));
    EXPECT_EQ(Compile.Error_count, 0);
    Compile.Pass_number = 4;
    EXPECT_FALSE(Call_compare_member(3, "CPGEBTDW", Var("S1", Compare_kind::BT), Num("5"), "L"));
    EXPECT_TRUE(Registry_lines().empty());
}

// Mode 2 runs the opposite operator's jump form: IF B = 0 jumps to the false
// label when B is not 0; IF B <> 0 when it is 0 (one page, 14-bit core).
TEST(Comparison_registry, mode_two_runs_the_opposite_jump_form) {
    Start_cmp_device(Cmp_device::pic16f628a);
    ASSERT_TRUE(Call_compare_member(2, "CPEBTNM", Var("S1", Compare_kind::BT), Num("0"), "bc@ll1"));
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovfw S1", "\tBtfss STATUS,2", "\tGoto bc@ll1"}));
    Lists.Output_list.clear();
    ASSERT_TRUE(Call_compare_member(2, "CPNEBTNM", Var("S1", Compare_kind::BT), Num("0"), "bc@ll1"));
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovfw S1", "\tBtfsc STATUS,2", "\tGoto bc@ll1"}));
    Lists.Output_list.clear();
    // Mode 3 (UNTIL) runs the key's own; mode 2 of <= runs > of the same operands.
    ASSERT_TRUE(Call_compare_member(3, "CPEBTNM", Var("S1", Compare_kind::BT), Num("0"), "L"));
    EXPECT_EQ(Registry_lines()[1], "\tBtfsc STATUS,2");
    Lists.Output_list.clear();
    ASSERT_TRUE(Call_compare_member(2, "CPLEBTBT", Var("S1", Compare_kind::BT), Var("S2", Compare_kind::BT), "L"));
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovfw S1", "\tSubwf S2,W", "\tBtfss STATUS,0", "\tGoto L"}));
}

TEST(Comparison_registry, every_member_is_built) {
    for (const auto& row : Compare_member_rows()) {
        EXPECT_TRUE(Compare_member_built(row.jump_name)) << row.jump_name;
        EXPECT_TRUE(Compare_member_built(row.value_name)) << row.value_name;
    }
}

TEST(Comparison_frame, the_first_local_label_of_a_pass_is_cp_lb2) {
    Start_cmp_device(Cmp_device::pic16f628a);
    EXPECT_EQ(Draw_compare_label(), "cp@lb2");
    EXPECT_EQ(Draw_compare_label(), "cp@lb3");
    Counters.reset();
    EXPECT_EQ(Draw_compare_label(), "cp@lb2");
}

// Members that write a test begin with Clrwdt when the watchdog is on;
// float members, constant against constant, the always-true jumps and the
// bit tests of 0 > BYTE and 0 > WORD write none.
TEST(Comparison_frame, the_watchdog_line_opens_every_integer_test) {
    struct Row {
        std::string key;
        Compare_operand left, right;
        bool clrwdt;
    };
    const std::vector<Row> rows = {
        {"CPEBTBT", Var("S1", Compare_kind::BT), Var("S2", Compare_kind::BT), true},
        {"CPNEDD", Var("S1", Compare_kind::D), Var("S2", Compare_kind::D), true},
        {"CPGWDNM", Var("S1", Compare_kind::WD), Num("0"), true},
        {"CPGENMBT", Num("0"), Var("S2", Compare_kind::BT), false},
        {"CPGENMWD", Num("0"), Var("S2", Compare_kind::WD), true},
        {"CPGNMBT", Num("300"), Var("S2", Compare_kind::BT), false},
        {"CPENMNM", Num("3"), Num("3"), false},
        {"CPEBTFL", Var("S1", Compare_kind::BT), Var("S2", Compare_kind::FL), false},
        {"CPGFLFL", Var("S1", Compare_kind::FL), Var("S2", Compare_kind::FL), false},
    };
    for (const auto& row : rows) {
        Start_cmp_device(Cmp_device::pic16f628a);
        Settings.WATCHDOG = 1;
        Writer_settings.watchdog = true;
        ASSERT_TRUE(Call_compare_member(3, row.key, row.left, row.right, "L"));
        ASSERT_FALSE(Registry_lines().empty()) << row.key;
        EXPECT_EQ(Registry_lines()[0] == "\tClrwdt", row.clrwdt) << row.key << "\n" << Registry_text();
        int count = 0;
        for (const auto& line : Registry_lines()) count += line == "\tClrwdt";
        EXPECT_EQ(count, row.clrwdt ? 1 : 0) << row.key;
        Start_cmp_device(Cmp_device::pic16f628a);
        ASSERT_TRUE(Call_compare_member(3, row.key, row.left, row.right, "L"));
        EXPECT_FALSE(Has_line("\tClrwdt")) << row.key << " with the watchdog off";
    }
}

// Two constants are decided exactly, also beyond 2 to the 24th, where a
// single-precision float would merge neighbours, and as the unsigned 32-bit
// values they fold to: a text of 2^31 or more in its signed reading
// ("-744411853" for 3550555443) and a negative constant are large values.
TEST(Comparison_frame, constants_compare_exactly_at_compile_time) {
    struct Row {
        Compare_operator op;
        const char* left;
        const char* right;
        bool holds;
    };
    const Row rows[] = {
        {Compare_operator::E, "16777217", "16777216", false}, {Compare_operator::NE, "16777217", "16777216", true},
        {Compare_operator::G, "16777217", "16777216", true},  {Compare_operator::L, "16777216", "16777217", true},
        {Compare_operator::E, "2147483647", "2147483646", false}, {Compare_operator::E, "-1", "-1", true},
        {Compare_operator::L, "-5", "3", false},              {Compare_operator::G, "3.5", "3", true},
        {Compare_operator::E, "3.5", "3", false},             {Compare_operator::GE, "7", "7", true},
        {Compare_operator::GE, "5", "-744411853", false},     {Compare_operator::L, "-744411853", "7", false},
        {Compare_operator::G, "-744411853", "2147483647", true}, {Compare_operator::E, "-1", "4294967295", true},
        {Compare_operator::L, "1.5", "-744411853", true},     {Compare_operator::LE, "-1.5", "0", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Constants_hold(row.op, row.left, row.right), row.holds) << row.left << " " << row.right;
        Start_cmp_device(Cmp_device::pic16f628a);
        if (row.op == Compare_operator::GE) continue;
        Compare_row(row.op, Compare_kind::NM, Compare_kind::NM).jump(Num(row.left), Num(row.right), "L");
        EXPECT_EQ(Registry_lines(), row.holds ? std::vector<std::string>{"\tGoto L"} : std::vector<std::string>{})
            << row.left << " " << row.right;
    }
}

// The 12-bit core has no Sublw: 0 < BYTE and 0 < WORD test the bytes with
// Movf there, the WORD's high byte first.
TEST(Comparison_frame, zero_less_than_a_byte_or_word_on_the_12_bit_core) {
    Start_cmp_device(Cmp_device::pic16f505);
    Cpl_NMWD_jump("0", "S2", "L");
    const auto lines = Registry_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\tMovf S2H,F");
    EXPECT_EQ(Registry_text().find("Sublw"), std::string::npos) << Registry_text();
    EXPECT_NE(Registry_text().find("\tMovf S2,F"), std::string::npos) << Registry_text();
    Start_cmp_device(Cmp_device::pic16f628a);
    Cpl_NMBT_jump("0", "S2", "L");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovfw S2", "\tSublw 0", "\tBtfss STATUS,0", "\tGoto L"}));
}

// Worked examples whose text is the contract.
TEST(Comparison_frame, worked_examples) {
    // A WORD against 65535 with both bytes in one bank: no local label.
    Start_cmp_device(Cmp_device::pic16f628a);
    Cpe_NMWD_jump("65535", "S2", "L");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tIncf S2,W", "\tBtfsc STATUS,2", "\tIncf S2H,W", "\tBtfsc STATUS,2",
                                                 "\tGoto L"}));
    // BYTE <> BYTE on the 16-bit core: the skip form with every variable in
    // bank 0, the subtraction otherwise.
    Start_cmp_device(Cmp_device::pic18f452_bank0);
    Cpne_BTBT_jump("S1", "S2", "L");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovfw S1", "\tCpfseq S2", "\tF@Jump L"}));
    Start_cmp_device(Cmp_device::pic18f452);
    Cpne_BTBT_jump("S1", "S2", "L");
    EXPECT_NE(Registry_text().find("\tMovfw S1\n\tSubwf S2,W\n"), std::string::npos) << Registry_text();
    // A DWORD against 70000: the chain of three labels whose lines carry Movlw.
    Start_cmp_device(Cmp_device::pic16f628a);
    Cpe_NMDW_jump("70000", "S2", "L");
    EXPECT_TRUE(Has_line("cp@lb2 Movlw 17")) << Registry_text();
    EXPECT_TRUE(Has_line("cp@lb3 Movlw 1")) << Registry_text();
    EXPECT_TRUE(Has_line("cp@lb4")) << Registry_text();
    // 510 >= WORD and WORD >= 1000 on a one-page 14-bit device.
    Start_cmp_device(Cmp_device::pic16f628a);
    Cpge_NMWD_jump("510", "S2", "L");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovlw 1", "\tSubwf S2H,W", "\tBtfss STATUS,0", "\tGoto L",
                                                 "\tBtfss STATUS,2", "\tGoto cp@lb2", "\tMovlw 255", "\tSubwf S2,W",
                                                 "\tBtfss STATUS,0", "\tGoto L", "cp@lb2"}));
    Start_cmp_device(Cmp_device::pic16f628a);
    Cpge_WDNM_jump("S1", "1000", "L");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tMovlw 3", "\tSubwf S1H,W", "\tMovlw 232", "\tBtfsc STATUS,2",
                                                 "\tSubwf S1,W", "\tBtfsc STATUS,0", "\tGoto L"}));
    // The value tail on a 14-bit device with several pages.
    Start_cmp_device(Cmp_device::pic16f877a_pages);
    Emit_true_false_value("cp@lb9");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tClrw", "\tF@Jump cp@lb2", "cp@lb9", "\tMovlw 1", "cp@lb2"}));
    Start_cmp_device(Cmp_device::pic16f628a);
    Emit_true_false_value("cp@lb9");
    EXPECT_EQ(Registry_lines(), (std::vector<std::string>{"\tClrw", "\tGoto $ + 2", "cp@lb9", "\tMovlw 1"}));
}

// Passes 3 and 4 may see variables in different banks (pass 3 still works
// with provisional addresses) and a different RAM arrangement: the label
// numbers a member draws must not depend on either. Every member, of the
// jump form or of the value form, with each constant, draws as many labels
// with its WORD split across two banks as with it in one bank, and on the
// 18F452 as many with every variable in bank 0 as without.
void Expect_label_draws_independent_of_banks(bool value) {
    auto draws = [value](Cmp_device device, bool split, const Compare_member_row& row, const std::string& k) {
        Start_cmp_device(device);
        // ZW: a WORD whose high byte lies in the next bank.
        const int32_t low = device == Cmp_device::pic16f628a ? 0x7F : 0x17F;
        Add_op_symbol("ZW", low);
        Add_op_symbol("ZWH", device == Cmp_device::pic16f628a ? 0xA0 : 0x180);
        auto operand = [&](Compare_kind kind, const char* name) {
            if (kind == Compare_kind::NM) return Num(k);
            if (kind == Compare_kind::WD && split) return Var("ZW", kind);
            return Var(name, kind, 5);
        };
        if (value) row.value(operand(row.left, "S1"), operand(row.right, "T2"));
        else row.jump(operand(row.left, "S1"), operand(row.right, "T2"), "L");
        return Counters.Compare_label_counter;
    };
    for (const auto& row : Compare_member_rows()) {
        const std::string_view name = value ? row.value_name : row.jump_name;
        for (const std::string k : {"0", "1", "255", "256", "511", "1000", "65535", "70000"}) {
            EXPECT_EQ(draws(Cmp_device::pic16f628a, false, row, k), draws(Cmp_device::pic16f628a, true, row, k))
                << name << " with " << k;
            const int in_bank0 = draws(Cmp_device::pic18f452_bank0, false, row, k);
            EXPECT_EQ(in_bank0, draws(Cmp_device::pic18f452, false, row, k)) << name << " with " << k;
        }
    }
}

TEST(Comparison_frame, label_draws_of_the_jump_forms_do_not_depend_on_banks) {
    Expect_label_draws_independent_of_banks(false);
}

TEST(Comparison_frame, label_draws_of_the_value_forms_do_not_depend_on_banks) {
    Expect_label_draws_independent_of_banks(true);
}

TEST(Comparison_frame, key_words_and_constants) {
    EXPECT_EQ(Compare_kind_from_word("D"), Compare_kind::D);
    EXPECT_EQ(Compare_kind_from_word("DW"), Compare_kind::D);
    EXPECT_EQ(Compare_kind_from_word("XX"), std::nullopt);
    EXPECT_EQ(Opposite_operator(Compare_operator::G), Compare_operator::LE);
    EXPECT_EQ(Opposite_operator(Compare_operator::GE), Compare_operator::L);
    EXPECT_EQ(Compare_constant_value("1.5"), 1);
    EXPECT_EQ(Compare_constant_value("-300"), -300);
    EXPECT_EQ(Compare_constant_value("abc"), 0);
    EXPECT_EQ(Compare_constant_unsigned("-1"), 0xFFFFFFFFu);
    EXPECT_TRUE(Constant_above("70000", 65535));
    EXPECT_TRUE(Constant_above("-1", 255));
    EXPECT_FALSE(Constant_above("255", 255));
}

}  // namespace
}  // namespace quarlo::test
