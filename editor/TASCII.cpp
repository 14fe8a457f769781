/*
 * Builds a 256-row character table as plain text once, in the constructor, and shows it in a
 * read-only control. The rows are made of fields padded to eight characters, so the heads, the
 * padding and the shared fixed-pitch font have to agree or the columns drift apart. The window is
 * created hidden and disabled; code that shows it must enable it too, and the Cancel button puts
 * it back in that state.
 */
#include "TASCII.h"

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarlo {

namespace {

// Windows-1252 at 0x80 to 0x9F (0 where the code page has no character).
constexpr char16_t Cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Indexed by the code itself, so "SP" sits at 32 and a larger code must not be looked up here.
constexpr const char* Control_names[33] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",
                                           "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1",
                                           "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB",
                                           "ESC", "FS",  "GS",  "RS",  "US",  "SP"};

QChar Shown_character(int code) {
    if (code < 32 || code == 127)
        return QChar(0x7F);
    // Tested before the table lookup because 142 (0x8E) has an entry there, 0x017D, which would
    // otherwise be shown.
    if (code >= 142 && code <= 144)
        return QChar(char16_t(0x8D));
    // Code 0x80 takes entry 0, which is 0x20AC; 0x81 finds a 0 and falls through to its own value.
    if (code >= 0x80 && code <= 0x9F && Cp1252_high[code - 0x80] != 0)
        return QChar(Cp1252_high[code - 0x80]);
    return QChar(char16_t(code));
}

QFont Table_font() {
    QFont font(QStringLiteral("Courier New"));
    // Where Courier New is missing, the hint steers Qt to another monospaced font.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    return font;
}

}  // namespace

QStringList Ascii_table_lines() {
    QStringList lines;
    for (int code = 0; code < 256; ++code) {
        QString line = QString(Shown_character(code)).leftJustified(8, QLatin1Char(' '));
        // Two is a minimum width: 7 becomes "07" and 200 stays "200", then blanks fill the field
        // to eight.
        line += QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')).leftJustified(8, QLatin1Char(' '));
        const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        // Code 10 gives "0A", six blanks and "LF"; from 33 on the row ends after the hexadecimal
        // digits.
        line += code <= 32 ? hex.leftJustified(8, QLatin1Char(' ')) + QString::fromLatin1(Control_names[code]) : hex;
        lines << line;
    }
    lines << QString();
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral(" ");
    return lines;
}

TASCII::TASCII(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TASCII"));
    setWindowTitle(QStringLiteral("ASCII Table"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    auto* heads = new QLineEdit(QStringLiteral("chr     dec#    hex#    ctrl"), this);
    heads->setObjectName(QStringLiteral("Heads"));
    heads->setReadOnly(true);
    heads->setFrame(false);
    heads->setFocusPolicy(Qt::NoFocus);
    heads->setFont(Table_font());
    heads->setBackgroundRole(QPalette::Button);
    ASCIIText = new QPlainTextEdit(this);
    ASCIIText->setObjectName(QStringLiteral("ASCIIText"));
    ASCIIText->setReadOnly(true);
    ASCIIText->setFont(Table_font());
    ASCIIText->setLineWrapMode(QPlainTextEdit::NoWrap);
    ASCIIText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ASCIIText->setPlainText(Ascii_table_lines().join(QLatin1Char('\n')));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heads);
    layout->addWidget(ASCIIText, 1);
    layout->addWidget(CancelButton, 0, Qt::AlignRight);
    resize(277, 300);
    connect(CancelButton, &QPushButton::clicked, this, &TASCII::CancelButtonClick);
    setEnabled(false);
    hide();
}

void TASCII::CancelButtonClick() {
    hide();
    setEnabled(false);
}

}  // namespace quarlo
