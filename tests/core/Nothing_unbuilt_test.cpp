// Nothing a program reaches is left unbuilt. Where a lower layer reaches a
// compiler that a higher one installs (an operator member, a function
// word's compiler, an array element's load or store) or a library routine
// through a table, a guard reports what is missing ("Internal compiler
// error: <what> not yet built", "'<word>' is not supported by this compiler
// yet", "... is not available in this compiler yet"). Every compile installs
// the compiler's services first; once they are installed no guard is left
// to reach: every operator member, every member a FLOAT member converts
// through, every function word (its synonyms too), the four element hooks,
// the members INC and DEC run, and every library routine row has what it
// calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch_test_support.h"
#include "driver/Compiler_services.h"
#include "expressions/Expression_parser.h"
#include "expressions/Operator_dispatch.h"
#include "library/Routine_rows_12.h"
#include "library/Routine_rows_14.h"
#include "source/Keyword_table.h"
#include "statements/functions/Function_dispatcher.h"

namespace quarlo {
namespace {

TEST(Nothing_unbuilt, EveryOperatorMemberIsInstalled) {
    Install_compiler_services();
    ASSERT_FALSE(Generator_rows().empty());
    for (const Generator_row& row : Generator_rows())
        EXPECT_NE(Installed_generator(row.member), nullptr) << row.member << " of " << row.family;
    // INC and DEC run the addition and subtraction of 1 of their operand's kind.
    for (const char* kind : {"BT", "WD", "DW", "FL", "BI"})
        for (const char* word : {"Add_", "Sub_"}) {
            const std::string member = std::string(word) + kind + "NM" + kind;
            EXPECT_NE(Installed_generator(member), nullptr) << member;
        }
}

// A FLOAT member with integer operands runs the integer member of its
// operator into a WORD or DWORD and converts that: each row, run as a
// statement runs it, finds the member it converts through.
TEST(Nothing_unbuilt, EveryFloatMemberFindsWhatItConvertsThrough) {
    for (const int core : {14, 18}) {
        test::Start_dispatch_test(core, 3);
        Install_compiler_services();
        for (const char* line : {"DIM XB AS BYTE", "DIM XW AS WORD", "DIM XD AS DWORD", "DIM XF AS FLOAT",
                                 "DIM XI AS BIT", "DIM YF AS FLOAT"})
            test::Run_statement(line);
        auto operand = [](Kind_word_code kind, const char* variable) -> std::string {
            switch (kind) {
                case Kind_word_code::NM: return "3";
                case Kind_word_code::BT: return std::string(variable) + "B";
                case Kind_word_code::WD: return std::string(variable) + "W";
                case Kind_word_code::DW: return std::string(variable) + "D";
                case Kind_word_code::BI: return std::string(variable) + "I";
                default: return std::string(variable) + "F";
            }
        };
        int rows = 0;
        for (const Generator_row& row : Generator_rows()) {
            if (!row.family.starts_with("Float")) continue;
            ++rows;
            Lists.Message_list.clear();
            Generator_call call;
            call.signature = row.signature;
            call.op1 = operand(row.signature.op1, "X");
            call.op2 = operand(row.signature.op2, "X");
            call.res = "YF";
            const Generator_function member = Installed_generator(row.member);
            ASSERT_NE(member, nullptr) << row.member;
            member(call);
            EXPECT_EQ(test::Messages_text().find("not yet built"), std::string::npos)
                << row.member << " on the " << core << "-bit core: " << test::Messages_text();
        }
        EXPECT_GT(rows, 500) << "the float families' rows";
    }
}

// Every keyword that is a function word, or a synonym of one, has its
// compiler, through the hook the expression compiler and the assignment
// reach it by.
TEST(Nothing_unbuilt, EveryFunctionWordHasItsCompiler) {
    Factor_hooks.reset();  // a stand-in an earlier case left is kept by the install
    Install_compiler_services();
    ASSERT_TRUE(Factor_hooks.Function_word);
    std::vector<std::string> words;
    for (const Function_word& word : Function_words) words.emplace_back(word.word);
    words.emplace_back(Lcdread_word.word);
    for (const auto word : Whole_operand_function_words) words.emplace_back(word);
    for (const Keyword_entry& entry : Keyword_table)
        if (Find_function_word(entry.word) != nullptr || Is_dispatched_function_word(entry.word))
            words.emplace_back(entry.word);
    EXPECT_GT(words.size(), 40u);
    for (const std::string& word : words) {
        EXPECT_NE(Function_compiler_for(word), nullptr) << word;
        EXPECT_TRUE(static_cast<bool>(Factor_hooks.Function_word(word))) << word;
    }
}

TEST(Nothing_unbuilt, TheArrayElementHooksAreInstalled) {
    Factor_hooks.reset();
    Install_compiler_services();
    EXPECT_TRUE(static_cast<bool>(Factor_hooks.Load_byte_array_element));
    EXPECT_TRUE(static_cast<bool>(Factor_hooks.Load_word_array_element));
    EXPECT_TRUE(static_cast<bool>(Factor_hooks.Store_byte_array_element));
    EXPECT_TRUE(static_cast<bool>(Factor_hooks.Store_word_array_element));
    EXPECT_TRUE(static_cast<bool>(Factor_hooks.Function_word));
}

// Every routine block of the 14-bit and 16-bit libraries, and every row of
// the 12-bit library that writes (a preset row only sets flags), has its
// writer.
TEST(Nothing_unbuilt, EveryLibraryRoutineHasItsWriter) {
    int blocks = 0;
    for (const auto& rows : {Library_routine_rows(), Library_late_rows(), Library_routine_rows_16(),
                             Library_late_rows_16()})
        for (const auto& row : rows)
            for (const auto& block : row.blocks) {
                ++blocks;
                EXPECT_NE(block.writer, nullptr) << block.flag << " (" << block.entry_label << ")";
            }
    EXPECT_GT(blocks, 200);
    for (const auto& row : Library_rows_12()) {
        if (!row.preset) {
            EXPECT_NE(row.writer, nullptr) << row.flag << " (" << row.labels << ")";
        }
    }
}

}  // namespace
}  // namespace quarlo
