// One editor per user, display and settings folder: a later start asks the running one to come to the
// front, hands it the files named on its command line and ends.
#include "Editor_test_support.h"
#include "Single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

using namespace quarlo;

namespace {

// Processes events until the condition holds or a generous bound passes.
template <typename Condition>
bool Wait_for(Condition condition) {
    QDeadlineTimer bound(10000);
    while (!condition() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(Single_instance, ASecondInstanceAsksTheFirstToComeToTheFrontAndEnds) {
    Single_instance first(QStringLiteral("QUARLO_TEST_PAIR"));
    int raised = 0;
    QObject::connect(&first, &Single_instance::Raise_requested, [&] { ++raised; });
    ASSERT_TRUE(first.Check_Single_Instance());

    Single_instance second(QStringLiteral("QUARLO_TEST_PAIR"));
    EXPECT_FALSE(second.Check_Single_Instance());
    EXPECT_TRUE(Wait_for([&] { return raised == 1; }));

    // Once the first one is gone, a new start is a first instance again.
    first.Release_Single_Instance();
    Single_instance third(QStringLiteral("QUARLO_TEST_PAIR"));
    EXPECT_TRUE(third.Check_Single_Instance());
}

// Sets environment variables for the life of the object and puts the old
// values back.
class Environment_change {
public:
    Environment_change(const char* name, const QByteArray& value) : Name(name), Old(qgetenv(name)), Had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~Environment_change() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }
    Environment_change(const Environment_change&) = delete;
    Environment_change& operator=(const Environment_change&) = delete;

private:
    const char* Name;
    QByteArray Old;
    bool Had;
};

TEST(Single_instance, EachDisplayAndSettingsFolderHasItsOwnEditor) {
    QTemporaryDir folders;
    const QByteArray home_a = folders.filePath(QStringLiteral("a")).toLocal8Bit();
    const QByteArray home_b = folders.filePath(QStringLiteral("b")).toLocal8Bit();
    const Environment_change no_wayland("WAYLAND_DISPLAY", "");
    const struct {
        const char* name;
        QByteArray first_display, first_config;
        QByteArray second_display, second_config;
        bool second_is_first_instance;
    } cases[] = {
        {"another display", ":91", home_a, ":92", home_a, true},
        {"another settings folder", ":91", home_a, ":91", home_b, true},
        {"the same display and folder", ":91", home_a, ":91", home_a, false},
        {"another screen of the same display", ":91.0", home_a, ":91.1", home_a, false},
        {"the same display number on another host", "host1:91", home_a, "host2:91", home_a, true},
    };
    for (const auto& c : cases) {
        Single_instance first(QStringLiteral("QUARLO_TEST_DISPLAYS"));
        {
            const Environment_change display("DISPLAY", c.first_display);
            const Environment_change config("XDG_CONFIG_HOME", c.first_config);
            ASSERT_TRUE(first.Check_Single_Instance()) << c.name;
        }
        const Environment_change display("DISPLAY", c.second_display);
        const Environment_change config("XDG_CONFIG_HOME", c.second_config);
        Single_instance second(QStringLiteral("QUARLO_TEST_DISPLAYS"));
        EXPECT_EQ(second.Check_Single_Instance(), c.second_is_first_instance) << c.name;
    }
}

TEST(Single_instance, ARequestIsRaiseThenAbsolutePathsOfReadableFiles) {
    QTemporaryDir files;
    const QString readable = files.filePath(QStringLiteral("A.bas"));
    test::Write_bytes(readable, "END\r\n");
    Single_instance first(QStringLiteral("QUARLO_TEST_REQUESTS"));
    int raised = 0;
    QStringList opened;
    QObject::connect(&first, &Single_instance::Raise_requested, [&] { ++raised; });
    QObject::connect(&first, &Single_instance::Open_requested, [&](const QString& path) { opened << path; });
    ASSERT_TRUE(first.Check_Single_Instance());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString server = QStringLiteral("%1/%2.socket").arg(folder, Instance_key(QStringLiteral("QUARLO_TEST_REQUESTS")));
    const struct {
        const char* name;
        QByteArray request;
        int raised;
        QStringList opened;
        bool ended_by_editor;  // the editor drops the connection
    } cases[] = {
        {"a path without raise", "open " + readable.toLocal8Bit() + "\n", 0, {}, true},
        {"raise with more on its line", "raise now\n", 0, {}, true},
        {"raise alone", "raise\n", 1, {}, false},
        {"raise and a readable file", "raise\nopen " + readable.toLocal8Bit() + "\n", 1, {readable}, false},
        {"a path that is not clean", "raise\nopen " + files.path().toLocal8Bit() + "/./A.bas\n", 1, {readable}, false},
        {"a relative path", "raise\nopen A.bas\n", 1, {}, true},
        {"a folder", "raise\nopen " + files.path().toLocal8Bit() + "\n", 1, {}, true},
        {"a missing file", "raise\nopen " + files.path().toLocal8Bit() + "/GONE.bas\n", 1, {}, true},
        {"another command", "raise\nrun /bin/sh\n", 1, {}, true},
        {"an endless line", "raise\nopen /" + QByteArray(20000, 'x'), 1, {}, true},
    };
    for (const auto& c : cases) {
        raised = 0;
        opened.clear();
        QLocalSocket socket;
        socket.connectToServer(server);
        ASSERT_TRUE(socket.waitForConnected(5000)) << c.name;
        socket.write(c.request);
        socket.flush();
        if (c.ended_by_editor) {
            EXPECT_TRUE(Wait_for([&] { return socket.state() == QLocalSocket::UnconnectedState; })) << c.name;
        } else {
            EXPECT_TRUE(Wait_for([&] { return raised == c.raised && opened.size() == c.opened.size(); })) << c.name;
            socket.disconnectFromServer();
        }
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_EQ(opened, c.opened) << c.name;
    }
}

TEST(Single_instance, TheEditorProgramStartedAgainPassesItsFileAndEnds) {
    Single_instance running;  // the editor's own instance name
    int raised = 0;
    QStringList opened;
    QObject::connect(&running, &Single_instance::Raise_requested, [&] { ++raised; });
    QObject::connect(&running, &Single_instance::Open_requested, [&](const QString& path) { opened << path; });
    ASSERT_TRUE(running.Check_Single_Instance());
    QTemporaryDir folder;
    test::Write_bytes(folder.filePath(QStringLiteral("other.bas")), "END\r\n");
    QProcess editor;
    editor.setProgram(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide"));
    // A relative name goes on as an absolute path; a missing file is named
    // on the standard error and not passed.
    editor.setArguments({QStringLiteral("other.bas"), QStringLiteral("GONE.bas")});
    editor.setWorkingDirectory(folder.path());
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_TRUE(Wait_for([&] { return editor.state() == QProcess::NotRunning; }));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_TRUE(Wait_for([&] { return raised == 1 && opened.size() == 1; }));
    EXPECT_EQ(opened, QStringList{folder.filePath(QStringLiteral("other.bas"))});
    EXPECT_EQ(editor.readAllStandardError(), QByteArray("quarlo_ide: GONE.bas: not a readable file\n"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("GONE.bas"))));
}

}  // namespace
