// Tarnic_highlighter: BASIC highlighting for the editor control.
//
// Styles of a BASIC line (one per byte of the text):
//   Comment    from "'" or ";" to the end of the line, and from the word REM on
//   Keyword    a word of the compiler's keyword table (classes 0, 1 and 3)
//   Assembler  an assembler word of that table (class 6)
//   Number     1234, 1.5, $1F, %1010, 0x1F, 0b101 at the start of a token
//              (digits that run on into letters, 16F877A, are one word)
//   String     from a double quote to the next one or the end of the line
//   Label      a name that is not a keyword at the start of a line followed
//              directly by ":", colon included
//   Default    everything else (names, operators, blanks, line breaks)
// Words are letters, digits and "_" and compare without regard to case.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <string_view>
#include <vector>

namespace quarlo {

enum class Basic_style : int {
    Default = 0,
    Comment = 1,
    Keyword = 2,
    Number = 3,
    String = 4,
    Label = 5,
    Assembler = 6,
};
inline constexpr int Basic_style_count = 7;

// The style of every byte of a text (any number of lines).
std::vector<Basic_style> Style_basic_text(std::string_view text);

// The lexer the editor control uses: language "TARNIC".
class Tarnic_lexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit Tarnic_lexer(QObject* parent = nullptr);

    const char* language() const override { return "TARNIC"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    void styleText(int start, int end) override;
};

}  // namespace quarlo
