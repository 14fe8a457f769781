// TDummy_Virtual_Form: The borderless wait window ("Please Wait") shown
// while the compiler runs. It is a window of the main window, not one kept
// above every other: while any other dialog or message box of the editor is
// shown (a question, the find and replace dialogs, a file dialog) it steps
// aside, so that it never hides their text or buttons, and it comes back
// when they have closed, as long as the compiler still runs. It is shown
// without taking the keyboard, which stays where the user had it.
//
// What the compiler says while it runs (that it waits for another compile
// of the folder) shows below "Please Wait" (Show_note). Its Cancel button,
// and Escape pressed in any window of the editor while the wait window is
// shown, ask for the compile to be stopped (Cancel_requested); Escape in a
// dialog or a menu of the editor stays theirs.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace quarlo {

class TDummy_Virtual_Form : public QDialog {
    Q_OBJECT
public:
    explicit TDummy_Virtual_Form(QWidget* parent = nullptr);

    // Shown (when no dialog of the editor is up) from Start_waiting until
    // Stop_waiting.
    void Start_waiting();
    void Stop_waiting();
    bool Waiting() const { return Waiting_; }
    // Shows a line the compiler said, below "Please Wait" ("" hides it).
    void Show_note(const QString& text);
    QString Note() const;
    QPushButton* Cancel_button() const { return Cancel; }

signals:
    void Cancel_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window system that makes every window it shows the active one gets
    // the keyboard handed back to the window that had it.
    void changeEvent(QEvent* event) override;

private:
    // True while a dialog of the editor other than this one is shown.
    bool Dialog_shown() const;
    void Follow_dialogs();
    // Fits the window to its lines and centres it on the screen.
    void Fit_and_centre();
    bool Waiting_ = false;
    QLabel* Note_line = nullptr;
    QPushButton* Cancel = nullptr;
    // The window that had the keyboard when the wait began.
    QPointer<QWidget> Keyboard_owner;
};

}  // namespace quarlo
