// The statement dispatcher: which row a word reaches, the pass gate, the
// core refusals, the prologues and the DATA end label.
#include "dispatch/Dispatch_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>

#include "source/Keyword_table.h"

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

using test::Messages_of_passes_3_and_4;
using test::Statement_output_lines;
using test::Statement_output_text;
using test::Run_statement;
using test::Start_dispatch_test;

// The keywords that begin no statement: they stand inside one (TO, THEN,
// AS-types, the device description of a device file, the assembler's own
// directives) or in an expression (the function words, class 1).
constexpr std::string_view Words_inside_statements[] = {
    "ENDASM", "TO", "STEP", "THEN", "DEVICE", "ON_INTERRUPT", "ON_LOW_INTERRUPT", "LOCAL", "VAR", "BYTE", "WORD",
    "BIT", "FLOAT", "DWORD", "RAM_BANK", "RES", "EQU", "DT", "DW", "DC", "DB", "UPPER", "BANKSEL",
    "BANKISEL", "CBLOCK", "CODE", "CONSTANT", "DA", "ERRORLEVEL", "EXPAND", "IDATA", "PAGE", "PAGESEL", "UDATA",
    "WSAVE", "SSAVE", "PSAVE", "FSRSAVE",
};

// A keyword added to the table either reaches a row of the dispatcher or is
// a word that begins no statement; nothing falls to the assignment path
// unnoticed. (DEVICE and the two interrupt words are taken before the rows.)
TEST(Dispatch_table, EveryKeywordReachesARowOrBeginsNoStatement) {
    // The set-up empties the macro table, so no keyword can reach the macro row by also being a
    // macro name.
    Start_dispatch_test(14, 2);
    const std::set<std::string_view> inside(std::begin(Words_inside_statements), std::end(Words_inside_statements));
    for (const Keyword_entry& entry : Keyword_table) {
        // Table entries without a word are skipped, and so is each word with a row. What is left
        // has row 0, the assignment path, and must be excused by its class or by the list.
        if (entry.word.empty() || Dispatch_row_of(entry.word) != 0) continue;
        const bool expression_word = entry.word_class == Keyword_function;
        // EXPECT lets the loop go on after a failure, so one run names every stray keyword.
        EXPECT_TRUE(expression_word || inside.contains(entry.word))
            << entry.word << " (class " << int(entry.word_class) << ") reaches no row of the dispatcher";
    }
    // The check the other way round keeps the list honest: a word that has left the keyword table
    // (code -1) or has since gained a row fails here, so the list cannot hide a later mistake.
    for (std::string_view word : Words_inside_statements) {
        EXPECT_NE(Keyword_code_of(word), -1) << word << " is no keyword: take it off the list";
        EXPECT_EQ(Dispatch_row_of(word), 0) << word << " reaches a row: take it off the list";
    }
}

// The rows are plain numbers, so a row inserted into the dispatcher means raising the expected
// number of each case behind it.
struct Route_case {
    const char* word;
    int row;  // 0: the assignment path
    const char* why;
};

TEST(Dispatch_table, RoutesEachWordToItsRow) {
    Start_dispatch_test(14, 2);
    // Many cases sit on the border between two rows, where a range that is off by one shows: #ENDW
    // gives 138 and MOVLW 139, LJUMP gives 139 and NUM_WREG 140, DWORD_BIT gives 140 and DJNZ 141.
    // A synonym must give the row of its main word.
    const Route_case cases[] = {
        {"ON_SOFT_INTERRUPT", 1, "first row"},
        {"RESUME", 5, "keyword row"},
        {"DE", 5, "shares RESUME's code"},
        {"SIN", 134, "shares REPEAT's code"},
        {"COS", 9, "shares UNTIL's code"},
        {"DT", 0, "ENABLE is compared as text, so its synonyms are assignments"},
        {"DW", 0, "ENABLE is compared as text, so its synonyms are assignments"},
        {"LCDOUT", 96, "synonym of PRINT"},
        {"PAUSE", 69, "synonym of DELAYMS"},
        {"PAUSEUS", 70, "synonym of DELAYUS"},
        {"SERIN2", 123, "synonym of SERIN"},
        {"SHIFTOUT", 120, "synonym of SHOUT"},
        {"INCREMENT", 84, "synonym of INC"},
        {"DECREMENT", 26, "synonym of DEC"},
        {"ADCIN", 21, "synonym of ADIN"},
        {"XTAL", 16, "DECLARE option alone"},
        {"BANKA_END", 16, "DECLARE option alone, no keyword"},
        {"SIGNED_DWORD_TERMS", 0, "needs DECLARE"},
        {"DECLARE", 15, "DECLARE"},
        {"HBUSACK", 36, "last bus primitive"},
        {"I2CWRITE", 39, "refused row"},
        {"GOTO", 75, "flow statement"},
        {"ASM", 27, "ASM block"},
        {"ASM-", 27, "ASM block"},
        {"#ENABLE", 136, "directive"},
        {"#ENDW", 138, "last # directive"},
        {"MOVLW", 139, "mnemonic"},
        {"LJUMP", 139, "last mnemonic"},
        {"NUM_WREG", 140, "conversion macro"},
        {"DWORD_BIT", 140, "last conversion macro"},
        {"DJNZ", 141, "decrement and jump"},
        {"IJC", 141, "last row"},
        {"TO", 0, "reserved words go to the assignment, which refuses them"},
        {"GETBIT", 0, "function word"},
        {"COUNTER_VALUE", 0, "plain name"},
    };
    for (const auto& c : cases) EXPECT_EQ(Dispatch_row_of(c.word), c.row) << c.word << ": " << c.why;
}

TEST(Dispatch_table, AMacroNameTakesTheMacroRow) {
    Start_dispatch_test(14, 1);
    Add_macro("SHOW");
    // The pass number is changed by hand because a second Start_dispatch_test would empty the
    // macro table. SHOW therefore stays in the table for both questions, and the different
    // answers, 12 and 0, come from the pass alone.
    Compile.Pass_number = 2;
    EXPECT_EQ(Dispatch_row_of("SHOW"), 12);
    Compile.Pass_number = 1;
    EXPECT_EQ(Dispatch_row_of("SHOW"), 0) << "Find_macro answers 0 in pass 1";
}

// Pass 1 compiles only DEVICE and the hardware interrupt statements.
TEST(Dispatch_table, PassOneActsOnlyOnDeviceAndTheInterruptHandlers) {
    Start_dispatch_test(14, 1);
    // The handler's label is entered first, so that ON_INTERRUPT names a label that exists.
    Add_label("HANDLER");
    Run_statement("ON_INTERRUPT HANDLER");
    // The set-up has already stored 16F877A as the device name, so finding 16F628A below proves
    // that this statement acted.
    Run_statement("DEVICE 16F628A");
    Run_statement("PRINT \"X\"");
    Run_statement("DECLARE XTAL 20");
    Run_statement("CONFIG XT_OSC");
    EXPECT_EQ(Settings.Interrupt_label, "HANDLER");
    EXPECT_EQ(Settings.Device_name, "16F628A");
    EXPECT_EQ(Compile.Hardware_interrupt_flag, 1);
    EXPECT_EQ(Settings.XTAL, 4) << "DECLARE waits for pass 2";
    EXPECT_EQ(Settings.Config_given_flag, 0);
    // The statements that pass 1 leaves alone must also be silent: neither PRINT, DECLARE nor
    // CONFIG may leave a message.
    EXPECT_EQ(Lists.Message_list.size(), 0u);
}

// One statement, the core it is tried on and the bare text of its refusal, without the stars and
// the exclamation mark that the test adds around it.
struct Refusal_case {
    int core;
    const char* statement;
    const char* message;  // empty: no message
};

// Refusals are reported in pass 3 and write nothing in pass 4.
TEST(Dispatch_table, RefusesStatementsTheCoreLacks) {
    const Refusal_case cases[] = {
        {14, "I2CWRITE SDA, SCL, 1", "I2CWRITE command not supported. Use BUSOUT instead"},
        {18, "I2CREAD SDA, SCL, 1", "I2CREAD command not supported. Use BUSIN instead"},
        {14, "WRITECODE 1, 2", "WRITECODE not supported. Use CWRITE instead"},
        {14, "EEPROM 1, 2", "EEPROM command not supported. Use EDATA instead"},
        {14, "WRITE 1, 2", "WRITE command not supported. Use EWRITE instead"},
        {14, "POKECODE 1", "POKECODE command not supported"},
        {12, "CURSOR 1, 1", "CURSOR command not supported with 12-bit core devices"},
        {12, "CONTEXT RESTORE", "CONTEXT not supported with 12-bit core devices"},
        {12, "DATA 1, 2", "DATA not supported with 12-bit core devices"},
        {12, "STR A = 1", "STR command not supported with 12-bit core devices"},
        {14, "CERASE 0", "CERASE only supported with 18 series devices"},
        {12, "CERASE 0", "CERASE only supported with 18 series devices"},
        {14, "USBIN 1, BUF, 8, LBL", "PICmicro device does not support USB"},
        {18, "USBINIT", "PICmicro device does not support USB"},
        {12, "NUM_DWORD 1, X", "NUM_DWORD not supported with 12-bit core devices"},
        {12, "WREG_DWORD X", "WREG_DWORD not supported with 12-bit core devices"},
        {12, "WORD_DWORD X, Y", "WORD_DWORD not supported with 12-bit core devices"},
        {14, "DAW", "DAW only supported on 16-bit core devices"},
        {12, "ADDLW 5", "ADDLW not supported with 12-bit core devices"},
        {12, "RETFIE", "RETFIE not supported with 12-bit core devices"},
        {14, "BOV LABEL1", "BOV only supported on 16-bit core devices"},
    };
    for (const auto& c : cases) {
        // The helper runs the statement in pass 3 and again in pass 4, each after a fresh set-up.
        // It returns the messages of pass 3 and leaves the output of pass 4 in the lists for the
        // second check.
        const std::string errors = Messages_of_passes_3_and_4(c.core, c.statement);
        // The search is for the whole framed message, for example "*** POKECODE command not
        // supported! ***". A longer refusal that merely starts with the same words does not match,
        // while further messages beside it do no harm.
        EXPECT_NE(errors.find(std::string("*** ") + c.message + "! ***"), std::string::npos)
            << c.statement << " on the " << c.core << "-bit core gave: " << errors;
        // This reads the output list that pass 4 has just left, so it has to come before the next
        // case sets everything up again.
        EXPECT_EQ(Statement_output_text(), "") << c.statement << " is refused and writes nothing";
    }
}

TEST(Dispatch_table, GraphicDisplayRowsReachTheirCompilers) {
    // None of these statements is given a graphic display, so each must fail with a message that
    // bears its own name. That message is the evidence that the row led to the right compiler.
    for (const char* statement : {"LCDWRITE 1, 2, [3]", "PLOT 1, 2", "UNPLOT 1, 2"}) {
        // The word is the text before the first blank: "LCDWRITE 1, 2, [3]" gives "LCDWRITE",
        // which goes into the expected message.
        const std::string word = std::string(statement).substr(0, std::string(statement).find(' '));
        const std::string errors = Messages_of_passes_3_and_4(14, statement);
        EXPECT_NE(errors.find("*** " + word + " needs LCD_TYPE GRAPHIC! ***"), std::string::npos) << errors;
    }
}

TEST(Dispatch_table, VarAndConDeclarationsReachTheDeclarationCompiler) {
    Start_dispatch_test(14, 3);
    // Both lines begin with a plain name, so the first word alone would lead to the assignment
    // path. It is the second word, VAR or CON, that makes them declarations.
    Run_statement("COUNTER_A VAR BYTE");
    Run_statement("LIMIT CON 10");
    EXPECT_GE(Find_variable_entry("COUNTER_A"), 0);
    EXPECT_GE(Find_variable_entry("LIMIT"), 0);
    EXPECT_EQ(test::Messages_text(), "");
}

// A prologue as the output shows it: the debug record jumps to the debug
// routine; the interrupt check calls INT@LBL1.
struct Prologue_case {
    int core;
    const char* statement;
    bool debug_record;
    bool interrupt_check;
};

TEST(Dispatch_table, WritesThePrologueTheRowAsksFor) {
    // PRINT and RSOUT stand here for two cores: with the same settings the 14-bit core gets both
    // parts of the prologue, the 12-bit core just the debug record.
    const Prologue_case cases[] = {
        {14, "ORG 256", true, false},
        {14, "SET_OSCCAL", true, false},
        {14, "REPEAT", true, false},
        {14, "CONFIG XT_OSC", false, false},
        {14, "SYMBOL LIMIT = 3", false, false},
        {14, "REM nothing", false, false},
        {14, "#ENDIF", false, false},
        {14, "PRINT \"X\"", true, true},
        {12, "PRINT \"X\"", true, false},
        {14, "RSOUT \"X\"", true, true},
        {12, "RSOUT \"X\"", true, false},
        {14, "A_VALUE = B_VALUE + 1", true, true},
        {14, "NUM_BYTE 1, X", true, true},
        {14, "BSTART", true, true},
        {14, "BSTOP", false, false},
        {14, "NOP", false, false},
    };
    for (const auto& c : cases) {
        // The set-up resets the settings, so it has to run before the debug and interrupt settings
        // below are made. Pass 4 is used because it writes the output and keeps the debug record
        // flag.
        Start_dispatch_test(c.core, 4);
        Add_label("DEBUGGER");
        Settings.Debug_record_flag = 1;
        Settings.Debug_routine_label = "DEBUGGER";
        // Both parts of the prologue are switched on for every case, so a part that is absent from
        // the output is due to the row or the core and not to a setting.
        Settings.Interrupt_check_flag = 1;
        Settings.Interrupt_check_label = "INT@LBL1";
        Run_statement(c.statement);
        const std::string out = Statement_output_text();
        // No statement in the cases contains either label, so a label found in the output was not
        // copied from the source text. Comparing two truth values checks presence and absence with
        // one line.
        EXPECT_EQ(out.find("DEBUGGER") != std::string::npos, c.debug_record) << c.statement << ":\n" << out;
        EXPECT_EQ(out.find("INT@LBL1") != std::string::npos, c.interrupt_check) << c.statement << ":\n" << out;
    }
}

TEST(Dispatch_table, PassesTwoAndThreeClearTheDebugRecordFlagAtEachStatement) {
    // The set-up runs anew for each pass, and the flag is raised after it; otherwise a cleared
    // flag could be the work of the set-up or of the pass before.
    for (int pass : {2, 3}) {
        Start_dispatch_test(14, pass);
        Settings.Debug_record_flag = 1;
        Settings.Debug_routine_label = "DEBUGGER";
        Run_statement("ORG 0");
        EXPECT_EQ(Settings.Debug_record_flag, 0) << "pass " << pass;
    }
    Start_dispatch_test(14, 4);
    Settings.Debug_record_flag = 1;
    Run_statement("ORG 0");
    EXPECT_EQ(Settings.Debug_record_flag, 1) << "pass 4 keeps it";
}

TEST(Dispatch_table, PlacesTheDataEndLabelBeforeTheNextStatementThatIsNoData) {
    Start_dispatch_test(14, 4);
    Settings.Interrupt_check_flag = 1;
    Settings.Interrupt_check_label = "INT@LBL1";
    // The state of a program with a data table is set by hand, with an end label that is still
    // waiting to be placed.
    Data_table_state.Table_present = 1;
    Data_table_state.End_label = "Dat@end1";
    Run_statement("DATA 4, 5");
    EXPECT_EQ(Data_table_state.End_label_placed, 0) << "a DATA statement keeps the label back";
    // The lines of the DATA statement are dropped, so that lines[0] below is the first line the
    // GOTO causes.
    Lists.Output_list.clear();
    Run_statement("GOTO START");
    const auto lines = Statement_output_lines();
    // ASSERT ends the test here when there is no output, because reading lines[0] of an empty
    // vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Dat@end1") << "the label comes before the GOTO's prologue";
    EXPECT_NE(Statement_output_text().find("INT@LBL1"), std::string::npos);
    // Just the output is cleared. The data table state carries over, so the second GOTO meets a
    // label that is already placed and must not write it again.
    Lists.Output_list.clear();
    Run_statement("GOTO START");
    EXPECT_EQ(Statement_output_text().find("Dat@end1"), std::string::npos) << "placed once per pass";
}

// A statement that begins with no word is reported, never passed over.
TEST(Dispatch_table, TextThatNoWordBeginsIsReported) {
    const std::string errors = Messages_of_passes_3_and_4(14, "((( THIS IS NO BASIC");
    EXPECT_NE(errors.find("General Syntax Error"), std::string::npos) << errors;
    Start_dispatch_test(14, 3);
    // Run_statement dispatches a single statement and would stop after NOP. The whole line goes
    // through Compile_line so that the empty rest behind the colon is reached as well.
    test::Set_line("NOP :");
    Compile_line();
    EXPECT_EQ(test::Messages_text(), "") << "an empty statement after ':' passes";
}

TEST(Dispatch_table, AnAsmBlockLeavesNullAsTheStatementWord) {
    Start_dispatch_test(14, 2);
    Run_statement("ASM");
    // The word is the four-letter text "NULL", not an empty string, so code that tests the
    // statement word after a block has to compare with that text.
    EXPECT_EQ(Source.Statement_word, "NULL");
}

TEST(Dispatch_table, DimActsInPassesTwoAndThreeOnly) {
    Start_dispatch_test(14, 4);
    // The size is taken after the set-up, so entries that loading the device may have made do not
    // count. Pass 4 must leave the table exactly this long.
    const int32_t before = static_cast<int32_t>(Symbols.Variable_table.size());
    Run_statement("DIM TABLE_X[4] AS BYTE");
    EXPECT_EQ(static_cast<int32_t>(Symbols.Variable_table.size()), before);
    EXPECT_EQ(Statement_output_text(), "");
    // A fresh set-up empties the tables, so an entry for TABLE_X can come from no other statement
    // than the DIM below.
    Start_dispatch_test(14, 3);
    Run_statement("DIM TABLE_X[4] AS BYTE");
    EXPECT_GE(Find_variable_entry("TABLE_X"), 0);
}

}  // namespace
}  // namespace quarlo
