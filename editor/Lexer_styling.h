// Lexer_styling: the styling step both custom lexers share.
//
// Style_whole_lines restyles the control's text from the start of the line
// that holds `start` up to `end`, so that styles that depend on the line
// start (labels, comments) come out right. `style_text` gives one style per
// byte; runs of equal style are set in one call each.
#pragma once

#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

template <class Style>
void Style_whole_lines(QsciLexerCustom& lexer, int start, int end, std::vector<Style> (*style_text)(std::string_view)) {
    QsciScintilla* control = lexer.editor();
    if (control == nullptr)
        return;
    const long line = control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, (unsigned long)start);
    start = int(control->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, (unsigned long)line));
    if (end <= start)
        return;
    std::string bytes(std::size_t(end - start) + 1, '\0');
    control->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.resize(std::size_t(end - start));
    const std::vector<Style> styles = style_text(bytes);
    lexer.startStyling(start);
    std::size_t i = 0;
    while (i < styles.size()) {
        std::size_t j = i;
        while (j < styles.size() && styles[j] == styles[i])
            ++j;
        lexer.setStyling(int(j - i), int(styles[i]));
        i = j;
    }
}

}  // namespace quarlo
