#include "Search_engine.h"

#include <QRegularExpression>
#include <QStringDecoder>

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

// Between the CR and the LF of a line break, which is one break: no match
// starts there (the control's caret never stands there either).
bool Inside_line_break(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1] == QLatin1Char('\r') && text[at] == QLatin1Char('\n');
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

Search_pattern::Search_pattern(const QString& what, int options)
    : Whole((options & Search_flag::Whole_words) != 0), Backwards((options & Search_flag::Backwards) != 0) {
    if (what.isEmpty()) {
        Nothing = true;
        return;
    }
    const bool regular = (options & Search_flag::Regular_expression) != 0;
    QRegularExpression::PatternOptions pattern_options = QRegularExpression::NoPatternOption;
    if ((options & Search_flag::Case_sensitive) == 0)
        pattern_options |= QRegularExpression::CaseInsensitiveOption;
    if (regular)
        pattern_options |= QRegularExpression::MultilineOption;
    // Lines end at CR LF, LF or CR, as the files' lines do.
    Pattern = QRegularExpression(regular ? QStringLiteral("(*ANYCRLF)") + what : QRegularExpression::escape(what),
                                 pattern_options);
    Nothing = !Pattern.isValid();
}

Search_hit Search_pattern::Find(const QString& text, qsizetype from) const {
    if (Nothing)
        return {};
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (!Backwards) {
        for (qsizetype at = from; at <= text.size();) {
            // The text is valid UTF-16 (it comes from QString's decoders):
            // not checked again at every match, which would cost a pass
            // over the whole text each time.
            const QRegularExpressionMatch match =
                Pattern.match(text, at, QRegularExpression::NormalMatch,
                              QRegularExpression::DontCheckSubjectStringMatchOption);
            if (!match.hasMatch())
                return {};
            if (!Inside_line_break(text, match.capturedStart(0)) &&
                (!Whole || Whole_word_at(text, match.capturedStart(0), match.capturedLength(0))))
                return Hit_of(match);
            at = match.capturedStart(0) + 1;
        }
        return {};
    }
    // Backwards: the nearest start before `from` where a match begins.
    for (qsizetype at = from - 1; at >= 0; --at) {
        if (Inside_line_break(text, at))
            continue;
        const QRegularExpressionMatch match =
            Pattern.match(text, at, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption |
                              QRegularExpression::DontCheckSubjectStringMatchOption);
        if (match.hasMatch() && (!Whole || Whole_word_at(text, at, match.capturedLength(0))))
            return Hit_of(match);
    }
    return {};
}

Search_hit Find_in_text(const QString& text, const QString& what, int options, qsizetype from) {
    return Search_pattern(what, options).Find(text, from);
}

int Text_characters::Byte_of(qsizetype index) const {
    if (!utf8)
        return int(index);
    return byte_at[std::size_t(std::clamp<qsizetype>(index, 0, qsizetype(byte_at.size()) - 1))];
}

qsizetype Text_characters::Index_of(int byte) const {
    if (!utf8)
        return std::clamp<qsizetype>(byte, 0, text.size());
    return qsizetype(std::lower_bound(byte_at.begin(), byte_at.end(), byte) - byte_at.begin());
}

bool Text_characters::Encode(const QString& characters, QByteArray& bytes) const {
    if (utf8) {
        bytes = characters.toUtf8();
        return true;
    }
    for (const QChar c : characters)
        if (c.unicode() > 0xFF)
            return false;
    bytes = characters.toLatin1();
    return true;
}

Text_characters Characters_of(const QByteArray& bytes) {
    Text_characters result;
    // A byte order mark is a character like any other: it keeps its place.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.text = QString::fromLatin1(bytes);
        return result;
    }
    result.utf8 = true;
    result.text = std::move(text);
    result.byte_at.reserve(std::size_t(result.text.size()) + 1);
    for (int at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        result.byte_at.push_back(at);
        if (length == 4)
            result.byte_at.push_back(at);  // the second half of a surrogate pair
        at += length;
    }
    result.byte_at.push_back(int(bytes.size()));
    return result;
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
