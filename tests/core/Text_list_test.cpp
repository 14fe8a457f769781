// Text lists: loading splits on CR LF, LF or CR and keeps every other byte;
// saving ends every line with CR LF; insert and append.
#include "source/Text_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "support/Fifo_guard.h"
#include "support/Small_disk.h"
#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Fifo_guard;
using test::Read_file;
using test::Small_disk;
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

// Only regular files are read: a FIFO would wait for a writer for ever and
// /dev/zero never ends; both are refused at once, by a link too.
TEST(Text_list_test, AFileThatCannotBeReadLeavesTheListAlone) {
    Temp_folder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero_link = folder.file("zero");
    std::filesystem::create_symlink("/dev/zero", zero_link);
    const std::string fifo_link = folder.file("fifo_link");
    std::filesystem::create_symlink(fifo, fifo_link);
    const std::string dangling = folder.file("dangling");
    std::filesystem::create_symlink(folder.file("nowhere"), dangling);
    const std::string large = folder.file("large");
    std::filesystem::resize_file(folder.write("large", ""), Text_list::Max_text_file_bytes + 1);
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"a missing file", folder.file("missing.txt"), "No such file or directory"},
        {"a folder", folder.path(), "Is a directory"},
        {"a FIFO", fifo, "not a regular file"},
        {"a link to a FIFO", fifo_link, "not a regular file"},
        {"a link to /dev/zero", zero_link, "not a regular file"},
        {"a dangling link", dangling, "No such file or directory"},
        {"a file larger than the limit", large, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text_list list;
        list.append("kept");
        std::string reason;
        // A load that opened the FIFO would wait for a writer: let go after 10 seconds.
        Fifo_guard guard(fifo, std::chrono::seconds(10));
        EXPECT_FALSE(list.load(c.path, &reason));
        EXPECT_FALSE(guard.Stop()) << Fifo_guard::Waited(fifo);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(list.lines(), Lines{"kept"});
    }
    // A link to a regular file is read: a source may be reached by one.
    const std::string file = folder.write("real.txt", "one\r\n");
    const std::string link = folder.file("link.txt");
    std::filesystem::create_symlink(file, link);
    Text_list through_link;
    EXPECT_TRUE(through_link.load(link));
    EXPECT_EQ(through_link.lines(), Lines{"one"});
    Text_list list;
    list.append("x");
    EXPECT_FALSE(list.save(folder.file("no/such/folder/out.txt")));
}

// Saving replaces the name and never writes through it: a link to a file
// elsewhere, a dangling link, a FIFO or a link to a device of that name
// becomes a regular file, and what a link pointed to is left as it was.
TEST(Text_list_test, SavingReplacesTheNameAndNeverWritesThroughIt) {
    Temp_folder folder;
    Temp_folder elsewhere;
    const std::string target = elsewhere.write("target.txt", "theirs\n");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a link to an existing file", [&](const std::string& at) { std::filesystem::create_symlink(target, at); }},
        {"a dangling link",
         [&](const std::string& at) { std::filesystem::create_symlink(elsewhere.file("created.txt"), at); }},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); }},
    };
    Text_list list;
    list.append("ours");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = folder.file("out.txt");
        std::filesystem::remove(out);
        c.make(out);
        // A save that wrote through a FIFO would wait for a reader: let go after 10 seconds.
        Fifo_guard guard(out, std::chrono::seconds(10));
        ASSERT_TRUE(list.save(out));
        ASSERT_FALSE(guard.Stop()) << Fifo_guard::Waited(out);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(out)));
        EXPECT_EQ(Read_file(out), "ours\r\n");
        EXPECT_EQ(Read_file(target), "theirs\n");
        EXPECT_FALSE(std::filesystem::exists(elsewhere.file("created.txt")));
    }
    // Nothing but the file itself is left in the folder, and a regular file
    // that is replaced keeps its permissions.
    const std::string out = folder.file("out.txt");
    std::filesystem::permissions(out, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_read);
    ASSERT_TRUE(list.save(out));
    EXPECT_EQ(std::filesystem::status(out).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"out.txt"});
    // A folder of that name is not replaced.
    std::string reason;
    EXPECT_FALSE(list.save(folder.path(), &reason));
    EXPECT_EQ(reason, "Is a directory");
}

// A save that cannot put the whole new text on the disk fails and leaves the
// old file with all its bytes: on a full disk, and where the folder takes no
// new file as well (there is no second road that writes the file in place,
// which would leave it empty or cut).
TEST(Text_list_test, ASaveWithoutRoomLeavesTheOldFileWhole) {
    Temp_folder folder;
    std::string old;
    for (int i = 0; old.size() < 20000; ++i) old += "\tMovlw " + std::to_string(i) + "\r\n";
    Text_list list;
    for (int i = 0; i < 3000; ++i) list.append("\tMovwf " + std::to_string(i));
    struct Case {
        const char* what;
        bool closed;                 // the folder takes no new file either
        const char* reason_tmpfs;    // on the small tmpfs
        const char* reason_limited;  // under the file size limit
    };
    const Case cases[] = {
        {"a disk with no room", false, "No space left on device", "File too large"},
        {"a folder that takes no new file on a disk with no room", true, "No space left on device", "Permission denied"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Small_disk disk(folder.file("disk" + std::to_string(n++)));
        const std::string out = disk.File("prog.ASM");
        {
            std::ofstream file(out, std::ios::binary);
            file << old;
        }
        bool saved = true;
        std::string reason;
        const auto save = [&] { saved = list.save(out, &reason); };
        if (c.closed) {
            if (!disk.While_full_and_closed(save)) {
                std::cout << "not tried here (root without a tmpfs): " << c.what << "\n";
                continue;
            }
        } else {
            disk.While_room_for(0, save);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(reason, disk.Mounted() ? c.reason_tmpfs : c.reason_limited);
        const std::string kept = Read_file(out);
        EXPECT_TRUE(kept == old) << "the old file was changed: " << kept.size() << " bytes, starting \""
                                 << kept.substr(0, 24) << "\"; it had " << old.size();
        EXPECT_EQ(disk.Entries(), std::vector<std::string>{"prog.ASM"});
        // With room again the same list is saved.
        disk.Free_room();
        ASSERT_TRUE(list.save(out, &reason)) << reason;
        EXPECT_TRUE(Read_file(out) == list.text());
    }
}

}  // namespace
}  // namespace quarlo
