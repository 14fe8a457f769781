/*
 * Builds the modal box that asks for a line number and checks the entry before closing. The caller
 * sets the bounds and the starting line, calls Run_Modal, and on true reads the line back. The
 * value goes from Line_Number to the edit box in showEvent and returns in Button1Click once it has
 * passed the check, so Cancel leaves it unchanged.
 */
#include "TGotoLineDialog.h"

#include "Dialog_service.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quarlo {

TGotoLineDialog::TGotoLineDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TGotoLineDialog"));
    setWindowTitle(QStringLiteral("Go to line number"));
    setModal(true);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* panel_layout = new QHBoxLayout(panel);
    LineNumberBox = new QLineEdit(panel);
    LineNumberBox->setObjectName(QStringLiteral("LineNumberBox"));
    auto* label = new QLabel(QStringLiteral("&Enter new line number"), panel);
    label->setBuddy(LineNumberBox);
    panel_layout->addWidget(label);
    panel_layout->addWidget(LineNumberBox);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    Frame_with_close_button_only(*this, Qt::Dialog);
    connect(Button1, &QPushButton::clicked, this, &TGotoLineDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    hide();
}

bool TGotoLineDialog::Run_Modal() { return Dialogs().run_modal(*this); }

void TGotoLineDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Refilled at each show, so text left from a cancelled run does not come back.
    LineNumberBox->setText(QString::number(Line_Number));
    LineNumberBox->setFocus();
    LineNumberBox->selectAll();
}

void TGotoLineDialog::Button1Click() {
    bool whole = false;
    // toInt clears `whole` for empty text, for anything but a whole number and for a value too
    // large for int. With bounds 1 and 120, "0", "121" and "12a" are refused, while "1" and "120"
    // pass.
    const int line = LineNumberBox->text().toInt(&whole);
    if (!whole || line < Min_Line || line > Max_Line) {
        Dialogs().message(this, Message_kind::Warning, QStringLiteral("Warning"),
                          QStringLiteral("Value must be between %1 and %2").arg(Min_Line).arg(Max_Line),
                          Message_buttons::Ok);
        LineNumberBox->setFocus();
        LineNumberBox->selectAll();
        return;
    }
    // Stored before accept(), so that the line is in place when Run_Modal returns.
    Line_Number = line;
    accept();
}

}  // namespace quarlo
