// Asm_highlighter: PIC assembler highlighting for the listing window.
//
// Styles of an assembler line (one per byte):
//   Comment    from ";" to the end of the line
//   Label      a word that starts in column 0 (not a directive)
//   Mnemonic   a PIC instruction word of any core (either case)
//   Directive  an assembler directive or the "#" directives
//   Number     a decimal, 0x.., h'..', b'..', d'..' number at the start of a token
//   String     from a double quote to the next one or the end of the line
//   Default    everything else
#pragma once

#include <Qsci/qscilexercustom.h>

#include <string_view>
#include <vector>

namespace quarlo {

enum class Asm_style : int { Default = 0, Comment = 1, Label = 2, Mnemonic = 3, Directive = 4, Number = 5, String = 6 };
inline constexpr int Asm_style_count = 7;

std::vector<Asm_style> Style_asm_text(std::string_view text);

class Asm_lexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit Asm_lexer(QObject* parent = nullptr);

    const char* language() const override { return "PICASM"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};

}  // namespace quarlo
