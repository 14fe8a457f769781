// A library file's text as lines, and a run of lines from a given one.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace quarlo::test {

using Lines = std::vector<std::string>;

// The lines of a library text (a trailing CR dropped).
inline Lines Split(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The lines from the first that equals `first`, `count` of them.
inline Lines Lines_from(const Lines& lines, const std::string& first, std::size_t count) {
    auto it = std::find(lines.begin(), lines.end(), first);
    if (it == lines.end()) return {};
    const auto left = static_cast<std::size_t>(lines.end() - it);
    return Lines(it, it + static_cast<long>(std::min(count, left)));
}

// Lines one to a row in brackets, for a failure message.
inline std::string Joined(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += "  [" + line + "]\n";
    return text;
}

}  // namespace quarlo::test
