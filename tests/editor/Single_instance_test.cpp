// One editor per user, display and settings folder: a later start asks the running one to come to the
// front, hands it the files named on its command line and ends. What another user puts where the lock and
// the socket go is never taken for an editor of the user's.
//
// Each test has a runtime folder of its own (XDG_RUNTIME_DIR), so that runs of these tests side by side
// never meet on an instance's lock or socket.
#include "Editor_test_support.h"
#include "Single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// A runtime folder of the test's own.
class Single_instance_run : public ::testing::Test {
protected:
    QTemporaryDir runtime;  // made 0700, the user's
    Environment_change runtime_folder{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
};

// The socket and the lock of a running instance of that name.
QString Instance_socket(const char* name) {
    return QStringLiteral("%1/%2.socket").arg(Socket_folder(), Instance_key(QString::fromLatin1(name)));
}
QString Instance_lock(const char* name) {
    return QStringLiteral("%1/%2.lock").arg(Instance_folder(), Instance_key(QString::fromLatin1(name)));
}

// A lock held as a running editor holds it: the system's lock on the file,
// which names the process and the socket it listens on.
class Held_lock {
public:
    Held_lock(const QString& path, const QString& socket) {
        Fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray record = QByteArray::number(::getpid()) + '\n' + socket.toLocal8Bit() + '\n';
        Locked = Fd >= 0 && ::flock(Fd, LOCK_EX | LOCK_NB) == 0 &&
                 ::write(Fd, record.constData(), std::size_t(record.size())) == ssize_t(record.size());
    }
    ~Held_lock() {
        if (Fd >= 0)
            ::close(Fd);
    }
    Held_lock(const Held_lock&) = delete;
    Held_lock& operator=(const Held_lock&) = delete;
    bool Held() const { return Locked; }

private:
    int Fd = -1;
    bool Locked = false;
};

TEST_F(Single_instance_run, ASecondInstanceAsksTheFirstToComeToTheFrontAndEnds) {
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

// Where the lock and the socket go: the lock always in the folder
// "instance" of the user's settings folder, which the editor makes (and
// keeps) so that no one else may enter it; the socket in the runtime folder
// only when it is the user's and no one else may enter it, else beside the
// lock.
TEST_F(Single_instance_run, TheLockAndTheSocketGoOnlyWhereNoOneElseMayReach) {
    QTemporaryDir folders;
    const QString config = folders.filePath(QStringLiteral("config"));
    const QString own = config + QStringLiteral("/quarlo/instance");
    const Environment_change settings("XDG_CONFIG_HOME", config.toLocal8Bit());
    const QString private_folder = folders.filePath(QStringLiteral("private"));
    enum class Runtime { Private, Open_to_others, Link_to_private, Relative, Unset, Other_users };
    const struct {
        const char* name;
        Runtime runtime;
        bool own_folder_open_before;  // the settings folder's instance folder is 0755 before
        bool taken;                   // the runtime folder is taken
    } rows[] = {
        {"a private runtime folder of the user's", Runtime::Private, false, true},
        {"a runtime folder others may enter", Runtime::Open_to_others, false, false},
        {"a link to a private folder", Runtime::Link_to_private, false, false},
        {"a relative name", Runtime::Relative, false, false},
        {"no runtime folder", Runtime::Unset, true, false},
        {"another user's runtime folder (as after sudo -u)", Runtime::Other_users, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.runtime == Runtime::Other_users && ::geteuid() != 0) {
            std::fprintf(stderr, "[   NOTE   ] not run without root: %s\n", row.name);
            continue;
        }
        QDir(private_folder).removeRecursively();
        QFile::remove(folders.filePath(QStringLiteral("link")));
        QDir(own).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(private_folder));
        ASSERT_EQ(::chmod(private_folder.toLocal8Bit().constData(), 0700), 0);
        QByteArray named = private_folder.toLocal8Bit();
        switch (row.runtime) {
        case Runtime::Private: break;
        case Runtime::Open_to_others: ASSERT_EQ(::chmod(named.constData(), 0755), 0); break;
        case Runtime::Link_to_private:
            ASSERT_TRUE(QFile::link(private_folder, folders.filePath(QStringLiteral("link"))));
            named = folders.filePath(QStringLiteral("link")).toLocal8Bit();
            break;
        case Runtime::Relative: named = "private"; break;
        case Runtime::Unset: named.clear(); break;
        case Runtime::Other_users: ASSERT_EQ(::chown(named.constData(), 65534, 65534), 0); break;
        }
        if (row.own_folder_open_before) {
            ASSERT_TRUE(QDir().mkpath(own));
            ASSERT_EQ(::chmod(own.toLocal8Bit().constData(), 0755), 0);
        }
        std::optional<Environment_change> runtime_named;
        if (named.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            runtime_named.emplace("XDG_RUNTIME_DIR", named);
        const QString folder = Socket_folder();
        const QString lock_folder = Instance_folder();
        if (named.isEmpty())
            qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        EXPECT_EQ(folder, row.taken ? private_folder : own);
        EXPECT_EQ(lock_folder, own);
        struct stat entry {};
        ASSERT_EQ(::lstat(own.toLocal8Bit().constData(), &entry), 0);
        EXPECT_EQ(entry.st_mode & 07777, 0700u);
        EXPECT_EQ(entry.st_uid, ::geteuid());
        // The runtime folder is never changed.
        struct stat runtime_entry {};
        ASSERT_EQ(::lstat(private_folder.toLocal8Bit().constData(), &runtime_entry), 0);
        EXPECT_EQ(runtime_entry.st_mode & 07777, row.runtime == Runtime::Open_to_others ? 0755u : 0700u);
    }
}

// A listener on a local socket run by another user (nobody, 65534): it takes
// every connection and counts what it is sent, until it is finished.
class Other_users_listener {
public:
    static constexpr uid_t Other = 65534;

    // Listens on "socket" in a folder of the other user's made in `staging`
    // (which the other user may then pass through).
    explicit Other_users_listener(const QString& staging) {
        const QString folder = staging + QStringLiteral("/theirs");
        QDir().mkpath(folder);
        if (::chmod(staging.toLocal8Bit().constData(), 0711) != 0 ||
            ::chown(folder.toLocal8Bit().constData(), Other, Other) != 0)
            return;
        Socket_path = folder + QStringLiteral("/socket");
        const QByteArray path = Socket_path.toLocal8Bit();
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(Control) != 0 || ::pipe(Report) != 0)
            return;
        Child = ::fork();
        if (Child == 0) {
            // Nothing that takes a lock another thread of the test may hold
            // (no allocation) from here on.
            ::close(ready[0]);
            ::close(Control[1]);
            ::close(Report[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(Other) != 0 || ::setuid(Other) != 0)
                ::_exit(2);
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(server, 8) != 0)
                ::_exit(3);
            (void)!::write(ready[1], "r", 1);
            long counts[2] = {0, 0};  // connections, bytes
            pollfd fds[18] = {};
            int open = 2;
            fds[0] = {server, POLLIN, 0};
            fds[1] = {Control[0], POLLIN, 0};
            // Once told to finish, what came before is still taken and
            // counted (a connection its client dropped at once may not have
            // been accepted yet), without waiting for more.
            bool finishing = false;
            for (;;) {
                if (::poll(fds, nfds_t(open), finishing ? 0 : -1) < 0)
                    continue;
                if (fds[1].revents != 0) {
                    finishing = true;
                    fds[1].fd = -1;  // no longer watched
                }
                bool came = false;
                if ((fds[0].revents & POLLIN) != 0 && open < 18) {
                    const int connection = ::accept(server, nullptr, nullptr);
                    if (connection >= 0) {
                        ++counts[0];
                        fds[open++] = {connection, POLLIN, 0};
                        came = true;
                    }
                }
                for (int i = 2; i < open; ++i) {
                    if (fds[i].revents == 0)
                        continue;
                    came = true;
                    char buffer[512];
                    const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
                    if (got > 0) {
                        counts[1] += got;
                    } else {
                        ::close(fds[i].fd);
                        fds[i] = fds[--open];
                        --i;
                    }
                }
                if (finishing && !came)
                    break;
            }
            (void)!::write(Report[1], counts, sizeof counts);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(Control[0]);
        ::close(Report[1]);
        pollfd wait_ready{ready[0], POLLIN, 0};
        char byte = 0;
        Listening = ::poll(&wait_ready, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~Other_users_listener() { Finish(); }
    Other_users_listener(const Other_users_listener&) = delete;
    Other_users_listener& operator=(const Other_users_listener&) = delete;

    bool Listening = false;
    QString Socket_path;

    // Ends the listener; the connections it took and the bytes it was sent.
    std::pair<long, long> Finish() {
        if (Child <= 0)
            return Result;
        ::close(Control[1]);
        long counts[2] = {-1, -1};
        pollfd wait_report{Report[0], POLLIN, 0};
        if (::poll(&wait_report, 1, 10000) == 1 && ::read(Report[0], counts, sizeof counts) == sizeof counts)
            Result = {counts[0], counts[1]};
        ::close(Report[0]);
        ::kill(Child, SIGKILL);
        ::waitpid(Child, nullptr, 0);
        Child = -1;
        return Result;
    }

private:
    pid_t Child = -1;
    int Control[2] = {-1, -1};
    int Report[2] = {-1, -1};
    std::pair<long, long> Result{-1, -1};
};

// What another user plants where the user's lock and socket go (which only
// a folder the user lets others write allows, or another user with more
// rights) is never taken for an editor of the user's: the editor starts,
// and the listener there is sent no file name (nor anything else). With the
// user's own lock held and no editor of the user's answering, the editor
// starts all the same, without the guard, and says why. Files and a process
// of another user need root; links at the two names (not the user's lock
// file or socket either, the socket's leading to a listener of the test's
// own) are planted by any user.
TEST_F(Single_instance_run, WhatAnotherUserPlantedNeverStopsTheEditorNorHearsAName) {
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("SECRET.bas"));
    test::Write_bytes(file, "END\r\n");
    enum class Lock { Others, Link, Held_by_the_user };
    enum class Socket { None, Others, Link_to_a_listener, The_users_name_another_users_listener };
    const struct {
        const char* name;
        Lock lock;
        Socket socket;
        bool guarded;      // the editor holds the guard afterwards
        long connections;  // the listener took
    } rows[] = {
        {"another user's lock file and socket", Lock::Others, Socket::Others, true, 0},
        {"links at the lock's and the socket's names", Lock::Link, Socket::Link_to_a_listener, true, 0},
        {"the user's lock held, no socket", Lock::Held_by_the_user, Socket::None, false, 0},
        {"the user's lock held, another user's socket", Lock::Held_by_the_user, Socket::Others, false, 0},
        {"the user's lock held, a link at the socket's name", Lock::Held_by_the_user, Socket::Link_to_a_listener,
         false, 0},
        {"the user's lock held, a socket of the user's whose listener is another user's", Lock::Held_by_the_user,
         Socket::The_users_name_another_users_listener, false, 1},
    };
    const char* name = "QUARLO_TEST_PLANTED";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool another_user = row.lock == Lock::Others || row.socket == Socket::Others ||
                                  row.socket == Socket::The_users_name_another_users_listener;
        if (another_user && ::geteuid() != 0) {
            std::fprintf(stderr, "[   NOTE   ] not run without root: %s\n", row.name);
            continue;
        }
        const QString lock = Instance_lock(name);
        const QString socket = Instance_socket(name);
        QFile::remove(lock);
        QFile::remove(socket);
        QTemporaryDir staging;
        const QString elsewhere = staging.filePath(QStringLiteral("elsewhere"));
        test::Write_bytes(elsewhere, "mine\n");
        std::optional<Held_lock> held;
        switch (row.lock) {
        case Lock::Others:
            // A lock file as a running editor leaves it (this process
            // stands for that editor), which no age makes stale.
            test::Write_bytes(lock, QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                        QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()) +
                                        "\n\n");
            ASSERT_EQ(::chown(lock.toLocal8Bit().constData(), Other_users_listener::Other, Other_users_listener::Other), 0);
            break;
        case Lock::Link: ASSERT_TRUE(QFile::link(elsewhere, lock)); break;
        case Lock::Held_by_the_user:
            held.emplace(lock, socket);
            ASSERT_TRUE(held->Held());
            break;
        }
        std::optional<Other_users_listener> theirs;
        QLocalServer ours;  // a listener of the test's own, behind a link
        long our_connections = 0;
        long our_bytes = 0;
        QObject::connect(&ours, &QLocalServer::newConnection, [&] {
            while (QLocalSocket* connection = ours.nextPendingConnection()) {
                ++our_connections;
                QObject::connect(connection, &QLocalSocket::readyRead, [&our_bytes, connection] {
                    our_bytes += connection->readAll().size();
                });
            }
        });
        switch (row.socket) {
        case Socket::None: break;
        case Socket::Others:
        case Socket::The_users_name_another_users_listener:
            theirs.emplace(staging.path());
            ASSERT_TRUE(theirs->Listening);
            ASSERT_EQ(::rename(theirs->Socket_path.toLocal8Bit().constData(), socket.toLocal8Bit().constData()), 0)
                << std::strerror(errno);
            if (row.socket == Socket::The_users_name_another_users_listener) {
                ASSERT_EQ(::chown(socket.toLocal8Bit().constData(), ::geteuid(), ::getegid()), 0);
            }
            break;
        case Socket::Link_to_a_listener:
            ASSERT_TRUE(ours.listen(staging.filePath(QStringLiteral("ours"))));
            ASSERT_TRUE(QFile::link(staging.filePath(QStringLiteral("ours")), socket));
            break;
        }
        Single_instance editor(QString::fromLatin1(name));
        EXPECT_TRUE(editor.Check_Single_Instance({file}));
        EXPECT_EQ(editor.Unguarded_reason().isEmpty(), row.guarded) << editor.Unguarded_reason().toStdString();
        if (!row.guarded) {
            EXPECT_EQ(editor.Unguarded_reason(),
                      QStringLiteral("its lock \"%1\" is held, but no editor of the user's answers on \"%2\"")
                          .arg(lock, socket));
        }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::pair<long, long> heard = theirs ? theirs->Finish() : std::make_pair(our_connections, our_bytes);
        EXPECT_EQ(heard, std::make_pair(row.connections, 0L));
        EXPECT_EQ(test::Read_bytes(elsewhere), QByteArray("mine\n"));  // nothing written through a link
        if (row.guarded) {
            // It is the user's editor now: a later start reaches it.
            int raised = 0;
            QObject::connect(&editor, &Single_instance::Raise_requested, [&] { ++raised; });
            Single_instance later(QString::fromLatin1(name));
            EXPECT_FALSE(later.Check_Single_Instance());
            EXPECT_TRUE(Wait_for([&] { return raised == 1; }));
        }
    }
}

// A lock file of the user's that no live process locks is no running
// editor's, whatever it holds: left empty or cut by a crash, garbage,
// unreadable, naming a process that is gone, or naming a live process of
// another program; with no socket, or with a socket a crashed editor left
// behind with no one listening. The start takes the lock at once (it never
// waits for a socket: Socket_waits is 0) and holds the guard: a later start
// reaches it.
TEST_F(Single_instance_run, ALockNoLiveProcessHoldsIsTakenAtOnce) {
    const char* name = "QUARLO_TEST_STALE";
    const QString lock = Instance_lock(name);
    const QString socket = Instance_socket(name);
    // A process that has ended, and a live one of another program.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    QProcess other_program;
    other_program.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other_program.waitForStarted(10000));
    const QByteArray live = QByteArray::number(other_program.processId());
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    enum class Left { Nothing, Socket_without_listener };
    const struct {
        const char* name;
        QByteArray bytes;
        unsigned bits;
        Left left;
    } rows[] = {
        {"an empty lock", "", 0600, Left::Nothing},
        {"a lock of garbage", "\x01\x02garbage\xff\n\n\n", 0600, Left::Nothing},
        {"an unreadable lock", QByteArray::number(::getpid()) + "\n", 0000, Left::Nothing},
        {"a lock naming a process that is gone", QByteArray::number(gone) + "\nquarlo_ide\n" + host + "\n", 0600,
         Left::Nothing},
        {"a lock naming a live process of another program", live + "\nquarlo_ide\n" + host + "\n", 0600, Left::Nothing},
        {"a crashed editor's lock naming its socket, left behind with no listener",
         QByteArray::number(gone) + "\n" + socket.toLocal8Bit() + "\n", 0600, Left::Socket_without_listener},
        {"a lock of another program naming a live process, with a socket no one listens on",
         live + "\n" + socket.toLocal8Bit() + "\n", 0644, Left::Socket_without_listener},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(lock);
        QFile::remove(socket);
        test::Write_bytes(lock, row.bytes);
        ASSERT_EQ(::chmod(lock.toLocal8Bit().constData(), row.bits), 0);
        if (row.left == Left::Socket_without_listener) {
            // Bound and closed, as a crash leaves it: the name stays.
            const int left = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socket.toLocal8Bit().constData(), sizeof address.sun_path - 1);
            ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
            ::close(left);
            ASSERT_TRUE(QFileInfo::exists(socket));
        }
        Single_instance editor(QString::fromLatin1(name));
        int raised = 0;
        QObject::connect(&editor, &Single_instance::Raise_requested, [&] { ++raised; });
        EXPECT_TRUE(editor.Check_Single_Instance());
        EXPECT_EQ(editor.Unguarded_reason(), QString());
        EXPECT_EQ(editor.Socket_waits(), 0);
        // The lock now names this process and its socket.
        EXPECT_EQ(test::Read_bytes(lock), QByteArray::number(::getpid()) + '\n' + socket.toLocal8Bit() + '\n');
        Single_instance later(QString::fromLatin1(name));
        EXPECT_FALSE(later.Check_Single_Instance());
        EXPECT_EQ(later.Socket_waits(), 0);
        EXPECT_TRUE(Wait_for([&] { return raised == 1; }));
        // Given up, the lock and socket go.
        editor.Release_Single_Instance();
        EXPECT_FALSE(QFileInfo::exists(lock));
        EXPECT_FALSE(QFileInfo::exists(socket));
    }
    other_program.kill();
    other_program.waitForFinished(10000);
}

// One editor per settings folder whatever XDG_RUNTIME_DIR says: starts with
// a runtime folder, without one, and with another one meet on the lock in
// the settings folder, and each later start hands over to the first (its
// socket found where the lock names it). The editor program itself, started
// without the runtime folder, hands its file to an editor that has one.
TEST_F(Single_instance_run, StartsWithAndWithoutARuntimeFolderMeetOneEditor) {
    QTemporaryDir other_runtime;  // made 0700, the user's
    enum class Runtime { Own, Unset, Other };
    const struct {
        const char* name;
        Runtime first;
        Runtime later;
    } rows[] = {
        {"first with the runtime folder, later without", Runtime::Own, Runtime::Unset},
        {"first without, later with the runtime folder", Runtime::Unset, Runtime::Own},
        {"first and later with two runtime folders", Runtime::Own, Runtime::Other},
    };
    const auto set_runtime = [&](Runtime runtime_folder) {
        switch (runtime_folder) {
        case Runtime::Own: qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()); break;
        case Runtime::Unset: qunsetenv("XDG_RUNTIME_DIR"); break;
        case Runtime::Other: qputenv("XDG_RUNTIME_DIR", other_runtime.path().toLocal8Bit()); break;
        }
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Single_instance first(QStringLiteral("QUARLO_TEST_RUNTIME"));
        int raised = 0;
        QObject::connect(&first, &Single_instance::Raise_requested, [&] { ++raised; });
        set_runtime(row.first);
        ASSERT_TRUE(first.Check_Single_Instance());
        EXPECT_EQ(first.Unguarded_reason(), QString());
        set_runtime(row.later);
        Single_instance later(QStringLiteral("QUARLO_TEST_RUNTIME"));
        EXPECT_FALSE(later.Check_Single_Instance());
        EXPECT_EQ(later.Socket_waits(), 0);
        set_runtime(Runtime::Own);
        EXPECT_TRUE(Wait_for([&] { return raised == 1; }));
    }

    Single_instance running;  // the editor's own instance name, with the runtime folder
    QStringList opened;
    QObject::connect(&running, &Single_instance::Open_requested, [&](const QString& path) { opened << path; });
    ASSERT_TRUE(running.Check_Single_Instance());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("other.bas"));
    test::Write_bytes(file, "END\r\n");
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    editor.setProcessEnvironment(environment);
    editor.setProgram(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide"));
    editor.setArguments({file});
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_TRUE(Wait_for([&] { return editor.state() == QProcess::NotRunning; }));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    // Nothing of its own to say (Qt may say that the runtime folder is not set).
    EXPECT_FALSE(editor.readAllStandardError().contains("quarlo_ide:"));
    EXPECT_TRUE(Wait_for([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened, QStringList{file});
}

TEST_F(Single_instance_run, EachDisplayAndSettingsFolderHasItsOwnEditor) {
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

TEST_F(Single_instance_run, ARequestIsRaiseThenAbsolutePathsOfFilesToOpenOrReport) {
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
TEST_F(Single_instance_run, AnOpenWhoseQuestionOutlivesTheConnectionIsSafe) {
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

TEST_F(Single_instance_run, TheEditorProgramStartedAgainPassesItsFileAndEnds) {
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
