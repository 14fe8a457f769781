#include "source/Text_list.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <iterator>

namespace quarlo {

std::vector<std::string> Split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;  // a line has begun and not yet been stored
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(std::move(current));
    return lines;
}

std::vector<std::string> Split_at_line_breaks(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

bool Text_list::load(const std::string& path) {
    // A folder opens as a stream on Linux and reads as empty: refuse it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    lines_ = Split_lines(data);
    return true;
}

void Text_list::set_text(std::string_view text) { lines_ = Split_lines(text); }

std::string Text_list::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool Text_list::save(const std::string& path, std::string* reason) const {
    errno = 0;
    auto failed = [&] {
        if (reason != nullptr) *reason = errno != 0 ? std::strerror(errno) : "write error";
        return false;
    };
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return failed();
    const std::string data = text();
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out.flush()) return failed();
    out.close();
    if (out.fail()) return failed();
    return true;
}

void Text_list::insert(std::size_t index, std::string line) {
    if (index >= lines_.size())
        lines_.push_back(std::move(line));
    else
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void Text_list::erase(std::size_t index) {
    if (index < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

const std::string& Text_list::operator[](std::size_t index) const {
    static const std::string empty;
    return index < lines_.size() ? lines_[index] : empty;
}

}  // namespace quarlo
