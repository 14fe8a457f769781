// Loading the main file and its INCLUDE files into the work buffer, reading
// work-buffer lines into the current line, and FILE_REF lines.
#include "source/Source_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "source/Scanner.h"
#include "source/Text_utils.h"
#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Temp_folder;

// A source folder and a base folder (with its INC folder) of its own.
class Source_loader_test : public ::testing::Test {
protected:
    // The loader finds its base folder through QUARLO_BASE. The variable belongs to the whole
    // process, so its old value is copied into a string before setenv() may invalidate the pointer
    // from getenv(), and TearDown() puts it back.
    void SetUp() override {
        Reset_tables();
        const char* old = std::getenv("QUARLO_BASE");
        saved_base_ = old != nullptr ? old : "";
        ::setenv("QUARLO_BASE", base_.path().c_str(), 1);
        // Writing a file is what creates the INC folder, the last of the three places searched for
        // an INCLUDE.
        base_.write("INC/.keep", "");
    }
    void TearDown() override { ::setenv("QUARLO_BASE", saved_base_.c_str(), 1); }

    // The tables a load fills, emptied before each load of a table of cases.
    static void Reset_tables() {
        // These tables are global and outlive a test. Without the reset, a load would start with
        // the buffer lines, file count and error text of the one before.
        Compile.reset();
        Source.reset();
        Lists.reset();
        Include_table.reset();
        Source_loader_hooks.reset();
    }

    // Writes the main file and loads it.
    bool Load(const std::string& main_text, const std::string& main_name = "Main.bas") {
        // The loader takes the path of the main file from Compile.Source_name, so the file is
        // written and its path stored before the load starts.
        Compile.Source_name = source_.write(main_name, main_text);
        return Load_source_files();
    }

    static std::vector<std::string> Buffer() { return Source.Work_buffer.lines(); }

    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // there for the next. Cases looped over inside one test do share the folder.
    Temp_folder source_;
    Temp_folder base_;
    std::string saved_base_;
};

TEST_F(Source_loader_test, Main_file_alone) {
    ASSERT_TRUE(Load("X = 1\r\n  Y = 2\r\n"));
    // The prefix holds the include number, the file name and a line index counted from 0; the
    // first two are empty for the main file. Two lines of text give five entries: the start line,
    // the two lines, the empty rest after the last line break and the end line.
    const std::vector<std::string> expected = {
        "[][][0]FILE_REF S 1,Main.bas",
        "[][][0]X = 1",
        "[][][1]  Y = 2",
        "[][][2]",
        "[][][0]FILE_REF E 1,Main.bas",
    };
    EXPECT_EQ(Buffer(), expected) << "a main file of n lines gives n + 3 lines";
    // The main file takes slot 0 of the table, so the count is 1 without any INCLUDE.
    EXPECT_EQ(Include_table.Count, 1u);
}

// Nested INCLUDEs found in each of the three folders, in the search order:
// beside the source first, then the base folder, then its INC folder; names
// match without regard to case and are shown as the INCLUDE writes them.
TEST_F(Source_loader_test, Nested_includes_from_the_three_folders) {
    // defs.bas is in both folders, and WRONG = 1 would show up in the buffer if the base folder
    // were searched first.
    source_.write("defs.bas", "' first line is not copied\r\nINCLUDE \"Lib.BAS\"\r\nA = 2\r\n");
    base_.write("defs.bas", "' the copy beside the source wins\r\nWRONG = 1\r\n");
    base_.write("LIB.BAS", "first\r\n  include \"c.inc\" ' comment\r\n");
    base_.write("INC/C.INC", "' skipped\r\nC = 3\r\nD = 4\r\n");
    ASSERT_TRUE(Load("DEVICE 16F84\r\n\tInclude \"defs.bas\"\r\nX = 1\r\n"));
    // The start line takes index 0 in place of the uncopied first line, so the indexes still match
    // the lines of the file. FILE_REF numbers are one above the prefix numbers because the main
    // file is 1: defs.bas is 1 in the prefix and 2 in FILE_REF. After a nested file the outer one
    // carries on with its own index, as A = 2 does with 2.
    const std::vector<std::string> expected = {
        "[][][0]FILE_REF S 1,Main.bas",
        "[][][0]DEVICE 16F84",
        "[][][1]\tInclude \"defs.bas\"",
        "[1][defs.bas][0]FILE_REF S 2,defs.bas",
        "[1][defs.bas][1]INCLUDE \"Lib.BAS\"",
        "[2][Lib.BAS][0]FILE_REF S 3,Lib.BAS",
        "[2][Lib.BAS][1]  include \"c.inc\" ' comment",
        "[3][c.inc][0]FILE_REF S 4,c.inc",
        "[3][c.inc][1]C = 3",
        "[3][c.inc][2]D = 4",
        "[3][c.inc][3]FILE_REF E 4,c.inc",
        "[2][Lib.BAS][2]FILE_REF E 3,Lib.BAS",
        "[1][defs.bas][2]A = 2",
        "[1][defs.bas][3]FILE_REF E 2,defs.bas",
        "[][][2]X = 1",
        "[][][3]",
        "[][][0]FILE_REF E 1,Main.bas",
    };
    EXPECT_EQ(Buffer(), expected);
    ASSERT_EQ(Include_table.Count, 4u);
    // Paths keep the spelling found on disk, while the prefixes above keep the spelling of the
    // INCLUDE.
    EXPECT_EQ(Include_table.Paths[1], source_.file("defs.bas"));
    EXPECT_EQ(Include_table.Paths[2], base_.file("LIB.BAS"));
    EXPECT_EQ(Include_table.Paths[3], base_.path() + "/INC/C.INC");
}

TEST_F(Source_loader_test, Short_include_files_and_a_file_included_twice) {
    source_.write("ONE.BAS", "only line\r\n");
    source_.write("EMPTY.BAS", "");
    // A file may be included again once its first inclusion has ended. It is loaded anew and gets
    // the next number, so ONE.BAS is 1 the first time and 3 the second.
    ASSERT_TRUE(Load("INCLUDE \"one.bas\"\r\nINCLUDE \"EMPTY.BAS\"\r\nINCLUDE \"ONE.BAS\"\r\n"));
    // A file of one line and an empty file look alike: the first line is not copied, and one empty
    // entry stands between the start and end lines.
    const std::vector<std::string> expected = {
        "[][][0]FILE_REF S 1,Main.bas",
        "[][][0]INCLUDE \"one.bas\"",
        "[1][one.bas][0]FILE_REF S 2,one.bas",
        "[1][one.bas][1]",
        "[1][one.bas][2]FILE_REF E 2,one.bas",
        "[][][1]INCLUDE \"EMPTY.BAS\"",
        "[2][EMPTY.BAS][0]FILE_REF S 3,EMPTY.BAS",
        "[2][EMPTY.BAS][1]",
        "[2][EMPTY.BAS][2]FILE_REF E 3,EMPTY.BAS",
        "[][][2]INCLUDE \"ONE.BAS\"",
        "[3][ONE.BAS][0]FILE_REF S 4,ONE.BAS",
        "[3][ONE.BAS][1]",
        "[3][ONE.BAS][2]FILE_REF E 4,ONE.BAS",
        "[][][3]",
        "[][][0]FILE_REF E 1,Main.bas",
    };
    EXPECT_EQ(Buffer(), expected);
}

// On a file system where case counts: the name as written, then in upper
// case, then any file of that folder whose name matches without regard to
// case.
TEST_F(Source_loader_test, Include_names_without_regard_to_case) {
    struct Case {
        const char* what;
        const char* on_disk;
        const char* written;
    };
    // Each row can be met by one step of the search. For mIXED.bAS neither that spelling nor
    // MIXED.BAS is on disk, so just the comparison over the folder finds Mixed.Bas.
    const Case cases[] = {
        {"as written", "lower.bas", "lower.bas"},
        {"in upper case", "UPPER.BAS", "upper.bas"},
        {"any case", "Mixed.Bas", "mIXED.bAS"},
    };
    for (const Case& c : cases) {
        // The tables start empty for each row, but files of earlier rows stay in the folder. Their
        // names differ in more than case, so none can answer for another.
        Reset_tables();
        source_.write(c.on_disk, "'\r\nX = 1\r\n");
        ASSERT_TRUE(Load(std::string("INCLUDE \"") + c.written + "\"\r\n")) << c.what;
        ASSERT_EQ(Include_table.Count, 2u) << c.what;
        EXPECT_EQ(Include_table.Paths[1], source_.file(c.on_disk)) << c.what;
        // Messages show the name as the INCLUDE writes it.
        const std::string name = c.written;
        // Entry 0 is the start line of the main file and entry 1 the INCLUDE itself, so the
        // included file begins at entry 2.
        EXPECT_EQ(Source.Work_buffer[2], "[1][" + name + "][0]FILE_REF S 2," + name) << c.what;
    }
}

TEST_F(Source_loader_test, Load_failures_give_their_texts) {
    struct Case {
        const char* what;
        const char* main;
        const char* error;
    };
    source_.write("SELF.BAS", "'\r\nINCLUDE \"self.bas\"\r\n");
    source_.write("PING.BAS", "'\r\nINCLUDE \"pong.bas\"\r\n");
    source_.write("PONG.BAS", "'\r\nINCLUDE \"ping.bas\"\r\n");
    source_.write("OK.BAS", "'\r\nX = 1\r\n");
    source_.write("HOLE.BAS", "'\r\nX = 1\r\nINCLUDE \"gone.inc\"\r\n");
    source_.write("OPEN.BAS", "'\r\nINCLUDE \"ok.bas\r\n");
    const Case cases[] = {
        {"missing include", "X = 1\r\nINCLUDE \"nothere.bas\"\r\n",
         "Error at Line [2]\tIn file [Main.bas]\t\t*** Include file nothere.bas Cannot be found! ***"},
        {"missing include inside an include", "INCLUDE \"hole.bas\"\r\n",
         "Error at Line [3]\tIn file [hole.bas]\t\t*** Include file gone.inc Cannot be found! ***"},
        {"missing quote", "INCLUDE defs.bas\r\n",
         "Error at Line [1]\tIn file [Main.bas]\t\t*** Quotes missing in INCLUDE directive! ***"},
        {"word INCLUDE alone", "  INCLUDE\r\n",
         "Error at Line [1]\tIn file [Main.bas]\t\t*** Quotes missing in INCLUDE directive! ***"},
        // The file a name left open would take (OK.BAS is there) is a guess.
        {"closing quote missing", "X = 1\r\nINCLUDE \"ok.bas\r\n",
         "Error at Line [2]\tIn file [Main.bas]\t\t*** Quotes missing in INCLUDE directive! ***"},
        {"closing quote missing inside an include", "INCLUDE \"open.bas\"\r\n",
         "Error at Line [2]\tIn file [open.bas]\t\t*** Quotes missing in INCLUDE directive! ***"},
        {"file includes itself", "INCLUDE \"SELF.BAS\"\r\n",
         "Error at Line [2]\tIn file [SELF.BAS]\t\t*** Include file self.bas includes itself! ***"},
        {"files include each other", "INCLUDE \"ok.bas\"\r\nINCLUDE \"PING.BAS\"\r\n",
         "Error at Line [2]\tIn file [pong.bas]\t\t*** Include file ping.bas includes itself! ***"},
        {"main file included", "INCLUDE \"Main.bas\"\r\n",
         "Error at Line [1]\tIn file [Main.bas]\t\t*** Include file Main.bas includes itself! ***"},
    };
    for (const Case& c : cases) {
        Reset_tables();
        EXPECT_FALSE(Load(c.main)) << c.what;
        // The complete text is compared, including the spelling of the names: the message has
        // self.bas as the INCLUDE writes it, not SELF.BAS as on disk.
        EXPECT_EQ(Include_table.Load_error_text, c.error) << c.what;
        EXPECT_EQ(Source.Work_buffer.lines().back(), "[][][0]FILE_REF E 1,Main.bas")
            << c.what << ": the end line is appended after a failure too";
    }
}

// A UTF-8 byte-order mark opens many files saved by editors: it is no part of
// the first line, in the main file and in an INCLUDE file.
TEST_F(Source_loader_test, A_byte_order_mark_is_skipped_and_an_absolute_include_path_works) {
    // This folder is neither the source nor the base folder, so a file in it can be reached by its
    // full path alone.
    Temp_folder elsewhere;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string defs = elsewhere.write("Defs.inc", bom + "DIM A AS BYTE\r\nDIM B AS BYTE\r\n");
    // A file that holds nothing but the mark counts as empty and gives the same three entries as
    // EMPTY.BAS above.
    const std::string one_line = elsewhere.write("one.inc", bom);
    ASSERT_TRUE(Load(bom + "DEVICE 16F84\r\nINCLUDE \"" + defs + "\"\r\nINCLUDE \"" + one_line + "\"\r\n"));
    // The INCLUDE lines keep the full path as written, but the prefixes and FILE_REF lines show
    // the bare file name. DIM A is missing because it is the first line of its file.
    const std::vector<std::string> expected = {
        "[][][0]FILE_REF S 1,Main.bas",
        "[][][0]DEVICE 16F84",
        "[][][1]INCLUDE \"" + defs + "\"",
        "[1][Defs.inc][0]FILE_REF S 2,Defs.inc",
        "[1][Defs.inc][1]DIM B AS BYTE",
        "[1][Defs.inc][2]FILE_REF E 2,Defs.inc",
        "[][][2]INCLUDE \"" + one_line + "\"",
        "[2][one.inc][0]FILE_REF S 3,one.inc",
        "[2][one.inc][1]",
        "[2][one.inc][2]FILE_REF E 3,one.inc",
        "[][][3]",
        "[][][0]FILE_REF E 1,Main.bas",
    };
    EXPECT_EQ(Buffer(), expected);
    EXPECT_EQ(Include_table.Paths[1], defs);
    // A full path that leads nowhere is an error, and the message quotes the whole path rather
    // than the file name.
    EXPECT_FALSE(Load("INCLUDE \"" + elsewhere.file("none.inc") + "\"\r\n"));
    EXPECT_EQ(Include_table.Load_error_text, "Error at Line [1]\tIn file [Main.bas]\t\t*** Include file " +
                                                 elsewhere.file("none.inc") + " Cannot be found! ***");
}

TEST_F(Source_loader_test, Words_that_only_look_like_include) {
    // x.bas does not exist, so taking any of these lines for an INCLUDE would make the load fail.
    // The word must stand first on its line: after a comment sign or a colon it is not followed.
    ASSERT_TRUE(Load("' INCLUDE \"x.bas\"\r\nINCLUDES = 1\r\nMY_INCLUDE = 2\r\nX = 1 : INCLUDE \"x.bas\"\r\n"));
    // Four lines of text plus the three entries that a main file adds.
    EXPECT_EQ(Source.Work_buffer.size(), 7u);
}

TEST_F(Source_loader_test, Main_file_that_cannot_be_read) {
    // The name is set directly, since Load() would create the file first.
    Compile.Source_name = source_.file("absent.bas");
    EXPECT_FALSE(Load_source_files());
    // No line has been read yet, so this text has no line number and no file field, unlike the
    // INCLUDE errors.
    EXPECT_EQ(Include_table.Load_error_text, "\tSource file " + source_.file("absent.bas") + " Cannot be opened!");
}

// The table of included files grows: more files than a fixed table of 19
// slots held, each with a long path.
TEST_F(Source_loader_test, Many_included_files_with_long_paths) {
    // The name has 84 characters by itself; the folder before it and the file name after it bring
    // the path over the 100 checked below.
    const std::string folder = "a_folder_name_that_makes_the_path_longer_than_one_hundred_characters_"
                               "in_every_case_x";
    std::string main;
    for (int i = 1; i <= 40; ++i) {
        const std::string name = "F" + std::to_string(i) + ".BAS";
        source_.write(folder + "/" + name, "'\r\nV" + std::to_string(i) + " = 1\r\n");
        main += "INCLUDE \"" + folder + "/" + name + "\"\r\n";
    }
    ASSERT_TRUE(Load(main));
    // Forty included files and the main file.
    ASSERT_EQ(Include_table.Count, 41u);
    EXPECT_EQ(Include_table.Paths[40], source_.file(folder + "/F40.BAS"));
    EXPECT_GT(Include_table.Paths[40].size(), 100u);
    // Counted from the end: the end line of the main file, its empty last line, then the end line,
    // the V40 line and the start line of F40.BAS. The start line is therefore the fifth from last.
    EXPECT_EQ(Source.Work_buffer[Source.Work_buffer.size() - 5], "[40][F40.BAS][0]FILE_REF S 41,F40.BAS");
}

// The first line of an included file is not compiled and its warning quotes
// it: a file that is not text (NUL and other control bytes, no line break
// for thousands of bytes) is quoted cut to 80 characters with its control
// bytes written out, so the console and the result file get one sane line.
TEST_F(Source_loader_test, The_first_line_warning_quotes_a_line_that_is_not_text_cut_and_escaped) {
    // The line is a std::string with an explicit length where it holds NUL bytes, since a plain
    // literal would end at the first one. The limit counts characters of the line, not those
    // written out: X and 79 NULs make 80, though each NUL takes four characters in the quote. The
    // last row shows that a two-byte UTF-8 character counts as one and is not split by the cut.
    const struct {
        std::string first_line;
        std::string quoted;
    } rows[] = {
        {"B = 5", "B = 5"},
        {std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + "\t\x1B" "x\r", "\\x7FELF\\x02\\x01\\x01\\x00\\x00\\x00\\t\\x1Bx"},
        {"X" + std::string(5000, '\0') + "Y", [] {
             std::string cut = "X";
             for (int i = 0; i < 79; ++i) cut += "\\x00";
             return cut + "...";
         }()},
        {std::string(79, 'a') + "\xC3\xA9\xC3\xA9", std::string(79, 'a') + "\xC3\xA9..."},
    };
    for (const auto& row : rows) {
        Reset_tables();
        source_.write("bin.inc", row.first_line + "\nB = 1\n");
        ASSERT_TRUE(Load("INCLUDE \"bin.inc\"\r\n"));
        Compile.Pass_number = 4;
        // Entry 2 is the start line of bin.inc, after the start line of the main file and the
        // INCLUDE.
        Compile.Line_index = 2;
        ASSERT_TRUE(Read_source_line());
        ASSERT_EQ(Source.Current_line.text, "FILE_REF S 2,bin.inc");
        // FILE_REF has eight letters, so the cursor stands just behind the word, where
        // Compile_file_ref() begins to read the letter, number and name.
        Source.Current_line.cursor = 8;
        Compile_file_ref();
        ASSERT_EQ(Lists.Message_list.size(), 1u);
        const std::string want = "The first line of an included file is not compiled: " + row.quoted + ". Keep a comment there";
        EXPECT_NE(Lists.Message_list[0].find(want), std::string::npos) << Lists.Message_list[0];
        // The longest quote here is X, 79 NULs of four characters each and three dots, 320 in all,
        // which leaves room for the rest of the message.
        EXPECT_LT(Lists.Message_list[0].size(), 500u);
    }
}

// These tests put entries straight into the work buffer and load no file, so the state a load
// would leave is set up by hand.
class Read_source_line_test : public ::testing::Test {
protected:
    void SetUp() override {
        Compile.reset();
        Source.reset();
        Lists.reset();
        Source_loader_hooks.reset();
        // The path need not exist. Its last part is what an entry with an empty name field is
        // expected to show as the file name.
        Compile.Source_name = "/home/user/Prog.bas";
    }
    // The buffer is replaced by the one entry and the index set back to 0, so what is read does
    // not depend on earlier calls.
    static bool Read(const std::string& entry) {
        Source.Work_buffer.clear();
        Source.Work_buffer.append(entry);
        Compile.Line_index = 0;
        return Read_source_line();
    }
};

TEST_F(Read_source_line_test, Prefix_fields_and_text) {
    struct Case {
        const char* entry;
        bool has_text;
        int file_number;
        const char* file_name;
        int line_number;
        const char* raw;
        const char* text;
        const char* upper;
    };
    // Raw_line loses the blanks in front but keeps those at the end; text loses both. The
    // upper-case copy also changes letters inside quotes. A blank line returns false and still
    // sets the file and line number. In the last row the 12 belongs to the text, because the line
    // number ends at its bracket.
    const Case cases[] = {
        {"[][][5]  x = \"a\"  ", true, 0, "Prog.bas", 5, "x = \"a\"  ", "x = \"a\"", "X = \"A\""},
        {"[3][DEFS.BAS][12]\tGoto Loop", true, 3, "DEFS.BAS", 12, "Goto Loop", "Goto Loop", "GOTO LOOP"},
        {"[300][BIG.BAS][1]A", true, 300, "BIG.BAS", 1, "A", "A", "A"},
        {"[][][7]    ", false, 0, "Prog.bas", 7, "", "", ""},
        {"[][][0]12 = x", true, 0, "Prog.bas", 0, "12 = x", "12 = x", "12 = X"},
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp() once per test, not per row, so the loop calls it to clear what
        // the previous row left.
        SetUp();
        EXPECT_EQ(Read(c.entry), c.has_text) << c.entry;
        EXPECT_EQ(Source.Current_file_number, c.file_number) << c.entry;
        EXPECT_EQ(Source.Current_file_name, c.file_name) << c.entry;
        EXPECT_EQ(Source.Source_line_number, c.line_number) << c.entry;
        EXPECT_EQ(Source.Raw_line, c.raw) << c.entry;
        EXPECT_EQ(Source.Current_line.text, c.text) << c.entry;
        EXPECT_EQ(Source.Current_line.upper, c.upper) << c.entry;
        EXPECT_EQ(Source.Current_line.length, static_cast<int32_t>(std::string(c.text).size())) << c.entry;
    }
}

TEST_F(Read_source_line_test, Lines_of_250_characters_and_more_are_cut_with_a_warning) {
    const std::string warning =
        "Warning! Line [1]\tIn file [Prog.bas]\t\t*** Line longer than 250 characters. Any characters after 250 "
        "will be ignored! ***\r\n";
    struct Case {
        std::size_t length;
        int32_t kept;
        bool warned;
    };
    // The warning starts at 250 characters, not at 251: a line of exactly 250 is kept whole and
    // warned about all the same.
    const Case cases[] = {{249, 249, false}, {250, 250, true}, {400, 250, true}};
    for (const Case& c : cases) {
        SetUp();
        Compile.Pass_number = 4;
        std::string text(c.length, 'a');
        // The last character differs from the rest, so the comparisons notice whether the end is
        // there: kept at 249 and 250, cut from the text at 400, but still present in Raw_line.
        text.back() = 'z';
        ASSERT_TRUE(Read("[][][0]" + text));
        EXPECT_EQ(Source.Current_line.length, c.kept) << c.length << " characters";
        EXPECT_EQ(Source.Current_line.text, text.substr(0, static_cast<std::size_t>(c.kept)));
        EXPECT_EQ(Source.Raw_line, text) << c.length << " characters: the raw line is not cut";
        EXPECT_EQ(Lists.Message_list.text(), c.warned ? warning : "") << c.length << " characters";
    }
}

TEST_F(Read_source_line_test, Nothing_is_read_at_the_loop_limit_or_past_the_buffer) {
    Source.Work_buffer.append("[][][0]X = 1");
    Source.Work_buffer.append("[][][1]Y = 2");
    Compile.Line_index = 1;
    // The limit is compared with the index itself. Entry 1 exists, but with both at 1 nothing is
    // read and the current line is left empty.
    Compile.Loop_limit = 1;
    EXPECT_FALSE(Read_source_line());
    EXPECT_EQ(Source.Current_line.length, 0);
    // The index is still 1, so the limit alone made the difference. Index 2 then equals the number
    // of entries and lies past the end.
    Compile.Loop_limit = 100000;
    EXPECT_TRUE(Read_source_line());
    Compile.Line_index = 2;
    EXPECT_FALSE(Read_source_line());
}

TEST_F(Read_source_line_test, File_ref_lines_write_file_labels) {
    struct Case {
        const char* line;
        bool markers_on;
        const char* label;  // "" when nothing is written
    };
    // S gives a SOF label and E an EOF label, the file number is used in full whether it has one
    // digit or three, and the name in the label is put in upper case, as prog.bas shows.
    const Case cases[] = {
        {"FILE_REF S 2,DEFS.BAS", true, "F2_SOF equ $ ; DEFS.BAS"},
        {"FILE_REF E 1,prog.bas", true, "F1_EOF equ $ ; PROG.BAS"},
        {"FILE_REF E 12,LIB.INC", true, "F12_EOF equ $ ; LIB.INC"},
        {"FILE_REF S 123,X.BAS", true, "F123_SOF equ $ ; X.BAS"},
        {"FILE_REF S 2,DEFS.BAS", false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        Compile.Pass_number = 4;
        // The hook supplies the markers setting without the settings module. It has to be set
        // after SetUp(), which resets the hooks.
        Source_loader_hooks.File_markers_on = [&] { return c.markers_on; };
        ASSERT_TRUE(Read(std::string("[][][0]") + c.line));
        Source.Current_line.cursor = 8;  // after FILE_REF
        Compile_file_ref();
        // With the markers off the output must stay empty, even though the line is valid and the
        // pass is the one that writes.
        EXPECT_EQ(Lists.Output_list.text(), *c.label ? std::string(c.label) + "\r\n" : "") << c.line;
    }
}

}  // namespace
}  // namespace quarlo
