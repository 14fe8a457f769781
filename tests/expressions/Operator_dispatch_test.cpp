// The binary operator dispatcher: which (operator, signature) pairs reach a
// generator, the generator rows derived from the operator table, the folding
// of negated and complemented constants, and the errors of unserved pairs.
// A recording registry stands in for the operator generators.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "symbols/Variable_table.h"
#include "expressions/Operator_dispatch.h"

namespace quarlo {
namespace {

// Checks the operator table first and then the dispatcher that relies on it, so the Dispatch tests
// can use Find_generator_row to tell which pairs should be served. In those tests Request builds
// an operation from a six-letter signature, Run clears the error state and dispatches it, and
// Record appends what the generator received to the global calls. A test then reads three results:
// the error line, the recorded calls, and the request itself, which folding rewrites. The
// generator registry and the compiler state are global too, so SetUp rebuilds them and TearDown
// empties the registry.
struct Recorded_call {
    // Record stores the signature text here, such as "WDWDWD", not a full name such as
    // "Mulhigh_WDWDWD". Tests therefore compare it with signatures, and it does not show which
    // operator was dispatched.
    std::string member;
    Generator_call call;
};
// Global because a plain function pointer carries no state of its own. Entries pile up across
// dispatches, so a test that loops over cases has to clear it before it counts calls.
std::vector<Recorded_call> calls;
std::string running_member;  // the member whose recorder was installed last

// One recorder per member name: a function pointer cannot carry the name, so
// the recorder finds it through the row of the call's own signature.
void Record(const Generator_call& c) { calls.push_back({c.signature.text(), c}); }

// Installs the recorder under every member of every family.
void Install_recorders() {
    Clear_generators();
    // ASSERT_TRUE returns from the function that contains it, which is why this helper must return
    // void. A refused member stops the installation and is named in the failure.
    for (const auto& member : All_generator_members()) ASSERT_TRUE(Install_generator(member, &Record)) << member;
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        Compile.reset();
        // Has to follow Compile.reset(), which would otherwise undo it.
        Compile.Pass_number = 3;
        Lists.reset();
        Source.reset();
        Symbols.reset();
        // R is the default result of Request and D1 the DWORD result used below. Their H, HH and
        // HHH bytes are declared too, because a dispatch into a DWORD can name the upper ones, as
        // in "Clrf D1HH".
        for (const char* name : {"R", "RH", "RHH", "RHHH", "D1", "D1H", "D1HH", "D1HHH"}) {
            Variable_entry entry;
            entry.name = entry.base_name = name;
            entry.address = 0x20;
            Symbols.Variable_table.push_back(entry);
        }
        calls.clear();
        Install_recorders();
    }
    // The registry outlives the fixture, so recorders left in it would still be installed for
    // tests that do not use this class.
    void TearDown() override { Clear_generators(); }

    // Dispatches one request; returns the error line recorded ("" when none).
    std::string Run(Operation_request& r) {
        Compile.Line_error_flag = 0;
        Compile.Error_count = 0;
        // Without this the first line returned below could belong to an earlier dispatch of the
        // same test.
        Lists.Message_list.clear();
        Dispatch_binary_operator(r);
        return Lists.Message_list.size() ? Lists.Message_list.lines().front() : "";
    }

    // A signature is three two-letter words: first operand, second operand, result. "BTNMBT" is a
    // BYTE and a constant into a BYTE.
    static Operation_request Request(int32_t operator_index, const std::string& signature,
                                     const std::string& op1 = "A", const std::string& op2 = "B",
                                     const std::string& res = "R") {
        Operation_request r;
        r.operator_index = operator_index;
        auto s = Kind_signature_from_text(signature);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check only records
        // the failure and the if below keeps an empty optional from being read.
        EXPECT_TRUE(s.has_value()) << signature;
        if (s) r.signature = *s;
        r.op1 = op1;
        r.op2 = op2;
        r.res = res;
        return r;
    }
};

std::string Error_text_of(const std::string& line) {
    // Cuts out the text between the two markers: in "*** X! ***" start is 0 and end is 5, so one
    // character is taken from position 4. A line without the markers comes back whole, so the ""
    // of a run without errors stays "".
    const auto start = line.find("*** ");
    const auto end = line.rfind("! ***");
    if (start == std::string::npos || end == std::string::npos) return line;
    return line.substr(start + 4, end - start - 4);
}

// ---------------------------------------------------------------- the table

TEST(Generator_rows, Each_operator_serves_its_stated_number_of_signatures) {
    std::map<int32_t, int> served;
    for (const auto& row : Generator_rows()) served[row.operator_index] += 1;
    // The counts follow from the family sizes in the next test: 216 is 125 integer plus 91 float
    // members, 150 is 125 plus 25, and 140 is 125 plus 15. The 80 of the two product operators is
    // 64 members plus 16 DWORD rows that reuse a WORD member.
    const std::map<int32_t, int> expected = {
        {op::Add, 216},      {op::Subtract, 216}, {op::Divide, 216},     {op::Multiply, 216},
        {op::Modulus, 150},  {op::Or, 150},       {op::Xor, 150},        {op::Shift_left, 150},
        {op::Shift_right, 150}, {op::Max, 150},   {op::Min, 150},        {op::Rev, 150},
        {op::Dig, 150},      {op::And, 140},      {op::Mulhigh, 80},     {op::Mulmiddle, 80},
    };
    for (const auto& [index, count] : expected)
        EXPECT_EQ(served[index], count) << "operator " << Find_operator(index)->symbol;
    EXPECT_EQ(Known_signatures().size(), 216u);
}

TEST(Generator_rows, Families_hold_their_stated_number_of_members) {
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"Integer_addition", 125}, {"Integer_subtraction", 125}, {"Integer_multiply", 125},
        {"Integer_divide", 125},   {"Integer_modulus", 125},     {"Integer_and", 125},
        {"Integer_or", 125},       {"Integer_xor", 125},         {"Integer_shiftleft", 125},
        {"Integer_shiftright", 125}, {"Integer_maximum", 125},   {"Integer_minimum", 125},
        {"Integer_reversebits", 125}, {"Integer_dig", 125},      {"Integer_mulhigh", 64},
        {"Integer_mulmiddle", 64}, {"Float_addition", 91},       {"Float_subtraction", 91},
        {"Float_multiply", 91},    {"Float_divide", 91},         {"Float_modulus", 25},
        {"Float_or", 25},          {"Float_xor", 25},            {"Float_shiftleft", 25},
        {"Float_shiftright", 25},  {"Float_max", 25},            {"Float_min", 25},
        {"Float_reverse", 25},     {"Float_dig", 25},            {"Float_and", 15},
    };
    size_t total = 0;
    for (const auto& [family, count] : expected) {
        EXPECT_EQ(Family_members(family).size(), count) << family;
        total += count;
    }
    // The sizes add up to 2482. The rows of the previous test number 2514, and the 32 DWORD rows
    // of Mulhigh and Mulmiddle bring no member of their own.
    EXPECT_EQ(All_generator_members().size(), total) << "a member belongs to two families, or to none listed";
}

TEST(Generator_rows, Every_row_names_a_distinct_member_built_from_word_and_signature) {
    std::set<std::pair<int32_t, std::string>> keys;
    for (const auto& row : Generator_rows()) {
        const Operator_info* o = Find_operator(row.operator_index);
        // Fatal, because o is dereferenced in the lines that follow.
        ASSERT_NE(o, nullptr);
        const std::string sig = row.signature.text();
        EXPECT_TRUE(keys.insert({row.operator_index, sig}).second) << "duplicate row " << o->symbol << " " << sig;
        EXPECT_TRUE(Is_known_signature(row.signature)) << sig;
        // The last two letters are the result word, replaced by WD when the row clears the upper
        // bytes. Mulhigh with "BTNMDW" therefore names Mulhigh_BTNMWD.
        const std::string result = row.clears_upper_result ? "WD" : sig.substr(4);
        EXPECT_EQ(row.member, std::string(o->name_word) + "_" + sig.substr(0, 4) + result) << sig;
        // Compares addresses, not contents, so the table has to stay in one place between calls; a
        // Generator_rows that returned a fresh copy would fail here.
        EXPECT_EQ(Find_generator_row(row.operator_index, row.signature), &row) << row.member;
        EXPECT_EQ(row.clears_upper_result,
                  (o->coverage == Coverage::Short_operands && row.signature.result == Kind_word_code::DW))
            << row.member;
    }
    // Every member of a mulhigh/mulmiddle DWORD row is itself a WD row's member.
    for (const auto& row : Generator_rows())
        if (row.clears_upper_result) {
            // Only the result word of the copy changes, so the row looked up has the same operator
            // and operands with a WORD result.
            Kind_signature wd = row.signature;
            wd.result = Kind_word_code::WD;
            const Generator_row* target = Find_generator_row(row.operator_index, wd);
            ASSERT_NE(target, nullptr) << row.member;
            EXPECT_EQ(target->member, row.member);
        }
}

TEST(Generator_rows, Installing_accepts_members_only) {
    // This test has no fixture, so it empties the registry itself, before and after.
    Clear_generators();
    EXPECT_TRUE(Install_generator("Add_BTNMBT", &Record));
    EXPECT_TRUE(Install_generator("Mul_FLBTFL", &Record));
    EXPECT_FALSE(Install_generator("Mulhigh_BTNMDW", &Record)) << "served through Mulhigh_BTNMWD";
    EXPECT_FALSE(Install_generator("And_BTBTFL", &Record)) << "BYTE & BYTE into a FLOAT has no member";
    // The name lacks its result word, so it matches no member.
    EXPECT_FALSE(Install_generator("Add_BTNM", &Record));
    EXPECT_EQ(Installed_generator("Add_BTNMBT"), &Record);
    EXPECT_EQ(Installed_generator("Sub_BTNMBT"), nullptr);
    Clear_generators();
}

// ------------------------------------------------------------- selection

TEST_F(Dispatch, Every_known_signature_reaches_its_member_or_the_operator_word) {
    for (const auto& o : Operator_table) {
        for (const auto& s : Known_signatures()) {
            // The checks below count the calls of this one pair, so those of the previous pair
            // must go.
            calls.clear();
            Operation_request r = Request(o.index, s.text());
            const std::string error = Run(r);
            const Generator_row* row = Find_generator_row(o.index, s);
            const std::string what = std::string(o.symbol) + " " + s.text();
            if (row) {
                ASSERT_EQ(error, "") << what;
                ASSERT_EQ(calls.size(), 1u) << what;
                // The generator sees the narrowed signature: a request for "WDWDDW" from a product
                // operator arrives as "WDWDWD".
                Kind_signature expected = s;
                if (row->clears_upper_result) expected.result = Kind_word_code::WD;
                EXPECT_EQ(calls[0].member, expected.text()) << what;
            } else {
                EXPECT_TRUE(calls.empty()) << what;
                EXPECT_EQ(Error_text_of(error), "This type of expression not supported in " + std::string(o.error_word))
                    << what;
            }
        }
    }
}

TEST_F(Dispatch, Unserved_pairs_give_code_9_with_the_operator_word) {
    struct Case {
        int32_t op;
        const char* signature;
        const char* word;
    };
    // Operand order matters for AND into a FLOAT: "BTWDFL" is refused here, while "WDBTFL" is
    // served in the next test. The product operators also refuse a DWORD operand, as in "DWBTWD".
    const Case cases[] = {
        {op::Or, "FLBTWD", "BITWISE OR"},       {op::Or, "BTFLBT", "BITWISE OR"},
        {op::Modulus, "FLNMFL", "MODULUS"},     {op::Modulus, "BTFLWD", "MODULUS"},
        {op::And, "BTWDFL", "BITWISE AND"},     {op::And, "NMBTFL", "BITWISE AND"},
        {op::Mulhigh, "WDWDFL", "MULTIPLY HIGH"}, {op::Mulmiddle, "BTBTFL", "MULTIPLY MIDDLE"},
        {op::Mulhigh, "DWBTWD", "MULTIPLY HIGH"}, {op::Shift_left, "FLBTWD", "BITWISE SHIFT LEFT"},
        {op::Shift_right, "BTFLBT", "BITWISE SHIFT RIGHT"}, {op::Max, "FLBTBT", "MAX"},
        {op::Min, "FLBTBT", "MIN"},             {op::Rev, "BTFLWD", "REVERSE"},
        {op::Dig, "FLNMBT", "DIG"},             {op::Xor, "FLFLFL", "BITWISE XOR"},
    };
    for (const auto& c : cases) {
        Operation_request r = Request(c.op, c.signature);
        EXPECT_EQ(Error_text_of(Run(r)), std::string("This type of expression not supported in ") + c.word)
            << c.signature;
        EXPECT_TRUE(calls.empty()) << c.signature;
    }
}

TEST_F(Dispatch, Float_pairs_that_are_served_go_to_their_members) {
    const std::pair<int32_t, const char*> cases[] = {
        {op::Add, "WDBTFL"}, {op::Add, "FLBTWD"}, {op::And, "WDBTFL"}, {op::And, "BIDWFL"}, {op::Or, "BTBTFL"},
    };
    for (const auto& [o, sig] : cases) {
        Operation_request r = Request(o, sig);
        EXPECT_EQ(Run(r), "") << sig;
        ASSERT_EQ(calls.size(), 1u) << sig;
        EXPECT_EQ(calls.back().member, sig);
        calls.clear();
    }
}

TEST_F(Dispatch, Unknown_signatures_give_code_1_before_the_operator_is_looked_at) {
    for (const char* sig : {"WRBTBT", "BTWRWD", "SNSNBT", "NNNNWD", "BTBTSN"}) {
        // Index 12 belongs to no operator, yet the message is still the one about the signature,
        // which shows the order of the two checks.
        for (int32_t o : {op::Add, op::Mulhigh, 12, 40}) {
            Operation_request r = Request(o, sig);
            EXPECT_EQ(Error_text_of(Run(r)), "Unrecognised, or Unsupported Expression type") << sig << " op " << o;
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(Dispatch, An_operator_index_without_an_operator_is_an_internal_error) {
    for (int32_t o : {12, 13, 14, 19, -1}) {
        // The signature is a known one, so the dispatcher gets past that check and the index alone
        // causes the error.
        Operation_request r = Request(o, "BTBTBT");
        EXPECT_EQ(Error_text_of(Run(r)), "Internal compiler error: unknown operator index " + std::to_string(o));
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(Dispatch, A_member_not_installed_reports_that_it_is_not_built) {
    // Empties what SetUp installed. The table still has a row for the pair, so the message can
    // give the member's full name.
    Clear_generators();
    Operation_request r = Request(op::Add, "BTNMBT");
    EXPECT_EQ(Error_text_of(Run(r)), "Internal compiler error: Add_BTNMBT not yet built");
}

TEST_F(Dispatch, Arguments_are_the_request_texts_and_bits) {
    Operation_request r = Request(op::And, "BIBIBI", "F1", "F2", "F3");
    // Three different bits, so that a mix-up between the operands and the result would show.
    r.op1_bit = 1;
    r.op2_bit = 2;
    r.destination_bit = 3;
    EXPECT_EQ(Run(r), "");
    ASSERT_EQ(calls.size(), 1u);
    const auto& c = calls[0].call;
    EXPECT_EQ(c.op1, "F1");
    EXPECT_EQ(c.bit1, 1);
    EXPECT_EQ(c.op2, "F2");
    EXPECT_EQ(c.bit2, 2);
    EXPECT_EQ(c.res, "F3");
    EXPECT_EQ(c.bitr, 3);
}

// Members with positional parameter lists are called through Call_member.
std::vector<std::string> positional;
// No parameter for the result: with WR as the result word, the "unused" text of the request below
// must not be passed on.
void Sub_NMWDWR_stand_in(const std::string& a, const std::string& b) { positional = {a, b}; }
// Only the BI operand is followed by a bit number; the BYTE operand and the WORD result have none.
void Add_BTBIWD_stand_in(const std::string& a, const std::string& b, int bit, const std::string& r) {
    positional = {a, b, std::to_string(bit), r};
}
// Uses string_view and uint8_t where the others use string and int, so the adapter has to cope
// with both forms.
void And_BIBIBI_stand_in(std::string_view a, uint8_t b1, std::string_view b, int b2, std::string_view r, int br) {
    positional = {std::string(a), std::to_string(b1), std::string(b), std::to_string(b2), std::string(r),
                  std::to_string(br)};
}

TEST_F(Dispatch, Positional_members_take_their_arguments_in_signature_order) {
    Clear_generators();
    // The member is a template argument, so each instance of Call_member is a function of its own
    // and fits the registry, which holds plain function pointers.
    ASSERT_TRUE(Install_generator("Sub_NMWDWR", &Call_member<&Sub_NMWDWR_stand_in>));
    ASSERT_TRUE(Install_generator("Add_BTBIWD", &Call_member<&Add_BTBIWD_stand_in>));
    ASSERT_TRUE(Install_generator("And_BIBIBI", &Call_member<&And_BIBIBI_stand_in>));

    Operation_request r1 = Request(op::Subtract, "NMWDWR", "7", "W1", "unused");
    Run(r1);
    EXPECT_EQ(positional, (std::vector<std::string>{"7", "W1"}));

    Operation_request r2 = Request(op::Add, "BTBIWD", "B1", "F", "W1");
    r2.op2_bit = 5;
    Run(r2);
    EXPECT_EQ(positional, (std::vector<std::string>{"B1", "F", "5", "W1"}));

    Operation_request r3 = Request(op::And, "BIBIBI", "X", "Y", "Z");
    r3.op1_bit = 1;
    r3.op2_bit = 2;
    r3.destination_bit = 7;
    Run(r3);
    EXPECT_EQ(positional, (std::vector<std::string>{"X", "1", "Y", "2", "Z", "7"}));
}

TEST_F(Dispatch, Mulhigh_into_a_dword_clears_the_upper_bytes_then_runs_the_word_member) {
    // Assembler text is kept in pass 4, not in the pass 3 set by SetUp.
    Compile.Pass_number = 4;
    Operation_request r = Request(op::Mulhigh, "WDWDDW", "W1", "W2", "D1");
    Run(r);
    // Only the two upper bytes are cleared; D1 and D1H are left to the word member, which receives
    // D1 as its result.
    EXPECT_EQ(Lists.Output_list.lines(), (std::vector<std::string>{"\tClrf D1HH", "\tClrf D1HHH"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].member, "WDWDWD");
    EXPECT_EQ(calls[0].call.res, "D1");

    // Also before a member that is not built yet.
    Lists.Output_list.clear();
    Clear_generators();
    Operation_request r2 = Request(op::Mulmiddle, "BTNMDW", "B1", "3", "D1");
    Dispatch_binary_operator(r2);
    EXPECT_EQ(Lists.Output_list.lines(), (std::vector<std::string>{"\tClrf D1HH", "\tClrf D1HHH"}));
}


TEST_F(Dispatch, A_division_by_the_constant_zero_is_reported_not_generated) {
    struct Case {
        int32_t op;
        const char* signature;
        const char* op2;
        const char* message;  // "" when the generator runs
    };
    // A FLOAT anywhere in the signature selects the floating point message, even if only the
    // result is one, as in "WDNMFL". The divisor is judged by value, so "0.0" is refused and "0.5"
    // passes, and only when its kind is NM: in "NMBTBT" the second operand is a BYTE, so its text
    // "0" is not taken as a number.
    const Case cases[] = {
        {op::Divide, "NMNMWD", "0", "Division by Zero error"},
        {op::Modulus, "BTNMBT", "0", "Division by Zero error"},
        {op::Divide, "WDNMFL", "0", "Floating Point Division by Zero error"},
        {op::Divide, "FLNMFL", "0.0", "Floating Point Division by Zero error"},
        {op::Divide, "BTNMBT", "0.5", ""},
        {op::Divide, "BTNMBT", "10", ""},
        {op::Divide, "NMBTBT", "0", ""},  // a zero dividend is fine
        {op::Multiply, "BTNMBT", "0", ""},
    };
    for (const auto& c : cases) {
        calls.clear();
        Operation_request r = Request(c.op, c.signature, "7", c.op2);
        EXPECT_EQ(Error_text_of(Run(r)), c.message) << c.signature << " by " << c.op2;
        // An error and a generator call exclude each other: one call without a message, none with
        // one.
        EXPECT_EQ(calls.size(), std::string(c.message).empty() ? 1u : 0u) << c.signature << " by " << c.op2;
    }
}

// ---------------------------------------------------------------- folding

struct Fold_case {
    const char* what;
    // SN marks a negated constant and NN a complemented one. The operand text holds the bare
    // number, so "5" under SN means -5.
    const char* signature;  // before folding
    const char* op1;
    const char* op2;
    const char* folded_signature;
    const char* folded_op1;
    const char* folded_op2;
};

TEST_F(Dispatch, Signed_constants_fold_to_the_width_of_the_other_operand_and_the_result) {
    // The wider of the other operand and the result sets the width. For -5 a byte gives 256 - 5 =
    // 251 and a word 65536 - 5 = 65531, while DWORD and FLOAT keep "-5"; ~5 is -6, hence 250,
    // 65530 and "-6". Zero stays "0" rather than becoming 256. Beside a constant with a BYTE
    // result, a negated number's own size decides: 300 becomes 65536 - 300 = 65236, and 70000
    // stays "-70000". Beside a BYTE, 300 gives 256 - 300 = -44.
    const Fold_case cases[] = {
        {"B = A + -5", "BTSNBT", "A", "5", "BTNMBT", "A", "251"},
        {"W = W1 + -5", "WDSNWD", "W1", "5", "WDNMWD", "W1", "65531"},
        {"D = D1 + -5", "DWSNDW", "D1", "5", "DWNMDW", "D1", "-5"},
        {"F = F1 + -5", "FLSNFL", "F1", "5", "FLNMFL", "F1", "-5"},
        {"B = B1 & ~5", "BTNNBT", "B1", "5", "BTNMBT", "B1", "250"},
        {"B.0 = F & ~5", "BINNBI", "F", "5", "BINMBI", "F", "250"},
        {"W = W1 & ~5", "WDNNWD", "W1", "5", "WDNMWD", "W1", "65530"},
        {"D = D1 & ~5", "DWNNDW", "D1", "5", "DWNMDW", "D1", "-6"},
        {"~5 beside a constant", "NNNMBT", "5", "3", "NMNMBT", "-6", "3"},
        {"-5 beside a constant", "SNNMBT", "5", "3", "NMNMBT", "251", "3"},
        {"-300 beside a constant", "SNNMBT", "300", "3", "NMNMBT", "65236", "3"},
        {"-70000 beside a constant", "SNNMBT", "70000", "3", "NMNMBT", "-70000", "3"},
        {"-0 beside a byte", "BTSNBT", "B1", "0", "BTNMBT", "B1", "0"},
        {"-0 beside a word", "WDSNWD", "W1", "0", "WDNMWD", "W1", "0"},
        {"-0 beside a dword", "DWSNDW", "D1", "0", "DWNMDW", "D1", "0"},
        {"-300 beside a byte", "BTSNBT", "B1", "300", "BTNMBT", "B1", "-44"},
        {"-5 and ~5", "SNNNBT", "5", "5", "NMNMBT", "251", "-6"},
        // The result's width counts: W = B + -5 adds 65531 into the WORD.
        {"W = B + -5", "BTSNWD", "B1", "5", "BTNMWD", "B1", "65531"},
        {"D = B + -5", "BTSNDW", "B1", "5", "BTNMDW", "B1", "-5"},
        {"W = B | ~5", "BTNNWD", "B1", "5", "BTNMWD", "B1", "65530"},
        {"W = 10 * -5", "NMSNWD", "10", "5", "NMNMWD", "10", "65531"},
        {"F = B + -5", "BTSNFL", "B1", "5", "BTNMFL", "B1", "-5"},
    };
    for (const auto& c : cases) {
        calls.clear();
        // Each case is dispatched as an addition, even those labelled with "&", "|" or "*"; the
        // expected folding depends on the signature and the texts.
        Operation_request r = Request(op::Add, c.signature, c.op1, c.op2);
        EXPECT_EQ(Run(r), "") << c.what;
        EXPECT_EQ(r.signature.text(), c.folded_signature) << c.what;
        EXPECT_EQ(r.op1, c.folded_op1) << c.what;
        EXPECT_EQ(r.op2, c.folded_op2) << c.what;
        ASSERT_EQ(calls.size(), 1u) << c.what;
        // The generator must receive the folded text too, not just the request.
        EXPECT_EQ(calls[0].call.op2, c.folded_op2) << c.what;
    }
}

TEST_F(Dispatch, Two_negated_or_two_complemented_constants_are_not_folded) {
    for (const char* sig : {"SNSNBT", "NNNNWD"}) {
        Operation_request r = Request(op::Add, sig, "5", "6");
        // The signature still holds SN or NN words after dispatching and is no known one, so the
        // general error appears. A mixed pair such as "-5 and ~5" does fold, as the previous test
        // shows.
        EXPECT_EQ(Error_text_of(Run(r)), "Unrecognised, or Unsupported Expression type") << sig;
        EXPECT_EQ(r.signature.text().substr(2, 2), std::string(sig).substr(2, 2)) << sig;
    }
}

TEST(Kind_words, Operand_kinds_map_to_their_words_and_unknown_kinds_are_reported) {
    // Two codes can share a word: 0 and 20 both give BT, 1 and 21 both give WD.
    const std::pair<int32_t, const char*> known[] = {
        {0, "BT"}, {20, "BT"}, {1, "WD"}, {21, "WD"}, {4, "DW"}, {8, "BI"},
        {11, "NM"}, {12, "WR"}, {14, "SN"}, {15, "NN"}, {22, "FL"},
    };
    for (const auto& [code, word] : known) {
        auto w = Kind_word_of(code);
        ASSERT_TRUE(w.has_value()) << code;
        EXPECT_EQ(Kind_word_text(*w), word) << code;
    }
    // No fixture here, so the message list is reset and the recording pass chosen by hand before
    // an error is provoked.
    Compile.reset();
    Compile.Pass_number = 3;
    Lists.reset();
    // Code 13 lies between two known codes but has no word; the caller gets an empty optional as
    // well as the message.
    EXPECT_FALSE(Operand_kind_word(13).has_value());
    // Fatal, because front() on an empty list below would be undefined.
    ASSERT_EQ(Lists.Message_list.size(), 1u);
    EXPECT_EQ(Error_text_of(Lists.Message_list.lines().front()),
              "Internal compiler error: no kind word for operand kind 13");
}

}  // namespace
}  // namespace quarlo
