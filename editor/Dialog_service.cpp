#include "Dialog_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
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
// name in angle brackets when it has none that prints, is a blank (Space
// would read as nothing in the list) or was pressed with Ctrl, Alt or Meta
// (Alt+Y is not a "y").
QString Key_as_typed(const QKeyEvent& key) {
    const QString text = key.text();
    const bool command = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!command && !text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); }))
        return text;
    return QStringLiteral("<%1>").arg(QKeySequence(key.keyCombination()).toString(QKeySequence::NativeText));
}

// The last keys not taken that an unasked question keeps to list.
constexpr qsizetype Kept_keys = 64;

// While it lives, keys reach a message box only as `answers` allows; the
// others are dropped, shortcuts included. An unasked question lists the
// keys it dropped below its text, in lines that keep the box's size.
class Settling_keys : public QObject {
public:
    Settling_keys(QMessageBox& box, Key_answers answers) : Box(box), Answers(answers) {
        qApp->installEventFilter(this);
        if (Answers == Key_answers::Alt_letter) {
            Box.setInformativeText(Unasked_question_note());
            Fit_note_lines();
            // A burst of keys is listed once it pauses, not key by key.
            Refresh.setSingleShot(true);
            Refresh.setInterval(40);
            connect(&Refresh, &QTimer::timeout, this, &Settling_keys::Show_not_taken);
        }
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
            const bool answer = Is_answer(key);
            if (settled && !key.isAutoRepeat() && answer)
                return false;
            if (type == QEvent::KeyPress)
                Not_taken(key, answer && !settled);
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

    QLabel* Note_label() const { return Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")); }

    // The note's label is at least as wide as its widest line can be, so
    // that no line wraps and the box, which takes its size from its labels,
    // has the same size whatever the lines say.
    void Fit_note_lines() {
        QLabel* label = Note_label();
        if (label == nullptr)
            return;
        label->setTextFormat(Qt::PlainText);  // typed "<b>" is text
        label->ensurePolished();
        const QFontMetrics metrics = label->fontMetrics();
        Line_room = std::max({metrics.horizontalAdvance(QString::fromLatin1(Unasked_question_hint)),
                              metrics.horizontalAdvance(Unasked_answer_too_early(QStringLiteral("Alt+W"))),
                              metrics.horizontalAdvance(Unasked_keys_not_taken(
                                  9999999, QStringList(Unasked_keys_shown, QStringLiteral("W"))))});
        label->setMinimumWidth(Line_room + 4);  // room for the rounding of the text's layout
    }

    void Not_taken(const QKeyEvent& key, bool early_answer) {
        const QString listed = Key_as_typed(key);
        ++Count;
        Last_keys.append(listed);
        if (Last_keys.size() > Kept_keys)
            Last_keys.removeFirst();
        if (early_answer)
            Early_answer = listed.mid(1, listed.size() - 2);  // "Alt+Y"
        if (!Refresh.isActive())
            Refresh.start();
    }

    void Show_not_taken() {
        QString keys_line = Unasked_keys_not_taken(Count, Last_keys);
        // A line that would still need more room (keys wider than any the
        // room was measured with) shows fewer of them.
        if (const QLabel* label = Note_label())
            for (qsizetype shown = Unasked_keys_shown;
                 shown > 1 && label->fontMetrics().horizontalAdvance(keys_line) > Line_room; --shown)
                keys_line = Unasked_keys_not_taken(Count, Last_keys, shown - 1);
        Box.setInformativeText(
            Unasked_question_note(keys_line, Early_answer.isEmpty() ? QString() : Unasked_answer_too_early(Early_answer)));
    }

    QMessageBox& Box;
    Key_answers Answers;
    QElapsedTimer Holding;  // since the box took the keyboard
    // The keys an unasked question did not take: how many, the last of
    // them as listed, and a button's key that came too early.
    qsizetype Count = 0;
    QStringList Last_keys;
    QString Early_answer;
    QTimer Refresh;
    int Line_room = 0;  // the width each line of the note may take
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

QString Unasked_keys_not_taken(qsizetype count, const QStringList& keys, qsizetype shown) {
    QString tail;
    qsizetype i = keys.size();
    while (i > 0 && tail.size() + keys[i - 1].size() <= shown)
        tail.prepend(keys[--i]);
    if (tail.isEmpty() && i > 0)
        tail = keys[--i].right(shown);  // one long key: its end
    if (i > 0 || count > keys.size())
        tail.prepend(QStringLiteral("..."));
    return QStringLiteral("Typed here and not taken (%1 %2): \"%3\"")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("key") : QStringLiteral("keys"), tail);
}

QString Unasked_answer_too_early(const QString& key) {
    return QStringLiteral("%1 came before this question could take it: press it again to answer.").arg(key);
}

QString Unasked_question_note(const QString& keys_line, const QString& early_line) {
    const auto line = [](const QString& text) { return text.isEmpty() ? QString(QChar(0x00A0)) : text; };
    return QString::fromLatin1(Unasked_question_hint) + QLatin1Char('\n') + line(keys_line) + QLatin1Char('\n') +
           line(early_line);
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
