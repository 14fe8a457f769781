// Search_engine: the searches of the find and replace commands over the
// characters of a text, and the text's bytes as those characters.
//
// A text's bytes are read as the editor control shows and types them: each
// valid UTF-8 sequence is its character; each byte that is not part of one
// (a Latin-1 letter, a cut sequence) is that byte, shown and kept as it is,
// held among the characters as one of the last 128 code points of Unicode
// (U+10FF80 + byte - 0x80), which a text never has for itself. Written back,
// characters are UTF-8 and those bytes themselves, so every byte is kept.
//
// Options are the editor's search flags: Silent 8 (no dialog of the
// control's own; always added by the editor), Case sensitive 16, Regular
// expression 32, Whole words 64, Backwards 128.
//
// A forward search finds the first match that starts at `from` or later; a
// backward search the last one that starts before `from`. Matches may
// overlap ("aa" in "aaaa" starts at 0, 1 and 2). A whole-word match has no
// letter, digit or "_" right before or after it. A regular expression that
// does not compile finds nothing. In a replacement for a regular
// expression, \0 to \9 stand for the match and its groups and \\ for "\".
// In a regular expression "^" and "$" match at the start and end of every
// line (after and before CR LF, LF or CR).
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace quarlo {

namespace Search_flag {
inline constexpr int Silent = 8;
inline constexpr int Case_sensitive = 16;
inline constexpr int Regular_expression = 32;
inline constexpr int Whole_words = 64;
inline constexpr int Backwards = 128;
}  // namespace Search_flag

struct Search_hit {
    qsizetype start = -1;
    qsizetype length = 0;
    QStringList captures;  // the whole match, then the groups
    bool found() const { return start >= 0; }
};

// A search made once and run over a text as often as needed (Replace All
// runs one over the whole text in one pass).
class Search_pattern {
public:
    Search_pattern(const QString& what, int options);
    Search_hit Find(const QString& text, qsizetype from) const;

private:
    QRegularExpression Pattern;
    bool Nothing = false;  // an empty text or a bad expression finds nothing
    bool Whole = false;
    bool Backwards = false;
};

Search_hit Find_in_text(const QString& text, const QString& what, int options, qsizetype from);

// A text's bytes as characters, with the byte position of each character.
struct Text_characters {
    QString text;
    // The byte position of each UTF-16 unit of `text`, then of its end.
    std::vector<int> byte_at;

    int Byte_of(qsizetype index) const;
    // The index of the character at a byte position (or of the first one
    // after it, for a byte inside a character).
    qsizetype Index_of(int byte) const;
};

Text_characters Characters_of(const QByteArray& bytes);
// The bytes of characters: UTF-8, and a byte that is no character as itself.
QByteArray Bytes_of(const QString& characters);

// The text that replaces a match: the replacement itself, or for a regular
// expression the replacement with the match's parts put in.
QString Replacement_for(const Search_hit& hit, const QString& replacement, int options);

// Whether a selection is the text searched for: exactly, or, without case
// sensitivity, after turning A to Z into a to z in both.
bool Selection_is_search_text(const QString& selection, const QString& what, bool case_sensitive);

// The case commands: only the letters a to z and A to Z change.
QByteArray Upper_ascii(const QByteArray& text);
QByteArray Lower_ascii(const QByteArray& text);
// Lower case with the very first character in upper case.
QByteArray Capitalise_ascii(const QByteArray& text);

}  // namespace quarlo
