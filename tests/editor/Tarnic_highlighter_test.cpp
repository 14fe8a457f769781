// BASIC highlighting: the style of every character of a fixture against the
// golden map beside it, both from the pure styling and in the editor control.
#include "Editor_test_support.h"
#include "Syntax_memo.h"
#include "Tarnic_highlighter.h"

#include <QStringList>

using namespace quarlo;

namespace {

// Turns the style number of each byte into a letter and compares the letters with expected
// strings. Source_lines and Map_lines cut the fixture and its golden map into lines that pair up
// by index, and Expect_map walks them with a running byte offset, asking a callback for each
// style. That callback lets the pure styling and the editor control be held against the same map.
// The style number is the index into this array, so its order must follow the values of
// Basic_style.
const char Style_letters[] = {'.', 'C', 'K', 'N', 'S', 'L', 'A'};

QString Fixture(const char* name) {
    return QStringLiteral(QUARLO_TEST_SOURCE_DIR "/tests/editor/highlight/") + QString::fromLatin1(name);
}

// Line ends are dropped, and so is the empty piece that split leaves after a final newline:
// "a\r\nb\r\n" splits into "a\r", "b\r" and "", and comes back as "a" and "b".
QList<QByteArray> Source_lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QByteArray> Map_lines() {
    QList<QByteArray> lines;
    // Empty lines are skipped here but not in Source_lines, so the fixture can hold no empty line:
    // it would have no map line to pair with.
    for (const QByteArray& line : test::Read_bytes(Fixture("styles.map")).split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            lines << line;
    return lines;
}

// The map line of every source line, from a style per byte of the file.
template <typename Style_at>
void Expect_map(const QByteArray& bytes, Style_at style_at, const char* where) {
    const QList<QByteArray> sources = Source_lines(bytes);
    const QList<QByteArray> map = Map_lines();
    // Equal counts keep map[l] in range below. A failure leaves only this helper, not the test
    // that called it.
    ASSERT_EQ(sources.size(), map.size()) << "the map has one line per source line";
    qsizetype offset = 0;
    for (qsizetype l = 0; l < sources.size(); ++l) {
        QByteArray got;
        for (qsizetype i = 0; i < sources[l].size(); ++i)
            got += Style_letters[style_at(offset + i)];
        EXPECT_EQ(got.toStdString(), map[l].toStdString())
            << where << ", line " << l + 1 << ": \"" << sources[l].toStdString() << "\"";
        // Every fixture line must end in CR LF for this to hold: in "ab\r\ncd" the second line
        // starts at 2 + 2 = 4. A bare LF would shift the styles of all later lines by one.
        offset += sources[l].size() + 2;  // CR LF
    }
}

TEST(Tarnic_highlighter, StylesOfTheFixtureMatchTheGoldenMap) {
    const QByteArray bytes = test::Read_bytes(Fixture("styles.bas"));
    ASSERT_FALSE(bytes.isEmpty());
    const std::vector<Basic_style> styles = Style_basic_text(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    ASSERT_EQ(styles.size(), std::size_t(bytes.size()));
    Expect_map(bytes, [&](qsizetype at) { return static_cast<int>(styles[std::size_t(at)]); }, "styling");
}

TEST(Tarnic_highlighter, TheEditorControlShowsTheSameStyles) {
    const QByteArray bytes = test::Read_bytes(Fixture("styles.bas"));
    Syntax_memo control;
    Tarnic_lexer lexer;
    control.setLexer(&lexer);
    control.Set_text_bytes(bytes);
    control.resize(800, 600);
    // Styles the text from 0 to its end (-1) at once; the control is never shown here, so no
    // painting can be relied on to do it.
    control.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    Expect_map(bytes,
               [&](qsizetype at) {
                   return int(control.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)at));
               },
               "editor control");
    // The lexer is declared after the control and is therefore destroyed first, so the control
    // lets go of it here.
    control.setLexer(nullptr);
}

TEST(Tarnic_highlighter, WordsAreKeywordsOnlyAsWholeWordsAndLabelsOnlyAtLineStart) {
    struct Case {
        const char* name;
        const char* text;
        const char* styles;
    };
    const Case cases[] = {
        {"a keyword inside a longer name is no keyword", "HIGHER", "......"},
        {"a keyword in lower case is a keyword", "goto x", "KKKK.."},
        {"a name with a colon after a statement is no label", "X = 1: Y: Z", "....N......"},
        {"a label after leading blanks", "  Top: x", "..LLLL.."},
        {"an unterminated string runs to the end", "\"abc", "SSSS"},
        {"dollar without hex digits is no number", "$ G", "..."},
        {"digits inside a name belong to the name", "A1B2", "...."},
        {"REM inside a word starts no comment", "PREMIUM = 1", "..........N"},
        {"digits running into letters are one word", "DEVICE 16F877A", "KKKKKK........"},
        {"a number then a blank and a name stays a number", "X = 16 F", "....NN.."},
    };
    for (const Case& c : cases) {
        const std::string_view text(c.text);
        const std::vector<Basic_style> styles = Style_basic_text(text);
        std::string got;
        for (Basic_style s : styles)
            got += Style_letters[static_cast<int>(s)];
        // Comparing whole strings also catches a missing or extra style: "goto x" needs exactly
        // six, K for the four letters of the word and a dot each for the blank and the x.
        EXPECT_EQ(got, std::string(c.styles)) << c.name << ": \"" << c.text << "\"";
    }
}

}  // namespace
