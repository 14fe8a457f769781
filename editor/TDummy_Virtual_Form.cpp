#include "TDummy_Virtual_Form.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace quarlo {

TDummy_Virtual_Form::TDummy_Virtual_Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDummy_Virtual_Form"));
    setWindowTitle(QStringLiteral("Initiate Virtual Machine"));
    // It never takes the keyboard: what the user types while the compiler
    // runs goes on reaching the text and the editor's commands.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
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

void TDummy_Virtual_Form::Start_waiting() {
    Waiting_ = true;
    Keyboard_owner = QApplication::activeWindow();
    qApp->installEventFilter(this);
    Follow_dialogs();
}

void TDummy_Virtual_Form::Stop_waiting() {
    Waiting_ = false;
    qApp->removeEventFilter(this);
    hide();
    setEnabled(false);
}

bool TDummy_Virtual_Form::Dialog_shown() const {
    // The result windows (listing, report, memory) are views of the
    // compile's output, not dialogs: the wait window stays beside them.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && qobject_cast<QDialog*>(window) != nullptr &&
            !window->inherits("quarlo::Result_window"))
            return true;
    return false;
}

void TDummy_Virtual_Form::Follow_dialogs() {
    const bool show_now = Waiting_ && !Dialog_shown();
    setEnabled(show_now);
    if (show_now && !isVisible()) {
        show();
        raise();
    } else if (!show_now && isVisible()) {
        hide();
    }
}

void TDummy_Virtual_Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Keyboard_owner != nullptr &&
        Keyboard_owner != this)
        Keyboard_owner->activateWindow();
}

bool TDummy_Virtual_Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != this && (type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        Follow_dialogs();
    return QDialog::eventFilter(watched, event);
}

}  // namespace quarlo
