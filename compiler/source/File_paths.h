// File helpers and the program's folders.
//
// Base_folder: the folder of the running executable, or the environment
// variable QUARLO_BASE when it is set (tests point both programs at a build
// folder this way). Inc_folder: Base_folder/INC when it exists, else
// Base_folder/../share/quarlo/INC (an installed program) when it exists, else
// the <prefix>/share/quarlo/INC the build was configured for.
#pragma once

#include <string>

namespace quarlo {

bool File_exists(const std::string& path);
bool Folder_exists(const std::string& path);
// Deletes a file (a link itself, never what it names); true when it is gone
// afterwards. A folder stays: false.
bool Delete_file(const std::string& path);
// Renames a file; false when it could not, with the system's reason in
// `reason` where one is given ("Is a directory").
bool Rename_file(const std::string& from, const std::string& to, std::string* reason = nullptr);
// "dir/name.bas" + ".ASM" -> "dir/name.ASM"; a name without extension gains it.
std::string Change_extension(const std::string& path, const std::string& extension);
// The extension with its dot ("" when none).
std::string Extract_extension(const std::string& path);
// The folder with a trailing "/" ("" when the path has no folder).
std::string Extract_folder(const std::string& path);
std::string Extract_name(const std::string& path);
// Joins a folder and a name with one "/".
std::string Join_path(const std::string& folder, const std::string& name);
// Finds a file in a folder: the name as written, then upper-cased, then an
// entry whose name matches without regard to ASCII case (the first in byte
// order when several do). Returns the folder joined with the name found;
// "" when none.
std::string Find_file_in_folder(const std::string& folder, const std::string& name);

std::string Base_folder();
std::string Inc_folder();
// Per-user settings folder: $XDG_CONFIG_HOME/quarlo or ~/.config/quarlo.
std::string User_config_folder();

}  // namespace quarlo
