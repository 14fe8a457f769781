// The expression-function dispatcher: which words it takes, synonyms by
// token code, and words it leaves alone.
#include <gtest/gtest.h>

#include "Chip_program.h"
#include "statements/functions/Function_dispatcher.h"

namespace quarlo::test {
namespace {

TEST(Function_dispatcher, takes_each_function_word_and_its_synonyms) {
    for (const char* word : {"ADIN", "ADCIN", "COUNT", "COUNTER", "RCIN", "RCTIME", "RSIN", "DEBUGIN", "SHIN",
                             "SHIFTIN", "OREAD", "OWIN", "LOOKUP", "LOOKDOWNL", "READ", "LREAD", "DIV32",
                             "GETBIT", "PEEK", "PIXEL", "LCDREAD", "EREAD", "CREAD", "SIN", "COS"})
        EXPECT_TRUE(Is_dispatched_function_word(word)) << word;
}

TEST(Function_dispatcher, leaves_other_words_alone) {
    // LOW is a function-class keyword without a compiler; the others are no
    // function words at all.
    for (const char* word : {"LOW", "HIGH", "PRINT", "NOSUCHWORD", "", "adin"})
        EXPECT_FALSE(Is_dispatched_function_word(word)) << word;
}

TEST(Function_dispatcher, synonyms_share_one_compiler) {
    const std::pair<const char*, const char*> pairs[] = {
        {"ADIN", "ADCIN"}, {"COUNT", "COUNTER"}, {"RCIN", "RCTIME"}, {"RSIN", "DEBUGIN"},
        {"SHIN", "SHIFTIN"}, {"OREAD", "OWIN"},
    };
    for (const auto& [word, synonym] : pairs)
        EXPECT_EQ(Function_compiler_for(word), Function_compiler_for(synonym)) << word << " " << synonym;
}

// A function word without arguments followed by an operator starts an
// expression; a synonym of a function word is a function word too.
TEST(Function_dispatcher, FunctionsStandInExpressionsAndUnderTheirSynonyms) {
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F84A", "DIM B AS BYTE", "B = INKEY + 1", "B = RCTIME PORTB.0, 1"}))
        << program.Report();
    const std::string text = program.Asm();
    const std::size_t inkey = text.find("\tCall inkey");
    ASSERT_NE(inkey, std::string::npos) << text;
    EXPECT_NE(text.find("\tIncf TNC@VAR0,W", inkey), std::string::npos) << text;
    EXPECT_NE(text.find("\tCall rc@in"), std::string::npos) << text;
}

// A table function as the right side of an assignment, on the chip.
TEST(Function_dispatcher, TableFunctionsGiveTheirEntryToAnAssignment) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM IX AS BYTE", "DIM RV AS BYTE", "DIM WV AS WORD", "IX = 2",
                                 "RV = LOOKUP IX, [10, 20, 30]", "WV = LOOKUPL 1, [1000, 2000]", "DONE:",
                                 "GOTO DONE"}))
        << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("RV", 1), 30);
    EXPECT_EQ(sim.value("WV", 2), 2000);
}

}  // namespace
}  // namespace quarlo::test
