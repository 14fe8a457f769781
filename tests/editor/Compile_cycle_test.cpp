// The compile cycle with a fake compiler: the questions before it, the
// argument list, the wait window, the status panels, the report window and
// the refusal to show an old result as the outcome of a failed run.
#include "Editor_window_support.h"
#include "Process_launcher.h"
#include "Syntax_memo.h"
#include "TFileObject.h"
#include "TDummy_Virtual_Form.h"
#include "TReport.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string_view>

using namespace quarlo;

namespace {

class Compile_cycle : public test::Editor_window {
protected:
    void SetUp() override {
        Editor_window::SetUp();
        QDir().mkpath(base + QStringLiteral("/out"));
    }

    // The fake compiler: logs its arguments, waits for "go" when "hold"
    // exists, then copies out/TNE, out/ASM and out/HEX beside the source.
    void Install_compiler() {
        Write_script(base + QStringLiteral("/quarlo_cc"),
                     "dir=$(dirname \"$0\")\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$dir/compiler.log\"\n"
                     "if [ -f \"$dir/hold\" ]; then n=0; while [ ! -f \"$dir/go\" ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done; fi\n"
                     "stem=\"${1%.*}\"\n"
                     "for ext in TNE ASM HEX; do if [ -f \"$dir/out/$ext\" ]; then cp \"$dir/out/$ext\" \"$stem.$ext\"; fi; done\n"
                     "exit 0\n");
    }
    void Output(const char* extension, const QByteArray& bytes) {
        test::Write_bytes(base + QStringLiteral("/out/") + QString::fromLatin1(extension), bytes);
    }
    // A compiler that keeps a copy of the source it was given and writes
    // out/TNE beside the source; the copy's path.
    QString Install_copying_compiler() {
        Write_script(base + QStringLiteral("/quarlo_cc"),
                     "dir=$(dirname \"$0\")\n"
                     "cp \"$1\" \"$dir/compiled.bas\"\n"
                     "cp \"$dir/out/TNE\" \"${1%.*}.TNE\"\n");
        return base + QStringLiteral("/compiled.bas");
    }
    // PROG.bas open, and a compiler that succeeds once the test writes
    // "go" beside it.
    std::unique_ptr<TEditorMainForm> Start_with_held_compiler() {
        Install_compiler();
        Output("TNE", "16F84,10,2,\r\n");
        test::Write_bytes(base + QStringLiteral("/hold"), "");
        return Start(Work_file(QStringLiteral("PROG.bas"), "END\r\n"));
    }
    QStringList Compiler_log() const { return test::Editor_window::Logged_arguments(base + QStringLiteral("/compiler.log")); }
    bool Compiler_ran() const { return QFileInfo::exists(base + QStringLiteral("/compiler.log")); }

    // The questions and the message about a file someone else changed.
    static QString Reload_question(const QString& path) {
        return QStringLiteral("File \"%1\" has been changed outside the editor\r\nDo you wish to reload it?").arg(path);
    }
    static QString Overwrite_question(const QString& path) {
        return QStringLiteral("File \"%1\" has been changed on disk since it was loaded or saved\r\n"
                              "Overwrite it with the text in the editor?")
            .arg(path);
    }
    static QString Not_compiled_text(const QString& path) {
        return QStringLiteral("\"%1\" has not been compiled: the compiler reads the file, which was changed outside "
                              "the editor and does not hold the text shown\r\n"
                              "Reload the file, or save the text over it, to compile.")
            .arg(path);
    }
    static TReport* Report(const TEditorMainForm& form) { return form.Forms().report; }
    static QStringList Panels(const TEditorMainForm& form) {
        return {form.Panel_text(2), form.Panel_text(3), form.Panel_text(4)};
    }
};

struct Scenario {
    const char* name;
    QByteArray result;  // the .TNE the compiler writes
    QStringList panels;
    const char* device;
    bool report_shown;
    QStringList report;
};

TEST_F(Compile_cycle, TheResultFileFillsThePanelsAndTheReport) {
    const Scenario scenarios[] = {
        {"success", "16F877,245,12,\r\n\tPROGRAM COMPILED OK\r\n", {"DEVICE 16F877", "CODE 245", "RAM 12"}, "16F877", false, {}},
        {"errors", "ERROR\r\nError at Line [3]\tIn file [PROG.bas]\t\t*** Bad! ***\r\n", {"", "", ""}, "", true,
         {"Error at Line [3]\tIn file [PROG.bas]\t\t*** Bad! ***"}},
        {"assembler errors", "ASSEMBLER ERRORS\r\nError[113] PROG.ASM 9 : Symbol not previously defined (X)\r\n",
         {"", "", ""}, "", true, {"Error[113] PROG.ASM 9 : Symbol not previously defined (X)"}},
        {"a device that is no plain name", "16F84 -x,3,1,\r\n", {"DEVICE 16F84 -x", "CODE 3", "RAM 1"}, "", false, {}},
    };
    Install_compiler();
    for (const Scenario& s : scenarios) {
        const QString path = Work_file(QStringLiteral("PROG.bas"), "DEVICE 16F877\r\n");
        auto form = Start(path);
        Output("TNE", s.result);
        form->CompileButtonClick();
        EXPECT_EQ(Compiler_log(), (QStringList{path, "-m", "-q"})) << s.name;
        EXPECT_EQ(Panels(*form), s.panels) << s.name;
        EXPECT_EQ(form->Result_device(), QString::fromLatin1(s.device)) << s.name;
        EXPECT_EQ(Report(*form)->isVisible(), s.report_shown) << s.name;
        // The View item's check mark tells whether the report is visible.
        EXPECT_EQ(form->Action(Command::ShowReport)->isChecked(), s.report_shown) << s.name;
        if (s.report_shown) {
            EXPECT_EQ(Report(*form)->Lines(), s.report) << s.name;
        }
        EXPECT_TRUE(dialogs.shown.isEmpty()) << s.name << ": " << Message_texts().join('|').toStdString();
        form->close();
        dialogs.shown.clear();
    }
}

TEST_F(Compile_cycle, TheWaitWindowShowsWhileTheCompilerRunsStepsAsideForDialogsAndTheEditorStaysLive) {
    auto form = Start_with_held_compiler();
    QWidget* wait = form->Forms().wait;
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->isVisible());
    // A window of the main window, not one above every other window.
    EXPECT_FALSE(wait->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bool seen_visible = false;
    bool commands_disabled = false;
    QStringList seen;
    const auto note = [&](const char* moment) {
        QCoreApplication::processEvents();
        seen << QStringLiteral("%1: %2").arg(QString::fromLatin1(moment), wait->isVisible() ? "shown" : "hidden");
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
        if (!Process_launcher::Instance().Running())
            return;  // not yet started
        timer.stop();
        seen_visible = wait->isVisible() && wait->isEnabled();
        commands_disabled = !form->Action(Command::CompileButton)->isEnabled() &&
                            !form->Action(Command::ProgramPIC)->isEnabled() &&
                            !form->Action(Command::DownloadButton)->isEnabled();
        // A second compile asked for meanwhile is refused.
        form->CompileButtonClick();
        // A message box of the editor, then the Find dialog beside a result
        // window: the wait window never stands over a dialog, and comes
        // back when the dialog has closed.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("71 occurrences replaced"),
                        QMessageBox::Ok, form.get());
        box.show();
        note("message box");
        box.hide();
        note("message box closed");
        form->Forms().report->show();
        note("report window");
        form->Forms().find->show();
        note("find dialog");
        form->Forms().find->close();
        note("find dialog closed");
        test::Write_bytes(base + QStringLiteral("/go"), "");
    });
    timer.start(5);
    form->CompileButtonClick();
    EXPECT_TRUE(seen_visible);
    EXPECT_TRUE(commands_disabled);
    EXPECT_EQ(seen, (QStringList{"message box: hidden", "message box closed: shown", "report window: shown",
                                 "find dialog: hidden", "find dialog closed: shown"}));
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(form->Action(Command::CompileButton)->isEnabled());
    EXPECT_TRUE(form->Action(Command::ProgramPIC)->isEnabled());
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
}

// The keys the user types right after F9 go where the keyboard is, the
// window the platform holds as focused: the wait window never takes it, so
// they reach the text while the compiler runs.
TEST_F(Compile_cycle, KeysTypedRightAfterF9ReachTheText) {
    auto form = Start_with_held_compiler();
    Keyboard_in_text(*form);
    form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QString typed_into;
    bool wait_shown = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
        if (!Process_launcher::Instance().Running())
            return;  // not yet started
        timer.stop();
        wait_shown = form->Forms().wait->isVisible();
        QWindow* focused = QGuiApplication::focusWindow();
        typed_into = focused == nullptr ? QStringLiteral("no window") : focused->objectName();
        if (focused != nullptr)
            for (const char key : std::string_view("x = 1"))
                QTest::keyClick(focused, key);
        test::Write_bytes(base + QStringLiteral("/go"), "");
    });
    timer.start(5);
    QTest::keyClick(form->windowHandle(), Qt::Key_F9);
    EXPECT_TRUE(wait_shown);
    EXPECT_EQ(typed_into, form->windowHandle()->objectName());
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("END\r\nx = 1"));
    EXPECT_EQ(QApplication::focusWidget(), form->Control());
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
}

TEST_F(Compile_cycle, ClosingTheEditorDuringACompileAsksFirst) {
    auto form = Start_with_held_compiler();
    int tries = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
        if (!Process_launcher::Instance().Running())
            return;
        ++tries;
        if (tries == 1) {
            dialogs.answers = {Message_answer::No};
            form->close();  // No: the editor and the compiler go on
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(Process_launcher::Instance().Running());
        } else {
            timer.stop();
            dialogs.answers = {Message_answer::Yes};
            form->close();  // Yes: the compiler is stopped and the editor closes
        }
    });
    timer.start(5);
    form->CompileButtonClick();
    EXPECT_EQ(tries, 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Process_launcher::Instance().Running());
    ASSERT_EQ(dialogs.shown.size(), 2) << Message_texts().join('|').toStdString();
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("A program started by the editor is still running\r\nStop it and close the editor?"));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/PROG.TNE")));
}

// A compile that waits for another compile of its folder (the compiler
// says so on its standard error, then waits) shows the compiler's line in
// the wait window while it runs, and Escape or the wait window's Cancel
// stops it: the compiler ends, the result file of the last compile is left
// as it was (and does not stand for this compile), and the editor says that
// the compile was stopped.
TEST_F(Compile_cycle, ACompileThatWaitsSaysSoAndEscapeOrCancelStopsIt) {
    enum class Stop { Escape, Cancel_button };
    const struct {
        const char* name;
        Stop stop;
    } rows[] = {{"Escape", Stop::Escape}, {"the Cancel button", Stop::Cancel_button}};
    Write_script(base + QStringLiteral("/quarlo_cc"),
                 "printf 'Another compile is running in %s/: this compile waits for it to end.\\n' "
                 "\"$(dirname \"$1\")\" >&2\n"
                 "exec sleep 30\n");
    const QByteArray old_result = "16F877,245,12,\r\n";
    const QString path = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    const QString result = Work_file(QStringLiteral("PROG.TNE"), old_result);
    const QString waits = QStringLiteral("Another compile is running in %1/: this compile waits for it to end.").arg(work);
    auto form = Start(path);
    TDummy_Virtual_Form* wait = form->Forms().wait;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.shown.clear();
        QString note;
        bool shown = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
            if (!Process_launcher::Instance().Running() || wait->Note().isEmpty())
                return;  // not yet started, or nothing said yet
            timer.stop();
            shown = wait->isVisible();
            note = wait->Note();
            if (row.stop == Stop::Escape)
                QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            else
                wait->Cancel_button()->click();
        });
        timer.start(5);
        form->CompileButtonClick();
        EXPECT_TRUE(shown);
        EXPECT_EQ(note, waits);
        EXPECT_FALSE(Process_launcher::Instance().Running());
        EXPECT_FALSE(wait->isVisible());
        EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("The compile of \"%1\" was stopped.").arg(path)});
        EXPECT_EQ(dialogs.shown.value(0).kind, Message_kind::Information);
        EXPECT_EQ(test::Read_bytes(result), old_result);
        // The outputs beside the program are as they were, and so is what
        // the status bar says of them.
        EXPECT_EQ(Panels(*form), (QStringList{"DEVICE 16F877", "CODE 245", "RAM 12"}));
        EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("END\r\n"));
    }
}

// The Program command hands the programmer the device the HEX file was
// built for, as its compile recorded it in the result file beside it: after
// a fresh success, after a compile the user stopped before it wrote
// anything, and after one the compiler refused (both leave the HEX file and
// its result file as they were). A stopped compile is said to be stopped.
TEST_F(Compile_cycle, TheProgrammerIsToldTheDeviceTheHexWasBuiltFor) {
    Write_script(base + QStringLiteral("/quarlo_cc"),
                 "dir=$(dirname \"$0\")\n"
                 "case $(cat \"$dir/mode\") in\n"
                 "success) cp \"$dir/out/TNE\" \"${1%.*}.TNE\"; cp \"$dir/out/HEX\" \"${1%.*}.HEX\" ;;\n"
                 "wait) printf 'Another compile is running: this compile waits for it to end.\\n' >&2; exec sleep 30 ;;\n"
                 "refuse) printf 'quarlo_cc: PROG.bas: the source is one of its own outputs\\n' >&2; exit 1 ;;\n"
                 "esac\n");
    const auto mode = [&](const char* what) { test::Write_bytes(base + QStringLiteral("/mode"), what); };
    Output("TNE", "16F877A,245,12,\r\n");
    Output("HEX", ":00000001FF\r\n");
    const QString path = Work_file(QStringLiteral("PROG.bas"), "DEVICE 16F877A\r\nEND\r\n");
    const QString hex = work + QStringLiteral("/PROG.HEX");
    const QString epic_log = base + QStringLiteral("/epic.log");
    const QString user_log = base + QStringLiteral("/user.log");
    Write_logging_program(base + QStringLiteral("/epic"), epic_log);
    Write_logging_program(base + QStringLiteral("/user"), user_log);
    const QString stopped = QStringLiteral("The last compile of this program was stopped: the HEX file is the one an "
                                           "earlier compile made.\r\nProgram \"%1\" all the same?").arg(hex);
    const QString not_succeeded =
        QStringLiteral("The last compile of this program did not succeed.\r\nProgram \"%1\" all the same?").arg(hex);
    enum class Last { Success, Stopped, Refused };
    const struct {
        const char* name;
        Last last;                 // the compile before F10
        QStringList panels;        // the status bar after it
        QString question;          // F10's question ("" none), answered Yes
    } rows[] = {
        {"a fresh success", Last::Success, {"DEVICE 16F877A", "CODE 245", "RAM 12"}, ""},
        {"a compile stopped with the result kept", Last::Stopped, {"DEVICE 16F877A", "CODE 245", "RAM 12"}, stopped},
        {"a refusal with the result kept", Last::Refused, {"", "", ""}, not_succeeded},
    };
    auto form = Start(path);
    ASSERT_TRUE(Write_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), base + QStringLiteral("/epic")));
    ASSERT_TRUE(Write_setting(QStringLiteral("EXT_PROG"), QStringLiteral("EXT_PATH"), base + QStringLiteral("/user")));
    ASSERT_TRUE(Write_setting(QStringLiteral("EXT_PROG"), QStringLiteral("CMD_LINE"), QStringLiteral("-p%PIC")));
    TDummy_Virtual_Form* wait = form->Forms().wait;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A successful compile leaves the HEX file and its result file.
        mode("success");
        form->CompileButtonClick();
        ASSERT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F877A"));
        QTimer timer;
        if (row.last == Last::Stopped) {
            mode("wait");
            QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
                if (!Process_launcher::Instance().Running() || wait->Note().isEmpty())
                    return;
                timer.stop();
                wait->Cancel_button()->click();
            });
            timer.start(5);
            form->CompileButtonClick();
        } else if (row.last == Last::Refused) {
            mode("refuse");
            form->CompileButtonClick();
        }
        EXPECT_EQ(Panels(*form), row.panels);
        for (const Command programmer : {Command::EpicProg, Command::ExtProg}) {
            form->Action(programmer)->trigger();
            QFile::remove(epic_log);
            QFile::remove(user_log);
            dialogs.shown.clear();
            dialogs.answers = {Message_answer::Yes};
            form->Action(Command::ProgramPIC)->trigger();
            EXPECT_EQ(Message_texts(), row.question.isEmpty() ? QStringList{} : QStringList{row.question}) << programmer;
            if (programmer == Command::EpicProg)
                EXPECT_EQ(Logged_arguments(epic_log), (QStringList{hex, "-dPIC16F877A"}));
            else
                EXPECT_EQ(Logged_arguments(user_log), (QStringList{hex, "-p16F877A"}));
        }
        dialogs.answers.clear();
    }
}

TEST_F(Compile_cycle, AMissingCompilerIsReportedAndTheOldSuccessIsNotShown) {
    const QString path = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    Work_file(QStringLiteral("PROG.TNE"), "16F877,245,12,\r\n");
    auto form = Start(path);
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F877"));  // the old result, before any compile
    form->CompileButtonClick();
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running ") + base + QStringLiteral("/quarlo_cc")});
    EXPECT_EQ(Panels(*form), (QStringList{"", "", ""}));
    EXPECT_EQ(form->Result_device(), QString());
    EXPECT_FALSE(form->Last_result_succeeded());
    // Switching away and back does not bring the old result back either.
    form->NewButtonClick();
    form->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(form->Panel_text(2), QString());
}

TEST_F(Compile_cycle, ACompilerThatLeavesTheResultFileUnchangedGivesNoResult) {
    Install_compiler();  // with no output files: it writes nothing
    const QString path = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    Work_file(QStringLiteral("PROG.TNE"), "16F877,245,12,\r\n");
    auto form = Start(path);
    form->CompileButtonClick();
    EXPECT_TRUE(Compiler_ran());
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("The compiler wrote no result file\r\"%1\"").arg(work + QStringLiteral("/PROG.TNE"))});
    EXPECT_EQ(Panels(*form), (QStringList{"", "", ""}));
    // The next compile that writes the file shows it again.
    dialogs.shown.clear();
    Output("TNE", "16F628A,20,3,\r\n");
    form->CompileButtonClick();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F628A"));
}

TEST_F(Compile_cycle, QuestionsBeforeTheCompile) {
    Install_compiler();
    Output("TNE", "16F84,1,1,\r\n");
    {
        // Another extension asks; No ends everything, the save included.
        const QString path = Work_file(QStringLiteral("PROG.txt"), "END\r\n");
        auto form = Start(path);
        form->Control()->insert(QStringLiteral("X"));
        dialogs.answers = {Message_answer::No};
        form->CompileButtonClick();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("File \"PROG.txt\" is not a BASIC program\r\nDo you still wish to compile the code?"));
        EXPECT_FALSE(Compiler_ran());
        EXPECT_EQ(test::Read_bytes(path), QByteArray("END\r\n"));
        // Yes saves and compiles.
        dialogs.shown.clear();
        dialogs.answers = {Message_answer::Yes};
        form->CompileButtonClick();
        EXPECT_TRUE(Compiler_ran());
        EXPECT_EQ(test::Read_bytes(path), QByteArray("XEND\r\n"));
        dialogs.answers = {Message_answer::No};  // the modified question of closing
        form->close();
        QFile::remove(base + QStringLiteral("/compiler.log"));
    }
    {
        // A new document: OK opens Save As; cancelling it ends silently.
        dialogs.shown.clear();
        auto form = Start();
        form->CompileButtonClick();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("BASIC Program must be given a name other than NO_NAME.BAS\r\nBefore compilation may commence."));
        EXPECT_EQ(dialogs.save_requests.size(), 1);
        EXPECT_FALSE(Compiler_ran());
        // Cancel in the question starts no Save As.
        dialogs.answers = {Message_answer::Cancel};
        form->CompileButtonClick();
        EXPECT_EQ(dialogs.save_requests.size(), 1);
        EXPECT_FALSE(Compiler_ran());
        // A name given in Save As is compiled.
        dialogs.save_answers = {work + QStringLiteral("/Named.bas")};
        form->CompileButtonClick();
        EXPECT_EQ(Compiler_log(), (QStringList{work + QStringLiteral("/Named.bas"), "-m", "-q"}));
        EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
        form->close();
        QFile::remove(base + QStringLiteral("/compiler.log"));
    }
    {
        // A file saved as No_name.bas in a folder compiles without a question.
        dialogs.shown.clear();
        const QString path = Work_file(QStringLiteral("No_name.bas"), "END\r\n");
        auto form = Start(path);
        form->CompileButtonClick();
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_EQ(Compiler_log(), (QStringList{path, "-m", "-q"}));
    }
}

TEST_F(Compile_cycle, ThePathWithBlanksIsOneArgument) {
    Install_compiler();
    Output("TNE", "16F84,1,1,\r\n");
    QDir().mkpath(work + QStringLiteral("/my work;x"));
    const QString path = Work_file(QStringLiteral("my work;x/a b $(x).bas"), "END\r\n");
    auto form = Start(path);
    form->CompileButtonClick();
    EXPECT_EQ(Compiler_log(), (QStringList{path, "-m", "-q"}));
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/my work;x/a b $(x).TNE")));
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
}

TEST_F(Compile_cycle, TheReportAfterAnErrorCanBeHiddenAndItsCheckMarkFollowsIt) {
    Install_compiler();
    Output("TNE", "ERROR\r\nline one\r\n");
    const QString path = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    auto form = Start(path);
    QAction* item = form->Action(Command::ShowReport);
    TReport* report = Report(*form);
    form->CompileButtonClick();
    ASSERT_TRUE(report->isVisible());
    EXPECT_TRUE(item->isChecked());
    // A tool window with a frame the window manager can move and close.
    EXPECT_TRUE(report->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(report->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(report->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The View item (F1) hides it although the result file says ERROR ...
    item->trigger();
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(item->isChecked());
    // ... and shows it again with the file's lines.
    item->trigger();
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(report->Lines(), QStringList{QStringLiteral("line one")});
    // Closing it through its frame unmarks the item; the next failed compile
    // opens it again.
    report->close();
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(item->isChecked());
    form->CompileButtonClick();
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(item->isChecked());
    // After an error the next success hides it again, as the user had not
    // asked for it.
    Output("TNE", "16F84,10,2,\r\n\tPROGRAM COMPILED OK\r\n");
    form->CompileButtonClick();
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(item->isChecked());
}

TEST_F(Compile_cycle, F9CompilesExactlyTheTextShownAndF10ProgramsOnlyItsHex) {
    // A compiler that keeps a copy of the source it was handed and writes
    // the result and HEX files.
    Write_script(base + QStringLiteral("/quarlo_cc"),
                 "dir=$(dirname \"$0\")\n"
                 "cp \"$1\" \"$dir/compiled.bas\"\n"
                 "cp \"$dir/out/TNE\" \"${1%.*}.TNE\"\n"
                 "cp \"$dir/out/HEX\" \"${1%.*}.HEX\"\n");
    Output("TNE", "16F84,10,2,\r\n");
    Output("HEX", ":00000001FF\r\n");
    const QString compiled = base + QStringLiteral("/compiled.bas");
    const QString epic_log = base + QStringLiteral("/epic.log");
    Write_logging_program(base + QStringLiteral("/epic"), epic_log);
    const QString path = work + QStringLiteral("/PROG.bas");
    const QString backup = work + QStringLiteral("/PROG.BAK");
    const QString hex = work + QStringLiteral("/PROG.HEX");
    const QString reload = Reload_question(path);
    const QString reload_typed =
        QStringLiteral("File \"%1\" has been changed outside the editor\r\n"
                       "The changes made in the editor can be brought back with Undo.\r\nDo you wish to reload it?")
            .arg(path);
    const QString overwrite = Overwrite_question(path);
    const QString stale_hex = QStringLiteral("The HEX file is older than the program.\r\nProgram \"%1\" all the same?").arg(hex);
    const QString not_compiled = Not_compiled_text(path);
    const QByteArray shown = "PORTB = 1\r\nEND\r\n";
    const QByteArray typed = "PORTB = 1\r\nEND\r\n' mine";
    const QByteArray theirs = "PORTB = 170\r\nEND\r\n";
    enum class Outside { Nothing, Rewritten, Deleted };
    const struct {
        const char* name;
        bool type_first;        // the user types "' mine" at the end of the text
        Outside outside;        // what a shell does to the file then, with no activation of the editor
        bool declined_before;   // the reload of that version was offered and declined before F9
        QList<Message_answer> answers;
        QStringList questions;  // F9's questions in order; none after the compile
        QByteArray compiled;    // the text the compiler was handed ("" when it did not run)
        QByteArray file;        // the file afterwards
        QByteArray backup;      // PROG.BAK afterwards ("" for none)
        bool type_after;        // the user types after the compile, then presses F10
    } rows[] = {
        {"unchanged text, file rewritten, Yes reloads", false, Outside::Rewritten, false, {Message_answer::Yes},
         {reload}, theirs, theirs, "", false},
        {"unchanged text, file rewritten, No to the reload, Yes to the overwrite", false, Outside::Rewritten, false,
         {Message_answer::No, Message_answer::Yes}, {reload, overwrite}, shown, shown, theirs, false},
        {"typed text, file rewritten, Yes reloads", true, Outside::Rewritten, false, {Message_answer::Yes},
         {reload_typed}, theirs, theirs, "", false},
        {"typed text, file rewritten, No to the reload, Yes to the overwrite", true, Outside::Rewritten, false,
         {Message_answer::No, Message_answer::Yes}, {reload_typed, overwrite}, typed, typed, theirs, false},
        {"typed text, file as loaded", true, Outside::Nothing, false, {}, {}, typed, typed, shown, false},
        {"unchanged text, file as loaded", false, Outside::Nothing, false, {}, {}, shown, shown, "", false},
        {"unchanged text, file deleted", false, Outside::Deleted, false, {}, {}, shown, shown, "", false},
        {"reload declined before, Yes overwrites", false, Outside::Rewritten, true, {Message_answer::Yes},
         {overwrite}, shown, shown, theirs, false},
        {"reload declined before, No compiles nothing", false, Outside::Rewritten, true, {Message_answer::No},
         {overwrite, not_compiled}, "", theirs, "", false},
        {"typed after a successful compile, then F10", false, Outside::Nothing, false, {}, {}, shown, shown, "", true},
    };
    // One window for every row (its making is most of a row's time); each
    // row opens the file afresh and closes it at the end.
    auto form = Start();
    ASSERT_TRUE(Write_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), base + QStringLiteral("/epic")));
    for (const auto& row : rows) {
        for (const QString& old : {compiled, backup, hex, epic_log, work + QStringLiteral("/PROG.TNE")})
            QFile::remove(old);
        Work_file(QStringLiteral("PROG.bas"), shown);
        ASSERT_TRUE(form->OpenFile(path)) << row.name;
        ASSERT_EQ(form->Document_count(), 1) << row.name;
        if (row.type_first) {
            form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            form->Control()->insert(QStringLiteral("' mine"));
        }
        if (row.outside == Outside::Rewritten)
            test::Write_bytes(path, theirs);
        else if (row.outside == Outside::Deleted)
            QFile::remove(path);
        if (row.declined_before) {
            dialogs.answers = {Message_answer::No};
            form->Check_files_on_disk();
        }
        dialogs.shown.clear();
        dialogs.answers = row.answers;
        form->Action(Command::CompileBASIC)->trigger();
        // Whatever the platform reports of the editor's activation meanwhile.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        form->Check_files_on_disk();
        EXPECT_EQ(Message_texts(), row.questions) << row.name;
        EXPECT_EQ(test::Read_bytes(compiled), row.compiled) << row.name;
        EXPECT_EQ(test::Read_bytes(path), row.file) << row.name;
        EXPECT_EQ(test::Read_bytes(backup), row.backup) << row.name;
        if (row.compiled.isEmpty()) {
            EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified")) << row.name;
        } else {
            // The compiler read the text on screen, now saved.
            EXPECT_EQ(form->Control()->Text_bytes(), row.compiled) << row.name;
            EXPECT_EQ(form->Panel_text(1), QString()) << row.name;
            EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84")) << row.name;
            // F10 programs that HEX at once; after typing it warns first.
            dialogs.shown.clear();
            if (row.type_after) {
                form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
                form->Control()->insert(QStringLiteral("' later"));
                dialogs.answers = {Message_answer::No};
            }
            form->Action(Command::ProgramPIC)->trigger();
            if (row.type_after) {
                EXPECT_EQ(Message_texts(), QStringList{stale_hex}) << row.name;
                EXPECT_EQ(dialogs.shown.value(0).kind, Message_kind::Warning) << row.name;
                EXPECT_FALSE(QFileInfo::exists(epic_log)) << row.name;
            } else {
                EXPECT_TRUE(dialogs.shown.isEmpty()) << row.name << ": " << Message_texts().join('|').toStdString();
                EXPECT_EQ(Logged_arguments(epic_log).value(0), hex) << row.name;
            }
        }
        dialogs.answers = {Message_answer::No};  // the modified question of closing
        ASSERT_TRUE(form->Close1Click()) << row.name;
        dialogs.answers.clear();
    }
}

TEST_F(Compile_cycle, F9AfterADeclinedReloadCompilesTheShownText) {
    const QString compiled = Install_copying_compiler();
    Output("TNE", "16F84,10,2,\r\n");
    const QString path = Work_file(QStringLiteral("PROG.bas"), "' shown\r\nEND\r\n");
    auto form = Start(path);
    // Someone else writes the file; the user keeps the text on screen.
    test::Write_bytes(path, "' newer on disk\r\nEND\r\n");
    dialogs.answers = {Message_answer::No};
    form->Check_files_on_disk();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    // F9 saves the text shown before it compiles, asking before the newer
    // file is overwritten: No compiles nothing, keeps the file and says why.
    const QString overwrite = Overwrite_question(path);
    dialogs.answers = {Message_answer::No};
    form->Action(Command::CompileBASIC)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].text, overwrite);
    EXPECT_EQ(dialogs.shown[2].text, Not_compiled_text(path));
    EXPECT_EQ(dialogs.shown[2].kind, Message_kind::Information);
    EXPECT_FALSE(QFileInfo::exists(compiled));
    EXPECT_EQ(test::Read_bytes(path), QByteArray("' newer on disk\r\nEND\r\n"));
    // Yes: the shown text is written and is what the compiler reads.
    dialogs.answers = {Message_answer::Yes};
    form->Action(Command::CompileBASIC)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(dialogs.shown[3].text, overwrite);
    EXPECT_EQ(test::Read_bytes(compiled), QByteArray("' shown\r\nEND\r\n"));
    EXPECT_EQ(test::Read_bytes(path), QByteArray("' shown\r\nEND\r\n"));
    EXPECT_EQ(form->Panel_text(1), QString());
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
}

// A file another program rewrote while it was open and unmodified: neither
// Save nor Compile writes the editor's older text over it without Yes to the
// overwrite question, whatever the answer to the reload question (asked as
// the editor comes back for Save, by F9 itself for Compile). The file's
// bytes tell.
TEST_F(Compile_cycle, NoSaveOrCompileWritesOverAnOutsideChangeUnasked) {
    const QString compiled = Install_copying_compiler();
    Output("TNE", "16F84,10,2,\r\n");
    const QString path = work + QStringLiteral("/PROG.bas");
    const QString backup = work + QStringLiteral("/PROG.BAK");
    const QString reload = Reload_question(path);
    const QString overwrite = Overwrite_question(path);
    const QString not_compiled = Not_compiled_text(path);
    const QByteArray shown = "' shown\r\nEND\r\n";
    const QByteArray theirs = "' theirs\r\nEND\r\n";
    const Message_answer yes = Message_answer::Yes;
    const Message_answer no = Message_answer::No;
    const struct {
        const char* name;
        Command command;
        QList<Message_answer> answers;  // to the reload question, then to the overwrite question
        QStringList messages;
        QByteArray file;      // the file afterwards
        QByteArray backup;    // PROG.BAK afterwards ("" for none)
        QByteArray compiled;  // what the compiler read ("" when it did not run)
    } rows[] = {
        {"Ctrl+S, reload Yes", Command::Save1, {yes}, {reload}, theirs, theirs, ""},
        {"Ctrl+S, reload No, overwrite No", Command::Save1, {no, no}, {reload, overwrite}, theirs, "", ""},
        {"Ctrl+S, reload No, overwrite Yes", Command::Save1, {no, yes}, {reload, overwrite}, shown, theirs, ""},
        {"F9, reload Yes", Command::CompileBASIC, {yes}, {reload}, theirs, "", theirs},
        {"F9, reload No, overwrite No", Command::CompileBASIC, {no, no}, {reload, overwrite, not_compiled}, theirs, "", ""},
        {"F9, reload No, overwrite Yes", Command::CompileBASIC, {no, yes}, {reload, overwrite}, shown, theirs, shown},
    };
    auto form = Start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const QString& old : {compiled, backup})
            QFile::remove(old);
        Work_file(QStringLiteral("PROG.bas"), shown);
        ASSERT_TRUE(form->OpenFile(path));
        test::Write_bytes(path, theirs);  // a shell rewrites it
        dialogs.shown.clear();
        dialogs.answers = row.answers;
        if (row.command == Command::Save1)
            form->Check_files_on_disk();  // the editor comes back to the front
        form->Action(row.command)->trigger();
        EXPECT_EQ(Message_texts(), row.messages);
        EXPECT_EQ(test::Read_bytes(path), row.file);
        EXPECT_EQ(test::Read_bytes(backup), row.backup);
        EXPECT_EQ(test::Read_bytes(compiled), row.compiled);
        dialogs.answers = {Message_answer::No};  // the modified question of closing
        ASSERT_TRUE(form->Close1Click());
        dialogs.answers.clear();
    }
}

TEST_F(Compile_cycle, AnUnwritableBackUpStopsTheSaveAndTheCompile) {
    const QString compiled = Install_copying_compiler();
    Output("TNE", "16F84,10,2,\r\n");
    const QString path = work + QStringLiteral("/PROG.bas");
    // A folder where the back-up copy goes: no back-up can be written.
    const QString backup = work + QStringLiteral("/PROG.BAK");
    ASSERT_TRUE(QDir().mkpath(backup));
    const QString blocked = Write_file_atomically(backup, "", At_link::Replace_entry);
    ASSERT_FALSE(blocked.isEmpty());
    const QString not_saved =
        QStringLiteral("Cannot write the back-up copy \"%1\"\r%2\r\n"
                       "\"%3\" has not been saved; Save As can save the text under another name.")
            .arg(backup, blocked, path);
    const QString reload = Reload_question(path);
    const QString overwrite = Overwrite_question(path);
    const QByteArray shown = "' shown\r\nEND\r\n";
    const QByteArray typed = "' shown\r\nEND\r\n' mine";
    const QByteArray theirs = "' theirs\r\nEND\r\n";
    const struct {
        const char* name;
        bool type_first;      // the user types "' mine" at the end of the text
        bool rewritten;       // a shell rewrites the file, with no activation of the editor
        bool declined_before; // the reload of that version was offered and declined first
        Command command;
        QList<Message_answer> answers;
        QStringList messages;
        QByteArray file;      // the file afterwards: as it was
    } rows[] = {
        {"F9, file rewritten, reload declined, overwrite agreed", false, true, false, Command::CompileBASIC,
         {Message_answer::No, Message_answer::Yes}, {reload, overwrite, not_saved}, theirs},
        {"Ctrl+S after a declined reload, overwrite agreed", false, true, true, Command::Save1, {Message_answer::Yes},
         {overwrite, not_saved}, theirs},
        {"F9 of typed text", true, false, false, Command::CompileBASIC, {}, {not_saved}, shown},
        {"Ctrl+S of typed text", true, false, false, Command::Save1, {}, {not_saved}, shown},
    };
    auto form = Start();
    for (const auto& row : rows) {
        QFile::remove(compiled);
        Work_file(QStringLiteral("PROG.bas"), shown);
        ASSERT_TRUE(form->OpenFile(path)) << row.name;
        if (row.type_first) {
            form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            form->Control()->insert(QStringLiteral("' mine"));
        }
        if (row.rewritten)
            test::Write_bytes(path, theirs);
        if (row.declined_before) {
            dialogs.answers = {Message_answer::No};
            form->Check_files_on_disk();
        }
        dialogs.shown.clear();
        dialogs.answers = row.answers;
        form->Action(row.command)->trigger();
        EXPECT_EQ(Message_texts(), row.messages) << row.name;
        EXPECT_EQ(dialogs.shown.value(row.messages.size() - 1).kind, Message_kind::Error) << row.name;
        // Nothing is lost: the file keeps its bytes, the text shown stays
        // and counts as modified, and the compiler did not run.
        EXPECT_EQ(test::Read_bytes(path), row.file) << row.name;
        EXPECT_EQ(form->Control()->Text_bytes(), row.type_first ? typed : shown) << row.name;
        EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified")) << row.name;
        EXPECT_FALSE(QFileInfo::exists(compiled)) << row.name;
        EXPECT_EQ(form->Panel_text(2), QString()) << row.name;
        // Closing asks again, and a save that cannot be made keeps it open.
        dialogs.shown.clear();
        dialogs.answers = {Message_answer::Yes, Message_answer::Yes};
        EXPECT_FALSE(form->Close1Click()) << row.name;
        EXPECT_EQ(form->Document_count(), 1) << row.name;
        EXPECT_EQ(test::Read_bytes(path), row.file) << row.name;
        dialogs.answers = {Message_answer::No};
        ASSERT_TRUE(form->Close1Click()) << row.name;
        dialogs.answers.clear();
    }
}

TEST_F(Compile_cycle, AfterAFailedCompileF10AndF11NameTheMissingHexAndStartNothing) {
    // A compiler that fails as the real one does: the old HEX file is
    // deleted and the result file begins with ERROR.
    Write_script(base + QStringLiteral("/quarlo_cc"),
                 "dir=$(dirname \"$0\")\n"
                 "rm -f \"${1%.*}.HEX\"\n"
                 "cp \"$dir/out/TNE\" \"${1%.*}.TNE\"\n"
                 "exit 1\n");
    Output("TNE", "ERROR\r\nError at Line [2]\tIn file [PROG.bas]\t\t*** Bad! ***\r\n");
    const QString path = Work_file(QStringLiteral("PROG.bas"), "DEVICE 16F84\r\nFROB\r\n");
    const QString hex = Work_file(QStringLiteral("PROG.HEX"), ":00000001FF\r\n");  // from an earlier compile
    Work_file(QStringLiteral("PROG.TNE"), "16F84,10,2,\r\n");
    const QString programmer_log = base + QStringLiteral("/programmer.log");
    const QString loader_log = base + QStringLiteral("/loader.log");
    Write_logging_program(base + QStringLiteral("/programmer"), programmer_log);
    Write_logging_program(base + QStringLiteral("/loader"), loader_log);
    auto form = Start(path);
    ASSERT_TRUE(Write_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), base + QStringLiteral("/programmer")));
    form->External_Bootloader_OptionClick();
    ASSERT_TRUE(Write_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("EXT_PATH"), base + QStringLiteral("/loader")));
    form->Action(Command::CompileBASIC)->trigger();
    ASSERT_FALSE(QFileInfo::exists(hex));
    ASSERT_TRUE(Report(*form)->isVisible());
    // The user answers Yes to whatever comes.
    dialogs.shown.clear();
    dialogs.answers = {Message_answer::Yes, Message_answer::Yes};
    form->Action(Command::ProgramPIC)->trigger();
    form->Action(Command::DownloadItem)->trigger();
    const QString missing = QStringLiteral("The HEX file does not exist\r\n\"%1\"\r\n"
                                           "The last compile of this program did not succeed: "
                                           "correct it and compile it (F9) again.").arg(hex);
    EXPECT_EQ(Message_texts(), (QStringList{missing, missing}));
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.kind, Message_kind::Information);
        EXPECT_EQ(shown.buttons, Message_buttons::Ok);
    }
    // Neither program was started (each writes its log at once when it is).
    QDeadlineTimer bound(500);
    while (!bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(QFileInfo::exists(programmer_log));
    EXPECT_FALSE(QFileInfo::exists(loader_log));
    EXPECT_FALSE(Process_launcher::Instance().Running());
}

TEST_F(Compile_cycle, AfterASuccessTheReportFollowsItsMenuItem) {
    Install_compiler();
    Output("TNE", "16F84,10,2,\r\n\tPROGRAM COMPILED OK\r\n");
    const QString path = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    auto form = Start(path);
    form->CompileButtonClick();
    EXPECT_FALSE(Report(*form)->isVisible());
    form->showReportClick();
    EXPECT_TRUE(Report(*form)->isVisible());
    EXPECT_EQ(Report(*form)->Lines(), QStringList{QStringLiteral("\tPROGRAM COMPILED OK")});
    // The next compile keeps it shown with the new messages.
    Output("TNE", "16F84,11,2,\r\n\tagain\r\n");
    form->CompileButtonClick();
    EXPECT_TRUE(Report(*form)->isVisible());
    EXPECT_EQ(Report(*form)->Lines(), QStringList{QStringLiteral("\tagain")});
}

TEST_F(Compile_cycle, ATabChangeShowsThatDocumentsResult) {
    const QString first = Work_file(QStringLiteral("ONE.bas"), "END\r\n");
    const QString second = Work_file(QStringLiteral("TWO.bas"), "END\r\n");
    Work_file(QStringLiteral("ONE.TNE"), "16F877,245,12,\r\n");
    auto form = Start(first);
    EXPECT_EQ(form->Panel_text(3), QStringLiteral("CODE 245"));
    ASSERT_TRUE(form->OpenFile(second));
    EXPECT_EQ(Panels(*form), (QStringList{"", "", ""}));
    EXPECT_EQ(form->Result_device(), QString());
    form->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(form->Panel_text(4), QStringLiteral("RAM 12"));
    EXPECT_EQ(form->Result_device(), QStringLiteral("16F877"));
}

}  // namespace
