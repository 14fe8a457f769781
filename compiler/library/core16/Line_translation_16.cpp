#include "library/core16/Line_translation_16.h"

namespace quarlo {

std::vector<std::string> Translate_line_16(std::string_view line) { return {std::string(line)}; }

void Translate_lines_16(std::vector<std::string>& lines, std::size_t from) {
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(from));
    for (std::size_t i = from; i < lines.size(); ++i)
        for (auto& translated : Translate_line_16(lines[i])) out.push_back(std::move(translated));
    lines = std::move(out);
}

uint32_t Line_bytes_16(std::string_view) { return 0; }

}  // namespace quarlo
