#include "Dialog_service.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QFileDialog>
#include <QLayout>
#include <QFontDialog>
#include <QMessageBox>

namespace quarlo {

namespace {

Screen_dialogs screen_dialogs;
Dialog_service* installed = nullptr;

// While it lives, keys reach a message box only once the box has held the
// keyboard for Message_key_settle_ms, and only fresh presses (no repeats of
// a held key); the others are dropped, shortcuts included.
class Settling_keys : public QObject {
public:
    explicit Settling_keys(QWidget& box) : Box(box) { qApp->installEventFilter(this); }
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
        const bool settled = Holding.isValid() && Holding.elapsed() >= Message_key_settle_ms;
        if (settled && !static_cast<const QKeyEvent*>(event)->isAutoRepeat())
            return false;
        if (type == QEvent::ShortcutOverride)
            event->accept();  // taken here, so that no shortcut acts on it
        return true;
    }

private:
    QWidget& Box;
    QElapsedTimer Holding;  // since the box took the keyboard
};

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

Message_answer Screen_dialogs::message(QWidget* parent, Message_kind kind, const QString& caption,
                                       const QString& text, Message_buttons buttons) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case Message_kind::Information: icon = QMessageBox::Information; break;
    case Message_kind::Confirmation: icon = QMessageBox::Question; break;
    case Message_kind::Error: icon = QMessageBox::Critical; break;
    case Message_kind::Warning: icon = QMessageBox::Warning; break;
    }
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    switch (buttons) {
    case Message_buttons::Ok: standard = QMessageBox::Ok; break;
    case Message_buttons::Ok_cancel: standard = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Message_buttons::Yes_no_cancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case Message_buttons::Yes_no: standard = QMessageBox::Yes | QMessageBox::No; break;
    }
    QMessageBox box(icon, caption, Screen_text(text), standard, parent);
    const Settling_keys settling(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Message_answer::Yes;
    case QMessageBox::No: return Message_answer::No;
    case QMessageBox::Ok: return Message_answer::Ok;
    default: return Message_answer::Cancel;
    }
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
    shown.append({kind, caption, text, buttons});
    if (while_shown)
        while_shown(shown.back());
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (buttons) {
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
