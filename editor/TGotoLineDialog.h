// TGotoLineDialog: asks for a line number between two bounds (both
// included); OK with anything else warns "Value must be between %d and %d"
// and keeps the dialog open.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quarlo {

class TGotoLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGotoLineDialog(QWidget* parent = nullptr);

    void Set_Min_Line(int line) { Min_Line = line; }
    void Set_Max_Line(int line) { Max_Line = line; }
    void Set_Line(int line) { Line_Number = line; }
    int Line() const { return Line_Number; }
    // Shows the dialog modally (through the dialog service); true on OK.
    bool Run_Modal();
    // Validates the entry: a whole number within the bounds closes the
    // dialog with OK; anything else gives the warning.
    void Button1Click();

    QLineEdit* LineNumberBox = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow

private:
    int Line_Number = 1;
    int Min_Line = 1;
    int Max_Line = 1;
};

}  // namespace quarlo
