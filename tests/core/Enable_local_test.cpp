// #ENABLE and #LOCAL.
#include "dispatch/Enable_local.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

using test::Messages_of_passes_3_and_4;
using test::Statement_output_text;
using test::Run_statement;
using test::Start_dispatch_test;

TEST(Enable_local, EveryWordNamesItsFlag) {
    // The count is fixed on purpose: adding or removing a word fails here until the number is
    // changed too.
    EXPECT_EQ(Enable_words.size(), 96u);
    EXPECT_EQ(Enable_flag_name("DELAYMS"), "Delayms_required");
    EXPECT_EQ(Enable_flag_name("LONG_MULTIPLY_REQ"), "Long_multiply_required");
    EXPECT_EQ(Enable_flag_name("LCD_PIXEL_REQ"), "Lcd_pixel_required");
    // An unknown word gives an empty name instead of a message, which fits the FOO case below.
    EXPECT_EQ(Enable_flag_name("FOO"), "");
}

// An empty error means that the statement must leave no message at all; any other text need just
// occur somewhere in the messages.
struct Enable_case {
    int core;
    const char* statement;
    std::vector<const char*> set;
    std::vector<const char*> not_set;
    const char* error;
};

TEST(Enable_local, SetsTheRequirementFlagsOfItsWords) {
    // FOO is passed over in silence and DELAYUS behind it still counts. A missing comma ends the
    // list instead: DELAYMS keeps its flag, PRINT gets none.
    const Enable_case cases[] = {
        {14, "#ENABLE DELAYMS, PRINT", {"Delayms_required", "Print_required"}, {}, ""},
        {14, "#ENABLE SHOUT", {"Shout_required"}, {"Shin_required"}, ""},
        {14, "#ENABLE HBUSIN", {"Hbusin_required", "Hbus_used"}, {}, ""},
        {14, "#ENABLE FOO, DELAYUS", {"Delayus_required"}, {}, ""},
        {14, "#ENABLE DELAYMS PRINT", {"Delayms_required"}, {"Print_required"}, "Comma missing"},
        {14, "#ENABLE LONG_MULTIPLY_REQ", {"Long_multiply_required"}, {}, ""},
    };
    for (const auto& c : cases) {
        Start_dispatch_test(c.core, 3);
        Run_statement(c.statement);
        for (const char* flag : c.set) EXPECT_TRUE(Routine_requested(flag)) << c.statement << ": " << flag;
        for (const char* flag : c.not_set) EXPECT_FALSE(Routine_requested(flag)) << c.statement << ": " << flag;
        const std::string errors = test::Messages_text();
        if (*c.error == '\0') {
            EXPECT_EQ(errors, "") << c.statement;
        } else {
            EXPECT_NE(errors.find(c.error), std::string::npos) << c.statement << ": " << errors;
        }
    }
}

TEST(Enable_local, CosOnTheTwelveBitCoreDeclaresItsSystemVariables) {
    Start_dispatch_test(12, 3);
    // Besides raising its flag, the word must enter PP0 and PP0H in the variable table.
    Run_statement("#ENABLE COS");
    EXPECT_TRUE(Routine_requested("Cos_required"));
    EXPECT_GE(Find_variable_entry("PP0"), 0);
    EXPECT_GE(Find_variable_entry("PP0H"), 0);
}

TEST(Enable_local, TheStatementEndStaysForTheLineCompiler) {
    Start_dispatch_test(14, 3);
    Run_statement("#ENABLE PRINT : NOP");
    // The cursor has to rest on the colon itself; if it were consumed, the line compiler could not
    // tell that NOP follows as a new statement.
    EXPECT_EQ(Source.Current_line.upper[Source.Current_line.cursor], ':');
}

TEST(Enable_local, LocalWritesTheRestAsWritten) {
    // The returned messages are ignored here, as the check is on the pass 4 output, where Loop1
    // must keep its small letters.
    Messages_of_passes_3_and_4(14, "#LOCAL Loop1, Loop2");
    EXPECT_EQ(Statement_output_text(), "\tLocal Loop1, Loop2");
    const std::string errors = Messages_of_passes_3_and_4(14, "#LOCAL");
    EXPECT_NE(errors.find("Variable or Value is Missing"), std::string::npos) << errors;
    EXPECT_EQ(Statement_output_text(), "");
}

}  // namespace
}  // namespace quarlo
