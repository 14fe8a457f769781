// Search_engine: the searches of the find and replace commands over a text
// whose characters are the file's bytes (one character, one position).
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
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

Search_hit Find_in_text(const QString& text, const QString& what, int options, qsizetype from);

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
