// VAR, CON, DIM and SYMBOL, and the aliases they make.
#include "dispatch/Declaration_statements.h"

#include <gtest/gtest.h>

#include <span>

#include "Symbol_test_support.h"
#include "expressions/Expression_compiler.h"

namespace quarlo {
namespace {

using test::Compile_declaration;
using test::Entry;
using test::Messages_text;

// SetUp runs before each TEST_F body, so a test starts with W, D, B and FL as storage for aliases
// or as names already taken, and with K = 3 as a value or a bit number. A test that needs another
// device resets the symbols first, which drops these declarations too.
class Declaration_statements_test : public ::testing::Test {
protected:
    void SetUp() override {
        // A one-letter name is stored with an underscore, so W becomes _W, while FL keeps its
        // spelling. The higher bytes have entries of their own with one H more per byte: D has _D,
        // _DH, _DHH and _DHHH from low to high.
        test::Start_with_declarations({"W VAR WORD", "D VAR DWORD", "B VAR BYTE", "FL VAR FLOAT", "K CON 3"});
    }
};

// base is the stored name of the byte where the alias begins, so it already contains the byte
// offset. bit counts from 0 inside that byte and is 0 for an alias that is no bit.
struct Alias_case {
    const char* line;
    const char* name;  // as stored
    int32_t kind;
    const char* base;
    int32_t bit;
};

TEST_F(Declaration_statements_test, AliasesNameTheirStorage) {
    // A bit number splits into a byte and a bit within it: W.9 is 8 + 1, so bit 1 of _WH, and D.20
    // is 2 * 8 + 4, so bit 4 of _DHH. In W.K the constant gives the number, 3. B.WORD casts
    // upwards and still begins at _B.
    const Alias_case cases[] = {
        {"WB VAR W.HIGHBYTE", "WB", Kind_byte, "_WH", 0},
        {"DHB VAR D.HIGHBYTE", "DHB", Kind_byte, "_DHHH", 0},
        {"D1 VAR D.BYTE1", "D1", Kind_byte, "_DH", 0},
        {"D2 VAR D.BYTE2", "D2", Kind_byte, "_DHH", 0},
        {"DL VAR D.LOWWORD", "DL", Kind_word, "_D", 0},
        {"DHW VAR D.HIGHWORD", "DHW", Kind_word, "_DHH", 0},
        {"SYMBOL WC = B.WORD", "WC", Kind_word, "_B", 0},
        {"F9 VAR W.9", "F9", Kind_bit, "_WH", 1},
        {"PB0 VAR PORTB.0", "PB0", Kind_bit, "PORTB", 0},
        {"D20 CON D.20", "D20", Kind_bit, "_DHH", 4},
        {"SYMBOL WK = W.K", "WK", Kind_bit, "_W", 3},
        {"DIM DX AS D.BYTE3", "DX", Kind_byte, "_DHHH", 0},
        {"DIM DY AS W.2", "DY", Kind_bit, "_W", 2},
        {"DIM DZ AS W", "DZ", Kind_word, "_W", 0},
        {"SYMBOL S1 = PORTB.0", "S1", Kind_bit, "PORTB", 0},
        {"SYMBOL S2 = W.LOWBYTE", "S2", Kind_byte, "_W", 0},
        {"SYMBOL S3 W", "S3", Kind_word, "_W", 0},
        {"BA VAR B", "BA", Kind_byte, "_B", 0},
        {"WA CON W", "WA", Kind_word, "_W", 0},
    };
    const int32_t bytes = Symbols.User_variable_bytes;
    // The rows build up in one symbol table, so each needs a name of its own, and the checks after
    // the loop use DZ, DL and DHW made here.
    for (const auto& c : cases) {
        Compile_declaration(c.line);
        const auto& entry = Entry(c.name);
        EXPECT_EQ(entry.declaration_kind, Decl_alias) << c.line;
        EXPECT_EQ(entry.kind, c.kind) << c.line;
        EXPECT_EQ(entry.base_name, c.base) << c.line;
        EXPECT_EQ(entry.bit_number, c.bit) << c.line;
    }
    EXPECT_EQ(Messages_text(), "");
    EXPECT_EQ(Symbols.User_variable_bytes, bytes) << "aliases take no RAM";
    // The parts of a WORD alias.
    EXPECT_EQ(Entry("DZH").base_name, "_WH");
    // No row declares DZH: a WORD alias also makes an entry for its high byte. For DL that is the
    // second byte of D, and for DHW, which begins at _DHH, the fourth.
    EXPECT_EQ(Entry("DZH").kind, Kind_byte);
    EXPECT_EQ(Entry("DLH").base_name, "_DH") << "LOWWORD";
    EXPECT_EQ(Entry("DHWH").base_name, "_DHHH") << "HIGHWORD";
}

// VAR of a DWORD, a FLOAT or a WORD array makes the alias, as CON and DIM do.
TEST_F(Declaration_statements_test, VarOfDwordFloatOrWordArrayMakesTheAlias) {
    Compile_declaration("ARR VAR WORD[4]");
    Compile_declaration("DAL VAR D");
    Compile_declaration("FA VAR FL");
    Compile_declaration("AA VAR ARR");
    EXPECT_EQ(Messages_text(), "");
    EXPECT_EQ(Entry("DAL").kind, Kind_dword);
    EXPECT_EQ(Entry("DAL").base_name, "_D");
    EXPECT_EQ(Entry("DALHHH").base_name, "_DHHH");
    EXPECT_EQ(Entry("FA").kind, Kind_float);
    EXPECT_EQ(Entry("FAHH").base_name, "FLHH") << "FL is two letters: no prefix";
    EXPECT_EQ(Entry("AA").kind, Kind_word_array);
    EXPECT_EQ(Entry("AA").base_name, "ARR");
    // For an array bit_number holds the number of elements, not a bit, and the alias has to carry
    // it over from ARR.
    EXPECT_EQ(Entry("AA").bit_number, 4);
}

// A constant has no storage to name: its entry keeps the value as text in base_name, and base is
// compared with that.
struct Constant_case {
    const char* line;
    const char* name;
    int32_t kind;
    const char* base;
};

// Compiles each case's line and checks the constant's kind and value text.
void Expect_constants(std::span<const Constant_case> cases) {
    // Messages are not looked at here, so the callers check Messages_text afterwards. The rows run
    // in order in one symbol table, which lets a later row use a constant made by an earlier one.
    for (const auto& c : cases) {
        Compile_declaration(c.line);
        const auto& entry = Entry(c.name);
        EXPECT_EQ(entry.kind, c.kind) << c.line;
        EXPECT_EQ(entry.base_name, c.base) << c.line;
    }
}

// A float value makes a float constant, an integer value an integer one.
TEST_F(Declaration_statements_test, ConstantKindFollowsItsValue) {
    // X has to stand before HALF, which copies its 1.5. A constant given as the value passes on
    // its kind and text, so KK gets "3". VAR and DIM with a number in place of a type make a
    // constant too.
    const Constant_case cases[] = {
        {"X CON 1.5", "_X", Kind_float_constant, "1.5"},
        {"Y CON 5", "_Y", Kind_constant, "5"},
        {"Z VAR 2.5", "_Z", Kind_float_constant, "2.5"},
        {"V VAR 7", "_V", Kind_constant, "7"},
        {"KK CON K", "KK", Kind_constant, "3"},
        {"HALF CON X", "HALF", Kind_float_constant, "1.5"},
        {"DIM P AS 3.25", "_P", Kind_float_constant, "3.25"},
        {"DIM Q AS 40", "_Q", Kind_constant, "40"},
        {"DIM R AS -2", "_R", Kind_constant, "-2"},
        {"SYMBOL S = 3.5", "_S", Kind_float_constant, "3.5"},
        {"SYMBOL T = 9", "_T", Kind_constant, "9"},
        {"SYMBOL U = K", "_U", Kind_constant, "3"},
        {"KL CON 1000 NO_LIST", "KL", Kind_constant, "1000"},
    };
    Expect_constants(cases);
    EXPECT_EQ(Messages_text(), "");
    // The first entry of a float constant keeps the whole number, 1, rather than the first encoded
    // byte, 127. The later encoded bytes are in the entries with an H, so _XH is the second of the
    // four.
    EXPECT_EQ(Entry("_X").address, 1) << "the integer part";
    EXPECT_EQ(Entry("_XH").address, 64) << "1.5 encodes as 127, 64, 0, 0";
    EXPECT_EQ(Entry("_Y").declaration_kind, Decl_constant);
    EXPECT_EQ(Entry("KL").declaration_kind, Decl_no_list_constant);
    // 1000 is 3 * 256 + 232, so the high byte is 3.
    EXPECT_EQ(Entry("KLH").address, 3);
    EXPECT_EQ(Entry("_R").address, -2);
}

// The same statements with the expression compiler's evaluators and pre-scan.
TEST_F(Declaration_statements_test, ConstantExpressionsThroughTheExpressionCompiler) {
    Install_expression_services();
    // One float operand makes the result a float: 2.5*2 is stored as 5.0, not 5. Between two
    // integers the division drops the remainder, so 9/2 gives 4. K is 3 from SetUp, so (K*4) is
    // 12.
    const Constant_case cases[] = {
        {"X CON 1.5", "_X", Kind_float_constant, "1.5"},
        {"Y CON 2+3", "_Y", Kind_constant, "5"},
        {"Z CON (K*4)", "_Z", Kind_constant, "12"},
        {"V VAR 7 - 2", "_V", Kind_constant, "5"},
        {"DIM P AS 2.5*2", "_P", Kind_float_constant, "5.0"},
        {"DIM Q AS (K+1)", "_Q", Kind_constant, "4"},
        {"SYMBOL S = 0.1", "_S", Kind_float_constant, "0.1"},
        {"SYMBOL T = 9/2", "_T", Kind_constant, "4"},
    };
    Expect_constants(cases);
    EXPECT_EQ(Messages_text(), "");
    // 0.1 has no exact binary form, so its last byte is rounded up from 204 to 205. The second and
    // the last byte together check the byte order and the rounding.
    EXPECT_EQ(Entry("_SH").address, 76) << "0.1 encodes as 123, 76, 204, 205";
    EXPECT_EQ(Entry("_SHHH").address, 205);
}

TEST_F(Declaration_statements_test, DimDeclaresEachItem) {
    // An item without AS becomes a BYTE, or a BYTE array when it has a size. The AS of a later
    // item does not reach back: H1 AS BIT leaves G1 a BYTE array.
    Compile_declaration("DIM A1 AS BYTE, B1 AS WORD, C1[4] AS BYTE, E1, G1[2], H1 AS BIT, J1[3] AS WORD");
    EXPECT_EQ(Messages_text(), "");
    EXPECT_EQ(Entry("A1").kind, Kind_byte);
    EXPECT_EQ(Entry("B1").kind, Kind_word);
    EXPECT_EQ(Entry("C1").kind, Kind_byte_array);
    EXPECT_EQ(Entry("C1").bit_number, 4);
    EXPECT_EQ(Entry("E1").kind, Kind_byte);
    EXPECT_EQ(Entry("G1").kind, Kind_byte_array);
    EXPECT_EQ(Entry("H1").kind, Kind_bit);
    EXPECT_EQ(Entry("J1").kind, Kind_word_array);
    Compile_declaration("DIM X2");
    EXPECT_EQ(Entry("X2").kind, Kind_byte);
}

struct Error_case {
    const char* line;
    uint8_t code;
    std::string text;
};

TEST_F(Declaration_statements_test, EachRefusalHasItsMessage) {
    // A WORD array stops at 128 elements and a BYTE array at 256, which is the same 256 bytes.
    // Duplicates quote the name as written, while the SYMBOL errors for B.8 and W.16 quote the
    // stored one. VAR and DIM word the refusal of a FLOAT array differently, so both are listed.
    const Error_case cases[] = {
        {"N1 CON", Error_text, "Missing Constant value"},
        {"N2 CON -5", Error_text, "Constant declaration missing"},
        {"N3 CON NOWHERE", Error_text, " Variable ' NOWHERE ' not defined"},
        {"W CON 5", Error_text, "Duplicate Variable 'W' "},
        // A one-letter variable declared twice is named as written, never by
        // the assembler's form of its name ("_B").
        {"DIM B AS BYTE", Error_text, "Duplicate Variable 'B' "},
        {"DIM W AS WORD", Error_text, "Duplicate Variable 'W' "},
        {"DIM D AS DWORD", Error_text, "Duplicate Variable 'D' "},
        {"DIM B AS FLOAT", Error_text, "Duplicate Variable 'B' "},
        {"DIM B[4] AS BYTE", Error_text, "Duplicate Variable 'B' "},
        {"DIM W[4] AS WORD", Error_text, "Duplicate Variable 'W' "},
        {"B VAR BYTE", Error_text, "Duplicate Variable 'B' "},
        {"FL VAR WORD", Error_text, "Duplicate Variable 'FL' "},
        {"N4 VAR", Error_text, "Missing Variable name"},
        {"N5 VAR BYTE[300]", Error_text, "Too many elements in BYTE array 'N5' declaration. Maximum value is 256"},
        {"N6 VAR WORD[129]", Error_text, "Too many elements in WORD array 'N6' declaration. Maximum value is 128"},
        {"N7 VAR BYTE[0]", Error_text, "Too few elements in BYTE array 'N7' declaration. Minimum value is 1"},
        {"N8 VAR WORD[0]", Error_text, "Too few elements in WORD array 'N8' declaration. Minimum value is 1"},
        {"N9 VAR BYTE[4", Error_close_bracket, ""},
        {"NA VAR DWORD[2]", Error_text, "DWORD arrays not implemented yet. Hopefully, in the next release"},
        {"NB VAR FLOAT[2]", Error_text, "FLOAT arrays not implemented yet."},
        {"NC VAR BIT[2]", Error_text, "BIT arrays are not supported in this version of the compiler"},
        {"ND VAR B.HIGHBYTE", Error_text, "Cannot extract a HIGHBYTE from a BYTE type Variable"},
        {"NE VAR W.16", Error_text, "Bit value too large for variable W.16"},
        {"NF VAR D.BYTE9", Error_text, "Unrecognised Extention to variable"},
        {"DIM G2 = 5", Error_text, "DIM statement requires an AS directive"},
        {"DIM G3[0] AS BYTE", Error_text, "Too few elements in ARRAY 'G3' Declaration. Minimum value is 1"},
        {"DIM G4[B] AS BYTE", Error_value_missing, ""},
        {"DIM G5[2 AS BYTE", Error_close_bracket, ""},
        {"DIM G6[300] AS BYTE", Error_text, "Too many elements in BYTE array 'G6' declaration. Maximum value is 256"},
        {"DIM G7[2] AS DWORD", Error_text, "DWORD arrays not implemented yet. Hopefully, in the next release"},
        {"DIM G8[2] AS FLOAT", Error_text, "FLOAT arrays not implemented."},
        {"DIM G9[2] AS BIT", Error_text, "BIT arrays not supported in this version of the compiler"},
        {"DIM GA AS NOWHERE", Error_text, "Variable type declaration missing or incorrect"},
        {"DIM PRINT AS BYTE", Error_protected_keyword, "PRINT"},
        {"DIM", Error_text, "Missing Variable name"},
        {"SYMBOL", Error_text, "Missing Alias name"},
        {"SYMBOL GOTO = 5", Error_protected_keyword, "GOTO"},
        {"SYMBOL W = 5", Error_text, "Duplicate Declaration 'W' "},
        {"SYMBOL SB = B.8", Error_text, "Variable '_B' Only has 8-bits"},
        {"SYMBOL SC = W.16", Error_text, "Variable '_W' Only has 16-bits"},
        {"SYMBOL SD = K.1", Error_text, "Cannot assign a bit to a constant declaration"},
        {"SYMBOL SE = D.40", Error_text, "Bit out of range. Only 0 to 31 allowed"},
        {"SYMBOL SF = W.BYTE2", Error_text, "Only DWORD or FLOAT type variables contain a 3rd BYTE"},
        {"SYMBOL SG = W.BYTE3", Error_text, "Only DWORD or FLOAT type variables contain a 4th BYTE"},
        {"SYMBOL SH = W.HIGHWORD", Error_text, "Cannot extract a HIGHWORD from a WORD type Variable"},
        {"SYMBOL SI = K.WORD", Error_text, "Cannot cast a WORD from a Numeric Constant"},
        {"SYMBOL SJ = NOWHERE", Error_text, " Variable ' NOWHERE ' not defined"},
        {"SYMBOL SK = W.STATUS", Error_text, "Cannot Assign a VARIABLE to a BIT type variable"},
        {"SYMBOL SL = W.B", Error_text, "Bit number out of range! Only (0 to 31) allowed"},
        {"SYMBOL SM = W.NOWHERE", Error_text, " Variable ' NOWHERE ' not defined"},
    };
    for (const auto& c : cases) {
        Lists.Message_list.clear();
        // The table has more than 21 rows, so without this reset the later refusals would go
        // unrecorded and fail the size check.
        Compile.Error_count = 0;  // a compile records at most 21 errors
        Compile_declaration(c.line);
        // ASSERT rather than EXPECT, because the next line reads element 0 and an empty list has
        // none.
        ASSERT_EQ(Lists.Message_list.size(), 1u) << c.line << "\n" << Messages_text();
        EXPECT_EQ(Lists.Message_list[0], Error_line(c.code, c.text)) << c.line;
    }
}

TEST_F(Declaration_statements_test, LabelsAndLabelAliases) {
    // The label is put into the table by hand, since no START: line is compiled here.
    Label_table.Names = {"START"};
    Compile_declaration("LEAP CON START");
    EXPECT_EQ(Entry("LEAP").kind, Kind_label);
    EXPECT_EQ(Entry("LEAP").base_name, "START");
    Compile_declaration("SYMBOL GO2 = START");
    EXPECT_EQ(Entry("GO2").kind, Kind_label);
    // Stands for a label in front of the statement on the same line. It is set once and serves
    // both refusals, DIM and SYMBOL.
    Line_compiler.Label_on_line_flag = 1;
    Compile_declaration("DIM L1 AS BYTE");
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "Label not allowed along side DIM statement") + "\n");
    Lists.Message_list.clear();
    Compile_declaration("SYMBOL L2 = 1");
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "Labels not allowed with SYMBOL statement") + "\n");
}

TEST_F(Declaration_statements_test, TwelveBitCoreRefusesDimFloatAndDword) {
    // SetUp has declared a DWORD and a FLOAT, the very types this core refuses, so the symbols are
    // reset before the 12-bit device is loaded.
    test::Reset_symbol_state();
    test::Load_device("12F509", 3);
    Compile_declaration("DIM F1 AS FLOAT");
    EXPECT_EQ(Messages_text(), Error_line(Error_not_12bit, "FLOAT variables") + "\n");
    Lists.Message_list.clear();
    Compile_declaration("DIM F2 AS DWORD");
    EXPECT_EQ(Messages_text(), Error_line(Error_not_12bit, "DWORD variables") + "\n");
}

// Names the assembler reads as its own instructions, pseudo-instructions or
// directives would not assemble: they are refused on their line, by the core
// the device has (ADDLW is no 12-bit instruction, so a 12-bit program may
// use the name).
TEST_F(Declaration_statements_test, NamesTheAssemblerTakesAsItsOwnAreRefused) {
    // The names cover pseudo-instructions (SKPZ), instructions (MOVWF) and directives (ENDW), and
    // the rows go through DIM, CON, VAR and SYMBOL, since the check must hold whichever statement
    // makes the name.
    for (const char* line : {"DIM SKPZ AS BYTE", "BC CON 5", "MOVWF VAR WORD", "SYMBOL RETFIE = 5",
                             "DIM ENDW AS BYTE", "DIM ADDLW AS BYTE", "DIM __CONFIG AS BYTE"}) {
        Lists.Message_list.clear();
        Compile_declaration(line);
        EXPECT_NE(Messages_text().find("is a PROTECTED keyword"), std::string::npos) << line;
    }
    test::Reset_symbol_state();
    test::Load_device("12F509", 3);
    Lists.Message_list.clear();
    Compile_declaration("DIM ADDLW AS BYTE");
    // B is a branch pseudo-instruction of the assembler as well, yet it is accepted: a one-letter
    // name is stored as _B, which does not clash.
    Compile_declaration("DIM B AS BYTE");
    EXPECT_EQ(Messages_text(), "");
    Compile_declaration("DIM TRIS AS BYTE");
    EXPECT_NE(Messages_text().find("'TRIS' is a PROTECTED keyword"), std::string::npos);
}

// In pass 4 every name exists already: nothing is made and nothing said.
TEST_F(Declaration_statements_test, PassFourDeclaresNothingAgain) {
    // Both names are made before the pass number changes. Declared again outside pass 4 they would
    // be refused as duplicates.
    Compile_declaration("NEWVAR VAR BYTE");
    Compile_declaration("NEWCON CON 5");
    const size_t count = Symbols.Variable_table.size();
    Compile.Pass_number = 4;
    for (const char* line : {"NEWVAR VAR BYTE", "NEWCON CON 5", "SYMBOL NEWCON = 5", "W VAR WORD"})
        Compile_declaration(line);
    EXPECT_EQ(Symbols.Variable_table.size(), count);
    EXPECT_EQ(Messages_text(), "");
}

// A declaration followed by another statement on its line leaves the cursor
// on the ":" in every pass, so the line compiler reads the next statement.
TEST_F(Declaration_statements_test, NextStatementOnTheLineIsReachedInEveryPass) {
    // The declarations end in different ways: an address after AT, a size in brackets, NO_LIST, a
    // part of a variable. Those words have to be read to the end even when nothing is declared, or
    // the cursor would stop short of the colon.
    const char* lines[] = {"NA VAR BYTE AT 40 : NA = 1", "NB VAR BYTE[4] : NB[0] = 1", "NC CON 5 : NC = 1",
                           "ND VAR WORD NO_LIST : ND = 1", "NE VAR W.HIGHBYTE : NE = 1",
                           "NF CON 1000 NO_LIST : NF = 1", "SYMBOL NG = W.LOWBYTE : NG = 1"};
    // The order matters: pass 3 makes the names, and pass 4 then meets them in the same table as
    // existing ones.
    for (int pass : {3, 4}) {
        Compile.Pass_number = pass;
        for (const char* line : lines) {
            Compile_declaration(line);
            EXPECT_EQ(Peek_char(), ':') << "pass " << pass << ": " << line;
        }
    }
    EXPECT_EQ(Messages_text(), "");
}

}  // namespace
}  // namespace quarlo
