// Saving when the disk is full, the back-up copy and the files derived from
// the program beside it (never written through a link), and Save As's
// question before it replaces a file.
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "TFileObject.h"
#include "source/Text_list.h"
#include "support/Small_disk.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarlo;

namespace {

using test::Small_disk;

// The disk's folder, and its entries other than the fillers, as Qt text.
QString Folder_of(const Small_disk& disk) { return QString::fromStdString(disk.Folder()); }
QStringList Entries_of(const Small_disk& disk) {
    QStringList entries;
    for (const std::string& name : disk.Entries())
        entries << QString::fromStdString(name);
    return entries;
}

class Saving : public test::Editor_window {
protected:
    static void Type(TEditorMainForm& form, const QString& text) {
        form.Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        form.Control()->insert(text);
        QCoreApplication::processEvents();
    }
    static bool Is_regular_file(const QString& path) {
        struct stat entry {};
        return ::lstat(path.toLocal8Bit().constData(), &entry) == 0 && S_ISREG(entry.st_mode);
    }
    // A program of 4,703 bytes, as the one of the report.
    static QByteArray Program_text() {
        QByteArray text;
        for (int i = 0; text.size() < 4703; ++i)
            text += "PRINT " + QByteArray::number(i) + "\r\n";
        text.truncate(4701);
        return text + "\r\n";
    }
    // A compiler that notes that it ran.
    void Install_compiler() {
        Write_script(base + QStringLiteral("/quarlo_cc"), "touch \"$(dirname \"$0\")/compiled\"\n");
    }
    bool Compiled() const { return QFileInfo::exists(base + QStringLiteral("/compiled")); }
    // Sets or clears the file's immutable flag (no one may change, replace
    // or delete it, root included); false where that cannot be done.
    static bool Set_immutable(const QString& path, bool on) {
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
};

TEST_F(Saving, SaveCompileAndExitOnAFullDiskKeepTheOldBytesTheBackUpWholeAndTheTextModified) {
    enum class Action { Save, Compile, Exit };
    const struct {
        const char* name;
        Action action;
        bool room_for_back_up;  // else less room than the old file takes
    } cases[] = {
        {"Save, no room for the back-up", Action::Save, false},
        {"Save, room for the back-up only", Action::Save, true},
        {"F9, no room for the back-up", Action::Compile, false},
        {"F9, room for the back-up only", Action::Compile, true},
        {"Exit, no room for the back-up", Action::Exit, false},
        {"Exit, room for the back-up only", Action::Exit, true},
    };
    Install_compiler();
    const QByteArray old = Program_text();
    ASSERT_EQ(old.size(), 4703);
    int n = 0;
    for (const auto& c : cases) {
        Small_disk disk((work + QStringLiteral("/disk%1").arg(n++)).toStdString());
        const QString program = Folder_of(disk) + QStringLiteral("/PROG.bas");
        const QString backup = Folder_of(disk) + QStringLiteral("/PROG.BAK");
        test::Write_bytes(program, old);
        QFile::remove(base + QStringLiteral("/compiled"));
        dialogs.shown.clear();
        auto form = Start(program);
        Type(*form, QStringLiteral("PRINT \"typed\"\r\n"));
        bool closed = true;
        // The back-up copy takes two pages (as many bytes as the old file).
        disk.While_room_for(c.room_for_back_up ? (disk.Mounted() ? 2 * Small_disk::Page : old.size()) : Small_disk::Page,
                            [&] {
            switch (c.action) {
            case Action::Save:
                form->Action(Command::SaveButton)->trigger();
                break;
            case Action::Compile:
                form->Action(Command::CompileBASIC)->trigger();
                break;
            case Action::Exit:
                dialogs.answers = {Message_answer::Yes};  // "Save changes ?"
                closed = form->close();
                break;
            }
        });
        EXPECT_EQ(test::Read_bytes(program), old) << c.name;
        if (c.room_for_back_up) {
            EXPECT_TRUE(Is_regular_file(backup)) << c.name;
            EXPECT_EQ(test::Read_bytes(backup), old) << c.name;
        } else {
            EXPECT_FALSE(QFileInfo::exists(backup)) << c.name;
        }
        // No temporary file is left behind.
        EXPECT_EQ(Entries_of(disk), c.room_for_back_up ? (QStringList{"PROG.BAK", "PROG.bas"}) : QStringList{"PROG.bas"})
            << c.name;
        // The error names the file that could not be written.
        ASSERT_FALSE(dialogs.shown.isEmpty()) << c.name;
        const auto& error = dialogs.shown.last();
        EXPECT_EQ(error.kind, Message_kind::Error) << c.name;
        EXPECT_TRUE(error.text.contains(QStringLiteral("\"%1\"").arg(c.room_for_back_up ? program : backup)))
            << c.name << ": " << error.text.toStdString();
        EXPECT_TRUE(error.text.endsWith(
            QStringLiteral("\r\n\"%1\" has not been saved; Save As can save the text under another name.").arg(program)))
            << c.name << ": " << error.text.toStdString();
        EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified")) << c.name;
        EXPECT_FALSE(Compiled()) << c.name;
        EXPECT_FALSE(c.action == Action::Exit && closed) << c.name;
        EXPECT_EQ(form->Tabs()->count(), 1) << c.name;
        // With room again the same text is saved.
        disk.Free_room();
        ASSERT_TRUE(form->SaveButtonClick()) << c.name;
        EXPECT_EQ(test::Read_bytes(program), old + "PRINT \"typed\"\r\n") << c.name;
        EXPECT_EQ(test::Read_bytes(backup), old) << c.name;
        EXPECT_EQ(form->Panel_text(1), QString()) << c.name;
    }
}

TEST_F(Saving, TheBackUpCopyReplacesALinkOrAFifoOfItsNameAndNeverWritesThroughIt) {
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString target = elsewhere + QStringLiteral("/target.txt");
    const struct {
        const char* name;
        std::function<void(const QString& backup)> make;
    } cases[] = {
        {"a link to a file elsewhere", [&](const QString& backup) {
             test::Write_bytes(target, "theirs\n");
             ASSERT_TRUE(QFile::link(target, backup));
         }},
        {"a dangling link", [&](const QString& backup) { ASSERT_TRUE(QFile::link(target, backup)); }},
        {"a FIFO", [&](const QString& backup) { ASSERT_EQ(::mkfifo(backup.toLocal8Bit().constData(), 0600), 0); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        QFile::remove(target);
        const QString dir = work + QStringLiteral("/case%1").arg(n++);
        QDir().mkpath(dir);
        const QString program = dir + QStringLiteral("/PROG.bas");
        const QString backup = dir + QStringLiteral("/PROG.BAK");
        test::Write_bytes(program, "old\r\n");
        c.make(backup);
        const bool target_existed = QFileInfo::exists(target);
        auto form = Start(program);
        Type(*form, QStringLiteral("new"));
        {
            // A save that opened the FIFO would wait for a reader for ever.
            test::Fifo_guard guard(backup.toStdString(), test::Fifo_limit);
            ASSERT_TRUE(form->SaveButtonClick()) << c.name;
            EXPECT_FALSE(guard.Stop()) << c.name << ": " << test::Fifo_guard::Waited(backup.toStdString());
        }
        EXPECT_TRUE(Is_regular_file(backup)) << c.name;
        EXPECT_EQ(test::Read_bytes(backup), QByteArray("old\r\n")) << c.name;
        EXPECT_EQ(test::Read_bytes(program), QByteArray("old\r\nnew")) << c.name;
        EXPECT_EQ(QFileInfo::exists(target), target_existed) << c.name;
        if (target_existed) {
            EXPECT_EQ(test::Read_bytes(target), QByteArray("theirs\n")) << c.name;
        }
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  target_existed ? 1 : 0)
            << c.name;
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name;
    }
}

TEST_F(Saving, AProgramOpenedThroughALinkIsSavedToItsTargetAndTheLinkStays) {
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString target = elsewhere + QStringLiteral("/REAL.bas");
    test::Write_bytes(target, "old\r\n");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString link = work + QStringLiteral("/PROG.bas");
    ASSERT_TRUE(QFile::link(target, link));
    auto form = Start(link);
    Type(*form, QStringLiteral("new"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(test::Read_bytes(target), QByteArray("old\r\nnew"));
    struct stat written {};
    ASSERT_EQ(::stat(target.toLocal8Bit().constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);  // the file keeps its permissions
    // The back-up copy stands beside the name the program was opened by.
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/PROG.BAK")), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"REAL.bas"});
}

// The back-up copy is readable by no one the program is not: it carries the
// program's permission bits at most, whether it is new or replaces an older
// copy.
TEST_F(Saving, TheBackUpCopyIsNoWiderThanTheProgram) {
    const struct {
        const char* name;
        unsigned program;         // the program's permission bits
        std::optional<unsigned> old_backup;  // an older back-up copy's
        unsigned backup;          // the back-up copy's afterwards
    } rows[] = {
        {"a private program", 0600, std::nullopt, 0600},
        {"a private program over a copy readable by all", 0600, 0644, 0600},
        {"a program its group reads", 0640, std::nullopt, 0640},
        {"a program all read", 0644, std::nullopt, 0644},
        {"a program all may run: the copy is not run", 0755, std::nullopt, 0644},
        {"an older copy narrower than the program keeps its bits", 0644, 0600, 0600},
    };
    const mode_t outer_mask = ::umask(022);
    auto form = Start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString program = work + QStringLiteral("/PROG.bas");
        const QString backup = work + QStringLiteral("/PROG.BAK");
        QFile::remove(backup);
        test::Write_bytes(program, "old\r\n");
        ASSERT_EQ(::chmod(program.toLocal8Bit().constData(), row.program), 0);
        if (row.old_backup) {
            test::Write_bytes(backup, "older\r\n");
            ASSERT_EQ(::chmod(backup.toLocal8Bit().constData(), *row.old_backup), 0);
        }
        ASSERT_TRUE(form->OpenFile(program));
        Type(*form, QStringLiteral("new"));
        ASSERT_TRUE(form->SaveButtonClick());
        EXPECT_EQ(test::Read_bytes(backup), QByteArray("old\r\n"));
        struct stat copy {};
        ASSERT_EQ(::stat(backup.toLocal8Bit().constData(), &copy), 0);
        EXPECT_EQ(copy.st_mode & 07777, row.backup);
        struct stat saved {};
        ASSERT_EQ(::stat(program.toLocal8Bit().constData(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, row.program);  // the program keeps its own
        ASSERT_TRUE(form->Close1Click());
    }
    ::umask(outer_mask);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
}

// A program the user may not write: the save is refused and no back-up copy
// is made (an older copy, left as an older run made it, with the program's
// permissions, stays as it was). Once the program is writable again, the
// save succeeds and replaces that copy whatever its permissions; the copy
// takes the program's bits with the owner's write bit, and the next save
// replaces it again. A program is made unwritable by its permissions, or
// (where those do not stop this user: root) by the immutable flag.
TEST_F(Saving, ASaveRefusedForAnUnwritableProgramDoesNotBlockTheSaveOnceItIsWritable) {
    const struct {
        unsigned program;  // the program's bits, and the older copy's
        unsigned backup;   // the copy's after the save
    } rows[] = {
        {0444, 0644},
        {0400, 0600},
        {0644, 0644},
        {0600, 0600},
    };
    const mode_t outer_mask = ::umask(022);
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("program %1").arg(row.program, 4, 8, QLatin1Char('0')).toStdString());
        const QString dir = work + QStringLiteral("/case%1").arg(n++);
        QDir().mkpath(dir);
        const QString program = dir + QStringLiteral("/PROG.bas");
        const QString backup = dir + QStringLiteral("/PROG.BAK");
        test::Write_bytes(program, "old\r\n");
        test::Write_bytes(backup, "older\r\n");
        ASSERT_EQ(::chmod(backup.toLocal8Bit().constData(), row.program), 0);
        auto form = Start(program);
        Type(*form, QStringLiteral("new"));
        // Unwritable by its bits where they stop this user, else by the flag.
        ASSERT_EQ(::chmod(program.toLocal8Bit().constData(), row.program & ~0222u), 0);
        bool immutable = false;
        if (::access(program.toLocal8Bit().constData(), W_OK) == 0) {
            immutable = Set_immutable(program, true);
            if (!immutable) {
                std::fprintf(stderr, "[   NOTE   ] left out: this user writes any file and cannot set the immutable flag\n");
                continue;
            }
        }
        const QString reason = QString::fromLocal8Bit(std::strerror(immutable ? EPERM : EACCES));
        dialogs.shown.clear();
        EXPECT_FALSE(form->SaveButtonClick());
        EXPECT_EQ(Message_texts(),
                  QStringList{QStringLiteral("Cannot write file \"%1\"\r%2\r\n\"%1\" has not been saved; Save As can save "
                                             "the text under another name.")
                                  .arg(program, reason)});
        EXPECT_EQ(test::Read_bytes(backup), QByteArray("older\r\n"));
        struct stat copy {};
        ASSERT_EQ(::stat(backup.toLocal8Bit().constData(), &copy), 0);
        EXPECT_EQ(copy.st_mode & 07777, row.program);
        EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));

        // Writable again.
        if (immutable) {
            ASSERT_TRUE(Set_immutable(program, false));
        }
        ASSERT_EQ(::chmod(program.toLocal8Bit().constData(), row.program | 0200), 0);
        dialogs.shown.clear();
        ASSERT_TRUE(form->SaveButtonClick());
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        EXPECT_EQ(test::Read_bytes(program), QByteArray("old\r\nnew"));
        EXPECT_EQ(test::Read_bytes(backup), QByteArray("old\r\n"));
        ASSERT_EQ(::stat(backup.toLocal8Bit().constData(), &copy), 0);
        EXPECT_EQ(copy.st_mode & 07777, row.backup);
        EXPECT_EQ(form->Panel_text(1), QString());
        // And the next save replaces the copy again.
        Type(*form, QStringLiteral("er"));
        ASSERT_TRUE(form->SaveButtonClick());
        EXPECT_EQ(test::Read_bytes(program), QByteArray("old\r\nnewer"));
        EXPECT_EQ(test::Read_bytes(backup), QByteArray("old\r\nnew"));
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        form->close();
    }
    ::umask(outer_mask);
}

// A save keeps the file the file it is: a program with a second name (a
// hard link), or owned by another user and group (in a folder its group may
// write), keeps its inode, owner, group and permissions, and every name
// reads the new text; the back-up copy holds the old one. A program of the
// user's own with one name is replaced whole, as any save. Another user's
// file needs root to make; those rows are left out without it.
TEST_F(Saving, ASaveKeepsTheFilesOwnerGroupAndLinks) {
    constexpr uid_t other_user = 65534;
    constexpr gid_t other_group = 65534;
    const struct {
        const char* name;
        bool second_link;
        bool other_owner;
        bool same_inode;  // written in place
    } rows[] = {
        {"the user's own file with one name", false, false, false},
        {"a file with a second name", true, false, true},
        {"another user's file", false, true, true},
        {"another user's file with a second name", true, true, true},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.other_owner && ::geteuid() != 0) {
            std::fprintf(stderr, "[   NOTE   ] not run without root: %s\n", row.name);
            continue;
        }
        const QString dir = work + QStringLiteral("/case%1").arg(n++);
        QDir().mkpath(dir);
        const QString program = dir + QStringLiteral("/PROG.bas");
        const QString other_name = dir + QStringLiteral("/SHARED.bas");
        test::Write_bytes(program, "old\r\n");
        ASSERT_EQ(::chmod(program.toLocal8Bit().constData(), 0664), 0);
        if (row.second_link) {
            ASSERT_EQ(::link(program.toLocal8Bit().constData(), other_name.toLocal8Bit().constData()), 0);
        }
        if (row.other_owner) {
            ASSERT_EQ(::chown(program.toLocal8Bit().constData(), other_user, other_group), 0);
            ASSERT_EQ(::chown(dir.toLocal8Bit().constData(), 0, other_group), 0);
            ASSERT_EQ(::chmod(dir.toLocal8Bit().constData(), 0775), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(program.toLocal8Bit().constData(), &before), 0);
        dialogs.shown.clear();
        auto form = Start(program);
        Type(*form, QStringLiteral("new"));
        ASSERT_TRUE(form->SaveButtonClick());
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(program.toLocal8Bit().constData(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, row.same_inode);
        EXPECT_EQ(after.st_uid, row.other_owner ? other_user : ::geteuid());
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, 0664u);
        EXPECT_EQ(after.st_nlink, row.second_link ? 2u : 1u);
        EXPECT_EQ(test::Read_bytes(program), QByteArray("old\r\nnew"));
        if (row.second_link) {
            EXPECT_EQ(test::Read_bytes(other_name), QByteArray("old\r\nnew"));
        }
        EXPECT_EQ(test::Read_bytes(dir + QStringLiteral("/PROG.BAK")), QByteArray("old\r\n"));
        // Saved, the file is the editor's text: no question at the next save.
        Type(*form, QStringLiteral("er"));
        ASSERT_TRUE(form->SaveButtonClick());
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        EXPECT_EQ(test::Read_bytes(program), QByteArray("old\r\nnewer"));
        // No temporary file stays.
        QStringList expected{"PROG.BAK", "PROG.bas"};
        if (row.second_link)
            expected << "SHARED.bas";
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
        form->close();
    }
}

// A save written in place (the program has a second name) on a disk that
// runs out of room as the text grows: the save says that it failed and that
// the text before it is in the back-up copy, which holds it; the text stays
// modified. The next save, with room again, asks nothing (the cut file is
// the editor's doing, not another program's), keeps that copy as it is and
// writes the text to both names.
TEST_F(Saving, ASaveInPlaceThatFailsLeavesTheOldTextInTheBackUpCopy) {
    Small_disk disk((work + QStringLiteral("/disk")).toStdString());
    const QString program = Folder_of(disk) + QStringLiteral("/PROG.bas");
    const QString other_name = Folder_of(disk) + QStringLiteral("/SHARED.bas");
    const QString backup = Folder_of(disk) + QStringLiteral("/PROG.BAK");
    const QByteArray old = Program_text();
    test::Write_bytes(program, old);
    ASSERT_EQ(::link(program.toLocal8Bit().constData(), other_name.toLocal8Bit().constData()), 0);
    auto form = Start(program);
    // Past the pages the file holds now.
    const QByteArray typed = QByteArray(3 * Small_disk::Page, 'x');
    Type(*form, QString::fromLatin1(typed));
    dialogs.shown.clear();
    disk.While_room_for(disk.Mounted() ? 2 * Small_disk::Page : old.size(),
                        [&] { EXPECT_FALSE(form->SaveButtonClick()); });
    ASSERT_EQ(dialogs.shown.size(), 1) << Message_texts().join('|').toStdString();
    EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Error);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("Cannot write file \"%1\"\r%2\r\nIts text before this save is in the back-up copy \"%3\".\r\n"
                             "\"%1\" has not been saved; Save As can save the text under another name.")
                  .arg(program, disk.Mounted() ? QStringLiteral("No space left on device") : QStringLiteral("File too large"),
                       backup));
    EXPECT_EQ(test::Read_bytes(backup), old);
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    EXPECT_EQ(Entries_of(disk), (QStringList{"PROG.BAK", "PROG.bas", "SHARED.bas"}));
    // Nothing is offered for reloading: the cut file is not another program's text.
    form->Check_files_on_disk();
    EXPECT_TRUE(dialogs.shown.size() == 1) << Message_texts().join('|').toStdString();
    disk.Free_room();
    dialogs.shown.clear();
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    EXPECT_EQ(test::Read_bytes(backup), old);
    EXPECT_EQ(test::Read_bytes(program), old + typed);
    EXPECT_EQ(test::Read_bytes(other_name), old + typed);
    EXPECT_EQ(form->Panel_text(1), QString());
    form->close();
}

// Save As onto a name that is a folder says so at once: no question about
// replacing it, the folder and the document's name stay.
TEST_F(Saving, SaveAsOntoAFolderSaysSoAtOnce) {
    const QString taken = work + QStringLiteral("/keep.bas");
    QDir().mkpath(taken + QStringLiteral("/inside"));
    const QString program = Work_file(QStringLiteral("PROG.bas"), "old\r\n");
    auto form = Start(program);
    Type(*form, QStringLiteral("new"));
    dialogs.save_answers = {taken};
    EXPECT_FALSE(form->SaveAs1Click());
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("Cannot write file \"%1\"\rIs a directory\r\n\"%1\" has not been saved; Save As can "
                                         "save the text under another name.")
                              .arg(taken)});
    EXPECT_EQ(dialogs.shown.first().kind, Message_kind::Error);
    EXPECT_TRUE(QFileInfo(taken + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(form->Current()->File_Name, program);
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    EXPECT_EQ(test::Read_bytes(program), QByteArray("old\r\n"));
}

// Every save that the system refuses says why, and that Save As can save
// the text under another name; the document keeps its name and its text,
// modified.
TEST_F(Saving, EveryFailedSaveSaysThatSaveAsCanSaveTheText) {
    enum class Command_used { Save, Save_as };
    const struct {
        const char* name;
        Command_used command;
        // Makes the save fail; returns false when the machine cannot (the
        // row is then left out).
        std::function<bool(const QString& program, const QString& save_as)> make;
        bool target_is_program;  // else the Save As name
        const char* reason;
    } cases[] = {
        {"Save, the file immutable", Command_used::Save,
         [](const QString& program, const QString&) { return Set_immutable(program, true); }, true,
         "Operation not permitted"},
        {"Save, its folder removed", Command_used::Save,
         [](const QString& program, const QString&) { return QDir(QFileInfo(program).absolutePath()).removeRecursively(); },
         true, "No such file or directory"},
        {"Save As, into a folder that does not exist", Command_used::Save_as, [](const QString&, const QString&) { return true; },
         false, "No such file or directory"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString dir = work + QStringLiteral("/case%1").arg(n++);
        QDir().mkpath(dir);
        const QString program = dir + QStringLiteral("/PROG.bas");
        const QString save_as = dir + QStringLiteral("/missing/OTHER.bas");
        test::Write_bytes(program, "old\r\n");
        dialogs.shown.clear();
        auto form = Start(program);
        Type(*form, QStringLiteral("new"));
        if (!c.make(program, save_as)) {
            RecordProperty(c.name, "left out: the machine cannot make this failure");
            continue;
        }
        bool saved = true;
        if (c.command == Command_used::Save) {
            saved = form->SaveButtonClick();
        } else {
            dialogs.save_answers = {save_as};
            saved = form->SaveAs1Click();
        }
        const QString target = c.target_is_program ? program : save_as;
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(Message_texts(),
                  QStringList{QStringLiteral("Cannot write file \"%1\"\r%2\r\n\"%1\" has not been saved; Save As can save the "
                                             "text under another name.")
                                  .arg(target, QString::fromLatin1(c.reason))})
            << c.name;
        EXPECT_EQ(dialogs.shown.first().kind, Message_kind::Error) << c.name;
        EXPECT_EQ(form->Current()->File_Name, program) << c.name;
        EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("old\r\nnew")) << c.name;
        EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified")) << c.name;
        // Save As under another name keeps the text.
        dialogs.shown.clear();
        const QString kept = work + QStringLiteral("/KEPT%1.bas").arg(n);
        dialogs.save_answers = {kept};
        EXPECT_TRUE(form->SaveAs1Click()) << c.name;
        EXPECT_EQ(test::Read_bytes(kept), QByteArray("old\r\nnew")) << c.name;
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name << ": " << Message_texts().join('|').toStdString();
        Set_immutable(program, false);
        form->close();
    }
}

TEST_F(Saving, SaveAsAsksBeforeReplacingTheFileAsItWillBeSavedWhateverWasTyped) {
    const struct {
        const char* typed;
        bool bas_present;  // blink.bas in the folder beforehand
    } cases[] = {
        {"blink", true},
        {"blink", false},
        {"blink.bas", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString dir = work + QStringLiteral("/case%1").arg(n++);
        QDir().mkpath(dir);
        const QString saved = dir + QStringLiteral("/blink.bas");
        if (c.bas_present)
            test::Write_bytes(saved, "theirs\r\n");
        const QString question = QStringLiteral("File \"%1\" already exists\r\nDo you wish to replace it?").arg(saved);
        const QString where = QStringLiteral("%1 typed, blink.bas %2").arg(QString::fromLatin1(c.typed),
                                                                           c.bas_present ? "present" : "absent");
        auto form = Start();
        Type(*form, QStringLiteral("mine"));
        // No keeps the file; Yes (asked again) replaces it.
        for (const Message_answer answer : {Message_answer::No, Message_answer::Yes}) {
            dialogs.shown.clear();
            dialogs.save_requests.clear();
            dialogs.save_answers = {dir + QStringLiteral("/") + QString::fromLatin1(c.typed)};
            dialogs.answers = {answer};
            const bool done = form->SaveAs1Click();
            ASSERT_EQ(dialogs.save_requests.size(), 1) << where.toStdString();
            // The dialog leaves the question to the editor, which asks once.
            EXPECT_TRUE(dialogs.save_requests[0].caller_confirms_overwrite) << where.toStdString();
            EXPECT_EQ(Message_texts(), c.bas_present ? QStringList{question} : QStringList{}) << where.toStdString();
            const bool replaced = !c.bas_present || answer == Message_answer::Yes;
            EXPECT_EQ(done, replaced) << where.toStdString();
            EXPECT_EQ(test::Read_bytes(saved), replaced ? QByteArray("mine") : QByteArray("theirs\r\n"))
                << where.toStdString();
            EXPECT_EQ(form->Current()->File_Name, replaced ? saved : No_name) << where.toStdString();
            if (!c.bas_present)
                break;  // saved at the first try
        }
        EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/blink"))) << where.toStdString();
        form->close();
    }
}

// The program of the largest size the editor opens takes many seconds to
// open and save with the sanitizers: its suite carries the label "full".
class Saving_full : public Saving {};

// A save that would make a file larger than the editor opens says so before
// anything is written, and the user chooses: an exactly-64 MB program with
// one key typed, saved with Ctrl+S, Save As or F9 and No: nothing is
// written (no back-up either) and the text stays modified; Ctrl+S and Yes
// writes it.
TEST_F(Saving_full, ASaveAboveTheLargestFileTheEditorOpensAsksFirst) {
    enum class Way { Save, Save_as, Compile };
    const struct {
        const char* name;
        Way way;
        Message_answer answer;
    } rows[] = {
        {"Ctrl+S, No", Way::Save, Message_answer::No},
        {"Save As, No", Way::Save_as, Message_answer::No},
        {"F9, No", Way::Compile, Message_answer::No},
        {"Ctrl+S, Yes", Way::Save, Message_answer::Yes},
    };
    Install_compiler();
    const qint64 largest = qint64(Text_list::Max_text_file_bytes);
    const QString program = work + QStringLiteral("/BIG.bas");
    const QString other = work + QStringLiteral("/OTHER.bas");
    const QString backup = work + QStringLiteral("/BIG.BAK");
    {
        // Lines of 63 characters and a line feed.
        QByteArray bytes;
        const QByteArray line = QByteArray(63, 'x') + '\n';
        bytes.reserve(largest);
        while (bytes.size() < largest)
            bytes += line;
        ASSERT_EQ(bytes.size(), largest);
        test::Write_bytes(program, bytes);
    }
    auto form = Start();
    ASSERT_TRUE(form->OpenFile(program));
    // A key at the start of the text.
    form->Control()->insert(QStringLiteral("y"));
    QCoreApplication::processEvents();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString target = row.way == Way::Save_as ? other : program;
        dialogs.shown.clear();
        dialogs.answers = {row.answer};
        switch (row.way) {
        case Way::Save: form->Action(Command::Save1)->trigger(); break;
        case Way::Save_as:
            dialogs.save_answers = {other};
            form->Action(Command::SaveAs1)->trigger();
            break;
        case Way::Compile: form->Action(Command::CompileBASIC)->trigger(); break;
        }
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("File \"%1\" would be %2 bytes, larger than 64 MB, the largest file the editor opens: "
                                 "the editor could not open it again\r\nSave it all the same?")
                      .arg(target)
                      .arg(largest + 1));
        EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Warning);
        EXPECT_EQ(dialogs.shown[0].buttons, Message_buttons::Yes_no);
        EXPECT_EQ(dialogs.shown.size(), 1) << Message_texts().join('|').toStdString();
        EXPECT_FALSE(Compiled());
        if (row.answer == Message_answer::No) {
            EXPECT_EQ(QFileInfo(program).size(), largest);
            EXPECT_FALSE(QFileInfo::exists(other));
            EXPECT_FALSE(QFileInfo::exists(backup));
            EXPECT_EQ(form->Current()->File_Name, program);
            EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
        } else {
            EXPECT_EQ(QFileInfo(program).size(), largest + 1);
            EXPECT_EQ(QFileInfo(backup).size(), largest);
            EXPECT_EQ(form->Panel_text(1), QString());
        }
    }
    form->close();
}

}  // namespace
