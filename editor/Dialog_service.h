// Dialog_service: every message box and file dialog of the editor goes
// through here, so that tests can script the user's answers.
//
// Texts are the editor's own, with "\r" and "\r\n" as line breaks; the
// screen form turns them into line breaks. The Scripted service records
// every message and answers from queues (a message with no queued answer
// gets the first of its buttons; a file dialog with none is cancelled).
#pragma once

#include <QFont>
#include <Qt>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace quarlo {

enum class Message_kind { Information, Confirmation, Error, Warning };
enum class Message_buttons { Ok, Ok_cancel, Yes_no_cancel, Yes_no };
enum class Message_answer { Ok, Cancel, Yes, No };

struct File_dialog_request {
    QString caption;
    QString folder;     // initial folder
    QString file_name;  // proposed name (save)
    QString filter;     // the editor's "Name|pattern;|..." filter text
    // The caller asks before replacing an existing file (save); the dialog
    // then does not ask as well.
    bool caller_confirms_overwrite = false;
};

class Dialog_service {
public:
    virtual ~Dialog_service() = default;
    virtual Message_answer message(QWidget* parent, Message_kind kind, const QString& caption,
                                   const QString& text, Message_buttons buttons) = 0;
    // A Yes/No question the editor asks by itself (the user did not ask
    // for it, and may be typing when it comes up): Yes or No. No typed key
    // answers it (see Unasked_question_hint).
    virtual Message_answer unasked_question(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The chosen path, or "" when the user cancelled.
    virtual QString open_file(QWidget* parent, const File_dialog_request& request) = 0;
    virtual QString save_file(QWidget* parent, const File_dialog_request& request) = 0;
    // Shows one of the editor's own dialogs modally; true when it closed
    // with OK.
    virtual bool run_modal(QDialog& dialog) = 0;
    // The font dialog: the chosen font, or nothing when cancelled.
    virtual std::optional<QFont> choose_font(QWidget* parent, const QFont& current) = 0;
};

// The dialog service in use; the on-screen one unless a test installed another.
Dialog_service& Dialogs();
// Installs a service (nullptr restores the on-screen one); the caller keeps ownership.
void Install_dialog_service(Dialog_service* service);

// The editor's "Name|pattern;|Name|pattern" filter text as Qt name filters
// ("Name (pattern)").
QStringList Qt_name_filters(const QString& filter);
// "\r\n" and lone "\r" become "\n".
QString Screen_text(const QString& text);

// Asks before files that exist are replaced, naming each: "File "..."
// already exists" for one, the list for several; true on Yes (and when the
// list is empty).
bool Confirm_replacing(QWidget* parent, const QStringList& files);

// The frame of the editor's small dialogs: a title bar with the close button
// and no other border icon, at the size the contents need (a window that
// cannot be resized is not maximised by any window manager). `type` is
// Qt::Dialog or Qt::Tool; the dialog's layout is made.
void Frame_with_close_button_only(QDialog& dialog, Qt::WindowType type);

// How long a message box on the screen must have held the keyboard before
// a key answers it. A box that comes up while the user is typing is not
// answered by the keys typed before it could be read; a user who reads a
// message they asked for answers with its keys (Y, N, Return, Escape,
// Space) as usual, and a click counts at once. A held key's repeats never
// answer.
inline constexpr int Message_key_settle_ms = 300;

// An unasked question (Dialog_service::unasked_question) comes up while the
// user may be typing on: it has no default button and no button holds the
// keyboard, so Return and Space press nothing; letters without Alt answer
// nothing, nor does Escape. It is answered by a click (its close button
// answers No) or by Alt and the underlined letter of a button (Alt+Y,
// Alt+N), these only once the box has held the keyboard for
// Message_key_settle_ms. The box says so below its text, and below that
// keeps two lines for what was typed at it: the keys it did not take
// (Unasked_keys_not_taken), so that no typed key goes without a sign, and an
// Alt and a button's letter that came before it could take them
// (Unasked_answer_too_early). Both lines are there from the start and never
// take more than one line each: the box keeps its size however much is
// typed at it.
inline constexpr const char* Unasked_question_hint =
    "Typing does not answer this question: click Yes or No, or press Alt+Y or Alt+N.";
// How many characters of the last keys not taken the box shows.
inline constexpr qsizetype Unasked_keys_shown = 32;
// The line for the keys the box did not take: how many, and the last of them
// as typed (a key without a character by its name in angle brackets,
// "<Return>", a key pressed with Ctrl or Alt by its whole name, "<Alt+Y>"),
// at most `shown` characters of them, with "..." before them when earlier
// keys are left out. `keys` holds the last keys as listed, oldest first.
QString Unasked_keys_not_taken(qsizetype count, const QStringList& keys, qsizetype shown = Unasked_keys_shown);
// The line for a button's key ("Alt+Y") pressed before the box could take it.
QString Unasked_answer_too_early(const QString& key);
// The whole note below the question's text: the hint, the keys line and the
// too-early line, one below the other; a line with nothing to say yet holds
// a no-break space, so that it keeps its place.
QString Unasked_question_note(const QString& keys_line = QString(), const QString& early_line = QString());

class Screen_dialogs : public Dialog_service {
public:
    Message_answer message(QWidget* parent, Message_kind kind, const QString& caption,
                           const QString& text, Message_buttons buttons) override;
    Message_answer unasked_question(QWidget* parent, const QString& caption, const QString& text) override;
    QString open_file(QWidget* parent, const File_dialog_request& request) override;
    QString save_file(QWidget* parent, const File_dialog_request& request) override;
    bool run_modal(QDialog& dialog) override;
    std::optional<QFont> choose_font(QWidget* parent, const QFont& current) override;
};

class Scripted_dialogs : public Dialog_service {
public:
    struct Shown_message {
        Message_kind kind;
        QString caption;
        QString text;
        Message_buttons buttons;
        bool unasked = false;  // asked by the editor by itself (unasked_question)
    };

    QList<Message_answer> answers;   // taken from the front
    QStringList open_answers;        // "" cancels
    QStringList save_answers;        // "" cancels
    QList<Shown_message> shown;      // every message in order
    QList<File_dialog_request> open_requests;
    QList<File_dialog_request> save_requests;
    QStringList modal_shown;  // object names of the dialogs run modally
    // Plays the user in a modal dialog; without it the dialog is cancelled.
    std::function<bool(QDialog&)> modal_handler;
    // Runs as each message is shown, before it is answered: a test looks at
    // the window behind the question.
    std::function<void(const Shown_message&)> while_shown;
    QList<std::optional<QFont>> font_answers;  // nothing cancels
    QList<QFont> font_requests;               // the fonts the dialogs opened with

    Message_answer message(QWidget* parent, Message_kind kind, const QString& caption,
                           const QString& text, Message_buttons buttons) override;
    Message_answer unasked_question(QWidget* parent, const QString& caption, const QString& text) override;
    QString open_file(QWidget* parent, const File_dialog_request& request) override;
    QString save_file(QWidget* parent, const File_dialog_request& request) override;
    bool run_modal(QDialog& dialog) override;
    std::optional<QFont> choose_font(QWidget* parent, const QFont& current) override;

private:
    Message_answer Answer(const Shown_message& message);
};

}  // namespace quarlo
