// Macro table, macro headers and macro calls.
#include "statements/flow/Macros.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

using test::Statement_output_lines;
using test::Statement_output_text;
using test::Run_statement;
using test::Set_line;
using test::Start_dispatch_test;

// Feeds single statements to the dispatcher and compares the assembler lines and messages they
// leave in Lists. A macro must be in the table before its header or call is compiled, so
// Start_with_macros gathers names in pass 1 and carries the table into the pass under test. Tests
// that look at output lines mostly run in pass 4, and those that look for error messages mostly in
// pass 3. Headers and calls both work with 15 parameter fields, the unused ones filled with
// placeholder names or dots.
const char* const Local_lines =
    "\tLocal FLOAT=5,DWORD=4,WORD=1,BYTE=0,BIT=2,BYTE_ARRAY=20,WORD_ARRAY=21\n"
    "\tLocal BYTE_ARRAY_PTR=22,WORD_ARRAY_PTR=23\n"
    "\tLocal LABEL=3,NUM8=8,NUM16=16,NUM32=32";

// Starts pass `pass` with the macros known from pass 1 and a few variables.
void Start_with_macros(int pass, const std::vector<std::string>& macros = {"SHOW", "ADD2"}) {
    // Pass 1 comes first because that is when macro names are gathered. The finished table is then
    // copied aside, the later pass is started, and the copy is put back.
    Start_dispatch_test(14, 1);
    for (const auto& name : macros) Add_macro(name);
    const Macro_state table = Macros;
    Start_dispatch_test(14, pass);
    Macros = table;
    for (const char* line : {"BUF VAR BYTE[4]", "WIDE VAR WORD", "COUNT_A VAR BYTE"}) Run_statement(line);
    // The three declarations above may write lines of their own. Clearing both lists here lets a
    // test compare the whole output with what its one statement produced.
    Lists.Output_list.clear();
    Lists.Message_list.clear();
}

// The comma stands before each field except M@P1. Free_fields(3) therefore begins with ",M@P3" and
// can be appended straight to "P,Q", while Free_fields(1) can follow the word Macro.
std::string Free_fields(int from) {
    std::string text;
    for (int n = from; n <= 15; ++n) text += (n > 1 ? "," : "") + std::string("M@P") + std::to_string(n);
    return text;
}

TEST(Macros, AHeaderWithoutParametersFillsEveryField) {
    Start_with_macros(4);
    Run_statement("SHOW MACRO");
    EXPECT_EQ(Statement_output_text(), "SHOW\tMacro " + Free_fields(1) + "\n" + Local_lines);
    EXPECT_EQ(Settings.File_markers_flag, 0) << "no line labels inside a macro body";
}

TEST(Macros, AHeaderNamesItsParametersAndItsReturnType) {
    Start_with_macros(4);
    Run_statement("ADD2 MACRO P, Q \\ WORD");
    EXPECT_EQ(Statement_output_lines().at(0), "ADD2\tMacro P,Q" + Free_fields(3));
    // Last_macro_return_type speaks of the macro found last, so Find_macro goes before each read.
    // WORD gives 1, the same number as WORD=1 in Local_lines; the unknown type LONG gives 255 and
    // an error.
    Find_macro(0, "ADD2");
    EXPECT_EQ(Last_macro_return_type(), 1);
    Run_statement("ADD2 MACRO P \\ LONG");
    Find_macro(0, "ADD2");
    EXPECT_EQ(Last_macro_return_type(), 255);
    EXPECT_NE(test::Messages_text().find("Unrecognised MACRO return type. BYTE, WORD, or DWORD only"),
              std::string::npos);
}

TEST(Macros, SixteenParametersAreTooMany) {
    Start_with_macros(3);
    Run_statement("SHOW MACRO P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,P11,P12,P13,P14,P15,P16");
    EXPECT_NE(test::Messages_text().find("Macro parameter limit of 15 exceeded"), std::string::npos);
    // The same header runs again in pass 4: it must write nothing at all, not a header cut down to
    // 15 parameters.
    Start_with_macros(4);
    Run_statement("SHOW MACRO P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,P11,P12,P13,P14,P15,P16");
    EXPECT_EQ(Statement_output_text(), "");
}

// A call without arguments still passes 15 fields, each a dot.
const char* const Empty_invocation = "\tSHOW  .,.,.,.,.,.,.,.,.,.,.,.,.,.,.";

TEST(Macros, ACallWithoutArguments) {
    Start_with_macros(4);
    Run_statement("MACRO_PARAMS OFF");
    Run_statement("SHOW");
    EXPECT_EQ(Statement_output_text(), Empty_invocation);
    // A fresh start brings back the Variable lines that MACRO_PARAMS OFF suppressed. With no
    // arguments there is no PRM line, and the line with the return type and PRM_COUNT stands both
    // before and after the call.
    Start_with_macros(4);
    Run_statement("SHOW");
    EXPECT_EQ(Statement_output_text(), std::string("Variable SHOW_RETURN=0,PRM_COUNT=0\n") + Empty_invocation +
                                 "\nVariable SHOW_RETURN=0,PRM_COUNT=0");
}

// Each dot brings its own leading comma, so the result is appended to a list that already has at
// least one field.
std::string Dots(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += ",.";
    return text;
}

// One call and its expected parts. The fields listed plus free_fields always make 15:
// "PORTB,1,300" is three fields and leaves 12.
struct Call_case {
    const char* statement;
    const char* parameters;  // the parameter line
    const char* fields;      // the invocation's argument fields
    int free_fields;
};

TEST(Macros, ACallWritesItsArgumentsWithTheirTypes) {
    // The PRM numbers are the type codes of Local_lines. PORTB.1 takes two fields, a byte (0) and
    // a bit number (2); a text takes one 8-bit field per character; BUF without an index is passed
    // as a byte array pointer (22). A negative constant wraps in the smallest width that holds it:
    // -1 becomes 255, and -300 becomes 65536 - 300 = 65236.
    const Call_case cases[] = {
        {"SHOW PORTB.1, 300", "PRM_1=0,PRM_2=2,PRM_3=16", "PORTB,1,300", 12},
        {"SHOW \"AB\"", "PRM_1=8,PRM_2=8", "'A','B'", 13},
        {"SHOW \"HELLO\"", "PRM_1=8,PRM_2=8,PRM_3=8,PRM_4=8,PRM_5=8", "'H','E','L','L','O'", 10},
        {"SHOW -1", "PRM_1=8", "255", 14},
        {"SHOW -300", "PRM_1=16", "65236", 14},
        {"SHOW ~0", "PRM_1=8", "255", 14},
        {"SHOW 70000", "PRM_1=32", "70000", 14},
        {"SHOW BUF", "PRM_1=22", "BUF", 14},
        {"SHOW WIDE, COUNT_A", "PRM_1=1,PRM_2=0", "WIDE,COUNT_A", 13},
    };
    for (const auto& c : cases) {
        Start_with_macros(4);
        Run_statement(c.statement);
        const std::string parameters = std::string("Variable ") + c.parameters;
        // Each PRM entry has one equals sign and "Variable " has none, so counting the signs gives
        // the value expected in PRM_COUNT.
        const int count = static_cast<int>(std::count(parameters.begin(), parameters.end(), '=') );
        const std::string ret = "Variable SHOW_RETURN=0,PRM_COUNT=" + std::to_string(count);
        // The two Variable lines stand before the call and again after it in reverse order, with
        // the invocation in the middle.
        const std::vector<std::string> expected = {parameters, ret,
                                                   std::string("\tSHOW ") + c.fields + Dots(c.free_fields), ret,
                                                   parameters};
        EXPECT_EQ(Statement_output_lines(), expected) << c.statement;
    }
}

TEST(Macros, ACallThatDeliversAValueNamesItsDestination) {
    Start_with_macros(4);
    Set_line("ADD2 5");
    // Compile_macro_call is entered here without the dispatcher, so the test must place the cursor
    // itself: 4 is the position just behind the name ADD2, where the arguments begin.
    Source.Current_line.cursor = 4;
    Compile_macro_call(1, "ADD2", Kind_word, "WIDE", 0);
    EXPECT_EQ(Statement_output_lines().at(1), "Variable RETURN_TYPE=1,RETURN_VAR=WIDE,ADD2_RETURN=1,PRM_COUNT=1");
    // Without this the second call's lines would be added behind the first's, and at(1) would read
    // the first call's return line again.
    Lists.Output_list.clear();
    Set_line("ADD2 5");
    Source.Current_line.cursor = 4;
    // A bit destination needs one entry more than a word: RETURN_BITNUM carries the bit number 3
    // beside the name FLAGS.
    Compile_macro_call(1, "ADD2", Kind_bit, "FLAGS", 3);
    EXPECT_EQ(Statement_output_lines().at(1),
              "Variable RETURN_TYPE=2,RETURN_VAR=FLAGS,RETURN_BITNUM=3,ADD2_RETURN=1,PRM_COUNT=1");
}

TEST(Macros, AnArgumentListStopsAtAKeyword) {
    Start_with_macros(4);
    Set_line("SHOW 1 THEN GOTO X");
    Source.Current_line.cursor = 4;
    Compile_macro_call(0, "SHOW", 0, "", 0);
    // Index 2 is the invocation, after the parameter line and the return line.
    EXPECT_EQ(Statement_output_lines().at(2), "\tSHOW 1" + Dots(14));
    // The cursor is left on the blank before THEN, so the code that compiles the IF can go on from
    // there.
    EXPECT_EQ(Source.Current_line.upper.substr(Source.Current_line.cursor, 5), " THEN");
}

TEST(Macros, SixteenArgumentsAreTooMany) {
    Start_with_macros(3);
    Run_statement("SHOW 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_NE(test::Messages_text().find("Macro parameter limit of 15 exceeded"), std::string::npos);
}

TEST(Macros, FloatConstantsAreRefused) {
    Start_with_macros(3);
    Run_statement("SHOW 1.5");
    EXPECT_NE(test::Messages_text().find("Floating point constant values not supported in macros"),
              std::string::npos)
        << test::Messages_text();
}

TEST(Macros, TheTableHoldsTwoHundredMacros) {
    Start_dispatch_test(14, 1);
    // M0 to M199 take the 200 places and M200 is refused without growing the table; its error is
    // expected later, in pass 3.
    for (int i = 0; i < 201; ++i) Add_macro("M" + std::to_string(i));
    EXPECT_EQ(Macros.Macro_table.size(), 200u);
    EXPECT_EQ(Find_macro(0, "M0"), 0) << "pass 1 never finds a macro";
    Compile.Pass_number = 3;
    EXPECT_EQ(Find_macro(0, "M199"), 1);
    EXPECT_EQ(Find_macro(0, "M200"), 1) << "a name refused for the limit is read as a macro's, its call passed over";
    Add_macro("M200");
    EXPECT_NE(test::Messages_text().find("Too many macros: 'M200' is beyond the limit of 200"), std::string::npos)
        << "the 201st macro is an error, not silently dropped";
    // Treats what follows as a new source line, after the error for M200, so the missing macro
    // gets its own report.
    Compile.Line_error_flag = 0;
    EXPECT_EQ(Find_macro(1, "NOPE"), 0);
    EXPECT_NE(test::Messages_text().find("Macro 'NOPE' not found"), std::string::npos);
}

// The assembler expands a body at every call: each label the compiler
// makes there (an IF's, a comparison's with an instruction on its line) is
// declared local to the macro just before its line, and only there.
TEST(Macros, LabelsTheCompilerMakesInABodyAreLocalToTheMacro) {
    Start_with_macros(4);
    Run_statement("DEEP VAR DWORD");
    Run_statement("SHOW MACRO");
    // The header's own output contains lines that begin with a tab and Local, which the loop below
    // would count as labels.
    Lists.Output_list.clear();
    // Three comparisons of different widths, BYTE, WORD and DWORD, since each width may need
    // labels of its own.
    Run_statement("IF COUNT_A = 1 THEN COUNT_A = 2");
    Run_statement("IF WIDE > 1000 THEN COUNT_A = 3");
    Run_statement("IF DEEP = 100000 THEN COUNT_A = 4");
    const auto body = Statement_output_lines();
    int locals = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (!body[i].starts_with("\tLocal ")) continue;
        ++locals;
        // The prefix, a tab, "Local" and a blank, is 7 characters long, so the rest is the label.
        const std::string label = body[i].substr(7);
        EXPECT_EQ(label.find_first_of(" \t"), std::string::npos) << "a Local line names the label alone: " << body[i];
        ASSERT_LT(i + 1, body.size());
        // The label must be the whole line or be followed by a blank or tab. A bare prefix test
        // would also accept a longer label that merely starts with the same characters.
        EXPECT_TRUE(body[i + 1] == label || body[i + 1].starts_with(label + " ") ||
                    body[i + 1].starts_with(label + "\t"))
            << "the Local line stands right before its label: " << body[i] << " / " << body[i + 1];
    }
    // Counts from the other side: lines that start in the first column and contain @, without the
    // equ lines, which define values. Equal counts mean that no label is left without its Local
    // line.
    int labels = 0;
    for (const auto& line : body)
        if (!line.empty() && line[0] != '\t' && line[0] != ' ' && line.find('@') != std::string::npos &&
            line.find(" equ ") == std::string::npos)
            ++labels;
    // Keeps the comparison from passing on an output with no labels at all, where both counts
    // would be 0.
    EXPECT_GE(locals, 2);
    EXPECT_EQ(locals, labels) << test::Statement_output_text();
    Run_statement("ENDM");
    Lists.Output_list.clear();
    Run_statement("IF COUNT_A = 1 THEN COUNT_A = 2");
    EXPECT_EQ(Statement_output_text().find("Local"), std::string::npos) << "no Local line outside a body";
}

TEST(Macros, AMacroWithAVariableNameIsReported) {
    Start_with_macros(3, {"TOTAL"});
    // The order matters: TOTAL is already a macro from pass 1, then becomes a variable, and the
    // clash is looked for when the macro is met again in pass 3.
    test::Compile_declaration("TOTAL VAR BYTE");
    Add_macro("TOTAL");
    EXPECT_NE(test::Messages_text().find("Duplicate MACRO and VARIABLE name found 'TOTAL' "), std::string::npos)
        << test::Messages_text();
}

}  // namespace
}  // namespace quarlo
