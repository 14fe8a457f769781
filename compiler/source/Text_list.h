// Text_list: an ordered list of text lines, the compiler's line lists (work
// buffer, output list, message list, scratch list) and the editor's history.
//
// Loading splits on CR LF, LF or CR and keeps every other byte as it is;
// saving ends every line with CR LF. Indexes are 0-based.
//
// Only regular files of at most Max_text_file_bytes are read (a link to one
// is followed): a FIFO would block the reader, a device such as /dev/zero
// never ends. Saving replaces the name, never writes through it: the text
// goes to a new file beside it that is then renamed over the name, so a link
// of that name (dangling or not), a FIFO or a device is replaced and what it
// pointed to is left as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

class Text_list {
public:
    // The largest file load reads: far more than any source, listing or
    // settings file.
    static constexpr std::size_t Max_text_file_bytes = 64u << 20;

    // Replaces the list with the lines of the file; false (list unchanged) when
    // it cannot be read, is not a regular file or is too large, with the
    // reason in *reason when given.
    bool load(const std::string& path, std::string* reason = nullptr);
    // Replaces the list with the lines of a text (same line rules as load).
    void set_text(std::string_view text);
    // Writes every line followed by CR LF into a new file that replaces the
    // name (a regular file there keeps its permissions); false when the file
    // cannot be written, with the system's reason in *reason when given.
    // A failed save leaves the old file with all its bytes: a folder that
    // takes no new file, or a disk without room, refuses the save.
    bool save(const std::string& path, std::string* reason = nullptr) const;
    // The whole list as one text, each line followed by CR LF.
    std::string text() const;

    void append(std::string line) { lines_.push_back(std::move(line)); }
    // Inserts before index; an index at or past the end appends.
    void insert(std::size_t index, std::string line);
    void erase(std::size_t index);
    void clear() { lines_.clear(); }

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // A line by index; an index past the end gives an empty line.
    const std::string& operator[](std::size_t index) const;
    std::string& at(std::size_t index) { return lines_.at(index); }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Splits a text into lines on CR LF, LF or CR. A final line break does not
// start another line (the rule for files).
std::vector<std::string> Split_lines(std::string_view text);

// Splits a text at every CR LF, LF or CR: n line breaks give n + 1 lines, so
// a text that ends in a line break ends with an empty line (the rule for a
// text appended to a list as one piece).
std::vector<std::string> Split_at_line_breaks(std::string_view text);

}  // namespace quarlo
