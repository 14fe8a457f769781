#include "TDummy_Virtual_Form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace quarlo {

TDummy_Virtual_Form::TDummy_Virtual_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDummy_Virtual_Form"));
    setWindowTitle(QStringLiteral("Initiate Virtual Machine"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    QFont font = this->font();
    font.setPointSize(12);
    font.setBold(true);
    for (const char* text : {"Initiating Virtual Machine", "Please Wait"}) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setFont(font);
        layout->addWidget(label, 0, Qt::AlignCenter);
    }
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setEnabled(false);
    hide();
}

}  // namespace quarlo
