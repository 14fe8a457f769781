#include "Process_launcher.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quarlo {

Process_launcher& Process_launcher::Instance() {
    static Process_launcher launcher;
    return launcher;
}

Wait_outcome Process_launcher::Execute_and_wait(const QString& program, const QStringList& arguments,
                                                QString* standard_error) {
    if (Running())
        return Wait_outcome::Failed_to_start;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(standard_error != nullptr ? QProcess::ForwardedOutputChannel
                                                            : QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    bool failed = false;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed = true;
            loop.quit();
        }
    });
    Child = &process;
    Kill_requested = false;
    emit Running_changed(true);
    process.start();
    if (!failed && process.state() != QProcess::NotRunning)
        loop.exec();
    else if (!failed && process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)
        failed = true;
    Child = nullptr;
    emit Running_changed(false);
    if (standard_error != nullptr)
        *standard_error = QString::fromLocal8Bit(process.readAllStandardError());
    if (failed)
        return Wait_outcome::Failed_to_start;
    if (Kill_requested)
        return Wait_outcome::Killed;
    return process.exitStatus() == QProcess::CrashExit ? Wait_outcome::Crashed : Wait_outcome::Finished;
}

bool Process_launcher::Execute_file(const QString& program, const QStringList& arguments,
                                    const QString& working_folder) {
    if (program.isEmpty())
        return false;
    if (working_folder.isEmpty())
        return QProcess::startDetached(program, arguments);
    const QString started = program.contains(QLatin1Char('/')) ? QFileInfo(program).absoluteFilePath() : program;
    return QProcess::startDetached(started, arguments, working_folder);
}

void Process_launcher::Kill_child() {
    if (Child != nullptr) {
        Kill_requested = true;
        Child->kill();
    }
}

QString Resolve_program(const QString& program) {
    if (program.contains('/'))
        return program;
    return QStandardPaths::findExecutable(program);
}

}  // namespace quarlo
