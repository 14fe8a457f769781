// TASCII: the ASCII table window: a tool window with the column heads
// "chr     dec#    hex#    ctrl", the read-only table of the codes 0 to
// 255 and a Cancel button that hides it; Escape hides it too.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace quarlo {

// The table's lines: one per code 0 to 255 with the character at column 1,
// the code in decimal (at least two digits) at column 9, in hexadecimal at
// column 17 and, for the codes 0 to 32, the control code's name at column
// 25; then one empty line and six lines of one blank. Codes 0 to 31 and 127
// show the character 0x7F, codes 142 to 144 the character 0x8D; the others
// their character in the Windows-1252 code page.
QStringList Ascii_table_lines();

class TASCII : public QDialog {
    Q_OBJECT
public:
    explicit TASCII(QWidget* parent = nullptr);

    QPlainTextEdit* ASCIIText = nullptr;
    QPushButton* CancelButton = nullptr;

    void CancelButtonClick();
};

}  // namespace quarlo
