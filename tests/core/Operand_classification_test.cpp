// Operand classification, variable lookup and number texts.
#include "symbols/Operand_classification.h"

#include <gtest/gtest.h>

#include "Symbol_test_support.h"

namespace quarlo {
namespace {

using test::Compile_declaration;
using test::Messages_text;

// The fixture gives a test a fresh symbol table with one variable of several kinds. Table rows
// elsewhere rely on these exact names, so renaming or retyping one changes the expected assembler
// names and messages.
class Operand_classification_test : public ::testing::Test {
protected:
    void SetUp() override {
        test::Reset_symbol_state();
        test::Load_device("16F877A", 3);
        // FLAG is the only BIT here, and the classification table expects it at bit 0 of _B#VR1;
        // another BIT declared ahead of it could take that place. TALLY is the one variable with a
        // longer name, stored without an underscore.
        for (const char* line : {"W VAR WORD", "D VAR DWORD", "B VAR BYTE", "F VAR FLOAT", "FLAG VAR BIT",
                                 "K CON 7", "TALLY VAR BYTE"})
            Compile_declaration(line);
        // Tests below compare the whole message text with an empty string or count its entries, so
        // nothing the setup reported may remain.
        Lists.Message_list.clear();
    }
};

// A row holds the operand text and what Symbols.Current_operand must say of it afterwards.
// bit_number is 0 in rows that are no bit, and is compared there too.
struct Classification_case {
    const char* text;
    int32_t kind;
    const char* assembler_name;
    int32_t bit_number;
};

TEST_F(Operand_classification_test, ClassifiesNumbersNamesPartsAndBits) {
    // A signed constant takes the narrowest width that holds it: -5 gives 256 - 5 = 251, -300
    // gives 65536 - 300 = 65236, ~300 gives 65535 - 300 = 65235. A bit number picks its byte
    // first, one H per byte above the lowest: W.12 is 8 + 4, so bit 4 of _WH, and D.20 is 16 + 4,
    // so bit 4 of _DHH. The sign of -B leaves no trace in these three fields.
    const Classification_case cases[] = {
        {"-5", Kind_constant, "251", 0},
        {"-300", Kind_constant, "65236", 0},
        {"~0", Kind_constant, "255", 0},
        {"~300", Kind_constant, "65235", 0},
        {"-70000", Kind_constant, "-70000", 0},
        {"$FF", Kind_constant, "255", 0},
        // A number keeps the value it is written with: one from 2^31 up is
        // no negative number, and a sign past 65535 stays a sign.
        {"$FFFFFFFF", Kind_constant, "4294967295", 0},
        {"4294967294", Kind_constant, "4294967294", 0},
        {"~70000", Kind_constant, "-70001", 0},
        {"-0", Kind_constant, "0", 0},
        {"0XFF", Kind_constant, "255", 0},
        {"255", Kind_constant, "255", 0},
        {"%101", Kind_constant, "5", 0},
        {"0B101", Kind_constant, "5", 0},
        {"1.5", Kind_float_constant, "1.5", 0},
        {"1.5E3", Kind_float_constant, "1.5E3", 0},
        {"2.E2", Kind_float_constant, "2.E2", 0},
        {".5E1", Kind_float_constant, ".5E1", 0},
        {".5", Kind_float_constant, ".5", 0},
        {"-1.5", Kind_float_constant, "-1.5", 0},
        {"W.3", Kind_bit, "_W", 3},
        {"W.12", Kind_bit, "_WH", 4},
        {"D.20", Kind_bit, "_DHH", 4},
        {"D.HIGHBYTE", Kind_byte, "_DHHH", 0},
        {"D.BYTE1", Kind_byte, "_DH", 0},
        {"D.BYTE2", Kind_byte, "_DHH", 0},
        {"D.HIGHWORD", Kind_word, "_DHH", 0},
        {"W.LOWBYTE", Kind_byte, "_W", 0},
        {"W.HIGHBYTE", Kind_byte, "_WH", 0},
        {"B.WORD", Kind_word, "_B", 0},
        {"B", Kind_byte, "_B", 0},
        {"-B", Kind_byte, "_B", 0},
        {"TALLY", Kind_byte, "TALLY", 0},
        {"FLAG", Kind_bit, "_B#VR1", 0},
        {"F", Kind_float, "_F", 0},
        {"K", Kind_constant, "7", 0},
        {"PORTB.3", Kind_bit, "PORTB", 3},
    };
    for (const auto& c : cases) {
        Classify_operand(1, c.text);
        // This refers to the shared record, which the next Classify_operand overwrites, so the
        // checks belong inside the loop.
        const auto& op = Symbols.Current_operand;
        EXPECT_EQ(op.kind, c.kind) << c.text;
        EXPECT_EQ(op.assembler_name, c.assembler_name) << c.text;
        EXPECT_EQ(op.bit_number, c.bit_number) << c.text;
    }
    // The list is not cleared between rows, so this one check covers the whole table.
    EXPECT_EQ(Messages_text(), "") << "no case above is an error";
}

// The one-letter W is stored as _W; a bit of its high byte is named by the
// stored name.
TEST_F(Operand_classification_test, OneLetterNamesAreStoredWithAnUnderscore) {
    // Find_variable_entry takes the stored name as it is and returns an index, negative when
    // absent. Lookup_variable adds the underscore itself, so the source spelling W succeeds there
    // and fails here.
    EXPECT_GE(Find_variable_entry("_W"), 0);
    EXPECT_GE(Find_variable_entry("_WH"), 0);
    EXPECT_LT(Find_variable_entry("W"), 0);
    EXPECT_TRUE(Lookup_variable(0, "W"));
    EXPECT_EQ(Symbols.Current_operand.source_name, "_W");
}

// The message is only the inner text; Error_line wraps it into the full line, which must match
// exactly.
struct Operand_message_case {
    const char* text;
    const char* message;
};

TEST_F(Operand_classification_test, ReportsEachRefusedOperand) {
    // The largest bit is one below the width, so W.16, B.8 and D.32 are the first ones refused. A
    // sign is taken off before the digits are checked, so -$ is reported as '$'. Leftover text of
    // one or two characters (. or E3) gets the singular wording, three or more (..5 or EXP) the
    // plural.
    const Operand_message_case cases[] = {
        {"%102", "Not a Valid binary number"},
        {"W.16", "Bit value too large for variable W"},
        {"B.8", "Bit value too large for variable B"},
        {"D.32", "Bit value too large for variable D"},
        {"FLAG.1", "Variable FLAG.1 is already a BIT type"},
        {"K.1", "Cannot assign a bit to a Constant value"},
        {"B.HIGHBYTE", "Cannot extract a HIGHBYTE from a BYTE type Variable"},
        {"FLAG.LOWBYTE", "Cannot extract a LOWBYTE from a BIT type Variable"},
        {"W.HIGHWORD", "Cannot extract a HIGHWORD from a WORD type Variable"},
        {"B.LOWWORD", "Cannot extract a LOWWORD from a BYTE type Variable"},
        {"W.BYTE2", "Cannot extract BYTE2 from a variable type other than DWORD, or FLOAT"},
        {"W.BYTE3", "Cannot extract BYTE3 from a variable type other than DWORD, or FLOAT"},
        {"W.NIBBLE", "Unrecognised Extention to variable"},
        {"X", " Variable ' X ' not defined"},
        {"NOPE", " Variable ' NOPE ' not defined"},
        // A radix prefix alone is no number (it read as 0).
        {"$", "Number '$' has no digits"},
        {"%", "Number '%' has no digits"},
        {"0X", "Number '0X' has no digits"},
        {"0B", "Number '0B' has no digits"},
        {"-$", "Number '$' has no digits"},
        // A quote that closes no character, read as a word.
        {"\"", "Missing Quote"},
        {"\"\"", "Missing Quote"},
        {"\"AB", "Missing Quote"},
        // Two signs, and points that no suffix follows.
        {"--5", "Value Expected"},
        {"-~5", "Value Expected"},
        {"B..5", "Unrecognised characters ' ..5 '"},
        {"B.", "Unrecognised character ' . '"},
        {"PORTB..5", "Unrecognised characters ' ..5 '"},
        // An exponent only as an unsigned number after a number with a point.
        {"1E3", "Unrecognised character ' E3 '"},
        {"1.5E", "Unrecognised character ' E '"},
        {"1.5EXP", "Unrecognised characters ' EXP '"},
        {"1.5E3.5", "Unrecognised characters ' E3.5 '"},
        {"$1.5E3", "Unrecognised characters ' .5E3 '"},
    };
    for (const auto& c : cases) {
        // Rows share global state, so it is reset before each one. With 33 rows that each raise an
        // error, a running Error_count would leave the later rows with no recorded message.
        Lists.Message_list.clear();
        Compile.Error_count = 0;  // a compile records its first 21 errors only
        Source.Token_buffer.clear();
        test::Set_line("");
        Classify_operand(1, c.text);
        // An assertion rather than an expectation, because the next line reads element 0.
        ASSERT_EQ(Lists.Message_list.size(), 1u) << c.text;
        EXPECT_EQ(Lists.Message_list[0], Error_line(Error_text, c.message)) << c.text;
    }
}

// The record of a classified number keeps it as written, sign and all and
// past 32 bits whole, beside the value a statement takes (the assembler
// name); a named constant's record is its declared value.
TEST_F(Operand_classification_test, TheConstantRecordKeepsTheNumberAsWritten) {
    // The number is held in two forms. For -5, written stays -5 while as_number is the narrowed
    // 251; ~5 is already inverted in both, 250. Past 32 bits as_number keeps the low part:
    // 4294967336 is 2^32 + 40, so it gives 40 and past_32_bits is true.
    struct Case {
        const char* text;
        const char* assembler_name;
        int64_t written;
        uint32_t as_number;
        bool past_32_bits;
    } cases[] = {
        {"-5", "251", -5, 251, false},
        {"-300", "65236", -300, 65236, false},
        {"~5", "250", 250, 250, false},
        {"-70000", "-70000", -70000, 0u - 70000u, false},
        {"4294967295", "4294967295", 4294967295, 4294967295u, false},
        {"4294967336", "40", 4294967336, 40, true},
        {"$100000028", "40", 4294967336, 40, true},
        {"K", "7", 7, 7, false},
    };
    for (const auto& c : cases) {
        Classify_operand(1, c.text);
        EXPECT_EQ(Symbols.Current_operand.assembler_name, c.assembler_name) << c.text;
        const Operand_constant value = Constant_operand_value(Symbols.Current_operand);
        EXPECT_EQ(value.written, c.written) << c.text;
        // The sign comes from the written value, not from the top bit of as_number: 4294967295 is
        // not negative, though its 32 bits are all set.
        EXPECT_EQ(value.negative(), c.written < 0) << c.text;
        EXPECT_EQ(value.as_number(), c.as_number) << c.text;
        EXPECT_EQ(value.past_32_bits(), c.past_32_bits) << c.text;
    }
}

// Evaluate_constant works on bare text, without an operand record. In 12AB the value comes from
// the digits ahead of the first letter, giving 12.
TEST_F(Operand_classification_test, NumberTextsGiveTheirValue) {
    struct Case {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"$FF", 255},  {"0XFF", 255}, {"255", 255}, {"1000", 1000}, {"%0000000100000001", 257},
        {"$FFFFFFFF", 0xFFFFFFFFu},   {"12AB", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(Evaluate_constant(c.text), c.value) << c.text;
}

TEST_F(Operand_classification_test, NumberTextLongerThanThirtyNineCharactersIsAnError) {
    // The radix prefix counts towards the length: % and 39 digits make 40 characters, one too
    // many, and the result is 0. Below, % with 30 zeros and 8 ones makes exactly 39 and gives 255.
    const std::string long_text = "%" + std::string(39, '1');
    EXPECT_EQ(Evaluate_constant(long_text), 0u);
    ASSERT_EQ(Lists.Message_list.size(), 1u);
    EXPECT_NE(Lists.Message_list[0].find("too long"), std::string::npos) << Lists.Message_list[0];
    Lists.Message_list.clear();
    test::Set_line("");
    EXPECT_EQ(Evaluate_constant("%" + std::string(30, '0') + "11111111"), 255u) << "39 characters fit";
    EXPECT_EQ(Messages_text(), "");
}

// A built-in system name is declared by its first report-1 lookup before
// pass 4, and that lookup already describes the new entry.
TEST_F(Operand_classification_test, BuiltInNameIsDeclaredOnFirstUse) {
    // PP3 must be absent at the start, or the lookups below would prove nothing about declaring
    // it. The lookup with report 0 comes first because it must fail without adding the entry that
    // report 1 then adds.
    ASSERT_LT(Find_variable_entry("PP3"), 0);
    EXPECT_FALSE(Lookup_variable(0, "PP3"));
    EXPECT_TRUE(Lookup_variable(1, "PP3"));
    const auto& entry = test::Entry("PP3");
    EXPECT_EQ(entry.declaration_kind, Decl_system);
    EXPECT_EQ(entry.kind, Kind_byte);
    EXPECT_EQ(Symbols.Current_operand.assembler_name, "PP3");
    EXPECT_EQ(Symbols.Current_operand.kind, Kind_byte);
    const size_t count = Symbols.Variable_table.size();
    EXPECT_TRUE(Lookup_variable(1, "PP3"));
    EXPECT_EQ(Symbols.Variable_table.size(), count) << "declared once";

    // A name not looked up before is needed here, since PP3 is in the table by now and would be
    // found in pass 4 as well.
    Compile.Pass_number = 4;
    EXPECT_FALSE(Lookup_variable(1, "PP5")) << "pass 4 only finds names";
    EXPECT_LT(Find_variable_entry("PP5"), 0);
}

TEST_F(Operand_classification_test, VariableAddressKeepsTheCurrentOperand) {
    Classify_operand(1, "W.12");
    // A copy, not a reference: the address lookups could change the shared record, and a reference
    // would then compare it with itself. W.12 is chosen because its kind, name _WH and bit 4
    // differ from those of a plain variable.
    const Operand_record before = Symbols.Current_operand;
    EXPECT_EQ(Variable_address("STATUS"), 3);
    EXPECT_EQ(Variable_address("PORTB"), 6);
    // The source spelling W is accepted and resolves to the entry stored as _W.
    EXPECT_EQ(Variable_address("W"), test::Entry("_W").address);
    const auto& after = Symbols.Current_operand;
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.address, before.address);
    EXPECT_EQ(after.bit_number, before.bit_number);
    EXPECT_EQ(after.assembler_name, before.assembler_name);
}

TEST_F(Operand_classification_test, PortToTris) {
    EXPECT_EQ(Port_to_tris("GPIO"), "TRISB");
    EXPECT_EQ(Port_to_tris("PORTA"), "TRISA");
    EXPECT_EQ(Port_to_tris("PORTG"), "TRISG");
    EXPECT_EQ(Messages_text(), "");
    // An unknown port still yields a register name, TRISB, so the message is the only sign of the
    // error. The empty check above must come before this call, as messages accumulate.
    EXPECT_EQ(Port_to_tris("PORTH"), "TRISB");
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "Unknown PORT") + "\n");
}

TEST_F(Operand_classification_test, LabelsAreKindThreeAndNotPrefixed) {
    // Prefix_short_name consults this list: L is in it and stays bare, while Q, not a label,
    // becomes _Q. In A#0 only the part before the # counts as the name, so it is still one letter
    // and gets the underscore.
    Label_table.Names = {"L", "START"};
    Classify_operand(1, "START");
    EXPECT_EQ(Symbols.Current_operand.kind, Kind_label);
    EXPECT_EQ(Symbols.Current_operand.assembler_name, "START");
    EXPECT_EQ(Prefix_short_name("L"), "L") << "a one-letter label keeps its name";
    EXPECT_EQ(Prefix_short_name("Q"), "_Q");
    EXPECT_EQ(Prefix_short_name("A#0"), "_A#0");
    EXPECT_EQ(Prefix_short_name("AB"), "AB");
}

TEST_F(Operand_classification_test, SkipUnarySignConsumesMinusAndTilde) {
    // Blanks are skipped first, so the cursor ends at 3: two blanks and the sign, leaving X next.
    // Without a sign the function returns the character it met but does not consume it; for " Z"
    // the cursor stops at 1, still on Z.
    test::Set_line("  -X");
    EXPECT_EQ(Skip_unary_sign(), '-');
    EXPECT_EQ(Source.Current_line.cursor, 3u);
    test::Set_line(" ~Y");
    EXPECT_EQ(Skip_unary_sign(), '~');
    test::Set_line(" Z");
    EXPECT_EQ(Skip_unary_sign(), 'Z');
    EXPECT_EQ(Source.Current_line.cursor, 1u);
}

}  // namespace
}  // namespace quarlo
