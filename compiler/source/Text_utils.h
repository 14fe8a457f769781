// Small text helpers shared by the compiler and the editor. Source files are
// bytes: case changes are ASCII only.
#pragma once

#include <string>
#include <string_view>

namespace quarlo {

std::string To_upper(std::string_view text);
std::string To_lower(std::string_view text);
bool Equal_ignore_case(std::string_view a, std::string_view b);
// Removes blanks and control characters (bytes up to 32) at both ends, as the
// class library's Trim did.
std::string Trim(std::string_view text);
std::string Trim_left(std::string_view text);
std::string Trim_right(std::string_view text);
bool Starts_with_ignore_case(std::string_view text, std::string_view prefix);

}  // namespace quarlo
