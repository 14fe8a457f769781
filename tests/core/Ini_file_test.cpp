// Settings files by the Windows profile rules: names without regard to case,
// values as written (one enclosing pair of double quotes removed), integers
// with a default, writes that keep every other line, atomic replacement.
#include "source/Ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Read_file;
using test::Temp_folder;

// Each line tests one reading rule, and the tests compare whole files against this text, so its
// exact bytes matter, CRLF ends included. Last stands in two sections to show that a key is looked
// up within its own section.
const char* const Settings_text =
    "; QUARLO settings\r\n"
    "[Files]\r\n"
    "Last=/home/me/prog.bas\r\n"
    "  Spaced Key  =   padded value   \r\n"
    "List=a,b,c\r\n"
    "Path=C:\\PIC\\INC\\\r\n"
    "Percent=%FILENAME% %PIC%\r\n"
    "Inner=say \"hi\" now\r\n"
    "Quoted=\"  kept blanks  \"\r\n"
    "TwoQuoted=\"a\" and \"b\"\r\n"
    "OneQuote=\"open\r\n"
    "Empty=\r\n"
    "Equals=a=b\r\n"
    "\r\n"
    "[Numbers]\r\n"
    "Dec=42\r\n"
    "Neg=-7\r\n"
    "Hex=$1F\r\n"
    "CHex=0x20\r\n"
    "Bad=12abc\r\n"
    "Word=ON\r\n"
    "Blank=\r\n"
    "; a comment inside a section\r\n"
    "not a key line\r\n"
    "\r\n"
    "[Other]\r\n"
    "Last=other section\r\n";

// Members are built in the order they are declared: the folder first, then the file written into
// it, then the Ini_file on that path. Reordering them would use a member before it exists. Each
// test gets a new copy of the file.
class Ini_file_test : public ::testing::Test {
protected:
    Temp_folder folder;
    std::string path = folder.write("TNC.INI", Settings_text);
    Ini_file ini{path};
};

// Only one outer pair of quotes is removed, and only when the value both starts and ends with one.
// So "a" and "b" comes back as a" and "b, while a lone opening quote stays. A key with an empty
// value returns the empty text and not the default.
TEST_F(Ini_file_test, ValuesComeBackAsWrittenExceptOneEnclosingPairOfQuotes) {
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"a plain value", "Files", "Last", "/home/me/prog.bas"},
        {"names and values trimmed", "Files", "Spaced Key", "padded value"},
        {"commas kept", "Files", "List", "a,b,c"},
        {"backslashes kept", "Files", "Path", "C:\\PIC\\INC\\"},
        {"percent signs kept", "Files", "Percent", "%FILENAME% %PIC%"},
        {"inner quotes kept", "Files", "Inner", "say \"hi\" now"},
        {"an enclosing pair of quotes removed, blanks inside kept", "Files", "Quoted", "  kept blanks  "},
        {"first and last quote removed from a value that starts and ends with one", "Files", "TwoQuoted",
         "a\" and \"b"},
        {"a lone opening quote kept", "Files", "OneQuote", "\"open"},
        {"an empty value", "Files", "Empty", ""},
        {"a second equals sign belongs to the value", "Files", "Equals", "a=b"},
        {"section name in another case", "FILES", "Last", "/home/me/prog.bas"},
        {"key name in another case", "files", "LAST", "/home/me/prog.bas"},
        {"the same key in another section", "other", "last", "other section"},
        {"a missing key gives the default", "Files", "Nothing", "default"},
        {"a missing section gives the default", "Nowhere", "Last", "default"},
        {"a comment is not a key", "Numbers", "; a comment inside a section", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ini.read_string(c.section, c.key, "default"), c.value);
    }
}

// The whole value must be a number: 12abc gives the default and not 12. The default of -1 differs
// from each valid value in the table, so the two outcomes cannot be confused.
TEST_F(Ini_file_test, IntegersReadWithTheDefaultWhenTheValueIsNotANumber) {
    struct Case {
        const char* what;
        const char* key;
        long value;
    };
    const Case cases[] = {
        {"decimal", "Dec", 42},
        {"negative decimal", "Neg", -7},
        {"dollar hex", "Hex", 31},
        {"0x hex", "CHex", 32},
        {"digits followed by letters", "Bad", -1},
        {"a word", "Word", -1},
        {"an empty value", "Blank", -1},
        {"a missing key", "Missing", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ini.read_integer("numbers", c.key, -1), c.value);
    }
    EXPECT_TRUE(ini.read_bool("Numbers", "Dec", false));
    EXPECT_FALSE(ini.read_bool("Numbers", "Missing", false));
    // ON is not a number, so it is not read as true by itself. The true seen here is the default
    // that was passed in.
    EXPECT_TRUE(ini.read_bool("Numbers", "Word", true)) << "a bad bool must give the default";
}

TEST_F(Ini_file_test, AWriteChangesOnlyItsOwnLine) {
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
        std::string expected_file;
    };
    const std::string original = Settings_text;
    // This builds the expected file by swapping one line in the original text. The first match is
    // the one replaced, so the old line is given whole, which tells the two Last lines apart. A
    // line that is not there would make replace throw.
    auto replaced = [&](const std::string& old_line, const std::string& new_line) {
        std::string s = original;
        s.replace(s.find(old_line), old_line.size(), new_line);
        return s;
    };
    // An existing key takes the spelling of the caller, so Last becomes last, while the section
    // header keeps its own. A new key goes behind the section's last non-blank line, here after
    // "not a key line".
    const Case cases[] = {
        {"an existing key, named in another case", "FILES", "last", "/tmp/x.bas",
         replaced("Last=/home/me/prog.bas\r\n", "last=/tmp/x.bas\r\n")},
        {"an existing key in the last section", "Other", "Last", "changed",
         replaced("Last=other section\r\n", "Last=changed\r\n")},
        {"a value with every special character", "Files", "List", "x,\\y,%z% \"q\"",
         replaced("List=a,b,c\r\n", "List=x,\\y,%z% \"q\"\r\n")},
        {"a new key lands at the end of its section, before the blank line", "numbers", "New", "1",
         replaced("not a key line\r\n\r\n", "not a key line\r\nNew=1\r\n\r\n")},
        {"a new section is appended after a blank line", "Fresh", "Key", "v",
         original + "\r\n[Fresh]\r\nKey=v\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is restored behind the back of the same Ini_file object, so a write has to
        // start from what is on disk. Text kept from the row before would bring that row's change
        // back.
        folder.write("TNC.INI", original);
        ASSERT_TRUE(ini.write_string(c.section, c.key, c.value));
        EXPECT_EQ(Read_file(path), c.expected_file);
        EXPECT_EQ(ini.read_string(c.section, c.key, "default"), c.value);
    }
}

// Section a is named in lower case and still finds [A], so Two is inserted there, ahead of the
// blank line and [B], and no second section appears. Keys and sections are listed in file order.
TEST_F(Ini_file_test, WritesKeepTheFileReadableAfterEachStep) {
    const std::string fresh = folder.file("NEW.INI");
    Ini_file created(fresh);
    ASSERT_TRUE(created.write_integer("A", "One", 1));
    ASSERT_TRUE(created.write_bool("B", "Flag", true));
    ASSERT_TRUE(created.write_string("a", "Two", "2"));
    EXPECT_EQ(Read_file(fresh), "[A]\r\nOne=1\r\nTwo=2\r\n\r\n[B]\r\nFlag=1\r\n");
    EXPECT_EQ(created.read_section_keys("A"), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(created.read_sections(), (std::vector<std::string>{"A", "B"}));

    ASSERT_TRUE(created.delete_key("a", "ONE"));
    ASSERT_TRUE(created.erase_section("b"));
    // Erasing B removes its header and its key but not the blank line in front of it, which is why
    // the file ends with an empty line.
    EXPECT_EQ(Read_file(fresh), "[A]\r\nTwo=2\r\n\r\n");
    EXPECT_FALSE(created.section_exists("B"));
    EXPECT_FALSE(created.value_exists("A", "One"));
    EXPECT_TRUE(created.value_exists("A", "TWO"));
}

// The three calls cover a changed value, an appended section and a deleted key. The folder is
// compared with an exact list, so a leftover file of any name fails the test.
TEST_F(Ini_file_test, AnAtomicReplaceLeavesNoTemporaryFile) {
    ASSERT_TRUE(ini.write_string("Files", "Last", "x"));
    ASSERT_TRUE(ini.write_string("Brand new", "Key", "y"));
    ASSERT_TRUE(ini.delete_key("Files", "Last"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"TNC.INI"});
}

// Putting a new file in the place of the old one would give it the new file's mode unless the mode
// is carried over. 0600 is set first so that a default mode would show up.
TEST_F(Ini_file_test, AReplacedFileKeepsItsPermissions) {
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(ini.write_string("Files", "Last", "x"));
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Ini_file_test, AFileThatCannotBeReadIsNeverReplaced) {
    // Permission bits do not stop root from reading, so the refusal cannot be provoked under that
    // account.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // Mode 0200 allows writing but not reading. A write that took the unreadable file for an empty
    // one would lose every other line, so it has to fail.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_FALSE(ini.write_string("Files", "Last", "x"));
    // Read access must come back before the comparison, as Read_file could not open the file
    // otherwise.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(Read_file(path), Settings_text);
}

// A write does not create the missing folder but returns false, and a read of a file that is not
// there behaves like a missing key.
TEST_F(Ini_file_test, AFileInAMissingFolderCannotBeWritten) {
    Ini_file nowhere(folder.file("missing/TNC.INI"));
    EXPECT_FALSE(nowhere.write_string("A", "B", "C"));
    EXPECT_EQ(nowhere.read_string("A", "B", "default"), "default");
}

}  // namespace
}  // namespace quarlo
