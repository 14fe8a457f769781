// One editor per user: a later start asks the running one to come to the
// front and ends.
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

TEST(Single_instance, OnlyARaiseRequestIsAccepted) {
    Single_instance first(QStringLiteral("QUARLO_TEST_REQUESTS"));
    int raised = 0;
    QObject::connect(&first, &Single_instance::Raise_requested, [&] { ++raised; });
    ASSERT_TRUE(first.Check_Single_Instance());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString server = QStringLiteral("%1/QUARLO_TEST_REQUESTS-%2.socket").arg(folder).arg(uint(::getuid()));
    for (const char* request : {"open /etc/passwd\n", "raise now\n", "raise\n"}) {
        QLocalSocket socket;
        socket.connectToServer(server);
        ASSERT_TRUE(socket.waitForConnected(5000)) << request;
        socket.write(request);
        socket.flush();
        EXPECT_TRUE(Wait_for([&] { return socket.state() == QLocalSocket::UnconnectedState; })) << request;
    }
    EXPECT_TRUE(Wait_for([&] { return raised >= 1; }));
    EXPECT_EQ(raised, 1);
}

TEST(Single_instance, TheEditorProgramStartedAgainEndsAndRaisesTheRunningOne) {
    Single_instance running;  // the editor's own instance name
    int raised = 0;
    QObject::connect(&running, &Single_instance::Raise_requested, [&] { ++raised; });
    ASSERT_TRUE(running.Check_Single_Instance());
    QTemporaryDir folder;
    QProcess editor;
    editor.setProgram(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide"));
    editor.setArguments({folder.filePath(QStringLiteral("ANY.bas"))});
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_TRUE(Wait_for([&] { return editor.state() == QProcess::NotRunning; }));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_TRUE(Wait_for([&] { return raised == 1; }));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("ANY.bas"))));
}

}  // namespace

QUARLO_EDITOR_TEST_MAIN()
