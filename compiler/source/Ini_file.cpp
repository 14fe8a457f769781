/*
 * Reads and changes settings kept as "[Section]" and "Key=Value" lines. No parsed copy is kept
 * between calls: each one loads the file into a line list, and Locate or a line parser finds what
 * it needs. A change edits that list and saves it whole, so comments, blank lines and unknown
 * lines are carried along. Names are matched without regard to case, and the first match counts.
 */
#include "source/Ini_file.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "source/Text_list.h"
#include "source/Text_utils.h"

namespace quarlo {
namespace {

std::string Trim_blanks(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// The section name of a "[Name]" line, or false.
bool Section_of(const std::string& line, std::string& name) {
    std::string t = Trim_blanks(line);
    if (t.size() < 2 || t.front() != '[') return false;
    std::size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = Trim_blanks(t.substr(1, close - 1));
    return true;
}

// The key and raw value of a "Key=Value" line, or false.
bool Key_of(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim_blanks(line);
    if (t.empty() || t[0] == ';') return false;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim_blanks(t.substr(0, eq));
    value = Trim_blanks(t.substr(eq + 1));
    return !key.empty();
}

// Removes one outer pair of quotes. Key_of has trimmed the value before, so blanks inside the
// quotes survive.
std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Line positions found by Locate; -1 means not found.
struct Located {
    long section_line = -1;  // index of the [Section] line
    long section_end = -1;   // index after the section's last non-blank line
    long key_line = -1;      // index of the key's line
};

// Finds a section and a key in one walk; an empty key looks for the section only. For the lines
// "[A]", "x=1", "", "[B]", looking for A and x gives section_line 0, section_end 2 and key_line 1.
Located Locate(const Text_list& file, const std::string& section, const std::string& key) {
    Located where;
    bool inside = false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        std::string name, k, v;
        if (Section_of(file[i], name)) {
            // The next header ends the section, even one with the same name, so a repeated section
            // further down is not seen.
            if (inside) break;
            if (Equal_ignore_case(name, section)) {
                inside = true;
                where.section_line = static_cast<long>(i);
                where.section_end = static_cast<long>(i) + 1;
            }
            continue;
        }
        if (!inside) continue;
        // Blank lines do not move the end, so a key inserted there lands before the gap that
        // separates the next section.
        if (!Trim_blanks(file[i]).empty()) where.section_end = static_cast<long>(i) + 1;
        if (where.key_line < 0 && !key.empty() && Key_of(file[i], k, v) && Equal_ignore_case(k, key))
            where.key_line = static_cast<long>(i);
    }
    return where;
}

// Loads the file before a change. A missing file starts empty; a file that
// exists but cannot be read gives false, so a write never replaces settings
// it could not read.
bool Load_for_change(Text_list& file, const std::string& path, std::string* reason = nullptr) {
    if (file.load(path, reason)) return true;
    std::error_code ec;
    // True only when the file is known to be missing; if even that test fails, the change is
    // refused.
    return !std::filesystem::exists(path, ec) && !ec;
}

}  // namespace

// Accepts decimal, "$" hex and "0x" hex, each with an optional sign: "-$1F" gives -31. `value` is
// left alone when the result is false.
bool Parse_integer(const std::string& text, long& value) {
    std::string t = Trim_blanks(text);
    if (t.empty()) return false;
    int base = 10;
    std::size_t start = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        start = 1;
    }
    if (t.compare(start, 1, "$") == 0) {
        base = 16;
        start += 1;
    } else if (t.size() > start + 1 && t[start] == '0' && (t[start + 1] == 'x' || t[start + 1] == 'X')) {
        base = 16;
        start += 2;
    }
    // Only a sign or a prefix was given, with no digits after it.
    if (start >= t.size()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str() + start, &end, base);
    // errno reports a number too large for long, and `end` short of the text's end reports stray
    // characters, as in "12a".
    if (errno != 0 || end != t.c_str() + t.size()) return false;
    // strtol accepts its own sign and blanks; the text must be digits only here.
    char first = t[start];
    // Without this "--5" would pass, because strtol would take the second sign itself.
    if (first == '-' || first == '+' || first == ' ' || first == '\t') return false;
    value = negative ? -v : v;
    return true;
}

// The default stands in for a file that cannot be loaded or a missing key; a key with nothing
// after "=" gives an empty string.
std::string Ini_file::read_string(const std::string& section, const std::string& key,
                                  const std::string& default_value) const {
    Text_list file;
    if (!file.load(path_)) return default_value;
    Located where = Locate(file, section, key);
    if (where.key_line < 0) return default_value;
    std::string k, v;
    Key_of(file[static_cast<std::size_t>(where.key_line)], k, v);
    return Unquote(v);
}

long Ini_file::read_integer(const std::string& section, const std::string& key, long default_value) const {
    long value = 0;
    // The empty default does not parse, so a missing key, an empty value and a malformed number
    // all end here.
    if (!Parse_integer(read_string(section, key, ""), value)) return default_value;
    return value;
}

// Any non-zero number is true; a word such as "yes" is not a number and gives the default.
bool Ini_file::read_bool(const std::string& section, const std::string& key, bool default_value) const {
    return read_integer(section, key, default_value ? 1 : 0) != 0;
}

bool Ini_file::section_exists(const std::string& section) const {
    Text_list file;
    return file.load(path_) && Locate(file, section, "").section_line >= 0;
}

bool Ini_file::value_exists(const std::string& section, const std::string& key) const {
    Text_list file;
    return file.load(path_) && Locate(file, section, key).key_line >= 0;
}

// Keys come in file order, and a repeated key is listed each time it occurs.
std::vector<std::string> Ini_file::read_section_keys(const std::string& section) const {
    std::vector<std::string> keys;
    Text_list file;
    if (!file.load(path_)) return keys;
    Located where = Locate(file, section, "");
    if (where.section_line < 0) return keys;
    for (long i = where.section_line + 1; i < where.section_end; ++i) {
        std::string k, v;
        if (Key_of(file[static_cast<std::size_t>(i)], k, v)) keys.push_back(k);
    }
    return keys;
}

std::vector<std::string> Ini_file::read_sections() const {
    std::vector<std::string> names;
    Text_list file;
    if (!file.load(path_)) return names;
    for (const auto& line : file.lines()) {
        std::string name;
        if (Section_of(line, name)) names.push_back(name);
    }
    return names;
}

// Replaces the key's line where it stands, adds it at the end of its section, or appends a new
// section. The value is written as given, while reading trims outer blanks and one pair of quotes,
// so a caller who needs those kept must add quotes.
bool Ini_file::write_string(const std::string& section, const std::string& key, const std::string& value,
                            std::string* reason) {
    Text_list file;
    if (!Load_for_change(file, path_, reason)) return false;
    Located where = Locate(file, section, key);
    std::string line = key + "=" + value;
    if (where.key_line >= 0) {
        file.at(static_cast<std::size_t>(where.key_line)) = line;
    } else if (where.section_line >= 0) {
        file.insert(static_cast<std::size_t>(where.section_end), line);
    } else {
        // A blank line sets the new section off from the text before it, unless the file is empty
        // or already ends in one.
        if (!file.empty() && !Trim_blanks(file[file.size() - 1]).empty()) file.append("");
        file.append("[" + section + "]");
        file.append(line);
    }
    return file.save(path_, reason);
}

bool Ini_file::write_integer(const std::string& section, const std::string& key, long value) {
    return write_string(section, key, std::to_string(value));
}

bool Ini_file::write_bool(const std::string& section, const std::string& key, bool value) {
    return write_string(section, key, value ? "1" : "0");
}

// A section that is not there counts as erased, and the file is then not written. Blank lines
// after the section stay.
bool Ini_file::erase_section(const std::string& section) {
    Text_list file;
    if (!Load_for_change(file, path_)) return false;
    Located where = Locate(file, section, "");
    if (where.section_line < 0) return true;
    // Goes from the last line back to the header, so the indices still to be erased do not shift:
    // for a section from 3 to 6 it removes 5, 4, 3.
    for (long i = where.section_end - 1; i >= where.section_line; --i) file.erase(static_cast<std::size_t>(i));
    return file.save(path_);
}

// Removes the first matching line only; a duplicate later in the section then becomes the one that
// is read. The header stays even when no key is left.
bool Ini_file::delete_key(const std::string& section, const std::string& key) {
    Text_list file;
    if (!Load_for_change(file, path_)) return false;
    Located where = Locate(file, section, key);
    if (where.key_line < 0) return true;
    file.erase(static_cast<std::size_t>(where.key_line));
    return file.save(path_);
}

}  // namespace quarlo
