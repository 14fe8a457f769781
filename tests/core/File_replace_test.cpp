// Replacing a file whole, as the compiler and the editor write every file:
// a rename of a new file over the name, or, where the caller asks to keep
// the file and a rename would not, the new bytes written into the file
// itself; and the permission bits the replacement takes.
#include "source/File_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Folder_entries;
using test::Read_file;
using test::Temp_folder;

struct stat Stat_of(const std::string& path) {
    struct stat entry {};
    EXPECT_EQ(::lstat(path.c_str(), &entry), 0) << path;
    return entry;
}

// The compiler's road (File_identity::Replace) always renames: a second
// name of an output keeps the old bytes. File_identity::Keep writes a file
// with a second name, or another user's, in place: one inode, every name
// the new bytes, the owner and permissions kept; a file of the process's
// own with one name is renamed over all the same. Shorter and longer new
// bytes both leave exactly them. Another user's file needs root.
TEST(File_replace, KeepWritesInPlaceOnlyWhereARenameWouldChangeTheFile) {
    constexpr uid_t other_user = 65534;
    const struct {
        const char* name;
        File_identity identity;
        bool second_link;
        bool other_owner;
        std::string bytes;
        bool same_inode;
    } rows[] = {
        {"replace, one name", File_identity::Replace, false, false, "new", false},
        {"replace, a second name", File_identity::Replace, true, false, "new", false},
        {"keep, one name of the process's own", File_identity::Keep, false, false, "new", false},
        {"keep, a second name, shorter bytes", File_identity::Keep, true, false, "new", true},
        {"keep, a second name, longer bytes", File_identity::Keep, true, false, "the new and longer bytes\n", true},
        {"keep, another user's file", File_identity::Keep, false, true, "new", true},
        {"replace, another user's file", File_identity::Replace, false, true, "new", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.other_owner && ::geteuid() != 0) {
            std::fprintf(stderr, "[   NOTE   ] not run without root: %s\n", row.name);
            continue;
        }
        Temp_folder folder;
        const std::string path = folder.write("OUT.asm", "the old bytes of the file\n");
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        const std::string other = folder.file("OTHER.asm");
        if (row.second_link) {
            ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        }
        if (row.other_owner) {
            ASSERT_EQ(::chown(path.c_str(), other_user, other_user), 0);
        }
        const struct stat before = Stat_of(path);
        EXPECT_EQ(Renaming_changes_file(path), row.second_link || row.other_owner);
        ASSERT_EQ(Replace_file(path, row.bytes, File_sync::To_disk, {}, row.identity), 0);
        const struct stat after = Stat_of(path);
        EXPECT_EQ(Read_file(path), row.bytes);
        EXPECT_EQ(after.st_ino == before.st_ino, row.same_inode);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        if (row.same_inode) {
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
        if (row.second_link) {
            EXPECT_EQ(Read_file(other), row.same_inode ? row.bytes : "the old bytes of the file\n");
        }
        // No temporary file stays.
        EXPECT_EQ(Folder_entries(folder.path()),
                  row.second_link ? (std::vector<std::string>{"OTHER.asm", "OUT.asm"}) : std::vector<std::string>{"OUT.asm"});
    }
}

// The bits a replacement takes: the old file's within `at_most`, a new
// file's `for_new` less the umask; `at_least` adds its bits either way.
TEST(File_replace, TheModeIsTheOldFilesWithinAtMostAndWithAtLeast) {
    const struct {
        const char* name;
        int old_bits;  // -1: no file
        File_mode mode;
        unsigned expected;
    } rows[] = {
        {"the old file's bits", 0640, {}, 0640},
        {"the old file's within at_most", 0644, {.at_most = 0600}, 0600},
        {"a read-only old file made writable by at_least", 0444, {.at_most = 0644, .at_least = 0600}, 0644},
        {"a new file: for_new less the umask", -1, {.for_new = 0666}, 0644},
        {"a new file with at_least", -1, {.for_new = 0444, .at_least = 0200}, 0644},
    };
    const mode_t outer_mask = ::umask(022);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Temp_folder folder;
        const std::string path = folder.file("OUT.BAK");
        if (row.old_bits >= 0) {
            folder.write("OUT.BAK", "old");
            ASSERT_EQ(::chmod(path.c_str(), mode_t(row.old_bits)), 0);
        }
        ASSERT_EQ(Replace_file(path, "new", File_sync::None, row.mode), 0);
        EXPECT_EQ(Stat_of(path).st_mode & 07777, row.expected);
        EXPECT_EQ(Read_file(path), "new");
    }
    ::umask(outer_mask);
}

}  // namespace
}  // namespace quarlo
