/*
 * Colours PIC assembler text for a QScintilla view. The scanner is a free function that walks the
 * text once, left to right, and gives back one style per byte; the lexer passes it to a helper
 * that hands it whole lines. It keeps no state between calls, so a text has to begin at the start
 * of a line for its first word to be judged as a label. The lexer's other methods turn the same
 * style numbers into names, colours and fonts.
 */
#include "Asm_highlighter.h"

#include "Lexer_styling.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace quarlo {

namespace {

// Entries must be upper case, since the lookup raises only the scanned word. The array size goes
// with the list: too small does not compile, too large leaves empty entries at the end.
constexpr std::array<std::string_view, 96> Mnemonics = {
    "ADDWF", "ANDWF", "CLRF", "CLRW", "COMF", "DECF", "DECFSZ", "INCF", "INCFSZ", "IORWF", "MOVF", "MOVWF",
    "NOP", "RLF", "RRF", "SUBWF", "SWAPF", "XORWF", "BCF", "BSF", "BTFSC", "BTFSS", "ADDLW", "ANDLW", "CALL",
    "CLRWDT", "GOTO", "IORLW", "MOVLW", "RETFIE", "RETLW", "RETURN", "SLEEP", "SUBLW", "XORLW", "OPTION",
    "TRIS", "ADDWFC", "CPFSEQ", "CPFSGT", "CPFSLT", "DCFSNZ", "INFSNZ", "MOVFF", "MULWF", "NEGF", "RLCF",
    "RLNCF", "RRCF", "RRNCF", "SETF", "SUBFWB", "SUBWFB", "TSTFSZ", "BTG", "BC", "BN", "BNC", "BNN", "BNOV",
    "BNZ", "BOV", "BRA", "BZ", "DAW", "POP", "PUSH", "RCALL", "RESET", "LFSR", "MOVLB", "MULLW", "TBLRD",
    "TBLWT", "MOVFW", "SKPZ", "SKPNZ", "SKPC", "SKPNC", "CLRC", "SETC", "CLRZ", "SETZ", "BANKSEL", "PAGESEL",
    "TSTF", "NEGW", "B", "LCALL", "LGOTO", "SKPDC", "SKPNDC", "CLRDC", "SETDC", "ADDCF", "SUBCF"};

constexpr std::array<std::string_view, 30> Directives = {
    "LIST", "NOLIST", "END", "ORG", "EQU", "SET", "CBLOCK", "ENDC", "MACRO", "ENDM", "LOCAL", "EXITM", "IF",
    "ELSE", "ENDIF", "IFDEF", "IFNDEF", "DEFINE", "INCLUDE", "__CONFIG", "CONFIG", "DE", "DT", "DW", "DB",
    "DATA", "ERRORLEVEL", "PROCESSOR", "RADIX", "VARIABLE"};

bool Word_char(char c) {
    // The cast matters: a byte above 127 can be a negative char, which isalnum must not be given.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '.' || c == '$';
}

bool In(std::string_view word, const auto& table) {
    std::string upper(word);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // One leading # is dropped, so #define is found as DEFINE.
    if (!upper.empty() && upper[0] == '#')
        upper.erase(0, 1);
    return std::find(table.begin(), table.end(), std::string_view(upper)) != table.end();
}

}  // namespace

std::vector<Asm_style> Style_asm_text(std::string_view text) {
    std::vector<Asm_style> styles(text.size(), Asm_style::Default);
    std::size_t i = 0;
    // True only until the first character of a line is consumed; even one blank clears it, so an
    // indented word is never a label.
    bool line_start = true;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            line_start = true;
            ++i;
            continue;
        }
        // Stops before the line end, which the next turn of the loop handles by setting line_start
        // again.
        if (c == ';') {
            while (i < text.size() && text[i] != '\n' && text[i] != '\r')
                styles[i++] = Asm_style::Comment;
            continue;
        }
        if (c == '"') {
            // The opening quote is consumed first, or the loop below would take it for the closing
            // one.
            styles[i++] = Asm_style::String;
            while (i < text.size() && text[i] != '\n' && text[i] != '\r') {
                const char d = text[i];
                styles[i++] = Asm_style::String;
                if (d == '"')
                    break;
            }
            line_start = false;
            continue;
        }
        if (Word_char(c)) {
            const std::size_t start = i;
            // An apostrophe continues a word but cannot start one, so h'3F' is scanned as one word
            // of five bytes.
            while (i < text.size() && (Word_char(text[i]) || text[i] == '\''))
                ++i;
            const std::string_view word = text.substr(start, i - start);
            // The order of the tests decides: a directive in column 0 stays a directive, while a
            // mnemonic there, such as MOVLW, becomes a label.
            Asm_style style = Asm_style::Default;
            // The length test keeps the character 'B' from being a number: its opening quote is
            // skipped, leaving the two-byte word B'.
            if (std::isdigit(static_cast<unsigned char>(c)) ||
                (word.size() > 2 && word[1] == '\'' && std::string_view("hHbBdDoO").find(c) != std::string_view::npos))
                style = Asm_style::Number;
            else if (In(word, Directives))
                style = Asm_style::Directive;
            else if (line_start)
                style = Asm_style::Label;
            else if (In(word, Mnemonics))
                style = Asm_style::Mnemonic;
            std::fill(styles.begin() + std::ptrdiff_t(start), styles.begin() + std::ptrdiff_t(i), style);
            line_start = false;
            continue;
        }
        line_start = false;
        ++i;
    }
    return styles;
}

Asm_lexer::Asm_lexer(QObject* parent) : QsciLexerCustom(parent) {}

QString Asm_lexer::description(int style) const {
    switch (Asm_style(style)) {
    case Asm_style::Default: return QStringLiteral("Default");
    case Asm_style::Comment: return QStringLiteral("Comment");
    case Asm_style::Label: return QStringLiteral("Label");
    case Asm_style::Mnemonic: return QStringLiteral("Mnemonic");
    case Asm_style::Directive: return QStringLiteral("Directive");
    case Asm_style::Number: return QStringLiteral("Number");
    case Asm_style::String: return QStringLiteral("String");
    }
    // Reached for a number outside the enum; QScintilla takes an empty name as a style not in use.
    return {};
}

QColor Asm_lexer::defaultColor(int style) const {
    switch (Asm_style(style)) {
    case Asm_style::Comment: return QColor(0x00, 0x80, 0x00);
    case Asm_style::Label: return QColor(0x80, 0x00, 0x00);
    case Asm_style::Mnemonic: return QColor(0x00, 0x00, 0xA0);
    case Asm_style::Directive: return QColor(0x80, 0x00, 0x80);
    case Asm_style::Number: return QColor(0x00, 0x60, 0x80);
    case Asm_style::String: return QColor(0xA0, 0x50, 0x00);
    default: return QColor(Qt::black);
    }
}

QFont Asm_lexer::defaultFont(int style) const {
    QFont font(QStringLiteral("Courier New"), 10);
    // The hint asks Qt for another fixed-width font where Courier New is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setBold(style == int(Asm_style::Mnemonic) || style == int(Asm_style::Directive));
    font.setItalic(style == int(Asm_style::Comment));
    return font;
}

void Asm_lexer::styleText(int start, int end) {
    // Whole lines are styled so that a label in column 0 is seen.
    Style_whole_lines(*this, start, end, Style_asm_text);
}

}  // namespace quarlo
