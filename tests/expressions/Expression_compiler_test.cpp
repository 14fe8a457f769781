// The expression compiler and its parser: the steps each expression hands
// to the dispatcher (operator, signature, operands, result), the temporaries
// of the three strategies, constant folds, signed factors, function words,
// labels and nested expressions. A recording registry stands in for the
// operator generators; function words are fakes that record what they get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/Operand_classification.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_test_support.h"

namespace quarlo {
namespace {

using namespace quarlo::test;

struct Step {
    std::string text;  // "Add BTNMBT A,1 -> B"
};
std::vector<std::string> steps;

template <int32_t Operator>
void Record_step(const Generator_call& c) {
    const Operator_info* o = Find_operator(Operator);
    std::string line = std::string(o->name_word) + " " + c.signature.text() + " " + c.op1;
    if (c.signature.op1 == Kind_word_code::BI) line += "." + std::to_string(c.bit1);
    line += "," + c.op2;
    if (c.signature.op2 == Kind_word_code::BI) line += "." + std::to_string(c.bit2);
    if (c.signature.result != Kind_word_code::WR) line += " -> " + c.res;
    if (c.signature.result == Kind_word_code::BI) line += "." + std::to_string(c.bitr);
    steps.push_back(line);
    Emit_line("\t; " + line);
}

Generator_function Recorder_for(int32_t index) {
    switch (index) {
        case 0: return &Record_step<0>;   case 1: return &Record_step<1>;
        case 2: return &Record_step<2>;   case 3: return &Record_step<3>;
        case 4: return &Record_step<4>;   case 5: return &Record_step<5>;
        case 6: return &Record_step<6>;   case 7: return &Record_step<7>;
        case 8: return &Record_step<8>;   case 9: return &Record_step<9>;
        case 10: return &Record_step<10>; case 11: return &Record_step<11>;
        case 15: return &Record_step<15>; case 16: return &Record_step<16>;
        case 17: return &Record_step<17>; case 18: return &Record_step<18>;
        default: return nullptr;
    }
}

// Function words record their target and compile their argument (one
// expression) into it, as the real function compilers do.
std::vector<std::string> function_calls;
Value_compiler Fake_function(std::string_view word) {
    const std::string name(word);
    if (name == "RANDOM") return {};  // not built yet
    return [name](int32_t kind, const std::string& target, int32_t bit) {
        function_calls.push_back(name + " kind " + std::to_string(kind) + " -> " + target);
        Compile_expression_into(Kind_byte, target, bit);
    };
}

class Expression_compiler : public ::testing::Test {
protected:
    void SetUp() override { Start(4); }
    void TearDown() override { Clear_generators(); }

    void Start(int pass) {
        Start_expressions(Writer_device::pic16f877a_one_page, pass);
        Clear_generators();
        for (const auto& row : Generator_rows()) Install_generator(row.member, Recorder_for(row.operator_index));
        Factor_hooks.reset();
        Factor_hooks.Function_word = &Fake_function;
        int32_t address = 0x20;
        for (const char* name : {"A", "B", "C", "D", "E", "X", "Y"}) Add_variable(Prefix_short_name(name), Kind_byte, address++);
        Add_variable("W1", Kind_word, 0x30);
        Add_variable("W1H", Kind_byte, 0x31);
        Add_variable("W2", Kind_word, 0x32);
        Add_variable("W2H", Kind_byte, 0x33);
        Add_variable("D1", Kind_dword, 0x34);
        Add_variable("F1", Kind_float, 0x38);
        Add_variable("FLAGS", Kind_byte, 0x3C);
        Add_variable("FLAG3", Kind_bit, 0x3C, 3, "FLAGS");
        Add_constant("TEN", "10");
        steps.clear();
        function_calls.clear();
    }

    // Compiles "<text>" into the destination; the cursor afterwards.
    uint32_t Run(const std::string& text, int32_t kind, const std::string& name, int bit = 0) {
        Set_expression_line(text);
        quarlo::Compile.Error_count = 0;
        Lists.Output_list.clear();
        steps.clear();
        Compile_expression_into(kind, name, bit);
        return Source.Current_line.cursor;
    }

    static std::vector<std::string> Output() { return Lists.Output_list.lines(); }
};

struct Steps_case {
    const char* text;
    int32_t kind;
    const char* destination;
    std::vector<std::string> steps;
};

TEST_F(Expression_compiler, Each_binary_operation_becomes_one_dispatched_step) {
    const Steps_case cases[] = {
        {"A + 1", Kind_byte, "_B", {"Add BTNMBT _A,1 -> _B"}},
        {"A + B * C", Kind_word, "W1", {"Mul BTBTWD _B,_C -> PP7", "Add BTWDWD _A,PP7 -> W1"}},
        {"A * B + C", Kind_word, "W1", {"Mul BTBTWD _A,_B -> PP7", "Add WDBTWD PP7,_C -> W1"}},
        {"A + B + C + D", Kind_word, "W1",
         {"Add WDBTWD PP7,_B -> PP7", "Add WDBTWD PP7,_C -> PP7", "Add WDBTWD PP7,_D -> W1"}},
        {"A + B * C + D", Kind_word, "W1",
         {"Mul WDBTWD PP8,_C -> PP8", "Add WDWDWD PP7,PP8 -> PP7", "Add WDBTWD PP7,_D -> W1"}},
        {"A << 1 + 2", Kind_word, "W1", {"Add NMNMWD 1,2 -> PP7", "Shiftleft BTWDWD _A,PP7 -> W1"}},
        {"A & B + C", Kind_word, "W1", {"And BTBTWD _A,_B -> PP7", "Add WDBTWD PP7,_C -> W1"}},
        {"A + B ^ C", Kind_word, "W1", {"Add BTBTWD _A,_B -> PP7", "Xor WDBTWD PP7,_C -> W1"}},
        {"A - B - C", Kind_word, "W1", {"Sub BTBTWD _A,_B -> PP7", "Sub WDBTWD PP7,_C -> W1"}},
        {"A - 5", Kind_byte, "_B", {"Sub BTNMBT _A,5 -> _B"}},
        {"A & ~5", Kind_byte, "_B", {"And BTNMBT _A,250 -> _B"}},
        {"A + -5", Kind_word, "W1", {"Add BTNMWD _A,65531 -> W1"}},
        // A floating-point constant beside an integer: the integer converted
        // into a FLOAT temporary, the step floating point.
        {"A * 1.5", Kind_word, "W1", {"Mul FLNMWD TNC@VAR0,1.5 -> W1"}},
        {"A * -1.5", Kind_word, "W1", {"Mul FLNMWD TNC@VAR0,-1.5 -> W1"}},
        {"A + TEN", Kind_byte, "_B", {"Add BTNMBT _A,10 -> _B"}},
        {"A ** B", Kind_word, "W1", {"Mulhigh BTBTWD _A,_B -> W1"}},
        {"A */ B", Kind_word, "W1", {"Mulmiddle BTBTWD _A,_B -> W1"}},
        {"A // B", Kind_byte, "_B", {"Mod BTBTBT _A,_B -> _B"}},
        {"A / B", Kind_byte, "_B", {"Div BTBTBT _A,_B -> _B"}},
        {"A MAX B MIN C", Kind_word, "W1", {"Max BTBTWD _A,_B -> PP7", "Min WDBTWD PP7,_C -> W1"}},
        {"A REV 4", Kind_byte, "_B", {"Rev BTNMBT _A,4 -> _B"}},
        {"A DIG 1", Kind_byte, "_B", {"Dig BTNMBT _A,1 -> _B"}},
        {"W1 >> 2", Kind_word, "W2", {"Shiftright WDNMWD W1,2 -> W2"}},
        {"FLAG3 | A", Kind_bit, "FLAGS", {"Or BIBTBI FLAGS.3,_A -> FLAGS.5"}},
        {"A + 1", Kind_wreg, "WREG", {"Add BTNMWR _A,1"}},
        {"D1 + A + 1", Kind_dword, "D1", {"Add DWBTDW D1,_A -> PP7", "Add DWNMDW PP7,1 -> D1"}},
        {"F1 * A + 1", Kind_float, "F1", {"Mul FLBTFL F1,_A -> PP7", "Add FLNMFL PP7,1 -> F1"}},
        {"(A + B) * (C + D)", Kind_word, "W1",
         {"Add WDBTWD PP7,_B -> PP7", "Add WDBTWD PP8,_D -> PP8", "Mul WDWDWD PP7,PP8 -> W1"}},
    };
    for (const auto& c : cases) {
        const int bit = c.kind == Kind_bit ? 5 : 0;
        Run(c.text, c.kind, c.destination, bit);
        EXPECT_EQ(steps, c.steps) << c.text;
        EXPECT_EQ(First_message(), "") << c.text;
    }
}

TEST_F(Expression_compiler, Pending_left_operands_are_copied_into_their_temporaries) {
    Run("A + B + C + D", Kind_word, "W1");
    const std::vector<std::string> expected = {
        "\tClrf PP7H", "\tMovfw _A", "\tMovwf PP7", "\t; Add WDBTWD PP7,_B -> PP7",
        "\t; Add WDBTWD PP7,_C -> PP7", "\t; Add WDBTWD PP7,_D -> W1"};
    EXPECT_EQ(Output(), expected);
    EXPECT_NE(Find_variable_entry("PP7H"), -1);
}

TEST_F(Expression_compiler, Byte_math_keeps_partial_results_in_bytes_for_a_byte_destination) {
    Settings.Byte_math_flag = 1;
    Run("A + B * C", Kind_byte, "_X");
    EXPECT_EQ(steps, (std::vector<std::string>{"Mul BTBTBT _B,_C -> PP7", "Add BTBTBT _A,PP7 -> _X"}));
    EXPECT_NE(Find_variable_entry("PP7"), -1);
    EXPECT_EQ(Find_variable_entry("PP7H"), -1) << "a BYTE partial result declares no high byte";

    Run("A + B * C", Kind_word, "W1");
    EXPECT_EQ(steps, (std::vector<std::string>{"Mul BTBTWD _B,_C -> PP7", "Add BTWDWD _A,PP7 -> W1"}));
    EXPECT_NE(Find_variable_entry("PP7H"), -1);
}

TEST_F(Expression_compiler, Four_operands_into_a_dword_use_dword_partial_results) {
    Run("A + B + C + D", Kind_dword, "D1");
    EXPECT_EQ(steps, (std::vector<std::string>{"Add DWBTDW PP7,_B -> PP7", "Add DWBTDW PP7,_C -> PP7",
                                               "Add DWBTDW PP7,_D -> D1"}));
    EXPECT_NE(Find_variable_entry("PP7HHH"), -1);
    Run("A + B + C + D", Kind_float, "F1");
    EXPECT_EQ(steps.back(), "Add DWBTFL PP7,_D -> F1");
}

TEST_F(Expression_compiler, Constant_expressions_fold_into_one_load) {
    Run("300 + 1", Kind_byte, "_B");
    EXPECT_EQ(Output(), (std::vector<std::string>{"\tMovlw 45", "\tMovwf _B"}));
    Run("300 + 1", Kind_word, "W1");
    EXPECT_EQ(Output(), (std::vector<std::string>{"\tMovlw 1", "\tMovwf W1H", "\tMovlw 45", "\tMovwf W1"}));
    Run("2 * 3 + 1", Kind_word, "W1");
    EXPECT_EQ(Output(), (std::vector<std::string>{"\tClrf W1H", "\tMovlw 7", "\tMovwf W1"}));
    EXPECT_TRUE(steps.empty());
    Run("1 + 2", Kind_bit, "FLAGS", 4);
    EXPECT_EQ(Output(), (std::vector<std::string>{"\tBsf FLAGS,4"}));
}

TEST_F(Expression_compiler, The_cursor_stops_on_the_character_that_ended_the_expression) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"A + 1 < B", 6}, {"A + 1, 2", 5}, {"2 + 3 THEN", 6}, {"A + B", 5}, {"(A + 1) + 2)", 11},
    };
    for (const auto& [text, cursor] : cases) EXPECT_EQ(Run(text, Kind_byte, "_B"), cursor) << text;
}

TEST_F(Expression_compiler, A_signed_variable_is_negated_or_complemented_into_a_temporary) {
    Run("A + -B", Kind_byte, "_X");
    EXPECT_EQ(Output(), (std::vector<std::string>{"\tComf _B,W", "\tAddlw 1", "\tMovwf TNC@VAR0",
                                                  "\t; Add BTBTBT _A,TNC@VAR0 -> _X"}));
    Run("A + ~W1", Kind_word, "W2");
    EXPECT_EQ(steps, (std::vector<std::string>{"Add BTWDWD _A,TNC@VAR0 -> W2"}));
    EXPECT_EQ(Symbols.Temp_depth, 0) << "temporaries are released when the expression ends";
}

// In an expression computed in floating point (into a FLOAT, or with a
// FLOAT operand) a negated integer waits for the step that takes it: before
// + - * / it is converted into a FLOAT temporary and negated there (a
// product or quotient of two integers into a FLOAT negates its result); before
// an integer operator it is the integer's two's complement; a second sign
// undoes the first.
TEST_F(Expression_compiler, A_negated_integer_in_a_float_computation_is_signed_by_the_step_that_takes_it) {
    const Steps_case cases[] = {
        {"-A + F1", Kind_word, "W1", {"Add FLFLWD TNC@VAR0,F1 -> W1"}},
        {"F1 - -A", Kind_byte, "_X", {"Sub FLFLBT F1,TNC@VAR0 -> _X"}},
        // Two integer operands into a FLOAT: a product or a quotient takes the
        // sign off its operand and negates the FLOAT it gives.
        {"-W1 * 2", Kind_float, "F1", {"Mul WDNMFL W1,2 -> F1"}},
        {"-W1 / B", Kind_float, "F1", {"Div WDBTFL W1,_B -> F1"}},
        {"W1 / -B", Kind_float, "F1", {"Div WDBTFL W1,_B -> F1"}},
        {"-A + B + F1", Kind_word, "W1", {"Add FLBTFL TNC@VAR0,_B -> PP7", "Add FLFLWD PP7,F1 -> W1"}},
        {"-A | 0", Kind_float, "F1", {"Or BTNMFL TNC@VAR0,0 -> F1"}},
        {"2 + -A & 1", Kind_float, "F1", {"And BTNMDW TNC@VAR0,1 -> PP7", "Add NMDWFL 2,PP7 -> F1"}},
        {"-(-A) + F1", Kind_word, "W1", {"Add BTFLWD _A,F1 -> W1"}},
        {"-A + B", Kind_word, "W1", {"Add WDBTWD TNC@VAR0,_B -> W1"}},
    };
    for (const auto& c : cases) {
        Run(c.text, c.kind, c.destination);
        EXPECT_EQ(steps, c.steps) << c.text;
        EXPECT_EQ(First_message(), "") << c.text;
    }
    // The BYTE converted into the temporary, the FLOAT's sign turned (a zero
    // keeps its sign), no BYTE negation.
    Run("-A + F1", Kind_word, "W1");
    EXPECT_EQ(Output(), (std::vector<std::string>{
                            "\tMovfw _A", "\tMovwf TNC_AARG", "\tCall FLO@0832U", "\tMovfw TNC_AARGH",
                            "\tMovwf TNC@VAR0HHH", "\tMovfw TNC_AARGHH", "\tMovwf TNC@VAR0HH", "\tMovfw TNC_AARGHHH",
                            "\tMovwf TNC@VAR0H", "\tMovfw _AEXP", "\tMovwf TNC@VAR0", "\tMovlw 128",
                            "\tMovf TNC@VAR0,F", "\tBtfss STATUS,2", "\tXorwf TNC@VAR0H,F",
                            "\t; Add FLFLWD TNC@VAR0,F1 -> W1"}));
}

TEST_F(Expression_compiler, A_sign_before_parentheses_is_applied) {
    // The parenthesised sum lands in PP7; its negation in a temporary.
    Run("-(A + B) + C", Kind_word, "W1");
    EXPECT_EQ(steps, (std::vector<std::string>{"Add BTBTWD _A,_B -> PP7", "Add WDBTWD TNC@VAR0,_C -> W1"}));
    const auto out = Output();
    EXPECT_NE(std::find(out.begin(), out.end(), "\tComf PP7,W"), out.end());
    // A whole two-operand expression negated: the destination in place.
    Run("-(A + B)", Kind_byte, "_X");
    EXPECT_EQ(Output(), (std::vector<std::string>{"\t; Add BTBTBT _A,_B -> _X", "\tComf _X,F", "\tIncf _X,F"}));
    // A signed constant in parentheses keeps its magnitude for the dispatcher.
    Run("A + -(5)", Kind_byte, "_X");
    EXPECT_EQ(steps, (std::vector<std::string>{"Add BTNMBT _A,251 -> _X"}));
    Run("A + -(-5)", Kind_byte, "_X");
    EXPECT_EQ(steps, (std::vector<std::string>{"Add BTNMBT _A,5 -> _X"}));
}

TEST_F(Expression_compiler, Function_words_compile_into_temporaries_and_keep_the_outer_operand) {
    // SIN's argument runs to the end: B + 1. The outer left operand stays A.
    Run("A + SIN B + 1", Kind_byte, "_X");
    EXPECT_EQ(function_calls, (std::vector<std::string>{"SIN kind 0 -> TNC@VAR0"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"Add BTNMBT _B,1 -> TNC@VAR0", "Add BTBTBT _A,TNC@VAR0 -> _X"}));

    // A three-operand outer expression around a three-operand argument: the
    // nested partial result takes a temporary above the outer ones.
    Run("A + B * SIN(C + D * E)", Kind_word, "W1");
    EXPECT_EQ(steps, (std::vector<std::string>{"Mul BTBTWD _D,_E -> PP10", "Add BTWDBT _C,PP10 -> TNC@VAR0",
                                               "Mul BTBTWD _B,TNC@VAR0 -> PP7", "Add BTWDWD _A,PP7 -> W1"}));

    // A sign before a function word is applied to its temporary.
    Run("A + -SIN B", Kind_byte, "_X");
    EXPECT_EQ(steps.back(), "Add BTBTBT _A,TNC@VAR1 -> _X");
}

TEST_F(Expression_compiler, A_label_operand_is_its_address_in_a_word_temporary) {
    Label_table.Names.push_back("LOOP1");
    Run("A + LOOP1", Kind_word, "W1");
    EXPECT_EQ(Output(), (std::vector<std::string>{"\tMovlw high LOOP1", "\tMovwf TNC@VAR0H", "\tMovlw low LOOP1",
                                                  "\tMovwf TNC@VAR0", "\t; Add BTWDWD _A,TNC@VAR0 -> W1"}));
}


TEST_F(Expression_compiler, Array_elements_are_loaded_into_temporaries_by_the_array_layer) {
    Add_variable("ARR", Kind_byte_array, 0x40, 4);
    Add_variable("WARR", Kind_word_array, 0x48, 4);
    std::vector<std::string> loads;
    // The layer reads "name[index]" from the cursor and leaves it after "]".
    auto loader = [&loads](int32_t kind, const std::string& target, int32_t) {
        auto& line = Source.Current_line;
        const std::string rest = line.upper.substr(line.cursor);
        const auto close = rest.find(']');
        loads.push_back(rest.substr(0, close + 1) + " kind " + std::to_string(kind) + " -> " + target);
        line.cursor += static_cast<uint32_t>(close + 1);
    };
    Factor_hooks.Load_byte_array_element = loader;
    Factor_hooks.Load_word_array_element = loader;

    Run("A + ARR[I + 1] * 2", Kind_word, "W1");
    EXPECT_EQ(loads, (std::vector<std::string>{"ARR[I + 1] kind 0 -> TNC@VAR0"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"Mul BTNMWD TNC@VAR0,2 -> PP7", "Add BTWDWD _A,PP7 -> W1"}));

    loads.clear();
    Settings.Byte_math_flag = 1;
    Run("-WARR[2] + A", Kind_byte, "_X");
    EXPECT_EQ(loads, (std::vector<std::string>{"WARR[2] kind 0 -> TNC@VAR0"}))
        << "under BYTE_MATH a WORD element for a BYTE destination is loaded as a BYTE";
    EXPECT_EQ(steps, (std::vector<std::string>{"Add BTBTBT TNC@VAR1,_A -> _X"})) << "the sign applies to the element";
}

struct Error_case {
    const char* text;
    int32_t kind;
    const char* message;
};

TEST_F(Expression_compiler, Errors_are_reported_with_their_words) {
    Start(3);
    const Error_case cases[] = {
        {"A + B + C + D1", Kind_word, "DWORD type variables not supported in multi-part expressions. i.e. More than 3 operands"},
        {"A + B + C + F1", Kind_word, "FLOAT type variables not supported in multi-part expressions. i.e. More than 3 operands"},
        {"A + B + C + D", Kind_bit, "Unknown or Illegal Assignment variable type"},
        {"A + -TEN", Kind_byte, "Cannot precede an alias with a sign"},
        {"A + ~F1", Kind_float, "Cannot complement a FLOAT type variable"},
        {"A + -FLAG3", Kind_byte, "General Syntax Error"},
        {"A + ~1.5", Kind_word, "Cannot complement a FLOAT type variable"},
        {"A MOD 2", Kind_byte, "Expression Syntax error"},
        {"A + (B", Kind_byte, "Expression Syntax error"},
        {"A + RANDOM", Kind_word, "Internal compiler error: function word RANDOM not yet built"},
        {"A + NOSUCH", Kind_byte, " Variable ' NOSUCH ' not defined"},
        {"A | F1", Kind_byte, "This type of expression not supported in BITWISE OR"},
        {"A + 5 / 0", Kind_byte, "Division by Zero error"},
    };
    for (const auto& c : cases) {
        Run(c.text, c.kind, c.kind == Kind_float ? "F1" : "_X");
        EXPECT_EQ(First_message(), c.message) << c.text;
    }
}

TEST_F(Expression_compiler, Too_many_pending_operands_are_reported_not_overrun) {
    Start(3);
    std::string text = "A";
    for (int i = 0; i < 16; ++i) text += " + (B";
    text += std::string(16, ')');
    Run(text, Kind_word, "W1");
    EXPECT_EQ(First_message(), "Expression too complex: too many pending operands");
}

TEST_F(Expression_compiler, Installed_services_reach_the_symbol_hooks) {
    Install_expression_services();
    Set_expression_line("2 * 3 + 1, X");
    EXPECT_EQ(Symbol_evaluate_constant_expression(), 7);
    Set_expression_line("A + 1, X");
    EXPECT_EQ(Symbol_prescan_expression(), 2);
    EXPECT_EQ(Symbol_hooks.Expression_end, 6);
}

}  // namespace
}  // namespace quarlo
