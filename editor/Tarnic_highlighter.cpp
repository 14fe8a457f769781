/*
 * Turns BASIC text into one style number per byte and gives the editor control the name, colour
 * and font of each style. The control calls styleText, which hands the range to Style_whole_lines
 * with Style_basic_text as the styling function. That splits the text into lines, and Style_line
 * scans each from left to right, looking words up in a keyword map built on first use. Nothing is
 * carried from one line to the next, so a line can be restyled alone, provided the scan starts at
 * its first byte.
 */
#include "Tarnic_highlighter.h"

#include "Lexer_styling.h"

#include "source/Keyword_table.h"

#include <Qsci/qsciscintilla.h>

#include <cctype>
#include <string>
#include <unordered_map>

namespace quarlo {

namespace {

// Word classes of the compiler's keyword table, looked up by upper-case word.
const std::unordered_map<std::string_view, int>& Keyword_classes() {
    // Built once, on the first call. The keys are views, so the words of Keyword_table must
    // outlive the map.
    static const std::unordered_map<std::string_view, int> classes = [] {
        std::unordered_map<std::string_view, int> map;
        for (const Keyword_entry& entry : Keyword_table)
            map.emplace(entry.word, entry.word_class);  // the first entry of a word wins
        return map;
    }();
    return classes;
}

// The casts matter: a byte above 127 can be a negative char, which the <cctype> functions must not
// be given.
bool Is_word_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool Is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool Is_digit(char c) { return c >= '0' && c <= '9'; }
bool Is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool Is_binary(char c) { return c == '0' || c == '1'; }

// Writes exactly line.size() styles to out. Every branch moves i past what it styled, so the loop
// ends and no byte is left out.
void Style_line(std::string_view line, Basic_style* out) {
    const std::size_t n = line.size();
    std::size_t i = 0;
    bool first_word = true;
    auto fill = [&](std::size_t from, std::size_t to, Basic_style s) {
        for (std::size_t k = from; k < to; ++k) out[k] = s;
    };
    while (i < n) {
        const char c = line[i];
        if (c == '\'' || c == ';') {
            fill(i, n, Basic_style::Comment);
            return;
        }
        if (c == '"') {
            std::size_t j = i + 1;
            while (j < n && line[j] != '"') ++j;
            // Takes in the closing quote; an unclosed string has none and stops at the line's end.
            if (j < n) ++j;
            fill(i, j, Basic_style::String);
            i = j;
            first_word = false;
            continue;
        }
        if (Is_digit(c)) {
            std::size_t j = i + 1;
            // A prefix counts only with a valid digit after it. In "0x" alone the 0 is read as
            // decimal and the x then makes it a plain word.
            if (c == '0' && j + 1 < n && (line[j] == 'x' || line[j] == 'X') && Is_hex(line[j + 1])) {
                j += 1;
                while (j < n && Is_hex(line[j])) ++j;
            } else if (c == '0' && j + 1 < n && (line[j] == 'b' || line[j] == 'B') && Is_binary(line[j + 1])) {
                j += 1;
                while (j < n && Is_binary(line[j])) ++j;
            } else {
                while (j < n && Is_digit(line[j])) ++j;
                // The point belongs to the number only when a digit follows: "1.5" is one number,
                // but "1." is a number and a default ".".
                if (j + 1 < n && line[j] == '.' && Is_digit(line[j + 1])) {
                    ++j;
                    while (j < n && Is_digit(line[j])) ++j;
                }
            }
            // Digits running into letters make one word, not a number and
            // a name: a device such as 16F877A.
            const bool word = j < n && Is_word_char(line[j]) && !Is_digit(line[j]);
            while (word && j < n && Is_word_char(line[j])) ++j;
            fill(i, j, word ? Basic_style::Default : Basic_style::Number);
            i = j;
            first_word = false;
            continue;
        }
        // Without a fitting digit directly behind it, "$" or "%" falls through to the default
        // style, as in "a % b".
        if ((c == '$' && i + 1 < n && Is_hex(line[i + 1])) || (c == '%' && i + 1 < n && Is_binary(line[i + 1]))) {
            std::size_t j = i + 1;
            while (j < n && (c == '$' ? Is_hex(line[j]) : Is_binary(line[j]))) ++j;
            fill(i, j, Basic_style::Number);
            i = j;
            first_word = false;
            continue;
        }
        if (Is_word_start(c)) {
            std::size_t j = i + 1;
            while (j < n && Is_word_char(line[j])) ++j;
            std::string upper(line.substr(i, j - i));
            for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            // Tested before the table, so REM starts a comment whatever class the table may give
            // it. Only the whole word matches: REMOTE does not.
            if (upper == "REM") {
                fill(i, n, Basic_style::Comment);
                return;
            }
            const auto& classes = Keyword_classes();
            const auto found = classes.find(upper);
            if (found != classes.end()) {
                fill(i, j, found->second == Keyword_assembler ? Basic_style::Assembler : Basic_style::Keyword);
            } else if (first_word && j < n && line[j] == ':') {
                fill(i, j + 1, Basic_style::Label);
                j += 1;
            } else {
                fill(i, j, Basic_style::Default);
            }
            i = j;
            first_word = false;
            continue;
        }
        out[i] = Basic_style::Default;
        // Blanks leave first_word set, so an indented label is still recognised.
        if (c != ' ' && c != '\t')
            first_word = false;
        ++i;
    }
}

}  // namespace

std::vector<Basic_style> Style_basic_text(std::string_view text) {
    // Line breaks are never passed to Style_line and keep this initial Default.
    std::vector<Basic_style> styles(text.size(), Basic_style::Default);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        Style_line(text.substr(start, end - start), styles.data() + start);
        start = end;
        while (start < text.size() && (text[start] == '\r' || text[start] == '\n')) ++start;
    }
    return styles;
}

Tarnic_lexer::Tarnic_lexer(QObject* parent) : QsciLexerCustom(parent) {}

QString Tarnic_lexer::description(int style) const {
    switch (static_cast<Basic_style>(style)) {
    case Basic_style::Default: return QStringLiteral("Default");
    case Basic_style::Comment: return QStringLiteral("Comment");
    case Basic_style::Keyword: return QStringLiteral("Keyword");
    case Basic_style::Number: return QStringLiteral("Number");
    case Basic_style::String: return QStringLiteral("String");
    case Basic_style::Label: return QStringLiteral("Label");
    case Basic_style::Assembler: return QStringLiteral("Assembler");
    }
    // QScintilla takes an empty description as an unused style, so a new Basic_style needs a case
    // above.
    return {};
}

QColor Tarnic_lexer::defaultColor(int style) const {
    switch (static_cast<Basic_style>(style)) {
    case Basic_style::Comment: return QColor(0x00, 0x80, 0x00);
    case Basic_style::Keyword: return QColor(0x00, 0x00, 0xA0);
    case Basic_style::Number: return QColor(0x80, 0x00, 0x80);
    case Basic_style::String: return QColor(0xA0, 0x00, 0x00);
    case Basic_style::Label: return QColor(0x80, 0x40, 0x00);
    case Basic_style::Assembler: return QColor(0x00, 0x60, 0x80);
    default: return QColor(Qt::black);
    }
}

QFont Tarnic_lexer::defaultFont(int style) const {
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    const auto s = static_cast<Basic_style>(style);
    if (s == Basic_style::Keyword || s == Basic_style::Label)
        font.setBold(true);
    if (s == Basic_style::Comment)
        font.setItalic(true);
    return font;
}

QColor Tarnic_lexer::defaultPaper(int) const { return QColor(Qt::white); }

void Tarnic_lexer::styleText(int start, int end) {
    if (end <= start)
        return;
    // Restyle from the start of the first line, since styles depend on it.
    Style_whole_lines(*this, start, end, Style_basic_text);
}

}  // namespace quarlo
