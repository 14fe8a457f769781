#include "source/Text_list.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "source/File_replace.h"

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

namespace {

std::string Size_text(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Why a file of this kind is not read as text ("" when it is a regular file
// of a size load takes).
std::string Unreadable_kind(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (static_cast<unsigned long long>(info.st_size) > Text_list::Max_text_file_bytes)
        return "larger than " + Size_text(Text_list::Max_text_file_bytes);
    return "";
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool Text_list::load(const std::string& path, std::string* reason) {
    auto refused = [&](const std::string& why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    // The kind is looked at before the file is opened: opening a FIFO waits
    // for a writer. O_NONBLOCK keeps the open from waiting should the name
    // change in between, and the open file is looked at again.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return refused(std::strerror(errno));
    if (std::string why = Unreadable_kind(info); !why.empty()) return refused(why);
    Descriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return refused(std::strerror(errno));
    if (::fstat(file.fd, &info) != 0) return refused(std::strerror(errno));
    if (std::string why = Unreadable_kind(info); !why.empty()) return refused(why);
    // A file may hold more than its size says (a growing file, a /proc
    // file): no more than the limit is read.
    std::string data;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return refused(std::strerror(errno));
        }
        if (got == 0) break;
        if (data.size() + static_cast<std::size_t>(got) > Max_text_file_bytes)
            return refused("larger than " + Size_text(Max_text_file_bytes));
        data.append(chunk, static_cast<std::size_t>(got));
    }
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
    // The only road: a new file beside the name, renamed over it. Where the
    // folder takes no new file the save fails; the old file is never
    // truncated and written in place, which a full disk would leave empty
    // or cut.
    const int error = Replace_file(path, text(), File_sync::None);
    if (error == 0) return true;
    if (reason != nullptr) *reason = std::strerror(error);
    return false;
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
