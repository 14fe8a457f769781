// The settings file TNC.INI and the history file QUARLO.DAT when they are
// not regular files (a FIFO, a link to /dev/zero, a folder): the editor
// starts at once, says which file it cannot read, goes on with its defaults,
// keeps what the user sets during the run in memory and leaves the entry as
// it was. Both in the test process and with the editor program itself; the
// start with a file name that is not UTF-8 text; and settings written on a
// full disk.
#include "Editor_window_support.h"
#include "Path_dialogs.h"
#include "Properties_dialog.h"
#include "Single_instance.h"
#include "TEdFindDlg.h"
#include "TEdPersistent.h"
#include "source/Ini_file.h"
#include "support/Small_disk.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <functional>
#include <optional>

#include <sys/stat.h>

using namespace quarlo;

namespace {

enum class Kind { fifo, link_to_dev_zero, folder };

struct Kind_row {
    Kind kind;
    const char* what;
};

const Kind_row Kinds[] = {
    {Kind::fifo, "a FIFO"},
    {Kind::link_to_dev_zero, "a link to /dev/zero"},
    {Kind::folder, "a folder"},
};

void Make(Kind kind, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (kind) {
    case Kind::fifo: ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0); break;
    case Kind::link_to_dev_zero: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case Kind::folder: ASSERT_TRUE(QDir().mkpath(path)); break;
    }
}

// The entry is still what the test made of it.
bool Unchanged(Kind kind, const QString& path) {
    struct stat entry {};
    if (::lstat(path.toLocal8Bit().constData(), &entry) != 0)
        return false;
    switch (kind) {
    case Kind::fifo: return S_ISFIFO(entry.st_mode);
    case Kind::link_to_dev_zero: return S_ISLNK(entry.st_mode) && QFileInfo(path).symLinkTarget() == QStringLiteral("/dev/zero");
    case Kind::folder: return S_ISDIR(entry.st_mode);
    }
    return false;
}

class Settings_files : public test::Editor_window {
protected:
    // A fresh per-user folder for each case.
    void Use_config_folder(int number) {
        config = folder.filePath(QStringLiteral("config%1").arg(number));
        QDir().mkpath(config);
        Set_settings_home(config.toLocal8Bit());
        dialogs.shown.clear();
    }
    // Starts the real quarlo_ide (offscreen, in this case's folders) as
    // `program` with `arguments`, and reads its standard error until it
    // holds `expected`, the editor stops or 15 s pass; the editor is then
    // still running or not, as `still_running` says. Returns what it said.
    QByteArray Said_by_editor(const QString& program, const QStringList& arguments, const QByteArray& expected,
                              bool* still_running) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUARLO_BASE"), base);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.setStandardOutputFile(QProcess::nullDevice());
        editor.start(program, arguments);
        EXPECT_TRUE(editor.waitForStarted(10000));
        QByteArray said;
        QDeadlineTimer bound(15000);
        while (!said.contains(expected) && !bound.hasExpired() && editor.state() == QProcess::Running) {
            editor.waitForReadyRead(100);
            said += editor.readAllStandardError();
        }
        *still_running = editor.state() == QProcess::Running;
        editor.kill();
        editor.waitForFinished(10000);
        return said;
    }
    // The main window, in a fresh per-user folder where `file()` names the
    // settings or the history file, made of the kind of the row; it must
    // come up without waiting on that file and have said once that it cannot
    // read it.
    // A FIFO is held under a Fifo_guard while the editor starts and while
    // `then` runs with it.
    std::unique_ptr<TEditorMainForm> Start_with(const Kind_row& row, QString (*file)(), int number,
                                                const std::function<void(TEditorMainForm&)>& then,
                                                const QString& program = QString()) {
        Use_config_folder(number);
        Make(row.kind, file());
        std::optional<test::Fifo_guard> guard;
        if (row.kind == Kind::fifo)
            guard.emplace(file().toStdString(), test::Fifo_limit);
        // A start that waits on the file is told by the guard, which frees a
        // blocked open and says so, not by a clock: a loaded machine takes
        // seconds to start the window all the same.
        auto form = Start(program);
        EXPECT_EQ(Warnings_naming(file()), 1) << Message_texts().join('|').toStdString();
        then(*form);
        if (guard) {
            EXPECT_FALSE(guard->Stop()) << test::Fifo_guard::Waited(file().toStdString());
        }
        return form;
    }
    // The warnings that name the file.
    int Warnings_naming(const QString& path) const {
        int count = 0;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == Message_kind::Warning && shown.text.contains(path))
                ++count;
        return count;
    }
};

TEST_F(Settings_files, AnUnreadableSettingsFileGivesAMessageTheDefaultsAndSettingsKeptForTheRun) {
    int number = 0;
    for (const Kind_row& row : Kinds) {
        SCOPED_TRACE(row.what);
        auto form = Start_with(row, &Settings_file_path, ++number, [&](TEditorMainForm& editor) {
            EXPECT_TRUE(editor.Action(Command::EpicProg)->isChecked()) << "the default programmer";
            // A choice made now holds for the run, and the entry stays.
            editor.ExtProgClick();
            editor.SyntaxMemo1Change();
            EXPECT_TRUE(editor.Action(Command::ExtProg)->isChecked());
            EXPECT_EQ(Read_setting(QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QStringLiteral("EPIC")),
                      QStringLiteral("OTHER"));
        });
        EXPECT_TRUE(Unchanged(row.kind, Settings_file_path()));
    }
}

TEST_F(Settings_files, AnUnreadableHistoryFileGivesAMessageAndTheHistoryIsKeptForTheRun) {
    int number = 0;
    for (const Kind_row& row : Kinds) {
        SCOPED_TRACE(row.what);
        const QString program = Work_file(QStringLiteral("P%1.bas").arg(++number), "END\r\n");
        auto form = Start_with(
            row, &History_file_path, number,
            [&](TEditorMainForm& editor) {
                // Closing the file remembers it for the run without an error.
                dialogs.shown.clear();
                editor.Close1Click();
                EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
                EXPECT_EQ(editor.History()->MRU_List(), QStringList{program});
            },
            program);
        EXPECT_TRUE(Unchanged(row.kind, History_file_path()));
    }
}

// Dangling links of the two names: the settings file is made afresh from
// the template in place of the link; the history file is named as unread.
// Neither writes anything where the link points.
TEST_F(Settings_files, DanglingLinksAreNeverWrittenThrough) {
    Use_config_folder(1);
    const QString nowhere = folder.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(nowhere);
    QDir().mkpath(QFileInfo(Settings_file_path()).absolutePath());
    ASSERT_TRUE(QFile::link(nowhere + QStringLiteral("/settings"), Settings_file_path()));
    ASSERT_TRUE(QFile::link(nowhere + QStringLiteral("/history"), History_file_path()));
    auto form = Start();
    EXPECT_EQ(Warnings_naming(Settings_file_path()), 0) << Message_texts().join('|').toStdString();
    EXPECT_EQ(Warnings_naming(History_file_path()), 1) << Message_texts().join('|').toStdString();
    const QFileInfo settings(Settings_file_path());
    EXPECT_TRUE(settings.isFile() && !settings.isSymLink());
    EXPECT_EQ(test::Read_bytes(Settings_file_path()), test::Read_bytes(Settings_template_path()));
    form->ExtProgClick();
    form->Close1Click();
    EXPECT_TRUE(QDir(nowhere).isEmpty());
}

// The two settings files behind links (the user keeps them elsewhere): each
// is read and written through its link, in the file it leads to, which
// keeps its permissions; nothing else is written there, and the links stay.
TEST_F(Settings_files, BothSettingsFilesBehindLinksAreWrittenThroughAndKeepTheirModes) {
    Use_config_folder(1);
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    QDir().mkpath(QFileInfo(Settings_file_path()).absolutePath());
    const QString settings = elsewhere + QStringLiteral("/my.ini");
    const QString history = elsewhere + QStringLiteral("/my.dat");
    test::Write_bytes(settings, test::Read_bytes(Settings_template_path()));
    test::Write_bytes(history, "[MRU]\r\n\r\n");
    ASSERT_EQ(::chmod(settings.toLocal8Bit().constData(), 0640), 0);
    ASSERT_EQ(::chmod(history.toLocal8Bit().constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(settings, Settings_file_path()));
    ASSERT_TRUE(QFile::link(history, History_file_path()));
    const QString program = Work_file(QStringLiteral("P.bas"), "END\r\n");
    auto form = Start(program);
    form->ExtProgClick();
    ASSERT_TRUE(form->Close1Click());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    for (const auto& [name, target] : {std::pair{Settings_file_path(), settings}, std::pair{History_file_path(), history}}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(QFileInfo(name).symLinkTarget(), target);
        struct stat entry {};
        ASSERT_EQ(::stat(target.toLocal8Bit().constData(), &entry), 0);
        EXPECT_EQ(entry.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(Ini_file(settings.toStdString()).read_string("PROGRAMMER", "TYPE", ""), "OTHER");
    EXPECT_EQ(form->History()->MRU_List(), QStringList{program});
    EXPECT_TRUE(test::Read_bytes(history).contains(program.toLocal8Bit()));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"my.dat", "my.ini"}));
}

// Made by the editor, both files are the user's alone (0600).
TEST_F(Settings_files, BothSettingsFilesAreMadeForTheUserAlone) {
    Use_config_folder(1);
    const mode_t outer_mask = ::umask(022);
    auto form = Start();
    ::umask(outer_mask);
    for (const QString& path : {Settings_file_path(), History_file_path()}) {
        struct stat entry {};
        ASSERT_EQ(::lstat(path.toLocal8Bit().constData(), &entry), 0) << path.toStdString();
        EXPECT_TRUE(S_ISREG(entry.st_mode)) << path.toStdString();
        EXPECT_EQ(entry.st_mode & 07777, 0600u) << path.toStdString();
    }
}

// The editor program itself (offscreen platform): with either file made
// unreadable it is up within seconds and says which file it cannot read.
TEST_F(Settings_files, TheEditorProgramStartsWithinSecondsAndNamesTheFile) {
    const QString editor = QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide");
    if (!QFileInfo(editor).isExecutable())
        GTEST_SKIP() << "no quarlo_ide in " << QUARLO_TEST_BIN_DIR;
    int number = 0;
    for (const bool settings : {true, false}) {
        for (const Kind_row& row : Kinds) {
            SCOPED_TRACE(std::string(settings ? "TNC.INI as " : "QUARLO.DAT as ") + row.what);
            Use_config_folder(++number);
            const QString path = settings ? Settings_file_path() : History_file_path();
            Make(row.kind, path);
            const QByteArray expected = "quarlo_ide: cannot read " + path.toLocal8Bit() + ": ";
            bool running = false;
            const QByteArray said = Said_by_editor(editor, {}, expected, &running);
            EXPECT_TRUE(said.contains(expected)) << said.toStdString();
            // Still running: waiting for the answer to its message.
            EXPECT_TRUE(running) << said.toStdString();
            EXPECT_TRUE(Unchanged(row.kind, path));
        }
    }
}

// A file name that is not UTF-8 text cannot travel through the editor's
// text: the start names it plainly.
TEST_F(Settings_files, ANameThatIsNotUtf8IsNamedAtTheStart) {
    const QString editor = QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide");
    if (!QFileInfo(editor).isExecutable())
        GTEST_SKIP() << "no quarlo_ide in " << QUARLO_TEST_BIN_DIR;
    Use_config_folder(1);
    // The byte 0xFF in the name goes through a shell's printf: a QProcess
    // argument is text.
    const QByteArray expected = "quarlo_ide: a\xff" "b.bas: the name is not UTF-8 text";
    bool running = false;
    const QByteArray said = Said_by_editor(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'a\\377b.bas')\""), editor},
        expected, &running);
    EXPECT_TRUE(said.contains(expected)) << said.toStdString();
}

// The reason a name that is not UTF-8 text cannot be opened is said on the
// screen, in the message that names the file; nothing is opened. A UTF-8
// name beyond ASCII is no problem.
TEST_F(Settings_files, ANameThatIsNotUtf8IsSaidOnTheScreenWithItsReason) {
    const QString problem = QStringLiteral("the name is not UTF-8 text, which the editor cannot open; rename the file");
    EXPECT_EQ(Command_line_name_problem(QByteArray("a\xff" "b.bas")), problem);
    EXPECT_EQ(Command_line_name_problem(QByteArray("caf\xc3\xa9.bas")), QString());
    EXPECT_EQ(Command_line_name_problem(QByteArray("plain.bas")), QString());
    const QString name = QFileInfo(QString::fromLocal8Bit(QByteArray("a\xff" "b.bas"))).absoluteFilePath();
    ASSERT_TRUE(Check_settings_file());
    TEditorMainForm form(name, problem);
    form.Create_forms();
    form.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("Cannot Find or Open File\r\"%1\"\rThe name is not UTF-8 text, which the editor "
                                         "cannot open; rename the file.")
                              .arg(name)});
    // The usual new document opens beside the message.
    ASSERT_EQ(form.Document_count(), 1);
    EXPECT_EQ(form.Current()->File_Name, QStringLiteral("No_name.bas"));
    form.close();
}

// A setting the disk does not take (the per-user folder on a full disk) is
// said by every command that writes one, naming the file and the reason:
// TNC.INI keeps its bytes and the new value holds for the run. With room
// again the same command writes it and says nothing. The window bounds and
// the working folder, which the editor writes by itself, are said after
// the event that wrote them.
TEST_F(Settings_files, ASettingTheDiskDoesNotTakeIsSaidAndTheFileKeepsItsBytes) {
    Use_config_folder(1);
    test::Small_disk disk(QFileInfo(Settings_file_path()).absolutePath().toStdString());
    auto form = Start(Work_file(QStringLiteral("PROG.bas"), "END\r\n"));
    // The user's entries in the programmer and EPIC path dialogs.
    dialogs.modal_handler = [](QDialog& dialog) {
        if (auto* programmer = qobject_cast<External_program_dialog*>(&dialog)) {
            programmer->FormActivate();
            programmer->Name_box()->setText(QStringLiteral("PICkit"));
            programmer->Path_box()->setText(QStringLiteral("/usr/bin/pk2cmd"));
            programmer->Params_box()->setText(QStringLiteral("-f%FULL"));
            programmer->OKButtonClick();
            return true;
        }
        if (auto* path = qobject_cast<Program_path_dialog*>(&dialog)) {
            path->FormActivate();
            path->BrowseButtonClick();
            path->OKButtonClick();
            return true;
        }
        return false;
    };
    struct Case {
        const char* what;
        std::function<void()> command;
        const char* section;
        const char* key;
        QString value;
    };
    const Case cases[] = {
        {"Options > Programmer Path...", [&] { form->ProgrammerPathClick(); }, "EXT_PROG", "CMD_LINE",
         QStringLiteral("-f%FULL")},
        {"Options > EPIC Path...",
         [&] {
             dialogs.open_answers = {QStringLiteral("/opt/epic/epicwin")};
             form->EPIC_DirectoryClick();
         },
         "EPIC", "PATHNAME", QStringLiteral("/opt/epic/epicwin")},
        {"Choose Programmer", [&] { form->Action(Command::ExtProg)->trigger(); }, "PROGRAMMER", "TYPE",
         QStringLiteral("OTHER")},
        {"Choose Bootloader", [&] { form->Action(Command::MELoader_Option)->trigger(); }, "BOOTLOADER", "TYPE",
         QStringLiteral("MELOADER")},
        {"the working folder, as Save As begins (then cancelled)",
         [&] {
             dialogs.save_answers = {QString()};
             form->SaveAs1Click();
         },
         "WORKING_DIRECTORY", "PATHNAME", work},
        {"the listing window's bounds as it closes",
         [&] {
             form->ASMButtonClick();
             form->Forms().asm_list->close();
         },
         "EDITOR", "ASM_WIDTH", QString::number(form->Forms().asm_list->width())},
    };
    const QString said = QStringLiteral("Cannot write file \"%1\"\r%2\rThe change holds until the editor closes; it is "
                                        "not saved.")
                             .arg(Settings_file_path(), disk.Mounted() ? "No space left on device" : "File too large");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = test::Read_bytes(Settings_file_path());
        ASSERT_FALSE(before.isEmpty());
        dialogs.shown.clear();
        disk.While_room_for(0, [&] {
            c.command();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        });
        ASSERT_EQ(dialogs.shown.size(), 1) << Message_texts().join('|').toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Error);
        EXPECT_EQ(dialogs.shown[0].text, said);
        EXPECT_EQ(test::Read_bytes(Settings_file_path()), before);
        EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"QUARLO.DAT", "TNC.INI"}));
        EXPECT_EQ(Read_setting(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString()), c.value)
            << "the value holds for the run";
        // With room again the command writes it, unsaid.
        disk.Free_room();
        dialogs.shown.clear();
        c.command();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        EXPECT_EQ(Ini_file(To_std(Settings_file_path())).read_string(c.section, c.key, "<none>"), To_std(c.value));
    }
    form->close();
}

// The value a settings store file holds under a key that ends as given
// (read from a copy, so that nothing the store keeps in memory shows).
QVariant Stored_value(const QString& store, const QString& key_end, const QString& scratch) {
    QFile::remove(scratch);
    if (!QFile::copy(store, scratch))
        return {};
    const QSettings copy(scratch, QSettings::IniFormat);
    for (const QString& key : copy.allKeys())
        if (key.endsWith(key_end))
            return copy.value(key);
    return {};
}

// The editor's own settings store (QUARLO_ZIDE_COMP.conf beside the
// per-user folder: the control's properties and the highlighters' settings)
// on a full disk: every command that writes it says so as the TNC.INI
// writers do, the file keeps its bytes, and the change holds for the run.
// With room again the same command writes it and says nothing. Closing the
// editor writes the highlighters' settings too.
TEST_F(Settings_files, AnEditorSettingItsStoreDoesNotTakeIsSaidAndTheStoreKeepsItsBytes) {
    Use_config_folder(1);
    test::Small_disk disk(config.toStdString());
    auto form = Start(Work_file(QStringLiteral("PROG.bas"), "END\r\n"));
    const QString store =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Parser_settings_key)).fileName();
    ASSERT_EQ(store, config + QStringLiteral("/QUARLO_ZIDE_COMP.conf"));
    const QString scratch = work + QStringLiteral("/copy.conf");
    const QString said = QStringLiteral("Cannot write file \"%1\"\r%2\rThe change holds until the editor closes; it is "
                                        "not saved.")
                             .arg(store, disk.Mounted() ? "No space left on device" : "File too large");
    int tab_width = 4;
    dialogs.modal_handler = [&](QDialog& dialog) {
        auto* properties = qobject_cast<Properties_dialog*>(&dialog);
        if (properties == nullptr)
            return false;
        properties->TabWidthBox->setValue(tab_width);
        return true;
    };
    const auto font_size = [&] { return int(form->Control()->lexer()->font(0).pointSizeF()); };
    struct Case {
        const char* what;
        std::function<void(int value)> command;
        std::function<int()> in_use;  // the value the editor works with now
        const char* key;              // the key that stores it, and how it is read
        std::function<int(const QVariant&)> stored;
    };
    const Case cases[] = {
        {"Options > Properties...",
         [&](int value) {
             tab_width = value;
             form->Action(Command::Properties2)->trigger();
         },
         [&] { return form->Control()->tabWidth(); }, "Editor/TabWidth", [](const QVariant& v) { return v.toInt(); }},
        {"Options > Font...",
         [&](int value) {
             dialogs.font_answers = {QFont(QStringLiteral("DejaVu Sans Mono"), value)};
             form->Action(Command::Font1)->trigger();
         },
         font_size, "style0/font", [](const QVariant& v) { return v.toStringList().value(1).toInt(); }},
    };
    int value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        c.command(++value);  // with room: the store takes it
        ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        ASSERT_EQ(c.stored(Stored_value(store, QString::fromLatin1(c.key), scratch)), value);
        const QByteArray before = test::Read_bytes(store);
        disk.While_room_for(0, [&] { c.command(++value); });
        ASSERT_EQ(dialogs.shown.size(), 1) << Message_texts().join('|').toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Error);
        EXPECT_EQ(dialogs.shown[0].text, said);
        EXPECT_EQ(test::Read_bytes(store), before);
        EXPECT_EQ(disk.Entries(), (std::vector<std::string>{"QUARLO_ZIDE_COMP.conf", "quarlo"}));
        EXPECT_EQ(c.in_use(), value) << "the value holds for the run";
        // With room again the command writes it, unsaid.
        disk.Free_room();
        dialogs.shown.clear();
        c.command(++value);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        EXPECT_EQ(c.stored(Stored_value(store, QString::fromLatin1(c.key), scratch)), value);
    }
    EXPECT_EQ(Load_editor_properties().tab_width, tab_width);

    // Closing the editor on a full disk: the highlighters' settings are said
    // among the files it cannot write, as settings of the run that were not
    // saved (the run is over), and the store keeps its bytes.
    const QByteArray before = test::Read_bytes(store);
    dialogs.shown.clear();
    dialogs.answers = {};
    disk.While_room_for(0, [&] { EXPECT_TRUE(form->close()); });
    QStringList naming_store;
    for (const QString& text : Message_texts())
        if (text.contains(store))
            naming_store << text;
    EXPECT_EQ(naming_store, QStringList{QStringLiteral("Cannot write file \"%1\"\r%2\rThe settings of this run were "
                                                       "not saved.")
                                            .arg(store, disk.Mounted() ? "No space left on device" : "File too large")})
        << Message_texts().join('|').toStdString();
    EXPECT_EQ(test::Read_bytes(store), before);
    disk.Free_room();
    form.reset();
    // With room again a new run closes without a word.
    form = Start(Work_file(QStringLiteral("PROG.bas"), "END\r\n"));
    EXPECT_EQ(font_size(), value);
    dialogs.shown.clear();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
}

// Two editors on one settings folder (as on two displays): each searches
// and closes a file, and neither's find history nor recent file is lost
// when the other writes QUARLO.DAT; the second's re-open menu then holds
// both files.
TEST_F(Settings_files, TwoEditorsOnOneSettingsFolderKeepEachOthersHistory) {
    Use_config_folder(1);
    const QString a = Work_file(QStringLiteral("A.bas"), "END\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "END\r\n");
    auto first = Start(a);
    auto second = Start(b);
    const auto search = [](TEditorMainForm& form, const QString& text) {
        form.Action(Command::Find1)->trigger();
        TEdFindDlg* dialog = form.Forms().find;
        ASSERT_TRUE(dialog->isVisible());
        dialog->FindHistoryBox->setEditText(text);
        dialog->OKButton->click();  // not found: said, and answered
        dialog->CancelButton->click();
    };
    search(*first, QStringLiteral("from the first"));
    search(*second, QStringLiteral("from the second"));
    ASSERT_TRUE(first->Close1Click());
    ASSERT_TRUE(second->Close1Click());
    TEdPersistent history(History_file_path());
    EXPECT_EQ(history.Find_History(), (QStringList{"from the second", "from the first"}));
    EXPECT_EQ(history.MRU_List(), (QStringList{b, a}));
    QStringList reopen;
    for (const QAction* item : second->Reopen_menu()->actions())
        if (item->isVisible())
            reopen << item->text();
    EXPECT_EQ(reopen, (QStringList{b, a}));
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.kind, Message_kind::Information) << shown.text.toStdString();  // the not-found notes only
    EXPECT_TRUE(first->close());
    EXPECT_TRUE(second->close());
    EXPECT_EQ(TEdPersistent(History_file_path()).MRU_List(), (QStringList{b, a}));
}

// The history file QUARLO.DAT on a full disk: closing a tab says that the
// recent files and the find and replace histories are kept only until the
// editor closes; closing the editor, whose every write to it fails (the
// recent files as each tab closes, the open find dialog's history), says
// once that those of the run were not saved. The file keeps its bytes.
TEST_F(Settings_files, AHistoryTheDiskDoesNotTakeIsSaidWithWhatIsLost) {
    Use_config_folder(1);
    test::Small_disk disk(config.toStdString());
    auto form = Start(Work_file(QStringLiteral("A.bas"), "END\r\n"));
    ASSERT_TRUE(form->OpenFile(Work_file(QStringLiteral("B.bas"), "END\r\n")));
    form->Find1Click();
    ASSERT_TRUE(form->Forms().find->isVisible());
    const QString reason = disk.Mounted() ? "No space left on device" : "File too large";
    const QString file_said = QStringLiteral("Cannot write file \"%1\"\r%2\r").arg(History_file_path(), reason);
    const QByteArray before = test::Read_bytes(History_file_path());
    ASSERT_FALSE(before.isEmpty());
    dialogs.shown.clear();
    disk.While_room_for(0, [&] { EXPECT_TRUE(form->Close1Click()); });
    EXPECT_EQ(Message_texts(), QStringList{file_said + QStringLiteral("The recent files and the find and replace "
                                                                      "histories are kept until the editor closes; "
                                                                      "they are not saved.")});
    dialogs.shown.clear();
    disk.While_room_for(0, [&] { EXPECT_TRUE(form->close()); });
    QStringList naming_history;
    for (const QString& text : Message_texts())
        if (text.contains(History_file_path()))
            naming_history << text;
    EXPECT_EQ(naming_history, QStringList{file_said + QStringLiteral("The recent files and the find and replace "
                                                                     "histories of this run were not saved.")})
        << Message_texts().join('|').toStdString();
    EXPECT_EQ(test::Read_bytes(History_file_path()), before);
    disk.Free_room();
}

}  // namespace
