// Programmers and bootloaders with fake programs: the argument lists, the
// path dialogs, the menu choices in the settings file, the infrared
// fallback and the warning before a HEX file that may be stale.
#include "Editor_window_support.h"
#include "Path_dialogs.h"

#include <QAction>
#include <QLineEdit>

using namespace quarlo;

namespace {

class Programmers : public test::Editor_window {
protected:
    // PROG.bas with a result file and a HEX file written after it.
    QString Program_with_result(const QByteArray& result = "16F877,245,12,\r\n") {
        // The source is written first and the HEX file last, so the HEX file is not older than the
        // program and the stale-file warning stays out of tests that are not about it. The first
        // field of the default result, 16F877, is the device the expected arguments carry.
        const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
        Work_file(QStringLiteral("PROG.TNE"), result);
        Work_file(QStringLiteral("PROG.HEX"), ":00000001FF\r\n");
        return source;
    }
    QString Hex() const { return work + QStringLiteral("/PROG.HEX"); }
    // Puts a logging program at base/name, with its log beside it as name.log. Log_of and Ran
    // rebuild that log path from the same name, so the three must agree on it. The name may hold a
    // folder, as in "my tools/prog", but the test makes that folder itself first.
    QString Program(const QString& name) {
        const QString path = base + QStringLiteral("/") + name;
        Write_logging_program(path, base + QStringLiteral("/") + name + QStringLiteral(".log"));
        return path;
    }
    QStringList Log_of(const QString& name) { return Logged_arguments(base + QStringLiteral("/") + name + QStringLiteral(".log")); }
    // Looks for the log once and does not wait for it. A program started in the background may not
    // have written it yet, so a test that expects no start sleeps before it asks.
    bool Ran(const QString& name) const { return QFileInfo::exists(base + QStringLiteral("/") + name + QStringLiteral(".log")); }
    // ASSERT_TRUE leaves only the function it stands in, so a failed write marks the test as
    // failed but the caller still runs on with the old setting.
    static void Set(const char* section, const char* key, const QString& value) {
        ASSERT_TRUE(Write_setting(QString::fromLatin1(section), QString::fromLatin1(key), value));
    }
};

// No programmer is chosen here, so this also shows that EPIC is what an untouched settings file
// leads to. The HEX path comes first, then the device from the result file: 16F877 becomes
// -dPIC16F877.
TEST_F(Programmers, EpicGetsTheHexFileAndTheDevice) {
    auto form = Start(Program_with_result());
    Set("EPIC", "PATHNAME", Program(QStringLiteral("epic")));
    form->ProgramButtonClick();
    EXPECT_EQ(Log_of(QStringLiteral("epic")), (QStringList{Hex(), "-dPIC16F877"}));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    EXPECT_EQ(form->Hex_file_name(), Hex());
}

// A single click has to do everything: find the path empty, open the dialog, store what it returns
// and then start the program with the usual arguments.
TEST_F(Programmers, AnEmptyEpicPathShowsTheDialogFirst) {
    auto form = Start(Program_with_result());
    const QString epic = Program(QStringLiteral("epic"));
    // The answer the file dialog gives when Browse opens it. The filter of that request is checked
    // further down.
    dialogs.open_answers = {epic};
    dialogs.modal_handler = [](QDialog& dialog) {
        auto* path_dialog = qobject_cast<Program_path_dialog*>(&dialog);
        if (path_dialog == nullptr)
            return false;
        // The handler calls the form's own methods in the order a user would cause them:
        // activation, Browse, then OK. The cast comes first, so a dialog of another type is left
        // alone.
        path_dialog->FormActivate();
        path_dialog->BrowseButtonClick();
        path_dialog->OKButtonClick();
        return true;
    };
    form->ProgramButtonClick();
    EXPECT_EQ(dialogs.modal_shown, QStringList{QStringLiteral("TEPICPath")});
    ASSERT_EQ(dialogs.open_requests.size(), 1);
    EXPECT_EQ(dialogs.open_requests[0].filter, QStringLiteral("EPICWIN|EPICWIN.EXE;"));
    EXPECT_EQ(Read_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), QString()), epic);
    EXPECT_EQ(Log_of(QStringLiteral("epic")), (QStringList{Hex(), "-dPIC16F877"}));
}

// In this dialog only Browse can change the path. Text typed into the box is dropped on OK, unlike
// in the user bootloader's dialog, where a typed path is stored and run.
TEST_F(Programmers, CancellingBrowseKeepsTheStoredPathAndTypedTextIsNotTaken) {
    auto form = Start(Program_with_result());
    Set("EPIC", "PATHNAME", QStringLiteral("/stored/epic"));
    dialogs.modal_handler = [](QDialog& dialog) {
        auto* path_dialog = qobject_cast<Program_path_dialog*>(&dialog);
        // Activation is what fills the box from the settings, so it must come before the text is
        // checked.
        path_dialog->FormActivate();
        EXPECT_EQ(path_dialog->Path_box()->text(), QStringLiteral("/stored/epic"));
        path_dialog->BrowseButtonClick();  // cancelled
        EXPECT_EQ(path_dialog->Path_box()->text(), QStringLiteral("/stored/epic"));
        // The typed text differs from the stored path, so the final check on the setting can tell
        // whether OK took it from the box.
        path_dialog->Path_box()->setText(QStringLiteral("/typed"));
        path_dialog->OKButtonClick();
        return true;
    };
    form->EPIC_DirectoryClick();
    EXPECT_EQ(Read_setting(QStringLiteral("EPIC"), QStringLiteral("PATHNAME"), QString()), QStringLiteral("/stored/epic"));
}

// Follows the user's own command line through substitution. The HEX path is passed first, ahead of
// anything in CMD_LINE, and each word of CMD_LINE then becomes one argument.
TEST_F(Programmers, TheUserProgrammerGetsTheSubstitutedCommandLine) {
    auto form = Start(Program_with_result());
    // The space in the folder name checks that a program path with a space is started whole and
    // not split at it. The folder must exist before the program is written into it.
    QDir().mkpath(base + QStringLiteral("/my tools"));
    const QString programmer = Program(QStringLiteral("my tools/prog"));
    form->ExtProgClick();
    EXPECT_EQ(Read_setting(QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QString()), QStringLiteral("OTHER"));
    Set("EXT_PROG", "EXT_PATH", programmer);
    // The placeholders are written in mixed case on purpose, as case must not matter: %pic gives
    // 16F877, %Full the whole HEX path and %FILENAME just PROG.HEX.
    Set("EXT_PROG", "CMD_LINE", QStringLiteral("-p%pic -f%Full -n%FILENAME"));
    form->ProgramButtonClick();
    EXPECT_EQ(Log_of(QStringLiteral("my tools/prog")),
              (QStringList{Hex(), "-p16F877", "-f" + Hex(), "-nPROG.HEX"}));
}

// The user programmer runs in the HEX file's folder, where %FILENAME alone
// names the file; a name that begins with '-' goes as ./name.
TEST_F(Programmers, TheUserProgrammerRunsInTheHexFilesFolderAndNeverGetsANameReadAsAnOption) {
    const QString source = Work_file(QStringLiteral("-lead.bas"), "END\r\n");
    Work_file(QStringLiteral("-lead.TNE"), "16F877,245,12,\r\n");
    Work_file(QStringLiteral("-lead.HEX"), ":00000001FF\r\n");
    auto form = Start(source);
    // The script writes to where.log.part and renames it at the end, so where.log holds the
    // complete output from the moment it exists and a reader can't catch it half written.
    const QString log = base + QStringLiteral("/where.log");
    const QString programmer = base + QStringLiteral("/where");
    // The folder it runs in, then whether its first argument names a file there.
    Write_script(programmer, "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; test -f \"$2\" && echo found; } > \"" +
                                 log.toLocal8Bit() + ".part\"\nmv \"" + log.toLocal8Bit() + ".part\" \"" + log.toLocal8Bit() + "\"\n");
    form->ExtProgClick();
    Set("EXT_PROG", "EXT_PATH", programmer);
    Set("EXT_PROG", "CMD_LINE", QStringLiteral("%FILENAME"));
    form->ProgramButtonClick();
    const QString hex = work + QStringLiteral("/-lead.HEX");
    // The output in order: the folder from pwd, the two arguments, then "found" if the second one
    // names a file in that folder. %FILENAME gives ./-lead.HEX because a bare -lead.HEX would look
    // like an option; the full path begins with a slash and needs no such prefix. The folder is
    // compared in canonical form, so a symbolic link in the temporary path does not matter.
    EXPECT_EQ(Logged_arguments(log), (QStringList{QDir(work).canonicalPath(), hex, "./-lead.HEX", "found"}));
}

// A programmer TYPE the editor does not know is named, and nothing starts.
TEST_F(Programmers, AnUnknownProgrammerTypeIsSaid) {
    // The settings are written before the window starts, so the editor opens with the unknown TYPE
    // already in place. EPIC gets a working path, so if the editor fell back to it the program
    // would run and leave a log.
    ASSERT_TRUE(Prepare_settings_file());
    Set("EPIC", "PATHNAME", Program(QStringLiteral("epic")));
    Set("PROGRAMMER", "TYPE", QStringLiteral("PICKIT"));
    auto form = Start(Program_with_result());
    form->ProgramButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("No programmer is chosen: the key TYPE in section [PROGRAMMER] of \"%1\" holds \"PICKIT\", "
                             "which is neither EPIC nor OTHER.\r\nChoose one in Options > Choose Programmer...")
                  .arg(Settings_file_path()));
    // Gives a program started by mistake time to write its log. Without the pause the next check
    // could pass although the program was on its way.
    QThread::msleep(300);
    EXPECT_FALSE(Ran(QStringLiteral("epic")));
}

// A bootloader TYPE the editor does not know is named as F10 names an
// unknown programmer, and nothing starts; a TYPE that names the infrared
// bootloader while it is not installed starts nothing and says nothing.
TEST_F(Programmers, AnUnknownBootloaderTypeIsSaid) {
    // The lower-case "standard" is in the table because TYPE is compared with its case: it is
    // refused just like PICKIT. QUARLO_IR is a known name, so its list of messages is empty.
    const struct {
        const char* type;
        QStringList said;
    } cases[] = {
        {"PICKIT", {QStringLiteral("No bootloader is chosen: the key TYPE in section [BOOTLOADER] of \"%1\" holds "
                                   "\"PICKIT\", which is none of STANDARD, MELOADER, QUARLO_IR and OTHER.\r\n"
                                   "Choose one in Options > Choose Bootloader")
                        .arg(Settings_file_path())}},
        {"standard", {QStringLiteral("No bootloader is chosen: the key TYPE in section [BOOTLOADER] of \"%1\" holds "
                                     "\"standard\", which is none of STANDARD, MELOADER, QUARLO_IR and OTHER.\r\n"
                                     "Choose one in Options > Choose Bootloader")
                          .arg(Settings_file_path())}},
        {"QUARLO_IR", {}},
    };
    // A standard bootloader is installed, and each case also sets a path for MELOADER, so a wrong
    // fallback to either of them would leave a log.
    Write_logging_program(base + QStringLiteral("/INC/BOOTLOAD.EXE"), base + QStringLiteral("/boot.log"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(Prepare_settings_file());
        Set("MELOADER", "PATHNAME", Program(QStringLiteral("meloader")));
        Set("BOOTLOADER", "TYPE", QString::fromLatin1(c.type));
        auto form = Start(Program_with_result());
        // Drops whatever the start of the window reported, so the comparison covers the download
        // alone.
        dialogs.shown.clear();
        form->Action(Command::DownloadItem)->trigger();
        EXPECT_EQ(Message_texts(), c.said);
        QThread::msleep(300);
        EXPECT_FALSE(Ran(QStringLiteral("meloader")));
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/boot.log")));
        // Each case opens its own window on its own settings, so this one is closed before the
        // next TYPE is written.
        form->close();
    }
}

// A HEX file beside a result file that names no device (one left by
// something else after a failed compile): the user is warned, and no program
// that must be told the device is started, as no part would be right.
TEST_F(Programmers, AfterAFailedCompileTheUserIsWarnedAndTheDeviceIsNeverMadeUp) {
    auto form = Start(Program_with_result("ERROR\r\nbad\r\n"));
    const QString programmer = Program(QStringLiteral("prog"));
    const QString epic = Program(QStringLiteral("epic"));
    form->ExtProgClick();
    Set("EXT_PROG", "EXT_PATH", programmer);
    Set("EXT_PROG", "CMD_LINE", QStringLiteral("-p%PIC"));
    // Both programs have a working path, so a missing log can only come from the unknown device
    // and not from a program that could not be found.
    Set("EPIC", "PATHNAME", epic);
    const QString unknown = QStringLiteral("The device the HEX file was built for is not known\r\n\"%1\"\r\n"
                                           "The result file beside it names none: compile the program (F9) again.")
                                .arg(Hex());
    const QString warning =
        QStringLiteral("The last compile of this program did not succeed.\r\nProgram \"%1\" all the same?").arg(Hex());
    // What decides is whether the program would be told the device. EPIC always gets -d and a
    // command line with %PIC asks for it, so both are refused with a message. With -f%FULL the
    // device is not needed, so the user gets a question and may go on.
    const struct {
        const char* name;
        Command programmer;
        const char* command_line;
        QStringList messages;
        QStringList started;  // the arguments of the program started ({} none)
    } rows[] = {
        {"the user programmer told the device", Command::ExtProg, "-p%PIC", {unknown}, {}},
        {"EPIC, always told the device", Command::EpicProg, "", {unknown}, {}},
        {"the user programmer not told the device", Command::ExtProg, "-f%FULL", {warning}, {Hex(), "-f" + Hex()}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        form->Action(row.programmer)->trigger();
        Set("EXT_PROG", "CMD_LINE", QString::fromLatin1(row.command_line));
        // Both logs go before each row, as one left by an earlier row would make Ran true or give
        // Log_of the wrong arguments.
        QFile::remove(base + QStringLiteral("/prog.log"));
        QFile::remove(base + QStringLiteral("/epic.log"));
        dialogs.shown.clear();
        // Yes is at hand in every row, so in the first two the program stays unstarted even with a
        // willing user.
        dialogs.answers = {Message_answer::Yes};
        form->ProgramButtonClick();
        EXPECT_EQ(Message_texts(), row.messages);
        const QString log = row.programmer == Command::EpicProg ? QStringLiteral("epic") : QStringLiteral("prog");
        if (row.started.isEmpty()) {
            QThread::msleep(300);
            EXPECT_FALSE(Ran(log));
        } else {
            EXPECT_EQ(Log_of(log), row.started);
        }
    }
    // No answers the warning: nothing is started.
    dialogs.shown.clear();
    // The menu choice and the command line are still those of the last row, which did start the
    // program on Yes. The answer is the only thing that changes.
    dialogs.answers = {Message_answer::No};
    QFile::remove(base + QStringLiteral("/prog.log"));
    form->ProgramButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Warning);
    QThread::msleep(300);
    EXPECT_FALSE(Ran(QStringLiteral("prog")));
    // The partial log is checked as well, since a program that had started but not finished
    // writing would have left that one and not yet prog.log.
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/prog.log.part")));
}

// The two cases end differently: a missing HEX file leaves nothing to program, so the message only
// has OK, while an old one can still be programmed and is a Yes/No question.
TEST_F(Programmers, AStaleHexFileIsAskedAboutAndAMissingOneIsNamed) {
    const struct {
        const char* name;
        bool remove_hex;
        Message_kind kind;
        Message_buttons buttons;
        QString text;  // "%1": the HEX file
        bool started;  // with Yes to every question
    } cases[] = {
        {"missing", true, Message_kind::Information, Message_buttons::Ok,
         QStringLiteral("The HEX file does not exist\r\n\"%1\"\r\nCompile the program (F9) again."), false},
        {"older than the program", false, Message_kind::Warning, Message_buttons::Yes_no,
         QStringLiteral("The HEX file is older than the program.\r\nProgram \"%1\" all the same?"), true},
    };
    for (const auto& c : cases) {
        // Writes all three files anew for each case, which also brings back the HEX file the first
        // case removed.
        const QString source = Program_with_result();
        if (c.remove_hex)
            QFile::remove(Hex());
        else {
            QFile hex(Hex());
            ASSERT_TRUE(hex.open(QIODevice::ReadWrite));
            // Sets the HEX file 60 seconds before the program's own time, so the order is clear
            // even where file times are coarse. The time is set through an open file, and
            // ReadWrite opens it without emptying it.
            ASSERT_TRUE(hex.setFileTime(QFileInfo(source).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
        }
        QFile::remove(base + QStringLiteral("/epic.log"));
        auto form = Start(source);
        Set("EPIC", "PATHNAME", Program(QStringLiteral("epic")));
        dialogs.shown.clear();
        dialogs.answers = {Message_answer::Yes};
        form->ProgramButtonClick();
        ASSERT_EQ(dialogs.shown.size(), 1) << c.name;
        EXPECT_EQ(dialogs.shown[0].text, c.text.arg(Hex())) << c.name;
        EXPECT_EQ(dialogs.shown[0].kind, c.kind) << c.name;
        EXPECT_EQ(dialogs.shown[0].buttons, c.buttons) << c.name;
        // Only the first argument matters here. value(0) gives an empty string for an empty list,
        // so a program that never ran fails the comparison instead of stopping the test with an
        // index error.
        if (c.started)
            EXPECT_EQ(Log_of(QStringLiteral("epic")).value(0), Hex()) << c.name;
        else
            EXPECT_FALSE(Ran(QStringLiteral("epic"))) << c.name;
        form->close();
    }
}

// Neither a result file nor a HEX file exists, only the source. Both commands must give the same
// text, and as EPIC and the standard bootloader are in place, only the lacking compile can hold
// them back.
TEST_F(Programmers, WithoutACompileProgrammingAndDownloadingSaySo) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "END\r\n");
    auto form = Start(source);
    Set("EPIC", "PATHNAME", Program(QStringLiteral("epic")));
    Write_logging_program(base + QStringLiteral("/INC/BOOTLOAD.EXE"), base + QStringLiteral("/boot.log"));
    const QString text = QStringLiteral("The program \"PROG.bas\" has not been compiled\r\nCompile it (F9) first.");
    form->Action(Command::ProgramPIC)->trigger();
    form->Action(Command::DownloadItem)->trigger();
    EXPECT_EQ(Message_texts(), (QStringList{text, text}));
    EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Information);
    EXPECT_EQ(dialogs.shown[0].buttons, Message_buttons::Ok);
    EXPECT_FALSE(Ran(QStringLiteral("epic")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/boot.log")));
}

TEST_F(Programmers, CancellingAPathDialogEndsTheCommandQuietly) {
    // Pairs each menu choice with the command that uses it and the dialog expected when its path
    // is empty. No path is set in this test, so each command has to ask for one.
    const struct {
        const char* name;
        void (TEditorMainForm::*choose)();
        void (TEditorMainForm::*command)();
        const char* dialog;
    } cases[] = {
        {"EPIC", &TEditorMainForm::EpicProgClick, &TEditorMainForm::ProgramButtonClick, "TEPICPath"},
        {"user programmer", &TEditorMainForm::ExtProgClick, &TEditorMainForm::ProgramButtonClick, "TProgPath"},
        {"MELOADER", &TEditorMainForm::MELoader_OptionClick, &TEditorMainForm::DownloadButtonClick, "TFind_MELOADER"},
        {"user bootloader", &TEditorMainForm::External_Bootloader_OptionClick, &TEditorMainForm::DownloadButtonClick,
         "TBootloader_Parameters"},
    };
    auto form = Start(Program_with_result());
    for (const auto& c : cases) {
        // The list grows with each dialog, so it is emptied for each case. The comparison then
        // also shows that a cancelled dialog is not opened a second time.
        dialogs.modal_shown.clear();
        (form.get()->*c.choose)();
        (form.get()->*c.command)();  // the scripted dialog is cancelled
        EXPECT_EQ(dialogs.modal_shown, QStringList{QString::fromLatin1(c.dialog)}) << c.name;
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name << ": " << Message_texts().join('|').toStdString();
    }
}

TEST_F(Programmers, AProgramThatCannotStartIsReported) {
    auto form = Start(Program_with_result());
    Set("EPIC", "PATHNAME", QStringLiteral("/nonexistent/epic"));
    form->ProgramButtonClick();
    // The message names the setting and the dialog that choose the program.
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running /nonexistent/epic\r\n"
                                                          "The program is set in Options > EPIC Path... "
                                                          "(the key PATHNAME in section [EPIC] of \"%1\").")
                                               .arg(Settings_file_path())});
    // Messages pile up in dialogs.shown, and each comparison expects exactly one, so the list is
    // emptied before the next program is tried.
    dialogs.shown.clear();
    form->ExtProgClick();
    Set("EXT_PROG", "EXT_PATH", QStringLiteral("/nonexistent/prog"));
    form->ProgramButtonClick();
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running /nonexistent/prog\r\n"
                                                          "The program is set in Options > Programmer Path... "
                                                          "(the key EXT_PATH in section [EXT_PROG] of \"%1\").")
                                               .arg(Settings_file_path())});
    dialogs.shown.clear();
    form->External_Bootloader_OptionClick();
    Set("EXT_BOOTLOADER", "EXT_PATH", QStringLiteral("/nonexistent/loader"));
    form->DownloadButtonClick();
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running /nonexistent/loader\r\n"
                                                          "The program is set in Options > Bootloader Path... "
                                                          "(the key EXT_PATH in section [EXT_BOOTLOADER] of \"%1\").")
                                               .arg(Settings_file_path())});
}

// The message names the bootloader item of the user's own as the menu shows
// it: "Undefined" out of the box, or the name the user gave it, an "&" in
// it shown as itself.
TEST_F(Programmers, WithoutAStandardBootloaderDownloadSaysHowToSetOne) {
    // The order of the rows matters: nothing in the loop takes the stored name out again, so the
    // row without a name has to come first.
    const struct {
        const char* name;  // stored as [EXT_BOOTLOADER] NAME; nullptr: out of the box
        const char* shown;
    } rows[] = {{nullptr, "Undefined"}, {"R&D Loader", "R&D Loader"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        dialogs.shown.clear();
        if (row.name != nullptr)
            Set("EXT_BOOTLOADER", "NAME", QString::fromUtf8(row.name));
        // Out of the box: the standard bootloader is chosen and none is installed.
        auto form = Start(Program_with_result());
        ASSERT_TRUE(form->Action(Command::Standard_Bootloader_Option)->isChecked());
        // In the text of a Qt action a single "&" marks the shortcut letter, so the raw text can
        // differ from what the user reads. Shown_caption is used to compare the caption as
        // displayed, which is also how the message must spell it.
        EXPECT_EQ(Shown_caption(form->Action(Command::External_Bootloader_Option)->text()), QString::fromUtf8(row.shown));
        form->Action(Command::DownloadItem)->trigger();
        EXPECT_EQ(Message_texts(),
                  QStringList{QStringLiteral("No standard bootloader is installed (BOOTLOAD.EXE in \"%1/INC\").\r\n"
                                             "Choose Options > Choose Bootloader > \"%2\" (the item for a bootloader "
                                             "of your own) and set its program in Options > Bootloader Path... (the key "
                                             "EXT_PATH in section [EXT_BOOTLOADER] of \"%3\").")
                                  .arg(base, QString::fromUtf8(row.shown), Settings_file_path())})
            << Message_texts().join('|').toStdString();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Information);
        form->close();
    }
}

// The standard bootloader gets the HEX path as its one argument and no device. The log is read
// straight after the command, without a pause, so a command that returned before the program ended
// could fail here.
TEST_F(Programmers, TheStandardBootloaderIsWaitedFor) {
    auto form = Start(Program_with_result());
    Write_logging_program(base + QStringLiteral("/INC/BOOTLOAD.EXE"), base + QStringLiteral("/boot.log"));
    form->DownloadButtonClick();
    // Waited for: the log is there as soon as the command returns.
    EXPECT_EQ(test::Read_bytes(base + QStringLiteral("/boot.log")), Hex().toLocal8Bit() + "\n");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Programmers, AMissingInfraredBootloaderFallsBackToTheStandardOne) {
    Write_logging_program(base + QStringLiteral("/INC/QUARIR_BOOT.EXE"), base + QStringLiteral("/ir.log"));
    Write_logging_program(base + QStringLiteral("/INC/BOOTLOAD.EXE"), base + QStringLiteral("/boot.log"));
    // Both bootloaders are in place before the window opens, and the infrared item must then be
    // enabled. The rest of the test takes the infrared one away while it is the chosen one.
    auto form = Start(Program_with_result());
    QAction* ir = form->Action(Command::QUARLO_IR_Bootloader_Option);
    ASSERT_TRUE(ir->isEnabled());
    form->QUARLO_IR_Bootloader_OptionClick();
    EXPECT_EQ(Read_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QString()), QStringLiteral("QUARLO_IR"));
    form->DownloadButtonClick();
    EXPECT_EQ(test::Read_bytes(base + QStringLiteral("/ir.log")), Hex().toLocal8Bit() + "\n");
    // Removed behind the editor's back, after the menu was built, so it is the next download that
    // has to notice and correct the menu.
    QFile::remove(base + QStringLiteral("/INC/QUARIR_BOOT.EXE"));
    form->DownloadButtonClick();
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Cannot Find QUARLO IR bootloader\r\nDefaulting to standard bootloader.")});
    EXPECT_FALSE(ir->isChecked());
    EXPECT_FALSE(ir->isVisible());
    EXPECT_FALSE(ir->isEnabled());
    EXPECT_TRUE(form->Action(Command::Standard_Bootloader_Option)->isChecked());
    // The fallback only moves the choice to the standard bootloader. The download that found the
    // infrared one missing starts nothing itself, so no log of the standard one appears.
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/boot.log")));
}

// MELOADER gets the HEX path alone. The user's own bootloader gets it first and then its command
// line, as the user's own programmer does.
TEST_F(Programmers, MeloaderAndTheUserBootloader) {
    auto form = Start(Program_with_result());
    Set("MELOADER", "PATHNAME", Program(QStringLiteral("meloader")));
    form->MELoader_OptionClick();
    EXPECT_EQ(Read_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QString()), QStringLiteral("MELOADER"));
    form->DownloadButtonClick();
    EXPECT_EQ(Log_of(QStringLiteral("meloader")), QStringList{Hex()});

    // The user bootloader without a path: its dialog first, whose name becomes
    // the menu caption.
    const QString loader = Program(QStringLiteral("loader"));
    form->External_Bootloader_OptionClick();
    EXPECT_EQ(Read_setting(QStringLiteral("BOOTLOADER"), QStringLiteral("TYPE"), QString()), QStringLiteral("OTHER"));
    // Fills in the dialog as a user would by typing. Activation comes first because it loads the
    // stored values, here the default name "Undefined", and the test then types over them.
    dialogs.modal_handler = [&](QDialog& dialog) {
        auto* tool = qobject_cast<External_program_dialog*>(&dialog);
        if (tool == nullptr)
            return false;
        tool->FormActivate();
        EXPECT_EQ(tool->Name_box()->text(), QStringLiteral("Undefined"));
        tool->Name_box()->setText(QStringLiteral("My Loader"));
        tool->Path_box()->setText(loader);
        tool->Params_box()->setText(QStringLiteral("--file \"%FILENAME\" -d %pic"));
        tool->OKButtonClick();
        return true;
    };
    form->DownloadButtonClick();
    EXPECT_EQ(dialogs.modal_shown, QStringList{QStringLiteral("TBootloader_Parameters")});
    EXPECT_EQ(form->Action(Command::External_Bootloader_Option)->text(), QStringLiteral("My Loader"));
    EXPECT_EQ(Read_setting(QStringLiteral("EXT_BOOTLOADER"), QStringLiteral("NAME"), QString()), QStringLiteral("My Loader"));
    // The quotes around %FILENAME group the word and are not passed on: --file "%FILENAME" -d %pic
    // arrives as four arguments after the HEX path, with PROG.HEX bare.
    EXPECT_EQ(Log_of(QStringLiteral("loader")), (QStringList{Hex(), "--file", "PROG.HEX", "-d", "16F877"}));
}

// An emptied name is replaced by "Undefined" in both the settings and the menu, so the item for
// the user's programmer never ends up without a caption.
TEST_F(Programmers, AnEmptyNameInTheProgrammerDialogIsUndefined) {
    auto form = Start(Program_with_result());
    dialogs.modal_handler = [](QDialog& dialog) {
        auto* tool = qobject_cast<External_program_dialog*>(&dialog);
        tool->FormActivate();
        tool->Name_box()->clear();
        tool->OKButtonClick();
        return true;
    };
    form->ProgrammerPathClick();
    EXPECT_EQ(Read_setting(QStringLiteral("EXT_PROG"), QStringLiteral("NAME"), QString()), QStringLiteral("Undefined"));
    EXPECT_EQ(form->Action(Command::ExtProg)->text(), QStringLiteral("Undefined"));
}

TEST_F(Programmers, TheMenuChoicesAreStored) {
    auto form = Start(Program_with_result());
    // Each group ends with its default, EPIC for programmers and STANDARD for bootloaders. Another
    // item has been chosen by then, so the check shows a real change back and not just the state
    // the window opened in.
    const struct {
        void (TEditorMainForm::*choose)();
        const char* section;
        const char* type;
        Command item;
    } cases[] = {
        {&TEditorMainForm::ExtProgClick, "PROGRAMMER", "OTHER", Command::ExtProg},
        {&TEditorMainForm::EpicProgClick, "PROGRAMMER", "EPIC", Command::EpicProg},
        {&TEditorMainForm::MELoader_OptionClick, "BOOTLOADER", "MELOADER", Command::MELoader_Option},
        {&TEditorMainForm::External_Bootloader_OptionClick, "BOOTLOADER", "OTHER", Command::External_Bootloader_Option},
        {&TEditorMainForm::Standard_Bootloader_OptionClick, "BOOTLOADER", "STANDARD", Command::Standard_Bootloader_Option},
    };
    for (const auto& c : cases) {
        (form.get()->*c.choose)();
        // TYPE is read back right after the click with the window still open, so a choice that was
        // only saved on closing would fail here. OTHER appears in both sections, which is why the
        // section is part of each case.
        EXPECT_EQ(Read_setting(QString::fromLatin1(c.section), QStringLiteral("TYPE"), QString()), QString::fromLatin1(c.type))
            << Command_name(c.item);
        EXPECT_TRUE(form->Action(c.item)->isChecked()) << Command_name(c.item);
    }
}

}  // namespace
