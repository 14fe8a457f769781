#include "Dialog_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QFileDialog>
#include <QLayout>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace quarlo {

namespace {

Screen_dialogs screen_dialogs;
Dialog_service* installed = nullptr;

// Which keys answer a message box, once it has held the keyboard for
// Message_key_settle_ms (fresh presses only, no repeats of a held key).
enum class Key_answers {
    Any,        // a box the user asked for: its own keys as usual
    Alt_letter  // an unasked question: Alt and the underlined letter of a button
};

bool Is_modifier_key(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// How a typed key is listed among the keys not taken: its character, or its
// name in angle brackets when it has none that prints.
QString Key_as_typed(const QKeyEvent& key) {
    const QString text = key.text();
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return text;
    return QStringLiteral("<%1>").arg(QKeySequence(key.keyCombination()).toString(QKeySequence::NativeText));
}

// While it lives, keys reach a message box only as `answers` allows; the
// others are dropped, shortcuts included. An unasked question lists the
// keys it dropped below its text.
class Settling_keys : public QObject {
public:
    Settling_keys(QMessageBox& box, Key_answers answers) : Box(box), Answers(answers) {
        qApp->installEventFilter(this);
    }
    ~Settling_keys() override { qApp->removeEventFilter(this); }
    Settling_keys(const Settling_keys&) = delete;
    Settling_keys& operator=(const Settling_keys&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &Box && type == QEvent::WindowActivate)
            Holding.start();
        else if (watched == &Box && type == QEvent::WindowDeactivate)
            Holding.invalidate();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget == nullptr || (widget != &Box && !Box.isAncestorOf(widget)))
            return false;
        const auto& key = *static_cast<const QKeyEvent*>(event);
        const bool settled = Holding.isValid() && Holding.elapsed() >= Message_key_settle_ms;
        if (Answers == Key_answers::Any) {
            if (settled && !key.isAutoRepeat())
                return false;
        } else {
            if (Is_modifier_key(key.key()))
                return false;  // no answer by itself (Alt shows the letters)
            if (settled && !key.isAutoRepeat() && Is_answer(key))
                return false;
            if (type == QEvent::KeyPress)
                Not_taken(key);
        }
        if (type == QEvent::ShortcutOverride)
            event->accept();  // taken here, so that no shortcut acts on it
        return true;
    }

private:
    bool Is_answer(const QKeyEvent& key) const {
        for (const QAbstractButton* button : Box.buttons())
            if (!button->shortcut().isEmpty() && button->shortcut()[0] == key.keyCombination())
                return true;
        return false;
    }

    void Not_taken(const QKeyEvent& key) {
        Dropped += Key_as_typed(key);
        Box.setInformativeText(QString::fromLatin1(Unasked_question_hint) + QStringLiteral("\n") +
                               Unasked_keys_not_taken(Dropped));
    }

    QMessageBox& Box;
    Key_answers Answers;
    QElapsedTimer Holding;  // since the box took the keyboard
    QString Dropped;        // the keys an unasked question did not take
};

QMessageBox::StandardButtons Standard_buttons(Message_buttons buttons) {
    switch (buttons) {
    case Message_buttons::Ok: return QMessageBox::Ok;
    case Message_buttons::Ok_cancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Message_buttons::Yes_no_cancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Message_buttons::Yes_no: return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

Message_answer Answer_of(int button) {
    switch (button) {
    case QMessageBox::Yes: return Message_answer::Yes;
    case QMessageBox::No: return Message_answer::No;
    case QMessageBox::Ok: return Message_answer::Ok;
    default: return Message_answer::Cancel;
    }
}

}  // namespace

Dialog_service& Dialogs() { return installed != nullptr ? *installed : screen_dialogs; }

void Install_dialog_service(Dialog_service* service) { installed = service; }

QStringList Qt_name_filters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // Names are matched as written and in upper case (MAIN.BAS as main.bas).
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            patterns << p.trimmed();
            if (p.trimmed().toUpper() != p.trimmed())
                patterns << p.trimmed().toUpper();
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(' '));
    }
    return result;
}

void Frame_with_close_button_only(QDialog& dialog, Qt::WindowType type) {
    dialog.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString Screen_text(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace('\r', '\n');
    return result;
}

bool Confirm_replacing(QWidget* parent, const QStringList& files) {
    if (files.isEmpty())
        return true;
    QString text;
    if (files.size() == 1) {
        text = QStringLiteral("File \"%1\" already exists\r\nDo you wish to replace it?").arg(files.first());
    } else {
        text = QStringLiteral("These files already exist\r\n");
        for (const QString& file : files)
            text += QStringLiteral("\"%1\"\r\n").arg(file);
        text += QStringLiteral("Do you wish to replace them?");
    }
    return Dialogs().message(parent, Message_kind::Confirmation, QStringLiteral("Confirm"), text,
                             Message_buttons::Yes_no) == Message_answer::Yes;
}

QString Unasked_keys_not_taken(const QString& keys) {
    return QStringLiteral("Typed here and not taken: \"%1\"").arg(keys);
}

Message_answer Screen_dialogs::message(QWidget* parent, Message_kind kind, const QString& caption,
                                       const QString& text, Message_buttons buttons) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case Message_kind::Information: icon = QMessageBox::Information; break;
    case Message_kind::Confirmation: icon = QMessageBox::Question; break;
    case Message_kind::Error: icon = QMessageBox::Critical; break;
    case Message_kind::Warning: icon = QMessageBox::Warning; break;
    }
    QMessageBox box(icon, caption, Screen_text(text), Standard_buttons(buttons), parent);
    const Settling_keys settling(box, Key_answers::Any);
    return Answer_of(box.exec());
}

Message_answer Screen_dialogs::unasked_question(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, Screen_text(text), Standard_buttons(Message_buttons::Yes_no),
                    parent);
    box.setInformativeText(QString::fromLatin1(Unasked_question_hint));
    // No default and no button with the keyboard: Return and Space press
    // nothing.
    for (QAbstractButton* button : box.buttons()) {
        button->setFocusPolicy(Qt::NoFocus);
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    const Settling_keys settling(box, Key_answers::Alt_letter);
    return Answer_of(box.exec()) == Message_answer::Yes ? Message_answer::Yes : Message_answer::No;
}

QString Screen_dialogs::open_file(QWidget* parent, const File_dialog_request& request) {
    QFileDialog dialog(parent, request.caption, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(Qt_name_filters(request.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString Screen_dialogs::save_file(QWidget* parent, const File_dialog_request& request) {
    QFileDialog dialog(parent, request.caption, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(Qt_name_filters(request.filter));
    dialog.selectFile(request.file_name);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, request.caller_confirms_overwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool Screen_dialogs::run_modal(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

std::optional<QFont> Screen_dialogs::choose_font(QWidget* parent, const QFont& current) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current, parent);
    if (!ok)
        return std::nullopt;
    return chosen;
}

Message_answer Scripted_dialogs::message(QWidget*, Message_kind kind, const QString& caption,
                                         const QString& text, Message_buttons buttons) {
    return Answer({kind, caption, text, buttons});
}

Message_answer Scripted_dialogs::unasked_question(QWidget*, const QString& caption, const QString& text) {
    return Answer({Message_kind::Confirmation, caption, text, Message_buttons::Yes_no, true});
}

Message_answer Scripted_dialogs::Answer(const Shown_message& message) {
    shown.append(message);
    if (while_shown)
        while_shown(shown.back());
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (message.buttons) {
    case Message_buttons::Yes_no_cancel:
    case Message_buttons::Yes_no: return Message_answer::Yes;
    default: return Message_answer::Ok;
    }
}

QString Scripted_dialogs::open_file(QWidget*, const File_dialog_request& request) {
    open_requests.append(request);
    return open_answers.isEmpty() ? QString() : open_answers.takeFirst();
}

QString Scripted_dialogs::save_file(QWidget*, const File_dialog_request& request) {
    save_requests.append(request);
    return save_answers.isEmpty() ? QString() : save_answers.takeFirst();
}

std::optional<QFont> Scripted_dialogs::choose_font(QWidget*, const QFont& current) {
    font_requests.append(current);
    return font_answers.isEmpty() ? std::nullopt : font_answers.takeFirst();
}

bool Scripted_dialogs::run_modal(QDialog& dialog) {
    modal_shown.append(dialog.objectName());
    return modal_handler ? modal_handler(dialog) : false;
}

}  // namespace quarlo
