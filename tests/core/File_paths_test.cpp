// File helpers: extensions, folder and name parts, finding a file in a folder
// by its name as written, upper-cased, then without regard to case, and the
// base folder.
#include "source/File_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Temp_folder;

TEST(File_paths_test, PathPartsAndExtensions) {
    // In each case folder and name joined give the path again, because the folder keeps its
    // trailing slash. The extension includes its dot.
    struct Case {
        const char* what;
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
        const char* as_asm;  // Change_extension(path, ".ASM")
    };
    // A dot counts just in the name part: "/home/me.v2/prog" has no extension, so ".ASM" is
    // appended. In "dir/prog." the lone dot is the extension and is replaced, which gives
    // "dir/prog.ASM" and not two dots.
    const Case cases[] = {
        {"folder, name and extension", "/home/me/prog.bas", "/home/me/", "prog.bas", ".bas", "/home/me/prog.ASM"},
        {"no folder", "prog.bas", "", "prog.bas", ".bas", "prog.ASM"},
        {"no extension", "/home/me/prog", "/home/me/", "prog", "", "/home/me/prog.ASM"},
        {"a dot in the folder only", "/home/me.v2/prog", "/home/me.v2/", "prog", "", "/home/me.v2/prog.ASM"},
        {"two dots: the last one counts", "dir/prog.old.bas", "dir/", "prog.old.bas", ".bas", "dir/prog.old.ASM"},
        {"a trailing dot", "dir/prog.", "dir/", "prog.", ".", "dir/prog.ASM"},
        {"blanks in the path", "/my dir/my prog.bas", "/my dir/", "my prog.bas", ".bas", "/my dir/my prog.ASM"},
        {"the root folder", "/prog.BAS", "/", "prog.BAS", ".BAS", "/prog.ASM"},
        {"a relative folder", "../src/prog.bas", "../src/", "prog.bas", ".bas", "../src/prog.ASM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Extract_folder(c.path), c.folder);
        EXPECT_EQ(Extract_name(c.path), c.name);
        EXPECT_EQ(Extract_extension(c.path), c.extension);
        EXPECT_EQ(Change_extension(c.path, ".ASM"), c.as_asm);
    }
    // A slash is added when the folder lacks one. An empty folder gets none, since "/b" would turn
    // a relative name into one at the root.
    EXPECT_EQ(Join_path("/a/", "b"), "/a/b");
    EXPECT_EQ(Join_path("/a", "b"), "/a/b");
    EXPECT_EQ(Join_path("", "b"), "b");
}

TEST(File_paths_test, FindFileInFolderTriesAsWrittenThenUpperCaseThenAnyCase) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        const char* wanted;
        const char* found;  // "" when none
    };
    // Some cases write two names that differ in case alone, so the temporary folder must lie on a
    // case-sensitive file system. In byte order "DeFS.inc" comes before "dEfs.inc", because
    // capital letters have the smaller codes.
    const Case cases[] = {
        {"as written wins over upper case", {"defs.inc", "DEFS.INC"}, "defs.inc", "defs.inc"},
        {"upper case wins over another case", {"DEFS.INC", "Defs.inc"}, "defs.inc", "DEFS.INC"},
        {"any case when neither exists", {"Defs.Inc"}, "defs.inc", "Defs.Inc"},
        {"any case picks the first in byte order", {"dEfs.inc", "DeFS.inc"}, "defs.inc", "DeFS.inc"},
        {"a different name is not found", {"defs.inc"}, "defs2.inc", ""},
        {"a folder of that name is not a file", {"DEFS.INC/x"}, "defs.inc", ""},
        {"an upper-case search finds lower case", {"p16f877a.inf"}, "P16F877A.INF", "p16f877a.inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Temp_folder folder;
        for (const auto& f : c.files) folder.write(f, "x");
        // The expected path carries the name as it stands on the disk, not as it was asked for:
        // wanted "defs.inc" with "Defs.Inc" present gives a path ending in "Defs.Inc".
        const std::string expected = *c.found ? folder.path() + "/" + c.found : "";
        EXPECT_EQ(Find_file_in_folder(folder.path(), c.wanted), expected);
        EXPECT_EQ(Find_file_in_folder(folder.path() + "/", c.wanted), expected) << "folder with a trailing slash";
    }
    // A folder that does not exist gives the same empty answer as a file that is not found.
    EXPECT_EQ(Find_file_in_folder("/no/such/folder", "x"), "");
}

TEST(File_paths_test, FileHelpers) {
    Temp_folder folder;
    const std::string file = folder.write("a.txt", "x");
    EXPECT_TRUE(File_exists(file));
    EXPECT_FALSE(File_exists(folder.path())) << "a folder is not a file";
    EXPECT_FALSE(File_exists(""));
    EXPECT_TRUE(Folder_exists(folder.path()));
    EXPECT_FALSE(Folder_exists(file));

    const std::string moved = folder.file("B.TXT");
    EXPECT_TRUE(Rename_file(file, moved));
    EXPECT_FALSE(File_exists(file));
    EXPECT_TRUE(File_exists(moved));
    EXPECT_FALSE(Rename_file(file, moved)) << "renaming a missing file succeeded";

    EXPECT_TRUE(Delete_file(moved));
    EXPECT_FALSE(File_exists(moved));
    // The result tells whether the name is free afterwards, not whether something was removed, so
    // deleting twice succeeds both times.
    EXPECT_TRUE(Delete_file(moved)) << "a missing file is gone already";

    const std::string sub = folder.file("sub");
    // The file inside is what makes the deletion fail, as the folder is then not empty.
    folder.write("sub/keep.txt", "x");
    EXPECT_FALSE(Delete_file(sub)) << "a folder with files was reported deleted";
}

// Sets or clears an environment variable for one scope.
class Scoped_env {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not outlive setenv or unsetenv. No value clears the variable, while an empty
    // string sets it to empty.
    Scoped_env(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty, so later tests
    // find the environment as it was.
    ~Scoped_env() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the string literals
    // used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(File_paths_test, BaseFolderHonoursQuarloBase) {
    // The expected folder comes from Linux's link to the running program, so this test needs
    // /proc.
    const std::string exe_folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    struct Case {
        const char* what;
        std::optional<std::string> quarlo_base;
        std::string base;
    };
    const Case cases[] = {
        {"set with a trailing slash", "/opt/quarlo/", "/opt/quarlo/"},
        {"set without a trailing slash", "/opt/quarlo", "/opt/quarlo/"},
        {"unset: the running program's folder", std::nullopt, exe_folder},
        {"empty: the running program's folder", "", exe_folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The object lives for one turn of the loop, so each case starts from the original
        // environment.
        Scoped_env env("QUARLO_BASE", c.quarlo_base);
        EXPECT_EQ(Base_folder(), c.base);
    }
}

TEST(File_paths_test, IncFolderIsBesideTheBaseFolderWhenItExists) {
    Temp_folder folder;
    std::filesystem::create_directory(folder.file("INC"));
    {
        Scoped_env env("QUARLO_BASE", folder.path());
        EXPECT_EQ(Inc_folder(), folder.path() + "/INC/");
    }
    {
        // The base is now the INC folder itself. A name simply built from it would end in
        // "/INC/INC/", which does not exist, so another folder must be answered, still ending in
        // "INC/".
        Scoped_env env("QUARLO_BASE", folder.file("INC"));  // holds no INC folder itself
        EXPECT_NE(Inc_folder(), folder.path() + "/INC/INC/");
        EXPECT_EQ(Inc_folder().substr(Inc_folder().size() - 4), "INC/");
    }
}

TEST(File_paths_test, UserConfigFolderFollowsXdgConfigHome) {
    {
        Scoped_env xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(User_config_folder(), "/cfg/quarlo/");
    }
    {
        // Both variables are set for this block, as the answer falls back on HOME when
        // XDG_CONFIG_HOME is missing. The fallback adds ".config/", which the first case does not
        // have.
        Scoped_env xdg("XDG_CONFIG_HOME", std::nullopt);
        Scoped_env home("HOME", "/home/me");
        EXPECT_EQ(User_config_folder(), "/home/me/.config/quarlo/");
    }
}

}  // namespace
}  // namespace quarlo
