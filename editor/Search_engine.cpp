#include "Search_engine.h"

#include <QRegularExpression>

#include <algorithm>

namespace quarlo {

namespace {

bool Is_word_character(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool Whole_word_at(const QString& text, qsizetype start, qsizetype length) {
    if (start > 0 && Is_word_character(text[start - 1]))
        return false;
    const qsizetype end = start + length;
    return end >= text.size() || !Is_word_character(text[end]);
}

char Ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Ascii_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

Search_hit Hit_of(const QRegularExpressionMatch& match) {
    Search_hit hit;
    hit.start = match.capturedStart(0);
    hit.length = match.capturedLength(0);
    hit.captures = match.capturedTexts();
    return hit;
}

}  // namespace

Search_hit Find_in_text(const QString& text, const QString& what, int options, qsizetype from) {
    if (what.isEmpty())
        return {};
    const bool regular = (options & Search_flag::Regular_expression) != 0;
    QRegularExpression pattern(regular ? what : QRegularExpression::escape(what),
                               (options & Search_flag::Case_sensitive) != 0
                                   ? QRegularExpression::NoPatternOption
                                   : QRegularExpression::CaseInsensitiveOption);
    if (!pattern.isValid())
        return {};
    const bool whole = (options & Search_flag::Whole_words) != 0;
    from = std::clamp<qsizetype>(from, 0, text.size());
    if ((options & Search_flag::Backwards) == 0) {
        for (qsizetype at = from; at <= text.size();) {
            const QRegularExpressionMatch match = pattern.match(text, at);
            if (!match.hasMatch())
                return {};
            if (!whole || Whole_word_at(text, match.capturedStart(0), match.capturedLength(0)))
                return Hit_of(match);
            at = match.capturedStart(0) + 1;
        }
        return {};
    }
    // Backwards: the nearest start before `from` where a match begins.
    for (qsizetype at = from - 1; at >= 0; --at) {
        const QRegularExpressionMatch match =
            pattern.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch() && (!whole || Whole_word_at(text, at, match.capturedLength(0))))
            return Hit_of(match);
    }
    return {};
}

QString Replacement_for(const Search_hit& hit, const QString& replacement, int options) {
    if ((options & Search_flag::Regular_expression) == 0)
        return replacement;
    QString result;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c == QLatin1Char('\\') && i + 1 < replacement.size()) {
            const QChar next = replacement[i + 1];
            if (next.isDigit()) {
                const int group = next.digitValue();
                if (group < hit.captures.size())
                    result += hit.captures[group];
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                result += next;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

bool Selection_is_search_text(const QString& selection, const QString& what, bool case_sensitive) {
    if (selection.size() != what.size())
        return false;
    if (case_sensitive)
        return selection == what;
    for (qsizetype i = 0; i < what.size(); ++i) {
        const char16_t a = selection[i].unicode();
        const char16_t b = what[i].unicode();
        const auto lower = [](char16_t c) { return c < 128 ? char16_t(Ascii_lower(char(c))) : c; };
        if (lower(a) != lower(b))
            return false;
    }
    return true;
}

QByteArray Upper_ascii(const QByteArray& text) {
    QByteArray result = text;
    for (char& c : result)
        c = Ascii_upper(c);
    return result;
}

QByteArray Lower_ascii(const QByteArray& text) {
    QByteArray result = text;
    for (char& c : result)
        c = Ascii_lower(c);
    return result;
}

QByteArray Capitalise_ascii(const QByteArray& text) {
    QByteArray result = Lower_ascii(text);
    if (!result.isEmpty())
        result[0] = Ascii_upper(result[0]);
    return result;
}

}  // namespace quarlo
