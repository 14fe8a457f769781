/*
 * Starts other programs either detached, with no further contact, or waited for in a nested event
 * loop. The waited process is a local of Execute_and_wait, and Child points to it during that
 * call, so Running, Kill_child and Stop_child all refer to that process. The last two set a flag
 * and signal the process; its end leaves the loop, and the flags then decide the outcome.
 */
#include "Process_launcher.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace quarlo {

Process_launcher& Process_launcher::Instance() {
    static Process_launcher launcher;
    return launcher;
}

Wait_outcome Process_launcher::Execute_and_wait(const QString& program, const QStringList& arguments,
                                                QString* standard_error) {
    // The nested loop keeps delivering clicks, so a second call can arrive during the first; it is
    // turned away here before it can overwrite Child.
    if (Running())
        return Wait_outcome::Failed_to_start;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(standard_error != nullptr ? QProcess::ForwardedOutputChannel
                                                            : QProcess::ForwardedChannels);
    // The program finds its input at an end at once and cannot wait for typing.
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    bool failed = false;
    // Read as it comes, so that what the program says while it runs (a
    // compile that waits for another one) can be shown at once.
    QByteArray error_bytes;
    if (standard_error != nullptr)
        connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
            error_bytes += process.readAllStandardError();
            emit Standard_error_changed(QString::fromLocal8Bit(error_bytes));
        });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that fails to start does not emit finished, so this handler has to leave the loop
    // itself.
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed = true;
            loop.quit();
        }
    });
    // Child is set before the signal, so a listener that asks Running() gets the same answer as
    // the argument.
    Child = &process;
    Kill_requested = false;
    Stop_requested = false;
    emit Running_changed(true);
    process.start();
    // A start can fail inside start() itself. The quit() made then comes before exec() and has no
    // effect, so entering the loop would wait without end.
    if (!failed && process.state() != QProcess::NotRunning)
        loop.exec();
    else if (!failed && process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)
        failed = true;
    Child = nullptr;
    emit Running_changed(false);
    if (standard_error != nullptr)
        *standard_error = QString::fromLocal8Bit(error_bytes + process.readAllStandardError());
    // The flags are read before the exit status, because a process ended by a signal also reports
    // CrashExit. Kill is tested ahead of Stop, so a child that got both counts as Killed.
    if (failed)
        return Wait_outcome::Failed_to_start;
    if (Kill_requested)
        return Wait_outcome::Killed;
    if (Stop_requested)
        return Wait_outcome::Stopped;
    return process.exitStatus() == QProcess::CrashExit ? Wait_outcome::Crashed : Wait_outcome::Finished;
}

bool Process_launcher::Execute_file(const QString& program, const QStringList& arguments,
                                    const QString& working_folder) {
    if (program.isEmpty())
        return false;
    if (working_folder.isEmpty())
        return QProcess::startDetached(program, arguments);
    // A relative path with a folder is made absolute before the working folder applies. A bare
    // name is left alone so that it is still looked up on PATH.
    const QString started = program.contains(QLatin1Char('/')) ? QFileInfo(program).absoluteFilePath() : program;
    return QProcess::startDetached(started, arguments, working_folder);
}

void Process_launcher::Kill_child() {
    if (Child != nullptr) {
        Kill_requested = true;
        Child->kill();
    }
}

void Process_launcher::Stop_child() {
    if (Child == nullptr || Stop_requested)
        return;
    Stop_requested = true;
    Child->terminate();
    QProcess* child = Child;
    // The child is the timer's context object: when the process ends within the 3000 ms, its
    // QProcess is destroyed and the kill does not run.
    QTimer::singleShot(Stop_grace_ms, child, [child] { child->kill(); });
}

QString Resolve_program(const QString& program) {
    if (program.contains('/'))
        return program;
    return QStandardPaths::findExecutable(program);
}

}  // namespace quarlo
