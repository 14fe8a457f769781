// The label table: gathering in pass 1, duplicates with their line and file,
// lookups from pass 2 on, and labels beyond the table's limits.
#include "support/Device_override.h"
#include "symbols/Labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/Compile_state.h"

namespace quarlo {
namespace {

// Runs Add_label and Find_label against the program-wide state objects, without compiling a source
// text. Define plays the part of the compiler meeting a label: it sets the current line and file,
// clears the line's error flag and calls Add_label. The tests gather labels in pass 1, then raise
// Compile.Pass_number to see what later passes look up or report. Messages returns the whole text
// collected in Lists.Message_list, so an exact comparison also catches a message too many.
class Labels_test : public ::testing::Test {
protected:
    void SetUp() override {
        // All these objects outlive a test, so every one is reset before pass and file name are
        // set; a reset placed after those two assignments could undo them.
        Compile.reset();
        Source.reset();
        Lists.reset();
        Label_table.reset();
        Label_hooks.reset();
        test::Device_table_for_test().reset();  // no assembler names of a device an earlier test loaded
        Compile.Pass_number = 1;
        Source.Current_file_name = "PROG.BAS";
    }

    // A label definition met at a 0-based line of a file in the current pass.
    static void Define(const std::string& name, int32_t line, const std::string& file = "PROG.BAS") {
        Source.Source_line_number = line;
        Compile.Line_index = static_cast<uint32_t>(line);  // one file: the work buffer's line is the source's
        Source.Current_file_name = file;
        Compile.Line_error_flag = 0;  // a new source line
        Add_label(name);
    }

    static std::string Messages() { return Lists.Message_list.text(); }
};

TEST_F(Labels_test, Duplicate_definitions_record_line_and_file) {
    Define("LOOP", 9);
    Define("START", 12);
    Define("LOOP", 24);
    Define("LOOP", 30, "DEFS.BAS");
    // Names holds each label once, in the order of first definition. The first LOOP is no
    // duplicate, so three definitions of it leave two records.
    EXPECT_EQ(Label_table.Names, (std::vector<std::string>{"LOOP", "START"}));
    ASSERT_EQ(Label_table.Duplicate_label_lines.size(), 2u);
    // The recorded line is 1-based while Define takes a 0-based one: 24 is recorded as 25, and 30
    // as 31.
    EXPECT_EQ(Label_table.Duplicate_label_lines[0].Line_number, 25);
    EXPECT_EQ(Label_table.Duplicate_label_lines[0].File_name, "PROG.BAS");
    EXPECT_EQ(Label_table.Duplicate_label_lines[1].Line_number, 31);
    EXPECT_EQ(Label_table.Duplicate_label_lines[1].File_name, "DEFS.BAS")
        << "a duplicate inside an INCLUDE file names that file";
}

TEST_F(Labels_test, Later_passes_do_not_add_or_record) {
    Define("LOOP", 1);
    for (int pass : {2, 3, 4}) {
        Compile.Pass_number = pass;
        Define("LOOP", 5);
        Define("OTHER", 6);
    }
    EXPECT_EQ(Label_table.Names.size(), 1u);
    EXPECT_TRUE(Label_table.Duplicate_label_lines.empty());
}

TEST_F(Labels_test, Find_label_by_pass_and_report_switch) {
    Define("LOOP", 1);
    struct Case {
        const char* what;
        int pass;
        int report;
        const char* name;
        int result;
        const char* message;
    };
    // In pass 1 the answer is -1 even for a label already gathered, since the table is still
    // incomplete then. An empty name is found while slots are free; the last test shows the
    // opposite for a full table.
    const Case cases[] = {
        {"pass 1 answers -1 without a search", 1, 1, "LOOP", -1, ""},
        {"pass 1 reports nothing", 1, 1, "NOWHERE", -1, ""},
        {"a label from pass 2 on", 2, 1, "LOOP", 1, ""},
        {"a label in pass 3", 3, 0, "LOOP", 1, ""},
        {"no label, no report", 3, 0, "NOWHERE", -1, ""},
        {"no label, reported", 3, 1, "NOWHERE", -1,
         "Error at Line [8]\tIn file [PROG.BAS]\t\t*** Label 'NOWHERE' not found! ***\r\n"},
        {"case counts", 3, 0, "loop", -1, ""},
        {"an empty name while the table has room", 3, 0, "", 1, ""},
    };
    for (const Case& c : cases) {
        // Messages and error state are cleared for each case, so a report from one row cannot show
        // up in the comparison of the next.
        Lists.Message_list.clear();
        Compile.Line_error_flag = 0;
        Compile.Error_count = 0;
        Compile.Pass_number = c.pass;
        Source.Source_line_number = 7;
        EXPECT_EQ(Find_label(c.report, c.name), c.result) << c.what;
        EXPECT_EQ(Messages(), c.message) << c.what;
    }
}

TEST_F(Labels_test, Label_with_the_name_of_a_variable) {
    // The hook stands in for the variable table and knows COUNT1 alone. SetUp resets the hooks, so
    // it does not reach another test.
    Label_hooks.Variable_known = [](std::string_view name) { return name == "COUNT1"; };
    Define("COUNT1", 2);
    Define("FREE", 3);
    for (int pass : {2, 3, 4}) {
        Compile.Pass_number = pass;
        Define("COUNT1", 2);
        Define("FREE", 3);
    }
    // The label is defined in all four passes but the text holds a single message, so the clash is
    // reported in just one of them.
    EXPECT_EQ(Messages(),
              "Error at Line [3]\tIn file [PROG.BAS]\t\t*** Duplicate LABEL and VARIABLE name found 'COUNT1' ! ***\r\n");
}

// The table holds 1000 labels of up to 32 characters; a label beyond that is
// an error where errors are recorded, and is no label for Find_label.
TEST_F(Labels_test, Labels_beyond_the_limits_are_errors) {
    const std::string long_name(33, 'L');
    const std::string longest(32, 'K');
    Define(longest, 0);
    // The 32-character name already holds the first slot, so LBL1 to LBL999 fill the other 999 and
    // LBL1000 finds the table full.
    for (int i = 1; i <= 1000; ++i) Define("LBL" + std::to_string(i), i);  // LBL1000 is the 1001st
    Define(long_name, 2000);
    EXPECT_EQ(Label_table.Names.size(), 1000u);
    EXPECT_TRUE(Label_table.Duplicate_label_lines.empty());

    // The message list is not cleared before this pass. The exact text below thus also proves that
    // pass 1 refused both labels silently, and that labels which fit, such as LBL999, cause no
    // message here.
    Compile.Pass_number = 3;
    Define(longest, 0);
    for (int i = 998; i <= 1000; ++i) Define("LBL" + std::to_string(i), i);
    Define(long_name, 2000);
    EXPECT_EQ(Messages(),
              "Error at Line [1001]\tIn file [PROG.BAS]\t\t*** Too many labels: 'LBL1000' is beyond the limit of "
              "1000! ***\r\n"
              "Error at Line [2001]\tIn file [PROG.BAS]\t\t*** Label name '" + long_name +
                  "' is longer than 32 characters! ***\r\n");
    EXPECT_EQ(Find_label(0, longest), 1);
    EXPECT_EQ(Find_label(0, "LBL999"), 1);
    EXPECT_EQ(Find_label(0, "LBL1000"), -1);
    EXPECT_EQ(Find_label(0, long_name), -1);
    EXPECT_EQ(Find_label(0, ""), -1) << "no empty slot is left in a full table";
}

}  // namespace
}  // namespace quarlo
