// Text lists: loading splits on CR LF, LF or CR and keeps every other byte;
// saving ends every line with CR LF; insert and append.
#include "source/Text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Read_file;
using test::Temp_folder;
using Lines = std::vector<std::string>;

struct Split_case {
    const char* what;
    std::string file;
    Lines lines;
};

const Split_case Split_cases[] = {
    {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
    {"LF", "one\ntwo\n", {"one", "two"}},
    {"CR", "one\rtwo\r", {"one", "two"}},
    {"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"no final break", "one\r\ntwo", {"one", "two"}},
    {"empty lines kept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
    {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF is two breaks", "a\r\r\nb", {"a", "", "b"}},
    {"an empty file has no lines", "", {}},
    {"a lone break is one empty line", "\n", {""}},
    {"blanks and tabs kept", "  \tx \t\r\n", {"  \tx \t"}},
    {"high bytes and control bytes kept", "\xA9\xFF\x80\x01\x1A\t\x7F\r\n\xE9t\xE9", {"\xA9\xFF\x80\x01\x1A\t\x7F", "\xE9t\xE9"}},
};

TEST(Text_list_test, LoadingSplitsOnEveryKindOfLineBreakAndKeepsTheBytes) {
    Temp_folder folder;
    for (const auto& c : Split_cases) {
        SCOPED_TRACE(c.what);
        Text_list list;
        list.append("stale");
        ASSERT_TRUE(list.load(folder.write("in.txt", c.file)));
        EXPECT_EQ(list.lines(), c.lines);

        Text_list from_text;
        from_text.set_text(c.file);
        EXPECT_EQ(from_text.lines(), c.lines) << "set_text differs from load";
    }
}

TEST(Text_list_test, SavingEndsEveryLineWithCrLf) {
    Temp_folder folder;
    for (const auto& c : Split_cases) {
        SCOPED_TRACE(c.what);
        Text_list list;
        list.set_text(c.file);
        const std::string out = folder.file("out.txt");
        ASSERT_TRUE(list.save(out));
        std::string expected;
        for (const auto& line : c.lines) expected += line + "\r\n";
        EXPECT_EQ(Read_file(out), expected);
        EXPECT_EQ(list.text(), expected);

        Text_list again;
        ASSERT_TRUE(again.load(out));
        EXPECT_EQ(again.lines(), c.lines) << "a saved list loads back differently";
    }
}

TEST(Text_list_test, SaveReplacesAnOlderLongerFile) {
    Temp_folder folder;
    const std::string out = folder.write("out.txt", std::string(1000, 'x'));
    Text_list list;
    list.append("short");
    ASSERT_TRUE(list.save(out));
    EXPECT_EQ(Read_file(out), "short\r\n");
}

TEST(Text_list_test, InsertAndAppendPlaceLinesWhereAsked) {
    struct Case {
        const char* what;
        std::size_t index;
        Lines lines;
    };
    const Case cases[] = {
        {"insert at the top", 0, {"new", "a", "b"}},
        {"insert in the middle", 1, {"a", "new", "b"}},
        {"insert at the end appends", 2, {"a", "b", "new"}},
        {"insert past the end appends", 99, {"a", "b", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text_list list;
        list.append("a");
        list.append("b");
        list.insert(c.index, "new");
        EXPECT_EQ(list.lines(), c.lines);
    }
}

TEST(Text_list_test, EraseAndIndexingNeverReachPastTheEnd) {
    Text_list list;
    list.set_text("a\r\nb\r\n");
    list.erase(5);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[7], "");
    list.erase(0);
    EXPECT_EQ(list.lines(), Lines{"b"});
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(Text_list_test, AFileThatCannotBeReadLeavesTheListAlone) {
    Temp_folder folder;
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a missing file", folder.file("missing.txt")},
        {"a folder", folder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text_list list;
        list.append("kept");
        EXPECT_FALSE(list.load(c.path));
        EXPECT_EQ(list.lines(), Lines{"kept"});
    }
    Text_list list;
    list.append("x");
    EXPECT_FALSE(list.save(folder.file("no/such/folder/out.txt")));
}

}  // namespace
}  // namespace quarlo
