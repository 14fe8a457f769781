// The index of an array operand: NAME[index].
#include "symbols/Array_index.h"

#include <gtest/gtest.h>

#include "Symbol_test_support.h"

namespace quarlo {
namespace {

using test::Compile_declaration;
using test::Messages_text;

// Fixture whose two expression hooks are replaced by small lambdas, so index parsing runs without
// the real expression compiler; each call that would generate code is recorded instead.
class Array_index_test : public ::testing::Test {
protected:
    void SetUp() override {
        test::Start_with_declarations(
            {"A VAR BYTE[10]", "IDX VAR BYTE", "WIDX VAR WORD", "FLAGS VAR BYTE", "BB VAR BYTE[4]"});
        // An expression pre-scan that knows "+": two operands up to the ']'.
        Symbol_hooks.Prescan_expression = [] {
            // Expression_end becomes one past the index of ']' wherever the cursor stands: in
            // "A[IDX+1]" the bracket is at 7, so it is 8. Without a ']' the rest of the line
            // counts as the expression. The result is the operand count, 2 as soon as a '+' occurs
            // before the bracket.
            const auto& line = Source.Current_line;
            const std::string rest = line.upper.substr(line.cursor);
            const size_t close = rest.find(']');
            const size_t end = close == std::string::npos ? rest.size() : close;
            Symbol_hooks.Expression_end = static_cast<int32_t>(line.cursor + end + 1);
            return rest.substr(0, end).find('+') == std::string::npos ? 1 : 2;
        };
        // Leaves the cursor on the ']' itself (8 - 1 = 7), so the parser still has to step over
        // the bracket.
        Symbol_hooks.Compile_expression_into = [this](int32_t kind, std::string_view name, int32_t bit) {
            compiled.push_back(std::to_string(kind) + " " + std::string(name) + " " + std::to_string(bit));
            Source.Current_line.cursor = static_cast<uint32_t>(Symbol_hooks.Expression_end - 1);
        };
    }

    // Classifies the array A, then parses the index that follows "A" on the line.
    std::string Parse(const std::string& text, int mode) {
        // The state after the name has been read: cursor just past "A", name in the token buffer,
        // array as current operand. The line is set first, then the cursor within it.
        test::Set_line(text);
        Source.Current_line.cursor = 1;
        Source.Token_buffer = "A";
        Classify_operand(1, "A");
        return Parse_array_index(mode);
    }

    // One "kind name bit" entry per compile call. Parse does not clear it, so a test with several
    // parses clears it in between.
    std::vector<std::string> compiled;
};

struct Index_case {
    const char* line;
    const char* text;
    int32_t kind;
    int32_t bit;
};

TEST_F(Array_index_test, IndexOfEachKind) {
    const Index_case cases[] = {
        {"A[5]", "5", Kind_constant, 0},
        {"A[ IDX ]", "IDX", Kind_byte, 0},
        {"A[WIDX]", "WIDX", Kind_word, 0},
        {"A[FLAGS.2]", "FLAGS", Kind_bit, 2},
        {"A[$10]", "16", Kind_constant, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.line, 0), c.text) << c.line;
        EXPECT_EQ(Symbols.Array_index.kind, c.kind) << c.line;
        EXPECT_EQ(Symbols.Array_index.bit_number, c.bit) << c.line;
        EXPECT_EQ(Source.Current_line.cursor, std::string(c.line).size()) << c.line << ": after ']'";
        // The index goes into Symbols.Array_index; the operand and token of the array itself must
        // survive the parse.
        EXPECT_EQ(Symbols.Current_operand.kind, Kind_byte_array) << c.line << ": the array is kept";
        EXPECT_EQ(Symbols.Current_operand.assembler_name, "_A") << c.line;
        EXPECT_EQ(Source.Token_buffer, "A") << c.line;
    }
    // Messages and compile calls gather over the whole loop, so one check at the end covers every
    // case.
    EXPECT_EQ(Messages_text(), "");
    EXPECT_TRUE(compiled.empty());
}

TEST_F(Array_index_test, ExpressionIndexIsComputedIntoWInModeTwoOnly) {
    EXPECT_EQ(Parse("A[IDX+1]", 2), "WREG");
    EXPECT_EQ(Symbols.Array_index.kind, Kind_expression_in_w);
    EXPECT_EQ(compiled, std::vector<std::string>{"12 WREG 0"});
    EXPECT_EQ(Source.Current_line.cursor, 8u);

    compiled.clear();
    // Mode 0 compiles nothing, so the hook does not move the cursor, yet it must still end right
    // after ']' and not at " = 3".
    EXPECT_EQ(Parse("A[IDX+1] = 3", 0), "WREG");
    EXPECT_TRUE(compiled.empty());
    EXPECT_EQ(Source.Current_line.cursor, 8u) << "after ']'";

    compiled.clear();
    EXPECT_EQ(Parse("A[(IDX+1)]", 2), "WREG") << "an index that starts with a parenthesis";
    EXPECT_EQ(compiled, std::vector<std::string>{"12 WREG 0"});

    EXPECT_EQ(Parse("A[IDX+1]", 1), "WREG");
    EXPECT_EQ(Source.Current_line.cursor, 1u) << "mode 1 puts the cursor back";
    // Peeking bypasses Parse, so line and cursor are set by hand; "A" is still the classified
    // operand from the parse before.
    test::Set_line("A[7]");
    Source.Current_line.cursor = 1;
    EXPECT_EQ(Peek_array_index(), "7");
    EXPECT_EQ(Source.Current_line.cursor, 1u);
    EXPECT_EQ(Messages_text(), "");
}

TEST_F(Array_index_test, Errors) {
    struct Case {
        const char* line;
        uint8_t code;
        const char* text;
        const char* index;  // the index is kept when it was read before the error
        int32_t kind;
    } cases[] = {
        {"A 5]", Error_open_bracket, "", "PP0", Kind_byte},
        {"A[5", Error_close_bracket, "", "5", Kind_constant},
        {"A[BB[1]]", Error_text, "ARRAY variables not supported within ARRAY variables", "PP0", Kind_byte},
        {"A[]", Error_value_missing, "", "PP0", Kind_byte},
        // A float constant is no index: refused, never element 0.
        {"A[1.5]", Error_unsupported_type, "1.5", "PP0", Kind_byte},
    };
    // Only the messages are cleared per case. "A[5" leaves a constant index behind, so the "PP0"
    // expected next also shows that each parse resets the index.
    for (const auto& c : cases) {
        Lists.Message_list.clear();
        EXPECT_EQ(Parse(c.line, 0), c.index) << c.line;
        EXPECT_EQ(Symbols.Array_index.kind, c.kind) << c.line;
        EXPECT_EQ(Messages_text(), Error_line(c.code, c.text) + "\n") << c.line;
    }
}

}  // namespace
}  // namespace quarlo
