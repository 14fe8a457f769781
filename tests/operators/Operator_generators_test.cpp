// Installation of the integer +, -, &, |, ^ generators, and properties of
// their text that hold for every member on every core: every dispatcher row
// of the five families reaches an installed member, and no bank line ever
// comes between a skip and the instruction it guards.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "writer/Mnemonics.h"
#include "support/Compile_fixture.h"
#include "operators/Operator_test_support.h"

namespace quarlo::test {
namespace {

const std::vector<std::pair<Integer_operator, std::string>> Families = {
    {Integer_operator::Add, "Integer_addition"}, {Integer_operator::Sub, "Integer_subtraction"},
    {Integer_operator::And, "Integer_and"},      {Integer_operator::Or, "Integer_or"},
    {Integer_operator::Xor, "Integer_xor"}};

TEST(Operator_generators, every_row_of_the_five_families_reaches_an_installed_member) {
    Clear_generators();
    Install_operator_generators();
    std::set<std::string> families;
    for (const auto& [op, family] : Families) families.insert(family);
    int rows = 0;
    for (const auto& row : Generator_rows()) {
        if (!families.count(std::string(row.family))) continue;
        ++rows;
        EXPECT_NE(Installed_generator(row.member), nullptr)
            << "row " << row.signature.text() << " of " << row.family << " runs " << row.member << ", not installed";
    }
    EXPECT_EQ(rows, 5 * 125) << "integer rows of the five families";
    for (const auto& [op, family] : Families) EXPECT_EQ(Family_members(family).size(), 125u) << family;
}

TEST(Operator_generators, installing_twice_keeps_one_member_per_name) {
    Clear_generators();
    Install_operator_generators();
    const Generator_function first = Installed_generator("Add_BTNMBT");
    Install_operator_generators();
    EXPECT_EQ(Installed_generator("Add_BTNMBT"), first);
    EXPECT_NE(Installed_generator("Xor_DWDWDW"), nullptr);
}

// A bank-select instruction of any core.
bool Is_bank_line(const std::string& line) {
    for (const char* form : {"\tBsf STATUS,5", "\tBcf STATUS,5", "\tBsf STATUS,6", "\tBcf STATUS,6", "\tBsf FSR,5",
                             "\tBcf FSR,5", "\tBsf FSR,6", "\tBcf FSR,6", "\tMovlb "})
        if (line.rfind(form, 0) == 0) return true;
    return false;
}

bool Is_skip_line(const std::string& line) {
    if (line.empty() || line[0] != '\t') return false;
    const std::size_t end = line.find(' ', 1);
    const Instruction_row* row = Find_instruction(line.substr(1, end == std::string::npos ? std::string::npos : end - 1));
    return row != nullptr && row->skips;
}

// Every member, every operand placement: the instruction after a skip is
// never a bank select (an assembler "ram_bank =" line is no instruction).
// One test a core, so that no test runs long.
class Operator_generator_skips : public ::testing::TestWithParam<Op_device> {};

TEST_P(Operator_generator_skips, no_bank_line_between_a_skip_and_the_line_it_guards) {
    {
        const Op_device device = GetParam();
        for (const auto& [op, family] : Families) {
            for (const auto& member : Family_members(family)) {
                const Kind_signature s = Signature_of(member);
                for (int p = 0; p < 4; ++p) {
                    const auto placement = static_cast<Placement>(p);
                    if (!Placement_fits(s, placement)) continue;
                    Start_op_device(device);
                    Install_operator_generators();
                    Bank.Current_bank = 1;  // the code before left another bank selected
                    for (const char* constant : {"1", "255", "256", "65535", "70000"}) {
                        Lists.Output_list.clear();
                        Generator_call call;
                        call.signature = s;
                        const bool cross = placement != Placement::same_bank;
                        call.op1 = s.op1 == Kind_word_code::NM ? constant : cross ? "X1" : "S1";
                        call.op2 = s.op2 == Kind_word_code::NM ? constant : cross ? "X2" : "S2";
                        call.res = placement == Placement::res_is_op1   ? call.op1
                                   : placement == Placement::res_is_op2 ? call.op2
                                   : cross                              ? "X3"
                                                                        : "S3";
                        call.bit1 = Bit1;
                        call.bit2 = Bit2;
                        call.bitr = Bitr;
                        Installed_generator(member)(call);
                        const auto& lines = Lists.Output_list.lines();
                        for (std::size_t i = 0; i < lines.size(); ++i) {
                            if (!Is_skip_line(lines[i])) continue;
                            std::size_t next = i + 1;
                            while (next < lines.size() && lines[next].rfind("ram_bank", 0) == 0) ++next;
                            if (next >= lines.size()) continue;
                            EXPECT_FALSE(Is_bank_line(lines[next]) || next != i + 1)
                                << Op_device_text(device) << ": " << member << " with constant " << constant << ", "
                                << Placement_text(placement) << ": '" << lines[i] << "' guards '" << lines[next] << "'";
                        }
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Operator_generator_skips,
                         ::testing::Values(Op_device::pic16f505, Op_device::pic16f877a, Op_device::pic18f452),
                         Op_device_name);

// Every pass writes the same code: a member leaves the label counter, the
// selected bank and the declared system variables the same in pass 3 (no
// text kept) as in pass 4.
TEST(Operator_generators, passes_3_and_4_draw_the_same_labels_banks_and_variables) {
    for (Op_device device : {Op_device::pic16f505, Op_device::pic16f877a, Op_device::pic18f452}) {
        for (const auto& [op, family] : Families) {
            for (const auto& member : Family_members(family)) {
                const Kind_signature s = Signature_of(member);
                struct State {
                    int32_t labels, bank;
                    std::size_t symbols;
                };
                State states[2];
                for (int pass : {3, 4}) {
                    Start_op_device(device);
                    Install_operator_generators();
                    Compile.Pass_number = pass;
                    Generator_call call;
                    call.signature = s;
                    call.op1 = s.op1 == Kind_word_code::NM ? "70000" : "X1";
                    call.op2 = s.op2 == Kind_word_code::NM ? "300" : "X2";
                    call.res = "X3";
                    call.bit1 = Bit1;
                    call.bit2 = Bit2;
                    call.bitr = Bitr;
                    Installed_generator(member)(call);
                    states[pass - 3] = {Counters.Expression_label_counter, Bank.Current_bank,
                                        Symbols.Variable_table.size()};
                }
                EXPECT_EQ(states[0].labels, states[1].labels) << Op_device_text(device) << " " << member << ": labels";
                EXPECT_EQ(states[0].bank, states[1].bank) << Op_device_text(device) << " " << member << ": bank";
                EXPECT_EQ(states[0].symbols, states[1].symbols) << Op_device_text(device) << " " << member << ": variables";
            }
        }
    }
}

// From BASIC through the compiler, the assembler and the chip.
TEST(Operator_generators, byte_plus_one_and_word_minus_byte_from_basic) {
    const std::string source =
        "DEVICE 16F877A\nDIM A AS BYTE\nDIM B AS BYTE\nDIM W AS WORD\n"
        "A = 255\nB = A + 1\nW = 260\nW = W - B\nA = 7\nB = A + 1\nW = W - B\n"
        "FINISHED:\nGOTO FINISHED\n";
    std::string output;
    const Simulation sim = Simulate_basic(source, Simulation_options::For("16F877A", "FINISHED"), &output);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.log;
    auto value = [&](const std::string& name, int size) {
        // One-letter variables are written with "_" in front ("W" alone is the
        // assembler's W destination).
        return sim.value("_" + name, size);
    };
    EXPECT_EQ(value("B", 1), 8) << "B = A + 1 with A = 7";
    // 260 - 0 (255 + 1 wrapped to 0 in a BYTE), then - 8.
    EXPECT_EQ(value("W", 2), 252) << "W = W - B twice";
}

// The same program compiled in this process, with the members installed here.
TEST(Operator_generators, byte_plus_one_and_word_minus_byte_compiled_in_process) {
    Compile_fixture fixture{Generated_inc{}};
    Install_operator_generators();
    const std::string source = fixture.Write_source(
        "OPS.BAS", {"DEVICE 16F877A", "DIM A AS BYTE", "DIM B AS BYTE", "DIM W AS WORD", "A = 255", "B = A + 1",
                    "W = 260", "W = W - B", "A = 7", "B = A + 1", "W = W - B", "FINISHED:", "GOTO FINISHED"});
    const bool compiled = fixture.Compile(source);
    std::string messages;
    for (const auto& line : Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))) messages += line + "\n";
    ASSERT_TRUE(compiled) << messages;
    const Simulation sim =
        Simulate_file(Compile_fixture::Output(source, ".cod"), Simulation_options::For("16F877A", "FINISHED"));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    auto value = [&](const std::string& name, int size) {
        // One-letter variables are written with "_" in front ("W" alone is the
        // assembler's W destination).
        return sim.value("_" + name, size);
    };
    EXPECT_EQ(value("B", 1), 8) << "B = A + 1 with A = 7";
    EXPECT_EQ(value("W", 2), 252) << "W = W - B twice";
}

}  // namespace
}  // namespace quarlo::test
