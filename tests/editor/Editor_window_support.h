// Helpers of the editor's window tests: starting the main window in a fresh
// environment, fake programs (small shell scripts that log their arguments,
// one a line, and copy fixture files), and waiting for a file to appear.
#pragma once

#include "Editor_settings.h"
#include "Editor_test_support.h"
#include "Main_commands.h"
#include "Properties_dialog.h"
#include "TASCII.h"
#include "TASMList.h"
#include "TAboutForm.h"
#include "TBootloader_Parameters.h"
#include "TDATAList.h"
#include "TDummy_Virtual_Form.h"
#include "TEPICPath.h"
#include "TEdFindDlg.h"
#include "TEdReplDlg.h"
#include "TEditorMainForm.h"
#include "TFind_MELOADER.h"
#include "TGotoLineDialog.h"
#include "THEXList.h"
#include "TParserRepository.h"
#include "TProgPath.h"
#include "TReport.h"
#include "Syntax_memo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <memory>
#include <ostream>

namespace quarlo {

// A command in a test's messages: its name.
inline std::ostream& operator<<(std::ostream& out, Command id) { return out << Command_name(id); }

}  // namespace quarlo

namespace quarlo::test {

// The action of the command whose object name is `name`, or nullptr: for
// tests that go by the names the user's tools see.
inline QAction* Action_named(const TEditorMainForm& form, const QString& name) {
    for (const Main_command& row : Main_command_table())
        if (row.id != Command::Unnamed && QString::fromLatin1(row.name) == name)
            return form.Action(row.id);
    return nullptr;
}

class Editor_window : public Editor_environment {
protected:
    // Creates the windows, shows the main window and lets its first show and
    // activation run.
    std::unique_ptr<TEditorMainForm> Start(const QString& command_line_file = QString()) {
        EXPECT_TRUE(Check_settings_file());
        auto form = std::make_unique<TEditorMainForm>(command_line_file);
        form->Create_forms();
        form->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return form;
    }

    // Lets the events that are due run.
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The main window active, with the keyboard in its text.
    static void Keyboard_in_text(TEditorMainForm& form) {
        form.activateWindow();
        form.Control()->setFocus();
        Settle();
    }
    // Processes events until a message has been shown, for at most
    // `milliseconds`; whether one was.
    bool Wait_for_message(int milliseconds) {
        QDeadlineTimer bound(milliseconds);
        while (dialogs.shown.isEmpty() && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !dialogs.shown.isEmpty();
    }

    // An executable script.
    static void Write_script(const QString& path, const QByteArray& body) {
        Write_bytes(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A program that writes its arguments, one a line, to `log`.
    static void Write_logging_program(const QString& path, const QString& log) {
        Write_script(path, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + log.toLocal8Bit() + ".part\"\n"
                           "mv \"" + log.toLocal8Bit() + ".part\" \"" + log.toLocal8Bit() + "\"\n");
    }

    // The lines of a log written by a fake program; waits (processing
    // events) until the program has written it, for programs that are not
    // waited for.
    static QStringList Logged_arguments(const QString& log) {
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(log) && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        QByteArray bytes = Read_bytes(log);
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.isEmpty())
            return {};
        QStringList lines;
        for (const QByteArray& line : bytes.split('\n'))
            lines << QString::fromLocal8Bit(line);
        return lines;
    }

    // The texts of the messages shown so far, in order.
    QStringList Message_texts() const {
        QStringList texts;
        for (const auto& m : dialogs.shown)
            texts << m.text;
        return texts;
    }
};

}  // namespace quarlo::test
