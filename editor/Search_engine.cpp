/*
 * Runs the find and replace searches over UTF-16 text and converts between a text's bytes and
 * those characters. Characters_of builds the text with a table of byte positions,
 * Search_pattern::Find returns a hit in UTF-16 indices, and Byte_of and Index_of translate between
 * the two kinds of position. Replacement_for needs the captures of the hit it replaces, and
 * Bytes_of encodes characters again. Apart from the compiled pattern and its flags, which Find
 * leaves unchanged, nothing is kept between calls.
 */
#include "Search_engine.h"

#include <QRegularExpression>

#include <algorithm>

namespace quarlo {

namespace {

bool Is_word_character(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Only the neighbours of the match are tested, and the ends of the text count as boundaries. So
// "+" is a whole word in "a + b" but not in "a+b".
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
    // An empty pattern would match at every position, so it is ruled out before anything is
    // compiled.
    if (what.isEmpty()) {
        Nothing = true;
        return;
    }
    // Both kinds of search use the same engine. Plain text is escaped, so "a.b" finds only "a.b";
    // for an expression, (*ANYCRLF) must stay at the very front, the only place where it is read
    // as a setting.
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
    // A forward search from the end of the text can still give an empty match there, such as "$";
    // a backward search from 0 has no earlier start to try and finds nothing.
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
            // A rejected match is retried one unit after its start, not after its end, because the
            // next good one may overlap it. Searching "ba a a" for the whole word "a a" rejects
            // the match at 1 and finds the one at 3. The step also keeps an empty match from
            // looping for ever.
            at = match.capturedStart(0) + 1;
        }
        return {};
    }
    // Backwards: the nearest start before `from` where a match begins.
    for (qsizetype at = from - 1; at >= 0; --at) {
        if (Inside_line_break(text, at))
            continue;
        // Anchoring makes the match begin exactly at `at`; without it the engine could return one
        // further on, at or after `from`. Only the start must lie before `from`: "aa" in "aaaa"
        // from 2 is found at 1 and covers 1 and 2.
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

// Indices outside the table give its first or last entry. The table must not be empty, which holds
// for results of Characters_of, as they have at least the end entry.
int Text_characters::Byte_of(qsizetype index) const {
    return byte_at[std::size_t(std::clamp<qsizetype>(index, 0, qsizetype(byte_at.size()) - 1))];
}

// The binary search relies on positions that never decrease. For "a", a two-byte character and "b"
// the table is 0, 1, 3, 4, so byte 2 gives index 2. Both halves of a surrogate pair have the same
// position, and the first is returned.
qsizetype Text_characters::Index_of(int byte) const {
    return qsizetype(std::lower_bound(byte_at.begin(), byte_at.end(), byte) - byte_at.begin());
}

namespace {

// A byte that is no character, among the characters: U+10FF80 to U+10FFFF.
constexpr char32_t Byte_character_base = 0x10FF00;

// The length of the UTF-8 sequence at the start of `s` (`left` bytes on) when
// the control shows it as one character, else 0. Overlong forms, surrogates,
// code points above U+10FFFF and the non-characters U+xFFFE and U+xFFFF are
// shown as bytes.
int Utf8_length(const unsigned char* s, qsizetype left) {
    // Read without a check, so `left` must be at least 1.
    const unsigned lead = s[0];
    if (lead < 0x80)
        return 1;
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // gives 0.
    const auto follows = [&](qsizetype i, unsigned low, unsigned high) { return i < left && s[i] >= low && s[i] <= high; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F
        // would be a surrogate.
        if (!follows(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) || !follows(2, 0x80, 0xBF))
            return 0;
        return lead == 0xEF && s[1] == 0xBF && s[2] >= 0xBE ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would pass
        // U+10FFFF.
        if (!follows(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) || !follows(2, 0x80, 0xBF) ||
            !follows(3, 0x80, 0xBF))
            return 0;
        // Catches the last two code points of each plane: F0 9F BF BE is U+1FFFE.
        return (s[1] & 0x0F) == 0x0F && s[2] == 0xBF && s[3] >= 0xBE ? 0 : 4;
    }
    return 0;
}

}  // namespace

Text_characters Characters_of(const QByteArray& bytes) {
    Text_characters result;
    // Only a first estimate: a byte that is no character takes two UTF-16 units, so the text can
    // outgrow it.
    result.text.reserve(bytes.size());
    result.byte_at.reserve(std::size_t(bytes.size()) + 1);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = Utf8_length(data + at, bytes.size() - at);
        char32_t code = 0;
        switch (length) {
            // Length 0 occurs only for bytes from 0x80 up; a lone E9 becomes U+10FFE9.
            case 0: code = Byte_character_base + data[at]; break;
            case 1: code = data[at]; break;
            case 2: code = (data[at] & 0x1Fu) << 6 | (data[at + 1] & 0x3Fu); break;
            case 3: code = (data[at] & 0x0Fu) << 12 | (data[at + 1] & 0x3Fu) << 6 | (data[at + 2] & 0x3Fu); break;
            default:
                code = (data[at] & 0x07u) << 18 | (data[at + 1] & 0x3Fu) << 12 | (data[at + 2] & 0x3Fu) << 6 |
                       (data[at + 3] & 0x3Fu);
        }
        // A pair adds two units, so its position is stored twice, here and below, to keep byte_at
        // in step with the text.
        if (QChar::requiresSurrogates(code)) {
            result.text += QChar(QChar::highSurrogate(code));
            result.text += QChar(QChar::lowSurrogate(code));
            result.byte_at.push_back(int(at));
        } else {
            result.text += QChar(char16_t(code));
        }
        result.byte_at.push_back(int(at));
        // Only the bad byte is skipped, since the next one may begin a valid character: E2 41
        // gives the byte E2 and then "A".
        at += length == 0 ? 1 : length;
    }
    result.byte_at.push_back(int(bytes.size()));
    return result;
}

// Ordinary characters are encoded in whole runs, broken only where a raw byte is held. For "a",
// U+10FFE9, "b" it writes "a", then the byte E9, and the last run, "b", after the loop.
QByteArray Bytes_of(const QString& characters) {
    QByteArray bytes;
    bytes.reserve(characters.size());
    qsizetype run = 0;  // the start of the characters not yet written
    for (qsizetype i = 0; i + 1 < characters.size(); ++i) {
        if (!characters[i].isHighSurrogate() || !characters[i + 1].isLowSurrogate())
            continue;
        const char32_t code = QChar::surrogateToUcs4(characters[i], characters[i + 1]);
        if (code >= Byte_character_base + 0x80 && code <= Byte_character_base + 0xFF) {
            bytes += QStringView(characters).mid(run, i - run).toUtf8();
            bytes += char(code - Byte_character_base);
            run = i + 2;
        }
        // Steps over the low half of the pair, whether or not it stood for a byte.
        ++i;
    }
    bytes += QStringView(characters).mid(run).toUtf8();
    return bytes;
}

// A reference is one digit long, so \12 is group 1 followed by "2". With the captures "ab", "a",
// "b", the replacement "\2-\1" gives "b-a". A group number beyond the captures adds nothing, and a
// backslash before another character or at the end stays as typed.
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
    // Folding A to Z never changes a length, so different sizes cannot match, and the loop below
    // can index both strings.
    if (selection.size() != what.size())
        return false;
    if (case_sensitive)
        return selection == what;
    for (qsizetype i = 0; i < what.size(); ++i) {
        const char16_t a = selection[i].unicode();
        const char16_t b = what[i].unicode();
        // The test for 128 must come before the cast to char, which would cut U+0141 down to 0x41,
        // "A".
        const auto lower = [](char16_t c) { return c < 128 ? char16_t(Ascii_lower(char(c))) : c; };
        if (lower(a) != lower(b))
            return false;
    }
    return true;
}

// Bytes from 0x80 up are left alone, so UTF-8 sequences stay intact and the length does not
// change.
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

// Only the first byte is raised, not each word: "hELLO wORLD" becomes "Hello world", and a text
// that starts with a space ends up all in lower case.
QByteArray Capitalise_ascii(const QByteArray& text) {
    QByteArray result = Lower_ascii(text);
    if (!result.isEmpty())
        result[0] = Ascii_upper(result[0]);
    return result;
}

}  // namespace quarlo
