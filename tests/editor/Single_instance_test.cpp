// One editor per user, display and settings folder: a later start asks the running one to come to the
// front, hands it the files named on its command line and ends.
#include "Editor_test_support.h"
#include "Single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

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

// The socket of a running instance of that name.
QString Instance_socket(const char* name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QStringLiteral("%1/%2.socket").arg(folder, Instance_key(QString::fromLatin1(name)));
}

TEST(Single_instance, ARequestIsRaiseThenAbsolutePathsOfFilesToOpenOrReport) {
    QTemporaryDir files;
    const QString readable = files.filePath(QStringLiteral("A.bas"));
    test::Write_bytes(readable, "END\r\n");
    const QString missing = files.filePath(QStringLiteral("GONE.bas"));
    Single_instance first(QStringLiteral("QUARLO_TEST_REQUESTS"));
    int raised = 0;
    QStringList opened;
    QStringList refused;
    QObject::connect(&first, &Single_instance::Raise_requested, [&] { ++raised; });
    QObject::connect(&first, &Single_instance::Open_requested, [&](const QString& path) { opened << path; });
    QObject::connect(&first, &Single_instance::Open_refused, [&](const QString& path) { refused << path; });
    ASSERT_TRUE(first.Check_Single_Instance());
    const QString server = Instance_socket("QUARLO_TEST_REQUESTS");
    const QByteArray a = readable.toLocal8Bit();
    const QByteArray folder = files.path().toLocal8Bit();
    const struct {
        const char* name;
        QByteArray request;
        int raised;
        QStringList opened;
        QStringList refused;
        bool ended_by_editor;  // the editor drops the connection
    } cases[] = {
        {"a path without raise", "open " + a + "\n", 0, {}, {}, true},
        {"raise with more on its line", "raise now\n", 0, {}, {}, true},
        {"raise alone", "raise\n", 1, {}, {}, false},
        {"raise and a readable file", "raise\nopen " + a + "\n", 1, {readable}, {}, false},
        {"a path that is not clean", "raise\nopen " + folder + "/./A.bas\n", 1, {readable}, {}, false},
        {"a relative path", "raise\nopen A.bas\n", 1, {}, {}, true},
        {"a folder", "raise\nopen " + folder + "\n", 1, {}, {files.path()}, false},
        {"a missing file", "raise\nopen " + missing.toLocal8Bit() + "\n", 1, {}, {missing}, false},
        {"a refused file", "raise\nrefused " + missing.toLocal8Bit() + "\n", 1, {}, {missing}, false},
        {"files opened and refused in one request",
         "raise\nrefused " + folder + "/./GONE.bas\nopen " + a + "\n", 1, {readable}, {missing}, false},
        {"a refused relative path", "raise\nrefused GONE.bas\n", 1, {}, {}, true},
        {"another command after a file", "raise\nopen " + a + "\nrun /bin/sh\n", 1, {}, {}, true},
        {"an endless line", "raise\nopen /" + QByteArray(20000, 'x'), 1, {}, {}, true},
    };
    for (const auto& c : cases) {
        raised = 0;
        opened.clear();
        refused.clear();
        QLocalSocket socket;
        socket.connectToServer(server);
        ASSERT_TRUE(socket.waitForConnected(5000)) << c.name;
        socket.write(c.request);
        socket.flush();
        if (c.ended_by_editor) {
            EXPECT_TRUE(Wait_for([&] { return socket.state() == QLocalSocket::UnconnectedState; })) << c.name;
        } else {
            // The files come once the request is whole: when the later start
            // has closed the connection.
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_TRUE(opened.isEmpty() && refused.isEmpty()) << c.name;
            socket.disconnectFromServer();
            EXPECT_TRUE(Wait_for([&] {
                return raised == c.raised && opened.size() == c.opened.size() && refused.size() == c.refused.size();
            })) << c.name;
        }
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(refused, c.refused) << c.name;
    }
}

// An open that asks the user a question runs an event loop of its own until
// it is answered; meanwhile the later start ends and its connection goes.
// The running instance must not read that connection afterwards.
TEST(Single_instance, AnOpenWhoseQuestionOutlivesTheConnectionIsSafe) {
    QTemporaryDir files;
    const QString a = files.filePath(QStringLiteral("A.bas"));
    const QString b = files.filePath(QStringLiteral("B.bas"));
    test::Write_bytes(a, "END\r\n");
    test::Write_bytes(b, "END\r\n");
    Single_instance first(QStringLiteral("QUARLO_TEST_NESTED"));
    ASSERT_TRUE(first.Check_Single_Instance());
    auto client = std::make_unique<QLocalSocket>();
    QStringList opened;
    bool connection_gone_in_question = false;
    QObject::connect(&first, &Single_instance::Open_requested, [&](const QString& path) {
        opened << path;
        // The question's loop: the client ends, and the loop goes on until
        // the editor's end of the connection has been freed.
        if (client != nullptr) {
            client->disconnectFromServer();
            client.reset();
        }
        QEventLoop question;  // as a message box's exec() runs it
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &question, [&] {
            if (first.findChildren<QLocalSocket*>().isEmpty())
                question.quit();
        });
        poll.start(10);
        QTimer::singleShot(3000, &question, &QEventLoop::quit);
        question.exec();
        connection_gone_in_question = first.findChildren<QLocalSocket*>().isEmpty();
    });
    client->connectToServer(Instance_socket("QUARLO_TEST_NESTED"));
    ASSERT_TRUE(client->waitForConnected(5000));
    client->write("raise\nopen " + a.toLocal8Bit() + "\nopen " + b.toLocal8Bit() + "\n");
    client->flush();
    // The client stays connected a while, as a later start does while it
    // writes; an editor that opened files now would ask its question with
    // the connection still open.
    QDeadlineTimer writing(300);
    while (!writing.hasExpired() && opened.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (client != nullptr)
        client->disconnectFromServer();
    EXPECT_TRUE(Wait_for([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened, (QStringList{a, b}));
    EXPECT_TRUE(connection_gone_in_question);
}

TEST(Single_instance, TheEditorProgramStartedAgainPassesItsFileAndEnds) {
    Single_instance running;  // the editor's own instance name
    int raised = 0;
    QStringList opened;
    QObject::connect(&running, &Single_instance::Raise_requested, [&] { ++raised; });
    QStringList refused;
    QObject::connect(&running, &Single_instance::Open_requested, [&](const QString& path) { opened << path; });
    QObject::connect(&running, &Single_instance::Open_refused, [&](const QString& path) { refused << path; });
    ASSERT_TRUE(running.Check_Single_Instance());
    QTemporaryDir folder;
    test::Write_bytes(folder.filePath(QStringLiteral("other.bas")), "END\r\n");
    QProcess editor;
    editor.setProgram(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide"));
    // A relative name goes on as an absolute path; a missing file is named
    // on the standard error and to the running editor, and fails the start.
    editor.setArguments({QStringLiteral("other.bas"), QStringLiteral("GONE.bas")});
    editor.setWorkingDirectory(folder.path());
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_TRUE(Wait_for([&] { return editor.state() == QProcess::NotRunning; }));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 1);  // a file was refused
    EXPECT_TRUE(Wait_for([&] { return raised == 1 && opened.size() == 1 && refused.size() == 1; }));
    EXPECT_EQ(opened, QStringList{folder.filePath(QStringLiteral("other.bas"))});
    EXPECT_EQ(refused, QStringList{folder.filePath(QStringLiteral("GONE.bas"))});
    EXPECT_EQ(editor.readAllStandardError(), QByteArray("quarlo_ide: GONE.bas: not a readable file\n"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("GONE.bas"))));
}

}  // namespace
