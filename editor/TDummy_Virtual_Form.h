// TDummy_Virtual_Form: The borderless wait window ("Please Wait") shown
// while the compiler runs. It is a window of the main window, not one kept
// above every other: while any other dialog or message box of the editor is
// shown (a question, the find and replace dialogs, a file dialog) it steps
// aside, so that it never hides their text or buttons, and it comes back
// when they have closed, as long as the compiler still runs. It is shown
// without taking the keyboard, which stays where the user had it.
#pragma once

#include <QDialog>
#include <QPointer>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window system that makes every window it shows the active one gets
    // the keyboard handed back to the window that had it.
    void changeEvent(QEvent* event) override;

private:
    // True while a dialog of the editor other than this one is shown.
    bool Dialog_shown() const;
    void Follow_dialogs();
    bool Waiting_ = false;
    // The window that had the keyboard when the wait began.
    QPointer<QWidget> Keyboard_owner;
};

}  // namespace quarlo
