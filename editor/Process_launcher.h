// Process_launcher: how the editor starts other programs. Always an
// argument list, never a shell. A program started without a working folder
// inherits the editor's current folder.
//
// Execute_and_wait runs a program and waits for it in a local event loop,
// so the windows keep painting and answering while it runs. One child is
// waited for at a time: while it runs, Running() is true, and the commands
// that start programs are disabled by the windows that listen to
// Running_changed. Execute_file starts a program and does not wait.
//
// A child waited for can be stopped by the user (Stop_child): it is asked
// to end (SIGTERM, on which the compiler cancels its compile) and ended
// (SIGKILL) when it has not after Stop_grace_ms.
#pragma once

#include <QObject>
#include <QProcess>
#include <QPointer>
#include <QString>
#include <QStringList>


namespace quarlo {

// Killed: ended as the editor closed; Stopped: stopped by the user.
enum class Wait_outcome { Finished, Failed_to_start, Crashed, Killed, Stopped };

class Process_launcher : public QObject {
    Q_OBJECT
public:
    static Process_launcher& Instance();

    bool Running() const { return Child != nullptr; }
    // With `standard_error` given, the program's standard error is read
    // into it instead of going to the editor's; what it has written so far
    // is signalled as it comes (Standard_error_changed).
    Wait_outcome Execute_and_wait(const QString& program, const QStringList& arguments,
                                  QString* standard_error = nullptr);
    // True when the program was started. A working folder given is the
    // started program's current folder (a relative program path is taken
    // from the editor's current folder all the same).
    static bool Execute_file(const QString& program, const QStringList& arguments,
                             const QString& working_folder = QString());
    // Ends the running child (the wait then returns Killed).
    void Kill_child();
    // Asks the running child to end, and ends it when it has not after
    // Stop_grace_ms (the wait then returns Stopped).
    void Stop_child();
    static constexpr int Stop_grace_ms = 3000;

signals:
    void Running_changed(bool running);
    // The whole standard error of the child waited for so far.
    void Standard_error_changed(const QString& text);

private:
    QPointer<QProcess> Child;
    bool Kill_requested = false;
    bool Stop_requested = false;
};

// The program's path: a path with a folder as it stands, a bare name looked
// up on PATH ("" when not found there).
QString Resolve_program(const QString& program);

}  // namespace quarlo
