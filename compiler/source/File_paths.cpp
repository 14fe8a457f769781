/*
 * Wraps file tests, deletion and renaming so that failures come back as return values, cuts and
 * joins path text, and works out the program's folders. The path cutters work on the text alone
 * and share one rule for where the name begins. Folder results end in "/", so a name can be
 * appended directly.
 */
#include "source/File_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "source/Text_utils.h"

#ifndef QUARLO_INSTALL_INC
#define QUARLO_INSTALL_INC "/usr/local/share/quarlo/INC"
#endif

namespace fs = std::filesystem;

namespace quarlo {

// A test that fails with a system error also counts as no file.
bool File_exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Folder_exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool Delete_file(const std::string& path) {
    std::error_code ec;
    // A folder is never a file to delete (an empty one would go).
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    // The outcome is read from the disk afterwards, so a name that was already gone also gives
    // true.
    fs::remove(path, ec);
    // symlink_status: a dangling link left behind still counts as there.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool Rename_file(const std::string& from, const std::string& to, std::string* reason) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec && reason != nullptr) *reason = ec.message();
    return !ec;
}

// Index of the first character of the name: 2 for "a/b.c", 0 without a slash. Extract_folder and
// Extract_name both cut here, so their results put together give the path again.
static std::size_t Name_start(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string Extract_folder(const std::string& path) { return path.substr(0, Name_start(path)); }

std::string Extract_name(const std::string& path) { return path.substr(Name_start(path)); }

std::string Extract_extension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    // A dot before the name belongs to a folder: in "a.b/c" the last dot is at 1 and the name
    // starts at 4, so there is no extension.
    if (dot == std::string::npos || dot < Name_start(path)) return "";
    return path.substr(dot);
}

std::string Change_extension(const std::string& path, const std::string& extension) {
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < Name_start(path)) return path + extension;
    return path.substr(0, dot) + extension;
}

std::string Join_path(const std::string& folder, const std::string& name) {
    // Adding "/" to an empty folder would turn a relative name into one at the root.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string Find_file_in_folder(const std::string& folder, const std::string& name) {
    std::string as_written = Join_path(folder, name);
    if (File_exists(as_written)) return as_written;
    std::string upper = Join_path(folder, To_upper(name));
    if (File_exists(upper)) return upper;
    // Among several entries that differ only in case, the first in byte order
    // is taken, so the choice does not depend on the folder's order.
    std::error_code ec;
    // An empty folder is scanned as ".", but the result is still joined to the empty folder and
    // stays a bare name.
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) return "";
    std::string found;
    for (const auto& entry : it) {
        std::string entry_name = entry.path().filename().string();
        if (Equal_ignore_case(entry_name, name) && entry.is_regular_file(ec) &&
            (found.empty() || entry_name < found))
            found = entry_name;
    }
    return found.empty() ? "" : Join_path(folder, found);
}

std::string Base_folder() {
    // A variable set to nothing counts as unset.
    if (const char* base = std::getenv("QUARLO_BASE"); base != nullptr && *base != '\0') {
        std::string b = base;
        return b.back() == '/' ? b : b + "/";
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

std::string Inc_folder() {
    const std::string base = Base_folder();
    std::string beside = base + "INC/";
    if (Folder_exists(beside)) return beside;
    // An installed program: <prefix>/bin/quarlo_cc with <prefix>/share/quarlo/INC,
    // wherever the prefix was moved to.
    std::error_code ec;
    // The ".." is resolved in the text: "/opt/q/bin/../share/quarlo/INC" becomes
    // "/opt/q/share/quarlo/INC".
    const std::string installed = fs::path(base + "../share/quarlo/INC").lexically_normal().string();
    if (Folder_exists(installed)) return installed.back() == '/' ? installed : installed + "/";
    // The last choice is returned without a test that it exists.
    return std::string(QUARLO_INSTALL_INC) + "/";
}

std::string User_config_folder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/quarlo/";
    // Without HOME the settings folder lies under the current folder.
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.config/quarlo/";
}

}  // namespace quarlo
