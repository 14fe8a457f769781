// The search engine of find and replace, the case commands and the ASCII
// table's text: tables of cases over plain texts.
#include "Editor_test_support.h"
#include "Search_engine.h"
#include "TASCII.h"

using namespace quarlo;

namespace {

// Calls the search, replacement, byte conversion, case and table functions directly, without
// opening a window. Most tests walk a local array of rows and check with EXPECT, so one failing
// row is named and the rest still run. A search yields a Search_hit, which Replacement_for then
// expands. The byte tests go from raw bytes to text with Characters_of and back with Bytes_of, and
// demand the same bytes.
constexpr int Case = Search_flag::Case_sensitive;
constexpr int Regex = Search_flag::Regular_expression;
// An underscore counts as part of a word, so in "_abc abc_ abc" only the last abc, at 10, matches.
// The rule also filters regular expressions: "b[0-9]+" passes over the b1 inside "ab1" and hits
// b22 at 4.
constexpr int Whole = Search_flag::Whole_words;
constexpr int Back = Search_flag::Backwards;

// An invalid expression and an empty search text both count as not found, while an expression that
// matches empty text is a hit of length 0. For ^ and $ a line ends at CR, at LF or at the pair CR
// LF taken as one: in "a\r\nb", ^ searched from 2 is found at 3, not between the two.
TEST(Search_engine, FindsTheNearestMatchInTheGivenDirection) {
    const struct {
        const char* name;
        const char* text;
        const char* what;
        int options;
        // Forwards, a match may start at this offset or later. Backwards, it must start before it,
        // though it may reach past it: in "aaaa" from 2 the hit is at 1 and covers 1 and 2, and in
        // "abc abc abc" from 8 the hit is at 4.
        int from;
        int start;  // -1: not found
        int length;
    } cases[] = {
        {"overlapping from 0", "aaaa", "aa", 0, 0, 0, 2},
        {"overlapping from 1", "aaaa", "aa", 0, 1, 1, 2},
        {"overlapping from 2", "aaaa", "aa", 0, 2, 2, 2},
        {"overlapping from 3", "aaaa", "aa", 0, 3, -1, 0},
        {"case ignored", "xx ABC abc", "abc", 0, 0, 3, 3},
        {"case kept", "xx ABC abc", "abc", Case, 0, 7, 3},
        {"whole word skips a part", "abcd abc", "abc", Whole, 0, 5, 3},
        {"whole word with underscore", "_abc abc_ abc", "abc", Whole, 0, 10, 3},
        {"whole word at both ends", "abc", "abc", Whole, 0, 0, 3},
        {"backwards from the end", "abc abc abc", "abc", Back, 11, 8, 3},
        {"backwards before a start", "abc abc abc", "abc", Back, 8, 4, 3},
        {"backwards overlapping", "aaaa", "aa", Back, 2, 1, 2},
        {"backwards at the start", "abc", "abc", Back, 0, -1, 0},
        {"regular expression length", "x = 1234;", "[0-9]+", Regex, 0, 4, 4},
        {"regular expression backwards", "a1 b22 c333", "[a-z][0-9]+", Regex | Back, 11, 7, 4},
        {"regular expression, whole words", "ab1 b22", "b[0-9]+", Regex | Whole, 0, 4, 3},
        {"a bad regular expression", "abc", "(", Regex, 0, -1, 0},
        {"an expression matching empty text", "abc", "x*", Regex, 1, 1, 0},
        {"regular expression characters as text", "a.b axb", "a.b", 0, 1, -1, 0},
        {"8-bit characters", "caf\xE9 CAF\xC9", "caf\xE9", Case, 1, -1, 0},
        {"empty text to find", "abc", "", 0, 0, -1, 0},
        {"^ at the start of the third line", "A = 1\r\nB = 2\r\nDIM A AS BYTE\r\n", "^DIM", Regex, 0, 14, 3},
        {"^ not inside a line", "XDIM\r\nDIM", "^DIM", Regex, 0, 6, 3},
        {"^ after LF and after CR", "a\nDIM\rDIM", "^DIM", Regex, 1, 2, 3},
        {"^ not between CR and LF", "a\r\nb", "^", Regex, 2, 3, 0},
        {"$ before CR LF", "DIM A AS BYTE\r\nEND", "BYTE$", Regex, 0, 9, 4},
        {"$ at the end of the text", "END\r\nEND", "END$", Regex, 1, 5, 3},
        {"$ not inside a line", "BYTEX\nBYTE\n", "BYTE$", Regex, 0, 6, 4},
        {"^ backwards", "DIM A\r\nDIM B\r\nX DIM", "^DIM", Regex | Back, 20, 7, 3},
        {"$ backwards", "A1\nA2 x\nA3", "A[0-9]$", Regex | Back, 8, 0, 2},
        {"a whole line", "one\r\ntwo\r\n", "^t.*$", Regex, 0, 5, 3},
    };
    for (const auto& c : cases) {
        // Latin-1 turns each byte of a row into one UTF-16 unit, so offsets can be counted from
        // the literal, with CR LF as two: the third line of "A = 1\r\nB = 2\r\nDIM" starts at 5 +
        // 2 + 5 + 2 = 14.
        const Search_hit hit =
            Find_in_text(QString::fromLatin1(c.text), QString::fromLatin1(c.what), c.options, c.from);
        EXPECT_EQ(hit.start, c.start) << c.name;
        // In the rows that expect no match, the length 0 is only a filler and is not compared.
        if (c.start >= 0) {
            EXPECT_EQ(hit.length, c.length) << c.name;
        }
    }
}

TEST(Search_engine, RegularExpressionReplacementsTakeTheMatchesParts) {
    const QString text = QStringLiteral("PORTB.3 = 1");
    // Replacement_for is given the hit but not the text, so the hit itself has to carry the
    // captured parts.
    const Search_hit hit = Find_in_text(text, QStringLiteral("(PORT[A-E])\\.([0-7])"), Regex, 0);
    ASSERT_TRUE(hit.found());
    EXPECT_EQ(Replacement_for(hit, QStringLiteral("\\2 of \\1 (\\0) \\\\ \\9"), Regex),
              QStringLiteral("3 of PORTB (PORTB.3) \\ "));
    // Without the regular-expression flag the replacement is taken as it is.
    EXPECT_EQ(Replacement_for(hit, QStringLiteral("\\1"), 0), QStringLiteral("\\1"));
}

// The whole selection must equal the search text; containing it is not enough. Ignoring case folds
// A to Z only, so the Latin-1 letters C9 and E9 stay different.
TEST(Search_engine, TheSelectionIsTheSearchTextByTheCaseRule) {
    const struct {
        const char* selection;
        const char* what;
        bool case_sensitive;
        bool same;
    } cases[] = {
        {"abc", "abc", true, true},   {"ABC", "abc", false, true}, {"ABC", "abc", true, false},
        {"abcd", "abc", false, false}, {"\xC9", "\xE9", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Selection_is_search_text(QString::fromLatin1(c.selection), QString::fromLatin1(c.what),
                                           c.case_sensitive),
                  c.same)
            << c.selection << " / " << c.what;
}

// Bytes that do not form an accepted UTF-8 sequence become one character each, so no input is
// lost. U+FFFF is treated this way too, although its three bytes are well formed.
TEST(Search_engine, ATextIsItsUtf8CharactersAndTheOtherBytesAsTheyAre) {
    const struct {
        const char* name;
        QByteArray bytes;
        int characters;         // code points
        // Holds one entry more than there are characters. The letters of 2, 3 and 4 bytes start at
        // 0, 2 and 5, and the end is 9.
        std::vector<int> byte_of;  // of each code point, then of the end
    } cases[] = {
        {"ASCII", "ab", 2, {0, 1, 2}},
        {"UTF-8 letters", "\xC3\xA9\xE2\x86\x92\xF0\x9F\x98\x80", 3, {0, 2, 5, 9}},
        {"a Latin-1 byte beside a UTF-8 letter", "\xE9\xC3\xA9", 2, {0, 1, 3}},
        {"a cut sequence", "\xE2\x86x", 3, {0, 1, 2, 3}},
        {"an overlong form", "\xC0\xAF", 2, {0, 1, 2}},
        {"a surrogate", "\xED\xA0\x80", 3, {0, 1, 2, 3}},
        {"a non-character", "\xEF\xBF\xBF", 3, {0, 1, 2, 3}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const Text_characters text = Characters_of(c.bytes);
        const std::u32string code_points = text.text.toStdU32String();
        EXPECT_EQ(int(code_points.size()), c.characters) << c.name;
        std::vector<int> byte_of;
        // Runs one step past the last unit to ask for the end offset as well; the size test must
        // come first, or text[size] would be read. The low half of a surrogate pair is skipped
        // because it starts no character.
        for (qsizetype i = 0; i <= text.text.size(); ++i)
            if (i == text.text.size() || !text.text[i].isLowSurrogate())
                byte_of.push_back(text.Byte_of(i));
        EXPECT_EQ(byte_of, c.byte_of) << c.name;
        // Written back byte for byte, a character or part of one at a time.
        EXPECT_EQ(Bytes_of(text.text), c.bytes) << c.name;
        QByteArray pieces;
        for (qsizetype i = 0; i < text.text.size();) {
            // A surrogate pair has to stay together, since half of it has no UTF-8 form.
            const qsizetype units = text.text[i].isHighSurrogate() ? 2 : 1;
            pieces += Bytes_of(text.text.mid(i, units));
            i += units;
        }
        EXPECT_EQ(pieces, c.bytes) << c.name;
    }
    // Every byte value alone and after a UTF-8 lead byte comes back as it was.
    for (int byte = 0; byte < 256; ++byte)
        for (const QByteArray& bytes : {QByteArray(1, char(byte)), QByteArray("\xC3") + char(byte)})
            EXPECT_EQ(Bytes_of(Characters_of(bytes).text), bytes) << byte;
    // A character typed into the find box is UTF-8, never a byte.
    EXPECT_EQ(Bytes_of(QStringLiteral("é")), QByteArray("\xC3\xA9"));
}

TEST(Search_engine, CaseCommandsChangeOnlyTheLettersAToZ) {
    const struct {
        QByteArray text;
        QByteArray upper;
        QByteArray lower;
        // Only the first byte of the whole text is raised and the other letters are lowered. A
        // leading digit uses up that place, and neither a blank nor a line break starts a new one.
        QByteArray capitalised;
    } cases[] = {
        {"hELLO wORLD", "HELLO WORLD", "hello world", "Hello world"},
        {"caf\xE9 \xC9T\xC9", "CAF\xE9 \xC9T\xC9", "caf\xE9 \xC9t\xC9", "Caf\xE9 \xC9t\xC9"},
        {"1st LINE\r\nx", "1ST LINE\r\nX", "1st line\r\nx", "1st line\r\nx"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Upper_ascii(c.text), c.upper) << c.text.toStdString();
        EXPECT_EQ(Lower_ascii(c.text), c.lower) << c.text.toStdString();
        EXPECT_EQ(Capitalise_ascii(c.text), c.capitalised) << c.text.toStdString();
    }
}

TEST(Ascii_table, LinesForEveryCodeThenTheBlankTail) {
    const QStringList lines = Ascii_table_lines();
    // 256 codes, one empty line and six lines of a single blank make 263. The index of a line is
    // its code, and the checks below index up to 262, so a wrong size must stop the test here.
    ASSERT_EQ(lines.size(), 263);
    // The character and the decimal code each fill a column of eight, followed by the hexadecimal
    // code. Control codes show \x7F in place of a character and add their name.
    EXPECT_EQ(lines[65], QStringLiteral("A       65      41"));
    EXPECT_EQ(lines[10], QStringLiteral("\x7F       10      0A      LF"));
    EXPECT_EQ(lines[0], QStringLiteral("\x7F       00      00      NUL"));
    EXPECT_EQ(lines[32], QStringLiteral("        32      20      SP"));
    EXPECT_EQ(lines[127], QStringLiteral("\x7F       127     7F"));
    EXPECT_EQ(lines[143], QString(QChar(0x8D)) + QStringLiteral("       143     8F"));
    // Code 128 shows the euro sign, as in Windows-1252, while 233 shows the Unicode character of
    // the same number.
    EXPECT_EQ(lines[128], QString(QChar(0x20AC)) + QStringLiteral("       128     80"));
    EXPECT_EQ(lines[233], QString(QChar(0xE9)) + QStringLiteral("       233     E9"));
    EXPECT_EQ(lines[256], QString());
    for (int i = 257; i < 263; ++i)
        EXPECT_EQ(lines[i], QStringLiteral(" ")) << i;
}

}  // namespace
