#include "TDummy_Virtual_Form.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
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
    Note_line = new QLabel(this);
    Note_line->setObjectName(QStringLiteral("Note_line"));
    Note_line->setTextFormat(Qt::PlainText);
    Note_line->hide();
    layout->addWidget(Note_line, 0, Qt::AlignCenter);
    // A click stops the compile; the button never takes the keyboard.
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setFocusPolicy(Qt::NoFocus);
    Cancel->setAutoDefault(false);
    layout->addWidget(Cancel, 0, Qt::AlignCenter);
    connect(Cancel, &QPushButton::clicked, this, &TDummy_Virtual_Form::Cancel_requested);
    Fit_and_centre();
    setEnabled(false);
    hide();
}

void TDummy_Virtual_Form::Fit_and_centre() {
    layout()->activate();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TDummy_Virtual_Form::Show_note(const QString& text) {
    if (text == Note_line->text() && Note_line->isHidden() == text.isEmpty())
        return;
    Note_line->setText(text);
    Note_line->setVisible(!text.isEmpty());
    Fit_and_centre();
}

QString TDummy_Virtual_Form::Note() const { return Note_line->isHidden() ? QString() : Note_line->text(); }

void TDummy_Virtual_Form::Start_waiting() {
    Show_note(QString());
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
    // Escape stops the compile while this window is shown, that is while no
    // dialog of the editor is; a menu open takes its own Escape. The key is
    // claimed before any shortcut of the window it was pressed in.
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && Waiting_ && isVisible() &&
        QApplication::activePopupWidget() == nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (type == QEvent::KeyPress)
                emit Cancel_requested();
            return true;
        }
    }
    if (watched != this && (type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        Follow_dialogs();
    return QDialog::eventFilter(watched, event);
}

}  // namespace quarlo
