// The language reference as the tests read it: its text, the plain text of
// a fragment, the words of a list, and the message table cut into its parts
// (the message texts and the program's parts), with the test whether a
// message as the compiler prints it is listed there.
#pragma once

#include <cstddef>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "source/File_paths.h"
#include "support/Test_support.h"

namespace quarlo::test {

inline std::string Reference_text() { return Read_file(Join_path(Bin_folder(), "INC/QUARLO_HELP.html")); }

// The text of an HTML fragment: tags dropped, the five entities the
// reference uses turned back into their characters.
inline std::string Plain_text(const std::string& html) {
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// The words the reference shows as <code>WORD</code> in the element that
// starts with the given tag, up to its end tag (one word may stand once).
inline std::vector<std::string> Code_word_list(const std::string& html, const std::string& start_tag,
                                        const std::string& end_tag) {
    std::vector<std::string> words;
    const std::size_t at = html.find(start_tag);
    if (at == std::string::npos) return words;
    const std::string element = html.substr(at, html.find(end_tag, at) - at);
    const std::regex code("<code>([A-Z0-9_]+)</code>");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), code); it != std::sregex_iterator(); ++it)
        words.push_back((*it)[1].str());
    return words;
}

inline std::set<std::string> Code_words_in(const std::string& html, const std::string& start_tag,
                                    const std::string& end_tag) {
    const std::vector<std::string> words = Code_word_list(html, start_tag, end_tag);
    return {words.begin(), words.end()};
}

// What a list of the reference and the compiler's own set do not share:
// "" when they are the same.
inline std::string Out_of_step(const std::vector<std::string>& listed, const std::set<std::string>& own) {
    std::string text;
    std::set<std::string> seen;
    for (const std::string& word : listed) {
        if (!seen.insert(word).second) text += " twice: " + word + ";";
        if (!own.contains(word)) text += " not the compiler's: " + word + ";";
    }
    for (const std::string& word : own)
        if (!seen.contains(word)) text += " missing: " + word + ";";
    return text;
}

// The first cells of the message tables, each cut into its parts: the
// message texts (<code class="msg">), the program's parts (<var>), and the
// words between them.
struct Message_part {
    enum Kind { fixed, variable, between } kind;
    std::string text;
};
inline std::vector<std::vector<Message_part>> Message_table_cells(const std::string& html) {
    std::vector<std::vector<Message_part>> cells;
    const std::size_t start = html.find("<h2 id=\"messages\">");
    const std::string table = html.substr(start, html.find("<h2 id=\"limits\">", start) - start);
    const std::regex row("<tr><td>([\\s\\S]*?)</td>");
    const std::regex part("<code class=\"msg\">([\\s\\S]*?)</code>|<var>[\\s\\S]*?</var>|<[^>]*>|[^<]+");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string cell = (*it)[1].str();
        std::vector<Message_part> parts;
        for (auto p = std::sregex_iterator(cell.begin(), cell.end(), part); p != std::sregex_iterator(); ++p) {
            const std::string whole = (*p)[0].str();
            if (whole.starts_with("<code class=\"msg\">")) {
                // A message text may hold the program's parts itself, at
                // its end too.
                const std::string inner = (*p)[1].str();
                const std::regex var("<var>[^<]*</var>");
                std::size_t from = 0;
                for (auto v = std::sregex_iterator(inner.begin(), inner.end(), var); v != std::sregex_iterator(); ++v) {
                    const auto at = static_cast<std::size_t>(v->position());
                    parts.push_back({Message_part::fixed, Plain_text(inner.substr(from, at - from))});
                    parts.push_back({Message_part::variable, ""});
                    from = at + static_cast<std::size_t>(v->length());
                }
                parts.push_back({Message_part::fixed, Plain_text(inner.substr(from))});
            }
            else if (whole.starts_with("<var>")) parts.push_back({Message_part::variable, ""});
            else if (whole.front() != '<') parts.push_back({Message_part::between, Plain_text(whole)});
        }
        cells.push_back(parts);
    }
    return cells;
}

inline std::string Single_spaced(const std::string& text) {
    std::string out = std::regex_replace(text, std::regex("\\s+"), " ");
    while (!out.empty() && out.front() == ' ') out.erase(0, 1);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// True when a run of parts of one cell, starting at a message text or a
// program's part, reads as the message: each <var> standing for any text.
inline bool Table_lists(const std::vector<std::vector<Message_part>>& cells, const std::string& printed) {
    const std::string message = Single_spaced(printed);
    auto escaped = [](const std::string& text) {
        return std::regex_replace(Single_spaced(text), std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&");
    };
    for (const auto& parts : cells) {
        bool near = false;
        for (const Message_part& part : parts)
            if (part.kind == Message_part::fixed && Single_spaced(part.text).size() >= 3 &&
                message.find(Single_spaced(part.text)) != std::string::npos)
                near = true;
        if (!near) continue;
        for (std::size_t first = 0; first < parts.size(); ++first) {
            if (parts[first].kind == Message_part::between) continue;
            std::string pattern;
            bool has_text = false;  // a run of <var> parts alone reads as anything
            for (std::size_t last = first; last < parts.size() && last < first + 12; ++last) {
                const Message_part& part = parts[last];
                pattern += part.kind == Message_part::variable ? std::string(".+?") : escaped(part.text);
                pattern += " ?";
                has_text = has_text || (part.kind == Message_part::fixed && Single_spaced(part.text).size() >= 3);
                if (has_text && std::regex_match(message, std::regex(" ?" + pattern))) return true;
            }
        }
    }
    return false;
}

// The message of a result-file line: between "*** " and " ***", without the
// "!" errors and warnings end with.
inline std::string Printed_message(const std::string& line) {
    const std::size_t from = line.find("*** ");
    const std::size_t to = line.rfind(" ***");
    if (from == std::string::npos || to == std::string::npos || to <= from) return "";
    std::string text = line.substr(from + 4, to - from - 4);
    if (!text.empty() && text.back() == '!') text.pop_back();
    return text;
}

}  // namespace quarlo::test
