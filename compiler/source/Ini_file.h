// Ini_file: reads and writes settings files by the Windows profile rules.
//
// - "[Section]" lines open a section; "Key=Value" lines hold values.
// - Section and key names compare without regard to ASCII case.
// - Values are trimmed of blanks and tabs; a value wholly enclosed in one pair
//   of double quotes loses that pair. Nothing else in a value is special.
// - Lines starting with ";" and any line that is neither a section nor a
//   key line are kept as they are.
// - Every access opens the file afresh. A write changes only the one key's
//   line (or adds the key at the end of its section, or the section at the
//   end of the file) and replaces the file atomically.
#pragma once

#include <string>
#include <vector>

namespace quarlo {

class Ini_file {
public:
    explicit Ini_file(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    std::string read_string(const std::string& section, const std::string& key,
                            const std::string& default_value) const;
    // The value as a decimal (or $hex / 0x hex) integer; default when absent
    // or not a number.
    long read_integer(const std::string& section, const std::string& key, long default_value) const;
    bool read_bool(const std::string& section, const std::string& key, bool default_value) const;

    bool section_exists(const std::string& section) const;
    bool value_exists(const std::string& section, const std::string& key) const;
    // The key names of a section in file order.
    std::vector<std::string> read_section_keys(const std::string& section) const;
    std::vector<std::string> read_sections() const;

    // Writes one value; false when the file exists but cannot be read, or
    // cannot be written (the file is then left as it was), with the
    // system's reason in *reason when given. A missing file is created.
    bool write_string(const std::string& section, const std::string& key, const std::string& value,
                      std::string* reason = nullptr);
    bool write_integer(const std::string& section, const std::string& key, long value);
    bool write_bool(const std::string& section, const std::string& key, bool value);
    // Remove a section (its header and lines) or one key line; true when it is
    // gone afterwards (also when it was never there).
    bool erase_section(const std::string& section);
    bool delete_key(const std::string& section, const std::string& key);

private:
    std::string path_;
};

// Parses a whole text as an integer (decimal with an optional sign, or hex
// written $FF or 0xFF); false when it is not one.
bool Parse_integer(const std::string& text, long& value);

}  // namespace quarlo
