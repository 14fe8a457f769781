// The editor with the real compiler and gpasm: compile from the editor, then
// the status panels against the result file and the Program Data grid
// against the words of gpasm's listing. Like every test that assembles, it
// needs the chip tools (skipped without them, failed when
// QUARLO_REQUIRE_CHIP_TOOLS is set); a program the compiler does not build
// into a HEX file fails it.
#include "Editor_window_support.h"
#include "Process_launcher.h"
#include "Result_file.h"
#include "THEXList.h"
#include "support/Fifo_guard.h"
#include "support/Test_support.h"

#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Memory_grid.h"

using namespace quarlo;

namespace {

class Compile_end_to_end : public test::Editor_window {
protected:
    void SetUp() override {
        Editor_window::SetUp();
        // The real compiler and its INC folder.
        qputenv("QUARLO_BASE", QByteArray(QUARLO_TEST_BIN_DIR));
    }

    // Compiles `source` from the editor and checks the windows against the
    // compiler's and gpasm's files.
    void Compile_and_check(const QString& source) {
        if (!test::Require_chip_tools()) return;
        // The build makes the compiler before this test.
        ASSERT_TRUE(QFileInfo(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_cc")).isExecutable())
            << "no quarlo_cc in " << QUARLO_TEST_BIN_DIR;
        auto form = Start(source);
        form->CompileButtonClick();
        const QString stem = QFileInfo(source).absolutePath() + QStringLiteral("/") + QFileInfo(source).completeBaseName();
        QStringList result;
        ASSERT_TRUE(Read_text_lines(stem + QStringLiteral(".TNE"), result)) << "no result file";
        ASSERT_TRUE(QFileInfo::exists(stem + QStringLiteral(".HEX")) && !result.isEmpty() &&
                    result[0] != QStringLiteral("ERROR") && result[0] != QStringLiteral("ASSEMBLER ERRORS"))
            << "quarlo_cc does not build " << QFileInfo(source).fileName().toStdString()
            << " into a HEX file: " << result.join(QStringLiteral(" | ")).left(300).toStdString();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();

        // Panels against line 0 of the result file.
        const QStringList fields = result[0].split(',');
        ASSERT_GE(fields.size(), 3) << result[0].toStdString();
        EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE ") + fields[0]);
        EXPECT_EQ(form->Panel_text(3), QStringLiteral("CODE ") + fields[1]);
        EXPECT_EQ(form->Panel_text(4), QStringLiteral("RAM ") + fields[2]);
        EXPECT_EQ(form->Result_device(), fields[0]);
        EXPECT_FALSE(form->Forms().report->isVisible());

        // The grid against the words gpasm listed: "aaaa wwww ..." lines.
        form->showHEXClick();
        QTableView* grid = form->Forms().hex->Grid();
        QStringList listing;
        ASSERT_TRUE(Read_text_lines(stem + QStringLiteral(".LST"), listing)) << "no listing";
        static const QRegularExpression word_line(QStringLiteral("^([0-9A-F]{4})\\s+([0-9A-F]{4})\\s"));
        int compared = 0;
        for (const QString& line : listing) {
            const auto match = word_line.match(line);
            if (!match.hasMatch())
                continue;
            const int address = match.captured(1).toInt(nullptr, 16);
            if (address >= 0x2000)
                continue;
            EXPECT_EQ(Memory_grid_text(*grid, address / 8, address % 8 + 1), match.captured(2))
                << "word " << match.captured(1).toStdString();
            ++compared;
        }
        EXPECT_GT(compared, 0) << "no program words in the listing";
    }
};

TEST_F(Compile_end_to_end, TheBundledBlinkExample) {
    const QString source = Work_file(QStringLiteral("blink.bas"),
                                     test::Read_bytes(QStringLiteral(QUARLO_TEST_SOURCE_DIR "/examples/blink.bas")));
    Compile_and_check(source);
}

TEST_F(Compile_end_to_end, AOneAssignmentProgram) {
    const QString source =
        Work_file(QStringLiteral("one.bas"), "DEVICE 16F877A\r\nDIM A AS BYTE\r\nA = 5\r\nEND\r\n");
    Compile_and_check(source);
}

// F9 in a folder whose output names are links (to a file elsewhere, or
// dangling) or a FIFO: the compile succeeds, its outputs are files of their
// own, and nothing outside the folder is written or created.
TEST_F(Compile_end_to_end, OutputNamesThatAreLinksAreReplacedNotWrittenThrough) {
    const QString source =
        Work_file(QStringLiteral("linked.bas"), "DEVICE 16F877A\r\nDIM A AS BYTE\r\nA = 5\r\nEND\r\n");
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString target = elsewhere + QStringLiteral("/theirs.txt");
    test::Write_bytes(target, "theirs\n");
    const QString stem = work + QStringLiteral("/linked");
    for (const char* name : {".ASM", ".TNE", ".HEX"})
        ASSERT_TRUE(QFile::link(target, stem + QLatin1String(name)));
    for (const char* name : {".TNC", ".LST", ".cod"})
        ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/made") + QLatin1String(name), stem + QLatin1String(name)));
    ASSERT_EQ(::mkfifo((stem + QStringLiteral(".ERR")).toLocal8Bit().constData(), 0600), 0);
    {
        // A compile of this program takes a second or two.
        const std::string fifo = (stem + QStringLiteral(".ERR")).toStdString();
        test::Fifo_guard guard(fifo, std::chrono::seconds(60));
        Compile_and_check(source);
        EXPECT_FALSE(guard.Stop()) << test::Fifo_guard::Waited(fifo);
    }
    EXPECT_EQ(test::Read_bytes(target), QByteArray("theirs\n"));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("theirs.txt")});
    for (const char* name : {".ASM", ".TNC", ".TNE", ".HEX", ".LST", ".ERR", ".cod"}) {
        const QFileInfo output(stem + QLatin1String(name));
        EXPECT_TRUE(output.isFile() && !output.isSymLink()) << name;
    }
}

// F9 on a program in a folder that takes no file (a file system mounted
// read-only; without the right to mount, a folder without write permission):
// the compiler writes no result, and the editor says so with the compiler's
// own reason from its standard error, and that Save As into another folder
// is the way on.
TEST_F(Compile_end_to_end, F9InAFolderThatTakesNoFileShowsTheCompilersReason) {
    ASSERT_TRUE(QFileInfo(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_cc")).isExecutable());
    const QString closed = folder.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    const std::string path = closed.toStdString();
    const bool mounted = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
    const std::unique_ptr<const std::string, void (*)(const std::string*)> unmount(
        mounted ? &path : nullptr, [](const std::string* at) { ::umount2(at->c_str(), MNT_DETACH); });
    if (!mounted && ::geteuid() == 0)
        GTEST_SKIP() << "root without the right to mount: no folder that refuses files";
    const QString source = closed + QStringLiteral("/one.bas");
    test::Write_bytes(source, "DEVICE 16F877A\r\nDIM A AS BYTE\r\nA = 5\r\nEND\r\n");
    int refused = EACCES;
    if (mounted) {
        ASSERT_EQ(::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0)
            << std::strerror(errno);
        refused = EROFS;
    } else {
        ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
    }
    {
        auto form = Start(source);
        form->CompileButtonClick();
        const QString result = closed + QStringLiteral("/one.TNE");
        EXPECT_EQ(Message_texts(),
                  QStringList{QStringLiteral("The compiler wrote no result file\r\"%1\"\r"
                                             "Unable to write the result file %1: %2\r"
                                             "The folder \"%3\" cannot be written: Save As saves the program into "
                                             "another folder, where it can be compiled.")
                                  .arg(result, QString::fromLocal8Bit(std::strerror(refused)), closed)});
        EXPECT_EQ(form->Panel_text(2), QString());
        form->close();
    }
    if (!mounted)
        QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// F9 while something else of the user's holds the compile lock of the
// program's folder (this test holds it, as a compile does): the compiler's
// line that it waits, naming what holds the lock, shows in the wait window
// while it waits, Escape stops it, the result file of the last compile is
// left as it was and the editor says that the compile was stopped.
TEST_F(Compile_end_to_end, ACompileThatWaitsForAnotherInItsFolderShowsWhyAndEscapeStopsIt) {
    ASSERT_TRUE(QFileInfo(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_cc")).isExecutable())
        << "no quarlo_cc in " << QUARLO_TEST_BIN_DIR;
    const QString source = Work_file(QStringLiteral("WAIT.bas"), "DEVICE 16F84\r\nEND\r\n");
    const QByteArray old_result = "16F84,1,0,\r\n";
    const QString result = Work_file(QStringLiteral("WAIT.TNE"), old_result);
    const QByteArray lock_file = (work + QStringLiteral("/.quarlo-compile.lock")).toLocal8Bit();
    const int lock = ::open(lock_file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    const QString program = QString::fromLocal8Bit(test::Read_bytes(QStringLiteral("/proc/self/comm")).trimmed());
    auto form = Start(source);
    TDummy_Virtual_Form* wait = form->Forms().wait;
    QString note;
    bool shown = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
        if (wait->Note().isEmpty())
            return;
        timer.stop();
        note = wait->Note();
        shown = wait->isVisible();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    timer.start(5);
    form->CompileButtonClick();
    ::close(lock);
    EXPECT_TRUE(shown);
    EXPECT_EQ(note, QStringLiteral("Process %1 (%2) holds the compile lock of %3/: this compile waits for it to end.")
                        .arg(QCoreApplication::applicationPid())
                        .arg(program, work));
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("The compile of \"%1\" was stopped.").arg(source)});
    EXPECT_EQ(test::Read_bytes(result), old_result);
    EXPECT_FALSE(Process_launcher::Instance().Running());
}

}  // namespace
